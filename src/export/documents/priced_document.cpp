/*
 * Builds the A4 portrait document that priced documents start from, with its header lines taken
 * from the context.
 */
#include "export/documents/priced_document.h"

#include <utility>

#include "export/documents/header_block.h"
#include "export/pdf/flow.h"
#include "model/project.h"

namespace vq {

pdf::PdfDocument portrait_document(const DocumentContext& context, std::string_view title) {
    DocHeaderLines header = doc_header_lines(context);
    pdf::PdfDocument document =
        pdf::pdf_new_document(context.project.info.company, title, pdf::a4_short_side, pdf::a4_long_side,
                              std::move(header.header_info), std::move(header.header_title));
    // Opens the page before returning, so that callers can add flowing content at once.
    pdf::flow_new_page(document, pdf::a4_short_side, pdf::a4_long_side);
    return document;
}

}  // namespace vq
