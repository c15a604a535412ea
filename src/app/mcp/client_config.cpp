/*
 * Adds, finds and removes this program's MCP server entry in the settings files of AI clients, and
 * composes the text a user can paste by hand instead. A table row, picked by the AiClient value,
 * tells where a client's file lies and how it is written. Install and uninstall share one path:
 * read the file, build the new JSON or TOML text, save a backup, replace the file. Their outcome,
 * a path or an error message, can then be turned into a sentence for the user. Nothing is kept
 * between calls: environment and file are read afresh each time.
 */
#include "app/mcp/client_config.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "format/language.h"
#include "i18n/messages.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "json/json_out.h"
#include "json/text_reader.h"
#include "platform/process.h"
#include "project/project_writer.h"
#include "regular_file.h"

namespace vq::mcp {

namespace client_config_detail {

// Where a client keeps its file: under the configuration folder, under the
// home folder, under Codex's own home, or nowhere known.
enum class Base : std::uint8_t { None, Config, Home, CodexHome };
// Decides which of the two rewriters handles the file. Rows with None also have Base::None, so
// rewrite_client_file turns them away for want of a path before it looks at the format.
enum class Format : std::uint8_t { None, Json, Toml };

// The views point at string literals, so a row, and any view taken from it, stays valid for the
// whole run.
struct ClientRow {
    std::string_view name;
    std::string_view hover;
    std::string_view description;
    Base base;
    std::string_view file;     // below the base folder
    Format format;
    std::string_view member;   // JSON: the member that holds the servers
};

// The rows must stand in the order of the AiClient values, since row() uses the value as the
// index. Each JSON row needs its servers member. Codex and the ChatGPT desktop application name
// the same file, so installing or removing the entry for one does it for the other. The names are
// the French source texts that outcome_notice looks up for translation.
constexpr std::array<ClientRow, ai_client_count> rows = {{
    {"Claude Desktop", "Anthropic",
     "Application de bureau. Installation automatique, ou bloc à ajouter dans claude_desktop_config.json, puis "
     "relancer l'application.",
     Base::Config, "Claude/claude_desktop_config.json", Format::Json, "mcpServers"},
    {"Claude Code", "Anthropic",
     "Ligne de commande. Collez cette commande dans un terminal (connexion HTTP directe, jeton compris).", Base::None,
     "", Format::None, ""},
    {"OpenAI Codex", "OpenAI",
     "Agent d'OpenAI (ligne de commande, extension d'éditeur). Cliquez sur « Installer automatiquement », ou collez "
     "cette commande dans un terminal, puis relancez Codex et vérifiez avec /mcp. La même configuration sert à "
     "l'application ChatGPT de bureau.",
     Base::CodexHome, "config.toml", Format::Toml, ""},
    {"ChatGPT (application de bureau)", "OpenAI",
     "L'application ChatGPT de bureau partage la configuration MCP de Codex (~/.codex/config.toml) : cliquez sur « "
     "Installer automatiquement » puis relancez ChatGPT. Ou, à la main : Réglages > Serveurs MCP > Ajouter un "
     "serveur, type STDIO, avec la commande ci-dessous. Les outils sont disponibles dans les conversations qui "
     "travaillent sur votre ordinateur (pas dans la version web).",
     Base::CodexHome, "config.toml", Format::Toml, ""},
    {"Gemini CLI", "Google",
     "Agent en ligne de commande de Google. Installation automatique, ou bloc à ajouter dans ~/.gemini/settings.json "
     "; vérifiez avec /mcp.",
     Base::Home, ".gemini/settings.json", Format::Json, "mcpServers"},
    {"VS Code · GitHub Copilot", "Microsoft / GitHub",
     "Mode agent de GitHub Copilot. Installation automatique dans le mcp.json de l'utilisateur, ou commande « MCP: "
     "Add Server ».",
     Base::Config, "Code/User/mcp.json", Format::Json, "servers"},
    {"Cursor", "Éditeur de code avec IA",
     "Installation automatique dans ~/.cursor/mcp.json, ou bloc à coller dans Réglages > MCP.", Base::Home,
     ".cursor/mcp.json", Format::Json, "mcpServers"},
    {"Windsurf", "Éditeur de code avec IA",
     "Installation automatique dans ~/.codeium/windsurf/mcp_config.json, puis actualiser dans Cascade.", Base::Home,
     ".codeium/windsurf/mcp_config.json", Format::Json, "mcpServers"},
    {"LM Studio", "Modèles locaux (Llama, Mistral, Qwen…), hors ligne",
     "Pour travailler 100 % hors ligne avec un modèle local qui sait appeler des outils. Installation automatique "
     "dans ~/.lmstudio/mcp.json.",
     Base::Home, ".lmstudio/mcp.json", Format::Json, "mcpServers"},
    {"ChatGPT, Le Chat… (web)", "Assistants en ligne",
     "Les assistants qui tournent dans le nuage ne peuvent joindre que des serveurs publics en HTTPS : ils "
     "n'atteignent pas ce serveur local, et c'est voulu (vos projets restent sur votre ordinateur). Utilisez leur "
     "version bureau ou ligne de commande compatible MCP (ChatGPT de bureau ou Codex pour OpenAI), ou un autre "
     "client de cette liste.",
     Base::None, "", Format::None, ""},
    {"Autre client MCP", "Tout client compatible MCP",
     "Tout client MCP convient : en « stdio », lancez le pont ci-dessous (il lit lui-même le port et le jeton) ; en "
     "HTTP, utilisez l'adresse et l'en-tête d'autorisation.",
     Base::None, "", Format::None, ""},
}};

// The entry's name in every client file, and the former product's, which an
// install removes.
constexpr std::string_view entry_name = "corvalinde";
constexpr std::string_view former_entry_name = "garrowind";

// No bounds check: the value must be a real client. ai_client_at gives one for any position.
const ClientRow& row(AiClient client) { return rows[static_cast<std::size_t>(client)]; }

// A variable set to nothing counts as unset, so the callers go on to their fallback. The value is
// copied into a path, as the pointer getenv returns may not outlive a later change of the
// environment.
std::optional<std::filesystem::path> variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::filesystem::path(value);
}

// For example, with HOME=/home/u and nothing else set, Config gives /home/u/.config and CodexHome
// gives /home/u/.codex; with CODEX_HOME=/x the latter is /x itself, with no .codex added.
std::optional<std::filesystem::path> base_folder(Base base) {
    switch (base) {
        case Base::None:
            return std::nullopt;
        case Base::Home:
            return variable("HOME");
        case Base::Config:
            // A relative XDG_CONFIG_HOME is to be ignored.
            if (auto config = variable("XDG_CONFIG_HOME"); config && config->is_absolute()) return config;
            if (auto home = variable("HOME")) return *home / ".config";
            return std::nullopt;
        case Base::CodexHome:
            if (auto codex = variable("CODEX_HOME")) return codex;
            if (auto home = variable("HOME")) return *home / ".codex";
            return std::nullopt;
    }
    return std::nullopt;
}

// The file's whole text; none when there is no such file; the system's error
// when it exists but cannot be read, so that it is never replaced unseen.
// A client's settings take a few kilobytes; the window asks every frame
// whether a client is set up, and a file far larger (damaged, sparse) read
// each time would hold every frame.
constexpr std::uint64_t config_size_limit = 16u << 20;

// The result has two layers, and callers must test the outer one first: an error, then an empty
// optional for a missing file, then the text, which may itself be empty. rewrite_client_file stops
// only at the error and creates a missing file; is_client_installed answers no to both.
std::expected<std::optional<std::string>, std::string> read_previous_text(const std::filesystem::path& path) {
    // A FIFO or a device in its place is refused, never waited on.
    auto text = read_regular_file(path, config_size_limit);
    if (text) return std::optional<std::string>(std::move(*text));
    if (text.error().error == std::errc::no_such_file_or_directory) return std::optional<std::string>();
    return std::unexpected(text.error().error.message());
}

// The same six characters as std::isspace in the C locale, without its undefined behaviour for a
// negative char, which a byte of UTF-8 text can be.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

constexpr std::string_view unexpected_format = "format de fichier inattendu";

// The new JSON text: the servers member with `entry` under the program's
// name (none: without it). Nothing to change gives the previous text back.
std::expected<std::string, std::string> json_text_with(const std::optional<std::string>& previous,
                                                       const std::filesystem::path& path, std::string_view member,
                                                       const std::optional<nlohmann::json>& entry) {
    // Starting from an object lets a missing, empty or blank file be handled like one holding {}:
    // an install then creates the servers member in it.
    nlohmann::json root = nlohmann::json::object();
    const std::string_view text = previous ? trimmed(*previous) : std::string_view();
    if (!text.empty()) {
        auto parsed = parse_json_text(text);
        if (!parsed) {
            return std::unexpected(
                fill_placeholders("{} : {}", {json::valid_utf8(path.string()), json_error_text(parsed.error())}));
        }
        root = std::move(*parsed);
    }
    // Tested before root[key] below, which throws on an array, a string or a number. A file
    // holding just null is refused here too.
    if (!root.is_object()) return std::unexpected(std::string(unexpected_format));
    const std::string key(member);
    if (!root.contains(key)) {
        // Returning the previous text itself, not a fresh serialisation, is what lets
        // rewrite_client_file see by plain comparison that a removal changed nothing.
        if (!entry) return previous.value_or(std::string());
        root[key] = nlohmann::json::object();
    }
    nlohmann::json& servers = root[key];
    if (!servers.is_object()) return std::unexpected(std::string(unexpected_format));
    if (entry) {
        // An entry already under this name is replaced whole, so members added to it by hand are
        // lost; the other servers in the member keep their values.
        servers[std::string(entry_name)] = *entry;
        servers.erase(std::string(former_entry_name));
    } else {
        if (!servers.contains(std::string(entry_name))) return previous.value_or(std::string());
        servers.erase(std::string(entry_name));
    }
    // The whole document is written out again from the parsed value, so the file takes this
    // writer's indentation, not the one it had.
    return json::json_value_text(root, json::JsonOut::Layout::Indented);
}

// The section header of the program's entry or the former product's, or of
// one of their sub-tables.
bool is_entry_header(std::string_view line) {
    // The character after the name must be the closing bracket or a dot. So
    // [mcp_servers.corvalinde] and [mcp_servers.corvalinde.env] match, while
    // [mcp_servers.corvalinde-test] does not, and another server whose name merely begins the same
    // way is kept.
    for (const std::string_view name : {entry_name, former_entry_name}) {
        const std::string header = "[mcp_servers." + std::string(name);
        if (line == header + "]" || (line.starts_with(header + ".") && line.ends_with("]"))) return true;
    }
    return false;
}

// The TOML text without the sections of the program's entry and the former
// product's, every line ending in a line feed.
std::string toml_without_entries(std::string_view previous) {
    std::string kept;
    // True from one of our headers down to the next line that begins with an opening bracket. For
    // example, the lines a = 1, [mcp_servers.corvalinde], command = 'x', [b] come out as a = 1,
    // [b].
    bool removing = false;
    while (!previous.empty()) {
        const std::size_t end = previous.find('\n');
        std::string_view line = previous.substr(0, end);
        // A last line without a line feed gives npos: substr has then taken all that is left, and
        // the whole view must be consumed, as npos + 1 would wrap to 0 and the loop would never
        // end.
        previous.remove_prefix(end == std::string_view::npos ? previous.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        const std::string_view bare = trimmed(line);
        // Tested before the general bracket test below, so that a sub-table of the entry following
        // its main section keeps the removal going instead of ending it.
        if (is_entry_header(bare)) {
            removing = true;
            continue;
        }
        if (removing && bare.starts_with('[')) removing = false;
        if (removing) continue;
        kept.append(line);
        kept.push_back('\n');
    }
    return kept;
}

// A TOML string of the path: a literal string, or a basic string with its
// escapes when the path holds a quote or a control character.
std::string toml_string(std::string_view text) {
    // The cast matters where char is signed: the bytes of an accented letter are negative there
    // and would pass for control characters. A path such as /opt/é/app therefore stays a literal
    // string.
    const bool literal = std::ranges::none_of(text, [](char c) {
        return c == '\'' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
    const char quote = literal ? '\'' : '"';
    std::string quoted(1, quote);
    // A TOML literal string has no escapes, so backslashes go in as they are; for the same reason
    // a single quote inside the text cannot be written in this form.
    if (literal) {
        quoted.append(text);
        quoted.push_back(quote);
        return quoted;
    }
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted.push_back('\\');
            quoted.push_back(c);
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            constexpr char digits[] = "0123456789ABCDEF";
            quoted += "\\u00";
            quoted.push_back(digits[(c >> 4) & 0xf]);
            quoted.push_back(digits[c & 0xf]);
        } else {
            quoted.push_back(c);
        }
    }
    quoted.push_back(quote);
    return quoted;
}

// The same folder and name, ".bak" after the extension ("cfg.bak" for a
// name without one).
std::filesystem::path backup_path(const std::filesystem::path& path) {
    // The suffix is joined with +=, since / would make it a file inside a folder of that name. So
    // mcp.json becomes mcp.json.bak, and settings becomes settings.cfg.bak.
    std::filesystem::path backup = path;
    if (path.has_extension()) {
        backup += ".bak";
    } else {
        backup += ".cfg.bak";
    }
    return backup;
}

std::expected<void, std::string> write_replacing(const std::filesystem::path& path,
                                                 const std::optional<std::string>& previous, std::string_view text) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // The error code is tested, not the returned bool, which is also false when the folders
    // already exist.
    if (error) return std::unexpected(error.message());
    if (previous) {
        // The copy keeps the file's permissions: these files may hold keys.
        struct stat file {};
        // The mask keeps the permission bits and drops the file type that st_mode also holds.
        // Should the file not be readable by stat any more, the copy is for its owner alone.
        const mode_t permissions = ::stat(path.c_str(), &file) == 0 ? file.st_mode & 07777 : 0600;
        // The copy comes first: when it fails, the function returns with the client's file
        // untouched. It holds the text as it was just before this write, so a second install
        // replaces the copy made by the first.
        if (auto saved = replace_file_with_permissions(*previous, backup_path(path), permissions); !saved) {
            return std::unexpected(error_message_text(saved.error()));
        }
    }
    if (auto saved = replace_file(text, path); !saved) return std::unexpected(error_message_text(saved.error()));
    return {};
}

// Reads the client's file and gives what it should hold: with the entry for
// `bridge_path`, or without it when there is none.
std::expected<std::filesystem::path, std::string> rewrite_client_file(AiClient client,
                                                                      std::optional<std::string_view> bridge_path) {
    // The presence of bridge_path, not its content, chooses between install and removal. Errors
    // made here are French source texts, which outcome_notice passes through translation.
    const ClientRow& client_row = row(client);
    const auto path = client_config_path(client);
    if (!path) return std::unexpected(std::string("ce client se configure à la main"));
    auto previous = read_previous_text(*path);
    if (!previous) return std::unexpected(previous.error());
    // Text that valid_utf8 would alter is refused before anything is written, for instance a file
    // saved in Latin-1.
    if (*previous && json::valid_utf8(**previous) != **previous) {
        return std::unexpected(std::string(unexpected_format));
    }
    std::string text;
    if (client_row.format == Format::Toml) {
        // Install removes the old section too, then appends a new one, so repeated installs leave
        // a single entry, carrying the latest path.
        text = toml_without_entries(previous->value_or(std::string()));
        if (bridge_path) {
            // Every kept line ends in a line feed, so one more makes a blank line before the
            // section. After a reinstall that blank line is still there and is not added again: a
            // = 1 is followed by one blank line however often this runs.
            if (!text.empty() && !text.ends_with("\n\n")) text.push_back('\n');
            // The section goes at the very end because in TOML the keys after a header belong to
            // its table; placed higher, it would take over top-level keys that follow it.
            text += "[mcp_servers." + std::string(entry_name) + "]\ncommand = " + toml_string(*bridge_path) + "\n";
        } else {
            while (text.ends_with("\n\n")) text.pop_back();
        }
    } else {
        std::optional<nlohmann::json> entry;
        if (bridge_path) {
            entry = nlohmann::json{{"command", *bridge_path}};
            // This client's entry also states its transport, as the block client_snippet shows for
            // it does.
            if (client == AiClient::VsCodeCopilot) (*entry)["type"] = "stdio";
        }
        auto json_text = json_text_with(*previous, *path, client_row.member, entry);
        if (!json_text) return std::unexpected(json_text.error());
        text = std::move(*json_text);
    }
    // A removal that finds nothing to remove writes nothing.
    if (!bridge_path && text == previous->value_or(std::string())) return *path;
    if (auto written = write_replacing(*path, *previous, text); !written) return std::unexpected(written.error());
    return *path;
}

// The done text must hold two placeholders, for the client's name and then the path; the failed
// text holds one, for the reason.
std::string outcome_notice(AiClient client, const std::expected<std::filesystem::path, std::string>& outcome,
                           std::string_view done, std::string_view failed) {
    const Language language = current_language();
    if (outcome) {
        return fill_placeholders(translate(done, language), {translate(ai_client_name(client), language),
                                                             std::string_view(json::valid_utf8(outcome->string()))});
    }
    return fill_placeholders(translate(failed, language), {std::string_view(translate_message(outcome.error(), language))});
}

}  // namespace client_config_detail

