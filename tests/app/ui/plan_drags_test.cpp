#include "app/ui/plan_drags.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/session/session_fixture.h"
#include "app/tools/undo_redo_tool.h"
#include "app/ui/drawn_frame.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/plan_fixture.h"
#include "app/ui/plan_top_view.h"
#include "app/ui/room_shapes.h"
#include "app/ui/room_window.h"
#include "finishing/walls.h"
#include "format/language.h"
#include "format/number.h"
#include "model/project.h"
#include "room/room_model.h"

namespace plan_drags_test {

using vq::PlanPoint;

// A 3600 × 3000 room with one 600 × 580 cabinet standing at (1000, 1000),
// seen at 0.125 point per mm (8 mm a point) from (−600, −600).
class PlanDragging : public vq::test::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        session.project.room = vq::room_from_template(vq::RoomTemplate::Kitchen);
        session.project.room->openings.clear();
        session.project.cabinets.push_back(vq::test::floor_cabinet(7, 600, {1000, 0, 1000}));
        session.history = vq::History(session.project, [this] { return now; });
    }

    static ImVec2 screen(PlanPoint p) {
        return {static_cast<float>((p.x + 600) * 0.125), static_cast<float>((p.z + 600) * 0.125)};
    }
    // One frame of the plan, then the frame update's recording a little later.
    void frame(const vq::PlanPointerFrame& input) {
        vq::run_plan_pointer(session, state, *session.project.room, view, {0, 0}, input);
        wait(0.05);
        vq::commit_edit(session);
    }
    void press(PlanPoint at, ImVec2 movement, bool alt = false) {
        vq::PlanPointerFrame input;
        input.hovered = true;
        input.drag_started = screen(at);
        input.dragged = movement;
        pointer = ImVec2{screen(at).x + movement.x, screen(at).y + movement.y};
        input.pointer = pointer;
        input.alt = alt;
        frame(input);
    }
    void move(ImVec2 movement, bool alt = false) {
        vq::PlanPointerFrame input;
        input.hovered = true;
        input.dragged = movement;
        pointer = ImVec2{pointer.x + movement.x, pointer.y + movement.y};
        input.pointer = pointer;
        input.alt = alt;
        frame(input);
    }
    void release() {
        vq::PlanPointerFrame input;
        input.hovered = true;
        input.drag_stopped = true;
        frame(input);
    }
    const vq::V3& cabinet() const { return session.project.cabinets.front().placement.position; }

    vq::PlanState state;
    vq::RoomPlanView view{{-600, -600}, 0.125f};
    ImVec2 pointer;
};

TEST_F(PlanDragging, ACabinetSnapsAgainstAWallAndLeavesItAgainInOneUndoStep) {
    press({1300, 1290}, {-62.5f, 0});  // 500 mm to the left: x 500
    EXPECT_DOUBLE_EQ(cabinet().x, 500);
    EXPECT_EQ(session.selection, 7u);
    move({-57.5f, 0});  // the pointer 40 mm from the wall: the cabinet stands against it
    EXPECT_DOUBLE_EQ(cabinet().x, 0);
    EXPECT_DOUBLE_EQ(cabinet().z, 1000);
    wait(3);  // the pointer rests, the button held
    move({0, 0});
    move({37.5f, 0});  // pulled on: 340 mm from the wall, the snap lets go
    EXPECT_DOUBLE_EQ(cabinet().x, 340);
    release();

    EXPECT_EQ(session.history.undo_steps().size(), 1u);
    ASSERT_TRUE(vq::undo_edit(session));
    EXPECT_DOUBLE_EQ(cabinet().x, 1000);
}

