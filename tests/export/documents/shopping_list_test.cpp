/*
 * Renders the shopping list of a small priced kitchen to PDF, reads its text lines back and
 * compares them with totals computed separately or with the expected wording. A flag chooses
 * between the amateur list, which ends with the cost of the materials, and the professional one,
 * which goes on to labour and tax. A language override is held while a list is rendered, since the
 * comparisons depend on the words. The last test leaves the whole document aside and renders one
 * panel checklist in six languages.
 */
#include "export/documents/shopping_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "costing/compute_quote.h"
#include "costing/money.h"
#include "costing/quote_totals.h"
#include "export/documents/page_lines.h"
#include "export/documents/purchase_checklists.h"
#include "export/documents/quote_fixtures.h"
#include "export/pdf/pdf_readers.h"
#include "export/pdf/pdf_writer.h"
#include "format/language.h"
#include "i18n/translate.h"

namespace vq {
namespace shopping_list_test {

using page_lines::has_line;
using page_lines::joined;

// Must equal the name on the hardware lines to the byte: with another spelling, drop_screws would
// remove nothing.
constexpr const char* screw = "Vis d'assemblage Ø7×50";

// The lines come back with the cells of a table row joined by " | ", the form the expected strings
// below use.
std::vector<std::string> shopping_lines(const quote_fixtures::PricedProject& p, bool pro) {
    return page_lines::file_lines(shopping_list_pdf(DocumentContext{p.project, p.items, p.rows, "07/03/2025"}, pro));
}

// Changes the built items only. Anything computed from them, such as a quote, has to be computed
// afterwards.
void drop_screws(std::vector<CabinetBuild>& items) {
    for (CabinetBuild& item : items) {
        std::erase_if(item.hardware, [](const HardwareLine& line) { return line.name == screw; });
    }
}

TEST(ShoppingListPdf, AmateurEndsWithTheMaterialsCostOrOneToolTip) {
    LanguageOverride french(Language::French);
    quote_fixtures::PricedProject p = quote_fixtures::small_kitchen();
    drop_screws(p.items);
    // Computed once the screws are gone, so that the expected totals and the PDF start from the
    // same hardware.
    const QuoteCosting costing = compute_quote(p.project, p.items);
    // The three checklist totals add up to the heading.
    const std::string heading =
        "Prix de revient des matériaux : " + format_cents(quote_purchase_total(costing)) + " €";
    const auto lines = shopping_lines(p, false);
    // Stops the test here, as back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    // Being the very last line also shows that no tool tip follows it.
    EXPECT_EQ(lines.back(), heading) << joined(lines);
    EXPECT_TRUE(has_line(lines, "Total | " + format_cents(cost_lines_total(costing.panel_lines))));
    EXPECT_TRUE(has_line(lines, "Total | " + format_cents(cost_lines_total(costing.edge_lines))));
    EXPECT_FALSE(has_line(lines, "Usinage (quincailleries)"));

    // Two cabinets get the screw, 8 and 4 of them, yet the tip must appear once for the whole list
    // and not once per cabinet.
    p.items[0].hardware.push_back({screw, 8});
    p.items[2].hardware.push_back({screw, 4});
    const auto with_screws = shopping_lines(p, false);
    EXPECT_EQ(std::count(with_screws.begin(), with_screws.end(), "Outillage conseillé"), 1) << joined(with_screws);
}

TEST(ShoppingListPdf, ProGoesOnWithMachiningLabourAndTheSalePrice) {
    LanguageOverride french(Language::French);
    const quote_fixtures::PricedProject p = quote_fixtures::small_kitchen();
    const auto lines = shopping_lines(p, true);
    EXPECT_TRUE(has_line(lines, "Usinage (quincailleries)"));
    EXPECT_TRUE(has_line(lines, "Usinage"));
    EXPECT_TRUE(has_line(lines, "Main-d'œuvre"));
    EXPECT_FALSE(has_line(lines, "Outillage conseillé"));
    // Only the start is compared, as the amount depends on the prices.
    EXPECT_TRUE(page_lines::has_line_starting(lines, "TVA 20 % : ")) << joined(lines);
}

TEST(ShoppingListPdf, SheetsToBuyWhenPanelsArePricedByArea) {
    LanguageOverride french(Language::French);
    quote_fixtures::PricedProject p = quote_fixtures::small_kitchen();
    // Read before the pricing mode changes, to show that the lines of sheets to buy come from that
    // mode alone.
    const auto whole = shopping_lines(p, false);
    EXPECT_FALSE(page_lines::has_line_starting(whole, "À acheter"));
    p.project.library.pricing.panel_mode = PanelMode::AreaWithWaste;
    // Another currency than the euro shows that both the column headings and the amounts follow
    // the project.
    p.project.library.pricing.currency = Currency::Usd;
    // Without the stepped-drill tip, the materials cost is the last line.
    drop_screws(p.items);
    const auto lines = shopping_lines(p, false);
    const auto buy = std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("À acheter : "); });
    EXPECT_GE(buy, 1) << joined(lines);
    EXPECT_TRUE(page_lines::has_line_starting(lines, "Prix de revient des matériaux : "));
    EXPECT_TRUE(page_lines::has_line_starting(lines, "OK | Panneaux | Quantité | Prix unitaire ($) | Prix ($)"));
    EXPECT_TRUE(lines.back().ends_with(" $")) << lines.back();
    // The panel lines come first, the sheets to buy right after them.
    const std::size_t first_buy = static_cast<std::size_t>(
        std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("À acheter"); }) -
        lines.begin());
    EXPECT_LT(first_buy, page_lines::index_of(lines, "OK | Chants | Quantité | Prix unitaire ($) | Prix ($)"));
}

