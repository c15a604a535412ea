// Picking: what a ray meets first among scene items and decor objects, and
// rays cast through the parts of an example kitchen.

#include <gtest/gtest.h>

#include <random>

#include "room/project_build.h"
#include "examples/builtin_examples.h"
#include "render/camera/orbit_camera.h"
#include "render/scene/cabinet_meshes.h"
#include "render/scene/pick.h"
#include "render/render_fixtures.h"

namespace vq {
namespace pick_test {

using render_fixtures::box_item;

TEST(PickSceneItem, NearestBoxAlongTheRay) {
    const std::vector<SceneItem> items = {box_item({100, 100, 100}, {0, 0, 0}, "far"),
                                          box_item({100, 100, 100}, {0, 0, 300}, "near")};
    const std::optional<ItemPick> hit = pick_scene_item(items, {50, 50, 1000}, {0, 0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->index, 1u);
    EXPECT_FLOAT_EQ(hit->distance, 600);
    EXPECT_FALSE(pick_scene_item(items, {500, 50, 1000}, {0, 0, -1}));
    EXPECT_FALSE(pick_scene_item({}, {0, 0, 0}, {0, 0, -1}));
}

TEST(PickSceneItem, BoxEdgeCases) {
    const std::vector<SceneItem> one = {box_item({100, 100, 100})};
    // From inside: distance 0.
    EXPECT_FLOAT_EQ(pick_scene_item(one, {50, 50, 50}, {1, 0, 0})->distance, 0);
    // Along the plane of a face, across the box.
    EXPECT_TRUE(pick_scene_item(one, {-50, 0, 50}, {1, 0, 0}));
    EXPECT_TRUE(pick_scene_item(one, {-50, 100, 50}, {1, 0, 0}));
    EXPECT_FALSE(pick_scene_item(one, {-50, 100.5f, 50}, {1, 0, 0}));
    // Equal distances keep the earlier item.
    const std::vector<SceneItem> twins = {box_item({100, 100, 100}, {}, "a"), box_item({100, 100, 100}, {}, "b")};
    EXPECT_EQ(pick_scene_item(twins, {50, 50, 500}, {0, 0, -1})->index, 0u);
}

TEST(PickSceneItem, FaintItemsAndRoomPiecesAreNotPicked) {
    std::vector<SceneItem> items = {box_item({100, 100, 100})};
    const Vec3f from{50, 50, 500}, down{0, 0, -1};
    items[0].color[3] = 0.04f;
    EXPECT_FALSE(pick_scene_item(items, from, down));
    items[0].color[3] = 0.05f;
    EXPECT_TRUE(pick_scene_item(items, from, down));
    for (const std::uint16_t role : {0, 1, 2, 3}) {
        items[0].room_role = role;
        EXPECT_FALSE(pick_scene_item(items, from, down)) << role;
    }
}

// A wall 3 m long, 100 mm thick and 2.5 m high along x at z 3000..3100.
SceneItem wall_piece() {
    SceneItem wall = box_item({3000, 2500, 100}, {0, 0, 3000}, "mur");
    wall.room_role = 2;
    wall.item_id = room_item_id;
    return wall;
}

TEST(WallBetween, OnlyOpaqueWallsStandingInTheWayHide) {
    const Vec3f inside{1500, 0, 1000};
    struct Case {
        const char* what;
        Vec3f eye;
        bool hidden;
    };
    const Case cases[] = {
        {"outside, below the top", {1500, 1200, 6000}, true},
        {"outside, seen over the top", {1500, 9000, 6000}, false},
        {"inside the room", {1500, 1200, 2500}, false},
        {"past the wall's end", {9000, 1200, 6000}, false},
        {"inside the wall", {1500, 1200, 3050}, true},
    };
    const std::vector<SceneItem> items = {wall_piece(), box_item({600, 720, 560}, {1200, 0, 0}, "meuble")};
    for (const Case& c : cases) EXPECT_EQ(wall_between(items, c.eye, inside), c.hidden) << c.what;
    // Glass, a cabinet or a floor piece hides nothing.
    std::vector<SceneItem> others = {wall_piece(), box_item({3000, 2500, 100}, {0, 0, 3000}), wall_piece()};
    others[0].color[3] = 0.3f;
    others[2].room_role = 0;
    EXPECT_FALSE(wall_between(others, {1500, 1200, 6000}, inside));
    // Unless glass is asked to hide, as a window does for the framing.
    EXPECT_TRUE(wall_between(others, {1500, 1200, 6000}, inside, true));
}

TEST(PickSceneItem, ThroughTheHoleOfAShapedPanel) {
    SceneItem panel = box_item({600, 400, 20}, {0, 0, 100}, "panel");
    panel.holes = {{{100, 100}, {300, 100}, {300, 300}, {100, 300}}};
    const std::vector<SceneItem> items = {panel, box_item({600, 400, 20}, {0, 0, 0}, "behind")};
    const std::optional<ItemPick> through = pick_scene_item(items, {200, 200, 500}, {0, 0, -1});
    ASSERT_TRUE(through);
    EXPECT_EQ(through->index, 1u);
    EXPECT_FLOAT_EQ(through->distance, 480);
    const std::optional<ItemPick> solid = pick_scene_item(items, {500, 200, 500}, {0, 0, -1});
    ASSERT_TRUE(solid);
    EXPECT_EQ(solid->index, 0u);
    EXPECT_NEAR(solid->distance, 380, 1e-3);
}

TEST(PickSceneItem, SlantedBoxIsHitOnItsFaces) {
    SceneItem item = box_item({100, 100, 100});
    item.slant = {1, 0};  // the far face (z = 100) is shifted 100 mm in x
    const std::vector<SceneItem> items = {item};
    // A ray down at x enters through the slanted face x = z, below the box's top at z = 100.
    EXPECT_NEAR(pick_scene_item(items, {10, 50, 500}, {0, 0, -1})->distance, 490, 1e-3);
    EXPECT_NEAR(pick_scene_item(items, {90, 50, 500}, {0, 0, -1})->distance, 410, 1e-3);
}

std::shared_ptr<DecorMesh> grid_mesh(std::size_t triangles) {
    // Triangles in the plane y = 0 covering x 0..10, z 0..1 only near x = 0.
    auto mesh = std::make_shared<DecorMesh>();
    mesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {10, 0, 1}};
    DecorPart part;
    for (std::size_t i = 0; i < triangles; ++i) part.indices.insert(part.indices.end(), {0, 1, 2});
    part.indices.push_back(3);  // an incomplete triple is ignored
    mesh->parts = {part};
    return mesh;
}

TEST(PickDecorInstance, LargeModelsArePickedByTheirBox) {
    struct Case {
        std::size_t triangles;
        bool hit_beside_the_triangles;
    };
    for (const Case c : {Case{20000, false}, Case{20001, true}}) {
        const std::vector<DecorInstance> instances = {{Mat4{}, grid_mesh(c.triangles), 5}};
        // A flat model's box is 1 unit high: the ray down at (5, 0.5) meets its box.
        const std::optional<DecorPick> beside = pick_decor_instance(instances, {5, 10, 0.5f}, {0, -1, 0});
        EXPECT_EQ(beside.has_value(), c.hit_beside_the_triangles) << c.triangles;
        const std::optional<DecorPick> on = pick_decor_instance(instances, {0.2f, 10, 0.2f}, {0, -1, 0});
        ASSERT_TRUE(on) << c.triangles;
        EXPECT_EQ(on->decor_id, 5u);
    }
}

TEST(PickDecorInstance, TransformedTrianglesAndNearestObject) {
    Mat4 moved = mat4_rotation_y(0, {100, 0, 0});
    for (int i = 0; i < 3; ++i) moved.at(i, i) = 10;  // scale 10
    const std::vector<DecorInstance> instances = {{moved, grid_mesh(1), 1}, {Mat4{}, grid_mesh(1), 2}};
    const std::optional<DecorPick> hit = pick_decor_instance(instances, {102, 50, 2}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->decor_id, 1u);
    EXPECT_FLOAT_EQ(hit->distance, 50);
    EXPECT_FALSE(pick_decor_instance(instances, {50, 50, 2}, {0, -1, 0}));
}

// Rays through the projected centres of parts of an example kitchen hit
// those parts, or a part standing in front of them.
TEST(PickSceneItem, RaysThroughPartsOfAnExampleKitchen) {
    const Project project = build_example_project(ExampleProject::KitchenInRoom);
    const std::vector<CabinetBuild> builds = build_item_parts(project);
    const SceneMeshes scene = build_cabinet_meshes(project, builds, {});
    OrbitCamera camera;
    camera.yaw = 0.5f;
    camera.pitch = 0.35f;
    std::vector<Vec3f> corners;
    std::vector<std::size_t> parts;
    for (std::size_t i = 0; i < scene.items.size(); ++i) {
        const SceneItem& item = scene.items[i];
        if (item.room_role != no_room_role || item.fitting || item.color[3] < 0.05f) continue;
        parts.push_back(i);
        for (const Vec3f& c : item_box_corners(item)) corners.push_back(c);
    }
    ASSERT_GT(parts.size(), 150u);
    fit_camera_to_points(camera, corners, 1.6f);

    std::mt19937 random(38);
    std::shuffle(parts.begin(), parts.end(), random);
    int direct = 0, in_front = 0, checked = 0;
    for (const std::size_t index : parts) {
        if (checked == 100) break;
        const SceneItem& item = scene.items[index];
        const Vec3f centre =
            transform_point(item.placement * item.local, {item.size.x / 2, item.size.y / 2, item.size.z / 2});
        // A shaped part's box centre may lie outside its shape: only centres on the part count.
        const std::optional<Vec2f> pixel = project_to_screen(camera, centre, 1600, 1000);
        ASSERT_TRUE(pixel);
        const PickRay ray = camera_pick_ray(camera, pixel->x, pixel->y, 1600, 1000);
        const std::optional<ItemPick> alone = pick_scene_item({&item, 1}, ray.origin, ray.direction);
        if (!is_plain_box(item) && !alone) continue;
        ASSERT_TRUE(alone) << item.name;
        ++checked;
        const std::optional<ItemPick> hit = pick_scene_item(scene.items, ray.origin, ray.direction);
        ASSERT_TRUE(hit) << item.name;
        if (hit->index == index) {
            ++direct;
            EXPECT_FLOAT_EQ(hit->distance, alone->distance);
        } else {
            ++in_front;
            EXPECT_LE(hit->distance, alone->distance) << item.name << " behind " << scene.items[hit->index].name;
        }
    }
    EXPECT_EQ(checked, 100);
    EXPECT_GT(direct, 0);
    EXPECT_GT(in_front, 0);
}

}  // namespace pick_test
}  // namespace vq
