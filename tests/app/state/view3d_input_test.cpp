// The 3-D view's input phases on the application state, with the toolkit's
// input written by hand: item drags (one undo step each), nudges, click
// selection, the finishes brush and the context bar's edits.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

#include "app/session/project_files.h"
#include "app/session/scene_item_commands.h"
#include "app/state/app.h"
#include "app/state/finishes_actions.h"
#include "app/state/view3d_input.h"
#include "format/language.h"
#include "project/project_writer.h"
#include "render/camera/orbit_camera.h"
#include "templates/cabinet_templates.h"

namespace vq {
namespace view3d_input_test {

// What a hand edit of a finishing part that follows the cabinets is told.
constexpr const char* finishes_notice =
    "Les finitions suivent les meubles : une retouche à la main est remplacée au prochain recalcul.";

class View3dInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.history.set_clock([this] { return now; });
        Project p;
        Room room;
        room.width = 6000;
        room.depth = 4000;
        room.height = 2500;
        p.room = room;
        Cabinet c = cabinet_from_template(CabinetTemplate::base_doors, 1, "Bas", 600, 720, 560, 0);
        c.placement.position = {2000, 0, 1500};
        p.cabinets.push_back(c);
        Appliance a;
        a.id = 4;
        a.name = "Four";
        a.width = 600;
        a.height = 600;
        a.depth = 550;
        a.position = {1000, 0, 3000};
        p.appliances.push_back(a);
        // The tints the brush tests load: panels of the library.
        for (const char* name : {"Mélaminé chêne", "Blanc 19", "Chêne massif"}) {
            PanelMaterial tint;
            tint.name = name;
            tint.thickness = 19;
            p.library.panels.push_back(tint);
        }
        replace_open_project(app, p, std::nullopt, "");
        refresh_scene(app, app.view);
        app.camera.target = {2300, 0, 1800};
        app.camera.distance = 4000;
        app.camera.yaw = 0.3f;
        app.camera.pitch = 0.6f;
        brush = {};
    }
    void TearDown() override { brush = {}; }

    View3dInput frame(std::optional<Vec2f> pointer) const {
        View3dInput in;
        in.min = {0, 40};
        in.size = {1500, 900};
        in.pointer = pointer;
        in.hovered = pointer.has_value();
        return in;
    }
    Vec2f screen(Vec3f world) const { return *view3d_project(app, frame(std::nullopt), world); }

    // One frame of the window: the input phases, then the next frame's
    // recording, 0.1 s later.
    void run(const View3dInput& in) {
        run_view3d_input(app, in);
        now += 0.1;
        commit_edit(app);
        refresh_scene(app, app.view);
    }

    std::string text() const { return project_file_text(app.project).value(); }

    // The finishes turned on and generated; the id of their first part.
    std::optional<std::uint32_t> finishes_on() {
        app.project.finitions.actif = true;
        if (!commit_edit(app)) return std::nullopt;
        const auto part =
            std::ranges::find_if(app.project.panels, [](const SimplePanel& p) { return p.finition.has_value(); });
        if (part == app.project.panels.end()) return std::nullopt;
        return part->id;
    }

    // The screen point at the centre of the first scene item of the owner
    // and part kind.
    std::size_t item_index(std::uint32_t owner, std::uint8_t kind) const {
        const auto& items = app.view.scene.items;
        const auto it = std::ranges::find_if(items, [&](const SceneItem& m) {
            return m.item_id == owner && (kind == not_a_part_kind || m.part_kind == kind);
        });
        EXPECT_NE(it, items.end());
        return static_cast<std::size_t>(it - items.begin());
    }
    Vec2f item_centre(std::size_t index) const {
        const SceneItem& m = app.view.scene.items[index];
        return screen(transform_point(m.placement * m.local, 0.5f * m.size));
    }

    // Presses the cabinet by its top front edge and starts dragging it;
    // gives the point of the floor the pointer then grabbed.
    Vec3f start_cabinet_drag() {
        const Vec2f press = screen({2300, 720, 1780});
        const PickRay ray = view3d_ray(app, frame(press), press);
        const Vec3f grab = ray.origin + (-ray.origin.y / ray.direction.y) * ray.direction;
        View3dInput start = frame(press);
        start.press = press;
        start.drag_started = start.dragging = start.primary_down = true;
        run(start);
        return grab;
    }

