/*
 * Shapes listings for replies: page_rows reads the offset and limit, moves the chosen rows out of
 * the full list and describes the page, and table_result can then wrap those rows under their
 * column names. Callers build all the rows first, because the total is taken from the list they
 * pass. The arithmetic saturates, so huge arguments give a short or empty page instead of wrapping
 * round.
 */
#include "app/tools/table_replies.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "i18n/placeholders.h"

namespace vq::mcp {

namespace table_replies_detail {

constexpr std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();

// A whole number from a JSON number: 0 below zero, cut towards zero,
// the largest 64-bit number beyond it.
std::uint64_t whole_number(const nlohmann::json& value) {
    // Unsigned values go first, because those above the signed range would not survive the signed
    // read below.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>();
    if (value.is_number_integer()) return static_cast<std::uint64_t>(std::max<std::int64_t>(0, value.get<std::int64_t>()));
    const double number = std::trunc(value.get<double>());
    // Written as a negation so that a NaN also gives 0.
    if (!(number > 0)) return 0;
    // This is 2 to the power 64, the first double that no longer fits; converting it or anything
    // larger would be undefined.
    if (number >= 18446744073709551616.0) return largest;
    return static_cast<std::uint64_t>(number);
}

std::expected<std::uint64_t, std::string> read_count(const nlohmann::json& arguments, std::string_view key,
                                                     std::uint64_t absent) {
    if (!arguments.is_object()) return absent;
    const auto value = arguments.find(key);
    if (value == arguments.end() || value->is_null()) return absent;
    if (!value->is_number()) return std::unexpected(fill_placeholders("« {} » doit être un nombre.", {key}));
    return whole_number(*value);
}

}  // namespace table_replies_detail

nlohmann::json table_result(std::initializer_list<std::string_view> columns, std::vector<nlohmann::json> rows) {
    nlohmann::json names = nlohmann::json::array();
    for (const std::string_view column : columns) names.push_back(column);
    return {{"columns", std::move(names)}, {"rows", nlohmann::json(std::move(rows))}};
}

std::expected<RowPage, std::string> page_rows(std::vector<nlohmann::json> rows, const nlohmann::json& arguments,
                                              std::uint64_t default_limit) {
    using namespace table_replies_detail;
    const auto offset = read_count(arguments, "offset", 0);
    if (!offset) return std::unexpected(offset.error());
    const auto limit = read_count(arguments, "limit", default_limit);
    if (!limit) return std::unexpected(limit.error());

    const std::uint64_t total = rows.size();
    // Compared by subtraction because the sum itself could overflow.
    const std::uint64_t reach = *limit > largest - *offset ? largest : *offset + *limit;
    const std::uint64_t end = *limit == 0 ? total : std::min(total, reach);
    RowPage page;
    // An offset at or past the end leaves the page empty. With 120 rows and a limit of 50, offset
    // 50 gives rows 50 to 99 and next_offset 100; offset 100 gives the last 20 and a null
    // next_offset.
    if (*offset < end) {
        page.rows.assign(std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(*offset)),
                         std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(end)));
    }
    page.page = {{"limit", *limit},
                 {"next_offset", end < total ? nlohmann::json(end) : nlohmann::json(nullptr)},
                 {"offset", *offset},
                 {"total", total}};
    return page;
}

}  // namespace vq::mcp
