#pragma once
// What the buttons of the extensions window do. Drawing never changes the
// application: a button stores one of these as the window's pending action,
// which owns copies of its inputs and runs once after the window, with the
// whole application state. Every outcome is a notice; the actions that
// change what is installed reload the registry in every case.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/plugins/extension_registry.h"
#include "model/extension_manifest.h"

namespace vq {

struct App;

using ExtensionAction = std::function<void(App&)>;

// Writes the enabled state into the disabled list, then reloads.
void apply_extension_toggle(App& app, const std::filesystem::path& extensions, std::string_view id, bool enabled);
// Starts the command (its dialog first when it has parameters) from the
// extension's own folder: folders copied by hand may hold the same id.
void run_command_action(App& app, const InstalledExtension& extension, const CommandDef& command);
// Merges the extension's materials file into the project as one undo step:
// names already in the library are kept, the file's hardware is taken, its
// machining prices are not.
void import_extension_materials(App& app, const InstalledExtension& extension);
// Adds one of the extension's decor models to the room, on the floor.
void place_extension_decor(App& app, const DecorDef& decor, const InstalledExtension& extension);
// Packs the extension's folder (checked first) into `target`.
void create_extension_package(App& app, const std::filesystem::path& folder, const std::filesystem::path& target);
// Deletes the extension's own folder `dir` (a plain folder directly in
// `extensions` only), then reloads. Folders copied by hand may hold the same
// id: the folder, never the id, names what goes.
void uninstall_extension_folder(App& app, const std::filesystem::path& extensions, const InstalledExtension& extension);
// Installs (or reinstalls) a built-in example, then reloads.
void install_example_action(App& app, const std::filesystem::path& extensions, std::string_view id);
// Writes the commented template "mon-extension" into `folder`, logs where,
// and shows the folder.
void write_extension_template(App& app, const std::filesystem::path& folder);
// Rebuilds the registry from the extensions folder.
void reload_registry_action(App& app);

// Millimetres per unit of a decor entry's "mm", "cm", "m" or "inch" (exact
// case); none for any other text, when the model reader's unit applies.
std::optional<float> decor_unit_factor(const std::optional<std::string>& unit);

}  // namespace vq
