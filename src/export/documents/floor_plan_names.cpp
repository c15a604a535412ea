#include "export/documents/floor_plan_names.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "export/pdf/font_metrics.h"
#include "i18n/placeholders.h"

namespace vq {

namespace floor_plan_names {

// The clear space kept around a name, widest first: a name takes the widest
// that leaves it a place.
constexpr std::array<double, 3> clearances{3.0, 1.5, 0.75};
// At most this many positions tried along each axis of a footprint.
constexpr double most_steps = 100;
// How far from its footprint a number that finds no place inside may stand.
constexpr double reach_outside = 40;

Extent2 grown(const Extent2& box, double by) {
    return {box.min_x - by, box.min_y - by, box.max_x + by, box.max_y + by};
}

bool extents_meet(const Extent2& a, const Extent2& b) {
    return a.min_x < b.max_x && b.min_x < a.max_x && a.min_y < b.max_y && b.min_y < a.max_y;
}

std::array<Point2, 4> corners_of(const Extent2& box) {
    return {{{box.min_x, box.min_y}, {box.max_x, box.min_y}, {box.max_x, box.max_y}, {box.min_x, box.max_y}}};
}

bool box_inside(const PagePolygon& polygon, const Extent2& box) {
    const std::array<Point2, 4> corners = corners_of(box);
    return std::all_of(corners.begin(), corners.end(),
                       [&](const Point2& p) { return point_in_polygon(polygon, p.x, p.y); });
}

struct Search {
    Extent2 bounds;
    std::span<const PagePolygon> cabinets;
    std::span<const PagePolygon> appliances;
    std::vector<Extent2> texts;  // taken, then each name placed
};

// What one footprint's search meets: the outlines it must keep off (inside:
// the cabinets painted after it; outside: every cabinet), the appliances and
// the texts, only those that reach into the searched area.
struct Near {
    std::vector<const PagePolygon*> keep_off;
    std::vector<const PagePolygon*> appliances;
    std::vector<Extent2> texts;
};

Near near_area(const Search& search, std::size_t own, const Extent2& area, bool outside) {
    Near near;
    for (std::size_t i = outside ? 0 : own + 1; i < search.cabinets.size(); ++i) {
        if (extents_meet(point_extent(search.cabinets[i]), area)) near.keep_off.push_back(&search.cabinets[i]);
    }
    for (const PagePolygon& appliance : search.appliances) {
        if (!extents_meet(point_extent(appliance), area)) continue;
        (outside ? near.keep_off : near.appliances).push_back(&appliance);
    }
    for (const Extent2& text : search.texts) {
        if (extents_meet(text, area)) near.texts.push_back(text);
    }
    return near;
}

// Whether a text may take the box grown by its clearance, and whether it then
// stands on an appliance; none when it may not.
std::optional<bool> free_place(const Near& near, const Extent2& room) {
    for (const PagePolygon* shape : near.keep_off) {
        if (box_meets_polygon(*shape, room)) return std::nullopt;
    }
    bool on_appliance = false;
    for (const PagePolygon* appliance : near.appliances) {
        if (!box_meets_polygon(*appliance, room)) continue;
        if (!box_inside(*appliance, room)) return std::nullopt;
        on_appliance = true;
    }
    for (const Extent2& text : near.texts) {
        if (extents_meet(text, room)) return std::nullopt;
    }
    return on_appliance;
}

// The best baseline start for the text over the area, nearest the footprint's
// middle: inside the footprint (off appliances first), or else outside every
// footprint when `outside`.
std::optional<Point2> find_place(const Search& search, std::size_t own, std::string_view text, bool outside) {
    const Extent2 shape = point_extent(search.cabinets[own]);
    Extent2 area = shape;
    if (outside) {
        const Extent2 reach = grown(shape, reach_outside);
        area = {std::max(reach.min_x, search.bounds.min_x), std::max(reach.min_y, search.bounds.min_y),
                std::min(reach.max_x, search.bounds.max_x), std::min(reach.max_y, search.bounds.max_y)};
    }
    const Point2 middle{(shape.min_x + shape.max_x) / 2, (shape.min_y + shape.max_y) / 2};
    const Extent2 run = plan_text_box(0, 0, plan_name_size, text);
    const double width = run.max_x - run.min_x;
    const double height = run.max_y - run.min_y;
    const Near near = near_area(search, own, area, outside);
    for (const double clearance : clearances) {
        const double free_x = area.max_x - area.min_x - width - 2 * clearance;
        const double free_y = area.max_y - area.min_y - height - 2 * clearance;
        if (free_x < 0 || free_y < 0) continue;
        const double step_x = std::max(free_x / most_steps, 0.75);
        const double step_y = std::max(free_y / most_steps, 0.75);
        std::optional<Point2> best;
        std::pair<bool, double> best_rank{true, 0};
        for (double dy = 0; dy <= free_y + 1e-9; dy += step_y) {
            for (double dx = 0; dx <= free_x + 1e-9; dx += step_x) {
                const Extent2 box{area.min_x + clearance + dx, area.min_y + clearance + dy,
                                  area.min_x + clearance + dx + width, area.min_y + clearance + dy + height};
                const Extent2 room = grown(box, clearance);
                if (!outside && !box_inside(search.cabinets[own], room)) continue;
                const std::optional<bool> on_appliance = free_place(near, room);
                if (!on_appliance) continue;
                const double cx = (box.min_x + box.max_x) / 2 - middle.x;
                const double cy = (box.min_y + box.max_y) / 2 - middle.y;
                const std::pair<bool, double> rank{*on_appliance, cx * cx + cy * cy};
                if (!best || rank < best_rank) {
                    best = Point2{box.min_x, box.min_y - run.min_y};
                    best_rank = rank;
                }
            }
        }
        if (best) return best;
    }
    return std::nullopt;
}

}  // namespace floor_plan_names

bool box_meets_polygon(const PagePolygon& polygon, const Extent2& box) {
    namespace d = floor_plan_names;
    const Extent2 extent = point_extent(polygon);
    if (!d::extents_meet(extent, box)) return false;
    // A footprint square to the page is its own extent.
    const bool square_to_page = polygon.size() == 4 && std::all_of(polygon.begin(), polygon.end(), [&](const Point2& p) {
        return (p.x == extent.min_x || p.x == extent.max_x) && (p.y == extent.min_y || p.y == extent.max_y);
    });
    if (square_to_page) return true;
    const std::array<Point2, 4> corners = d::corners_of(box);
    return polygon_overlap_area(polygon, corners) > 1e-6;
}

Extent2 plan_text_box(double x, double y, double size, std::string_view text) {
    return {x, y - pdf::width_from_units(pdf::font_ascent_units, size),
            x + pdf::text_width(pdf::PdfFont::Regular, size, text),
            y + pdf::width_from_units(pdf::font_descent_units, size)};
}

PlanNames place_plan_names(std::span<const std::string> names, std::span<const PagePolygon> cabinets,
                           std::span<const PagePolygon> appliances, std::span<const Extent2> taken,
                           const Extent2& bounds) {
    namespace d = floor_plan_names;
    d::Search search{bounds, cabinets, appliances, {taken.begin(), taken.end()}};
    PlanNames out;
    for (std::size_t i = 0; i < names.size() && i < cabinets.size(); ++i) {
        PlanName placed{names[i]};
        std::optional<Point2> at = d::find_place(search, i, placed.text, false);
        if (!at) {
            placed.text = std::to_string(out.key.size() + 1);
            out.key.push_back(fill_placeholders("{}  {}", {placed.text, names[i]}));
            at = d::find_place(search, i, placed.text, false);
            if (!at) at = d::find_place(search, i, placed.text, true);
        }
        if (!at) {
            // Nowhere free: the number stands in the middle of its footprint.
            const Extent2 shape = point_extent(cabinets[i]);
            const Extent2 run = plan_text_box(0, 0, plan_name_size, placed.text);
            at = Point2{(shape.min_x + shape.max_x - run.max_x) / 2,
                        (shape.min_y + shape.max_y - run.min_y - run.max_y) / 2};
        }
        placed.x = at->x;
        placed.y = at->y;
        search.texts.push_back(plan_text_box(placed.x, placed.y, plan_name_size, placed.text));
        out.names.push_back(std::move(placed));
    }
    return out;
}

}  // namespace vq
