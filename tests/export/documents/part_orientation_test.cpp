/*
 * Checks the French wording that tells how a part sits in its cabinet: the word for a direction,
 * the name of an edge or end, and where face 1 looks. The first two tests run a table of inputs
 * through one function each. The others place parts by an origin and two axes, where length axis ×
 * width axis gives the normal of face 1, and compare the phrase obtained with and without a
 * cabinet around the part.
 */
#include "export/documents/part_orientation.h"

#include <gtest/gtest.h>

#include "model/cabinet_build.h"
#include "export/documents/sheet_fixtures.h"

namespace vq::part_orientation_test {

using namespace sheet_fixtures;

// x runs to the right, y upwards and z to the front. Equal components go to the earlier axis, so
// (0.95, 0.95, 0) is "droite". When no component is large enough, as in (0.6, 0.6, 0.5) or the
// zero vector, the word is empty.
TEST(DirectionName, NamesTheMainAxisOnlyWhenCloseToIt) {
    const struct {
        std::array<double, 3> v;
        const char* word;
    } cases[] = {
        {{0.6, 0.6, 0.5}, ""},       {{0.95, 0.95, 0}, "droite"}, {{-0.9, 0, 0}, "gauche"}, {{0, 1, 0}, "haut"},
        {{0, -2, 0.5}, "bas"},       {{0, 0, 1}, "avant"},        {{0, 0, -1}, "arrière"},  {{0, 0, 0}, ""},
        {{0.2, 0.95, -0.95}, "haut"},
    };
    for (const auto& c : cases) EXPECT_EQ(direction_name(c.v), c.word) << c.v[0] << " " << c.v[1] << " " << c.v[2];
}

// Bas and Haut span the width, so they are the ends when the length is at least the width; the 500
// × 500 case pins the tie. A NaN length fails that comparison and yields "Chant bas".
TEST(SideNames, ShortEdgesAreTheEnds) {
    const struct {
        PartSide side;
        double length;
        double width;
        const char* name;
    } cases[] = {
        {PartSide::Bas, 800, 300, "Bout gauche"},   {PartSide::Haut, 800, 300, "Bout droit"},
        {PartSide::Gauche, 800, 300, "Chant gauche"}, {PartSide::Droite, 800, 300, "Chant droit"},
        {PartSide::Gauche, 300, 800, "Bout gauche"},  {PartSide::Droite, 300, 800, "Bout droit"},
        {PartSide::Haut, 300, 800, "Chant haut"},     {PartSide::Bas, 300, 800, "Chant bas"},
        {PartSide::Bas, 500, 500, "Bout gauche"},     {PartSide::Haut, 500, 500, "Bout droit"},
        {PartSide::Face1, 300, 800, "Face 1"},        {PartSide::Face2, 800, 300, "Face 2"},
        {PartSide::Bas, std::nan(""), 300, "Chant bas"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(edge_or_end_name(c.side, c.length, c.width), c.name) << static_cast<int>(c.side) << " " << c.length;
}

// A cabinet of two side panels 600 apart standing on the floor, length
// upwards, the second axis running to the back.
CabinetBuild side_panels() {
    CabinetBuild cabinet;
    for (const double x : {0.0, 581.0}) {
        BuiltPart side = panel(x == 0 ? "1/joue-gauche" : "1/joue-droite", 720, 560);
        side.role = x == 0 ? PartRole::LeftSide : PartRole::RightSide;
        // Puts the two origins at x = 19 and x = 600; (0, 1, 0) × (0, 0, −1) = (−1, 0, 0) is the
        // normal of both panels.
        side.origin = {x + 19, 0, 560};
        side.length_axis = {0, 1, 0};
        side.width_axis = {0, 0, -1};
        cabinet.parts.push_back(side);
    }
    return cabinet;
}

TEST(PartOrientation, SidePanelFacesTheCabinetInsideOrOutside) {
    const CabinetBuild cabinet = side_panels();
    // Face 1's normal is −x: for the right panel it looks into the cabinet.
    const PartOrientation right = part_orientation(cabinet.parts[1], cabinet);
    EXPECT_EQ(right.edge_directions, (std::array<std::string, 4>{"haut", "bas", "avant", "arrière"}));
    EXPECT_EQ(right.face1_orientation, "vers l'intérieur du meuble (gauche)");
    // The left panel's face 1 looks away from the cabinet.
    EXPECT_EQ(part_orientation(cabinet.parts[0], cabinet).face1_orientation, "vers l'extérieur du meuble (gauche)");

    BuiltPart swapped = cabinet.parts[1];
    // Exchanging the axes reverses the cross product to +x, which leads out of the cabinet for the
    // right panel.
    std::swap(swapped.length_axis, swapped.width_axis);
    EXPECT_EQ(part_orientation(swapped, cabinet).face1_orientation, "vers l'extérieur du meuble (droite)");
}

TEST(PartOrientation, DoorsSpeakOfTheirVisibleSideAndLonePartsOfTheirDirection) {
    CabinetBuild cabinet = side_panels();
    BuiltPart door = panel("1/porte", 716, 596);
    door.role = PartRole::Door;
    door.origin = {2, 2, 562};
    door.length_axis = {0, 1, 0};
    door.width_axis = {-1, 0, 0};  // normal (0, 0, 1): towards the front, away from the cabinet
    cabinet.parts.push_back(door);
    EXPECT_EQ(part_orientation(door, cabinet).face1_orientation, "face vue (extérieur) (avant)");

    CabinetBuild alone;
    BuiltPart top = panel("9/plan", 1200, 600);
    top.length_axis = {1, 0, 0};
    top.width_axis = {0, 0, -1};  // normal (0, 1, 0)
    alone.parts.push_back(top);
    EXPECT_EQ(part_orientation(top, alone).face1_orientation, "tournée vers : haut");
    // The normal becomes (0, 0.707, 0.707), halfway between up and front, so no direction is
    // named.
    top.width_axis = {0, 0.7071068, -0.7071068};
    EXPECT_EQ(part_orientation(top, alone).face1_orientation, "");
}

}  // namespace vq::part_orientation_test
