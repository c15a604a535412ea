/*
 * Checks the whole cutting plans document, from the figures of its synthesis page to the finished
 * file. The first half builds the synthesis in memory and turns its text runs back into table
 * rows, which are compared with totals worked out by hand. The second half writes complete PDFs to
 * scratch files and has outside tools check their structure, page count, fonts, text and
 * properties. One page is also rendered to pixels to measure the drawing against its stated
 * dimensions. The example kitchen is shared between tests, so those that change it work on a copy.
 */
#include "export/documents/cutting_plans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "model/currency_symbol.h"
#include "export/documents/cutting_plan_pages.h"
#include "export/documents/cutting_plan_sheet_page.h"
#include "export/documents/kitchen_plans.h"
#include "export/documents/plan_fixtures.h"
#include "export/pdf/content_runs.h"
#include "export/pdf/flow.h"
#include "export/pdf/pdf_readers.h"
#include "format/text_ops.h"
#include "i18n/compound.h"
#include "format/language.h"
#include "model/project.h"

namespace vq {

namespace cutting_plans_test {

// Every part sits at the origin, so the parts of a layout overlap. The synthesis uses only their
// number and their areas, which makes the positions irrelevant here.
PlacedPart part(double length, double width) { return plan_fixtures::placed_part("1", 0, 0, length, width); }

// 2000 × 1000 mm sheets at 20 per m²: layouts cut 3 and 1 times.
NestingResult two_layouts() {
    NestingResult plan;
    plan.material = "Mélaminé blanc";
    plan.sheet_length = 2000;
    plan.sheet_width = 1000;
    plan.thickness = 19;
    plan.price_per_m2 = 20;
    plan.sheets = {{SheetLayout{{part(1000, 500), part(1000, 500)}, {}}, 3}, {SheetLayout{{part(500, 500)}, {}}, 1}};
    return plan;
}

// A plan cut entirely from a stock offcut: no sheet to buy, though its two parts still have to be
// counted. The price is set so that a cost wrongly charged for it would show.
NestingResult stock_only() {
    NestingResult plan;
    plan.material = "Contreplaqué";
    plan.sheet_length = 2500;
    plan.sheet_width = 1250;
    plan.thickness = 18;
    plan.price_per_m2 = 30;
    OffcutUse offcut;
    offcut.layout.parts = {part(300, 200), part(300, 200)};
    plan.offcut_uses = {offcut};
    return plan;
}

// The texts of every page of the synthesis, one line per baseline from the
// top, its runs from left to right joined by " | ".
std::vector<std::string> synthesis_lines(const std::vector<NestingResult>& plans, const NestingSettings& settings,
                                         bool show_cost, Currency currency) {
    pdf::PdfDocument doc = pdf::pdf_new_document("", "", 841.89, 595.28, "", "");
    cutting_plans_synthesis_page(doc, plans, settings, "Synthèse", show_cost, currency);
    // The synthesis leaves its last page open; it has to join the others or its rows would be
    // missing.
    doc.pages.push_back(std::move(doc.current));
    std::vector<std::string> lines;
    for (const auto& page : doc.pages) {
        auto runs = content_runs::text_runs(page.content);
        // PDF heights grow upwards, so the greater y comes first. The stable sort keeps runs at
        // the same point in the order they were drawn.
        std::stable_sort(runs.begin(), runs.end(),
                         [](const auto& a, const auto& b) { return a.y != b.y ? a.y > b.y : a.x < b.x; });
        for (std::size_t i = 0; i < runs.size(); ++i) {
            // Runs belong to one row only if their baselines are exactly equal. The index restarts
            // on each page, so the first run of a page never joins the last row of the page
            // before, even at the same height.
            if (i > 0 && runs[i].y == runs[i - 1].y) {
                lines.back() += " | " + runs[i].text;
            } else {
                lines.push_back(runs[i].text);
            }
        }
    }
    return lines;
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    // Each line ends with a line break, the last one too, so a test can search for a text followed
    // by "\n" to require that it ends its row.
    for (const auto& l : lines) out += l + "\n";
    return out;
}

}  // namespace cutting_plans_test

TEST(CuttingPlansSynthesisPage, CountsSheetsPartsFillAndCost) {
    // One plan with sheets to buy beside one that needs none, so the total must add a zero row
    // without being upset by it.
    const std::vector<NestingResult> plans{cutting_plans_test::two_layouts(), cutting_plans_test::stock_only()};
    const auto lines = cutting_plans_test::synthesis_lines(plans, NestingSettings{}, true, Currency::Eur);
    // 4 sheets of 2 m²: 160.00; the parts cover 3 × 1 m² + 0.25 m² of 8 m².
    EXPECT_TRUE(
        cutting_plans_test::contains(lines, "Mélaminé blanc | 19 | 2\u00A0000 × 1\u00A0000 | 4 | 7 | 40,6 % | 160,00"))
        << cutting_plans_test::joined(lines);
    // Parts cut from an offcut are counted, but with no sheet there is no area to fill: the rate
    // is 0,0 % rather than a division by zero, and the cost is 0,00.
    EXPECT_TRUE(
        cutting_plans_test::contains(lines, "Contreplaqué | 18 | 2\u00A0500 × 1\u00A0250 | 0 | 2 | 0,0 % | 0,00"))
        << cutting_plans_test::joined(lines);
    // Only the sheets, the parts and the cost are added up: 4 + 0, 7 + 2 and 160 + 0. The other
    // columns have no total, so the row holds just four texts.
    EXPECT_TRUE(cutting_plans_test::contains(lines, "Total | 4 | 9 | 160,00")) << cutting_plans_test::joined(lines);
    // Titles too wide for their column wrap onto a second line.
    EXPECT_TRUE(cutting_plans_test::contains(
        lines, "Matériau | Ép. (mm) | Format du panneau brut | Panneaux | Pièces | Taux de | Coût panneaux (€)"))
        << cutting_plans_test::joined(lines);
    // The second line of the header holds only the two titles that wrapped, so their remainders
    // end up side by side.
    EXPECT_TRUE(cutting_plans_test::contains(lines, "(mm) | remplissage")) << cutting_plans_test::joined(lines);
    EXPECT_TRUE(cutting_plans_test::contains(lines,
                                             "Le coût indiqué est celui des panneaux entiers à acheter (hors "
                                             "chants, quincaillerie et façonnage)."));
    EXPECT_TRUE(cutting_plans_test::contains(
        lines,
        "Trait de scie 4 mm · rognage 10 mm par bord · rotation des pièces sans fil : autorisée · coupes en "
        "guillotine."));
}

// With no plan at all the page is still made. The only "0,00" is then the one in the total row,
// and the heading for unplaced parts must not appear over an empty list.
TEST(CuttingPlansSynthesisPage, TotalRowIsBoldAndAlone) {
    pdf::PdfDocument doc = pdf::pdf_new_document("", "", 841.89, 595.28, "", "");
    const std::vector<NestingResult> none;
    cutting_plans_synthesis_page(doc, none, NestingSettings{}, "Synthèse", true, Currency::Eur);
    const auto total = content_runs::runs_of(doc.current.content, "Total");
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(total[0].font, "F2");
    EXPECT_EQ(content_runs::runs_of(doc.current.content, "0,00").size(), 1u);
    EXPECT_EQ(content_runs::runs_of(doc.current.content, "Pièces impossibles à placer").size(), 0u);
}

TEST(CuttingPlansSynthesisPage, CostColumnInTheDocumentsCurrencyOrLeftOut) {
    const std::vector<NestingResult> plans{cutting_plans_test::two_layouts()};
    const auto chf =
        cutting_plans_test::joined(cutting_plans_test::synthesis_lines(plans, NestingSettings{}, true, Currency::Chf));
    // The line break after the title shows that the cost is the last column. The euro sign must be
    // absent from the whole page, not only from this title.
    EXPECT_NE(chf.find("| Coût panneaux (CHF)\n"), std::string::npos) << chf;
    EXPECT_EQ(chf.find("€"), std::string::npos) << chf;

    // Without costs the column goes altogether: neither its title nor its amount is left, and the
    // total row ends at the number of parts.
    const auto lines = cutting_plans_test::synthesis_lines(plans, NestingSettings{}, false, Currency::Eur);
    const std::string text = cutting_plans_test::joined(lines);
    EXPECT_EQ(text.find("Coût"), std::string::npos) << text;
    EXPECT_EQ(text.find("160,00"), std::string::npos) << text;
    EXPECT_TRUE(cutting_plans_test::contains(lines, "Total | 4 | 7")) << text;
}

TEST(CuttingPlansSynthesisPage, ListsUnplacedPartsPlanByPlan) {
    std::vector<NestingResult> plans{cutting_plans_test::two_layouts(), cutting_plans_test::stock_only()};
    // The fields run in the order cabinet, part, reason, length, width and cabinet number; the
    // printed line puts the number after the cabinet and the reason last.
    plans[0].unplaced = {{"Colonne", "Côté", "trop grande pour le panneau", 2400, 600, 4}};
    plans[1].unplaced = {{"Bas", "Fond", "raison un", 10, 20.5, 7}, {"Bas", "Tablette", "raison deux", 30, 40, 8}};
    const auto lines = cutting_plans_test::synthesis_lines(plans, NestingSettings{}, true, Currency::Eur);
    const std::string text = cutting_plans_test::joined(lines);
    const std::size_t heading = text.find("Pièces impossibles à placer\n");
    ASSERT_NE(heading, std::string::npos) << text;
    // Searched as one block, so the lines must follow the heading directly, in plan order and then
    // in the order of each plan's list, with nothing in between.
    EXPECT_NE(text.find("Pièces impossibles à placer\n"
                        "Mélaminé blanc — Colonne n°4 Côté (2\u00A0400 × 600 mm) : trop grande pour le panneau\n"
                        "Contreplaqué — Bas n°7 Fond (10 × 20,5 mm) : raison un\n"
                        "Contreplaqué — Bas n°8 Tablette (30 × 40 mm) : raison deux\n"),
              std::string::npos)
        << text;
}

TEST(CuttingPlansSynthesisPage, LegendInTheCurrentLanguage) {
    NestingSettings settings;
    settings.kerf = 3.2;
    // Both differ from the defaults shown in the first test (4 mm, rotation allowed), so the
    // legend must really read the settings it is given.
    settings.allow_rotation = false;
    const std::vector<NestingResult> none;
    const std::string french =
        cutting_plans_test::joined(cutting_plans_test::synthesis_lines(none, settings, true, Currency::Eur));
    EXPECT_NE(french.find("Trait de scie 3,2 mm · rognage 10 mm par bord · rotation des pièces sans fil : interdite"),
              std::string::npos)
        << french;
    // Takes effect from here to the end of the test; the French text above is already built and is
    // not touched by it.
    const LanguageOverride english(Language::English);
    const std::string other =
        cutting_plans_test::joined(cutting_plans_test::synthesis_lines(none, settings, true, Currency::Eur));
    // The decimal sign changes with the language as the words do: 3,2 in French becomes 3.2 in
    // English.
    EXPECT_NE(other.find("3.2"), std::string::npos) << other;
    EXPECT_EQ(other.find("interdite"), std::string::npos) << other;
}

namespace cutting_plans_test {

// The pages of the same document built in memory: the synthesis, then each
// sheet's page and the pages its tables run onto.
std::size_t built_pages(const std::vector<NestingResult>& plans, const NestingSettings& settings) {
    pdf::PdfDocument doc = pdf::pdf_new_document("", "", 841.89, 595.28, "", "");
    cutting_plans_synthesis_page(doc, plans, settings, "Synthèse", true, Currency::Eur);
    cutting_plan_pages(doc, plans, settings);
    // The page still open is not yet in the list, hence the one added.
    return doc.pages.size() + 1;
}

std::vector<std::string> split_pages(const std::string& text) {
    std::vector<std::string> pages;
    std::size_t at = 0;
    // pdftotext ends every page with a form feed, so each one closes a page and whatever follows
    // the last is dropped. An empty page still gives an entry, which keeps the positions in the
    // list equal to the page numbers less one.
    for (std::size_t ff = text.find('\f'); ff != std::string::npos; ff = text.find('\f', at)) {
        pages.push_back(text.substr(at, ff - at));
        at = ff + 1;
    }
    return pages;
}

}  // namespace cutting_plans_test

TEST(CuttingPlansPdf, ExampleKitchenPassesTheReaders) {
    const auto& kitchen = kitchen_plans::line_kitchen();
    // Several checks below loop over the plans and would pass without testing anything if there
    // were none.
    ASSERT_FALSE(kitchen.plans.empty());
    const DocumentContext context{kitchen.project, kitchen.items, kitchen.rows, "07/03/2025"};
    const std::string pdf = cutting_plans_pdf(context, kitchen.plans, kitchen.project.nesting);
    const auto path = pdf_readers::write_scratch("kitchen.pdf", pdf);

    ASSERT_TRUE(pdf_readers::reader_available("qpdf"));
    const auto check = pdf_readers::qpdf_check(path);
    // The exit status and the text are both checked, so that a file qpdf can read but complains
    // about does not pass.
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;

    ASSERT_TRUE(pdf_readers::reader_available("pdfinfo"));
    const std::string info = pdf_readers::pdfinfo(path).output;
    // The expected number is taken from the same document built in memory, so the test does not
    // have to be changed when the kitchen's plans do.
    EXPECT_EQ(pdf_readers::info_field(info, "Pages"),
              std::to_string(cutting_plans_test::built_pages(kitchen.plans, kitchen.project.nesting)))
        << info;
    EXPECT_EQ(pdf_readers::info_field(info, "Page size"), "841.89 x 595.28 pts (A4)") << info;

    // The synthesis first, then one page titled for each layout and each
    // stock offcut; the others carry what a page's tables ran over.
    ASSERT_TRUE(pdf_readers::reader_available("pdftotext"));
    const std::string text = pdf_readers::pdftotext_layout(path).output;
    const auto pages = cutting_plans_test::split_pages(text);
    ASSERT_FALSE(pages.empty());
    EXPECT_NE(pages[0].find("Plans de coupe — synthèse"), std::string::npos);
    std::size_t titled = 0;
    std::size_t layouts = 0;
    // Every sheet or offcut title contains " mm, ép. ", so counting the pages that hold it counts
    // the titled ones; pages that only continue a table are left out.
    for (const std::string& page : pages) titled += page.find(" mm, ép. ") != std::string::npos;
    for (const NestingResult& plan : kitchen.plans) layouts += plan.sheets.size() + plan.offcut_uses.size();
    EXPECT_EQ(titled, layouts);

    // The Total row counts the sheets of every layout.
    std::uint64_t sheets = 0;
    for (const NestingResult& plan : kitchen.plans) {
        // A layout cut three times counts as three sheets, unlike above, where it has one titled
        // page.
        for (const SheetPlan& s : plan.sheets) sheets += s.count;
    }
    ASSERT_GT(sheets, 0u);
    // The leading line break ties the match to the start of a row, so the word elsewhere in a line
    // is not taken for the total row.
    const std::size_t total = pages[0].find("\nTotal ");
    ASSERT_NE(total, std::string::npos) << pages[0];
    // Skips the 7 characters of "\nTotal "; reading a number then passes over the column padding
    // and takes the first figure, which is the number of sheets.
    std::istringstream row(pages[0].substr(total + 7));
    std::uint64_t shown = 0;
    row >> shown;
    EXPECT_EQ(shown, sheets) << pages[0];
    // Material names are printed in the language of the document, so they are translated in the
    // same way before being looked for.
    for (const NestingResult& plan : kitchen.plans) {
        // pdftotext gives the no-break space of a measure as a space.
        const std::string shown_name =
            replace_text(translate_compound(plan.material, current_language()), "\u00A0", " ");
        EXPECT_NE(pages[0].find(shown_name), std::string::npos) << shown_name;
    }

    // Regular and bold faces embedded, the fixed-width one left standard.
    ASSERT_TRUE(pdf_readers::reader_available("pdffonts"));
    const std::string fonts = pdf_readers::pdffonts(path).output;
    // The spaces are those of the pdffonts table, so the name, type, encoding and the "yes" for
    // embedded are matched as one row.
    EXPECT_NE(fonts.find("LiberationSans                       TrueType          WinAnsi          yes"),
              std::string::npos)
        << fonts;
    EXPECT_NE(fonts.find("LiberationSans-Bold                  TrueType          WinAnsi          yes"),
              std::string::npos)
        << fonts;
    EXPECT_NE(fonts.find("Courier                              Type 1            WinAnsi          no"),
              std::string::npos)
        << fonts;
    // A failed ASSERT leaves the test before this line, and the file then stays on disk.
    std::filesystem::remove(path);
}

TEST(CuttingPlansPdf, ProjectTextsComeBackVerbatimAndTheCurrencyIsTheProjects) {
    // Copied by value: line_kitchen gives a reference to a kitchen that other tests read too, and
    // the new name and currency must not reach them.
    auto kitchen = kitchen_plans::line_kitchen();
    // All of these characters exist in the WinAnsi encoding of the page fonts except the arrow,
    // which must come back as "?" below without disturbing its neighbours.
    kitchen.project.name = "Œuvre “Ÿ” à 12 € ‰ →";
    kitchen.project.library.pricing.currency = Currency::Chf;
    const DocumentContext context{kitchen.project, kitchen.items, kitchen.rows, "07/03/2025"};
    const auto path =
        pdf_readers::write_scratch("verbatim.pdf", cutting_plans_pdf(context, kitchen.plans, kitchen.project.nesting));
    const std::string text = pdf_readers::pdftotext_layout(path).output;
    EXPECT_NE(text.find("Œuvre “Ÿ” à 12 € ‰ ?"), std::string::npos) << text.substr(0, 1000);
    EXPECT_NE(text.find("Coût panneaux (CHF)"), std::string::npos) << text.substr(0, 3000);
    // The interface keeps its own currency.
    EXPECT_EQ(display_currency(), Currency::Eur);
    std::filesystem::remove(path);
}

TEST(CuttingPlansPdf, SheetDrawingMeasuresWhatItsDimensionStates) {
    // One sheet drawn alone; rendered at 72 dpi a point is a pixel.
    NestingResult plan = plan_fixtures::sheet_plan("Mélaminé blanc", 2800, 2070, 10);
    const PlacedPart p = plan_fixtures::placed_part("1", 10, 10, 1200, 600);
    // A single layout puts the drawing on page 2, straight after the synthesis, which is the page
    // rendered below.
    plan.sheets = {{SheetLayout{{p}, {}}, 1}};
    Project project;
    const DocumentContext context{project, {}, {}, "07/03/2025"};
    const std::vector<NestingResult> plans{plan};
    const auto path = pdf_readers::write_scratch("scale.pdf", cutting_plans_pdf(context, plans, NestingSettings{}));
    ASSERT_TRUE(pdf_readers::reader_available("pdftoppm"));
    const pdf_readers::Raster raster = pdf_readers::render_page(path, 2);
    // The page is 841.89 pt wide, rounded up to 842 whole pixels. The pixel positions below hold
    // only at this size.
    ASSERT_EQ(raster.width, 842);
    ASSERT_GE(raster.height, 595);

    // The caption states 2 800 mm; the scale is 380 / 2070 points per millimetre.
    const std::string text = pdf_readers::pdftotext_layout(path).output;
    EXPECT_NE(text.find("Mélaminé blanc — plan 1 — 2 800 × 2 070 mm"), std::string::npos) << text;
    const double scale = plan_scale(841.89, 36, 2800, 2070);
    const double length = 2800 * scale;  // 514.01
    const double width = 2070 * scale;   // 380

    // Lines are drawn a whole pixel wide: the dimension line in dark grey,
    // the sheet's outline in black.
    const auto ink_span = [&](bool along_x, int fixed, int from, int to, auto&& inked) {
        // Finds the first and last inked pixel along one row or column, ignoring gaps between
        // them, so a line broken by its caption still gives its full extent. With no ink both stay
        // at -1, which fails the comparisons that follow.
        int first = -1;
        int last = -1;
        for (int i = from; i < to; ++i) {
            if (along_x ? inked(i, fixed) : inked(fixed, i)) {
                if (first < 0) first = i;
                last = i;
            }
        }
        return std::pair{first, last};
    };
    // The red channel alone is enough for a grey line; the outline needs all three channels dark,
    // so that coloured fills and the red saw lines are not taken for it.
    const auto grey_or_darker = [&](int x, int y) { return raster.at(x, y, 0) < 200; };
    const auto black = [&](int x, int y) {
        return raster.at(x, y, 0) < 20 && raster.at(x, y, 1) < 20 && raster.at(x, y, 2) < 20;
    };

    // The dimension line 12 pt above the sheet runs from arrow tip to arrow
    // tip over the length its caption states.
    const int top_edge = 96 + 22;
    const auto [tip_a, tip_b] = ink_span(true, top_edge - 12, 0, raster.width, grey_or_darker);
    // The sheet starts 26 pt inside the 36 pt margin, so the first arrow tip falls on pixel 62, in
    // line with the sheet's left edge.
    EXPECT_EQ(tip_a, 36 + 26);
    EXPECT_NEAR(tip_b - tip_a, length, 1);

    // The sheet's outline spans the same length, and its width across.
    const auto [left, right] = ink_span(true, top_edge + 375, 0, raster.width, black);
    EXPECT_NEAR(right - left, length, 1);
    // Column 400 passes to the right of the part, which ends near 62 + 1210 × 0.184 = 284. The
    // search starts at row 100, above the sheet's top edge at 118; the dimension line at 106 is
    // grey and is not picked up as black.
    const auto [top, bottom] = ink_span(false, 400, 100, raster.height, black);
    EXPECT_EQ(top, top_edge);
    EXPECT_NEAR(bottom - top, width, 1);
    std::filesystem::remove(path);
}

TEST(CuttingPlansPdf, DocumentPropertiesShowTheProjectsNameExactly) {
    auto kitchen = kitchen_plans::line_kitchen();
    // The letter "ł" is outside WinAnsi, so it separates the two ways a text is stored: whole in
    // the document properties, replaced on the pages.
    kitchen.project.name = "Cuisine bleue — 12 € œuvre ł";
    kitchen.project.info.company = "Menuiserie Łukasz & Œillet";
    const DocumentContext context{kitchen.project, kitchen.items, kitchen.rows, "07/03/2025"};
    const auto path =
        pdf_readers::write_scratch("title.pdf", cutting_plans_pdf(context, kitchen.plans, kitchen.project.nesting));
    ASSERT_TRUE(pdf_readers::reader_available("pdfinfo"));
    const std::string info = pdf_readers::pdfinfo(path).output;
    // The title is the project's name followed by the name of the document, and the company
    // becomes the author.
    EXPECT_EQ(pdf_readers::info_field(info, "Title"), "Cuisine bleue — 12 € œuvre ł — Plans de coupe") << info;
    EXPECT_EQ(pdf_readers::info_field(info, "Author"), "Menuiserie Łukasz & Œillet") << info;
    // The pages keep WinAnsi: the letter outside it reads "?" there.
    const std::string text = pdf_readers::pdftotext_layout(path).output;
    EXPECT_NE(text.find("Cuisine bleue — 12 € œuvre ?"), std::string::npos) << text.substr(0, 600);
    std::filesystem::remove(path);
}

// The cut numbers stand in white discs near their cuts' first ends; two cuts
// that start close together (the kitchen's "12" and "28" on one point) keep
// their numbers readable: no two discs of a page meet. pdftotext gives each
// number's box; the disc is centred on it, as wide as the number drawn
// needs (4.6 pt at least).
TEST(CuttingPlansPdf, NoTwoCutNumberDiscsOfAPageMeet) {
    const auto& kitchen = kitchen_plans::line_kitchen();
    const DocumentContext context{kitchen.project, kitchen.items, kitchen.rows, "07/03/2025"};
    const auto path =
        pdf_readers::write_scratch("discs.pdf", cutting_plans_pdf(context, kitchen.plans, kitchen.project.nesting));
    ASSERT_TRUE(pdf_readers::reader_available("pdftotext"));
    const pdf_readers::BboxRead read = pdf_readers::bbox_words(path);
    ASSERT_EQ(read.status, 0);
    struct Disc {
        std::size_t page;
        double x, y, r;
        std::string number;
    };
    // The numbers are the only texts set in 5.5 pt: their boxes are 6.14 pt tall.
    std::vector<Disc> discs;
    for (const pdf_readers::BboxWord& word : read.words) {
        // An empty word is ruled out first, because all_of is true for an empty range.
        const bool digits =
            !word.text.empty() && std::ranges::all_of(word.text, [](char c) { return c >= '0' && c <= '9'; });
        // Numbers in the tables are set in other sizes and have boxes of another height; without
        // this filter they would be taken for discs.
        if (!digits || std::abs(word.y_max - word.y_min - 6.14) > 0.05) continue;
        // The radius is half the number's width plus 1.5 pt, but at least 4.6. A box 6 pt wide
        // would give 4.5 and is raised to 4.6; one 9.2 pt wide gives 6.1.
        discs.push_back({word.page, (word.x_min + word.x_max) / 2, (word.y_min + word.y_max) / 2,
                         std::max(4.6, (word.x_max - word.x_min) / 2 + 1.5), word.text});
    }
    // Guards the filter above: if the font size changed, no number would match and the test would
    // pass without comparing any discs.
    ASSERT_GT(discs.size(), 100u) << "the numbers of the kitchen's cuts";
    std::size_t meeting = 0;
    for (std::size_t i = 0; i < discs.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a disc with itself.
        for (std::size_t j = i + 1; j < discs.size(); ++j) {
            const Disc& a = discs[i];
            const Disc& b = discs[j];
            // Two discs meet when their centres are closer than the sum of their radii, so discs
            // that just touch are accepted. For two of the smallest the centres must be at least
            // 9.2 pt apart.
            if (a.page != b.page || std::hypot(a.x - b.x, a.y - b.y) >= a.r + b.r) continue;
            ++meeting;
            // Reports each pair and carries on, so one run lists every place where numbers
            // collide.
            ADD_FAILURE() << "page " << a.page + 1 << ": " << a.number << " at (" << a.x << ", " << a.y << ") meets "
                          << b.number << " at (" << b.x << ", " << b.y << ")";
        }
    }
    EXPECT_EQ(meeting, 0u);
    std::filesystem::remove(path);
}

}  // namespace vq
