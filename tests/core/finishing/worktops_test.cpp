#include "finishing/worktops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../no_break_space.h"
#include "finishing/layout_helpers.h"
#include "finishing/signatures.h"
#include "kitchen_fixtures.h"

namespace vq {
namespace worktops_test {

using test::nbsp;

using test::base_unit;

const std::string board = "Stratifié chêne 38mm";

Project kitchen(std::vector<Cabinet> cabinets) {
    Project project;
    project.cabinets = std::move(cabinets);
    PanelMaterial top;
    top.name = board;
    top.thickness = 38;
    top.color = {0.6f, 0.5f, 0.4f};
    project.library.panels = {top};
    EdgeMaterial band;
    band.name = "Chant chêne";
    band.thickness = 1;
    band.color = top.color;
    project.library.edges = {band};
    return project;
}

std::vector<const SimplePanel*> generated(const Project& project) {
    std::vector<const SimplePanel*> pieces;
    for (const SimplePanel& p : project.panels) {
        if (p.auto_signature != 0) pieces.push_back(&p);
    }
    return pieces;
}

TEST(WorktopGeneration, TwoCabinetsGiveOnePieceWithBands) {
    Project project = kitchen({base_unit(1, 0, 0), base_unit(2, 600, 0)});
    const WorktopOutcome outcome = generate_worktops(project, board, 20, 0);
    EXPECT_EQ(outcome.pieces, 1u);
    ASSERT_EQ(project.panels.size(), 1u);
    const SimplePanel& p = project.panels[0];
    EXPECT_EQ(p.name, "Plan de travail");
    EXPECT_EQ(p.length, 1200);
    EXPECT_EQ(p.width, 580);  // 560 deep plus the 20 mm front overhang at z max
    EXPECT_EQ(p.position, (V3{0, 870, 0}));
    EXPECT_EQ(p.thickness, 38);
    EXPECT_EQ(p.auto_signature, worktop_signature(project.cabinets, project.appliances));
    EXPECT_EQ(p.id, 1u);
    EXPECT_EQ(p.edges, (EdgeBands{"Chant chêne", "Chant chêne", std::nullopt, "Chant chêne"}));

    // Against a wall at x = 0 (within 5 mm) the left end goes without a band; without automatic bands, none.
    project.room = Room{};
    project.room->width = 4000;
    project.room->depth = 3000;
    generate_worktops(project, board, 20, 0);
    EXPECT_EQ(project.panels[0].edges, (EdgeBands{"Chant chêne", std::nullopt, std::nullopt, "Chant chêne"}));
    project.plan_travail.chants_auto = false;
    generate_worktops(project, board, 20, 0);
    EXPECT_EQ(project.panels[0].edges, EdgeBands{});
    EXPECT_EQ(project.plan_travail.debord_avant, 20);
}

TEST(WorktopGeneration, RunsEndsAndSkippedCabinets) {
    struct Case {
        std::vector<Cabinet> cabinets;
        double end_overhang;
        std::size_t pieces;
        double first_length;
    };
    Cabinet hung = base_unit(3, 1200, 0);
    hung.placement.position.y = 300;
    Cabinet top_04 = base_unit(2, 600, 0);
    top_04.height = 770.4;
    Cabinet top_05 = base_unit(2, 600, 0);
    top_05.height = 770.5;
    Cabinet at_limit = base_unit(4, 1200, 0);
    at_limit.placement.position.y = 299;
    at_limit.height = 901;
    const std::vector<Case> cases = {
        {{base_unit(1, 0, 0), base_unit(2, 750, 0)}, 0, 1, 1350},   // a 150 mm gap stays one run
        {{base_unit(1, 0, 0), base_unit(2, 751, 0)}, 0, 2, 600},    // 151 mm: two
        {{base_unit(1, 0, 0), base_unit(2, 600, 5)}, 0, 1, 1200},   // fronts 5 apart
        {{base_unit(1, 0, 0), base_unit(2, 600, 6)}, 0, 2, 600},    // 6 apart: two lines
        {{base_unit(1, 0, 0), top_04}, 0, 1, 1200},            // tops 0.4 apart share a line
        {{base_unit(1, 0, 0), top_05}, 0, 2, 600},             // 0.5 apart do not
        {{base_unit(1, 0, 0), hung}, 0, 1, 600},               // at y = 300: no worktop
        {{base_unit(1, 0, 0), base_unit(2, 600, 0), at_limit}, 0, 2, 1200},  // its own piece: tops differ
        {{base_unit(1, 0, 0), base_unit(2, 3000, 0, 600, 89.995)}, 50, 2, 700},  // counts as turned 90°
    };
    for (const Case& c : cases) {
        Project project = kitchen(c.cabinets);
        generate_worktops(project, board, 20, c.end_overhang);
        const auto pieces = generated(project);
        ASSERT_EQ(pieces.size(), c.pieces) << c.cabinets[1].placement.position.x;
        EXPECT_NEAR(pieces[0]->length, c.first_length, 1e-9) << c.cabinets[1].placement.position.x;
    }
    Project turned = kitchen({base_unit(1, 0, 0), base_unit(2, 2000, 0, 600, 45)});
    EXPECT_EQ(generate_worktops(turned, board, 20, 0).skipped_rotated, 1u);

    // A 600 mm gap holding a free-standing dishwasher (x 601..1199) is bridged: one piece over it.
    Project bridged = kitchen({base_unit(1, 0, 0), base_unit(2, 1200, 0)});
    bridged.appliances = {test::appliance(ApplianceKind::Dishwasher, 598, 550, 815, {601, 0, 0})};
    generate_worktops(bridged, board, 20, 0);
    ASSERT_EQ(generated(bridged).size(), 1u);
    EXPECT_EQ(generated(bridged)[0]->length, 1800);
}

TEST(WorktopGeneration, CornerCabinetAndEqualLegs) {
    // An L corner cabinet 1000 × 1000 with legs 560 deep: leg A (x 0..1000, z 0..560) faces +z, leg B
    // (x 0..560, z 560..1000) faces +x. Piece A (z to 580 with the overhang) is the longer and runs through;
    // piece B (x to 580) is cut back to A's front edge, z from 580.
    Cabinet corner = base_unit(1, 0, 0, 1000);
    corner.depth = 1000;
    corner.corner = CornerSpec{560, 560, 0, false, false};
    std::size_t skipped = 0;
    const std::vector<WorktopPiece> legs = worktop_pieces(kitchen({corner}), 20, 0, 38, skipped);
    ASSERT_EQ(legs.size(), 2u);
    EXPECT_EQ(legs[0].facing, (Facing{0, 1}));
    EXPECT_EQ((std::array{legs[0].xmin, legs[0].xmax, legs[0].zmin, legs[0].zmax}), (std::array{0.0, 1000.0, 0.0, 580.0}));
    EXPECT_EQ(legs[1].facing, (Facing{1, 0}));
    EXPECT_EQ((std::array{legs[1].xmin, legs[1].xmax, legs[1].zmin, legs[1].zmax}), (std::array{0.0, 580.0, 580.0, 1000.0}));

    // Equal lengths: a 600 piece along X (x 0..600) and a 600 piece along Z (a unit turned 270° over
    // x 600..1160, z 0..600): the one along X runs through to x 1160, the other starts at its front, z 580.
    const std::vector<WorktopPiece> equal =
        worktop_pieces(kitchen({base_unit(1, 0, 0), base_unit(2, 1160, 0, 600, 270)}), 20, 0, 38, skipped);
    ASSERT_EQ(equal.size(), 2u);
    EXPECT_EQ(equal[1].facing, (Facing{0, 1}));
    EXPECT_EQ((std::array{equal[1].xmin, equal[1].xmax}), (std::array{0.0, 1160.0}));
    EXPECT_EQ(equal[0].facing, (Facing{-1, 0}));
    EXPECT_NEAR(equal[0].zmin, 580, 1e-9);
    EXPECT_NEAR(equal[0].zmax, 600, 1e-9);
}

TEST(WorktopGeneration, EndsReachWallsAndLowAppliances) {
    Project project = kitchen({base_unit(1, 80, 0), base_unit(2, 680, 0)});
    project.room = Room{};
    project.room->width = 1480;  // 200 mm beyond the run's end
    project.room->depth = 3000;
    generate_worktops(project, board, 20, 0);
    EXPECT_EQ(project.panels[0].position.x, 0);        // the 80 mm gap to the wall is closed
    EXPECT_EQ(project.panels[0].length, 1280);         // the far end keeps its place
    generate_worktops(project, board, 20, 100);
    EXPECT_EQ(project.panels[0].position.x, -20);      // the end overhang is farther than the wall
    EXPECT_EQ(project.panels[0].length, 1400);

    // A dishwasher in line at the end extends the piece; the former end becomes a junction.
    Project with_dishwasher = kitchen({base_unit(1, 0, 0)});
    with_dishwasher.appliances = {test::appliance(ApplianceKind::Dishwasher, 598, 550, 815, {610, 0, 0})};
    std::size_t skipped = 0;
    const std::vector<WorktopPiece> pieces = worktop_pieces(with_dishwasher, 20, 0, 38, skipped);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].xmax, 1208);
    EXPECT_EQ(pieces[0].junctions, (std::vector<double>{600}));
}