// A position past the end gives the last client, so a stale or damaged selection still yields a
// valid row index.
AiClient ai_client_at(std::size_t position) {
    return static_cast<AiClient>(std::min(position, ai_client_count - 1));
}

std::string_view ai_client_name(AiClient client) { return client_config_detail::row(client).name; }
std::string_view ai_client_hover_text(AiClient client) { return client_config_detail::row(client).hover; }
std::string_view ai_client_description(AiClient client) { return client_config_detail::row(client).description; }

// None means the client is set up by hand, or that the variables its base folder depends on are
// not set. The row's file must stay relative: joining an absolute path would discard the base.
// With HOME=/home/u, Cursor gives /home/u/.cursor/mcp.json.
std::optional<std::filesystem::path> client_config_path(AiClient client) {
    const auto& client_row = client_config_detail::row(client);
    auto base = client_config_detail::base_folder(client_row.base);
    if (!base) return std::nullopt;
    return *base / std::filesystem::path(std::string(client_row.file));
}

// The text mirrors what an install would write, where there is one, but is built separately: most
// cases spell the entry's name out, so a change of entry_name must be made here as well. Only the
// Claude Code and other-client texts contain the token; the rest name the bridge program or are
// empty.
std::string client_snippet(AiClient client, std::string_view bridge_path, std::string_view endpoint_url,
                           std::string_view token) {
    const Language language = current_language();
    const std::string bridge(bridge_path);
    switch (client) {
        case AiClient::ClaudeCode:
            // The quotes are added around the filled header because it contains spaces and must
            // reach the command as a single argument.
            return fill_placeholders("claude mcp add --transport http corvalinde {} --header ", {endpoint_url}) + "\"" +
                   fill_placeholders("Authorization: Bearer {}", {token}) + "\"";
        case AiClient::OpenAiCodex:
            return "codex mcp add corvalinde -- \"" + bridge + "\"";
        case AiClient::ChatGptDesktop:
            return fill_placeholders(translate("Nom : {}", language), {client_config_detail::entry_name}) + "\n" +
                   std::string(translate("Type : STDIO", language)) + "\n" +
                   fill_placeholders(translate("Commande : {}", language), {bridge_path});
        case AiClient::WebAssistants:
            return {};
        case AiClient::OtherClient:
            // The eight spaces before the last line set the authorization header under the
            // address, as "HTTP  : " is eight characters wide.
            return fill_placeholders("stdio : {}", {bridge_path}) + "\n" +
                   fill_placeholders("HTTP  : {}", {endpoint_url}) + "\n        " +
                   fill_placeholders("Authorization: Bearer {}", {token});
        case AiClient::VsCodeCopilot:
            return json::json_value_text({{"servers", {{"corvalinde", {{"command", bridge}, {"type", "stdio"}}}}}},
                                         json::JsonOut::Layout::Indented);
        // Reached by the clients whose rows name mcpServers as their member; a new client with
        // another member needs a case of its own.
        default:
            return json::json_value_text({{"mcpServers", {{"corvalinde", {{"command", bridge}}}}}},
                                         json::JsonOut::Layout::Indented);
    }
}

