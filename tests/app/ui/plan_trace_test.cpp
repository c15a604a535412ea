#include "app/ui/plan_trace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "app/session/session_fixture.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/keyboard_shortcuts.h"
#include "app/ui/plan_fixture.h"
#include "app/ui/room_window.h"
#include "format/language.h"
#include "i18n/translate.h"
#include "model/project.h"
#include "room/room_model.h"

namespace plan_trace_test {

using vq::PlanPoint;
using vq::TraceAction;
using vq::TraceInput;
using vq::TraceState;

class Tracing : public vq::test::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        session.project.room = vq::room_from_template(vq::RoomTemplate::Kitchen);
        session.project.room->openings.clear();
        session.history = vq::History(session.project, [this] { return now; });
    }

    // A click on the plan at p (Enter counts as a click too).
    void click(PlanPoint p) {
        TraceInput input;
        input.pointer = p;
        input.clicked = true;
        vq::run_trace_input(session, state, tool_on, input);
    }
    // A length typed, then Enter with the pointer at p.
    void type_and_enter(const std::string& text, PlanPoint p) {
        TraceInput input;
        input.text = text;
        input.enter = true;
        input.clicked = true;
        input.pointer = p;
        vq::run_trace_input(session, state, tool_on, input);
    }

    TraceState state;
    bool tool_on = true;
};

TEST_F(Tracing, AnLShapedRoomTracedWithTypedLengthsClosesExactly) {
    click({12, -7});  // the first corner lands on the 50 mm grid: (0, 0)
    type_and_enter("3600", {5000, 40});
    type_and_enter("1500", {3620, 2500});
    type_and_enter("1600", {100, 1490});
    type_and_enter("1500", {2010, 4000});
    type_and_enter("2000", {-900, 3030});
    ASSERT_EQ(state.points.size(), 6u);
    click({5, 5});  // near the first corner: closes

    EXPECT_FALSE(tool_on);
    EXPECT_TRUE(state.points.empty());
    const vq::Room& room = *session.project.room;
    const std::vector<PlanPoint> expected{{0, 0}, {3600, 0}, {3600, 1500}, {2000, 1500}, {2000, 3000}, {0, 3000}};
    ASSERT_EQ(room.outline.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(room.outline[i].x, expected[i].x, 0.01) << i;
        EXPECT_NEAR(room.outline[i].z, expected[i].z, 0.01) << i;
    }
    EXPECT_DOUBLE_EQ(vq::room_floor_area(room), 8.4);
    EXPECT_DOUBLE_EQ(room.width, 3600);
    EXPECT_DOUBLE_EQ(room.depth, 3000);
    ASSERT_FALSE(session.notices.empty());
    EXPECT_NE(session.notices.back().text.find("6 murs"), std::string::npos);
    EXPECT_FLOAT_EQ(session.camera.target.x, 1800);

    // The whole tracing is one undo step, which gives the rectangle back.
    EXPECT_TRUE(vq::commit_edit(session));
    EXPECT_EQ(session.history.undo_steps().size(), 1u);
    ASSERT_TRUE(vq::undo_edit(session));
    EXPECT_TRUE(session.project.room->outline.empty());
}

TEST_F(Tracing, ASelfCrossingOutlineIsRefusedAndTheRoomIsUnchanged) {
    const vq::Room before = *session.project.room;
    click({0, 0});
    type_and_enter("3000", {4000, 0});
    click({0, 2000});     // diagonal back under the first corner
    click({3000, 2000});  // a bow tie
    ASSERT_EQ(state.points.size(), 4u);
    TraceInput enter;
    enter.enter = true;  // pointer off the plan: close only
    vq::run_trace_input(session, state, tool_on, enter);

    EXPECT_EQ(*session.project.room, before);
    EXPECT_TRUE(tool_on);
    EXPECT_EQ(state.points.size(), 4u);  // kept for correction
    EXPECT_EQ(session.notices.back(),
              vq::NoticeText("Les murs se croisent : corrigez le tracé.", vq::NoticeKind::failure));
    EXPECT_FALSE(vq::commit_edit(session));
}

