#pragma once
// The question asked before an action replaces or closes a project that
// has unsaved changes: "Enregistrer", "Ne pas enregistrer" or "Annuler".

#include <optional>

#include "app/session/pending_actions.h"

namespace vq {

struct App;

// The body: the sentence and the three buttons; the answer given this frame.
std::optional<UnsavedAnswer> unsaved_changes_body();

// Carries out the answer to the question; a welcome action that it lets run
// is finished as the welcome screen finishes it.
void answer_unsaved_question(App& app, UnsavedAnswer answer);

// While an action waits, the centred window "Modifications non
// enregistrées" (no close button, not collapsible); its answer is carried out.
void show_unsaved_changes_prompt(App& app);

}  // namespace vq
