// The records the live 3-D view draws each frame: box instances, triangles of
// other shapes, the room filter, the grid and outlines, the decor batches.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "render/render_fixtures.h"
#include "render/view3d/view_frame.h"

namespace vq {
namespace view_frame_test {

using render_fixtures::box_item;

SceneItem room_piece(std::uint16_t role, std::uint16_t wall = 0) {
    SceneItem item = box_item({100, 100, 10});
    item.room_role = role;
    item.wall_index = wall;
    item.item_id = room_item_id;
    return item;
}

Room rectangle_room() {
    Room room;
    room.width = 4000;
    room.depth = 3000;
    room.height = 2500;
    return room;
}

ViewFrameInputs inputs_for(const SceneMeshes& scene) {
    ViewFrameInputs in;
    in.scene = &scene;
    in.camera.target = {0, 500, 0};
    in.camera.distance = 5000;
    in.show_grid = false;
    in.show_outlines = false;
    return in;
}

TEST(ViewFrame, ABoxBecomesOneInstanceOfTheUnitCube) {
    SceneMeshes scene;
    SceneItem item = box_item({600, 400, 19}, {10, 20, 30});
    item.placement = mat4_rotation_y(0, {1000, 0, 0});
    item.material = {5, 0.3f, 0.7f, 1};
    item.accent = {0.1f, 0.2f, 0.3f, -2};
    item.edges[1] = {0.9f, 0.8f, 0.7f, 1};
    item.texture_slot = 4;
    item.selected = true;
    scene.items.push_back(item);
    ViewFrameInputs in = inputs_for(scene);
    in.hovered = 0;
    const ViewFramePacket packet = build_view_frame(in);
    ASSERT_EQ(packet.instances.size(), 1u);
    EXPECT_EQ(packet.opaque_instances, 1u);
    const GpuInstance& g = packet.instances[0];
    EXPECT_EQ(g.m[0], (Float4{600, 0, 0, 0}));
    EXPECT_EQ(g.m[1], (Float4{0, 400, 0, 0}));
    EXPECT_EQ(g.m[2], (Float4{0, 0, 19, 0}));
    EXPECT_EQ(g.m[3], (Float4{1010, 20, 30, 1}));
    EXPECT_EQ(g.flags, (Float4{1, 1, 0, 4}));
    EXPECT_EQ(g.matp, item.material);
    EXPECT_EQ(g.c2, item.accent);
    EXPECT_EQ(g.e, item.edges);
    EXPECT_TRUE(packet.mesh_vertices.empty());
    EXPECT_EQ(packet.eye, camera_eye(in.camera));
    EXPECT_EQ(packet.view_proj, camera_projection(in.camera, in.aspect));
}

TEST(ViewFrame, OpaqueBoxesNearestFirstThenTransparentOnesFromFarToNear) {
    SceneMeshes scene;
    const auto add = [&](float alpha, float z, float tag) {
        SceneItem item = box_item({10, 10, 10}, {0, 0, z});
        item.color[3] = alpha;
        item.material[2] = tag;
        scene.items.push_back(item);
    };
    add(0.5f, 100, 0);     // nearer the eye (on +Z)
    add(0.999f, -500, 1);  // opaque at the threshold, behind the next opaque one
    add(0.5f, -2000, 2);   // farthest
    add(0.5f, 100, 3);     // same distance as the first: keeps its order
    add(std::nanf(""), 0, 4);  // not a number: opaque
    ViewFrameInputs in = inputs_for(scene);
    in.camera.target = {0, 0, 0};
    in.camera.pitch = 0;
    in.camera.yaw = 0;
    const ViewFramePacket packet = build_view_frame(in);
    ASSERT_EQ(packet.instances.size(), 5u);
    EXPECT_EQ(packet.opaque_instances, 2u);
    std::vector<float> order;
    for (const GpuInstance& g : packet.instances) order.push_back(g.matp[2]);
    EXPECT_EQ(order, (std::vector<float>{4, 1, 2, 0, 3}));
}

TEST(ViewFrame, ShapesBecomeTrianglesWithOpaqueOnesFirstAndTheirOutlines) {
    SceneMeshes scene;
    SceneItem slanted = box_item({100, 100, 20});
    slanted.slant = {0.5f, 0};
    slanted.color[3] = 0.5f;
    slanted.material[2] = 1;
    SceneItem shaped = box_item({100, 100, 20});
    shaped.outline = std::vector<Vec2f>{{0, 0}, {100, 0}, {0, 100}};
    shaped.material[2] = 2;
    SceneItem other_room_piece = shaped;
    other_room_piece.room_role = 3;
    scene.items = {slanted, shaped, other_room_piece};
    ViewFrameInputs in = inputs_for(scene);
    in.show_outlines = true;
    const ViewFramePacket packet = build_view_frame(in);
    EXPECT_TRUE(packet.instances.empty());
    // A slanted box: 12 triangles; a triangle outline: 2 caps and 3 walls of 2.
    ASSERT_EQ(packet.mesh_vertices.size(), 36u + 2 * 24u);
    EXPECT_EQ(packet.opaque_mesh_vertices, 48u);
    EXPECT_EQ(packet.mesh_vertices.front().matp[2], 2);
    EXPECT_EQ(packet.mesh_vertices.back().matp[2], 1);
    EXPECT_EQ(packet.mesh_vertices.back().color[3], 0.5f);
    // Outlines: 12 slanted edges, then 3 × 3 segments of the triangle; none
    // for the room piece of kind 3.
    ASSERT_EQ(packet.lines.size(), 2u * (12 + 9));
    // Edge (4, 5) of the slanted box: its far face moved by 20 × 0.5 along x.
    EXPECT_EQ(packet.lines[4].pos, (Float3{10, 0, 20}));
    EXPECT_EQ(packet.lines[5].pos, (Float3{110, 0, 20}));
    EXPECT_TRUE(packet.show_edges);
}

TEST(ViewFrame, OutlinesOfLoopsAndHoles) {
    SceneItem item = box_item({100, 100, 20});
    item.slant = {1, 0};
    item.holes = {{{10, 10}}, {}};  // one point: three segments; empty: nothing
    item.selected = true;
    std::vector<LineVertex> lines;
    append_item_outline(lines, item);
    ASSERT_EQ(lines.size(), 2u * (12 + 3));
    // The hole is not slanted; a zero-length segment at each face, then the edge.
    EXPECT_EQ(lines[24].pos, (Float3{10, 10, 0}));
    EXPECT_EQ(lines[25].pos, (Float3{10, 10, 0}));
    EXPECT_EQ(lines[28].pos, (Float3{10, 10, 0}));
    EXPECT_EQ(lines[29].pos, (Float3{10, 10, 20}));
    EXPECT_EQ(lines[0].color, (Float4{1.0f, 0.45f, 0.0f, 1.0f}));
}

TEST(ViewFrame, RoomPiecesByEyeHeightAndWallMode) {
    const Room room = rectangle_room();
    struct Case {
        std::uint16_t role;
        WallDisplayMode mode;
        Vec3f eye;
        bool shown;
    };
    // Wall 0 runs along z = 0 from x = 0 to 4000; the room lies at z > 0.
    const Case cases[] = {
        {1, WallDisplayMode::All, {1000, 2500, 1000}, false},  // eye at the ceiling's height
        {1, WallDisplayMode::All, {1000, 2499, 1000}, true},
        {2, WallDisplayMode::All, {1000, 1000, -5000}, true},
        {2, WallDisplayMode::None, {1000, 1000, 1000}, false},
        {2, WallDisplayMode::CutAway, {1000, 1000, -5000}, false},  // eye behind the wall
        {2, WallDisplayMode::CutAway, {1000, 1000, 0}, true},       // on its line
        {2, WallDisplayMode::CutAway, {1000, 1000, 1000}, true},
        {0, WallDisplayMode::None, {1000, -100, 1000}, true},
        {3, WallDisplayMode::None, {1000, 5000, 1000}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(room_item_shown(room_piece(c.role), &room, c.mode, c.eye), c.shown)
            << c.role << " " << static_cast<int>(c.mode) << " " << c.eye.z;
    }
    // Without a room nothing is filtered.
    EXPECT_TRUE(room_item_shown(room_piece(2), nullptr, WallDisplayMode::None, {}));
}

TEST(ViewFrame, SkippedRoomPiecesAddNothingAndKeepTheirRoomFlag) {
    SceneMeshes scene;
    scene.items = {room_piece(2), room_piece(0)};
    const Room room = rectangle_room();
    ViewFrameInputs in = inputs_for(scene);
    in.walls = WallDisplayMode::None;
    in.room = &room;
    in.hovered = 0;  // the skipped wall
    ViewFramePacket packet = build_view_frame(in);
    ASSERT_EQ(packet.instances.size(), 1u);
    EXPECT_EQ(packet.instances[0].flags, (Float4{0, 0, 1, 0}));
    in.room = nullptr;
    packet = build_view_frame(in);
    ASSERT_EQ(packet.instances.size(), 2u);
    EXPECT_EQ(packet.instances[0].flags, (Float4{0, 1, 1, 0}));
}

TEST(ViewFrame, GridOverTheWidenedBoundsThenTheAxes) {
    const std::vector<LineVertex> lines = grid_lines({0, 0, 0}, {1000, 1000, 1000});
    // x and z each from −1000 to 2000: seven lines each, then three axes.
    ASSERT_EQ(lines.size(), 2u * (7 + 7 + 3));
    EXPECT_EQ(lines[0].pos, (Float3{-1000, 0, -1000}));
    EXPECT_EQ(lines[1].pos, (Float3{-1000, 0, 2000}));
    EXPECT_EQ(lines[12].pos, (Float3{2000, 0, -1000}));  // the line at x1 is drawn
    const Float4 metre{0.55f, 0.55f, 0.6f, 0.55f};
    const Float4 ordinary{0.5f, 0.5f, 0.55f, 0.22f};
    EXPECT_EQ(lines[0].color, metre);
    EXPECT_EQ(lines[2].color, ordinary);  // −500
    EXPECT_EQ(lines[28].pos, (Float3{0, 0, 0}));
    EXPECT_EQ(lines[29].pos, (Float3{600, 0, 0}));
    EXPECT_EQ(lines[33].pos, (Float3{0, 0, 600}));
    // A bound on the pitch still gets the full metre of margin.
    EXPECT_EQ(grid_lines({-500, 0, 0}, {0, 0, 0})[0].pos[0], -1500);
    EXPECT_EQ(grid_lines({-1000, 0, 0}, {0, 0, 0})[0].color, metre);  // −2000
}

// Bounds thousands of kilometres away, which a room's outline read from a
// file can give, hold the grid within a kilometre of the origin.
TEST(ViewFrame, GridOfFarBoundsReachesAKilometreAtMost) {
    const std::vector<LineVertex> lines = grid_lines({-1e10f, 0, 0}, {1e10f, 0, 3000});
    // x from −1,001,000 to 1,001,000: 4,005 lines; z from −1000 to 4000: 11.
    ASSERT_EQ(lines.size(), 2u * (4005 + 11 + 3));
    EXPECT_EQ(lines[0].pos, (Float3{-1001000, 0, -1000}));
    EXPECT_EQ(lines[2 * 4004].pos, (Float3{1001000, 0, -1000}));
}

TEST(ViewFrame, GridAndOutlinesOffLeaveNoLines) {
    SceneMeshes scene;
    SceneItem shaped = box_item({100, 100, 20});
    shaped.outline = std::vector<Vec2f>{{0, 0}, {100, 0}, {0, 100}};
    scene.items = {shaped};
    const ViewFramePacket packet = build_view_frame(inputs_for(scene));
    EXPECT_TRUE(packet.lines.empty());
    EXPECT_FALSE(packet.show_edges);
}

TEST(ViewFrame, DecorPartsAreShadedByTheirSurface) {
    auto mesh = std::make_shared<DecorMesh>();
    const auto part = [](DecorSurface surface, Rgb colour) {
        DecorPart p;
        p.surface = surface;
        p.color = colour;
        return p;
    };
    mesh->parts = {part(DecorSurface::Light, {0.9f, 0.5f, 0.1f}), part(DecorSurface::Glass, {0.2f, 0.4f, 0.6f}),
                   part(DecorSurface::Metal, {0.5f, 0.5f, 0.5f}), part(DecorSurface::Matte, {1, 1, 1}),
                   part(static_cast<DecorSurface>(40), {1, 1, 1})};
    DecorInstance decor;
    decor.transform = mat4_rotation_y(0, {5, 6, 7});
    decor.mesh = mesh;
    decor.decor_id = 9;
    SceneMeshes scene;
    scene.decor = {decor, decor};
    scene.decor[1].decor_id = 10;
    ViewFrameInputs in = inputs_for(scene);
    in.selected_decor = 10;
    const ViewFramePacket packet = build_view_frame(in);
    ASSERT_EQ(packet.decor_batches.size(), 2u);
    const std::vector<GpuInstance>& parts = packet.decor_batches[0].instances;
    ASSERT_EQ(parts.size(), 5u);
    EXPECT_EQ(packet.decor_batches[0].mesh, mesh);
    EXPECT_EQ(parts[0].color, (Float4{1.0f, 0.625f, 0.125f, 1}));
    EXPECT_EQ(parts[0].c2, (Float4{0.8f, 0.5f, 0.1f, -1}));
    EXPECT_EQ(parts[0].matp, (Float4{0, 0, 0, 0}));
    EXPECT_EQ(parts[1].color[3], 0.35f);
    EXPECT_EQ(parts[1].matp, (Float4{6, 0.9f, 0, 0}));
    EXPECT_EQ(parts[2].matp, (Float4{7, 0.8f, 0, 0}));
    EXPECT_EQ(parts[3].matp, (Float4{0, 0.05f, 0, 0}));
    EXPECT_EQ(parts[4].matp, (Float4{0, 0.75f, 0, 0}));  // unknown surface: glossy
    EXPECT_EQ(parts[0].m[3], (Float4{5, 6, 7, 1}));
    EXPECT_EQ(parts[0].flags, (Float4{0, 0, 1, 0}));
    for (const GpuInstance& g : packet.decor_batches[1].instances) EXPECT_EQ(g.flags[0], 1);
}

TEST(ViewFrame, AnEmptySceneStillGivesAPacket) {
    SceneMeshes scene;
    ViewFrameInputs in = inputs_for(scene);
    in.show_grid = true;
    const ViewFramePacket packet = build_view_frame(in);
    EXPECT_TRUE(packet.instances.empty() && packet.mesh_vertices.empty() && packet.decor_batches.empty());
    EXPECT_EQ(packet.opaque_instances, 0u);
    EXPECT_EQ(packet.opaque_mesh_vertices, 0u);
    EXPECT_FALSE(packet.lines.empty());  // the grid over the default bounds
}

TEST(ViewFrame, BackgroundFollowsTheVisuals) {
    EXPECT_EQ(view_background(false), (BackgroundColours{{200, 210, 224, 255}, {232, 232, 228, 255}}));
    EXPECT_EQ(view_background(true), (BackgroundColours{{52, 60, 78, 255}, {20, 22, 28, 255}}));
}

}  // namespace view_frame_test
}  // namespace vq
