#pragma once
// Small pieces of the properties panel around the inspectors: the name row
// and action buttons, the finishes row of a cabinet, the problem cards of
// the selection, the row placement options shown when nothing is selected,
// and the header of a split node in the compartment tree.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/material_library.h"
#include "model/project_settings.h"
#include "model/zone.h"

namespace vq {

struct Session;

// "Nom :" and a one-line text field bound to the name.
void name_row(std::string& name);

// "Dupliquer", "Supprimer", "Centrer la vue": append "dup", "del", "frame".
void cabinet_action_buttons(std::vector<std::string>& actions);

// "Dupliquer", "Supprimer": set "dup" or "del".
void panel_action_buttons(std::optional<std::string>& action);

// The colour chips of the fronts ("Façades") and body ("Caisson") and
// "Changer les finitions…", which appends "finishes".
void cabinet_finishes_row(const std::string& faces, const std::string& body, const MaterialLibrary& library,
                          std::vector<std::string>& actions);

// The collapsing section "Problèmes détectés" of the findings that concern
// the selection (all of them when nothing is selected); a click on a card
// selects what the finding concerns. Nothing when no finding is listed.
void problem_cards(Session& session);

// The line inside a finding's card: the symbol in the card's colour (a
// packed toolkit colour), then the message prefixed with the element's name
// ("{} : {}") unless it is empty or the message already names it.
void finding_line(std::string_view symbol, std::uint32_t colour, std::string_view message, std::string_view element);

// The selection a card's click gives: the finding's item and zone, no part
// (nor appliance or decor object); for a finding about an appliance, that
// appliance.
void select_finding_target(Session& session, std::optional<std::uint32_t> item, std::optional<std::uint32_t> zone);

// "Pieds partagés entre meubles voisins", "Rail de meubles bas" and, while
// the rail is ticked, "Rail sous le dessus du meuble (mm)".
void row_placement_options(PoseRangee& pose);

// The header of a split node of the compartment tree: its arrow opens or
// closes the node; a click on its name selects the cabinet and the zone.
// Whether the node is open; the caller then draws its children and calls
// `ImGui::TreePop()`.
bool compartment_tree_header(Session& session, std::uint32_t cabinet_id, const Zone& zone);

}  // namespace vq
