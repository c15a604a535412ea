/*
 * Checks which material names a cabinet reports, in which order and without repeats, and how one
 * side of a panel's edge bands is replaced.
 */
#include "materials/material_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/record_builders.h"
#include "model/cabinet.h"
#include "model/free_panel.h"

namespace vq {
namespace material_names_test {

using Names = std::vector<std::string>;

Cabinet cabinet_of(const std::string& all) {
    Cabinet c;
    // Filled by position: body, back, faces, drawer inner and plinth get the name, and the three
    // optional slots stay empty.
    c.materials = {all, all, all, all, all, std::nullopt, std::nullopt, std::nullopt};
    return c;
}

TEST(CabinetMaterialNames, DistinctNamesInWalkOrder) {
    EXPECT_EQ(cabinet_material_names(cabinet_of("Blanc")), Names{"Blanc"});

    Cabinet c = cabinet_of("Blanc");
    c.materials.faces = "Chêne";
    c.materials.plinth = "Alu";
    c.materials.drawer_box = "Bouleau";
    c.materials.drawer_bottom = "HDF";
    // Shelves, like the inner and hidden edges below, must be missing from the result.
    c.materials.shelves = "Jamais listé";
    Split split;
    split.parts.push_back({PartSize{}, test::door("Chêne")});  // equal to the faces: nothing added
    split.parts.push_back({PartSize{}, test::door("Verre")});
    c.root.content = split;
    c.edges.inner = "Chant intérieur";
    c.edges.hidden = "Chant caché";
    c.edges.faces = "Chant chêne";
    c.edges.body_front = "Blanc";  // named like a sheet material: once
    // The order is that of the walk, not of the assignments above: HDF (drawer bottom) comes
    // before Bouleau (drawer box), then the door, then the edges. "Blanc" keeps the place of its
    // first use, the body.
    EXPECT_EQ(cabinet_material_names(c), (Names{"Blanc", "Chêne", "Alu", "HDF", "Bouleau", "Verre", "Chant chêne"}));
}

TEST(SetEdgeBandSide, ChangesOneSideOnly) {
    const EdgeBands all{"H", "B", "G", "D"};
    struct Case {
        int side;
        std::optional<std::string> band;
        EdgeBands expected;
    };
    // Sides 0 to 3 follow the order of the fields, and an empty band clears its side. Sides 4 and
    // -1 change nothing.
    const Case cases[] = {
        {0, "X", {"X", "B", "G", "D"}},
        {1, "X", {"H", "X", "G", "D"}},
        {2, std::nullopt, {"H", "B", std::nullopt, "D"}},
        {3, "X", {"H", "B", "G", "X"}},
        {4, "X", all},
        {-1, "X", all},
    };
    for (const Case& c : cases) {
        EdgeBands edges = all;
        set_edge_band_side(edges, c.side, c.band);
        EXPECT_EQ(edges, c.expected) << c.side;
    }
}

}  // namespace material_names_test
}  // namespace vq
