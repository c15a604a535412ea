/*
 * Turns the cut-list rows into flowed PDF content in two stages: every edge band name first gets a
 * short code, printed as a legend, then each material gets a heading and a table whose side cells
 * show those codes. The legend and the cells read the same code map, built once from all the rows,
 * so a code means the same band in every table. Rows keep the order they are given in, and that
 * order decides where cabinet titles fall.
 */
#include "export/documents/full_cut_list.h"

#include <set>
#include <vector>

#include "export/documents/document_text.h"
#include "export/pdf/flow.h"
#include "export/pdf/font_metrics.h"
#include "export/pdf/table.h"
#include "format/lengths.h"
#include "format/number.h"
#include "i18n/compound.h"
#include "i18n/context.h"
#include "i18n/placeholders.h"
#include "nesting/cut_list.h"

namespace vq {

namespace full_cut_list_detail {

// The grain cell; its spaces become no-break spaces so that the narrow
// column never breaks inside it.
std::string grain_cell(std::uint8_t grain) {
    // Any value other than 0 and 1 gives the third wording. The text is translated before its
    // spaces are replaced, so translations are covered too.
    const std::string text = document_text(grain == 0 ? "Non" : grain == 1 ? "Oui" : "Oui (larg.)");
    std::string cell;
    for (const char c : text) {
        if (c == ' ')
            cell += "\u00A0";
        else
            cell += c;
    }
    return cell;
}

// Gives an empty cell both for a side without a band and for a band missing from the map. The
// second case does not arise when the map was built from the same rows, as in `full_cut_list`.
std::string edge_cell(const std::map<std::string, std::string>& codes, const std::optional<std::string>& band) {
    if (!band) return {};
    const auto found = codes.find(*band);
    return found == codes.end() ? std::string() : found->second;
}

}  // namespace full_cut_list_detail

// The codes depend on the whole set of names: adding a band that sorts early shifts the codes of
// those after it. Build the map from the full list of rows, not from those of one material.
std::map<std::string, std::string> edge_band_codes(std::span<const CutListRow> rows) {
    // The set drops duplicates and gives the byte order in which codes are handed out.
    std::set<std::string> names;
    for (const CutListRow& row : rows) {
        for (const std::optional<std::string>* band : edge_band_sides(row.edges)) {
            if (band->has_value()) names.insert(**band);
        }
    }
    std::map<std::string, std::string> codes;
    std::size_t j = 0;
    for (const std::string& name : names) {
        // The letter repeats every 26 names and the number counts the rounds from 2: index 25
        // gives "Z", 26 gives "A2" (26 / 26 + 1 = 2) and 52 gives "A3".
        std::string code(1, static_cast<char>('A' + j % 26));
        if (j >= 26) code += std::to_string(j / 26 + 1);
        codes.emplace(name, std::move(code));
        ++j;
    }
    return codes;
}

void full_cut_list(pdf::PdfDocument& document, std::span<const CutListRow> rows) {
    namespace d = full_cut_list_detail;
    if (rows.empty()) return;
    const Language language = current_language();
    const std::map<std::string, std::string> codes = edge_band_codes(rows);
    if (!codes.empty()) {
        pdf::flow_line(document, document_text("Codes des chants"));
        // The map is ordered by band name, the order the codes were given in, so the legend also
        // reads A, B, C and on.
        for (const auto& [name, code] : codes) {
            pdf::flow_paragraph(document, code + " = " + translate_compound(name, language), 8.5);
        }
    }

    // The narrow columns take the short words of their context, which the
    // cut-list CSV, headed by the same French texts, does not use.
    const auto title = [](std::string_view french) {
        return std::string(translate_in_context("liste de débit", french));
    };
    // Ten columns, in the order in which the rows below fill their cells; a column added or moved
    // here must be changed in both `push_back` calls too.
    const std::vector<pdf::TableColumn> columns{
        {document_text("Num"), 26, 1},     {document_text("Référence"), 184, 0},
        {document_text("Hauteur"), 44, 1}, {title("Largeur"), 44, 1},
        {title("Qté"), 28, 1},             {document_text("Fil"), 52, 2},
        {title("Chant gauche"), 36, 2},    {title("Chant droit"), 36, 2},
        {title("Chant bas"), 36, 2},       {title("Chant haut"), 36, 2},
    };
    std::set<std::string> materials;
    // Each name comes from a row, so every table has at least one part and `first` is set before
    // its thickness is read.
    for (const CutListRow& row : rows) materials.insert(row.material);
    for (const std::string& material : materials) {
        std::vector<pdf::TableRow> table;
        std::vector<std::size_t> titles;
        const CutListRow* first = nullptr;
        std::string previous_cabinet;
        for (const CutListRow& row : rows) {
            if (row.material != material) continue;
            if (first == nullptr) first = &row;
            // A title is added whenever the cabinet differs from the previous row of this
            // material, so rows of one cabinet must be adjacent to share a title. Leading rows
            // with an empty cabinet name get none, since `previous_cabinet` starts empty.
            if (row.cabinet != previous_cabinet) {
                // Taken before the push, the size is the index of the title row itself, which
                // `flow_table` receives in `titles`.
                titles.push_back(table.size());
                table.push_back({"", row.cabinet, "", "", "", "", "", "", "", ""});
                previous_cabinet = row.cabinet;
            }
            table.push_back({std::to_string(row.mark), row.name, format_rounded_length(row.length),
                             format_rounded_length(row.width), std::to_string(row.quantity), d::grain_cell(row.grain),
                             d::edge_cell(codes, row.edges.gauche), d::edge_cell(codes, row.edges.droite),
                             d::edge_cell(codes, row.edges.bas), d::edge_cell(codes, row.edges.haut)});
        }
        // The heading names the material and its thickness: a name too long
        // for the column is cut before the thickness, which is never lost.
        const std::string heading = document_text("Liste de débit (Dimensions finies) {}, {}");
        const std::string thickness = format_number(first->thickness);
        std::string name = translate_compound(material, language);
        // The right margin is taken to be as wide as the left one.
        const double column = document.page_width - 2 * document.margin_left;
        if (pdf::text_width(pdf::PdfFont::Bold, 14, fill_placeholders(heading, {name, thickness})) > column) {
            // The heading measured with an empty name is the width that must remain, so the name
            // may use only the rest of the column.
            const double around = pdf::text_width(pdf::PdfFont::Bold, 14, fill_placeholders(heading, {"", thickness}));
            name = pdf::wrap_text(pdf::PdfFont::Bold, 14, name, column - around);
        }
        pdf::flow_heading(document, fill_placeholders(heading, {name, thickness}));
        pdf::flow_table(document, columns, table, titles);
    }
}

}  // namespace vq
