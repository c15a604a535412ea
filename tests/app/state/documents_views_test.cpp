// The content of the manufacturing views without a window: the cost
// summary's rows, the cut-list table's sort, rows and totals, and the part
// sheets the sheet view offers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/documents_views.h"
#include "app/tools/example_kitchen_fixture.h"
#include "costing/quote_costing.h"
#include "costing/quote_totals.h"
#include "format/language.h"
#include "model/materials.h"
#include "nesting/cut_list.h"

namespace documents_views_test {

using vq::CutListRow;
using vq::CutListSort;

// The mark also gives the name and the single part id, so row(1, ...) holds "1/p1". The area is
// that of one piece and is not worked out from the 600 by 300 size: a test that checks totals
// passes its own.
CutListRow row(std::uint32_t mark, std::string material, std::uint32_t quantity, double area = 0) {
    CutListRow r;
    r.mark = mark;
    r.name = "Pièce " + std::to_string(mark);
    r.cabinet = "Bas 60";
    r.material = std::move(material);
    r.quantity = quantity;
    r.area = area;
    r.length = 600;
    r.width = 300;
    r.cut_length = 600;
    r.cut_width = 300;
    r.thickness = 19;
    r.part_ids = {"1/p" + std::to_string(mark)};
    return r;
}

// The amount is that of the whole line and is not multiplied by the quantity; the edge lines use
// the quantity for their metres.
vq::CostLine line(std::string label, std::int64_t cents, double quantity = 1) {
    vq::CostLine l;
    l.label = std::move(label);
    l.amount_cents = cents;
    l.quantity = quantity;
    return l;
}

TEST(CostSummaryRows, AmateurStopsAtTheMaterialsProShowsSalePriceAndTax) {
    vq::LanguageOverride french(vq::Language::French);
    vq::QuoteCosting costing;
    costing.panel_lines = {line("Chêne massif", 12000)};
    costing.panel_lines[0].detail = "2 panneaux";
    // Both edge lines end in one row: 12.3 + 3.0 gives the 15,3 m of its label, and 150 + 250 its
    // 400 cents.
    costing.edge_lines = {line("ABS", 150, 12.3), line("ABS chêne", 250, 3.0)};
    costing.hardware_lines = {line("Charnière", 800)};
    costing.machining_lines = {line("Rainure", 300)};
    costing.fitting_lines = {line("Pose charnière", 200)};
    costing.vat_pct = 20;

    const std::vector<vq::CostSummaryRow> amateur = vq::cost_summary_rows(costing, vq::Currency::Eur, false);
    // ASSERT, because the lines below index the rows and must not run on a shorter list.
    ASSERT_EQ(amateur.size(), 4u);
    EXPECT_EQ(amateur[0].label, "Chêne massif — 2 panneaux");
    EXPECT_EQ(amateur[1].label, "Chants (15,3 m)");
    EXPECT_EQ(amateur[1].cents, 400);
    EXPECT_EQ(amateur[2], (vq::CostSummaryRow{"Quincaillerie", 800, false}));
    // 12000 + 400 + 800 = 13200: machining and fitting stay out of the materials' cost.
    EXPECT_EQ(amateur[3], (vq::CostSummaryRow{"Prix de revient des matériaux", 13200, true}));

    const std::vector<vq::CostSummaryRow> pro = vq::cost_summary_rows(costing, vq::Currency::Usd, true);
    ASSERT_EQ(pro.size(), 9u);
    // Machining and fitting share this row: 300 + 200 = 500 cents.
    EXPECT_EQ(pro[4], (vq::CostSummaryRow{"Usinages", 500, false}));
    EXPECT_EQ(pro[5].label, "Coût de revient complet");
    EXPECT_EQ(pro[6].label, "Prix de vente HT");
    EXPECT_EQ(pro[7].label, "Taxe de vente");
    // Tax and total are checked against the sale price shown in row 6, so the three displayed
    // amounts add up to the cent.
    EXPECT_EQ(pro[7].cents, vq::sale_tax_cents(pro[6].cents, 20));
    EXPECT_EQ(pro[8].cents, pro[6].cents + pro[7].cents);
    // The language is French in both calls; the currency alone turns "Taxe de vente" into "TVA".
    EXPECT_EQ(vq::cost_summary_rows(costing, vq::Currency::Eur, true)[7].label, "TVA");
}

// A large project's tax in the window is the cent the priced documents and
// the assistant's quote show: 20 % of 300 000.03 is 60 000.006, so 60 000.01.
TEST(CostSummaryRows, LargeProjectTaxIsTheDocumentsCent) {
    vq::LanguageOverride french(vq::Language::French);
    struct Case {
        std::int64_t price;
        std::int64_t tax;
    };
    // The exact taxes are 6000000.6, 6000002.6 and 100000000001.4 cents, so the first two round up
    // and the last rounds down. The last amount also needs more than 32 bits.
    for (const Case& c : {Case{30000003, 6000001}, Case{30000013, 6000003}, Case{500000000007, 100000000001}}) {
        vq::QuoteCosting costing;
        costing.panel_lines = {line("Chêne massif", c.price)};
        costing.vat_pct = 20;
        const std::vector<vq::CostSummaryRow> rows = vq::cost_summary_rows(costing, vq::Currency::Eur, true);
        // Two rows fewer than in the full costing above, since there is only a panel line; the
        // sale price therefore stands at index 4 instead of 6.
        ASSERT_EQ(rows.size(), 7u);
        EXPECT_EQ(rows[4], (vq::CostSummaryRow{"Prix de vente HT", c.price, true}));
        EXPECT_EQ(rows[5], (vq::CostSummaryRow{"TVA", c.tax, false})) << c.price;
        EXPECT_EQ(rows[6].cents, c.price + c.tax) << c.price;
    }
}

TEST(CutListView, SortByQuantityBreaksTiesByMarkBothWays) {
    const std::vector<CutListRow> rows = {row(1, "A", 3), row(2, "A", 2), row(3, "A", 3), row(4, "A", 1)};
    const auto marks = [&](CutListSort sort) {
        std::string order;
        // Marks of one digit keep the joined text unambiguous: "4213" can only mean 4, 2, 1, 3.
        for (const auto& shown : vq::cut_list_view(rows, {}, std::nullopt, sort).rows) order += shown.mark_text;
        return order;
    };
    EXPECT_EQ(marks({0, true}), "1234");
    EXPECT_EQ(marks({0, false}), "4321");
    // Column 3 is the quantity. Marks 1 and 3 both have 3 pieces, so ascending ends with 1 then 3;
    // descending turns the tie round as well and starts with 3 then 1.
    EXPECT_EQ(marks({3, true}), "4213");
    EXPECT_EQ(marks({3, false}), "3124");
    EXPECT_EQ(marks({12, true}), "1234") << "a column above 9 sorts by mark";
}

TEST(CutListView, FilterTotalsAndExcludedRows) {
    vq::LanguageOverride french(vq::Language::French);
    std::vector<CutListRow> rows = {row(1, "Chêne", 2, 500'000), row(2, "Pin", 3, 250'000), row(0, "Métal", 4, 1e6)};
    rows[2].excluded = true;
    const vq::CutListView all = vq::cut_list_view(rows, {}, std::nullopt, {});
    // 2 + 3 pieces, and 2 × 0.5 + 3 × 0.25 = 1.75 m². The excluded metal row counts in neither,
    // and its material is not offered as a filter.
    EXPECT_EQ(all.total_text, "Total : 5 pièces · 1,75 m²");
    EXPECT_EQ(all.materials, (std::vector<std::string>{"Chêne", "Pin"}));
    ASSERT_EQ(all.rows.size(), 2u);
    const vq::CutListView pine = vq::cut_list_view(rows, {}, std::string("Pin"), {});
    ASSERT_EQ(pine.rows.size(), 1u);
    EXPECT_EQ(pine.total_text, "Total : 3 pièces · 0,75 m²");
    // Filtering on the material of an excluded row does not bring the row back: the total reads as
    // for an empty list.
    EXPECT_EQ(vq::cut_list_view(rows, {}, std::string("Métal"), {}).total_text, "Total : 0 pièces · 0 m²");
    EXPECT_EQ(vq::cut_list_view({}, {}, std::nullopt, {}).total_text, "Total : 0 pièces · 0 m²");
}

TEST(CutListView, EdgeDotsCodeDetailsAndRecutHint) {
    vq::LanguageOverride french(vq::Language::French);
    vq::EdgeMaterial white;
    white.name = "ABS blanc";
    white.thickness = 1;
    white.color = {1.0f, 0.5f, 0.0f};
    CutListRow r = row(1, "Chêne", 1);
    r.edges.haut = "ABS blanc";
    r.edges.gauche = "Inconnu";
    r.edges.droite = "ABS blanc";
    r.recut_oversize = 2;
    const std::vector<vq::EdgeMaterial> edges = {white};
    const vq::CutListDisplayRow shown = vq::cut_list_view(std::vector<CutListRow>{r}, edges, std::nullopt, {}).rows.at(0);
    // Three banded edges give two colours, as "ABS blanc" appears once. Its 0.5 becomes 7F, since
    // 127.5 is cut down to 127; the name missing from the edge list is shown in grey.
    EXPECT_EQ(shown.edge_colours, (std::vector<std::uint32_t>{0xFF7F00, 0x7F7F7F}));
    // Left and right run along the 600 mm length and count as "L"; the top runs along the 300 mm
    // width and counts as "l".
    EXPECT_EQ(shown.edge_code, "2 L · 1 l");
    EXPECT_EQ(shown.edge_details, "haut (300 mm) : ABS blanc, 1 mm\nbas (300 mm) : sans chant\n"
                                  "gauche (600 mm) : Inconnu\ndroit (600 mm) : ABS blanc, 1 mm");
    // The oversize applies to both sides of a dimension, so 2 mm is announced as +4 mm.
    EXPECT_EQ(shown.recut_hint, "recoupe : +4 mm");
    EXPECT_EQ(shown.open_key, "1/p1");
    // With no oversize and no part id, the hint and the key are absent, not empty texts.
    r.recut_oversize = 0;
    r.part_ids.clear();
    const vq::CutListDisplayRow plain = vq::cut_list_view(std::vector<CutListRow>{r}, edges, std::nullopt, {}).rows.at(0);
    EXPECT_FALSE(plain.recut_hint);
    EXPECT_FALSE(plain.open_key);
}

TEST(CostWaitingMaterials, MarkedRowsOnceInByteOrder) {
    std::vector<CutListRow> rows = {row(1, "Pin", 1), row(0, "Métal", 1), row(2, "Chêne", 1), row(3, "Pin", 1)};
    // The row with mark 0 is left out although its excluded flag is not set here, and "Pin",
    // present twice, is listed once.
    EXPECT_EQ(vq::cost_waiting_materials(rows), (std::vector<std::string>{"Chêne", "Pin"}));
}

class PartSheets : public vq::test::ExampleKitchenTools {};

// Every entry opens a part of the cut list; a selection that names no
// part, or none, shows the first entry; a part's own selection is kept.
TEST_F(PartSheets, EntriesAndTheChosenPart) {
    const std::vector<vq::SheetEntry> entries = vq::part_sheet_entries(app);
    // Stops the test on an empty list, since front() and back() are used below.
    ASSERT_FALSE(entries.empty());
    for (const vq::SheetEntry& entry : entries) {
        EXPECT_NE(entry.label.find(" · "), std::string::npos) << entry.label;
        EXPECT_TRUE(std::any_of(app.cut_list_rows.begin(), app.cut_list_rows.end(), [&](const CutListRow& r) {
            return !r.part_ids.empty() && std::find(r.part_ids.begin(), r.part_ids.end(), entry.key) != r.part_ids.end();
        })) << entry.key;
    }
    app.selected_parts.clear();
    EXPECT_EQ(vq::chosen_sheet(app, entries)->key, entries.front().key);
    app.selected_parts = {"999/n-existe-pas"};
    EXPECT_EQ(vq::chosen_sheet(app, entries)->index, 0u);
    app.selected_parts = {entries.back().key};
    EXPECT_EQ(vq::chosen_sheet(app, entries)->index, entries.size() - 1);
    // A part that is not the first of its group keeps its own sheet, outside the entries.
    for (const CutListRow& r : app.cut_list_rows) {
        if (r.excluded || r.part_ids.size() < 2) continue;
        // When the group's second part has an entry of its own, it would be found with an index,
        // so another group is looked for.
        if (std::any_of(entries.begin(), entries.end(), [&](const vq::SheetEntry& e) { return e.key == r.part_ids[1]; })) continue;
        app.selected_parts = {r.part_ids[1]};
        const auto chosen = vq::chosen_sheet(app, entries);
        EXPECT_EQ(chosen->key, r.part_ids[1]);
        // The sheet is still chosen by its key, but without an index, because no entry stands for
        // it.
        EXPECT_FALSE(chosen->index);
        break;
    }
    // A default App gives no entries, and then there is no first one to fall back on: no sheet is
    // chosen.
    vq::App empty;
    EXPECT_TRUE(vq::part_sheet_entries(empty).empty());
    EXPECT_FALSE(vq::chosen_sheet(empty, {}));
}

}  // namespace documents_views_test
