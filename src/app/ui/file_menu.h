#pragma once
// The "Fichier" menu and its submenus: the recent projects, the built-in
// examples and the exports. Commands that would replace or close the open
// project go through the unsaved-changes guard.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/settings.h"

namespace vq {

struct App;

// One recent project as the submenu shows it.
struct RecentEntry {
    std::string name;  // the path's last component, or the whole path without one
    std::string path;
    bool exists = true;

    bool operator==(const RecentEntry&) const = default;
};

// The last component of a path as text, or the whole path when it has none
// (a root, a path ending in "..").
std::string recent_entry_name(std::string_view path);

// The first ten recent projects, each with what `exists` says of it (none:
// not known yet, shown as present).
std::vector<RecentEntry> recent_entries(const Settings& settings,
                                        const std::function<std::optional<bool>(const std::string&)>& exists);

// Takes every entry equal to `path` off the recent list (paths compare
// byte for byte: on this system two spellings are two files). Whether any went.
bool remove_recent_path(Settings& settings, std::string_view path);

// The labels of the seven built-in examples, by example number.
inline constexpr std::string_view example_menu_labels[7] = {
    "Cuisine en ligne (démonstration)",
    "Cuisine en L avec meuble d'angle",
    "Cuisine dans sa pièce (porte, fenêtre, points techniques)",
    "Cuisine dans une pièce dessinée (pan coupé, décroché)",
    "Formes de meubles (angle, pente, coulissant, onglets)",
    "Dressing ouvert (penderies, tiroirs, étagères)",
    "Bibliothèque murale (portes basses, niches)",
};

// The bodies, drawn inside their open menu or submenu.
void file_menu(App& app);
void recent_files_menu(App& app);
void examples_menu(App& app);
void export_menu(App& app);

// One row of the recent submenu: a click opens the project (guarded); a
// missing project is greyed out with a "✕" that takes it off the list.
void recent_file_entry(App& app, const RecentEntry& entry);

}  // namespace vq