// Two base runs along one wall, their fronts apart (standard units, then a
// narrow shallow one): the first run's worktop may reach a tall item close
// by, or overhang its end, but never over the second run, whose own worktop
// lies there; across a gap narrower than two overhangs, or over a low
// appliance between them, they meet halfway.
TEST(WorktopGeneration, ARunEndStopsWhereTheNextRunAlongTheWallBegins) {
    struct Case {
        const char* name;
        double narrow_x, narrow_z;                // the narrow run's place
        bool column;                              // a tall unit right after it
        double overhang;                          // at the runs' ends
        std::pair<double, double> first, second;  // the two pieces' spans along the wall
        bool dishwasher = false;                  // between the runs, x 1200 to 1800
    };
    const Case cases[] = {
        {"a tall unit past the next run", 1200, 0, true, 0, {0, 1200}, {1200, 1350}},
        {"the next run 60 mm off the wall", 1200, 60, true, 0, {0, 1200}, {1200, 1350}},
        {"overhangs into a 30 mm gap", 1230, 0, false, 20, {-20, 1215}, {1215, 1400}},
        {"a dishwasher between them", 1800, 0, false, 0, {0, 1500}, {1500, 1950}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cabinet narrow = base_unit(3, c.narrow_x, c.narrow_z, 150);
        narrow.depth = 450;
        std::vector<Cabinet> cabinets{base_unit(1, 0, 0), base_unit(2, 600, 0), narrow};
        if (c.column) {
            Cabinet column = base_unit(4, c.narrow_x + 150, 0);
            column.height = 2100;
            column.plinth_elevation = 0;
            column.placement.position.y = 0;
            cabinets.push_back(column);
        }
        Project project = kitchen(cabinets);
        if (c.dishwasher) {
            project.appliances = {test::appliance(ApplianceKind::Dishwasher, 600, 550, 815, {1200, 0, 0})};
        }
        project.room = Room{};
        project.room->width = 3000;
        project.room->depth = 3000;
        generate_worktops(project, board, 20, c.overhang);
        std::vector<const SimplePanel*> pieces = generated(project);
        ASSERT_EQ(pieces.size(), 2u);
        std::sort(pieces.begin(), pieces.end(),
                  [](const SimplePanel* a, const SimplePanel* b) { return a->position.x < b->position.x; });
        EXPECT_NEAR(pieces[0]->position.x, c.first.first, 1e-9);
        EXPECT_NEAR(pieces[0]->position.x + pieces[0]->length, c.first.second, 1e-9);
        EXPECT_NEAR(pieces[1]->position.x, c.second.first, 1e-9);
        EXPECT_NEAR(pieces[1]->position.x + pieces[1]->length, c.second.second, 1e-9);
    }
}

TEST(WorktopGeneration, CuttingAtSheetLength) {
    std::vector<Cabinet> ten;
    for (std::uint32_t i = 0; i < 10; ++i) ten.push_back(base_unit(i + 1, 600.0 * i, 0));
    Project row = kitchen(ten);
    WorktopOutcome outcome = generate_worktops(row, board, 20, 0);
    ASSERT_EQ(outcome.pieces, 2u);
    EXPECT_EQ(row.panels[0].name, "Plan de travail 1");
    EXPECT_EQ(row.panels[0].length, 3000);
    EXPECT_EQ(row.panels[1].name, "Plan de travail 2");
    EXPECT_EQ(row.panels[1].id, 2u);
    EXPECT_EQ(row.panels[0].edges.haut, std::nullopt);  // the joint end touches the other piece
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_EQ(outcome.messages[0],
              nbsp("Plan de travail de 6_000 mm plus long qu'un panneau de 4_100 mm : joint placé à 3_000 mm, sur un "
                   "caisson."));

    Project wide = kitchen({base_unit(1, 0, 0, 3000)});
    wide.plan_travail.longueur_panneau = 2000;
    outcome = generate_worktops(wide, board, 20, 0);
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_EQ(outcome.messages[0],
              nbsp("Plan de travail de 3_000 mm plus long qu'un panneau de 2_000 mm : joint placé à 1_500 mm, hors "
                   "d'une jonction de caissons (découpe ou appareil au-dessus) : prévoir un tasseau sous le joint."));

    // A piece up to half a millimetre over the sheet length stays whole.
    for (const auto& [width, count] : {std::pair{4100.5, 1u}, std::pair{4100.6, 2u}}) {
        Project single = kitchen({base_unit(1, 0, 0, width)});
        EXPECT_EQ(generate_worktops(single, board, 20, 0).pieces, count) << width;
    }

    Project short_sheet = kitchen({base_unit(1, 0, 0, 1000)});
    short_sheet.plan_travail.longueur_panneau = 250;
    outcome = generate_worktops(short_sheet, board, 20, 0);
    EXPECT_EQ(outcome.pieces, 1u);
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_TRUE(outcome.messages[0].starts_with(nbsp("Plan de travail de 1_000 mm : plus long qu'un panneau de 250 mm")));

    // The sheet's usable length lowers the cutting length: 4100 − 2 × 10 = 4080.
    Project sheet = kitchen(ten);
    sheet.library.panels[0].sheet = {4100, 650};
    outcome = generate_worktops(sheet, board, 20, 0);
    EXPECT_NE(outcome.messages[0].find(nbsp("4_080")), std::string::npos);

    // A hob cut-out blocks junctions within 100 mm of its ends along X.
    Project with_hob = kitchen(ten);
    Appliance hob = test::appliance(ApplianceKind::Hob, 600, 520, 50, {2420, 860, 20});
    hob.cutout = {{560, 490}};  // from x = 2440 to 3000
    with_hob.appliances = {hob};
    outcome = generate_worktops(with_hob, board, 20, 0);
    // Joint zone 2360..3080 blocks 2340 < p < 3100: the junctions 2400 and 3000 are out; 3600 is balanced.
    EXPECT_EQ(with_hob.panels[0].length, 3600);
}

TEST(WorktopGeneration, Corners) {
    // A run along X (two cabinets facing +z) and a run along Z (one cabinet turned 270°, facing −x) at its right end.
    const auto l_kitchen = [] {
        Cabinet side = base_unit(3, 1760, 0, 600, 270);  // occupies x 1200..1760, z 0..600
        return kitchen({base_unit(1, 0, 0), base_unit(2, 600, 0), side});
    };
    Project butt = l_kitchen();
    generate_worktops(butt, board, 20, 0);
    ASSERT_EQ(butt.panels.size(), 2u);
    // Pieces come in line order: the one facing −x (dx = −1) first.
    // The X piece (1200 long) is longer than the Z piece (600): it runs through over x 0..1760.
    EXPECT_EQ(butt.panels[1].position, (V3{0, 870, 0}));
    EXPECT_EQ(butt.panels[1].length, 1760);
    EXPECT_EQ(butt.panels[1].width, 580);
    // The Z piece (x 1180..1760, its overhang on x min) is cut back to z ≥ 580.
    EXPECT_EQ(butt.panels[0].position, (V3{1180, 870, 580}));
    EXPECT_EQ(butt.panels[0].length, 580);
    EXPECT_EQ(butt.panels[0].width, 20);

    Project mitred = l_kitchen();
    mitred.plan_travail.jonction = JonctionPlan::Onglet;
    generate_worktops(mitred, board, 20, 0);
    ASSERT_EQ(mitred.panels.size(), 2u);
    // Outer corner (1760, 0), inner corner (1180, 580): both pieces end on the diagonal between them.
    const auto& x_shape = std::get<PanelShape::Polygon>(mitred.panels[1].shape.value).points;
    EXPECT_EQ(x_shape, (std::vector<std::pair<double, double>>{{0, 0}, {1760, 0}, {1180, 580}, {0, 580}}));
    EXPECT_EQ(mitred.panels[0].position.x, 1180);
    EXPECT_NEAR(mitred.panels[0].position.z, 0, 1e-9);  // the turned cabinet's corner, up to rounding
    const auto& z_shape = std::get<PanelShape::Polygon>(mitred.panels[0].shape.value).points;
    const std::vector<std::pair<double, double>> expected = {{0, 580}, {580, 0}, {580, 600}, {0, 600}};
    ASSERT_EQ(z_shape.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(z_shape[i].first, expected[i].first, 1e-9);
        EXPECT_NEAR(z_shape[i].second, expected[i].second, 1e-9);
    }
}

Room square_room(double size) {
    Room room;
    room.width = size;
    room.depth = size;
    room.height = 2500;
    return room;
}

struct PlanRect {
    double xmin, xmax, zmin, zmax;
    bool operator==(const PlanRect&) const = default;
};

PlanRect plan_rect(const SimplePanel& p) { return {p.position.x, p.position.x + p.length, p.position.z, p.position.z + p.width}; }

std::ostream& operator<<(std::ostream& os, const PlanRect& r) {
    return os << "x " << r.xmin << ".." << r.xmax << ", z " << r.zmin << ".." << r.zmax;
}

// The panel's polygon, point by point, up to the rounding of turned cabinets.
void expect_polygon_near(const SimplePanel& panel, const std::vector<std::pair<double, double>>& expected) {
    ASSERT_TRUE(std::holds_alternative<PanelShape::Polygon>(panel.shape.value)) << panel.name;
    const auto& points = std::get<PanelShape::Polygon>(panel.shape.value).points;
    ASSERT_EQ(points.size(), expected.size()) << panel.name;
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].first, expected[i].first, 1e-6) << panel.name << " " << i;
        EXPECT_NEAR(points[i].second, expected[i].second, 1e-6) << panel.name << " " << i;
    }
}

