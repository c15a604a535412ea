/*
 * Lays out the operator's cut order as a heading, an explanation and a table with one row per cut.
 * The saw direction in the settings picks the wording: `Horizontale` means the table saw, any
 * other value the vertical saw. Nothing is sorted here, so the caller must pass the cuts already
 * in cutting order.
 */
#include "export/documents/saw_cut_sequence.h"

#include <string>
#include <vector>

#include "export/documents/document_text.h"
#include "export/pdf/flow.h"
#include "export/pdf/table.h"
#include "format/number.h"
#include "format/text_ops.h"
#include "format/language.h"
#include "nesting/saw_instructions.h"

namespace vq {

// A description without a full stop gets one before the first advice, and after a sentence that
// has its own stop a space is enough: "A", "B." and "C." give "A. B. C."
std::string saw_cut_setting_cell(const SawCut& cut, double mass_per_m2) {
    std::string cell = describe_saw_cut(cut);
    for (const std::string& advice : saw_cut_handling_advice(cut, mass_per_m2)) {
        // The advice sentences carry their own full stop.
        cell += cell.ends_with('.') ? " " : ". ";
        cell += advice;
    }
    return cell;
}

void saw_cut_sequence(pdf::PdfDocument& document, const NestingResult& plan, const SheetLayout& layout,
                      std::span<const SawCut> cuts, const NestingSettings& settings) {
    const bool table_saw = settings.scie == SawDirection::Horizontale;
    if (table_saw) {
        pdf::flow_line(document, document_text("Ordre de coupe à la scie à format"));
        pdf::flow_paragraph(
            document,
            document_text("Suivez les lignes dans l'ordre : une bande coupée est débitée entièrement avant de "
                          "revenir au reste du panneau. En long = dans la longueur du panneau ; le réglage se "
                          "mesure du bord indiqué, sur le plan ci-dessus."),
            8.5);
    } else {
        pdf::flow_line(document, document_text("Ordre de coupe à la scie verticale"));
        pdf::flow_paragraph(
            document,
            document_text("Panneau debout, grand côté sur l'appui, bord gauche du plan contre la butée : il ne "
                          "bouge plus. Coupes verticales d'abord, puis coupes horizontales de haut en bas : on "
                          "ne soulève jamais que le morceau au-dessus du trait. Une bande mise de côté se reprend "
                          "en fin de panneau."),
            8.5);
        // The check runs for the vertical saw alone and returns a text only when there is
        // something to warn about; otherwise the table follows the explanation directly.
        if (const auto warning = cut_level_warning(layout.parts, cuts, settings.niveaux_max, settings.scie)) {
            pdf::flow_paragraph(document, *warning, 8.5);
        }
    }

    const std::vector<pdf::TableColumn> columns{
        {document_text("Coupe"), 40, 1},
        {document_text(table_saw ? "Morceau sur la table" : "Morceau sur la machine"), 110, 1},
        {document_text("Réglage de la scie"), 220, 0},
        {document_text("Pièces finies"), 294, 0},
    };
    std::vector<pdf::TableRow> rows;
    rows.reserve(cuts.size());
    for (const SawCut& cut : cuts) {
        // The cells must stay in the order of `columns`. The piece is stored by its corners, so
        // its size is their difference: x from 100 to 700 and y from 0 to 400 print as 600 × 400.
        rows.push_back({
            std::to_string(cut.number),
            format_number(cut.piece.x1 - cut.piece.x0) + " × " + format_number(cut.piece.y1 - cut.piece.y0),
            saw_cut_setting_cell(cut, plan.mass_per_m2),
            join_with_separator(cut.part_labels, ", "),
        });
    }
    pdf::flow_table(document, columns, rows, {});
}

}  // namespace vq
