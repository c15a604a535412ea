#include "app/ui/view3d_context_bar.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <optional>
#include <string>

#include "app/state/app.h"
#include "app/state/view3d_input.h"
#include "app/ui/flow_row.h"
#include "app/ui/inspector_sections.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/number_field.h"
#include "app/ui/overflow_row.h"
#include "app/ui/text_field.h"
#include "app/ui/tool_window.h"
#include "app/ui/ui_text.h"
#include "app/ui/visual_style.h"
#include "app/ui/window_order.h"
#include "render/view3d/view_overlays.h"

namespace vq {

namespace view3d_context_bar_detail {

constexpr const char* bar_id = "ctx_bar_3d_size";

constexpr float field_width = 64;
const ImVec2 bar_padding{8, 5};
constexpr float bar_margin = 4;  // between the bar and the view's sides

// Where the bar's row ends this frame (screen x): its pieces go on to a
// second line past it, so that a bar wider than the view stays over the view
// instead of covering the panels beside it. The bar is sized to its content,
// so the end is set from the view, not from the window.
float& line_end() {
    static float end = FLT_MAX;
    return end;
}

void next_piece(float width) { next_in_flow(width, line_end()); }

void separator() {
    next_piece(ImGui::CalcTextSize("|").x);
    ImGui::TextDisabled("|");
}

void size_field(const char* id, const char* letter, ImU32 colour, const char* hint, double& value, ParameterKind kind,
                double min, double max) {
    next_piece(labelled_width(letter, field_width));
    coloured_text(colour, letter);
    hover_hint(hint);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(field_width);
    NumberFieldSpec spec;
    spec.kind = kind;
    spec.min = min;
    spec.max = max;
    spec.speed = 5;
    // To the hundredth, as the properties show them: an object's sizes are
    // its model's scaled, whose many decimals would not fit the field.
    spec.max_decimals = 2;
    number_field(id, value, spec);
    hover_hint(hint);
}

bool glyph_button(const char* glyph, const char* hint) {
    const std::string shown = interface_text(glyph);
    next_piece(button_piece_width(shown));
    const bool pressed = ImGui::SmallButton(shown.c_str());
    hover_hint(hint);
    return pressed;
}

constexpr const char* bar_window = "##ctx_bar_3d";

// The item the bar's fields were last drawn for.
std::optional<ItemRef> bar_item;

}  // namespace view3d_context_bar_detail

void manipulation_panel(ManipulationValues& values) {
    using namespace view3d_context_bar_detail;
    ImGui::AlignTextToFramePadding();
    // A name wider than the view's row is cut with "…": whole, it would
    // run past the view over the panels beside it.
    const float room = line_end() - ImGui::GetCursorScreenPos().x;
    coloured_text(IM_COL32(255, 140, 0, 255), fitted_to(values.title, room));
    const bool panel = values.kind == ItemKind::Panel;
    if (!panel) {
        separator();
        // A cabinet takes the sizes its properties take.
        const bool cabinet = values.kind == ItemKind::Cabinet;
        const SizeRange width = cabinet ? cabinet_width_range : SizeRange{50, 3000};
        const SizeRange height = cabinet ? cabinet_height_range : SizeRange{50, 3000};
        const SizeRange depth = cabinet ? cabinet_depth_range : SizeRange{50, 3000};
        size_field("##l", "L", IM_COL32(232, 72, 85, 255), "Largeur", values.width, ParameterKind::ObjectDimension,
                   width.min, width.max);
        size_field("##h", "H", IM_COL32(64, 190, 100, 255), "Hauteur", values.height, ParameterKind::ObjectDimension,
                   height.min, height.max);
        size_field("##p", "P", IM_COL32(60, 130, 246, 255), "Profondeur", values.depth, ParameterKind::ObjectDimension,
                   depth.min, depth.max);
        separator();
        size_field("##sol", interface_text("⬍").c_str(), IM_COL32(64, 190, 100, 255), "Hauteur du sol", values.elevation,
                   ParameterKind::HeightAboveFloor, 0, 3000);
        separator();
        if (glyph_button("⟲", "Pivoter de 90° (R)")) values.rotation = wrap_degrees(values.rotation + 90);
        if (glyph_button("⟳", "Pivoter de -90° (Maj+R)")) values.rotation = wrap_degrees(values.rotation - 90);
        if (values.has_room) {
            if (glyph_button("📌", "Plaquer contre le mur le plus proche")) values.requests.place_against_wall = true;
        }
    }
    separator();
    if (glyph_button("📋", "Dupliquer (Ctrl+D)")) values.requests.duplicate = true;
    const std::string bin = interface_text("🗑");
    next_piece(button_piece_width(bin));
    ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(222, 80, 80, 255));
    if (ImGui::SmallButton(bin.c_str())) values.requests.remove = true;
    ImGui::PopStyleColor();
    hover_hint("Supprimer (Suppr)");
}

