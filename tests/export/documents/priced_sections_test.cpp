#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "costing/money.h"
#include "export/documents/cost_tables.h"
#include "export/documents/page_lines.h"
#include "export/documents/purchase_checklists.h"
#include "export/documents/sale_price_block.h"
#include "format/language.h"

namespace vq {
namespace priced_sections_test {

using page_lines::has_line;
using page_lines::joined;

CostLine line(std::string label, double quantity, std::string unit, double unit_price) {
    CostLine l;
    l.label = std::move(label);
    l.quantity = quantity;
    l.unit = std::move(unit);
    l.unit_price = unit_price;
    l.amount_cents = round_cents(quantity * unit_price);
    l.amount = static_cast<double>(l.amount_cents) / 100;
    return l;
}

LaborLine labour(std::string label, double hours, double rate, LaborPost post = LaborPost::assembly_base) {
    LaborLine l;
    l.label = std::move(label);
    l.unit = "meuble";
    l.quantity = 2;
    l.hours = hours;
    l.rate = rate;
    l.amount_cents = round_cents(hours * rate);
    l.post = post;
    return l;
}

// 100.00 of panels bought, nothing else.
QuoteCosting panels_only(double margin, double labor_margin, double vat) {
    QuoteCosting costing;
    costing.panel_lines = {line("Mélaminé blanc 19", 2, "panneau", 50)};
    costing.margin_pct = margin;
    costing.labor_margin_pct = labor_margin;
    costing.vat_pct = vat;
    return costing;
}

std::vector<std::string> sale_lines(const QuoteCosting& costing, Currency currency) {
    pdf::PdfDocument document = page_lines::wide_document();
    sale_price_block(document, costing, currency);
    return page_lines::document_lines(document);
}

TEST(SalePriceBlock, ParagraphsFollowLabourMarginsAndTax) {
    LanguageOverride french(Language::French);
    const std::string mode = "Panneaux comptés : Au panneau entier (d'après le calepinage)";
    const std::string costs = "Coût d'achat 100,00 € · Frais d'usinage 0,00 € · Coût de revient 100,00 €";
    struct Case {
        const char* name;
        QuoteCosting costing;
        std::vector<std::string> expected;
    };
    QuoteCosting with_labour = panels_only(0, 0, 0);
    with_labour.labor_lines = {labour("Montage", 2.5, 40)};  // 100.00
    QuoteCosting labour_margin = with_labour;
    labour_margin.labor_margin_pct = 10;
    QuoteCosting labour_costs = with_labour;
    labour_costs.margin_pct = 20;
    const std::string labour_costs_line =
        "Coût d'achat 100,00 € · Frais d'usinage 0,00 € · Coût de revient 200,00 €";
    const Case cases[] = {
        {"no labour, no margin, no tax", panels_only(0, 0, 0), {mode, costs}},
        {"tax on the cost price", panels_only(0, 0, 20), {mode, costs, "TVA 20 % : 20,00 € · Total TTC 120,00 €"}},
        {"margin and tax",
         panels_only(25, 0, 20),
         {mode, costs, "Marge 25 % (25,00 €) : prix de vente HT 125,00 €", "TVA 20 % : 25,00 € · Total TTC 150,00 €"}},
        {"labour without margins or tax",
         with_labour,
         {mode, labour_costs_line,
          "Matière 100,00 € + marge 0 % = 100,00 € · Main-d'œuvre 2,50 h, 100,00 € + marge 0 % = 100,00 €",
          "Marge totale 0,00 € : prix de vente HT 200,00 €"}},
        {"a labour margin shows the tax line at 0 %",
         labour_margin,
         {mode, labour_costs_line,
          "Matière 100,00 € + marge 0 % = 100,00 € · Main-d'œuvre 2,50 h, 100,00 € + marge 10 % = 110,00 €",
          "Marge totale 10,00 € : prix de vente HT 210,00 €", "TVA 0 % : 0,00 € · Total TTC 210,00 €"}},
        {"negative margin",
         panels_only(-10, 0, 0),
         {mode, costs, "Marge -10 % (-10,00 €) : prix de vente HT 90,00 €",
          "Attention : prix de vente HT 90,00 € inférieur au coût de revient 100,00 €.",
          "TVA 0 % : 0,00 € · Total TTC 90,00 €"}},
    };
    for (const Case& c : cases) EXPECT_EQ(sale_lines(c.costing, Currency::Eur), c.expected) << c.name;
    // The two parts of the sale price are rounded apart and add up to it.
    EXPECT_TRUE(has_line(sale_lines(labour_costs, Currency::Eur),
                         "Marge totale 20,00 € : prix de vente HT 220,00 €"));
}

TEST(SalePriceBlock, TaxWordingAndSymbolFollowTheCurrency) {
    LanguageOverride french(Language::French);
    const QuoteCosting costing = panels_only(0, 0, 20);
    EXPECT_TRUE(has_line(sale_lines(costing, Currency::Usd), "Taxe de vente 20 % : 20,00 $ · Total taxe comprise 120,00 $"));
    for (const auto& [currency, symbol] : {std::pair{Currency::Gbp, "£"}, std::pair{Currency::Cad, "C$"},
                                           std::pair{Currency::Aud, "A$"}, std::pair{Currency::Chf, "CHF"}}) {
        const std::string expected = std::string("TVA 20 % : 20,00 ") + symbol + " · Total TTC 120,00 " + symbol;
        EXPECT_TRUE(has_line(sale_lines(costing, currency), expected)) << joined(sale_lines(costing, currency));
    }
}

std::vector<std::string> checklist_lines(void (*member)(pdf::PdfDocument&, std::string_view, std::span<const CostLine>,
                                                         std::optional<std::int64_t>, Currency),
                                         const std::vector<CostLine>& lines, std::optional<std::int64_t> total,
                                         Currency currency = Currency::Eur) {
    pdf::PdfDocument document = page_lines::wide_document();
    member(document, "Panneaux", lines, total, currency);
    return page_lines::document_lines(document);
}

TEST(PurchaseChecklists, QuantitiesOfEachMember) {
    LanguageOverride french(Language::French);
    struct Case {
        decltype(&panel_checklist) member;
        CostLine line;
        const char* row;
    };
    const Case cases[] = {
        {&panel_checklist, line("Chêne", 3.456, "m²", 10), "Chêne | 3,46 m² | 10,00 | 34,56"},
        {&panel_checklist, line("Mélaminé", 2, "panneau", 50), "Mélaminé | 2 panneaux | 50,00 | 100,00"},
        {&edge_checklist, line("ABS blanc", 12.5, "m", 1), "ABS blanc | 12,50 m | 1,00 | 12,50"},
        {&hardware_checklist, line("Charnière", 4, "pièce", 2.5), "Charnière | 4 | 2,50 | 10,00"},
    };
    for (const Case& c : cases) {
        const auto lines = checklist_lines(c.member, {c.line}, 1);
        EXPECT_TRUE(has_line(lines, c.row)) << joined(lines);
    }
}

TEST(PurchaseChecklists, DetailNoteTotalAndUnpricedForm) {
    LanguageOverride french(Language::French);
    CostLine with_detail = line("Chêne", 1, "panneau", 80);
    with_detail.detail = "2800 × 2070";
    with_detail.description = "Commander chez Dupont";
    // The caller's total stands, whatever the rows add up to.
    const auto priced = checklist_lines(&panel_checklist, {with_detail}, 12345);
    EXPECT_EQ(priced, (std::vector<std::string>{"OK | Panneaux | Quantité | Prix unitaire (€) | Prix (€)",
                                                "Chêne — 2800 × 2070 | 1 panneau | 80,00 | 80,00",
                                                "Commander chez Dupont", "Total | 123,45"}));
    const auto unpriced = checklist_lines(&panel_checklist, {with_detail}, std::nullopt);
    EXPECT_EQ(unpriced, (std::vector<std::string>{"OK | Panneaux | Quantité", "Chêne — 2800 × 2070 | 1 panneau"}));
    EXPECT_TRUE(checklist_lines(&edge_checklist, {}, 0).empty());
    EXPECT_TRUE(checklist_lines(&hardware_checklist, {}, std::nullopt).empty());
    EXPECT_EQ(checklist_lines(&panel_checklist, {with_detail}, 0, Currency::Usd).front(),
              "OK | Panneaux | Quantité | Prix unitaire ($) | Prix ($)");
}

std::vector<std::string> cost_table_lines(const QuoteCosting& costing, Currency currency) {
    pdf::PdfDocument document = page_lines::wide_document();
    machining_cost_tables(document, costing, currency);
    labor_cost_table(document, costing, currency);
    return page_lines::document_lines(document);
}

TEST(CostTables, EmptyMachiningListsStillShowTheirTotals) {
    LanguageOverride french(Language::French);
    const auto lines = cost_table_lines(panels_only(0, 0, 0), Currency::Eur);
    const std::vector<std::string> head(lines.begin(), lines.begin() + 7);
    EXPECT_EQ(head, (std::vector<std::string>{"Usinage (quincailleries)",
                                              "Quincaillerie | Quantité | Prix unitaire (€) | Prix (€)",
                                              "Total | 0,00", "Usinage", "Fraisage | Longueur (m) | Prix (€/m) | Prix (€)",
                                              "Total | 0,00", "Coût de revient : 100,00 €"}))
        << joined(lines);
    EXPECT_FALSE(has_line(lines, "Main-d'œuvre"));
    EXPECT_TRUE(has_line(lines, "Panneaux comptés : Au panneau entier (d'après le calepinage)"));
}

TEST(CostTables, LabourRowsShowTheirCentsAndDeliveryItsRatePerKm) {
    LanguageOverride french(Language::French);
    QuoteCosting costing = panels_only(0, 0, 0);
    costing.machining_lines = {line("Rainure", 3.5, "m", 2)};
    LaborLine assembly = labour("Montage", 1.5, 45);
    assembly.amount_cents = 6800;  // the line's own amount, not hours × rate
    LaborLine delivery = labour("Livraison", 0, 0.5, LaborPost::delivery);
    delivery.unit = "km";
    delivery.quantity = 30;
    delivery.amount_cents = 6500;  // flat fee and distance
    costing.labor_lines = {assembly, delivery};
    const auto lines = cost_table_lines(costing, Currency::Usd);
    EXPECT_TRUE(has_line(lines, "Rainure | 3,50 | 2,00 | 7,00")) << joined(lines);
    EXPECT_TRUE(has_line(lines, "Poste | Quantité | Temps (h) | Taux ($/h) | Prix ($)")) << joined(lines);
    EXPECT_TRUE(has_line(lines, "Montage | 2 meubles | 1,50 | 45,00 | 68,00")) << joined(lines);
    EXPECT_TRUE(has_line(lines, "Livraison | 30 km | 0,50 $/km | 65,00")) << joined(lines);
    EXPECT_TRUE(has_line(lines, "Total | 1,50 | 133,00")) << joined(lines);
    EXPECT_TRUE(has_line(lines, "Coût de revient : 240,00 $")) << joined(lines);
}

}  // namespace priced_sections_test
}  // namespace vq