// A run against the front wall (turned 180°, facing −z) longer than or as long
// as a side run turned 90°: the side piece is cut back on its own side of the
// front piece, with either butt joint.
TEST(WorktopGeneration, FrontWallRunMeetsSideRun) {
    for (const JonctionPlan joint : {JonctionPlan::JointDroit, JonctionPlan::AssemblageFraise}) {
        Project project = kitchen({base_unit(1, 1200, 3000, 600, 180), base_unit(2, 1800, 3000, 600, 180),
                                   base_unit(3, 0, 1800, 600, 90), base_unit(4, 0, 2400, 600, 90)});
        project.room = square_room(3000);
        project.plan_travail.jonction = joint;
        generate_worktops(project, board, 20, 0);
        ASSERT_EQ(project.panels.size(), 2u);
        EXPECT_EQ(plan_rect(project.panels[0]), (PlanRect{0, 1800, 2420, 3000}));
        EXPECT_EQ(project.panels[1].name, "Plan de travail 2");
        const PlanRect side = plan_rect(project.panels[1]);
        EXPECT_EQ(side.xmin, 0);
        EXPECT_NEAR(side.xmax, 580, 1e-9);
        EXPECT_NEAR(side.zmin, 1200, 1e-9);
        EXPECT_NEAR(side.zmax, 2400, 1e-9);
    }
}

