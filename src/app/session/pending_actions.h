#pragma once
// The unsaved-changes guard of every command that replaces or closes the
// open project: the command waits as the pending action while the user
// answers "Enregistrer", "Ne pas enregistrer" or "Annuler"; and the welcome
// screen's choices.

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "app/session/session.h"

namespace vq {

// The refusal of what waits for an extension's command to end, untranslated.
inline constexpr std::string_view command_running_text =
    "Une commande d'extension est déjà en cours : attendez sa fin ou arrêtez-la.";

// That refusal as a failure notice.
void notify_command_running(Session& session);

// Whether the user's saving, opening or closing is refused, with that notice,
// because an extension's command runs: a failing command puts back the
// project it started on, which would undo what the user opened or leave its
// half-done work in the file saved.
bool refused_while_command_runs(Session& session);

// The action becomes the pending one, in the single slot: files held back
// with an action it replaces are dropped with that action, as "Annuler"
// drops them, rather than opened later over the user's newer choice.
void park_action(Session& session, const PendingAction& action);

// The waiting action dropped whole, its held files with it, as "Annuler"
// drops it.
void drop_pending_action(Session& session);

// Runs the action at once when the project has no unsaved changes; otherwise
// it is parked and the question is asked. Refused while a command runs.
void request_action(Session& session, const PendingAction& action);

// The user's "Enregistrer" and "Enregistrer sous…", refused while a command
// runs. "Enregistrer", and the same answer to the unsaved-changes question,
// are refused too while the values corrected at the opening wait for the
// user's acceptance, which the open file must not take before it.
void request_save(Session& session);
void request_save_as(Session& session);

// The user's undo and redo, refused while a command runs: its rollback and
// its single undo step stand on the steps recorded before it.
void request_undo(Session& session);
void request_redo(Session& session);

// Opens the file at `path` as a file handed over is opened, after the
// unsaved-changes question when there is one; the file waits meanwhile.
// Refused while a command runs.
void request_file_opening(Session& session, const std::filesystem::path& path);

// Carries the action out: a new project, the open dialog, the queued files,
// an example, a welcome choice, closing the project, closing the main window
// (`quit_requested`), the recovery offer's restore or last saved version, or
// closing a project corrected at opening.
void run_pending_action(Session& session, const PendingAction& action);

enum class UnsavedAnswer : std::uint8_t { Save, DontSave, Cancel };

// The answer to the unsaved-changes question; the pending action is cleared
// in every case. Save: the project is saved, then the action runs when no
// unsaved change is left. Don't save: the session marker gives up the work
// so far (`now`, milliseconds since 1970), the open project becomes the saved
// state, and the action runs. Cancel: nothing more, the files held back by it
// dropped.
// While a command runs, "Enregistrer" and "Ne pas enregistrer" are refused
// and the question stays.
void answer_unsaved_changes(Session& session, UnsavedAnswer answer, std::uint64_t now);

// Whether the main window may close now. With unsaved changes the first
// request is turned into the quit action (the question is asked); a second
// request while quitting is already pending, or once the answer let the
// action run, closes the window. Refused while a command runs.
bool window_close_allowed(Session& session);

// The welcome screen's choice; the welcome screen is closed before and after,
// whatever the choice does.
void run_welcome_action(Session& session, const WelcomeAction& action);

// The welcome screen's choice, made while the project has unsaved changes,
// becomes the pending action. A recent project waits as the file it names
// now: the recent list may change before the answer (the answer saves a new
// project under a new name, an assistant saves or opens another), and the
// choice's position in it would then name another project.
void hold_welcome_action(Session& session, const WelcomeAction& action);

}  // namespace vq
