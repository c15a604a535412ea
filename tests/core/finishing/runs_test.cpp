/*
 * Checks how cabinets and low appliances are gathered into runs, and what is then read from a run:
 * contact at its ends, openings behind it, worktops over it. The tests build a project, call
 * cabinet_runs and hand one of the runs to the other functions, so a change in how runs are
 * measured shows up in all of them. Ceiling height and the layout helpers for hoods and hobs are
 * checked on their own. Most expected numbers follow from base units 600 wide, 560 deep and 870
 * high at the top.
 */
#include "finishing/runs.h"

#include <gtest/gtest.h>

#include <vector>

#include "finishing/layout_helpers.h"
#include "kitchen_fixtures.h"

namespace vq {
namespace runs_test {

using test::base_unit;

Appliance dishwasher(double x, double z) {
    Appliance a = default_appliance(9, ApplianceKind::Dishwasher);
    a.position = {x, 0, z};
    return a;
}

// The second cabinet's x less 600 is the gap: 625 leaves 25 and still joins, 625.1 splits the row.
// The dishwasher spans 601 to 1199, leaving 1 mm on either side. A turn of 0.005° is treated as
// straight, while at 45° the cabinet is left out and the first one makes the single run.
TEST(CabinetRuns, GroupingAndMerging) {
    struct Case {
        std::vector<Cabinet> cabinets;
        std::vector<Appliance> appliances;
        double tolerance;
        std::size_t runs;
    };
    const std::vector<Case> cases = {
        {{base_unit(1, 0, 0), base_unit(2, 600, 30)}, {}, 50, 1},      // fronts 30 apart
        {{base_unit(1, 0, 0), base_unit(2, 600, 30)}, {}, 20, 2},
        {{base_unit(1, 0, 0), base_unit(2, 600, 30)}, {}, 100, 1},     // tolerance clamped to 50
        {{base_unit(1, 0, 0), base_unit(2, 625, 0)}, {}, 5, 1},        // 25 apart
        {{base_unit(1, 0, 0), base_unit(2, 625.1, 0)}, {}, 5, 2},
        // A 598 mm dishwasher in a 600 mm gap bridges it.
        {{base_unit(1, 0, 0), base_unit(2, 1200, 0)}, {dishwasher(601, 0)}, 5, 1},
        {{base_unit(1, 0, 0), base_unit(2, 600, 0, 600, 45)}, {}, 5, 1},  // turned 45°: in no run
        {{base_unit(1, 0, 0), base_unit(2, 600, 0, 600, 0.005)}, {}, 5, 1},
    };
    for (const Case& c : cases) {
        Project project;
        project.cabinets = c.cabinets;
        project.appliances = c.appliances;
        project.plan_travail.tolerance_profondeur = c.tolerance;
        EXPECT_EQ(cabinet_runs(project).size(), c.runs) << c.cabinets[1].placement.position.x;
    }
}

TEST(CabinetRuns, RunFieldsAndLowApplianceAtTheEnd) {
    Project project;
    Cabinet wall_unit = base_unit(3, 0, 0);
    wall_unit.placement.position.y = 1450;
    // Turned by 90°, its 600 width runs back along z from 1000 to 400 and its 560 depth along x
    // from 2000 to 2560.
    Cabinet turned = base_unit(4, 2000, 1000, 600, 90);  // faces +x, runs along z
    project.cabinets = {base_unit(1, 0, 0), base_unit(2, 600, 0), wall_unit, turned};
    Appliance fridge = default_appliance(5, ApplianceKind::Fridge);
    fridge.height = 850;
    // Starts 10 mm past the last cabinet, which ends at 1200, and reaches 1810.
    fridge.position = {1210, 0, 0};
    project.appliances = {fridge};
    const std::vector<CabinetRun> runs = cabinet_runs(project);
    ASSERT_EQ(runs.size(), 3u);
    const CabinetRun& row = runs[0];
    EXPECT_EQ(row.cabinet_ids, (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(row.facing, (Facing{0, 1}));
    EXPECT_DOUBLE_EQ(row.along_start, 0);
    EXPECT_DOUBLE_EQ(row.along_end, 1810);  // stretched over the low fridge
    // Both sides of every member are listed, so 600 appears twice where the cabinets meet. The 10
    // mm before the fridge adds no cut of its own.
    EXPECT_EQ(row.cuts, (std::vector<double>{0, 600, 600, 1200, 1810}));
    EXPECT_DOUBLE_EQ(row.top, 870);
    // The last cabinet stays the end cabinet even though the fridge is what ends the run.
    EXPECT_EQ(row.end_cabinet, 2u);
    // Run order: Base (turned one, dx = 1, sorts after dx = 0), then Wall.
    EXPECT_EQ(runs[1].facing, (Facing{1, 0}));
    EXPECT_DOUBLE_EQ(runs[1].along_start, 400);  // z from 1000 − 600
    EXPECT_DOUBLE_EQ(runs[1].across_max, 2560);
    EXPECT_EQ(runs[2].level, RunLevel::Wall);
    EXPECT_DOUBLE_EQ(runs[2].plinth_height, 0);

    project.appliances[0].height = 1850;  // a tall fridge does not extend the run
    EXPECT_DOUBLE_EQ(cabinet_runs(project)[0].along_end, 1200);
}

TEST(CabinetRuns, EndContactAndGap) {
    Project project;
    project.cabinets = {base_unit(1, 0, 0)};
    const CabinetRun run = cabinet_runs(project)[0];
    struct Case {
        double wall_x;
        RunEndContact contact;
        double gap;
    };
    // The run ends at x = 600. Below 10 mm the contact is Touching, from 10 to 150 inclusive it is
    // Gap, beyond that Free. The gap function still reports 9.99 where the contact says Touching,
    // but gives 0 for 0.4 mm, for a wall behind the end line and for anything past 150.
    const Case cases[] = {
        {609.99, {RunEndContact::Kind::Touching, false, 0}, 9.99},
        {610, {RunEndContact::Kind::Gap, false, 10}, 10},
        {680, {RunEndContact::Kind::Gap, false, 80}, 80},
        {750, {RunEndContact::Kind::Gap, false, 150}, 150},
        {750.01, {RunEndContact::Kind::Free, false, 0}, 0},
        {600.4, {RunEndContact::Kind::Touching, false, 0}, 0},
        {599.6, {RunEndContact::Kind::Touching, false, 0}, 0},  // slightly behind the end line
    };
    for (const Case& c : cases) {
        const std::vector<WallSegment> walls = {{c.wall_x, -1000, c.wall_x, 2000}};
        const RunEndContact contact = run_end_contact(run, RunSide::End, walls, {});
        EXPECT_EQ(contact.kind, c.contact.kind) << c.wall_x;
        // For the other kinds the distance is not compared.
        if (c.contact.kind == RunEndContact::Kind::Gap) {
            EXPECT_NEAR(contact.distance, c.contact.distance, 1e-9);
        }
        EXPECT_NEAR(run_end_gap(run, RunSide::End, walls, {}), c.gap, 1e-9) << c.wall_x;
    }
    // A wall met by one ray only still counts.
    const std::vector<WallSegment> angled = {{700, 400, 900, 600}};  // only the ray at z = 448 meets it, at x = 748
    // 748 − 600 = 148, just inside the 150 limit.
    EXPECT_EQ(run_end_contact(run, RunSide::End, angled, {}).kind, RunEndContact::Kind::Gap);

    // A cabinet turned towards the run at its end: touching its front is an inner corner, its back is not.
    PlanFootprint perpendicular{600, 1160, -40, 600, 0, 870, 2, true, {-1, 0}, false};
    const std::vector<PlanFootprint> facing_run = {perpendicular};
    EXPECT_EQ(run_end_contact(run, RunSide::End, {}, facing_run),
              (RunEndContact{RunEndContact::Kind::Touching, true, 0}));
    perpendicular.facing = {1, 0};
    // A vector holds copies, so the new facing needs a new list; the first one keeps the old.
    const std::vector<PlanFootprint> back_to_run = {perpendicular};
    EXPECT_EQ(run_end_contact(run, RunSide::End, {}, back_to_run),
              (RunEndContact{RunEndContact::Kind::Touching, false, 0}));

    // A wall unit above is no obstacle; a tall column 30 mm away is.
    Cabinet column = base_unit(3, 630, 0);
    column.height = 2100;
    column.placement.position.y = 0;
    Project with_column = project;
    with_column.cabinets.push_back(column);
    EXPECT_NEAR(run_end_gap(run, RunSide::End, {}, plan_footprints(with_column)), 30, 1e-9);
    // Now spans 1400 to 2100, wholly above the run's top at 870, so nothing stands in the way.
    with_column.cabinets.back().placement.position.y = 1400;
    with_column.cabinets.back().height = 700;
    EXPECT_EQ(run_end_gap(run, RunSide::End, {}, plan_footprints(with_column)), 0);
}

TEST(CabinetRuns, CeilingOpeningsAndPanels) {
    Room room;
    room.width = 4000;
    room.depth = 3000;
    room.height = 2500;
    room.roof_slopes = {{0, 1000, 45, std::nullopt}};
    // At 500 from the wall a 45° slope starting at 1000 has risen to 1000 + 500 = 1500; a ridge of
    // 1400 then caps it.
    EXPECT_NEAR(ceiling_height_at(room, 2000, 500), 1500, 1e-9);
    room.roof_slopes[0].ridge = 1400;
    EXPECT_NEAR(ceiling_height_at(room, 2000, 500), 1400, 1e-9);
    room.roof_slopes[0].wall = 9;  // no such wall
    // Had the slope still applied, its ridge would hold both results down to 1400. Getting 2200
    // inside the zone and the room's 2500 outside it shows that a slope on an unknown wall is
    // skipped.
    room.ceiling_zones = {{3000, 1000, 1000, 0, 2200}};
    EXPECT_EQ(ceiling_height_at(room, 1000, 0), 2200);
    EXPECT_EQ(ceiling_height_at(room, 3500, 0), 2500);

    Project project;
    project.room = room;
    project.room->openings = {{OpeningKind::Window, 0, 300, 1000, 1200, 1000, {}, false, false},
                              {OpeningKind::Window, 2, 0, 800, 1200, 1000, {}, false, false}};
    project.cabinets = {base_unit(1, 0, 0), base_unit(2, 600, 0)};
    const CabinetRun run = cabinet_runs(project)[0];
    const std::vector<RunOpening> openings = openings_behind_run(project, run);
    ASSERT_EQ(openings.size(), 1u);  // the other window is in the opposite wall
    // Along the run it goes from 300 to 300 + 1000, and in height from 1000 to 1000 + 1200.
    EXPECT_EQ(openings[0], (RunOpening{300, 1300, 1000, 2200, 0, OpeningKind::Window}));

    const SimplePanel top = test::flat_board("", {-10, 870, 0}, 700, 600, 38);
    SimplePanel thin = top;
    thin.thickness = 19;
    SimplePanel second = top;
    second.position.x = 690;
    second.length = 510;
    // The first ends at −10 + 700 = 690 and the last at 690 + 510 = 1200. The 19 mm board lies at
    // the right height but is too thin to count as a worktop. The result below holds pointers, so
    // this list has to outlive it.
    const std::vector<SimplePanel> panels = {top, thin, second};
    const std::vector<const SimplePanel*> over = worktops_over_run(panels, run, run.along_start, run.along_end);
    ASSERT_EQ(over.size(), 2u);
    // Edges strictly inside: 690 (twice: end of the first, start of the second); −10 and 1200 are not.
    EXPECT_EQ(panel_edges_in_run(run, over), (std::vector<double>{690, 690}));
}

TEST(LayoutHelpers, ThresholdsDefaultsAndHood) {
    Project project;
    project.library.hardware.seuils_implantation.hotte_min = 800;
    // With 800 the whole set equals a default-built one; 700 comes through as set.
    EXPECT_EQ(effective_layout_thresholds(project), SeuilsImplantation{});
    project.library.hardware.seuils_implantation.hotte_min = 700;
    EXPECT_EQ(effective_layout_thresholds(project).hotte_min, 700);

    const Appliance hob = default_appliance(4, ApplianceKind::Hob);
    EXPECT_EQ(hob.cutout, (std::optional<std::pair<double, double>>{{560, 490}}));
    EXPECT_EQ(hob.position.y, 860);
    EXPECT_EQ(default_appliance(1, ApplianceKind::Dishwasher).integration, Integration::SemiIntegrable);

    Appliance hood = default_appliance(2, ApplianceKind::Hood);
    const std::vector<Appliance> appliances = {default_appliance(3, ApplianceKind::Sink), hob};
    // The result is an index into the list: 1 is the hob after the sink. Once the hood is moved
    // away it is 2, the list's size, meaning none was found.
    EXPECT_EQ(next_hob_under(appliances, 0, hood), 1u);
    hood.position.x = 2000;
    EXPECT_EQ(next_hob_under(appliances, 0, hood), 2u);

    Appliance turned = hob;
    turned.rotation_y_deg = 90;
    turned.position = {0, 860, 1000};
    // Centre at local (295, 260) → plan (260, 705); less (260·1 + 300·0, 260·0 − 300·1).
    const PointAbove above = point_above_appliance(turned, 600, 650);
    EXPECT_NEAR(above.x, 0, 1e-9);
    EXPECT_NEAR(above.z, 1005, 1e-9);
    // 1560 − 650 = 910, so the distance is counted from 50 above the hob's position and not from
    // the position itself.
    EXPECT_DOUBLE_EQ(above.y, 1560);

    EXPECT_TRUE(starts_with_translated("Évier 2", "Évier"));
    EXPECT_FALSE(starts_with_translated("Plaque", "Évier"));
}

}  // namespace runs_test
}  // namespace vq