// A column, or a tall free-standing fridge, in the corner of an L: neither
// joint kind lays a worktop over it; each run ends against it.
TEST(WorktopGeneration, CornerTakenByATallItem) {
    Cabinet column = base_unit(9, 0, 0);
    column.depth = 600;
    column.height = 2200;
    column.placement.position.y = 0;
    Appliance fridge = test::appliance(ApplianceKind::Fridge, 600, 600, 1800, {0, 0, 0});
    fridge.id = 1;
    for (const bool is_fridge : {false, true}) {
        for (const JonctionPlan joint : {JonctionPlan::JointDroit, JonctionPlan::Onglet}) {
            SCOPED_TRACE(testing::Message() << (is_fridge ? "fridge" : "column") << " " << static_cast<int>(joint));
            std::vector<Cabinet> cabinets = {base_unit(1, 600, 0), base_unit(2, 1200, 0), base_unit(3, 0, 1200, 600, 90),
                                             base_unit(4, 0, 1800, 600, 90)};
            if (!is_fridge) cabinets.push_back(column);
            Project project = kitchen(std::move(cabinets));
            if (is_fridge) project.appliances = {fridge};
            project.plan_travail.jonction = joint;
            generate_worktops(project, board, 20, 0);
            ASSERT_EQ(project.panels.size(), 2u);
            // Pieces in line order: along X (facing +z) first, then along Z (facing +x).
            EXPECT_EQ(plan_rect(project.panels[0]), (PlanRect{600, 1800, 0, 580}));
            const PlanRect side = plan_rect(project.panels[1]);
            EXPECT_NEAR(side.xmin, 0, 1e-9);
            EXPECT_NEAR(side.xmax, 580, 1e-9);
            EXPECT_NEAR(side.zmin, 600, 1e-9);
            EXPECT_NEAR(side.zmax, 1800, 1e-9);
            for (const SimplePanel& p : project.panels)
                EXPECT_FALSE(std::holds_alternative<PanelShape::Polygon>(p.shape.value)) << p.name;
        }
    }
}