// Looks for the name anywhere in the text without parsing it, which keeps a check repeated every
// frame cheap. A file that is missing or cannot be read counts as not installed. Codex and the
// ChatGPT desktop application always give the same answer, as they share a file.
bool is_client_installed(AiClient client) {
    const auto path = client_config_path(client);
    if (!path) return false;
    const auto text = client_config_detail::read_previous_text(*path);
    return text && *text && (*text)->find(client_config_detail::entry_name) != std::string::npos;
}

std::string_view installed_mark(AiClient client) { return is_client_installed(client) ? "✔ " : ""; }

// Reads the client's file again on each call, as installed_mark does, so the label follows a
// change made outside the program.
std::string_view install_action_label(AiClient client) {
    return is_client_installed(client) ? "Réinstaller" : "Installer automatiquement";
}

std::expected<std::filesystem::path, std::string> install_client_config(AiClient client,
                                                                        std::string_view bridge_path) {
    return client_config_detail::rewrite_client_file(client, bridge_path);
}

// The absent path is what asks for removal. A client without a file of its own gives an error
// here, while one whose file holds no entry gives its path as a success.
std::expected<std::filesystem::path, std::string> uninstall_client_config(AiClient client) {
    return client_config_detail::rewrite_client_file(client, std::nullopt);
}

