/*
 * Paints the annotations of the 3-D view into ImGui draw lists, from scratch on each call. The
 * entry point at the end bundles the app, the view's input and a draw list into a Painter, then
 * hands it to one function per kind of mark. World positions reach the screen through the
 * Painter's projection, and a mark whose points do not project is left out or shortened. The
 * running drag, if there is one, decides which handles stay, whether a read-out appears and
 * whether the context bar is shown. Marks drawn later cover earlier ones, so the order of the
 * calls matters.
 */
#include "app/ui/view3d_overlays.h"

#include <imgui.h>

#include <cmath>
#include <numbers>

#include "app/session/edit_commands.h"
#include "app/session/scene_item_commands.h"
#include "app/state/app.h"
#include "app/state/view3d_input.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/readable_colors.h"
#include "app/ui/ui_text.h"
#include "app/ui/view3d_context_bar.h"
#include "app/ui/visual_style.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "render/view3d/view_overlays.h"

namespace vq {

namespace view3d_overlays_detail {

// Indexed by axis: 0 is x, 1 is y (height), 2 is z. The resize handles, the elevation handle and
// the read-outs all index this table, so a handle and its value share a colour.
constexpr ImU32 axis_colours[3] = {IM_COL32(232, 72, 85, 255), IM_COL32(64, 190, 100, 255),
                                   IM_COL32(60, 130, 246, 255)};
constexpr ImU32 rotation_colour = IM_COL32(168, 85, 247, 255);

ImVec2 im(Vec2f p) { return {p.x, p.y}; }
ImU32 col(Color32 c) { return IM_COL32(c.r, c.g, c.b, c.a); }

// A colour times an opacity in all four channels: a premultiplied colour,
// handed to the toolkit straight so that it is not darkened twice.
ImU32 faded(ImU32 colour, float opacity) {
    // Reads one 8-bit channel through ImGui's own shift constants, so the result does not depend
    // on the byte order ImGui packs colours in.
    const auto channel = [&](int shift) { return static_cast<std::uint8_t>((colour >> shift) & 0xFF); };
    const Color32 straight{channel(IM_COL32_R_SHIFT), channel(IM_COL32_G_SHIFT), channel(IM_COL32_B_SHIFT),
                           channel(IM_COL32_A_SHIFT)};
    return to_imgui_color(scale_color(straight, opacity));
}

// Holds references and a borrowed draw list, so it must not outlive the call that built it.
struct Painter {
    App& app;
    const View3dInput& input;
    ImDrawList* draw;

    // Empty when the point has no place on the screen; callers must test the result before using
    // it.
    std::optional<Vec2f> project(Vec3f p) const { return view3d_project(app, input, p); }

    void dimension_line(const DimensionLine3d& line, ImU32 colour) const {
        const auto a = project(line.a), b = project(line.b);
        // With one end missing the whole dimension goes, label included, since the label is placed
        // from both ends.
        if (!a || !b) return;
        draw->AddLine(im(*a), im(*b), colour, 1.2f);
        // The four points are two pairs, one tick per pair.
        const auto t = segment_ticks(*a, *b, 5);
        draw->AddLine(im(t[0]), im(t[1]), colour, 1.2f);
        draw->AddLine(im(t[2]), im(t[3]), colour, 1.2f);
        ImFont* font = ui_font(FontFamily::Proportional, 12);
        const ImVec2 text = font->CalcTextSizeA(12, FLT_MAX, 0, line.label.c_str());
        const ImVec2 mid((a->x + b->x) / 2, (a->y + b->y) / 2);
        // The plate is the text plus 2 pixels on each side: a 40 × 12 label gets a 44 × 16 plate
        // centred on the middle of the line, and the text starts 2 pixels inside it.
        const ImVec2 min(mid.x - text.x / 2 - 2, mid.y - text.y / 2 - 2);
        draw->AddRectFilled(min, ImVec2(min.x + text.x + 4, min.y + text.y + 4), IM_COL32(0, 0, 0, 150), 3);
        draw->AddText(font, 12, ImVec2(min.x + 2, min.y + 2), colour, line.label.c_str());
    }

