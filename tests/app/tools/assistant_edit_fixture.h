#pragma once
// The application state with the demonstration kitchen open and recorded,
// in scratch folders, with French texts: the ground on which the assistant's
// editing tools are called through the dispatcher.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/state/app.h"
#include "app/tools/dispatcher.h"
#include "app/tools/tool_route.h"
#include "examples/demo_kitchens.h"
#include "format/language.h"
#include "platform/folders.h"
#include "platform/test_environment.h"

namespace vq::test {

class AssistantEdit : public ::testing::Test {
protected:
    void SetUp() override {
        environment.set("LOCALAPPDATA", (scratch.path() / "appdata").string());
        environment.set("QD_DOCUMENTS_DIR", (scratch.path() / "documents").string());
        saved_language = interface_language();
        set_interface_language(Language::French);
        open(demo_kitchen_in_room());
    }
    void TearDown() override {
        set_interface_language(saved_language);
        set_documents_root(std::nullopt);
    }

    // Makes `project` the open project, recorded with no undo step.
    void open(Project project) {
        app.project = std::move(project);
        app.history = History(app.project);
        refresh_after_edit(app);
        app.history.replace_current(app.project);
    }

    mcp::ToolResult call(std::string_view name, nlohmann::json arguments = nlohmann::json::object()) {
        return mcp::dispatch_tool_call(app, name, std::move(arguments));
    }
    // The JSON reply of a call that must succeed.
    nlohmann::json reply(std::string_view name, nlohmann::json arguments = nlohmann::json::object()) {
        const mcp::ToolResult result = call(name, std::move(arguments));
        EXPECT_TRUE(result.ok()) << name << ": " << result.failure;
        if (!result.ok() || result.contents.empty()) return nullptr;
        return nlohmann::json::parse(result.contents.front().text);
    }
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
        const Project before = app.project;
        const std::size_t steps = undo_steps();
        const mcp::ToolResult result = call(name, std::move(arguments));
        EXPECT_EQ(result.kind, mcp::ToolResult::Kind::Failure) << name;
        EXPECT_TRUE(eq_project(app.project, before)) << name << " changed the project";
        EXPECT_EQ(undo_steps(), steps) << name;
        return result.failure;
    }
    // The same for a handler called directly, past the dispatcher's schema
    // check (for values the schema would refuse first).
    std::string refusal(mcp::ToolHandler handler, nlohmann::json arguments) {
        const Project before = app.project;
        const std::size_t steps = undo_steps();
        const mcp::ToolResult result = handler(app, arguments);
        EXPECT_EQ(result.kind, mcp::ToolResult::Kind::Failure);
        EXPECT_TRUE(eq_project(app.project, before)) << "the handler changed the project";
        EXPECT_EQ(undo_steps(), steps);
        return result.failure;
    }
    std::size_t undo_steps() const { return app.history.undo_steps().size(); }

    LanguageOverride french{Language::French};
    Language saved_language = Language::French;
    ScratchFolder scratch{"assistant-edit"};
    ScopedEnvironment environment;
    App app;
};

}  // namespace vq::test