void draw_context_bar(App& app, const View3dInput& input, const ItemRef& selected, const ItemBox& box) {
    using namespace view3d_context_bar_detail;
    // The selection changed under a field being typed (an assistant's call
    // selected another item, or made one): the typing ends, and its text
    // goes to the item it was typed for, drawn once more for that. The same
    // fields drawn for the new item would take it.
    ItemRef item = selected;
    if (bar_item && *bar_item != selected && typing_in_window(ImGui::FindWindowByName(bar_window)) &&
        item_pose(app.project, bar_item->kind, bar_item->id)) {
        item = *bar_item;
        end_typing_under_way();
    }
    bar_item = item;
    std::optional<Vec2f> anchor;
    for (int i = 0; i < 8; ++i) {
        const auto p =
            view3d_project(app, input, box_point(box, (i & 1) ? box.size.x : 0, (i & 2) ? box.size.y : 0, (i & 4) ? box.size.z : 0));
        if (p && (!anchor || p->y < anchor->y)) anchor = p;
    }
    if (!anchor) return;
    const std::optional<ItemPose> before = item_pose(app.project, item.kind, item.id);
    std::optional<ManipulationValues> values = manipulation_values(app, item);
    if (!before || !values) return;

    ImGuiStorage* storage = ImGui::GetStateStorage();
    const ImGuiID id = ImGui::GetID(bar_id);
    const ImGuiID height_id = ImGui::GetID("ctx_bar_3d_size_h");
    const Vec2f size{storage->GetFloat(id, 520), storage->GetFloat(height_id, 34)};
    const Vec2f at = context_bar_position(*anchor, size, input.min, {input.min.x + input.size.x, input.min.y + input.size.y});

    const VisualStyle& style = current_visual_style();
    ImGui::SetNextWindowPos(ImVec2(at.x, at.y));
    // The row's width depends on the view's alone, not on where the bar
    // stands, so that its size, and so its place, settle.
    line_end() = at.x + std::max(input.size.x - 2 * bar_margin, 1.0f) - bar_padding.x;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, bar_padding);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 8);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(style.window_fill.r, style.window_fill.g, style.window_fill.b, 255));
    ImGui::PushStyleColor(ImGuiCol_Border,
                          IM_COL32(style.window_stroke.r, style.window_stroke.g, style.window_stroke.b, style.window_stroke.a));
    // A click on the bar does not bring it to the front either.
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                       ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                       ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoBringToFrontOnFocus;
    // The bar stands just above the view, under every tool window floating
    // over it: the bar of a first selection made in a tool window (an item
    // chosen on the room plan) would otherwise cover that window's fields.
    ImGuiWindow* view = ImGui::GetCurrentWindow()->RootWindow;
    // The bar is placed from the size it measured: for another item or name
    // that size is not known yet.
    const int shown_item[] = {static_cast<int>(item.kind), static_cast<int>(item.id)};
    hide_while_refitting(bar_window, ImHashStr(values->title.c_str(), 0, ImHashData(shown_item, sizeof shown_item)));
    const bool shown = ImGui::Begin(bar_window, nullptr, flags);
    stand_above(ImGui::GetCurrentWindow(), view);
    if (shown) {
        // The fields are keyed by the item they show: a refusal left on one
        // item's field is not shown on another's that holds the same value.
        ImGui::PushID(static_cast<int>(item.kind));
        ImGui::PushID(static_cast<int>(item.id));
        manipulation_panel(*values);
        ImGui::PopID();
        ImGui::PopID();
        // The size the toolkit fits the bar to in the next frame, from what
        // this one laid out: the size the window has now is that of the frame
        // before's content.
        const ImGuiWindow* bar = ImGui::GetCurrentWindow();
        const ImVec2 measured = ImFloor(ImMax(bar->DC.CursorMaxPos, bar->DC.IdealMaxPos) - bar->Pos) + bar_padding;
        storage->SetFloat(id, measured.x);
        storage->SetFloat(height_id, measured.y);
    }
    ImGui::End();
    line_end() = FLT_MAX;
    ImGui::PopStyleColor(2);
    ImGui::PopStyleVar(2);
    apply_manipulation(app, item, *before, *values);
}

}  // namespace vq
