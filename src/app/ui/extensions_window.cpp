/*
 * Draws the extensions window and the creation form anew in each frame, and keeps the work a click
 * asks for out of the drawing. The header, action and example rows and most toolbar buttons only
 * store a closure in one shared `pending_action`, which draw_extensions_window runs on the App
 * after the window is ended. The lists can thus walk the registry by reference, while the closures
 * hold their own copies. The form is separate: it exists as long as its optional in the state
 * holds a value, its fields edit that value in place, and a build is started once its window is
 * ended.
 */
#include "app/ui/extensions_window.h"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "app/plugins/builtin_examples.h"
#include "app/plugins/command_run.h"
#include "app/plugins/extension_actions.h"
#include "app/plugins/extension_form.h"
#include "app/plugins/package_install.h"
#include "app/shell/folders.h"
#include "app/state/app.h"
#include "app/ui/flow_row.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/pricing_widgets.h"
#include "app/ui/readable_colors.h"
#include "app/ui/section_headings.h"
#include "app/ui/selection_rows.h"
#include "app/ui/shared_helpers.h"
#include "app/ui/text_field.h"
#include "app/ui/tool_window.h"
#include "app/ui/ui_text.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "model/extension_manifest_json.h"
#include "platform/dialogs.h"
#include "platform/shell_open.h"

namespace vq {

namespace extensions_window_detail {

// Copies the manifest's translations, language by language, into the table extension_text takes:
// the text "Shelf" stored for "Étagère" under "en" ends up at table["en"]["Étagère"]. The table
// owns its strings, so it doesn't depend on the manifest afterwards.
ExtensionTranslations translations_of(const Manifest& manifest) {
    ExtensionTranslations table;
    for (const auto& [language, texts] : manifest.translations) {
        for (const auto& [french, text] : texts) table[language][french] = text;
    }
    return table;
}

// Only the label is red, not the frame. The click is kept in a variable because the colour must be
// popped before returning, or it would spread to the widgets drawn next.
bool red_button(const std::string& label) {
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_color(signal_red));
    const bool clicked = ImGui::Button(label.c_str());
    ImGui::PopStyleColor();
    return clicked;
}

// Asks for one existing file, and gives nothing when pick_path does. It only reads the start
// folder of the Extensions kind: remembering the folder of the chosen file is left to the caller.
std::optional<std::filesystem::path> open_dialog(std::string filter_name, std::vector<std::string> extensions) {
    FileDialogOptions options;
    set_dialog_start_folder(options, DialogKind::Extensions);
    options.filters.push_back({std::move(filter_name), std::move(extensions)});
    return pick_path(FileDialogMode::OpenFile, options);
}

}  // namespace extensions_window_detail

std::string extension_version_line(std::string_view version, std::string_view author) {
    return version_text(version) + " · " + (author.empty() ? std::string("—") : std::string(author));
}

void installed_extension_header(const InstalledExtension& extension, const std::filesystem::path& extensions,
                                ExtensionAction& pending_action) {
    const ExtensionTranslations table = extensions_window_detail::translations_of(extension.manifest);
    // The checkbox edits this copy, since the row sees the extension as const. The registry
    // changes only when the stored action runs, and the next frame reads the box's state from it
    // again.
    bool enabled = extension.enabled;
    if (ImGui::Checkbox("##actif", &enabled)) {
        // Everything is captured by value: the closure runs after this function has returned, and
        // `enabled` already holds the new state, not the one to be switched.
        pending_action = [extensions, id = extension.manifest.id, enabled](App& app) {
            apply_extension_toggle(app, extensions, id, enabled);
        };
    }
    hover_hint("Activer / désactiver");
    ImGui::SameLine();
    strong_text(extension_text(table, extension.manifest.name));
    ImGui::SameLine();
    weak_text(extension_version_line(extension.manifest.version, extension.manifest.author));
}