TEST_F(Tracing, EnterWithTwoPointsAndThePointerOffThePlanAsksForAThird) {
    click({0, 0});
    click({2000, 0});
    TraceInput enter;
    enter.enter = true;
    vq::run_trace_input(session, state, tool_on, enter);
    EXPECT_EQ(session.notices.back(),
              vq::NoticeText("Placez au moins trois angles pour fermer la pièce.", vq::NoticeKind::failure));
    EXPECT_EQ(state.points.size(), 2u);

    // Over the plan the same Enter first places the third point, then closes.
    type_and_enter("", {2000, 2000});
    EXPECT_FALSE(tool_on);
    EXPECT_EQ(session.project.room->outline.size(), 3u);
}

// The last corner snaps onto the first one's line, away from the pointer;
// Enter pressed without moving closes the room as placed, with no short wall
// to the pointer doubling back.
TEST_F(Tracing, EnterRightAfterASnappedLastCornerClosesWithoutAStrayCorner) {
    click({0, 0});
    click({3000, 0});
    click({3000, 2500});
    click({40, 2500});  // snaps to (0, 2500)
    ASSERT_EQ(state.points.size(), 4u);
    ASSERT_DOUBLE_EQ(state.points.back().x, 0);
    type_and_enter("", {40, 2550});

    EXPECT_FALSE(tool_on);
    const vq::Room& room = *session.project.room;
    EXPECT_TRUE(room.outline.empty()) << room.outline.size() << " corners";
    EXPECT_DOUBLE_EQ(room.width, 3000);
    EXPECT_DOUBLE_EQ(room.depth, 2500);
}

TEST_F(Tracing, KeysEditTheTypedTextThenThePointsAndEscapeAbandons) {
    click({0, 0});
    click({1000, 0});
    TraceInput typing;
    typing.text = "12";
    typing.backspaces = 1;
    vq::run_trace_input(session, state, tool_on, typing);
    EXPECT_EQ(state.typed, "1");
    TraceInput erase;
    erase.backspaces = 2;  // the last character, then the last point
    vq::run_trace_input(session, state, tool_on, erase);
    EXPECT_EQ(state.typed, "");
    EXPECT_EQ(state.points.size(), 1u);

    TraceInput escape;
    escape.escape = true;
    vq::run_trace_input(session, state, tool_on, escape);
    EXPECT_FALSE(tool_on);
    EXPECT_EQ(state, TraceState{});
    EXPECT_EQ(session.notices.back(), "Tracé abandonné.");
}

TEST_F(Tracing, ADoubleClickPlacesOnePointAndCloses) {
    click({0, 0});
    click({3000, 0});
    click({3000, 2000});
    click({0, 2000});  // the double click's first click places the corner
    TraceInput second;  // its second click, at the same place
    second.clicked = true;
    second.double_clicked = true;
    second.pointer = PlanPoint{0, 2000};
    vq::run_trace_input(session, state, tool_on, second);
    EXPECT_FALSE(tool_on);
    EXPECT_EQ(session.project.room->outline.size(), 0u);  // an axis-aligned rectangle is the plain room
    EXPECT_DOUBLE_EQ(session.project.room->width, 3000);
    EXPECT_DOUBLE_EQ(session.project.room->depth, 2000);
}

TEST(TypedLength, ReadsDigitsAndOneSeparator) {
    struct Case {
        std::string keys;
        std::string stored;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"2,5", "2.5", 2.5}, {"1.2.3", "1.23", 1.23}, {"12ab0", "120", 120.0}, {"5.", "5.", 5.0},
        {".5", ".5", 0.5},   {".", ".", std::nullopt}, {"0", "0", std::nullopt},  {"", "", std::nullopt},
    };
    for (const Case& c : cases) {
        std::string typed;
        vq::type_trace_text(typed, c.keys);
        EXPECT_EQ(typed, c.stored) << c.keys;
        EXPECT_EQ(vq::typed_length(typed), c.value) << c.keys;
    }
}

