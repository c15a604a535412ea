/*
 * Measures one element of a flattened view and turns the results into labelled dimension lines.
 * element_dimensions gathers the rectangles that share an item id, takes the box around them, asks
 * clear_openings for the gaps between panels and appends the lines in a fixed order. Labels pass
 * through round_to_dim_step, while the ends of a line keep their unrounded coordinates. The step
 * is a process-wide setting, read by dim_step and changed by set_dim_step.
 */
#include "render/plans/dimensions.h"

#include <algorithm>
#include <cmath>

#include "format/display_steps.h"
#include "format/number.h"

namespace vq {

namespace dimensions_detail {

std::string dimension_text(double length, double step) { return format_number(round_to_dim_step(length, step)); }

}  // namespace dimensions_detail

using namespace dimensions_detail;

double dim_step() { return dim_step_mm(dimension_step()); }

Result<void> set_dim_step(double step) {
    for (const DimStep candidate : {DimStep::HalfMm, DimStep::TenthMm, DimStep::OneMm}) {
        // Compared exactly, so 0.1000001 is refused, and a refusal leaves the current step as it
        // was.
        if (step == dim_step_mm(candidate)) {
            set_dimension_step(candidate);
            return {};
        }
    }
    return std::unexpected(Error{"dim_step « {} » : valeurs possibles 0.5, 0.1 ou 1.", {format_number(step)}});
}

double round_to_dim_step(double length, double step) {
    const double k = 1 / step;
    // Pushes a half that floating point left just short over the edge, away from zero: at step 0.1
    // a product of 123.4999999 becomes 123.5000009, rounds to 124 and gives 12.4.
    const double e = length >= 0 ? 0.000001 : -0.000001;
    const double r = std::round(length * k + e) / k;
    return r == 0 ? 0.0 : r;
}

bool is_horizontal_panel(std::uint8_t part_kind) { return part_kind == 0 || part_kind == 1 || part_kind == 5; }
bool is_vertical_panel(std::uint8_t part_kind) { return part_kind == 2 || part_kind == 3 || part_kind == 7; }

std::vector<std::pair<float, float>> clear_openings(std::span<const DimensionRow> rows, bool (*kind_test)(std::uint8_t),
                                                    bool along_h) {
    std::vector<std::pair<float, float>> spans;
    for (const DimensionRow& row : rows) {
        if (kind_test(row.part_kind)) spans.emplace_back(along_h ? row.min_h : row.min_v, along_h ? row.max_h : row.max_v);
    }
    if (spans.size() < 2) return {};
    // Sorting by start makes neighbours in the list neighbours in space, which both loops below
    // rely on.
    std::stable_sort(spans.begin(), spans.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<float, float>> kept;
    for (const auto& s : spans) {
        if (!kept.empty() && std::abs(s.first - kept.back().first) < 0.5f && std::abs(s.second - kept.back().second) < 0.5f) {
            continue;
        }
        kept.push_back(s);
    }
    std::vector<std::pair<float, float>> openings;
    for (std::size_t i = 0; i + 1 < kept.size(); ++i) {
        // Panels at 0–18 and 300–318 leave the opening 18–300; neighbours that touch or overlap
        // give a gap of zero or less, hence none.
        if (kept[i + 1].first - kept[i].second > 0.5f) openings.emplace_back(kept[i].second, kept[i + 1].first);
    }
    return openings;
}

std::vector<PlanDimension> element_dimensions(std::span<const PlanItem> items, std::uint32_t item_id, PlanView view,
                                              double step) {
    std::vector<DimensionRow> rows;
    for (const PlanItem& item : items) {
        if (item.item_id == item_id) rows.push_back({item.part_kind, item.min_h, item.max_h, item.min_v, item.max_v});
    }
    if (rows.empty()) return {};
    float h0 = rows[0].min_h, h1 = rows[0].max_h, v0 = rows[0].min_v, v1 = rows[0].max_v;
    for (const DimensionRow& r : rows) {
        h0 = std::min(h0, r.min_h);
        h1 = std::max(h1, r.max_h);
        v0 = std::min(v0, r.min_v);
        v1 = std::max(v1, r.max_v);
    }
    const bool top = view == PlanView::Top;
    const float horizontal_base = top ? v1 : v0;
    const auto length = [&](float from, float to) {
        return dimension_text(static_cast<double>(to) - static_cast<double>(from), step);
    };

    std::vector<PlanDimension> lines;
    // In the Left view h is Z, so gaps between uprights along X do not show.
    if (view != PlanView::Left) {
        for (const auto& [a, b] : clear_openings(rows, is_vertical_panel, true)) {
            lines.push_back({length(a, b), a, b, horizontal_base, true, 0});
        }
    }
    lines.push_back({length(h0, h1), h0, h1, horizontal_base, true, 1});
    if (!top) {
        for (const auto& [a, b] : clear_openings(rows, is_horizontal_panel, false)) {
            lines.push_back({length(a, b), a, b, h0, false, 0});
        }
    }
    lines.push_back({length(v0, v1), v0, v1, h0, false, 1});
    if (!top && v0 > 0.5f) {
        lines.push_back({dimension_text(v0, step), 0, v0, h0, false, 0});
        lines.push_back({dimension_text(v1, step), 0, v1, h0, false, 2});
    }
    return lines;
}

}  // namespace vq
