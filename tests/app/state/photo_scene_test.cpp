// The render's scene: the room pieces as the eye sees them, one material per
// distinct look, the decor objects' finishes and geometry, and the project's
// own scene with its hidden items and textures.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/session/project_files.h"
#include "app/state/app.h"
#include "app/state/photo_scene.h"
#include "examples/demo_kitchens.h"

namespace vq {
namespace photo_scene_test {

// A unit box whose colour tells it apart in the scene's materials.
SceneItem box(float red, std::uint16_t room_role = no_room_role, std::uint16_t wall = 0) {
    // The boxes share one size and no placement is set, so what sets them apart in a scene is
    // their colour, role and wall index.
    SceneItem item;
    item.size = {100, 100, 10};
    // The opacity of 0.4 is a probe: the wall test expects 1 in the resulting materials, so
    // passing the item's own alpha through would fail there.
    item.color = {red, 0.5f, 0.5f, 0.4f};
    item.room_role = room_role;
    item.wall_index = wall;
    return item;
}

// The red components of the materials the scene's triangles use.
std::set<float> reds_used(const RenderScene& scene) {
    // Collected through the triangles and not from the material list, so a material that no
    // triangle uses does not count as shown. A material index out of range throws from at()
    // instead of reading past the end.
    std::set<float> reds;
    for (const RenderTriangle& t : scene.triangles) reds.insert(scene.materials.at(t.material).color[0]);
    return reds;
}

TEST(RenderScene, RoomPiecesFollowTheWallDisplayAndTheEye) {
    Room room;
    room.width = 4000;
    room.depth = 3000;
    room.height = 2500;
    SceneMeshes meshes;
    // Walls 0 (back, z = 0) to 3 of the rectangle, then the ceiling and a cabinet part.
    const float wall_reds[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    // Role 2 marks a wall and its index tells which one; role 1 below is the ceiling, and the last
    // box has no role, as a cabinet part.
    for (std::uint16_t wall = 0; wall < 4; ++wall) meshes.items.push_back(box(wall_reds[wall], 2, wall));
    meshes.items.push_back(box(0.9f, 1));
    meshes.items.push_back(box(0.95f));
    // At z = -3000 the eye is outside, beyond wall 0, so cutting away must drop that wall and keep
    // the other three. An eye at z = 1500 is inside the room and loses none.
    const Vec3f behind_back_wall{2000, 1500, -3000};
    const struct {
        const Room* room;
        WallDisplayMode walls;
        Vec3f eye;
        std::set<float> reds;
    } cases[] = {
        {&room, WallDisplayMode::All, behind_back_wall, {0.1f, 0.2f, 0.3f, 0.4f, 0.9f, 0.95f}},
        {&room, WallDisplayMode::CutAway, behind_back_wall, {0.2f, 0.3f, 0.4f, 0.9f, 0.95f}},
        {&room, WallDisplayMode::CutAway, {2000, 1500, 1500}, {0.1f, 0.2f, 0.3f, 0.4f, 0.9f, 0.95f}},
        {&room, WallDisplayMode::None, {2000, 1500, 1500}, {0.9f, 0.95f}},
        {&room, WallDisplayMode::CutAway, {NAN, 1500, 1500}, {0.9f, 0.95f}},
        {nullptr, WallDisplayMode::None, behind_back_wall, {0.1f, 0.2f, 0.3f, 0.4f, 0.9f, 0.95f}},
    };
    // Two cases are easy to break: an eye with a NaN coordinate drops all four walls under
    // CutAway, as None would, and a null room keeps the walls even under None. The ceiling and the
    // cabinet part are expected in all six cases.
    for (const auto& c : cases) {
        EXPECT_EQ(reds_used(build_render_scene(meshes, 25, {c.room, c.walls, c.eye})), c.reds)
            << static_cast<int>(c.walls) << " " << c.eye.z;
    }
    // The ceiling stays; from its height up, camera rays pass through it.
    for (const float eye_y : {2499.0f, 2500.0f, 9000.0f}) {
        // The three heights surround the room's 2500: just under it, exactly on it, where the
        // ceiling is already hidden from the camera, and far above.
        const RenderScene scene = build_render_scene(meshes, 25, {&room, WallDisplayMode::All, {2000, eye_y, 1500}});
        for (const RenderMaterial& m : scene.materials) {
            // The flag must be false for walls and cabinet parts too, whatever the eye's height.
            // The ceiling's material stays in the scene with the flag set and is not removed.
            EXPECT_EQ(m.hidden_from_camera, m.color[0] == 0.9f && eye_y >= 2500) << eye_y;
            EXPECT_EQ(m.room_or_decor, m.color[0] != 0.95f);
            EXPECT_EQ(m.color[3], 1.0f);
        }
    }
}

TEST(RenderScene, OneMaterialPerLookWithItsTextureLayer) {
    SceneMeshes meshes;
    meshes.items = {box(0.2f), box(0.2f), box(0.2f)};
    // The first two boxes stay identical and must share a material; the third differs in its look
    // and needs its own.
    meshes.items[2].material[2] = 0.7f;  // another seed
    meshes.items[2].texture_slot = 3;
    const RenderScene scene = build_render_scene(meshes, 25);
    ASSERT_EQ(scene.materials.size(), 2u);
    // A box gives 12 triangles, so three give 36. Triangle 12 is the first of the second box and
    // triangle 24 the first of the third, which relies on triangles keeping the order of the
    // items.
    EXPECT_EQ(scene.triangles.size(), 36u);
    EXPECT_EQ(scene.triangles[12].material, 0u);
    EXPECT_EQ(scene.triangles[24].material, 1u);
    EXPECT_EQ(scene.materials[1].texture_layer, 3);
    // Plain items carry aspect 0; the decor finishes in the next test start at 1.
    EXPECT_EQ(scene.materials[0].aspect, 0);
}

TEST(RenderScene, DecorPartsTakeTheirSurfacesFinish) {
    auto mesh = std::make_shared<DecorMesh>();
    mesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // The first normal has length 2 on purpose: it shows which of the scene's normals are brought
    // to unit length and which are kept as stored.
    mesh->normals = {{0, 0, 2}, {0, 0, 1}, {0, 0, 1}};
    const struct {
        DecorSurface surface;
        float kind, gloss;
        std::uint8_t code;
        float emission;
    } finishes[] = {
        {DecorSurface::Matte, 0, 0.05f, 1, 0}, {DecorSurface::Satin, 0, 0.30f, 2, 0},
        {DecorSurface::Glossy, 0, 0.75f, 3, 0}, {DecorSurface::Metal, 7, 0.80f, 4, 0},
        {DecorSurface::Glass, 6, 0.90f, 5, 0},  {DecorSurface::Light, 0, 0.0f, 1, 80},
    };
    // The parts share one colour and one triangle, so they differ by surface alone. The fourth
    // index completes no triangle.
    for (const auto& f : finishes) mesh->parts.push_back({"", Rgb{0.4f, 0.2f, 1.0f}, f.surface, {0, 1, 2, 0}});
    SceneMeshes meshes;
    // Twice the size, turned a quarter turn about Y, moved up 1 000 mm.
    meshes.decor.push_back({mat4_from_axes({0, 0, -2}, {0, 2, 0}, {2, 0, 0}, {0, 1000, 0}), mesh, 1});
    // The lamp intensity of 80 has to match the emission in the Light row of the table; the other
    // surfaces must not glow.
    const RenderScene scene = build_render_scene(meshes, 80);
    // Six finishes must give six materials in the order of the parts, since the loop pairs them by
    // index.
    ASSERT_EQ(scene.materials.size(), std::size(finishes));
    ASSERT_EQ(scene.triangles.size(), std::size(finishes));  // the trailing index is ignored
    for (std::size_t i = 0; i < std::size(finishes); ++i) {
        const RenderMaterial& m = scene.materials[i];
        EXPECT_EQ(m.params, (std::array<float, 4>{finishes[i].kind, finishes[i].gloss, 0, 0})) << i;
        EXPECT_EQ(m.aspect, finishes[i].code) << i;
        EXPECT_EQ(m.emission, finishes[i].emission) << i;
        EXPECT_EQ(m.color, (std::array<float, 4>{0.4f, 0.2f, 1.0f, 1}));
        // The accent is the colour times 0.85, so 0.4 becomes 0.34, with -1 in the fourth place.
        // The comparison is exact, without tolerance.
        EXPECT_EQ(m.accent, (std::array<float, 4>{0.85f * 0.4f, 0.85f * 0.2f, 0.85f, -1}));
        EXPECT_TRUE(m.room_or_decor);
        EXPECT_EQ(m.edges, (std::array<std::array<float, 4>, 4>{}));
    }
    const RenderTriangle& t = scene.triangles[0];
    // Vertex 1 is (1, 0, 0): the first axis sends it to (0, 0, -2), then the move adds 1000 in y.
    EXPECT_EQ(t.v[1].pos, (Float3{0, 1000, -2}));
    EXPECT_EQ(t.v[2].local, (Float3{0, 2, 0}));           // scaled, not turned
    EXPECT_EQ(t.v[0].normal, (Float3{1, 0, 0}));  // turned, unit length
    EXPECT_EQ(t.local_normal, (Float3{0, 0, 2}));         // the first vertex's, as stored
    // Without lamps the light part stays dark.
    const RenderScene unlit = build_render_scene(meshes, 0);
    // The Light part was pushed last, so the last triangle is its own.
    EXPECT_EQ(unlit.materials.at(unlit.triangles.back().material).emission, 0);
}

TEST(RenderScene, TheProjectsSceneLeavesHiddenItemsOutAndShowsEveryFront) {
    App app;
    replace_open_project(app, demo_kitchen_in_room(), std::nullopt, "Prêt.");
    // The view hides the fronts and makes them faint; the render is expected to ignore both
    // settings.
    app.view.show_fronts = false;
    app.view.front_opacity = 0.2f;
    const RenderScene whole = build_render_scene(app, 25);
    SceneOptions options;
    options.show_room = false;
    // The reference count comes from the same project and builds with the room off and the other
    // options at their defaults.
    const std::size_t all_parts = build_render_scene(build_cabinet_meshes(app.project, app.builds, options), 25).triangles.size();
    EXPECT_GT(whole.triangles.size(), all_parts);  // the room too
    app.hidden_items.insert(app.project.cabinets.front().id);
    EXPECT_LT(build_render_scene(app, 25).triangles.size(), whole.triangles.size());
    app.view.wall_display = WallDisplayMode::None;
    EXPECT_LT(build_render_scene(app, 25).triangles.size(), whole.triangles.size());
}

TEST(RenderScene, OrthographicCameraGivesTheHalfHeightInMillimetres) {
    OrbitCamera camera;
    camera.distance = 2000;
    camera.fov_y = 1.0471976f;  // 60°
    // In perspective the value is the tangent of half the angle: tan 30° = 0.57735, whatever the
    // distance.
    EXPECT_NEAR(render_camera(camera).half_extent, 0.57735f, 1e-5f);
    camera.projection = CameraProjection::Orthographic;
    const RenderCamera ortho = render_camera(camera);
    EXPECT_TRUE(ortho.orthographic);
    // The same tangent times the distance: 2000 × 0.57735 = 1154.7 mm.
    EXPECT_NEAR(ortho.half_extent, 1154.7f, 0.1f);
}

}  // namespace photo_scene_test
}  // namespace vq
