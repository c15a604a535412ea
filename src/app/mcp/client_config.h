#pragma once
// The configuration of AI clients: for each client the assistant window
// lists, what it is, the text that connects it to the design program, and,
// for the clients that keep a configuration file in a known place, the
// writing (and removal) of the program's entry in that file.
//
// Entries start the bridge program over standard input and output; the
// bridge reads the port and the token by itself, so files hold no token.
// Files are found on Linux under $XDG_CONFIG_HOME (else ~/.config) for the
// clients that keep them there, under HOME for the others. A file is
// replaced through a temporary file and a rename, the previous text kept
// beside it with ".bak" appended; a file that does not read as the expected
// format is refused with a message and left as it is.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vq::mcp {

// The clients in the order of the window's list.
enum class AiClient : std::uint8_t {
    ClaudeDesktop,
    ClaudeCode,
    OpenAiCodex,
    ChatGptDesktop,
    GeminiCli,
    VsCodeCopilot,
    Cursor,
    Windsurf,
    LmStudio,
    WebAssistants,
    OtherClient,
};
inline constexpr std::size_t ai_client_count = 11;

// The client at a list position; positions beyond the list give the last.
AiClient ai_client_at(std::size_t position);

// The name in the list, its hover text and the description shown under it:
// French source texts (product names are not translated).
std::string_view ai_client_name(AiClient client);
std::string_view ai_client_hover_text(AiClient client);
std::string_view ai_client_description(AiClient client);

// The client's configuration file, from the environment of this moment;
// none for the clients configured by hand, or when the variable the path
// needs (HOME, or CODEX_HOME for the Codex clients) is not set.
std::optional<std::filesystem::path> client_config_path(AiClient client);

// The text that connects the client (empty for the web assistants). Only
// Claude Code's command line and the summary for other clients hold the
// endpoint and the token.
std::string client_snippet(AiClient client, std::string_view bridge_path, std::string_view endpoint_url,
                           std::string_view token);

// The client's file mentions "corvalinde" anywhere; false without a file or
// when it cannot be read.
bool is_client_installed(AiClient client);

// "✔ " when the client is installed, else nothing: the mark before its name
// in the window's list.
std::string_view installed_mark(AiClient client);

// The label of the button that writes the client's file: "Réinstaller" once
// the client is installed, else "Installer automatiquement" (French source
// texts).
std::string_view install_action_label(AiClient client);

// Writes the program's entry into the client's file (replacing a previous
// entry whole, and removing the former product's), creating the folders;
// the file's path, or the reason nothing was written (French).
std::expected<std::filesystem::path, std::string> install_client_config(AiClient client,
                                                                        std::string_view bridge_path);

// Takes the program's entry out of the client's file, every other setting
// kept; a file without the entry, or no file, is left alone.
std::expected<std::filesystem::path, std::string> uninstall_client_config(AiClient client);

// The notice after an install or a removal, in the calling thread's language.
std::string install_notice(AiClient client, const std::expected<std::filesystem::path, std::string>& outcome);
std::string uninstall_notice(AiClient client, const std::expected<std::filesystem::path, std::string>& outcome);

// The bridge program that a client should start for the design program
// `program`: the one beside it when it is there, else the one found on PATH,
// else the one beside it all the same.
std::filesystem::path bridge_program_path(const std::filesystem::path& program);
// The same for the running program.
std::filesystem::path bridge_program_path();

}  // namespace vq::mcp
