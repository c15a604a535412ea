/*
 * Checks how built parts and cut list rows become machining records, one per part and machined
 * face, with names, numbering, sizes and typed operations. Small builders make a part, an item and
 * a row; `records_of` joins them and runs `part_machining_list`, and `face_operations` narrows the
 * result to one face of one part. Entries number their faces the other way round from records:
 * entry face 0 lands in the record of face 1, entry face 1 in that of face 0. The last test covers
 * the edge band names collected from rows.
 */
#include "export/machining/part_machining.h"

#include <gtest/gtest.h>

#include "format/language.h"
#include "i18n/translate.h"

namespace vq {
namespace part_machining_test {

// The 600 × 400 × 19 size matters to the expected values: a dowel at x = 600 lies on the far end,
// and one at y = 400 on the far side.
BuiltPart part(std::string id, std::vector<Machining> machining = {}) {
    BuiltPart p;
    p.id = std::move(id);
    p.label = "Pièce " + p.id;
    p.material = "Mélaminé blanc";
    p.length = 600;
    p.width = 400;
    p.thickness = 19;
    p.machining = std::move(machining);
    return p;
}

CabinetBuild item(std::string name, std::uint32_t id, std::vector<BuiltPart> parts) {
    CabinetBuild build;
    build.name = std::move(name);
    build.cabinet_id = id;
    build.parts = std::move(parts);
    return build;
}

CutListRow row(const CabinetBuild& item, std::string label, std::vector<std::string> ids, std::uint32_t mark) {
    CutListRow r;
    r.cabinet = item.name;
    r.name = std::move(label);
    r.part_ids = std::move(ids);
    // Counted from `r.part_ids`, since `ids` has been moved from by now.
    r.quantity = static_cast<std::uint32_t>(r.part_ids.size());
    r.mark = mark;
    return r;
}

// The records of one item whose parts each have a row of their own.
std::vector<PartMachining> records_of(const CabinetBuild& built) {
    std::vector<CutListRow> rows;
    std::uint32_t mark = 0;
    // Marks count from 1 in part order and end up in the record names: the second part, "Pièce
    // 1/b", gives "Pièce 1_b_2_f1".
    for (const BuiltPart& p : built.parts) rows.push_back(row(built, p.label, {p.id}, ++mark));
    return part_machining_list("Projet", std::span(&built, 1), rows);
}

// Returns the operations of the first record for `face`. A face without a record and a record
// without operations both give an empty list, so tests that must tell them apart look at the
// records themselves.
std::vector<MachiningOp> face_operations(const BuiltPart& p, std::uint8_t face) {
    const CabinetBuild built = item("Bas", 1, {p});
    for (PartMachining& r : records_of(built))
        if (r.face == face) return r.operations;
    return {};
}

// Every rectangle is 8 deep; `kind` selects the operation: 0 a groove, 1 and 2 a pocket, 3 a
// cut-out, which carries no depth.
AreaMachining area(std::uint8_t kind, double x, double y, double w, double h, std::uint8_t face = 0) {
    return {"Rainure", x, y, w, h, 8, kind, face};
}

TEST(PartMachiningList, RectangleEntriesBecomeGroovesPocketsAndCutOuts) {
    struct Case {
        AreaMachining entry;
        MachiningOp expected;
    };
    // A groove runs along the middle of the rectangle's longer side, and its width is the shorter
    // one. With x = 10, y = 100 and 600 × 8, the line lies at y = 100 + 8 / 2 = 104, from x = 10
    // to 610. Turned upright it lies at x = 10 + 4 = 14, and a square runs along x. Pockets and
    // cut-outs keep the four corners instead.
    const Case cases[] = {
        {area(0, 10, 100, 600, 8), {MachiningOp::Groove{"Rainure", {10, 104}, {610, 104}, 8, 8}}},
        {area(0, 10, 100, 8, 600), {MachiningOp::Groove{"Rainure", {14, 100}, {14, 700}, 8, 8}}},
        {area(0, 10, 100, 8, 8), {MachiningOp::Groove{"Rainure", {10, 104}, {18, 104}, 8, 8}}},
        {area(1, 0, 0, 20, 500), {MachiningOp::Pocket{"Rainure", {{0, 0}, {20, 0}, {20, 500}, {0, 500}}, 8}}},
        {area(2, 5, 5, 10, 10), {MachiningOp::Pocket{"Rainure", {{5, 5}, {15, 5}, {15, 15}, {5, 15}}, 8}}},
        {area(3, 5, 5, 10, 10), {MachiningOp::CutOut{"Rainure", {{5, 5}, {15, 5}, {15, 15}, {5, 15}}}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(face_operations(part("1/p", {c.entry}), 1), std::vector<MachiningOp>{c.expected});
    // Face 2, and neither face.
    EXPECT_EQ(face_operations(part("1/p", {area(0, 10, 100, 600, 8, 1)}), 0).size(), 1u);
    // Entry face 2 belongs to neither face, so its operation is dropped, yet the part keeps a
    // record: an empty one for face 0.
    const CabinetBuild neither = item("Bas", 1, {part("1/p", {area(0, 10, 100, 600, 8, 2)})});
    const std::vector<PartMachining> records = records_of(neither);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].face, 0);
    EXPECT_TRUE(records[0].operations.empty());
}

TEST(PartMachiningList, DrillingsAndThreeDimensionalEntries) {
    const Drilling face1{"Trou", 100, 50, 19, 8, 12, 0};
    const Drilling face2{"Trou", 100, 50, 0, 8, 12, 1};
    // Edge holes number the edges 0 at x = 0, 1 at x = length, 2 at y = 0 and 3 at y = width. The
    // position kept is the coordinate along that edge: y = 150 here, x = 300 for `side`.
    const Drilling end{"Tourillon", 0, 150, 9.5, 8, 30, 2};
    const Drilling side{"Tourillon", 300, 400, 9.5, 8, 30, 5};
    // Straight into the end at x = 600 with no tilt and no cutter, so it is reduced to an ordinary
    // hole in edge 1 at y = 120.
    AngledMachining plain{"Tourillon", 600, 120, 9.5, -1, 0, 0, 8, 0, 30, 0, true, false};
    AngledMachining slot = plain;
    // A cutter diameter alone keeps the entry in its three-dimensional form, although its
    // direction is still square to the edge.
    slot.cutter_diameter = 4;
    AngledMachining tilted{"Tourillon d'onglet", 10, 20, 5, 0.7071, 0, 0.7071, 8, 0, 8.5, 45, true, true};

    const std::vector<MachiningOp> hole = {{MachiningOp::Hole{"Trou", 100, 50, 8, 12}}};
    EXPECT_EQ(face_operations(part("1/p", {face1}), 1), hole);
    EXPECT_EQ(face_operations(part("1/p", {face2}), 0), hole);
    EXPECT_EQ(face_operations(part("1/p", {end, side, plain, slot, tilted}), 1),
              (std::vector<MachiningOp>{{MachiningOp::EdgeHole{"Tourillon", 0, 150, 9.5, 8, 30}},
                                        {MachiningOp::EdgeHole{"Tourillon", 3, 300, 9.5, 8, 30}},
                                        {MachiningOp::EdgeHole{"Tourillon", 1, 120, 9.5, 8, 30}},
                                        {MachiningOp::Inclined{"Tourillon", {600, 120, 9.5}, {-1, 0, 0}, 8, 4, 30, 0, false}},
                                        {MachiningOp::Inclined{"Tourillon d'onglet", {10, 20, 5}, {0.7071, 0, 0.7071}, 8,
                                                               0, 8.5, 45, true}}}));
}

TEST(PartMachiningList, RecordsPerFaceFaceTwoFirst) {
    const Drilling hole1{"Trou", 100, 50, 19, 8, 12, 0};
    const Drilling hole2{"Trou", 100, 50, 0, 8, 12, 1};
    const Drilling edge{"Tourillon", 0, 150, 9.5, 8, 30, 2};
    // Covers the three cases: holes in both faces give two records, edge drilling alone gives one
    // for face 1, and a part without machining still gives one for face 0.
    const CabinetBuild built = item("Bas", 1, {part("1/a", {hole1, hole2}), part("1/b", {edge}), part("1/c")});
    const std::vector<PartMachining> records = records_of(built);
    std::vector<std::pair<std::string, int>> faces;
    for (const PartMachining& r : records) faces.emplace_back(r.name, r.face);
    EXPECT_EQ(faces, (std::vector<std::pair<std::string, int>>{
                         {"Pièce 1_a_1_f0", 0}, {"Pièce 1_a_1_f1", 1}, {"Pièce 1_b_2_f1", 1}, {"Pièce 1_c_3_f0", 0}}));
}

TEST(PartMachiningList, RecordNamesAreFitForFiles) {
    BuiltPart p = part("1/p");
    // Holds the characters / " * < > : ? | and \, each of which becomes one underscore; spaces
    // stay. The 5 in the expected name is the mark of the fifth part.
    p.label = "Tablette 1/2 \"A*B\" <c>:d?e|f\\";
    const CabinetBuild built = item("Bas", 1, {part("1/a"), part("1/b"), part("1/c"), part("1/d"), p});
    EXPECT_EQ(records_of(built).back().name, "Tablette 1_2 _A_B_ _c__d_e_f__5_f0");
}

TEST(PartMachiningList, PieceLabelsOfGroupedRows) {
    const LanguageOverride french(Language::French);
    BuiltPart left = part("1/joue-gauche");
    left.label = "Joue gauche";
    BuiltPart right = part("1/joue-droite");
    right.label = "Joue droite";
    const CabinetBuild built = item("Bas 60", 7, {part("1/a"), part("1/c"), left, right, part("1/z")});
    // A row of several parts names each piece by the row's label and its place in the row. "1/b"
    // is not in the item, so it gives no record but still uses up place 2: the pieces are
    // Étagère_1 and Étagère_3, while the sequence goes on 1, 2. The row for both sides takes each
    // part's own label, and a row of one part gets no suffix.
    const std::vector<CutListRow> rows = {
        row(built, "Étagère", {"1/a", "1/b", "1/c"}, 1),
        row(built, std::string(translate("Joue [droite, gauche]", Language::French)), {"1/joue-gauche", "1/joue-droite"}, 2),
        row(built, "Fond", {"1/z"}, 3),
    };
    std::vector<std::pair<std::string, std::uint32_t>> pieces;
    for (const PartMachining& r : part_machining_list("Projet", std::span(&built, 1), rows)) {
        pieces.emplace_back(r.piece, r.sequence);
        EXPECT_EQ(r.item_number, 7u);
        EXPECT_EQ(r.cabinet, "Bas 60");
        EXPECT_EQ(r.project, "Projet");
    }
    EXPECT_EQ(pieces, (std::vector<std::pair<std::string, std::uint32_t>>{
                          {"Étagère_1", 1}, {"Étagère_3", 2}, {"Joue gauche", 3}, {"Joue droite", 4}, {"Fond", 5}}));
}

TEST(PartMachiningList, SequencesRunOnAcrossFreeItemsOnly) {
    // The first two items share a name and are told apart by their part ids. The sequence restarts
    // for each cabinet and for the plinth, but the free panels share one count that survives the
    // plinth between them: 1 to 3, then 4 and 5, then 6 for the item with an appliance id.
    const std::vector<CabinetBuild> items = {
        item("Bas", 1, {part("1/a"), part("1/b"), part("1/c")}),
        item("Bas", 2, {part("2/a"), part("2/b"), part("2/c")}),
        item("Panneaux simples", kFreeItemIdBase + 1, {part("f1/a"), part("f1/b"), part("f1/c")}),
        item("Plinthe", kPlinthIdBase + 4, {part("p4/a"), part("p4/b")}),
        item("Panneaux simples", kFreeItemIdBase + 2, {part("f2/a"), part("f2/b")}),
        item("Panneaux simples", kApplianceIdBase + 9, {part("d9/a")}),
    };
    std::vector<CutListRow> rows;
    std::uint32_t mark = 0;
    for (const CabinetBuild& built : items)
        for (const BuiltPart& p : built.parts) rows.push_back(row(built, p.id, {p.id}, ++mark));
    // An excluded row adds no record, even though its part exists and is listed elsewhere.
    rows.push_back(row(items[0], "Hors liste", {"1/a"}, 0));
    rows.back().excluded = true;
    std::vector<std::uint32_t> sequences;
    std::vector<std::uint32_t> row_numbers;
    for (const PartMachining& r : part_machining_list("P", items, rows)) {
        sequences.push_back(r.sequence);
        row_numbers.push_back(r.row_number);
    }
    EXPECT_EQ(sequences, (std::vector<std::uint32_t>{1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 4, 5, 6}));
    EXPECT_EQ(row_numbers, (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

TEST(PartMachiningList, SizesOversizeAndOriginShift) {
    BuiltPart plain = part("1/a");
    // Oversize is added once to each dimension, 600 + 2 and 400 + 2; the part with an outline
    // below has the same oversize but keeps its finished size.
    plain.cut_oversize = 2;
    BuiltPart shaped = part("1/b");
    shaped.outline = std::vector<std::pair<double, double>>{{0, 0}, {600, 0}, {600, 400}, {0, 400}};
    shaped.cut_oversize = 2;
    // The allowances shrink the board to 600 - 1 - 2 = 597 by 400 - 3 - 0.5 = 396.5. Positions
    // move by (2, 3), so the hole at (100, 50) goes to (98, 47). An edge hole moves only along its
    // edge: 150 - 3 = 147 and 300 - 2 = 298. The inclined entry at (1, 1) would fall at (-1, -2)
    // and is held at 0, 0.
    BuiltPart banded = part("1/c", {Drilling{"Trou", 100, 50, 19, 8, 12, 0},
                                    Drilling{"Tourillon", 0, 150, 9.5, 8, 30, 2},
                                    Drilling{"Tourillon", 300, 0, 9.5, 8, 30, 4},
                                    AngledMachining{"", 1, 1, 5, 0.7, 0.7, 0, 4, 60, 10, 45, false, true}});
    banded.band_allowance = {1, 2, 3, 0.5};  // haut, bas, gauche, droite
    const std::vector<PartMachining> records = records_of(item("Bas", 1, {plain, shaped, banded}));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(std::pair(records[0].length, records[0].width), std::pair(602.0, 402.0));
    EXPECT_EQ(std::pair(records[1].length, records[1].width), std::pair(600.0, 400.0));
    EXPECT_EQ(records[1].outline, (std::vector<Point2>{{0, 0}, {600, 0}, {600, 400}, {0, 400}}));
    EXPECT_FALSE(records[0].outline);
    // Less the band allowances; positions measured from the cut board's corner (2, 3).
    EXPECT_EQ(std::pair(records[2].length, records[2].width), std::pair(597.0, 396.5));
    EXPECT_EQ(records[2].operations,
              (std::vector<MachiningOp>{{MachiningOp::Hole{"Trou", 98, 47, 8, 12}},
                                        {MachiningOp::EdgeHole{"Tourillon", 0, 147, 9.5, 8, 30}},
                                        {MachiningOp::EdgeHole{"Tourillon", 2, 298, 9.5, 8, 30}},
                                        {MachiningOp::Inclined{"", {0, 0, 5}, {0.7, 0.7, 0}, 4, 60, 10, 45, true}}}));
}

TEST(PartMachiningList, OperationsSortedByKindKeepingTheirOrder) {
    const BuiltPart p = part("1/p", {area(0, 0, 10, 600, 8), Drilling{"Trou A", 1, 1, 19, 5, 5, 0}, area(2, 1, 1, 5, 5),
                                     Drilling{"Trou B", 2, 2, 19, 5, 5, 0}, area(3, 9, 9, 5, 5)});
    std::vector<std::string> order;
    // The variant index is put before the label because groove, pocket and cut-out are all called
    // "Rainure". The expected order is groove, pocket, holes, cut-out, which is not the order of
    // the indices.
    for (const MachiningOp& op : face_operations(p, 1)) order.push_back(std::to_string(op.value.index()) + operation_label(op));
    EXPECT_EQ(order, (std::vector<std::string>{"3Rainure", "4Rainure", "0Trou A", "0Trou B", "2Rainure"}));
}

TEST(PartMachiningList, UnnumberedRowsAndUnknownPartsGiveNothing) {
    const CabinetBuild built = item("Bas", 1, {part("1/a", {Drilling{"Trou", 1, 1, 19, 5, 5, 0}})});
    // Each row fails for one reason: this one is excluded, `other` names a different cabinet
    // although its part id exists here, and the last has the right cabinet but an unknown part id.
    CutListRow excluded = row(built, "A", {"1/a"}, 0);
    excluded.excluded = true;
    const CutListRow other = row(item("Haut", 2, {}), "A", {"1/a"}, 4);
    const std::vector<CutListRow> rows = {excluded, other, row(built, "A", {"2/x"}, 5)};
    EXPECT_TRUE(part_machining_list("P", std::span(&built, 1), rows).empty());
}

TEST(RowEdgeBandNames, RowByRowInEdgeOrderAbsentSkipped) {
    CutListRow a;
    // Repeated names are kept, within a row too: the second "Chant A" appears again in the result.
    a.edges = {"Chant A", std::nullopt, "Chant B", "Chant A"};
    CutListRow b;
    b.edges = {std::nullopt, "Chant C", std::nullopt, std::nullopt};
    const std::vector<CutListRow> rows = {a, b};
    EXPECT_EQ(row_edge_band_names(rows), (std::vector<std::string_view>{"Chant A", "Chant B", "Chant A", "Chant C"}));
}

}  // namespace part_machining_test
}  // namespace vq
