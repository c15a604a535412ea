#pragma once
// The bridge's loop: one JSON-RPC message (or batch) per line of standard
// input, relayed to the design program, its answer written as one line of
// standard output. A line that is not JSON gets the -32700 reply; a message
// that cannot be delivered gets a -32000 reply with the reason when it has
// an identifier, and nothing when it has none. The loop ends, and the
// program with exit code 0, when the input ends or is not UTF-8, or when the
// output can no longer be written.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "bridge/relay.h"

namespace vq::bridge {

// The reply line {"error": {"code", "message"}, "id", "jsonrpc": "2.0"} in
// compact form, without its line feed.
std::string error_reply(const nlohmann::json& id, std::int32_t code, std::string_view message);

// The byte-for-byte reply to a line that is not JSON.
inline constexpr std::string_view invalid_line_reply =
    R"({"error":{"code":-32700,"message":"JSON invalide : une requête JSON-RPC par ligne."},"id":null,"jsonrpc":"2.0"})";

using Relay = std::function<RelayOutcome(std::string_view line)>;

// Runs the loop over the descriptors `input` and `output`, each message
// delivered by `relay`.
void run_bridge(int input, int output, const Relay& relay);

// The program: standard input and output, the design program of the
// application folder. Exit code 0.
int bridge_main();

}  // namespace vq::bridge
