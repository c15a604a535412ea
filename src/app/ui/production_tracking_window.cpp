/*
 * Shows how far the project's pieces have come through the production steps and lets the user tick
 * steps off. A frame draws the progress bars, then the filter and export row, then fetches the
 * cache again and lays out the shown pieces in a scrolling table. Clicks in the table are
 * collected as changes and applied together once it is drawn. Column widths are measured over the
 * whole shown list and kept until that list or the font changes.
 */
#include "app/ui/production_tracking_window.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "app/shell/folders.h"
#include "app/state/app.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/label_column.h"
#include "app/ui/text_field.h"
#include "app/ui/tool_window.h"
#include "app/ui/ui_text.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "materials/production_tracking.h"

namespace vq {

namespace production_tracking_window_detail {

// Gives the order of the step columns; together with the four text columns they must add up to the
// 8 columns the table is opened with.
constexpr ProductionStep steps[] = {ProductionStep::Cut, ProductionStep::Edged, ProductionStep::Machined,
                                    ProductionStep::Assembled};

// Halves round away from zero, so 562.5 shows as 563. Thickness does not pass through here, so
// that 0.8 does not become 1.
std::string whole(double v) { return format_number(std::round(v)); }

std::string dimensions(const TrackedPiece& piece) {
    return whole(piece.length) + " × " + whole(piece.width) + " × " + format_number(piece.thickness);
}

// The tracking window's column widths, kept while its shown pieces and the
// font stay the same.
struct KeptWidths {
    std::optional<std::uint64_t> shown_made;
    const ImFont* font = nullptr;
    float font_size = 0;
    TrackingTextWidths widths{};
};

}  // namespace production_tracking_window_detail

void production_step_progress(ProductionStep step, std::size_t done, std::size_t total) {
    using namespace production_tracking_window_detail;
    // The bars stand in one column, 80 points in or after the longest step
    // name of the language shown.
    std::string_view names[std::size(steps)];
    for (std::size_t i = 0; i < std::size(steps); ++i) names[i] = production_step_name(steps[i]);
    label_before_field(production_step_name(step), std::max(80.0f, label_column_width(names)));
    // A total of 0 gives an empty bar instead of a division by zero, and the fill is capped at a
    // full one: 3 of 4 gives 0.75.
    const float fill = total == 0 ? 0.0f : std::min(1.0f, static_cast<float>(done) / static_cast<float>(total));
    const std::string text = std::to_string(done) + " / " + std::to_string(total);
    ImGui::ProgressBar(fill, ImVec2(260, 0), text.c_str());
}

void tracking_filter_export_row(App& app) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text("Filtre :").c_str());
    ImGui::SameLine();
    ImGui::SetNextItemWidth(160);
    text_field("##tracking_filter", &app.tracking_filter);
    ImGui::SameLine();
    if (ImGui::Button(interface_text(ui_text("Exporter le suivi (CSV)…")).c_str())) {
        const FileDialogOptions options = default_export_path(app.project.name, ui_text("Suivi de fabrication"), "csv");
        // Cancelling the dialog gives no path; then no folder is remembered and no file written.
        if (const std::optional<std::filesystem::path> path = pick_save_path(options)) {
            remember_folder(DialogKind::Exports, *path);
            export_tracking_csv(app, *path);
        }
    }
}

// The result is indexed by column: code, cabinet, name, dimensions. Measuring visits every shown
// piece, so the window keeps the result instead of calling this each frame.
TrackingTextWidths tracking_text_widths(std::span<const TrackedPiece> shown) {
    TrackingTextWidths widths{};
    const auto widen = [](float& width, const std::string& text) {
        width = std::max(width, ImGui::CalcTextSize(text.c_str()).x);
    };
    // The codes are drawn in the monospace font and must be measured in it, or their column would
    // come out the wrong width.
    ImGui::PushFont(ui_font(FontFamily::Monospace, ImGui::GetFontSize()));
    for (const TrackedPiece& piece : shown) widen(widths[0], piece.code);
    ImGui::PopFont();
    for (const TrackedPiece& piece : shown) {
        widen(widths[1], piece.cabinet);
        widen(widths[2], piece.name);
        widen(widths[3], production_tracking_window_detail::dimensions(piece));
    }
    return widths;
}

