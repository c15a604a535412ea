/*
 * Each row draws its widgets from the current cursor position and writes straight into the
 * caller's variables, leaving the placing of the row to the surrounding layout.
 */
#include "app/ui/form_rows.h"

#include <imgui.h>

#include <cmath>
#include <limits>
#include <string>

#include "app/ui/flow_row.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/number_field.h"
#include "app/ui/visual_style.h"
#include "format/language.h"
#include "i18n/translate.h"

namespace vq {

void add_to_room_buttons(bool& add, bool& cancel) {
    const Language language = current_language();
    const VisualStyle& look = current_visual_style();
    ImGui::PushFont(ui_font(title_font_family(), look.button_size));
    push_accent_button_colors();
    add = ImGui::Button(interface_text(translate("Ajouter à la pièce", language)).c_str());
    // The count has to equal the number of colours push_accent_button_colors pushes; popping here
    // keeps the accent off the cancel button.
    ImGui::PopStyleColor(4);
    ImGui::PopFont();
    ImGui::SameLine();
    cancel = ImGui::Button(interface_text(translate("Annuler", language)).c_str());
}

void decor_position_row(double& x, double& z) {
    const double none = std::numeric_limits<double>::quiet_NaN();
    const NumberFieldSpec spec{ParameterKind::Position, none, none, 5, 0, 16, " mm"};
    // The text after ## is not displayed but still makes the widget's ID, so the two fields need
    // different names.
    number_field("##decor_x", x, spec);
    ImGui::SameLine();
    number_field("##decor_z", z, spec);
}

void cutout_size_row(double& width, double& depth) {
    // The depth goes to the next line, after the "×", where the width left
    // cannot hold it.
    drag_mm_appliance("##decoupe_largeur", width, 50, 3000);
    // Asks for room for the sign, the spacing and the field together, so the sign never ends a
    // line alone: 100 + 8 + 7 asks for 115 pixels.
    next_in_flow(ImGui::CalcItemWidth() + ImGui::GetStyle().ItemSpacing.x + ImGui::CalcTextSize("×").x);
    ImGui::TextUnformatted("×");
    ImGui::SameLine();
    drag_mm_appliance("##decoupe_profondeur", depth, 50, 2000);
}

}  // namespace vq
