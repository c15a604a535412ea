#include "app/tools/undo_redo_tool.h"

#include <nlohmann/json.hpp>

#include "app/session/session.h"

namespace vq::mcp {

ToolResult undo_redo_tool(Session& session, HistoryMove move) {
    const bool undo = move == HistoryMove::Undo;
    // An edit not recorded yet becomes a step of its own first, so that it is
    // what an undo takes back.
    commit_edit(session);
    if (!(undo ? undo_edit(session) : redo_edit(session))) {
        return ToolResult::fail_as_it_stands(undo ? "Rien à annuler." : "Rien à rétablir.");
    }
    // A drag held meanwhile stops there rather than writing its move over
    // the state restored.
    ++session.assistant_history_moves;
    session.selection.reset();
    session.selected_zone.reset();
    session.selected_parts.clear();
    session.multi_selection.clear();
    return tool_result_json({{"cabinets", session.project.cabinets.size()}, {"done", undo ? "annulé" : "rétabli"}});
}

}  // namespace vq::mcp
