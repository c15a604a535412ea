// The design program's entry: the former application folder, the crash
// hook, the command line and the single instance are settled before any
// window exists; then either the files go to the running first instance and
// the process ends, or this process opens its window, its state made while
// the window is.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/frame/env_automation.h"
#include "app/shell/folders.h"
#include "app/shell/instance.h"
#include "app/shell/problem_report.h"
#include "app/shell/settings.h"
#include "app/shell/startup.h"
#include "app/shell/version.h"
#include "app/state/app.h"
#include "app/state/create_app.h"
#include "app/ui/main_window.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/single_instance.h"
#include "project/backups.h"
#include "project/session_marker.h"

int main(int argc, char** argv) {
    using namespace vq;

    // 1. The files of the former product's application folder.
    const std::filesystem::path app_folder = app_data_dir();
    migrate_former_app_folder(app_data_base_dir() / former_app_folder_name, app_folder);

    // 2. Crash reports, before any other thread exists.
    install_crash_reporting();

    // 3. The command line.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::error_code error;
    const CommandLinePaths paths = sort_command_line(arguments, std::filesystem::current_path(error));

    // 4. The single instance.
    InstanceClaimResult claim = claim_instance(app_folder);
    bool secondary = false;
    if (claim.claim == InstanceClaim::AlreadyRunning) {
        const Settings settings = load_settings();
        use_start_language(settings);
        secondary = true;
        if (!settings.allow_multi) {
            // A file the hand-over would lose is told of as a missing one is.
            std::vector<std::string> not_handed = paths.missing;
            std::ranges::move(files_lost_in_hand_over(paths.files), std::back_inserter(not_handed));
            if (!not_handed.empty()) message_box(program_name, missing_files_message(not_handed));
            // Even without files: the running window then comes to the front.
            HandOverResult handed = hand_over_files(app_folder, paths.files);
            if (handed.outcome == HandOver::Delivered) return 0;
            // The first instance ended meanwhile: this launch is the first now.
            if (handed.outcome == HandOver::FirstEnded) {
                claim = {InstanceClaim::First, std::move(handed.lock)};
                secondary = false;
            }
        }
    }

    // 5. The start-up values.
    publish_startup_values({secondary, paths.files, paths.missing});

    // 6-8. The window and its frame loop.
    const char* size_text = std::getenv("VQ_TAILLE");
    const WindowSize size =
        window_size_from(size_text != nullptr ? std::optional<std::string_view>(size_text) : std::nullopt);
    int exit_code = 0;
    bool interrupted = false;
    {
        App app;
        const std::function<void()> prepare = [&app] {
            create_app(app, startup_values(), monotonic_seconds(), now_milliseconds());
        };
        // Scripted screenshots put the program in the state they name before
        // its window; a scripted render ends the program here, without its
        // usual end. Otherwise the state is made while the window is.
        const bool scripted = screenshot_mode() && startup_values().startup_files.empty();
        if (scripted) {
            prepare();
            run_env_automation(app);
        }
        if (auto run = run_main_window(app, size, startup_values(), scripted ? std::function<void()>() : prepare);
            !run) {
            std::fprintf(stderr, "Error: %s\n", run.error().c_str());
            exit_code = 1;
        }
        interrupted = app.ends_interrupted;
    }

    // 9. The first instance's shutdown: its session is over, and the next
    // launch may be the first. A session ended with unsaved work keeps its
    // marker, so that the next start offers the work back.
    if (!secondary) {
        if (!screenshot_mode() && !interrupted) remove_session_marker(backup_and_journal_dirs().backup);
        claim.lock.release();
    }
    return exit_code;
}
