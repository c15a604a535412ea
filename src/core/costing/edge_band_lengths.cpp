/*
 * Measures how many millimetres of each edge band a part needs, then totals them in metres over a
 * cut list. A part without an outline is read from its length and width alone, while an outline is
 * walked as a closed polygon and its segments are matched to the banded sides. Either way a part
 * gives a short list with one entry per band name, which the cut-list total multiplies by quantity
 * and folds into a sorted map.
 */
#include "costing/edge_band_lengths.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vq {

namespace {

constexpr double edge_side_tolerance = 1e-6;

// A linear search is enough, as a part has four sides and so at most four entries, and it keeps
// the order of first appearance.
void add_band_length(std::vector<EdgeBandLength>& out, const std::string& band, double length) {
    const auto known = std::find_if(out.begin(), out.end(), [&](const EdgeBandLength& e) { return e.band == band; });
    if (known != out.end())
        known->length += length;
    else
        out.push_back({band, length});
}

}  // namespace

std::vector<EdgeBandLength> edge_band_lengths(const EdgeBands& edges, double length, double width,
                                              const std::optional<std::vector<std::pair<double, double>>>& outline) {
    // The index order haut, bas, gauche, droite is shared with side_length and with the switch in
    // on_side; change all three together.
    const std::array<const std::optional<std::string>*, 4> sides = {&edges.haut, &edges.bas, &edges.gauche,
                                                                    &edges.droite};
    std::vector<EdgeBandLength> out;
    if (!outline) {
        // With length 600 and width 400, one band on haut and gauche gives a single entry of 400 +
        // 600 = 1000.
        const std::array<double, 4> side_length = {width, width, length, length};
        for (std::size_t s = 0; s < 4; ++s) {
            if (*sides[s]) add_band_length(out, **sides[s], side_length[s]);
        }
        return out;
    }
    const auto& points = *outline;
    auto segment_length = [&](std::size_t i) {
        const auto& a = points[i];
        // The modulo joins the last point to the first, so the outline need not repeat its
        // starting point; a repeated one only adds a zero length.
        const auto& b = points[(i + 1) % points.size()];
        return std::hypot(b.first - a.first, b.second - a.second);
    };
    const bool one_band_all_round = edges.haut && edges.bas && edges.gauche && edges.droite &&
                                    *edges.haut == *edges.bas && *edges.haut == *edges.gauche &&
                                    *edges.haut == *edges.droite;
    // Slanted segments lie on no side and would be missed by the loop below, so a part banded all
    // round is measured along its whole contour.
    if (one_band_all_round) {
        double perimeter = 0;
        for (std::size_t i = 0; i < points.size(); ++i) perimeter += segment_length(i);
        out.push_back({*edges.haut, perimeter});
        return out;
    }
    // Which coordinate of a point lies on each side, and where.
    auto on_side = [&](std::size_t side, const std::pair<double, double>& p) {
        switch (side) {
            case 0:
                return std::fabs(p.first - length) <= edge_side_tolerance;
            case 1:
                return std::fabs(p.first) <= edge_side_tolerance;
            case 2:
                return std::fabs(p.second) <= edge_side_tolerance;
            default:
                return std::fabs(p.second - width) <= edge_side_tolerance;
        }
    };
    for (std::size_t s = 0; s < 4; ++s) {
        if (!*sides[s]) continue;
        double total = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Both ends must lie on the side. In a 600 by 400 part whose corner is cut from (600,
            // 300) to (500, 400), haut counts 300, droite 500, and the slanted cut nothing.
            if (on_side(s, points[i]) && on_side(s, points[(i + 1) % points.size()])) total += segment_length(i);
        }
        // A banded side with no segment on it still enters its band, with length 0.
        add_band_length(out, **sides[s], total);
    }
    return out;
}

std::map<std::string, double> edge_metres_by_band(std::span<const CutListRow> rows) {
    std::map<std::string, double> metres;
    for (const CutListRow& row : rows) {
        if (row.excluded) continue;
        for (const EdgeBandLength& band : edge_band_lengths(row.edges, row.length, row.width, row.outline))
            metres[band.band] += band.length * row.quantity / 1000;
    }
    return metres;
}

}  // namespace vq
