/*
 * Fills an App for a newly opened window, in an order that later steps depend on. The shell comes
 * first because the start-up project, the migration plan and the prompts all read app.settings.
 * Session recovery follows, in the first window only, and its offer is carried across the
 * replacement of the open project. Screenshot mode then leaves early, so it plans no migration,
 * asks nothing and does not write the first-run marker.
 */
#include "app/state/create_app.h"

#include <cstdlib>
#include <fstream>

#include "app/session/project_files.h"
#include "app/session/recovery.h"
#include "app/state/app.h"
#include "app/state/demo_projects.h"
#include "examples/demo_kitchens.h"
#include "format/language.h"
#include "i18n/translate.h"
#include "platform/file_association.h"
#include "platform/folders.h"

namespace vq {

namespace create_app_detail {

// A variable set to an empty string gives an engaged, empty result; nullopt means it is not set at
// all.
std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

// A VQ_DEMO word that build_demo_project does not know falls through to the next choices; a known
// one wins even over screenshot mode.
Project startup_project(const Settings& settings) {
    if (const std::optional<std::string> demo = environment("VQ_DEMO")) {
        if (std::optional<Project> project = build_demo_project(*demo, settings.region)) return std::move(*project);
    }
    if (screenshot_mode()) return demo_kitchen();
    return new_settings_project(settings);
}

}  // namespace create_app_detail

void create_app(App& app, const StartupValues& start, double now, std::uint64_t now_ms) {
    using namespace create_app_detail;
    init_app_shell(app, start, now);
    const bool first_window = serves_instances(start);
    if (first_window) {
        start_session_recovery(app, backup_and_journal_dirs(), app_data_dir() / std::string(recovery_file_name),
                               now_ms);
    }
    // Making the start-up project the open one resets the recovery state of
    // a project; the offer of the interrupted session stays.
    std::optional<Recovery> offer = std::move(app.recovery_offer);
    replace_open_project(app, startup_project(app.settings), std::nullopt,
                         std::string(translate("Prêt.", current_language())));
    app.recovery_offer = std::move(offer);

    if (screenshot_mode()) {
        app.screenshot = environment("VQ_SHOT").value_or("");
        app.screenshot_count = 0;
        app.screenshot_switch = false;
        return;
    }
    if (first_window && (!app.settings.folders_migrated || !app.settings.ancien_nom_migre)) {
        app.folder_migration = plan_folder_migration(app.settings);
        // With nothing to migrate, both flags are saved as done so that later starts skip the
        // planning. With a plan, they stay unchanged here.
        if (!app.folder_migration) {
            app.settings.folders_migrated = true;
            app.settings.ancien_nom_migre = true;
            save_settings(app.settings);
        }
    }
    if (first_window && !app.settings.assoc_asked) {
        const std::optional<std::filesystem::path> program = program_path();
        app.propose_file_association = program && !file_association_is_current(*program);
    }
    const std::filesystem::path guide_seen = app_data_dir() / "guide_vu";
    std::error_code error;
    // The error_code overload throws nothing and returns false on failure, so a check that fails
    // counts as a first run.
    const bool first_run = !std::filesystem::exists(guide_seen, error);
    if (!start.startup_files.empty()) {
        app.show_welcome = false;
        // The files given open in place of the welcome screen: the offer of
        // an interrupted session is put to the user in its own window.
        app.recovery_in_window = app.recovery_offer.has_value();
    } else {
        app.show_welcome = app.settings.show_home || first_run || app.recovery_offer.has_value();
    }
    if (first_run) std::ofstream(guide_seen, std::ios::binary) << "1";
}

}  // namespace vq
