#pragma once
// The in-memory JSON tree written by the streaming writer: members in the
// tree's own order (ascending byte order of their keys), numbers in the
// writer's forms (an integer bare, a double by its shortest digits with ".0"
// kept on a whole value), strings escaped only where JSON requires it.

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "json/json_out.h"

namespace vq::json {

// Writes `value` as the next value of `out`.
void write_tree(JsonOut& out, const nlohmann::json& value);

// The value as compact JSON text: no space or line break between tokens.
std::string compact_json_text(const nlohmann::json& value);

}  // namespace vq::json
