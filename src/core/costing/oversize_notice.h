#pragma once
// Parts larger than the usable area of their sheet, which the cutting plans
// cannot place and the costing buys by the square metre, and the longest
// worktop piece one sheet can give.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "nesting/cut_list.h"

namespace vq {

struct Project;

// One sentence naming every row that fits its sheet neither way its grain
// allows; none when every row fits. Excluded rows and rows of a material
// missing from the library are never named.
std::optional<std::string> oversize_parts_notice(const Project& project, std::span<const CutListRow> rows);

// The worktop settings' longest piece, shortened to the longer side of one
// sheet of the material less its trims and recut allowances.
double worktop_panel_length(const Project& project, std::string_view material);

}  // namespace vq