    // A text on a rounded plate centred on a point.
    void value_pill(Vec2f at, const std::string& text, ImU32 fill) const {
        ImFont* font = ui_font(FontFamily::Proportional, 13);
        const ImVec2 size = font->CalcTextSizeA(13, FLT_MAX, 0, text.c_str());
        // The margins are 6 pixels left and right and 3 above and below, so the plate is 12 wider
        // and 6 taller than its text.
        const ImVec2 min(at.x - size.x / 2 - 6, at.y - size.y / 2 - 3);
        draw->AddRectFilled(min, ImVec2(min.x + size.x + 12, min.y + size.y + 6), fill, 6);
        draw->AddText(font, 13, ImVec2(min.x + 6, min.y + 3), IM_COL32_WHITE, text.c_str());
    }

    // The radius sets only the disc; the glyph keeps its 13-pixel size, so a lit button grows
    // around an unchanged sign.
    void glyph_button(Vec2f at, float radius, ImU32 fill, const char* glyph) const {
        draw->AddCircleFilled(im(at), radius, fill, 24);
        draw->AddCircle(im(at), radius, IM_COL32_WHITE, 24, 1.5f);
        const std::string text = interface_text(glyph);
        ImFont* font = ui_font(FontFamily::Proportional, 13);
        const ImVec2 size = font->CalcTextSizeA(13, FLT_MAX, 0, text.c_str());
        draw->AddText(font, 13, ImVec2(at.x - size.x / 2, at.y - size.y / 2), IM_COL32_WHITE, text.c_str());
    }