    // Selects the cabinet and presses its lift handle, drawn 26 points under
    // the middle of its front bottom edge; gives the press point.
    Vec2f press_lift_handle() {
        app.selection = 1;
        const Cabinet& c = app.project.cabinets[0];
        const Vec2f anchor = screen({static_cast<float>(c.placement.position.x + c.width / 2),
                                     static_cast<float>(c.placement.position.y),
                                     static_cast<float>(c.placement.position.z + c.depth)});
        const Vec2f press{anchor.x, anchor.y + 26};
        View3dInput start = frame(press);
        start.press = press;
        start.drag_started = start.dragging = start.primary_down = true;
        run(start);
        return press;
    }

    LanguageOverride french{Language::French};
    FinishesWindowState& brush = finishes_window_state();
    double now = 100;
    App app;
};

TEST_F(View3dInputTest, ACabinetDragged300mmIsOneUndoStep) {
    const std::string before = text();
    const std::size_t steps = app.history.undo_steps().size();
    const Vec3f grab = start_cabinet_drag();
    ASSERT_TRUE(app.view.drag.running());
    EXPECT_EQ(app.selection, 1u);
    EXPECT_EQ(app.view.drag.mode, DragMode::Move);
    for (int k = 1; k <= 6; ++k) {
        View3dInput move = frame(screen(grab + Vec3f{50.0f * k, 0, 0}));
        move.dragging = move.primary_down = true;
        run(move);
        if (k == 3) now += 2;  // held still longer than the merge window
    }
    View3dInput stop = frame(screen(grab + Vec3f{300, 0, 0}));
    stop.drag_stopped = true;
    run(stop);
    EXPECT_FALSE(app.view.drag.running());
    EXPECT_NEAR(app.project.cabinets[0].placement.position.x, 2300, 1);
    EXPECT_NEAR(app.project.cabinets[0].placement.position.z, 1500, 1);
    EXPECT_EQ(app.history.undo_steps().size(), steps + 1);

    ASSERT_TRUE(undo_edit(app));
    EXPECT_EQ(text(), before);
}

// The cabinet being dragged removed halfway (an assistant's call), and
// another made that takes its number: the rest of the drag moves nothing.
// It used to move the other cabinet, which the user never took.
TEST_F(View3dInputTest, ADragWhoseCabinetWentMovesNoOtherOne) {
    for (const bool another : {true, false}) {
        SetUp();
        SCOPED_TRACE(another ? "another cabinet takes its number" : "removed only");
        const Vec3f grab = start_cabinet_drag();
        ASSERT_TRUE(app.view.drag.running());
        const auto move_to = [&](float dx) {
            View3dInput move = frame(screen(grab + Vec3f{dx, 0, 0}));
            move.dragging = move.primary_down = true;
            run(move);
        };
        move_to(50);
        app.project.cabinets.clear();
        if (another) {
            Cabinet other = cabinet_from_template(CabinetTemplate::wall, 1, "Autre", 600, 720, 330, 0);
            other.placement.position = {500, 1400, 500};
            app.project.cabinets.push_back(other);
        }
        move_to(150);
        move_to(250);
        View3dInput stop = frame(screen(grab + Vec3f{300, 0, 0}));
        stop.drag_stopped = true;
        run(stop);
        EXPECT_FALSE(app.view.drag.running());
        ASSERT_EQ(app.project.cabinets.size(), another ? 1u : 0u);
        if (another) {
            EXPECT_EQ(app.project.cabinets[0].placement.position, (V3{500, 1400, 500}));
        }
    }
}

TEST_F(View3dInputTest, ShiftOrAnArmedBrushNeverGrabsAnItem) {
    const Vec2f press = screen({2300, 720, 1780});
    for (const bool shift : {true, false}) {
        brush.brush_active = !shift;
        View3dInput start = frame(press);
        start.press = press;
        start.shift = shift;
        start.drag_started = start.dragging = start.primary_down = true;
        run_view3d_input(app, start);
        EXPECT_FALSE(app.view.drag.running());
    }
}

