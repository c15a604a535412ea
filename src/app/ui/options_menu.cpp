/*
 * Draws the entries of the options menu and applies each choice in the frame it is clicked. The
 * submenu bodies edit the application's settings in place and save them on a change rather than at
 * closing; the workshop values are the exception, as they belong to the open project and reach the
 * settings only through a button. A choice that reaches beyond the settings (language, documents
 * folder, theme) is also handed on at once to the code that uses it. Nothing is kept here between
 * frames: each body reads its state afresh whenever its submenu is drawn.
 */
#include "app/ui/options_menu.h"

#include <imgui.h>

#include <imgui_internal.h>
#include <algorithm>

#include <cmath>
#include <filesystem>

#include "app/plugins/command_run.h"
#include "app/plugins/extension_registry.h"
#include "app/session/session.h"
#include "app/shell/company_logo_load.h"
#include "app/shell/folders.h"
#include "app/state/app.h"
#include "app/tools/quote_tools.h"
#include "app/ui/command_menus.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/menu_text.h"
#include "app/ui/pricing_quote_rows.h"
#include "app/ui/pricing_workshop_rows.h"
#include "app/ui/section_headings.h"
#include "app/ui/selection_rows.h"
#include "app/ui/visual_style.h"
#include "costing/quote_totals.h"
#include "format/language.h"
#include "format/unicode.h"
#include "platform/file_association.h"
#include "platform/folders.h"
#include "platform/shell_open.h"

