/*
 * Projects scene items onto a view's plane and gives each a rectangle, a mean depth and, where the
 * rectangle is not enough, footprint triangles. plan_view_items filters the items and projects
 * their eight box corners through to_view; plain boxes then go to box_footprint, other shapes to
 * mesh_footprint. An empty triangle list means that the rectangle stands for the item. The bounds
 * grow with each item kept, and a final sort by depth sets the drawing order.
 */
#include "render/plans/plan_view.h"

#include <algorithm>
#include <cmath>

#include "render/scene/item_triangles.h"

namespace vq {

namespace plan_view_detail {

struct ViewPoint {
    float h;
    float v;
    float d;
};

ViewPoint to_view(Vec3f p, PlanView view) {
    switch (view) {
        case PlanView::Front: return {p.x, p.y, p.z};
        case PlanView::Top: return {p.x, p.z, p.y};
        case PlanView::Left: return {p.z, p.y, -p.x};
    }
    return {p.x, p.y, p.z};
}

bool drawn_in_plans(const SceneItem& item) {
    return (item.room_role == 3 || item.room_role == no_room_role) && !item.fitting;
}

// Twice the signed area of the triangle a, b, p: positive when p lies to the left of a→b with v
// pointing up, zero when the three are in line. For (0,0), (1,0), (0,1) it is 1.
float cross2(Vec2f a, Vec2f b, Vec2f p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// The outline of a box seen along the view's axis, as a fan, unless the box is
// seen square and its rectangle is its footprint.
std::vector<std::array<Vec2f, 3>> box_footprint(std::array<Vec2f, 8> points, const PlanItem& item) {
    // The hull below needs the points ordered by x, then y; the order also brings coinciding
    // corners together, so a box seen square shrinks from eight points to four.
    std::sort(points.begin(), points.end(), [](Vec2f a, Vec2f b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vec2f> unique;
    for (const Vec2f& p : points) {
        if (!unique.empty() && std::abs(p.x - unique.back().x) < 0.0001f && std::abs(p.y - unique.back().y) < 0.0001f) {
            continue;
        }
        unique.push_back(p);
    }
    if (unique.size() < 3) return {};
    // Builds one side of the convex hull, dropping points that do not turn left, those in line
    // included. Run forwards it gives the lower side, run backwards the upper one.
    const auto chain = [&](auto begin, auto end) {
        std::vector<Vec2f> c;
        for (auto it = begin; it != end; ++it) {
            while (c.size() >= 2 && cross2(c[c.size() - 2], c.back(), *it) <= 0.000001f) c.pop_back();
            c.push_back(*it);
        }
        // The last point is also the first of the other chain and would otherwise appear twice in
        // the hull.
        c.pop_back();
        return c;
    };
    std::vector<Vec2f> hull = chain(unique.begin(), unique.end());
    const std::vector<Vec2f> upper = chain(unique.rbegin(), unique.rend());
    hull.insert(hull.end(), upper.begin(), upper.end());
    float twice_area = 0;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const Vec2f p = hull[i], q = hull[(i + 1) % hull.size()];
        twice_area += p.x * q.y - q.x * p.y;
    }
    const float area = std::abs(twice_area) / 2;
    // The fan is kept only if the hull covers less than 99.5 % of the rectangle. A 100 × 50 box
    // turned by 45° spans about 106 × 106, or 11250, against a hull of 5000, so it gets one;
    // unturned, both areas are 5000 and the rectangle serves. Points all in line leave a hull of
    // two and end here too.
    if (hull.size() < 3 || !((item.max_v - item.min_v) * (item.max_h - item.min_h) * 0.995f > area)) return {};
    std::vector<std::array<Vec2f, 3>> fan;
    for (std::size_t i = 1; i + 1 < hull.size(); ++i) fan.push_back({hull[0], hull[i], hull[i + 1]});
    return fan;
}

std::vector<std::array<Vec2f, 3>> mesh_footprint(const SceneItem& item, PlanView view) {
    std::vector<std::array<Vec2f, 3>> out;
    for (const SceneTriangle& t : item_triangles(item)) {
        std::array<Vec2f, 3> flat;
        for (int i = 0; i < 3; ++i) {
            const ViewPoint p = to_view(t.positions[i], view);
            flat[i] = {p.h, p.v};
        }
        // The sign depends on which way the triangle faces, so only the size counts: both faces
        // are kept, and triangles seen edge-on, of 0.5 square units or less, are dropped.
        const float doubled = cross2(flat[0], flat[1], flat[2]);
        if (std::abs(doubled) / 2 > 0.5f) out.push_back(flat);
    }
    return out;
}

}  // namespace plan_view_detail

using namespace plan_view_detail;

PlanViewItems plan_view_items(std::span<const SceneItem> items, PlanView view) {
    PlanViewItems result;
    bool any = false;
    for (std::size_t index = 0; index < items.size(); ++index) {
        const SceneItem& item = items[index];
        if (!drawn_in_plans(item)) continue;
        const std::array<Vec3f, 8> corners = item_box_corners(item);
        PlanItem plan;
        plan.name = item.name;
        plan.color = item.color;
        plan.item_index = index;
        plan.item_id = item.item_id;
        plan.selected = item.selected;
        plan.part_kind = item.part_kind;
        std::array<Vec2f, 8> flat;
        float depth_sum = 0;
        for (int k = 0; k < 8; ++k) {
            const ViewPoint p = to_view(corners[k], view);
            flat[k] = {p.h, p.v};
            depth_sum += p.d;
            // The first corner seeds the rectangle; starting from the default zeros would stretch
            // it to the origin.
            plan.min_h = k == 0 ? p.h : std::min(plan.min_h, p.h);
            plan.max_h = k == 0 ? p.h : std::max(plan.max_h, p.h);
            plan.min_v = k == 0 ? p.v : std::min(plan.min_v, p.v);
            plan.max_v = k == 0 ? p.v : std::max(plan.max_v, p.v);
        }
        plan.depth = depth_sum * 0.125f;
        // box_footprint compares its hull with the plan's rectangle, so this must follow the
        // corner loop.
        plan.triangles = is_plain_box(item) ? box_footprint(flat, plan) : mesh_footprint(item, view);
        if (!any) {
            result.bounds = {plan.min_h, plan.max_h, plan.min_v, plan.max_v};
            any = true;
        } else {
            result.bounds.min_h = std::min(result.bounds.min_h, plan.min_h);
            result.bounds.max_h = std::max(result.bounds.max_h, plan.max_h);
            result.bounds.min_v = std::min(result.bounds.min_v, plan.min_v);
            result.bounds.max_v = std::max(result.bounds.max_v, plan.max_v);
        }
        result.items.push_back(std::move(plan));
    }
    // Stable, so items of equal depth keep the scene's order and the drawing does not change from
    // one call to the next.
    std::stable_sort(result.items.begin(), result.items.end(),
                     [](const PlanItem& a, const PlanItem& b) { return a.depth < b.depth; });
    return result;
}

}  // namespace vq
