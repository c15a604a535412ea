#pragma once
// The tools' ground (`ToolTest`) with the demonstration kitchen open and
// recorded, and the checks that a refused call changed nothing.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/tools/tool_fixture.h"
#include "app/tools/tool_route.h"
#include "examples/demo_kitchens.h"

namespace vq::test {

class AssistantEdit : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        open(demo_kitchen_in_room());
    }

    // Makes `project` the open project, recorded with no undo step.
    void open(Project project) {
        app.project = std::move(project);
        app.history = History(app.project, [this] { return now; });
        refresh_after_edit(app);
        app.history.replace_current(app.project);
    }

    using ToolTest::reply;
    // The reply of a handler called directly, past the dispatcher's checks of
    // bounds and schema (for values those checks would refuse first).
    nlohmann::json reply(mcp::ToolHandler handler, nlohmann::json arguments) {
        const mcp::ToolResult result = handler(app, arguments);
        EXPECT_TRUE(result.ok()) << result.failure;
        if (!result.ok() || result.contents.empty()) return nullptr;
        return nlohmann::json::parse(result.contents.front().text);
    }
    // The failure text of a call that must fail, after checking that it
    // changed neither the project nor the history.
    std::string refusal(std::string_view name, nlohmann::json arguments) {
        return unchanged_by([&] { return call(name, std::move(arguments)); });
    }
    // The same for a handler called directly.
    std::string refusal(mcp::ToolHandler handler, nlohmann::json arguments) {
        return unchanged_by([&] { return handler(app, arguments); });
    }
    std::size_t undo_steps() const { return app.history.undo_steps().size(); }

private:
    template <class Call>
    std::string unchanged_by(Call&& make_call) {
        const Project before = app.project;
        const std::size_t steps = undo_steps();
        const mcp::ToolResult result = make_call();
        EXPECT_EQ(result.kind, mcp::ToolResult::Kind::Failure) << result.failure;
        EXPECT_TRUE(eq_project(app.project, before)) << "the refused call changed the project: " << result.failure;
        EXPECT_EQ(undo_steps(), steps) << result.failure;
        return result.failure;
    }
};

}  // namespace vq::test
