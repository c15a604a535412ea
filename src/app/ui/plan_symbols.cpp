/*
 * Turns the project's cabinets, appliances and decor objects into shapes and texts on the top
 * plan, and measures the free space around one cabinet. Footprints are worked out in plan
 * millimetres, carried to screen points by the view and the plan's top-left corner, then either
 * boxed for a label or painted on an ImGui draw list. The distance functions send rays from the
 * middle of a cabinet's sides against segments of walls and neighbours, and the drawing functions
 * take the results as plain data. The project is only read, and no state is kept between calls.
 */
#include "app/ui/plan_symbols.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "app/session/session.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/plan_picking.h"
#include "finishing/appliance_zones.h"
#include "format/number.h"
#include "geom/poly.h"
#include "i18n/translate.h"
#include "model/project.h"
#include "room/decor_objects.h"
#include "room/placement_choice.h"
#include "room/room_arc.h"

namespace vq {

namespace plan_symbols_detail {

// Maps 0..1 to 0..255, rounded to the nearest: 0.5 gives 127.5 and so 128. The negated test sends
// NaN to 0 along with negative values, so that lround never sees it; values above 1 are held at
// 255, which keeps the cast in range.
std::uint8_t channel(float c) {
    if (!(c > 0)) return 0;
    return static_cast<std::uint8_t>(std::lround(std::min(c, 1.0f) * 255.0f));
}
Color32 from_rgb(const Rgb& c) { return rgb(channel(c.r), channel(c.g), channel(c.b)); }

// The weights add up to 1, so the result stays within 0..255 and can be held against the threshold
// of 140 used for label texts: a (220, 220, 220) fill gives 220.
double brightness(Color32 c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b; }

constexpr Color32 dark_text = rgb(25, 25, 25);
constexpr Color32 light_text = rgb(255, 255, 255);
constexpr Color32 selection_orange = rgb(255, 140, 0);

// The upright box around a quad that may be turned. It starts from a corner of the quad rather
// than from zero, which would stretch every box to the screen's origin. For a rotated footprint
// the box is larger than the footprint itself.
LabelBox screen_box(const std::array<ImVec2, 4>& points) {
    LabelBox box{points[0], points[0]};
    for (const ImVec2& p : points) {
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    }
    return box;
}

// Corner order is kept: `draw_plan_elements` relies on q[2] and q[3] still being the front edge,
// and on q[0] being the back-left corner.
std::array<ImVec2, 4> screen_quad(const Quad& quad, const RoomPlanView& view, ImVec2 rect_min) {
    return {plan_to_screen(view, rect_min, quad[0]), plan_to_screen(view, rect_min, quad[1]),
            plan_to_screen(view, rect_min, quad[2]), plan_to_screen(view, rect_min, quad[3])};
}

// The material is found by name, so a cabinet whose face material is not in the library falls back
// to light grey instead of failing.
Color32 cabinet_fill(const Project& project, const Cabinet& cabinet) {
    const auto& panels = project.library.panels;
    const auto it = std::find_if(panels.begin(), panels.end(),
                                 [&](const PanelMaterial& m) { return m.name == cabinet.materials.faces; });
    return it == panels.end() ? rgb(220, 220, 220) : from_rgb(it->color);
}

// Lowest first, so that what hangs higher is painted over what stands below it. The sort is
// stable: elements at the same height keep the project's order and do not swap from frame to
// frame. The pointers lead into `items`, which must outlive the result and must not grow or shrink
// meanwhile.
template <class T>
std::vector<const T*> by_height(const std::vector<T>& items, double (*height)(const T&)) {
    std::vector<const T*> out;
    for (const T& item : items) out.push_back(&item);
    std::stable_sort(out.begin(), out.end(), [&](const T* a, const T* b) { return height(*a) < height(*b); });
    return out;
}
// The height meant here is the elevation of the element's position, not how tall the element is.
double cabinet_height(const Cabinet& c) { return c.placement.position.y; }
double appliance_height(const Appliance& a) { return a.position.y; }

bool contains(const std::vector<std::uint32_t>& ids, std::uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool hob_hood_or_sink(ApplianceKind kind) {
    return kind == ApplianceKind::Hob || kind == ApplianceKind::Hood || kind == ApplianceKind::Sink;
}

// The nearest crossing of the ray from `from` along the unit `direction`
// with the segments; none when no segment is crossed.
std::optional<double> ray_to_segments(PlanPoint from, PlanPoint direction,
                                      const std::vector<std::pair<PlanPoint, PlanPoint>>& segments) {
    // Solves from + t · direction = a + u · e with cross products, where e runs from a to b. As
    // `direction` has length 1, t is directly a distance in millimetres, while u is the place
    // along the segment, from 0 at a to 1 at b.
    std::optional<double> best;
    for (const auto& [a, b] : segments) {
        const PlanPoint e{b.x - a.x, b.z - a.z};
        const double det = direction.x * e.z - direction.z * e.x;
        // A determinant near zero means that the ray runs parallel to the segment, or that the
        // segment has no length; dividing by it would give a meaningless crossing.
        if (std::fabs(det) < 1e-9) continue;
        const PlanPoint w{a.x - from.x, a.z - from.z};
        const double t = (w.x * e.z - w.z * e.x) / det;
        const double u = (w.x * direction.z - w.z * direction.x) / det;
        // The tolerance on u keeps a ray aimed at the joint of two segments from slipping between
        // them by a rounding error. A crossing up to half a millimetre behind the start is
        // accepted too, so that a side pressed slightly into a wall still meets that wall.
        if (t > -0.5 && u >= -1e-6 && u <= 1.000001) {
            // A crossing just behind the start counts as contact: t = -0.3 becomes 0. It then wins
            // over anything further along the ray, and the callers' minimum drops it, so a
            // touching side shows no line at all rather than one that leads through its neighbour.
            const double kept = std::max(t, 0.0);
            if (!best || kept < *best) best = kept;
        }
    }
    return best;
}

std::vector<std::pair<PlanPoint, PlanPoint>> quad_segments(const Quad& q) {
    return {{q[0], q[1]}, {q[1], q[2]}, {q[2], q[3]}, {q[3], q[0]}};
}

// The middle of each side of the footprint and its outward direction: the
// left side, the right side, the back, the front.
std::array<std::pair<PlanPoint, PlanPoint>, 4> side_rays(const Quad& q, double rotation_deg) {
    // At 0° the sides face -x, +x, -z and +z in the order left, right, back, front; at 90° the
    // front faces +x and the back -x. These directions must follow the corner order and the
    // turning sense of `footprint_corners`, otherwise rays would start inwards and cross the
    // cabinet.
    const double theta = rotation_deg * std::acos(-1.0) / 180.0;
    const double c = std::cos(theta), s = std::sin(theta);
    const auto mid = [](PlanPoint a, PlanPoint b) { return PlanPoint{(a.x + b.x) / 2, (a.z + b.z) / 2}; };
    return {{{mid(q[0], q[3]), {-c, s}}, {mid(q[1], q[2]), {c, -s}}, {mid(q[0], q[1]), {-s, -c}},
             {mid(q[2], q[3]), {s, c}}}};
}

std::vector<PlanDistance> distances_from(const Cabinet& cabinet,
                                         const std::vector<std::pair<PlanPoint, PlanPoint>>& segments, double min,
                                         double max) {
    const V3& p = cabinet.placement.position;
    const Quad quad = footprint_corners(cabinet.width, cabinet.depth, p.x, p.z, cabinet.placement.rotation_y_deg);
    std::vector<PlanDistance> out;
    // At most one entry per side comes out, in the order of `side_rays`. A side is left out when
    // its ray meets nothing or when the distance falls outside [min, max], so an entry's place in
    // the list does not tell which side it belongs to.
    for (const auto& [middle, direction] : side_rays(quad, cabinet.placement.rotation_y_deg)) {
        const std::optional<double> t = ray_to_segments(middle, direction, segments);
        if (!t || *t < min || *t > max) continue;
        out.push_back({middle, {middle.x + *t * direction.x, middle.z + *t * direction.z}, *t});
    }
    return out;
}

std::vector<std::pair<PlanPoint, PlanPoint>> wall_segments(const Room& room) {
    const std::vector<PlanPoint> points = room_outline_points(room);
    std::vector<std::pair<PlanPoint, PlanPoint>> out;
    // The modulo joins the last point back to the first; without it the closing wall would be
    // missing and rays would pass through it.
    for (std::size_t i = 0; i < points.size(); ++i) out.emplace_back(points[i], points[(i + 1) % points.size()]);
    return out;
}

// The pointer leads into project.cabinets and holds until that list changes; an unknown id gives
// null, which both callers test.
const Cabinet* find_cabinet(const Project& project, std::uint32_t id) {
    const auto it = std::find_if(project.cabinets.begin(), project.cabinets.end(),
                                 [id](const Cabinet& c) { return c.id == id; });
    return it == project.cabinets.end() ? nullptr : &*it;
}

// Each side begins its dashes afresh at its own first corner, with a fixed gap of 3 points.
void dashed_quad(ImDrawList& painter, const std::array<ImVec2, 4>& q, ImU32 color, float width, float dash) {
    for (std::size_t i = 0; i < 4; ++i) dashed_line(painter, q[i], q[(i + 1) % 4], color, width, dash, 3);
}

float box_area(const LabelBox& box) { return box.width() * box.height(); }

}  // namespace plan_symbols_detail

// Only the stretch of the line within the clip rectangle, grown by the
// stroke's width and its antialiased fringe, is walked, in doubles: a side
// read from a file or a typed length can reach far past the plan, a dash a
// few points along it, and a float step along it stops moving past 2^24
// steps.
void dashed_line(ImDrawList& painter, ImVec2 a, ImVec2 b, ImU32 color, float width, float dash, float gap) {
    const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    const double length = std::hypot(dx, dy);
    // A line without length has no direction to divide by, and an infinite one would never let the
    // dash loop end. The negated comparison also turns NaN away.
    if (!(length > 0) || !std::isfinite(length)) return;
    // The stretch of the line within the grown rectangle, as fractions of it.
    const double margin = static_cast<double>(width) + 2;
    const ImVec2 low = painter.GetClipRectMin(), high = painter.GetClipRectMax();
    // The line is clipped as a range of fractions, 0 at `a` and 1 at `b`, which each edge of the
    // rectangle narrows. Going from x = 0 to 100 with a clip from 20 to 60 and a width of 1, the
    // margin is 3, so the left edge raises `enter` to 0.17 and the right edge lowers `leave` to
    // 0.63.
    double enter = 0, leave = 1;
    const auto within = [&](double towards, double room) {  // towards · t <= room
        if (towards == 0) return room >= 0;
        // Dividing by a negative `towards` turns the inequality round, hence a lower bound on t in
        // that case and an upper one otherwise. With `towards` at zero the line runs along the
        // edge and is wholly inside or wholly outside, which the test above settles without a
        // division.
        const double t = room / towards;
        if (towards < 0) enter = std::max(enter, t);
        else leave = std::min(leave, t);
        return enter <= leave;
    };
    if (!within(-dx, a.x - (low.x - margin)) || !within(dx, (high.x + margin) - a.x) ||
        !within(-dy, a.y - (low.y - margin)) || !within(dy, (high.y + margin) - a.y)) {
        return;
    }
    // The dashes keep their places along the line: every `dash + gap` from `a`.
    const double ux = dx / length, uy = dy / length;
    // Must be above zero, since the loop below both divides by it and advances by it.
    const double step = static_cast<double>(dash) + gap;
    const double end = leave * length;
    const auto at = [&](double along) {
        return ImVec2(static_cast<float>(a.x + ux * along), static_cast<float>(a.y + uy * along));
    };
    for (double from = std::floor(enter * length / step) * step; from < end; from += step) {
        // The last dash is cut at `b` rather than running past the end of the line.
        painter.AddLine(at(from), at(std::min(from + dash, length)), color, width);
    }
}

PlanSelectionState plan_selection_state(const Session& session) {
    return {selected_cabinet_ids(session), session.selected_appliance, session.selected_decor};
}

// The French abbreviations are the translation keys. Both fridge kinds share one, and `Other`
// returns before any translation. The switch has no default, so a kind added to the enumeration
// needs its own case here.
std::string appliance_plan_abbreviation(ApplianceKind kind) {
    std::string_view key;
    switch (kind) {
        case ApplianceKind::Fridge:
        case ApplianceKind::FridgeBuiltIn: key = "RÉF"; break;
        case ApplianceKind::Freezer: key = "CONG"; break;
        case ApplianceKind::Dishwasher: key = "LV"; break;
        case ApplianceKind::Oven: key = "FOUR"; break;
        case ApplianceKind::Microwave: key = "MO"; break;
        case ApplianceKind::Hob: key = "PLAQUE"; break;
        case ApplianceKind::Hood: key = "HOTTE"; break;
        case ApplianceKind::Sink: key = "ÉVIER"; break;
        case ApplianceKind::Range: key = "CUIS"; break;
        case ApplianceKind::WashingMachine: key = "LL"; break;
        case ApplianceKind::Dryer: key = "SL"; break;
        case ApplianceKind::Other: return "?";
    }
    return std::string(translate(key, current_language()));
}

std::vector<PlanLabel> plan_element_labels(const Project& project, const PlanSelectionState& selection,
                                           const RoomPlanView& view, ImVec2 rect_min) {
    using namespace plan_symbols_detail;
    std::vector<PlanLabel> labels;
    for (const Cabinet* cabinet : by_height(project.cabinets, &cabinet_height)) {
        const V3& p = cabinet->placement.position;
        const LabelBox box = screen_box(screen_quad(
            footprint_corners(cabinet->width, cabinet->depth, p.x, p.z, cabinet->placement.rotation_y_deg), view,
            rect_min));
        const bool selected = contains(selection.cabinets, cabinet->id);
        // The same 300 mm limit decides in `draw_plan_elements` whether the fill is scaled, so the
        // two must be changed together. A unit above it takes dark text whatever its material.
        const bool floor_unit = p.y <= 300;
        const Color32 fill = cabinet_fill(project, *cabinet);
        // An unselected label carries its box area. The extra 1 for a floor unit breaks the tie
        // with a wall unit of the same footprint: a 60 × 40 box gives 2401 against 2400. A
        // selected one carries 1e12 instead, far above the area of a box on a screen.
        labels.push_back({cabinet->name, box, selected ? 1e12f : box_area(box) + (floor_unit ? 1.0f : 0.0f),
                          selected, floor_unit && brightness(fill) <= 140 ? light_text : dark_text});
    }
    for (const Appliance* appliance : by_height(project.appliances, &appliance_height)) {
        const LabelBox box = screen_box(screen_quad(footprint_corners(appliance->width, appliance->depth,
                                                                      appliance->position.x, appliance->position.z,
                                                                      appliance->rotation_y_deg),
                                                    view, rect_min));
        // Comparing an optional with a value is false when the optional is empty, so without a
        // selection no appliance matches; the decor test below works the same way.
        const bool selected = selection.appliance == appliance->id;
        labels.push_back({appliance_plan_abbreviation(appliance->kind), box, selected ? 1e12f : box_area(box),
                          selected, brightness(from_rgb(appliance->color)) > 140 ? dark_text : light_text});
    }
    for (const DecorObject& object : project.decor) {
        if (object.hidden) continue;
        const V3 size = decor_model_size(project.decor_models, object.model, object.scale);
        const LabelBox box = screen_box(screen_quad(
            footprint_corners(size.x, size.z, object.position.x, object.position.z, object.rotation_y_deg), view,
            rect_min));
        const bool selected = selection.decor == object.id;
        // Half the area, so that a decor object carries less weight than a cabinet or an appliance
        // with the same box.
        labels.push_back({object.name, box, selected ? 1e12f : box_area(box) / 2, selected,
                          selected ? selection_orange : rgb(60, 150, 90)});
    }
    return labels;
}

std::vector<PlanDistance> cabinet_clearances(const Project& project, std::uint32_t id) {
    using namespace plan_symbols_detail;
    const Cabinet* cabinet = find_cabinet(project, id);
    if (!cabinet) return {};
    std::vector<std::pair<PlanPoint, PlanPoint>> segments;
    if (project.room) segments = wall_segments(*project.room);
    for (const CabinetFootprint& other : cabinet_footprints(project)) {
        // The rays start on the cabinet's own sides, so its own segments would be met at distance
        // 0 and hide every real gap.
        if (other.id == id) continue;
        for (const auto& segment : quad_segments(other.corners)) segments.push_back(segment);
    }
    // Below 0.5 mm the cabinet counts as touching, and no line of zero length is drawn for that
    // side.
    return distances_from(*cabinet, segments, 0.5, 4000);
}

std::vector<PlanDistance> cabinet_wall_distances(const Project& project, std::uint32_t id) {
    using namespace plan_symbols_detail;
    const Cabinet* cabinet = find_cabinet(project, id);
    if (!cabinet || !project.room) return {};
    // Neighbours are left out, so a ray passes through other cabinets to the wall behind them. The
    // infinite maximum keeps even the longest distance.
    return distances_from(*cabinet, wall_segments(*project.room), 1.0, std::numeric_limits<double>::infinity());
}

void fill_polygon(ImDrawList& painter, std::span<const ImVec2> points, ImU32 color) {
    // Fewer than three points enclose nothing, and a polygon that cannot be cut into triangles is
    // not drawn; both leave before any space is reserved in the draw list.
    if (points.size() < 3) return;
    std::vector<Point2> polygon;
    polygon.reserve(points.size());
    for (const ImVec2& p : points) polygon.push_back({p.x, p.y});
    const std::vector<Triangle> triangles = triangulate_polygon(polygon);
    if (triangles.empty()) return;
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    // The reserved counts must equal what the loops below write: a square takes 4 vertices and 2
    // triangles, hence 6 indices. Writing more or less would corrupt the draw list.
    painter.PrimReserve(static_cast<int>(triangles.size() * 3), static_cast<int>(points.size()));
    // Read after PrimReserve, which can start a new vertex range and reset the counter, and before
    // PrimWriteVtx, which advances it. Triangle corners are places in `points`, so they need this
    // base added.
    const auto base = static_cast<ImDrawIdx>(painter._VtxCurrentIdx);
    for (const ImVec2& p : points) painter.PrimWriteVtx(p, uv, color);
    for (const Triangle& t : triangles) {
        for (const std::size_t corner : t) painter.PrimWriteIdx(static_cast<ImDrawIdx>(base + corner));
    }
}

void draw_plan_elements(const PlanPainter& plan, const Project& project, const PlanSelectionState& selection,
                        const std::optional<NicheDrop>& drop_preview, const std::vector<PlanDistance>& clearances) {
    using namespace plan_symbols_detail;
    ImDrawList& painter = *plan.painter;
    const auto quad_of = [&](const Quad& q) { return screen_quad(q, plan.view, plan.rect_min); };
    for (const Cabinet* cabinet : by_height(project.cabinets, &cabinet_height)) {
        const V3& p = cabinet->placement.position;
        const auto q = quad_of(footprint_corners(cabinet->width, cabinet->depth, p.x, p.z,
                                                 cabinet->placement.rotation_y_deg));
        Color32 fill = cabinet_fill(project, *cabinet);
        // Wall units share the plan with the floor units under them; the scaled fill tells the two
        // apart.
        if (p.y > 300) fill = scale_color(fill, 0.55f);
        // Leaving the room outranks selection: a selected cabinet that stands partly outside is
        // outlined in red, not orange. Without a room there is nothing to leave.
        const bool leaves = project.room && footprint_outside_room(*project.room, cabinet->width, cabinet->depth,
                                                                   p.x, p.z, cabinet->placement.rotation_y_deg);
        painter.AddConvexPolyFilled(q.data(), 4, to_imgui_color(fill));
        if (leaves) {
            painter.AddPolyline(q.data(), 4, to_imgui_color(signal_red), ImDrawFlags_Closed, 2.0f);
        } else if (contains(selection.cabinets, cabinet->id)) {
            painter.AddPolyline(q.data(), 4, to_imgui_color(selection_orange), ImDrawFlags_Closed, 2.5f);
        } else {
            painter.AddPolyline(q.data(), 4, to_imgui_color(rgb(40, 40, 40)), ImDrawFlags_Closed, 1.0f);
        }
        // The front edge is drawn thicker, which shows the way the cabinet faces once it is
        // rotated.
        painter.AddLine(q[2], q[3], to_imgui_color(rgb(40, 40, 46)), 3.0f);
    }
    if (drop_preview) {
        // The preview holds either an accepted outcome or the reason for refusal; error() may be
        // read only in the refused case, which is why the text is built under that test.
        const bool refused = !drop_preview->outcome.has_value();
        const Color32 color = refused ? rgb(210, 50, 50) : rgb(40, 170, 70);
        const auto q = quad_of(drop_preview->cabinet_footprint);
        painter.AddConvexPolyFilled(q.data(), 4, to_imgui_color(scale_color(color, 0.18f)));
        painter.AddPolyline(q.data(), 4, to_imgui_color(color), ImDrawFlags_Closed, 2.5f);
        if (refused) {
            const std::string text =
                interface_text(drop_refusal_text(drop_preview->outcome.error()));
            ImFont* font = ui_font(FontFamily::Proportional, 12);
            const ImVec2 size = font->CalcTextSizeA(12, 1e9f, 0, text.c_str());
            painter.AddText(font, 12, {q[0].x, q[0].y - 4 - size.y}, to_imgui_color(color), text.c_str());
        }
    }
    const ImU32 blue = to_imgui_color(rgb(30, 120, 220));
    ImFont* font12 = ui_font(FontFamily::Proportional, 12);
    for (const PlanDistance& line : clearances) {
        const ImVec2 a = plan.at(line.from), b = plan.at(line.to);
        painter.AddLine(a, b, blue, 1.2f);
        painter.AddCircleFilled(a, 2.5f, blue);
        painter.AddCircleFilled(b, 2.5f, blue);
        const std::string text = format_number(std::round(line.distance));
        const ImVec2 size = font12->CalcTextSizeA(12, 1e9f, 0, text.c_str());
        painter.AddText(font12, 12, {(a.x + b.x) / 2 - size.x / 2, (a.y + b.y) / 2 - 3 - size.y}, blue, text.c_str());
    }
    for (const Appliance* appliance : by_height(project.appliances, &appliance_height)) {
        const bool selected = selection.appliance == appliance->id;
        for (const ClearanceZone& zone : appliance_clearance_zones(*appliance)) {
            // A zone that begins at the appliance's top or higher is shown only while the
            // appliance is selected. With the appliance at 900 mm and 50 mm tall, a zone starting
            // at 950 passes the limit of 949.5 and stays hidden; the half millimetre absorbs
            // rounding.
            if (zone.box.bottom >= appliance->position.y + appliance->height - 0.5 && !selected) continue;
            const auto q = quad_of(zone.box.corners);
            painter.AddConvexPolyFilled(q.data(), 4, to_imgui_color(selected ? Color32{66, 38, 8, 70}
                                                                             : Color32{33, 19, 4, 35}));
            painter.AddPolyline(q.data(), 4, to_imgui_color(Color32{151, 88, 19, 160}), ImDrawFlags_Closed, 0.8f);
        }
        // The body comes after its zones, so a zone that reaches under it does not cover it.
        const auto q = quad_of(footprint_corners(appliance->width, appliance->depth, appliance->position.x,
                                                 appliance->position.z, appliance->rotation_y_deg));
        Color32 fill = from_rgb(appliance->color);
        if (hob_hood_or_sink(appliance->kind)) fill = scale_color(fill, 0.75f);
        painter.AddConvexPolyFilled(q.data(), 4, to_imgui_color(fill));
        if (selected) {
            dashed_quad(painter, q, to_imgui_color(selection_orange), 2.5f, 5);
        } else {
            dashed_quad(painter, q, to_imgui_color(rgb(40, 70, 120)), 1.2f, 5);
        }
        painter.AddLine(q[2], q[3], to_imgui_color(rgb(40, 70, 120)), 2.5f);
    }
    for (const DecorObject& object : project.decor) {
        if (object.hidden) continue;
        const V3 size = decor_model_size(project.decor_models, object.model, object.scale);
        const auto q = quad_of(
            footprint_corners(size.x, size.z, object.position.x, object.position.z, object.rotation_y_deg));
        const Color32 green = rgb(60, 150, 90);
        // Decor objects are painted last, over the furniture; one less than 30 mm tall gets the
        // weaker of the two fills.
        painter.AddConvexPolyFilled(q.data(), 4, to_imgui_color(scale_color(green, size.y < 30 ? 0.12f : 0.3f)));
        if (selection.decor == object.id) {
            dashed_quad(painter, q, to_imgui_color(selection_orange), 2.5f, 4);
        } else {
            dashed_quad(painter, q, to_imgui_color(green), 1.0f, 4);
        }
    }
}

void draw_wall_distances(const PlanPainter& plan, const std::vector<PlanDistance>& distances) {
    ImDrawList& painter = *plan.painter;
    const ImU32 orange = to_imgui_color(rgb(230, 120, 20));
    ImFont* font = ui_font(FontFamily::Proportional, 11);
    for (const PlanDistance& line : distances) {
        const ImVec2 a = plan.at(line.from), b = plan.at(line.to);
        painter.AddLine(a, b, orange, 1.0f);
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        // The end ticks need a direction, which a line of no length lacks. `across` is the line
        // turned by a quarter and cut to 4 points: from (0, 0) to (30, 40) the length is 50 and
        // `across` is (-3.2, 2.4).
        if (length > 0) {
            const ImVec2 across{-(b.y - a.y) / length * 4, (b.x - a.x) / length * 4};
            for (const ImVec2 end : {a, b})
                painter.AddLine({end.x - across.x, end.y - across.y}, {end.x + across.x, end.y + across.y}, orange, 1.0f);
        }
        const std::string text = std::to_string(std::llround(line.distance));
        const ImVec2 size = font->CalcTextSizeA(11, 1e9f, 0, text.c_str());
        // The box is centred on the line's middle. Its padding of 6 by 2 matches the text's inset
        // of 3 by 1 below, so one cannot change without the other.
        const ImVec2 box_min{(a.x + b.x) / 2 - (size.x + 6) / 2, (a.y + b.y) / 2 - (size.y + 2) / 2};
        painter.AddRectFilled(box_min, {box_min.x + size.x + 6, box_min.y + size.y + 2}, orange, 3.0f);
        painter.AddText(font, 11, {box_min.x + 3, box_min.y + 1}, IM_COL32_WHITE, text.c_str());
    }
}

}  // namespace vq
