/*
 * Lays out rows of a label and its fields, either in a table or stacked when the panel is narrow,
 * and provides the number fields and checkboxes used in them. section_body chooses the arrangement
 * and puts it in the shared `current`, which row_begin, row_next_cell and row_end read; they
 * belong inside a body, in that order. The table's rows also record their label widths there, and
 * section_body stores the widest for the next frame's label column.
 */
#include "app/ui/inspector_rows.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/ui/flow_row.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/number_field.h"
#include "app/ui/readable_colors.h"
#include "app/ui/selection_rows.h"
#include "app/ui/visual_style.h"
#include "format/language.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

namespace inspector_rows_detail {

// The arrangement of the body being drawn; restored when a body ends.
struct Arrangement {
    bool narrow = false;
    int columns = 2;
    float widest_label = 0;  // of the grid's labels drawn so far, unwrapped
};
// Outside a body `narrow` is false, so row_begin would call table functions with no table open.
Arrangement current;

}  // namespace inspector_rows_detail


bool is_narrow_width(float available) { return available < narrow_layout_width; }

// Adds a visible scrollbar back to the width. Stacked rows can be tall enough to bring the bar up,
// and a choice that depended on it could flip from frame to frame: 300 left beside a bar of 14
// counts as 314, as without the bar.
float section_width() {
    const ImGuiWindow* window = ImGui::GetCurrentWindow();
    return ImGui::GetContentRegionAvail().x + (window->ScrollbarY ? ImGui::GetStyle().ScrollbarSize : 0.0f);
}

void section_body(const char* grid_id, const std::function<void()>& body, int columns) {
    using inspector_rows_detail::current;
    // The copy lets a body contain another section_body: the outer rows get their column count and
    // widest label back.
    const inspector_rows_detail::Arrangement outer = current;
    const bool narrow = is_narrow_width(section_width());
    // Two columns are the least a row needs, as its field goes to column 1. The widest label
    // restarts at 0, so the column can shrink once a long label is gone.
    current = {narrow, std::max(columns, 2)};
    if (narrow) {
        // Stands in for the id scope a table would open, so that equal field ids in two bodies
        // stay distinct.
        ImGui::PushID(grid_id);
        ImGui::BeginGroup();
        body();
        ImGui::EndGroup();
        ImGui::PopID();
    } else {
        // The label column is as wide as the widest label of the last frame,
        // at most a share of the width (longer labels wrap); the last field
        // column takes the rest. A field as wide as a share of its column (a
        // combo box) would otherwise shrink the column it is measured in.
        ImGuiStorage* storage = ImGui::GetStateStorage();
        const ImGuiID labels_key = ImGui::GetID((std::string(grid_id) + "##libelles").c_str());
        const float most = std::floor(ImGui::GetContentRegionAvail().x * label_column_share);
        const float widest = storage->GetFloat(labels_key, most);
        if (ImGui::BeginTable(grid_id, current.columns, ImGuiTableFlags_None)) {
            // With `most` at 160, a stored 93.4 gives a column of 94, rounded up so the label does
            // not wrap for a fraction of a pixel, and 210 gives 160. The first frame has nothing
            // stored and takes 160.
            ImGui::TableSetupColumn("##libelle", ImGuiTableColumnFlags_WidthFixed, std::min(std::ceil(widest), most));
            for (int i = 1; i + 1 < current.columns; ++i) ImGui::TableSetupColumn(nullptr, ImGuiTableColumnFlags_WidthFixed);
            ImGui::TableSetupColumn(nullptr, ImGuiTableColumnFlags_WidthStretch);
            body();
            ImGui::EndTable();
            // Stored only if the table was drawn; one that is clipped away keeps its former width.
            storage->SetFloat(labels_key, current.widest_label);
        }
    }
    current = outer;
}

bool narrow_rows() { return inspector_rows_detail::current.narrow; }

void row_begin_as_is(std::string_view label) {
    const std::string text(label);
    if (narrow_rows()) {
        ImGui::TextWrapped("%s", text.c_str());
        ImGui::SetCursorPosX(ImGui::GetCursorPosX() + 8);
        ImGui::AlignTextToFramePadding();
        name_fields_here(text);
    } else {
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(0);
        ImGui::AlignTextToFramePadding();
        // Measured without wrapping: the wrapped width could not exceed the present column, which
        // would then never grow.
        inspector_rows_detail::current.widest_label =
            std::max(inspector_rows_detail::current.widest_label, ImGui::CalcTextSize(text.c_str()).x);
        ImGui::TextWrapped("%s", text.c_str());
        ImGui::TableSetColumnIndex(1);
        name_fields_here(text);
    }
}

