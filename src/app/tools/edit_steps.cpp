#include "app/tools/edit_steps.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/session/session.h"
#include "app/tools/argument_readers.h"
#include "format/unicode.h"

namespace vq::mcp {

const nlohmann::json* member_of(const nlohmann::json& arguments, std::string_view key) {
    if (!arguments.is_object()) return nullptr;
    const auto found = arguments.find(key);
    return found == arguments.end() ? nullptr : &*found;
}

std::optional<std::uint32_t> u32_member(const nlohmann::json& arguments, std::string_view key) {
    const nlohmann::json* value = member_of(arguments, key);
    if (value == nullptr) return std::nullopt;
    const std::optional<std::uint64_t> number = non_negative_integer(*value);
    if (!number || *number > 0xFFFFFFFFULL) return std::nullopt;
    return static_cast<std::uint32_t>(*number);
}

nlohmann::json number_or_null(double value) { return std::isfinite(value) ? nlohmann::json(value) : nlohmann::json(nullptr); }

bool is_valid_utf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const CodePoint point = decode_utf8(bytes.substr(at));
        if (point.size == 1 && point.value >= 0x80) return false;
        at += point.size;
    }
    return true;
}

std::string utf8_or_replaced(std::string_view bytes) {
    std::string text;
    for (std::size_t at = 0; at < bytes.size();) {
        const CodePoint point = decode_utf8(bytes.substr(at));
        if (point.size == 1 && point.value >= 0x80) {
            text += "\xEF\xBF\xBD";
        } else {
            text.append(bytes.substr(at, point.size));
        }
        at += point.size;
    }
    return text;
}

bool commit_own_step(Session& session) {
    session.history.break_merge();
    return commit_edit(session);
}

}  // namespace vq::mcp
