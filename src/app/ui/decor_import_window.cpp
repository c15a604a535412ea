#include "app/ui/decor_import_window.h"

#include <imgui.h>

#include <charconv>
#include <cmath>
#include <iterator>
#include <string>

#include "app/session/decor_additions.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/label_column.h"
#include "app/ui/number_field.h"
#include "app/ui/readable_colors.h"
#include "app/ui/selection_rows.h"
#include "app/ui/text_field.h"
#include "app/ui/tool_window.h"
#include "app/ui/ui_text.h"
#include "app/ui/visual_style.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

namespace decor_import_window_ui {

constexpr Color32 warning_orange = signal_orange;
constexpr std::string_view unusual_size_text = "⚠ Taille inhabituelle : vérifiez l'unité et l'axe vertical.";

// The text begins with its warning sign: the unusual-size warning is
// translated as a whole, sign included.
void warning_line(const std::string& text) {
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_color(warning_orange));
    ImGui::TextWrapped("%s", interface_text(text).c_str());
    ImGui::PopStyleColor();
}

// Whole millimetres in plain digits, however large: an absurd model's
// extent lies beyond the 64-bit integers (shown as its digits) or beyond
// the floats ("inf"), and must not wrap round to a negative count.
std::string whole_mm(float value) {
    double rounded = std::round(static_cast<double>(value));
    if (rounded == 0) rounded = 0;  // no "-0"
    char digits[64];
    const auto written = std::to_chars(digits, std::end(digits), rounded, std::chars_format::fixed, 0);
    return std::string(digits, written.ptr);
}

}  // namespace decor_import_window_ui

const char* model_unit_label(ModelUnit unit) {
    switch (unit) {
        case ModelUnit::Millimetre: return "millimètres";
        case ModelUnit::Centimetre: return "centimètres";
        case ModelUnit::Metre: return "mètres";
        case ModelUnit::Inch: return "pouces";
    }
    return "millimètres";
}

void decor_import_window_body(PendingDecorImport& pending, DecorImportChoice& choice) {
    using namespace decor_import_window_ui;
    const DecorImportPreview preview = decor_import_preview(pending);
    if (ImFont* bold = ui_font(title_font_family(), 13.5f)) ImGui::PushFont(bold);
    ImGui::TextUnformatted(pending.model.source.c_str());
    if (ui_font(title_font_family(), 13.5f)) ImGui::PopFont();
    ImGui::TextDisabled("%s", interface_text(translate_and_fill("{} triangles, {} partie(s) de couleur",
                                                                {std::to_string(preview.triangles),
                                                                 std::to_string(preview.parts)}))
                                  .c_str());
    for (const std::string& warning : pending.model.warnings) warning_line("⚠ " + warning);
    ImGui::Dummy(ImVec2(0, 6));

    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(6, 3));
    // The fields are the import's own: a name or height being typed when
    // another file replaced it is not given to that file.
    ImGui::PushID(static_cast<int>(pending.serial));
    if (ImGui::BeginTable("decor_import_options", 2)) {
        label_row("Nom");
        ImGui::SetNextItemWidth(-1);
        text_field("##nom", &pending.name);
        label_row("Unité du fichier");
        if (begin_combo("##unite", ui_text(model_unit_label(pending.unit)))) {
            for (const ModelUnit unit : {ModelUnit::Millimetre, ModelUnit::Centimetre, ModelUnit::Metre, ModelUnit::Inch}) {
                if (selectable(ui_text(model_unit_label(unit)).c_str(), unit == pending.unit)) pending.unit = unit;
            }
            ImGui::EndCombo();
        }
        label_row("Axe vertical");
        if (ImGui::RadioButton("Y", !pending.z_up)) pending.z_up = false;
        ImGui::SameLine();
        if (ImGui::RadioButton("Z", pending.z_up)) pending.z_up = true;
        label_row("Taille obtenue");
        // Wrapped: an absurd model's sides run to dozens of digits.
        ImGui::TextWrapped("%s", (whole_mm(preview.size[0]) + " × " + whole_mm(preview.size[1]) + " × " +
                                  whole_mm(preview.size[2]) + " mm")
                                     .c_str());
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", ui_text("Largeur × hauteur × profondeur").c_str());
        label_row("Hauteur souhaitée");
        number_field("##hauteur", pending.height,
                     NumberFieldSpec{ParameterKind::Dimension, 0, 5000, 5, 0, 16, " mm"});
        ImGui::SameLine();
        ImGui::TextDisabled("%s", ui_text("(0 = taille du fichier)").c_str());
        ImGui::EndTable();
    }
    ImGui::PopID();
    ImGui::PopStyleVar();
    if (preview.unusual) warning_line(std::string(translate(unusual_size_text, current_language())));
    ImGui::Dummy(ImVec2(0, 6));
    ImGui::PushStyleColor(ImGuiCol_Button, to_imgui_color(accent_amber));
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_color(rgb(255, 255, 255)));
    if (ImGui::Button(ui_text("Ajouter à la pièce").c_str())) choice.confirm = true;
    ImGui::PopStyleColor(2);
    ImGui::SameLine();
    if (ImGui::Button(ui_text("Annuler").c_str())) choice.cancel = true;
}

DecorImportChoice decor_import_window(PendingDecorImport& pending) {
    DecorImportChoice choice;
    ImGui::SetNextWindowSize(ImVec2(420, 0), ImGuiCond_FirstUseEver);
    const std::string title = ui_text("Importer un objet 3D") + "###decor_import";
    // The unusual-size line comes and goes with the unit and the axis, and
    // another file brings its own warnings.
    hide_while_refitting(
        title, ImHashData(&pending.serial, sizeof pending.serial, decor_import_preview(pending).unusual ? 1 : 0));
    if (begin_closable_window(title, &choice.open, ImGuiWindowFlags_NoSavedSettings)) {
        // The height follows the content, which a warning can lengthen after
        // the window has opened; the width stays the user's.
        ImGui::SetWindowSize(ImVec2(ImGui::GetWindowWidth(), 0));
        decor_import_window_body(pending, choice);
    }
    ImGui::End();
    return choice;
}

}  // namespace vq
