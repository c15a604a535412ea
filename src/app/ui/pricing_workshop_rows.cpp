/*
 * Draws the workshop rows, number fields for the allowances and radio buttons for the rounding
 * steps, on values owned by the caller. The public functions supply texts, ranges and choices; two
 * shared helpers do the drawing and raise the caller's changed flag, which they never lower, so
 * one flag can gather several rows. Nothing is saved or recomputed here: that is left to whoever
 * reads the flag.
 */
#include "app/ui/pricing_workshop_rows.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "app/ui/number_field.h"
#include "app/ui/pricing_widgets.h"

namespace vq {

namespace pricing_workshop_rows_detail {

// Kept in one array because the labels are both drawn and measured for the common field position.
// The row functions below pick theirs by index, so a change of order must be made there too.
constexpr std::array<std::string_view, 3> allowance_labels = {"Surcote de recoupe après placage (mm par côté)",
                                                              "Enlèvement de l'affleureuse (mm)",
                                                              "Jeu latéral des étagères mobiles (mm par côté)"};

// The three fields line up after the widest of the three labels.
float allowance_field_x() {
    // Measured on the translated texts at each call, so the fields follow a change of language or
    // font.
    float widest = 0;
    for (const std::string_view label : allowance_labels) widest = std::max(widest, ImGui::CalcTextSize(ui_text(label).c_str()).x);
    return ImGui::GetCursorPosX() + widest + ImGui::GetStyle().ItemSpacing.x;
}

void allowance_row(bool& changed, double& value, const char* id, std::string_view label, std::string_view hover,
                   const NumberFieldSpec& spec) {
    const float field_x = allowance_field_x();
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text(label).c_str());
    ImGui::SameLine(field_x);
    if (number_field(id, value, spec).changed) changed = true;
    hover_text(ui_text(hover));
}

// A click on the choice already active is ignored, so the flag rises only for a real change. N
// cannot be deduced from a nested braced list, which is why the callers name both template
// arguments.
template <typename Step, std::size_t N>
void step_row(bool& changed, Step& step, const char* label, const std::array<std::pair<Step, const char*>, N>& choices) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text(label).c_str());
    // Compares the untranslated label, so rewording it at the caller without changing it here
    // drops the hover text.
    if (std::string_view(label) == "Cotes affichées et documents") {
        hover_text(ui_text("Arrondi d'affichage seulement : les calculs restent exacts."));
    }
    // The label as id separates the two rows, which both offer a "0,1 mm" button.
    ImGui::PushID(label);
    for (const auto& [value, text] : choices) {
        ImGui::SameLine();
        if (ImGui::RadioButton(text, step == value) && step != value) {
            step = value;
            changed = true;
        }
    }
    ImGui::PopID();
}

}  // namespace pricing_workshop_rows_detail

void recut_oversize_row(bool& changed, double& value) {
    pricing_workshop_rows_detail::allowance_row(
        changed, value, "##surcote", pricing_workshop_rows_detail::allowance_labels[0],
        "Ajoutée de chaque côté au débit des pièces dont le matériau est coché « à recouper » : 1 mm donne +2 mm par "
        "sens.",
        {ParameterKind::RecutOversize, 0, 10, 0.1, 0, 16, {}});
}

void edge_trim_row(bool& changed, double& value) {
    pricing_workshop_rows_detail::allowance_row(
        changed, value, "##affleureuse", pricing_workshop_rows_detail::allowance_labels[1],
        "Matière retirée sur l'épaisseur des chants après placage. La cote de débit retire l'épaisseur du chant moins "
        "cette valeur.",
        {ParameterKind::EdgeTrim, 0, 1, 0.05, 0, 16, {}});
}

void shelf_clearance_row(bool& changed, double& value) {
    pricing_workshop_rows_detail::allowance_row(
        changed, value, "##jeu_etageres", pricing_workshop_rows_detail::allowance_labels[2],
        "L'étagère mobile finie est plus étroite que l'intérieur de deux fois ce jeu pour se poser sans forcer (1 mm : "
        "562 → 560). Les étagères fixes gardent la cote exacte. Réglable aussi meuble par meuble.",
        {ParameterKind::ShelfClearance, 0, 5, 0.1, 0, 16, {}});
}

bool workshop_value_rows(MaterialLibrary& library) {
    bool changed = false;
    // The rows share one flag; chaining return values with || would stop drawing the later rows
    // after a change.
    recut_oversize_row(changed, library.recut_oversize);
    edge_trim_row(changed, library.edge_trim);
    shelf_clearance_row(changed, library.shelf_clearance);
    return changed;
}

void display_step_row(bool& changed, DimStep& step) {
    pricing_workshop_rows_detail::step_row<DimStep, 3>(
        changed, step, "Cotes affichées et documents",
        {{{DimStep::HalfMm, "0,5 mm"}, {DimStep::TenthMm, "0,1 mm"}, {DimStep::OneMm, "1 mm"}}});
}

void dxf_step_row(bool& changed, CncStep& step) {
    pricing_workshop_rows_detail::step_row<CncStep, 2>(changed, step, "Cotes du DXF",
                                                       {{{CncStep::TenthMm, "0,1 mm"}, {CncStep::HundredthMm, "0,01 mm"}}});
}

}  // namespace vq
