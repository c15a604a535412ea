/*
 * Runs a script on its own thread and lets it reach the application through requests alone, which
 * the interface thread answers between frames. Two channels link the sides: one carries requests,
 * each with its own reply end, the other the single outcome. `start_command_run` notes the undo
 * mark, the history revision and a copy of the project before it stores the `ScriptRun`;
 * `finish_script_run` compares against those notes to fold the steps into one or to put the
 * project back. The thread shares with the run only reference-counted flags, counters and output,
 * so it can outlive the run. `script_run` being set is what bars a second command, so it has to be
 * reset once the run has finished.
 */
#include "app/plugins/command_run.h"

#include <pthread.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>

#include "app/plugins/extension_paths.h"
#include "app/plugins/package.h"
#include "app/plugins/package_install.h"
#include "app/session/pending_actions.h"
#include "app/session/recovery.h"
#include "app/state/app.h"
#include "app/tools/dispatcher.h"
#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "json/text_reader.h"
#include "json/utf8.h"
#include "project/core_error.h"
#include "project/project_writer.h"
#include "regular_file.h"

namespace vq {

namespace command_run_detail {

using Clock = std::chrono::steady_clock;

// Clamped at zero, so that a start point later than now counts as no time spent.
Clock::duration elapsed_since(Clock::time_point start) {
    const Clock::duration elapsed = Clock::now() - start;
    return elapsed < Clock::duration::zero() ? Clock::duration::zero() : elapsed;
}

// Drops the fraction: 10.9 s gives 10. A negative duration would wrap to a huge number in the
// cast, so pass only zero or more.
std::uint64_t whole_seconds(Clock::duration duration) {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(duration).count());
}

// An unreadable file, one over the size limit and one that is not UTF-8 all give none, so the
// caller cannot tell them apart.
std::optional<std::string> read_utf8_file(const std::filesystem::path& path) {
    auto text = regular_file_text(path, package_size_limit);  // as large as a package may hold, no larger
    if (!text || !is_valid_utf8(*text)) return std::nullopt;
    return std::move(*text);
}

// The project as a script reads it: the project file's JSON.
HostReply project_reply(const Project& project) {
    // Goes through the text of the project file and parses it back, so that a script sees the same
    // fields and names as a saved project has.
    CoreResult<std::string> text = project_file_text(project);
    if (!text) return HostReply::failure(error_message_text(text.error()));
    nlohmann::json value = parse_json_or_discarded(*text);
    if (value.is_discarded()) return HostReply::failure(translated("Projet illisible."));
    return HostReply::success(std::move(value));
}

// A tool's items as one value: each text as the JSON it holds, else as a
// string; images left out; one value alone, else an array of them.
nlohmann::json tool_result_value(const mcp::ToolResult& result) {
    // Two texts `12` and `abc` give `[12, "abc"]`; the text `12` alone gives the number 12; a
    // result with no text gives an empty array.
    nlohmann::json values = nlohmann::json::array();
    for (const mcp::ToolContent& item : result.contents) {
        if (item.kind != mcp::ToolContent::Kind::Text) continue;
        nlohmann::json value = parse_json_or_discarded(item.text);
        values.push_back(value.is_discarded() ? nlohmann::json(item.text) : std::move(value));
    }
    if (values.size() == 1) return std::move(values[0]);
    return values;
}

// Where the command's own undo steps start: in the history of the project it
// started on, or at the bottom of the history of a project it opened.
std::uint64_t command_undo_base(const ScriptRun& run, const App& app) {
    // `projects_opened` is the test, not the file's path: saving under another name leaves the
    // base at the mark noted at the start, while opening a project moves it to 0.
    return app.projects_opened == run.file_before.projects_opened ? run.undo_depth_at_start : 0;
}

void serve_request(App& app, ScriptRun& run, HostRequestItem item) {
    auto& [request, reply] = item;
    // Checked before each request is served, so that a script past its limit or told to stop can
    // change nothing more. It still gets a reply, since it may be waiting for one.
    if (run.stop_requested->load() || elapsed_since(run.started_at) > run.time_limit) {
        reply.send(HostReply::failure(translated("Commande arrêtée.")));
        return;
    }
    ++run.commands_served;
    // An undo takes back the command's own steps, never the user's before
    // it: the rollback of a failed command and the single step of a
    // finished one stand on them.
    if (request.kind == HostRequest::Kind::ToolCall && request.name == "undo") {
        // The open edit is closed first, so that the mark read next counts it as a step.
        commit_edit(app);
        // With a base of 7, a command that has recorded one step stands at 8 and may undo it; a
        // second undo finds 7 and is refused.
        if (app.history.undo_mark() <= command_undo_base(run, app)) {
            reply.send(HostReply::failure(translated("Rien à annuler.")));
            return;
        }
    }
    if (request.kind == HostRequest::Kind::ProjectRead) {
        reply.send(project_reply(app.project));
        return;
    }
    ExtensionsState& state = extension_state(app);
    // Has to live until the dispatch below returns: it is what credits the changes to the
    // extension.
    const ToolCallerScope caller(app, run.extension_name);
    mcp::ToolResult result = state.dispatch ? state.dispatch(app, request.name, std::move(request.arguments))
                                            : mcp::dispatch_tool_call(app, request.name, std::move(request.arguments));
    if (!result.ok()) {
        // The script is told a refusal of its arguments as the assistant is.
        reply.send(HostReply::failure(translated(mcp::failure_message_text(result.failure))));
        return;
    }
    reply.send(HostReply::success(tool_result_value(result)));
}

void append_log(ExtensionsState& state, std::string line) { state.extension_log.push_back(std::move(line)); }

}  // namespace command_run_detail

