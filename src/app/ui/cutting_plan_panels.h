#pragma once
// The cutting-plans view of the central area: the settings row (machine,
// kerf, trim, rotation, effort, smallest offcut kept, compute and export),
// the summary in the side column (synthesis, fill and bound, the offcut
// sections, unplaced pieces, the plans of the material, the cut order and
// the pieces of the shown plan) and the sheet view that steps through the
// layouts and their cuts. The project's settings and offcut stock are
// changed in place; the frame's end records them like any edit.

#include <span>

#include "model/nesting_result.h"
#include "model/nesting_settings.h"
#include "nesting/offcut_list.h"

namespace vq {

struct App;

// The entries of the machine box; whether the saw changed.
bool saw_kind_choices(SawDirection& scie);
void cutting_plan_settings_panel(App& app);

// The summary of the plans (at least one) and its sections.
void cutting_plan_summary(App& app, std::span<const NestingResult> plans);
void synthesis_table(App& app, std::span<const NestingResult> plans);
void plan_offcuts_section(App& app, std::span<const UsableOffcut> offered);
void offcut_location_row(App& app);
void stock_offcuts_used_section(App& app, const NestingResult& plan);

// The side column's scroll area holding the summary, and the sheet view with
// its navigation and cut rows.
void summary_scroll_area(App& app, std::span<const NestingResult> plans);
void draw_plan_sheet(App& app, std::span<const NestingResult> plans);

}  // namespace vq
