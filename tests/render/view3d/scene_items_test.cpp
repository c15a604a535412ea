// Items of the 3-D view in one pose shape: reading and writing poses, the
// elevation snapping, picking, handles, resizing and clearance lines.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "render/render_fixtures.h"
#include "render/view3d/scene_items.h"

namespace vq {
namespace scene_items_test {

using render_fixtures::box_item;

Cabinet cabinet(std::uint32_t id, double x, double y, double z, double w = 600, double h = 720, double d = 560) {
    Cabinet c;
    c.id = id;
    c.name = "Meuble " + std::to_string(id);
    c.width = w;
    c.height = h;
    c.depth = d;
    c.placement.position = {x, y, z};
    return c;
}

Room room(double width, double depth, double height = 2500) {
    Room r;
    r.width = width;
    r.depth = depth;
    r.height = height;
    return r;
}

// A decor object of a model whose mesh spans 200 × 100 × 50 mm.
Project decor_project(bool with_model = true, bool empty_mesh = false) {
    Project p;
    if (with_model) {
        DecorModel model;
        model.id = 7;
        auto mesh = std::make_shared<DecorMesh>();
        if (!empty_mesh) {
            mesh->positions = {{0, 0, 0}, {200, 100, 50}};
            mesh->normals = {{0, 1, 0}, {0, 1, 0}};
        }
        model.mesh = mesh;
        p.decor_models.push_back(model);
    }
    DecorObject object;
    object.id = 3;
    object.model = 7;
    object.position = {10, 20, 30};
    p.decor.push_back(object);
    return p;
}

TEST(ItemPose, EachKindReadsAndWritesItsOwnFields) {
    Project p;
    p.cabinets.push_back(cabinet(4, 100, 0, 200));
    SimplePanel panel;
    panel.id = 9;
    panel.position = {1, 2, 3};
    panel.length = 800;
    p.panels.push_back(panel);
    Appliance a;
    a.id = 4;  // the same number as the cabinet: the kind tells them apart
    a.width = 600;
    p.appliances.push_back(a);

    EXPECT_EQ(item_pose(p, ItemKind::Cabinet, 4), (ItemPose{{100, 0, 200}, 0, 600, 720, 560}));
    EXPECT_EQ(item_pose(p, ItemKind::Appliance, 4)->width, 600);
    EXPECT_EQ(item_pose(p, ItemKind::Panel, panel_item_base + 9), (ItemPose{{1, 2, 3}, 0, 0, 0, 0}));
    EXPECT_FALSE(item_pose(p, ItemKind::Panel, 9));
    EXPECT_FALSE(item_pose(p, ItemKind::Cabinet, 5));

    set_item_pose(p, ItemKind::Panel, panel_item_base + 9, {5, 6, 7}, 90, 1, 1, 1);
    EXPECT_EQ(p.panels[0].position, (V3{5, 6, 7}));
    EXPECT_EQ(p.panels[0].length, 800);  // sizes are never written to a free panel
    set_item_pose(p, ItemKind::Cabinet, 4, {0, 10, 0}, 90, 700, 800, 500);
    EXPECT_EQ(item_pose(p, ItemKind::Cabinet, 4), (ItemPose{{0, 10, 0}, 90, 700, 800, 500}));
    EXPECT_EQ(p.appliances[0].width, 600);
}

TEST(ItemPose, ADecorObjectsSizeIsAUniformScale) {
    // A missing model reads 100 mm per axis times its scale.
    Project missing = decor_project(false);
    EXPECT_EQ(item_pose(missing, ItemKind::Decor, 3)->width, 100);
    set_item_pose(missing, ItemKind::Decor, 3, {0, 0, 0}, 0, 200, 100, 100);
    EXPECT_DOUBLE_EQ(missing.decor[0].scale, 2);

    struct Case {
        double w, h, d;
        double scale;
    };
    for (const Case& c : {Case{200, 300, 50, 3},      // height changes most
                          Case{400, 100, 50, 2},      // width changes most
                          Case{400, 300, 250, 5},     // equal changes: depth before the others
                          Case{200, 100, 50, 1},      // nothing changes
                          Case{200, 100000, 50, 100},  // held at 100
                          Case{200, 0.0001, 50, 0.01}}) {
        Project p = decor_project();
        set_item_pose(p, ItemKind::Decor, 3, {1, 2, 3}, 45, c.w, c.h, c.d);
        EXPECT_DOUBLE_EQ(p.decor[0].scale, c.scale) << c.w << " " << c.h << " " << c.d;
        EXPECT_EQ(p.decor[0].position, (V3{1, 2, 3}));
        EXPECT_EQ(p.decor[0].rotation_y_deg, 45);
    }
    // A model without vertices reads 0 and keeps its scale.
    Project empty = decor_project(true, true);
    EXPECT_EQ(item_pose(empty, ItemKind::Decor, 3)->height, 0);
    set_item_pose(empty, ItemKind::Decor, 3, {0, 0, 0}, 0, 300, 300, 300);
    EXPECT_EQ(empty.decor[0].scale, 1);
}

TEST(SnapElevation, FloorAndCabinetEdgesWithinReach) {
    const std::vector<Cabinet> none;
    const std::vector<Cabinet> one = {cabinet(1, 3000, 0, 3000)};  // 0 … 720, far away in the room
    struct Case {
        const std::vector<Cabinet>* cabinets;
        double y, h, expected;
    };
    for (const Case& c : {Case{&none, 24, 600, 0}, Case{&none, 25, 600, 25}, Case{&none, -30, 600, 0},
                          Case{&one, 700, 600, 720},  // rests on it
                          Case{&one, 10, 720, 0},     // the floor holds the tie
                          Case{&one, 130, 600, 120},  // tops aligned
                          Case{&one, 400, 600, 400}}) {
        EXPECT_EQ(snap_elevation(*c.cabinets, ItemKind::Appliance, 1, c.y, c.h), c.expected) << c.y;
    }
    // A cabinet never snaps to itself.
    EXPECT_EQ(snap_elevation(one, ItemKind::Cabinet, 1, 700, 600), 700);
}

TEST(ItemHandles, FourResizeHandlesAndTheRing) {
    ItemBox box;
    box.size = {600, 720, 560};
    const HandleSet set = item_handles(ItemKind::Cabinet, box);
    ASSERT_EQ(set.resize.size(), 4u);
    EXPECT_EQ(set.resize[0].position, (Vec3f{600, 360, 280}));
    EXPECT_EQ(set.resize[1].side, 0);
    EXPECT_EQ(set.resize[2].position, (Vec3f{300, 720, 280}));
    EXPECT_EQ(set.resize[3].position, (Vec3f{300, 360, 560}));
    for (const DragHandle& h : set.resize) EXPECT_NE(h.position.y, 0) << "no handle on the bottom face";
    EXPECT_EQ(set.lift_anchor, (Vec3f{300, 0, 560}));
    EXPECT_FLOAT_EQ(set.ring_radius, 0.5f * std::sqrt(600.f * 600 + 560 * 560) + 150);
    EXPECT_TRUE(item_handles(ItemKind::Panel, box).resize.empty());

    // With the eye straight above the ring's centre, the button sits at
    // radius × (0.53, 0.85) normalised from it.
    OrbitCamera above;
    above.target = set.ring_centre;
    above.pitch = 1.553343f;
    above.yaw = 0;
    const Vec3f at = rotation_handle_position(above, set);
    const float n = std::hypot(0.85f * 0.0f + 0.53f, 0.85f);
    EXPECT_NEAR(at.x, set.ring_centre.x + set.ring_radius * 0.53f / n, 2);
    EXPECT_NEAR(at.z, set.ring_centre.z + set.ring_radius * 0.85f / n, 2);
}

TEST(ResizeFromHandle, TheOppositeFaceStays) {
    const ItemPose start{{1000, 0, 0}, 0, 600, 720, 560};
    const ItemPose left = resize_from_handle(start, 0, 0, 700);
    EXPECT_EQ(left.position.x, 900);
    EXPECT_EQ(left.width, 700);
    EXPECT_EQ(resize_from_handle(start, 0, 1, 700).position.x, 1000);
    EXPECT_EQ(resize_from_handle(start, 1, 1, 900).position, start.position);
    // Turned by 90°, the item's X runs along −Z.
    const ItemPose turned = resize_from_handle({{0, 0, 0}, 90, 600, 720, 560}, 0, 0, 700);
    EXPECT_NEAR(turned.position.z, 100, 1e-9);
    EXPECT_NEAR(turned.position.x, 0, 1e-9);
}

TEST(ClosestParamOnLine, ParallelLinesGiveNone) {
    EXPECT_FALSE(closest_param_on_line({0, 0, 0}, {1, 0, 0}, {0, 5, 0}, {1, 0, 0}));
    // The vertical through the origin and a level ray at height 300.
    const auto t = closest_param_on_line({0, 0, 0}, {0, 1, 0}, {-1000, 300, 0}, {1, 0, 0});
    ASSERT_TRUE(t);
    EXPECT_NEAR(*t, 300, 1e-3);
}

TEST(ClearanceDimensions, WallsAndNeighboursAtItsHeightWithin6000) {
    Project p;
    p.room = room(8000, 3000);
    p.cabinets.push_back(cabinet(1, 1000, 0, 0));
    p.cabinets.push_back(cabinet(2, 2000, 0, 0));          // a neighbour 400 mm to the right
    p.cabinets.push_back(cabinet(3, 0, 1400, 0, 900));     // a wall unit above: no obstacle
    p.cabinets.push_back(cabinet(4, 500, 720, 0, 400));    // touching in height: no obstacle
    const auto lines = clearance_dimensions(p, ItemKind::Cabinet, 1);
    ASSERT_EQ(lines.size(), 3u);  // the back touches the wall (under 0.5 mm)
    EXPECT_NEAR(lines[0].length, 1000, 1e-6);  // left wall
    EXPECT_NEAR(lines[1].length, 400, 1e-6);   // neighbour
    EXPECT_NEAR(lines[2].length, 3000 - 560, 1e-6);
    EXPECT_FLOAT_EQ(lines[0].start.y, 2);

    // 6 000 mm or more from every wall on one side: no line there.
    Project wide;
    wide.room = room(20000, 3000);
    wide.cabinets.push_back(cabinet(1, 100, 0, 0));
    const auto far = clearance_dimensions(wide, ItemKind::Cabinet, 1);
    ASSERT_EQ(far.size(), 2u);
    EXPECT_NEAR(far[0].length, 100, 1e-6);
    EXPECT_TRUE(clearance_dimensions(wide, ItemKind::Panel, panel_item_base + 1).empty());

    // A neighbour touching the left side, moved 40 mm forward: nothing is free
    // on that side, where the ray used to pass through the neighbour and
    // measure 800 mm to its far side.
    Project row;
    row.room = room(3600, 3000);
    row.cabinets.push_back(cabinet(1, 1200, 0, 0, 800));
    row.cabinets.push_back(cabinet(2, 2000, 0, 40));
    const auto moved = clearance_dimensions(row, ItemKind::Cabinet, 2);
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_NEAR(moved[0].length, 1000, 1e-6);  // right wall
    EXPECT_NEAR(moved[1].length, 40, 1e-6);    // back wall
    EXPECT_NEAR(moved[2].length, 3000 - 600, 1e-6);
}

TEST(PickItem, PartsPanelsAppliancesAndDecor) {
    Project p;
    SceneMeshes scene;
    SceneItem part = box_item({600, 720, 20}, {0, 0, 0});
    part.item_id = 5;
    scene.items.push_back(part);
    SceneItem plinth = box_item({600, 100, 20}, {1000, 0, 0});
    plinth.item_id = plinth_item_base + 1;
    scene.items.push_back(plinth);
    SceneItem panel = box_item({600, 100, 20}, {2000, 0, 0});
    panel.item_id = panel_item_base + 4;
    scene.items.push_back(panel);
    const Vec3f down{0, 0, -1};

    EXPECT_EQ(pick_item(p, scene, {300, 300, 1000}, down), (ItemRef{ItemKind::Cabinet, 5}));
    EXPECT_EQ(pick_item(p, scene, {2300, 50, 1000}, down), (ItemRef{ItemKind::Panel, panel_item_base + 4}));
    EXPECT_FALSE(pick_item(p, scene, {1300, 50, 1000}, down));  // a plinth is no item

    // An appliance box at the same distance as the part loses; nearer, it wins.
    Appliance a;
    a.id = 8;
    a.width = 600;
    a.height = 720;
    a.depth = 20;
    a.position = {0, 0, 0};
    p.appliances.push_back(a);
    EXPECT_EQ(pick_item(p, scene, {300, 300, 1000}, down), (ItemRef{ItemKind::Cabinet, 5}));
    p.appliances[0].position.z = 100;
    EXPECT_EQ(pick_item(p, scene, {300, 300, 1000}, down), (ItemRef{ItemKind::Appliance, 8}));

    // A decor object behind the plinth is still taken.
    auto mesh = std::make_shared<DecorMesh>();
    mesh->positions = {{0, 0, 0}, {100, 0, 0}, {0, 100, 0}};
    mesh->normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    mesh->parts.push_back({"p", {}, DecorSurface::Matte, {0, 1, 2}});
    DecorInstance decor;
    decor.transform = mat4_from_axes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1000, 0, -500});
    decor.mesh = mesh;
    decor.decor_id = 12;
    scene.decor.push_back(decor);
    EXPECT_EQ(pick_item(p, scene, {1010, 10, 1000}, down), (ItemRef{ItemKind::Decor, 12}));
}

