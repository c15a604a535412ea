/*
 * Draws the fittings section of a cabinet as rows of label and field, writing most choices
 * straight into the cabinet's `FittingStyle`. The names offered come from the hardware library,
 * and `fitting_rows` decides which optional rows appear for this cabinet and the `pro` flag.
 * Enumerations go through `option_combo`, which links a label to a value by position alone. The
 * drawer runner is the exception to direct writing: `runner_row` may pass the choice to
 * `choose_cabinet_runner`, which can refuse it with a message that stays on the row.
 */
#include "app/ui/hardware_fittings.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "app/state/hardware_actions.h"
#include "app/ui/choosers.h"
#include "app/ui/flow_row.h"
#include "app/ui/hardware_editors.h"
#include "app/ui/inspector_edits.h"
#include "app/ui/inspector_rows.h"
#include "app/ui/overflow_row.h"
#include "app/ui/selection_rows.h"
#include "app/ui/ui_memory.h"
#include "app/ui/ui_text.h"
#include "model/record_lists.h"

namespace vq {

namespace hardware_fittings_detail {

// A combo box over an enumeration whose labels are French source texts;
// `offered` entries only (the current value always among them).
// As wide as its longest label in the language shown, never wider than the
// room left on the line.
template <typename Enum, std::size_t N>
void option_combo(const char* id, Enum& value, const std::array<std::string_view, N>& labels, std::size_t offered) {
    // The value serves as the place of its label, so the labels must stand in the order of the
    // enumerators, counted from 0. An index of N or more shows an empty preview and selects no
    // entry, rather than reading past the array.
    const auto index = static_cast<std::size_t>(value);
    float longest = 0;
    for (std::size_t i = 0; i < N; ++i) {
        // Measures the entries that will be listed and no others, so a long label that is held
        // back does not widen the box.
        if (i < offered || i == index) longest = std::max(longest, ImGui::CalcTextSize(ui_text(labels[i]).c_str()).x);
    }
    const float width = combo_width(longest);
    // The floor of 1 matters when no room is left: ImGui reads a width of 0 as its default and a
    // negative one as a distance from the right edge.
    ImGui::SetNextItemWidth(std::min(width, std::max(ImGui::GetContentRegionAvail().x, 1.0f)));
    // Leaving here skips `EndCombo`, which ImGui accepts only after a combo that opened.
    if (!begin_combo(id, index < N ? ui_text(labels[index]) : std::string())) return;
    for (std::size_t i = 0; i < N; ++i) {
        // An entry past `offered` stays listed while it is the current value. With 4 labels and
        // `offered` 3, entry 3 is listed only if the record already holds it, and it is gone from
        // the list once another is chosen.
        if (i >= offered && i != index) continue;
        if (selectable(ui_text(labels[i]).c_str(), i == index)) value = static_cast<Enum>(i);
    }
    ImGui::EndCombo();
}

// Only the tail of a list can be held back, since `offered` counts from the front. A label
// inserted in the middle would shift both the stored values' labels and that limit.
constexpr std::array<std::string_view, 4> mitre_joints{
    "Lamelles (rainures normales au plan de joint)", "Tourillons perpendiculaires au plan de joint",
    "Collé + serre-joint (aucun usinage)", "Ferrure d'assemblage d'angle (perçages droits, à la CN)"};
constexpr std::array<std::string_view, 2> slope_joints{
    "Fixation du meuble dans l'axe du joint (perçage incliné, à la main)",
    "Ferrure d'assemblage d'angle (perçages droits, à la CN)"};
constexpr std::array<std::string_view, 3> hangings{"Suspentes réglables sur rail", "Fixation directe par vis (4 vis)",
                                                   "Aucune"};
constexpr std::array<std::string_view, 2> feet{"Vérins réglables 100–150 mm", "Socle maçonné / sans pied"};
constexpr std::array<std::string_view, 3> dampers{"Intégrés aux charnières",
                                                  "Ajoutés (1 par porte, 2 au-delà de 1 600 mm)", "Aucun"};

// Draws the runner combo in one of two ways. Without a drawer form it edits the cabinet's own
// runner field; with one it shows the runner found by `runner_shown` and sends a change through
// `choose_cabinet_runner`.
void runner_row(Cabinet& cabinet, const HardwareLibrary& hardware, std::span<const std::string> runners) {
    // The key is hashed with ImGui's current ID stack, so the message is found again only if this
    // is called under the same IDs on each frame.
    const ImGuiID message_key = ImGui::GetID("fit_run_message");
    const RunnerShown shown = runner_shown(cabinet, hardware);
    if (!shown.drawer_form) {
        fitting_combo("##fit_run", cabinet.fittings.runner, runners, ui_text("Aucune"));
        return;
    }
    // The combo edits a copy, so a refused choice is dropped with it and the next frame starts
    // again from what `runner_shown` gives. Picking the runner already shown changes nothing and
    // leaves a standing message in place.
    std::optional<std::string> chosen = shown.runner;
    if (fitting_combo("##fit_run", chosen, runners, ui_text("Aucune")) && chosen != shown.runner) {
        // A returned text means refusal and an empty optional means acceptance, which also clears
        // the message of an earlier refusal.
        if (std::optional<std::string> refusal = choose_cabinet_runner(cabinet, hardware, chosen)) {
            store_text(message_key, std::move(*refusal));
        } else {
            forget_text(message_key);
        }
    }
    // The interface is redrawn on every frame, so the refusal is kept in storage and drawn from
    // there until a choice is accepted. Reading it after the combo lets a new refusal show at
    // once.
    if (const std::optional<std::string> message = stored_text(message_key)) {
        ImGui::SameLine();
        warning_text(*message);
    }
    ImGui::SameLine();
    ImGui::TextUnformatted("ℹ");
    hover_hint("Coulisses posées par le système de tiroir : changer la coulisse change le système de chaque tiroir "
               "(devis et perçages suivent).");
}

}  // namespace hardware_fittings_detail

void fittings_section(Cabinet& cabinet, const HardwareLibrary& hardware, bool pro) {
    using namespace hardware_fittings_detail;
    const FittingNames names = fitting_names(hardware);
    const std::vector<std::string> handles = record_names<HandleDef>(hardware.handles);
    FittingStyle& f = cabinet.fittings;
    // Taken before any row is drawn, so an edit made below can change which of these optional rows
    // appear only from the next frame.
    const FittingRows shown = fitting_rows(cabinet, pro);
    section_body("##quincaillerie", [&] {
        row_begin("Fixation d'assemblage");
        fitting_combo("##fit_fast", f.fastener, names.fasteners, ui_text("Aucune"));
        row_end();
        row_begin("Répartition des fixations");
        placement_rule_editor("fit_rule", f.fastener_rule);
        row_end();
        row_begin("Charnière");
        fitting_combo("##fit_hinge", f.hinge, names.hinges, ui_text("Aucune"));
        row_end();
        row_begin("Taquets (supports d'étagère)");
        fitting_combo("##fit_pin", f.shelf_pin, names.shelf_pins, ui_text("Aucun"));
        row_end();
        row_begin("Coulisses de tiroir");
        runner_row(cabinet, hardware, names.runners);
        row_end();
        row_begin("Poignée");
        handle_combo("##fit_handle", f.handle, handles, ui_text("Celle du projet"));
        row_end();
        if (shown.mitre) {
            row_begin("Assemblage des onglets");
            // Offers the first 3 of the 4 joints; the corner fitting appears only for a cabinet
            // that already has it.
            option_combo("##fit_mitre", f.mitre_joint, mitre_joints, 3);
            ImGui::SameLine();
            weak_text("(?)");
            hover_hint("Les onglets ne se percent pas perpendiculairement à la face : la vis sortirait par la coupe. "
                       "Lamelles et tourillons suivent la normale au plan de joint, profondeur limitée à la matière ; "
                       "usinage incliné à faire à la main.");
            row_end();
        }
        if (shown.slope) {
            row_begin("Assemblage du toit en pente");
            // With 1 offered out of 2, the list holds a single entry unless the second is the
            // stored value.
            option_combo("##fit_slope", f.slope_joint, slope_joints, 1);
            row_end();
        }
        row_begin("Pratique d'assemblage");
        wrapped_checkbox(ui_text("Tourillon d'alignement à côté des excentriques"), f.alignment_dowel);
        if (shown.door_pilots) {
            // Translated once, so that the width given to `row_next_cell` is measured on the very
            // text the checkbox draws.
            const std::string pilots = ui_text("Avant-trous des vis de charnière dans la porte");
            row_next_cell(checkbox_piece_width(pilots));
            wrapped_checkbox(pilots, f.hinge_door_pilots);
        }
        row_end();
        if (shown.pin_row) {
            row_begin("Trous par rangée de taquets");
            count_field("##fit_pin_row", f.shelf_pin_row, 1, 9, ParameterKind::Rank);
            row_end();
        }
        // The wall hanging and the feet with their anti-tip fixing exclude each other on screen.
        // The settings of the branch not drawn are left as they are in the record.
        if (shown.hanging) {
            row_begin("Fixation murale");
            option_combo("##fit_hanging", f.mounting.hanging, hangings, hangings.size());
            row_end();
        } else {
            row_begin("Pieds");
            option_combo("##fit_feet", f.mounting.feet, feet, feet.size());
            row_end();
            row_begin("Fixation murale anti-basculement");
            ImGui::Checkbox("##fit_anti_tip", &f.mounting.anti_tip);
            hover_hint("Équerre, vis et cheville au devis pour un meuble au sol de plus de 1 500 mm ou plus haut que "
                       "deux fois sa profondeur. Décochez si le meuble est fixé à un autre meuble.");
            row_end();
        }
        row_begin("Amortisseurs de porte");
        option_combo("##fit_dampers", f.mounting.dampers, dampers, dampers.size());
        row_end();
        row_begin("Perçage système 32 (trous réguliers pour les taquets)");
        // The presence of the optional is the on/off state, so the checkbox works on a temporary
        // flag and `set_system32` runs only on the frame of a click.
        bool system32 = f.system32.has_value();
        if (ImGui::Checkbox("##fit_s32", &system32)) set_system32(f, system32);
        row_end();
        // Tested after the checkbox so that the detail rows follow a click within the same frame,
        // and so that the pointer is never taken before the optional may have changed. It must not
        // be kept beyond this block.
        if (System32* holes = f.system32 ? &*f.system32 : nullptr) {
            length_row("  Pas", "##s32_pitch", holes->pitch, 8, 100);
            length_row("  Axe depuis l'avant", "##s32_front", holes->front_offset, 5, 200);
            length_row("  Axe depuis l'arrière", "##s32_rear", holes->rear_offset, 5, 200);
            length_row("  Premier trou", "##s32_first", holes->first, 0, 300);
            length_row("  Diamètre", "##s32_d", holes->diameter, 3, 12);
            length_row("  Profondeur", "##s32_depth", holes->depth, 3, 30);
        }
    });
}

}  // namespace vq
