/*
 * Adds up edge band lengths by band name, in millimetres for one part and in metres for a cut
 * list. On a plain rectangle haut and bas take the width, gauche and droite the length. With an
 * outline, the segments lying on each side are measured instead.
 */
#include <gtest/gtest.h>

#include "costing/edge_band_lengths.h"

namespace edge_band_lengths_test {

using Lengths = std::vector<vq::EdgeBandLength>;
using Outline = std::optional<std::vector<std::pair<double, double>>>;

TEST(EdgeBandLengths, RectangleEndsCountTheWidth) {
    vq::EdgeBands bands;
    bands.haut = "A";
    bands.gauche = "B";
    bands.droite = "A";
    // A is haut 300 plus droite 700, merged under one name.
    EXPECT_EQ(vq::edge_band_lengths(bands, 700, 300, std::nullopt), (Lengths{{"A", 1000}, {"B", 700}}));
    EXPECT_TRUE(vq::edge_band_lengths(vq::EdgeBands{}, 700, 300, std::nullopt).empty());
}

TEST(EdgeBandLengths, Outlines) {
    // An L: 700 × 300 less a 200 × 100 notch at the corner x = 700, y = 300.
    const Outline l_shape =
        std::vector<std::pair<double, double>>{{0, 0}, {700, 0}, {700, 200}, {500, 200}, {500, 300}, {0, 300}};
    vq::EdgeBands all_round;
    all_round.haut = all_round.bas = all_round.gauche = all_round.droite = "A";
    // The whole perimeter, 700 + 200 + 200 + 100 + 500 + 300, so the notch's two inner segments
    // count here.
    EXPECT_EQ(vq::edge_band_lengths(all_round, 700, 300, l_shape), (Lengths{{"A", 2000}}));

    vq::EdgeBands sides;
    sides.haut = "A";    // x = 700: the segment from y 0 to 200
    sides.droite = "B";  // y = 300: from x 500 to 0
    sides.bas = "A";     // x = 0: 300
    EXPECT_EQ(vq::edge_band_lengths(sides, 700, 300, l_shape), (Lengths{{"A", 500}, {"B", 500}}));
}

TEST(EdgeMetresByBand, RowsTimesTheirQuantityExcludedRowsLeftOut) {
    vq::CutListRow door;
    door.length = 700;
    door.width = 400;
    door.quantity = 3;
    door.edges.haut = door.edges.bas = door.edges.gauche = door.edges.droite = "ABS";
    vq::CutListRow shelf;
    shelf.length = 500;
    shelf.width = 300;
    shelf.quantity = 2;
    shelf.edges.gauche = "Chêne";
    // Copied with its bands: counting it too would give 13.2 m of ABS.
    vq::CutListRow glass = door;
    glass.excluded = true;
    const std::vector<vq::CutListRow> rows{shelf, door, glass};
    const auto metres = vq::edge_metres_by_band(rows);
    ASSERT_EQ(metres.size(), 2u);
    // 2 × (700 + 400) mm × 3 doors.
    EXPECT_DOUBLE_EQ(metres.at("ABS"), 6.6);
    EXPECT_DOUBLE_EQ(metres.at("Chêne"), 1.0);
    // Keys come out by name, although the shelf's row is first.
    EXPECT_EQ(metres.begin()->first, "ABS");
}

}  // namespace edge_band_lengths_test