// The assistant undoes while the cabinet is dragged, the button held: the
// drag is taken back and ends there, its later frames moving nothing, and a
// redo puts it back as it stood.
TEST_F(PlanDragging, AnAssistantsUndoEndsTheDragItTookBack) {
    press({1300, 1290}, {-62.5f, 0});
    move({-12.5f, 0});
    ASSERT_DOUBLE_EQ(cabinet().x, 400);
    const vq::Project dragged = session.project;
    ASSERT_TRUE(vq::mcp::undo_redo_tool(session, vq::mcp::HistoryMove::Undo).ok());
    EXPECT_DOUBLE_EQ(cabinet().x, 1000);
    move({-12.5f, 0});
    move({25, 0});
    release();
    EXPECT_DOUBLE_EQ(cabinet().x, 1000);
    EXPECT_FALSE(session.history.can_undo());
    ASSERT_TRUE(vq::mcp::undo_redo_tool(session, vq::mcp::HistoryMove::Redo).ok());
    EXPECT_TRUE(vq::eq_project(session.project, dragged));
}

TEST_F(PlanDragging, AltTurnsSnappingOffAndTwoDragsAreTwoSteps) {
    press({1300, 1290}, {-62.5f, 0}, true);
    move({-57.5f, 0}, true);
    EXPECT_DOUBLE_EQ(cabinet().x, 40);
    release();
    press({340, 1290}, {0, 2.5f});  // at once a second drag
    release();
    EXPECT_EQ(session.history.undo_steps().size(), 2u);
}

TEST_F(PlanDragging, APressAndReleaseWithoutMovementSelectsAndMovesNothing) {
    vq::PlanPointerFrame click;
    click.hovered = true;
    click.clicked = screen({1300, 1290});
    frame(click);
    EXPECT_EQ(session.selection, 7u);
    EXPECT_DOUBLE_EQ(cabinet().x, 1000);
    EXPECT_FALSE(session.history.can_undo());

    // A click on empty floor clears the cabinet but keeps the appliance.
    session.selected_appliance = 3;
    click.clicked = screen({2500, 2500});
    frame(click);
    EXPECT_EQ(session.selection, std::nullopt);
    EXPECT_EQ(session.selected_appliance, 3u);
    EXPECT_EQ(state.selection.kind, vq::PlanSelection::None);
}

TEST_F(PlanDragging, AWallMovesOnItsGridAndTheOutlineIsCheckedOnRelease) {
    press({1800, 0}, {0, 1.75f});  // wall 0, 14 mm into the room
    EXPECT_EQ(session.project.room->outline[0], (PlanPoint{0, 10}));
    move({0, 0.125f});  // 15 mm from the press: 20
    EXPECT_EQ(session.project.room->outline[1], (PlanPoint{3600, 20}));
    release();
    // Stored again as the plain rectangle from (0, 0): the cabinet follows.
    EXPECT_TRUE(session.project.room->outline.empty());
    EXPECT_DOUBLE_EQ(session.project.room->depth, 2980);
    EXPECT_DOUBLE_EQ(cabinet().z, 980);
    EXPECT_EQ(session.history.undo_steps().size(), 1u);
}

TEST_F(PlanDragging, ARefusedOutlineGivesBackTheRoomOfThePress) {
    vq::SimplePanel worktop;
    worktop.id = vq::kFreeItemIdBase + 1;
    worktop.name = "Plan de travail";
    worktop.length = 1950;
    session.project.panels = {worktop};
    const vq::Room before = *session.project.room;
    press({3600, 3000}, {-225, -562.5f});  // corner 2 to (1800, −1500): the walls cross
    // The refresh of each frame only ever lengthens a worktop towards the
    // walls of the passing outline.
    session.project.panels[0].length = 2077.33;
    release();
    EXPECT_EQ(*session.project.room, before);
    EXPECT_EQ(session.project.panels[0].length, 1950);
    EXPECT_EQ(session.notices.back(),
              vq::NoticeText("Les murs se croisent : corrigez le tracé.", vq::NoticeKind::failure));
}

