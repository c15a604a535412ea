#include "app/ui/production_tracking_window.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>

#include "app/shell/folders.h"
#include "app/state/app.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/label_column.h"
#include "app/ui/tool_window.h"
#include "app/ui/ui_text.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "materials/production_tracking.h"

namespace vq {

namespace production_tracking_window_detail {

constexpr ProductionStep steps[] = {ProductionStep::Cut, ProductionStep::Edged, ProductionStep::Machined,
                                    ProductionStep::Assembled};

std::string whole(double v) { return format_number(std::round(v)); }

}  // namespace production_tracking_window_detail

void production_step_progress(ProductionStep step, std::size_t done, std::size_t total) {
    using namespace production_tracking_window_detail;
    // The bars stand in one column, 80 points in or after the longest step
    // name of the language shown.
    std::string_view names[std::size(steps)];
    for (std::size_t i = 0; i < std::size(steps); ++i) names[i] = production_step_name(steps[i]);
    label_before_field(production_step_name(step), std::max(80.0f, label_column_width(names)));
    const float fill = total == 0 ? 0.0f : std::min(1.0f, static_cast<float>(done) / static_cast<float>(total));
    const std::string text = std::to_string(done) + " / " + std::to_string(total);
    ImGui::ProgressBar(fill, ImVec2(260, 0), text.c_str());
}

void tracking_filter_export_row(App& app) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text("Filtre :").c_str());
    ImGui::SameLine();
    ImGui::SetNextItemWidth(160);
    ImGui::InputText("##tracking_filter", &app.tracking_filter);
    ImGui::SameLine();
    if (ImGui::Button(interface_text(ui_text("Exporter le suivi (CSV)…")).c_str())) {
        const FileDialogOptions options = default_export_path(app.project.name, ui_text("Suivi de fabrication"), "csv");
        if (const std::optional<std::filesystem::path> path = pick_save_path(options)) {
            remember_folder(DialogKind::Exports, *path);
            export_tracking_csv(app, *path);
        }
    }
}

void tracking_table_rows(std::span<const TrackedPiece> shown, std::vector<TrackingChange>& changes) {
    namespace d = production_tracking_window_detail;
    ImGui::TableNextRow();
    for (const std::string_view title : {"Code", "Meuble", "Pièce", "Dimensions"}) {
        ImGui::TableNextColumn();
        strong_text(ui_text(title));
    }
    for (const ProductionStep step : d::steps) {
        ImGui::TableNextColumn();
        ImGui::PushID(static_cast<int>(step));
        if (ImGui::SmallButton(ui_text(production_step_name(step)).c_str())) {
            const std::vector<TrackingChange> all = header_step_changes(shown, step);
            changes.insert(changes.end(), all.begin(), all.end());
        }
        hover_text(ui_text("Cocher ou décocher toutes les pièces affichées"));
        ImGui::PopID();
    }
    ImFont* mono = ui_font(FontFamily::Monospace, ImGui::GetFontSize());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const TrackedPiece& piece = shown[i];
        ImGui::PushID(static_cast<int>(i));
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::PushFont(mono);
        ImGui::TextUnformatted(piece.code.c_str());
        ImGui::PopFont();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(piece.cabinet.c_str());
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(piece.name.c_str());
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(
            (d::whole(piece.length) + " × " + d::whole(piece.width) + " × " + format_number(piece.thickness)).c_str());
        for (const ProductionStep step : d::steps) {
            ImGui::TableNextColumn();
            bool done = step_done(piece.state, step);
            ImGui::PushID(static_cast<int>(step));
            if (ImGui::Checkbox("##step", &done)) changes.push_back({piece.code, step, done});
            hover_text(translate_and_fill("{} : {}", {piece.code, ui_text(production_step_name(step))}));
            ImGui::PopID();
        }
        ImGui::PopID();
    }
}

void piece_tracking_grid(std::span<const TrackedPiece> shown, std::vector<TrackingChange>& changes) {
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(4, 1));
    if (ImGui::BeginTable("##piece_tracking", 8, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit)) {
        tracking_table_rows(shown, changes);
        ImGui::EndTable();
    }
    ImGui::PopStyleVar();
}

void production_tracking_window(App& app) {
    namespace d = production_tracking_window_detail;
    // The counts are over every piece, whatever the filter.
    for (const StepProgress& progress : tracked_pieces(app, app.tracking_pieces).progress) {
        production_step_progress(progress.step, progress.done, progress.total);
    }
    tracking_filter_export_row(app);
    // Taken after the filter field, so that a typed filter shows at once.
    const std::vector<TrackedPiece>& shown = tracked_pieces(app, app.tracking_pieces).shown;
    std::vector<TrackingChange> changes;
    if (ImGui::BeginChild("##tracking_pieces", ImVec2(0, 0), false, ImGuiWindowFlags_HorizontalScrollbar)) {
        piece_tracking_grid(shown, changes);
    }
    ImGui::EndChild();
    apply_tracking_changes(app, changes);
}

void show_production_tracking_window(App& app) {
    if (!app.show_tracking) return;
    ImGui::SetNextWindowSize(ImVec2(780, 560), ImGuiCond_FirstUseEver);
    if (begin_tool_window(tool_window(ui_text("Suivi de fabrication")), &app.show_tracking)) {
        production_tracking_window(app);
    }
    ImGui::End();
}

}  // namespace vq
