#pragma once
// The purchase checklists: one table of things to buy, one row per line,
// with an empty "OK" column that the buyer ticks by hand. Priced (unit
// price, price, a note row under a line that has one, a Total row) when a
// total is given; three columns otherwise. An empty list adds nothing.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "costing/quote_costing.h"
#include "export/pdf/document.h"
#include "model/enums_market.h"

namespace vq {

// The quantity of a sheet line to the hundredth: "3,46 m²" for a line by
// area, else the count with its noun ("2 panneaux").
std::string panel_quantity_text(const CostLine& line);

// Sheet materials: the quantity to the hundredth, "{} m²" for a line by
// area, else the count with its noun ("2 panneaux").
void panel_checklist(pdf::PdfDocument& document, std::string_view label, std::span<const CostLine> lines,
                     std::optional<std::int64_t> total_cents, Currency currency);

// Edge bands: "{} m" with two decimals.
void edge_checklist(pdf::PdfDocument& document, std::string_view label, std::span<const CostLine> lines,
                    std::optional<std::int64_t> total_cents, Currency currency);

// Hardware: the count alone.
void hardware_checklist(pdf::PdfDocument& document, std::string_view label, std::span<const CostLine> lines,
                        std::optional<std::int64_t> total_cents, Currency currency);

}  // namespace vq