void tracking_table_rows(std::span<const TrackedPiece> shown, const TrackingTextWidths& widths,
                         std::vector<TrackingChange>& changes) {
    namespace d = production_tracking_window_detail;
    ImGui::TableNextRow();
    std::size_t column = 0;
    for (const std::string_view title : {"Code", "Meuble", "Pièce", "Dimensions"}) {
        ImGui::TableNextColumn();
        // The columns fit every shown row, also those out of sight, which
        // are not laid out.
        const float left = ImGui::GetCursorScreenPos().x;
        strong_text(ui_text(title));
        ImGuiWindow* window = ImGui::GetCurrentWindow();
        // Pushing the cell's furthest drawn position out to the kept width makes the table fit the
        // column to it without drawing anything. Both values are screen coordinates. The four
        // titles must stay in the order of the widths.
        window->DC.CursorMaxPos.x = std::max(window->DC.CursorMaxPos.x, left + widths[column++]);
    }
    for (const ProductionStep step : d::steps) {
        ImGui::TableNextColumn();
        ImGui::PushID(static_cast<int>(step));
        if (ImGui::SmallButton(ui_text(production_step_name(step)).c_str())) {
            // Covers the shown pieces only, so the filter limits what a header click changes.
            const std::vector<TrackingChange> all = header_step_changes(shown, step);
            changes.insert(changes.end(), all.begin(), all.end());
        }
        hover_text(ui_text("Cocher ou décocher toutes les pièces affichées"));
        ImGui::PopID();
    }
    ImFont* mono = ui_font(FontFamily::Monospace, ImGui::GetFontSize());
    // Only the rows in sight are laid out: a large project has thousands.
    ImGuiListClipper clipper;
    // The clipper takes the height of one row for the others, so the rows have to stay equally
    // high.
    clipper.Begin(static_cast<int>(shown.size()));
    while (clipper.Step()) {
        for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
            const std::size_t i = static_cast<std::size_t>(row);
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
            ImGui::TextUnformatted(d::dimensions(piece).c_str());
            for (const ProductionStep step : d::steps) {
                ImGui::TableNextColumn();
                // A copy: the checkbox flips it and the change carries the wanted state, while the
                // piece stays as it is until the changes are applied.
                bool done = step_done(piece.state, step);
                ImGui::PushID(static_cast<int>(step));
                if (ImGui::Checkbox("##step", &done)) changes.push_back({piece.code, step, done});
                hover_text(translate_and_fill("{} : {}", {piece.code, ui_text(production_step_name(step))}));
                ImGui::PopID();
            }
            ImGui::PopID();
        }
    }
}

void piece_tracking_grid(std::span<const TrackedPiece> shown, const TrackingTextWidths& widths,
                         std::vector<TrackingChange>& changes) {
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(4, 1));
    // A table squeezes its columns into the width it is given, the step
    // boxes over one another in a narrow window: it is given the width its
    // columns took at their own widths the frame before, and the area
    // around it scrolls sideways.
    const char* name = "##piece_tracking";
    // Must run under the same id stack as BeginTable to find the same table. On the first frame
    // there is none and the width falls back to 0, meaning the space available. Later, columns
    // needing 900 points where 760 are free get 900, and columns needing 700 get 0 again.
    const ImGuiTable* last = ImGui::TableFindByID(ImGui::GetID(name));
    const float natural = last != nullptr ? last->ColumnsAutoFitWidth : 0;
    const float width = natural > ImGui::GetContentRegionAvail().x ? natural : 0;
    if (ImGui::BeginTable(name, 8, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit, ImVec2(width, 0))) {
        tracking_table_rows(shown, widths, changes);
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
    const TrackedPiecesCache& cache = tracked_pieces(app, app.tracking_pieces);
    static d::KeptWidths kept;
    // Also true on the first frame, when no font is recorded yet.
    if (kept.shown_made != cache.shown_made || kept.font != ImGui::GetFont() || kept.font_size != ImGui::GetFontSize()) {
        kept = {cache.shown_made, ImGui::GetFont(), ImGui::GetFontSize(), tracking_text_widths(cache.shown)};
    }
    // Gathered first and applied after the table, because the rows read the cached list while they
    // are drawn.
    std::vector<TrackingChange> changes;
    if (ImGui::BeginChild("##tracking_pieces", ImVec2(0, 0), false, ImGuiWindowFlags_HorizontalScrollbar)) {
        piece_tracking_grid(cache.shown, kept.widths, changes);
    }
    // Required whatever BeginChild returned, unlike EndTable.
    ImGui::EndChild();
    apply_tracking_changes(app, changes);
}

void show_production_tracking_window(App& app) {
    if (!app.show_tracking) return;
    ImGui::SetNextWindowSize(ImVec2(780, 560), ImGuiCond_FirstUseEver);
    // The part after ### is the window's identity, so its size and position survive a change of
    // language in the title.
    if (begin_tool_window(tool_window(ui_text("Suivi de fabrication") + "###tracking_window"), &app.show_tracking)) {
        production_tracking_window(app);
    }
    ImGui::End();
}

}  // namespace vq
