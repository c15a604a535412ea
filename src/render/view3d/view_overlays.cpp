/*
 * Turns the scene, the selection and the pointer into line ends, label texts and box positions,
 * keeping nothing between calls. The two dimension functions measure scene items and answer in
 * world space; the others give a text or screen positions, where y grows downwards. Where a lookup
 * finds no part, the result is empty or one entry shorter, not an error.
 */
#include "render/view3d/view_overlays.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "format/number.h"
#include "i18n/compound.h"
#include "i18n/placeholders.h"

namespace vq {

std::vector<DimensionLine3d> overall_dimension_lines(const SceneMeshes& scene, std::uint32_t selection) {
    const SceneItem* first = nullptr;
    // With lo at the largest float and hi at its negative, the first corner replaces both bounds
    // on every axis.
    const float big = 3.4028235e38f;
    Vec3f lo{big, big, big}, hi{-big, -big, -big};
    std::optional<Mat4> to_item;
    for (const SceneItem& mesh : scene.items) {
        if (mesh.item_id != selection || mesh.room_role != no_room_role) continue;
        if (!first) {
            first = &mesh;
            // The first matching part fixes the frame for all the others, so a cabinet 600 wide
            // turned by 45° still measures 600 and not the width of its world bounding box. A
            // placement without an inverse gives no lines.
            to_item = inverse(mesh.placement);
            if (!to_item) return {};
        }
        // The corners in the frame of the first part's item.
        for (const Vec3f& c : item_box_corners(mesh)) {
            const Vec3f p = transform_point(*to_item, c);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
    }
    if (!first) return {};
    const Mat4& c = first->placement;
    const auto world = [&](float x, float y, float z) { return transform_point(c, {x, y, z}); };
    // The labels hold the measured extents; the 80 offsets only move the line ends away from the
    // box.
    return {
        {world(lo.x, lo.y - 80, hi.z + 80), world(hi.x, lo.y - 80, hi.z + 80), format_number(hi.x - lo.x)},
        {world(lo.x - 80, lo.y, hi.z + 80), world(lo.x - 80, hi.y, hi.z + 80), format_number(hi.y - lo.y)},
        {world(hi.x + 80, lo.y - 80, lo.z), world(hi.x + 80, lo.y - 80, hi.z), format_number(hi.z - lo.z)},
    };
}

std::vector<DimensionLine3d> part_dimension_lines(const SceneMeshes& scene, const std::set<std::string>& parts) {
    std::vector<DimensionLine3d> lines;
    std::size_t taken = 0;
    for (const std::string& label : parts) {
        if (taken++ == 4) break;
        const auto found = std::find_if(scene.items.begin(), scene.items.end(),
                                        [&](const SceneItem& mesh) { return mesh.name == label; });
        if (found == scene.items.end()) continue;
        // The first three columns are the part's axes in the world and the last is its origin
        // corner. The label comes from the stored size, so line and label agree as long as those
        // axes have unit length.
        const Mat4 w = found->placement * found->local;
        const Vec3f ex = w.column3(0), ey = w.column3(1), ez = w.column3(2), o = w.column3(3);
        const Vec3f s = found->size;
        const Vec3f front = o + s.z * ez;
        lines.push_back({front - 30 * ey, front + s.x * ex - 30 * ey, format_number(s.x)});
        lines.push_back({front - 30 * ex, front - 30 * ex + s.y * ey, format_number(s.y)});
    }
    return lines;
}

std::array<Vec2f, 4> segment_ticks(Vec2f a, Vec2f b, float half) {
    float dx = b.x - a.x, dy = b.y - a.y;
    const float n = std::sqrt(dx * dx + dy * dy);
    // When a = b the division by zero is skipped and the direction stays (0, 0).
    if (n > 0) {
        dx /= n;
        dy /= n;
    }
    // The direction turned a quarter turn and scaled: from (0, 0) to (10, 0) with half 4, t is (0,
    // 4) and the first tick runs from (0, -4) to (0, 4).
    const Vec2f t{-half * dy, half * dx};
    return {Vec2f{a.x - t.x, a.y - t.y}, Vec2f{a.x + t.x, a.y + t.y}, Vec2f{b.x - t.x, b.y - t.y},
            Vec2f{b.x + t.x, b.y + t.y}};
}

std::optional<std::string> hover_part_text(std::span<const CabinetBuild> builds, const std::string& label) {
    for (const CabinetBuild& build : builds) {
        for (const BuiltPart& part : build.parts) {
            if (part.id != label) continue;
            return translate_and_fill("{} — {} × {} × {} mm\n{}",
                                      {part.label, format_number(part.length), format_number(part.width),
                                       format_number(part.thickness), translate_display_name(part.material)});
        }
    }
    return std::nullopt;
}

Vec2f hover_label_position(Vec2f pointer, Vec2f box, Vec2f view_max) {
    Vec2f at{pointer.x + 14, pointer.y + 14};
    // Each axis flips by itself. With the pointer at x 790, a box 100 wide and a view ending at
    // 800, 904 is too far, so the box starts at 676.
    if (pointer.x + 14 + box.x > view_max.x) at.x = pointer.x - 14 - box.x;
    if (pointer.y + 14 + box.y > view_max.y) at.y = pointer.y - 14 - box.y;
    return at;
}

std::array<Vec2f, 3> gizmo_axis_ends(const OrbitCamera& camera, Vec2f origin) {
    const Vec3f f = normalize_or_zero(camera_eye(camera) - camera.target);
    const Vec3f right = normalize_or_zero(cross({0, 1, 0}, f));
    const Vec3f up = normalize_or_zero(cross(f, right));
    std::array<Vec2f, 3> ends;
    const Vec3f axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int k = 0; k < 3; ++k) {
        // A projection without perspective: an axis shortens as it turns towards the viewer, 32
        // being its full length. The minus is there because screen y grows downwards.
        ends[k] = {origin.x + 32 * dot(axes[k], right), origin.y - 32 * dot(axes[k], up)};
    }
    return ends;
}

Vec2f context_bar_position(Vec2f anchor, Vec2f bar, Vec2f view_min, Vec2f view_max) {
    // The clamps take their lower bound when the view is smaller than the margins.
    const float ay = std::max(std::min(anchor.y - 56, view_max.y - 60), view_min.y + 6);
    const float ax = std::max(std::min(anchor.x, view_max.x - 10), view_min.x + 10);
    // std::clamp needs an upper bound no smaller than the lower one, hence the inner max for a bar
    // wider than the view. In a view from 0 to 800, a bar of 200 anchored at 780 would start at
    // 680 and is held at 596.
    const float x = std::clamp(ax - bar.x / 2, view_min.x + 4, std::max(view_min.x + 4, view_max.x - bar.x - 4));
    const float y = std::max(ay - bar.y, view_min.y + 4);
    return {x, y};
}

}  // namespace vq
