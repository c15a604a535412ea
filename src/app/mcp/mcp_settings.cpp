/*
 * Reads, checks and writes the server's settings as JSON text, and makes the token stored in them.
 * Reading falls back member by member, so one bad value does not cost the others, and `token_kept`
 * tells the caller whether a new token is needed. Writing renders the text and hands it to
 * replace_file, with the call that opens files replaced by open_private.
 */
#include "app/mcp/mcp_settings.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <nlohmann/json.hpp>

#include "json/json_out.h"
#include "json/text_reader.h"
#include "project/project_writer.h"

namespace vq::mcp {

namespace mcp_settings_detail {

// 32 bytes from the kernel's generator; it only fails on an interruption,
// which is tried again.
std::array<unsigned char, 32> random_bytes() {
    std::array<unsigned char, 32> bytes{};
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        // May deliver fewer bytes than asked for, so each round continues at `filled`.
        const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got > 0) {
            filled += static_cast<std::size_t>(got);
        } else if (got < 0 && errno != EINTR) {
            // Without the kernel's generator the device serves the same bytes.
            const int device = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
            if (device >= 0) {
                while (filled < bytes.size()) {
                    const ssize_t read_bytes = ::read(device, bytes.data() + filled, bytes.size() - filled);
                    if (read_bytes <= 0 && errno != EINTR) break;
                    if (read_bytes > 0) filled += static_cast<std::size_t>(read_bytes);
                }
                ::close(device);
            }
            break;
        }
    }
    return bytes;
}

// The temporary file, and so the file itself, is readable by its owner only,
// whatever the umask or an earlier temporary file left behind. The folder,
// opened too to flush the rename, keeps its own mode.
int open_private(const char* path, int flags, mode_t mode) {
    // Without O_CREAT nothing is created, as when the folder is opened, and the caller's mode
    // passes through.
    if ((flags & O_CREAT) == 0) return ::open(path, flags, mode);
    const int file = ::open(path, flags, 0600);
    // The mode given to open counts only when the file is created, and the umask can take bits
    // from it; this sets exactly 0600 on a file that already existed as well.
    if (file >= 0) ::fchmod(file, 0600);
    return file;
}

}  // namespace mcp_settings_detail

std::string new_mcp_token() {
    constexpr char digits[] = "0123456789abcdef";
    std::string token;
    token.reserve(64);
    for (const unsigned char byte : mcp_settings_detail::random_bytes()) {
        // The high half goes first: byte 0xa7 becomes "a7", and 32 bytes make the 64 characters
        // reserved.
        token.push_back(digits[byte >> 4]);
        token.push_back(digits[byte & 0x0f]);
    }
    return token;
}

bool is_usable_mcp_token(std::string_view token) {
    if (token.size() < 32) return false;
    for (const char c : token) {
        // Explicit ranges keep the test independent of the locale, unlike std::isalnum.
        const bool letter_or_digit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letter_or_digit) return false;
    }
    return true;
}

ReadMcpSettings read_mcp_settings(const std::optional<std::string>& bytes) {
    ReadMcpSettings read;
    if (!bytes) return read;
    const auto value = parse_json_text(*bytes);
    if (!value || !value->is_object()) return read;
    if (const auto enabled = value->find("enabled"); enabled != value->end() && enabled->is_boolean()) {
        read.settings.enabled = enabled->get<bool>();
    }
    // Negative numbers, fractions and numbers written as strings fail this test and leave the
    // default port.
    if (const auto port = value->find("port"); port != value->end() && port->is_number_unsigned()) {
        // Compared at 64 bits before narrowing: 70000 is refused here, whereas cut to 16 bits
        // first it would pass as 4464.
        const std::uint64_t number = port->get<std::uint64_t>();
        if (number >= 1024 && number <= 65535) read.settings.port = static_cast<std::uint16_t>(number);
    }
    if (const auto token = value->find("token"); token != value->end() && token->is_string()) {
        const std::string& text = token->get_ref<const std::string&>();
        if (is_usable_mcp_token(text)) {
            read.settings.token = text;
            read.token_kept = true;
        }
    }
    return read;
}

std::string mcp_settings_text(const McpSettings& settings) {
    json::JsonOut out;
    out.begin_object();
    out.plain_key("enabled");
    out.boolean(settings.enabled);
    out.plain_key("port");
    out.u64(settings.port);
    out.plain_key("token");
    out.string(settings.token);
    out.end_object();
    return out.take();
}

bool write_mcp_settings(const std::filesystem::path& path, const McpSettings& settings) {
    FileCalls calls = system_file_calls();
    // Only the opening changes; the other file calls remain the system's.
    calls.open = &mcp_settings_detail::open_private;
    return replace_file(mcp_settings_text(settings), path, calls).has_value();
}

}  // namespace vq::mcp