TEST_F(View3dInputTest, TheLiftHandleStopsAtTheCeiling) {
    const Vec2f press = press_lift_handle();
    ASSERT_TRUE(app.view.drag.running());
    ASSERT_EQ(app.view.drag.mode, DragMode::Elevation);
    View3dInput up = frame(Vec2f{press.x, press.y - 2000});
    up.dragging = up.primary_down = true;
    run(up);
    EXPECT_EQ(app.project.cabinets[0].placement.position.y, 1780);
}

// A cabinet hung at 1400 mm, its lift handle grabbed: the pointer held where
// it was pressed leaves it there, and a pointer raised lifts it. Snapping is
// off (Alt) so that the raw height shows.
TEST_F(View3dInputTest, TheLiftHandleFollowsThePointerFromWhereItWasGrabbed) {
    app.project.cabinets[0].placement.position.y = 1400;
    refresh_scene(app, app.view);
    const Vec2f press = press_lift_handle();
    ASSERT_TRUE(app.view.drag.running());
    ASSERT_EQ(app.view.drag.mode, DragMode::Elevation);
    View3dInput held = frame(press);
    held.dragging = held.primary_down = held.alt = true;
    run(held);
    EXPECT_EQ(app.project.cabinets[0].placement.position.y, 1400) << "the pointer has not moved";
    View3dInput up = frame(Vec2f{press.x, press.y - 20});
    up.dragging = up.primary_down = up.alt = true;
    run(up);
    EXPECT_GT(app.project.cabinets[0].placement.position.y, 1400) << "the pointer went up";
}

TEST_F(View3dInputTest, NudgesFollowTheCameraWithTheirSteps) {
    app.selection = 1;
    app.camera.yaw = 0;
    app.camera.pitch = 0;
    struct Case {
        bool View3dInput::*key;
        bool ctrl, shift;
        V3 move;
    };
    for (const Case& c : {Case{&View3dInput::right, false, false, {10, 0, 0}},
                          Case{&View3dInput::up, false, false, {0, 0, -10}},
                          Case{&View3dInput::left, true, false, {-100, 0, 0}},
                          Case{&View3dInput::right, true, true, {1, 0, 0}},
                          Case{&View3dInput::page_up, false, false, {0, 10, 0}},
                          Case{&View3dInput::page_down, false, false, {0, -10, 0}},
                          Case{&View3dInput::page_down, false, false, {0, 0, 0}}}) {  // already on the floor
        const V3 before = app.project.cabinets[0].placement.position;
        View3dInput in = frame(Vec2f{700, 400});
        in.*c.key = true;
        in.ctrl = c.ctrl;
        in.shift = c.shift;
        view3d_nudge(app, in);
        const V3 after = app.project.cabinets[0].placement.position;
        EXPECT_EQ((V3{after.x - before.x, after.y - before.y, after.z - before.z}), c.move);
    }
    // Seen from the right, Right moves along −Z.
    app.camera.yaw = std::numbers::pi_v<float> / 2;
    View3dInput right = frame(Vec2f{700, 400});
    right.right = true;
    const double z = app.project.cabinets[0].placement.position.z;
    view3d_nudge(app, right);
    EXPECT_EQ(app.project.cabinets[0].placement.position.z, z - 10);
    // Typing in a field moves nothing.
    right.keyboard_taken = true;
    view3d_nudge(app, right);
    EXPECT_EQ(app.project.cabinets[0].placement.position.z, z - 10);
}

TEST_F(View3dInputTest, RTurnsAQuarterAboutTheFootprintCentre) {
    app.selection = 1;
    const ItemPose before = *item_pose(app.project, ItemKind::Cabinet, 1);
    View3dInput in = frame(Vec2f{700, 400});
    in.key_r = true;
    view3d_nudge(app, in);
    ItemPose after = *item_pose(app.project, ItemKind::Cabinet, 1);
    EXPECT_EQ(after.rotation_y_deg, 90);
    EXPECT_NEAR(footprint_centre(after).x, footprint_centre(before).x, 1e-9);
    EXPECT_NEAR(footprint_centre(after).z, footprint_centre(before).z, 1e-9);
    in.shift = true;
    view3d_nudge(app, in);
    view3d_nudge(app, in);
    EXPECT_EQ(item_pose(app.project, ItemKind::Cabinet, 1)->rotation_y_deg, 270);
}

