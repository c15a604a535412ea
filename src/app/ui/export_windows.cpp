#include "app/ui/export_windows.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <optional>
#include <string>

#include "app/state/app.h"
#include "app/state/export_commands.h"
#include "app/ui/documents_widgets.h"
#include "app/ui/flow_row.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/overflow_row.h"
#include "app/ui/text_field.h"
#include "app/ui/tool_window.h"
#include "app/ui/window_order.h"
#include "export/csv/cut_list_templates.h"
#include "export/machining/manual_checklist.h"
#include "platform/shell_open.h"

namespace vq {

namespace export_windows_detail {

void print_window(App& app) {
    DocumentsUiState& state = documents_ui_state();
    const UserLevel level = app.settings.niveau;
    bool requested = false;
    if (begin_tool_window(tool_window(ui_text("Imprimer") + "###print_window"), &app.print_window_open,
                          ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::TextUnformatted(ui_text("Document à imprimer :").c_str());
        if (level != UserLevel::Pro && state.print_choice == ProductionDocument::DetailedQuote) {
            state.print_choice = ProductionDocument::WorkshopFile;
        }
        for (const ProductionDocument document : offered_production_documents(level)) {
            const std::string label = document_kind_label(document);
            if (ImGui::RadioButton(label.c_str(), state.print_choice == document)) state.print_choice = document;
        }
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 360);
        ImGui::TextWrapped("%s", ui_text("Le PDF est enregistré dans le dossier Exports du projet, puis envoyé à "
                                         "l'imprimante par défaut.")
                                     .c_str());
        ImGui::PopTextWrapPos();
        requested = ImGui::Button(ui_text("Imprimer").c_str());
    }
    ImGui::End();
    if (requested) print_production_document(app, state.print_choice);
}

// The last export's row, its buttons going on to the next line where they
// would run past `line_end` (screen x).
void path_row(App& app, float line_end) {
    if (!app.last_export) return;
    const std::filesystem::path path = app.last_export->path;
    std::string shown = path.string();
    // A view narrower than the field holds it whole, the path scrolling
    // within it.
    ImGui::SetNextItemWidth(std::clamp(line_end - ImGui::GetCursorScreenPos().x, 1.0f, 360.0f));
    text_field("##last_export_path", &shown, ImGuiInputTextFlags_ReadOnly);
    hover_text(ui_text("Chemin complet : sélectionnez-le pour le copier."));
    const std::string copy = ui_text("Copier le chemin");
    next_in_flow(button_piece_width(copy), line_end);
    if (ImGui::Button(copy.c_str())) {
        if (app.system_clipboard.set) {
            app.system_clipboard.set(path.string());
        } else {
            ImGui::SetClipboardText(path.c_str());
        }
    }
    std::error_code error;
    const bool file = std::filesystem::is_regular_file(path, error);
    const std::string folder = ui_text("Ouvrir le dossier");
    next_in_flow(button_piece_width(folder), line_end);
    if (ImGui::Button(folder.c_str())) open_folder_in_explorer(file ? path.parent_path() : path);
    if (file) {
        const std::string open = ui_text("Ouvrir le fichier");
        next_in_flow(button_piece_width(open), line_end);
        if (ImGui::Button(open.c_str())) open_with_desktop(path.string());
    }
}

constexpr const char* export_notice_name = "##export_notice";

void export_notice(App& app) {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(
        ImVec2(viewport->WorkPos.x + viewport->WorkSize.x - 16, viewport->WorkPos.y + viewport->WorkSize.y - 110),
        ImGuiCond_Always, ImVec2(1, 1));
    ImGui::SetNextWindowSizeConstraints(ImVec2(520, 0), ImVec2(FLT_MAX, FLT_MAX));
    bool close = false;
    if (ImGui::Begin(export_notice_name, nullptr,
                     ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_AlwaysAutoResize |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing)) {
        strong_text(ui_text("Export terminé"));
        ImGui::SameLine();
        close = ImGui::Button(interface_text("✕").c_str());
        hover_text(ui_text("Fermer"));
        // Sized to its row, the panel may grow leftwards up to the screen's
        // edge: its row only wraps where it would run past it.
        const float row_width = viewport->WorkSize.x - 16 - 2 * ImGui::GetStyle().WindowPadding.x;
        path_row(app, ImGui::GetCursorScreenPos().x + row_width);
    }
    // Never focused when it appears, so as not to take the keys from the
    // window being typed in, it would stay under a tool window focused after
    // it, such as the hand operations' window whose list it has just written.
    stand_under_popups(ImGui::GetCurrentWindow());
    ImGui::End();
    if (close && app.last_export) app.last_export->time.reset();
}

void hand_operations_window(App& app) {
    bool open = true;
    HandOperationsAnswer answer = HandOperationsAnswer::None;
    ImGui::SetNextWindowSize(ImVec2(720, 0), ImGuiCond_Appearing);
    if (begin_tool_window(tool_window(ui_text("Usinages à faire à la main") + "###hand_operations_window"), &open)) {
        strong_text(ui_text("Usinages à faire à la main"));
        ImGui::TextWrapped(
            "%s", ui_text("Le DXF ne fait que repérer ces usinages, sur le calque ONGLET. Les pièces sortiront "
                          "sans eux : prévoyez-les à l'atelier.")
                      .c_str());
        ImGui::BeginChild("##hand_operations", ImVec2(0, 240), true);
        // Each note wraps at the area's edge: what is to be done by hand
        // comes at the end of its line.
        ImGui::PushTextWrapPos(0);
        for (const ManualOperation& operation : *app.pending_hand_operations) {
            ImGui::TextUnformatted(manual_operation_line(operation).c_str());
        }
        ImGui::PopTextWrapPos();
        ImGui::EndChild();
        if (ImGui::Button(ui_text("Annuler").c_str())) answer = HandOperationsAnswer::Cancel;
        ImGui::SameLine();
        if (ImGui::Button(interface_text(ui_text("Exporter quand même…")).c_str()))
            answer = HandOperationsAnswer::ExportAnyway;
        ImGui::SameLine();
        if (ImGui::Button(interface_text(ui_text("Exporter la liste (PDF)…")).c_str()))
            answer = HandOperationsAnswer::ExportList;
    }
    ImGui::End();
    if (!open) answer = HandOperationsAnswer::Cancel;
    answer_hand_operations(app, answer);
}

}  // namespace export_windows_detail

void last_export_row(App& app) { export_windows_detail::path_row(app, ImGui::GetContentRegionMaxAbs().x); }

std::optional<float> export_notice_top() {
    const ImGuiWindow* notice = ImGui::FindWindowByName(export_windows_detail::export_notice_name);
    if (notice == nullptr || !notice->WasActive || notice->Hidden) return std::nullopt;
    return notice->Pos.y;
}

bool export_notice_due(const App& app, double now) {
    return app.last_export && app.last_export->time && now - *app.last_export->time <= 10.0;
}

void show_export_windows(App& app, double now) {
    namespace d = export_windows_detail;
    DocumentsUiState& state = documents_ui_state();
    // The working choices belong to the open project.
    if (app.documents_projects_opened != app.projects_opened) {
        app.documents_projects_opened = app.projects_opened;
        app.csv_options = CsvOptions{};
        app.ascii_template = default_ascii_template();
        app.per_material_template = default_per_material_template();
        app.erp_template = default_erp_template();
        app.pending_hand_operations.reset();
        app.last_export.reset();
        app.export_message.clear();
        state.seen_export_message.clear();
    }
    // A new message is a notice, unless the export-finished notice shows it.
    if (app.export_message != state.seen_export_message) {
        state.seen_export_message = app.export_message;
        const bool just_written = app.last_export && app.last_export->time && now - *app.last_export->time <= 1.0;
        if (!app.export_message.empty() && !just_written) {
            notify(app, app.export_message, export_message_kind(app));
        }
    }
    if (app.print_window_open) d::print_window(app);
    if (app.pending_hand_operations) d::hand_operations_window(app);
    if (app.last_export && app.last_export->time) {
        if (export_notice_due(app, now)) {
            d::export_notice(app);
        } else {
            app.last_export->time.reset();
        }
    }
}

}  // namespace vq
