/*
 * Checks the page that draws one sheet layout: its scale, title, part and offcut labels, parts
 * table, numbered saw cuts and legend. Most tests lay out parts on a 700 × 380 mm sheet, render
 * the page in memory and look up text runs by content, font, size and position in the PDF stream.
 * At that size one millimetre is one point, so the expected positions can be added up by hand from
 * the page margins and the part's own coordinates. The scale and the fill colours are also tested
 * as plain functions.
 */
#include "export/documents/cutting_plan_sheet_page.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "export/documents/plan_fixtures.h"
#include "export/pdf/content_runs.h"
#include "export/pdf/pdf_readers.h"
#include "nesting/saw_cut.h"

namespace vq {

namespace cutting_plan_sheet_page_test {

// A 700 × 380 mm sheet is drawn at exactly one point per millimetre.
NestingResult plan_700_by_380(bool trimmed = false) {
    // With trimmed set the plan has a 10 mm border to trim, otherwise none. The scale depends on
    // the length and width alone, so it stays at one point per millimetre either way.
    NestingResult plan = plan_fixtures::sheet_plan("Mélaminé blanc", 700, 380, trimmed ? 10 : 0);
    plan.mass_per_m2 = 12;
    return plan;
}

// The document starts in portrait, yet the tests count heights down from 595.28: the sheet page
// sets its own landscape size.
pdf::PdfDocument new_document() { return pdf::pdf_new_document("", "", 595.28, 841.89, "", ""); }

std::string page_of(const NestingResult& plan, const SheetLayout& layout, std::uint32_t identical = 1,
                    std::size_t index = 0, NestingSettings settings = {}) {
    pdf::PdfDocument doc = new_document();
    cutting_plan_sheet_page(doc, plan, index, layout, identical, settings);
    // Joins the finished pages and the one still open, so a text is found even when the tables ran
    // onto a further page.
    std::string all;
    for (const auto& page : doc.pages) all += page.content;
    return all + doc.current.content;
}

bool has_text(const std::string& content, std::string_view text) {
    return !content_runs::runs_of(content, text).empty();
}

// A layout of k strips across an untrimmed sheet, each freed by its own cut.
SheetLayout strips(int k, double strip) {
    SheetLayout layout;
    // Strips follow each other at their width plus a 4 mm gap for the saw: with 4 mm strips, the
    // third (i = 2) starts at 2 × 8 = 16 mm. They span the full 380 mm of the sheet.
    for (int i = 0; i < k; ++i)
        layout.parts.push_back(plan_fixtures::placed_part(std::to_string(i + 1), i * (strip + 4), 0, strip, 380));
    return layout;
}

}  // namespace cutting_plan_sheet_page_test

namespace sheet_page_test = cutting_plan_sheet_page_test;

// The scale is the smaller of 739.89 / length and 380 / width. For 2800 × 2070 these are 0.264 and
// 0.184, so the width decides. A dimension that is zero, negative or not a number sets no limit,
// and when neither is usable the scale is 0, which keeps infinity out of the coordinates.
TEST(PlanScale, FitsTheColumnAndNeverBecomesInfinite) {
    struct Case {
        double length;
        double width;
        double scale;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {2800, 2070, 380.0 / 2070},  // the width limits: the length would allow 739.89 / 2800
        {4000, 600, 739.89 / 4000},
        {700, 380, 1},
        {0, 2070, 380.0 / 2070},
        {2800, 0, 739.89 / 2800},
        {0, 0, 0},
        {nan, 380, 1},
        {nan, nan, 0},
        {-5, 380, 1},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(plan_scale(841.89, 36, c.length, c.width), c.scale) << c.length << " × " << c.width;
    }
}

TEST(PartFillColour, OneHuePerEntryWithinTheSoftRange) {
    // Entry 0 starts at red: the red channel at the top of the range, the two others at the
    // bottom.
    const Rgb first = part_fill_colour(0);
    EXPECT_FLOAT_EQ(first.r, 0.95f);
    EXPECT_FLOAT_EQ(first.g, 0.55f);
    EXPECT_FLOAT_EQ(first.b, 0.55f);
    // The range is held for 200 entries, with a small margin for float rounding. The repeated call
    // shows that the colour depends on the entry alone, so a part keeps its fill from one page to
    // the next.
    for (std::uint64_t k = 0; k < 200; ++k) {
        const Rgb c = part_fill_colour(k);
        for (const float v : {c.r, c.g, c.b}) {
            EXPECT_GE(v, 0.55f - 1e-6f);
            EXPECT_LE(v, 0.95f + 1e-6f);
        }
        EXPECT_EQ(part_fill_colour(k), c);
    }
    EXPECT_NE(part_fill_colour(1), part_fill_colour(2));
}

// A count of 0 reads like a count of 1 and prints no "× n". The index counts from 0 while the
// title counts from 1, so index 1 gives "plan 2".
TEST(CuttingPlanSheetPage, TitleSaysHowManyIdenticalSheets) {
    const NestingResult plan = sheet_page_test::plan_700_by_380();
    const SheetLayout layout{{plan_fixtures::placed_part("1", 0, 0, 700, 380)}, {}};
    EXPECT_TRUE(sheet_page_test::has_text(sheet_page_test::page_of(plan, layout, 1, 0),
                                          "Mélaminé blanc — plan 1 — 700 × 380 mm, ép. 19 mm"));
    EXPECT_TRUE(sheet_page_test::has_text(sheet_page_test::page_of(plan, layout, 0, 0),
                                          "Mélaminé blanc — plan 1 — 700 × 380 mm, ép. 19 mm"));
    EXPECT_TRUE(
        sheet_page_test::has_text(sheet_page_test::page_of(plan, layout, 3, 1),
                                  "Mélaminé blanc — plan 2 (× 3 panneaux identiques) — 700 × 380 mm, ép. 19 mm"));
}

TEST(CuttingPlanSheetPage, OffcutsAreLabelledWhenWideAndHighEnough) {
    const NestingResult plan = sheet_page_test::plan_700_by_380();
    // The limits are strict: a length of exactly 60 or a width of exactly 12 gets no label, while
    // 60.1 × 12.1 just passes. The first and third offcuts each fail on one dimension only, so
    // both limits are tested apart.
    const SheetLayout layout{{}, {{0, 0, 60, 100}, {100, 0, 60.1, 12.1}, {200, 0, 100, 12}, {300, 0, 150, 80}}};
    const std::string content = sheet_page_test::page_of(plan, layout);
    EXPECT_FALSE(sheet_page_test::has_text(content, "chute 60 × 100"));
    EXPECT_TRUE(sheet_page_test::has_text(content, "chute 60,1 × 12,1"));
    EXPECT_FALSE(sheet_page_test::has_text(content, "chute 100 × 12"));
    const auto label = content_runs::runs_of(content, "chute 150 × 80");
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0].size, 7);
    // Centred on the offcut, baseline 3 pt below its middle: 62 + 34 + 22 + 40 + 3 from the top.
    EXPECT_NEAR(label[0].y, 595.28 - (96 + 22 + 40 + 3), 0.006);
}

