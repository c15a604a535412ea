// The geometry of what the 3-D view paints over its picture: dimension
// lines, the hover label, the axis gizmo and the context bar's place.

#include <gtest/gtest.h>

#include <cmath>

#include "format/language.h"
#include "render/render_fixtures.h"
#include "render/view3d/view_overlays.h"

namespace vq {
namespace view_overlays_test {

using render_fixtures::box_item;

TEST(OverallDimensionLines, TheItemsBoxInItsOwnFrame) {
    LanguageOverride french{Language::French};
    SceneMeshes scene;
    // Two parts of item 5, the item turned by 90° and placed at (1000, 0, 0).
    const Mat4 placement = mat4_rotation_y(std::numbers::pi / 2, {1000, 0, 0});
    for (const auto& [size, origin] : {std::pair{Vec3f{600, 720, 19}, Vec3f{0, 0, 0}},
                                       std::pair{Vec3f{600.004f, 19, 560}, Vec3f{0, 0, 19}}}) {
        SceneItem part = box_item(size, origin);
        part.placement = placement;
        part.item_id = 5;
        scene.items.push_back(part);
    }
    SceneItem wall = box_item({100, 100, 100});
    wall.item_id = 5;
    wall.room_role = 2;  // never measured
    scene.items.push_back(wall);
    const auto lines = overall_dimension_lines(scene, 5);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].label, "600");
    EXPECT_EQ(lines[1].label, "720");
    EXPECT_EQ(lines[2].label, "579");
    // The width line runs 80 mm below the item, along its own X (world −Z).
    EXPECT_NEAR(lines[0].a.y, -80, 1e-3);
    EXPECT_NEAR(lines[0].b.z - lines[0].a.z, -600.004, 1e-2);
    EXPECT_TRUE(overall_dimension_lines(scene, 6).empty());
}

TEST(PartDimensionLines, AtMostFourLabelsInOrder) {
    SceneMeshes scene;
    for (const char* name : {"a", "b", "d", "e"}) scene.items.push_back(box_item({100, 50, 19}, {}, name));
    // "c" has no part but still takes one of the four places; "e" is fifth.
    const auto lines = part_dimension_lines(scene, {"a", "b", "c", "d", "e"});
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].label, "100");
    EXPECT_EQ(lines[1].label, "50");
    EXPECT_EQ(lines[0].a, (Vec3f{0, -30, 19}));
    EXPECT_EQ(lines[1].a, (Vec3f{-30, 0, 19}));
}

TEST(SegmentTicks, AcrossTheSegmentAndCollapsedForAPoint) {
    const auto t = segment_ticks({0, 0}, {10, 0}, 5);
    EXPECT_EQ(t[0], (Vec2f{0, -5}));
    EXPECT_EQ(t[1], (Vec2f{0, 5}));
    const auto point = segment_ticks({3, 4}, {3, 4}, 5);
    for (const Vec2f& p : point) EXPECT_EQ(p, (Vec2f{3, 4}));
}

TEST(HoverLabel, TextOfTheFirstPartAndAPlaceInsideTheView) {
    LanguageOverride french{Language::French};
    CabinetBuild first, second;
    first.parts.push_back(render_fixtures::upright_part("1/joue", PartRole::LeftSide, 720, 560, 19));
    first.parts.back().label = "Joue gauche";
    first.parts.back().material = "Chêne massif";
    second.parts.push_back(render_fixtures::upright_part("1/joue", PartRole::LeftSide, 1, 1, 1));
    const std::vector<CabinetBuild> builds = {first, second};
    EXPECT_EQ(hover_part_text(builds, "1/joue"), "Joue gauche — 720 × 560 × 19 mm\nChêne massif");
    EXPECT_FALSE(hover_part_text(builds, "mur:0"));

    EXPECT_EQ(hover_label_position({100, 100}, {80, 30}, {1000, 800}), (Vec2f{114, 114}));
    EXPECT_EQ(hover_label_position({950, 780}, {80, 30}, {1000, 800}), (Vec2f{856, 736}));
}

TEST(GizmoAxes, FromTheFrontZPointsAtTheViewer) {
    OrbitCamera camera;
    camera.yaw = 0;
    camera.pitch = 0;
    const auto ends = gizmo_axis_ends(camera, {46, 500});
    EXPECT_NEAR(ends[0].x, 78, 1e-4);
    EXPECT_NEAR(ends[0].y, 500, 1e-4);
    EXPECT_NEAR(ends[1].x, 46, 1e-4);
    EXPECT_NEAR(ends[1].y, 468, 1e-4);
    EXPECT_NEAR(ends[2].x, 46, 1e-4);
    EXPECT_NEAR(ends[2].y, 500, 1e-4);
}

TEST(ContextBarPosition, KeptInsideTheView) {
    const Vec2f min{0, 0}, max{1000, 600};
    // Room above the item: the bar's bottom 56 px above its top corner.
    EXPECT_EQ(context_bar_position({500, 300}, {520, 34}, min, max), (Vec2f{240, 210}));
    // Near the top edge: 4 px below it.
    EXPECT_EQ(context_bar_position({500, 20}, {520, 34}, min, max).y, 4);
    // Off the right edge: 4 px inside it; a view narrower than the bar: at its left + 4.
    EXPECT_EQ(context_bar_position({990, 300}, {520, 34}, min, max).x, 1000 - 520 - 4);
    EXPECT_EQ(context_bar_position({200, 300}, {520, 34}, min, {400, 600}).x, 4);
}

}  // namespace view_overlays_test
}  // namespace vq
