/*
 * Nests the project's cut list into sheet plans and reports them as JSON, either as statistics and
 * totals per material or as saw cuts layout by layout. Both tools first commit the edit in
 * progress, then nest through `nest_within_call`, whose `CallClock` bounds the time spent
 * searching. The optimising tool stores the call's settings in the project before it nests, and
 * the cutting-order tool reads them from there, so the second follows the choices made in the
 * first. Plans are not kept between calls: each call computes them from the rows, the panel
 * library and the settings, with the layout cache handed to the search.
 */
#include "app/tools/cutting_tools.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/state/app.h"
#include "app/tools/argument_readers.h"
#include "app/tools/edit_steps.h"
#include "app/tools/table_replies.h"
#include "costing/sheet_prices.h"
#include "export/csv/cut_list_csv.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "model/nesting_result.h"
#include "model/nesting_settings.h"
#include "nesting/nest_parts.h"
#include "nesting/saw_cut.h"
#include "nesting/saw_instructions.h"

namespace vq::mcp {

namespace cutting_tools_detail {

using nlohmann::json;

// Halves away from zero, to the hundredth.
double round2(double value) { return std::round(value * 100.0) / 100.0; }

// Sums the parts' own rectangles, without kerf or trim, so a fill derived from it counts the saw's
// loss as unused area.
double layout_area(const SheetLayout& layout) {
    double area = 0;
    for (const PlacedPart& part : layout.parts) area += part.length * part.width;
    return area;
}

// A count clamped to the unsigned 32-bit range.
std::uint64_t clamp_u32(double value) {
    // The negated test also catches NaN, which fails every comparison and would make the cast
    // below undefined.
    if (!(value > 0)) return 0;
    if (value >= 4294967295.0) return 4294967295u;
    return static_cast<std::uint64_t>(value);
}

// A plan holds distinct layouts, each with the number of sheets cut that way: layouts used 3 and 2
// times make 5 sheets.
std::uint32_t plan_sheet_count(const NestingResult& plan) {
    std::uint32_t sheets = 0;
    for (const SheetPlan& sheet : plan.sheets) sheets += sheet.count;  // wraps as the record's own counter
    return sheets;
}

// Walks the layouts once, weighting area, pieces and offcuts by the number of identical sheets,
// then derives the ratios from those sums. Each divisor is tested first, so a plan without sheets
// or with a zero-sized sheet gives 0 and not NaN or infinity.
json plan_value(const NestingResult& plan, const NestingSettings& settings) {
    const double sheet_area = plan.sheet_length * plan.sheet_width;
    const std::uint32_t sheets = plan_sheet_count(plan);
    double placed_area = 0;
    std::uint32_t pieces = 0;
    json fill = json::array();
    struct Kept {
        double long_side;
        double short_side;
    };
    std::vector<Kept> offcuts;
    // The slack keeps a side that equals the minimum up to floating-point error: with a minimum of
    // 300, a side computed as 299.9999995 still counts.
    const double threshold = settings.min_offcut - 0.000001;
    json warnings = json::array();
    for (const SheetPlan& sheet : plan.sheets) {
        const double area = layout_area(sheet.layout);
        placed_area += sheet.count * area;
        pieces += sheet.count * static_cast<std::uint32_t>(sheet.layout.parts.size());
        // One pair per distinct layout: the fill of a single raw sheet, then how many are cut that
        // way. Parts of 4,000,000 mm² on a sheet of 5,000,000 mm², used 3 times, give [80.0, 3].
        fill.push_back(json::array({sheet_area > 0 ? round2(100.0 * area / sheet_area) : 0.0, sheet.count}));
        for (const OffcutRect& offcut : sheet.layout.offcuts) {
            // Sides that do not compare (not numbers) count as the length.
            const double short_side = offcut.width < offcut.length ? offcut.width : offcut.length;
            const double long_side = offcut.width > offcut.length ? offcut.width : offcut.length;
            // The short side alone decides, as the long one is at least as large. The offcut is
            // entered once per physical sheet, so a layout cut 3 times lists it 3 times.
            if (short_side >= threshold) offcuts.insert(offcuts.end(), sheet.count, Kept{long_side, short_side});
        }
        // The cuts are planned here only for the level check below; they do not appear in this
        // reply.
        const std::vector<SawCut> cuts = plan_sheet_cuts(sheet.layout, plan.sheet_length, plan.sheet_width,
                                                         settings.trim, settings.kerf, settings.scie);
        if (auto warning = cut_level_warning(sheet.layout.parts, cuts, settings.niveaux_max, settings.scie)) {
            warnings.push_back(std::move(*warning));
        }
    }
    // Parts placed on offcuts count as pieces but not in `placed_area`, so the utilisation and the
    // lower bound compare like with like: full sheets and what lies on them.
    for (const OffcutUse& use : plan.offcut_uses) pieces += static_cast<std::uint32_t>(use.layout.parts.size());
    // Largest area first, compared before rounding. The stable sort leaves offcuts of equal area
    // in sheet order.
    std::ranges::stable_sort(offcuts, [](const Kept& a, const Kept& b) {
        return a.long_side * a.short_side > b.long_side * b.short_side;
    });
    json reusable = json::array();
    for (const Kept& offcut : offcuts) reusable.push_back(json::array({round2(offcut.long_side), round2(offcut.short_side)}));

    // The lower bound divides by the usable area, the utilisation by the whole raw sheet. The 1e-9
    // taken off before rounding up absorbs floating-point noise: a quotient of 2.0000000001 gives
    // 2 sheets and not 3.
    const double usable_area = plan.usable_length * plan.usable_width;
    const double full_area = sheets * sheet_area;
    json unplaced = json::array();
    for (const UnplacedPart& part : plan.unplaced) {
        unplaced.push_back({{"cabinet", part.cabinet},
                            {"length", number_or_null(part.length)},
                            {"name", part.name},
                            {"reason", part.reason},
                            {"width", number_or_null(part.width)}});
    }
    return {{"cost", static_cast<double>(sheets_price_cents(plan, sheets)) / 100.0},
            {"distinct_layouts", plan.sheets.size()},
            {"lower_bound_sheets", usable_area > 0 ? clamp_u32(std::ceil(placed_area / usable_area - 1e-9)) : 0},
            {"material", plan.material},
            {"pieces_placed", pieces},
            {"reusable_offcuts_mm", std::move(reusable)},
            {"sheet_fill_percent", std::move(fill)},
            {"sheet_size_mm", json::array({number_or_null(plan.sheet_length), number_or_null(plan.sheet_width)})},
            {"sheets", sheets},
            {"thickness", number_or_null(plan.thickness)},
            {"time_limited", plan.time_limited},
            {"unplaced", std::move(unplaced)},
            {"utilization_percent", full_area > 0 ? round2(100.0 * placed_area / full_area) : 0.0},
            {"warnings", std::move(warnings)}};
}

// A length setting: a number replaces it, null or absence keeps it.
std::optional<std::string> read_length(const json& arguments, const char* key, double& field) {
    const json* value = member_of(arguments, key);
    if (value == nullptr || value->is_null()) return std::nullopt;
    // The field is written only after this check, so a refused value leaves the setting as it was.
    // The returned text is the failure; none means success.
    if (!value->is_number() || !std::isfinite(value->get<double>())) {
        return fill_placeholders("« {} » doit être un nombre.", {std::string_view(key)});
    }
    field = value->get<double>();
    return std::nullopt;
}

// The call's overrides of the stored settings, in the tool's order.
std::optional<std::string> apply_settings_arguments(const json& arguments, NestingSettings& settings) {
    // The first failure ends the reading and may leave `settings` partly changed, so callers must
    // pass a copy and drop it on failure. The order also decides which message is returned when
    // several arguments are wrong.
    if (auto failure = read_length(arguments, "kerf", settings.kerf)) return failure;
    if (auto failure = read_length(arguments, "trim", settings.trim)) return failure;
    if (const json* rotation = member_of(arguments, "allow_rotation"); rotation && rotation->is_boolean()) {
        settings.allow_rotation = rotation->get<bool>();
    }
    // A word other than the two known ones is refused, but a value that is not a string is passed
    // over and the stored direction stays, as for a rotation flag that is not a boolean.
    if (const json* saw = member_of(arguments, "saw"); saw && saw->is_string()) {
        const std::string& text = saw->get_ref<const std::string&>();
        if (text == "vertical") {
            settings.scie = SawDirection::Verticale;
        } else if (text == "horizontal") {
            settings.scie = SawDirection::Horizontale;
        } else {
            return fill_placeholders("« saw » : « {} » inconnu (vertical ou horizontal).", {std::string_view(text)});
        }
    }
    if (const json* effort = member_of(arguments, "effort")) {
        if (const auto value = non_negative_integer(*effort)) {
            // Limited while still 64 bits wide: 4294967296 becomes 4294967295, where narrowing
            // first would give 0.
            settings.effort = static_cast<std::uint32_t>(std::min<std::uint64_t>(*value, 4294967295u));
        }
    }
    if (auto failure = read_length(arguments, "min_offcut", settings.min_offcut)) return failure;
    if (const json* levels = member_of(arguments, "max_levels")) {
        if (const auto value = non_negative_integer(*levels)) {
            // A request for 12 levels is stored as 9, and the reply shows the stored value.
            settings.niveaux_max = static_cast<std::uint32_t>(std::min<std::uint64_t>(*value, 9));
        }
    }
    return std::nullopt;
}

// Gives back the words that the `saw` argument accepts, so a reply's value can be sent again as it
// is.
const char* saw_name(SawDirection saw) { return saw == SawDirection::Horizontale ? "horizontal" : "vertical"; }

// "605.5", "2070": rounded to 0.1 mm, halves away from zero.
std::string tenth_text(double value) { return format_trimmed_number(std::round(value * 10.0) / 10.0 + 0.0); }

json point(double x, double y) { return json::array({number_or_null(x), number_or_null(y)}); }

// `line` holds x and y of the start, then x and y of the end. Equal x at both ends, up to rounding
// noise, makes the cut vertical; a cut without length counts as vertical too.
bool vertical_cut(const SawCut& cut) { return std::abs(cut.line[0] - cut.line[2]) < 1e-9; }

// Packs a cut as order, level, axis, position and length. Cut 3 of level 1 from (605.5, 0) to
// (605.5, 2070) becomes "3:L1 x605.5/2070".
std::string cut_code(const SawCut& cut) {
    const bool vertical = vertical_cut(cut);
    const double position = vertical ? cut.line[0] : cut.line[1];
    const double length = vertical ? std::abs(cut.line[3] - cut.line[1]) : std::abs(cut.line[2] - cut.line[0]);
    return fill_placeholders("{}:L{} {}{}/{}", {std::to_string(cut.number), std::to_string(cut.level),
                                                 vertical ? "x" : "y", tenth_text(position), tenth_text(length)});
}

// End points keep their full precision here, unlike the tenths of the compact code, and run in the
// direction stored in the cut. `surface_weight` serves only the handling advice.
json cut_record(const SawCut& cut, double surface_weight) {
    json handling = json::array();
    for (std::string& advice : saw_cut_handling_advice(cut, surface_weight)) handling.push_back(std::move(advice));
    return {{"direction", vertical_cut(cut) ? "vertical" : "horizontal"},
            {"from", point(cut.line[0], cut.line[1])},
            {"handling", std::move(handling)},
            {"instruction", describe_saw_cut(cut)},
            {"level", cut.level},
            {"order", cut.number},
            {"pieces_finished", cut.part_labels},
            {"to", point(cut.line[2], cut.line[3])}};
}

// The detail level decides the row's shape: an object for full detail, else an array of five
// cells. The order of those cells must match the column names that `get_cutting_order_tool` gives
// to the table.
json sheet_row(const NestingResult& plan, const SheetPlan& sheet, std::span<const SawCut> cuts, const std::string& label,
               DetailLevel detail) {
    if (detail == DetailLevel::Full) {
        json pieces = json::array();
        for (const PlacedPart& part : sheet.layout.parts) {
            pieces.push_back({{"h", number_or_null(part.width)},
                              {"mark", part.label},
                              {"name", part.name},
                              {"rotated", part.rotated},
                              {"w", number_or_null(part.length)},
                              {"x", number_or_null(part.x)},
                              {"y", number_or_null(part.y)}});
        }
        json records = json::array();
        for (const SawCut& cut : cuts) records.push_back(cut_record(cut, plan.mass_per_m2));
        return {{"cuts", std::move(records)},
                {"identical_sheets", sheet.count},
                {"material", plan.material},
                {"pieces", std::move(pieces)},
                {"sheet", label},
                {"sheet_size", point(plan.sheet_length, plan.sheet_width)}};
    }
    std::string marks;
    for (const PlacedPart& part : sheet.layout.parts) {
        if (!marks.empty()) marks += ' ';
        marks += part.label;
    }
    std::string codes;
    // Each code has one space inside it and one before the next, so two tokens make one cut.
    for (const SawCut& cut : cuts) {
        if (!codes.empty()) codes += ' ';
        codes += cut_code(cut);
    }
    return json::array({label, plan.material, sheet.count, std::move(marks), std::move(codes)});
}

// Explains the text that `cut_code` builds and goes out with the compact table; a change of that
// format must be made here too.
constexpr const char* cutting_order_legend =
    "cuts : ordre:niveau axe position/longueur en mm depuis le coin haut gauche (L0 rognage, L1 coupes traversantes, "
    "L2+ recoupes ; x = trait vertical, y = horizontal) ; marks = repères des pièces";
constexpr const char* cutting_order_coordinates =
    "mm depuis le coin haut gauche du panneau brut ; level 0 = rognage, 1 = coupes traversantes, 2+ = recoupes";

}  // namespace cutting_tools_detail

// The deadline is fixed at construction, so a clock serves one call and cannot be restarted.
CallClock::CallClock(std::chrono::nanoseconds limit)
    : end_(std::chrono::steady_clock::now().time_since_epoch() + limit) {}

// Past the deadline the readings gain 1 h, 2 h, 3 h and so on. A growing jump matters because a
// search that takes its start time from an already shifted reading must still see an hour pass at
// its next look. The atomic increment gives each thread a step of its own.
std::chrono::nanoseconds CallClock::now() {
    const std::chrono::nanoseconds time = std::chrono::steady_clock::now().time_since_epoch();
    if (time < end_) return time;
    return time + std::chrono::hours(++jumps_);
}

std::vector<NestingResult> nest_within_call(std::span<const CutListRow> rows, std::span<const PanelMaterial> panels,
                                            const NestingSettings& settings, std::chrono::nanoseconds limit) {
    // The clock lives on this stack frame, so no search may go on using it after `nest_parts`
    // returns.
    CallClock clock(limit);
    return nest_parts(rows, panels, settings, SearchContext{clock, layout_cache()});
}

nlohmann::json nesting_result_to_value(std::span<const NestingResult> plans, const NestingSettings& settings) {
    nlohmann::json values = nlohmann::json::array();
    // Goes through the underlying array type, since the JSON class has no reserve of its own.
    values.get_ref<nlohmann::json::array_t&>().reserve(plans.size());
    for (const NestingResult& plan : plans) values.push_back(cutting_tools_detail::plan_value(plan, settings));
    return values;
}

ToolResult optimize_cutting_tool(App& app, nlohmann::json& arguments) {
    using namespace cutting_tools_detail;
    commit_edit(app);
    // The overrides go to a copy that is stored only once all are accepted: a good kerf sent with
    // an unknown saw word leaves the stored settings unchanged.
    NestingSettings settings = app.project.nesting;
    if (auto failure = apply_settings_arguments(arguments, settings)) return ToolResult::fail(std::move(*failure));
    app.project.nesting = settings;

    const std::vector<NestingResult> plans = nest_within_call(app.cut_list_rows, app.project.library.panels, settings);
    // Summed in 64 bits, since each plan's count may already fill 32.
    std::uint64_t total_sheets = 0;
    std::size_t unplaced = 0;
    for (const NestingResult& plan : plans) {
        total_sheets += plan_sheet_count(plan);
        unplaced += plan.unplaced.size();
    }
    // The total stays in whole cents until the reply, where 12345 becomes 123.45.
    const std::int64_t total_cents = total_sheets_price_cents(plans);
    const json reply = {{"materials", nesting_result_to_value(plans, settings)},
                        {"settings",
                         {{"allow_rotation", settings.allow_rotation},
                          {"effort", settings.effort},
                          {"kerf", number_or_null(settings.kerf)},
                          {"max_levels", settings.niveaux_max},
                          {"min_offcut", number_or_null(settings.min_offcut)},
                          {"saw", saw_name(settings.scie)},
                          {"trim", number_or_null(settings.trim)}}},
                        {"total_cost", static_cast<double>(total_cents) / 100.0},
                        {"total_sheets", total_sheets},
                        {"unplaced_pieces", unplaced}};
    return tool_result_json(reply);
}

ToolResult get_cutting_order_tool(App& app, nlohmann::json& arguments) {
    using namespace cutting_tools_detail;
    commit_edit(app);
    // Checked before the nesting, so a bad detail level is refused without the cost of a search.
    // The paging arguments are judged later, once the rows exist.
    const auto detail = detail_arg(arguments);
    if (!detail) return ToolResult::fail(detail.error());
    std::optional<std::string> material;
    // A material that is absent or not a string filters nothing.
    if (const json* given = member_of(arguments, "material"); given && given->is_string()) material = given->get<std::string>();

    const NestingSettings settings = app.project.nesting;
    const std::vector<NestingResult> plans = nest_within_call(app.cut_list_rows, app.project.library.panels, settings);
    std::vector<json> rows;
    json warnings = json::array();
    std::uint64_t number = 0;
    for (const NestingResult& plan : plans) {
        // Skipped before the numbering, so labels count only the layouts kept. If one material has
        // 3 layouts and the next has 2, the second begins at P4 in the full list and at P1 when
        // asked for alone.
        if (material && plan.material != *material) continue;
        // One row per distinct layout, not per physical sheet; the row carries the number of
        // identical sheets.
        for (const SheetPlan& sheet : plan.sheets) {
            const std::string label = "P" + std::to_string(++number);
            const std::vector<SawCut> cuts = plan_sheet_cuts(sheet.layout, plan.sheet_length, plan.sheet_width,
                                                             settings.trim, settings.kerf, settings.scie);
            if (auto warning = cut_level_warning(sheet.layout.parts, cuts, settings.niveaux_max, settings.scie)) {
                warnings.push_back(fill_placeholders("P{} : {}", {std::to_string(number), *warning}));
            }
            rows.push_back(sheet_row(plan, sheet, cuts, label, *detail));
        }
    }
    // Paging comes after all rows are built, so the labels do not depend on the page, and a
    // warning may name a sheet that is on another page.
    auto page = page_rows(std::move(rows), arguments, 20);
    if (!page) return ToolResult::fail(page.error());

    json reply = {{"kerf", number_or_null(settings.kerf)},
                  {"max_levels", settings.niveaux_max},
                  {"page", std::move(page->page)},
                  {"saw", saw_name(settings.scie)},
                  {"trim", number_or_null(settings.trim)}};
    if (!warnings.empty()) reply["warnings"] = std::move(warnings);
    // The same level shaped the rows in `sheet_row`: objects are sent as they are, while arrays of
    // cells need the column names that the table adds.
    if (*detail == DetailLevel::Full) {
        reply["coordinates"] = translated(cutting_order_coordinates);
        reply["sheets"] = json(std::move(page->rows));
    } else {
        reply["legend"] = translated(cutting_order_legend);
        reply["sheets"] = table_result({"sheet", "material", "identical", "marks", "cuts"}, std::move(page->rows));
    }
    return tool_result_json(reply);
}

}  // namespace vq::mcp
