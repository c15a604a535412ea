// The cutting-plan views without a window: the sheet view steps through the
// same saw cuts, in the same order and with the same words, as the cutting
// plans' document, and the summary's figures and lines.

#include "app/state/cutting_plan_views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

#include "app/session/project_files.h"
#include "app/state/app.h"
#include "app/state/nesting_job.h"
#include "export/documents/cutting_plan_pages.h"
#include "export/pdf/content_runs.h"
#include "export/pdf/document.h"
#include "format/language.h"
#include "format/text_ops.h"
#include "nesting/saw_instructions.h"
#include "platform/test_environment.h"
#include "templates/cabinet_templates.h"

namespace vq {
namespace cutting_plan_views_test {

using vq::test::ScopedEnvironment;
using vq::test::ScratchFolder;

// One row of a saw-cut table read back from a page: the cut's number, the
// saw setting cell and the finished pieces, wrapped lines joined by spaces.
struct TableRow {
    // Only two cells are kept. The cut's number is not stored, because a row's place in its table
    // stands for it: cut k is row k - 1.
    std::string setting;
    std::string pieces;
};

// The saw-cut tables of the document, one per sheet page; a table that runs
// on to the next page (its first row not numbered 1 there) is joined up.
std::vector<std::vector<TableRow>> saw_tables(const pdf::PdfDocument& document) {
    std::vector<std::vector<TableRow>> tables;
    // The page still being written is held in document.current and not in document.pages, so it is
    // added last to keep reading order. Without it the last table would be lost.
    std::vector<const pdf::PdfPage*> pages;
    for (const pdf::PdfPage& page : document.pages) pages.push_back(&page);
    if (document.page_open) pages.push_back(&document.current);
    for (const pdf::PdfPage* page : pages) {
        const auto runs = content_runs::text_runs(page->content);
        // A page counts as a sheet page when it has a text run that is exactly the French heading
        // "Coupe", so the document must be written in French. Pages without it are skipped.
        const auto header = std::find_if(runs.begin(), runs.end(), [](const auto& r) { return r.text == "Coupe"; });
        if (header == runs.end()) continue;
        // Columns from the left margin: 40, 110, 220 and 294 points wide.
        const double margin = 36;
        // With those widths the columns start at x = 36, 76, 186 and 406. These are the limits
        // tested below as margin, margin + 40, margin + 150 and margin + 370.
        std::vector<std::pair<double, std::string>> starts;  // baseline and number of each row
        for (const auto& r : runs) {
            // PDF heights grow upwards, so a smaller y is lower on the page. A row begins at a run
            // of digits alone, below the heading and in the first column.
            if (r.y < header->y && r.x < margin + 40 && !r.text.empty() &&
                std::all_of(r.text.begin(), r.text.end(), [](char c) { return c >= '0' && c <= '9'; }))
                starts.emplace_back(r.y, r.text);
        }
        // Highest baseline first, so that index 0 is the top row and the search for a run's row
        // can rely on falling values.
        std::sort(starts.begin(), starts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<TableRow> table(starts.size());
        for (const auto& r : runs) {
            // Leaves out the heading line with what is above it, and the first two columns, whose
            // text is not compared.
            if (r.y >= header->y || r.x < margin + 150) continue;
            // The row is the last one whose baseline is at or above the run.
            std::size_t index = starts.size();
            // With rows starting at 500 and 470, a wrapped line at 485 goes to row 0, since 470 is
            // already below it. The 0.01 keeps a run on the row's own baseline in that row despite
            // rounding.
            for (std::size_t i = 0; i < starts.size(); ++i) {
                if (starts[i].first + 0.01 >= r.y) index = i;
            }
            // No row starts at or above this run: it lies between the heading and the first row,
            // or the table has no rows.
            if (index == starts.size()) continue;
            std::string& cell = r.x < margin + 370 ? table[index].setting : table[index].pieces;
            if (!cell.empty()) cell += " ";
            cell += r.text;
        }
        // A table whose first row is numbered, say, 14 continues the one before. A heading with no
        // rows under it still adds an empty table, so that a sheet without cuts keeps its place in
        // the count.
        if (!starts.empty() && starts.front().second != "1" && !tables.empty()) {
            tables.back().insert(tables.back().end(), table.begin(), table.end());
        } else {
            tables.push_back(std::move(table));
        }
    }
    return tables;
}

class CuttingPlanViews : public ::testing::Test {
protected:
    // Runs before each test body, so an App created there already finds LOCALAPPDATA pointing into
    // the scratch folder. Members are destroyed in reverse order, so the environment goes before
    // the folder it refers to.
    void SetUp() override { environment.set("LOCALAPPDATA", scratch.path().string()); }
    ScratchFolder scratch{"cutting_plan_views"};
    ScopedEnvironment environment;
    LanguageOverride french{Language::French};
};

TEST_F(CuttingPlanViews, TheSheetViewFollowsTheSawSequenceOfThePlans) {
    // Each direction gets a new App, so no position or result carries over from the previous turn.
    for (const SawDirection saw : {SawDirection::Verticale, SawDirection::Horizontale}) {
        App app;
        Project project = new_project_document("Cuisine", MarketRegion::France);
        for (std::uint32_t i = 0; i < 4; ++i) {
            project.cabinets.push_back(
                cabinet_from_template(CabinetTemplate::base_doors, i + 1, "Bas " + std::to_string(i + 1),
                                      400 + 100.0 * i, 720, 560, 100));
            project.cabinets.back().placement.position = {700.0 * i, 0, 0};
        }
        project.nesting.effort = 1;
        project.nesting.scie = saw;
        replace_open_project(app, std::move(project), std::nullopt, "");
        spawn_nesting_job(app, 0);
        const auto start = std::chrono::steady_clock::now();
        // The job has ended once polling leaves app.nesting_job empty. The 30 second limit keeps a
        // stuck job from hanging the test; the assertion after the loop then fails if there is no
        // result.
        while (app.nesting_job && std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
            poll_nesting_job(app);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(app.nesting_result);
        // This refers into the app's own result, so nothing below may replace that result while
        // plans is in use.
        const std::vector<NestingResult>& plans = *app.nesting_result;

        pdf::PdfDocument document = pdf::pdf_new_document("", "", pdf::a4_long_side, pdf::a4_short_side, "", "");
        cutting_plan_pages(document, plans, app.project.nesting);
        const auto tables = saw_tables(document);

        // Walk every material and layout of the view, cut after cut.
        std::size_t table = 0;
        // The table index runs on across materials and is not reset: if the first material has 3
        // layouts, the second starts at table 3. The count of cuts shows at the end that the walk
        // really compared something.
        std::size_t cuts_seen = 0;
        for (std::size_t group = 0; group < plans.size(); ++group) {
            app.plan_group = group;
            for (std::size_t layout = 0; layout < plans[group].sheets.size(); ++layout, ++table) {
                show_layout(app, layout);
                auto frame = sheet_view_frame(app);
                ASSERT_TRUE(frame);
                ASSERT_LT(table, tables.size());
                const std::vector<TableRow>& rows = tables[table];
                // Must stop the test on a mismatch, because rows is indexed by cut number below.
                ASSERT_EQ(frame->cuts.size(), rows.size()) << "material " << group << " layout " << layout;
                EXPECT_FALSE(frame->previous_cut);
                // Position 0 is before the first cut, and position k makes cuts[k - 1] the current
                // one. The assertion on frame->cut also ends the loop if a step fails to advance,
                // which would otherwise repeat until k ran past the cuts.
                for (std::size_t k = 1; frame->next_cut; ++k) {
                    show_cut(app, frame->cut + 1);
                    frame = sheet_view_frame(app);
                    ASSERT_EQ(frame->cut, k);
                    const SawCut& cut = frame->cuts[k - 1];
                    EXPECT_EQ(cut.number, k);
                    // The view's words are the document's: description, advice, pieces.
                    const TableRow& row = rows[k - 1];
                    // The cell opens with the description and the advice follows, hence a prefix
                    // test here and searches below. Wrapped lines were joined by single spaces, so
                    // the sentences match again whole.
                    EXPECT_TRUE(row.setting.starts_with(describe_saw_cut(cut))) << row.setting;
                    EXPECT_NE(frame->cut_text.find(describe_saw_cut(cut) + "."), std::string::npos);
                    for (const std::string& advice : saw_cut_handling_advice(cut, plans[group].mass_per_m2)) {
                        EXPECT_NE(row.setting.find(advice), std::string::npos) << row.setting;
                        EXPECT_NE(frame->cut_text.find(advice), std::string::npos) << frame->cut_text;
                    }
                    EXPECT_EQ(row.pieces, join_with_separator(cut.part_labels, ", "));
                    if (!cut.part_labels.empty()) {
                        EXPECT_TRUE(frame->cut_text.ends_with("Pièces finies : " + row.pieces + "."));
                    }
                    ++cuts_seen;
                }
                EXPECT_FALSE(frame->next_cut);
                // A layout without cuts never enters the loop and has no neighbour on either side.
                EXPECT_TRUE(frame->previous_cut || frame->cuts.empty());
            }
        }
        // The walk must use up the tables: a document with more tables than the view has layouts
        // fails here.
        EXPECT_EQ(table, tables.size());
        EXPECT_GT(cuts_seen, 5u);
    }
}

TEST_F(CuttingPlanViews, PositionsAreClampedForDisplayAndTheCutStoredBack) {
    App app;
    EXPECT_FALSE(sheet_view_frame(app));
    NestingResult plan;
    plan.material = "Chêne";
    plan.sheet_length = 2800;
    plan.sheet_width = 2070;
    plan.usable_length = plan.usable_width = 2000;
    const PlacedPart part{"1", "Bas", "Côté", 10, 10, 700, 500, 0, 1, false};
    plan.sheets = {SheetPlan{{{part}, {}}, 3}, SheetPlan{{{part, part}, {}}, 1}};
    NestingResult empty = plan;
    empty.material = "Verre";
    empty.sheets.clear();
    app.nesting_result = std::vector<NestingResult>{plan, empty};

    // Both positions are past the end: there are two layouts, so 9 shows as index 1, and 99
    // becomes the number of cuts.
    app.plan_index = 9;
    app.cut_index = 99;
    auto frame = sheet_view_frame(app);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->layout, 1u);
    EXPECT_EQ(frame->title, "Chêne — plan 2/2 — 2\u00A0800 × 2\u00A0070 mm");
    EXPECT_TRUE(frame->previous_layout);
    EXPECT_FALSE(frame->next_layout);
    EXPECT_EQ(frame->cut, frame->cuts.size());
    EXPECT_EQ(app.cut_index, frame->cuts.size());
    EXPECT_EQ(app.plan_index, 9u);  // the layout position is only clamped for display

    show_layout(app, 0);
    frame = sheet_view_frame(app);
    // The cut is back at 0 because show_layout resets it; the count stored for the other layout
    // does not carry over. The note on identical sheets comes from the 3 given to this layout and
    // is absent for the one made once.
    EXPECT_EQ(frame->title, "Chêne — plan 1/2 (× 3 panneaux identiques) — 2\u00A0800 × 2\u00A0070 mm");
    EXPECT_EQ(frame->cut, 0u);
    EXPECT_EQ(frame->cut_text, std::to_string(frame->cuts.size()) +
                                   " coupes à faire : cliquez « Coupe suivante » pour les suivre une à une.");

    app.plan_group = 5;  // beyond the list: the last material, without sheets
    frame = sheet_view_frame(app);
    EXPECT_EQ(frame->layout_count, 0u);
    EXPECT_EQ(frame->title, "Aucun panneau pour ce matériau.");
    EXPECT_TRUE(frame->cuts.empty());
}

TEST(CuttingPlanSummary, FiguresAndLines) {
    const LanguageOverride french(Language::French);
    NestingResult plan;
    plan.material = "Chêne";
    plan.sheet_length = 2000;
    plan.sheet_width = 1000;
    plan.usable_length = 2000;
    plan.usable_width = 1000;
    plan.price_per_m2 = 10;
    // 4.5 sheets' worth of usable area over 5 sheets.
    const PlacedPart big{"1", "Bas", "Côté", 0, 0, 2000, 900, 0, 1, false};
    const PlacedPart rotated{"2", "Bas", "Dos", 0, 900, 600, 100, 1, 2, true};
    plan.sheets = {SheetPlan{{{big, rotated}, {}}, 4}, SheetPlan{{{PlacedPart{"3", "Haut", "Fond", 0, 0, 1000, 400,
                                                                           2, 3, false}},
                                                               {}},
                                                              1}};
    // 4 × (1.8 + 0.06) + 0.4 = 7.84 m² over 5 × 2 m² usable: 3.92 → bound 4.
    EXPECT_EQ(theoretical_bound(plan), 4u);
    EXPECT_NEAR(plan_fill(plan), 78.4, 1e-9);
    // 5 sheets of 2 m² at 10 per m² cost 100, or 10000 cents. Whole sheets are charged, not the
    // area of the pieces.
    EXPECT_EQ(plan_cost_cents(plan), 10000);
    plan.sheets[1].layout.parts[0].length = 2000;
    // 4 × 1.86 + 2 × 0.28 = 8 m², divided by 2 m² gives 4. Rounding up must not let a tiny
    // floating-point excess turn this into 5.
    plan.sheets[1].layout.parts[0].width = 280;  // exactly 4 sheets' worth: still 4
    EXPECT_EQ(theoretical_bound(plan), 4u);
    plan.sheets[1].layout.parts[0].width = 1000;
    // The last piece now covers 2 m²: 9.44 / 2 = 4.72, rounded up to 5.
    EXPECT_EQ(theoretical_bound(plan), 5u);
    NestingResult nothing;
    EXPECT_EQ(theoretical_bound(nothing), 0u);
    EXPECT_EQ(plan_fill(nothing), 0);
    EXPECT_FALSE(summary_notices(nothing).optimal);  // a bound of 0 is never optimal

    // 9.44 m² on 5 sheets: bound 5 reached, and cut short by time, both shown.
    plan.time_limited = true;
    EXPECT_EQ(fill_line(plan), "Remplissage global : 94 % · borne théorique : 5 panneau(x) pour 5 obtenu(s)");
    const SummaryNotices notices = summary_notices(plan);
    EXPECT_TRUE(notices.optimal);
    EXPECT_TRUE(notices.time_limited);
    // The usable area becomes 4 m², and 9.44 / 4 = 2.36 rounds up to 3. The length is put back
    // afterwards because the percentages below depend on it.
    plan.usable_length = 4000;  // a bound of 3 for 5 sheets
    EXPECT_FALSE(summary_notices(plan).optimal);
    plan.usable_length = 2000;
    EXPECT_TRUE(unplaced_lines(plan).empty());
    plan.unplaced = {UnplacedPart{"Colonne", "Côté", "trop grande", 2400.04, 599.95, 7}};
    EXPECT_EQ(unplaced_lines(plan), (std::vector<std::string>{"1 pièce(s) impossible(s) à placer :",
                                                              "• Colonne n°7 Côté (2 400 × 600 mm) : trop grande"}));
    // The nesting's reasons are stored in French, their sizes filled in.
    plan.unplaced = {
        UnplacedPart{"Colonne", "Côté", "le rognage dépasse la taille du panneau", 900, 600, 1},
        UnplacedPart{"Colonne", "Côté", "plus grande que le panneau utile (2780 × 2050 mm)", 800, 500, 2},
        UnplacedPart{"Colonne", "Côté", "ne tient pas dans le panneau utile (2780 × 2050 mm) avec son sens de fil", 700,
                     500, 3}};
    {
        // The overrides stack: German covers English, and the end of this block brings back the
        // French that the later lines expect. Only the reason is translated; the names of cabinet
        // and piece stay as entered.
        LanguageOverride english(Language::English);
        EXPECT_EQ(unplaced_lines(plan),
                  (std::vector<std::string>{
                      "3 part(s) cannot be placed:",
                      "• Colonne no. 1 Côté (900 × 600 mm): the trim exceeds the size of the board",
                      "• Colonne no. 2 Côté (800 × 500 mm): larger than the usable board (2780 × 2050 mm)",
                      "• Colonne no. 3 Côté (700 × 500 mm): does not fit on the usable board (2780 × "
                      "2050 mm) with its grain"}));
        LanguageOverride german(Language::German);
        EXPECT_EQ(unplaced_lines(plan)[3],
                  "• Colonne Nr. 3 Côté (700 × 500 mm): passt mit ihrer Maserung nicht auf die nutzbare Platte (2780 × "
                  "2050 mm)");
    }
    plan.unplaced = {UnplacedPart{"Colonne", "Côté", "trop grande", 2400.04, 599.95, 7}};

    // 1.86 of 2 m² is 93 %. The factor appears for the layout cut 4 times and is left out for the
    // one cut once.
    EXPECT_EQ(plan_line(plan, 0), "Plan 1 — 2 pièces, 93 %  × 4");
    EXPECT_EQ(plan_line(plan, 1), "Plan 2 — 1 pièces, 100 %");
    const auto rows = synthesis_rows(std::vector<NestingResult>{plan, plan}, Currency::Eur);
    // One row for each plan and then the total, which adds the sheets: 5 + 5 = 10.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][1], "5  (2\u00A0000 × 1\u00A0000)");
    EXPECT_EQ(rows[2][0], "Total");
    EXPECT_EQ(rows[2][1], "10");

    const auto pieces = displayed_plan_pieces(plan.sheets[0].layout);
    ASSERT_EQ(pieces.size(), 2u);
    // The piece lies 600 × 100 on the sheet. As it is rotated, its sizes are swapped back to 100 ×
    // 600 and the sign is added.
    EXPECT_EQ(pieces[1], (std::vector<std::string>{"2", "Bas — Dos", "100 × 600 ⟳"}));

    // Both this cut and the next have an upper part, but only one lift is counted: level 0 does
    // not count as a lift. The upper part is 2 m × 0.5 m = 1 m², which at 12 kg per m² weighs 12
    // kg.
    SawCut trim;
    trim.level = 0;
    trim.upper_part = std::pair{2000.0, 500.0};
    SawCut lift;
    lift.level = 1;
    lift.upper_part = std::pair{2000.0, 500.0};
    SawCut back;
    back.level = 2;
    back.put_back = true;
    const std::vector<SawCut> cuts{trim, lift, back};
    EXPECT_EQ(cut_statistics_line(cuts, 12), "Coupes : 3 · levages : 1 · reprises : 1 · le plus lourd : environ 12 kg.");
}

TEST(CuttingPlanViewColours, PiecesOfARowShareTheirColour) {
    // These three colours share the highest channel F6 and the lowest CB, so they differ in hue
    // while staying equally pale.
    EXPECT_EQ(piece_colour(0), 0xF6CBCBu);
    EXPECT_EQ(piece_colour(1), 0xCBD9F6u);
    EXPECT_EQ(piece_colour(2), 0xE5F6CBu);
    EXPECT_EQ(tenth_mm_text(599.95), "600");
    // Rounding to a tenth gives a negative zero here, which must be shown without its sign.
    EXPECT_EQ(tenth_mm_text(-0.04), "0");
}

}  // namespace cutting_plan_views_test
}  // namespace vq
