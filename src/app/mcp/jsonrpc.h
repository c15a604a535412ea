#pragma once
// JSON-RPC 2.0 over the MCP endpoint: "initialize", "ping" and "tools/list"
// answered on the connection thread, "tools/call" handed to the interface
// thread. Every fault of a message becomes an error response; a well-formed
// notification (a message without "id") runs nothing and is not answered.
// Error texts are French, translated on their way out: those of the request
// into the interface language, those of a tool call into the call's.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/mcp/tool_result.h"
#include "json/text_reader.h"

namespace vq::mcp {

struct ServerShared;

inline constexpr std::string_view server_name = "corvalinde";
inline constexpr std::string_view latest_protocol_version = "2025-06-18";

// The response to one message, or none for a notification; `repeated_keys`
// are the places in the message of the keys its text wrote twice.
std::optional<nlohmann::json> handle_jsonrpc_message(const nlohmann::json& message, ServerShared& shared,
                                                     std::span<const JsonPath> repeated_keys = {});

// The responses to the elements of a batch, in order, notifications left out;
// `repeated_keys` are the places in the batch of the keys its text wrote twice.
std::vector<nlohmann::json> collect_batch_replies(std::span<const nlohmann::json> messages, ServerShared& shared,
                                                  std::span<const JsonPath> repeated_keys = {});

// {"error": {"code": code, "message": message}, "id": id, "jsonrpc": "2.0"}.
nlohmann::json jsonrpc_error(nlohmann::json id, std::int32_t code, std::string message);

// The -32600 error of an invalid request: "requête invalide : <detail>",
// translated as a whole into the calling thread's current language.
nlohmann::json invalid_request_reply(nlohmann::json id, std::string_view detail);

// The content objects of a result's items, in order.
std::vector<nlohmann::json> tool_contents_to_json(const std::vector<ToolContent>& contents);

// The instructions text that assistants receive with "initialize".
std::string_view server_instructions();

}  // namespace vq::mcp