ExtensionsState::~ExtensionsState() {
    using namespace command_run_detail;
    // The flag is raised before the run is dropped, so that a script released by the closing
    // channels already finds it set.
    if (script_run) script_run->stop_requested->store(true);
    script_run.reset();  // closes the channels: a waiting script call returns at once
    // Covers the threads whose run was given up earlier as well, since they are still listed here.
    for (ScriptThread& thread : threads) thread.stop_requested->store(true);
    // One deadline for all threads, not one each: if the first takes 1.5 s to end, 0.5 s is left
    // for the others.
    const Clock::time_point deadline = Clock::now() + command_grace;
    for (ScriptThread& thread : threads) {
        while (!thread.finished->load() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (thread.finished->load()) {
            // `finished` is stored as the thread's last act, so this join returns almost at once.
            // A `std::thread` destroyed without join or detach would end the whole program.
            thread.thread.join();
        } else {
            thread.thread.detach();  // a thread stuck past the grace owns all it touches
        }
    }
}

ExtensionsState& extension_state(App& app) {
    if (!app.extensions) {
        app.extensions = std::make_shared<ExtensionsState>();
        // Packages opened or dropped go to the install prompt.
        if (!app.importers.extension) {
            // Set only if no importer is there yet, so one installed beforehand is kept. The cast
            // relies on the session handed in being the base part of an `App`.
            app.importers.extension = [](Session& session, const std::filesystem::path& path) {
                extension_preview(static_cast<App&>(session), path);
            };
        }
    }
    return *app.extensions;
}

const InstalledExtension* find_installed_extension(const ExtensionsState& state, std::string_view id,
                                                   const std::filesystem::path& folder) {
    for (const InstalledExtension& entry : state.registry.entries) {
        // The pointer leads into the registry's entries and is good only until they change; a
        // caller that goes on to do more work should copy what it needs.
        if (entry.manifest.id == id && (folder.empty() || entry.dir == folder)) return &entry;
    }
    return nullptr;
}

std::string manifest_text(const Manifest& manifest, std::string_view text) {
    // A missing language and a text missing from that language both fall through to the program's
    // own translation.
    const auto language = manifest.translations.find(std::string(language_code(current_language())));
    if (language != manifest.translations.end()) {
        const auto found = language->second.find(std::string(text));
        if (found != language->second.end()) return found->second;
    }
    return std::string(translate(text, current_language()));
}

void run_extension_command(App& app, std::string_view extension_id, const CommandDef& command,
                           const std::filesystem::path& extension_dir) {
    ExtensionsState& state = extension_state(app);
    // Tested here as well as in `start_command_run`, so that no parameter dialog opens for a
    // command that would then be refused.
    if (state.script_run) {
        notify_command_running(app);
        return;
    }
    if (command.params.empty()) {
        start_command_run(app, extension_id, command.id, nlohmann::json::object(), extension_dir);
        return;
    }
    nlohmann::json values = nlohmann::json::object();
    for (const ParamDef& param : command.params) values[param.id] = param.default_value;
    // Replaces any command still waiting for its dialog. The counter is raised before it is read,
    // so the first opening is 1 and differs from the default 0.
    state.pending_command = PendingCommand{std::string(extension_id), command.id, std::move(values),
                                           ++state.parameter_dialogs_opened, extension_dir};
}

void start_command_run(App& app, std::string_view extension_id, std::string_view command_id,
                       const nlohmann::json& values, const std::filesystem::path& extension_dir) {
    using namespace command_run_detail;
    ExtensionsState& state = extension_state(app);
    if (state.script_run) {
        notify_command_running(app);
        return;
    }
    // Joins the threads of earlier commands that have ended. One abandoned after the grace may
    // still be running and stays in the list.
    reap_script_threads(state);
    const InstalledExtension* extension = find_installed_extension(state, extension_id, extension_dir);
    if (extension == nullptr) return;
    // Copied, not referenced: `command` points into this copy, and neither may depend on the
    // registry while the steps below run.
    const Manifest manifest = extension->manifest;
    const std::filesystem::path folder = extension->dir;
    const auto command = std::find_if(manifest.commands.begin(), manifest.commands.end(),
                                      [&](const CommandDef& c) { return c.id == command_id; });
    if (command == manifest.commands.end()) return;

    const std::string name = manifest_text(manifest, manifest.name);
    const std::string label = manifest_text(manifest, command->label);
    append_log(state, "▶ " + name + " — " + label);
    backup_before_operation(app, BackupReason::Extension);

    // Two tests: the path must resolve, and the result must lie inside the extension's folder. The
    // failure is reported while no run exists, so there is nothing to undo.
    const std::optional<std::filesystem::path> script = resolve_relative_path(folder, command->script);
    if (!script || !path_is_within(*script, folder)) {
        report_command_outcome(app, command->label, RunReport::failure(translated("Chemin de script refusé.")));
        return;
    }
    std::optional<std::string> source = read_utf8_file(*script);
    if (!source) {
        report_command_outcome(app, command->label,
                               RunReport::failure(translate_and_fill("Script introuvable : {}", {command->script})));
        return;
    }

    // The order matters: close the user's open edit, stop later edits from merging into it, then
    // read the mark. Read earlier, the mark would place part of the user's work among the
    // command's steps, and a rollback would take it away.
    commit_edit(app);
    app.history.break_merge();
    const std::uint64_t undo_mark = app.history.undo_mark();

    auto [request_sender, request_receiver] = make_channel<HostRequestItem>();
    auto [outcome_sender, outcome_receiver] = make_channel<ScriptOutcome>();
    ScriptJob job;
    job.requests = std::move(request_sender);
    job.source = std::move(*source);
    job.script_name = command->script;
    job.entry_function = command->function;
    // This one instant serves both sides: the run copies it below, so that script and interface
    // thread measure the limit from the same point.
    job.started_at = Clock::now();
    job.time_limit = state.time_limit;
    job.operation_budget = state.operation_budget;
    // Anything but an object, null included, becomes an empty object, so the script finds no
    // parameters rather than a value of the wrong shape.
    job.param_values = values.is_object() ? values : nlohmann::json::object();
    // Fixed for the whole run; the table of texts below is chosen with the same value, so the two
    // agree even if the language changes meanwhile.
    job.language = current_language();
    if (const auto texts = manifest.translations.find(std::string(language_code(job.language)));
        texts != manifest.translations.end()) {
        job.translated_texts = TranslatedTexts(texts->second.begin(), texts->second.end());
    }

    // Filled from `job` before the thread takes it: after the move below, its shared pointers
    // could no longer be read here.
    ScriptRun run;
    run.started_at = job.started_at;
    run.time_limit = job.time_limit;
    run.stop_requested = job.stop_requested;
    run.operation_count = job.operation_count;
    run.output = job.output;

    auto finished = std::make_shared<std::atomic<bool>>(false);
    try {
        std::thread thread([finished, sender = std::move(outcome_sender), job = std::move(job)]() mutable {
            pthread_setname_np(pthread_self(), "extension");
            script_thread_main(std::move(sender), std::move(job));
            // Stored after `script_thread_main` has returned, when the outcome sender it took is
            // already gone. Whoever sees true may join without a long wait.
            finished->store(true);
        });
        state.threads.push_back({std::move(thread), finished, run.stop_requested});
    } catch (const std::system_error& error) {
        // The system refused a thread. Nothing in `app` has been marked as running yet, so a
        // report is enough and no rollback is needed.
        report_command_outcome(app, command->label,
                               RunReport::failure(translate_and_fill("Exécution impossible : {}", {error.what()})));
        return;
    }

    run.title = fill_placeholders("{} — {}", {name, label});
    run.extension_name = name;
    run.command_label = command->label;
    // Copied after the thread has started, yet still the state before the command: requests wait
    // in the channel until `poll_script_run` serves them on this same thread.
    run.project_before = clone_project(app.project);
    run.file_before = keep_project_file(app);
    app.command_running = true;
    // Emptied so that a history found here at the end was put there during this run.
    app.replaced_history.reset();
    run.requests = std::move(request_receiver);
    run.outcome = std::move(outcome_receiver);
    run.undo_depth_at_start = undo_mark;
    run.history_revision_at_start = app.history.revision();
    // However many steps the command records, its first, which holds the
    // project as it was, and the user's steps below it stay.
    app.history.hold_steps_to(undo_mark);
    // Last, once every field is filled; from here on the frame polls the run and other commands
    // are refused.
    state.script_run = std::move(run);
}

// The catch-all is needed because an exception leaving a thread's function ends the program.
// Returning destroys `outcome`, which closes the channel and lets the poll notice the failure.
void script_thread_main(ChannelSender<ScriptOutcome> outcome, ScriptJob job) {
    try {
        ScriptOutcome result = run_extension_script(std::move(job));
        outcome.send(std::move(result));
    } catch (...) {
        // An internal failure: the interface thread finds the channel closed
        // without an outcome.
    }
}

std::optional<RunReport> poll_script_run(ScriptRun& run, App& app) {
    using namespace command_run_detail;
    const Clock::time_point poll_start = Clock::now();
    for (;;) {
        std::optional<ScriptOutcome> outcome;
        // The outcome is looked at before any request, so a finished run ends without another
        // wait.
        const ChannelStatus status = run.outcome.try_receive(outcome);
        if (status == ChannelStatus::Value) return finish_script_run(run, app, std::move(*outcome));
        if (status == ChannelStatus::Closed) {
            return finish_script_run(run, app, ScriptOutcome::failure(translated("Le script s'est arrêté brutalement.")));
        }
        // With the default limit of 10 s and 2 s of grace, a script that has neither ended nor
        // failed after 12 s is given up. Its thread stays in `threads`, to be joined when it ends.
        if (elapsed_since(run.started_at) > run.time_limit + command_grace) {
            return finish_script_run(run, app, ScriptOutcome::failure(time_limit_text(whole_seconds(run.time_limit))));
        }
        const Clock::duration spent = Clock::now() - poll_start;
        // Waits out the rest of the frame's budget: after 4 ms the wait is 8 ms. From 11 ms on it
        // is a flat 1 ms, so it never reaches zero or goes negative.
        const Clock::duration wait = spent < std::chrono::milliseconds(11) ? poll_frame_budget - spent
                                                                           : Clock::duration(std::chrono::milliseconds(1));
        std::optional<HostRequestItem> request;
        const ChannelStatus requested = run.requests.receive_for(request, wait);
        if (requested == ChannelStatus::Value) {
            serve_request(app, run, std::move(*request));
        } else if (requested == ChannelStatus::Closed) {
            // The script has closed its request side, so its outcome should follow shortly. If
            // none comes within the grace, the next look at the outcome channel or the overall
            // limit settles the run.
            if (run.outcome.receive_for(outcome, command_grace) == ChannelStatus::Value) {
                return finish_script_run(run, app, std::move(*outcome));
            }
        }
        // Tested at the end of a round, so each call makes at least one; a request that takes long
        // to serve can therefore overrun the budget.
        if (Clock::now() - poll_start >= poll_frame_budget) return std::nullopt;
    }
}

RunReport finish_script_run(ScriptRun& run, App& app, ScriptOutcome outcome) {
    using namespace command_run_detail;
    // Taken out of `app` at once, so that neither outcome leaves an old history behind.
    std::optional<History> replaced_history = std::exchange(app.replaced_history, std::nullopt);
    app.command_running = false;
    // Lifted before any rollback. When another project was opened, the history that was held is
    // the replaced one, so it is released too.
    app.history.hold_steps_to(std::nullopt);
    if (replaced_history) replaced_history->hold_steps_to(std::nullopt);
    std::vector<std::string> log_lines, notices;
    {
        // The thread may still be alive and writing, after a stop or a timeout, so the lines are
        // copied under the lock.
        const std::lock_guard lock(run.output->mutex);
        log_lines = run.output->log_lines;
        notices = run.output->notices;
    }
    if (outcome.ok) {
        commit_edit(app);
        // Each tool call was its own step, so the command's first item alone
        // framed the view: the whole command's items are framed now.
        frame_first_items(app, holds_nothing_to_frame(run.project_before));
        const std::uint64_t base = command_undo_base(run, app);
        // Keeps the command's first step, which holds the project from before, and drops those
        // above it. With a base of 7 and three steps the mark is 10 and goes back to 8; at 7 or 8
        // there is nothing to fold.
        if (app.history.undo_mark() > base + 1) app.history.roll_back(base + 1, app.project);
        // Keeps the user's next edit from being merged into the command's step.
        app.history.break_merge();
        if (outcome.result_text) log_lines.push_back("→ " + *outcome.result_text);
        return {true, std::move(log_lines), std::move(notices), {}};
    }
    std::string reason;
    if (run.stop_requested->load()) {
        // A stop request comes before all other causes: the script usually ends with an error of
        // its own because of it, and that text would mislead.
        reason = translated("Arrêtée à votre demande.");
    } else if (elapsed_since(run.started_at) <= run.time_limit) {
        reason = std::move(outcome.message);
    } else {
        // Past the limit the script's own message is dropped, since it may merely echo the refusal
        // that `serve_request` sends once time is up.
        reason = time_limit_text(whole_seconds(run.time_limit));
    }
    if (!is_kept_project_file(app, run.file_before)) {
        // Another project took the window's file: the user's comes back with
        // its history, so that a later save writes it and not the other one.
        // A save under another name kept the history going.
        History history = replaced_history ? std::move(*replaced_history) : std::move(app.history);
        // Moves `file_before` out of the run, which must not be finished a second time; both
        // callers reset it afterwards.
        put_back_project_file(app, clone_project(run.project_before), std::move(run.file_before), std::move(history));
    } else if (!eq_project(run.project_before, app.project)) {
        // Done only when the project differs, so a command that failed without changing anything
        // causes no refresh and does not count as an edit.
        app.project = clone_project(run.project_before);
        ++app.edit_counter;
        refresh_after_edit(app);
    }
    // A command that recorded nothing leaves the user's redo steps in place.
    if (app.history.revision() != run.history_revision_at_start) {
        // Comes after the project has been put back, since it is handed over here. A command that
        // began at 7 and recorded three steps goes from 10 back to 7.
        app.history.roll_back(run.undo_depth_at_start, app.project);
    } else {
        app.history.break_merge();
    }
    set_status(app, translated("Commande annulée : projet revenu à son état d'avant."), NoticeKind::failure);
    return RunReport::failure(translate_and_fill("{} : {} Le projet est revenu à son état d'avant la commande.",
                                                 {run.command_label, reason}));
}

void report_command_outcome(App& app, std::string_view title, const RunReport& report) {
    using namespace command_run_detail;
    ExtensionsState& state = extension_state(app);
    if (!report.ok) {
        append_log(state, "   ✖ " + report.message);
        // An empty message still leaves its mark in the log but raises no notice.
        if (!report.message.empty()) notify(app, report.message, NoticeKind::failure);
    } else {
        for (const std::string& line : report.log_lines) append_log(state, "   " + line);
        for (const std::string& notice : report.notices) {
            append_log(state, "   ✔ " + notice);
            notify(app, notice);
        }
        // The status line speaks only for a command that posted no notice of its own, so that a
        // success is not announced twice.
        if (report.notices.empty()) app.status_line = translate_and_fill("Extension exécutée : {}", {title});
    }
    // Trimmed from the front, so the newest lines stay: five lines over the limit remove the five
    // oldest. Lines appended elsewhere wait for the next report to be trimmed.
    if (state.extension_log.size() > extension_log_lines) {
        state.extension_log.erase(state.extension_log.begin(),
                                  state.extension_log.end() - static_cast<std::ptrdiff_t>(extension_log_lines));
    }
}

std::string time_limit_text(std::uint64_t seconds) {
    // Translated first and filled afterwards: the lookup needs the text with its `{}` still in
    // place.
    return fill_placeholders(translated("Arrêtée : la commande dépasse {} s (limite). Simplifiez le "
                                                    "calcul ou découpez-le en plusieurs commandes."),
                             {std::to_string(seconds)});
}

void reap_script_threads(ExtensionsState& state) {
    std::erase_if(state.threads, [](ScriptThread& thread) {
        // A thread still running is skipped, not waited for, so this can be called in every frame.
        if (!thread.finished->load()) return false;
        thread.thread.join();
        return true;
    });
}

bool notices_waiting(const App& app) {
    if (!app.notices.empty()) return true;
    // An empty `mirrored_status` differs from any text, so the first frame counts as having
    // something to post. Without extension state the status line is not considered.
    return app.extensions && app.extensions->mirrored_status != app.status_line;
}

void stop_command_run_at_close(App& app) {
    if (!app.extensions || !app.extensions->script_run) return;
    ScriptRun& run = *app.extensions->script_run;
    // Raised before finishing, so that the run ends as a requested stop even though the outcome
    // passed in has no message. The thread itself is left to `~ExtensionsState`.
    run.stop_requested->store(true);
    (void)finish_script_run(run, app, ScriptOutcome::failure({}));
    app.extensions->script_run.reset();
}

void run_extension_frame(App& app, double now) {
    ExtensionsState& state = extension_state(app);
    for (NoticeText& notice : app.notices) post_notice(state.notice_board, std::move(notice), now);
    app.notices.clear();
    if (!state.mirrored_status || *state.mirrored_status != app.status_line) {
        // Recorded even when the line is not posted, so that the ready text or a screenshot run is
        // not looked at again in each frame.
        state.mirrored_status = app.status_line;
        if (app.status_line != translated("Prêt.") && !app.screenshot) {
            post_notice(state.notice_board, NoticeText(app.status_line, status_kind(app)), now);
        }
    }
    expire_notices(state.notice_board, now);
    if (state.script_run) {
        if (std::optional<RunReport> report = poll_script_run(*state.script_run, app)) {
            // Copied out first, because the reset destroys the run that holds it. Notices raised
            // by the report join `app.notices` and reach the board in the next frame, as this
            // frame's queue is already emptied.
            const std::string title = state.script_run->title;
            state.script_run.reset();
            report_command_outcome(app, title, *report);
        }
    }
    reap_script_threads(state);
}

}  // namespace vq