TEST(ShoppingListPdf, NoHardwareNoHardwareTableAndTheFileIsSound) {
    LanguageOverride french(Language::French);
    quote_fixtures::PricedProject p = quote_fixtures::small_kitchen();
    p.project.cabinets.clear();
    // Has to follow the change to the project: the document is also given p.items and p.rows,
    // which would otherwise still describe the cabinets just removed.
    quote_fixtures::rebuild(p);
    const std::string pdf = shopping_list_pdf(DocumentContext{p.project, p.items, p.rows, "07/03/2025"}, true);
    const auto lines = page_lines::file_lines(pdf);
    EXPECT_FALSE(page_lines::has_line_starting(lines, "OK | Quincaillerie")) << joined(lines);
    const auto path = pdf_readers::write_scratch("shopping.pdf", pdf);
    const auto check = pdf_readers::qpdf_check(path);
    // qpdf exits with 0 only when it finds neither errors nor warnings.
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(pdf_readers::info_field(pdf_readers::pdfinfo(path).output, "Title"),
              "Cuisine Martin — Liste d'achats et prix de revient");
}

// The sheets to buy are counted with one noun, singular or plural, as the
// buyer reads them in the checklist.
TEST(ShoppingListPdf, SheetCountsKeepTheirNounInEveryLanguage) {
    // Without pdftotext there would be no text to search, and each language would fail for the
    // wrong reason.
    ASSERT_TRUE(pdf_readers::reader_available("pdftotext"));
    const struct {
        Language language;
        const char* one;
        const char* three;
    } cases[] = {
        {Language::French, "1 panneau", "3 panneaux"}, {Language::English, "1 sheet", "3 sheets"},
        {Language::Spanish, "1 tablero", "3 tableros"}, {Language::German, "1 Platte", "3 Platten"},
        {Language::Italian, "1 pannello", "3 pannelli"}, {Language::Portuguese, "1 painel", "3 painéis"},
    };
    for (const auto& c : cases) {
        // Lives for one turn of the loop, so the former language is back before the next case.
        const LanguageOverride language(c.language);
        const std::string sheet(translate("panneau", c.language));
        // Both lines carry the singular noun as their unit; the plural for 3 has to come from the
        // checklist.
        const std::vector<CostLine> lines{make_cost_line("Chêne", 1, sheet, 80), make_cost_line("Pin", 3, sheet, 40)};
        pdf::PdfDocument document = pdf::pdf_new_document("", "Achats", pdf::a4_short_side, pdf::a4_long_side, "", "");
        panel_checklist(document, "Panneaux", lines, std::nullopt, Currency::Eur);
        const auto path = pdf_readers::write_scratch("sheets.pdf", pdf::pdf_render_document(std::move(document)));
        const std::string text = pdf_readers::pdftotext_layout(path).output;
        // The line feed matters: "1 sheet" alone would also be found in "1 sheets". It also
        // requires the count to end its line.
        EXPECT_NE(text.find(std::string(c.one) + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find(std::string(c.three) + "\n"), std::string::npos) << text;
        // The same file name serves each language, so removing it keeps one page from being read
        // as the next one's.
        std::filesystem::remove(path);
    }
}

}  // namespace shopping_list_test
}  // namespace vq
