#pragma once
// The banded length of each edge band of one part, and of a whole cut list.

#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model/free_panel.h"
#include "nesting/cut_list.h"

namespace vq {

struct EdgeBandLength {
    std::string band;
    double length = 0;  // mm

    bool operator==(const EdgeBandLength&) const = default;
};

// One entry per distinct band name, in the order haut, bas, gauche, droite of
// first appearance, repeated names added together. Without an outline the
// ends (haut, bas) count the width and the edges (gauche, droite) the length;
// an outline banded all round with one band counts its perimeter; otherwise
// each banded side counts the outline's segments lying on it (within 1e-6 mm).
std::vector<EdgeBandLength> edge_band_lengths(const EdgeBands& edges, double length, double width,
                                              const std::optional<std::vector<std::pair<double, double>>>& outline);

// Metres of each edge band over the rows that are not excluded: each row's
// banded lengths times its quantity, by band name in byte order.
std::map<std::string, double> edge_metres_by_band(std::span<const CutListRow> rows);

}  // namespace vq
