/*
 * Draws the front, top or left view of the project on a canvas and turns the pointer and the keys
 * into selecting, moving, panning and zooming. Each frame `draw_view2d` refreshes the scene, takes
 * its cached plan, frames it when needed, applies drags, nudges and the wheel, and then draws the
 * items, the hover label and the dimensions. `View2dState` keeps the zoom, the pan, the item drag
 * and the label boxes between frames, while the toolkit's storage keeps the canvas size last
 * framed and whether a drag is running.
 */
#include "app/ui/view2d.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/state/app.h"
#include "app/state/view2d_state.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/keyboard_shortcuts.h"
#include "app/ui/pointer_drag.h"
#include "app/ui/readable_colors.h"
#include "app/ui/ui_text.h"
#include "app/ui/view3d_toolbars.h"
#include "app/ui/visual_style.h"

namespace vq {

namespace view2d_detail {

ImVec2 im(Vec2f p) { return {p.x, p.y}; }
Vec2f vec(ImVec2 p) { return {p.x, p.y}; }

Color32 canvas_background(bool dark) { return dark ? rgb(30, 32, 36) : rgb(238, 238, 234); }

// The framing record of a view lives in the toolkit's memory, under the
// view's title as shown: each view and each language has its own.
struct FramingKeys {
    ImGuiID present, width, height, zoom;
};

FramingKeys framing_keys(PlanView view) {
    const std::string base = "vue2d_cadrage" + ui_text(view2d_title(static_cast<int>(view)));
    // `GetID` hashes each name with the identifier stack, so a record is found again only from the
    // same window and stack level it was stored at.
    return {ImGui::GetID((base + "#p").c_str()), ImGui::GetID((base + "#w").c_str()),
            ImGui::GetID((base + "#h").c_str()), ImGui::GetID((base + "#z").c_str())};
}

std::optional<Framing> read_framing(const FramingKeys& keys) {
    ImGuiStorage* storage = ImGui::GetStateStorage();
    // The flag tells a view never framed from one stored with zeros, as the storage gives 0 for a
    // missing key.
    if (storage->GetInt(keys.present, 0) == 0) return std::nullopt;
    return Framing{storage->GetFloat(keys.width), storage->GetFloat(keys.height), storage->GetFloat(keys.zoom)};
}

void store_framing(const FramingKeys& keys, const Framing& framing) {
    ImGuiStorage* storage = ImGui::GetStateStorage();
    storage->SetInt(keys.present, 1);
    storage->SetFloat(keys.width, framing.canvas_width);
    storage->SetFloat(keys.height, framing.canvas_height);
    storage->SetFloat(keys.zoom, framing.fit_zoom);
}

// Text turned by `angle` about its top-left corner.
void turned_text(ImDrawList* draw, ImFont* font, float size, Vec2f corner, float angle, ImU32 colour,
                 const std::string& text) {
    // `AddText` lays its text level, so the vertices it appends from here on are turned
    // afterwards, and earlier ones in the same list stay put. At a quarter turn with c = 0 and s =
    // -1, a vertex 10 right of the corner ends 10 above it, y growing downwards.
    const int first = draw->VtxBuffer.Size;
    draw->AddText(font, size, im(corner), colour, text.c_str());
    const float c = std::cos(angle), s = std::sin(angle);
    for (int i = first; i < draw->VtxBuffer.Size; ++i) {
        ImVec2& p = draw->VtxBuffer[i].pos;
        const float dx = p.x - corner.x, dy = p.y - corner.y;
        p = ImVec2(corner.x + dx * c - dy * s, corner.y + dx * s + dy * c);
    }
}

void draw_items(ImDrawList* draw, std::span<const PlanItem> items, const ScreenTransform& transform) {
    for (const PlanItem& item : items) {
        const std::array<std::uint8_t, 4> b = plan_item_bytes(item.color);
        const ImU32 fill = IM_COL32(b[0], b[1], b[2], b[3]);
        if (item.triangles.empty()) {
            const Vec2f p = transform.to_screen({item.min_h, item.min_v});
            const Vec2f q = transform.to_screen({item.max_h, item.max_v});
            // Sorted again on screen, as the transform need not keep the plan's lower corner at
            // the upper left.
            const ImVec2 lo(std::min(p.x, q.x), std::min(p.y, q.y)), hi(std::max(p.x, q.x), std::max(p.y, q.y));
            draw->AddRectFilled(lo, hi, fill);
            if (item.selected) {
                draw->AddRect(lo, hi, IM_COL32(255, 120, 0, 255), 0, 0, 2.0f);
            } else {
                draw->AddRect(lo, hi, IM_COL32(60, 60, 60, 255), 0, 0, 0.8f);
            }
            continue;
        }
        const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
        // A triangle at a time: a footprint of more triangles than 16-bit
        // indices reach (a free contour of many thousand corners) then goes
        // to the back end in parts, each with its vertex offset, where one
        // reservation for all wrapped its indices round to the vertices of
        // other triangles (and would abort the toolkit were it the last
        // thing its list draws).
        for (const std::array<Vec2f, 3>& t : item.triangles) {
            draw->PrimReserve(3, 3);
            // Read after the reservation, which may start a new vertex offset and count from 0
            // again, and before the vertices are written, as each one moves the count on.
            const auto index = static_cast<ImDrawIdx>(draw->_VtxCurrentIdx);
            for (const Vec2f& corner : t) draw->PrimWriteVtx(im(transform.to_screen(corner)), uv, fill);
            draw->PrimWriteIdx(index);
            draw->PrimWriteIdx(static_cast<ImDrawIdx>(index + 1));
            draw->PrimWriteIdx(static_cast<ImDrawIdx>(index + 2));
        }
    }
}

void draw_hover_label(ImDrawList* draw, const std::string& text, Vec2f hover) {
    ImFont* font = ui_font(FontFamily::Proportional, 12);
    const std::string shown = interface_text(text);
    // Measured with the font and size drawn below; a text 80 by 12 gets a box of 90 by 18, with 5
    // points free at the sides and 3 above and below.
    const ImVec2 size = font->CalcTextSizeA(12, 1e9f, 0, shown.c_str());
    const ImVec2 corner(hover.x + 14, hover.y + 14);
    draw->AddRectFilled(corner, ImVec2(corner.x + size.x + 10, corner.y + size.y + 6), IM_COL32(27, 29, 32, 230), 4);
    draw->AddText(font, 12, ImVec2(corner.x + 5, corner.y + 3), IM_COL32_WHITE, shown.c_str());
}

void draw_dimensions(App& app, ImDrawList* draw, PlanView view, const DimensionSets& lines,
                     const ScreenTransform& transform, Color32 background, const ImVec2& canvas_min,
                     const ImVec2& canvas_max) {
    const Color32 base = rgb(210, 120, 0);
    const ImU32 colour = to_imgui_color(readable_text_color(base, std::span(&background, 1), 4.5f));
    const ImU32 mask = to_imgui_color(background);
    ImFont* font = ui_font(FontFamily::Proportional, 11.5f);
    // Emptied once per call, before the first line: every layout below is handed this same list.
    app.view2d->label_boxes.clear();
    for (const std::vector<DimensionLine>& list : lines) {
        for (const DimensionLine& line : list) {
            const std::string text = interface_text(line.label);
            const ImVec2 size = font->CalcTextSizeA(11.5f, 1e9f, 0, text.c_str());
            const std::optional<DimensionDrawing> laid =
                layout_dimension(line, view, transform, vec(size), app.view2d->label_boxes);
            if (!laid) continue;
            draw->AddLine(im(laid->b0), im(laid->b1), colour, 1);
            for (const Vec2f& end : {laid->b0, laid->b1}) {
                // A tick crosses the line's end along its normal: with normal (0, 1), an end at
                // (100, 50) gets one from (100, 45) to (100, 55).
                const Vec2f tick{laid->normal.x * 5, laid->normal.y * 5};
                draw->AddLine(ImVec2(end.x - tick.x, end.y - tick.y), ImVec2(end.x + tick.x, end.y + tick.y), colour, 1);
            }
            const ImVec2 box[4] = {im(laid->box[0]), im(laid->box[1]), im(laid->box[2]), im(laid->box[3])};
            // Painted in the background's colour over the line and under the text: in another
            // order it would hide the label or let the line run through it.
            draw->AddConvexPolyFilled(box, 4, mask);
            turned_text(draw, font, 11.5f, laid->text_corner, laid->angle, colour, text);
        }
    }
    if (!app.selection && !app.project.cabinets.empty()) {
        ImFont* hint_font = ui_font(FontFamily::Proportional, 11);
        const std::string hint = ui_text("Cotes hors tout ; sélectionnez un meuble pour voir toutes ses cotes.");
        const ImVec2 size = hint_font->CalcTextSizeA(11, 1e9f, 0, hint.c_str());
        draw->AddText(hint_font, 11, ImVec2(canvas_min.x + 8, canvas_max.y - 8 - size.y),
                      ImGui::GetColorU32(ImGuiCol_TextDisabled), hint.c_str());
    }
}

// The box round the items that share `owner`, as least and greatest h, then least and greatest v.
// Items from 0 to 40 and from 30 to 60 across give 0 to 60. Empty when no item given belongs to
// the owner.
std::optional<std::array<float, 4>> owner_edges(std::span<const PlanItem> items, std::uint32_t owner) {
    std::optional<std::array<float, 4>> edges;
    for (const PlanItem& item : items) {
        if (item.item_id != owner) continue;
        if (!edges) {
            edges = std::array<float, 4>{item.min_h, item.max_h, item.min_v, item.max_v};
        } else {
            *edges = {std::min((*edges)[0], item.min_h), std::max((*edges)[1], item.max_h),
                      std::min((*edges)[2], item.min_v), std::max((*edges)[3], item.max_v)};
        }
    }
    return edges;
}

// In a drag's first frame `drag_started` and `dragged` are both set; in the frame after its last,
// `drag_stopped` is set and `dragged` is already false.
struct CanvasResponse {
    bool hovered = false;
    bool clicked = false;
    bool drag_started = false;
    bool dragged = false;
    bool drag_stopped = false;
};

// The canvas's pointer state, from the toolkit's button and the drag kept in
// its memory across frames.
CanvasResponse canvas_response(bool pressed_released) {
    CanvasResponse r;
    r.hovered = ImGui::IsItemHovered();
    const bool active = ImGui::IsItemActive();
    ImGuiStorage* storage = ImGui::GetStateStorage();
    const ImGuiID dragging_key = ImGui::GetID("##vue2d_glisse");
    const bool was_dragging = storage->GetBool(dragging_key, false);
    const bool dragging_now =
        active && (ImGui::IsMouseDragging(ImGuiMouseButton_Left) || ImGui::IsMouseDragging(ImGuiMouseButton_Right) ||
                   ImGui::IsMouseDragging(ImGuiMouseButton_Middle));
    // A drag needs movement past the toolkit's threshold to begin, but then lasts as long as the
    // canvas stays active, wherever the pointer goes.
    const bool dragging = active && (was_dragging || dragging_now);
    r.drag_started = dragging && !was_dragging;
    r.dragged = dragging;
    r.drag_stopped = was_dragging && !dragging;
    storage->SetBool(dragging_key, dragging);
    // The release that ends a drag still finds `was_dragging` set, so it does not count as a click
    // and leaves the selection alone.
    r.clicked = pressed_released && !was_dragging && !dragging;
    return r;
}

}  // namespace view2d_detail

void draw_view2d(App& app, CentralTab tab) {
    using namespace view2d_detail;
    // A tab that is neither Front nor Top shows the left view.
    const PlanView view = tab == CentralTab::Front ? PlanView::Front
                          : tab == CentralTab::Top ? PlanView::Top
                                                   : PlanView::Left;
    View2dState& state = *app.view2d;
    // Comes first, as the plan and the dimension lines below are looked up with the scene and its
    // generation.
    refresh_scene(app, app.view);

    // The tool strip: one row across the view, as tall as a widget.
    ImGui::BeginGroup();
    view2d_toolbar({app.view.front_opacity, app.view.show_fronts, app.view.show_dimensions, state.reframe,
                    state.no_snap, app.isolate_in_2d, static_cast<int>(view)});
    ImGui::EndGroup();

    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const ImVec2 available = ImGui::GetContentRegionAvail();
    // The toolkit refuses an invisible button of zero size, and a small window may leave no room
    // at all.
    const ImVec2 size(std::max(available.x, 1.0f), std::max(available.y, 1.0f));
    const bool pressed = ImGui::InvisibleButton("##vue2d_canevas", size,
                                                ImGuiButtonFlags_MouseButtonLeft | ImGuiButtonFlags_MouseButtonRight |
                                                    ImGuiButtonFlags_MouseButtonMiddle);
    // The button answers to three mouse buttons, so that each can drag, but only the left one's
    // release can select.
    const bool left_press = pressed && ImGui::IsMouseReleased(ImGuiMouseButton_Left);
    // Must follow the button at once: it asks the toolkit about the last item submitted.
    const CanvasResponse response = canvas_response(left_press);
    const ImVec2 end(origin.x + size.x, origin.y + size.y);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->PushClipRect(origin, end, true);
    const Color32 background = canvas_background(current_visual_style().dark_mode);
    draw->AddRectFilled(origin, end, to_imgui_color(background));
    const Vec2f centre{origin.x + size.x / 2, origin.y + size.y / 2};

    const std::shared_ptr<const PlanViewItems> plan =
        cached_plan(state.cache, app.view.scene, app.view.scene_generation, view);
    const ShownPlan shown = shown_plan(*plan, app.isolate_in_2d, app.selection);
    if (shown.items.empty()) {
        ImFont* font = ui_font(FontFamily::Proportional, 16);
        const std::string text = ui_text("Aucun meuble : ajoutez-en un dans le panneau de gauche (F1 : guide)");
        const ImVec2 text_size = font->CalcTextSizeA(16, 1e9f, 0, text.c_str());
        draw->AddText(font, 16, ImVec2(centre.x - text_size.x / 2, centre.y - text_size.y / 2),
                      IM_COL32(160, 160, 160, 255), text.c_str());
        // No labels are drawn in this frame, so the boxes of an earlier one must not remain. The
        // clip rectangle has to be popped on this way out too.
        state.label_boxes.clear();
        draw->PopClipRect();
        return;
    }

    std::vector<std::uint32_t> cabinet_ids;
    for (const Cabinet& cabinet : app.project.cabinets) cabinet_ids.push_back(cabinet.id);
    std::shared_ptr<const DimensionSets> lines;
    if (app.view.show_dimensions) {
        lines = cached_dimension_lines(state.cache, app.view.scene, app.view.scene_generation, view, app.selection,
                                       cabinet_ids);
    }
    const float margin = view_margin(app.view.show_dimensions, lines.get());
    const FramingKeys keys = framing_keys(view);
    const FramingContext context{view, app.projects_opened, app.view.show_dimensions};
    // Framing fits the zoom, drops the pan and uses up the `reframe` request, then records the
    // size, zoom and context it was done for, which later frames are checked against.
    if (needs_framing(state, read_framing(keys), size.x, size.y, context)) {
        state.zoom = fit_zoom(size.x, size.y, shown.bounds, margin);
        state.pan = {};
        state.reframe = false;
        state.framed_for = context;
        state.framed_zoom = state.zoom;
        store_framing(keys, {size.x, size.y, state.zoom});
    }
    ScreenTransform transform = screen_transform(centre, state, shown.bounds, view);

    // Pointer and keyboard: drag start, drag end, item drag or pan, nudge, wheel.
    ImGuiIO& io = ImGui::GetIO();
    // Only the left button picks up an item; a right or middle drag leaves `state.drag` empty and
    // so pans the view, as does a left drag begun on bare ground.
    if (response.drag_started && io.MouseDown[ImGuiMouseButton_Left]) {
        // Where the button went down, not where the pointer is now: by the time a drag is
        // recognised, the pointer may have left the item pressed.
        const Vec2f at = vec(io.MouseClickedPos[ImGuiMouseButton_Left]);
        if (const std::optional<std::size_t> hit = item_under(shown.items, transform, at)) {
            const std::uint32_t owner = shown.items[*hit].item_id;
            (void)start_item_drag(app, owner, owner_edges(shown.items, owner));
        }
    }
    if (const std::optional<ImVec2> moved =
            drag_frame_movement(response.drag_started, response.dragged, response.drag_stopped)) {
        const Vec2f movement = vec(*moved);
        if (!state.drag) {
            state.pan = {state.pan.x + movement.x, state.pan.y + movement.y};
        } else {
            // Holding Alt suspends snapping for the moment; with `no_snap` set it changes nothing.
            drag_item(app, view, shown.items, movement, !state.no_snap && !io.KeyAlt);
        }
    }
    // Done after the movement, so that a last movement still goes to the item and not to the pan.
    if (response.drag_stopped) state.drag.reset();
    // While a text field is being typed into, wherever the pointer rests,
    // the arrows move the field's cursor, not the selection.
    if (response.hovered && app.selection && !keys_taken_from_views()) {
        nudge_selection(app, view, ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_LeftArrow), true),
                        ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_RightArrow), true),
                        ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_UpArrow), true),
                        ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_DownArrow), true), io.KeyShift);
    }
    // Points of vertical scroll per wheel notch, as in the 3-D view.
    const float scroll = io.MouseWheel * 50.0f;
    if (response.hovered && scroll != 0 && ImGui::IsMousePosValid()) wheel_zoom(state, scroll, vec(io.MousePos), centre);
    // Rebuilt, since the pan and the zoom may have changed above: the drawing and the hit test
    // below then agree on where each item is.
    transform = screen_transform(centre, state, shown.bounds, view);

    std::optional<Vec2f> hover;
    if (response.hovered && ImGui::IsMousePosValid()) hover = vec(io.MousePos);
    draw_items(draw, shown.items, transform);
    std::optional<std::size_t> under;
    if (hover) under = item_under(shown.items, transform, *hover);

    if (response.clicked) {
        // Stays empty for a click on bare ground, which `click_select` is told all the same.
        std::optional<std::pair<std::uint32_t, std::string>> part;
        // A plan item names its mesh by position in the scene's list, so the index is checked
        // before it is used.
        if (under && shown.items[*under].item_index < app.view.scene.items.size()) {
            const SceneItem& mesh = app.view.scene.items[shown.items[*under].item_index];
            part = std::pair{mesh.item_id, mesh.name};
        }
        click_select(app, part, io.KeyCtrl);
    }
    if (hover && under && shown.items[*under].item_index < app.view.scene.items.size()) {
        const SceneItem& mesh = app.view.scene.items[shown.items[*under].item_index];
        if (const std::optional<std::string> label = hover_label(app, mesh.name)) draw_hover_label(draw, *label, *hover);
    }
    // Drawn after the items, so that the label masks cover what lies beneath them.
    if (app.view.show_dimensions && lines) {
        draw_dimensions(app, draw, view, *lines, transform, background, origin, end);
    } else {
        state.label_boxes.clear();
    }
    draw->PopClipRect();
}

}  // namespace vq
