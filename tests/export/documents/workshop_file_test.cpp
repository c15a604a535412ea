// The workshop file: its five steps with their volumes, every section in
// order, no price, read back by qpdf, pdfinfo and pdftotext.

#include "export/documents/workshop_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/documents/page_lines.h"
#include "export/documents/quote_fixtures.h"
#include "export/pdf/pdf_readers.h"
#include "format/language.h"
#include "format/lengths.h"
#include "format/number.h"
#include "nesting/nest_parts.h"

namespace vq {
namespace workshop_file_test {

using page_lines::joined;

// The plans come in separately from the project, so a test can pass nested ones, hand-built ones
// or none while the cabinets stay the same.
std::string workshop_pdf(const quote_fixtures::PricedProject& p, std::span<const NestingResult> plans) {
    return workshop_file_pdf(DocumentContext{p.project, p.items, p.rows, "17/12/2026"}, plans, p.project.nesting);
}

// The line of the step table that starts with this step.
std::string step_line(const std::vector<std::string>& lines, std::string_view step) {
    // The first line that fits wins. A step is looked up by its number and first words, as its
    // volume at the end of the line is what the tests compare.
    for (const std::string& line : lines) {
        if (line.starts_with(step)) return line;
    }
    // An empty line makes the caller's ends_with check fail, so a missing step is reported as a
    // failed comparison.
    return {};
}

// Pieces of 100 by 100 that differ only in x. The volume tests count them, so their other values
// don't matter.
PlacedPart part_at(double x) { return PlacedPart{"1", "Bas", "Côté", x, 0, 100, 100, 0, 1, false}; }

TEST(WorkshopFilePdf, StepsInOrderWithTheirVolumesAndNoPrice) {
    const LanguageOverride french(Language::French);
    const quote_fixtures::PricedProject p = quote_fixtures::small_kitchen();
    // Nested from the same rows and settings the document receives, so that the volumes counted
    // here are those it should print.
    const std::vector<NestingResult> plans = nest_parts(p.rows, p.project.library.panels, p.project.nesting);
    std::uint64_t sheets = 0;
    std::uint64_t pieces = 0;
    for (const NestingResult& plan : plans) {
        for (const SheetPlan& sheet : plan.sheets) {
            // One sheet plan stands for `count` identical sheets, so its pieces count as many
            // times: 3 sheets of 4 pieces add 3 and 12.
            sheets += sheet.count;
            pieces += sheet.count * sheet.layout.parts.size();
        }
    }
    // With no sheet at all, the volumes compared below would be zeros and prove little.
    ASSERT_GT(sheets, 0u);
    const std::string pdf = workshop_pdf(p, plans);

    ASSERT_TRUE(pdf_readers::reader_available("qpdf"));
    ASSERT_TRUE(pdf_readers::reader_available("pdftotext"));
    const auto path = pdf_readers::write_scratch("workshop.pdf", pdf);
    const auto check = pdf_readers::qpdf_check(path);
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(pdf_readers::info_field(pdf_readers::pdfinfo(path).output, "Title"),
              "Cuisine Martin — Dossier d'atelier");

    const std::string text = pdf_readers::pdftotext_layout(path).output;
    // Each search starts where the previous heading was found, so a heading that is present but
    // too early counts as missing. This checks the order as well as the presence.
    std::size_t at = 0;
    for (const char* heading : {"Dossier d'atelier — Cuisine Martin", "Étape 1 — Préparer le matériel",
                                "Étape 2 — Couper les panneaux", "Étape 3 — Repérer les pièces et plaquer les chants",
                                "Liste de débit (Dimensions finies)", "Étape 4 — Percer et usiner",
                                "Étape 5 — Monter et poser", "Plan général — Vue de face"}) {
        const std::size_t next = text.find(heading, at);
        ASSERT_NE(next, std::string::npos) << heading << " missing or out of order\n" << text;
        at = next;
    }
    // No amount anywhere: neither a currency symbol nor a price column.
    EXPECT_EQ(text.find("€"), std::string::npos) << text;
    EXPECT_EQ(text.find("Prix"), std::string::npos);

    const auto lines = page_lines::file_lines(pdf);
    EXPECT_TRUE(page_lines::has_line(lines, "OK | Étape | À faire | Volume")) << joined(lines);
    // The "| " before the number ties it to the start of its cell: without it, 112 panneaux would
    // pass for 12.
    EXPECT_TRUE(step_line(lines, "1. Préparer").ends_with("| " + std::to_string(sheets) + " panneaux"));
    EXPECT_TRUE(step_line(lines, "2. Couper").ends_with("| " + std::to_string(pieces) + " pièces"));
    // Step 4 announces the same pieces as step 2, each placed piece counted once per sheet cut.
    EXPECT_TRUE(step_line(lines, "4. Usiner").ends_with("| " + std::to_string(pieces) + " pièces"));
    EXPECT_TRUE(step_line(lines, "5. Monter").ends_with("| 3 meubles"));
    // The cabinet table of step 5: the 720.26 mm cabinet at the 0.5 mm step.
    EXPECT_TRUE(page_lines::has_line(lines, "Bas 60 | 720,5 | 600 | 560")) << joined(lines);
}

TEST(WorkshopFilePdf, VolumesCountWholeSheetsAndPlacedPiecesOnly) {
    const LanguageOverride french(Language::French);
    quote_fixtures::PricedProject p = quote_fixtures::small_kitchen();
    NestingResult many;
    many.material = "Mélaminé blanc";
    many.sheet_length = many.sheet_width = 2800;
    SheetPlan sheet;
    // Pieces 100 wide are set every 10, so they overlap. Only their number matters here: 125 on
    // each of 10 sheets makes 1250.
    for (int i = 0; i < 125; ++i) sheet.layout.parts.push_back(part_at(i * 10));
    sheet.count = 10;
    many.sheets = {sheet};
    // Copies the material and the sheet size; only the sheets, the offcuts and the unplaced piece
    // differ.
    NestingResult one = many;
    // Two pieces on one sheet, and three more on the offcut below, make the 5 pieces expected with
    // 1 sheet.
    one.sheets = {SheetPlan{{{part_at(0), part_at(200)}, {}}, 1}};
    OffcutUse offcut;
    offcut.layout.parts = {part_at(0), part_at(200), part_at(400)};
    one.offcut_uses = {offcut};
    one.unplaced = {UnplacedPart{"Bas", "Côté", "trop grande", 5000, 100, 1}};
    struct Case {
        std::vector<NestingResult> plans;
        std::string sheets;
        std::string pieces;
    };
    // The kitchen is the same in all three cases, so the volumes can only follow the plans: with
    // none, both are zero although the cut list has rows.
    const std::vector<Case> cases{
        {{}, "0 panneaux", "0 pièces"},
        // One sheet keeps the plural template; stock offcuts add pieces, no
        // sheet; the unplaced piece adds nothing.
        {{one}, "1 panneaux", "5 pièces"},
        {{many}, "10 panneaux", "1250 pièces"},  // no thousands separator
    };
    for (const Case& c : cases) {
        const auto lines = page_lines::file_lines(workshop_pdf(p, c.plans));
        EXPECT_TRUE(step_line(lines, "1. Préparer").ends_with("| " + c.sheets)) << step_line(lines, "1. Préparer");
        EXPECT_TRUE(step_line(lines, "2. Couper").ends_with("| " + c.pieces)) << step_line(lines, "2. Couper");
        // The cutting-plan synthesis is there even without a plan.
        EXPECT_TRUE(page_lines::has_line(lines, "Étape 2 — Couper les panneaux")) << joined(lines);
    }
}

TEST(WorkshopFilePdf, EdgeMetresSkipExcludedRowsAndFollowTheLanguage) {
    quote_fixtures::PricedProject p = quote_fixtures::small_kitchen();
    // Clears every band first, so that only the rows banded below can add metres.
    for (CutListRow& row : p.rows) row.edges = {};
    // rows[0] and rows[1] are used directly further down.
    ASSERT_GE(p.rows.size(), 2u);
    // A banded row of an excluded material: in the cut list, not in the metres.
    p.rows[0].excluded = true;
    p.rows[0].edges.haut = "Chant blanc";
    p.rows[0].edges.bas = "Chant blanc";
    struct Case {
        Language language;
        std::string step;
        std::string metres;
    };
    // The same zero is written with a comma in French and a point in English. Each override ends
    // with its turn of the loop, before the next language is set.
    for (const Case& c : std::vector<Case>{{Language::French, "3. Plaquer les chants", "| 0,0 m"},
                                           {Language::English, "3. Apply the edge bands", "| 0.0 m"}}) {
        const LanguageOverride language(c.language);
        const auto lines = page_lines::file_lines(workshop_pdf(p, {}));
        const std::string line = step_line(lines, c.step);
        EXPECT_TRUE(line.ends_with(c.metres)) << line << "\n" << joined(lines);
    }

    // Banded on its two ends, the included row counts its width twice per piece.
    const LanguageOverride french(Language::French);
    // Without an outline the row is a plain rectangle, whose banded ends are as long as its width.
    p.rows[1].outline.reset();
    p.rows[1].edges.haut = "Chant blanc";
    p.rows[1].edges.bas = "Chant blanc";
    // Millimetres to metres: a width of 600 with 2 pieces gives 2 × 600 × 2 / 1000 = 2.4 m.
    // rows[0] is still banded and excluded, so it must add nothing to this.
    const double metres = 2 * p.rows[1].width * p.rows[1].quantity / 1000;
    const std::string line = step_line(page_lines::file_lines(workshop_pdf(p, {})), "3. Plaquer les chants");
    EXPECT_TRUE(line.ends_with("| " + format_fixed(metres, 1) + " m")) << line;
}

TEST(WorkshopFilePdf, NoCabinetsLeavesTheStepTableHeaderAlone) {
    const LanguageOverride french(Language::French);
    quote_fixtures::PricedProject p = quote_fixtures::small_kitchen();
    // Panels go as well as cabinets, so that rebuilding the items and rows finds nothing to make.
    p.project.cabinets.clear();
    p.project.panels.clear();
    quote_fixtures::rebuild(p);
    const std::string pdf = workshop_pdf(p, {});
    const auto lines = page_lines::file_lines(pdf);
    EXPECT_TRUE(step_line(lines, "5. Monter").ends_with("| 0 meubles"));
    const std::size_t step5 = page_lines::index_of(lines, "Étape 5 — Monter et poser");
    // Guards the read of lines[step5 + 1] that follows.
    ASSERT_LT(step5 + 1, lines.size()) << joined(lines);
    EXPECT_EQ(lines[step5 + 1], "Nom | Hauteur (mm) | Largeur (mm) | Profondeur (mm)");
    // The table header is the last line of the whole file: no cabinet row below it and no drawing
    // page after it.
    EXPECT_EQ(step5 + 2, lines.size()) << joined(lines);
    const auto check = pdf_readers::qpdf_check(pdf_readers::write_scratch("empty_workshop.pdf", pdf));
    EXPECT_EQ(check.status, 0) << check.output;
}

// The cutting plans, step 3's cut list, the piece sheets and the plans are
// drawn on helper threads while the first steps are laid out: every page
// speaks the language of the thread that asked.
TEST(WorkshopFilePdf, PagesDrawnBesideTheStepsInTheCallersLanguage) {
    const LanguageOverride english(Language::English);
    const quote_fixtures::PricedProject p = quote_fixtures::small_kitchen();
    const std::vector<NestingResult> plans = nest_parts(p.rows, p.project.library.panels, p.project.nesting);
    // With no plan there would be no cutting-plan page, and that part of the drawing would go
    // unchecked.
    ASSERT_FALSE(plans.empty());
    ASSERT_TRUE(pdf_readers::reader_available("pdftotext"));
    const std::string text =
        pdf_readers::pdftotext_layout(pdf_readers::write_scratch("workshop-en.pdf", workshop_pdf(p, plans))).output;
    // The words are taken from several sections, the step 3 page, the piece sheets and the general
    // drawing among them, since one helper could follow the language while another does not.
    for (const char* english : {"Step 3 — Mark the parts and apply the edge bands", "thk.", "Machining table",
                                "General drawing — Front view", "Part marks"}) {
        EXPECT_GT(pdf_readers::count_occurrences(text, english), 0u) << english << "\n" << text;
    }
    // The French wording of the same places. Finding the English alone would not do: one page left
    // in French among several would still let it pass.
    for (const char* french : {"Étape 3", "ép.", "Tableau d'usinage", "Plan général", "Repères des pièces"}) {
        EXPECT_EQ(pdf_readers::count_occurrences(text, french), 0u) << french;
    }
}

}  // namespace workshop_file_test
}  // namespace vq
