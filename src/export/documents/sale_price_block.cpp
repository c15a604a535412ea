/*
 * Writes the closing paragraphs of a priced document, from how panels are counted through costs
 * and margins to the sale price and tax. Cost and price are computed once at the top and reused,
 * in whole cents, by every later paragraph. Which paragraphs appear depends on the labour lines,
 * the margins and the tax rate.
 */
#include "export/documents/sale_price_block.h"

#include <string>

#include "costing/quote_totals.h"
#include "export/documents/priced_document.h"
#include "export/pdf/flow.h"
#include "format/number.h"
#include "i18n/placeholders.h"

namespace vq {

namespace sale_price_block_text {

// Gives the French text, which the caller still has to translate. WholeSheets and any unlisted
// value reach the final return.
std::string_view panel_mode_text(PanelMode mode) {
    switch (mode) {
        case PanelMode::WholeSheets:
            break;
        case PanelMode::AreaWithWaste:
            return "Au m² + chute";
        case PanelMode::WholeSheetsResale:
            return "Au panneau entier, chutes réutilisables reprises";
    }
    return "Au panneau entier (d'après le calepinage)";
}

}  // namespace sale_price_block_text

void sale_price_block(pdf::PdfDocument& document, const QuoteCosting& costing, Currency currency) {
    const std::int64_t cost = quote_cost_total(costing);
    const std::int64_t price = quote_price_total(costing);

    pdf::flow_paragraph(document,
                        priced_fill("Panneaux comptés : {}", currency,
                               {document_text(sale_price_block_text::panel_mode_text(costing.panel_mode))}),
                        9);

    const std::int64_t purchase = quote_purchase_total(costing);
    // Fitting the hardware and machining the panels are shown as one amount.
    const std::int64_t machining =
        add_cents(cost_lines_total(costing.fitting_lines), cost_lines_total(costing.machining_lines));
    pdf::flow_paragraph(document,
                        priced_fill("Coût d'achat {} € · Frais d'usinage {} € · Coût de revient {} €", currency,
                               {amount_text(purchase), amount_text(machining), amount_text(cost)}),
                        9.5);

    if (!costing.labor_lines.empty()) {
        const std::int64_t labour = labor_lines_total(costing.labor_lines);
        // Material here means everything in the cost price except labour, so purchases and
        // machining both carry the material margin.
        const std::int64_t material = sub_cents(cost, labour);
        double hours = 0;
        for (const LaborLine& line : costing.labor_lines) hours += line.hours;
        // The same two roundings as the sale price, so that they add up to it.
        const std::int64_t material_sale =
            round_cents((costing.margin_pct / 100 + 1) * (static_cast<double>(material) / 100));
        const std::int64_t labour_sale =
            round_cents((costing.labor_margin_pct / 100 + 1) * (static_cast<double>(labour) / 100));
        pdf::flow_paragraph(
            document,
            priced_fill("Matière {} € + marge {} % = {} € · Main-d'œuvre {} h, {} € + marge {} % = {} €", currency,
                   {amount_text(material), format_number(costing.margin_pct), amount_text(material_sale),
                    format_fixed(hours, 2), amount_text(labour), format_number(costing.labor_margin_pct),
                    amount_text(labour_sale)}),
            9.5);
        pdf::flow_paragraph(document,
                            priced_fill("Marge totale {} € : prix de vente HT {} €", currency,
                                   {amount_text(sub_cents(price, cost)), amount_text(price)}),
                            9.5);
    } else if (costing.margin_pct != 0) {
        pdf::flow_paragraph(document,
                            priced_fill("Marge {} % ({} €) : prix de vente HT {} €", currency,
                                   {format_number(costing.margin_pct), amount_text(sub_cents(price, cost)),
                                    amount_text(price)}),
                            9.5);
    }

    // Checked whatever the branch above, since a negative margin can bring the price below cost.
    // Equal amounts give no warning.
    if (price < cost) {
        pdf::flow_paragraph(document,
                            priced_fill("Attention : prix de vente HT {} € inférieur au coût de revient {} €.", currency,
                                   {amount_text(price), amount_text(cost)}),
                            9.5);
    }

    // Ends the block when there is neither margin nor tax, so anything added below is skipped in
    // that case too. With a margin but no tax, the tax line is still printed, at 0 %.
    if (costing.margin_pct == 0 && costing.labor_margin_pct == 0 && !(costing.vat_pct > 0)) return;
    const std::int64_t tax = sale_tax_cents(price, costing.vat_pct);
    // Only the wording depends on the currency: US dollars speak of sales tax, all others of TVA.
    const std::string_view tax_text = currency == Currency::Usd
                                          ? "Taxe de vente {} % : {} € · Total taxe comprise {} €"
                                          : "TVA {} % : {} € · Total TTC {} €";
    // The total adds the rounded tax to the price in cents, so the printed figures agree: 135000
    // and a tax of 27000 give 162000.
    pdf::flow_paragraph(document,
                        priced_fill(tax_text, currency,
                               {format_number(costing.vat_pct), amount_text(tax), amount_text(add_cents(price, tax))}),
                        9.5);
}

}  // namespace vq