// Lays out the extension's buttons on one line. Nothing is carried out here except the save dialog
// and the bookkeeping of the uninstall confirmation: the rest goes to `pending_action`, where a
// later click in the same frame would replace an earlier one.
void installed_extension_actions(const InstalledExtension& extension, const std::filesystem::path& extensions,
                                 std::optional<std::string>& uninstall_confirm, ExtensionAction& pending_action) {
    using namespace extensions_window_detail;
    const Manifest& manifest = extension.manifest;
    const ExtensionTranslations table = translations_of(manifest);
    bool first = true;
    // Called before each button or group, it joins it to the line unless it is the first.
    // Commands, materials and decor may each be absent: with a single decor object and nothing
    // else, that button starts the line and the package button follows it.
    const auto next = [&first] {
        if (!first) ImGui::SameLine();
        first = false;
    };
    // A disabled extension can't run commands, import materials or place decor, but the packaging
    // and uninstall buttons, drawn after EndDisabled, still work.
    ImGui::BeginDisabled(!extension.enabled);
    for (std::size_t i = 0; i < manifest.commands.size(); ++i) {
        const CommandDef& command = manifest.commands[i];
        next();
        const std::string label = fill_placeholders("▶ {}", {extension_text(table, command.label)});
        // Each command's button is its own, whatever its label: two of the
        // same label, or one holding "##", would otherwise share or lose it.
        ImGui::PushID(static_cast<int>(i));
        if (literal_button("##commande", interface_text(label))) {
            // `command` is a reference into the manifest's vector, and the capture turns it into a
            // copy, as it does for the whole extension. The action therefore holds no reference
            // into the registry it may cause to change.
            pending_action = [extension, command](App& app) { run_command_action(app, extension, command); };
        }
        ImGui::PopID();
    }
    if (manifest.materials) {
        next();
        if (ImGui::Button(ui_text("Importer ses matériaux").c_str())) {
            pending_action = [extension](App& app) { import_extension_materials(app, extension); };
        }
    }
    for (std::size_t i = 0; i < manifest.decor.size(); ++i) {
        next();
        const DecorDef& decor = manifest.decor[i];
        // The index keeps two decor objects of the same name from sharing one button identity.
        ImGui::PushID(static_cast<int>(i));
        const std::string label = fill_placeholders("🌿 {}", {extension_text(table, decor.name)});
        if (ImGui::Button(interface_text(label).c_str())) {
            pending_action = [decor, extension](App& app) { place_extension_decor(app, decor, extension); };
        }
        hover_hint("Poser cet objet de décor");
        ImGui::PopID();
    }
    ImGui::EndDisabled();

    next();
    if (ImGui::Button(ui_text("Créer un paquet .qdext…").c_str())) {
        FileDialogOptions options;
        set_dialog_start_folder(options, DialogKind::Extensions);
        // The suggested name comes from the manifest's id, so "etagere-murale" proposes
        // "etagere-murale.qdext".
        options.file_name = manifest.id + ".qdext";
        options.filters.push_back({translated("Extension Corvalinde"), {"qdext"}});
        // The target is asked for during the frame, and only the writing is deferred. A cancelled
        // dialog leaves `pending_action` as it was.
        if (const auto target = pick_path(FileDialogMode::SaveFile, options)) {
            remember_folder(DialogKind::Extensions, *target);
            pending_action = [folder = extension.dir, target = *target](App& app) {
                create_extension_package(app, folder, target);
            };
        }
    }
    hover_hint("Fichier unique à partager");

    next();
    // Keyed by the folder: two folders copied by hand may hold the same id,
    // and only the row clicked may ask and go.
    const std::string folder = extension.dir.filename().string();
    // An empty optional equals no folder, so the plain button shows first. Its click stores this
    // row's folder, and the next frame draws the confirmation and "Annuler" in its place. As one
    // value serves the whole list, asking in another row moves the confirmation there.
    if (uninstall_confirm == folder) {
        if (red_button(ui_text("Confirmer la désinstallation"))) {
            pending_action = [extensions, extension](App& app) {
                uninstall_extension_folder(app, extensions, extension);
            };
        }
        ImGui::SameLine();
        if (ImGui::Button(ui_text("Annuler").c_str())) uninstall_confirm.reset();
    } else if (red_button(ui_text("🗑 Désinstaller"))) {
        uninstall_confirm = folder;
    }
}

// The description stands between the header and the buttons, and an empty one takes no line. Row
// identity is the caller's business: labels such as "##actif" are the same in each row, so an id
// must be pushed around this call.
void installed_extension_row(const InstalledExtension& extension, const std::filesystem::path& extensions,
                             std::optional<std::string>& uninstall_confirm, ExtensionAction& pending_action) {
    installed_extension_header(extension, extensions, pending_action);
    if (!extension.manifest.description.empty()) {
        const ExtensionTranslations table = extensions_window_detail::translations_of(extension.manifest);
        const std::string description = interface_text(extension_text(table, extension.manifest.description));
        wrapped_within_view(description);
    }
    installed_extension_actions(extension, extensions, uninstall_confirm, pending_action);
}