std::string install_notice(AiClient client, const std::expected<std::filesystem::path, std::string>& outcome) {
    return client_config_detail::outcome_notice(client, outcome, "{} configuré : {}. Relancez l'assistant.",
                                                "Installation impossible : {}");
}

std::string uninstall_notice(AiClient client, const std::expected<std::filesystem::path, std::string>& outcome) {
    return client_config_detail::outcome_notice(client, outcome, "{} : Corvalinde retiré de {}. Relancez l'assistant.",
                                                "Retrait impossible : {}");
}

// The program's own folder is tried first, so that the bridge installed with this copy wins over
// another that find_program would return. When neither is found, the path beside the program is
// returned all the same: a result does not prove that the file exists.
std::filesystem::path bridge_program_path(const std::filesystem::path& program) {
    constexpr std::string_view bridge_name = "corvalinde-mcp";
    const std::filesystem::path beside = program.parent_path() / bridge_name;
    std::error_code error;
    if (std::filesystem::is_regular_file(beside, error) && ::access(beside.c_str(), X_OK) == 0) return beside;
    if (auto found = find_program(bridge_name)) return std::filesystem::absolute(*found, error);
    return beside;
}

std::filesystem::path bridge_program_path() {
    std::error_code error;
    // On Linux this link leads to the running executable itself, so a start through a symbolic
    // link still gives the folder where the program really is.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return bridge_program_path(error ? std::filesystem::path() : program);
}

}  // namespace vq::mcp
