#include "app/ui/materials_import.h"

#include <imgui.h>
#include <imgui_internal.h>

#include "app/shell/folders.h"
#include "app/state/app.h"
#include "app/ui/materials_widgets.h"
#include "app/ui/materials_window.h"
#include "app/ui/number_field.h"
#include "i18n/placeholders.h"
#include "materials/materials_csv.h"
#include "model/currency_code.h"
#include "platform/dialogs.h"

namespace vq {

namespace materials_import_detail {

std::optional<std::filesystem::path> library_dialog(FileDialogMode mode, FileFilter filter, std::string file_name) {
    FileDialogOptions options;
    options.filters = {std::move(filter)};
    options.file_name = std::move(file_name);
    set_dialog_start_folder(options, DialogKind::Libraries);
    std::optional<std::filesystem::path> path = pick_path(mode, options);
    if (path) remember_folder(DialogKind::Libraries, *path);
    return path;
}

void menu_hover(std::string_view french) {
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", ui_text(french).c_str());
}

void library_import_export_menu(App& app, MaterialsWindowState& state) {
    const MaterialLibrary& library = app.project.library;
    const FileFilter qdlib{ui_text("Bibliothèque Corvalinde"), {"qdlib"}};
    const FileFilter csv{"CSV", {"csv"}};
    if (ImGui::MenuItem(ui_text("Exporter la bibliothèque complète (.qdlib)…").c_str())) {
        if (auto path = library_dialog(FileDialogMode::SaveFile, qdlib, "bibliotheque.qdlib")) {
            state.message = export_library(library, app.project.name, true, *path);
        }
    }
    menu_hover("Panneaux, chants, quincaillerie et tarifs d'usinage");
    if (ImGui::MenuItem(ui_text("Exporter seulement les matériaux (.qdlib)…").c_str())) {
        if (auto path = library_dialog(FileDialogMode::SaveFile, qdlib, "materiaux.qdlib")) {
            state.message = export_library(library, app.project.name, false, *path);
        }
    }
    menu_hover("Panneaux et chants, sans la quincaillerie");
    if (ImGui::MenuItem(ui_text("Exporter les panneaux (tableur CSV)…").c_str())) {
        if (auto path = library_dialog(FileDialogMode::SaveFile, csv, "panneaux.csv")) {
            state.message = export_panels_csv(library, *path);
        }
    }
    if (ImGui::MenuItem(ui_text("Exporter les chants (tableur CSV)…").c_str())) {
        if (auto path = library_dialog(FileDialogMode::SaveFile, csv, "chants.csv")) {
            state.message = export_edge_bands_csv(library, *path);
        }
    }
    ImGui::Separator();
    if (ImGui::MenuItem(ui_text("Importer une bibliothèque (.qdlib)…").c_str())) {
        if (auto path = library_dialog(FileDialogMode::OpenFile, {ui_text("Bibliothèque Corvalinde"), {"qdlib", "gwlib"}}, {})) {
            open_library_preview(state, library.pricing.currency, *path);
        }
    }
    const FileFilter csv_in{"CSV", {"csv", "txt"}};
    if (ImGui::MenuItem(ui_text("Importer des panneaux (tableur CSV)…").c_str())) {
        if (auto path = library_dialog(FileDialogMode::OpenFile, csv_in, {})) open_csv_preview(state, library, *path, false);
    }
    menu_hover("Colonnes : name, kind, thickness_mm, price_per_m2… (voir l'export)");
    if (ImGui::MenuItem(ui_text("Importer des chants (tableur CSV)…").c_str())) {
        if (auto path = library_dialog(FileDialogMode::OpenFile, csv_in, {})) open_csv_preview(state, library, *path, true);
    }
}

}  // namespace materials_import_detail

void open_library_preview(MaterialsWindowState& state, Currency project_currency, const std::filesystem::path& path) {
    std::expected<OpenedImport, std::string> opened = open_library_for_import(project_currency, path);
    if (!opened) {
        state.message = opened.error();
        return;
    }
    state.import_preview = std::move(opened->preview);
    ++state.import_previews_opened;
    state.message = opened->corrections.value_or(std::string());
}

void open_csv_preview(MaterialsWindowState& state, const MaterialLibrary& library, const std::filesystem::path& path,
                      bool edges) {
    std::expected<std::string, std::string> text = read_csv_text(path);
    if (!text) {
        state.message = text.error();
        return;
    }
    std::vector<PanelMaterial> panels;
    std::vector<EdgeMaterial> bands;
    std::vector<std::string> messages;
    if (edges) {
        EdgeCsvImport read = import_edge_bands_csv(*text);
        bands = std::move(read.edges);
        messages = std::move(read.messages);
    } else {
        PanelCsvImport read = import_panels_csv(*text);
        panels = std::move(read.panels);
        messages = std::move(read.messages);
    }
    if (panels.empty() && bands.empty()) {
        state.message = messages.empty() ? ui_text(edges ? "Aucun chant trouvé." : "Aucun panneau trouvé.") : messages.front();
        return;
    }
    state.import_preview = csv_import_preview(library, file_display_name(path), std::move(panels), std::move(bands));
    ++state.import_previews_opened;
    state.message = skipped_lines_message(messages);
}

void import_export_button(App& app, MaterialsWindowState& state) {
    if (app.pending_library_import) {
        const std::filesystem::path path = std::move(*app.pending_library_import);
        app.pending_library_import.reset();
        open_library_preview(state, app.project.library.pricing.currency, path);
    }
    if (ImGui::Button(ui_text("Importer / exporter").c_str())) ImGui::OpenPopup("import_export_menu");
    if (ImGui::BeginPopup("import_export_menu")) {
        materials_import_detail::library_import_export_menu(app, state);
        ImGui::EndPopup();
    }
}

void import_preview_panel(ImportPreview& preview, MaterialLibrary& library, std::string& message,
                          std::optional<UsageCache>& usage_cache, bool& imported, bool& cancelled,
                          std::uint64_t preview_number) {
    const LibraryFile& file = preview.file;
    const std::string title = file.name.empty() ? preview.file_name : file.name + " (" + preview.file_name + ")";
    strong_text(translate_and_fill("Importer « {} »", {title}));
    ImGui::TextUnformatted(translate_and_fill("{} panneau(x), {} chant(s) dans le fichier.",
                                              {std::to_string(file.panels.size()), std::to_string(file.edges.size())})
                               .c_str());
    const Currency project = library.pricing.currency;
    if (file.currency != project) {
        const std::string file_code(currency_code(file.currency));
        const std::string project_code(currency_code(project));
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(
            translate_and_fill("Prix du fichier en {} → projet en {} : 1 {} =", {file_code, project_code, file_code}).c_str());
        ImGui::SameLine();
        ImGui::SetNextItemWidth(110);
        // The field of this preview alone: a refusal typed into another's stays with it.
        ImGui::PushID(static_cast<int>(preview_number));
        const NumberFieldResponse rate =
            number_field("##import_rate", preview.rate, {ParameterKind::ExchangeRate, 0.0001, 10'000, 0.005, 0, 6, {}});
        ImGui::PopID();
        ImGui::SameLine();
        ImGui::TextUnformatted(project_code.c_str());
        // A refused rate's note takes its own room under the row: floating,
        // it would cover the choices below it.
        if (rate.refusal_below > 0) ImGui::Dummy(ImVec2(0, rate.refusal_below - ImGui::GetStyle().ItemSpacing.y));
    }
    if (ImGui::RadioButton(ui_text("Garder mes matériaux de même nom").c_str(), !preview.replace)) preview.replace = false;
    ImGui::SameLine();
    if (ImGui::RadioButton(ui_text("Remplacer ceux de même nom").c_str(), preview.replace)) preview.replace = true;
    if (file.hardware || file.machining) {
        // Keyed apart from the window's tab of the same name: one key for
        // two items sends Tab from the box back to the tab bar.
        if (file.hardware) ImGui::Checkbox((ui_text("Quincaillerie") + "##import_hardware").c_str(), &preview.hardware);
        if (file.hardware && file.machining) ImGui::SameLine();
        if (file.machining) {
            ImGui::Checkbox((ui_text("Tarifs d'usinage") + "##import_machining").c_str(), &preview.machining);
        }
    }
    const ImportCounts counts = preview_import_counts(library, preview);
    weak_text(translate_and_fill(
        "Résultat : {} panneau(x) ajouté(s), {} remplacé(s), {} ignoré(s) ; {} chant(s) ajouté(s), {} remplacé(s), {} "
        "ignoré(s).",
        {std::to_string(counts.panels_added), std::to_string(counts.panels_replaced), std::to_string(counts.panels_ignored),
         std::to_string(counts.edges_added), std::to_string(counts.edges_replaced), std::to_string(counts.edges_ignored)}));
    // The skipped lines, up to four of them, wrap to the window rather than run out of it.
    if (!message.empty()) coloured_wrapped(IM_COL32(200, 140, 40, 255), message);
    if (ImGui::Button(ui_text("Importer").c_str())) {
        const ImportCounts done = merge_import_preview(library, preview);
        message = translate_and_fill(
            "Import terminé : {} panneau(x) ajouté(s), {} remplacé(s), {} ignoré(s) ; {} chant(s) ajouté(s).",
            {std::to_string(done.panels_added), std::to_string(done.panels_replaced), std::to_string(done.panels_ignored),
             std::to_string(done.edges_added)});
        usage_cache.reset();
        imported = true;
    }
    ImGui::SameLine();
    if (ImGui::Button(ui_text("Annuler").c_str())) {
        message.clear();
        cancelled = true;
    }
}

}  // namespace vq