void row_begin(std::string_view french_label) { row_begin_as_is(ui_text(french_label)); }

void row_next_cell(float next_width) {
    // With 3 columns, a call from column 1 moves to column 2; a call from column 2 flows on inside
    // that cell, where TableNextColumn would start a new row.
    if (!narrow_rows() && ImGui::TableGetColumnIndex() + 1 < inspector_rows_detail::current.columns) {
        ImGui::TableNextColumn();
    } else {
        next_in_flow(next_width < 0 ? ImGui::CalcItemWidth() : next_width);
    }
}

void row_end() {
    if (narrow_rows()) ImGui::Dummy(ImVec2(0, 2));
}

bool inspector_section(std::string_view french_title, bool open_at_first) {
    // The condition applies the default once per run, so the user's own toggling is kept
    // afterwards.
    ImGui::SetNextItemOpen(open_at_first, ImGuiCond_Once);
    return collapsing_header(ui_text(french_title).c_str());
}

bool mm_field(const char* id, double& value, double min, double max) { return drag_mm(id, value, min, max); }

bool signed_mm_field(const char* id, double& value, double min, double max) {
    const NumberFieldSpec spec{ParameterKind::Position, std::max(min, -100000.0), std::min(max, 100000.0), 1, 0, 2,
                               " mm"};
    return number_field(id, value, spec).changed;
}

bool count_field(const char* id, std::uint32_t& value, double min, double max, ParameterKind kind) {
    double shown = value;
    const NumberFieldSpec spec{kind, min, max, 0.25, 0, 0, {}};
    if (!number_field(id, shown, spec).changed) return false;
    // Clamped before the conversion, since a negative or too large double has no defined unsigned
    // value; `min` must therefore not be negative. With 3 stored, 3.4 rounds back to 3 and reports
    // no change, while 3.5 stores 4.
    const double whole = std::round(std::clamp(shown, min, max));
    const auto stored = static_cast<std::uint32_t>(whole);
    if (stored == value) return false;
    value = stored;
    return true;
}

bool degrees_field(const char* id, double& value) {
    const NumberFieldSpec spec{ParameterKind::Rotation, -360, 360, 1, 0, 16, " °"};
    return number_field(id, value, spec).changed;
}

bool share_field(const char* id, double& value) {
    const NumberFieldSpec spec{ParameterKind::Proportion, 0.1, 50, 0.1, 0, 16, {}};
    return number_field(id, value, spec).changed;
}

bool divider_thickness_field(const char* id, double& thickness) {
    // The lower bound has to stay 0, the entry that stands for the body's material.
    const bool changed = mm_field(id, thickness, 0, 60);
    ImGui::SameLine();
    weak_text(ui_text("(0 = matériau du corps)"));
    return changed;
}

std::string usable_length_hint(double usable_length) {
    return translate_and_fill("au plus {} mm (panneau du matériau, délignage déduit)",
                              {format_number(std::round(usable_length))});
}

bool raw_panel_length_field(const char* id, double& length, std::optional<double> usable_length) {
    const bool changed = mm_field(id, length, 1000, 6000);
    // The usable length is only shown; the field's range stays 1000 to 6000 whatever it is.
    if (usable_length) {
        ImGui::SameLine();
        ImGui::TextUnformatted(interface_text(usable_length_hint(*usable_length)).c_str());
    }
    return changed;
}

bool plain_checkbox(const char* id, bool& value) { return ImGui::Checkbox(id, &value); }

bool length_row(std::string_view label, const char* id, double& value, double min, double max) {
    row_begin(label);
    const bool changed = mm_field(id, value, min, max);
    row_end();
    return changed;
}

bool checkbox_row(std::string_view label, const char* id, bool& value, std::string_view hint) {
    row_begin(label);
    const bool changed = plain_checkbox(id, value);
    // Comes before row_end, which adds an item of its own in the narrow arrangement, so that the
    // hint follows the checkbox directly.
    if (!hint.empty()) hover_hint(hint);
    row_end();
    return changed;
}

}  // namespace vq
