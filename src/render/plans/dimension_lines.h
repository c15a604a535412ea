#pragma once
// The dimension lines the 2-D views draw over their plan, in world
// coordinates, and the cache that keeps the plan and its lines between
// frames. With a selected item, every dimension of that item; without one,
// the overall dimensions of every cabinet moved to the outer edges of the
// drawing, freed of duplicates and stacked in rows that do not overlap.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "render/plans/plan_view.h"
#include "render/scene/scene_meshes.h"

namespace vq {

struct DimensionLine {
    std::string label;  // the length as displayed
    Vec3f start;
    Vec3f end;
    Vec3f offset_dir;  // unit vector towards the side the line is drawn on, or zero
    bool along_u = false;
    std::uint8_t row = 0;  // the stacking tier, 0 nearest the drawing

    bool operator==(const DimensionLine&) const = default;
};

using DimensionSets = std::vector<std::vector<DimensionLine>>;

// A view's (u, v) of a world point: Front (x, y), Top (x, z), Left (z, y).
Vec2f view_uv(Vec3f p, PlanView view);

// The lines of the selected item, or (`selection` none) the overall lines of
// the listed cabinets laid out around the plan's extent.
DimensionSets dimension_lines(std::span<const SceneItem> items, const PlanViewItems& plan, PlanView view,
                              std::optional<std::uint32_t> selection, std::span<const std::uint32_t> cabinet_ids);

// The plan and the dimension lines of the last view asked for. The plan is
// built again when the scene's generation or the view changed; the lines when
// the plan or the selection changed. Results are shared: a caller may keep
// one while the cache replaces it.
struct PlanCache {
    enum class State : std::int8_t { Empty = -1, WithoutSelection = 0, ForSelection = 1, PlanOnly = 2 };
    State state = State::Empty;
    std::uint32_t selected_id = 0;
    std::shared_ptr<const DimensionSets> dimensions;
    std::shared_ptr<const PlanViewItems> plan;
    std::uint64_t revision = 0;
    PlanView view = PlanView::Front;
};

std::shared_ptr<const PlanViewItems> cached_plan(PlanCache& cache, const SceneMeshes& scene, std::uint64_t revision,
                                                 PlanView view);
std::shared_ptr<const DimensionSets> cached_dimension_lines(PlanCache& cache, const SceneMeshes& scene,
                                                            std::uint64_t revision, PlanView view,
                                                            std::optional<std::uint32_t> selection,
                                                            std::span<const std::uint32_t> cabinet_ids);

}  // namespace vq
