#include "costing/quote_totals.h"

#include <algorithm>
#include <limits>

#include "costing/money.h"
#include "format/unicode.h"

namespace vq {

std::int64_t cost_lines_total(std::span<const CostLine> lines) {
    std::int64_t total = 0;
    for (const CostLine& line : lines) total = add_cents(total, line.amount_cents);
    return total;
}

std::int64_t labor_lines_total(std::span<const LaborLine> lines) {
    std::int64_t total = 0;
    for (const LaborLine& line : lines) total = add_cents(total, line.amount_cents);
    return total;
}

std::int64_t quote_purchase_total(const QuoteCosting& costing) {
    std::int64_t total = 0;
    for (const auto* lines : {&costing.panel_lines, &costing.edge_lines, &costing.hardware_lines}) {
        total = add_cents(total, cost_lines_total(*lines));
    }
    return total;
}

std::int64_t quote_cost_total(const QuoteCosting& costing) {
    std::int64_t total = 0;
    for (const auto* lines : {&costing.panel_lines, &costing.edge_lines, &costing.hardware_lines,
                              &costing.fitting_lines, &costing.machining_lines}) {
        total = add_cents(total, cost_lines_total(*lines));
    }
    return add_cents(total, labor_lines_total(costing.labor_lines));
}

std::int64_t quote_price_total(const QuoteCosting& costing) {
    const std::int64_t labor = labor_lines_total(costing.labor_lines);
    const std::int64_t materials = sub_cents(quote_cost_total(costing), labor);
    const std::int64_t materials_price =
        round_cents((costing.margin_pct / 100 + 1) * (static_cast<double>(materials) / 100));
    const std::int64_t labor_price =
        round_cents((costing.labor_margin_pct / 100 + 1) * (static_cast<double>(labor) / 100));
    return add_cents(materials_price, labor_price);
}

std::int64_t sale_tax_cents(std::int64_t price_cents, double rate_pct) {
    return round_cents(static_cast<double>(price_cents) / 100 * rate_pct / 100);
}

std::string next_quote_number(const QuoteNumbering& numbering, std::int32_t current_year) {
    const std::uint32_t counter = current_year == numbering.year ? std::max<std::uint32_t>(numbering.next, 1) : 1;
    const std::size_t width = numbering.digits == 0 ? 1 : std::min<std::size_t>(numbering.digits, 9);
    std::string digits = std::to_string(counter);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    const std::string_view prefix = trim_white_space(numbering.prefix);
    std::string out;
    if (!prefix.empty()) {
        out += prefix;
        out += '-';
    }
    out += std::to_string(current_year);
    out += '-';
    out += digits;
    return out;
}

std::string assign_quote_number(QuoteNumbering& numbering, std::int32_t current_year) {
    std::string number = next_quote_number(numbering, current_year);
    const std::uint32_t used = current_year == numbering.year ? std::max<std::uint32_t>(numbering.next, 1) : 1;
    numbering.year = current_year;
    numbering.next = used == std::numeric_limits<std::uint32_t>::max() ? used : used + 1;
    return number;
}

}  // namespace vq
