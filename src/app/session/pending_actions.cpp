#include "app/session/pending_actions.h"

#include <utility>

#include "app/session/bilan_fixes.h"
#include "app/session/edit_commands.h"
#include "app/session/project_files.h"
#include "app/session/recovery.h"
#include "format/language.h"
#include "i18n/translate.h"

namespace vq {

void notify_command_running(Session& session) {
    notify(session, std::string(translate(command_running_text, current_language())), NoticeKind::failure);
}

bool refused_while_command_runs(Session& session) {
    if (!session.command_running) return false;
    notify_command_running(session);
    return true;
}

// Values corrected at the opening reach the file only once accepted: until
// then a save of the open file is refused with the corrections window's
// own promise.
bool refused_while_corrections_stand(Session& session) {
    if (session.opening_corrections.empty()) return false;
    notify(session,
           std::string(translate("Le fichier n'est pas modifié tant que vous n'avez pas accepté puis enregistré.",
                                 current_language())),
           NoticeKind::failure);
    return true;
}

void park_action(Session& session, const PendingAction& action) {
    const bool files_held = session.pending_action && session.pending_action->kind == PendingAction::Kind::OpenFiles;
    if (files_held && action.kind != PendingAction::Kind::OpenFiles) session.files_to_open.clear();
    session.pending_action = action;
}

void drop_pending_action(Session& session) {
    if (session.pending_action && session.pending_action->kind == PendingAction::Kind::OpenFiles)
        session.files_to_open.clear();
    session.pending_action.reset();
}

void request_action(Session& session, const PendingAction& action) {
    if (refused_while_command_runs(session)) return;
    if (has_unsaved_changes(session)) {
        park_action(session, action);
        // The question stands under the welcome screen, which would hide it
        // and take its Escape: the welcome gives way, as its own choices do.
        session.show_welcome = false;
        return;
    }
    run_pending_action(session, action);
}

void request_save(Session& session) {
    if (!refused_while_command_runs(session) && !refused_while_corrections_stand(session)) save_project(session);
}

void request_save_as(Session& session) {
    if (!refused_while_command_runs(session)) save_project_as(session);
}

void request_undo(Session& session) {
    if (!refused_while_command_runs(session)) undo_edit(session);
}

void request_redo(Session& session) {
    if (!refused_while_command_runs(session)) redo_edit(session);
}

void request_file_opening(Session& session, const std::filesystem::path& path) {
    if (refused_while_command_runs(session)) return;
    session.files_to_open.push_back({path, 0});
    request_action(session, PendingAction(PendingAction::Kind::OpenFiles));
}

void run_pending_action(Session& session, const PendingAction& action) {
    switch (action.kind) {
        case PendingAction::Kind::NewProject: new_project(session); break;
        case PendingAction::Kind::OpenProject: open_project_dialog(session); break;
        case PendingAction::Kind::OpenFiles: {
            std::vector<FileToOpen> files = std::move(session.files_to_open);
            session.files_to_open.clear();
            open_file_by_type(session, std::move(files));
            break;
        }
        case PendingAction::Kind::LoadExample: load_example(session, action.index); break;
        case PendingAction::Kind::Welcome: run_welcome_action(session, action.welcome); break;
        case PendingAction::Kind::CloseProject: close_project(session); break;
        case PendingAction::Kind::Quit: session.quit_requested = true; break;
        case PendingAction::Kind::RestoreRecovery:
            restore_recovery(session);
            break;
        case PendingAction::Kind::OpenLastSaved:
            open_last_saved_version(session);
            break;
        case PendingAction::Kind::CloseCorrected:
            close_corrected_project(session);
            break;
    }
}

void answer_unsaved_changes(Session& session, UnsavedAnswer answer, std::uint64_t now) {
    if (!session.pending_action) return;
    // A command started while the question stood: saving now would keep its
    // half-done work, and the action would be undone by its failure. The
    // question stays for later; "Annuler" changes nothing and is taken.
    if (answer != UnsavedAnswer::Cancel && refused_while_command_runs(session)) return;
    if (answer == UnsavedAnswer::Save && refused_while_corrections_stand(session)) return;
    const PendingAction action = *session.pending_action;
    session.pending_action.reset();
    switch (answer) {
        case UnsavedAnswer::Save:
            save_project(session);
            if (!has_unsaved_changes(session)) {
                run_pending_action(session, action);
            } else if (action.kind == PendingAction::Kind::OpenFiles) {
                // A cancelled or failed save drops the action, its files
                // with it, as "Annuler" does.
                session.files_to_open.clear();
            }
            break;
        case UnsavedAnswer::DontSave: {
            const std::uint64_t opened = session.projects_opened;
            Project saved = session.saved_project;
            const bool modified = session.modified;
            if (session.backup_folder) write_session_marker(*session.backup_folder, now);
            keep_as_saved(session);
            session.modified = false;
            run_pending_action(session, action);
            // Nothing took the project's place (the file dialog cancelled, a
            // file that does not open): its work stays on show, so it stays
            // unsaved, and is backed up again past the moment it was given up.
            if (action.kind != PendingAction::Kind::Quit && session.projects_opened == opened) {
                session.saved_project = std::move(saved);
                ++session.saved_revision;
                session.modified = modified;
                back_up_open_work_now(session);
            }
            break;
        }
        case UnsavedAnswer::Cancel:
            // The held-back action is dropped whole: files handed over or
            // picked from the recent list would raise the question again,
            // and open by themselves after a later save.
            if (action.kind == PendingAction::Kind::OpenFiles) session.files_to_open.clear();
            break;
    }
}

bool window_close_allowed(Session& session) {
    if (refused_while_command_runs(session)) return false;
    if (session.quit_requested || !has_unsaved_changes(session)) return true;
    if (session.pending_action && session.pending_action->kind == PendingAction::Kind::Quit) return true;
    session.pending_action = PendingAction(PendingAction::Kind::Quit);
    return false;
}

void hold_welcome_action(Session& session, const WelcomeAction& action) {
    if (action.kind == WelcomeAction::Kind::OpenRecent && action.index < session.settings.recent.size()) {
        request_file_opening(session, session.settings.recent[action.index]);
        return;
    }
    park_action(session, PendingAction(action));
}

void run_welcome_action(Session& session, const WelcomeAction& action) {
    session.show_welcome = false;
    switch (action.kind) {
        case WelcomeAction::Kind::NewEmpty:
        case WelcomeAction::Kind::RoomShape:
        case WelcomeAction::Kind::DrawRoom: new_project(session); break;
        case WelcomeAction::Kind::CabinetTemplate:
            new_project(session);
            add_cabinet(session, action.index);
            break;
        case WelcomeAction::Kind::Example: load_example(session, action.index); break;
        case WelcomeAction::Kind::OpenRecent:
            if (action.index < session.settings.recent.size()) {
                const std::filesystem::path path = session.settings.recent[action.index];
                open_project_path(session, path);
            }
            break;
        case WelcomeAction::Kind::OpenProject: open_project_dialog(session); break;
    }
    session.show_welcome = false;
}

}  // namespace vq