// `installed` only changes the button's label: a first installation and a repeated one go through
// the same action with the same id.
void example_extension_row(std::string_view name, std::string_view description, bool installed,
                           const std::filesystem::path& extensions, const std::string& id,
                           ExtensionAction& pending_action) {
    strong_text(name);
    ImGui::SameLine();
    weak_text(description);
    ImGui::SameLine();
    if (ImGui::Button(ui_text(installed ? "Réinstaller" : "Installer").c_str())) {
        pending_action = [extensions, id](App& app) { install_example_action(app, extensions, id); };
    }
}

// Draws the installed extensions, then the registry's errors, then the built-in examples. It
// changes nothing in the registry itself, so the references taken in the loops stay valid until
// the end.
void extension_lists_ui(const ExtensionRegistry& registry, std::optional<std::string>& uninstall_confirm,
                        const std::filesystem::path& extensions, ExtensionAction& pending_action) {
    section_title(ui_text("Installées"));
    if (registry.entries.empty()) weak_text(ui_text("Aucune extension installée."));
    for (std::size_t i = 0; i < registry.entries.size(); ++i) {
        const InstalledExtension& extension = registry.entries[i];
        ImGui::PushID(static_cast<int>(i));
        begin_group_frame();
        installed_extension_row(extension, extensions, uninstall_confirm, pending_action);
        end_group_frame();
        ImGui::PopID();
    }
    // The examples' rows may make the list wider than what is seen: these
    // texts wrap at the visible edge.
    for (const std::string& error : registry.errors) {
        coloured_within_view(to_imgui_color(signal_orange), fill_placeholders("⚠ {}", {error}));
    }
    ImGui::Dummy(ImVec2(0, 6));
    section_title(ui_text("Exemples fournis"));
    const std::vector<BuiltinExample> examples = builtin_examples();
    for (std::size_t i = 0; i < examples.size(); ++i) {
        const BuiltinExample& example = examples[i];
        // An example counts as installed as soon as an entry has its id, whatever that entry's
        // folder and whether or not it is enabled.
        const bool installed = std::any_of(registry.entries.begin(), registry.entries.end(),
                                           [&](const InstalledExtension& e) { return e.manifest.id == example.id; });
        std::string name;
        std::string description;
        // The example's name and description are read from its own extension.json among its
        // embedded files. When that manifest can't be read both stay empty, but the row and its
        // button are still drawn, since installing needs only the id.
        for (const auto& [file, text] : example.files) {
            if (file != "extension.json") continue;
            if (const auto manifest = read_manifest(text)) {
                const ExtensionTranslations table = extensions_window_detail::translations_of(*manifest);
                name = extension_text(table, manifest->name);
                description = extension_text(table, manifest->description);
            }
        }
        // Installed rows take ids from 0 and examples from 1000, in the same scope. The two ranges
        // stay apart for up to 1000 installed entries.
        ImGui::PushID(static_cast<int>(1000 + i));
        example_extension_row(name, description, installed, extensions, example.id, pending_action);
        ImGui::PopID();
    }
}

void extension_log_ui(const std::vector<std::string>& lines) {
    ImGui::PushFont(ui_font(FontFamily::Monospace, ImGui::GetFontSize()));
    // Unformatted output prints a "%" in a log line as it stands instead of reading it as a
    // format.
    for (const std::string& line : lines) ImGui::TextUnformatted(line.c_str());
    ImGui::PopFont();
}