// The keys on a finishing part that the generation keeps in step with the
// cabinets: the refresh after the change put it back, and the keys seemed to
// do nothing. Refused, with the reason, and nothing to undo; once the
// finishes are off the part is the user's to move.
TEST_F(View3dInputTest, KeysLeaveAFinishingPartThatFollowsTheCabinets) {
    const std::optional<std::uint32_t> part = finishes_on();
    ASSERT_TRUE(part);
    const std::uint32_t id = *part;
    app.selection = panel_item_base + id;
    app.camera.yaw = 0;
    app.camera.pitch = 0;
    const std::string before = text();
    const std::size_t steps = app.history.undo_steps().size();
    for (bool View3dInput::*key : {&View3dInput::right, &View3dInput::page_up, &View3dInput::key_r}) {
        app.status_line.clear();
        View3dInput in = frame(Vec2f{700, 400});
        in.*key = true;
        run(in);
        EXPECT_EQ(text(), before);
        EXPECT_EQ(app.history.undo_steps().size(), steps);
        EXPECT_EQ(app.status_line, finishes_notice);
    }

    app.project.finitions.actif = false;
    const auto x = [&] { return item_pose(app.project, ItemKind::Panel, panel_item_base + id)->position.x; };
    const double start = x();
    View3dInput right = frame(Vec2f{700, 400});
    right.right = true;
    run(right);
    EXPECT_EQ(x(), start + 10);
}

// A press dragged on such a part: it followed the pointer, then the refresh
// put it back. The press selects it and says why, once rather than frame by
// frame; no drag starts and nothing is recorded. Once the finishes are off
// it drags as any free panel.
TEST_F(View3dInputTest, ADragLeavesAFinishingPartThatFollowsTheCabinets) {
    ASSERT_TRUE(finishes_on());
    refresh_scene(app, app.view);
    // The end panel on the eye's side of the cabinet, which hides the other.
    const float eye = camera_eye(app.camera).x;
    const SimplePanel* nearest = nullptr;
    for (const SimplePanel& p : app.project.panels) {
        if (p.finition && (!nearest || std::abs(p.position.x - eye) < std::abs(nearest->position.x - eye)))
            nearest = &p;
    }
    ASSERT_NE(nearest, nullptr);
    const std::uint32_t item = panel_item_base + nearest->id;
    const auto position = [&] { return item_pose(app.project, ItemKind::Panel, item)->position; };
    const auto drag = [&] {
        const Vec2f press = item_centre(item_index(item, not_a_part_kind));
        View3dInput start = frame(press);
        start.press = press;
        start.drag_started = start.dragging = start.primary_down = true;
        run(start);
        EXPECT_EQ(app.selection, item);
        const bool running = app.view.drag.running();
        const std::string notice = app.status_line;
        app.status_line.clear();
        for (int k = 1; k <= 3; ++k) {
            View3dInput move = frame(Vec2f{press.x + 40.0f * k, press.y});
            move.dragging = move.primary_down = true;
            run(move);
        }
        View3dInput stop = frame(Vec2f{press.x + 120, press.y});
        stop.drag_stopped = true;
        run(stop);
        EXPECT_TRUE(app.status_line.empty()) << app.status_line;
        return std::pair{running, notice};
    };
    const auto camera = app.camera;
    const std::string before = text();
    const std::size_t steps = app.history.undo_steps().size();
    const auto [running, notice] = drag();
    EXPECT_FALSE(running);
    EXPECT_EQ(notice, finishes_notice);
    EXPECT_EQ(text(), before);
    EXPECT_EQ(app.history.undo_steps().size(), steps);

    // The refused press left the drag to the camera, which turned.
    app.camera = camera;
    app.project.finitions.actif = false;
    const V3 start = position();
    EXPECT_TRUE(drag().first);
    EXPECT_NE(position(), start);
}

