/*
 * Builds the File menu and its submenus, and hands their clicks to the session and export code.
 * Opening, creating, closing, quitting and loading an example are passed on as requests rather
 * than carried out here. The recent list is the one thing changed directly: removing a path or
 * emptying the list edits the settings and saves them at once. Its rows are drawn from a copy made
 * for the frame, so these edits can't disturb the loop.
 */
#include "app/ui/file_menu.h"

#include <imgui.h>

#include <algorithm>
#include <filesystem>

#include "app/session/pending_actions.h"
#include "app/session/project_files.h"
#include "app/shell/recent_checks.h"
#include "app/state/app.h"
#include "app/state/export_commands.h"
#include "app/ui/menu_text.h"
#include "app/ui/selection_rows.h"
#include "app/ui/ui_text.h"
#include "format/language.h"
#include "i18n/translate.h"
#include "platform/clock.h"

namespace vq {

// A path without a usable last part is shown whole: "projets/cuisine" gives "cuisine", while
// "projets/" has an empty file name and "projets/.." ends in "..", so both are returned unchanged.
std::string recent_entry_name(std::string_view path) {
    const std::filesystem::path as_path{std::string(path)};
    const std::filesystem::path last = as_path.filename();
    if (last.empty() || last == "..") return std::string(path);
    return last.string();
}

// Keeps the order of the settings and stops at max_recent_projects. `exists` has three answers,
// and an empty one, meaning not known, counts as present: a file is greyed out only once it is
// known to be absent.
std::vector<RecentEntry> recent_entries(const Settings& settings,
                                        const std::function<std::optional<bool>(const std::string&)>& exists) {
    std::vector<RecentEntry> entries;
    const std::size_t shown = std::min(settings.recent.size(), max_recent_projects);
    for (std::size_t i = 0; i < shown; ++i) {
        const std::string& path = settings.recent[i];
        entries.push_back({recent_entry_name(path), path, exists(path).value_or(true)});
    }
    return entries;
}

bool remove_recent_path(Settings& settings, std::string_view path) {
    // Removes each equal entry, duplicates included, and says whether there was one. The path is
    // first copied into a string of its own, so a view of a list element stays usable while the
    // elements move.
    return std::erase(settings.recent, std::string(path)) > 0;
}

void recent_file_entry(App& app, const RecentEntry& entry) {
    // The cross's small button is its text and the frame's side padding wide;
    // a row wider than the menu makes the menu wider in the next frame.
    const ImGuiStyle& style = ImGui::GetStyle();
    const float cross_width =
        entry.exists ? 0.0f : ImGui::CalcTextSize("✕").x + style.FramePadding.x * 2 + style.ItemSpacing.x;
    // The whole name, then the cross: the menu widens to hold both.
    const float label_width = ImGui::CalcTextSize(entry.name.c_str()).x;
    // With 200 points available and a cross of 25, a name of 150 gets 175 and one of 220 gets its
    // full 220. The floor of 1 keeps the width positive.
    const float width = std::max({ImGui::GetContentRegionAvail().x - cross_width, label_width, 1.0f});
    if (!entry.exists) ImGui::BeginDisabled();
    // Shown whole: "##" in a file's name would otherwise hide the rest of it.
    const bool clicked = literal_selectable("##recent", entry.name, false, width);
    if (!entry.exists) ImGui::EndDisabled();
    item_tooltip(entry.exists ? entry.path
                              : menu_text("Fichier introuvable : {} (déplacé, renommé ou lecteur absent).", {entry.path}));
    if (clicked && entry.exists) {
        request_file_opening(app, std::filesystem::path(entry.path));
    }
    if (!entry.exists) {
        // The cross is drawn after EndDisabled, so it stays clickable beside a greyed name. It
        // takes the path out of the list and doesn't touch the disk file.
        ImGui::SameLine();
        if (ImGui::SmallButton("✕")) {
            remove_recent_path(app.settings, entry.path);
            save_settings(app.settings);
        }
        item_tooltip(menu_text("Retirer de la liste"));
    }
}

void recent_files_menu(App& app) {
    if (app.settings.recent.empty()) {
        ImGui::TextUnformatted(menu_text("Aucun projet récent").c_str());
        return;
    }
    const double now = monotonic_seconds();
    // These entries own their strings, so a row may remove its path from the settings while the
    // loop goes on, and the list shows the change in the next frame. One time is read beforehand
    // and shared by all the checks.
    const std::vector<RecentEntry> entries = recent_entries(
        app.settings, [now](const std::string& path) { return recent_file_checks().exists(path, now); });
    for (std::size_t i = 0; i < entries.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        recent_file_entry(app, entries[i]);
        ImGui::PopID();
    }
    ImGui::Separator();
    if (ImGui::MenuItem(menu_text("Vider la liste").c_str())) {
        app.settings.recent.clear();
        save_settings(app.settings);
    }
}

void examples_menu(App& app) {
    for (std::uint32_t index = 0; index < std::size(example_menu_labels); ++index) {
        if (ImGui::MenuItem(menu_text(example_menu_labels[index]).c_str())) {
            // The label's position is what identifies the example to load, so reordering
            // example_menu_labels changes which example each entry asks for.
            request_action(app, PendingAction(PendingAction::Kind::LoadExample, index));
        }
    }
}

// The entries run the commands of the documents tab: each asks where to
// write and reports its outcome as that tab does.
void export_menu(App& app) {
    // The documents offered depend on the `niveau` setting, so the number of entries here can
    // vary, while the image, DXF and "prepare all" entries below are drawn whatever its value.
    for (const ProductionDocument document : offered_production_documents(app.settings.niveau)) {
        const std::string label = document_kind_label(document) + " (PDF)…";
        if (ImGui::MenuItem(label.c_str())) export_production_document(app, document);
    }
    if (ImGui::MenuItem(menu_text("Image 3D (PNG)…").c_str())) {
        export_document(app, translated("Image 3D"), "png", DocumentKind::Image3dPng, 0);
    }
    if (ImGui::MenuItem(menu_text("DXF de pièces dans un dossier…").c_str())) export_part_dxfs_command(app);
    item_tooltip(menu_text("Pour une défonceuse à commande numérique ou un logiciel de découpe : un fichier par pièce, "
                           "avec ses perçages et rainures."));
    ImGui::Separator();
    if (ImGui::MenuItem(menu_text("Tout préparer dans un dossier…").c_str())) export_all_documents(app);
}

// The shortcut texts are only displayed beside the entries: a MenuItem doesn't react to the keys
// it names.
void file_menu(App& app) {
    if (ImGui::MenuItem(menu_text("Accueil…").c_str())) app.show_welcome = true;
    item_tooltip(menu_text("Projet vide, pièce, modèles, projets récents"));
    if (ImGui::MenuItem(menu_text("Nouveau").c_str(), shortcut_text("Ctrl+N").c_str())) {
        request_action(app, PendingAction(PendingAction::Kind::NewProject));
    }
    if (ImGui::MenuItem(menu_text("Ouvrir…").c_str(), shortcut_text("Ctrl+O").c_str())) {
        request_action(app, PendingAction(PendingAction::Kind::OpenProject));
    }
    if (ImGui::MenuItem(menu_text("Enregistrer").c_str(), shortcut_text("Ctrl+S").c_str())) request_save(app);
    if (ImGui::MenuItem(menu_text("Enregistrer sous…").c_str(), shortcut_text("Ctrl+Maj+S").c_str())) {
        request_save_as(app);
    }
    if (begin_menu(menu_text("Fichiers récents").c_str())) {
        recent_files_menu(app);
        // EndMenu belongs inside the condition: it is called only for a menu that begin_menu has
        // opened.
        ImGui::EndMenu();
    }
    ImGui::Separator();
    if (begin_menu(menu_text("Exporter").c_str())) {
        export_menu(app);
        ImGui::EndMenu();
    }
    if (ImGui::MenuItem(menu_text("Imprimer…").c_str(), shortcut_text("Ctrl+P").c_str())) app.print_window_open = true;
    ImGui::Separator();
    if (begin_menu(menu_text("Exemples intégrés").c_str())) {
        examples_menu(app);
        ImGui::EndMenu();
    }
    ImGui::Separator();
    if (ImGui::MenuItem(menu_text("Fermer le projet").c_str())) {
        request_action(app, PendingAction(PendingAction::Kind::CloseProject));
    }
    if (ImGui::MenuItem(menu_text("Quitter").c_str())) request_action(app, PendingAction(PendingAction::Kind::Quit));
}

}  // namespace vq
