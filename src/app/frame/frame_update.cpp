#include "app/frame/frame_update.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/frame/env_automation.h"
#include "app/mcp/handover.h"
#include "app/plugins/command_run.h"
#include "app/session/project_files.h"
#include "app/state/app.h"
#include "app/state/nesting_job.h"
#include "app/tools/dispatcher.h"
#include "app/tools/tool_list.h"
#include "format/language.h"
#include "i18n/translate.h"
#include "platform/single_instance.h"
#include "project/backups.h"

namespace vq {

void take_instance_inbox(App& app) {
    InboxContents contents = take_inbox(*app.inbox);
    if (contents.bring_to_front) app.bring_to_front = true;
    app.files_handed_over += contents.paths.size();
    for (std::filesystem::path& path : contents.paths) app.files_to_open.push_back({std::move(path), 0});
}

namespace frame_update_detail {

void open_handed_over_files(App& app) {
    const std::size_t queued = app.files_to_open.size();
    take_instance_inbox(app);
    // Project files handed over wait for the question about unsaved work,
    // whose "Annuler" drops them; the others open at once. While a command
    // runs, all of them wait for its end.
    if (app.command_running || !(app.pending_action || replacing_loses_work(app))) return;
    const auto first = app.files_to_open.begin() + static_cast<std::ptrdiff_t>(queued);
    const auto others = std::stable_partition(first, app.files_to_open.end(),
                                              [](const FileToOpen& file) { return is_project_file(file.path); });
    std::vector<FileToOpen> now(std::make_move_iterator(others), std::make_move_iterator(app.files_to_open.end()));
    app.files_to_open.erase(others, app.files_to_open.end());
    if (now.empty()) return;
    extension_state(app);  // the opener of extension packages
    open_file_by_type(app, std::move(now));
}

}  // namespace frame_update_detail

bool files_left_to_open_at_close(App& app, std::uint64_t handed_over_before) {
    app.instance_server.reset();
    take_instance_inbox(app);
    const bool handed_over_since = app.files_handed_over != handed_over_before;
    if ((app.files_to_open.empty() && !handed_over_since) || has_unsaved_changes(app)) return false;
    app.quit_requested = false;
    return true;
}

void run_interface_work(App& app) {
    for (InterfaceWork::Task& task : app.work.take()) task(app);
}

void run_mcp_server(App& app) {
    mcp::McpServerState& state = app.mcp;
    if (state.enabled && !state.server && !state.start_failed) {
        if (state.secondary_window) {
            state.last_error = translate("Une autre fenêtre de Corvalinde est ouverte : elle seule fournit "
                                         "l'assistant IA. Cette fenêtre n'a pas de serveur IA.",
                                         current_language());
            state.start_failed = true;
        } else {
            mcp::start_mcp_server(state, mcp::tool_server_hooks(app));
        }
    }
    mcp::run_pending_mcp_calls(state, [&app](std::string_view name, nlohmann::json arguments) {
        return mcp::start_tool_call(app, name, std::move(arguments));
    });
}

namespace {

// Whether the project holds work that neither its file nor the last copy
// keeps. The edit counter also moves for what changes no work (a language
// switch, a drag ending where it began, a step setting): copies of the same
// work would push the copies of real work out of the few kept, and offer
// after an interruption to restore what was never lost.
bool work_to_back_up(const App& app) {
    if (!has_unsaved_changes(app)) return false;
    return app.history.revision() != app.auto_backup.revision || !eq_project(app.project, app.history.current());
}

}  // namespace

bool run_automatic_backup(App& app, double now) {
    if (!app.backup_folder || app.edit_counter == app.auto_backup.counter) return false;
    if (now - app.auto_backup.time < automatic_backup_interval) return false;
    if (!work_to_back_up(app)) {
        app.auto_backup.counter = app.edit_counter;
        return false;
    }
    app.auto_backup.time = now;
    if (write_backup_copy(*app.backup_folder, app.project, BackupReason::Auto)) {
        app.auto_backup.counter = app.edit_counter;
        app.auto_backup.revision = app.history.revision();
    }
    return true;
}

double seconds_until_frame_work(const App& app, double now) {
    // A notice posted after this frame's notices went onto the board (the
    // report of a command that ended in it, a button's message, a new status
    // line) is shown by the next frame: sleeping until input would leave it
    // unseen.
    if (notices_waiting(app)) return 0;
    // A running nesting job advances its progress bar ten times a second.
    if (app.nesting_job) return 0.1;
    // An assistant's photo render answers as soon as it is done.
    if (mcp::has_waiting_mcp_calls(app.mcp)) return 0.05;
    // A model file being read is taken into the import window when it is read.
    if (app.model_readings.busy()) return 0.1;
    // A render that ended after the window's last copy of its progress is
    // shown ended at once: its failure or its last image, and the start
    // button again, would otherwise wait for input.
    if (app.render_window_open && render_end_unshown(app.render_window)) return 0;
    // A running photo render shows its progress without input.
    if (render_running(app.render_window)) return 0.15;
    // The export-finished notice goes away on time without input.
    if (app.last_export && app.last_export->time) return 0.5;
    if (!app.backup_folder || app.edit_counter == app.auto_backup.counter) return 1e9;
    return std::max(0.0, app.auto_backup.time + automatic_backup_interval - now);
}

void frame_update(App& app, double now) {
    commit_edit(app);
    poll_nesting_job(app);
    take_model_reading(app);
    frame_update_detail::open_handed_over_files(app);
    run_interface_work(app);
    if (!app.files_to_open.empty()) {
        // The extensions' state brings the opener of extension packages: it
        // is made here, so that a package given at start is not refused for
        // coming before the first frame drew anything of the extensions.
        extension_state(app);
        // A scripted screenshot of a project given on the command line puts
        // its state once that project is open, as one without a file does at
        // start.
        const bool scripted_project =
            app.screenshot && !app.pending_action && !has_unsaved_changes(app) &&
            std::ranges::any_of(app.files_to_open, [](const FileToOpen& file) { return is_project_file(file.path); });
        if (app.hooks.open_files) {
            app.hooks.open_files(app);
        } else {
            open_files_to_open(app);
        }
        if (scripted_project) run_env_automation(app);
    }
    run_mcp_server(app);
    run_automatic_backup(app, now);
    keep_user_guide_current(app);
}

bool keep_user_guide_current(App& app) {
    const Language language = interface_language();
    if (!app.guide.chapters.empty() && app.guide_language == language &&
        app.guide_projects_opened == app.projects_opened) {
        return false;
    }
    app.guide = user_guide_text(language);
    app.guide_language = language;
    app.guide_projects_opened = app.projects_opened;
    return true;
}

}  // namespace vq
