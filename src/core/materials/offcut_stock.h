#pragma once
// The changes of the project's offcut stock (the `stock` of its nesting
// settings): admitting an offcut that is large enough, and taking out those a
// cutting plan used or one by its number. Callers record the change.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/nesting_result.h"
#include "model/nesting_settings.h"

namespace vq {

// Both sides of an offcut kept in stock are at least this long, in mm.
inline constexpr double min_stock_offcut_side = 300;

// Appends an offcut with the next number (one more than the highest, 1 in an
// empty stock), its sides as given and its texts with U+FFFD for bytes that
// are not UTF-8; gives that number. An offcut with a side
// under 300 mm or not finite is refused with the translated message, and the
// stock is unchanged.
std::expected<std::uint32_t, std::string> admit_offcut(std::vector<Offcut>& stock, std::string_view material,
                                                       double length, double width, std::string_view location,
                                                       std::string_view origin);

// Takes out every offcut that the plans' layouts used, known by its number,
// material and sides; gives how many went.
std::size_t remove_used_offcuts(std::vector<Offcut>& stock, std::span<const NestingResult> groups);

// Takes out every offcut numbered `id`; true when one went.
bool remove_offcut(std::vector<Offcut>& stock, std::uint32_t id);

}  // namespace vq
