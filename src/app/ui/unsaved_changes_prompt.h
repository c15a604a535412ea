#pragma once
// The question asked before an action replaces or closes a project that
// has unsaved changes: "Enregistrer", "Ne pas enregistrer" or "Annuler".

#include <optional>

#include "app/session/pending_actions.h"

namespace vq {

struct App;

// The body: the sentence and the three buttons; the answer given this frame.
std::optional<UnsavedAnswer> unsaved_changes_body();

// While an action waits, the centred window "Modifications non
// enregistrées" (no close button, not collapsible); its answer is carried out.
void show_unsaved_changes_prompt(App& app);

}  // namespace vq
