/*
 * Places fasteners along a drawer box joint by simple distance rules, and looks up runners and the
 * construction's own fitting names by exact text.
 */
#include "drawer_box_fittings.h"

#include <algorithm>

namespace vq {

namespace {
constexpr std::string_view drawer_box_fitting_names[] = {
#include "drawer_box_fitting_names.inc"
};
}  // namespace

// With width 8, a joint from 0 to 200 has a margin of 20 and gives 20, 100, 180. A zone from 15 to
// 40 moves the first to 40 + 5 + 4 = 49, giving 49, 114.5, 180.
std::vector<double> fixing_positions(double start, double end, std::optional<KeepClearZone> zone, double width) {
    const double h = width / 2;
    const double margin = std::max(5 + h, 20.0);
    double first = start + margin;
    const double last = end - margin;
    if (zone && zone->hi + 5 > first - h && first + h > zone->lo - 5) first = zone->hi + 5 + h;
    if (first > last) {
        const double mid = (start + end) / 2;
        const bool clear_of_zone = !zone || mid - h >= zone->hi + 5 || zone->lo - 5 >= mid + h;
        // A joint too short for the margins still takes one central fastener if 5 mm remain on
        // each side of it.
        if (end - start >= width + 10 && clear_of_zone) return {mid};
        return {};
    }
    const double gap = last - first;
    if (gap < 32) return {(first + last) / 2};
    if (gap <= 130) return {first, last};
    return {first, (first + last) / 2, last};
}

// The result points into the caller's records, so it lasts no longer than they do; null when no
// name matches.
const RunnerDef* find_runner(std::span<const RunnerDef> runners, std::string_view name) {
    const auto found = std::find_if(runners.begin(), runners.end(), [&](const RunnerDef& r) { return r.name == name; });
    return found == runners.end() ? nullptr : &*found;
}

bool is_drawer_box_fitting(std::string_view name) {
    return std::find(std::begin(drawer_box_fitting_names), std::end(drawer_box_fitting_names), name) !=
           std::end(drawer_box_fitting_names);
}

}  // namespace vq
