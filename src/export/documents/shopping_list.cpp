/*
 * Builds the shopping list PDF from a single costing of the project, which feeds the checklists,
 * the materials' cost price and, at the pro level, the machining and labour tables. The checklist
 * section is a function of its own, also usable without prices. Sections are written to the
 * document in reading order, each starting where the one before left the page.
 */
#include "export/documents/shopping_list.h"

#include <optional>

#include "costing/compute_quote.h"
#include "costing/quote_totals.h"
#include "export/documents/cost_tables.h"
#include "export/documents/priced_document.h"
#include "export/documents/purchase_checklists.h"
#include "export/pdf/flow.h"
#include "export/pdf/pdf_writer.h"
#include "format/number.h"
#include "i18n/compound.h"
#include "model/project.h"
#include "nesting/nest_parts.h"

namespace vq {

namespace shopping_list {

// An absent total is how the checklists are told to leave prices out, which differs from a total
// of 0.
std::optional<std::int64_t> shown_total(std::span<const CostLine> lines, bool show_prices) {
    if (!show_prices) return std::nullopt;
    return cost_lines_total(lines);
}

// The name must match the French text exactly, diameter sign and multiplication sign included; one
// matching line in any cabinet is enough.
bool uses_assembly_screws(std::span<const CabinetBuild> items) {
    for (const CabinetBuild& item : items) {
        for (const HardwareLine& line : item.hardware) {
            if (line.name == "Vis d'assemblage Ø7×50") return true;
        }
    }
    return false;
}

}  // namespace shopping_list

void panels_to_buy(pdf::PdfDocument& document, const Project& project, std::span<const CutListRow> cut_list,
                   const QuoteCosting& costing, bool show_prices) {
    const Currency currency = project.library.pricing.currency;
    panel_checklist(document, document_text("Panneaux"), costing.panel_lines,
                    shopping_list::shown_total(costing.panel_lines, show_prices), currency);
    // The parts are nested here again from `cut_list`, with the project's own panels and settings,
    // so the caller doesn't pass any plans.
    if (costing.panel_mode == PanelMode::AreaWithWaste) {
        // Lines by area count no sheet: the sheets to buy come from the plans.
        for (const NestingResult& plan : nest_parts(cut_list, project.library.panels, project.nesting)) {
            // One sheet entry can stand for several identical sheets: entries with counts 3 and 1
            // mean 4 panels to buy. A material whose plans need no sheet gets no line.
            std::uint64_t count = 0;
            for (const SheetPlan& sheet : plan.sheets) count += sheet.count;
            if (count == 0) continue;
            pdf::flow_paragraph(document,
                                translate_and_fill("À acheter : {} × panneau {} × {} mm — {}",
                                                   {std::to_string(count), format_number(plan.sheet_length),
                                                    format_number(plan.sheet_width),
                                                    translate_compound(plan.material, current_language())}),
                                9);
        }
    }
    edge_checklist(document, document_text("Chants"), costing.edge_lines,
                   shopping_list::shown_total(costing.edge_lines, show_prices), currency);
    hardware_checklist(document, document_text("Quincaillerie"), costing.hardware_lines,
                       shopping_list::shown_total(costing.hardware_lines, show_prices), currency);
}

std::string shopping_list_pdf(const DocumentContext& context, bool pro) {
    const Project& project = context.project;
    const Currency currency = project.library.pricing.currency;
    pdf::PdfDocument document =
        portrait_document(context, translate_and_fill("{} — Liste d'achats et prix de revient", {project.name}));
    // Computed once and shared by the sections below, so that the checklist totals and the cost
    // price come from the same figures.
    const QuoteCosting costing = compute_quote(project, context.built_items);

    pdf::flow_heading(document, document_text("Liste d'achats"));
    pdf::flow_paragraph(
        document,
        document_text("Cochez chaque ligne une fois achetée. Les panneaux entiers sont ceux des plans de coupe."), 9);
    panels_to_buy(document, project, context.cut_list, costing, true);

    // The purchase total covers materials alone and is shown at both levels; machining and labour
    // come after it, in their own tables.
    const std::int64_t purchase = quote_purchase_total(costing);
    pdf::flow_heading(document, priced_fill("Prix de revient des matériaux : {} €", currency, {amount_text(purchase)}));

    // The tool tip belongs to the amateur level: a pro document leaves it out even when the
    // cabinets use these screws.
    if (pro) {
        machining_cost_tables(document, costing, currency);
        labor_cost_table(document, costing, currency);
    } else if (shopping_list::uses_assembly_screws(context.built_items)) {
        pdf::flow_heading(document, document_text("Outillage conseillé"));
        pdf::flow_paragraph(document,
                            document_text("Mèche étagée Ø5 / Ø7 pour les vis d'assemblage : elle perce l'avant-trou "
                                          "et le passage de la vis en une seule fois."),
                            9);
    }
    // Rendering takes over the document, so nothing may be added to it afterwards.
    return pdf::pdf_render_document(std::move(document));
}

}  // namespace vq
