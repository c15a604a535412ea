/*
 * Draws the cabinet list, the price summary and the whole quote PDF, then reads their text back as
 * lines whose cells are joined by " | ". A PricedProject holds a project with the items and
 * cut-list rows built from it, and a DocumentContext hands all three to the drawing code. The
 * items and rows are a snapshot, so a test that changes the cabinets has to call rebuild before it
 * draws. Many expected amounts come from the costing functions instead of fixed figures. The
 * expected texts are French, hence the LanguageOverride that opens each test.
 */
#include "export/documents/quote_document.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "costing/compute_quote.h"
#include "costing/cost_lines.h"
#include "costing/money.h"
#include "costing/quote_totals.h"
#include "export/documents/cabinet_list.h"
#include "export/documents/page_lines.h"
#include "export/documents/quote_fixtures.h"
#include "export/pdf/pdf_readers.h"
#include "format/display_steps.h"
#include "format/language.h"
#include "format/number.h"

namespace vq {
namespace quote_document_test {

using page_lines::has_line;
using page_lines::joined;

// The cost of one built item costed alone, as the list shows it.
std::int64_t item_cost(const quote_fixtures::PricedProject& p, std::size_t index) {
    // The pointer and the 1 form a view of a single item in place. The index has to be below
    // items.size(), as nothing checks it here.
    return quote_cost_total(build_cost_lines({&p.items[index], 1}, p.project.library, p.project.nesting, {}));
}

std::vector<std::string> cabinet_list_lines(const quote_fixtures::PricedProject& p) {
    pdf::PdfDocument document = page_lines::wide_document();
    cabinet_list_table(document, DocumentContext{p.project, p.items, p.rows, ""});
    return page_lines::document_lines(document);
}

TEST(CabinetListTable, CabinetsByRowFreeItemsGroupedByName) {
    LanguageOverride french(Language::French);
    set_dimension_step(DimStep::HalfMm);
    quote_fixtures::PricedProject p = quote_fixtures::small_kitchen();
    // The third cabinet loses its built item: it gets no row.
    p.items.erase(p.items.begin() + 2);
    // Five items were built: three cabinets, then two shelves. Erasing index 2 moves the shelves
    // to indices 2 and 3, which the costs below rely on.
    ASSERT_EQ(p.items.size(), 4u);
    const std::int64_t a = item_cost(p, 0);
    const std::int64_t b = item_cost(p, 1);
    const std::int64_t shelves = add_cents(item_cost(p, 2), item_cost(p, 3));
    ASSERT_GT(a, 0);
    ASSERT_GT(item_cost(p, 2), 0);
    const auto lines = cabinet_list_lines(p);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Liste des meubles",
                         // "Profondeur (mm)" wraps in its 70 pt column.
                         "Nom | Hauteur (mm) | Largeur (mm) | Profondeur | Prix (€)",
                         "(mm)",
                         "Bas 60 | 720 | 600 | 560 | " + format_cents(a),
                         "Bas 60 | 720,5 | 600 | 560 | " + format_cents(b),
                         // Free panels are built under one name and so share a row.
                         "Panneaux simples | " + format_cents(shelves),
                         "Total | " + format_cents(add_cents(add_cents(a, b), shelves)),
                     }))
        << joined(lines);
    // The second cabinet is 720.26 mm high: to the nearest half millimetre that reads 720,5, to
    // the nearest millimetre 720. Only the shown height changes, and the price stays b.
    set_dimension_step(DimStep::OneMm);
    EXPECT_TRUE(has_line(cabinet_list_lines(p), "Bas 60 | 720 | 600 | 560 | " + format_cents(b)));
    // The step is set by a plain call, with no object to undo it at the end of the scope, so 1 mm
    // would stay in force for tests run later in this process.
    set_dimension_step(DimStep::HalfMm);
}

