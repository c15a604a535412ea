/*
 * Checks what is derived from the machining records of a part: the drillings in its edges, the
 * operations left to do by hand, and the warnings about dowel position, hole depth and wood left
 * between drillings. Small builders make records of one fixed part size, and the expected numbers
 * follow from that size. The texts are compared in French, so a test that reads them holds a
 * language override for its whole body.
 */
#include "export/machining/machining_checks.h"

#include <gtest/gtest.h>

#include "export/machining/edge_drillings.h"
#include "format/language.h"

namespace vq {
namespace machining_checks_test {

using Messages = std::vector<std::string>;

// The part is 600 x 400 x 19, so the middle of its thickness is 9.5, edge 1 lies at x = 600 and
// edge 3 at y = 400. The name joins piece, sequence and face, as in "Joue gauche_1_f1", which
// opens the expected messages.
PartMachining record(std::string cabinet, std::uint32_t sequence, std::uint8_t face, std::vector<MachiningOp> ops) {
    PartMachining r;
    r.cabinet = std::move(cabinet);
    r.piece = "Joue gauche";
    r.sequence = sequence;
    r.item_number = 1;
    r.face = face;
    r.name = r.piece + "_" + std::to_string(sequence) + "_f" + std::to_string(face);
    r.length = 600;
    r.width = 400;
    r.thickness = 19;
    r.operations = std::move(ops);
    return r;
}

MachiningOp biscuit(double angle) {
    return {MachiningOp::Inclined{"Lamelle d'assemblage n° 10", {0, 100, 9.5}, {1, 0, 0}, 4, 60, 10.5, angle, false}};
}

// The flag is handed in, not worked out from the angle: with the same 45.5° it selects either of
// two texts.
MachiningOp inclined_drilling(bool off_axis) {
    return {MachiningOp::Inclined{"Tourillon d'onglet Ø8×30", {0, 100, 9.5}, {0.7071, 0, 0.7071}, 8, 0, 8.5, 45.5,
                                  off_axis}};
}

// Depth comes before diameter here, the reverse of EdgeHole's own order, so that the diameter can
// default to 8. The spacing tests count on that default.
MachiningOp edge_hole(std::string label, std::uint8_t edge, double along, double height, double depth,
                      double diameter = 8) {
    return {MachiningOp::EdgeHole{std::move(label), edge, along, height, diameter, depth}};
}

TEST(EdgeDrillings, HeightsFromBothFacesAndDirections) {
    const PartMachining r = record("Bas", 1, 1,
                                   {edge_hole("A", 0, 100, 9.5, 30), {MachiningOp::Hole{"T", 1, 1, 5, 5}},
                                    edge_hole("B", 1, 100, 6, 30), edge_hole("C", 2, 100, 6, 30),
                                    edge_hole("D", 3, 100, 6, 30)});
    // The face hole between A and B is left out, so five operations give four drillings and B
    // moves up to index 1. B's height of 6 becomes 19 - 6 = 13 from face 1, while 9.5 is the same
    // from both faces.
    const std::vector<EdgeDrilling> drillings = part_edge_drillings(r);
    ASSERT_EQ(drillings.size(), 4u);
    EXPECT_EQ(drillings[0].height_from_face1, 9.5);
    EXPECT_EQ(drillings[1].height_from_face1, 13);
    // Each direction points into the wood from its edge. The distance along the edge is counted
    // from the part's origin, even on the far edges: 100 on edge 1 starts at (600, 100).
    const Point2 directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    const Point2 starts[] = {{0, 100}, {600, 100}, {100, 0}, {100, 400}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(drillings[i].direction, directions[i]);
        EXPECT_EQ(drillings[i].edge, i);
        EXPECT_EQ(edge_drilling_start(drillings[i], 600, 400), starts[i]);
    }
    EXPECT_EQ(drillings[1].label, "B");
    EXPECT_TRUE(part_edge_drillings(record("Bas", 1, 0, {{MachiningOp::Hole{"T", 1, 1, 5, 5}}})).empty());
}

TEST(ManualOperations, IdenticalOperationsOfOnePartMerge) {
    const LanguageOverride french(Language::French);
    const std::vector<PartMachining> records = {
        record("Bas", 1, 1, {biscuit(0), biscuit(0), biscuit(0), {MachiningOp::Hole{"T", 1, 1, 5, 5}}}),
        record("Bas", 2, 1, {biscuit(45), inclined_drilling(true), inclined_drilling(false)}),
        record("Haut", 1, 1, {}),
    };
    // Three equal biscuits make one entry with a count of 3; the tilted biscuit and the two
    // drillings add one each. The face hole and the part without operations add none.
    const std::vector<ManualOperation> entries = manual_operations(records);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0], (ManualOperation{"Bas", "Joue gauche",
                                           "Joue gauche_1_f1 : rainure de lamelle de jonction, axe horizontal : à la lamelleuse",
                                           3, 1}));
    EXPECT_EQ(entries[1].operation, "Joue gauche_2_f1 : rainure de lamelle de jonction en biais : à la lamelleuse");
    EXPECT_EQ(entries[1].number, 2u);
    // The two drillings share label and angle but not the off-axis flag, so they stay separate
    // entries.
    EXPECT_EQ(entries[2].operation, "Joue gauche_2_f1 : Tourillon d'onglet Ø8×30 incliné à 45,5° (plus de 30° hors axe "
                                    "des broches) : perçage manuel au gabarit");
    EXPECT_EQ(entries[3].operation,
              "Joue gauche_2_f1 : Tourillon d'onglet Ø8×30 incliné à 45,5° : usinage incliné à faire à la main");
    EXPECT_TRUE(manual_operations(std::vector{record("Bas", 1, 1, {{MachiningOp::Hole{"T", 1, 1, 5, 5}}})}).empty());
}

