/*
 * Reads loosely typed JSON arguments as checked values, an empty result standing for whatever is
 * absent or unfit, and records a tool's edit as its own undo step.
 */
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
    // The pointer aims into `arguments`, so it holds only while that object lives and keeps the
    // member.
    return found == arguments.end() ? nullptr : &*found;
}

std::optional<std::uint32_t> u32_member(const nlohmann::json& arguments, std::string_view key) {
    const nlohmann::json* value = member_of(arguments, key);
    if (value == nullptr) return std::nullopt;
    const std::optional<std::uint64_t> number = non_negative_integer(*value);
    // The bound comes before the cast: 4294967296 would otherwise wrap to 0.
    if (!number || *number > 0xFFFFFFFFULL) return std::nullopt;
    return static_cast<std::uint32_t>(*number);
}


nlohmann::json number_or_null(double value) { return std::isfinite(value) ? nlohmann::json(value) : nlohmann::json(nullptr); }

bool commit_own_step(Session& session) {
    session.history.break_merge();
    return commit_edit(session);
}

}  // namespace vq::mcp
