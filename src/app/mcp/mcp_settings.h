#pragma once
// The MCP settings file `mcp.json` of the application folder: whether the
// user wants the server on, its port on 127.0.0.1 and the bearer token that
// every request must carry. The bridge program reads the same file for each
// message it relays.
//
//     {
//       "enabled": false,
//       "port": 38901,
//       "token": "<64 lowercase hexadecimal digits>"
//     }

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vq::mcp {

inline constexpr std::uint16_t default_mcp_port = 38901;
inline constexpr std::string_view mcp_settings_file_name = "mcp.json";

struct McpSettings {
    bool enabled = false;
    std::uint16_t port = default_mcp_port;
    std::string token;

    bool operator==(const McpSettings&) const = default;
};

// A new token: 32 bytes of the system's random generator as 64 lowercase
// hexadecimal digits.
std::string new_mcp_token();

// Whether a token read from the file is kept: at least 32 characters, ASCII
// letters and digits only.
bool is_usable_mcp_token(std::string_view token);

// The settings a file's bytes give (none: no file). `enabled` is true only
// for true; `port` is kept when it is an integer from 1024 to 65535, else
// 38901; a token that is not usable is left empty, and `token_kept` false.
// Bytes that are not one JSON object give the defaults.
struct ReadMcpSettings {
    McpSettings settings;
    bool token_kept = false;
};
ReadMcpSettings read_mcp_settings(const std::optional<std::string>& bytes);

// The file's text: the three members in the order enabled, port, token, one
// to a line indented by two spaces, without a final line feed.
std::string mcp_settings_text(const McpSettings& settings);

// Writes the file through a temporary file of the same folder and a rename,
// readable and writable by its owner alone (it holds the token). False when
// it could not be written.
bool write_mcp_settings(const std::filesystem::path& path, const McpSettings& settings);

}  // namespace vq::mcp