// A part of an appliance drawn outside its box, such as the front panel of
// an integrated dishwasher, picks its appliance: it once picked nothing, so
// that a click there emptied the selection and a drag turned the camera.
TEST(PickItem, AnAppliancesFrontOutsideItsBoxPicksTheAppliance) {
    Project p;
    Appliance a;
    a.id = 1;
    a.width = 600;
    a.height = 820;
    a.depth = 560;
    p.appliances.push_back(a);
    SceneMeshes scene;
    SceneItem front = box_item({600, 820, 19}, {0, 0, 560});
    front.item_id = appliance_item_base + 1;
    scene.items.push_back(front);
    SceneItem stray = box_item({600, 820, 19}, {2000, 0, 560});
    stray.item_id = appliance_item_base + 9;  // no appliance of that id
    scene.items.push_back(stray);
    const Vec3f towards_the_back{0, 0, -1};
    EXPECT_EQ(pick_item(p, scene, {300, 400, 2000}, towards_the_back), (ItemRef{ItemKind::Appliance, 1}));
    EXPECT_FALSE(pick_item(p, scene, {2300, 400, 2000}, towards_the_back));
}

TEST(PickItem, AFrontAlmostClearIsClickedThrough) {
    Project p;
    SceneMeshes scene;
    SceneItem front = box_item({600, 720, 20}, {0, 0, 600});
    front.item_id = 5;
    front.color[3] = 0.04f;
    front.name = "5/porte";
    scene.items.push_back(front);
    SceneItem shelf = box_item({600, 720, 20}, {0, 0, 0});
    shelf.item_id = 6;
    scene.items.push_back(shelf);
    EXPECT_EQ(pick_item(p, scene, {300, 300, 2000}, {0, 0, -1}), (ItemRef{ItemKind::Cabinet, 6}));
}

