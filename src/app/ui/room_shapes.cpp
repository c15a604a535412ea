/*
 * Computes the corner points of a ready-made room shape, puts them on a room, recognises them
 * again and draws them as a small button. The same outline formulas serve the three uses, so a
 * changed proportion also changes which existing rooms are recognised. The rounded shape has the
 * rectangle's four corners and differs only by the bulge of wall 0, so it is applied, recognised
 * and drawn by separate branches. Corners run from (0, 0) along +x, then towards +z.
 */
#include "app/ui/room_shapes.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/ui/interface_fonts.h"
#include "app/ui/plan_symbols.h"
#include "app/ui/plan_view.h"
#include "app/ui/visual_style.h"
#include "finishing/walls.h"
#include "i18n/translate.h"
#include "model/room.h"
#include "room/plan_quad.h"
#include "room/room_arc.h"
#include "room/room_model.h"

namespace vq {

namespace room_shapes_detail {

// Rounds to a multiple of 10, so derived corners fall on round values: 0.18 × 4200 = 756 becomes
// 760.
double tens(double v) { return round_to_step(v, 10); }

// Whether the outline equals the corners read from some starting corner on.
bool same_cycle(const std::vector<PlanPoint>& outline, const std::vector<PlanPoint>& corners) {
    const std::size_t n = outline.size();
    if (corners.size() != n) return false;
    for (std::size_t start = 0; start < n; ++start) {
        bool all = true;
        for (std::size_t i = 0; i < n && all; ++i) {
            // The modulo wraps past the last corner: with 6 corners and start 4, i = 3 reads
            // corner 1.
            const PlanPoint a = outline[(start + i) % n];
            all = std::fabs(a.x - corners[i].x) <= 0.005 && std::fabs(a.z - corners[i].z) <= 0.005;
        }
        if (all) return true;
    }
    return false;
}

std::vector<PlanPoint> thumbnail_corners(RoomShape shape) {
    if (shape != RoomShape::CurvedWall) return room_shape_outline(shape, 1000, 800);
    std::vector<PlanPoint> points{{0, 0}};
    // Eleven points of a parabola stand for the rounded wall between its two end corners. At k =
    // 6, t is 0.5, which gives x = 500 and z = -1040 × 0.25 = -260, the highest point of the bend,
    // outside the rectangle. The end corners are added apart, so k stops short of 0 and 12.
    for (int k = 1; k <= 11; ++k) {
        const double t = k / 12.0;
        points.push_back({1000.0 * k / 12, -1040 * t * (1 - t)});
    }
    points.insert(points.end(), {{1000, 0}, {1000, 800}, {0, 800}});
    return points;
}

}  // namespace room_shapes_detail

std::string room_shape_label(RoomShape shape) {
    // Indexed by the enumerator's number, so this order must stay that of RoomShape. The French
    // texts are the keys given to translate.
    static constexpr std::string_view labels[] = {"Rectangle", "En L", "Pan coupé", "Avec renfoncement",
                                                  "En T", "En U", "Mur arrondi"};
    return std::string(translate(labels[static_cast<int>(shape)], current_language()));
}

std::vector<PlanPoint> room_shape_outline(RoomShape shape, double w, double d) {
    using room_shapes_detail::tens;
    switch (shape) {
        case RoomShape::Rectangle:
        case RoomShape::CurvedWall: return {{0, 0}, {w, 0}, {w, d}, {0, d}};
        case RoomShape::LShape: {
            // For 4200 × 3400, f is 1870 and g is 2310: the quarter beyond both is left out, at
            // the corner (w, d).
            const double f = tens(0.55 * d), g = tens(0.55 * w);
            return {{0, 0}, {w, 0}, {w, f}, {g, f}, {g, d}, {0, d}};
        }
        case RoomShape::CutCorner: {
            // The cut is 0.3 of the shorter side, held between 400 and 1500: 1020 for 4200 × 3400,
            // but 1500 once the shorter side passes 5000.
            const double c = tens(std::min(std::max(0.3 * std::min(w, d), 400.0), 1500.0));
            return {{0, 0}, {w - c, 0}, {w, c}, {w, d}, {0, d}};
        }
        case RoomShape::Recess: {
            // The recess lies behind wall 0 at negative z, so the outline reaches r beyond the
            // given depth. For 4200 × 3400 it spans x 1470 to 2730 and is 680 deep.
            const double l = tens(0.35 * w), h = tens(0.65 * w);
            const double r = tens(std::min(std::max(0.2 * d, 400.0), 1200.0));
            return {{0, 0}, {l, 0}, {l, -r}, {h, -r}, {h, 0}, {w, 0}, {w, d}, {0, d}};
        }
        case RoomShape::TShape: {
            const double f = tens(0.45 * d), p = tens(0.7 * w), q = tens(0.3 * w);
            return {{0, 0}, {w, 0}, {w, f}, {p, f}, {p, d}, {q, d}, {q, f}, {0, f}};
        }
        case RoomShape::UShape: {
            const double f = tens(0.5 * d), p = tens(0.7 * w), q = tens(0.3 * w);
            return {{0, 0}, {w, 0}, {w, d}, {p, d}, {p, d - f}, {q, d - f}, {q, d}, {0, d}};
        }
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}

Result<PlanPoint> apply_room_shape(Room& room, RoomShape shape) {
    // Corners and rise are both worked out before set_room_outline receives the room, so they rest
    // on the same width whatever that call changes.
    const std::vector<PlanPoint> corners = room_shape_outline(shape, room.width, room.depth);
    const double rise = room_shapes_detail::tens(0.18 * room.width);
    const Result<PlanPoint> shift = set_room_outline(room, corners);
    if (!shift) return shift;
    const std::size_t n = room_wall_count(room);
    // The second bound keeps the cast to a 16-bit wall index from wrapping.
    for (std::size_t i = 0; i < n && i <= 0xFFFF; ++i) {
        const auto wall = static_cast<std::uint16_t>(i);
        const double t = shape == RoomShape::CurvedWall && i == 0 ? rise : 0.0;
        const bool bent = i < room.wall_specs.size() && std::isfinite(room.wall_specs[i].bulge) &&
                          room.wall_specs[i].bulge != 0;
        // A wall that should be straight and already is needs no call. A missing spec or a
        // non-finite bulge counts as straight here.
        if (t == 0 && !bent) continue;
        // The outline is already in place at this point, and bulges set in earlier turns stay: a
        // refusal undoes nothing.
        if (const Result<void> set = set_wall_bulge(room, wall, t); !set) return std::unexpected(set.error());
    }
    return shift;
}

std::optional<RoomShape> current_room_shape(const Room& room) {
    const std::size_t n = room.outline.size();
    // So short an outline encloses no area; the room is then the rectangle given by its width and
    // depth.
    if (n <= 2) {
        if (!has_curved_walls(room)) return RoomShape::Rectangle;
        // Any positive bulge of wall 0 counts, not just the rise apply_room_shape gives, provided
        // the other three walls carry no arc.
        const bool back_bent = !room.wall_specs.empty() && std::isfinite(room.wall_specs[0].bulge) &&
                               room.wall_specs[0].bulge > 0;
        if (back_bent && !wall_arc(room, 1) && !wall_arc(room, 2) && !wall_arc(room, 3)) return RoomShape::CurvedWall;
        return std::nullopt;
    }
    // The rectangle and the rounded shape were settled above. The candidates are rebuilt from the
    // room's present width and depth, so moving one corner by more than 0.005 ends the match.
    for (const RoomShape shape :
         {RoomShape::LShape, RoomShape::CutCorner, RoomShape::Recess, RoomShape::TShape, RoomShape::UShape}) {
        if (room_shapes_detail::same_cycle(room.outline, room_shape_outline(shape, room.width, room.depth)))
            return shape;
    }
    return std::nullopt;
}

bool room_shape_thumbnail(RoomShape shape, bool selected) {
    // Every thumbnail uses the same button name, so the shape's number must make the identifiers
    // distinct.
    ImGui::PushID(static_cast<int>(shape) + 7100);
    const ImVec2 min = ImGui::GetCursorScreenPos();
    const ImVec2 size{54, 44};
    // Reserves the space and takes the mouse. The two queries below concern the last item
    // submitted, so they must stay right after it.
    const bool clicked = ImGui::InvisibleButton("forme", size);
    const bool hovered = ImGui::IsItemHovered();
    const bool active = ImGui::IsItemActive();
    const VisualStyle& style = current_visual_style();
    const Color32 fill = selected ? style.selection_background
                         : active ? style.active_fill
                         : hovered ? style.hovered_fill
                                   : style.inactive_fill;
    const Color32 border = active ? style.active_border : hovered ? style.hovered_border : style.inactive_border;
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    const ImVec2 max{min.x + size.x, min.y + size.y};
    painter.AddRectFilled(min, max, to_imgui_color(fill), 5.0f);
    painter.AddRect(min, max, to_imgui_color(border), 5.0f);

    const std::vector<PlanPoint> corners = room_shapes_detail::thumbnail_corners(shape);
    const PlanExtent box = plan_bounds(corners);
    const double bw = box.max_x - box.min_x, bh = box.max_z - box.min_z;
    const double area_w = size.x - 16, area_h = size.y - 16;
    // The smaller ratio fits the whole drawing inside an 8-point margin. The 1000 × 800 rectangle
    // in the 38 × 28 area gives min(0.038, 0.035) = 0.035, hence 35 × 28 points.
    double scale = std::min(area_w / bw, area_h / bh);
    // std::min returns its first argument when the comparison fails, so a NaN width ratio would
    // otherwise be kept.
    if (std::isnan(area_w / bw)) scale = area_h / bh;
    if (std::isnan(area_h / bh)) scale = area_w / bw;
    const ImVec2 centre{min.x + size.x / 2, min.y + size.y / 2};
    std::vector<ImVec2> points;
    for (const PlanPoint& p : corners) {
        points.push_back({static_cast<float>(centre.x - bw * scale / 2 + (p.x - box.min_x) * scale),
                          static_cast<float>(centre.y - bh * scale / 2 + (p.z - box.min_z) * scale)});
    }
    fill_polygon(painter, points, to_imgui_color(Color32{75, 47, 20, 89}));
    // The polyline is drawn open, so the first corner is repeated to close it. This comes after
    // the fill, which takes the corners once.
    points.push_back(points.front());
    const Color32 stroke = selected ? rgb(255, 255, 255) : style.text;
    painter.AddPolyline(points.data(), static_cast<int>(points.size()), to_imgui_color(stroke), 0, 1.6f);
    if (hovered) ImGui::SetTooltip("%s", interface_text(room_shape_label(shape)).c_str());
    ImGui::PopID();
    return clicked;
}

}  // namespace vq