// With items enough to share out, they are costed side by side while the
// calling thread does the work given beside them: each row keeps its own
// item's cost, in the list's order, and that work runs once, on the caller.
TEST(CabinetListTable, ItemsCostedSideBySideKeepTheirRows) {
    LanguageOverride french(Language::French);
    quote_fixtures::PricedProject p = quote_fixtures::small_kitchen();
    p.project.cabinets.clear();
    constexpr std::uint32_t cabinets = 30;
    for (std::uint32_t i = 0; i < cabinets; ++i) {
        // Ids run from 1 while names run from 0, so id 5 is "Bas 4", 380 mm wide. The widths go
        // from 300 to 880 mm and no two are alike.
        p.project.cabinets.push_back(cabinet_from_template(CabinetTemplate::base_doors, i + 1,
                                                           "Bas " + std::to_string(i), 300 + 20.0 * i, 720, 560, 100));
        // Steps of 1000 mm exceed the widest cabinet, 880 mm, so no two overlap.
        p.project.cabinets.back().placement.position = {i * 1000.0, 0, 0};
    }
    quote_fixtures::rebuild(p);
    int beside_runs = 0;
    std::thread::id beside_thread;
    pdf::PdfDocument document = page_lines::wide_document();
    // The callback writes two locals by reference without a lock. That holds because it runs on
    // the calling thread and has ended when the call returns, before the checks read them.
    cabinet_list_table(document, DocumentContext{p.project, p.items, p.rows, ""}, [&] {
        ++beside_runs;
        beside_thread = std::this_thread::get_id();
    });
    const std::vector<std::string> lines = page_lines::document_lines(document);
    EXPECT_EQ(beside_runs, 1);
    EXPECT_EQ(beside_thread, std::this_thread::get_id());
    std::int64_t total = 0;
    std::size_t rows = 0;
    for (std::size_t i = 0; i < p.items.size(); ++i) {
        const std::int64_t cost = item_cost(p, i);
        // The sum comes before the id test: the free shelves have no row to check in this loop,
        // yet the list's Total includes them.
        total = add_cents(total, cost);
        const std::uint32_t id = p.items[i].cabinet_id;
        if (id < 1 || id > cabinets) continue;
        ++rows;
        EXPECT_TRUE(has_line(lines, "Bas " + std::to_string(id - 1) + " | 720 | " +
                                        format_number(300 + 20.0 * (id - 1)) + " | 560 | " + format_cents(cost)))
            << "cabinet " << id << ": " << joined(lines);
    }
    // Without this count, the loop could skip item after item on an unexpected id and still pass
    // with no row checked.
    EXPECT_EQ(rows, cabinets);
    EXPECT_TRUE(has_line(lines, "Total | " + format_cents(total))) << joined(lines);
}

// Sets amount again from the rounded cents so that both fields agree: 3.456 at 40 gives 13824
// cents, then 138.24.
CostLine panel(std::string label, double quantity, std::string unit, double price) {
    CostLine l = make_cost_line(std::move(label), quantity, std::move(unit), price);
    l.amount = static_cast<double>(l.amount_cents) / 100;
    return l;
}

std::vector<std::string> summary_lines(const QuoteCosting& costing, Currency currency) {
    Project project;
    project.library.pricing.currency = currency;
    pdf::PdfDocument document = page_lines::wide_document();
    price_summary_tables(document, DocumentContext{project, {}, {}, ""}, costing);
    return page_lines::document_lines(document);
}

// While the panel lines are all in m², the unit stands once in the price heading. A line priced by
// the sheet turns that heading into a unit price, and the m² row then carries its own unit.
TEST(PriceSummaryTables, PanelPricesByAreaOrByTheSheet) {
    LanguageOverride french(Language::French);
    QuoteCosting by_area;
    by_area.panel_lines = {panel("Chêne", 3.456, "m²", 40)};
    const auto area_lines = summary_lines(by_area, Currency::Eur);
    EXPECT_TRUE(has_line(area_lines, "Panneau | Quantité | Prix (€/m²) | Prix (€)")) << joined(area_lines);
    // The quantity is rounded for display only: 3.456 × 40 is 138,24, while the shown 3,46 would
    // give 138,40.
    EXPECT_TRUE(has_line(area_lines, "Chêne | 3,46 m² | 40,00 | 138,24")) << joined(area_lines);
    // No hardware: the heading and a table of its Total row alone.
    const std::size_t supply = page_lines::index_of(area_lines, "Fourniture : quincailleries");
    // The Total is read two lines below the heading. The bound also asks for one more line after
    // it, and stops the test before an index could run past the end.
    ASSERT_LT(supply + 3, area_lines.size());
    EXPECT_EQ(area_lines[supply + 2], "Total | 0,00");

    QuoteCosting mixed = by_area;
    mixed.panel_lines.push_back(panel("Mélaminé", 2, "panneau", 50));
    mixed.panel_lines.back().detail = "2800 × 2070";
    const auto mixed_lines = summary_lines(mixed, Currency::Chf);
    EXPECT_TRUE(has_line(mixed_lines, "Panneau | Quantité | Prix unitaire (CHF) | Prix (CHF)")) << joined(mixed_lines);
    EXPECT_TRUE(has_line(mixed_lines, "Chêne | 3,46 m² | 40,00 CHF/m² | 138,24")) << joined(mixed_lines);
    EXPECT_TRUE(has_line(mixed_lines, "Mélaminé — 2800 × 2070 | 2 panneaux | 50,00 | 100,00")) << joined(mixed_lines);
    EXPECT_TRUE(has_line(mixed_lines, "Total | 238,24")) << joined(mixed_lines);
}

