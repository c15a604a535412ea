#pragma once
// The application state as the tools see it, in a scratch application folder
// and documents root, in French, with an undo history on a clock the test
// moves: each call through the dispatcher comes 5 s after the previous one,
// so that no two calls share an undo step by chance.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "app/state/app.h"
#include "app/tools/dispatcher.h"
#include "format/language.h"
#include "platform/test_environment.h"

namespace vq::test {

class ToolTest : public ::testing::Test {
protected:
    explicit ToolTest(const char* name) : scratch(name) {
        environment.set("LOCALAPPDATA", (scratch.path() / "appdata").string());
        environment.set("QD_DOCUMENTS_DIR", (scratch.path() / "documents").string());
        app.history.set_clock([this] { return now; });
    }

    mcp::ToolResult call(std::string_view name, nlohmann::json arguments) {
        now += 5;
        return mcp::dispatch_tool_call(app, name, std::move(arguments));
    }
    // The reply of a call that must succeed.
    nlohmann::json reply(std::string_view name, nlohmann::json arguments) {
        const mcp::ToolResult result = call(name, std::move(arguments));
        EXPECT_TRUE(result.ok()) << name << ": " << result.failure;
        if (!result.ok() || result.contents.empty()) return nlohmann::json();
        return nlohmann::json::parse(result.contents.front().text);
    }
    // The failure text of a call that must fail.
    std::string failure(std::string_view name, const nlohmann::json& arguments) {
        const mcp::ToolResult result = call(name, arguments);
        EXPECT_EQ(result.kind, mcp::ToolResult::Kind::Failure) << name << " " << arguments.dump();
        return result.failure;
    }
    // The handler's own refusal, behind the dispatcher's checks, with the project unchanged.
    void expect_refused(mcp::ToolResult (*handler)(App&, nlohmann::json&), nlohmann::json arguments,
                        const std::string& text) {
        const Project before = app.project;
        EXPECT_EQ(handler(app, arguments), mcp::ToolResult::fail(text)) << arguments.dump();
        EXPECT_TRUE(eq_project(app.project, before)) << arguments.dump();
    }

    double now = 0;
    LanguageOverride french{Language::French};
    ScratchFolder scratch;
    ScopedEnvironment environment;
    App app;
};

}  // namespace vq::test