// A U with mitred joints: the piece along the back wall carries a mitre at
// both of its corners, so that neither side piece lies under a square end.
// The mitres are the same with end overhangs: an overhang reaches past the
// free ends only, never past a mitre's outer corner.
TEST(WorktopGeneration, UWithMitresMitresBothEnds) {
    for (const double overhang : {0.0, 20.0}) {
        SCOPED_TRACE(overhang);
        Project project =
            kitchen({base_unit(1, 0, 0), base_unit(2, 600, 0), base_unit(3, 1200, 0), base_unit(4, 1800, 0),
                     base_unit(5, 0, 1160, 600, 90), base_unit(6, 2400, 560, 600, 270)});
        project.plan_travail.jonction = JonctionPlan::Onglet;
        generate_worktops(project, board, 20, overhang);
        ASSERT_EQ(project.panels.size(), 3u);
        // In line order: the run facing −x, the back run, the run facing +x.
        const SimplePanel& back = project.panels[1];
        EXPECT_EQ(plan_rect(back), (PlanRect{0, 2400, 0, 580}));
        ASSERT_TRUE(std::holds_alternative<PanelShape::Polygon>(back.shape.value));
        EXPECT_EQ(std::get<PanelShape::Polygon>(back.shape.value).points,
                  (std::vector<std::pair<double, double>>{{0, 0}, {2400, 0}, {1820, 580}, {580, 580}}));
        // The side pieces run from the back wall to z 1160 and their overhang,
        // each ending on its corner's diagonal.
        const double end = 1160 + overhang;
        expect_polygon_near(project.panels[0], {{0, 580}, {580, 0}, {580, end}, {0, end}});
        expect_polygon_near(project.panels[2], {{0, 0}, {580, 580}, {580, end}, {0, end}});
    }
}

