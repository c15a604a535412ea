#pragma once
// Small pieces the editing tools share: how a tool's change becomes an undo
// step of its own, the reading of an unsigned 32-bit identifier, and texts
// made safe from bytes of unknown encoding.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "app/tools/utf8_text.h"


namespace vq {
struct App;
struct Session;
}  // namespace vq

namespace vq::mcp {

// The value of `arguments[key]` when it is a JSON integer from 0 to
// 4294967295 (3.0, -1 and texts do not qualify); none otherwise.
std::optional<std::uint32_t> u32_member(const nlohmann::json& arguments, std::string_view key);

// The member `key` of an object, or null when the arguments are no object or
// lack it.
const nlohmann::json* member_of(const nlohmann::json& arguments, std::string_view key);


// The number, or null when it is not finite.
nlohmann::json number_or_null(double value);

// Records the change as a step of its own: the merge window is closed first,
// then `commit_edit`. Whether a step was recorded.
bool commit_own_step(Session& session);

}  // namespace vq::mcp
