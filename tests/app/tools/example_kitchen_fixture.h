#pragma once
// The production tools' ground: the demonstration kitchen of the built-in
// examples open in a scratch application folder and documents root, French
// texts, and the parsed reply of a call made through the dispatcher.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "app/state/app.h"
#include "app/session/project_files.h"
#include "app/tools/dispatcher.h"
#include "format/language.h"
#include "platform/folders.h"
#include "platform/test_environment.h"

namespace vq::test {

class ExampleKitchenTools : public ::testing::Test {
protected:
    void SetUp() override {
        environment.set("LOCALAPPDATA", (scratch.path() / "appdata").string());
        environment.set("QD_DOCUMENTS_DIR", (scratch.path() / "documents").string());
        load_example(app, 2);
    }
    void TearDown() override { set_documents_root(std::nullopt); }

    // The reply of a call that must succeed, parsed; null otherwise.
    nlohmann::json parsed_reply(std::string_view name, nlohmann::json arguments) {
        const mcp::ToolResult result = mcp::dispatch_tool_call(app, name, std::move(arguments));
        EXPECT_TRUE(result.ok()) << result.failure;
        return result.ok() ? nlohmann::json::parse(result.contents.at(0).text) : nlohmann::json();
    }

    LanguageOverride french{Language::French};
    ScratchFolder scratch{"example-tools"};
    ScopedEnvironment environment;
    App app;
};

}  // namespace vq::test