// A mitred corner whose side run stands 60 mm off the wall: the piece along
// the back wall still covers its own cabinets' tops, with end overhangs or
// without.
TEST(WorktopGeneration, AMitreNeverLeavesTheCornerCabinetsTopBare) {
    for (const double overhang : {0.0, 20.0}) {
        SCOPED_TRACE(overhang);
        Project project = kitchen({base_unit(1, 0, 0), base_unit(2, 600, 0), base_unit(3, 1200, 0),
                                   base_unit(4, 60, 1160, 600, 90), base_unit(5, 60, 1760, 600, 90)});
        project.plan_travail.jonction = JonctionPlan::Onglet;
        generate_worktops(project, board, 20, overhang);
        const SimplePanel* back = nullptr;
        for (const SimplePanel* piece : generated(project)) {
            if (plan_rect(*piece).zmin == 0 && plan_rect(*piece).xmax >= 1800) back = piece;
        }
        ASSERT_NE(back, nullptr);
        EXPECT_LE(plan_rect(*back).xmin, 0) << "the corner cabinet's top is bare";
    }
}

// A tall appliance beside a run end: the worktop reaches it when it asks for
// no room on that side, and stops where its clearance starts otherwise; a
// clearance reaching back over the cabinets (the appliance standing closer
// than it asks) leaves their tops covered.
TEST(WorktopGeneration, RunEndStopsAtAnApplianceClearance) {
    struct Case {
        double fridge_x, left_clearance, end;
    };
    for (const Case& c : {Case{1810, 10, 1800}, Case{1810, 0, 1810}, Case{1800, 10, 1800}, Case{1805, 10, 1800}}) {
        Project project = kitchen({base_unit(1, 600, 0), base_unit(2, 1200, 0)});
        Appliance fridge = test::appliance(ApplianceKind::Fridge, 600, 600, 1800, {c.fridge_x, 0, 0});
        fridge.id = 1;
        fridge.clearance.left = c.left_clearance;
        project.appliances = {fridge};
        generate_worktops(project, board, 20, 0);
        ASSERT_EQ(project.panels.size(), 1u) << c.fridge_x;
        EXPECT_EQ(plan_rect(project.panels[0]), (PlanRect{600, c.end, 0, 580}))
            << c.fridge_x << " " << c.left_clearance;
    }
}