TEST(DrillingChecks, DowelsOffTheMiddleOfTheThickness) {
    const LanguageOverride french(Language::French);
    EXPECT_EQ(drilling_checks(std::vector{record("Bas", 1, 1, {edge_hole("Tourillon Ø8", 0, 100, 9.5, 30)})}), Messages{});
    // The record's 9.6 is reported as 19 - 9.6 = 9.4 from face 1, so an offset of 0.1 mm is enough
    // for a warning.
    EXPECT_EQ(drilling_checks(std::vector{record("Bas", 1, 1, {edge_hole("Tourillon Ø8", 0, 100, 9.6, 30)})}),
              (Messages{"Joue gauche_1_f1 : Tourillon Ø8 percé à 9,4 mm de la face 1 au lieu de 9,5 mm (milieu de "
                        "l'épaisseur) : recentrez le tourillon."}));
    // Only the label tells a dowel from a screw: the same height of 3 passes for "Vis" and is
    // reported for "TOURILLON", whatever the case of the letters.
    EXPECT_EQ(drilling_checks(std::vector{record("Bas", 1, 1, {edge_hole("Vis", 0, 100, 3, 30)})}), Messages{});
    EXPECT_EQ(drilling_checks(std::vector{record("Bas", 1, 1, {edge_hole("grand TOURILLON", 0, 100, 3, 30)})}).size(), 1u);
}

TEST(DrillingChecks, EdgeHolesNoDeeperThanThePart) {
    const LanguageOverride french(Language::French);
    struct Case {
        std::uint8_t edge;
        double depth;
        bool alert;
    };
    // Edges 0 and 1 are drilled along the length of 600, edges 2 and 3 along the width of 400. A
    // depth equal to that size already alerts. The label and the centred height keep the dowel
    // check out of the count.
    for (const Case& c : {Case{0, 600, true}, {1, 599, false}, {2, 400, true}, {3, 399.9, false}, {3, 450, true}}) {
        const Messages found =
            drilling_checks(std::vector{record("Bas", 1, 1, {edge_hole("Vis", c.edge, 50, 9.5, c.depth)})});
        EXPECT_EQ(found.size(), c.alert ? 1u : 0u) << int(c.edge) << " " << c.depth;
    }
    EXPECT_EQ(drilling_checks(std::vector{record("Bas", 1, 1, {edge_hole("Vis", 0, 50, 9.5, 600)})}),
              (Messages{"Joue gauche_1_f1 : Vis profond de 600 mm pour une pièce de 600 mm dans l'axe : réduisez la "
                        "profondeur."}));
}

