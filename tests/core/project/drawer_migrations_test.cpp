/*
 * Checks the passes that bring the drawer settings of a saved project up to the current values and
 * report the effect on its cabinets. The tests build small projects on default_drawer_systems(),
 * whose order they rely on: ball-bearing at 0, undermount at 1, metal box at 2. The migrate
 * functions edit the library in place, replace a setting only where it still holds the former
 * value, and return corrections with library entries ahead of cabinets. A correction gives the
 * object, a label, the value read and the value kept, the last two being equal when nothing was
 * replaced.
 */
#include "project/drawer_migrations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "format/language.h"
#include "migration_fixtures.h"
#include "model/default_catalogue.h"
#include "model/hardware_defaults.h"

namespace vq {
namespace drawer_migrations_test {

using test::cabinet;
using test::metal_drawer;
using test::sheet;
using test::wooden_drawer;

// Keeps the order of the corrections and drops their values, for tests concerned with who is
// reported and not with the wording.
std::vector<std::string> objects_of(const std::vector<Correction>& corrections) {
    std::vector<std::string> objects;
    for (const Correction& c : corrections) objects.push_back(c.object);
    return objects;
}

TEST(AnyCabinetHasDrawers, LooksThroughEveryCabinetsTree) {
    Project project;
    project.cabinets = {cabinet("Porte")};
    EXPECT_FALSE(any_cabinet_has_drawers(project));
    // The cabinet with drawers comes second, so the search must go on past a first cabinet that
    // has none.
    project.cabinets.push_back(cabinet("Tiroirs", {metal_drawer()}));
    EXPECT_TRUE(any_cabinet_has_drawers(project));
}

TEST(DrawerBottomNotice, CountsCabinetsWithDrawersAndNoBottomMaterial) {
    Project project;
    project.library.panels = {sheet("Blanc 16mm", 16), sheet("Blanc 19mm", 19), sheet("Blanc 12mm", 12)};
    // Only "A" and "B" count. "Porte seule" has no drawers and the 12 mm box of "Mince" is too
    // thin to matter. The thickness quoted in the notice, 19 mm, is the larger of 16 and 19.
    project.cabinets = {cabinet("A", {wooden_drawer()}, "Blanc 16mm"), cabinet("B", {wooden_drawer()}, "Blanc 19mm"),
                        cabinet("Porte seule", {}, "Blanc 19mm"), cabinet("Mince", {metal_drawer()}, "Blanc 12mm")};
    // The drawers and the 19 mm box would count, but a bottom material of its own means that this
    // cabinet's bottoms do not change.
    Cabinet own_bottom = cabinet("Fond choisi", {wooden_drawer()}, "Blanc 19mm");
    own_bottom.materials.drawer_bottom = "Blanc 16mm";
    project.cabinets.push_back(own_bottom);

    EXPECT_EQ(drawer_bottom_notice(project),
              "Fonds de tiroir de 2 meuble(s) : ils étaient débités dans le matériau du coffre (19 mm) ; ils passent "
              "en mélaminé blanc 16 mm (coffre préfabriqué) ou 10 mm (coffre en bois), en rainure. Réglage : "
              "Propriétés → Matériaux et chants → Fond de tiroir.");

    // A box material the library lacks counts as 19 mm.
    project.cabinets = {cabinet("Absent", {wooden_drawer()}, "Inconnu"), cabinet("A", {wooden_drawer()}, "Blanc 16mm")};
    // Starts only here, so the notice checked above is still in French.
    const LanguageOverride english(Language::English);
    const std::optional<std::string> notice = drawer_bottom_notice(project);
    ASSERT_TRUE(notice);
    // The count and the thickness must survive translation. The English wording itself is not
    // pinned down.
    EXPECT_NE(notice->find("2"), std::string::npos);
    EXPECT_NE(notice->find("19"), std::string::npos);
    EXPECT_EQ(notice->find("Fonds de tiroir"), std::string::npos);  // translated

    // One box too thin and one cabinet without drawers leave a count of zero, which gives no
    // notice at all instead of one about 0 cabinets.
    project.cabinets = {cabinet("Mince", {wooden_drawer()}, "Blanc 12mm"), cabinet("Porte")};
    EXPECT_FALSE(drawer_bottom_notice(project));
}

TEST(DrawerBoxCorrections, NamesTheSixteenMillimetreSiblingOfWoodenBoxes) {
    Project project;
    project.library.panels = {sheet("Chêne 19mm", 19), sheet("Chêne 16mm", 16), sheet("Blanc 16mm", 16)};
    project.library.hardware.drawer_systems = default_drawer_systems();
    // Its box material has been chosen explicitly, so there is nothing to report although the
    // cabinet itself is in 19 mm.
    Cabinet chosen = cabinet("Coffre choisi", {wooden_drawer()}, "Chêne 19mm");
    chosen.materials.drawer_box = "Chêne 16mm";
    // Two of the five are to be reported. "Déjà 16" is at 16 mm already, "Métal seul" has no
    // wooden box and "Coffre choisi" has its own box material. "Chêne" counts because one wooden
    // drawer beside a metal one is enough.
    project.cabinets = {cabinet("Déjà 16", {wooden_drawer()}, "Blanc 16mm"),
                        cabinet("Chêne", {metal_drawer(), wooden_drawer()}, "Chêne 19mm"),
                        cabinet("Métal seul", {metal_drawer()}, "Chêne 19mm"), chosen,
                        cabinet("Absent", {wooden_drawer()}, "Noyer 19mm")};

    const std::vector<Correction> corrections = drawer_box_corrections(project);
    ASSERT_EQ(objects_of(corrections), (std::vector<std::string>{"Chêne", "Absent"}));
    EXPECT_EQ(corrections[0], (Correction{"Chêne", "Matériau du coffre de tiroir (drawer_box)", "Chêne 19mm (19 mm)",
                                          "Chêne 16mm (16 mm)"}));
    // "Noyer 19mm" is not in the library, so its thickness is taken as 19 mm. It has no 16 mm
    // sibling either, so the same material is read and kept, and the cabinet is still reported.
    EXPECT_EQ(corrections[1].read, "Noyer 19mm (19 mm)");
    EXPECT_EQ(corrections[1].kept, "Noyer 19mm (19 mm)");
}

TEST(DrawerBoxCorrections, AMetalSystemNamedByAWoodenDrawerIsAMetalBox) {
    Project project;
    project.library.panels = {sheet("Chêne 19mm", 19)};
    project.library.hardware.drawer_systems = default_drawer_systems();
    // The drawer is built as a wooden one but names the metal system. The named system decides, so
    // its 19 mm material calls for no correction.
    project.cabinets = {cabinet("Par nom", {wooden_drawer("Coffre métal préfabriqué")}, "Chêne 19mm")};
    EXPECT_TRUE(drawer_box_corrections(project).empty());
}

// The preparation that the migration recognises as the former one. The corrections quote the notch
// as width × height, here 25 × 12, followed by the hook's edge distance, 11.
UndermountPrep former_prep() {
    return UndermountPrep{.notch_width = 25,
                          .notch_height = 12,
                          .hook_diameter = 6,
                          .hook_depth = 10,
                          .hook_edge = 11,
                          .hook_height = 10,
                          .under_bottom_clearance = 20,
                          .top_clearance = 5,
                          .screw_above_bottom = 8,
                          .max_side_thickness = 19};
}

TEST(MigrateUndermountPrep, FormerValuesBecomeCurrentAdjustedOnesAreKept) {
    Project project;
    project.library.hardware.drawer_systems = default_drawer_systems();
    // Copied before the next line overwrites it, to serve as the expected result.
    const UndermountPrep current = *project.library.hardware.drawer_systems[1].undermount;
    project.library.hardware.drawer_systems[1].undermount = former_prep();
    // Starts from the former values and changes two of them. The other eight still match, but one
    // adjusted value is enough for the whole preparation to be kept.
    DrawerSystemDef adjusted = project.library.hardware.drawer_systems[1];
    adjusted.name = "Ma coulisse invisible";
    adjusted.undermount->notch_width = 30;
    adjusted.undermount->hook_edge = 7.5;
    // Appended after the three built-in systems, so it is entry 3 below.
    project.library.hardware.drawer_systems.push_back(adjusted);
    // "Billes" names no undermount system and must not be reported. "Réglée" must be, through the
    // adjusted system that its second drawer names.
    project.cabinets = {cabinet("Billes", {wooden_drawer()}),
                        cabinet("Invisible", {wooden_drawer("Coulisse invisible sous tiroir")}),
                        cabinet("Réglée", {metal_drawer(), wooden_drawer("Ma coulisse invisible")})};

    const std::vector<Correction> corrections = migrate_undermount_prep(project);

    EXPECT_EQ(project.library.hardware.drawer_systems[1].undermount, current);
    EXPECT_EQ(project.library.hardware.drawer_systems[3].undermount, adjusted.undermount);
    ASSERT_EQ(corrections.size(), 4u);
    EXPECT_EQ(corrections[0], (Correction{"Coulisse invisible sous tiroir", "Encoche et crochet de coulisse invisible",
                                          "25 × 12 ; 11 ; 10", "33 × 13 ; 7 ; 11"}));
    // Nothing was replaced, so the values read and kept are the same, and the label asks the user
    // to check them.
    EXPECT_EQ(corrections[1],
              (Correction{"Ma coulisse invisible",
                          "Encoche et crochet de coulisse invisible : cotes réglées conservées, à vérifier",
                          "30 × 12 ; 7.5 ; 10", "30 × 12 ; 7.5 ; 10"}));
    EXPECT_EQ(objects_of(corrections), (std::vector<std::string>{"Coulisse invisible sous tiroir",
                                                                 "Ma coulisse invisible", "Invisible", "Réglée"}));
    EXPECT_EQ(corrections[3],
              (Correction{"Réglée", "Coffres sur coulisse invisible : débit modifié",
                          "dos posé sur le fond, côtés encochés", "dos encoché, fond en rainure sur quatre côtés"}));

    // Already current: only the cabinets are told again.
    const std::vector<Correction> again = migrate_undermount_prep(project);
    // The system converted by the first run is no longer mentioned. The adjusted one still differs
    // from the current values, so it is reported again with its cabinet.
    EXPECT_EQ(objects_of(again), (std::vector<std::string>{"Ma coulisse invisible", "Invisible", "Réglée"}));
}

TEST(MigrateBallBearingClearance, OnlyTheFormerClearanceChanges) {
    // A starting clearance, the clearance expected afterwards, and the objects reported, none when
    // nothing changes.
    struct Case {
        double clearance;
        double after;
        std::vector<std::string> objects;
    };
    // The former clearance of 12.5 is recognised within a small tolerance: 12.5 + 5e-7 becomes 13,
    // while 12.5 + 2e-6 counts as a chosen value and stays. A clearance of 12 is not raised, and
    // 13 is already current.
    const std::vector<Case> cases{
        {12.5, 13, {"Coulisse à billes", "Billes", "Par nom"}},
        {12.5 + 5e-7, 13, {"Coulisse à billes", "Billes", "Par nom"}},
        {12.5 + 2e-6, 12.5 + 2e-6, {}},
        {12, 12, {}},
        {13, 13, {}},
    };
    for (const Case& c : cases) {
        Project project;
        project.library.hardware.drawer_systems = default_drawer_systems();
        project.library.hardware.drawer_systems[0].side_clearance = c.clearance;
        // A wooden drawer that names no system counts as ball-bearing, and a metal one does not.
        // "Par nom" is reported because the system named by its drawer outweighs the metal kind.
        project.cabinets = {cabinet("Billes", {wooden_drawer()}), cabinet("Métal", {metal_drawer()}),
                            cabinet("Par nom", {metal_drawer("Coulisse à billes")})};
        const std::vector<Correction> corrections = migrate_ball_bearing_clearance(project);
        // An exact comparison: a clearance that is kept must not even be rounded.
        EXPECT_EQ(project.library.hardware.drawer_systems[0].side_clearance, c.after) << c.clearance;
        EXPECT_EQ(objects_of(corrections), c.objects) << c.clearance;
        // The cases without a change return an empty list, which must not be indexed.
        if (!corrections.empty()) {
            EXPECT_EQ(corrections[0],
                      (Correction{"Coulisse à billes", "Jeu par côté du coffre sur coulisse à billes", "12,5", "13"}));
            EXPECT_EQ(corrections[1],
                      (Correction{"Billes", "Coffres sur coulisse à billes : débit modifié", "12,5", "13"}));
        }
    }
}

// The metal-box system and the standard runner as an earlier version stored them.
Project former_metal_box_project() {
    Project project;
    project.library.hardware.drawer_systems = default_drawer_systems();
    project.library.hardware.drawer_systems[2].side_heights = {70, 90, 120, 150, 180, 200};
    project.library.hardware.runners = default_runners();
    // Only the three front-hole values are set back. The rest of the runner stays at its defaults,
    // so a migrated runner can be compared whole with the built-in one.
    RunnerDef& runner = project.library.hardware.runners[0];
    runner.front_hole_edge = 32;
    runner.front_hole_diameter = 8;
    runner.front_hole_depth = 11;
    return project;
}

TEST(MigrateMetalBoxes, FormerValuesChangeAndCabinetsWithMetalBoxesAreListed) {
    Project project = former_metal_box_project();
    // Has a bottom material of its own, which changes how its correction is worded below.
    Cabinet own_bottom = cabinet("Fond choisi", {metal_drawer()});
    own_bottom.materials.drawer_bottom = "Blanc 16mm";
    // "Métal" also holds a wooden drawer: one metal box is enough to be reported. "Bois" has none
    // and must not appear.
    project.cabinets = {cabinet("Bois", {wooden_drawer()}), cabinet("Métal", {wooden_drawer(), metal_drawer()}),
                        own_bottom};

    const std::vector<Correction> corrections = migrate_metal_boxes(project);

    EXPECT_EQ(project.library.hardware.drawer_systems[2].side_heights, (std::vector<double>{69, 84, 116, 167, 199}));
    const RunnerDef& runner = project.library.hardware.runners[0];
    EXPECT_EQ(runner, default_runners()[0]);
    // The two library entries come first, then the cabinets in project order. Without a chosen
    // bottom, the correction shows the thickness going from 8 to 16 mm. With one, it names that
    // material on both sides, since it stays.
    EXPECT_EQ(corrections,
              (std::vector<Correction>{
                  {"Coffre métal préfabriqué", "Hauteurs de coffre métal", "70, 90, 120, 150, 180, 200",
                   "69, 84, 116, 167, 199"},
                  {"Coulisses de tiroir (paire)", "Perçage de façade de coffre métal", "Ø8 × 11", "Ø10 × 12"},
                  {"Métal", "Coffres métal : débit modifié", "8 mm", "16 mm"},
                  {"Fond choisi", "Coffres métal : débit modifié", "Blanc 16mm", "Blanc 16mm"},
              }));
}

TEST(MigrateMetalBoxes, WithoutMetalBoxesTheValuesChangeSilently) {
    Project project = former_metal_box_project();
    project.cabinets = {cabinet("Bois", {wooden_drawer()})};
    // No cabinet uses a metal box, so there is nobody to tell, but the library is still updated
    // for drawers added later.
    EXPECT_TRUE(migrate_metal_boxes(project).empty());
    EXPECT_EQ(project.library.hardware.drawer_systems[2].side_heights, (std::vector<double>{69, 84, 116, 167, 199}));
    EXPECT_EQ(project.library.hardware.runners[0].front_hole_diameter, 10);
}

TEST(MigrateMetalBoxes, ValuesOtherThanTheFormerOnesStay) {
    Project project = former_metal_box_project();
    // The former list without its last height, 200. The list is compared as a whole, so this
    // counts as the user's own and no height is replaced.
    project.library.hardware.drawer_systems[2].side_heights = {70, 90, 120, 150, 180};
    // One of the three hole values differs from the former set, so the others stay as well, as the
    // edge distance of 32 shows below.
    project.library.hardware.runners[0].front_hole_depth = 12;
    project.cabinets = {cabinet("Métal", {metal_drawer()})};
    const std::vector<Correction> corrections = migrate_metal_boxes(project);
    EXPECT_EQ(project.library.hardware.drawer_systems[2].side_heights, (std::vector<double>{70, 90, 120, 150, 180}));
    EXPECT_EQ(project.library.hardware.runners[0].front_hole_edge, 32);
    // The cabinet is reported although neither library entry changed, because it contains a metal
    // box.
    EXPECT_EQ(objects_of(corrections), (std::vector<std::string>{"Métal"}));
}

}  // namespace
}  // namespace vq
