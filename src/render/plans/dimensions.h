#pragma once
// The dimension lines of one cabinet or free item in a plan or elevation: the
// clear openings between its panels, its overall size and, in the elevations,
// its height above the floor and its total height.

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "error.h"
#include "render/plans/plan_view.h"

namespace vq {

struct PlanDimension {
    std::string text;  // the length rounded to the dimension step, as displayed
    float from = 0;    // along h for a horizontal line, along v for a vertical one
    float to = 0;
    float base = 0;  // on the other axis, where the line is anchored
    bool horizontal = false;
    std::uint8_t level = 0;  // 0 openings and height above the floor, 1 overall size, 2 total height
};

// The rounding step of plan dimensions, one of 0.5 (until set), 0.1 or 1 mm:
// the process-wide dimension step the settings set, in millimetres.
double dim_step();
// Refuses any other step with the message of the settings.
Result<void> set_dim_step(double step);

// The length rounded to the step, halves away from zero; never a negative zero.
double round_to_dim_step(double length, double step = dim_step());

// One panel of the element in the view: its kind and rectangle.
struct DimensionRow {
    std::uint8_t part_kind = 0;
    float min_h = 0;
    float max_h = 0;
    float min_v = 0;
    float max_v = 0;
};

// The gaps of more than 0.5 mm between consecutive panels of the kinds the
// test accepts, along h or along v; panels within 0.5 mm of each other at both
// ends count once.
std::vector<std::pair<float, float>> clear_openings(std::span<const DimensionRow> rows, bool (*kind_test)(std::uint8_t),
                                                    bool along_h);

// Tops, bottoms and fixed shelves; sides and fixed uprights.
bool is_horizontal_panel(std::uint8_t part_kind);
bool is_vertical_panel(std::uint8_t part_kind);

// The lines of the element with that item id, in a fixed order; empty when
// no item of the view carries the id.
std::vector<PlanDimension> element_dimensions(std::span<const PlanItem> items, std::uint32_t item_id, PlanView view,
                                              double step = dim_step());

}  // namespace vq