TEST_F(PlanDragging, ArrowKeysNudgeTheSelectedCabinet) {
    session.selection = 7;
    vq::PlanPointerFrame keys;
    keys.hovered = true;
    keys.arrow_dx = 1;
    keys.shift = true;
    frame(keys);
    EXPECT_DOUBLE_EQ(cabinet().x, 1001);
    keys.arrow_dx = 0;
    keys.arrow_dz = -1;
    keys.shift = false;
    frame(keys);
    EXPECT_DOUBLE_EQ(cabinet().z, 990);
    keys.hovered = false;  // elsewhere, without focus
    frame(keys);
    EXPECT_DOUBLE_EQ(cabinet().z, 990);
    // A multiple selection that another cabinet's choice left behind is
    // not in force: the cabinet is still the only one selected.
    keys.hovered = true;
    session.project.cabinets.push_back(vq::test::floor_cabinet(3, 600, {2000, 0, 1000}));
    session.multi_selection = {3, 7};
    frame(keys);
    EXPECT_DOUBLE_EQ(cabinet().z, 980);
    // One that is in force holds more than this cabinet: no nudge.
    session.multi_selection = {7, 3};
    frame(keys);
    EXPECT_DOUBLE_EQ(cabinet().z, 980);
}

TEST(SlidOffset, FollowsTheTenMillimetreGridWithinTheWall) {
    struct Case {
        double along, grab, width, length, offset;
    };
    const Case cases[] = {
        {134, 30, 1200, 3600, 100},  // 104: stays
        {135, 30, 1200, 3600, 110},  // 105: the next step
        {3, 0, 1200, 3600, 0},
        {9000, 0, 830, 3600, 2770},  // past the end: wall length less the width
        {500, 0, 4000, 3600, 0},     // wider than its wall
        {-200, 0, 830, 3600, 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(vq::slid_offset(c.along, c.grab, c.width, c.length), c.offset);
}

TEST(CornerDrag, LinesUpWithItsNeighboursUnlessAltIsHeld) {
    vq::Project project;
    project.room = vq::room_from_template(vq::RoomTemplate::Kitchen);
    const vq::Room before = *project.room;
    vq::drag_corner_frame(project, before, 2, {3611, 2207}, 15, false);
    EXPECT_EQ(project.room->outline[2], (PlanPoint{3600, 2210}));
    vq::drag_corner_frame(project, before, 2, {3611, 2207}, 15, true);
    EXPECT_EQ(project.room->outline[2], (PlanPoint{3611, 2207}));
}

TEST(CornerDeletion, MergesTwoWallsAndRenumbersWhatStandsOnThem) {
    vq::Project project;
    project.room = vq::room_from_template(vq::RoomTemplate::Kitchen);
    vq::Room& room = *project.room;
    room.openings.clear();
    room.outline = {{0, 2000}, {1000, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};
    vq::Opening window;
    window.kind = vq::OpeningKind::Window;
    window.wall = 0;
    window.offset = 200;
    window.width = 600;
    room.openings.push_back(window);
    window.wall = 2;
    room.openings.push_back(window);
    room.wall_specs.resize(5);
    room.wall_specs[4].bulge = 100;
    room.roof_slopes = {vq::RoofSlope{2, 1000, 45, std::nullopt}};

    EXPECT_EQ(vq::delete_room_corner(project, 0), std::nullopt);
    ASSERT_EQ(project.room->outline.size(), 4u);
    EXPECT_EQ(project.room->openings[0].wall, 3);
    EXPECT_DOUBLE_EQ(project.room->openings[0].offset, 1200);
    EXPECT_EQ(project.room->openings[1].wall, 1);
    EXPECT_DOUBLE_EQ(project.room->wall_specs[3].bulge, 0);
    EXPECT_EQ(project.room->roof_slopes[0].wall, 1);  // the slope follows its wall like the window

    // The corner of an L between its two short walls: the merged wall, a
    // chord, is shorter than the two were; the window carried along it ends
    // within it, as after a drag, not through the next corner.
    vq::Project l_shape;
    l_shape.room = vq::room_from_template(vq::RoomTemplate::Kitchen);
    l_shape.room->outline = {{0, 0}, {4000, 0}, {4000, 3000}, {2000, 3000}, {2000, 1500}, {0, 1500}};
    window.wall = 4;
    window.offset = 600;
    window.width = 800;
    l_shape.room->openings = {window};
    EXPECT_EQ(vq::delete_room_corner(l_shape, 4), std::nullopt);
    ASSERT_EQ(l_shape.room->outline.size(), 5u);
    EXPECT_EQ(l_shape.room->openings[0].wall, 3);
    EXPECT_DOUBLE_EQ(l_shape.room->openings[0].offset, 2500 - 800);

    vq::Project triangle;
    triangle.room = vq::room_from_template(vq::RoomTemplate::Kitchen);
    triangle.room->outline = {{0, 0}, {3000, 0}, {0, 3000}};
    const vq::Room kept = *triangle.room;
    EXPECT_EQ(vq::delete_room_corner(triangle, 1), "Une pièce garde au moins trois murs.");
    EXPECT_EQ(*triangle.room, kept);
}

}  // namespace plan_drags_test

namespace plan_drags_test {

// The plan on a toolkit context without a window, the mouse played by hand.
class PlanWidgetDrag : public vq::test::PlanOnScreen {
protected:
    void SetUp() override {
        PlanOnScreen::SetUp();
        app.project.room = vq::room_from_template(vq::RoomTemplate::Kitchen);
        app.project.room->openings.clear();
        app.project.cabinets.push_back(vq::test::floor_cabinet(4, 600, {1000, 0, 1000}));
        show();
    }
    // A frame of the window, after the frame update's recording.
    void frame() {
        wait(0.05);
        vq::commit_edit(app);
        ui.frame(body);
    }
};

TEST_F(PlanWidgetDrag, ACabinetDraggedToAWallSnapsAndIsOneUndoStep) {
    const ImVec2 start = screen({1300, 1290});
    const float per_mm = vq::plan_state(app).view->scale;
    ui.move_mouse(start);
    frame();
    ui.mouse_button(true);
    frame();
    // Towards the west wall in steps, the last 40 mm short of it.
    for (int step = 1; step <= 4; ++step) {
        ui.move_mouse({start.x - per_mm * 240 * step, start.y});
        frame();
    }
    ui.move_mouse({start.x - per_mm * 960, start.y});
    frame();
    EXPECT_DOUBLE_EQ(app.project.cabinets[0].placement.position.x, 0);
    EXPECT_EQ(app.selection, 4u);
    wait(2);  // held still
    frame();
    ui.mouse_button(false);
    frame();
    frame();
    EXPECT_EQ(app.history.undo_steps().size(), 1u);
    ASSERT_TRUE(vq::undo_edit(app));
    EXPECT_DOUBLE_EQ(app.project.cabinets[0].placement.position.x, 1000);
}

// Each drag on the plan ends where the button is released, the pointer's
// last step with it when both come in one frame as they often do on a loaded
// machine: the same drag whose release comes a frame later ends alike. A
// cabinet, a corner, a wall and the bend handle of the selected wall.
TEST_F(PlanWidgetDrag, EachDragTakesThePointersLastMovementInTheFrameOfTheRelease) {
    const vq::Project initial = app.project;
    // The cabinet's place and the room's shape, in mm.
    const auto shape = [&] {
        std::ostringstream text;
        const vq::Room& room = *app.project.room;
        text << "cabinet " << app.project.cabinets[0].placement.position.x << " "
             << app.project.cabinets[0].placement.position.z << ", room " << room.width << " x " << room.depth;
        for (const PlanPoint& p : room.outline) text << ", (" << p.x << " " << p.z << ")";
        for (const vq::WallSpec& wall : room.wall_specs) text << ", bulge " << wall.bulge;
        return text.str();
    };
    const struct {
        const char* what;
        PlanPoint grab;
        ImVec2 step;  // points per frame
        std::optional<PlanPoint> wall_clicked_first;
    } cases[] = {
        {"cabinet", {1300, 1290}, {-10, 0}, std::nullopt},
        {"corner", {3600, 3000}, {10, 0}, std::nullopt},
        {"wall", {1800, -50}, {0, -10}, std::nullopt},
        {"bend handle", {1800, 0}, {0, -10}, PlanPoint{1800, -50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string ended[2];
        for (const bool with_release : {false, true}) {
            app.project = initial;
            vq::plan_state(app) = {};
            show();
            ui.idle(body, 30);  // the press of the run before is no double click's first
            const std::string start = shape();
            if (c.wall_clicked_first) ui.click(screen(*c.wall_clicked_first), body);
            const ImVec2 grab = screen(c.grab);
            ui.move_mouse(grab);
            frame();
            ui.mouse_button(true);
            frame();
            for (const float k : {1.0f, 2.0f}) {
                ui.move_mouse({grab.x + k * c.step.x, grab.y + k * c.step.y});
                frame();
            }
            ui.move_mouse({grab.x + 3 * c.step.x, grab.y + 3 * c.step.y});
            if (!with_release) frame();
            ui.mouse_button(false);
            frame();
            frame();
            ended[with_release] = shape();
            EXPECT_NE(ended[with_release], start) << "the drag changed the project";
        }
        EXPECT_EQ(ended[true], ended[false]);
    }
}

// The room window's fields stand beside its plan: while one is typed into,
// the arrows move its cursor and leave the cabinet under the pointer where
// it stands.
TEST_F(PlanWidgetDrag, ArrowsNudgeTheSelectedCabinetUnlessATextFieldIsBeingTypedInto) {
    constexpr int right = 5;
    ImGui::GetIO().KeyMap[ImGuiKey_RightArrow] = right;
    std::string typed = "1000";
    bool take_keys = false;
    body = [&] {
        vq::top_plan_view(app);
        vq::test::text_field_below(typed, take_keys);
    };
    app.selection = 4;
    ui.move_mouse(screen({1300, 1290}));
    frame();
    ui.press(right, body);
    EXPECT_DOUBLE_EQ(app.project.cabinets[0].placement.position.x, 1010);

    take_keys = true;
    frame();
    take_keys = false;
    frame();
    frame();
    ASSERT_TRUE(ImGui::GetIO().WantTextInput);
    ui.press(right, body);
    EXPECT_DOUBLE_EQ(app.project.cabinets[0].placement.position.x, 1010);
}

// A corner added by a double click on a wall and left on its straight line
// goes when a drag of another corner is released: the door on a later wall
// stays on its wall.
TEST_F(PlanWidgetDrag, ADoorKeepsItsWallWhenAnAddedCornerIsDroppedOnRelease) {
    vq::Opening door;
    door.kind = vq::OpeningKind::Door;
    door.wall = 2;  // the south wall, from (3600, 3000) to (0, 3000)
    door.offset = 1000;
    door.width = 830;
    app.project.room->openings = {door};
    vq::commit_edit(app);
    frame();
    ui.move_mouse(screen({1800, -50}));  // in the north wall's thickness
    frame();
    for (int click = 0; click < 2; ++click) {
        ui.mouse_button(true);
        frame();
        ui.mouse_button(false);
        frame();
    }
    ASSERT_EQ(app.project.room->outline.size(), 5u);
    ASSERT_EQ(app.project.room->openings[0].wall, 3);

    // The south-east corner pulled 400 mm to the east.
    const ImVec2 corner = screen({3600, 3000});
    const float per_mm = vq::plan_state(app).view->scale;
    ui.move_mouse(corner);
    frame();
    ui.mouse_button(true);
    frame();
    for (int step = 1; step <= 4; ++step) {
        ui.move_mouse({corner.x + per_mm * 100 * step, corner.y});
        frame();
    }
    ui.mouse_button(false);
    frame();
    frame();
    const vq::Room& room = *app.project.room;
    ASSERT_EQ(room.outline, (std::vector<PlanPoint>{{0, 0}, {3600, 0}, {4000, 3000}, {0, 3000}}));
    ASSERT_EQ(room.openings.size(), 1u);
    EXPECT_EQ(room.openings[0].wall, 2);
    EXPECT_DOUBLE_EQ(room.openings[0].offset, 1000);
}

}  // namespace plan_drags_test

namespace plan_drags_test {

// A decor object read from a project file at a scale of a hundred thousand
// (the file's scale is not bounded as the field's is) lies kilometres past
// the plan on every side: its dashed outline draws the dashes in sight, not
// one for every few points of its length; at a scale so large that a float
// step along its sides no longer moves, drawing it still ends.
TEST_F(PlanWidgetDrag, AHugeDecorObjectDrawsOnlyTheDashesInSight) {
    for (const double scale : {1e5, 1e12}) {
        vq::DecorObject object;
        object.id = 90;
        object.model = 12345;  // no such model: its box is 100 mm times its scale
        object.name = "Tapis";
        object.position = {1500, 0, 1500};
        object.scale = scale;
        app.project.decor = {object};
        ui.frame(body);
        EXPECT_GT(ImGui::GetDrawData()->TotalVtxCount, 0) << scale;
        EXPECT_LT(ImGui::GetDrawData()->TotalVtxCount, 100000) << scale;
    }
}

// A room whose outline, read from a file, runs thousands of kilometres: the
// plan fitted to it draws its frame, without a grid of millions of lines
// closer than a point.
TEST_F(PlanWidgetDrag, AnOutlineThousandsOfKilometresLongDrawsItsPlan) {
    app.project.room->outline = {{0, 0}, {1e10, 0}, {1e10, 3000}, {0, 3000}};
    vq::commit_edit(app);
    ui.frame(body);
    ui.frame(body);
    EXPECT_GT(ImGui::GetDrawData()->TotalVtxCount, 0);
    EXPECT_LT(ImGui::GetDrawData()->TotalVtxCount, 100000);
}

}  // namespace plan_drags_test

namespace plan_drags_test {

// A room of the gallery's shapes, as the welcome screen creates it, on a plan
// of a given width: 460 points is the plan the room window gives at
// 1500 × 900, 160 the one it gives at 960 × 600. The walls' dimension texts
// are read from the frame as drawn, in French.
class PlanDimensionTexts : public ::testing::Test {
protected:
    void SetUp() override { vq::plan_state(app) = {}; }
    void TearDown() override { vq::plan_state(app) = {}; }

    // Each wall's text, drawn whole in a run of its own; a missing one fails.
    std::vector<vq::DrawnText> drawn(vq::RoomShape shape, float width) {
        vq::plan_state(app) = {};
        app.project.room = vq::room_created_with_shape(shape);
        // Without a scroll bar, which would take the plan's right edge.
        ui.idle([&] {
            ImGui::BeginChild("plan", ImVec2(width, 0), false, ImGuiWindowFlags_NoScrollbar);
            vq::top_plan_view(app);
            ImGui::EndChild();
        });
        const std::vector<vq::DrawnText> all = vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts);
        std::vector<vq::DrawnText> texts;
        const vq::Room& room = *app.project.room;
        for (std::uint16_t wall = 0; wall < vq::room_wall_count(room); ++wall) {
            const std::string name = room.outline.size() < 3 ? vq::cardinal_name(wall) : "M" + std::to_string(wall + 1);
            const std::string text =
                vq::test::single_spaced(name + " " + vq::format_number(std::round(vq::wall_length(room, wall))));
            const auto found = std::find_if(all.begin(), all.end(), [&](const vq::DrawnText& t) {
                return vq::test::single_spaced(t.text) == text;
            });
            EXPECT_NE(found, all.end()) << text << " is drawn whole, apart from the others";
            if (found != all.end()) texts.push_back(*found);
        }
        return texts;
    }
    ImVec2 screen(vq::PlanPoint p) {
        return plan_to_screen(*vq::plan_state(app).view, vq::plan_state(app).rect_min, p);
    }

    vq::test::HeadlessUi ui{vq::Theme::Light, vq::test::Fonts::Interface};
    const vq::LanguageOverride french{vq::Language::French};
    vq::App app;
};

// The walls across the recess, and those across the U's notch, push their
// texts towards each other: none covers another, and their boxes (3 points
// beside the letters, 1 above and below, to the whole point the letters are
// drawn at) never meet.
TEST_F(PlanDimensionTexts, TextsOfWallsFacingAcrossANotchKeepClearOfEachOther) {
    const struct {
        vq::RoomShape shape;
        float width;
    } cases[] = {{vq::RoomShape::Recess, 460}, {vq::RoomShape::UShape, 460}, {vq::RoomShape::UShape, 160}};
    for (const auto& [shape, width] : cases) {
        SCOPED_TRACE(vq::room_shape_label(shape) + " " + std::to_string(static_cast<int>(width)));
        const std::vector<vq::DrawnText> texts = drawn(shape, width);
        ASSERT_EQ(texts.size(), 8u);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const vq::DrawnText& a = texts[i];
            EXPECT_FALSE(a.covered) << a.text;
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const vq::DrawnText& b = texts[j];
                const float apart_x = std::max(b.min.x - a.max.x, a.min.x - b.max.x);
                const float apart_y = std::max(b.min.y - a.max.y, a.min.y - b.max.y);
                EXPECT_TRUE(apart_x >= 5 || apart_y >= 1) << a.text << " / " << b.text;
            }
        }
    }
}

// A rectangle's texts meet none of the others: each stays on the middle of
// its wall and outside it, on its dimension line, or just clear of the wall
// where the line runs too near it for the text.
TEST_F(PlanDimensionTexts, ARectanglesTextsStayOnTheMiddleOfTheirWallsOutside) {
    for (const float width : {460.0f, 720.0f}) {
        SCOPED_TRACE(width);
        const std::vector<vq::DrawnText> texts = drawn(vq::RoomShape::Rectangle, width);
        ASSERT_EQ(texts.size(), 4u);
        const vq::Room& room = *app.project.room;
        const double t = room.wall_thickness, line = t + 160;
        // The walls' outer faces, their dimension lines and middles, on screen.
        const ImVec2 outer_min = screen({-t, -t}), outer_max = screen({room.width + t, room.depth + t});
        const ImVec2 line_min = screen({-line, -line}), line_max = screen({room.width + line, room.depth + line});
        const ImVec2 middle = screen({room.width / 2, room.depth / 2});
        const auto centre = [](const vq::DrawnText& text) {
            return ImVec2((text.min.x + text.max.x) / 2, (text.min.y + text.max.y) / 2);
        };
        const struct {
            float along, middle, across, line, gap;
        } walls[] = {
            {centre(texts[0]).x, middle.x, centre(texts[0]).y, line_min.y, outer_min.y - texts[0].max.y},  // Nord
            {centre(texts[1]).y, middle.y, centre(texts[1]).x, line_max.x, texts[1].min.x - outer_max.x},  // Est
            {centre(texts[2]).x, middle.x, centre(texts[2]).y, line_max.y, texts[2].min.y - outer_max.y},  // Sud
            {centre(texts[3]).y, middle.y, centre(texts[3]).x, line_min.x, outer_min.x - texts[3].max.x},  // Ouest
        };
        for (const auto& wall : walls) {
            EXPECT_NEAR(wall.along, wall.middle, 1.5f);
            EXPECT_GT(wall.gap, 0);
            EXPECT_TRUE(std::fabs(wall.across - wall.line) <= 2.5f || wall.gap < 8)
                << wall.across << " from its line at " << wall.line << ", " << wall.gap << " from its wall";
        }
    }
}

}  // namespace plan_drags_test
