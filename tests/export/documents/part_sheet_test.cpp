#include "export/documents/part_sheet.h"

#include <gtest/gtest.h>

#include "model/materials.h"
#include "model/project.h"
#include "export/documents/sheet_fixtures.h"

namespace vq::part_sheet_test {

using namespace sheet_fixtures;

struct Workshop {
    Project project;
    std::vector<CabinetBuild> cabinets;
    std::vector<CutListRow> rows;
};

// Two cabinets, each with two shelves of one cut-list row.
Workshop two_cabinets() {
    Workshop w;
    w.project.name = "Cuisine Martin";
    for (int c = 1; c <= 2; ++c) {
        CabinetBuild cabinet;
        cabinet.name = "Bas " + std::to_string(c);
        cabinet.shelf_side_play = 1.5;
        for (int s = 1; s <= 2; ++s) {
            BuiltPart shelf = panel(std::to_string(c) + "/etagere" + std::to_string(s), 560, 540);
            shelf.label = "Étagère " + std::to_string(s);
            cabinet.parts.push_back(shelf);
        }
        w.cabinets.push_back(cabinet);
    }
    w.rows.push_back(row_of("Étagère", {"1/etagere1", "1/etagere2", "2/etagere1", "2/etagere2"}, 4));
    return w;
}

std::optional<PieceSheet> sheet_of(const Workshop& w, std::string_view id) {
    return build_piece_sheets(w.project, w.cabinets, w.rows, id);
}

// A row's holder is the first build holding any of its parts, whichever of
// them comes first in the row; a row none holds has the count of builds.
TEST(RowHolders, TheFirstBuildHoldingAnyOfTheRowsParts) {
    Workshop w = two_cabinets();
    w.cabinets.push_back(w.cabinets[0]);  // the same parts again, in a later build
    w.rows = {row_of("Étagère", {"2/etagere1", "1/etagere2"}, 1), row_of("Étagère", {"2/etagere2"}, 2),
              row_of("Absente", {"9/joue"}, 3), row_of("Vide", {}, 4)};
    EXPECT_EQ(row_holders(w.rows, w.cabinets), (std::vector<std::size_t>{0, 1, 3, 3}));
    EXPECT_EQ(row_holders(w.rows, {}), (std::vector<std::size_t>{0, 0, 0, 0}));
}

TEST(BuildPieceSheets, GroupsOnlyTheAskedPartsCabinetByMachining) {
    Workshop w = two_cabinets();
    auto sheet = sheet_of(w, "2/etagere2");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->part.id, "2/etagere2");
    EXPECT_EQ(sheet->info.quantity, 2u);
    EXPECT_FALSE(sheet->info.variant_note);
    EXPECT_EQ(sheet->info.mark_number, 4u);
    EXPECT_EQ(sheet->info.shelf_play, 1.5);
    EXPECT_EQ(sheet->info.project_text, "Cuisine Martin");
    EXPECT_EQ(sheet->info.date_text, "");

    // The same drillings listed in another order, and within 0.05 mm, keep one group.
    drill(w.cabinets[0].parts[0], 32, 37, 5, 12);
    drill(w.cabinets[0].parts[0], 500, 37, 5, 12);
    drill(w.cabinets[0].parts[1], 500.04, 37, 5, 12);
    drill(w.cabinets[0].parts[1], 32, 37, 5, 12);
    EXPECT_EQ(sheet_of(w, "1/etagere1")->info.quantity, 2u);

    // 32.06 is written 32.1: the parts part ways.
    std::get<Drilling>(w.cabinets[0].parts[1].machining[1]).u = 32.06;
    const auto split = sheet_of(w, "1/etagere2");
    ASSERT_TRUE(split);
    EXPECT_EQ(split->info.quantity, 1u);
    EXPECT_EQ(split->info.variant_note, "Étagère 2");
}

TEST(BuildPieceSheets, RepeatedOperationsCountWithTheirMultiplicity) {
    Workshop w = two_cabinets();
    drill(w.cabinets[0].parts[0], 32, 37, 5, 12);
    drill(w.cabinets[0].parts[0], 32, 37, 5, 12);
    drill(w.cabinets[0].parts[1], 32, 37, 5, 12);
    const auto groups = part_sheet_key(w.rows[0].part_ids, w.cabinets[0].parts);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0], MachiningGroup{&w.cabinets[0].parts[0]});
    EXPECT_EQ(groups[1], MachiningGroup{&w.cabinets[0].parts[1]});
    EXPECT_TRUE(part_sheet_key(std::vector<std::string>{}, w.cabinets[0].parts).empty());
}

