/*
 * Keeps a built view of the cut list in the shared documents state and rebuilds it when the edit
 * count, the number of projects opened, the filter or the sort differs from what it was built
 * with. The header and the filter list change only the widths, the sort and the filter in that
 * state, so a new sort or filter reaches the rows in the next frame. Rows are drawn through a
 * clipper, and each cell is a fixed box, which keeps header and rows aligned. A click on a
 * designation is remembered while the rows are drawn and acted on after both scroll areas are
 * closed.
 */
#include "app/ui/cutlist_view.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "app/state/app.h"
#include "app/ui/documents_widgets.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/pointer_drag.h"
#include "app/ui/selection_rows.h"
#include "format/language.h"
#include "i18n/compound.h"
#include "i18n/context.h"

namespace vq {

namespace cutlist_view_detail {

// A title's place here is the column number used by CutListSort::column and by the widths, so a
// new or moved column must change place in row_cells as well.
constexpr std::array<std::string_view, 10> column_titles = {
    "Repère", "Désignation", "Matériau", "Qté", "Finie L × l", "Débit L × l", "Ép.", "Fil", "Chants", "Meuble"};
constexpr float row_height = 26;

// A text in a box of the column's width and the row's height.
void cell(std::string_view text, float width) {
    // The position is taken before the Dummy moves the cursor on. The Dummy is the item that a
    // hover test after the call refers to, since text painted into the draw list makes none.
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const std::string shown(text);
    ImGui::Dummy(ImVec2(width, row_height));
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const float y = start.y + (row_height - ImGui::GetTextLineHeight()) / 2;
    // The clip ends 4 points before the column does, so that a long text never touches the next
    // one; intersecting with the current clip keeps it inside the scroll area too.
    draw->PushClipRect(start, ImVec2(start.x + width - 4, start.y + row_height), true);
    draw->AddText(ImVec2(start.x + 2, y), ImGui::GetColorU32(ImGuiCol_Text), shown.c_str());
    draw->PopClipRect();
}

// Draws the ten cells in the order of the column titles. The caller must have set the horizontal
// item spacing to 0, or each SameLine would push the cells further from their titles. open_key is
// written only on a click, so it keeps its value over all other rows.
void row_cells(const CutListDisplayRow& row, const std::array<float, 10>& widths, std::optional<std::string>& open_key) {
    const Language language = current_language();
    cell(row.mark_text, widths[0]);
    ImGui::SameLine();
    cell(row.designation, widths[1]);
    if (ImGui::IsItemHovered()) {
        ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
        hover_text(ui_text("Ouvrir la fiche d'atelier de cette pièce"));
        if (ImGui::IsMouseClicked(ImGuiMouseButton_Left) && row.open_key) open_key = row.open_key;
    }
    ImGui::SameLine();
    cell(translate_compound(row.material, language), widths[2]);
    ImGui::SameLine();
    cell(row.quantity_text, widths[3]);
    ImGui::SameLine();
    cell(row.finished_text, widths[4]);
    ImGui::SameLine();
    cell(row.cut_text, widths[5]);
    if (row.recut_hint) hover_text(*row.recut_hint);
    ImGui::SameLine();
    cell(row.thickness_text, widths[6]);
    ImGui::SameLine();
    cell(row.grain_text, widths[7]);
    ImGui::SameLine();
    // The "Chants" cell: a dot per band colour, then the code.
    const ImVec2 start = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(widths[8], row_height));
    hover_text(row.edge_details);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    float x = start.x + 2;
    const float cy = start.y + row_height / 2;
    for (const std::uint32_t colour : row.edge_colours) {
        // The colour is packed as 0xRRGGBB: 0xC08040 gives 192, 128 and 64, drawn opaque.
        const ImU32 fill = IM_COL32(colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF, 255);
        draw->AddCircleFilled(ImVec2(x + 5, cy), 4.5f, fill);
        draw->AddCircle(ImVec2(x + 5, cy), 4.5f, ImGui::GetColorU32(ImGuiCol_Text), 0, 1.0f);
        x += 12;
    }
    // The code starts after the dots, 12 points for each: with three of them it stands at start.x
    // + 38, with none at start.x + 2.
    draw->AddText(ImVec2(x, cy - ImGui::GetTextLineHeight() / 2), ImGui::GetColorU32(ImGuiCol_Text), row.edge_code.c_str());
    ImGui::SameLine();
    cell(row.cabinet, widths[9]);
}

}  // namespace cutlist_view_detail

void cut_list_header(std::array<float, 10>& widths, CutListSort& sort, float height) {
    namespace d = cutlist_view_detail;
    // Without spacing, a title button of width - 6 and its handle of 6 points take exactly the
    // column's width: 94 + 6 for a column of 100.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, ImGui::GetStyle().ItemSpacing.y));
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (i > 0) ImGui::SameLine();
        // The narrow columns take the short words of the printed cut list, which fit their width.
        std::string title(translate_in_context("liste de débit", d::column_titles[i]));
        if (sort.column == i) title += sort.ascending ? " ↑" : " ↓";
        // The column number after ## is not shown; it keeps the ids apart when two titles
        // translate to the same word.
        title = interface_text(title) + "##column" + std::to_string(i);
        if (ImGui::Button(title.c_str(), ImVec2(std::max(widths[i] - 6, 1.0f), height))) {
            if (sort.column == i) {
                sort.ascending = !sort.ascending;
            } else {
                sort = {i, true};
            }
        }
        hover_text(ui_text("Trier par cette colonne"));
        ImGui::SameLine();
        const ImVec2 start = ImGui::GetCursorScreenPos();
        const auto moved = edge_handle(("##resize" + std::to_string(i)).c_str(), 6, height);
        // The rows are drawn after the header from the same widths, so they follow the drag in
        // this very frame. A column of 35 points dragged by -20 stops at 30.
        if (moved) widths[i] = std::clamp(widths[i] + *moved, 30.0f, 600.0f);
        const bool lit = moved || ImGui::IsItemHovered();
        const ImU32 colour = ImGui::GetColorU32(lit ? ImGuiCol_SeparatorHovered : ImGuiCol_TextDisabled);
        ImGui::GetWindowDrawList()->AddLine(ImVec2(start.x + 3, start.y + 3), ImVec2(start.x + 3, start.y + height - 3),
                                            colour, 1.0f);
    }
    ImGui::PopStyleVar();
}

