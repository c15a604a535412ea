/*
 * Draws the row of controls that edits a CsvOptions in place, and the run and cancel buttons of a
 * command. Nothing is remembered here: each frame shows the selection from the caller's values,
 * and a click writes straight back to them. The order inside the row matters, since the decimal
 * chips depend on the separator that the chips before them may just have changed.
 */
#include "app/ui/documents_choices.h"

#include <imgui.h>

#include <string>

#include "app/ui/documents_widgets.h"
#include "app/ui/flow_row.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/overflow_row.h"
#include "app/ui/selection_rows.h"
#include "export/csv/cut_list_csv.h"
#include "i18n/placeholders.h"

namespace vq {

// One flag stands for both entries: false is the document step, true the exact values. A click on
// the entry already selected changes nothing.
void csv_rounding_choices(std::string_view first_entry, bool& exact) {
    const std::string first = interface_text(first_entry) + "##document_step";
    if (selectable(first.c_str(), !exact) && exact) exact = false;
    const std::string second = interface_text(ui_text("exactes (0,01 mm)")) + "##exact";
    if (selectable(second.c_str(), exact) && !exact) exact = true;
}

void csv_options_row(CsvOptions& options, std::string_view document_step) {
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const auto chip = [](const char* id, const char* text, bool selected, bool enabled) {
        // A chip continues the line of what precedes it. Line breaks are decided by next_in_flow
        // before a group's label, which keeps the group whole.
        ImGui::SameLine();
        ImGui::BeginDisabled(!enabled);
        // The comma is a chip twice, as separator and as decimal mark. The part after "##" isn't
        // shown but makes their IDs differ.
        const std::string label = std::string(text) + id;
        // Measured without the ID, so the chip is as wide as its visible text instead of filling
        // the row.
        const ImVec2 size = ImGui::CalcTextSize(text);
        const bool clicked = selectable(label.c_str(), selected, 0, size);
        ImGui::EndDisabled();
        return clicked && enabled;
    };
    // The row wraps between its four groups (separator, decimal mark,
    // encoding, rounding), each kept whole on its line.
    const std::string separator = ui_text("séparateur");
    ImGui::TextUnformatted(ui_text("CSV :").c_str());
    // The whole group is measured before its label is drawn: a label of 60 points, chips of 20 and
    // a spacing of 8 ask for 60 + 2 × (8 + 20) = 116.
    next_in_flow(text_piece_width(separator) + 2 * (spacing + text_piece_width("  ;  ")));
    ImGui::TextUnformatted(separator.c_str());
    if (chip("##semicolon", "  ;  ", !options.comma_separator, true)) options.comma_separator = false;
    hover_text(ui_text("Séparateur point-virgule"));
    if (chip("##comma", "  ,  ", options.comma_separator, true)) options.comma_separator = true;
    hover_text(ui_text("Séparateur virgule"));
    const std::string decimal = ui_text("décimale");
    next_in_flow(text_piece_width(decimal) + 2 * (spacing + text_piece_width("  ,  ")));
    ImGui::TextUnformatted(decimal.c_str());
    // The stored decimal choice comes back when ";" separates the columns again.
    const bool comma_possible = !options.comma_separator;
    if (chip("##decimal_comma", "  ,  ", options.decimal_comma, comma_possible)) options.decimal_comma = true;
    hover_text(comma_possible ? ui_text("Décimale virgule") : ui_text("La virgule sépare déjà les colonnes : décimale au point."));
    // Shown as selected whenever a comma separates the columns, whatever decimal choice is stored.
    // Clicking it then does store the point, which remains when ";" comes back.
    if (chip("##decimal_point", "  .  ", !options.decimal_comma || options.comma_separator, true)) {
        options.decimal_comma = false;
    }
    hover_text(ui_text("Décimale point"));
    const std::string utf8 = ui_text("UTF-8 (recommandé)");
    const std::string cp1252 = ui_text("Windows-1252 (ancien format pour tableur)");
    // The width comes from the same text whichever encoding is chosen, so the choice doesn't shift
    // the groups after it.
    const float encoding_width = combo_width(text_piece_width(cp1252));
    next_in_flow(encoding_width);
    ImGui::SetNextItemWidth(encoding_width);
    if (begin_combo("##csv_encoding", options.windows_1252 ? cp1252 : utf8)) {
        if (selectable(utf8.c_str(), !options.windows_1252)) options.windows_1252 = false;
        if (selectable(cp1252.c_str(), options.windows_1252)) options.windows_1252 = true;
        ImGui::EndCombo();
    }
    const std::string dimensions = ui_text("cotes");
    const std::string step = translate_and_fill("au pas des documents ({} mm)", {document_step});
    const std::string closed = options.exact_rounding ? ui_text("exactes (0,01 mm)") : step;
    // Sized by the step's text even when the exact values are shown, for the same steady layout.
    const float rounding_width = combo_width(text_piece_width(step));
    next_in_flow(text_piece_width(dimensions) + spacing + rounding_width);
    ImGui::TextUnformatted(dimensions.c_str());
    ImGui::SameLine();
    ImGui::SetNextItemWidth(rounding_width);
    if (begin_combo("##csv_rounding", closed)) {
        csv_rounding_choices(step, options.exact_rounding);
        ImGui::EndCombo();
    }
    hover_text(ui_text("Arrondi des cotes du CSV : au pas des documents (réglage « Cotes affichées et documents »), mêmes "
                     "valeurs que les fiches ; ou exactes au centième pour un traitement automatique."));
}

// Both flags are overwritten in each call, so the caller needn't reset them. The colours and the
// font are popped before the second button, which keeps the ordinary look.
void run_cancel_buttons(bool& run_requested, bool& cancel_requested) {
    ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(214, 134, 58, 255));
    ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 255, 255, 255));
    ImGui::PushFont(ui_font(title_font_family(), ImGui::GetFontSize()));
    run_requested = ImGui::Button(interface_text(ui_text("▶ Exécuter")).c_str());
    ImGui::PopFont();
    ImGui::PopStyleColor(2);
    ImGui::SameLine();
    cancel_requested = ImGui::Button(ui_text("Annuler").c_str());
}

}  // namespace vq
