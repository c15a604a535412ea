/*
 * Turns an extension folder into a checked manifest, or into the translated message of the first
 * fault met. The manifest is read first and its id, name and permissions are tested; then each
 * command's script is compiled and searched for its entry function, and last the provided files
 * are looked up. The search works on the words of the Lua text with their block depth, so a
 * function is found without running the script. Nothing is kept between calls: the script engine
 * lives for one check.
 */
#include "app/plugins/extension_check.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "app/plugins/builtin_examples.h"
#include "app/plugins/extension_paths.h"
#include "app/plugins/package.h"
#include "app/plugins/script_engine.h"
#include "format/unicode.h"
#include "i18n/placeholders.h"
#include "json/utf8.h"
#include "model/extension_manifest_json.h"
#include "project/text_checks.h"
#include "regular_file.h"

namespace vq {

namespace extension_check_detail {

constexpr std::string_view manifest_file = "extension.json";

// No file of an installed extension is larger than a package may hold: a
// larger one (damaged, or put there by hand) is refused before it is read.
std::optional<std::string> read_bytes(const std::filesystem::path& path) {
    return regular_file_text(path, package_size_limit);
}

// Plain ASCII comparisons keep the answer free of the locale: a capital, an accented letter, a
// dot, a space or a slash fails. The length is counted in bytes, from 1 to 64.
bool valid_id(std::string_view id) {
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

bool is_builtin_author(std::string_view author) { return author == "Corvalinde" || author == "Garrowind"; }

// The words of a Lua text at its top level, outside comments and strings,
// with the block depth at which each stands.
struct Word {
    // A view into the scanned text, which must outlive the word.
    std::string_view text;
    // 0 at the top level. A block's opening word and its closing "end" or "until" both carry the
    // depth outside the block.
    int depth;
};

// Skips a long bracket "[[…]]" or "[==[…]==]" at `at` (its first "["); the
// position after it, or none when `at` opens no long bracket.
std::optional<std::size_t> skip_long_bracket(std::string_view s, std::size_t at) {
    // The number of "=" signs, which the closing bracket must repeat: "[==[" ends at "]==]" and
    // passes over a plain "]]" on the way.
    std::size_t level = 0, i = at + 1;
    while (i < s.size() && s[i] == '=') {
        ++level;
        ++i;
    }
    // An index such as t[1] stops here, since no second "[" follows the first.
    if (i >= s.size() || s[i] != '[') return std::nullopt;
    const std::string close = "]" + std::string(level, '=') + "]";
    const std::size_t end = s.find(close, i + 1);
    // An unclosed bracket takes in the rest of the text, so the scan ends there.
    return end == std::string_view::npos ? s.size() : end + close.size();
}

// One pass in which every branch moves i forward, so the loop ends on malformed Lua too. The depth
// is not held at 0: a stray "end" takes it to -1. check_extension_folder compiles the script
// first, so its blocks are balanced by the time the depth counts.
std::vector<Word> top_words(std::string_view s) {
    std::vector<Word> words;
    int depth = 0;
    std::size_t i = 0;
    // The cast matters: the bytes of UTF-8 letters may be negative as char, which the cctype
    // functions do not accept.
    const auto is_start = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_'; };
    const auto is_part = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
    while (i < s.size()) {
        const char c = s[i];
        if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            // "--[[" opens a block comment, but "--[x" or "--[=x" is an ordinary one and falls
            // through to the end of the line.
            if (i + 2 < s.size() && s[i + 2] == '[') {
                if (auto end = skip_long_bracket(s, i + 2)) {
                    i = *end;
                    continue;
                }
            }
            const std::size_t line = s.find('\n', i);
            i = line == std::string_view::npos ? s.size() : line + 1;
        } else if (c == '[') {
            if (auto end = skip_long_bracket(s, i)) {
                i = *end;
            } else {
                words.push_back({s.substr(i, 1), depth});
                ++i;
            }
        } else if (c == '"' || c == '\'') {
            // A backslash skips two bytes, so an escaped quote does not end the string. A line end
            // stops the scan as well. i may pass the end of the text here, which the outer loop's
            // condition allows for.
            ++i;
            while (i < s.size() && s[i] != c && s[i] != '\n') i += s[i] == '\\' ? 2 : 1;
            ++i;
        } else if (is_start(c)) {
            std::size_t end = i;
            while (end < s.size() && is_part(s[end])) ++end;
            const std::string_view word = s.substr(i, end - i);
            // Lowered before the word is stored, while an opening word raises the depth only after
            // it is stored.
            if (word == "end" || word == "until") --depth;
            words.push_back({word, depth});
            // "while" and "for" are absent because their "do" opens the block, and "else" because
            // one "end" closes the whole "if". In "function run(p) if p then f() end end", run
            // stands at depth 1, f at 2, and the last "end" at 0 again.
            if (word == "function" || word == "if" || word == "do" || word == "repeat") ++depth;
            i = end;
        } else if (std::isspace(static_cast<unsigned char>(c)) != 0 || std::isdigit(static_cast<unsigned char>(c)) != 0) {
            ++i;
        } else {
            // One word for each byte: "==" gives two "=" words, so a comparison is not taken for
            // an assignment.
            words.push_back({s.substr(i, 1), depth});
            ++i;
        }
    }
    return words;
}

}  // namespace extension_check_detail

std::vector<std::string> used_permissions(const Manifest& manifest) {
    std::vector<std::string> used;
    // The fixed indexes tie this function to the order of KNOWN_PERMISSIONS: reordering that table
    // would report the wrong names.
    if (!manifest.commands.empty()) used.emplace_back(KNOWN_PERMISSIONS[0].name);
    if (manifest.materials) used.emplace_back(KNOWN_PERMISSIONS[1].name);
    if (!manifest.decor.empty()) used.emplace_back(KNOWN_PERMISSIONS[2].name);
    return used;
}

bool script_defines_function(std::string_view source, std::string_view name) {
    const std::vector<extension_check_detail::Word> words = extension_check_detail::top_words(source);
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Only the first word of a pattern is tested for its depth: in "function run(", run itself
        // already stands at depth 1.
        if (words[i].depth != 0) continue;
        // "local function run" defines a local, not a global, so it does not count.
        const bool after_local = i > 0 && words[i - 1].text == "local";
        // "M.run = function" fills a field of a table and leaves no global named run.
        const bool after_dot = i > 0 && (words[i - 1].text == "." || words[i - 1].text == ":");
        // function name (
        if (words[i].text == "function" && !after_local && i + 2 < words.size() && words[i + 1].text == name &&
            words[i + 2].text == "(") {
            return true;
        }
        // name = function
        if (words[i].text == name && !after_local && !after_dot && i + 2 < words.size() && words[i + 1].text == "=" &&
            words[i + 2].text == "function") {
            return true;
        }
    }
    return false;
}