// Both install buttons lead to extension_preview, one with a package and the other with a manifest
// file. The new form is the exception to the deferred actions: it is set at once, as the lists
// don't use it, and it replaces a form already open.
void extensions_toolbar(std::optional<ExtensionForm>& form, ExtensionAction& pending_action) {
    using namespace extensions_window_detail;
    if (flowing_button("📦 Installer une extension (.qdext)…", true)) {
        if (const auto path = open_dialog(translated("Extension Corvalinde"), {"qdext", "gwext"})) {
            remember_folder(DialogKind::Extensions, *path);
            pending_action = [path = *path](App& app) { extension_preview(app, path); };
        }
    }
    if (flowing_button("📂 Installer depuis un dossier…", false)) {
        // A file is chosen rather than a folder, so the path passed on is that of the JSON file
        // itself. The filter's first text is only its displayed name: another .json file can be
        // picked too.
        if (const auto path = open_dialog("extension.json", {"json"})) {
            remember_folder(DialogKind::Extensions, *path);
            pending_action = [path = *path](App& app) { extension_preview(app, path); };
        }
    }
    hover_hint("Choisissez le fichier extension.json du dossier");
    if (flowing_button("✚ Nouvelle extension…", false)) form = new_extension_form();
    hover_hint("Nom, icône, paramètres et script, puis paquet .qdext contrôlé et installé");
    if (flowing_button("Créer une extension…", false)) {
        FileDialogOptions options;
        set_dialog_start_folder(options, DialogKind::Extensions);
        if (const auto folder = pick_folder(options)) {
            remember_folder(DialogKind::Extensions, *folder);
            pending_action = [folder = *folder](App& app) { write_extension_template(app, folder); };
        }
    }
    hover_hint("Écrit un modèle commenté (extension.json, script, mode d'emploi) dans le dossier choisi");
    // The cast drops the result on purpose: a folder that fails to open is not reported here.
    if (flowing_button("Ouvrir le dossier des extensions", false)) (void)open_folder_in_explorer(extensions_dir());
    if (flowing_button("⟳ Actualiser", false)) pending_action = [](App& app) { reload_registry_action(app); };
}

void extension_log_header(std::vector<std::string>& log) {
    strong_text(ui_text("Journal"));
    ImGui::SameLine();
    // Clearing takes effect at once. This is possible because the header is drawn before the log's
    // lines, which then show an empty log in the same frame.
    if (ImGui::SmallButton(ui_text("Effacer").c_str())) log.clear();
}

// The order matters for the layout: the introduction and toolbar come first, and the heights of
// the lists and the log are computed from the room they leave.
void extensions_window_body(ExtensionsState& state, const std::filesystem::path& extensions,
                            ExtensionAction& pending_action) {
    weak_wrapped(ui_text(
        "Les extensions ajoutent des commandes, des matériaux et des objets 3D. Leurs scripts agissent sur le projet "
        "ouvert avec les mêmes commandes que l'assistant IA, dans un bac à sable : aucun accès aux fichiers ni au "
        "réseau, au plus 10 s par commande (bouton Arrêter), et Ctrl+Z annule chaque exécution."));
    ImGui::Dummy(ImVec2(0, 4));
    extensions_toolbar(state.extension_form, pending_action);
    ImGui::Separator();
    // The log takes a quarter of the room below the toolbar, between three
    // lines and 110 points, and the lists the rest (beside the log's header):
    // in a short window the lists are then more than a strip.
    const float below_toolbar = ImGui::GetContentRegionAvail().y;
    const float log_header = ImGui::GetFrameHeightWithSpacing() + 2 * ImGui::GetStyle().ItemSpacing.y;
    // With lines of 17 points, the lower bound is 51: a room of 600 gives 110, one of 300 gives
    // 75, and one of 160 gives 51 instead of 40.
    const float log_room = std::clamp(below_toolbar / 4, 3 * ImGui::GetTextLineHeightWithSpacing(), 110.0f);
    // The floor of 120 points wins in a short window. With 200 points of room, a header of 30 and
    // a log of 51, the lists would get 119 and are given 120, the log below taking what is left.
    const float lists_height = std::max(below_toolbar - log_header - log_room, 120.0f);
    if (ImGui::BeginChild("##listes_extensions", ImVec2(0, lists_height), false,
                          ImGuiWindowFlags_HorizontalScrollbar)) {
        extension_lists_ui(state.registry, state.uninstall_confirm, extensions, pending_action);
    }
    // EndChild is due even when BeginChild returns false, unlike the menus, combos and tables,
    // which are ended only when they were opened.
    ImGui::EndChild();
    ImGui::Separator();
    extension_log_header(state.extension_log);
    // The height is taken from what really remains, up to 110 points. The floor of 20 in the next
    // line also keeps the value positive, since ImGui reads a zero or negative child height as a
    // size relative to the remaining room.
    const float log_height = std::min(ImGui::GetContentRegionAvail().y, 110.0f);
    if (ImGui::BeginChild("##journal_extensions", ImVec2(0, std::max(log_height, 20.0f)), false,
                          ImGuiWindowFlags_HorizontalScrollbar)) {
        extension_log_ui(state.extension_log);
        // The view follows new lines only when it already stood at the bottom, within one point.
        // Someone who has scrolled up to read an older line isn't pulled back down.
        if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 1) ImGui::SetScrollHereY(1.0f);
    }
    ImGui::EndChild();
}

