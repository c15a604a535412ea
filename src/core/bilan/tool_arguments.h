#pragma once
// The bounds of the numbers an assistant passes to a tool. Before a tool
// runs, every number of its arguments is judged against what it means (a
// cabinet width, an image size, a price…), found from the tool's name, the
// argument's name and the name of the object that holds it; a number out of
// bounds, fractional where whole numbers are wanted, or sent as text refuses
// the whole call with one message naming every offending argument.

#include <cstddef>
#include <expected>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/numeric_input.h"

namespace vq {

struct ArgumentBounds {
    ParameterKind kind = ParameterKind::Width;
    double min = 0;  // the row's own limits; infinite where the row adds none
    double max = 0;

    bool operator==(const ArgumentBounds&) const = default;
};

// What the number named `name`, held by the object named `parent`, means for
// `tool`; none when it is not checked. Names are compared byte for byte.
std::optional<ArgumentBounds> tool_argument_bounds(std::string_view tool, std::string_view parent,
                                                   std::string_view name);

// Lists and objects nested deeper than this, and arguments of more values
// than this, are refused before any number is judged.
inline constexpr std::size_t tool_argument_depth_limit = 128;
inline constexpr std::size_t tool_argument_value_limit = 200'000;

// Walks `value` and appends a violation for every number out of its bounds
// or given as text: members of an object in ascending byte order of their
// names, list elements in order. `depth` counts the objects above the value
// (0 for the arguments themselves). Values nested beyond the depth limit are
// not visited: `tool_argument_refusal` refuses such arguments first.
void check_tool_arguments(std::string_view tool, std::string_view parent, std::string_view name,
                          const nlohmann::json& value, std::size_t depth, std::vector<ArgumentViolation>& violations);

// The refusal of a call's arguments, "[-32602] " and the message, or none when
// the tool may run: arguments too deep or too large, else every violation.
std::optional<std::string> tool_argument_refusal(std::string_view tool, const nlohmann::json& arguments);

// The call's arguments read from their text by the project's JSON reader (its
// depth limit included) and checked; the refusal when reading or checking fails.
std::expected<nlohmann::json, std::string> read_tool_arguments(std::string_view tool, std::string_view text);

}  // namespace vq
