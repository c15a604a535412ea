#pragma once
// What the cutting-plan views show of the background result, computed
// without a window: the sheet view (the shown layout, its saw cuts stepped
// one at a time with the words for each) and the texts of the summary
// (fill, theoretical bound, cost, the plan list, the cut order and the
// pieces of the shown layout). The window draws these and writes back only
// the view positions of `App` (`plan_group`, `plan_index`, `cut_index`).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/enums_market.h"
#include "model/nesting_result.h"
#include "model/nesting_settings.h"
#include "nesting/saw_cut.h"

namespace vq {

struct App;

// A length brought to 0.1 mm (halves away from zero, −0 made 0) and written
// with the language's separators: 599.95 → "600", 12.34 → "12,3".
std::string tenth_mm_text(double length);

// One frame of the sheet view.
struct SheetViewFrame {
    std::size_t group = 0;         // the material plan shown (clamped)
    std::size_t layout = 0;        // the sheet layout shown (clamped)
    std::size_t layout_count = 0;  // 0: "Aucun panneau pour ce matériau." and nothing else
    std::string title;             // "{material} — plan {}/{}{} — {} × {} mm"
    bool previous_layout = false;
    bool next_layout = false;
    std::vector<SawCut> cuts;  // in cutting order, for the project's saw, kerf and trim
    std::size_t cut = 0;       // k: cuts 1 to k − 1 done, k the current one; 0 none started
    std::string cut_text;      // the current cut in words, or the instruction when k = 0
    bool previous_cut = false;
    bool next_cut = false;
};

// The frame for the result held by `app` (none without a result or with an
// empty one); `cut_index` is clamped to the shown layout's cuts and stored back.
std::optional<SheetViewFrame> sheet_view_frame(App& app);

// The saw cuts of `layout`, a sheet of the shown result `plan`, for the
// project's saw: a change of saw shows at once, and any layout can be cut on
// either. The kerf and the trim are the ones the result was laid out with,
// whatever they became since: the cuts follow the gaps left between the
// parts, which a wider kerf would not find.
std::vector<SawCut> shown_layout_cuts(const App& app, const NestingResult& plan, const SheetLayout& layout);

// The navigation row's arrows and the cut row's buttons.
void show_layout(App& app, std::size_t index);  // another layout: no cut started
void show_cut(App& app, std::size_t k);

// "Coupe {k}/{n} : morceau {} × {} mm. {description}." then each piece of
// handling advice and "Pièces finies : {}." when the cut finishes pieces.
std::string cut_step_text(const SawCut& cut, std::size_t k, std::size_t count, double mass_per_m2);

// The fill colour of the pieces of one cut-list row (0xRRGGBB): golden-ratio
// hue, saturation 0.35, value 0.92, encoded to sRGB.
std::uint32_t piece_colour(std::uint64_t row_index);

// The summary's figures of one material plan.
double plan_fill(const NestingResult& plan);               // % of the sheets bought
std::uint64_t theoretical_bound(const NestingResult& plan);  // fewest sheets any layout can use
std::int64_t plan_cost_cents(const NestingResult& plan);   // whole sheets, in cents
double layout_fill(const NestingResult& plan, const SheetLayout& layout);

// The fill line of the shown material, and its notices in order: "optimal"
// (green) when the bound is reached and not 0, then "time limit" (orange).
std::string fill_line(const NestingResult& plan);
struct SummaryNotices {
    std::optional<std::string> optimal;
    std::optional<std::string> time_limited;
};
SummaryNotices summary_notices(const NestingResult& plan);

// The heading and the lines of the pieces that found no place; nothing
// when every piece was placed.
std::vector<std::string> unplaced_lines(const NestingResult& plan);

// The synthesis grid: one row per plan (name, "n  (L × W)", "f %", cost)
// then the Total row (name, sheets, "", cost).
std::vector<std::vector<std::string>> synthesis_rows(std::span<const NestingResult> plans, Currency currency);

// The line of the plan's layout at `index`: "Plan {} — {} pièces, {} %{}",
// with "  × {count}" for repeated sheets.
std::string plan_line(const NestingResult& plan, std::size_t index);

// The vertical saw's statistics line over the shown layout's cuts.
std::string cut_statistics_line(std::span<const SawCut> cuts, double mass_per_m2);

// One line of the cut order, with its advice on indented lines.
std::string cut_order_line(const SawCut& cut, double mass_per_m2);

// The pieces of a layout as the summary lists them: mark, "cabinet — name",
// own size (rotated pieces turned back, with ⟳), by row, then y, then x.
std::vector<std::vector<std::string>> displayed_plan_pieces(const SheetLayout& layout);

}  // namespace vq