// A free-standing fridge turned to face −z beside a run along Z, and another
// appliance put down by hand against it in line with the run: the worktop
// stretched over the low appliance stops where the fridge's rear clearance
// starts, never over the fridge, whichever of the two came first.
TEST(WorktopGeneration, NeverOverATallApplianceALowOneStandsAgainst) {
    Appliance fridge = default_appliance(1, ApplianceKind::Fridge);  // 600 × 650 × 1850, 50 mm behind
    fridge.position = {3287, 0, 1848};
    fridge.rotation_y_deg = 180;  // x 2687..3287, z 1198..1848
    Appliance other = default_appliance(2, ApplianceKind::Other);  // 600 × 600 × 850
    other.position = {2677, 0, 1898};
    other.rotation_y_deg = 90;  // x 2677..3277, z 1298..1898
    // Units facing −x, x 2556..3116, z 1900..3332.
    const std::vector<Cabinet> run = {base_unit(1, 3116, 1900, 600, 270), base_unit(2, 3116, 2500, 600, 270),
                                      base_unit(3, 3116, 3100, 232, 270)};
    for (const bool fridge_first : {true, false}) {
        SCOPED_TRACE(fridge_first ? "fridge first" : "fridge last");
        Project project = kitchen(run);
        project.appliances = {fridge_first ? fridge : other};
        generate_worktops(project, board, 20, 0);
        project.appliances.push_back(fridge_first ? other : fridge);
        generate_worktops(project, board, 20, 0);
        ASSERT_EQ(project.panels.size(), 1u);
        EXPECT_EQ(plan_rect(project.panels[0]), (PlanRect{2536, 3116, 1898, 3332}));
    }
}

