#pragma once
// The project-wide settings that drive generated items, edited from one of
// them in the properties panel: the worktop settings (shown for a worktop
// piece) and the finishing-part settings (shown for a generated finishing
// part). The sections only edit the settings; their host compares them with
// a copy taken before drawing and regenerates.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/materials.h"
#include "model/project.h"
#include "model/project_settings.h"

namespace vq {

// "Joint droit", "Onglet 45°", "Assemblage de plan de travail fraisé".
std::string_view worktop_joint_label(JonctionPlan joint);

// The chooser of the corner joint: its list in value order; whether it changed.
bool worktop_joint_combo(JonctionPlan& joint);

// The largest piece the sheet of that material gives (length, width): the
// sheet less twice the nesting trim and, for a recut material, twice the
// recut oversize (taken within 0 to 10); none when the library holds no such
// sheet or its size is not positive.
std::optional<std::pair<double, double>> usable_sheet_size(const Project& project, std::string_view material);

// "Jonction d'angle", "Longueur du panneau brut", "Écart de profondeur
// toléré", "Suivre les meubles", "Chants automatiques".
void worktop_settings_section(ReglagesPlan& settings, std::optional<std::pair<double, double>> usable);

// The backsplash material candidates: the library's sheets not excluded,
// 6 to 20.5 mm thick, in library order.
std::vector<std::string> backsplash_candidates(std::span<const PanelMaterial> panels);

// The seventeen rows of the finishing settings (all but `actif`).
void finishing_settings_section(ReglagesFinitions& settings, std::span<const std::string> candidates);

// The line of one worktop joint of a piece: "{} avec « {} » : {} mm, {}
// boulon(s) de serrage.", with the joint's kind, the other piece's name, the
// joint's length and its clamp bolts.
std::vector<std::string> worktop_joint_lines(const Project& project, std::size_t panel_index);

}  // namespace vq
