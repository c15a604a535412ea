/*
 * Checks the expansion of cut-list rows into single pieces and the count of pieces done at each
 * production step. A row gives one piece per copy, with a code made of cabinet number, mark and
 * copy number. That code is also the key under which the project stores a piece's progress, so the
 * listing can attach the saved state before the pieces are counted.
 */
#include "materials/piece_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq {
namespace piece_list_test {

// The fields of a cut-list row that the piece list reads.
struct Row {
    // A row names its cabinet by text; the number in the code is looked up among the project's
    // cabinets.
    std::string cabinet;
    std::string name;
    std::string material;
    std::vector<std::string> part_ids;
    double length = 600;
    double width = 300;
    double thickness = 19;
    std::uint32_t mark = 0;
    std::uint32_t quantity = 1;
    bool excluded = false;
};

Row row(std::string cabinet, std::uint32_t mark, std::uint32_t quantity, std::vector<std::string> labels = {}) {
    Row r;
    r.cabinet = std::move(cabinet);
    r.name = "Côté";
    r.material = "Mélaminé blanc 19mm";
    r.part_ids = std::move(labels);
    r.mark = mark;
    r.quantity = quantity;
    return r;
}

TEST(PieceList, CodesLabelsAndStates) {
    Project project;
    project.cabinets.resize(3);
    project.cabinets[0].id = 2;
    project.cabinets[0].name = "Bas";
    project.cabinets[1].id = 7;
    project.cabinets[1].name = "Haut";
    project.cabinets[2].id = 9;
    project.cabinets[2].name = "Haut";  // the later of two cabinets of one name gives the number
    // The flags run in step order: cut, edged, machined, assembled. This entry belongs to the
    // second copy of mark 5 in cabinet 2.
    project.suivi.pieces["M2-5-2"] = {true, false, true, false};
    project.suivi.pieces["M99-1-1"] = {true, true, true, true};  // no longer a piece: ignored
    Row excluded = row("Bas", 0, 2, {"x"});
    excluded.excluded = true;
    // The pieces number 3 + 4 + 1 = 8: the excluded row and the row of quantity 0 give none.
    // "Plinthe" is no cabinet of the project, so its code starts with M0.
    const std::vector<Row> rows = {row("Bas", 5, 3, {"a", "b"}), excluded, row("Haut", 6, 4, {"h"}),
                                   row("Plinthe", 7, 1), row("Bas", 8, 0, {"z"})};
    const std::vector<TrackedPiece> pieces = list_individual_pieces(project, rows);
    std::vector<std::string> labels;
    for (const TrackedPiece& p : pieces) labels.push_back(p.label);
    // piece_labels returns the codes, whereas the label field collected above holds the row's part
    // ids.
    EXPECT_EQ(piece_labels(pieces), (std::vector<std::string>{"M2-5-1", "M2-5-2", "M2-5-3", "M9-6-1", "M9-6-2", "M9-6-3",
                                               "M9-6-4", "M0-7-1"}));
    // Two labels for three copies: the third takes the first; one label serves every copy.
    EXPECT_EQ(labels, (std::vector<std::string>{"a", "b", "a", "h", "h", "h", "h", ""}));
    EXPECT_EQ(pieces[1].state, (EtatPiece{true, false, true, false}));
    EXPECT_EQ(pieces[0].state, EtatPiece{});
    EXPECT_EQ(pieces[0].cabinet, "Bas");
    EXPECT_EQ(pieces[0].material, "Mélaminé blanc 19mm");
    EXPECT_EQ(pieces[0].length, 600);

    const std::array<StepProgress, 4> progress = count_production_progress(pieces);
    // The single saved state that matches a piece gives one cut and one machined. The stale entry
    // has all four steps done but adds to no count.
    EXPECT_EQ(progress[0], (StepProgress{ProductionStep::Cut, 1, 8}));
    EXPECT_EQ(progress[1], (StepProgress{ProductionStep::Edged, 0, 8}));
    EXPECT_EQ(progress[2], (StepProgress{ProductionStep::Machined, 1, 8}));
    EXPECT_EQ(progress[3], (StepProgress{ProductionStep::Assembled, 0, 8}));
}

TEST(PieceList, ProgressStepsCountedApart) {
    // An empty list still gives all four steps, with a total of 0.
    EXPECT_EQ(count_production_progress({})[3], (StepProgress{ProductionStep::Assembled, 0, 0}));
    std::vector<TrackedPiece> pieces(24);
    pieces[3].state.debitee = true;
    pieces[5].state.montee = true;  // assembled without being marked cut
    const std::array<StepProgress, 4> progress = count_production_progress(pieces);
    EXPECT_EQ(progress[0].done, 1u);
    EXPECT_EQ(progress[0].total, 24u);
    // Being assembled does not imply the earlier steps: piece 5 counts here and not under cut,
    // which stays at 1 from piece 3.
    EXPECT_EQ(progress[3].done, 1u);
    EXPECT_EQ(progress[1].done, 0u);
}

}  // namespace piece_list_test
}  // namespace vq