// The context bar's sizes and floor height on such a part are refused the
// same way, and only when a value changed: the bar runs on every frame.
TEST_F(View3dInputTest, TheContextBarLeavesAFinishingPartThatFollowsTheCabinets) {
    const std::optional<std::uint32_t> part = finishes_on();
    ASSERT_TRUE(part);
    const ItemRef item{ItemKind::Panel, panel_item_base + *part};
    app.selection = item.id;
    const ItemPose pose = *item_pose(app.project, item.kind, item.id);
    const std::string before = text();
    const std::size_t steps = app.history.undo_steps().size();
    apply_manipulation(app, item, pose, *manipulation_values(app, item));
    EXPECT_TRUE(app.status_line.empty()) << app.status_line;
    for (double ManipulationValues::*value : {&ManipulationValues::width, &ManipulationValues::height,
                                              &ManipulationValues::depth, &ManipulationValues::elevation}) {
        app.status_line.clear();
        ManipulationValues edited = *manipulation_values(app, item);
        edited.*value += 10;
        apply_manipulation(app, item, pose, edited);
        commit_edit(app);
        EXPECT_EQ(text(), before);
        EXPECT_EQ(app.history.undo_steps().size(), steps);
        EXPECT_EQ(app.status_line, finishes_notice);
    }

    app.project.finitions.actif = false;
    ManipulationValues raised = *manipulation_values(app, item);
    raised.elevation += 10;
    apply_manipulation(app, item, pose, raised);
    EXPECT_EQ(item_pose(app.project, item.kind, item.id)->position.y, pose.position.y + 10);
}

// A click selects the item alone: a selection of every cabinet ends there,
// and does not come back in force when its first cabinet is clicked later
// (Suppr then deleted every cabinet).
TEST_F(View3dInputTest, AClickEndsASelectionOfEveryCabinet) {
    Cabinet second = app.project.cabinets.front();
    second.id = 2;
    app.project.cabinets.push_back(second);
    const auto mesh = std::find_if(app.view.scene.items.begin(), app.view.scene.items.end(),
                                   [](const SceneItem& m) { return m.item_id == 1; });
    ASSERT_NE(mesh, app.view.scene.items.end());
    const std::size_t index = static_cast<std::size_t>(mesh - app.view.scene.items.begin());
    View3dInput click = frame(Vec2f{700, 400});
    click.clicked = true;
    const auto click_on = [&](std::optional<std::size_t> instance) {
        app.view.hovered_instance = instance;
        app.view.hovered_item = instance ? std::optional<ItemRef>(ItemRef{ItemKind::Cabinet, 1}) : std::nullopt;
        view3d_click(app, click);
    };
    for (const bool background_first : {true, false}) {
        app.selection = 1;
        app.multi_selection = {1, 2};
        ASSERT_EQ(selected_cabinet_ids(app), (std::vector<std::uint32_t>{1, 2}));
        if (background_first) click_on(std::nullopt);
        click_on(index);
        EXPECT_EQ(selected_cabinet_ids(app), std::vector<std::uint32_t>{1}) << background_first;
    }
}

TEST_F(View3dInputTest, ClicksSelectItemsThenParts) {
    const auto door = std::find_if(app.view.scene.items.begin(), app.view.scene.items.end(),
                                   [](const SceneItem& m) { return m.item_id == 1 && m.part_kind == 9; });
    ASSERT_NE(door, app.view.scene.items.end());
    const std::size_t index = static_cast<std::size_t>(door - app.view.scene.items.begin());
    app.selected_parts = {"7/ailleurs"};
    View3dInput click = frame(Vec2f{700, 400});
    click.clicked = true;
    const auto click_on = [&](std::optional<std::size_t> mesh, bool ctrl) {
        app.view.hovered_instance = mesh;
        app.view.hovered_item = mesh ? std::optional<ItemRef>(ItemRef{ItemKind::Cabinet, 1}) : std::nullopt;
        click.ctrl = ctrl;
        view3d_click(app, click);
    };
    click_on(index, false);
    EXPECT_EQ(app.selection, 1u);
    EXPECT_TRUE(app.selected_parts.empty());
    click_on(index, false);
    EXPECT_EQ(app.selected_parts, std::set<std::string>{door->name});
    click_on(index, true);
    EXPECT_TRUE(app.selected_parts.empty());
    EXPECT_EQ(app.selection, 1u);
    click_on(std::nullopt, true);
    EXPECT_EQ(app.selection, 1u);
    click_on(std::nullopt, false);
    EXPECT_FALSE(app.selection);

    // An appliance is selected as a whole.
    app.view.hovered_item = ItemRef{ItemKind::Appliance, 4};
    click.ctrl = false;
    view3d_click(app, click);
    EXPECT_EQ(app.selected_appliance, 4u);
    EXPECT_FALSE(app.selection);
}

