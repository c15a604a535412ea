#pragma once
// The one entry through which every tool call runs against the open project,
// on the interface thread: MCP calls, extension scripts and the start-up
// automation all come here. The arguments' numbers are judged against their
// bounds, then their JSON types against the tool's input schema (both
// refusals begin with "[-32602] "); the call then goes by its exact name to
// a general tool, else to each family in turn. A name that nobody takes
// fails with "Outil « {} » inconnu.".
//
// The caller chooses the language of the call before it and translates a
// failure text after it. A tool that throws (a type-confused argument read
// without care) gives a failure, never a crash; what it changed before stays
// changed.

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "app/mcp/server.h"
#include "app/mcp/tool_result.h"

namespace vq {
struct App;
}

namespace vq::mcp {

// The call's outcome; a call whose work runs on a thread of its own (a photo
// render) is waited for here.
ToolResult dispatch_tool_call(App& app, std::string_view name, nlohmann::json arguments);

// The same, but such a call answers `Pending` at once: the caller asks its
// `PendingCall` at later frames, and the window goes on meanwhile.
ToolResult start_tool_call(App& app, std::string_view name, nlohmann::json arguments);

// Runs one handler behind the dispatcher's wall: an exception it lets out
// becomes the failure "Paramètres invalides : <what>".
ToolResult run_guarded(const std::function<ToolResult()>& handler);

// What the MCP server of the application asks of the tools: a frame when
// calls wait, the tool list, the refusal of keys written twice.
ServerHooks tool_server_hooks(App& app);

}  // namespace vq::mcp
