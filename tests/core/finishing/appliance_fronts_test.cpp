/*
 * Checks two steps that tie appliances to the joinery around them. The first makes a front for an
 * integrated dishwasher, taking material, edging and plinth height from a low cabinet in the
 * project. The second cuts openings for hobs and sinks into a worktop that has already been built,
 * and warns when an opening comes too near the edge. Small builder functions supply the shared
 * cabinets, appliances and worktop, and the expected figures are derived from their sizes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finishing/appliance_fronts.h"
#include "finishing/panel_parts.h"
#include "format/language.h"

namespace vq {
namespace appliance_fronts_test {

// The plinth elevation of 100 sets where a dishwasher front begins, and the face material and
// edging are what the front copies.
Cabinet base_cabinet(double x, double height = 820) {
    Cabinet cabinet;
    cabinet.id = 1;
    cabinet.width = 600;
    cabinet.depth = 560;
    cabinet.height = height;
    cabinet.plinth_elevation = 100;
    cabinet.placement.position = {x, 0, 0};
    cabinet.materials.faces = "Façade chêne 22mm";
    cabinet.edges.faces = "Chant chêne";
    return cabinet;
}

// Stands at x 600 to 1200 when not turned, between the two cabinets of kitchen() below.
Appliance dishwasher(Integration integration, double rotation = 0) {
    Appliance appliance;
    appliance.id = 4;
    appliance.kind = ApplianceKind::Dishwasher;
    appliance.name = "Lave-vaisselle";
    appliance.width = 600;
    appliance.depth = 560;
    appliance.height = 820;
    appliance.position = {600, 0, 0};
    appliance.rotation_y_deg = rotation;
    appliance.integration = integration;
    return appliance;
}

Project kitchen() {
    Project project;
    PanelMaterial faces;
    faces.name = "Façade chêne 22mm";
    faces.thickness = 22;
    project.library.panels = {faces};
    Cabinet tall = base_cabinet(1200, 2100);  // too tall to be the reference, though nearer
    // A different material makes a wrong choice visible: the tall cabinet touches the dishwasher
    // at 1200, while the low one ends at 0, 600 mm away.
    tall.materials.faces = "Autre";
    project.cabinets = {base_cabinet(-600), tall};
    return project;
}

TEST(DishwasherFronts, IntegratedDishwasherGetsAFront) {
    // The front's name is built from a translated word, so the language is fixed for the length of
    // the test.
    const LanguageOverride french(Language::French);
    Project project = kitchen();
    project.appliances = {dishwasher(Integration::ToutIntegrable)};
    const auto front = dishwasher_front(project.appliances[0], project);
    ASSERT_TRUE(front);
    EXPECT_EQ(front->name, "Façade Lave-vaisselle");
    EXPECT_EQ(front->material, "Façade chêne 22mm");
    EXPECT_EQ(front->length, 714);  // from 0 + 100 + 3 to 820 − 3
    EXPECT_EQ(front->width, 600);
    EXPECT_EQ(front->thickness, 22);
    EXPECT_EQ(front->orientation, Orientation::FrontY);
    EXPECT_EQ(front->position, (V3{600, 103, 560}));
    EXPECT_EQ(front->edges.haut, "Chant chêne");
    EXPECT_EQ(front->edges.droite, "Chant chêne");

    const std::vector<CabinetBuild> items = build_dishwasher_fronts(project);
    ASSERT_EQ(items.size(), 1u);
    // The id is 3000000 plus the appliance's id, here 4, and the part's id text starts with the
    // same number.
    EXPECT_EQ(items[0].cabinet_id, 3000004u);
    ASSERT_EQ(items[0].parts.size(), 1u);
    EXPECT_EQ(items[0].parts[0].id, "3000004/panneau");
    EXPECT_EQ(items[0].parts[0].cabinet_id, 3000004u);
}

struct FrontCase {
    const char* what;
    Appliance appliance;
    // An empty length means that no front is expected at all; the loop compares presence first and
    // sizes only afterwards.
    std::optional<double> length;
    std::optional<double> width;
};

TEST(DishwasherFronts, HeightTurnAndIntegration) {
    Project project = kitchen();
    // A semi-integrated machine keeps its top 100 mm uncovered: the front runs from 103 to 717, so
    // 614 instead of 714.
    Appliance semi = dishwasher(Integration::SemiIntegrable);
    Appliance low = dishwasher(Integration::SemiIntegrable);
    low.height = 300;  // top 300 − 103 = 197, under the bottom 103 + 100
    const std::vector<FrontCase> cases = {
        {"semi-integrated", semi, 614, 600},  // top 820 − 100 − 3 = 717
        {"turned a quarter", dishwasher(Integration::ToutIntegrable, 90), 714, 600},
        {"turned 45°", dishwasher(Integration::ToutIntegrable, 45), std::nullopt, std::nullopt},
        {"own door", dishwasher(Integration::Encastrable), std::nullopt, std::nullopt},
        {"lower than 100 mm", low, std::nullopt, std::nullopt},
    };
    for (const FrontCase& c : cases) {
        const auto front = dishwasher_front(c.appliance, project);
        ASSERT_EQ(front.has_value(), c.length.has_value()) << c.what;
        if (!front) continue;
        EXPECT_DOUBLE_EQ(front->length, *c.length) << c.what;
        // Turning goes through sines and cosines, so the width is compared with a small tolerance
        // rather than exactly.
        EXPECT_NEAR(front->width, *c.width, 1e-9) << c.what;
    }
    // A quarter turn puts the front along Z, 560 to 582 in front of the appliance along X.
    const auto turned = dishwasher_front(dishwasher(Integration::ToutIntegrable, 90), project);
    // The front lies at x 600 + 560 = 1160. The quarter turn sends the appliance's 600 mm width
    // towards negative z, so the front's lowest corner is at −600.
    EXPECT_EQ(turned->orientation, Orientation::SideY);
    EXPECT_NEAR(turned->position.x, 1160, 1e-9);
    EXPECT_NEAR(turned->position.z, -600, 1e-9);

    project.library.panels.clear();  // no front material: 19 mm
    EXPECT_EQ(dishwasher_front(semi, project)->thickness, 19);
    // The order of clearing matters: the 19 mm fallback still needs a reference cabinet, and only
    // once the cabinets are gone is there no front.
    project.cabinets.clear();
    EXPECT_FALSE(dishwasher_front(semi, project));
}

// The upper face is at 870 + 38 = 908, the height at which hob() sets its appliance.
SimplePanel worktop() {
    SimplePanel panel;
    panel.id = 1;
    panel.name = "Plan de travail";
    panel.material = "Stratifié";
    panel.length = 2400;
    panel.width = 620;
    panel.thickness = 38;
    panel.position = {0, 870, 0};
    return panel;
}

Appliance hob(double x, double z, bool flush = true) {
    Appliance appliance;
    appliance.id = 9;
    appliance.kind = ApplianceKind::Hob;
    appliance.name = "Plaque";
    appliance.width = 600;
    appliance.depth = 520;
    appliance.height = 50;
    appliance.position = {x, 908, z};
    // The opening is smaller than the appliance and centred under it, leaving margins of (600 −
    // 560) / 2 = 20 along the length and (520 − 490) / 2 = 15 across.
    appliance.cutout = std::pair{560.0, 490.0};
    appliance.flush = flush;
    return appliance;
}

std::vector<CabinetBuild> cut(const std::vector<Appliance>& appliances) {
    Project project;
    project.panels = {worktop()};
    project.appliances = appliances;
    // The worktop must be built first, because the cut-outs are added to the parts and warnings of
    // the existing items.
    std::vector<CabinetBuild> items = {build_structure(project.panels[0], project.library)};
    add_appliance_cutouts(project, items);
    return items;
}

TEST(ApplianceCutouts, FlushHobGetsItsCutoutAndRebate) {
    const LanguageOverride french(Language::French);
    const std::vector<CabinetBuild> items = cut({hob(900, 60)});
    const auto& machining = items[0].parts[0].machining;
    // The order is fixed: the cut-out first, then the rebate. Both are area machinings, told apart
    // by kind.
    ASSERT_EQ(machining.size(), 2u);
    const auto& cutout = std::get<AreaMachining>(machining[0]);
    EXPECT_EQ(cutout.label, "Découpe Plaque");
    EXPECT_EQ(cutout.kind, 3);
    EXPECT_DOUBLE_EQ(cutout.start_u, 920);  // 900 + (600 − 560) / 2
    EXPECT_DOUBLE_EQ(cutout.start_v, 75);   // 60 + (520 − 490) / 2
    EXPECT_DOUBLE_EQ(cutout.extent_u, 560);
    EXPECT_DOUBLE_EQ(cutout.extent_v, 490);
    // The depth equals the worktop's thickness, so the opening goes right through, while the
    // rebate below is only 6 deep.
    EXPECT_EQ(cutout.depth, 38);
    const auto& rebate = std::get<AreaMachining>(machining[1]);
    EXPECT_EQ(rebate.label, "Feuillure Plaque");
    EXPECT_EQ(rebate.kind, 2);
    // From the cut-out, 920 − 21 = 899 and 75 − 16 = 59. The extents grow on both sides: 560 + 2 ×
    // 21 = 602 and 490 + 2 × 16 = 522.
    EXPECT_DOUBLE_EQ(rebate.start_u, 899);  // margins 20 + 1 and 15 + 1
    EXPECT_DOUBLE_EQ(rebate.start_v, 59);
    EXPECT_DOUBLE_EQ(rebate.extent_u, 602);
    EXPECT_DOUBLE_EQ(rebate.extent_v, 522);
    EXPECT_EQ(rebate.depth, 6);
    EXPECT_EQ(rebate.face, 1);  // the upper face: the worktop's normal points down
    EXPECT_TRUE(items[0].warnings.empty());  // 55 mm from the back edge

    const std::vector<CabinetBuild> at_end = cut({hob(-10, 60)});
    const auto& short_rebate = std::get<AreaMachining>(at_end[0].parts[0].machining[1]);
    // The cut-out starts at −10 + 20 = 10, so the rebate would begin at 10 − 21 = −11. It is
    // clipped to the worktop's end at 0, and its length shrinks to match.
    EXPECT_EQ(short_rebate.start_u, 0);
    EXPECT_DOUBLE_EQ(short_rebate.extent_u, 591);  // 10 + 560 + 21
}

TEST(ApplianceCutouts, EdgeDistanceWarning) {
    const LanguageOverride french(Language::French);
    Appliance sink = hob(900, 0, false);
    sink.kind = ApplianceKind::Sink;
    sink.name = "Évier";
    // Subtracting the 15 mm margin makes the cut-out itself start at 39.96. That is under 40 but
    // within the tolerance, so no warning is given; 39.9 below is outside it.
    sink.position.z = 39.96 - 15;
    const std::vector<CabinetBuild> near = cut({sink});
    EXPECT_EQ(near[0].parts[0].machining.size(), 1u);  // not flush: no rebate
    EXPECT_TRUE(near[0].warnings.empty());
    sink.position.z = 39.9 - 15;
    const std::vector<CabinetBuild> nearer = cut({sink});
    ASSERT_EQ(nearer[0].warnings.size(), 1u);
    EXPECT_EQ(nearer[0].warnings[0].message,
              "Découpe de « Évier » à 39,9 mm seulement du bord du plan de travail (40 mm au moins).");
    // The warning points to the worktop, not the sink: 2000000 plus the panel's id 1.
    EXPECT_EQ(nearer[0].warnings[0].object_id, 2000001u);
    EXPECT_EQ(nearer[0].warnings[0].level, BilanLevel::Warning);
}

TEST(ApplianceCutouts, NothingWithoutWorktopOrCutout) {
    Appliance without = hob(900, 60);
    without.cutout.reset();
    Appliance overhanging = hob(2000, 60);  // its cut-out reaches 2580 on a 2400 piece
    // Starts beyond the 2400 mm worktop, so there is nothing under it to cut.
    Appliance elsewhere = hob(5000, 60);
    Appliance oven = hob(900, 60);
    // An oven is not cut into the worktop, even though this one has cut-out sizes and sits where
    // the hob would be cut.
    oven.kind = ApplianceKind::Oven;
    for (const Appliance& appliance : {without, overhanging, elsewhere, oven}) {
        const std::vector<CabinetBuild> items = cut({appliance});
        EXPECT_TRUE(items[0].parts[0].machining.empty()) << appliance.position.x;
        // These cases are skipped silently: an appliance that gets no cut-out must not leave a
        // warning either.
        EXPECT_TRUE(items[0].warnings.empty()) << appliance.position.x;
    }
}

}  // namespace appliance_fronts_test
}  // namespace vq