TEST(SelectedItem, WhatTheSelectionDesignates) {
    Project p;
    p.cabinets.push_back(cabinet(4, 0, 0, 0));
    Appliance a;
    a.id = 2;
    p.appliances.push_back(a);
    EXPECT_EQ(selected_item(p, 4u, 2u, std::nullopt), (ItemRef{ItemKind::Cabinet, 4}));
    EXPECT_EQ(selected_item(p, panel_item_base + 1, std::nullopt, std::nullopt),
              (ItemRef{ItemKind::Panel, panel_item_base + 1}));
    EXPECT_FALSE(selected_item(p, plinth_item_base + 1, 2u, std::nullopt));  // a plinth has no handles
    EXPECT_FALSE(selected_item(p, 5u, std::nullopt, std::nullopt));
    EXPECT_EQ(selected_item(p, std::nullopt, 2u, 3u), (ItemRef{ItemKind::Appliance, 2}));
    EXPECT_FALSE(selected_item(p, std::nullopt, 9u, 3u));  // neither exists
}

TEST(WrapDegrees, IntoZeroTo360) {
    EXPECT_EQ(wrap_degrees(-15), 345);
    EXPECT_EQ(wrap_degrees(390), 30);
    EXPECT_EQ(wrap_degrees(360), 0);
}

}  // namespace scene_items_test
}  // namespace vq