// Order to keep: load the registry if needed, draw, end the window, run the action, then apply the
// close box. An action stored in the frame where the window is closed still runs.
void draw_extensions_window(App& app) {
    ExtensionsState& state = extension_state(app);
    if (!state.extensions_window_open) return;
    // Loading waits for the first frame in which the window is open, and isn't repeated while the
    // registry is marked as loaded. The toolbar's refresh button is the way to ask for a new
    // reading.
    if (!state.registry.loaded) load_extensions(state.registry, extensions_dir());
    bool open = true;
    const std::filesystem::path extensions = extensions_dir();
    ExtensionAction pending_action;
    ImGui::SetNextWindowSize(ImVec2(760, 560), ImGuiCond_FirstUseEver);
    // The introduction, the toolbar, the lists and the log at their smallest.
    const ToolWindow window = tool_window(ui_text("Extensions") + "###fenetre_extensions", ImVec2(0, 480));
    if (begin_tool_window(window, &open)) extensions_window_body(state, extensions, pending_action);
    ImGui::End();
    // Must stay after the drawing: an action may reload or change the registry, which would
    // invalidate the entries the rows refer to. An empty closure means nothing was clicked.
    if (pending_action) pending_action(app);
    if (!open) state.extensions_window_open = false;
}

void form_header_fields(ExtensionForm& form) {
    // A table that isn't visible returns false and must not be ended, hence the early return
    // before EndTable.
    if (!ImGui::BeginTable("##champs_extension", 2, ImGuiTableFlags_SizingFixedFit)) return;
    // Each label is paired with a pointer to its member of the form, so the loop edits the form
    // directly. The pointers last only for this call.
    const std::pair<const char*, std::string*> rows[] = {
        {"Identifiant", &form.id},
        {"Nom", &form.name},
        {"Version", &form.version},
        {"Auteur", &form.author},
        {"Description", &form.description},
        {"Libellé de la commande", &form.command_label},
        {"Icône", &form.icon},
        {"Info-bulle", &form.tooltip},
    };
    for (const auto& [label, field] : rows) {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(ui_text(label).c_str());
        ImGui::TableNextColumn();
        ImGui::SetNextItemWidth(360);
        // The fields all bear the label "##champ", and the row's label tells them apart. The
        // untranslated text is used, so the identity doesn't depend on the interface language.
        ImGui::PushID(label);
        text_field("##champ", field);
        ImGui::PopID();
    }
    ImGui::EndTable();
}

// The type is kept as its name, and the stored name is also what the closed combo shows. A type
// outside the list would appear there with no choice marked as selected.
void param_type_combo(ParamDef& param, std::size_t row) {
    static constexpr const char* types[] = {"number", "integer", "text", "bool", "choice"};
    ImGui::PushID(static_cast<int>(row));
    ImGui::SetNextItemWidth(90);
    if (begin_combo("##type_parametre", param.type)) {
        for (const char* type : types) {
            if (selectable(type, param.type == type)) param.type = type;
        }
        ImGui::EndCombo();
    }
    ImGui::PopID();
}

