#pragma once
// The hand-over of tool calls to the interface thread, which alone touches
// the open project. A connection thread sends the call, wakes the interface
// and waits at most 60 s for the outcome; the frame loop takes every waiting
// call once per frame and runs each, in arrival order, under the call's
// language.

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "app/mcp/tool_result.h"
#include "format/language.h"

namespace vq::mcp {

struct McpServerState;
struct ServerShared;

// What a connection gets for its call.
struct CallOutcome {
    enum class Kind : std::uint8_t {
        Result,         // the tool ran: `result`
        ServerStopped,  // the server's call channel has no receiver any more
        NoResponse,     // no reply within the wait, or the call was dropped unrun
    };
    Kind kind = Kind::NoResponse;
    ToolResult result;
};

// The connection thread's half: sends the call, asks for a repaint, waits.
CallOutcome call_on_interface_thread(ServerShared& shared, std::string name, nlohmann::json arguments);

// The language a call's reply is written in: its `lang` argument when the
// arguments are an object whose `lang` is a language code, else the calling
// thread's current language.
Language call_language(const nlohmann::json& arguments);

// Runs one tool call on the interface thread (the dispatcher).
using ToolDispatch = std::function<ToolResult(std::string_view name, nlohmann::json arguments)>;

// The interface thread's half, once per frame: every call waiting now, while
// the server runs, goes through `dispatch` with the thread's language set to
// the call's; a failure text is translated into it ("[-32602] " kept, the
// rest translated); each call adds a line to the log ("✔ name", or "✖ name :
// " and the failure's first line); the result goes back to the connection.
// A call that answers `Pending` is kept and asked again at each later run,
// under its language, until its outcome goes back the same way, also once
// the server has stopped; the calls that come meanwhile are served without
// waiting for it.
void run_pending_mcp_calls(McpServerState& state, const ToolDispatch& dispatch);

// Whether calls are still to answer later.
bool has_waiting_mcp_calls(const McpServerState& state);

// A failure text in the call's language, the argument marker kept as it is.
std::string translated_failure(std::string_view text, Language language);

}  // namespace vq::mcp
