/*
 * Builds the workshop's bundle in one PDF by doing two things side by side: the calling thread
 * costs the project and lays out the lists, while the piece sheets and floor plans are drawn as
 * separate pages. The drawn pages are appended once the lists are done, so the lists come first in
 * the file however long each drawing takes.
 */
#include "export/documents/cut_list_and_plans.h"

#include "costing/compute_quote.h"
#include "export/documents/cabinet_list.h"
#include "export/documents/document_text.h"
#include "export/documents/floor_plans.h"
#include "export/documents/full_cut_list.h"
#include "export/documents/piece_sheet_documents.h"
#include "export/documents/priced_document.h"
#include "export/pdf/flow.h"
#include "export/pdf/pdf_writer.h"
#include "i18n/placeholders.h"
#include "model/cabinet_build.h"
#include "model/project.h"
#include "project/sheet_totals.h"

namespace vq {

std::vector<std::string> design_error_lines(std::span<const CabinetBuild> items) {
    // Findings of other levels are skipped, and one item may give several lines. An empty result
    // makes the caller leave out the whole error block, title included.
    std::vector<std::string> lines;
    for (const CabinetBuild& item : items) {
        for (const BilanFinding& warning : item.warnings) {
            if (warning.level == BilanLevel::Error) lines.push_back(with_label_prefix(warning.message, item.name));
        }
    }
    return lines;
}

std::string cut_list_and_plans_pdf(const DocumentContext& given) {
    // Declared before the context built upon it, so that it is destroyed after the context.
    DrawnSheetPages pages;
    const DocumentContext context = sharing_drawn_sheets(given, pages);
    const Project& project = context.project;
    pdf::PdfDocument document =
        portrait_document(context, translate_and_fill("{} — Liste de débit et plans", {project.name}));
    // The piece sheets and the plans begin on pages of their own: they are
    // drawn side by side, the longest first, while the calling thread costs
    // and lays out the lists before them.
    const FloorPlanDrawings plans = floor_plan_drawings(context);
    std::vector<pdf::DrawnPages> drawn = draw_beside_item_sheets(
        [&] {
            // Filled by the callback handed to `cabinet_list_table` and read by
            // `price_summary_tables` at the end. The cabinet list must therefore stay ahead of the
            // price summary, which would otherwise print an empty costing.
            QuoteCosting costing;
            cabinet_list_table(document, context, [&] { costing = compute_quote(project, context.built_items); });
            const std::vector<std::string> errors = design_error_lines(context.built_items);
            if (!errors.empty()) {
                pdf::flow_line(document, document_text("Attention : erreurs de conception"));
                for (const std::string& line : errors) pdf::flow_paragraph(document, line, 8.5);
            }
            full_cut_list(document, context.cut_list);
            price_summary_tables(document, context, costing);
        },
        document, context, plans.drawings);
    append_floor_plans(document, plans, drawn, context, item_piece_sheets);
    return pdf::pdf_render_document(std::move(document));
}

}  // namespace vq
