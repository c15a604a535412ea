/*
 * Works out the dimension lines drawn over a front, top or left view. A cabinet's part boxes are
 * taken into its own axes, measured there as a flat drawing, and the resulting lines are carried
 * back to world coordinates. With a selection those lines are the result; without one, each
 * cabinet keeps its outermost rows and the lines are stacked along the edges of the whole drawing.
 * The caller's cache holds the latest plan and the lines derived from it, and the plan is brought
 * up to date before the lines are looked up.
 */
#include "render/plans/dimension_lines.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <limits>

#include "render/math/mat4.h"
#include "render/plans/dimensions.h"

namespace vq {

namespace dimension_lines_detail {

// The frame a cabinet's own dimensions are measured in: its elevation
// (u, v) = (x, y), its plan (x, z) or its side (z, y), in the cabinet's axes.
enum class CabinetFrame : std::uint8_t { Elevation, Plan, Side };

PlanView frame_view(CabinetFrame frame) {
    switch (frame) {
        case CabinetFrame::Elevation: return PlanView::Front;
        case CabinetFrame::Plan: return PlanView::Top;
        case CabinetFrame::Side: return PlanView::Left;
    }
    return PlanView::Front;
}

Vec2f frame_uv(Vec3f q, CabinetFrame frame) { return view_uv(q, frame_view(frame)); }

Vec3f linear(const Mat4& m, Vec3f d) { return transform_direction(m, d); }

// The lines of one item in world coordinates, each in its own row.
std::vector<DimensionLine> item_lines(std::span<const SceneItem> items, std::uint32_t id, PlanView view) {
    std::vector<const SceneItem*> meshes;
    for (const SceneItem& item : items) {
        // Handles and rails stand proud of the cabinet: its dimensions are
        // those of its carcass and fronts.
        if (item.item_id == id && item.room_role == no_room_role && !item.fitting) meshes.push_back(&item);
    }
    if (meshes.empty()) return {};
    // The first mesh's placement stands for the whole item, so the frame relies on its parts
    // sharing it.
    const Mat4& placement = meshes.front()->placement;
    const std::optional<Mat4> inverse_placement = inverse(placement);
    if (!inverse_placement) return {};
    const Vec3f t = placement.column3(3);
    const Vec3f rx = placement.column3(0);
    CabinetFrame frame = CabinetFrame::Plan;
    // A cabinet turned by 90° shows its side in the front view and its width in the left one; on a
    // tie the X axis wins.
    const bool width_along_x = std::abs(rx.x) >= std::abs(rx.z);
    if (view == PlanView::Front) frame = width_along_x ? CabinetFrame::Elevation : CabinetFrame::Side;
    if (view == PlanView::Left) frame = width_along_x ? CabinetFrame::Side : CabinetFrame::Elevation;
    const float s = frame == CabinetFrame::Plan ? 1.0f : -1.0f;

    std::vector<PlanItem> plan_items;
    // These pick the face the lines lie on: the front at zmax, the top at ymax, the side at xmin.
    float xmin = std::numeric_limits<float>::max();
    float ymax = -std::numeric_limits<float>::max();
    float zmax = -std::numeric_limits<float>::max();
    for (const SceneItem* mesh : meshes) {
        PlanItem plan;
        plan.item_id = id;
        plan.part_kind = mesh->part_kind;
        plan.name = mesh->name;
        plan.color = mesh->color;
        bool first = true;
        for (const Vec3f& p : item_box_corners(*mesh)) {
            // Undoes the turn but keeps the position: with a 90° turn at (1000, 0, 0), the world
            // corner (1000, 0, −600) becomes (1600, 0, 0). An unturned, unscaled cabinet keeps its
            // world coordinates.
            const Vec3f q = transform_point(*inverse_placement, p) + t;
            xmin = std::min(xmin, q.x);
            ymax = std::max(ymax, q.y);
            zmax = std::max(zmax, q.z);
            const Vec2f uv = frame_uv(q, frame);
            plan.min_h = first ? uv.x : std::min(plan.min_h, uv.x);
            plan.max_h = first ? uv.x : std::max(plan.max_h, uv.x);
            plan.min_v = first ? uv.y : std::min(plan.min_v, uv.y);
            plan.max_v = first ? uv.y : std::max(plan.max_v, uv.y);
            first = false;
        }
        plan_items.push_back(std::move(plan));
    }

    std::vector<DimensionLine> lines;
    // The boxes are in the cabinet's frame, so the frame's view is passed, not the caller's; the
    // two differ for a cabinet turned by 90°.
    for (const PlanDimension& d : element_dimensions(plan_items, id, frame_view(frame))) {
        Vec3f a, b, direction;
        switch (frame) {
            case CabinetFrame::Elevation:
                a = d.horizontal ? Vec3f{d.from, d.base, zmax} : Vec3f{d.base, d.from, zmax};
                b = d.horizontal ? Vec3f{d.to, d.base, zmax} : Vec3f{d.base, d.to, zmax};
                direction = d.horizontal ? Vec3f{0, s, 0} : Vec3f{-1, 0, 0};
                break;
            case CabinetFrame::Plan:
                a = d.horizontal ? Vec3f{d.from, ymax, d.base} : Vec3f{d.base, ymax, d.from};
                b = d.horizontal ? Vec3f{d.to, ymax, d.base} : Vec3f{d.base, ymax, d.to};
                direction = d.horizontal ? Vec3f{0, 0, s} : Vec3f{-1, 0, 0};
                break;
            case CabinetFrame::Side:
                a = d.horizontal ? Vec3f{xmin, d.base, d.from} : Vec3f{xmin, d.from, d.base};
                b = d.horizontal ? Vec3f{xmin, d.base, d.to} : Vec3f{xmin, d.to, d.base};
                direction = d.horizontal ? Vec3f{0, s, 0} : Vec3f{0, 0, -1};
                break;
        }
        DimensionLine line;
        line.label = d.text;
        // The reverse of the step that gave q: the offset from the position is turned, then the
        // position is added again.
        line.start = linear(placement, a - t) + t;
        line.end = linear(placement, b - t) + t;
        const Vec3f turned = linear(placement, direction);
        const float reciprocal = 1.0f / length(turned);
        // A placement may scale, so the direction is brought back to unit length; one that
        // collapses becomes zero.
        line.offset_dir = std::isfinite(reciprocal) && reciprocal > 0 ? reciprocal * turned : Vec3f{};
        line.along_u = d.horizontal;
        line.row = d.level;
        lines.push_back(std::move(line));
    }
    return lines;
}

// Only the outermost row of each direction.
void keep_outermost(std::vector<DimensionLine>& lines) {
    for (const bool along_u : {true, false}) {
        // Each direction has its own highest row: with rows 0, 1 and 1 along u, both lines of row
        // 1 stay, whatever the rows along v are.
        int highest = -1;
        for (const DimensionLine& line : lines) {
            if (line.along_u == along_u) highest = std::max<int>(highest, line.row);
        }
        std::erase_if(lines, [&](const DimensionLine& line) { return line.along_u == along_u && line.row != highest; });
    }
}

// Starts inverted, so valid() is false until a box has been taken in.
struct Extent {
    float min_u = std::numeric_limits<float>::max();
    float max_u = -std::numeric_limits<float>::max();
    float min_v = std::numeric_limits<float>::max();
    float max_v = -std::numeric_limits<float>::max();
    bool valid() const { return min_u <= max_u && min_v <= max_v; }
};

// A line lying along one axis of the drawing, with what stacking needs: the side it belongs to
// (low is toward smaller u or v) and its span, from ≤ to, along its own direction.
struct Stacked {
    DimensionLine line;
    bool horizontal = false;
    bool low = false;
    float from = 0;
    float to = 0;
};

// Reverses view_uv within the drawing; the coordinate along the line of sight is lost there and
// becomes 0 here.
Vec3f world_of(Vec2f uv, PlanView view) {
    switch (view) {
        case PlanView::Front: return {uv.x, uv.y, 0};
        case PlanView::Top: return {uv.x, 0, uv.y};
        case PlanView::Left: return {0, uv.y, uv.x};
    }
    return {uv.x, uv.y, 0};
}

// Every line moved to the outer edge of the drawing on its side, duplicates
// dropped, shortest first, each in the lowest row where it overlaps no line
// of the same side.
std::vector<DimensionLine> overall_layout(const DimensionSets& lists, PlanView view, const Extent& extent) {
    std::vector<Stacked> kept;
    std::vector<DimensionLine> others;
    for (const std::vector<DimensionLine>& list : lists) {
        for (const DimensionLine& line : list) {
            const Vec2f a = view_uv(line.start, view);
            const Vec2f b = view_uv(line.end, view);
            // Where the offset points in the drawing tells which edge the line goes to; an offset
            // straight along the line of sight counts as the high side.
            const Vec2f o = view_uv(line.start + line.offset_dir, view);
            const float du = std::abs(a.x - b.x);
            const float dv = std::abs(a.y - b.y);
            Stacked stacked;
            stacked.line.label = line.label;
            stacked.line.along_u = line.along_u;
            if (du >= 0.5f && dv < 0.5f) {
                stacked.horizontal = true;
                stacked.low = o.y < a.y;
                const float p = stacked.low ? extent.min_v : extent.max_v;
                stacked.from = std::min(a.x, b.x);
                stacked.to = std::max(a.x, b.x);
                stacked.line.start = world_of({stacked.from, p}, view);
                stacked.line.end = world_of({stacked.to, p}, view);
                stacked.line.offset_dir = world_of({0, stacked.low ? -1.0f : 1.0f}, view);
            } else if (du < 0.5f && dv >= 0.5f) {
                stacked.low = o.x < a.x;
                const float p = stacked.low ? extent.min_u : extent.max_u;
                stacked.from = std::min(a.y, b.y);
                stacked.to = std::max(a.y, b.y);
                stacked.line.start = world_of({p, stacked.from}, view);
                stacked.line.end = world_of({p, stacked.to}, view);
                stacked.line.offset_dir = world_of({stacked.low ? -1.0f : 1.0f, 0}, view);
            } else {
                // Oblique lines, and those shorter than half a millimetre in both directions, keep
                // their own place and row.
                others.push_back(line);
                continue;
            }
            // Two cabinets one above the other, both spanning 0 to 600, need a single width in the
            // front view; the first line met keeps its label.
            const bool duplicate = std::any_of(kept.begin(), kept.end(), [&](const Stacked& k) {
                return k.horizontal == stacked.horizontal && k.low == stacked.low &&
                       std::abs(k.from - stacked.from) < 0.5f && std::abs(k.to - stacked.to) < 0.5f;
            });
            if (!duplicate) kept.push_back(std::move(stacked));
        }
    }
    std::stable_sort(kept.begin(), kept.end(), [](const Stacked& a, const Stacked& b) {
        // A total order even when a length is NaN, which a plain < would not give; equal lengths
        // stay in input order.
        return std::strong_order(a.to - a.from, b.to - b.from) < 0;
    });
    std::vector<DimensionLine> result;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        Stacked& line = kept[i];
        int row = 0;
        // The search ends at 255, the largest row the byte can hold.
        for (; row < 255; ++row) {
            bool taken = false;
            for (std::size_t j = 0; j < i && !taken; ++j) {
                const Stacked& placed = kept[j];
                // Spans that only touch may share a row: 0 to 600 and 600 to 1200 both go in row
                // 0, and the total 0 to 1200 then goes in row 1.
                taken = placed.horizontal == line.horizontal && placed.low == line.low && placed.line.row == row &&
                        line.from < placed.to - 0.5f && placed.from < line.to - 0.5f;
            }
            if (!taken) break;
        }
        // Stored in kept itself, because the lines that follow compare against this row.
        line.line.row = static_cast<std::uint8_t>(row);
        result.push_back(line.line);
    }
    result.insert(result.end(), others.begin(), others.end());
    return result;
}

}  // namespace dimension_lines_detail