TEST(TraceCandidate, SnapsAnglesDistancesAndTheFirstCorner) {
    TraceState none;
    EXPECT_EQ(vq::trace_candidate(none, PlanPoint{1234, 567}, 60, false),
              (vq::TraceCandidate{{1250, 550}, TraceAction::AddPoint}));
    EXPECT_EQ(vq::trace_candidate(none, std::nullopt, 60, false), std::nullopt);

    TraceState one{{{0, 0}}, ""};
    const auto snapped = vq::trace_candidate(one, PlanPoint{1003, 262}, 60, false);
    ASSERT_TRUE(snapped);
    EXPECT_NEAR(snapped->point.x, 1004.6, 1e-9);
    EXPECT_NEAR(snapped->point.z, 269.2, 1e-9);
    EXPECT_EQ(vq::trace_candidate(one, PlanPoint{1003, 262}, 60, true)->point, (PlanPoint{1003, 262}));

    TraceState typed{{{0, 0}}, "1200"};
    const auto exact = vq::trace_candidate(typed, PlanPoint{900, 10}, 60, false);
    EXPECT_EQ(exact->point, (PlanPoint{1200, 0}));

    TraceState three{{{0, 0}, {2000, 0}, {2000, 2000}}, ""};
    EXPECT_EQ(vq::trace_candidate(three, PlanPoint{30, 40}, 60, false)->action, TraceAction::ClosePlan);
    three.typed = "500";  // a typed length places a point instead
    EXPECT_EQ(vq::trace_candidate(three, PlanPoint{30, 40}, 60, false)->action, TraceAction::AddPoint);
    // Without a typed length a coordinate near the first corner's lines up with it.
    TraceState two{{{0, 0}, {2000, 0}, {2000, 2000}}, ""};
    EXPECT_EQ(vq::trace_candidate(two, PlanPoint{20, 1990}, 30, false)->point.x, 0.0);
}

}  // namespace plan_trace_test