TEST(CuttingPlanSheetPage, PartLabelsFitThePart) {
    const NestingResult plan = sheet_page_test::plan_700_by_380();
    // Cursor after the heading: 96; the sheet's corner at 36 + 26, 96 + 22.
    const double top = 96 + 22;
    const SheetLayout layout{
        {plan_fixtures::placed_part("7", 0, 0, 30, 12), plan_fixtures::placed_part("8", 100, 0, 8, 40),
         plan_fixtures::placed_part("9", 200, 0, 100, 40), plan_fixtures::placed_part("1234", 400, 0, 20, 60)},
        {}};
    const std::string content = sheet_page_test::page_of(plan, layout);

    // The mark appears in the drawing and again in the parts table. The first run is the one in
    // the drawing, in bold, and its baseline lies 3 pt below the middle of the 12 pt high part.
    const auto across = content_runs::runs_of(content, "7");
    ASSERT_FALSE(across.empty());
    EXPECT_EQ(across[0].font, "F2");
    EXPECT_EQ(across[0].size, 8);
    EXPECT_FALSE(across[0].vertical);
    EXPECT_NEAR(across[0].y, 595.28 - (top + 6 + 3), 0.006);

    // 8 × 40: too narrow for a turned label, given the small size 6.4 lowered to 6.
    const auto small = content_runs::runs_of(content, "8");
    ASSERT_FALSE(small.empty());
    EXPECT_EQ(small[0].size, 6);
    EXPECT_TRUE(small[0].vertical);
    // The part spans 100 to 108 mm, so its middle is at 62 + 104 = 166. Turned text has its
    // baseline to one side of the middle, here by 0.36 of the size: 166 + 2.16 = 168.16.
    EXPECT_NEAR(small[0].x, 62 + 104 + 0.36 * 6, 0.006);

    // Room for the mark and the size on two lines.
    EXPECT_TRUE(sheet_page_test::has_text(content, "9"));
    EXPECT_TRUE(sheet_page_test::has_text(content, "100 × 40"));

    // 20 × 60 under a mark 17.8 pt wide: the mark and the size turned, at 6.5 pt.
    const auto turned = content_runs::runs_of(content, "1234  20 × 60");
    // Mark and size share one run, separated by two spaces; exactly one such run shows that the
    // label was not also drawn across the part.
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_TRUE(turned[0].vertical);
    EXPECT_EQ(turned[0].size, 6.5);
}