using namespace dimension_lines_detail;

Vec2f view_uv(Vec3f p, PlanView view) {
    switch (view) {
        case PlanView::Front: return {p.x, p.y};
        case PlanView::Top: return {p.x, p.z};
        case PlanView::Left: return {p.z, p.y};
    }
    return {p.x, p.y};
}

// The shape of the result varies: one list for a selection or a merged layout, one list per
// cabinet when the plan gives no extent to stack around.
DimensionSets dimension_lines(std::span<const SceneItem> items, const PlanViewItems& plan, PlanView view,
                              std::optional<std::uint32_t> selection, std::span<const std::uint32_t> cabinet_ids) {
    DimensionSets lists;
    if (selection) {
        lists.push_back(item_lines(items, *selection, view));
        return lists;
    }
    for (const std::uint32_t id : cabinet_ids) {
        lists.push_back(item_lines(items, id, view));
        keep_outermost(lists.back());
    }
    Extent extent;
    for (const PlanItem& item : plan.items) {
        extent.min_u = std::min(extent.min_u, item.min_h);
        extent.max_u = std::max(extent.max_u, item.max_h);
        extent.min_v = std::min(extent.min_v, item.min_v);
        extent.max_v = std::max(extent.max_v, item.max_v);
    }
    if (plan.items.empty() || !extent.valid()) return lists;
    return {overall_layout(lists, view, extent)};
}