TEST(DrillingChecks, MaterialLeftBetweenDrillings) {
    const LanguageOverride french(Language::French);
    // The gap is between centres. Two radii of 4 take 8 of it, so 9 leaves exactly 1 mm, which
    // passes, and 8.9 leaves 0.9.
    const auto two_edge_holes = [](double gap) {
        return std::vector{record("Bas", 1, 1, {edge_hole("A", 0, 100, 9.5, 30), edge_hole("B", 0, 100 + gap, 9.5, 30)})};
    };
    EXPECT_EQ(drilling_checks(two_edge_holes(9)), Messages{});
    EXPECT_EQ(drilling_checks(two_edge_holes(8.9)),
              (Messages{"Joue gauche_1 : « A » et « B » à 0,9 mm l'un de l'autre (minimum 1 mm de matière) : décalez "
                        "l'un des deux perçages."}));
    // A face hole reaching into an edge hole leaves nothing.
    const std::vector<PartMachining> reaching = {
        record("Bas", 1, 0, {{MachiningOp::Hole{"Trou", 10, 100, 8, 12}}}),
        record("Bas", 1, 1, {edge_hole("A", 0, 100, 9.5, 30)}),
    };
    // The two records are two faces of one part, so their drillings are compared together. The
    // edge hole runs from x = 0 to 30 at y = 100, and the face hole meets it at x = 10.
    const Messages found = drilling_checks(reaching);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("« Trou » et « A » à 0 mm"), std::string::npos) << found[0];
    // Two face holes are never compared; a drilling seen twice is one drilling.
    EXPECT_EQ(drilling_checks(std::vector{record("Bas", 1, 0, {{MachiningOp::Hole{"T", 10, 10, 8, 12}}}),
                                          record("Bas", 1, 1, {{MachiningOp::Hole{"T", 10, 10, 8, 12}}})}),
              Messages{});
    // Sharing a label and starting 0.2 mm apart, the face hole and the edge hole count as one
    // drilling.
    EXPECT_EQ(drilling_checks(std::vector{record("Bas", 1, 1, {{MachiningOp::Hole{"A", 0.2, 100, 8, 12}},
                                                                edge_hole("A", 0, 100, 18, 30)})}),
              Messages{});
    // Two screws of one kind from the two ends of a short part run into
    // each other: two drillings, however alike.
    PartMachining short_top =
        record("Bas", 1, 1, {edge_hole("Vis", 0, 44.55, 9.5, 40), edge_hole("Vis", 1, 44.55, 9.5, 40)});
    // Two depths of 40 overlap in a length of 62, and the distance is given as 0, not as a
    // negative number. Each depth is still below 62, so no depth warning joins the single message
    // expected.
    short_top.length = 62;
    const Messages meeting = drilling_checks(std::vector{short_top});
    ASSERT_EQ(meeting.size(), 1u);
    EXPECT_NE(meeting[0].find("« Vis » et « Vis » à 0 mm"), std::string::npos) << meeting[0];
    short_top.length = 100;  // 20 mm of wood between them
    EXPECT_EQ(drilling_checks(std::vector{short_top}), Messages{});
}

TEST(DrillingChecks, SortedAndListedOnce) {
    const LanguageOverride french(Language::French);
    std::vector<PartMachining> records;
    records.push_back(record("Bas", 2, 1, {edge_hole("Vis", 0, 50, 9.5, 600)}));
    records.push_back(record("Bas", 1, 0, {}));
    // Both holes give the same text, since the depth message does not say where along the edge a
    // hole lies, and it is listed once. At 250 mm apart they raise no spacing warning.
    records.push_back(record("Bas", 1, 1, {edge_hole("Vis", 0, 50, 9.5, 600), edge_hole("Vis", 0, 300, 9.5, 600)}));
    const Messages found = drilling_checks(records);
    // Part 2 was recorded first, yet its message comes second: the order is that of the texts, not
    // of the records.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_LT(found[0], found[1]);
    EXPECT_EQ(found[0].substr(0, 16), "Joue gauche_1_f1");
    EXPECT_EQ(found[1].substr(0, 16), "Joue gauche_2_f1");
}

}  // namespace machining_checks_test
}  // namespace vq