    // Distance in screen pixels, the rim included. False when the view is not hovered or there is
    // no pointer, so nothing lights up from a stale position.
    bool near(Vec2f p, float radius) const {
        return input.hovered && input.pointer && std::hypot(p.x - input.pointer->x, p.y - input.pointer->y) <= radius;
    }
};

void draw_dimensions(const Painter& p) {
    const App& app = p.app;
    if (!app.view.show_dimensions) return;
    // The overall lines need a selection and a built scene; the part lines below depend on neither
    // test and are drawn for whatever parts are selected.
    if (app.selection && !app.view.scene.items.empty()) {
        for (const DimensionLine3d& line : overall_dimension_lines(app.view.scene, *app.selection)) {
            p.dimension_line(line, IM_COL32(255, 214, 92, 255));
        }
    }
    for (const DimensionLine3d& line : part_dimension_lines(app.view.scene, app.selected_parts)) {
        p.dimension_line(line, IM_COL32(120, 220, 255, 255));
    }
}

// Without a drag, every handle the item's kind allows is shown. While one runs, only the handle of
// that drag remains, and a move leaves just the box.
void draw_handles(const Painter& p, const ItemRef& item, const ItemBox& box) {
    const ViewDrag& drag = p.app.view.drag;
    std::optional<Vec2f> corners[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the corner: bit 0 is x, bit 1 is y, bit 2 is z. Corner 5 (binary
        // 101) lies at (size.x, 0, size.z).
        corners[i] = p.project(box_point(box, (i & 1) ? box.size.x : 0, (i & 2) ? box.size.y : 0, (i & 4) ? box.size.z : 0));
    }
    // The two corners of an edge differ in a single bit: the first four edges run along x, the
    // next four along y, the last four along z. Renumbering the corners would break this table.
    constexpr int edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                  {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& e : edges) {
        if (corners[e[0]] && corners[e[1]]) {
            p.draw->AddLine(im(*corners[e[0]]), im(*corners[e[1]]), IM_COL32(255, 140, 0, 255), 1.6f);
        }
    }
    const HandleSet handles = item_handles(item.kind, box);
    const bool running = drag.running();
    // Panels get no rotation ring, and likewise no elevation handle further down.
    if (item.kind != ItemKind::Panel && (!running || drag.mode == DragMode::Rotate)) {
        const bool rotating = running && drag.mode == DragMode::Rotate;
        std::vector<ImVec2> ring;
        // 65 samples for 64 steps: the last one, at a full turn, falls on the first. Samples that
        // do not project are left out, and the line joins their neighbours directly.
        for (int i = 0; i <= 64; ++i) {
            const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / 64;
            const Vec3f point = handles.ring_centre + Vec3f{handles.ring_radius * std::cos(a), 0,
                                                            handles.ring_radius * std::sin(a)};
            if (const auto s = p.project(point)) ring.push_back(im(*s));
        }
        if (ring.size() >= 2) {
            p.draw->AddPolyline(ring.data(), static_cast<int>(ring.size()), faded(rotation_colour, rotating ? 1.0f : 0.75f),
                                ImDrawFlags_Closed, rotating ? 2.5f : 1.4f);
        }
        if (const auto at = p.project(rotation_handle_position(p.app.camera, handles))) {
            // The hit radius of 12 is larger than the drawn radius of 9, so the button lights
            // slightly before the pointer touches it. It stays lit during a rotation wherever the
            // pointer is.
            const bool lit = rotating || p.near(*at, 12);
            p.glyph_button(*at, lit ? 11 : 9, rotation_colour, "⟳");
        }
    }
    for (const DragHandle& h : handles.resize) {
        // During a resize both side and axis must match, because the two opposite handles of one
        // axis differ only by side. Any other drag hides all of them.
        if (running && (drag.mode != DragMode::Resize || h.side != drag.handle_side ||
                        static_cast<std::uint64_t>(h.axis) != drag.handle_axis)) {
            continue;
        }
        const auto at = p.project(h.position);
        if (!at) continue;
        // The filter above has already dropped the other handles, so during a resize this lights
        // only the one being dragged.
        const bool lit = p.near(*at, 10) || (running && drag.mode == DragMode::Resize);
        const float half = lit ? 7 : 5.5f;
        const ImVec2 min(at->x - half, at->y - half), max(at->x + half, at->y + half);
        p.draw->AddRectFilled(min, max, lit ? axis_colours[h.axis] : IM_COL32_WHITE, 3);
        // The outline is 2 pixels thick and centred on its path, so insetting it by 1 keeps its
        // outer rim on the edge of the filled square.
        p.draw->AddRect(ImVec2(min.x + 1, min.y + 1), ImVec2(max.x - 1, max.y - 1), axis_colours[h.axis], 3, 0, 2);
    }
    if (item.kind != ItemKind::Panel && (!running || drag.mode == DragMode::Elevation)) {
        if (const auto anchor = p.project(handles.lift_anchor)) {
            // Screen y grows downwards, so the button hangs 26 pixels below the projected anchor,
            // at a distance that does not change with the zoom.
            const Vec2f b{anchor->x, anchor->y + 26};
            p.draw->AddLine(im(*anchor), im(b), axis_colours[1], 1.2f);
            const bool lit = p.near(b, 11) || (running && drag.mode == DragMode::Elevation);
            p.glyph_button(b, lit ? 11 : 9, axis_colours[1], "⬍");
        }
    }
}

void draw_readouts(const Painter& p, const ItemRef& item) {
    const ViewDrag& drag = p.app.view.drag;
    if (!drag.running()) return;
    // Read from the project on each call, so the figures follow the drag. An item that can no
    // longer be found gets no read-out.
    const std::optional<ItemPose> pose = item_pose(p.app.project, item.kind, item.id);
    if (!pose) return;
    // The pointer can leave the view while a drag goes on; the read-out then falls back to the
    // centre of the view.
    const Vec2f pointer = p.input.hovered && p.input.pointer
                              ? *p.input.pointer
                              : Vec2f{p.input.min.x + p.input.size.x / 2, p.input.min.y + p.input.size.y / 2};
    // Lifted 34 pixels so that the pointer does not cover the value.
    const Vec2f anchor{pointer.x, pointer.y - 34};
    switch (drag.mode) {
        case DragMode::Move:
            for (const ClearanceLine& gap : clearance_dimensions(p.app.project, item.kind, item.id)) {
                const auto a = p.project(gap.start), b = p.project(gap.end);
                // Skips this gap only; the others are still drawn.
                if (!a || !b) continue;
                const ImU32 line = IM_COL32(0, 168, 150, 255);
                p.draw->AddLine(im(*a), im(*b), line, 1.4f);
                const auto t = segment_ticks(*a, *b, 4);
                p.draw->AddLine(im(t[0]), im(t[1]), line, 1.4f);
                p.draw->AddLine(im(t[2]), im(t[3]), line, 1.4f);
                // The gap is rounded to a whole number for display only: 249.6 reads 250, while
                // the line keeps its exact ends.
                p.value_pill({(a->x + b->x) / 2, (a->y + b->y) / 2}, format_number(std::round(gap.length)),
                             IM_COL32(0, 122, 110, 255));
            }
            break;
        case DragMode::Elevation:
            p.value_pill(anchor, translate_and_fill("Hauteur du sol {} mm", {format_number(pose->position.y)}),
                         axis_colours[1]);
            break;
        case DragMode::Rotate:
            p.value_pill(anchor, format_number(pose->rotation_y_deg) + "°", rotation_colour);
            break;
        case DragMode::Resize: {
            static constexpr const char* names[3] = {"Largeur", "Hauteur", "Profondeur"};
            const double sizes[3] = {pose->width, pose->height, pose->depth};
            // Clamped to 2 so that the index stays inside the three-element tables, whatever axis
            // the drag holds.
            const auto axis = static_cast<std::size_t>(std::min<std::uint64_t>(drag.handle_axis, 2));
            p.value_pill(anchor, ui_text(names[axis]) + " " + format_number(sizes[axis]) + " mm", axis_colours[axis]);
            break;
        }
    }
}

void draw_gizmo(const Painter& p) {
    // The origin sits 46 pixels in from the left and bottom sides of the view, which leaves room
    // for the axes to point either way.
    const Vec2f origin{p.input.min.x + 46, p.input.min.y + p.input.size.y - 46};
    const auto ends = gizmo_axis_ends(p.app.camera, origin);
    constexpr ImU32 colours[3] = {IM_COL32(230, 80, 80, 255), IM_COL32(80, 200, 80, 255), IM_COL32(90, 120, 240, 255)};
    constexpr const char* letters[3] = {"X", "Y", "Z"};
    ImFont* font = ui_font(FontFamily::Proportional, 11);
    for (int k = 0; k < 3; ++k) {
        p.draw->AddLine(im(origin), im(ends[k]), colours[k], 2);
        const ImVec2 size = font->CalcTextSizeA(11, FLT_MAX, 0, letters[k]);
        // The letter is centred on a point 8 pixels above the end of its axis, whichever way the
        // axis points.
        p.draw->AddText(font, 11, ImVec2(ends[k].x - size.x / 2, ends[k].y - 8 - size.y / 2), colours[k], letters[k]);
    }
}

void draw_empty_card(const Painter& p) {
    const VisualStyle& style = current_visual_style();
    const std::string title = ui_text("Projet vide");
    const std::string body = ui_text("Ajoutez un meuble avec « + Meuble » ou le ruban.");
    ImFont* title_font = ui_font(title_font_family(), 16);
    ImFont* body_font = ui_font(FontFamily::Proportional, 13.5f);
    const ImVec2 t = title_font->CalcTextSizeA(16, FLT_MAX, 0, title.c_str());
    // Measured with a wrap width of 360, the same as the drawing call below; if the two differed,
    // the text would no longer fit the card.
    const ImVec2 b = body_font->CalcTextSizeA(13.5f, FLT_MAX, 360, body.c_str());
    // The 40 is 20 pixels on each side. The 34 is 14 above the title, 6 between title and body and
    // 14 below, matching the offsets used for the two texts.
    const float w = std::max(t.x, b.x) + 40, h = t.y + b.y + 34;
    const ImVec2 centre(p.input.min.x + p.input.size.x / 2, p.input.min.y + p.input.size.y / 2);
    const ImVec2 min(centre.x - w / 2, centre.y - h / 2), max(centre.x + w / 2, centre.y + h / 2);
    // The shadow goes first, shifted by (2, 4), so that the card covers all but its lower right
    // rim.
    p.draw->AddRectFilled(ImVec2(min.x + 2, min.y + 4), ImVec2(max.x + 2, max.y + 4), col(style.window_shadow), 10);
    p.draw->AddRectFilled(min, max, col(style.window_fill), 10);
    p.draw->AddRect(min, max, col(style.window_stroke), 10);
    p.draw->AddText(title_font, 16, ImVec2(centre.x - t.x / 2, min.y + 14), col(style.strong_text), title.c_str());
    p.draw->AddText(body_font, 13.5f, ImVec2(centre.x - b.x / 2, min.y + 14 + t.y + 6), col(style.text), body.c_str(),
                    nullptr, 360);
}

void draw_hover_label(const Painter& p) {
    const App& app = p.app;
    if (!app.view.hovered_instance || !p.input.hovered || !p.input.pointer) return;
    // The hovered index must belong to the scene held now: it is used to look up the item's name
    // directly.
    const std::optional<std::string> text = hover_part_text(app.builds, app.view.scene.items[*app.view.hovered_instance].name);
    if (!text) return;
    ImFont* font = ui_font(FontFamily::Proportional, 12);
    const ImVec2 size = font->CalcTextSizeA(12, FLT_MAX, 0, text->c_str());
    const Vec2f box{size.x + 8, size.y + 8};
    // Receives the lower right corner of the view as well as the pointer and the label's size.
    const Vec2f at = hover_label_position(*p.input.pointer, box,
                                          {p.input.min.x + p.input.size.x, p.input.min.y + p.input.size.y});
    p.draw->AddRectFilled(im(at), ImVec2(at.x + box.x, at.y + box.y), IM_COL32(0, 0, 0, 200), 4);
    p.draw->AddText(font, 12, ImVec2(at.x + 4, at.y + 4), IM_COL32_WHITE, text->c_str());
}

}  // namespace view3d_overlays_detail

// Must run while the ImGui window of the view is current, since the marks go into that window's
// draw list.
void draw_view3d_overlays(App& app, const View3dInput& input) {
    using namespace view3d_overlays_detail;
    ImDrawList* draw = ImGui::GetWindowDrawList();
    // Intersected with the clip already in force. Each push here needs its pop, or later drawing
    // in the same list stays clipped.
    draw->PushClipRect(im(input.min), ImVec2(input.min.x + input.size.x, input.min.y + input.size.y), true);
    const Painter p{app, input, draw};
    draw_dimensions(p);
    const std::optional<ItemRef> item = selected_item(app.project, app.selection, app.selected_appliance, app.selected_decor);
    // Filled only when an item was found, so testing the box alone also allows the item to be
    // dereferenced below.
    const std::optional<ItemBox> box = item ? item_box(app.project, app.view.scene, item->kind, item->id) : std::nullopt;
    if (box) {
        draw_handles(p, *item, *box);
        draw_readouts(p, *item);
    }
    draw_gizmo(p);
    // Only cabinets and panels count: a project without either shows the card whatever else it
    // holds, and then has no context bar.
    const bool empty = app.project.cabinets.empty() && app.project.panels.empty();
    if (empty) draw_empty_card(p);
    draw->PopClipRect();
    // Hidden during a drag, when the read-out gives the current value instead.
    if (!empty && box && !app.view.drag.running()) draw_context_bar(app, input, *item, *box);
    // Over everything, the context bar included.
    ImDrawList* top = ImGui::GetForegroundDrawList();
    top->PushClipRect(im(input.min), ImVec2(input.min.x + input.size.x, input.min.y + input.size.y), true);
    draw_hover_label(Painter{app, input, top});
    top->PopClipRect();
}

}  // namespace vq
