#pragma once
// The one check every extension folder passes before it is loaded,
// installed or packed. It reads the folder and never writes to it, and it
// runs no script: each command's script is compiled, and its entry function
// is found in the text.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/extension_manifest.h"

namespace vq {

// The permission names a manifest may declare, in their order, with what the
// install prompt says of each.
struct KnownPermission {
    std::string_view name;
    std::string_view description;  // French
};
inline constexpr KnownPermission KNOWN_PERMISSIONS[] = {
    {"commandes", "Modifier le projet ouvert avec les commandes de l'assistant (annulable d'un Ctrl+Z)"},
    {"materiaux", "Ajouter des matériaux à la bibliothèque du projet"},
    {"decor", "Poser les objets 3D fournis avec l'extension"},
};

// The permissions the manifest's content needs: "commandes" for commands,
// "materiaux" for a materials file, "decor" for decor models, in that order.
std::vector<std::string> used_permissions(const Manifest& manifest);

// Whether the Lua text defines the global function `name` at its top level
// (`function name(` or `name = function`), outside comments and strings.
bool script_defines_function(std::string_view source, std::string_view name);

// The checked manifest of the folder, or the translated message of the first fault.
std::expected<Manifest, std::string> check_extension_folder(const std::filesystem::path& folder);

}  // namespace vq
