/*
 * Builds the cost tables shared by the quote documents. One general table of label, quantity, unit
 * price and amount serves edge bands, hardware, fittings and milling, while labour has a layout of
 * its own with hours and rates. The labour section also closes the costing with the cost price and
 * the sale price block, so it belongs after the other tables.
 */
#include "export/documents/cost_tables.h"

#include <cmath>
#include <string>
#include <vector>

#include "costing/quote_totals.h"
#include "export/documents/priced_document.h"
#include "export/documents/sale_price_block.h"
#include "export/pdf/flow.h"
#include "export/pdf/table.h"
#include "format/number.h"
#include "i18n/counts.h"
#include "i18n/placeholders.h"

namespace vq {

// The titles are French texts that pass through document_text or priced_text here, so callers give
// them as they stand. An empty list still prints the table, with its Total row alone.
void priced_lines_table(pdf::PdfDocument& document, std::span<const CostLine> lines, std::string_view name_title,
                        std::string_view quantity_title, std::string_view unit_price_title, Currency currency,
                        bool quantity_in_metres) {
    const pdf::TableColumn columns[] = {
        {document_text(name_title), 240, 0},
        {document_text(quantity_title), 90, 1},
        {priced_text(unit_price_title, currency), 90, 1},
        {priced_text("Prix (€)", currency), 80, 1},
    };
    std::vector<pdf::TableRow> rows;
    for (const CostLine& line : lines) {
        // A length always shows two decimals, so 3.5 m reads 3.50; a count goes through the
        // general number format.
        rows.push_back({line.label,
                        quantity_in_metres ? format_fixed(line.quantity, 2) : format_number(line.quantity),
                        format_amount(line.unit_price), format_amount(line.amount)});
    }
    const std::size_t total_row[] = {rows.size()};
    rows.push_back({document_text("Total"), "", "", amount_text(cost_lines_total(lines))});
    pdf::flow_table(document, columns, rows, total_row);
}

void machining_cost_tables(pdf::PdfDocument& document, const QuoteCosting& costing, Currency currency) {
    pdf::flow_line(document, document_text("Usinage (quincailleries)"));
    priced_lines_table(document, costing.fitting_lines, "Quincaillerie", "Quantité", "Prix unitaire (€)",
                                    currency, false);
    pdf::flow_line(document, document_text("Usinage"));
    priced_lines_table(document, costing.machining_lines, "Fraisage", "Longueur (m)", "Prix (€/m)",
                                    currency, true);
}

void labor_cost_table(pdf::PdfDocument& document, const QuoteCosting& costing, Currency currency) {
    // Without labour lines the heading and table are left out, but the cost price and the sale
    // price block below are still written.
    if (!costing.labor_lines.empty()) {
        pdf::flow_line(document, document_text("Main-d'œuvre"));
        const pdf::TableColumn columns[] = {
            {document_text("Poste"), 190, 0},
            {document_text("Quantité"), 80, 1},
            {document_text("Temps (h)"), 60, 1},
            {priced_text("Taux (€/h)", currency), 70, 1},
            {priced_text("Prix (€)", currency), 80, 1},
        };
        std::vector<pdf::TableRow> rows;
        // Adds the hours as stored, not as shown: three lines of 0.333 h each read 0.33 while the
        // total reads 1.00.
        double hours = 0;
        for (const LaborLine& line : costing.labor_lines) {
            const bool delivery = line.post == LaborPost::delivery;
            hours += line.hours;
            // The quantity is rounded to two decimals before its unit is attached: 2.346 becomes
            // 234.6, then 235, then 2.35. Delivery is charged by distance, so its time cell stays
            // empty and its rate names €/km itself, as the column title says €/h.
            rows.push_back({line.label, count_with_noun(std::round(line.quantity * 100) / 100, line.unit),
                            delivery ? std::string() : format_fixed(line.hours, 2),
                            delivery ? priced_fill("{} €/km", currency, {format_amount(line.rate)})
                                     : format_amount(line.rate),
                            amount_text(line.amount_cents)});
        }
        const std::size_t total_row[] = {rows.size()};
        rows.push_back({document_text("Total"), "", format_fixed(hours, 2), "",
                        amount_text(labor_lines_total(costing.labor_lines))});
        pdf::flow_table(document, columns, rows, total_row);
    }
    // The total of the whole costing, not of the labour table just above.
    pdf::flow_line(document,
                   priced_fill("Coût de revient : {} €", currency, {amount_text(quote_cost_total(costing))}));
    sale_price_block(document, costing, currency);
}

}  // namespace vq
