#pragma once
// The commands that generate the parts following the cabinets: the plinth
// run, the worktops and the finishing parts. Each closes the undo history's
// merge window, records its change as a step of its own and writes its
// notice on the status line.

#include <string>

#include "app/session/session.h"
#include "finishing/worktops.h"

namespace vq {

// Replaces the generated plinths by one run along the raised cabinets and
// selects it ("Plinthes générées le long des meubles surélevés."); with no
// raised cabinet, removes the generated plinths ("Aucun meuble surélevé : pas
// de plinthe à générer.").
void generate_plinths_command(Session& session);

// Generates the worktops over the base cabinets in the default worktop
// material, with the project's overhangs; the generation's notice, and a
// warning for each generated piece whose change by hand the generation
// replaces (one undo step brings them back). Nothing changes when the library
// holds no worktop material ("Aucun matériau dans la bibliothèque pour le plan
// de travail.").
void generate_worktops_command(Session& session);

// The notice of a worktop generation: the pieces made with the front
// overhang, or that no base cabinet carries a worktop, with the cabinets
// left out for their turn, then its warnings and the hand-entered pieces it
// replaced; a warning when nothing was made or any of those came with it.
std::string worktop_report(const WorktopOutcome& outcome, double front_overhang);
NoticeKind worktop_report_kind(const WorktopOutcome& outcome);

// Switches the finishing parts on and regenerates them: "Finitions générées :
// {}." with the counts (and the corners left without a filler), or the notice
// that nothing was to be fitted.
void generate_finishes_command(Session& session);

}  // namespace vq
