#pragma once
// The application state: everything the design program holds while its
// window runs, owned by the interface thread. Other threads never touch it:
// they post to `work` or hand files to `inbox`.
//
// What later parts of the program plug in:
// - the project session keeps its state here (`project`, `project_path`,
//   `edit_counter`, and what it adds: history, saved copy, modified flag,
//   pending action) and bumps `edit_counter` after every recorded change,
//   which is what the automatic backup watches;
// - `hooks.open_files` replaces the plain opener of `files_to_open` (the
//   session's open-by-type with its unsaved-changes prompt);
// - background jobs and servers post their results to `work`;
// - `notices` feeds the notice board; `status_line` the status bar.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/instance.h"
#include "app/shell/settings.h"
#include "app/shell/startup.h"
#include "app/state/interface_work.h"
#include "model/project.h"

namespace vq {

class MessageServer;

// A file waiting to be opened; kind 0 is a file opened by its extension.
struct FileToOpen {
    std::filesystem::path path;
    std::uint8_t kind = 0;

    bool operator==(const FileToOpen&) const = default;
};

// The automatic backup: the edit counter and the moment (monotonic seconds)
// of the last copy, or of the start.
struct AutoBackup {
    std::uint64_t counter = 0;
    double time = 0;
};
inline constexpr double automatic_backup_interval = 45.0;

struct FrameHooks {
    // Opens what `files_to_open` holds and empties it; none: the frame
    // update's own opener.
    std::function<void(App&)> open_files;
};

struct App {
    Settings settings;

    // The open project.
    Project project;
    std::optional<std::filesystem::path> project_path;
    std::uint64_t edit_counter = 0;  // the project's revision, advanced after every change

    // Single instance: the files later launches hand over, and the server
    // that receives them (first window only).
    std::shared_ptr<InstanceInbox> inbox = std::make_shared<InstanceInbox>();
    std::unique_ptr<MessageServer> instance_server;
    bool bring_to_front = false;  // the window comes to the front and takes the focus, then clears it

    std::vector<FileToOpen> files_to_open;
    InterfaceWork work;

    // The backup folder of the session: the first window's only.
    std::optional<std::filesystem::path> backup_folder;
    AutoBackup auto_backup;

    std::vector<std::string> notices;  // translated texts not shown yet
    std::string status_line;

    FrameHooks hooks;

    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;
};

// Builds the shell's share of the application state at start: the settings
// loaded and applied, the start-up files put in the inbox (the road of
// handed-over files), a notice for the start-up paths that name no file
// (not in screenshot mode), the backup folder for the first window outside
// screenshot mode, and the automatic backup's clock started at `now`.
void init_app_shell(App& app, const StartupValues& start, double now);

// Whether this window serves the single instance: the first window outside
// screenshot mode.
bool serves_instances(const StartupValues& start);

// Starts the instance server of the application folder, waking the window
// with `wake` for each message. False when it cannot listen.
bool start_app_instance_server(App& app, std::function<void()> wake);

// Associates project files with the running program (true) or removes the
// association (false), and posts the outcome as a notice.
void set_file_association(App& app, bool associate);

}  // namespace vq
