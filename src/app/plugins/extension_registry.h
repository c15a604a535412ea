#pragma once
// The extensions folder: one sub-folder per installed extension, named after
// its id, and the list of disabled ids "desactivees.json"; installing from a
// folder or from the built-in examples; the registry of what is installed.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "model/extension_manifest.h"

namespace vq {

struct InstalledExtension {
    Manifest manifest;
    std::filesystem::path dir;
    bool enabled = true;
};

struct ExtensionRegistry {
    std::vector<InstalledExtension> entries;  // sorted by lower-cased name
    std::vector<std::string> errors;          // "{folder} : {message}" for each folder that failed its check
    bool loaded = false;
};

// A command of an enabled extension, its label and tooltip translated.
struct ActiveCommand {
    std::string extension_id;
    CommandDef command;
    // The folder it is run from: folders copied by hand may hold one id.
    std::filesystem::path extension_dir;
};

inline constexpr std::string_view disabled_list_file = "desactivees.json";

// `VQ_EXTENSIONS_DIR` when set, else "Extensions" under the documents root;
// not created here.
std::filesystem::path extensions_dir();

// The ids of "desactivees.json"; empty when it is missing or is not one JSON
// array of strings.
std::vector<std::string> read_disabled_list(const std::filesystem::path& folder);

// Lists the id as disabled (at the end, once) or removes it; the system's
// error text when the folder or the file cannot be written.
std::optional<std::string> set_extension_enabled(const std::filesystem::path& folder, std::string_view id, bool enabled);

// "1.10" → [1, 10]; a piece that is not a 32-bit number counts as 0.
std::vector<std::uint32_t> parse_version(std::string_view text);

// Copies a folder with everything in it; a link is copied as the file it names.
std::error_code copy_dir_recursive(const std::filesystem::path& source, const std::filesystem::path& target);

// Checks the folder and copies it into `extensions / id` in place of what was
// there (through ".installation-<id>"): its manifest, or the message.
std::expected<Manifest, std::string> install_extension_folder(const std::filesystem::path& extensions,
                                                              const std::filesystem::path& source);

// Writes the built-in example out (".modele-<id>") and installs it from there.
std::expected<Manifest, std::string> install_example(const std::filesystem::path& extensions, std::string_view id);

// Scans `folder`: every sub-folder that passes the check becomes an entry
// (a built-in example first brought up to the carried version), every other
// an error line; entries sorted by lower-cased name, stable.
void load_extensions(ExtensionRegistry& registry, const std::filesystem::path& folder);

// The commands of the enabled extensions, in registry order, loading it first when needed.
std::vector<ActiveCommand> extension_commands_menu(ExtensionRegistry& registry, const std::filesystem::path& folder);

}  // namespace vq
