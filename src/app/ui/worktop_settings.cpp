/*
 * Draws the rows that edit the worktop and finishing settings, and works out the values and texts
 * that go with them. The section functions write straight into the settings object they are given,
 * during the frame in which the user edits a row. The sheet size and the backsplash candidates are
 * computed apart and handed in by the caller, so the sections never look at the project
 * themselves. The joint lines are read-only text built from the project's worktop joints.
 */
#include "app/ui/worktop_settings.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "app/ui/choosers.h"
#include "app/ui/inspector_rows.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/selection_rows.h"
#include "app/ui/ui_text.h"
#include "finishing/worktop_joints.h"
#include "format/number.h"
#include "i18n/placeholders.h"

namespace vq {

namespace worktop_settings_detail {

constexpr std::array<JonctionPlan, 3> joints{JonctionPlan::JointDroit, JonctionPlan::Onglet,
                                             JonctionPlan::AssemblageFraise};

// A length row followed, in the same row, by a plain label.
void length_row_with_note(std::string_view label, const char* id, double& value, double min, double max,
                          std::string_view note) {
    row_begin(label);
    mm_field(id, value, min, max);
    ImGui::SameLine();
    ImGui::TextUnformatted(ui_text(note).c_str());
    row_end();
}

}  // namespace worktop_settings_detail

// Gives the French source text, not a translation: the caller passes it through ui_text before
// display.
std::string_view worktop_joint_label(JonctionPlan joint) {
    switch (joint) {
    case JonctionPlan::Onglet: return "Onglet 45°";
    case JonctionPlan::AssemblageFraise: return "Assemblage de plan de travail fraisé";
    case JonctionPlan::JointDroit: break;
    }
    // Reached for the straight joint and for a value outside the enumeration, so the label is
    // never empty.
    return "Joint droit";
}

bool worktop_joint_combo(JonctionPlan& joint) {
    bool changed = false;
    // EndCombo belongs inside this branch: ImGui expects it only when the list was really opened.
    if (begin_combo("##jonction_plan", ui_text(worktop_joint_label(joint)))) {
        for (const JonctionPlan entry : worktop_settings_detail::joints) {
            // Picking the entry already in force closes the list without reporting a change.
            if (selectable(ui_text(worktop_joint_label(entry)).c_str(), entry == joint) && entry != joint) {
                joint = entry;
                changed = true;
            }
        }
        ImGui::EndCombo();
    }
    return changed;
}

std::optional<std::pair<double, double>> usable_sheet_size(const Project& project, std::string_view material) {
    const auto& panels = project.library.panels;
    const auto panel = std::ranges::find(panels, material, &PanelMaterial::name);
    // Written as a negated comparison so that a NaN side is refused along with zero and negative
    // ones.
    if (panel == panels.end() || !(panel->sheet[0] > 0) || !(panel->sheet[1] > 0)) return std::nullopt;
    // The allowance is the total taken off each dimension, both edges together. With a trim of 10
    // and a recut oversize of 5 it is 20 + 10 = 30, so a 2070 × 2800 sheet gives 2770 × 2040. A
    // negative trim counts as 0 and cannot enlarge the sheet.
    double allowance = 2 * std::max(project.nesting.trim, 0.0);
    if (panel->recut) allowance += 2 * std::clamp(project.library.recut_oversize, 0.0, 10.0);
    // The sides are sorted because a sheet may be stored with either one first, while callers take
    // the first value of the pair as the length.
    const double longer = std::max(panel->sheet[0], panel->sheet[1]);
    const double shorter = std::min(panel->sheet[0], panel->sheet[1]);
    // A sheet smaller than the allowance gives 0, not a negative size; the result still holds a
    // value then, unlike for an unknown material.
    return std::pair{std::max(longer - allowance, 0.0), std::max(shorter - allowance, 0.0)};
}

void worktop_settings_section(ReglagesPlan& settings, std::optional<std::pair<double, double>> usable) {
    section_body("##plan_travail", [&] {
        row_begin("Jonction d'angle");
        // The returned flag is not needed here, since the combo has already written the new joint
        // into the settings.
        worktop_joint_combo(settings.jonction);
        row_end();
        row_begin("Longueur du panneau brut");
        // Only the usable length is passed on; without a known sheet the field receives no value
        // for it.
        raw_panel_length_field("##panneau_brut", settings.longueur_panneau,
                               usable ? std::optional<double>(usable->first) : std::nullopt);
        row_end();
        worktop_settings_detail::length_row_with_note("Écart de profondeur toléré", "##tolerance",
                                                      settings.tolerance_profondeur, 0.5, 50,
                                                      "en deçà : un seul plan, à la plus grande profondeur");
        checkbox_row("Suivre les meubles", "##suivre", settings.suivre_meubles,
                     "Le plan se refait seul quand les meubles bas bougent ; les découpes de plaque et d'évier suivent.");
        checkbox_row("Chants automatiques", "##chants_auto", settings.chants_auto,
                     "Chant avant et bouts visibles (ni contre un mur, ni contre un autre plan, ni contre une colonne).");
    });
}

std::vector<std::string> backsplash_candidates(std::span<const PanelMaterial> panels) {
    std::vector<std::string> names;
    for (const PanelMaterial& panel : panels) {
        // Both limits are included, so a 6 mm and a 20.5 mm sheet pass.
        if (!panel.excluded && panel.thickness >= 6 && panel.thickness <= 20.5) names.push_back(panel.name);
    }
    return names;
}

void finishing_settings_section(ReglagesFinitions& s, std::span<const std::string> candidates) {
    // Every row is drawn whatever the checkboxes say, so a dimension can be set while its part is
    // switched off. The texts after ## are ImGui identifiers that never show; each must stay
    // unique within the section, or two rows would share one widget state.
    section_body("##finitions", [&] {
        checkbox_row("Fileurs", "##fileurs", s.fileurs,
                     "Bout de rangée à 10 à 150 mm d'un mur ou d'un meuble d'angle : fileur dans le décor des façades.");
        length_row("Surcote des fileurs", "##surcote_fileur", s.surcote_fileur, 0, 30);
        length_row("Fileur d'angle conseillé", "##fileur_angle", s.fileur_angle, 0, 150);
        checkbox_row("Joues de finition", "##joues", s.joues);
        length_row("Épaisseur des joues", "##epaisseur_joue", s.epaisseur_joue, 6, 40);
        checkbox_row("Joue jusqu'au sol", "##joue_sol", s.joue_au_sol,
                     "Sinon la joue est posée sur la plinthe et une plinthe de retour ferme le bout.");
        checkbox_row("Plinthes de retour", "##retours", s.retours_plinthe);
        checkbox_row("Corniche", "##corniche", s.corniche);
        length_row("Débord de corniche", "##debord_corniche", s.debord_corniche, 0, 100);
        checkbox_row("Cache-lumière", "##cache", s.cache_lumiere);
        length_row("Hauteur du cache-lumière", "##hauteur_cache", s.hauteur_cache, 10, 150);
        checkbox_row("Bandeau lumineux", "##bandeau", s.bandeau_lumineux,
                     "Ruban lumineux au mètre et son alimentation, au devis.");
        checkbox_row("Crédence", "##credence", s.credence);
        length_row("Hauteur sans meuble haut", "##hauteur_credence", s.hauteur_credence, 100, 1500);
        row_begin("Matériau de la crédence");
        fitting_combo("##sp_mat_credence", s.materiau_credence, candidates, ui_text("Décor du plan de travail"));
        row_end();
        // The range starts at 0 because that value is the switch that turns the socket cutouts
        // off, as the note tells the user.
        worktop_settings_detail::length_row_with_note("Une prise tous les", "##ecart_prises", s.ecart_prises, 0, 5000,
                                                      "0 = aucune découpe de prise.");
        length_row("Hauteur des prises", "##hauteur_prise", s.hauteur_prise, 50, 500);
    });
}

std::vector<std::string> worktop_joint_lines(const Project& project, std::size_t panel_index) {
    // Indexed by the numeric value of the joint's kind, with the length joint last, so the order
    // of the texts must follow that enumeration.
    static constexpr std::array<std::string_view, 4> kinds{"Joint droit", "Onglet 45°",
                                                           "Assemblage de plan de travail fraisé",
                                                           "Joint de longueur (panneau trop court)"};
    std::vector<std::string> lines;
    for (const WorktopJoint& joint : worktop_joint_hardware(project)) {
        if (joint.first != panel_index && joint.second != panel_index) continue;
        // The piece may be on either side of the joint; the line names the one across from it.
        const std::size_t other = joint.first == panel_index ? joint.second : joint.first;
        // Guards the lookup of the other piece's name below against an index past the end of the
        // panels.
        if (other >= project.panels.size()) continue;
        // A joint of pieces in line is the length joint of a panel too short.
        const std::size_t kind = joint.kind ? static_cast<std::size_t>(*joint.kind) : 3;
        // Measured in the horizontal x–z plane, so a mitre from (0, 0) to (600, 600) is about
        // 848.5 mm long. Height plays no part.
        const double length = std::hypot(joint.end.x - joint.start.x, joint.end.z - joint.start.z);
        // The placeholders are filled in order: kind, other piece, length, bolts. A kind beyond
        // the table is held at 3 and reads as a length joint, and the bolt count is the number of
        // fixing positions computed for the joint.
        lines.push_back(translate_and_fill("{} avec « {} » : {} mm, {} boulon(s) de serrage.",
                                           {ui_text(kinds[std::min<std::size_t>(kind, 3)]), project.panels[other].name,
                                            format_number(length),
                                            std::to_string(joint_fixing_positions(joint).size())}));
    }
    return lines;
}

}  // namespace vq
