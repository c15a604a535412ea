/*
 * Builds the list of hand machinings for the project, flows its heading, note and lines onto an A4
 * portrait document and returns the rendered file. The page has to be opened before the first flow
 * call, as these draw at the open page's cursor.
 */
#include "export/documents/manual_machining_document.h"

#include <utility>

#include "export/documents/header_block.h"
#include "export/machining/manual_checklist.h"
#include "export/pdf/flow.h"
#include "export/pdf/pdf_writer.h"
#include "model/project.h"

namespace vq {

std::string manual_machining_pdf(const DocumentContext& context, std::span<const ManualOperation> operations) {
    const ManualMachiningChecklist list = manual_machining_checklist(context.project.name, operations);
    DocHeaderLines header = doc_header_lines(context);
    // Both header texts are moved into the document here, so `header` must not be read below.
    pdf::PdfDocument document =
        pdf::pdf_new_document(context.project.info.company, list.title, pdf::a4_short_side, pdf::a4_long_side,
                              std::move(header.header_info), std::move(header.header_title));
    pdf::flow_new_page(document, pdf::a4_short_side, pdf::a4_long_side);
    pdf::flow_heading(document, list.heading);
    pdf::flow_paragraph(document, list.note, 9.5);
    // Paragraphs, not one-line sub-headings: an instruction longer than the
    // column goes on to the next line instead of being cut.
    for (const std::string& line : list.lines) pdf::flow_paragraph(document, line, 9);
    return pdf::pdf_render_document(std::move(document));
}

}  // namespace vq
