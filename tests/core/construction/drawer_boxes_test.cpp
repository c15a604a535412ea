#include "construction/drawer_boxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "construction/construction_steps.h"
#include "construction/part_making.h"
#include "hardware/default_catalogue.h"

#include "construction_test_support.h"

namespace vq {
namespace drawer_boxes_test {

using construction_test_support::panel;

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
    cabinet.id = 4;
    cabinet.width = 500;
    cabinet.height = 1100;
    cabinet.depth = 519;
    cabinet.materials.body = "Corps 19";
    cabinet.materials.faces = "Façade 19";
    cabinet.materials.drawer_inner = "Corps 19";
    MaterialLibrary library;
    library.panels = {panel("Corps 19", 19), panel("Façade 19", 19)};
    library.hardware = default_hardware_library();
    DrawerSystemDef wooden;
    wooden.name = "Bois";
    wooden.side_clearance = 12.5;
    wooden.lengths = {450};
    wooden.side_heights = {150};
    library.hardware.drawer_systems = {wooden};
    BuildState s(cabinet, library, BuildSettings{});
    s.body_thickness = 19;
    s.inner_depth = 500;
    s.rear_limit = 18;
    Drawer drawer;
    drawer.system.value = DrawerSystem::Built{16, 10, 0, 0};
    const SpaceBorder carcass{19, BorderKind::Carcass};
    build_drawer_fronts(s, 3, std::vector<Drawer>(3, drawer), {25, 475, 100, 1000, carcass, carcass, carcass, carcass},
                        "z1/z3");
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

}  // namespace drawer_boxes_test
}  // namespace vq
