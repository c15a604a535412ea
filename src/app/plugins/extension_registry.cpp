/*
 * Installs extensions as sub-folders of one folder and reads them back into the registry from
 * which the command menu is built. An install checks the source, copies it to a staging folder
 * beside the target and renames it into place; built-in examples are written out first and then
 * take the same route. Loading checks the sub-folders again, may replace an outdated example, and
 * marks the entries against the list of disabled ids. That list is a file of its own, so changing
 * it does not alter a registry already loaded.
 */
#include "app/plugins/extension_registry.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/plugins/builtin_examples.h"
#include "app/plugins/command_run.h"
#include "app/plugins/extension_check.h"
#include "app/plugins/extension_paths.h"
#include "format/unicode.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "json/text_reader.h"
#include "json/utf8.h"
#include "model/extension_manifest_json.h"
#include "platform/folders.h"
#include "project/project_writer.h"
#include "regular_file.h"

namespace vq {

namespace extension_registry_detail {

// Serves for staging folders that may not exist: a missing path is no error, and a real failure is
// dropped here.
void remove_quietly(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

// The carried example of that id brought in when it is newer than the installed one.
void update_builtin_example(InstalledExtension& entry, const std::filesystem::path& extensions) {
    // Refers into the entry, so the assignment further down changes it too; nothing reads it after
    // that.
    const Manifest& installed = entry.manifest;
    if (installed.author != "Corvalinde" && installed.author != "Garrowind") return;
    // The install writes to `extensions / id`. A copy kept under another folder name would stay as
    // it was while its entry showed the new manifest, so it is left alone.
    if (entry.dir.filename() != installed.id) return;
    for (const BuiltinExample& example : builtin_examples()) {
        if (example.id != installed.id) continue;
        for (const auto& [name, content] : example.files) {
            if (name != "extension.json") continue;
            JsonResult<Manifest> carried = read_manifest(content);
            if (!carried) return;
            // The number lists compare item by item: "1.10" gives [1, 10] and is newer than "1.9",
            // [1, 9]. Equal versions stop here, so an example edited without raising its version
            // is not overwritten at each load.
            if (!(parse_version(carried->version) > parse_version(installed.version))) return;
            if (auto updated = install_example(extensions, installed.id)) entry.manifest = std::move(*updated);
            return;
        }
    }
}

}  // namespace extension_registry_detail

std::filesystem::path extensions_dir() {
    if (const char* value = std::getenv("VQ_EXTENSIONS_DIR")) return std::filesystem::path(value);
    return documents_root() / "Extensions";
}

// A list of identifiers: far below this unless damaged.
constexpr std::uint64_t disabled_list_size_limit = 16u << 20;

std::vector<std::string> read_disabled_list(const std::filesystem::path& folder) {
    // A folder or a FIFO in its place reads as no list: neither may stop the
    // program, at its start or at a click.
    const auto read = read_regular_file(folder / disabled_list_file, disabled_list_size_limit);
    if (!read) return {};
    const std::string& text = *read;
    if (!is_valid_utf8(text)) return {};
    const nlohmann::json value = parse_json_or_discarded(text);
    if (!value.is_array()) return {};
    std::vector<std::string> ids;
    for (const nlohmann::json& item : value) {
        // One item of another type discards the whole list: ["a", 3] disables nothing, not even
        // "a".
        if (!item.is_string()) return {};
        ids.push_back(item.get<std::string>());
    }
    return ids;
}

std::optional<std::string> set_extension_enabled(const std::filesystem::path& folder, std::string_view id,
                                                 bool enabled) {
    std::vector<std::string> ids = read_disabled_list(folder);
    // Dropping every occurrence first keeps the id from being listed twice: disabling "a" in ["a",
    // "b", "a"] writes ["b", "a"].
    std::erase(ids, std::string(id));
    if (!enabled) ids.emplace_back(id);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return io_error_text(error);
    if (auto written = replace_file(string_list_pretty_text(ids), folder / disabled_list_file); !written) {
        return error_message_text(written.error());
    }
    return std::nullopt;
}

// Gives one number for each piece between dots, and so at least one: "" gives [0], "1." gives [1,
// 0], "1..2" gives [1, 0, 2] and "1.2-beta" gives [1, 0].
std::vector<std::uint32_t> parse_version(std::string_view text) {
    std::vector<std::uint32_t> numbers;
    while (true) {
        const std::size_t dot = text.find('.');
        std::string_view piece = trim_white_space(text.substr(0, dot));
        if (piece.starts_with('+')) piece.remove_prefix(1);
        std::uint64_t value = 0;
        bool ok = !piece.empty();
        for (char c : piece) {
            // Testing the value before it is multiplied keeps the 64-bit sum from overflowing
            // however many digits follow. A value that passes 32 bits on its last digit is caught
            // after the loop.
            if (c < '0' || c > '9' || value > 0xFFFFFFFFu) {
                ok = false;
                break;
            }
            value = value * 10 + static_cast<std::uint64_t>(c - '0');
        }
        numbers.push_back(ok && value <= 0xFFFFFFFFu ? static_cast<std::uint32_t>(value) : 0);
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    return numbers;
}

// Copies depth first and stops at the first error, leaving in the target what was copied so far;
// the caller clears it.
std::error_code copy_dir_recursive(const std::filesystem::path& source, const std::filesystem::path& target) {
    std::error_code error;
    std::filesystem::create_directories(target, error);
    if (error) return error;
    std::filesystem::directory_iterator it(source, error);
    if (error) return error;
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error) return error;
        // is_directory follows links, hence the second test: a link to a folder is not descended
        // into, so a link to a parent cannot make the recursion endless. It goes to copy_file
        // instead, which fails on a folder and ends the copy. The && keeps an error of the first
        // call from being overwritten by the second.
        const bool is_folder = it->is_directory(error) && !it->is_symlink(error);
        if (error) return error;
        const std::filesystem::path destination = target / it->path().filename();
        if (is_folder) {
            if (std::error_code inner = copy_dir_recursive(it->path(), destination)) return inner;
        } else {
            std::filesystem::copy_file(it->path(), destination, std::filesystem::copy_options::overwrite_existing, error);
            if (error) return error;
        }
    }
    // A failed increment turns the iterator into the end one and leaves the loop at once, so this
    // return is what reports it.
    return error;
}

std::expected<Manifest, std::string> install_extension_folder(const std::filesystem::path& extensions,
                                                              const std::filesystem::path& source) {
    using namespace extension_registry_detail;
    std::expected<Manifest, std::string> manifest = check_extension_folder(source);
    if (!manifest) return manifest;
    const std::filesystem::path target = extensions / manifest->id;
    std::error_code error;
    // Nothing needs copying when the source already is the installed folder. The canonical forms
    // resolve links and relative parts, so two spellings of one folder compare equal; if either
    // cannot be resolved, the install goes on.
    if (std::filesystem::exists(target, error)) {
        std::error_code a, b;
        const std::filesystem::path installed = std::filesystem::canonical(target, a);
        const std::filesystem::path given = std::filesystem::canonical(source, b);
        if (!a && !b && installed == given) return manifest;
    }
    // A source holding the extensions folder would be copied into itself,
    // over and over, until the names grew too long.
    {
        std::error_code a, b;
        const std::filesystem::path folder = std::filesystem::weakly_canonical(extensions, a);
        const std::filesystem::path given = std::filesystem::weakly_canonical(source, b);
        if (!a && !b) {
            // Compares part by part and refuses when the source runs out first. With extensions in
            // /home/u/Ext, the sources /home/u and /home/u/Ext are refused, while /home/u/Ex and
            // /home/u/Ext/foo pass.
            const auto [end, rest] = std::mismatch(given.begin(), given.end(), folder.begin(), folder.end());
            if (end == given.end()) {
                return std::unexpected(std::string(translate(
                    "Le dossier des extensions se trouve dans ce dossier : choisissez le dossier de l'extension seul.",
                    current_language())));
            }
        }
    }
    // Staging lies in the extensions folder itself so that the final step is a rename between
    // neighbours, not a second copy. Remains of an interrupted install are cleared first, or their
    // files would mix with the new ones.
    const std::filesystem::path staging = extensions / (".installation-" + manifest->id);
    remove_quietly(staging);
    if (std::error_code copy = copy_dir_recursive(source, staging)) {
        // A part copy would load as one more installed extension.
        remove_quietly(staging);
        return std::unexpected(translate_and_fill("Copie impossible : {}", {io_error_text(copy)}));
    }
    // The installed folder is touched only once the copy is complete, so a failed copy leaves the
    // previous install in place. It has to go before the rename, which cannot replace a folder
    // that still has files in it.
    remove_quietly(target);
    std::filesystem::rename(staging, target, error);
    if (error) return std::unexpected(translate_and_fill("Installation impossible : {}", {io_error_text(error)}));
    return manifest;
}

std::expected<Manifest, std::string> install_example(const std::filesystem::path& extensions, std::string_view id) {
    using namespace extension_registry_detail;
    for (const BuiltinExample& example : builtin_examples()) {
        if (example.id != id) continue;
        const std::filesystem::path staging = extensions / (".modele-" + example.id);
        remove_quietly(staging);
        std::error_code error;
        std::filesystem::create_directories(staging, error);
        if (error) return std::unexpected(io_error_text(error));
        for (const auto& [name, content] : example.files) {
            std::ofstream file(staging / name, std::ios::binary | std::ios::trunc);
            file << content;
            file.close();
            // Tested after the close, which flushes: the stream's state then covers the opening,
            // the writing and the last buffered bytes.
            if (!file) return std::unexpected(io_error_text(std::error_code(errno, std::generic_category())));
        }
        std::expected<Manifest, std::string> installed = install_extension_folder(extensions, staging);
        // The install worked on a copy, so the written-out files are no longer needed, whether it
        // succeeded or not.
        remove_quietly(staging);
        return installed;
    }
    return std::unexpected(std::string(translate("Extension introuvable.", current_language())));
}

void load_extensions(ExtensionRegistry& registry, const std::filesystem::path& folder) {
    const std::vector<std::string> disabled = read_disabled_list(folder);
    std::vector<InstalledExtension> entries;
    std::vector<std::string> errors;
    // The paths are gathered before any is checked, because updating an example creates, removes
    // and renames folders in this same directory, and an iterator still under way might or might
    // not meet them.
    std::vector<std::filesystem::path> listed;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        listed.push_back(it->path());
    }
    for (const std::filesystem::path& path : listed) {
        std::error_code kind;
        // Plain files, such as the disabled list itself, are passed over without an error line.
        if (!std::filesystem::is_directory(path, kind)) continue;
        std::expected<Manifest, std::string> checked = check_extension_folder(path);
        if (!checked) {
            std::string name = path.filename().string();
            if (!is_valid_utf8(name)) name = "?";
            errors.push_back(fill_placeholders("{} : {}", {name, checked.error()}));
            continue;
        }
        InstalledExtension entry{std::move(*checked), path, true};
        extension_registry_detail::update_builtin_example(entry, folder);
        // Matched by id, not by folder, so two folders holding the same id are enabled or disabled
        // together.
        entry.enabled = std::find(disabled.begin(), disabled.end(), entry.manifest.id) == disabled.end();
        entries.push_back(std::move(entry));
    }
    std::stable_sort(entries.begin(), entries.end(), [](const InstalledExtension& a, const InstalledExtension& b) {
        return to_lower_case(a.manifest.name) < to_lower_case(b.manifest.name);
    });
    registry.entries = std::move(entries);
    registry.errors = std::move(errors);
    // Set even when the folder could not be listed, which gives an empty registry; the menu then
    // does not scan again on each call. A fresh scan takes another call of this function.
    registry.loaded = true;
}

std::vector<ActiveCommand> extension_commands_menu(ExtensionRegistry& registry, const std::filesystem::path& folder) {
    if (!registry.loaded) load_extensions(registry, folder);
    std::vector<ActiveCommand> commands;
    for (const InstalledExtension& entry : registry.entries) {
        if (!entry.enabled) continue;
        // Taken by value: the translated texts go into the copy, and the registry keeps the
        // manifest's own texts for the next call to start from.
        for (CommandDef command : entry.manifest.commands) {
            command.label = manifest_text(entry.manifest, command.label);
            if (command.tooltip) command.tooltip = manifest_text(entry.manifest, *command.tooltip);
            commands.push_back({entry.manifest.id, std::move(command), entry.dir});
        }
    }
    return commands;
}

}  // namespace vq
