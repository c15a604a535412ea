#pragma once
// Listings in tool replies: at the summary level a table (the column names
// once, then one row of cells per item), and at every level one page of the
// rows chosen by the `offset` and `limit` arguments, described in the
// reply's `page` object {"limit", "next_offset", "offset", "total"}.

#include <cstdint>
#include <expected>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace vq::mcp {

// {"columns": the names in order, "rows": the rows as given}.
nlohmann::json table_result(std::initializer_list<std::string_view> columns, std::vector<nlohmann::json> rows);

struct RowPage {
    std::vector<nlohmann::json> rows;  // the rows of the page, in order
    nlohmann::json page;               // its description
};

// The page of `rows` that the arguments' `offset` (absent or null: 0) and
// `limit` (absent or null: `default_limit`; 0: every row) choose. A negative
// number counts as 0 and a fraction is cut towards zero; a value of another
// JSON type fails with "« offset » doit être un nombre." (the offset is read
// first), or the same for `limit`.
std::expected<RowPage, std::string> page_rows(std::vector<nlohmann::json> rows, const nlohmann::json& arguments,
                                              std::uint64_t default_limit);

}  // namespace vq::mcp
