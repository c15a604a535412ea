#pragma once
// The outcome of one tool call, as it travels from the interface thread back
// to the connection that asked for it, and the helper with which tools answer
// with data. Images are carried as base64 text (`base64_encode`).

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vq::mcp {

// One item of a successful result.
struct ToolContent {
    enum class Kind : std::uint8_t { Text, Image };
    Kind kind = Kind::Text;
    std::string text;       // Text: the text; Image: the image bytes as base64
    std::string mime_type;  // Image only, as "image/png"

    static ToolContent text_item(std::string text) { return {Kind::Text, std::move(text), {}}; }
    static ToolContent image_item(std::string base64, std::string mime_type) {
        return {Kind::Image, std::move(base64), std::move(mime_type)};
    }
    bool operator==(const ToolContent&) const = default;
};

struct ToolResult;

// A call whose outcome comes later, from work that runs on a thread of its
// own (a photo render): the interface thread asks it at each frame, and draws
// the window and serves other calls in between. Asked on the interface thread
// only; dropping it abandons the work.
class PendingCall {
public:
    virtual ~PendingCall() = default;
    // The outcome once there is one (never `Pending`), else nothing yet.
    virtual std::optional<ToolResult> poll() = 0;
};

// What a tool gives: success with its items, or failure with one French text
// (a text that begins with `invalid_params_marker` reports a fault in the
// call's arguments), or `Pending` with the call that gives it later. A family
// of tools answers `NotMine` for a name that is none of its own, having read
// and changed nothing.
struct ToolResult {
    enum class Kind : std::uint8_t { Success, Failure, NotMine, Pending };
    Kind kind = Kind::Success;
    std::vector<ToolContent> contents;  // Success
    std::string failure;                // Failure
    std::shared_ptr<PendingCall> pending;  // Pending
    bool as_it_stands = false;             // Failure: sent in French whatever the call's language

    static ToolResult success(std::vector<ToolContent> contents) { return {Kind::Success, std::move(contents), {}, {}}; }
    static ToolResult fail(std::string text) { return {Kind::Failure, {}, std::move(text), {}}; }
    // A failure whose text has no translation for the assistant, although
    // the program's own messages may translate the same words.
    static ToolResult fail_as_it_stands(std::string text) { return {Kind::Failure, {}, std::move(text), {}, true}; }
    static ToolResult not_mine() { return {Kind::NotMine, {}, {}, {}}; }
    static ToolResult later(std::shared_ptr<PendingCall> call) { return {Kind::Pending, {}, {}, std::move(call)}; }
    bool ok() const { return kind == Kind::Success; }
    bool operator==(const ToolResult&) const = default;
};

// The outcome of a result, waited for on the calling thread when it is
// `Pending` (asked every 20 ms); any other result comes back as it is.
ToolResult wait_for_outcome(ToolResult result);

// "[-32602] ": a failure text that begins with it is answered as the
// JSON-RPC error "invalid params" carrying the rest of the text.
inline constexpr std::string_view invalid_params_marker = "[-32602] ";

// A failure text as its reader is told it: without the argument marker,
// which only chooses how the MCP server answers.
inline std::string_view failure_message_text(std::string_view failure) {
    if (failure.starts_with(invalid_params_marker)) failure.remove_prefix(invalid_params_marker.size());
    return failure;
}

// The value with its doubles rounded (`round_json_numbers`), written as
// compact JSON text, as the single Text item of a success. The caller's value
// is left as it was.
ToolResult tool_result_json(const nlohmann::json& value);

// Rounds every double inside `value`, which sits under `key`: to six decimals
// when the key of the nearest enclosing member contains "rate", "density",
// "factor", "ratio", "coef", "scale" or "opacity", else to two; halves go
// away from zero, and a result that is zero, infinite or not a number becomes
// +0.0. Array elements take the key of their array; integers, strings and the
// rest are left alone.
void round_json_numbers(nlohmann::json& value, std::string_view key);

}  // namespace vq::mcp
