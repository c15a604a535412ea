/*
 * Sends calls through the tool dispatcher as a caller would and compares the complete result, so
 * the French failure texts are part of what is checked. The cases follow a call through its
 * stages: the bounds of identifiers, then the argument schema, then the handler. Each fixture test
 * has a fresh app and scratch documents root, while exception handling is tested directly on the
 * guard with small throwing lambdas.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/state/app.h"
#include "app/tools/dispatcher.h"
#include "platform/folders.h"
#include "platform/test_environment.h"

namespace dispatcher_test {

using nlohmann::json;
using vq::mcp::ToolResult;

class Dispatcher : public ::testing::Test {
protected:
    // Members are built before this runs, so the app is constructed before the variable is set. On
    // teardown they go in reverse order, and the scratch folder outlives the app and the
    // environment.
    void SetUp() override { environment.set("QD_DOCUMENTS_DIR", scratch.path().string()); }
    vq::test::ScratchFolder scratch{"dispatcher"};
    vq::test::ScopedEnvironment environment;
    vq::App app;
};

TEST_F(Dispatcher, AnUnknownNameFailsAfterTheBoundsAndEveryFamily) {
    EXPECT_EQ(vq::mcp::dispatch_tool_call(app, "Undo", json::object()), ToolResult::fail("Outil « Undo » inconnu."));
    // Names match exactly: one trailing space makes the name unknown, and the message repeats it
    // untrimmed, hence the two spaces before the closing quote mark. The stray argument does not
    // change the failure.
    EXPECT_EQ(vq::mcp::dispatch_tool_call(app, "undo ", {{"anything", true}}),
              ToolResult::fail("Outil « undo  » inconnu."));
}

TEST_F(Dispatcher, BoundsAreJudgedBeforeTheSchemaAndBothRefuseWithTheArgumentMarker) {
    const vq::LanguageOverride french(vq::Language::French);
    // A schema mismatch on a listed tool.
    const ToolResult mismatch = vq::mcp::dispatch_tool_call(app, "undo", {{"lang", true}});
    EXPECT_EQ(mismatch, ToolResult::fail("[-32602] « lang » : booléen true reçu, texte attendu. Valeurs possibles : "
                                         "fr, en, es, de, it, pt."));
    // An identifier out of its bounds is reported first, with the others, in one text.
    const ToolResult bounds = vq::mcp::dispatch_tool_call(app, "undo", {{"lang", true}, {"cabinet_id", -1}});
    // A failed kind stops the test here, because the checks below read the failure text.
    ASSERT_EQ(bounds.kind, ToolResult::Kind::Failure);
    EXPECT_TRUE(bounds.failure.starts_with("[-32602] « cabinet_id » : ")) << bounds.failure;
    EXPECT_EQ(bounds.failure.find("lang"), std::string::npos) << bounds.failure;
}

TEST_F(Dispatcher, UndoAndRedoAnswerFromTheSharedHistory) {
    // The edit is made directly on the project with no explicit recording, yet the undo below must
    // take it back. Redo is tried first, while nothing has been undone.
    app.project.info.notes = "changé";
    EXPECT_EQ(vq::mcp::dispatch_tool_call(app, "redo", json::object()),
              ToolResult::fail_as_it_stands("Rien à rétablir."));
    // The answer's "done" text stays French even though the call asks for English.
    EXPECT_EQ(vq::mcp::dispatch_tool_call(app, "undo", {{"lang", "en"}}),
              vq::mcp::tool_result_json({{"cabinets", 0}, {"done", "annulé"}}));
    EXPECT_EQ(app.project.info.notes, "");
}

TEST_F(Dispatcher, GetFoldersNamesTheUserFoldersWithoutMakingThem) {
    // An argument the tool does not use must not make the call fail.
    const ToolResult result = vq::mcp::dispatch_tool_call(app, "get_folders", {{"ignored", 1}});
    ASSERT_TRUE(result.ok());
    const json folders = json::parse(result.contents.at(0).text);
    const std::string root = (scratch.path() / "Corvalinde").string();
    EXPECT_EQ(folders, (json{{"root", root},
                             {"projects", root + "/Projets"},
                             {"exports", root + "/Exports"},
                             {"renders", root + "/Rendus"},
                             {"libraries", root + "/Bibliothèques"},
                             {"decor", root + "/Décor"},
                             {"extensions", root + "/Extensions"}}));
    EXPECT_FALSE(std::filesystem::exists(root));
}

TEST(RunGuarded, AHandlerThatThrowsGivesAFailureText) {
    const ToolResult type_confused = vq::mcp::run_guarded([]() -> ToolResult {
        // Reading the number 3 as a string makes nlohmann throw its type error. That message is
        // the library's wording, so only the prefix is compared; the exception thrown below has a
        // known text and is compared whole.
        return vq::mcp::tool_result_json(json(json(3).get<std::string>()));
    });
    ASSERT_EQ(type_confused.kind, ToolResult::Kind::Failure);
    EXPECT_TRUE(type_confused.failure.starts_with("Paramètres invalides : ")) << type_confused.failure;
    EXPECT_EQ(vq::mcp::run_guarded([]() -> ToolResult { throw std::runtime_error("x"); }),
              ToolResult::fail("Paramètres invalides : x"));
}

}  // namespace dispatcher_test