std::shared_ptr<const PlanViewItems> cached_plan(PlanCache& cache, const SceneMeshes& scene, std::uint64_t revision,
                                                 PlanView view) {
    using State = PlanCache::State;
    // The key is revision and view alone; the scene itself is not compared, so a changed scene
    // must come with a new revision. Testing for Empty keeps a fresh cache from matching by its
    // initial values.
    if (cache.state != State::Empty && cache.revision == revision && cache.view == view) return cache.plan;
    cache.plan = std::make_shared<const PlanViewItems>(plan_view_items(scene.items, view));
    // The held lines were derived from the old plan; PlanOnly makes the next request for lines
    // miss.
    cache.dimensions.reset();
    cache.state = State::PlanOnly;
    cache.revision = revision;
    cache.view = view;
    return cache.plan;
}

std::shared_ptr<const DimensionSets> cached_dimension_lines(PlanCache& cache, const SceneMeshes& scene,
                                                            std::uint64_t revision, PlanView view,
                                                            std::optional<std::uint32_t> selection,
                                                            std::span<const std::uint32_t> cabinet_ids) {
    using State = PlanCache::State;
    // Runs before the hit test because a stale plan resets the state to PlanOnly, which then
    // counts as a miss.
    const std::shared_ptr<const PlanViewItems> plan = cached_plan(cache, scene, revision, view);
    const bool hit = (cache.state == State::WithoutSelection && !selection) ||
                     (cache.state == State::ForSelection && selection && *selection == cache.selected_id);
    // The cabinet ids take no part in the test, so a changed list needs a new revision to have an
    // effect on held lines.
    if (hit) return cache.dimensions;
    cache.dimensions =
        std::make_shared<const DimensionSets>(dimension_lines(scene.items, *plan, view, selection, cabinet_ids));
    cache.state = selection ? State::ForSelection : State::WithoutSelection;
    cache.selected_id = selection.value_or(0);
    return cache.dimensions;
}

}  // namespace vq
