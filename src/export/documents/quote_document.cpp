/*
 * Assembles the quote from top to bottom in one flowing document: the parties, the cabinet list,
 * then the cost and price sections that the detail level calls for. A single QuoteCosting feeds
 * all the sections after the cabinet list. It is filled while that list is being produced, so the
 * list has to come before anything that prints a cost.
 */
#include "export/documents/quote_document.h"

#include <utility>

#include "costing/compute_quote.h"
#include "costing/quote_totals.h"
#include "export/documents/cabinet_list.h"
#include "export/documents/priced_document.h"
#include "export/documents/sale_price_block.h"
#include "export/pdf/flow.h"
#include "export/pdf/pdf_writer.h"
#include "export/pdf/table.h"
#include "format/number.h"
#include "model/project.h"

namespace vq {

namespace quote_document {

// "Récapitulatif": the cost of each heading, the cost price in bold.
void summary_table(pdf::PdfDocument& document, const QuoteCosting& costing, Currency currency) {
    const pdf::TableColumn columns[] = {
        {document_text("Poste"), 300, 0},
        {priced_text("Montant (€)", currency), 100, 1},
    };
    // The hours appear in the label of the labour row, beside its amount: lines of 1.5 h and 2.25
    // h give 3.75 h.
    double hours = 0;
    for (const LaborLine& line : costing.labor_lines) hours += line.hours;
    const pdf::TableRow rows[] = {
        {document_text("Panneaux"), amount_text(cost_lines_total(costing.panel_lines))},
        {document_text("Chants"), amount_text(cost_lines_total(costing.edge_lines))},
        {document_text("Quincailleries (fourniture)"), amount_text(cost_lines_total(costing.hardware_lines))},
        {document_text("Usinage des quincailleries"), amount_text(cost_lines_total(costing.fitting_lines))},
        {document_text("Usinages (rainures, feuillures, calibrage)"),
         amount_text(cost_lines_total(costing.machining_lines))},
        {translate_and_fill("Main-d'œuvre ({} h)", {format_fixed(hours, 2)}),
         amount_text(labor_lines_total(costing.labor_lines))},
        {document_text("Coût de revient"), amount_text(quote_cost_total(costing))},
    };
    // Index of the cost price row, counted from 0. It must change with any row added or removed
    // above it.
    const std::size_t total_row[] = {6};
    pdf::flow_table(document, columns, rows, total_row);
}

}  // namespace quote_document

std::string quote_pdf(const DocumentContext& context, QuoteDetailLevel level) {
    const Project& project = context.project;
    const Currency currency = project.library.pricing.currency;
    pdf::PdfDocument document = portrait_document(context, translate_and_fill("{} — Devis", {project.name}));
    pdf::flow_heading(document, document_text("Devis"));
    if (!project.info.company.empty())
        pdf::flow_paragraph(document, translate_and_fill("Entreprise : {}", {project.info.company}), 9.5);
    // The address is printed only together with a client name.
    if (!project.info.client_name.empty()) {
        pdf::flow_paragraph(
            document, translate_and_fill("Client : {} {}", {project.info.client_name, project.info.client_address}),
            9.5);
    }
    pdf::flow_paragraph(document, translate_and_fill("Projet : {}", {project.name}), 9.5);
    QuoteCosting costing;
    // The costing stays empty until the callback assigns it. The lambda captures it by reference,
    // and the sections below read the result.
    cabinet_list_table(document, context, [&] { costing = compute_quote(project, context.built_items); });
    // Tested against Minimal here and against Detailed below, so that any other stored value gets
    // the summary followed by the short ending.
    if (level != QuoteDetailLevel::Minimal) {
        pdf::flow_heading(document, document_text("Récapitulatif"));
        quote_document::summary_table(document, costing, currency);
    }
    // The detailed tables already end with the cost price and the sale price block, so adding
    // these here as well would print them twice.
    if (level == QuoteDetailLevel::Detailed) {
        price_summary_tables(document, context, costing);
    } else {
        pdf::flow_line(document, priced_fill("Coût de revient : {} € (hors taxes)", currency,
                                             {amount_text(quote_cost_total(costing))}));
        sale_price_block(document, costing, currency);
    }
    return pdf::pdf_render_document(std::move(document));
}

}  // namespace vq
