#pragma once
// What the script thread of an extension command receives, writes and
// returns, and its requests to the interface thread. The script thread never
// touches the project: each script call that reads or changes it becomes a
// `HostRequest` with a reply channel of its own, served by the interface
// thread in its per-frame poll, and the thread waits for the reply.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/plugins/channel.h"
#include "format/language.h"

namespace vq {

// A script's request: run an assistant tool, or read the open project.
struct HostRequest {
    enum class Kind : std::uint8_t { ToolCall, ProjectRead };
    Kind kind = Kind::ToolCall;
    std::string name;             // ToolCall
    nlohmann::json arguments;     // ToolCall: always an object

    static HostRequest tool_call(std::string name, nlohmann::json arguments) {
        return {Kind::ToolCall, std::move(name), std::move(arguments)};
    }
    static HostRequest project_read() { return {Kind::ProjectRead, {}, nlohmann::json::object()}; }
};

// The answer: a JSON value, or a failure's text.
struct HostReply {
    bool ok = true;
    nlohmann::json value;
    std::string message;

    static HostReply success(nlohmann::json value) { return {true, std::move(value), {}}; }
    static HostReply failure(std::string message) { return {false, nullptr, std::move(message)}; }
};

using HostRequestItem = std::pair<HostRequest, ChannelSender<HostReply>>;
using HostRequestSender = ChannelSender<HostRequestItem>;
using HostRequestReceiver = ChannelReceiver<HostRequestItem>;

// The run's log lines (`log` and `print`) and notices (`notify`), written by
// the script thread and read by the interface thread once the run ended.
struct ScriptOutput {
    std::mutex mutex;
    std::vector<std::string> log_lines;
    std::vector<std::string> notices;
};

enum class OutputList : std::uint8_t { LogLines, Notices };

// The lines of either list that a run keeps: as many as the extensions log
// shows. A script that logs or notifies in a loop would otherwise fill the
// memory, and its notices would flood the board.
inline constexpr std::size_t script_output_lines = 400;

// Appends a copy of `text` to one list, under the lock; the oldest line goes
// when the list already holds `script_output_lines`.
void append_script_output(ScriptOutput& output, OutputList list, std::string text);

// An extension's own translations for one language: source text → text.
using TranslatedTexts = std::map<std::string, std::string>;

struct ScriptJob {
    HostRequestSender requests;
    std::string source;
    std::string script_name;     // as the command gives it, for messages
    std::string entry_function;  // the function the command calls
    std::chrono::steady_clock::time_point started_at = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration time_limit = std::chrono::seconds(10);
    nlohmann::json param_values = nlohmann::json::object();
    std::shared_ptr<std::atomic<bool>> stop_requested = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<std::uint64_t>> operation_count = std::make_shared<std::atomic<std::uint64_t>>(0);
    std::shared_ptr<ScriptOutput> output = std::make_shared<ScriptOutput>();
    TranslatedTexts translated_texts;
    Language language = Language::French;
    std::uint64_t operation_budget = 50'000'000;
};

// How a run ended: success with the entry function's value as text (none
// when it returned nothing), or failure with its message.
struct ScriptOutcome {
    bool ok = true;
    std::optional<std::string> result_text;
    std::string message;

    static ScriptOutcome success(std::optional<std::string> text) { return {true, std::move(text), {}}; }
    static ScriptOutcome failure(std::string message) { return {false, std::nullopt, std::move(message)}; }
};

// Runs the job's script on the calling thread (the thread "extension"): a
// fresh engine with the limits, the script API registered, the script
// compiled and its top level run, then its entry function called with the
// parameter values (without argument when it declares none).
ScriptOutcome run_extension_script(ScriptJob job);

// The text to show for `text`: the extension's own translation when it has
// one (an empty one included), else the program's translation in `language`.
std::string script_text(const TranslatedTexts& texts, Language language, const std::string& text);

}  // namespace vq
