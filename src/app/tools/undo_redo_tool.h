#pragma once
// The tools "undo" and "redo": one step back or forth through the undo
// history the user's own Ctrl+Z and Ctrl+Y walk, after an edit still pending
// has been recorded. The reply {"cabinets": the project's cabinet count,
// "done": "annulé" or "rétabli"}; an empty stack fails with "Rien à
// annuler." or "Rien à rétablir.", sent as they stand in every language.

#include "app/mcp/tool_result.h"

namespace vq {
struct Session;
}

namespace vq::mcp {

enum class HistoryMove : bool { Undo, Redo };

// A successful step leaves no cabinet, element or part selected, and ends a
// drag under way in the 3-D view or the room plan.
ToolResult undo_redo_tool(Session& session, HistoryMove move);

}  // namespace vq::mcp