void form_param_table(std::vector<ParamDef>& params) {
    // Removal is only noted in the loop and done after the table: erasing at once would shift the
    // following parameters and leave `param` referring to another one, or past the end.
    std::optional<std::size_t> remove_request;
    if (ImGui::BeginTable("##parametres_extension", 7, ImGuiTableFlags_SizingFixedFit)) {
        for (const char* heading : {"Identifiant", "Libellé", "Type", "Défaut", "Min", "Max"}) {
            ImGui::TableNextColumn();
            strong_text(ui_text(heading));
        }
        // The seventh heading is left empty, above the removal buttons.
        ImGui::TableNextColumn();
        for (std::size_t i = 0; i < params.size(); ++i) {
            ParamDef& param = params[i];
            ImGui::PushID(static_cast<int>(i));
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::SetNextItemWidth(90);
            text_field("##id", &param.id);
            ImGui::TableNextColumn();
            ImGui::SetNextItemWidth(110);
            text_field("##libelle", &param.label);
            ImGui::TableNextColumn();
            param_type_combo(param, i);
            ImGui::TableNextColumn();
            // The field's text is rebuilt from the stored value in each frame and written back
            // only on an edit, read according to the parameter's type. What is shown is thus the
            // value as it was understood, not the raw typing.
            std::string text = default_field_text(param.default_value);
            ImGui::SetNextItemWidth(60);
            if (text_field("##defaut", &text)) param.default_value = default_from_text(text, param.type);
            // Both bounds go through the same code by pointer, so the edit lands in the parameter
            // itself. Comparing the pointer with &param.min chooses the id that separates the two
            // "##borne" fields.
            for (auto* bound : {&param.min, &param.max}) {
                ImGui::TableNextColumn();
                ImGui::PushID(bound == &param.min ? "min" : "max");
                std::string bound_text = bound_field_text(*bound);
                ImGui::SetNextItemWidth(50);
                if (text_field("##borne", &bound_text)) *bound = bound_from_text(bound_text);
                ImGui::PopID();
            }
            ImGui::TableNextColumn();
            if (ImGui::Button(interface_text("🗑").c_str())) remove_request = i;
            hover_hint("Retirer ce paramètre");
            ImGui::PopID();
        }
        ImGui::EndTable();
    }
    if (remove_request && *remove_request < params.size()) {
        params.erase(params.begin() + static_cast<std::ptrdiff_t>(*remove_request));
    }
}

void extension_form_body(ExtensionForm& form, bool& build_requested) {
    form_header_fields(form);
    weak_wrapped(
        ui_text("Identifiant : lettres minuscules sans accent, chiffres, - et _ (ex. etagere-murale). Icône : "
                "un caractère (★, ⚙, 🗄…)."));
    section_title(ui_text("Paramètres demandés à l'utilisateur"));
    form_param_table(form.params);
    // Adding may move the vector's elements. It is done after the table, when no reference to a
    // parameter is held any more.
    if (ImGui::Button(ui_text("+ Ajouter un paramètre").c_str())) add_form_param(form.params);
    section_title(ui_text("Script (fonction run)"));
    weak_wrapped(
        ui_text("La fonction run(p) reçoit les paramètres (p.largeur…) et agit avec commande(\"nom_outil\", "
                "{ … }), comme l'assistant IA."));
    ImGui::PushFont(ui_font(FontFamily::Monospace, ImGui::GetFontSize()));
    text_field_multiline("##script_extension", &form.script,
                         ImVec2(-1, ImGui::GetTextLineHeight() * 14 + ImGui::GetStyle().FramePadding.y * 2),
                         ImGuiInputTextFlags_AllowTabInput);
    ImGui::PopFont();
    ImGui::Dummy(ImVec2(0, 6));
    // The click is only reported to the caller, which starts the build once the window is ended.
    build_requested = ImGui::Button(ui_text("📦 Créer le paquet .qdext…").c_str());
    hover_hint("Contrôle le manifeste et le script, enregistre le paquet puis l'installe");
}

void draw_extension_form(App& app) {
    ExtensionsState& state = extension_state(app);
    if (!state.extension_form) return;
    bool open = true;
    bool build_requested = false;
    ImGui::SetNextWindowSize(ImVec2(640, 600), ImGuiCond_FirstUseEver);
    ToolWindow window = tool_window(ui_text("Nouvelle extension") + "###nouvelle_extension");
    // Closing this window throws the form away with all that was typed, so Escape is kept from
    // doing it and the close box is left.
    window.closed_by_escape = false;
    if (begin_tool_window(window, &open)) {
        if (ImGui::BeginChild("##formulaire_extension")) extension_form_body(*state.extension_form, build_requested);
        ImGui::EndChild();
    }
    ImGui::End();
    // Closing comes before building: the form is destroyed and the function returns, so
    // complete_extension_form is never reached without a form.
    if (!open) {
        state.extension_form.reset();
        return;
    }
    if (build_requested) complete_extension_form(app);
}

}  // namespace vq