TEST(BuildPieceSheets, FindsNothingForUnknownPartsAndExcludedRows) {
    Workshop w = two_cabinets();
    EXPECT_FALSE(sheet_of(w, "3/etagere1"));
    w.rows[0].excluded = true;
    EXPECT_FALSE(sheet_of(w, "1/etagere1"));
    w.rows.clear();
    EXPECT_FALSE(sheet_of(w, "1/etagere1"));
}

TEST(BuildPieceSheets, TakesTheSheetFieldsFromTheGroupsFirstPart) {
    Workshop w = two_cabinets();
    w.project.info.reference = "  2025-031  ";
    for (const auto& [name, thickness] : {std::pair{"ABS blanc 1mm", 1.0}, {"Chêne 2mm", 2.0}, {"Chêne 2mm", 3.0}}) {
        EdgeMaterial band;
        band.name = name;
        band.thickness = thickness;
        w.project.library.edges.push_back(band);
    }
    CabinetBuild& cabinet = w.cabinets[0];
    cabinet.parts[0].label = "Porte";
    cabinet.parts[0].hinge_side = 0;
    cabinet.parts[0].role = PartRole::MobileShelf;
    cabinet.parts[0].edges.haut = "Chêne 2mm";
    cabinet.parts[0].edges.droite = "Inconnu";
    BuiltPart third = cabinet.parts[0];
    third.id = "1/etagere3";
    third.hinge_side = 1;
    third.role = PartRole::FixedShelf;
    cabinet.parts.push_back(third);
    drill(cabinet.parts[1], 32, 37, 5, 12);
    w.rows[0].part_ids.push_back("1/etagere3");

    const auto sheet = sheet_of(w, "1/etagere3");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->part.id, "1/etagere3");
    EXPECT_EQ(sheet->part.hinge_side, 1);
    EXPECT_EQ(sheet->info.quantity, 2u);
    EXPECT_EQ(sheet->info.variant_note, "Porte, charnières à gauche");
    EXPECT_TRUE(sheet->info.is_mobile_shelf);
    EXPECT_EQ(sheet->info.project_text, "2025-031 — Cuisine Martin");
    EXPECT_EQ(sheet->info.edge_bands[0].band_name, "Chêne 2mm");
    EXPECT_EQ(sheet->info.edge_bands[0].band_thickness, 2);
    EXPECT_FALSE(sheet->info.edge_bands[1].band_name);
    EXPECT_EQ(sheet->info.edge_bands[3].band_name, "Inconnu");
    EXPECT_EQ(sheet->info.edge_bands[3].band_thickness, 0);

    w.project.info.reference = "   ";
    EXPECT_EQ(sheet_of(w, "1/etagere3")->info.project_text, "Cuisine Martin");
}

TEST(EdgeDirectionWord, FallsBackOnThePlainEdgeWord) {
    PieceSheetInfo info;
    info.edge_directions = {"haut", "", "avant", ""};
    EXPECT_EQ(edge_direction_word(info, PartSide::Haut), "haut");
    EXPECT_EQ(edge_direction_word(info, PartSide::Bas), "bas");
    EXPECT_EQ(edge_direction_word(info, PartSide::Gauche), "avant");
    EXPECT_EQ(edge_direction_word(info, PartSide::Droite), "droit");
}

TEST(ProjectPieceSheets, GivesEveryGroupOnceInPrintOrder) {
    Workshop w = two_cabinets();
    drill(w.cabinets[1].parts[0], 32, 37, 5, 12);
    // A second row listed first holds the second cabinet's second shelf.
    w.rows[0].part_ids.pop_back();
    w.rows.insert(w.rows.begin(), row_of("Étagère basse", {"2/etagere2"}, 3));
    w.rows.push_back(row_of("Exclue", {"1/etagere1"}, 0));
    w.rows.back().excluded = true;

    const auto sheets = project_piece_sheets(w.project, w.cabinets, w.rows);
    std::vector<std::pair<std::string, std::uint32_t>> seen;
    for (const PieceSheet& s : sheets) seen.emplace_back(s.part.id, s.info.quantity);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::uint32_t>>{
                        {"1/etagere1", 2}, {"2/etagere2", 1}, {"2/etagere1", 1}}));
    // Each sheet is the one the single-part builder gives for its part.
    for (const PieceSheet& s : sheets) {
        const auto single = sheet_of(w, s.part.id);
        ASSERT_TRUE(single);
        EXPECT_EQ(single->info.label, s.info.label);
        EXPECT_EQ(single->info.quantity, s.info.quantity);
        EXPECT_EQ(single->info.variant_note, s.info.variant_note);
        EXPECT_EQ(single->info.project_text, s.info.project_text);
    }
}

}  // namespace vq::part_sheet_test