TEST_F(View3dInputTest, TheBrushPaintsTheClickedFamilyOneStepPerStroke) {
    const std::size_t door = item_index(1, 9);
    const Vec2f at = item_centre(door);
    View3dInput click = frame(at);
    click.clicked = true;
    brush.brush_active = true;

    // Armed without a material: only the notice, the selection stays.
    const std::size_t steps = app.history.undo_steps().size();
    run(click);
    EXPECT_EQ(app.status_line, "Pinceau : choisissez d'abord une teinte dans la fenêtre Finitions.");
    EXPECT_FALSE(app.selection);

    // Hovering with the brush armed: the door is the highlighted target, no grab hand.
    EXPECT_EQ(run_view3d_input(app, frame(at)), View3dCursor::Arrow);
    EXPECT_EQ(app.view.hovered_instance, door);

    // Loaded with a material an undo or a deletion took out of the library:
    // the brush is unloaded and the door keeps its material.
    brush.brush_material = "Retiré";
    const std::string faces_before = app.project.cabinets[0].materials.faces;
    run(click);
    EXPECT_FALSE(brush.brush_material);
    EXPECT_EQ(app.project.cabinets[0].materials.faces, faces_before);
    EXPECT_EQ(app.status_line, "Pinceau : choisissez d'abord une teinte dans la fenêtre Finitions.");

    brush.brush_material = "Mélaminé chêne";
    run(click);
    EXPECT_EQ(app.project.cabinets[0].materials.faces, "Mélaminé chêne");
    EXPECT_EQ(app.status_line, "Façades : « Mélaminé chêne » appliqué.");
    EXPECT_FALSE(app.selection);
    EXPECT_EQ(app.history.undo_steps().size(), steps + 1);

    // A second stroke on the top (carcass) 0.1 s later is a step of its own.
    const std::string body_before = app.project.cabinets[0].materials.body;
    brush.brush_material = "Blanc 19";
    View3dInput side = frame(item_centre(item_index(1, 0)));
    side.clicked = true;
    run(side);
    EXPECT_EQ(app.project.cabinets[0].materials.body, "Blanc 19");
    EXPECT_EQ(app.status_line, "Caisson : « Blanc 19 » appliqué.");
    EXPECT_EQ(app.history.undo_steps().size(), steps + 2);
    ASSERT_TRUE(undo_edit(app));
    EXPECT_EQ(app.project.cabinets[0].materials.body, body_before);
    EXPECT_EQ(app.project.cabinets[0].materials.faces, "Mélaminé chêne");

    // Escape and a click in the same frame: disarmed first, the click selects.
    click.escape = true;
    run(click);
    EXPECT_FALSE(brush.brush_active);
    EXPECT_EQ(app.selection, 1u);
}

TEST_F(View3dInputTest, TheBrushOnFreePanelsPlinthsAndOtherOwners) {
    SimplePanel top;
    top.id = 7;
    top.material = "Stratifié gris";
    top.length = 1200;
    top.width = 600;
    top.thickness = 38;
    top.position = {3000, 900, 1500};
    app.project.panels.push_back(top);
    Plinth plinth;
    plinth.id = 8;
    plinth.material = "Stratifié gris";
    app.project.plinths.push_back(plinth);
    refresh_scene(app, app.view);
    const auto cabinets_before = app.project.cabinets;
    brush.brush_active = true;
    brush.brush_material = "Chêne massif";
    const std::string before_notice = "avant";
    struct Case {
        std::uint32_t owner;
        std::string expected_notice;  // empty: nothing changes, the notice stays
    };
    const Case cases[] = {
        {panel_item_base + 7, "Plans de travail : « Chêne massif » appliqué."},
        {plinth_item_base + 8, "Plinthe : « Chêne massif » appliqué."},
        {appliance_item_base + 4, ""},  // an appliance takes the click, nothing to paint
        {panel_item_base + 99, ""},     // a stale scene: the panel is gone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        app.status_line = before_notice;
        const Project project_before = app.project;
        // The plinth has no box to draw here: stand its owner on the first mesh.
        SceneMeshes scene = app.view.scene;
        scene.items[0].item_id = c.owner;
        std::swap(scene, app.view.scene);
        app.view.hovered_instance = 0;
        View3dInput click = frame(Vec2f{700, 400});
        click.clicked = true;
        EXPECT_TRUE(view3d_brush(app, click));
        std::swap(scene, app.view.scene);
        if (c.expected_notice.empty()) {
            EXPECT_EQ(app.status_line, before_notice);
            EXPECT_TRUE(app.project == project_before);
        } else {
            EXPECT_EQ(app.status_line, c.expected_notice);
        }
    }
    EXPECT_EQ(app.project.panels[0].material, "Chêne massif");
    EXPECT_EQ(app.project.plinths[0].material, "Chêne massif");
    // A free plinth or panel stroke leaves the cabinets alone.
    EXPECT_TRUE(app.project.cabinets == cabinets_before);
}

