/*
 * Judges the numbers in a tool call's arguments and builds the message that refuses the call. A
 * text is parsed, its tree is measured against the depth and value limits without recursion, and
 * only then does the recursive walk visit it. For each number or number-like text, the walk asks
 * tool_argument_bounds what the name means for this tool and collects violations instead of
 * stopping at the first. A name without bounds is left unchecked.
 */
#include "tool_arguments.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "bilan/numeric_input.h"
#include "format/language.h"
#include "format/unicode.h"
#include "i18n/placeholders.h"
#include "i18n/rejection_messages.h"
#include "i18n/translate.h"
#include "json/json_error.h"
#include "json/text_reader.h"

namespace vq {

namespace {

// Marks a side on which a row adds no limit of its own, leaving the kind's range to decide.
constexpr double inf = std::numeric_limits<double>::infinity();

// How a row treats the holding object's name: Any ignores it, Only requires the row's parent, Not
// excludes it.
enum class ParentIs : std::uint8_t { Any, Only, Not };

// The lookup takes the first row that fits, so for one tool and name a row with a parent condition
// must stand before one that accepts any parent.
struct ToolRow {
    std::string_view tool;
    std::string_view name;
    ParentIs parent_is;
    std::string_view parent;
    ParameterKind kind;
    double min;
    double max;
};

struct GeneralRow {
    std::string_view name;
    ParameterKind kind;
    double min;
    double max;
};

#include "tool_argument_bounds_table.inc"

// The two tools whose nested objects are records of their own, read and
// checked by the tool itself.
bool checks_top_level_only(std::string_view tool) { return tool == "set_panel_shape" || tool == "set_cabinet_json"; }

// Whether a text reads as a decimal floating-point number by the standard
// grammar, the words inf, infinity and nan in any letter case included.
bool reads_as_number(std::string_view text) {
    std::string_view word = text;
    // The sign is dropped only for comparing with the special words, so "-INF" matches "inf". The
    // decimal check below gets the whole text, since it accepts a sign itself.
    if (!word.empty() && (word[0] == '+' || word[0] == '-')) word.remove_prefix(1);
    for (const std::string_view special : {"inf", "infinity", "nan"}) {
        if (std::ranges::equal(word, special, [](char a, char b) {
                return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
            })) {
            return true;
        }
    }
    return is_decimal_number(text);
}

std::string parameters_refused(std::string_view description) {
    return "[-32602] " + fill_placeholders(translate("Paramètres invalides : {}", current_language()), {description});
}

// How deep the lists and objects of a value go and how many values it holds,
// without recursion: false as soon as either passes its limit.
bool within_limits(const nlohmann::json& arguments, std::string& fault) {
    // An explicit stack replaces recursion, so a deeply nested value cannot exhaust the call stack
    // here. The pointers refer into `arguments`, and the level is the number of lists and objects
    // above each value.
    std::vector<std::pair<const nlohmann::json*, std::size_t>> pending{{&arguments, 0}};
    std::size_t count = 0;
    while (!pending.empty()) {
        const auto [value, level] = pending.back();
        pending.pop_back();
        // The arguments object, inner lists and inner objects count as values too, not just the
        // numbers and texts in them.
        if (++count > tool_argument_value_limit) {
            fault = "more than " + std::to_string(tool_argument_value_limit) + " values";
            return false;
        }
        if (!value->is_structured()) continue;
        // The outermost value has level 0, so a list or object with 127 others above it is
        // refused, while a plain number at that level passes. The walk applies the same test and
        // therefore reaches everything accepted here.
        if (level + 1 >= tool_argument_depth_limit) {
            fault = "recursion limit exceeded";
            return false;
        }
        for (const nlohmann::json& inner : *value) pending.emplace_back(&inner, level + 1);
    }
    return true;
}

// `depth` counts only the objects above the value, while `level` counts lists as well and bounds
// the recursion.
void walk(std::string_view tool, std::string_view parent, std::string_view name, const nlohmann::json& value,
          std::size_t depth, std::size_t level, std::vector<ArgumentViolation>& violations) {
    switch (value.type()) {
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float: {
            const auto bounds = tool_argument_bounds(tool, parent, name);
            if (!bounds) return;
            const NumericInputResult result =
                judge_numeric_value(bounds->kind, value.get<double>(), bounds->min, bounds->max);
            if (result.variant != NumericInputResult::Variant::Accepted) {
                violations.push_back({std::string(name), result});
            }
            return;
        }
        case nlohmann::json::value_t::string: {
            const std::string_view text = trim_white_space(value.get_ref<const std::string&>());
            // Ordinary words pass. An empty text counts as a badly given number only when it has a
            // name to look up, and it still needs bounds below to become a violation.
            if (!reads_as_number(text) && !(text.empty() && !name.empty())) return;
            const auto bounds = tool_argument_bounds(tool, parent, name);
            if (!bounds) return;
            // NaN makes the verdict Unreadable whatever the range, so "12" sent as text is refused
            // even where the number 12 would be accepted.
            violations.push_back(
                {std::string(name), judge_numeric_value(bounds->kind, std::numeric_limits<double>::quiet_NaN(),
                                                        bounds->min, bounds->max)});
            return;
        }
        case nlohmann::json::value_t::array:
            if (level + 1 >= tool_argument_depth_limit) return;
            // Elements keep the list's own name and parent, so each number in a list is judged as
            // if it were given directly under that name.
            for (const nlohmann::json& element : value) walk(tool, parent, name, element, depth, level + 1, violations);
            return;
        case nlohmann::json::value_t::object:
            // The arguments object itself has depth 0 and is still walked; only the objects inside
            // it are skipped for these tools.
            if (depth >= 1 && checks_top_level_only(tool)) return;
            if (level + 1 >= tool_argument_depth_limit) return;
            // The tree keeps its members sorted by the bytes of their names.
            for (const auto& [member, inner] : value.items()) {
                // The current name becomes the parent of the members: in {"size": {"width": 5}},
                // width is looked up with the parent "size".
                walk(tool, name, member, inner, depth + 1, level + 1, violations);
            }
            return;
        // Booleans and nulls are not numbers and are never violations here.
        default:
            return;
    }
}

}  // namespace

std::optional<ArgumentBounds> tool_argument_bounds(std::string_view tool, std::string_view parent,
                                                   std::string_view name) {
    // The lookup goes from most to least specific: parent name, tool rows, general rows, then the
    // identifier suffix. Under "clearance" the member's name does not matter, while an unlisted
    // name under "edge_matching" falls through to the tables.
    if (parent == "clearance") return ArgumentBounds{ParameterKind::Clearance, -inf, inf};
    if (parent == "edge_matching") {
        if (name == "front" || name == "inner") return ArgumentBounds{ParameterKind::EdgeThickness, 0.3, 3};
        if (name == "hidden") return ArgumentBounds{ParameterKind::EdgeThickness, 0, 3};
    }
    for (const ToolRow& row : tool_rows) {
        if (row.tool != tool || row.name != name) continue;
        if (row.parent_is == ParentIs::Only && parent != row.parent) continue;
        if (row.parent_is == ParentIs::Not && parent == row.parent) continue;
        return ArgumentBounds{row.kind, row.min, row.max};
    }
    for (const GeneralRow& row : general_rows) {
        if (row.name == name) return ArgumentBounds{row.kind, row.min, row.max};
    }
    // Last resort, so a table row for such a name wins over the suffix. With "cabinet_ids" holding
    // a list, every number in the list is judged as an identifier.
    if ((name.size() >= 3 && name.ends_with("_id")) || (name.size() >= 4 && name.ends_with("_ids"))) {
        return ArgumentBounds{ParameterKind::Identifier, -inf, inf};
    }
    return std::nullopt;
}

void check_tool_arguments(std::string_view tool, std::string_view parent, std::string_view name,
                          const nlohmann::json& value, std::size_t depth, std::vector<ArgumentViolation>& violations) {
    walk(tool, parent, name, value, depth, 0, violations);
}

std::optional<std::string> tool_argument_refusal(std::string_view tool, const nlohmann::json& arguments) {
    std::string fault;
    // Must come before the walk, which returns silently at the depth limit and would leave deeper
    // numbers unjudged.
    if (!within_limits(arguments, fault)) return parameters_refused(fault);
    std::vector<ArgumentViolation> violations;
    check_tool_arguments(tool, "", "", arguments, 0, violations);
    if (violations.empty()) return std::nullopt;
    return "[-32602] " + argument_rejections_message(violations);
}

std::expected<nlohmann::json, std::string> read_tool_arguments(std::string_view tool, std::string_view text) {
    JsonResult<nlohmann::json> arguments = parse_json_text(text);
    // A text that cannot be parsed is refused with the same prefix as a bad argument; -32602 is
    // the JSON-RPC code for invalid parameters.
    if (!arguments) return std::unexpected(parameters_refused(json_error_text(arguments.error())));
    if (auto refusal = tool_argument_refusal(tool, *arguments)) return std::unexpected(std::move(*refusal));
    return std::move(*arguments);
}

}  // namespace vq
