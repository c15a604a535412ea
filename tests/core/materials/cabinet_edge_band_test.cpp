/*
 * Sets or clears one kind of edge band on one cabinet or on all of them, and checks that the
 * returned count covers only cabinets whose band differed before.
 */
#include "materials/cabinet_edge_band.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq {
namespace cabinet_edge_band_test {

TEST(SetCabinetEdgeBand, CountsOnlyRealChanges) {
    std::vector<Cabinet> cabinets(3);
    for (std::uint32_t i = 0; i < 3; ++i) cabinets[i].id = i + 1;
    cabinets[0].edges.faces = "Chant blanc";
    // The first cabinet already has this band, so two of three change, and repeating the call
    // changes none.
    EXPECT_EQ(set_cabinet_edge_band(cabinets, true, 0, EdgeBandTarget::Fronts, "Chant blanc"), 2u);
    EXPECT_EQ(set_cabinet_edge_band(cabinets, true, 0, EdgeBandTarget::Fronts, "Chant blanc"), 0u);
    EXPECT_EQ(set_cabinet_edge_band(cabinets, false, 2, EdgeBandTarget::CarcassFront, "Chant chêne"), 1u);
    EXPECT_EQ(cabinets[1].edges.body_front, "Chant chêne");
    EXPECT_FALSE(cabinets[0].edges.body_front);
    EXPECT_EQ(set_cabinet_edge_band(cabinets, false, 9, EdgeBandTarget::CarcassFront, "X"), 0u);
    // No value clears the band; only cabinet 2 had one.
    EXPECT_EQ(set_cabinet_edge_band(cabinets, true, 0, EdgeBandTarget::CarcassFront, std::nullopt), 1u);
    EXPECT_EQ(set_cabinet_edge_band(cabinets, true, 0, EdgeBandTarget::CarcassFront, std::nullopt), 0u);
    EXPECT_EQ(set_cabinet_edge_band(cabinets, false, 3, EdgeBandTarget::Fronts, "Pas dans la bibliothèque"), 1u);
    EXPECT_EQ(cabinets[2].edges.faces, "Pas dans la bibliothèque");
}

}  // namespace
}  // namespace vq
