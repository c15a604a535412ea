#pragma once
// The delivery of one message to the running design program: its port and
// token read afresh from `mcp.json` in the application folder, one
// `POST /mcp` on a new connection to 127.0.0.1, the whole answer read until
// the program closes, and its status turned into what the request loop
// writes. Every failure is a fixed French text for the user; the bridge
// writes none of the design program's files.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace vq::bridge {

struct BridgeConfig {
    std::uint16_t port = 0;
    std::string token;
    bool enabled = false;
};

struct RelayOutcome {
    enum class Kind : std::uint8_t {
        Forward,  // `text` is the answer's body, to be written
        Silent,   // nothing to write
        Failure,  // `text` is the failure to report
    };
    Kind kind = Kind::Failure;
    std::string text;

    bool operator==(const RelayOutcome&) const = default;
};

inline constexpr std::string_view not_running_text =
    "Corvalinde n'est pas lancé : ouvrez Corvalinde, puis relancez la demande.";
inline constexpr std::string_view disabled_text =
    "Serveur IA désactivé : dans Corvalinde, menu Assistant IA, cochez « Activer le serveur MCP ».";
inline constexpr std::string_view not_answering_text =
    "Corvalinde est lancé mais son serveur IA ne répond pas (port occupé ?) : menu Assistant IA, bouton « Réessayer » "
    "ou « Changer de port ».";
inline constexpr std::string_view token_refused_text = "Jeton refusé : le jeton a été régénéré, relancer le client.";

// The lists and objects a message or the configuration may nest, one inside
// the other: one level more than a project file.
inline constexpr std::size_t bridge_json_levels = 128;

// The design program's application folder, as the program finds it (from
// LOCALAPPDATA, else from HOME), without creating it.
std::filesystem::path design_program_folder();

// `mcp.json` of `folder`: "port" an integer from 0 to 65535 ("port
// invalide"), "token" a string ("jeton absent"), "enabled" true only for
// true. A file that cannot be read gives the text of whether the program
// runs; one that is not JSON, the reader's description.
std::expected<BridgeConfig, std::string> read_bridge_config(const std::filesystem::path& folder);

// Whether a design program holds the single-instance lock of `folder`; the
// lock is only looked at.
bool design_program_running(const std::filesystem::path& folder);

// Whether a body holds the member name "jsonrpc" in quotes.
bool body_has_jsonrpc_marker(std::string_view body);

// The outcome of an answer's bytes: 200 forwards the body, 202 is silent, a
// 400 whose body holds a JSON-RPC reply forwards it, 401 is the token-refused
// text, any other status (0 when unreadable) "Erreur HTTP <status>", and an
// answer without a blank line after its head "réponse illisible".
RelayOutcome interpret_answer(std::string_view answer);

// Delivers one message line, as read, to the design program of `folder`; a
// line longer than the endpoint reads is refused before anything is sent.
RelayOutcome relay_message(std::string_view line, const std::filesystem::path& folder);

}  // namespace vq::bridge
