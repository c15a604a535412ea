/*
 * Assembles the workshop file, which leads from preparing the material to fitting the cabinets in
 * five steps. Pages that can stand alone are drawn apart, while the opening pages are laid out
 * straight into the main document. The drawn pieces are then appended in step order, with the
 * piece sheets of step 4 between them. Their place in the list of drawings decides where they end
 * up, so that list and the appending code must change together.
 */
#include "export/documents/workshop_file.h"

#include <cstdint>
#include <span>
#include <vector>

#include "costing/compute_quote.h"
#include "costing/edge_band_lengths.h"
#include "export/documents/cutting_plan_pages.h"
#include "export/documents/cutting_plans.h"
#include "export/documents/document_text.h"
#include "export/documents/floor_plans.h"
#include "export/documents/full_cut_list.h"
#include "export/documents/piece_sheet_documents.h"
#include "export/documents/priced_document.h"
#include "export/documents/shopping_list.h"
#include "export/pdf/drawn_pages.h"
#include "export/pdf/flow.h"
#include "export/pdf/pdf_writer.h"
#include "export/pdf/table.h"
#include "format/lengths.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "model/project.h"
#include "project/sheet_totals.h"

namespace vq {

namespace workshop_file {

// What each step asks of the workshop, counted before any page is drawn.
struct Volumes {
    std::uint64_t sheets = 0;
    std::uint64_t pieces = 0;
    double edge_metres = 0;
    std::uint64_t cabinets = 0;
};

// Sheets and pieces are counted from the plans passed in, edge metres from the cut list and
// cabinets from the project, so the plans must belong to the same project for the figures to
// agree.
Volumes volumes_of(const DocumentContext& context, std::span<const NestingResult> plans) {
    Volumes v;
    v.sheets = total_sheet_count(plans);
    for (const NestingResult& plan : plans) v.pieces += parts_cut(plan);
    // The table shows one figure for all bands: 12.4 m of one and 3.1 m of another add up to 15.5
    // m.
    for (const auto& [band, metres] : edge_metres_by_band(context.cut_list)) v.edge_metres += metres;
    v.cabinets = context.project.cabinets.size();
    return v;
}

// A count in its template, in plain digits whatever the language.
std::string count_text(std::string_view french, std::uint64_t count) {
    return translate_and_fill(french, {std::to_string(count)});
}

// The column widths add up to 500, as they do in `cabinet_table`; to widen one column, take the
// room from another if the two tables are to keep the same width.
void step_table(pdf::PdfDocument& document, const Volumes& v) {
    const pdf::TableColumn columns[] = {
        {document_text("OK"), 26, 2},
        {document_text("Étape"), 104, 0},
        {document_text("À faire"), 270, 0},
        {document_text("Volume"), 100, 0},
    };
    // Step and task are translated here, but the volume must arrive as finished text because its
    // number is already filled in.
    const auto row = [](std::string_view step, std::string_view to_do, std::string volume) {
        const auto cells = step_table_row(document_text(step), document_text(to_do), std::move(volume));
        return pdf::TableRow(cells.begin(), cells.end());
    };
    const std::vector<pdf::TableRow> rows{
        row("1. Préparer", "Réunir les panneaux, les chants et la quincaillerie.", count_text("{} panneaux", v.sheets)),
        row("2. Couper", "Suivre chaque plan de coupe, dans l'ordre indiqué sous le plan.",
            count_text("{} pièces", v.pieces)),
        row("3. Plaquer les chants", "Repérer les pièces et plaquer les chants indiqués.",
            format_fixed(v.edge_metres, 1) + " m"),
        row("4. Usiner", "Percer et rainurer en suivant la fiche de chaque pièce.", count_text("{} pièces", v.pieces)),
        row("5. Monter", "Assembler chaque meuble d'après les plans, puis le poser.",
            count_text("{} meubles", v.cabinets)),
    };
    pdf::flow_table(document, columns, rows, {});
}

void cabinet_table(pdf::PdfDocument& document, const Project& project) {
    const pdf::TableColumn columns[] = {
        {document_text("Nom"), 260, 0},
        {document_text("Hauteur (mm)"), 80, 1},
        {document_text("Largeur (mm)"), 80, 1},
        {document_text("Profondeur (mm)"), 80, 1},
    };
    std::vector<pdf::TableRow> rows;
    for (const Cabinet& cabinet : project.cabinets) {
        // The cells follow the order of the headings, height before width and depth; swapping one
        // without the other would mislabel the dimensions.
        rows.push_back({cabinet.name, format_rounded_length(cabinet.height), format_rounded_length(cabinet.width),
                        format_rounded_length(cabinet.depth)});
    }
    pdf::flow_table(document, columns, rows, {});
}

}  // namespace workshop_file

std::array<std::string, 4> step_table_row(std::string_view step, std::string_view to_do, std::string volume) {
    // The first cell stays empty under the "OK" heading, as the space to tick the step off by
    // hand.
    return {std::string(), std::string(step), std::string(to_do), std::move(volume)};
}

std::string workshop_file_pdf(const DocumentContext& given, std::span<const NestingResult> plans,
                              const NestingSettings& settings) {
    // Declared before the context that is built with it, so it is destroyed after that context.
    DrawnSheetPages pages;
    const DocumentContext context = sharing_drawn_sheets(given, pages);
    const Project& project = context.project;
    pdf::PdfDocument document = portrait_document(context, translate_and_fill("{} — Dossier d'atelier", {project.name}));

    // The piece sheets, the cutting plans, the cut list of step 3 and the
    // plans begin on pages of their own: they are drawn side by side, the
    // longest first, while the calling thread costs and lays out the pages
    // before them.
    std::vector<pdf::PageDrawing> drawings = cutting_plan_drawings(plans, settings);
    // Taken before anything else is added, this count marks the boundaries in the list. With 4
    // plan drawings, indices 0 to 3 are the plans, 4 is step 3, and the floor plans start at 5.
    const std::size_t cutting_plans = drawings.size();
    // The context is captured by reference, which holds because the drawings run inside this
    // function while `context` is alive.
    drawings.push_back([&context](pdf::PdfDocument& page) {
        pdf::flow_new_page(page, pdf::a4_short_side, pdf::a4_long_side);
        pdf::flow_heading(page, document_text("Étape 3 — Repérer les pièces et plaquer les chants"));
        pdf::flow_paragraph(
            page, document_text("Dimensions finies, chant compris. Marquez le numéro de chaque pièce dès la coupe."), 9);
        full_cut_list(page, context.cut_list);
    });
    const FloorPlanDrawings floor_plans = floor_plan_drawings(context);
    // The drawings are copied, not moved, because `floor_plans` is needed whole when its pages are
    // appended at the end.
    drawings.insert(drawings.end(), floor_plans.drawings.begin(), floor_plans.drawings.end());

    // The first argument writes to `document` itself, whereas each drawing gets a page document of
    // its own. A drawing must therefore not touch `document`, which is being filled at the same
    // time.
    std::vector<pdf::DrawnPages> drawn = draw_beside_item_sheets(
        [&] {
            const workshop_file::Volumes volumes = workshop_file::volumes_of(context, plans);
            // The costing only feeds the purchase checklists, which show no price here.
            const QuoteCosting costing = compute_quote(project, context.built_items);

            pdf::flow_heading(document, translate_and_fill("Dossier d'atelier — {}", {project.name}));
            pdf::flow_paragraph(document,
                                document_text("Suivez les étapes dans l'ordre et cochez-les au fur et à mesure. Ce "
                                              "dossier ne contient aucun prix : il peut rester à l'atelier."),
                                9.5);
            document.cursor_y += 6;
            workshop_file::step_table(document, volumes);

            pdf::flow_heading(document, document_text("Étape 1 — Préparer le matériel"));
            // Passing false drops prices and totals, in keeping with the promise printed above
            // that the file contains no price.
            panels_to_buy(document, project, context.cut_list, costing, false);

            cutting_plans_synthesis_page(document, plans, settings, document_text("Étape 2 — Couper les panneaux"),
                                         false, project.library.pricing.currency);
        },
        document, context, drawings);
    // The results are read in the order of `drawings`, whatever order they were drawn in. The span
    // only views `drawn`, which must stay alive and unchanged in size until the floor plans are
    // appended.
    const std::span<pdf::DrawnPages> all(drawn);
    // The cutting plans, then step 3.
    for (pdf::DrawnPages& piece : all.first(cutting_plans + 1)) pdf::append_drawn(document, std::move(piece));

    // Step 4 can begin only now: `document` grows at its end, so the cutting plans and step 3 have
    // to be in place first.
    pdf::flow_new_page(document, pdf::a4_short_side, pdf::a4_long_side);
    pdf::flow_heading(document, document_text("Étape 4 — Percer et usiner"));
    pdf::flow_paragraph(document,
                        document_text("Les pages suivantes contiennent une fiche cotée par pièce : perçages, rainures, "
                                      "chants et sens du fil. Contrôlez la face et le bord de référence avant de percer."),
                        9.5);
    // Sheets follow the order of the built cabinets. The shared context is passed, not `given`,
    // since it is the one tied to the sheets already drawn in `pages`.
    for (const CabinetBuild& item : context.built_items) item_piece_sheets(document, context, item);

    pdf::flow_new_page(document, pdf::a4_short_side, pdf::a4_long_side);
    pdf::flow_heading(document, document_text("Étape 5 — Monter et poser"));
    // The table gives the fitter the overall size of each cabinet ahead of the plans that follow
    // it.
    workshop_file::cabinet_table(document, project);
    // The piece sheets are already in step 4.
    append_floor_plans(document, floor_plans, all.subspan(cutting_plans + 1), context);
    return pdf::pdf_render_document(std::move(document));
}

}  // namespace vq
