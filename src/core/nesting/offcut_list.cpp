/*
 * Flattens the layouts of one or more plans into a single list of keepable offcuts, then sorts it
 * by area, so the order of collection decides between equal areas.
 */
#include "offcut_list.h"

#include <algorithm>

namespace vq {

namespace {
void collect(const NestingResult& plan, double min_size, std::vector<UsableOffcut>& out) {
    // The small allowance lets a side of exactly the limit through: with a minimum of 250 the
    // limit stays 300, and 300 by 900 is kept.
    const double threshold = std::max(min_size, 300.0) - 1e-6;
    const auto add = [&](const SheetLayout& layout, std::uint32_t times) {
        for (const OffcutRect& offcut : layout.offcuts) {
            if (!(std::min(offcut.length, offcut.width) > threshold)) continue;
            // The offcut's length becomes the entry's width, and its width the height; a count of
            // 0 adds nothing.
            for (std::uint32_t i = 0; i < times; ++i) out.push_back({plan.material, offcut.length, offcut.width});
        }
    };
    for (const SheetPlan& sheet : plan.sheets) add(sheet.layout, sheet.count);
    for (const OffcutUse& use : plan.offcut_uses) add(use.layout, 1);
}

void sort_by_area(std::vector<UsableOffcut>& offcuts) {
    // Stable, so that equal areas stay as collected.
    std::stable_sort(offcuts.begin(), offcuts.end(), [](const UsableOffcut& a, const UsableOffcut& b) {
        return a.width * a.height > b.width * b.height;
    });
}
}  // namespace

std::vector<UsableOffcut> group_usable_offcuts(const NestingResult& plan, double min_size) {
    std::vector<UsableOffcut> offcuts;
    collect(plan, min_size, offcuts);
    sort_by_area(offcuts);
    return offcuts;
}

std::vector<UsableOffcut> usable_offcuts(std::span<const NestingResult> plans, double min_size) {
    std::vector<UsableOffcut> offcuts;
    for (const NestingResult& plan : plans) collect(plan, min_size, offcuts);
    sort_by_area(offcuts);
    return offcuts;
}

}  // namespace vq
