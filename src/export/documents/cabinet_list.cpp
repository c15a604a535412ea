/*
 * Writes two sections of the quote documents. The cabinet list costs each built item separately,
 * spreading that work while the caller's own task runs, and fills its table once all the costs are
 * in. The price summary computes no costing itself: it lays out the one it is given, passing the
 * machining and labour parts to the shared cost tables. Both take the currency from the project's
 * library.
 */
#include "export/documents/cabinet_list.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "costing/cost_lines.h"
#include "costing/quote_totals.h"
#include "export/documents/cost_tables.h"
#include "export/documents/priced_document.h"
#include "export/documents/purchase_checklists.h"
#include "export/pdf/flow.h"
#include "export/pdf/table.h"
#include "format/lengths.h"
#include "format/number.h"
#include "model/project.h"
#include "nesting/search.h"

namespace vq {

namespace cabinet_list {

// Ids from this value on mark items that belong to no cabinet, such as plinths. An item with a
// lower id is listed only when a cabinet has that id.
constexpr std::uint32_t first_free_item_id = 1'000'000;

// The cost price of one built item costed alone, with no extra items, on the
// layout cache of single items so that the whole project's plans stay cached.
std::int64_t item_cost(const CabinetBuild& item, const Project& project) {
    return quote_cost_total(build_cost_lines({&item, 1}, project.library, project.nesting, {}, item_layout_cache()));
}

}  // namespace cabinet_list

void cabinet_list_table(pdf::PdfDocument& document, const DocumentContext& context,
                        const std::function<void()>& beside) {
    const Project& project = context.project;
    const Currency currency = project.library.pricing.currency;
    // The items costed: the cabinets' in the project's order, then the free items.
    std::vector<const Cabinet*> cabinets;
    // The two lists stay aligned: costed[c] is the build of cabinets[c] for each c below
    // cabinets.size(), and the free items follow from that index on. The row loops below depend on
    // this. Both hold pointers into the context and project, which must stay unchanged until the
    // table is written.
    std::vector<const CabinetBuild*> costed;
    for (const Cabinet& cabinet : project.cabinets) {
        const auto item = std::find_if(context.built_items.begin(), context.built_items.end(),
                                       [&](const CabinetBuild& b) { return b.cabinet_id == cabinet.id; });
        // A cabinet with no build is skipped in both lists at once, which keeps their indexes
        // equal.
        if (item == context.built_items.end()) continue;
        cabinets.push_back(&cabinet);
        costed.push_back(&*item);
    }
    for (const CabinetBuild& item : context.built_items) {
        if (item.cabinet_id >= cabinet_list::first_free_item_id) costed.push_back(&item);
    }
    // Sized in full before the work starts, so each task writes its own element and the vector
    // never reallocates under another task.
    std::vector<std::int64_t> costs(costed.size());
    // The default argument is an empty function, and calling one throws, hence the test.
    const auto own = [&] {
        if (beside) beside();
    };
    // The lambdas refer to local variables and the loops below read the costs, so all the items
    // must be finished when this call returns.
    cost_items_beside(own, costed.size(),
                      [&](std::size_t i) { costs[i] = cabinet_list::item_cost(*costed[i], project); });

    pdf::flow_heading(document, document_text("Liste des meubles"));
    const pdf::TableColumn columns[] = {
        {document_text("Nom"), 190, 0},
        {document_text("Hauteur (mm)"), 62, 1},
        {document_text("Largeur (mm)"), 62, 1},
        {document_text("Profondeur (mm)"), 70, 1},
        {priced_text("Prix (€)", currency), 70, 1},
    };
    std::vector<pdf::TableRow> rows;
    std::int64_t total = 0;
    for (std::size_t c = 0; c < cabinets.size(); ++c) {
        const Cabinet& cabinet = *cabinets[c];
        total = add_cents(total, costs[c]);
        rows.push_back({cabinet.name, format_rounded_length(cabinet.height), format_rounded_length(cabinet.width),
                        format_rounded_length(cabinet.depth), amount_text(costs[c])});
    }
    // A vector searched by name rather than a map, so groups appear in the order their first item
    // was built. Items Plinth 1200, Shelf 500 and Plinth 800, in cents, give Plinth 2000 and then
    // Shelf 500.
    std::vector<std::pair<std::string, std::int64_t>> groups;
    for (std::size_t i = cabinets.size(); i < costed.size(); ++i) {
        const CabinetBuild& item = *costed[i];
        const std::int64_t cost = costs[i];
        total = add_cents(total, cost);
        const auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == item.name; });
        if (group != groups.end())
            group->second = add_cents(group->second, cost);
        else
            groups.emplace_back(item.name, cost);
    }
    for (const auto& [name, cost] : groups) rows.push_back({name, "", "", "", amount_text(cost)});
    // Taken before the Total row is added, so it is that row's index: after 4 rows it holds 4.
    // Adding the row first would point past the end.
    const std::size_t total_row[] = {rows.size()};
    rows.push_back({document_text("Total"), "", "", "", amount_text(total)});
    pdf::flow_table(document, columns, rows, total_row);
}

void price_summary_tables(pdf::PdfDocument& document, const DocumentContext& context, const QuoteCosting& costing) {
    const Currency currency = context.project.library.pricing.currency;
    pdf::flow_heading(document, document_text("Récapitulatif des prix"));

    // Decides the title of the unit price column. When all the lines are priced by area the unit
    // goes in the title; otherwise the title is neutral and each area line carries its own unit.
    // An empty list counts as all by area.
    const bool all_by_area =
        std::all_of(costing.panel_lines.begin(), costing.panel_lines.end(), [](const CostLine& l) { return l.unit == "m²"; });
    {
        const pdf::TableColumn columns[] = {
            {document_text("Panneau"), 240, 0},
            {document_text("Quantité"), 90, 1},
            {priced_text(all_by_area ? "Prix (€/m²)" : "Prix unitaire (€)", currency), 90, 1},
            {priced_text("Prix (€)", currency), 80, 1},
        };
        std::vector<pdf::TableRow> rows;
        for (const CostLine& line : costing.panel_lines) {
            std::string name = line.detail.empty() ? line.label : fill_placeholders("{} — {}", {line.label, line.detail});
            std::string unit_price = format_amount(line.unit_price);
            // Needed only in a mixed table, where a price per m² could be taken for a price per
            // piece.
            if (!all_by_area && line.unit == "m²") unit_price = priced_fill("{} €/m²", currency, {unit_price});
            rows.push_back({std::move(name), panel_quantity_text(line), std::move(unit_price),
                            format_amount(line.amount)});
        }
        const std::size_t total_row[] = {rows.size()};
        rows.push_back({document_text("Total"), "", "", amount_text(cost_lines_total(costing.panel_lines))});
        pdf::flow_table(document, columns, rows, total_row);
    }
    // Edge bands are measured in metres and shown with two decimals, hence true; hardware is
    // counted, hence false.
    priced_lines_table(document, costing.edge_lines, "Chant", "Longueur (m)", "Prix (€/m)", currency, true);
    pdf::flow_line(document, document_text("Fourniture : quincailleries"));
    priced_lines_table(document, costing.hardware_lines, "Quincaillerie", "Quantité", "Prix unitaire (€)", currency,
                       false);
    machining_cost_tables(document, costing, currency);
    labor_cost_table(document, costing, currency);
}

}  // namespace vq