// The end overhang stops where the room an appliance asks for starts: a range
// at the run's end needs the space over its hob (650 mm), a freezer turned
// with its back to the run's end its 50 mm behind.
TEST(WorktopGeneration, EndOverhangKeepsOutOfAnAppliancesRoom) {
    Appliance range = default_appliance(1, ApplianceKind::Range);
    range.position = {1200, 0, 0};  // x 1200..1800
    Appliance freezer = default_appliance(1, ApplianceKind::Freezer);
    freezer.position = {1250, 0, 600};
    freezer.rotation_y_deg = 90;  // x 1250..1900, facing +x: its back clearance x 1200..1250
    for (const Appliance& a : {range, freezer}) {
        Project project = kitchen({base_unit(1, 0, 0), base_unit(2, 600, 0)});
        project.appliances = {a};
        generate_worktops(project, board, 20, 30);
        ASSERT_EQ(project.panels.size(), 1u) << a.name;
        EXPECT_EQ(plan_rect(project.panels[0]), (PlanRect{-30, 1200, 0, 580})) << a.name;
    }
}

// An oven housing set on a base unit (its underside on the units' top, where
// the worktop lies), and an oven hung lower than the worktop's upper face at
// a run's end: the worktop stops at them and never lies under them. An oven
// standing on the worktop's upper face leaves it whole.
TEST(WorktopGeneration, NeverUnderAnItemWithinItsThickness) {
    Cabinet housing = base_unit(4, 600, 0);
    housing.placement.position.y = 870;
    housing.height = 1300;
    Appliance oven = default_appliance(1, ApplianceKind::Oven);
    oven.position = {602, 900, 0};
    Project stacked = kitchen({base_unit(1, 0, 0), base_unit(2, 600, 0), base_unit(3, 1200, 0), housing});
    stacked.appliances = {oven};
    generate_worktops(stacked, board, 20, 0);
    ASSERT_EQ(generated(stacked).size(), 2u);
    EXPECT_EQ(plan_rect(stacked.panels[0]), (PlanRect{0, 600, 0, 580}));
    EXPECT_EQ(plan_rect(stacked.panels[1]), (PlanRect{1200, 1800, 0, 580}));

    // The oven beside the run's end, 30 mm of end overhang.
    for (const auto& [elevation, end] : {std::pair{880.0, 1200.0}, std::pair{906.0, 1200.0}, std::pair{907.0, 1230.0},
                                         std::pair{908.0, 1230.0}}) {
        Project project = kitchen({base_unit(1, 0, 0), base_unit(2, 600, 0)});
        oven.position = {1200, elevation, 0};
        project.appliances = {oven};
        generate_worktops(project, board, 20, 30);
        ASSERT_EQ(project.panels.size(), 1u) << elevation;
        EXPECT_EQ(plan_rect(project.panels[0]), (PlanRect{-30, end, 0, 580})) << elevation;
    }
}

TEST(WorktopGeneration, ReplacesCoveredPanelsAndIsStable) {
    Project project = kitchen({base_unit(1, 0, 0), base_unit(2, 600, 0)});
    SimplePanel by_hand = test::flat_board("Plan posé", {100, 870, 100}, 100.01, 100, 38);
    by_hand.id = 7;
    SimplePanel shelf = by_hand;
    shelf.name = "Tablette";
    shelf.length = 100;
    project.panels = {by_hand, shelf};
    const WorktopOutcome outcome = generate_worktops(project, board, 20, 0);
    EXPECT_EQ(outcome.replaced, (std::vector<std::string>{"Plan posé"}));
    ASSERT_EQ(project.panels.size(), 2u);
    EXPECT_EQ(project.panels[0].name, "Tablette");
    const SimplePanel first = project.panels[1];
    generate_worktops(project, board, 20, 0);
    EXPECT_EQ(project.panels[1], first);
}

TEST(WorktopGeneration, DegenerateInputsGiveNoNaN) {
    Project project = kitchen({base_unit(1, 0, 0), base_unit(2, 0, 0), base_unit(3, 0, 0, 0)});  // overlapping, zero width
    project.room = Room{};
    project.room->outline = {{0, 0}, {0, 0}, {0, 0}};
    generate_worktops(project, board, 20, 0);
    for (const SimplePanel& p : project.panels) {
        EXPECT_TRUE(std::isfinite(p.length) && std::isfinite(p.width) && std::isfinite(p.position.x));
    }
    Project empty = kitchen({});
    EXPECT_EQ(generate_worktops(empty, board, 20, 0).pieces, 0u);
}

}  // namespace worktops_test
}  // namespace vq
