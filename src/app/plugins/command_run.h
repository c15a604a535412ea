#pragma once
// Running an extension command: one at a time, on its own thread
// "extension", under a time limit, with the project put back as it was when
// the command fails or is stopped, and one undo step when it succeeds.
//
// The road of one command: `run_extension_command` (a command with
// parameters waits in `pending_command` for its dialog) → `start_command_run`
// (backup copy, script path checked and read, undo step closed, project
// copied, thread started) → `run_extension_script` on the thread → script
// requests served by `poll_script_run` in each frame through the tool
// dispatcher → the outcome → `finish_script_run` (one undo step, or the
// rollback) → `report_command_outcome` (extensions log, notices, status line).

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/mcp/tool_result.h"
#include "app/plugins/extension_form.h"
#include "app/plugins/extension_registry.h"
#include "app/plugins/notice_board.h"
#include "app/plugins/script_job.h"
#include "app/session/project_files.h"
#include "model/extension_manifest.h"
#include "model/project.h"

namespace vq {

struct App;

// A command waiting for its parameter values.
struct PendingCommand {
    std::string extension_id;
    std::string command_id;
    nlohmann::json values = nlohmann::json::object();  // parameter id → value
    // One more than the dialog opened before it: the dialog's fields are its
    // own, so that a refusal left in another command's, or in this one's
    // cancelled before, is not shown in it.
    std::uint64_t opening = 0;
    // The folder of the extension it was chosen in, since folders copied by
    // hand may hold one id; empty: the first folder holding the id.
    std::filesystem::path extension_dir = {};
};

// An extension checked by the preview, waiting for the user's confirmation.
struct PendingInstall {
    std::filesystem::path path;  // the package, folder or "extension.json" as given
    Manifest manifest;
};

// The finished result of a run.
struct RunReport {
    bool ok = true;
    std::vector<std::string> log_lines;  // success
    std::vector<std::string> notices;    // success
    std::string message;                 // failure

    static RunReport failure(std::string message) { return {false, {}, {}, std::move(message)}; }
};

// The command being run, held by the interface thread.
struct ScriptRun {
    Project project_before;
    HostRequestReceiver requests;
    ChannelReceiver<ScriptOutcome> outcome;
    std::string title;          // "{name} — {label}", translated at the start
    std::string extension_name;  // translated at the start; its changes are credited to it
    std::string command_label;  // as the manifest gives it
    std::chrono::steady_clock::time_point started_at;
    std::chrono::steady_clock::duration time_limit = std::chrono::seconds(10);
    std::shared_ptr<std::atomic<bool>> stop_requested;
    std::shared_ptr<std::atomic<std::uint64_t>> operation_count;
    std::shared_ptr<ScriptOutput> output;
    std::uint64_t commands_served = 0;
    // The undo stack as the command started, as a `History::undo_mark`, which
    // a full history dropping its oldest steps leaves in place.
    std::uint64_t undo_depth_at_start = 0;
    // The history's `revision` then: while it holds, the command recorded,
    // undid and redid nothing, and a failure leaves the history as it is.
    std::uint64_t history_revision_at_start = 0;
    // The project's file and history, given back when the command fails
    // after opening, creating or saving as another project.
    KeptProjectFile file_before;
};

// The tool dispatcher a run's requests go to: the assistant's one.
using ToolDispatch = std::function<mcp::ToolResult(App&, std::string_view, nlohmann::json)>;

// A script thread, kept so that it can be stopped and joined at shutdown.
struct ScriptThread {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
    std::shared_ptr<std::atomic<bool>> stop_requested;
};

inline constexpr std::chrono::seconds command_time_limit{10};
inline constexpr std::chrono::seconds command_grace{2};
inline constexpr std::chrono::milliseconds poll_frame_budget{12};
inline constexpr std::size_t extension_log_lines = script_output_lines;

// The extension state of the application, on the interface thread.
struct ExtensionsState {
    ExtensionRegistry registry;
    std::optional<ScriptRun> script_run;
    std::optional<PendingCommand> pending_command;
    std::uint64_t parameter_dialogs_opened = 0;
    std::optional<PendingInstall> pending_install;
    std::vector<std::string> extension_log;
    NoticeBoard notice_board;
    std::optional<std::string> mirrored_status;  // the status line as last posted
    bool extensions_window_open = false;
    // The folder name of the installed extension whose removal awaits
    // confirmation (two folders may hold one id), and the creation form
    // while it is open.
    std::optional<std::string> uninstall_confirm;
    std::optional<ExtensionForm> extension_form;

    ToolDispatch dispatch;  // none: `mcp::dispatch_tool_call`
    std::chrono::steady_clock::duration time_limit = command_time_limit;
    std::uint64_t operation_budget = ScriptJob{}.operation_budget;
    std::vector<ScriptThread> threads;

    ExtensionsState() = default;
    ExtensionsState(const ExtensionsState&) = delete;
    ExtensionsState& operator=(const ExtensionsState&) = delete;
    // Stops every script thread and joins it, waiting at most 2 s in all.
    ~ExtensionsState();
};

// The application's extension state, made on first use.
ExtensionsState& extension_state(App& app);

// The manifest's text for the current language, else the program's translation.
std::string manifest_text(const Manifest& manifest, std::string_view text);

// The installed extension of that id in `folder`; with no folder, the first
// of that id in the registry's order. None when there is no such extension.
const InstalledExtension* find_installed_extension(const ExtensionsState& state, std::string_view id,
                                                   const std::filesystem::path& folder = {});

// Starts a command, or stores it in `pending_command` for its dialog when it
// has parameters (their defaults, by id; the later of two equal ids wins).
// Refused with a notice while a command runs. `extension_dir` names the
// extension's folder when the command was chosen in it (see
// `find_installed_extension`).
void run_extension_command(App& app, std::string_view extension_id, const CommandDef& command,
                           const std::filesystem::path& extension_dir = {});

// Starts the command with these parameter values (an object), from the
// extension found as `find_installed_extension` finds it.
void start_command_run(App& app, std::string_view extension_id, std::string_view command_id,
                       const nlohmann::json& values, const std::filesystem::path& extension_dir = {});

// The body of the thread "extension".
void script_thread_main(ChannelSender<ScriptOutcome> outcome, ScriptJob job);

// Serves the run's requests for about 12 ms; the report once the run ended,
// none while it goes on.
std::optional<RunReport> poll_script_run(ScriptRun& run, App& app);

// Ends the run: one undo step on success, the project put back on failure.
RunReport finish_script_run(ScriptRun& run, App& app, ScriptOutcome outcome);

// Shows the result: extensions log, notices, status line.
void report_command_outcome(App& app, std::string_view title, const RunReport& report);

// "Arrêtée : la commande dépasse {} s (limite)…", translated.
std::string time_limit_text(std::uint64_t seconds);

// The frame's extension work: the queued notices go onto the board, which
// lets the old ones go; a changed status line is posted; the running
// command is polled, and reported and dropped once it ended.
void run_extension_frame(App& app, double now);

// Whether the next frame has notices to put on the board: notices posted
// since the last one, or a status line it has not mirrored yet.
bool notices_waiting(const App& app);

// Joins the script threads that have ended.
void reap_script_threads(ExtensionsState& state);

// The window closes (a signal, the end of the session) while a command runs:
// the command is stopped and the project put back as it found it, as a
// command stopped by the user is, so that the work kept for the next start
// is never the command's half-done work.
void stop_command_run_at_close(App& app);

}  // namespace vq
