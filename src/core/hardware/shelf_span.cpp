/*
 * Finds a shelf's longest span by reading a thickness table and scaling the result.
 * `max_shelf_span` picks the rows and factor for the material, `span_from_rows` reads the span at
 * the given thickness, and the factors are applied afterwards.
 */
#include "shelf_span.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vq {

std::optional<double> span_from_rows(std::span<const SpanRow> rows, double thickness, std::size_t column) {
    // A NaN thickness would fail each comparison below and leave the search without a row.
    if (column > 2 || std::isnan(thickness)) return std::nullopt;
    std::vector<SpanRow> kept;
    for (const SpanRow& row : rows) {
        const bool spans_valid = std::all_of(row.spans.begin(), row.spans.end(),
                                             [](double span) { return span > 0 && std::isfinite(span); });
        if (row.thickness > 0 && spans_valid) kept.push_back(row);
    }
    if (kept.empty()) return std::nullopt;
    std::stable_sort(kept.begin(), kept.end(),
                     [](const SpanRow& a, const SpanRow& b) { return a.thickness < b.thickness; });
    const SpanRow& thinnest = kept.front();
    // With a thinnest row of 16 mm spanning 800, a thickness of 8 gives 8 × 800 / 16 = 400.
    if (thickness <= thinnest.thickness) return thickness * thinnest.spans[column] / thinnest.thickness;
    if (thickness >= kept.back().thickness) return kept.back().spans[column];
    // The thickness now lies strictly between the first and last rows, so `b` exists, has a row
    // before it, and the divisor is above zero. Between 16 mm at 800 and 19 mm at 950, 18 mm gives
    // 800 + 150 × 2 / 3 = 900.
    const auto b =
        std::find_if(kept.begin(), kept.end(), [&](const SpanRow& row) { return row.thickness >= thickness; });
    const SpanRow& a = *(b - 1);
    return a.spans[column] +
           (b->spans[column] - a.spans[column]) * (thickness - a.thickness) / (b->thickness - a.thickness);
}

std::optional<double> max_shelf_span(const ShelfSpanTable& table, PanelKind kind, double thickness, std::size_t column,
                                     bool stiffened) {
    const std::vector<SpanRow>* rows = &table.particle;
    double factor = 1;
    switch (kind) {
        case PanelKind::Melamine:
        case PanelKind::Particle:
        case PanelKind::Osb:
            break;
        case PanelKind::Mdf:
            factor = table.mdf_factor;
            break;
        case PanelKind::Plywood:
            factor = table.plywood_factor;
            break;
        case PanelKind::Wood:
            factor = table.wood_factor;
            break;
        case PanelKind::Glass:
            rows = &table.glass;
            break;
        default:
            return std::nullopt;
    }
    const std::optional<double> base = span_from_rows(*rows, thickness, column);
    if (!base) return std::nullopt;
    double span = *base * factor;
    if (stiffened && kind != PanelKind::Glass) span *= table.stiffener_factor;
    // A zero or negative thickness gives such a span by proportion and is turned away here.
    if (span > 0 && std::isfinite(span)) return span;
    return std::nullopt;
}

}  // namespace vq