std::vector<std::string> quote_lines(const quote_fixtures::PricedProject& p, QuoteDetailLevel level) {
    return page_lines::file_lines(quote_pdf(DocumentContext{p.project, p.items, p.rows, "07/03/2025"}, level));
}

// Minimal stops at the cabinet list, Simplified adds the summary, and Detailed adds the price
// tables too. The cost line is expected at the levels without price tables, so Detailed is the one
// that lacks it.
TEST(QuotePdf, WhatFollowsTheCabinetsAtEachLevel) {
    LanguageOverride french(Language::French);
    const quote_fixtures::PricedProject p = quote_fixtures::small_kitchen();
    const QuoteCosting costing = compute_quote(p.project, p.items);
    const std::string cost_line = "Coût de revient : " + format_cents(quote_cost_total(costing)) + " € (hors taxes)";
    struct Case {
        QuoteDetailLevel level;
        bool summary;
        bool tables;
    };
    // The last case casts 7, which is none of the three named levels, and expects the same output
    // as Simplified.
    const Case cases[] = {{QuoteDetailLevel::Minimal, false, false},
                          {QuoteDetailLevel::Simplified, true, false},
                          {QuoteDetailLevel::Detailed, true, true},
                          {static_cast<QuoteDetailLevel>(7), true, false}};
    for (const Case& c : cases) {
        const auto lines = quote_lines(p, c.level);
        SCOPED_TRACE(static_cast<int>(c.level));
        EXPECT_TRUE(has_line(lines, "Devis"));
        EXPECT_TRUE(has_line(lines, "Projet : Cuisine Martin"));
        EXPECT_FALSE(page_lines::has_line_starting(lines, "Entreprise"));
        EXPECT_TRUE(has_line(lines, "Liste des meubles"));
        EXPECT_EQ(has_line(lines, "Récapitulatif"), c.summary);
        EXPECT_EQ(has_line(lines, "Récapitulatif des prix"), c.tables);
        EXPECT_EQ(has_line(lines, cost_line), !c.tables) << joined(lines);
        EXPECT_TRUE(has_line(lines, "Panneaux comptés : Au panneau entier (d'après le calepinage)"));
    }
}

