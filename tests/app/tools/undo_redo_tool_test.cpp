#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/session/project_files.h"
#include "app/session/session_fixture.h"
#include "app/tools/undo_redo_tool.h"

namespace undo_redo_tool_test {

using vq::mcp::HistoryMove;
using vq::mcp::ToolResult;
using vq::mcp::undo_redo_tool;

ToolResult reply(std::size_t cabinets, const char* done) {
    return vq::mcp::tool_result_json({{"cabinets", cabinets}, {"done", done}});
}

class UndoRedoTool : public vq::test::SessionTest {};

TEST_F(UndoRedoTool, EmptyStacksFailWithTheirOwnTexts) {
    EXPECT_EQ(undo_redo_tool(session, HistoryMove::Undo), ToolResult::fail("Rien à annuler."));
    EXPECT_EQ(undo_redo_tool(session, HistoryMove::Redo), ToolResult::fail("Rien à rétablir."));
}

TEST_F(UndoRedoTool, APendingEditIsRecordedFirstAndEachStepClearsTheSelection) {
    vq::load_example(session, 2);
    const std::size_t count = session.project.cabinets.size();
    ASSERT_GT(count, 0u);
    const vq::Project before = session.project;

    // A cabinet added but not recorded yet, and selected.
    vq::Cabinet added = session.project.cabinets.front();
    added.id = 9000;
    added.name = "Ajouté";
    session.project.cabinets.push_back(added);
    session.selection = added.id;
    session.selected_zone = 1;
    session.multi_selection = {added.id, session.project.cabinets.front().id};
    wait(5);
    const std::uint64_t counter = session.edit_counter;

    EXPECT_EQ(undo_redo_tool(session, HistoryMove::Undo), reply(count, "annulé"));
    EXPECT_TRUE(vq::eq_project(session.project, before));
    EXPECT_GT(session.edit_counter, counter);
    EXPECT_FALSE(session.selection);
    EXPECT_FALSE(session.selected_zone);
    EXPECT_TRUE(session.multi_selection.empty());
    EXPECT_EQ(undo_redo_tool(session, HistoryMove::Undo), ToolResult::fail("Rien à annuler."));

    session.selection = session.project.cabinets.front().id;
    EXPECT_EQ(undo_redo_tool(session, HistoryMove::Redo), reply(count + 1, "rétabli"));
    EXPECT_EQ(session.project.cabinets.back().name, "Ajouté");
    EXPECT_FALSE(session.selection);

    // Undone again, then edited: recording that edit leaves nothing to redo,
    // and the edit stays recorded.
    ASSERT_TRUE(undo_redo_tool(session, HistoryMove::Undo).ok());
    wait(5);
    session.project.cabinets.front().name = "Renommé";
    session.selection = session.project.cabinets.front().id;
    EXPECT_EQ(undo_redo_tool(session, HistoryMove::Redo), ToolResult::fail("Rien à rétablir."));
    EXPECT_EQ(session.project.cabinets.front().name, "Renommé");
    EXPECT_TRUE(session.history.can_undo());
    EXPECT_TRUE(session.selection);
}

}  // namespace undo_redo_tool_test
