#include "bridge/request_loop.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <nlohmann/json.hpp>
#include <optional>

#include "format/unicode.h"
#include "json/json_out.h"
#include "json/text_reader.h"
#include "json/utf8.h"

namespace vq::bridge {

namespace request_loop_detail {

// Waits until the descriptor is ready for `events` (or no longer open).
void wait_until_ready(int descriptor, short events) {
    pollfd watched{descriptor, events, 0};
    while (::poll(&watched, 1, -1) < 0 && errno == EINTR) {
    }
}

// Reads standard input a block at a time and gives it line by line.
class LineReader {
public:
    explicit LineReader(int input) : input_(input) {}

    // The next line without its terminator; none at the end of the input or on a failed read.
    std::optional<std::string> next() {
        for (;;) {
            if (const std::size_t end = buffer_.find('\n', scanned_); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                scanned_ = 0;
                return line;
            }
            scanned_ = buffer_.size();
            if (ended_) {
                if (buffer_.empty()) return std::nullopt;
                std::string line = std::move(buffer_);
                buffer_.clear();
                scanned_ = 0;
                return line;
            }
            char bytes[65536];
            const ssize_t got = ::read(input_, bytes, sizeof bytes);
            if (got > 0) {
                buffer_.append(bytes, static_cast<std::size_t>(got));
            } else if (got == 0) {
                ended_ = true;
            } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
                // An input left non-blocking by the client has no data yet.
                wait_until_ready(input_, POLLIN);
            } else if (errno != EINTR) {
                return std::nullopt;
            }
        }
    }

private:
    int input_;
    std::string buffer_;
    std::size_t scanned_ = 0;  // bytes of the buffer known to hold no line feed
    bool ended_ = false;
};

// Writes the text and a line feed; false when the output is gone.
bool write_line(int output, std::string text) {
    text.push_back('\n');
    std::string_view rest = text;
    while (!rest.empty()) {
        const ssize_t written = ::write(output, rest.data(), rest.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            wait_until_ready(output, POLLOUT);
            continue;
        }
        if (written <= 0) return false;
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The text without white space (the Unicode set) at either end.
bool is_blank(std::string_view text) { return trim_white_space(text).empty(); }

// The message's identifier: the "id" of an object, when present and not null.
std::optional<nlohmann::json> identifier(const nlohmann::json& message) {
    if (!message.is_object()) return std::nullopt;
    const auto id = message.find("id");
    if (id == message.end() || id->is_null()) return std::nullopt;
    return *id;
}

}  // namespace request_loop_detail

std::string error_reply(const nlohmann::json& id, std::int32_t code, std::string_view message) {
    json::JsonOut out(json::JsonOut::Layout::Compact);
    out.begin_object();
    out.plain_key("error");
    out.begin_object();
    out.plain_key("code");
    out.i64(code);
    out.plain_key("message");
    out.string(message);
    out.end_object();
    out.plain_key("id");
    json::write_json_value(out, id);
    out.plain_key("jsonrpc");
    out.plain_string("2.0");
    out.end_object();
    return out.take();
}

void run_bridge(int input, int output, const Relay& relay) {
    using namespace request_loop_detail;
    LineReader reader(input);
    while (std::optional<std::string> line = reader.next()) {
        if (!is_valid_utf8(*line)) return;
        if (line->ends_with('\r')) line->pop_back();
        if (is_blank(*line)) continue;
        const auto message = parse_json_text_to_levels(*line, bridge_json_levels);
        if (!message) {
            if (!write_line(output, std::string(invalid_line_reply))) return;
            continue;
        }
        const std::optional<nlohmann::json> id = identifier(*message);
        RelayOutcome outcome = relay(*line);
        switch (outcome.kind) {
            case RelayOutcome::Kind::Forward:
                if (!write_line(output, std::string(trim_white_space(outcome.text)))) return;
                break;
            case RelayOutcome::Kind::Silent:
                break;
            case RelayOutcome::Kind::Failure:
                if (id && !write_line(output, error_reply(*id, -32000, outcome.text))) return;
                break;
        }
    }
}

int bridge_main() {
    // A client that closes its end of the output must not end the bridge by
    // a signal: the write fails and the loop ends with code 0.
    ::signal(SIGPIPE, SIG_IGN);
    const std::filesystem::path folder = design_program_folder();
    run_bridge(STDIN_FILENO, STDOUT_FILENO, [&folder](std::string_view line) { return relay_message(line, folder); });
    return 0;
}

}  // namespace vq::bridge
