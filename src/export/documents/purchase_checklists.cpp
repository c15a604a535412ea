/*
 * Builds one checklist table for panels, edge bands or hardware. The three public functions differ
 * only in the QuantityForm they pass to the shared checklist function, which sets up the columns,
 * turns each cost line into a row and hands the table to the page flow. Whether a total was given
 * decides the number of columns, and every row must have as many cells.
 */
#include "export/documents/purchase_checklists.h"

#include <cmath>
#include <string>
#include <vector>

#include "export/documents/priced_document.h"
#include "export/pdf/table.h"
#include "format/number.h"
#include "i18n/compound.h"
#include "i18n/counts.h"
#include "i18n/placeholders.h"

namespace vq {

namespace purchase_checklists {

enum class QuantityForm : std::uint8_t { Panel, Edge, Hardware };

std::string quantity_cell(const CostLine& line, QuantityForm form) {
    switch (form) {
        case QuantityForm::Panel:
            return panel_quantity_text(line);
        case QuantityForm::Edge:
            return format_fixed(line.quantity, 2) + " m";
        case QuantityForm::Hardware:
            // Hardware leaves the switch and shares the final return, which prints the bare number
            // without a unit.
            break;
    }
    return format_number(line.quantity);
}

void checklist(pdf::PdfDocument& document, std::string_view label, std::span<const CostLine> lines,
               std::optional<std::int64_t> total_cents, Currency currency, QuantityForm form) {
    if (lines.empty()) return;
    // The presence of a total counts, not its value: a total of 0 still gives a priced table.
    const bool priced = total_cents.has_value();
    std::vector<pdf::TableColumn> columns{
        {document_text("OK"), 26, 2},
        {std::string(label), priced ? 224.0 : 384.0, 0},
        {document_text("Quantité"), 90, 1},
    };
    // The two price columns take 160 pt, exactly what the label column gives up (384 to 224), so
    // both forms of the table are 500 pt wide.
    if (priced) {
        columns.push_back({priced_text("Prix unitaire (€)", currency), 80, 1});
        columns.push_back({priced_text("Prix (€)", currency), 80, 1});
    }
    std::vector<pdf::TableRow> rows;
    for (const CostLine& line : lines) {
        std::string name = translate_compound(line.label, current_language());
        if (!line.detail.empty()) name = fill_placeholders("{} — {}", {name, line.detail});
        pdf::TableRow row{"", std::move(name), quantity_cell(line, form)};
        if (priced) {
            row.push_back(format_amount(line.unit_price));
            row.push_back(format_amount(line.amount));
        }
        rows.push_back(std::move(row));
        // The note gets a row of its own with five cells, matching the priced columns; without
        // prices it is left out.
        if (priced && !line.description.empty()) rows.push_back({"", line.description, "", "", ""});
    }
    std::vector<std::size_t> emphasised;
    if (priced) {
        // Taken before the Total row is added, so the size is that row's index: two lines and one
        // note fill rows 0 to 2, and row 3 is emphasised. The total is printed as received, not
        // summed from the rows.
        emphasised.push_back(rows.size());
        rows.push_back({"", document_text("Total"), "", "", amount_text(*total_cents)});
    }
    pdf::flow_table(document, columns, rows, emphasised);
}

}  // namespace purchase_checklists

std::string panel_quantity_text(const CostLine& line) {
    // Rounded first, so that the noun is chosen for the number shown: 1.004 counts as 1.
    const double q = std::round(line.quantity * 100) / 100;
    if (line.unit == "m²") return format_number(q) + " m²";
    return count_with_noun(q, line.unit);
}

void panel_checklist(pdf::PdfDocument& document, std::string_view label, std::span<const CostLine> lines,
                     std::optional<std::int64_t> total_cents, Currency currency) {
    purchase_checklists::checklist(document, label, lines, total_cents, currency,
                                   purchase_checklists::QuantityForm::Panel);
}

void edge_checklist(pdf::PdfDocument& document, std::string_view label, std::span<const CostLine> lines,
                    std::optional<std::int64_t> total_cents, Currency currency) {
    purchase_checklists::checklist(document, label, lines, total_cents, currency,
                                   purchase_checklists::QuantityForm::Edge);
}

void hardware_checklist(pdf::PdfDocument& document, std::string_view label, std::span<const CostLine> lines,
                        std::optional<std::int64_t> total_cents, Currency currency) {
    purchase_checklists::checklist(document, label, lines, total_cents, currency,
                                   purchase_checklists::QuantityForm::Hardware);
}

}  // namespace vq
