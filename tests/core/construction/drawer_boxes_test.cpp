#include "construction/drawer_boxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "construction/construction_steps.h"
#include "construction/part_making.h"
#include "model/default_catalogue.h"

#include "construction_test_support.h"

namespace vq {
namespace drawer_boxes_test {

using construction_test_support::panel;

// A cabinet and library for drawers in a zone x 25 .. 475 (from y 100 to `top`), the drawer system
// `system` (by default a wooden one with 450 mm runners and 150 mm sides); builds `drawers` there.
DrawerSystemDef wooden_system() {
    DrawerSystemDef wooden;
    wooden.name = "Bois";
    wooden.side_clearance = 12.5;
    wooden.lengths = {450};
    wooden.side_heights = {150};
    return wooden;
}

BuildState drawers_in(Cabinet& cabinet, MaterialLibrary& library, std::vector<Drawer> drawers, double top,
                      DrawerSystemDef system = wooden_system()) {
    cabinet.id = 4;
    cabinet.width = 500;
    cabinet.height = 1100;
    cabinet.depth = 519;
    cabinet.materials.faces = "Façade 19";
    library.hardware = default_hardware_library();
    library.hardware.drawer_systems = {std::move(system)};
    BuildState s(cabinet, library, BuildSettings{});
    s.body_thickness = 19;
    s.inner_depth = 500;
    s.rear_limit = 18;
    const SpaceBorder carcass{19, BorderKind::Carcass};
    build_drawer_fronts(s, 3, drawers, {25, 475, 100, top, carcass, carcass, carcass, carcass}, "z1/z3");
    return s;
}

Drawer built_drawer() {
    Drawer drawer;
    drawer.system.value = DrawerSystem::Built{16, 10, 0, 0};
    return drawer;
}

TEST(DrawerBoxMaterials, AutomaticBottom) {
    const auto excluded = [](PanelMaterial p) {
        p.excluded = true;
        return p;
    };
    struct Case {
        const char* what;
        std::vector<PanelMaterial> panels;
        bool metal;
        std::string bottom;
    };
    const std::vector<Case> cases{
        {"metal: the white 16", {panel("Chêne 16", 16), panel("Mélaminé blanc 16mm", 16)}, true,
         "Mélaminé blanc 16mm"},
        {"wood: the white 10", {panel("Mélaminé blanc 16mm", 16), panel("Mélaminé blanc 10mm", 10)}, false,
         "Mélaminé blanc 10mm"},
        {"the closest to 10", {panel("A8", 8), panel("A12", 12), panel("A10", 10)}, false, "A10"},
        {"8 and 12 as far: the first", {panel("A8", 8), panel("A12", 12)}, false, "A8"},
        {"excluded panels do not count", {excluded(panel("A10", 10)), panel("A12", 12)}, false, "A12"},
        {"nothing above 3 and up to 12", {panel("A3", 3), panel("A19", 19)}, false, "Fond"},
        {"nothing above 3 and up to 19", {panel("A3", 3), panel("A22", 22)}, true, "Fond"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(default_drawer_bottom_material(k.panels, k.metal, "Fond"), k.bottom) << k.what;
    }
}

TEST(DrawerBoxMaterials, BoxMaterialAndTheThicknessNote) {
    const std::vector<PanelMaterial> panels{panel("Corps 19", 19), panel("Boîte", 15)};
    EXPECT_EQ(drawer_box_material(panels, std::string("Boîte"), "Corps 19", 16), "Boîte");
    // A box name missing from the library is ignored: the inner decor, here only in 19 mm.
    const std::vector<PanelMaterial> body_only{panel("Corps 19", 19)};
    EXPECT_EQ(drawer_box_material(body_only, std::string("Absent"), "Corps 19", 16), "Corps 19");

    // Three wooden drawers wanting 16 mm sides in a library of 19 mm panels only: one note, at level 0.
    Cabinet cabinet;
    cabinet.materials.drawer_inner = "Corps 19";
    MaterialLibrary library;
    library.panels = {panel("Corps 19", 19), panel("Façade 19", 19)};
    const BuildState s = drawers_in(cabinet, library, std::vector<Drawer>(3, built_drawer()), 1000);
    const std::string note =
        "Coffres de tiroir : aucun panneau de 16 mm dans la bibliothèque ; ils sont cotés et débités en « Corps 19 » "
        "(19 mm). Ajoutez un panneau de 16 mm ou choisissez le matériau du coffre (Propriétés → Matériaux et "
        "chants).";
    ASSERT_EQ(s.warnings.size(), 1u);
    EXPECT_EQ(s.warnings[0].message, note);
    EXPECT_EQ(s.warnings[0].level, BilanLevel::Info);
    EXPECT_EQ(s.warnings[0].rule, "coffre_epaisseur");
    // The sides are cut in the inner decor, 19 thick.
    const auto side = std::find_if(s.parts.begin(), s.parts.end(),
                                   [](const BuiltPart& p) { return p.role == PartRole::DrawerSide; });
    ASSERT_NE(side, s.parts.end());
    EXPECT_EQ(side->material, "Corps 19");
    EXPECT_EQ(side->thickness, 19);
}

// One automatic wooden drawer up to y 400: runner 450, sides 150 high in 16 mm, bottom 10 mm.
BuildState wooden_drawer(Cabinet& cabinet, MaterialLibrary& library) {
    cabinet.materials.drawer_inner = "Boîte 16";
    cabinet.materials.drawer_box = "Boîte 16";
    cabinet.materials.drawer_bottom = "Fond 10";
    library.panels = {panel("Façade 19", 19), panel("Boîte 16", 16), panel("Fond 10", 10)};
    return drawers_in(cabinet, library, {built_drawer()}, 400);
}

TEST(WoodenDrawerBoxChecks, GrooveDepthAndScrewedBottom) {
    struct Case {
        double depth;
        std::string message;
    };
    const std::vector<Case> cases{
        {12, ""},  // t − 4
        {12.01,
         "Rainure de fond du tiroir 1 : 12,01 mm de profondeur dans des côtés de 16 mm (de 1 à 12 mm), à 12 mm du "
         "bas pour un fond de 10 mm et des côtés de 150 mm de haut. Réduisez la rainure, épaississez les côtés ou "
         "passez au fond vissé sous le coffre."},
        {0.5,
         "Rainure de fond du tiroir 1 : 0,5 mm de profondeur dans des côtés de 16 mm (de 1 à 12 mm), à 12 mm du bas "
         "pour un fond de 10 mm et des côtés de 150 mm de haut. Réduisez la rainure, épaississez les côtés ou "
         "passez au fond vissé sous le coffre."},
    };
    for (const Case& k : cases) {
        Cabinet cabinet;
        cabinet.drawer_fronts.bottom_groove_depth = k.depth;
        MaterialLibrary library;
        const BuildState s = wooden_drawer(cabinet, library);
        std::vector<std::string> messages;
        for (const BilanFinding& f : s.warnings) messages.push_back(f.message);
        EXPECT_EQ(messages, k.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{k.message})
            << k.depth;
        // The front alone when the box is refused; front and five box parts otherwise.
        EXPECT_EQ(s.parts.size(), k.message.empty() ? 6u : 1u) << k.depth;
    }

    // A screwed bottom: the sides stand on it, and 2 × (⌈450 / 150⌉ + ⌈425 / 150⌉) = 12 bottom screws.
    Cabinet cabinet;
    cabinet.drawer_fronts.bottom_fixing = DrawerBottomFixing::ScrewedUnder;
    MaterialLibrary library;
    const BuildState s = wooden_drawer(cabinet, library);
    EXPECT_TRUE(s.warnings.empty());
    const auto screws = std::find_if(s.hardware.begin(), s.hardware.end(), [](const HardwareLine& l) {
        return l.name == "Vis de fond de tiroir Ø3,5×16";
    });
    ASSERT_NE(screws, s.hardware.end());
    EXPECT_EQ(screws->quantity, 12u);
    // Box bottom at 82.5 + 15 = 97.5, below the zone bottom 100: raised to 100; the sides from 110.
    EXPECT_EQ(part_bounds(s.parts[1]).min[1], 110);
    for (const BuiltPart& p : s.parts) {
        for (const Machining& m : p.machining) EXPECT_FALSE(std::holds_alternative<AreaMachining>(m)) << p.id;
    }
}

TEST(MetalDrawerBoxChecks, SystemErrorAndBracketRows) {
    // A zone 450 wide, a metal system with 12.5 of side clearance: box 425 wide.
    const auto build = [](double bottom_deduction, std::vector<double> side_heights) {
        Cabinet cabinet;
        cabinet.materials.drawer_inner = "Boîte 16";
        cabinet.materials.drawer_bottom = "Fond 16";
        MaterialLibrary library;
        library.panels = {panel("Façade 19", 19), panel("Boîte 16", 16), panel("Fond 16", 16)};
        DrawerSystemDef metal;
        metal.name = "Métal";
        metal.metal_box = true;
        metal.side_clearance = 12.5;
        metal.bottom_width_deduction = bottom_deduction;
        metal.back_width_deduction = 37;
        metal.bottom_length_deduction = 24;
        metal.lengths = {450};
        metal.side_heights = std::move(side_heights);
        Drawer drawer;
        drawer.system.value = DrawerSystem::Prefab{};
        const BuildState s = drawers_in(cabinet, library, {drawer}, 400, metal);
        std::vector<std::string> messages;
        for (const BilanFinding& f : s.warnings) messages.push_back(f.message);
        std::vector<std::size_t> holes;
        for (const BuiltPart& p : s.parts) {
            std::size_t n = 0;
            for (const Machining& m : p.machining) n += std::holds_alternative<Drilling>(m);
            holes.push_back(n);
        }
        return std::pair{messages, holes};
    };
    // A bottom deduction of twice the clearance leaves the metal sides no thickness.
    const auto [refused, none] = build(25, {150});
    EXPECT_EQ(refused, (std::vector<std::string>{
                           "Tiroir 1 : coffre métal de 425 mm de large (450 mm intérieur − 2 × 12,5 mm de jeu) pour "
                           "un fond de 425 × 426 mm et un dos de 413 mm. Élargissez la partie ou corrigez les cotes "
                           "du système « Métal » (fond = intérieur − 25 mm, dos = intérieur − 37 mm, fond = coulisse "
                           "− 24 mm)."}));
    EXPECT_EQ(none.size(), 1u);  // the front only
    // Sides 60 high on a 16 mm bottom: the back (60 high) takes two rows, the inner front (46.5) one.
    const auto [quiet, holes] = build(35, {60});
    EXPECT_TRUE(quiet.empty());
    // Front, two metal sides, bottom, back, inner front.
    EXPECT_EQ(holes, (std::vector<std::size_t>{0, 0, 0, 0, 4, 2}));
}

}  // namespace drawer_boxes_test
}  // namespace vq
