#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/session/gesture_step.h"
#include "app/session/project_files.h"
#include "app/tools/tool_fixture.h"

// An assistant's editing calls made in quick succession, well within the
// merge window of the window's own edits: each call that changes the project
// is one undo step of its own, so Ctrl+Z takes back one call at a time.

namespace quick_calls_undo_test {

using nlohmann::json;

class QuickCalls : public vq::test::ToolTest {
protected:
    vq::mcp::ToolResult quick(std::string_view name, json arguments) {
        now += 0.1;
        return vq::mcp::dispatch_tool_call(app, name, std::move(arguments));
    }
};

TEST_F(QuickCalls, EachCallThatChangesTheProjectIsOneUndoStep) {
    const std::string board = app.project.library.panels.front().name;
    const std::vector<std::pair<std::string, json>> calls = {
        {"create_cabinet", {{"template", "base_doors"}, {"x", 0}, {"z", 0}}},
        {"update_cabinet", {{"id", 1}, {"width", 650}}},
        {"create_cabinet", {{"template", "base_drawers"}, {"x", 650}, {"z", 0}}},
        {"add_simple_panel", {{"length", 800}, {"width", 400}}},
        {"set_room", {{"width", 4000}, {"depth", 3000}, {"height", 2500}}},
        {"add_appliance", {{"type", "fridge"}, {"x", 2000}, {"z", 0}}},
        {"apply_material", {{"material", board}, {"role", "fronts"}}},
        {"set_handles", {{"edge_distance", 40}}},
        {"generate_worktop", json::object()},
        {"generate_plinths", json::object()},
        {"generate_finishes", json::object()},
        {"set_currency", {{"currency", "USD"}}},
        {"get_quote", {{"margin_pct", 31}}},
        {"set_clearances", {{"doors", 2.5}}},
    };
    std::vector<vq::Project> before_each;
    for (const auto& [name, arguments] : calls) {
        SCOPED_TRACE(name + " " + arguments.dump());
        before_each.push_back(app.project);
        const std::size_t steps = app.history.undo_steps().size();
        const vq::mcp::ToolResult result = quick(name, arguments);
        ASSERT_TRUE(result.ok()) << result.failure;
        ASSERT_FALSE(vq::eq_project(app.project, before_each.back()));
        EXPECT_EQ(app.history.undo_steps().size(), steps + 1);
    }
    // Undone one call at a time, from the last.
    for (std::size_t i = calls.size(); i-- > 0;) {
        SCOPED_TRACE(calls[i].first);
        ASSERT_TRUE(quick("undo", json::object()).ok());
        EXPECT_TRUE(vq::eq_project(app.project, before_each[i]));
    }
}

// A change made in the window and recorded just before an assistant's call
// stays a step of its own: undoing the call keeps it.
TEST_F(QuickCalls, ACallRightAfterAWindowEditIsAStepOfItsOwn) {
    ASSERT_TRUE(call("create_cabinet", {{"template", "base_doors"}, {"x", 0}, {"z", 0}}).ok());
    now += 5;
    app.project.cabinets.front().name = "Évier";
    ASSERT_TRUE(vq::commit_edit(app));
    const vq::Project renamed = app.project;
    ASSERT_TRUE(quick("set_handles", {{"edge_distance", 40}}).ok());
    ASSERT_FALSE(vq::eq_project(app.project, renamed));
    ASSERT_TRUE(quick("undo", json::object()).ok());
    EXPECT_TRUE(vq::eq_project(app.project, renamed));
}

// A gesture held by the pointer (a drag) while a call changes the project:
// its frames before the call are one step, the call another and its frames
// after the call a third, each undone alone; a gesture taken in a project
// that the assistant has replaced since is told so.
TEST_F(QuickCalls, ACallDuringAGestureStandsBetweenItsTwoSteps) {
    ASSERT_TRUE(call("create_cabinet", {{"template", "base_doors"}, {"x", 0}, {"z", 0}}).ok());
    now += 5;
    vq::GestureStep gesture = vq::start_gesture_step(app);
    const auto drag_frame = [&](double x) {
        EXPECT_NE(vq::keep_gesture_in_one_step(app, gesture), vq::GestureMeeting::AnotherProject);
        app.project.cabinets.front().placement.position.x = x;
        now += 0.5;
        vq::commit_edit(app);
    };
    const vq::Project pressed = app.project;
    drag_frame(100);
    drag_frame(200);
    const vq::Project before_call = app.project;
    ASSERT_TRUE(quick("update_cabinet", {{"id", 1}, {"width", 650}}).ok());
    const vq::Project after_call = app.project;
    EXPECT_EQ(vq::keep_gesture_in_one_step(app, gesture), vq::GestureMeeting::AssistantStep);
    app.project.cabinets.front().placement.position.x = 300;
    now += 0.5;
    vq::commit_edit(app);
    drag_frame(400);
    drag_frame(500);
    for (const vq::Project* expected : {&after_call, &before_call, &pressed}) {
        ASSERT_TRUE(vq::undo_edit(app));
        EXPECT_TRUE(vq::eq_project(app.project, *expected));
    }
    ASSERT_TRUE(call("new_project", {{"name", "Autre"}, {"discard_changes", true}}).ok());
    EXPECT_EQ(vq::keep_gesture_in_one_step(app, gesture), vq::GestureMeeting::AnotherProject);
}

}  // namespace quick_calls_undo_test
