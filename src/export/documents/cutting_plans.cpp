/*
 * Turns nesting results into a landscape PDF: a summary table first, then the detailed pages that
 * cutting_plan_pages appends to the same document. The summary function opens its own page in
 * whatever document it is given, so it can be used apart from the whole PDF. Rows are built
 * complete, cost last, and cut to the visible columns just before the table is drawn. The document
 * is the shared state, and the order of the calls is the order on paper.
 */
#include "i18n/placeholders.h"
#include "export/documents/cutting_plans.h"

#include <utility>
#include <vector>

#include "costing/money.h"
#include "costing/sheet_prices.h"
#include "model/currency_symbol.h"
#include "export/documents/cutting_plan_pages.h"
#include "export/documents/document_text.h"
#include "export/documents/header_block.h"
#include "export/pdf/flow.h"
#include "export/pdf/pdf_writer.h"
#include "export/pdf/table.h"
#include "format/number.h"
#include "i18n/compound.h"
#include "model/project.h"
#include "project/core_error.h"
#include "project/sheet_totals.h"

namespace vq {

namespace cutting_plans {

// Returns seven cells in the order of the synthesis table's columns, with the cost last so that
// the caller can drop it by shortening the row. A new column needs its cell here and in the Total
// row, and a change to column_count.
std::vector<std::string> material_row(const NestingResult& plan) {
    std::uint64_t sheets = 0;
    double used_area = 0;
    for (const SheetPlan& sheet : plan.sheets) {
        sheets += sheet.count;
        double area = 0;
        for (const PlacedPart& p : sheet.layout.parts) area += p.length * p.width;
        // One layout stands for `count` identical sheets, so its part area counts that many times:
        // 2 sheets of 2800 × 2070 with 4,057,200 mm² of parts each use 8,114,400 of 11,592,000
        // mm², a fill of 70 %.
        used_area += sheet.count * area;
    }
    const double sheet_area = static_cast<double>(sheets) * plan.sheet_length * plan.sheet_width;
    // No sheets, or sheets without area, give a fill of 0 instead of a division by zero.
    const double fill = sheet_area > 0 ? used_area / sheet_area * 100 : 0;
    return {translate_compound(plan.material, current_language()),
            format_number(plan.thickness),
            format_number(plan.sheet_length) + " × " + format_number(plan.sheet_width),
            std::to_string(sheets),
            std::to_string(parts_cut(plan)),
            format_fixed(fill, 1) + " %",
            format_cents(sheets_price_cents(plan, sheets))};
}

}  // namespace cutting_plans

void cutting_plans_synthesis_page(pdf::PdfDocument& document, std::span<const NestingResult> plans,
                                  const NestingSettings& settings, std::string_view title, bool show_cost,
                                  Currency currency) {
    pdf::flow_new_page(document, pdf::a4_long_side, pdf::a4_short_side);
    pdf::flow_heading(document, title);
    pdf::flow_paragraph(
        document,
        translate_and_fill("Trait de scie {} mm · rognage {} mm par bord · rotation des pièces sans fil : {} · coupes "
                           "en guillotine.",
                           {format_number(settings.kerf), format_number(settings.trim),
                            document_text(settings.allow_rotation ? "autorisée" : "interdite")}),
        9);
    document.cursor_y += 6;

    const std::size_t column_count = show_cost ? 7 : 6;
    std::vector<pdf::TableColumn> columns{
        {document_text("Matériau"), 220, 0},
        {document_text("Ép. (mm)"), 52, 1},
        {document_text("Format du panneau brut (mm)"), 110, 1},
        {document_text("Panneaux"), 60, 1},
        {document_text("Pièces"), 50, 1},
        {document_text("Taux de remplissage"), 90, 1},
        {localise_currency_symbol(document_text("Coût panneaux (€)"), currency), 100, 1},
    };
    // The cost is the last column, so cutting the list to six removes it and nothing else.
    columns.resize(column_count);

    std::vector<pdf::TableRow> rows;
    rows.reserve(plans.size() + 1);
    std::uint64_t total_parts = 0;
    for (const NestingResult& plan : plans) {
        rows.push_back(cutting_plans::material_row(plan));
        total_parts += parts_cut(plan);
    }
    rows.push_back({document_text("Total"), "", "", std::to_string(total_sheet_count(plans)),
                    std::to_string(total_parts), "", format_cents(total_sheets_price_cents(plans))});
    // Brings the material rows and the Total row to the width of the column list, dropping their
    // cost cell when it is hidden.
    for (pdf::TableRow& row : rows) row.resize(column_count);
    // Row indices start at 0: with 3 plans the materials are rows 0 to 2 and the Total is row 3;
    // with no plan it is row 0.
    const std::vector<std::size_t> bold{plans.size()};
    pdf::flow_table(document, columns, rows, bold);

    // The heading is written only if some plan has a part left over, hence this first pass before
    // the lines themselves.
    bool any_unplaced = false;
    for (const NestingResult& plan : plans) any_unplaced = any_unplaced || !plan.unplaced.empty();
    if (any_unplaced) {
        pdf::flow_line(document, document_text("Pièces impossibles à placer"));
        for (const NestingResult& plan : plans) {
            const std::string material = translate_compound(plan.material, current_language());
            for (const UnplacedPart& part : plan.unplaced) {
                pdf::flow_paragraph(
                    document,
                    translate_and_fill("{} — {} n°{} {} ({} × {} mm) : {}",
                                       {material, part.cabinet, std::to_string(part.mark), part.name,
                                        format_number(part.length), format_number(part.width), part.reason}),
                    8.5);
            }
        }
    }
    if (show_cost) {
        pdf::flow_paragraph(document,
                            document_text("Le coût indiqué est celui des panneaux entiers à acheter (hors chants, "
                                          "quincaillerie et façonnage)."),
                            8);
    }
}

std::string cutting_plans_pdf(const DocumentContext& context, std::span<const NestingResult> plans,
                              const NestingSettings& settings) {
    const Project& project = context.project;
    // Not const, because its two texts are moved into the document.
    DocHeaderLines header = doc_header_lines(context);
    pdf::PdfDocument document = pdf::pdf_new_document(
        project.info.company, translate_and_fill("{} — Plans de coupe", {project.name}), pdf::a4_long_side,
        pdf::a4_short_side, std::move(header.header_info), std::move(header.header_title));
    cutting_plans_synthesis_page(document, plans, settings, document_text("Plans de coupe — synthèse"), true,
                                 project.library.pricing.currency);
    cutting_plan_pages(document, plans, settings);
    return pdf::pdf_render_document(std::move(document));
}

}  // namespace vq
