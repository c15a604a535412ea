// Production tracking: one step of one piece, the window's filter and header
// buttons, and the CSV text read back by Python's csv module.

#include "materials/production_tracking.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "format/language.h"

namespace vq {
namespace production_tracking_test {

// Material and sizes are fixed. The length of 1200.5 has both thousands and decimals, which the
// CSV test relies on.
TrackedPiece piece(std::string code, std::string cabinet, std::string name, EtatPiece state = {}) {
    TrackedPiece p;
    p.code = std::move(code);
    p.cabinet = std::move(cabinet);
    p.name = std::move(name);
    p.material = "Chêne";
    p.length = 1200.5;
    p.width = 600;
    p.thickness = 19;
    p.state = state;
    return p;
}

TEST(ProductionTracking, AnEntryLivesWhileOneStepIsDone) {
    Suivi suivi;
    set_piece_step(suivi, "M1-3-1", ProductionStep::Cut, true);
    ASSERT_EQ(suivi.pieces.size(), 1u);
    EXPECT_EQ(suivi.pieces.at("M1-3-1"), (EtatPiece{true, false, false, false}));
    // Setting one step leaves the others as they are, so the entry outlives the clearing of the
    // cut step that follows.
    set_piece_step(suivi, "M1-3-1", ProductionStep::Assembled, true);
    set_piece_step(suivi, "M1-3-1", ProductionStep::Cut, false);
    EXPECT_EQ(suivi.pieces.at("M1-3-1"), (EtatPiece{false, false, false, true}));
    // Clearing the last step done removes the entry, so the map holds no piece without progress.
    set_piece_step(suivi, "M1-3-1", ProductionStep::Assembled, false);
    EXPECT_TRUE(suivi.pieces.empty());
    set_piece_step(suivi, "M2-1-1", ProductionStep::Edged, false);  // nothing done: no entry made
    EXPECT_TRUE(suivi.pieces.empty());
}

TEST(ProductionTracking, FilterFoldsCaseAccentsAndHyphens) {
    const std::vector<TrackedPiece> pieces{piece("M1-3-1", "Bas 60", "Côté"), piece("M1-30-2", "Bas 60", "Fond"),
                                           piece("M2-1-1", "Colonne", "Étagère")};
    const auto codes = [&](std::string_view filter) {
        std::vector<std::string> out;
        for (const TrackedPiece& p : filter_tracked_pieces(pieces, filter)) out.push_back(p.code);
        return out;
    };
    // The filter compares text, not numbers, so "m1-3" also finds mark 30.
    EXPECT_EQ(codes("m1-3"), (std::vector<std::string>{"M1-3-1", "M1-30-2"}));
    // The match comes from the piece's name, as the code holds no such text.
    EXPECT_EQ(codes("ETAGERE"), std::vector<std::string>{"M2-1-1"});
    // A filter of blanks alone counts as no filter, and the list order is kept.
    EXPECT_EQ(codes("  "), (std::vector<std::string>{"M1-3-1", "M1-30-2", "M2-1-1"}));
    EXPECT_TRUE(codes("tiroir").empty());
}

TEST(ProductionTracking, HeaderButtonTicksAllUnlessAllAreDone) {
    const EtatPiece cut{true, false, false, false};
    const std::vector<TrackedPiece> all_cut{piece("A", "", "", cut), piece("B", "", "", cut)};
    const std::vector<TrackedPiece> one_left{piece("A", "", "", cut), piece("B", "", "")};
    // The value is what a press on the header button would set: false clears the step once every
    // piece has it.
    EXPECT_FALSE(header_step_value(all_cut, ProductionStep::Cut));
    EXPECT_TRUE(header_step_value(one_left, ProductionStep::Cut));
    EXPECT_TRUE(header_step_value(all_cut, ProductionStep::Edged));
    // With no pieces there is nothing to clear, so an empty list gives true rather than counting
    // as all done.
    EXPECT_TRUE(header_step_value({}, ProductionStep::Cut));
}

TEST(ProductionTracking, CsvTextReadBackByPython) {
    const LanguageOverride french(Language::French);
    const std::vector<TrackedPiece> pieces{piece("M1-1-1", "Bas \"60\"; gauche", "Côté", {true, false, true, false}),
                                           piece("M1-2-1", "Bas", "Fond")};
    const std::string text = tracking_csv_text(pieces);
    // Without pieces the header line is still written, with its line end.
    EXPECT_EQ(tracking_csv_text({}),
              "Code;Meuble;Pièce;Longueur;Largeur;Épaisseur;Matériau;Débitée;Chants plaqués;Usinée;Montée\n");
    // French numbers use a decimal comma and a no-break space, which is why the fields are split
    // by semicolons. Steps not done are empty fields, so the row keeps its eleven columns.
    EXPECT_NE(text.find("M1-2-1;Bas;Fond;1\u00A0200,5;600;19;Chêne;;;;\n"), std::string::npos) << text;

    // The process number in the name keeps test runs at the same time from sharing a file.
    const auto path = std::filesystem::temp_directory_path() / ("vq_tracking_" + std::to_string(::getpid()) + ".csv");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Python opens it. Binary mode keeps the line ends as written.
    std::ofstream(path, std::ios::binary) << text;
    ASSERT_TRUE(std::filesystem::exists("/usr/bin/python3")) << "python3 is missing";
    // The script sits in double quotes for the shell and the path in single quotes. It prints the
    // row and column counts, then the cabinet and the first three steps of the first piece.
    const std::string command =
        "/usr/bin/python3 -c \"import csv,sys; rows=list(csv.reader(open(sys.argv[1], encoding='utf-8', "
        "newline=''), delimiter=';')); print(len(rows), len(rows[0]), rows[1][1], rows[1][7], rows[1][8], "
        "rows[1][9], sep='|')\" '" +
        path.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[512] = {};
    const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, pipe);
    // The output is read before closing, because pclose waits for Python to end and returns its
    // status; anything but 0 means the script failed.
    EXPECT_EQ(::pclose(pipe), 0);
    std::filesystem::remove(path);
    // Three rows are the header and two pieces. The cabinet name holds quotes and a semicolon and
    // still comes back as one field.
    EXPECT_EQ(std::string(buffer, n), "3|11|Bas \"60\"; gauche|x||x\n");
}

}  // namespace production_tracking_test
}  // namespace vq
