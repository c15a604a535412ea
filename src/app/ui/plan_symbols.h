#pragma once
// The furniture on the top plan: every cabinet, appliance and decor object
// as its footprint seen from above, with the label each hands to the label
// placement, and the dimension lines that help while placing: the gaps
// around a dragged cabinet and the selected cabinet's distances to the walls.

#include <imgui.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/ui/plan_labels.h"
#include "app/ui/plan_view.h"
#include "app/ui/readable_colors.h"
#include "geom/point.h"
#include "model/appliance.h"
#include "room/appliance_drops.h"

namespace vq {

struct Project;
struct Session;

// What the plan shows as selected.
struct PlanSelectionState {
    std::vector<std::uint32_t> cabinets;  // the selected cabinet and the multi-selection
    std::optional<std::uint32_t> appliance;
    std::optional<std::uint32_t> decor;
};
PlanSelectionState plan_selection_state(const Session& session);

// The per-language short name of an appliance kind ("?" for Other).
std::string appliance_plan_abbreviation(ApplianceKind kind);

// The labels of the cabinets (lowest first), appliances (lowest first) and
// decor objects, in drawing order, with their screen boxes for the view.
std::vector<PlanLabel> plan_element_labels(const Project& project, const PlanSelectionState& selection,
                                           const RoomPlanView& view, ImVec2 rect_min);

// A dimension line of the plan: from, to and the distance in mm.
struct PlanDistance {
    PlanPoint from;
    PlanPoint to;
    double distance = 0;
};

// From the middle of each side of the cabinet, outwards, to the nearest wall
// or other cabinet, kept between 0.5 and 4000 mm.
std::vector<PlanDistance> cabinet_clearances(const Project& project, std::uint32_t id);
// From the middle of each side of the cabinet to the nearest wall, 1 mm or more.
std::vector<PlanDistance> cabinet_wall_distances(const Project& project, std::uint32_t id);

struct PlanPainter {
    ImDrawList* painter = nullptr;
    RoomPlanView view;
    ImVec2 rect_min;
    bool dark = false;

    ImVec2 at(PlanPoint p) const { return plan_to_screen(view, rect_min, p); }
};

// Cabinets, the drop preview, the clearance lines, appliances and decor objects.
void draw_plan_elements(const PlanPainter& plan, const Project& project, const PlanSelectionState& selection,
                        const std::optional<NicheDrop>& drop_preview, const std::vector<PlanDistance>& clearances);
// The selected cabinet's distances to the walls.
void draw_wall_distances(const PlanPainter& plan, const std::vector<PlanDistance>& distances);
// A closed convex or concave polygon filled with one colour.
void fill_polygon(ImDrawList& painter, std::span<const ImVec2> points, ImU32 color);

// Dashes of `dash` points every `dash + gap` from `a` towards `b`, in the
// places they take along the whole line, those within reach of the painter's
// clip rectangle only: a line can run far past the plan.
void dashed_line(ImDrawList& painter, ImVec2 a, ImVec2 b, ImU32 color, float width, float dash, float gap);

}  // namespace vq