namespace plan_trace_test {

// The plan itself, driven by the pointer and the keyboard on a toolkit
// context without a window.
class PlanWidget : public vq::test::PlanOnScreen {
protected:
    void SetUp() override {
        PlanOnScreen::SetUp();
        vq::create_room_to_trace(app);
        show();
    }
    // Types the length, then Enter with the pointer 500 mm from the last
    // corner in the direction of the wall.
    void wall(const std::string& length, PlanPoint direction) {
        const PlanPoint last = vq::plan_state(app).room_draw.points.back();
        ui.move_mouse(screen({last.x + 500 * direction.x, last.z + 500 * direction.z}));
        ui.type(length, body);
        ui.press(vq::test::HeadlessUi::enter_key, body);
    }
};

TEST_F(PlanWidget, TracesAnLShapedRoomWithTypedLengthsAndClosesIt) {
    ASSERT_TRUE(vq::plan_state(app).room_tool);
    ui.click(screen({10, 10}), body);
    ASSERT_EQ(vq::plan_state(app).room_draw.points, (std::vector<PlanPoint>{{0, 0}}));
    wall("3600", {1, 0});
    wall("1500", {0, 1});
    wall("1600", {-1, 0});
    wall("1500", {0, 1});
    wall("2000", {-1, 0});
    ASSERT_EQ(vq::plan_state(app).room_draw.points.size(), 6u);
    ui.click(screen({0, 0}), body);  // the first corner closes

    EXPECT_FALSE(vq::plan_state(app).room_tool);
    const vq::Room& room = *app.project.room;
    const std::vector<PlanPoint> expected{{0, 0}, {3600, 0}, {3600, 1500}, {2000, 1500}, {2000, 3000}, {0, 3000}};
    ASSERT_EQ(room.outline.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(room.outline[i].x, expected[i].x, 0.01) << i;
        EXPECT_NEAR(room.outline[i].z, expected[i].z, 0.01) << i;
    }
    EXPECT_DOUBLE_EQ(vq::room_floor_area(room), 8.4);
    EXPECT_TRUE(vq::commit_edit(app));
    EXPECT_EQ(app.history.undo_steps().size(), 1u);
}

// A field of the room form, drawn before the plan, typed into and left with
// Enter: that Enter is the field's and places no corner, and a length typed
// in the very next frame is the plan's from its first digit, though the
// toolkit still reports a field being typed into in that frame.
TEST_F(PlanWidget, ALengthTypedAtOnceAfterEnterLeftAFieldIsTakenWhole) {
    std::string height = "2500";
    bool take_keys = false;
    body = [&] {
        vq::test::text_field_below(height, take_keys);
        vq::top_plan_view(app);
    };
    ui.click(screen({0, 0}), body);
    ui.move_mouse(screen({500, 0}));
    take_keys = true;
    ui.frame(body);
    take_keys = false;
    ui.idle(body);
    ui.type("6", body);
    ASSERT_TRUE(ImGui::GetIO().WantTextInput);
    EXPECT_EQ(height, "6") << "the digit typed over the selected text";
    EXPECT_EQ(vq::plan_state(app).room_draw.typed, "") << "the field's digit is not the plan's";

    ui.press(vq::test::HeadlessUi::enter_key, body);
    EXPECT_EQ(vq::plan_state(app).room_draw.points.size(), 1u) << "the field's Enter places no corner";
    ui.type("2", body);
    EXPECT_EQ(vq::plan_state(app).room_draw.typed, "2");
    ui.type("000", body);
    ui.press(vq::test::HeadlessUi::enter_key, body);
    ASSERT_EQ(vq::plan_state(app).room_draw.points.size(), 2u);
    EXPECT_NEAR(vq::plan_state(app).room_draw.points[1].x, 2000, 0.01);
}

// Digits and Backspace typed while a list is open over the window (the
// room form's « Affichage ») are the list's: they never become a length of
// the wall being traced, nor take its last corner away.
TEST_F(PlanWidget, KeysTypedIntoAnOpenListAreNotTheTracesLength) {
    bool list_open = false;
    body = [&] {
        vq::run_keyboard_shortcuts(app, {});
        if (list_open) ImGui::OpenPopup("liste");
        if (ImGui::BeginPopup("liste")) {
            ImGui::Selectable("Tous les murs");
            if (!list_open) ImGui::CloseCurrentPopup();
            ImGui::EndPopup();
        }
        vq::top_plan_view(app);
    };
    ui.click(screen({0, 0}), body);
    ui.move_mouse(screen({500, 0}));
    list_open = true;
    ui.idle(body);
    ui.type("777", body);
    ui.press(vq::test::HeadlessUi::backspace_key, body);
    EXPECT_EQ(vq::plan_state(app).room_draw.typed, "") << "the list's keys became a length";
    EXPECT_EQ(vq::plan_state(app).room_draw.points.size(), 1u);
    list_open = false;
    ui.idle(body, 3);
    ui.type("1", body);
    EXPECT_EQ(vq::plan_state(app).room_draw.typed, "1") << "the plan takes the keys again once the list is closed";
}

// The tracing row's buttons go on to a further line where they would run
// past the window's edge, as the longer words of a language make them.
TEST_F(PlanWidget, TheTracingButtonsStayWithinANarrowWindowInEveryLanguage) {
    ui.click(screen({0, 0}), body);
    for (const vq::Language language : {vq::Language::French, vq::Language::German, vq::Language::Spanish}) {
        SCOPED_TRACE(static_cast<int>(language));
        const vq::LanguageOverride shown{language};
        // Scrolled down to the row, which comes under the plan.
        const auto narrow = [&] {
            ImGui::BeginChild("narrow", ImVec2(300, 0));
            vq::top_plan_view(app);
            ImGui::SetScrollHereY(1.0f);
            ImGui::EndChild();
        };
        ui.idle(narrow, 3);
        std::size_t buttons = 0;
        for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
            for (const char* french : {"Fermer la pièce", "Annuler le dernier point", "Abandonner"}) {
                if (text.text != vq::translate(french, language)) continue;
                ++buttons;
                EXPECT_FALSE(text.cut_sideways) << text.text;
                EXPECT_LE(text.max.x, 300) << text.text;
            }
        }
        EXPECT_EQ(buttons, 3u);
    }
}

// A typed length of a thousand kilometres reaches far past the plan: its
// preview draws the dashes in sight, not one for every 12 points of it.
TEST_F(PlanWidget, AVeryLongTypedWallDrawsOnlyTheDashesInSight) {
    ui.click(screen({0, 0}), body);
    ui.move_mouse(screen({500, 0}));
    ui.type("999999999", body);
    ui.frame(body);
    ASSERT_EQ(vq::plan_state(app).room_draw.typed, "999999999");
    EXPECT_GT(ImGui::GetDrawData()->TotalVtxCount, 0);
    EXPECT_LT(ImGui::GetDrawData()->TotalVtxCount, 100000);
}

// A length typed with the decimal comma is shown with the language's
// decimal mark beside the wall being traced: 2500,5 in French, 2500.5 in
// English.
TEST_F(PlanWidget, ATypedLengthShowsTheLanguagesDecimalMark) {
    ui.click(screen({0, 0}), body);
    ui.move_mouse(screen({500, 0}));
    ui.type("2500,5", body);
    for (const auto& [language, shown] : {std::pair{vq::Language::French, "500,5 mm"},
                                          std::pair{vq::Language::English, "500.5 mm"}}) {
        const vq::LanguageOverride in{language};
        ui.frame(body);
        std::string drawn;
        for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
            drawn += text.text + "\n";
        }
        EXPECT_NE(drawn.find(shown), std::string::npos) << drawn;
    }
}

