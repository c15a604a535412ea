/*
 * Shared argument readers and number helpers: bad input becomes an error text for the caller to
 * return, and nothing here throws or keeps state by design of its own.
 */
#include "app/tools/layout_arguments.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/tools/argument_readers.h"
#include "format/plain_digits.h"
#include "i18n/placeholders.h"

namespace vq::mcp {

std::expected<std::optional<double>, std::string> opt_number_arg(const nlohmann::json& arguments,
                                                                 std::string_view key) {
    const nlohmann::json* value = member_of(arguments, key);
    if (value == nullptr || value->is_null()) return std::optional<double>{};
    // A text like 1e999 reads as an infinite number: not a number either.
    if (!value->is_number() || !std::isfinite(value->get<double>())) {
        return std::unexpected(fill_placeholders("« {} » doit être un nombre.", {key}));
    }
    return std::optional<double>{value->get<double>()};
}

// Works in whole steps: 12.25 with step 0.1 becomes 122.5, rounds to 123 and gives 12.3.
double round_half_away(double value, double step) {
    const double scale = 1.0 / step;
    const double result = std::round(value * scale) / scale;
    // A small negative such as -0.04 rounds to minus zero; this turns it into plain 0, so no "-0"
    // is sent.
    return result == 0 ? 0.0 : result;
}

std::string message_number(double value) { return shortest_plain_text(value); }

std::expected<double, std::string> number_in_range(std::string_view template_text, std::string_view key,
                                                   double value, double low, double high) {
    // Written as a test for acceptance, so a NaN, which fails both comparisons, is refused.
    if (value >= low && value <= high) return value;
    return std::unexpected(fill_placeholders(
        template_text, {key, message_number(value), message_number(low), message_number(high)}));
}

}  // namespace vq::mcp