std::expected<Manifest, std::string> check_extension_folder(const std::filesystem::path& folder) {
    using namespace extension_check_detail;
    std::optional<std::string> bytes = read_bytes(folder / manifest_file);
    if (!bytes) return std::unexpected(translate_and_fill("Fichier {} introuvable dans le dossier.", {manifest_file}));
    CoreResult<std::string> text = check_text_file(std::move(*bytes));
    if (!text) {
        return std::unexpected(translate_and_fill("{} invalide : {}", {manifest_file, error_message_text(text.error())}));
    }
    JsonResult<Manifest> read = read_manifest(*text);
    if (!read) return std::unexpected(translate_and_fill("{} invalide : {}", {manifest_file, json_error_text(read.error())}));
    Manifest manifest = std::move(*read);

    // A manifest without translations that names a built-in author takes those of the built-in
    // example with the same id. Its other fields stay as the folder gives them.
    if (manifest.translations.empty() && is_builtin_author(manifest.author)) {
        for (const BuiltinExample& example : builtin_examples()) {
            if (example.id != manifest.id) continue;
            for (const auto& [name, content] : example.files) {
                if (name != manifest_file) continue;
                if (JsonResult<Manifest> own = read_manifest(content)) manifest.translations = own->translations;
            }
        }
    }
    if (!valid_id(manifest.id)) {
        return std::unexpected(translate_and_fill(
            "Identifiant d'extension invalide : lettres minuscules sans accent, chiffres, - et _ seulement.", {}));
    }
    if (trim_white_space(manifest.name).empty()) {
        return std::unexpected(translate_and_fill("L'extension doit avoir un nom.", {}));
    }
    // An empty list is accepted as it stands. Once one name is declared, every name must be known
    // and the list must cover what the content uses: "decor" alone beside a command fails for
    // "commandes".
    if (!manifest.permissions.empty()) {
        for (const std::string& permission : manifest.permissions) {
            if (std::none_of(std::begin(KNOWN_PERMISSIONS), std::end(KNOWN_PERMISSIONS),
                             [&](const KnownPermission& known) { return known.name == permission; })) {
                // The message spells the possible names out, so it has to change together with
                // KNOWN_PERMISSIONS.
                return std::unexpected(translate_and_fill(
                    "Permission « {} » inconnue. Permissions possibles : commandes, materiaux, decor.", {permission}));
            }
        }
        for (const std::string& used : used_permissions(manifest)) {
            if (std::find(manifest.permissions.begin(), manifest.permissions.end(), used) == manifest.permissions.end()) {
                return std::unexpected(translate_and_fill(
                    "L'extension utilise « {} » sans le déclarer : ajoutez-la à « permissions » dans {}.",
                    {used, manifest_file}));
            }
        }
    }
    ScriptEngine engine;
    for (const CommandDef& command : manifest.commands) {
        const std::optional<std::filesystem::path> script = resolve_relative_path(folder, command.script);
        if (!script) return std::unexpected(translate_and_fill("Chemin de script refusé : {}", {command.script}));
        std::optional<std::string> source = read_bytes(*script);
        // A script that cannot be read and one that is not valid UTF-8 share this message.
        if (!source || !is_valid_utf8(*source)) {
            return std::unexpected(translate_and_fill("Script introuvable : {}", {command.script}));
        }
        if (auto error = engine.compile(*source, command.script)) {
            return std::unexpected(translate_and_fill("Erreur dans {} : {}", {command.script, *error}));
        }
        engine.drop_compiled();
        // Searched after the compile has succeeded, so the words come from well-formed Lua.
        if (!script_defines_function(*source, command.function)) {
            return std::unexpected(
                translate_and_fill("La fonction « {} » est absente de {}.", {command.function, command.script}));
        }
    }
    std::vector<std::string> provided;
    if (manifest.materials) provided.push_back(*manifest.materials);
    for (const DecorDef& decor : manifest.decor) provided.push_back(decor.file);
    for (const std::string& file : provided) {
        const std::optional<std::filesystem::path> path = resolve_relative_path(folder, file);
        std::error_code error;
        // The overload with an error code reports a failed lookup as "not a regular file" instead
        // of throwing. The files are only looked up here; their content is not read.
        if (!path || !std::filesystem::is_regular_file(*path, error)) {
            return std::unexpected(translate_and_fill("Fichier fourni introuvable : {}", {file}));
        }
    }
    return manifest;
}

}  // namespace vq