TEST(CuttingPlanSheetPage, PartsTableGroupsEntriesAndShowsOwnSizes) {
    const NestingResult plan = sheet_page_test::plan_700_by_380();
    // The parts are given out of order on purpose of the sort: entry 1 comes first, and within
    // entry 0 the part at y 100 comes before the one at y 0.
    const SheetLayout layout{
        {plan_fixtures::placed_part("3", 300, 0, 100, 50, 1), plan_fixtures::placed_part("1", 0, 100, 200, 50, 0),
         plan_fixtures::placed_part("2", 0, 0, 200, 50, 0), plan_fixtures::placed_part("4", 500, 0, 50, 300, 2, true)},
        {}};
    const std::string content = sheet_page_test::page_of(plan, layout);
    // Rows in entry order, then top to bottom: marks 2, 1, 3, 4.
    std::vector<std::string> marks;
    // Picks the first column of the table by its look: regular face, 8.5 pt, one character, close
    // to the left margin. The marks in the drawing are bold and so stay out.
    for (const auto& run : content_runs::text_runs(content)) {
        if (run.font == "F1" && run.size == 8.5 && run.x < 40 && (run.text.size() == 1)) marks.push_back(run.text);
    }
    EXPECT_EQ(marks, (std::vector<std::string>{"2", "1", "3", "4"}));
    // Same entry, same fill.
    const std::string fill0 = "0.950 0.550 0.550 rg";
    // Entry 0 has two parts, so two fills; a third would mean that another entry had taken the
    // same colour.
    EXPECT_EQ(pdf_readers::count_occurrences(content, fill0), 2u);
    // The turned part shows its own length (300) and the rotation.
    const auto turned = content_runs::runs_of(content, "tournée 90°");
    ASSERT_EQ(turned.size(), 1u);
    std::vector<std::string> sizes;  // the "Longueur" and "Largeur" cells, from x 430 to 570
    for (const auto& run : content_runs::text_runs(content)) {
        // Cells of one row share the same baseline exactly, so the height of "tournée 90°" is
        // enough to pick out its row. The part lies as 50 × 300 on the sheet and must read 300 ×
        // 50.
        if (run.y == turned[0].y && run.x > 430 && run.x < 570) sizes.push_back(run.text);
    }
    EXPECT_EQ(sizes, (std::vector<std::string>{"300", "50"}));
    // One for each of the three parts that are not turned.
    EXPECT_EQ(content_runs::runs_of(content, "sens du panneau").size(), 3u);
    // The areas are 5,000 + 10,000 + 10,000 + 15,000 = 40,000 mm² on a sheet of 266,000 mm², which
    // is 15.04 %, shown as 15,0.
    EXPECT_TRUE(sheet_page_test::has_text(content, "4 pièces · 15,0 % du panneau utilisé"));
}

