#pragma once
// The application state as the assistant's tools find it: a new project with
// the default library in a scratch application folder and documents root, a
// clock the test moves by hand, French texts, and the calls made through the
// dispatcher as an assistant's are.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/session/project_files.h"
#include "app/state/app.h"
#include "app/tools/dispatcher.h"
#include "format/language.h"
#include "platform/folders.h"
#include "platform/test_environment.h"

namespace vq::test {

class ToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        environment.set("LOCALAPPDATA", (scratch.path() / "appdata").string());
        environment.set("QD_DOCUMENTS_DIR", (scratch.path() / "documents").string());
        saved_language = interface_language();
        set_interface_language(Language::French);
        app.history.set_clock([this] { return now; });
        new_project(app);
    }
    void TearDown() override {
        set_interface_language(saved_language);
        set_documents_root(std::nullopt);
    }

    mcp::ToolResult call(std::string_view name, nlohmann::json arguments = nlohmann::json::object()) {
        now += 5;  // calls apart from one another, as an assistant's are
        return mcp::dispatch_tool_call(app, name, std::move(arguments));
    }
    // The reply of a successful call, parsed; fails the test otherwise.
    nlohmann::json reply(std::string_view name, nlohmann::json arguments = nlohmann::json::object()) {
        const mcp::ToolResult result = call(name, arguments);
        EXPECT_TRUE(result.ok()) << name << ": " << result.failure;
        if (!result.ok() || result.contents.empty()) return nullptr;
        return nlohmann::json::parse(result.contents.front().text, nullptr, false);
    }
    // The failure text of a call that must fail.
    std::string failure(std::string_view name, nlohmann::json arguments = nlohmann::json::object()) {
        const mcp::ToolResult result = call(name, arguments);
        EXPECT_EQ(result.kind, mcp::ToolResult::Kind::Failure) << name << " " << arguments.dump();
        return result.failure;
    }

    LanguageOverride french{Language::French};
    Language saved_language = Language::French;
    ScratchFolder scratch{"tools"};
    ScopedEnvironment environment;
    double now = 1000;
    App app;
};

}  // namespace vq::test
