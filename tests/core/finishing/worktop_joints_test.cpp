/*
 * Checks how worktop pieces that touch are found to be joined, and which bolts, pockets and
 * biscuits the joint brings. A project is filled with pieces, worktop_joint_hardware finds the
 * joints from their outlines, and add_worktop_joint_machining then writes the machining into items
 * built beforehand from the same panels. Along a joint the pockets are listed first and the
 * biscuits after them, an order the tests rely on when they index the machining. Hardware is
 * booked on one piece of the pair.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "construction/free_part_helpers.h"
#include "finishing/overlap.h"
#include "finishing/panel_parts.h"
#include "finishing/worktop_joints.h"
#include "format/language.h"

namespace vq {
namespace worktop_joints_test {

// For HorizontalX the length runs along x and the width along z; HorizontalZ swaps them. The y
// given is the lower face, so with 38 mm the top is at 908.
SimplePanel worktop(std::uint32_t id, double x, double z, double length, double width, double thickness = 38,
                    Orientation orientation = Orientation::HorizontalX, double y = 870) {
    SimplePanel panel = new_simple_panel(id, "Plan de travail " + std::to_string(id), "Stratifié 38mm", length, width,
                                         thickness, orientation);
    panel.position = {x, y, z};
    return panel;
}

// Gives one item per panel in the project's order, which lets the tests use a panel's index for
// its item.
std::vector<CabinetBuild> built(const Project& project) {
    std::vector<CabinetBuild> items;
    for (const SimplePanel& panel : project.panels) items.push_back(build_structure(panel, project.library));
    return items;
}

// Bolts sit 150 from either end, with a third in the middle from a length of 450 on. At 300 the
// two fall on the same spot. Below that they go to the quarter points: 299 / 4 = 74.75 and 3 ×
// 74.75 = 224.25.
TEST(WorktopJoints, BoltPositionsAlongTheJoint) {
    const std::vector<std::pair<double, std::vector<double>>> cases = {
        {600, {150, 300, 450}}, {450, {150, 225, 300}}, {449, {150, 299}}, {300, {150, 150}}, {299, {74.75, 224.25}}};
    for (const auto& [length, positions] : cases) {
        const WorktopJoint joint{0, 1, {0, 0}, {0, length}, std::nullopt};
        EXPECT_EQ(joint_fixing_positions(joint), positions) << length;
    }
}

TEST(WorktopJoints, PiecesInLineMeetingEndToEnd) {
    // Labels and hardware names are compared as French text below, so the language has to be set
    // before they are made.
    const LanguageOverride french(Language::French);
    Project project;
    project.panels = {worktop(1, 0, 0, 1000, 600), worktop(2, 1000, 0, 800, 600)};
    const std::vector<WorktopJoint> joints = worktop_joint_hardware(project);
    ASSERT_EQ(joints.size(), 1u);
    // The first two numbers are indices into project.panels, not ids. Pieces in line have no
    // corner kind, hence the empty last field.
    EXPECT_EQ(joints[0], (WorktopJoint{0, 1, {1000, 0}, {1000, 600}, std::nullopt}));

    std::vector<CabinetBuild> items = built(project);
    add_worktop_joint_machining(project, items);
    // Pockets 42.5 mm back from the joint, centred at 150, 300 and 450 along it: 65 along the length, 35 across.
    const std::vector<std::pair<double, std::vector<double>>> pocket_u = {{925, {132.5, 282.5, 432.5}},
                                                                          {10, {132.5, 282.5, 432.5}}};
    for (std::size_t piece = 0; piece < 2; ++piece) {
        const auto& machining = items[piece].parts[0].machining;
        ASSERT_EQ(machining.size(), 5u) << piece;
        for (std::size_t k = 0; k < 3; ++k) {
            const auto& pocket = std::get<AreaMachining>(machining[k]);
            EXPECT_EQ(pocket.label, "Entaille en os de chien (boulon de serrage)");
            EXPECT_EQ(pocket.kind, 2);
            EXPECT_DOUBLE_EQ(pocket.start_u, pocket_u[piece].first) << piece;
            EXPECT_DOUBLE_EQ(pocket.start_v, pocket_u[piece].second[k]) << piece;
            EXPECT_EQ(pocket.extent_u, 65);
            EXPECT_EQ(pocket.extent_v, 35);
            EXPECT_EQ(pocket.depth, 25);  // 38 − 12 = 26, at most 25
            EXPECT_EQ(pocket.face, 0);    // the face at the thickness is the underside (normal −Y)
        }
        // Biscuits between the bolts, at 225 and 375, on the joint line at mid-thickness.
        for (std::size_t k = 0; k < 2; ++k) {
            const auto& slot = std::get<AngledMachining>(machining[3 + k]);
            EXPECT_EQ(slot.label, "Rainure de lamelle de jonction");
            EXPECT_DOUBLE_EQ(slot.u, piece == 0 ? 1000 : 0);
            EXPECT_DOUBLE_EQ(slot.v, k == 0 ? 225 : 375);
            EXPECT_DOUBLE_EQ(slot.level, 19);
            // Points from the joint into the piece: towards lower u in the first, higher u in the
            // second.
            EXPECT_EQ(slot.dir_u, piece == 0 ? -1 : 1);
            EXPECT_EQ(slot.tool_size, 4);
            EXPECT_EQ(slot.depth, 12.5);
            EXPECT_EQ(slot.angle, 0);
            EXPECT_FALSE(slot.inclined);
        }
    }
    // Both pieces get the cuts, but the bolts and biscuits hold the two together and are listed on
    // the first piece alone, so they are not counted twice.
    EXPECT_EQ(items[0].hardware, (std::vector<HardwareLine>{{"Lamelle d'assemblage n° 20", 2},
                                                            {"Boulon de serrage de plan de travail", 3}}));
    EXPECT_TRUE(items[1].hardware.empty());
}

// Pieces stacked by the hundred in one place, as a damaged file may hold
// them: each is joined to a few of those after it at most, not to every
// one, or the joints and their machining grow with the square of their
// number (1 500 such pieces took gigabytes).
TEST(WorktopJoints, StackedPiecesAreEachJoinedAFewTimes) {
    Project project;
    for (std::uint32_t id = 1; id <= 100; ++id) project.panels.push_back(worktop(id, 0, 0, 1000, 600));
    const std::vector<WorktopJoint> joints = worktop_joint_hardware(project);
    EXPECT_LE(joints.size(), project.panels.size() * most_meetings_told);
    std::vector<std::size_t> per_first(project.panels.size());
    for (const WorktopJoint& joint : joints) ++per_first[joint.first];
    // The first piece has 99 others after it and stops at the limit; the last but one has a single
    // piece after it and so a single joint.
    EXPECT_EQ(per_first.front(), most_meetings_told);
    EXPECT_EQ(per_first[project.panels.size() - 2], 1u);
}

TEST(WorktopJoints, MitredCornerOnADiagonal) {
    const LanguageOverride french(Language::French);
    Project project;
    // Along X behind, its left end cut from (0, 0) to (600, 600); along Z on the left, cut to meet it.
    SimplePanel back = worktop(1, 0, 0, 2000, 600);
    back.shape = {PanelShape::Polygon{{{0, 0}, {2000, 0}, {2000, 600}, {600, 600}}}};
    SimplePanel side = worktop(2, 0, 0, 2000, 600, 38, Orientation::HorizontalZ);
    // The shape is given in the piece's own length and width. With the length along z, (600, 600)
    // stays put and (2000, 0) lies at x = 0, z = 2000, so both pieces share the diagonal from (0,
    // 0) to (600, 600).
    side.shape = {PanelShape::Polygon{{{0, 0}, {600, 600}, {2000, 600}, {2000, 0}}}};
    project.panels = {back, side};
    const std::vector<WorktopJoint> joints = worktop_joint_hardware(project);
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_EQ(joints[0].kind, JonctionPlan::Onglet);
    EXPECT_NEAR(joints[0].start.x, 600, 1e-9);
    EXPECT_NEAR(joints[0].end.z, 0, 1e-9);
    // 600·√2 = 848.5 long: three bolts.
    EXPECT_EQ(joint_fixing_positions(joints[0]).size(), 3u);

    std::vector<CabinetBuild> items = built(project);
    add_worktop_joint_machining(project, items);
    for (const CabinetBuild& item : items) {
        const auto& pocket = std::get<AreaMachining>(item.parts[0].machining[0]);
        EXPECT_EQ(pocket.label, "Entaille en os de chien (boulon de serrage), joint à 45°");
        // Three pockets come first, so index 3 is the first biscuit. On a mitre it is cut at 45°
        // and inclined, where a straight joint has 0 and not inclined.
        const auto& slot = std::get<AngledMachining>(item.parts[0].machining[3]);
        EXPECT_EQ(slot.angle, 45);
        EXPECT_TRUE(slot.inclined);
    }
}

// The setting asked for and the kind expected are kept apart because the shape of the pieces can
// overrule the setting.
struct KindCase {
    const char* what;
    SimplePanel second;
    JonctionPlan asked;
    std::optional<JonctionPlan> kind;
};

TEST(WorktopJoints, SquareCornersFollowTheSettings) {
    // A piece along Z against the right end of the back piece.
    const SimplePanel side = worktop(2, 1400, 600, 1000, 600, 38, Orientation::HorizontalZ);
    const std::vector<KindCase> cases = {
        {"square corner", side, JonctionPlan::JointDroit, JonctionPlan::JointDroit},
        {"square corner asked mitred", side, JonctionPlan::Onglet, JonctionPlan::JointDroit},
        {"square corner asked milled", side, JonctionPlan::AssemblageFraise, JonctionPlan::AssemblageFraise},
    };
    for (const KindCase& c : cases) {
        Project project;
        project.plan_travail.jonction = c.asked;
        project.panels = {worktop(1, 0, 0, 2000, 600), c.second};
        const auto joints = worktop_joint_hardware(project);
        ASSERT_EQ(joints.size(), 1u) << c.what;
        EXPECT_EQ(joints[0].kind, c.kind) << c.what;
        // Along the back piece's front side, walked from (2000, 600) towards (0, 600).
        EXPECT_EQ(joints[0].start, (PlanPoint{2000, 600})) << c.what;
        EXPECT_EQ(joints[0].end, (PlanPoint{1400, 600})) << c.what;
    }
}

// Each second piece differs from a joining one in a way that is enough to refuse the joint. In the
// second case the shared edge runs from z = 550 to 600, only 50 mm.
TEST(WorktopJoints, PiecesThatDoNotJoin) {
    const SimplePanel first = worktop(1, 0, 0, 1000, 600);
    const std::vector<std::pair<const char*, SimplePanel>> cases = {
        {"tops 0.6 mm apart", worktop(2, 1000, 0, 800, 600, 38, Orientation::HorizontalX, 870.6)},
        {"touching along 50 mm", worktop(2, 1000, 550, 800, 600)},
        {"1.5 mm apart", worktop(2, 1001.5, 0, 800, 600)},
        {"a 19 mm shelf", worktop(2, 1000, 0, 800, 600, 19)},
        {"an upright panel", worktop(2, 1000, 0, 800, 600, 38, Orientation::FrontY)},
    };
    for (const auto& [what, second] : cases) {
        Project project;
        project.panels = {first, second};
        EXPECT_TRUE(worktop_joint_hardware(project).empty()) << what;
    }
    Project near;
    // Two small offsets at once, 0.9 mm apart and 0.5 mm in height, still make a joint; the
    // refused cases above stand at 1.5 and 0.6.
    near.panels = {first, worktop(2, 1000.9, 0, 800, 600, 38, Orientation::HorizontalX, 870.5)};
    EXPECT_EQ(worktop_joint_hardware(near).size(), 1u);
}

TEST(WorktopJoints, ShortJointsPutTheBiscuitsAtThirds) {
    Project project;
    project.panels = {worktop(1, 0, 0, 1000, 400), worktop(2, 1000, 0, 800, 400)};
    std::vector<CabinetBuild> items = built(project);
    add_worktop_joint_machining(project, items);
    const auto& machining = items[0].parts[0].machining;
    ASSERT_EQ(machining.size(), 4u);  // bolts at 150 and 250, then two biscuits
    // Two bolts leave a single space between them, so the biscuits go to 400 / 3 and 800 / 3
    // instead of midway. The tight tolerance against 133.333 shows that positions are rounded to a
    // thousandth.
    EXPECT_NEAR(std::get<AngledMachining>(machining[2]).v, 133.333, 1e-9);
    EXPECT_NEAR(std::get<AngledMachining>(machining[3]).v, 266.667, 1e-9);
    EXPECT_EQ(items[0].hardware[1], (HardwareLine{"Boulon de serrage de plan de travail", 2}));
}

TEST(WorktopJoints, PocketDepthFollowsTheThickness) {
    // The pocket leaves 12 mm of material and never goes deeper than 25: 30 − 12 = 18, while 38
    // and 40 would allow 26 and 28 and are held at 25.
    for (const auto& [thickness, depth] : std::vector<std::pair<double, double>>{{30, 18}, {38, 25}, {40, 25}}) {
        Project project;
        project.panels = {worktop(1, 0, 0, 1000, 600, thickness), worktop(2, 1000, 0, 800, 600, thickness)};
        std::vector<CabinetBuild> items = built(project);
        add_worktop_joint_machining(project, items);
        EXPECT_EQ(std::get<AreaMachining>(items[1].parts[0].machining[0]).depth, depth) << thickness;
    }
}

TEST(WorktopJoints, PieceWithoutItemGetsNothing) {
    Project project;
    project.panels = {worktop(1, 0, 0, 1000, 600), worktop(2, 1000, 0, 800, 600)};
    std::vector<CabinetBuild> items = built(project);
    // After this the item at index 0 belongs to the second panel, so pieces and items cannot be
    // paired by position. The second piece still gets its three pockets and two biscuits, while
    // the hardware, due to the first piece, is not moved over to it.
    items.erase(items.begin());  // the first piece's item is missing
    add_worktop_joint_machining(project, items);
    EXPECT_EQ(items[0].parts[0].machining.size(), 5u);
    EXPECT_TRUE(items[0].hardware.empty());
}

}  // namespace worktop_joints_test
}  // namespace vq