TEST_F(View3dInputTest, TheContextBarTurnsAboutTheCentreAndDeletesLast) {
    const ItemRef cabinet{ItemKind::Cabinet, 1};
    app.selection = 1;
    const ItemPose before = *item_pose(app.project, ItemKind::Cabinet, 1);
    ManipulationValues values = *manipulation_values(app, cabinet);
    EXPECT_EQ(values.title, "Bas");
    EXPECT_TRUE(values.has_room);
    values.rotation = 90;
    apply_manipulation(app, cabinet, before, values);
    const ItemPose turned = *item_pose(app.project, ItemKind::Cabinet, 1);
    EXPECT_NEAR(footprint_centre(turned).x, footprint_centre(before).x, 1e-9);
    EXPECT_NEAR(footprint_centre(turned).z, footprint_centre(before).z, 1e-9);

    // A new width alone keeps the position.
    ManipulationValues wider = *manipulation_values(app, cabinet);
    wider.width = 800;
    apply_manipulation(app, cabinet, turned, wider);
    EXPECT_EQ(item_pose(app.project, ItemKind::Cabinet, 1)->position, turned.position);
    EXPECT_EQ(app.project.cabinets[0].width, 800);

    // An edit and a delete of the same frame: the delete comes last.
    ManipulationValues remove = *manipulation_values(app, ItemRef{ItemKind::Appliance, 4});
    remove.elevation = 100;
    remove.requests.remove = true;
    app.selected_appliance = 4;
    apply_manipulation(app, ItemRef{ItemKind::Appliance, 4}, *item_pose(app.project, ItemKind::Appliance, 4), remove);
    EXPECT_TRUE(app.project.appliances.empty());
    EXPECT_FALSE(app.selected_appliance);
}

TEST_F(View3dInputTest, ItemCommandsDuplicatePlaceAndSelect) {
    app.project.appliances[0].position = {1000, 0, 3000};
    duplicate_item(app, ItemKind::Appliance, 4);
    ASSERT_EQ(app.project.appliances.size(), 2u);
    EXPECT_EQ(app.project.appliances[1].id, 5u);
    EXPECT_DOUBLE_EQ(app.project.appliances[1].position.x, 1620);
    EXPECT_EQ(app.selected_appliance, 5u);

    // A cabinet near the corner (0, 0), as far from the back wall as from
    // the left one, goes against the back wall.
    app.project.cabinets[0].placement.position = {20, 0, 40};  // centre (320, 320)
    ASSERT_EQ(nearest_wall(app.project, ItemKind::Cabinet, 1), 0);
    place_against_nearest_wall(app, ItemKind::Cabinet, 1);
    EXPECT_EQ(app.notices.back(), "Plaqué contre : Mur nord (fond)");

    // Selecting the selected cabinet again keeps its parts; a decor object clears it.
    app.selection = 1;
    app.selected_parts = {"1/porte"};
    select_item(app, ItemKind::Cabinet, 1);
    EXPECT_EQ(app.selected_parts.size(), 1u);
    select_item(app, ItemKind::Decor, 3);
    EXPECT_FALSE(app.selection);
    EXPECT_TRUE(app.selected_parts.empty());
    EXPECT_EQ(app.selected_decor, 3u);
}

}  // namespace view3d_input_test
}  // namespace vq