void material_filter_entries(std::optional<std::string>& filter, std::span<const std::string> materials) {
    const Language language = current_language();
    if (selectable(ui_text("Tous les matériaux").c_str(), !filter.has_value())) filter.reset();
    for (const std::string& material : materials) {
        // The untranslated name serves as the hidden id, so two materials with the same
        // translation remain separate entries.
        const std::string shown = translate_compound(material, language) + "##" + material;
        const bool selected = filter && *filter == material;
        if (selectable(shown.c_str(), selected) && !selected) filter = material;
    }
}

void show_cut_list_view(App& app) {
    namespace d = cutlist_view_detail;
    DocumentsUiState& state = documents_ui_state();
    // The count of opened projects is compared beside the edit count because another project could
    // have the same edit count as the one shown before.
    if (!state.cut_list || state.cut_list_revision != app.edit_counter ||
        state.cut_list_projects_opened != app.projects_opened || state.cut_list_filter_built != state.material_filter ||
        !(state.cut_list_sort_built == state.sort)) {
        state.cut_list = cut_list_view(app.cut_list_rows, app.project.library.edges, state.material_filter, state.sort);
        state.cut_list_revision = app.edit_counter;
        state.cut_list_projects_opened = app.projects_opened;
        state.cut_list_filter_built = state.material_filter;
        state.cut_list_sort_built = state.sort;
    }
    // This reference points into the state, so nothing below may reset or rebuild state.cut_list
    // before the rows are drawn.
    const CutListView& view = *state.cut_list;
    // A material that has gone drops the filter; the rows follow next frame.
    if (state.material_filter &&
        std::find(view.materials.begin(), view.materials.end(), *state.material_filter) == view.materials.end()) {
        state.material_filter.reset();
    }

    ImGui::BeginGroup();
    strong_text(ui_text("Liste de débit"));
    ImGui::SameLine();
    ImGui::TextUnformatted(ui_text("Matériau").c_str());
    ImGui::SameLine();
    const std::string closed = state.material_filter
                                   ? translate_compound(*state.material_filter, current_language())
                                   : ui_text("Tous les matériaux");
    ImGui::SetNextItemWidth(240);
    if (begin_combo("##cut_list_material", closed)) {
        material_filter_entries(state.material_filter, view.materials);
        ImGui::EndCombo();
    }
    ImGui::SameLine();
    ImGui::TextUnformatted(view.total_text.c_str());
    ImGui::EndGroup();
    // The group closed just above counts as one item, so the explanation appears over the whole
    // line of title, filter and totals.
    hover_text(ui_text("Finie : cote de la pièce montée, chants compris. Débit : cote à scier sur le panneau brut (chants "
                     "déduits, surcotes ajoutées)."));

    std::optional<std::string> open_key;
    ImGui::BeginChild("##cut_list_table", ImVec2(0, 0), false, ImGuiWindowFlags_HorizontalScrollbar);
    cut_list_header(state.column_widths, state.sort, d::row_height);
    ImGui::Separator();
    // As wide as the columns beside its own scroll bar, so that the rows
    // never scroll sideways by themselves: the wheel then turns the table
    // around them, header and rows together.
    float table_width = 0;
    for (const float w : state.column_widths) table_width += w;
    const float rows_width = table_width + ImGui::GetStyle().ScrollbarSize;
    ImGui::BeginChild("##cut_list_rows", ImVec2(std::max(rows_width, ImGui::GetContentRegionAvail().x), 0), false);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, ImGui::GetStyle().ItemSpacing.y));
    ImGuiListClipper clipper;
    // The clipper works out the visible rows from this height alone; it must equal what a row
    // really advances, the cell height plus the vertical spacing, or the rows drift from the
    // scroll position.
    clipper.Begin(static_cast<int>(view.rows.size()), d::row_height + ImGui::GetStyle().ItemSpacing.y);
    while (clipper.Step()) {
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
            const ImVec2 start = ImGui::GetCursorScreenPos();
            const ImVec2 end(start.x + table_width, start.y + d::row_height);
            if (ImGui::IsMouseHoveringRect(start, end)) {
                ImGui::GetWindowDrawList()->AddRectFilled(start, end, ImGui::GetColorU32(ImGuiCol_HeaderHovered), 4);
            } else if (i % 2 == 1) {
                ImGui::GetWindowDrawList()->AddRectFilled(start, end, ImGui::GetColorU32(ImGuiCol_TableRowBgAlt));
            }
            d::row_cells(view.rows[static_cast<std::size_t>(i)], state.column_widths, open_key);
        }
    }
    ImGui::PopStyleVar();
    ImGui::EndChild();
    ImGui::EndChild();

    if (open_key) {
        // The clicked part replaces the whole selection, and the sheet's pan goes back to zero so
        // that an earlier shift does not carry over to this part.
        app.selected_parts = {*open_key};
        app.central_tab = CentralTab::Piece;
        state.sheet_pan = ImVec2(0, 0);
    }
}

}  // namespace vq
