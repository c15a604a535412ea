/*
 * Carries a tool call from a connection thread to the interface thread and its result back.
 * call_on_interface_thread queues the call together with the sending end of a fresh reply channel,
 * then blocks on the receiving end. run_pending_mcp_calls empties that queue on the other side and
 * answers through the sender. A call whose result is Pending moves to state.waiting, which is used
 * here without a lock and so belongs to the interface thread alone.
 */
#include "app/mcp/handover.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "app/mcp/call_channel.h"
#include "app/mcp/running_server.h"
#include "app/mcp/server.h"
#include "i18n/messages.h"

namespace vq::mcp {

CallOutcome call_on_interface_thread(ServerShared& shared, std::string name, nlohmann::json arguments) {
    ReplyChannel reply = make_reply_channel();
    // The sender travels with the call, so this side keeps just the receiver. A missing channel
    // counts the same as one that refuses the call.
    if (!shared.calls || !shared.calls->send({std::move(name), std::move(arguments), std::move(reply.sender)})) {
        return {CallOutcome::Kind::ServerStopped, {}};
    }
    // Asked for after the send, so that the frame it causes finds the call already queued.
    if (shared.hooks.repaint) shared.hooks.repaint();
    CallOutcome outcome;
    switch (reply.receiver.wait_until(std::chrono::steady_clock::now() + shared.call_wait, outcome.result)) {
        case ReplyReceiver::Wait::Reply:
            outcome.kind = CallOutcome::Kind::Result;
            break;
        case ReplyReceiver::Wait::Closed:
        case ReplyReceiver::Wait::TimedOut:
            outcome.kind = CallOutcome::Kind::NoResponse;
            break;
    }
    return outcome;
}

Language call_language(const nlohmann::json& arguments) {
    if (arguments.is_object()) {
        if (const auto lang = arguments.find("lang"); lang != arguments.end() && lang->is_string()) {
            if (const auto language = parse_language_code(lang->get_ref<const std::string&>())) return *language;
        }
    }
    return current_language();
}

std::string translated_failure(std::string_view text, Language language) {
    if (text.starts_with(invalid_params_marker)) {
        // The marker is cut off before the lookup and put back after it, so the translation is
        // sought for the bare message.
        return std::string(invalid_params_marker) +
               translate_message(text.substr(invalid_params_marker.size()), language);
    }
    return translate_message(text, language);
}

namespace handover_detail {

// The text up to its first line feed, a carriage return before it removed.
std::string_view first_line(std::string_view text) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return text;
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

}  // namespace handover_detail

namespace handover_detail {

void answer_call(McpServerState& state, const std::string& name, Language language, ToolResult result,
                 ReplySender& reply) {
    if (result.kind == ToolResult::Kind::Failure) {
        // Translated before the log line is built, so the log and the client show the same text.
        if (!result.as_it_stands) result.failure = translated_failure(result.failure, language);
        push_mcp_log(state, "✖ " + name + " : " + std::string(first_line(result.failure)));
    } else {
        push_mcp_log(state, "✔ " + name);
    }
    reply.send(std::move(result));
}

}  // namespace handover_detail

void run_pending_mcp_calls(McpServerState& state, const ToolDispatch& dispatch) {
    using handover_detail::answer_call;
    std::vector<WaitingCall>& waiting = state.waiting;
    // The index stays put after an erase, because the next call has slid into its place. With
    // calls A, B, C and B finished at index 1, C is polled next, also at index 1.
    for (std::size_t i = 0; i < waiting.size();) {
        std::optional<ToolResult> outcome;
        {
            const LanguageOverride during_call(waiting[i].language);
            outcome = waiting[i].pending->poll();
        }
        if (!outcome) {
            ++i;
            continue;
        }
        WaitingCall call = std::move(waiting[i]);
        waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(i));
        answer_call(state, call.name, call.language, std::move(*outcome), call.reply);
    }
    if (!state.server) return;
    std::vector<McpCall> calls;
    {
        // The lock covers the taking of the list and not the dispatch, so a long tool does not
        // hold it.
        std::lock_guard guard(state.server->calls_lock);
        calls = state.server->calls.take_all();
    }
    for (McpCall& call : calls) {
        // Read before the dispatch, which moves the arguments away.
        const Language language = call_language(call.arguments);
        ToolResult result;
        {
            const LanguageOverride during_call(language);
            result = dispatch(call.name, std::move(call.arguments));
        }
        if (result.kind == ToolResult::Kind::Pending) {
            // Polled for the first time at the next run, since this run's polling loop is already
            // over.
            waiting.push_back({std::move(call.name), language, std::move(call.reply), std::move(result.pending)});
            continue;
        }
        answer_call(state, call.name, language, std::move(result), call.reply);
    }
}

bool has_waiting_mcp_calls(const McpServerState& state) { return !state.waiting.empty(); }

}  // namespace vq::mcp
