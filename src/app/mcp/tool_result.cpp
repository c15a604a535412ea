/*
 * Turns a tool's JSON data into the text item of a successful result, and lets a caller wait out a
 * pending one. The data is copied, walked recursively so that its doubles are rounded by the key
 * they sit under, and only then written as text.
 */
#include "app/mcp/tool_result.h"

#include <array>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <thread>

#include "json/json_out.h"

namespace vq::mcp {

namespace tool_result_detail {

// Keys whose numbers keep six decimals: rates, densities, ratios and the like.
bool keeps_six_decimals(std::string_view key) {
    constexpr std::array<std::string_view, 7> words = {"rate", "density", "factor", "ratio", "coef", "scale", "opacity"};
    for (const std::string_view word : words) {
        if (key.find(word) != std::string_view::npos) return true;
    }
    return false;
}

double rounded(double value, std::string_view key) {
    const double scale = keeps_six_decimals(key) ? 1'000'000.0 : 100.0;
    const double result = std::round(value * scale) / scale;
    // At two decimals -0.001 rounds to -0.0, which compares equal to 0.0 and so leaves as +0.0.
    if (result == 0.0 || !std::isfinite(result)) return 0.0;
    return result;
}

}  // namespace tool_result_detail

void round_json_numbers(nlohmann::json& value, std::string_view key) {
    switch (value.type()) {
        case nlohmann::json::value_t::number_float:
            value = tool_result_detail::rounded(value.get<double>(), key);
            return;
        case nlohmann::json::value_t::array:
            for (nlohmann::json& element : value) round_json_numbers(element, key);
            return;
        case nlohmann::json::value_t::object:
            // A member's own name replaces the inherited key: in {"scale": {"x": 0.12345}} the
            // number becomes 0.12, because "x" decides.
            for (auto& [member, inner] : value.items()) round_json_numbers(inner, member);
            return;
        default:
            return;
    }
}

ToolResult tool_result_json(const nlohmann::json& value) {
    nlohmann::json copy = value;
    round_json_numbers(copy, "");
    return ToolResult::success({ToolContent::text_item(json::compact_json_text(copy))});
}

ToolResult wait_for_outcome(ToolResult result) {
    // `poll` runs on the calling thread, so a pending result has to be waited for on the interface
    // thread, which is blocked meanwhile.
    while (result.kind == ToolResult::Kind::Pending) {
        if (std::optional<ToolResult> outcome = result.pending->poll()) {
            result = std::move(*outcome);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    return result;
}

}  // namespace vq::mcp