TEST(QuotePdf, CompanyClientCurrencyAndHours) {
    LanguageOverride french(Language::French);
    quote_fixtures::PricedProject p = quote_fixtures::small_kitchen();
    p.project.info.company = "Menuiserie Roux";
    // The address is set without a client name, and the whole Client line is then left out, as
    // checked below.
    p.project.info.client_address = "3 rue des Lilas";
    p.project.library.pricing.currency = Currency::Usd;
    const std::string pdf = quote_pdf(DocumentContext{p.project, p.items, p.rows, "07/03/2025"},
                                      QuoteDetailLevel::Simplified);
    const auto lines = page_lines::file_lines(pdf);
    EXPECT_TRUE(has_line(lines, "Entreprise : Menuiserie Roux"));
    EXPECT_FALSE(page_lines::has_line_starting(lines, "Client"));
    EXPECT_TRUE(has_line(lines, "Poste | Montant ($)")) << joined(lines);
    const QuoteCosting costing = compute_quote(p.project, p.items);
    double hours = 0;
    for (const LaborLine& line : costing.labor_lines) hours += line.hours;
    ASSERT_GT(hours, 0);
    EXPECT_TRUE(has_line(lines, "Main-d'œuvre (" + format_fixed(hours, 2) + " h) | " +
                                    format_cents(labor_lines_total(costing.labor_lines))))
        << joined(lines);
    EXPECT_TRUE(has_line(lines, "Coût de revient : " + format_cents(quote_cost_total(costing)) + " $ (hors taxes)"));

    // qpdf checks the structure of the file and pdfinfo reads its metadata, so the bytes are first
    // written to disk. The title joins the project's name to "Devis", and the author is the
    // company.
    const auto path = pdf_readers::write_scratch("quote.pdf", pdf);
    const auto check = pdf_readers::qpdf_check(path);
    EXPECT_EQ(check.status, 0) << check.output;
    const auto info = pdf_readers::pdfinfo(path);
    EXPECT_EQ(pdf_readers::info_field(info.output, "Title"), "Cuisine Martin — Devis");
    EXPECT_EQ(pdf_readers::info_field(info.output, "Author"), "Menuiserie Roux");
}

// A client address typed on several lines keeps its lines, each under the
// one before, instead of running its words together.
TEST(QuotePdf, ClientAddressKeepsItsLines) {
    LanguageOverride french(Language::French);
    quote_fixtures::PricedProject p = quote_fixtures::small_kitchen();
    p.project.info.client_name = "M. Martin";
    // The CR LF pair counts as one break. The first address line follows the client's name on the
    // same line, and the second starts a new one.
    p.project.info.client_address = "3 rue des Lilas\r\n75011 Paris";
    const std::string pdf = quote_pdf(DocumentContext{p.project, p.items, p.rows, "07/03/2025"},
                                      QuoteDetailLevel::Minimal);
    const auto lines = page_lines::file_lines(pdf);
    const std::size_t client = page_lines::index_of(lines, "Client : M. Martin 3 rue des Lilas");
    ASSERT_LT(client + 1, lines.size()) << joined(lines);
    EXPECT_EQ(lines[client + 1], "75011 Paris") << joined(lines);
    // The text is extracted with pdftotext as well, since an outside reader could join words that
    // are drawn on separate lines.
    const auto text = pdf_readers::pdftotext_layout(pdf_readers::write_scratch("address.pdf", pdf));
    EXPECT_EQ(text.output.find("Lilas75011"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("75011 Paris"), std::string::npos) << text.output;
}

// Tabs, a lone carriage return, a vertical tab or a form feed pasted into
// the project's texts and a cabinet's name read as spaces between the words
// of the paragraphs and of the table, never run together: the fonts draw
// none of them. The no-break space already reads as a space.
TEST(QuotePdf, WordsAroundATabOrALineBreakStayApart) {
    LanguageOverride french(Language::French);
    quote_fixtures::PricedProject p = quote_fixtures::small_kitchen();
    p.project.name = "Cuisine\tMartin";
    p.project.info.company = "Menuiserie\tRoux";
    p.project.info.client_name = "M.\tMartin";
    // "3\true" is a 3, a tab and "rue". The lone carriage return, the vertical tab and the form
    // feed become spaces here, so the address stays on one line, unlike one typed with CR LF.
    p.project.info.client_address = "3\true des\rLilas\v75011\fParis\u00A0Est";
    // The cut-list rows take their cabinet names from the built items, so a renamed cabinet needs
    // a fresh build to appear there.
    p.project.cabinets[2].name = "Tiroirs\t40";
    quote_fixtures::rebuild(p);
    const std::string pdf =
        quote_pdf(DocumentContext{p.project, p.items, p.rows, "07/03/2025"}, QuoteDetailLevel::Detailed);
    const auto text = pdf_readers::pdftotext_layout(pdf_readers::write_scratch("tabs.pdf", pdf));
    for (const std::string_view words :
         {"Entreprise : Menuiserie Roux", "Client : M. Martin 3 rue des Lilas 75011 Paris", "Projet : Cuisine Martin",
          "Tiroirs 40", "Paris Est"}) {
        EXPECT_NE(text.output.find(words), std::string::npos) << words << "\n" << text.output;
    }
}

}  // namespace quote_document_test
}  // namespace vq