namespace vq {

namespace options_menu_detail {

// A selectable entry that leaves the menu open; whether it was clicked.
bool choice(const std::string& label, bool selected) {
    return selectable(label.c_str(), selected, ImGuiSelectableFlags_DontClosePopups);
}

}  // namespace options_menu_detail

// The mark follows the stored level, so a click shows in the next frame. A click on the level
// already in force is not filtered out: it only saves the same settings again.
void level_menu(Settings& settings) {
    using options_menu_detail::choice;
    if (choice(menu_text("Amateur"), settings.niveau == UserLevel::Amateur)) {
        settings.niveau = UserLevel::Amateur;
        save_settings(settings);
    }
    item_tooltip(menu_text("Je fabrique pour moi : liste d'achats, prix de revient, dossier d'atelier."));
    if (choice(menu_text("Professionnel"), settings.niveau == UserLevel::Pro)) {
        settings.niveau = UserLevel::Pro;
        save_settings(settings);
    }
    item_tooltip(menu_text("Je vends mes meubles : en plus, devis, main-d'œuvre, marge et TVA."));
}

// The new language is put in force before the refresh, so that whatever the refresh words in the
// interface language comes out in the new one. The guide is loaded again here, and the language
// and the count of opened projects it was loaded for are noted beside it. No project value
// changes, yet the edit counter moves on and the scene key is dropped, so neither still matches
// what was prepared under the former language.
void change_interface_language(App& app, Language language) {
    app.settings.lang = language;
    save_settings(app.settings);
    set_interface_language(language);
    app.guide = user_guide_text(language);
    app.guide_language = language;
    app.guide_projects_opened = app.projects_opened;
    ++app.edit_counter;
    refresh_after_edit(app);
    app.scene_key.reset();
}

void language_menu(App& app) {
    // The position is the language: index 0 to 5 is cast straight to `Language`, so the names must
    // stay in the order of its enumerators, and a language added there needs its name here and a
    // higher loop bound.
    static constexpr const char* names[] = {"Français", "English", "Español", "Deutsch", "Italiano", "Português"};
    for (int index = 0; index < 6; ++index) {
        const Language language = static_cast<Language>(index);
        // Each name in its own language: never translated. The language in
        // force is the one marked and the one a pick changes from: VQ_LANG may
        // have put another one than the settings' in force for this run. A
        // click on it leaves the menu open; another closes the whole menu.
        const bool in_force = interface_language() == language;
        if (options_menu_detail::choice(names[index], in_force) && !in_force) {
            ImGui::CloseCurrentPopup();
            change_interface_language(app, language);
        }
    }
}

// The comparison is exact, with no tolerance: 3 against 3.001 differs. One differing value out of
// the three is enough, and a project value that is not a number always counts as different.
bool workshop_values_differ(const App& app) {
    const MaterialLibrary& library = app.project.library;
    const auto differs = [](double project, double settings) { return std::isnan(project) || project != settings; };
    return differs(library.recut_oversize, app.settings.recut_oversize) ||
           differs(library.edge_trim, app.settings.edge_trim) ||
           differs(library.shelf_clearance, app.settings.shelf_clearance);
}

void workshop_menu(App& app) {
    section_title(menu_text("Atelier"));
    MaterialLibrary& library = app.project.library;
    // The rows write into the project's library, not into the settings, hence a project refresh
    // and no save here.
    if (workshop_value_rows(library)) refresh_after_edit(app);

    // Compared after the rows are drawn, so a value edited in this frame already counts. Once the
    // button has copied the three values, the next frame finds them equal and greys it out.
    const bool differ = workshop_values_differ(app);
    ImGui::BeginDisabled(!differ);
    if (ImGui::Button(menu_text("Utiliser par défaut pour les nouveaux projets").c_str())) {
        app.settings.recut_oversize = library.recut_oversize;
        app.settings.edge_trim = library.edge_trim;
        app.settings.shelf_clearance = library.shelf_clearance;
        save_settings(app.settings);
    }
    ImGui::EndDisabled();
    ImGui::TextUnformatted(menu_text("Cochez « Pièces à recouper » sur les matériaux concernés dans la bibliothèque.").c_str());

    // The rows work on copies: the settings still hold the former steps when `use_display_steps`
    // receives the new ones.
    bool steps_changed = false;
    DimStep dim_step = app.settings.dim_step;
    CncStep cnc_step = app.settings.cnc_step;
    display_step_row(steps_changed, dim_step);
    dxf_step_row(steps_changed, cnc_step);
    if (steps_changed) use_display_steps(app, dim_step, cnc_step);
}

void company_menu(App& app) {
    CompanyProfile& company = app.settings.company;
    // Must be built before the form and the numbering row, which both write straight into the
    // settings; later, the values from before the edit would be gone.
    const SettingsEdit before{app.settings.numbering, company};
    bool changed = false;
    float form_width = 0;
    if (ImGui::BeginTable("##entreprise", 2, ImGuiTableFlags_SizingFixedFit)) {
        company_form(company, app.project.library.pricing.region, changed);
        ImGui::EndTable();
        // Read right after `EndTable`, while the table is still the last item. If the table is not
        // drawn the width stays 0, and the 300 minimum below applies.
        form_width = ImGui::GetItemRectSize().x;
    }
    if (const auto message = company_logo_load(company.logo_path).error) {
        // As wide as the form: on one line, the path it names took the menu past the window's edge.
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + std::max(form_width, 300.0f));
        // The message goes through "%s" because it can contain a path, where a percent sign would
        // be read as a format.
        ImGui::TextColored(ImVec4(230 / 255.0f, 90 / 255.0f, 90 / 255.0f, 1), "%s", message->c_str());
        ImGui::PopTextWrapPos();
    }
    ImGui::Separator();
    QuoteNumbering& numbering = app.settings.numbering;
    numbering_row(numbering, changed);
    // Computed after the row above, so the number shown already reflects an edit made in this
    // frame.
    const std::string reference = next_quote_number(numbering, mcp::current_utc_year());
    ImGui::TextUnformatted(menu_text("Prochain devis : {}", {reference}).c_str());
    if (changed) save_settings_after_numbering_edit(app.settings, before);
}

