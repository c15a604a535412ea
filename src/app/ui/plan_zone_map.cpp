/*
 * Flattens a cabinet's zone tree into screen rectangles, then draws that list and tests it for
 * clicks in the same frame. One scale, taken from the cabinet's size and the panel's width, turns
 * every length into points. Each zone precedes its parts in the list, and both drawing and
 * overlapping buttons rely on that order. Nothing is kept between frames: the selection comes in
 * as an id and a click goes out as one.
 */
#include "app/ui/plan_zone_map.h"

#include <algorithm>
#include <cmath>

#include "app/ui/interface_fonts.h"
#include "app/ui/readable_colors.h"
#include "app/ui/visual_style.h"
#include "model/cabinet.h"

namespace vq {

namespace plan_zone_map_detail {

// Chosen by the variant's position, so reordering the front's alternatives would change the
// colours without a compile error. Only the fallback follows the dark mode.
Color32 front_colour(const LeafFront& front, bool dark) {
    switch (front.value.index()) {
        case 1: return rgb(176, 140, 96);  // door
        case 2: return rgb(150, 120, 90);  // drawers
        case 3: return rgb(140, 150, 165);  // sliding doors
        default: return dark ? rgb(60, 60, 60) : rgb(200, 200, 200);
    }
}

// Each channel is rounded, then capped: at 1.25, 176 becomes 220 and 230 stops at 255. Alpha is
// kept.
Color32 brighten(Color32 c, float factor) {
    const auto up = [factor](std::uint8_t v) {
        return static_cast<std::uint8_t>(std::clamp(std::lround(v * factor), 0L, 255L));
    };
    return {up(c.r), up(c.g), up(c.b), c.a};
}

// Shared edges count as inside. No tolerance is needed, since the layout clamps a part to its
// parent's own coordinates.
bool inside(const ImVec4& a, const ImVec4& b) { return a.x >= b.x && a.y >= b.y && a.z <= b.z && a.w <= b.w; }

// The first n characters of a UTF-8 text.
std::string first_characters(const std::string& text, std::size_t n) {
    std::size_t at = 0;
    for (std::size_t count = 0; at < text.size() && count < n; ++count) {
        // Steps over a lead byte, then over its continuation bytes (10xxxxxx), so the cut never
        // splits a character.
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return text.substr(0, at);
}

std::size_t character_count(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

}  // namespace plan_zone_map_detail

// Parts run upwards from the bottom when stacked, otherwise from left to right. With a scale of
// 0.5, 20 mm dividers and an extent of 260 points, a fixed 80 mm part takes 40, the two gaps take
// 20, and weights 1 and 3 share the remaining 200 as 50 and 150.
void layout_zone_rects(const Zone& zone, ImVec4 rect, float scale, std::vector<ZoneRect>& out) {
    const Leaf* leaf = std::get_if<Leaf>(&zone.content);
    out.push_back({zone.label, leaf ? std::optional<LeafFront>(leaf->front) : std::nullopt, zone.id, leaf != nullptr,
                   rect});
    const Split* split = std::get_if<Split>(&zone.content);
    // Leaving here for an empty split also keeps the unsigned n - 1 below from wrapping round.
    if (!split || split->parts.empty()) return;
    const std::size_t n = split->parts.size();
    const float gap = std::max(static_cast<float>(split->divider_thickness > 0 ? split->divider_thickness : 19.0) * scale,
                               2.0f);
    float fixed = 0;
    double weights = 0;
    for (const Part& part : split->parts) {
        if (const auto* f = std::get_if<PartSize::Fixed>(&part.size.value)) {
            fixed += static_cast<float>(f->length) * scale;
        } else {
            weights += std::get<PartSize::Weight>(part.size.value).weight;
        }
    }
    const bool stacked = split->axis == SplitAxis::Stacked;
    const float extent = stacked ? rect.w - rect.y : rect.z - rect.x;
    const float free = std::max(extent - static_cast<float>(n - 1) * gap - fixed, 0.0f);
    // With no weight at all, this floor avoids a division by zero.
    const double total = std::max(weights, 1e-6);
    float edge = stacked ? rect.w : rect.x;
    for (const Part& part : split->parts) {
        float size = 0;
        if (const auto* f = std::get_if<PartSize::Fixed>(&part.size.value)) {
            size = static_cast<float>(f->length) * scale;
        } else {
            size = static_cast<float>(std::get<PartSize::Weight>(part.size.value).weight * free / total);
        }
        // Keeps a thin part visible. The sizes may then add up to more than the extent, hence the
        // clamps to the parent's edge below.
        size = std::max(size, 3.0f);
        ImVec4 child = rect;
        if (stacked) {
            child.w = edge;
            child.y = std::max(edge - size, rect.y);
            edge = child.y - gap;
        } else {
            child.x = edge;
            child.z = std::min(edge + size, rect.z);
            edge = child.z + gap;
        }
        layout_zone_rects(part.zone, child, scale, out);
    }
}

// Depth first: a zone is pushed before its parts are tried and popped when none matches. The
// pointers lead into the tree itself, so they last only until it is changed.
bool zone_path(const Zone& zone, std::uint32_t searched, std::vector<const Zone*>& path) {
    path.push_back(&zone);
    if (zone.id == searched) return true;
    if (const Split* split = std::get_if<Split>(&zone.content)) {
        for (const Part& part : split->parts) {
            if (zone_path(part.zone, searched, path)) return true;
        }
    }
    path.pop_back();
    return false;
}

float zone_map_scale(const Cabinet& cabinet, float available_width) {
    const double w = std::max(cabinet.width, 100.0);
    const double h = std::max(cabinet.height - cabinet.plinth_elevation, 100.0);
    // The tighter limit wins: 600 mm wide and 2000 mm high with 250 points available gives
    // min(0.417, 0.115) = 0.115. Below 160 points of width, the map stops shrinking.
    return static_cast<float>(std::min(std::clamp(static_cast<double>(available_width), 160.0, 300.0) / w, 230.0 / h));
}

std::optional<std::uint32_t> zone_map(const Cabinet& cabinet, std::optional<std::uint32_t> selected) {
    using namespace plan_zone_map_detail;
    const bool dark = current_visual_style().dark_mode;
    // The cabinet's front and the 4-point margin on either side of it fit
    // the width there is.
    const float scale = zone_map_scale(cabinet, ImGui::GetContentRegionAvail().x - 8);
    // The same 100 mm floors as in zone_map_scale, or the drawing would outgrow the size the scale
    // was made for.
    const float w = static_cast<float>(std::max(cabinet.width, 100.0)) * scale;
    const float h = static_cast<float>(std::max(cabinet.height - cabinet.plinth_elevation, 100.0)) * scale;
    const ImVec2 min = ImGui::GetCursorScreenPos();
    const ImVec2 max{min.x + w + 8, min.y + h + 8};
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    painter.AddRectFilled(min, max, to_imgui_color(dark ? rgb(30, 30, 30) : rgb(235, 235, 235)), 4.0f);
    painter.AddRect({min.x + 4, min.y + 4}, {max.x - 4, max.y - 4},
                    to_imgui_color(dark ? rgb(150, 150, 150) : rgb(90, 90, 90)), 1.0f, 0, 1.5f);
    std::vector<ZoneRect> zones;
    layout_zone_rects(cabinet.root, {min.x + 4, min.y + 4, max.x - 4, max.y - 4}, scale, zones);
    // Found before drawing, so that the leaves inside a selected split can be lit too. An empty
    // selection equals no id, not even 0.
    std::optional<ImVec4> selected_rect;
    for (const ZoneRect& z : zones)
        if (selected == z.zone_id) selected_rect = z.rect;
    std::optional<std::uint32_t> clicked;
    const ImU32 selection = to_imgui_color(current_visual_style().selection_background);
    ImFont* font = ui_font(FontFamily::Proportional, 10);
    ImGui::PushID("zone_map");
    for (const ZoneRect& z : zones) {
        // All the buttons share the name "zone"; the zone's id tells them apart.
        ImGui::PushID(static_cast<int>(z.zone_id));
        ImGui::SetCursorScreenPos({z.rect.x, z.rect.y});
        // InvisibleButton does not accept a zero size and measures a negative one from the
        // window's edge.
        const ImVec2 size{std::max(z.rect.z - z.rect.x, 1.0f), std::max(z.rect.w - z.rect.y, 1.0f)};
        if (ImGui::InvisibleButton("zone", size)) clicked = z.zone_id;
        const bool hovered = ImGui::IsItemHovered();
        // A split's button lies under those of its parts, which come later; without this it would
        // keep the pointer from them.
        ImGui::SetItemAllowOverlap();
        if (hovered)
            ImGui::SetTooltip("%s", interface_text(z.leaf ? z.label : z.label + " (…)").c_str());
        const ImVec2 a{z.rect.x, z.rect.y}, b{z.rect.z, z.rect.w};
        if (z.leaf && z.front) {
            Color32 base = front_colour(*z.front, dark);
            if (selected == z.zone_id) {
                base = brighten(base, 1.25f);
            } else if (selected_rect && inside(z.rect, *selected_rect)) {
                base = brighten(base, 1.1f);
            }
            // Multiplies what the selection gave: 176 goes to 220, then to 253.
            if (hovered) base = brighten(base, 1.15f);
            painter.AddRectFilled({a.x + 1, a.y + 1}, {b.x - 1, b.y - 1}, to_imgui_color(base), 2.0f);
            const ImU32 mark = IM_COL32(0, 0, 0, 130);
            const auto& value = z.front->value;
            if (const Door* door = std::get_if<Door>(&value); door && door->double_door) {
                const float x = (a.x + b.x) / 2;
                painter.AddLine({x, a.y + 2}, {x, b.y - 2}, mark, 1.0f);
            } else if (const auto* drawers = std::get_if<std::vector<Drawer>>(&value)) {
                const std::size_t count = drawers->size();
                for (std::size_t i = 1; i < count; ++i) {
                    // Equal shares counted from the bottom, whatever the drawers' own heights; one
                    // drawer or none draws no line.
                    const float y = b.y - (b.y - a.y) * static_cast<float>(i) / static_cast<float>(count);
                    painter.AddLine({a.x + 2, y}, {b.x - 2, y}, mark, 1.0f);
                }
            } else if (const Sliding* sliding = std::get_if<Sliding>(&value)) {
                // Fewer than three panels, even 0, are drawn as two.
                const std::uint32_t panels = sliding->panels < 3 ? 2 : sliding->panels;
                for (std::uint32_t i = 1; i < panels; ++i) {
                    const float x = a.x + (b.x - a.x) * static_cast<float>(i) / static_cast<float>(panels);
                    painter.AddLine({x, a.y + 2}, {x, b.y - 2}, mark, 1.0f);
                }
            }
            if (b.x - a.x > 46 && b.y - a.y > 16) {
                const std::string text = interface_text(
                    character_count(z.label) >= 10 ? first_characters(z.label, 9) + "…" : z.label);
                // The huge width limit measures the text as one line, for centring.
                const ImVec2 t = font->CalcTextSizeA(10, 1e9f, 0, text.c_str());
                painter.AddText(font, 10, {(a.x + b.x - t.x) / 2, (a.y + b.y - t.y) / 2}, IM_COL32(0, 0, 0, 190),
                                text.c_str());
            }
            if (selected == z.zone_id) painter.AddRect(a, b, selection, 2.0f, 0, 2.5f);
        } else if (selected == z.zone_id) {
            // The parts' fills come later, but their one-point inset leaves the outline showing.
            painter.AddRect(a, b, selection, 2.0f, 0, 2.0f);
        }
        ImGui::PopID();
    }
    ImGui::PopID();
    // The buttons moved the cursor; the whole map is reserved as one item so that what follows
    // starts below it.
    ImGui::SetCursorScreenPos(min);
    ImGui::Dummy({w + 8, h + 8});
    return clicked;
}

}  // namespace vq