TEST(CuttingPlanSheetPage, CutsBeyondEightyAreDrawnWithoutNumbers) {
    const NestingResult plan = sheet_page_test::plan_700_by_380();
    NestingSettings settings;
    settings.scie = SawDirection::Verticale;
    // Find the strip counts that give exactly 80 and 81 cuts.
    int with_80 = 0;
    int with_81 = 0;
    // The number of cuts is asked of the planner rather than assumed from the number of strips.
    // The loop ends once both counts are found; 0 means not found and is caught by the two checks
    // after it.
    for (int k = 60; k < 100 && (with_80 == 0 || with_81 == 0); ++k) {
        // The size, the absent trim and the 4 mm kerf must be those the page will use, or the
        // count found here would not be the count drawn.
        const auto n = plan_sheet_cuts(sheet_page_test::strips(k, 4), 700, 380, 0, 4, settings.scie).size();
        if (n == 80) with_80 = k;
        if (n == 81) with_81 = k;
    }
    ASSERT_NE(with_80, 0);
    ASSERT_NE(with_81, 0);
    const auto red_numbers = [](const std::string& content) {
        std::size_t n = 0;
        // The cut numbers are recognised by their size, 5.5 pt; each comparison adds 0 or 1.
        for (const auto& run : content_runs::text_runs(content)) n += run.size == 5.5;
        return n;
    };
    const std::string numbered = sheet_page_test::page_of(plan, sheet_page_test::strips(with_80, 4), 1, 0, settings);
    EXPECT_EQ(red_numbers(numbered), 80u);
    EXPECT_TRUE(sheet_page_test::has_text(
        numbered, "Trait de scie (4 mm), numéro = ordre de coupe ; bas du plan = bord sur l'appui, gauche = butée."));
    // Saw-cut lines: one per cut and the legend's sample.
    EXPECT_EQ(pdf_readers::count_occurrences(numbered, "[10 2 2 2] 0 d"), 81u);

    const std::string plain = sheet_page_test::page_of(plan, sheet_page_test::strips(with_81, 4), 1, 0, settings);
    // One cut past the limit removes all the numbers, not just the 81st, while every line is still
    // drawn: 81 cuts and the legend's sample make 82.
    EXPECT_EQ(red_numbers(plain), 0u);
    EXPECT_EQ(pdf_readers::count_occurrences(plain, "[10 2 2 2] 0 d"), 82u);
    EXPECT_TRUE(sheet_page_test::has_text(plain, "Trait de scie (4 mm) ; rognage des bords 10 mm."));
    // The sequence still lists every cut.
    EXPECT_TRUE(sheet_page_test::has_text(plain, "81"));
}

TEST(CuttingPlanSheetPage, LegendFollowsTheSaw) {
    NestingSettings settings;
    settings.scie = SawDirection::Horizontale;
    settings.kerf = 3.2;
    // An untrimmed empty sheet (a stock offcut is cut as it is): no cut, no red
    // line but the legend's, numbered legend of the saw, which sends no cut to
    // the edges since none trims them.
    const std::string content =
        sheet_page_test::page_of(sheet_page_test::plan_700_by_380(), SheetLayout{}, 1, 0, settings);
    EXPECT_EQ(pdf_readers::count_occurrences(content, "[10 2 2 2] 0 d"), 1u);
    EXPECT_TRUE(sheet_page_test::has_text(content, "Trait de scie (3,2 mm), numéro = ordre de coupe."));
    EXPECT_FALSE(sheet_page_test::has_text(content, "rognage"));
    EXPECT_TRUE(sheet_page_test::has_text(content, "Ligne de cote (mm)"));
    EXPECT_TRUE(sheet_page_test::has_text(content, "Ordre de coupe à la scie à format"));

    // A trimmed sheet starts with its four edge trims.
    const std::string trimmed =
        sheet_page_test::page_of(sheet_page_test::plan_700_by_380(true),
                                 SheetLayout{{plan_fixtures::placed_part("1", 10, 10, 300, 200)}, {}}, 1, 0, settings);
    EXPECT_TRUE(sheet_page_test::has_text(trimmed, "Rognage, à 10 mm du bord haut"));
    EXPECT_TRUE(sheet_page_test::has_text(
        trimmed, "Trait de scie (3,2 mm), numéro = ordre de coupe ; 1 à 4 : rognage des bords (10 mm)."));
    // The same sheet with no trim set: its first cut parts a piece.
    settings.trim = 0;
    const std::string no_trim =
        sheet_page_test::page_of(sheet_page_test::plan_700_by_380(true),
                                 SheetLayout{{plan_fixtures::placed_part("1", 10, 10, 300, 200)}, {}}, 1, 0, settings);
    EXPECT_FALSE(sheet_page_test::has_text(no_trim, "Rognage, à"));
    EXPECT_TRUE(sheet_page_test::has_text(no_trim, "Trait de scie (3,2 mm), numéro = ordre de coupe."));
}

// The sheet keeps its default size of 0 × 0, so both the scale and the share of the sheet used
// would divide by zero. The page must print 0,0 % and hold no "nan" or "inf", which are not
// numbers a PDF reader accepts.
TEST(CuttingPlanSheetPage, ZeroSizedSheetStillGivesAFinitePage) {
    NestingResult plan;
    plan.material = "Vide";
    const std::string content =
        sheet_page_test::page_of(plan, SheetLayout{{plan_fixtures::placed_part("1", 0, 0, 10, 10)}, {}});
    EXPECT_EQ(content.find("nan"), std::string::npos);
    EXPECT_EQ(content.find("inf"), std::string::npos);
    EXPECT_TRUE(sheet_page_test::has_text(content, "1 pièce · 0,0 % du panneau utilisé"));
}

}  // namespace vq