void folders_menu(App& app) {
    const std::filesystem::path root = documents_root();
    ImGui::TextUnformatted(menu_text("Dossier de vos fichiers : {}", {root.string()}).c_str());
    bool root_changed = false;
    if (ImGui::Button(menu_text("Parcourir…").c_str())) {
        FileDialogOptions options;
        options.start_folder = root;
        if (const auto chosen = pick_folder(options)) {
            app.settings.user_root = *chosen;
            root_changed = true;
        }
    }
    ImGui::SameLine();
    if (ImGui::Button(menu_text("Ouvrir").c_str())) open_folder_in_explorer(root);
    if (app.settings.user_root) {
        ImGui::SameLine();
        if (ImGui::Button(menu_text("Par défaut").c_str())) {
            app.settings.user_root.reset();
            root_changed = true;
        }
    }
    // Both buttons only raise the flag, so the work is done once, here. The new root is set before
    // `extensions_dir()` is called, so that the extensions are looked up with that root in force.
    // The lines below still show the former `root` until the next frame.
    if (root_changed) {
        save_settings(app.settings);
        set_documents_root(app.settings.user_root);
        load_extensions(extension_state(app).registry, extensions_dir());
    }
    ImGui::Separator();
    for (DialogKind kind : {DialogKind::Projects, DialogKind::Exports, DialogKind::Renders, DialogKind::Libraries,
                            DialogKind::Decor, DialogKind::Extensions}) {
        const std::string_view name = user_subfolder_name(kind);
        // The path takes the untranslated name, and only the label is translated: the folder on
        // disk stays the same in every language.
        const std::filesystem::path folder = root / std::string(name);
        const std::string label = menu_text(name) + " — " + folder.string();
        if (options_menu_detail::choice(label, false)) open_folder_in_explorer(folder);
        item_tooltip(menu_text("Ouvrir"));
    }
    ImGui::TextUnformatted(menu_text("Les réglages internes (préférences, assistant IA, sauvegarde de secours) restent "
                                     "dans le dossier de l'application.")
                               .c_str());
}

void file_association_menu(App& app) {
    const std::optional<std::filesystem::path> program = program_path();
    // When the program's path is unknown this is false: the menu then says the files are not
    // associated and offers to associate them.
    const bool in_place = program && file_association_is_current(*program);
    ImGui::TextUnformatted(menu_text(in_place ? "Les fichiers .quorde s'ouvrent avec Corvalinde."
                                              : "Les fichiers .quorde ne sont pas associés à Corvalinde.")
                               .c_str());
    if (ImGui::MenuItem(menu_text(in_place ? "Dissocier les fichiers .quorde" : "Associer les fichiers .quorde").c_str())) {
        set_file_association(app, !in_place);
    }
}

void theme_menu(Settings& settings) {
    const struct {
        const char* label;
        Theme theme;
    } themes[] = {{"Selon le système", Theme::System}, {"Clair", Theme::Light}, {"Sombre", Theme::Dark}};
    for (const auto& entry : themes) {
        // The entry is drawn by the first operand, so it must stay first: with the comparison
        // ahead of it, the theme in force would vanish from the list.
        if (options_menu_detail::choice(menu_text(entry.label), settings.theme == entry.theme) &&
            settings.theme != entry.theme) {
            settings.theme = entry.theme;
            save_settings(settings);
            use_visual_style(entry.theme);
        }
    }
}

void options_menu(App& app) {
    // `EndMenu` may only follow a `begin_menu` that returned true. The body runs only then, so a
    // closed submenu costs no logo loading, folder lookup or association check.
    const auto submenu = [](const char* label, auto&& body) {
        if (begin_menu(menu_text(label).c_str())) {
            body();
            ImGui::EndMenu();
        }
    };
    submenu("Niveau", [&] { level_menu(app.settings); });
    submenu("Langue", [&] { language_menu(app); });
    if (ImGui::MenuItem(menu_text("Devise et marché…").c_str())) open_materials_window(app, materials_prices_tab);
    item_tooltip(menu_text("Devise des prix, taxe, unités et catalogue de matériaux"));
    if (ImGui::MenuItem(menu_text("Règles métier…").c_str())) app.show_rules_window = true;
    item_tooltip(
        menu_text("Seuils du bilan : portées, poids, charnières, électroménager, fixation, hauteurs ergonomiques"));
    submenu("Atelier", [&] { workshop_menu(app); });
    submenu("Entreprise", [&] { company_menu(app); });
    submenu("Dossiers", [&] { folders_menu(app); });
    submenu("Fichiers .quorde", [&] { file_association_menu(app); });
    ImGui::PushItemFlag(ImGuiItemFlags_SelectableDontClosePopup, true);
    // The checkbox has already flipped the setting when it returns true, so saving is all that
    // remains.
    if (ImGui::Checkbox(menu_text("Autoriser plusieurs fenêtres").c_str(), &app.settings.allow_multi)) {
        save_settings(app.settings);
    }
    ImGui::PopItemFlag();
    item_tooltip(menu_text("Avancé : chaque lancement ouvre une nouvelle fenêtre au lieu de réutiliser la première. "
                           "Seule la première fournit l'assistant IA. Prend effet au prochain lancement."));
    submenu("Thème", [&] { theme_menu(app.settings); });
}

}  // namespace vq
