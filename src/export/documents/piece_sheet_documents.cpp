#include "export/documents/piece_sheet_documents.h"

#include <vector>

#include "export/documents/document_text.h"
#include "export/documents/header_block.h"
#include "export/documents/machining_table.h"
#include "export/documents/part_sheet.h"
#include "export/pdf/flow.h"
#include "export/pdf/pdf_writer.h"
#include "i18n/placeholders.h"
#include "model/cabinet_build.h"
#include "model/project.h"
#include "nesting/cut_list.h"

namespace vq {

namespace piece_sheet_documents_detail {

// Each sheet from a new portrait page, dated for the print.
void print_sheets(pdf::PdfDocument& document, std::vector<PieceSheet>&& sheets, const std::string& date_text) {
    for (PieceSheet& sheet : sheets) {
        sheet.info.date_text = date_text;
        pdf::flow_new_page(document, pdf::a4_short_side, pdf::a4_long_side);
        machining_table(document, sheet.info, sheet.part);
    }
}

pdf::PdfDocument sheets_document(const DocumentContext& context, std::string_view title) {
    const DocHeaderLines header = doc_header_lines(context);
    return pdf::pdf_new_document(context.project.info.company, title, pdf::a4_short_side, pdf::a4_long_side,
                                 header.header_info, header.header_title);
}

}  // namespace piece_sheet_documents_detail

std::optional<std::string> piece_sheets_pdf(const DocumentContext& context, std::string_view part_id) {
    namespace d = piece_sheet_documents_detail;
    std::optional<PieceSheet> sheet =
        build_piece_sheets(context.project, context.built_items, context.cut_list, part_id);
    if (!sheet) return std::nullopt;
    pdf::PdfDocument document = d::sheets_document(context, context.project.name + " — " + sheet->info.label);
    std::vector<PieceSheet> one;
    one.push_back(std::move(*sheet));
    d::print_sheets(document, std::move(one), context.date_text);
    return pdf::pdf_render_document(std::move(document));
}

void item_piece_sheets(pdf::PdfDocument& document, const DocumentContext& context, const CabinetBuild& item) {
    if (item.parts.empty()) return;
    piece_sheet_documents_detail::print_sheets(
        document, item_piece_sheets_of(context.project, item, context.cut_list, part_row_index(context.cut_list)),
        context.date_text);
}

std::string workshop_sheets_pdf(const DocumentContext& context) {
    namespace d = piece_sheet_documents_detail;
    pdf::PdfDocument document =
        d::sheets_document(context, fill_placeholders(document_text("{} — Fiches d'atelier"), {context.project.name}));
    d::print_sheets(document, project_piece_sheets(context.project, context.built_items, context.cut_list),
                    context.date_text);
    return pdf::pdf_render_document(std::move(document));
}

}  // namespace vq