// The wall being traced snaps to a multiple of 15°, and its label gives that
// multiple. The corner is rounded to 0.1 mm, so the angle read back from it
// falls a hair short of the multiple in a third of the directions (1000 mm
// at 15° ends at (965.9, 258.8), 14.9993°): the label must not show 14°.
TEST_F(PlanWidget, TheTracedWallsLabelGivesTheSnappedAngle) {
    const vq::Room& room = *app.project.room;
    const PlanPoint first{std::round(room.width / 100) * 50, std::round(room.depth / 100) * 50};
    ui.click(screen(first), body);
    ASSERT_EQ(vq::plan_state(app).room_draw.points, (std::vector<PlanPoint>{first}));
    for (int step = -11; step <= 11; ++step) {
        const double along = step * 15 * std::acos(-1.0) / 180;
        // Plan depth grows down the screen, and the label counts upwards.
        ui.move_mouse(screen({first.x + 1000 * std::cos(along), first.z - 1000 * std::sin(along)}));
        ui.frame(body);
        std::string drawn;
        for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
            drawn += text.text + "\n";
        }
        const std::string angle = " mm · " + std::to_string(step * 15) + "°";
        EXPECT_NE(drawn.find(angle), std::string::npos) << angle << " in\n" << drawn;
    }
}

// « Fermer la pièce » of the tracing toolbar closes the outline like a click
// on the first corner, without the notice that closing on the plan gives.
TEST_F(PlanWidget, TheToolbarsCloseButtonClosesTheRoomWithoutANotice) {
    ui.click(screen({0, 0}), body);
    wall("3000", {1, 0});
    wall("2000", {0, 1});
    wall("3000", {-1, 0});
    ASSERT_EQ(vq::plan_state(app).room_draw.points.size(), 4u);
    app.notices.clear();
    // The toolbar stands under the plan: a window tall enough to show it.
    ImGui::GetIO().DisplaySize = ImVec2(1000, 1400);
    body = [this] {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(900, 1400));
        ImGui::Begin("plan", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        vq::top_plan_view(app);
        ImGui::End();
    };
    ui.move_mouse({-50, -50});
    ui.idle(body);
    std::optional<ImVec2> button;
    for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
        if (text.text != "Fermer la pièce") continue;
        button = ImVec2((text.min.x + text.max.x) / 2, (text.min.y + text.max.y) / 2);
    }
    ASSERT_TRUE(button);
    ui.click(*button, body);

    EXPECT_FALSE(vq::plan_state(app).room_tool);
    EXPECT_NEAR(app.project.room->width, 3000, 0.01);  // a rectangle from the origin: no outline kept
    EXPECT_NEAR(app.project.room->depth, 2000, 0.01);
    EXPECT_TRUE(app.notices.empty()) << (app.notices.empty() ? "" : app.notices.front().text);
}

TEST_F(PlanWidget, RefusesASelfCrossingTraceAndLeavesTheRoomAlone) {
    const vq::Room before = *app.project.room;
    ui.click(screen({0, 0}), body);
    wall("3000", {1, 0});
    ui.click(screen({0, 2000}), body);
    ui.click(screen({3000, 2000}), body);
    ASSERT_EQ(vq::plan_state(app).room_draw.points.size(), 4u);
    ui.move_mouse({-50, -50});  // off the plan: Enter only closes
    ui.press(vq::test::HeadlessUi::enter_key, body);

    EXPECT_EQ(*app.project.room, before);
    EXPECT_TRUE(vq::plan_state(app).room_tool);
    EXPECT_EQ(vq::plan_state(app).room_draw.points.size(), 4u);
    EXPECT_EQ(app.notices.back(), vq::NoticeText("Les murs se croisent : corrigez le tracé.", vq::NoticeKind::failure));
    EXPECT_FALSE(vq::commit_edit(app));

    ui.press(vq::test::HeadlessUi::escape_key, body);
    EXPECT_FALSE(vq::plan_state(app).room_tool);
}

}  // namespace plan_trace_test
