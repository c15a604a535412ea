/*
 * Shares selling prices over the customer's lines to the cent, then derives discount, VAT, deposit
 * and margin from those lines. The materials price comes once from the whole costing; the cost of
 * each item alone serves as its weight when that price is divided. The same largest-remainder
 * sharing is used for items, their sub-lines, hardware, labour and the discount per VAT rate,
 * which keeps the parts consistent with their totals. Lines are built first, then sorted by group,
 * and totals are read from the finished lines. Items are costed beside the whole quote, and the
 * offer is composed once both are ready.
 */
#include "costing/offer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>

#include "costing/compute_quote.h"
#include "costing/cost_lines.h"
#include "costing/money.h"
#include "costing/quote_totals.h"
#include "finishing/layout_helpers.h"
#include "format/language.h"
#include "format/lengths.h"
#include "format/number.h"
#include "format/unicode.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "model/project.h"
#include "nesting/cut_list.h"
#include "nesting/search.h"

namespace vq {

namespace {

// Item ids carry their origin by range: below this value a cabinet's id, from here up to the next
// constant an item put under finishes, and from 2,000,000 a free panel. Item 2,000,007 is thus the
// panel with id 7.
constexpr std::uint32_t offer_plinth_ids = 1'000'000;
constexpr std::uint32_t offer_panel_ids = 2'000'000;

// A key whose integer order is the IEEE total order of the double.
std::int64_t total_order_key(double x) {
    auto bits = std::bit_cast<std::int64_t>(x);
    // For a negative double the shifted mask is 63 ones, so every bit but the sign is flipped and
    // larger magnitudes get smaller keys; positive values keep their bits. -0 becomes -1 and +0
    // stays 0. NaN gets a fixed place too, which a plain < could not give a sort.
    return bits ^ static_cast<std::int64_t>(static_cast<std::uint64_t>(bits >> 63) >> 1);
}

// Names of free panels that are finishing parts, tried in this order.
constexpr std::array<std::string_view, 6> finishing_name_starts = {
    "Fileur", "Joue de finition", "Corniche", "Cache-lumière", "Crédence", "Plinthe de retour",
};

// Limits the value before the cast, which is undefined outside the 64-bit range, and turns NaN
// into 0. The lower test is strict because -2^63 itself fits.
std::int64_t floor_to_cents(double q) {
    if (std::isnan(q)) return 0;
    const double f = std::floor(q);
    if (f >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    if (f < -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(f);
}

// Adds modulo 2^64, where signed overflow would be undefined. A running sum may therefore wrap on
// the way and still end on the right value.
std::int64_t wrapping_add(std::int64_t a, std::uint64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + b);
}

// Currency units for weights and percentages; beyond 2^53 cents the double no longer holds every
// whole cent.
double offer_units(std::int64_t cents) { return static_cast<double>(cents) / 100; }

// One item's cost before margin, in currency units. The total is its weight in the materials
// price, and the breakdown gives the weights of its sub-lines.
struct ItemCost {
    std::string label;
    std::string detail;
    std::array<std::pair<std::string, double>, 3> breakdown;
    double total = 0;
    OfferGroup group = OfferGroup::cabinets;
};

std::string three_sizes(double a, double b, double c) {
    return fill_placeholders("{} × {} × {} mm",
                             {format_rounded_length(a), format_rounded_length(b), format_rounded_length(c)});
}

// Costs the item as if it were the whole project, then picks label, sizes and group from the range
// its id falls in. Runs for several items side by side, so it must not change the project.
ItemCost item_cost(const Project& project, const CabinetBuild& item) {
    const Language language = current_language();
    // Apart from the whole project's plans, which the many small searches of
    // an offer would otherwise push out of the cache.
    const QuoteCosting alone =
        build_cost_lines(std::span(&item, 1), project.library, project.nesting, {}, item_layout_cache());
    const double panels = offer_units(cost_lines_total(alone.panel_lines));
    const double edges = offer_units(cost_lines_total(alone.edge_lines));
    // Fittings count with the machining. The item's hardware is left out of its cost because
    // hardware is sold on lines of its own.
    const double machining =
        offer_units(cost_lines_total(alone.machining_lines)) + offer_units(cost_lines_total(alone.fitting_lines));
    ItemCost cost;
    cost.breakdown = {{{std::string(translate("Panneaux", language)), panels},
                       {std::string(translate("Chants", language)), edges},
                       {std::string(translate("Usinages", language)), machining}}};
    cost.total = panels + edges + machining;
    cost.label = item.name;
    const std::uint32_t id = item.cabinet_id;
    if (id < offer_plinth_ids) {
        const auto cabinet = std::find_if(project.cabinets.begin(), project.cabinets.end(),
                                          [&](const Cabinet& c) { return c.id == id; });
        // Without a matching cabinet the line keeps the item's name and shows no sizes.
        if (cabinet != project.cabinets.end())
            cost.detail = three_sizes(cabinet->height, cabinet->width, cabinet->depth);
    } else if (id < offer_panel_ids) {
        cost.group = OfferGroup::finishes;
    } else {
        const auto panel = std::find_if(project.panels.begin(), project.panels.end(),
                                        [&](const SimplePanel& p) { return p.id == id - offer_panel_ids; });
        // A panel no longer in the project still yields a costed line, under the item's name and
        // in the default cabinets group.
        if (panel == project.panels.end()) return cost;
        // Thick and lying flat: a 38 mm horizontal panel is a worktop, while the same panel
        // upright or an 18 mm shelf is not.
        const bool worktop = panel->thickness >= 25 && (panel->orientation == Orientation::HorizontalX ||
                                                        panel->orientation == Orientation::HorizontalZ);
        if (!trim_white_space(panel->name).empty())
            cost.label = panel->name;
        else
            cost.label = translate(worktop ? "Plan de travail" : "Panneau", language);
        cost.detail = three_sizes(panel->length, panel->width, panel->thickness);
        // The worktop test comes first, so a thick flat panel goes with the worktops even when its
        // name or its flag marks a finishing part.
        if (worktop) {
            cost.group = OfferGroup::worktops;
        } else if (panel->finition ||
                   std::any_of(finishing_name_starts.begin(), finishing_name_starts.end(),
                               [&](std::string_view w) { return starts_with_translated(panel->name, w); })) {
            cost.group = OfferGroup::finishes;
        } else {
            cost.group = OfferGroup::cabinets;
        }
    }
    return cost;
}

std::vector<double> offer_cost_weights(const std::vector<CostLine>& lines) {
    std::vector<double> weights;
    weights.reserve(lines.size());
    for (const CostLine& line : lines) weights.push_back(offer_units(line.amount_cents));
    return weights;
}

// Posts not named here stay in the general labour group.
OfferGroup labor_group(LaborPost post) {
    if (post == LaborPost::installation || post == LaborPost::worktop_fitting) return OfferGroup::installation;
    if (post == LaborPost::delivery) return OfferGroup::delivery;
    return OfferGroup::labor;
}

// Expects all lines to be present and the totals still at zero, since it adds to them.
void add_offer_totals(Offer& offer, const Project& project, const QuoteCosting& costing,
                      std::int64_t appliance_purchases) {
    for (const OfferLine& line : offer.lines) {
        // A detail line repeats part of the cabinet line above it; counting it would charge that
        // part twice.
        if (!line.is_detail) offer.subtotal_ht = add_cents(offer.subtotal_ht, line.amount_ht);
    }
    const QuoteTerms& terms = project.info.quote;
    // NaN is tested apart because std::clamp would let it through.
    const double discount_pct = std::isnan(terms.discount_pct) ? 0 : std::clamp(terms.discount_pct, 0.0, 100.0);
    offer.discount = round_cents(discount_pct * offer_units(offer.subtotal_ht) / 100);

    std::vector<double> rates;
    for (const OfferLine& line : offer.lines) {
        if (!line.is_detail) rates.push_back(line.vat_pct);
    }
    const std::vector<double> distinct = distinct_vat_rates(std::move(rates));
    std::vector<std::int64_t> bases(distinct.size(), 0);
    for (std::size_t k = 0; k < distinct.size(); ++k) {
        for (const OfferLine& line : offer.lines) {
            // Matched with the tolerance that merged the rates, so a rate differing by rounding
            // noise still finds its base.
            if (!line.is_detail && std::fabs(line.vat_pct - distinct[k]) <= vat_rate_tolerance)
                bases[k] = add_cents(bases[k], line.amount_ht);
        }
    }
    std::vector<double> base_weights;
    for (std::int64_t b : bases) base_weights.push_back(offer_units(b));
    // The discount is spread over the rates in proportion to their bases. With 100000 cents at 20%
    // and 50000 at 10%, a 10% discount of 15000 splits into 10000 and 5000; the bases become 90000
    // and 45000, and the tax 18000 + 4500 = 22500.
    const std::vector<std::int64_t> discount_shares = apportion_cents(offer.discount, base_weights);
    for (std::size_t k = 0; k < distinct.size(); ++k) {
        VatBreakdown vat;
        vat.rate = distinct[k];
        vat.base = sub_cents(bases[k], discount_shares[k]);
        // Rounded once per rate on the whole base, not line by line, so the tax shown follows from
        // the base shown.
        vat.amount = round_cents(offer_units(vat.base) * vat.rate / 100);
        offer.vat_total = add_cents(offer.vat_total, vat.amount);
        offer.vat.push_back(vat);
    }
    offer.total_ht = sub_cents(offer.subtotal_ht, offer.discount);
    offer.total_ttc = add_cents(offer.total_ht, offer.vat_total);
    const double deposit_pct = std::isnan(terms.deposit_pct) ? 0 : std::clamp(terms.deposit_pct, 0.0, 100.0);
    offer.deposit = round_cents(deposit_pct * offer_units(offer.total_ttc) / 100);
    // Subtracted rather than computed from a percentage, so that deposit and balance add up to the
    // total.
    offer.balance = sub_cents(offer.total_ttc, offer.deposit);

    offer.purchase = add_cents(quote_purchase_total(costing), appliance_purchases);
    // Supplied appliances count here at their purchase price but in the lines at their selling
    // price, so the margin includes the difference.
    offer.cost = add_cents(quote_cost_total(costing), appliance_purchases);
    offer.margin = sub_cents(offer.total_ht, offer.cost);
}

}  // namespace

// Gives each weight the floor of its exact share, then hands the leftover cents to the largest
// fractions. Sharing 100 over three equal weights gives floors of 33, a rest of 1 and the result
// 34, 33, 33. With -100 the floors are -34, the rest is 2 and the result is -33, -33, -34.
std::vector<std::int64_t> apportion_cents(std::int64_t total, std::span<const double> weights) {
    const std::size_t n = weights.size();
    if (n == 0) return {};
    std::vector<double> w(weights.begin(), weights.end());
    double sum = 0;
    for (double& x : w) {
        // Written as a negation so that NaN, for which every comparison is false, also becomes 0.
        if (!(std::isfinite(x) && x > 0)) x = 0;
        sum += x;
    }
    // Without a usable weight the total must still be shared out, and the division below needs a
    // sum above zero.
    if (!(sum > 0)) {
        std::fill(w.begin(), w.end(), 1.0);
        sum = static_cast<double>(n);
    }
    std::vector<std::int64_t> shares(n);
    std::vector<double> fractions(n);
    std::int64_t assigned = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double q = w[i] * static_cast<double>(total) / sum;
        shares[i] = floor_to_cents(q);
        // An infinite share gives NaN here, which the total order key can still sort.
        fractions[i] = q - std::floor(q);
        assigned = wrapping_add(assigned, static_cast<std::uint64_t>(shares[i]));
    }
    // Both the sum and this difference wrap, so the rest is exact modulo 2^64 even when saturated
    // shares pushed the sum out of range.
    const std::int64_t rest = wrapping_add(total, std::uint64_t{0} - static_cast<std::uint64_t>(assigned));
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Stable, so equal fractions favour the earlier entry and the same input always gives the same
    // cents.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return total_order_key(fractions[a]) > total_order_key(fractions[b]);
    });
    // Handing out the remaining cents one at a time round the order gives each
    // rank rest / n, and one more to the first rest % n ranks: done at once, so
    // that a remainder made huge by a saturated share costs nothing.
    if (rest > 0) {
        const auto r = static_cast<std::uint64_t>(rest);
        for (std::size_t k = 0; k < n; ++k) {
            shares[order[k]] = wrapping_add(shares[order[k]], r / n + (k < r % n ? 1 : 0));
        }
    } else if (rest < 0) {
        // Rounding in the divisions can leave the floors above the total: the
        // cents in excess are taken back from the smallest fractions first.
        const std::uint64_t r = std::uint64_t{0} - static_cast<std::uint64_t>(rest);
        for (std::size_t k = 0; k < n; ++k) {
            const std::uint64_t take = r / n + (k < r % n ? 1 : 0);
            // Walks the order from its end, where the smallest fractions stand.
            shares[order[n - 1 - k]] = wrapping_add(shares[order[n - 1 - k]], std::uint64_t{0} - take);
        }
    }
    return shares;
}

namespace {

// Each built item costed alone, while the calling thread does `own`.
template <typename Own>
std::vector<ItemCost> item_costs_beside(const Own& own, const Project& project, std::span<const CabinetBuild> items) {
    // Sized beforehand so that each call writes its own element: no lock is needed, and the result
    // keeps the items' order whichever finishes first.
    std::vector<ItemCost> costs(items.size());
    cost_items_beside(own, items.size(), [&](std::size_t i) { costs[i] = item_cost(project, items[i]); });
    return costs;
}

// The offer from the costing and each item costed alone, in the items' order.
Offer offer_of_costs(const Project& project, const QuoteCosting& costing, const std::vector<ItemCost>& costs) {
    const Language language = current_language();
    const double materials_rate = costing.vat_pct;
    const std::optional<double>& labor_vat = project.info.quote.labor_vat_pct;
    // A labour rate of 0 is kept as a real rate; one that is unset, negative or not finite falls
    // back to the materials rate.
    const double labor_rate = labor_vat && std::isfinite(*labor_vat) && *labor_vat >= 0 ? *labor_vat : materials_rate;

    const std::int64_t hardware = cost_lines_total(costing.hardware_lines);
    std::int64_t labor = 0;
    for (const LaborLine& line : costing.labor_lines) labor = add_cents(labor, line.amount_cents);
    // Everything in the cost total that is not labour counts as materials, hardware included.
    const std::int64_t materials = sub_cents(quote_cost_total(costing), labor);
    const std::int64_t materials_price = round_cents((costing.margin_pct / 100 + 1) * offer_units(materials));
    // Separates the part sold through items from the part sold as hardware. Materials of 1000.00
    // with 200.00 of hardware and a 30% margin sell at 130000 cents; weights 800 and 200 give
    // 104000 to the items and 26000 to the hardware.
    const std::array<double, 2> split = {std::max(offer_units(materials) - offer_units(hardware), 0.0),
                                         offer_units(hardware)};
    const std::vector<std::int64_t> materials_shares = apportion_cents(materials_price, split);

    Offer offer;
    std::vector<double> item_weights;
    for (const ItemCost& c : costs) item_weights.push_back(c.total);
    const std::vector<std::int64_t> item_shares = apportion_cents(materials_shares[0], item_weights);
    const bool detailed = project.info.quote.presentation == QuotePresentation::detailed;
    for (OfferGroup group : {OfferGroup::cabinets, OfferGroup::worktops, OfferGroup::finishes}) {
        for (std::size_t i = 0; i < costs.size(); ++i) {
            const ItemCost& c = costs[i];
            if (c.group != group) continue;
            offer.lines.push_back({c.label, c.detail, item_shares[i], materials_rate, false, group});
            // Sub-lines exist for cabinets alone, and only in the detailed presentation.
            if (group != OfferGroup::cabinets || !detailed) continue;
            const std::array<double, 3> parts = {c.breakdown[0].second, c.breakdown[1].second, c.breakdown[2].second};
            // Shares the cabinet's selling price, not its cost, so the sub-lines add up to the
            // line above them.
            const std::vector<std::int64_t> sub = apportion_cents(item_shares[i], parts);
            for (std::size_t k = 0; k < 3; ++k) {
                // Leaving out a zero part does not change that sum.
                if (sub[k] != 0)
                    offer.lines.push_back(
                        {c.breakdown[k].first, "", sub[k], materials_rate, true, OfferGroup::cabinets});
            }
        }
    }

    std::int64_t appliance_purchases = 0;
    for (const Appliance& appliance : project.appliances) {
        std::int64_t amount = 0;
        // A supplied appliance is sold at its own price without the materials margin. One brought
        // by the customer stays on the offer at 0 and adds nothing to the purchases.
        if (appliance.supplied) {
            amount = round_cents(std::max(appliance.price, 0.0));
            appliance_purchases = add_cents(appliance_purchases, round_cents(std::max(appliance.purchase_price, 0.0)));
        }
        offer.lines.push_back(
            {appliance.name,
             std::string(translate(appliance.supplied ? "fourni et installé" : "fourni par le client", language)),
             amount, materials_rate, false, OfferGroup::appliances});
    }

    // The margin is already in the amount shared here; the cost of each hardware line sets its
    // proportion.
    const std::vector<std::int64_t> hardware_shares =
        apportion_cents(materials_shares[1], offer_cost_weights(costing.hardware_lines));
    for (std::size_t i = 0; i < costing.hardware_lines.size(); ++i) {
        const CostLine& line = costing.hardware_lines[i];
        offer.lines.push_back({line.label, fill_placeholders("{} {}", {format_number(line.quantity), line.unit}),
                               hardware_shares[i], materials_rate, false, OfferGroup::hardware});
    }

    // Labour has its own margin and is shared apart from the materials, so changing one margin
    // leaves the other side's prices alone.
    const std::int64_t labor_price = round_cents((costing.labor_margin_pct / 100 + 1) * offer_units(labor));
    std::vector<double> labor_weights;
    for (const LaborLine& line : costing.labor_lines) labor_weights.push_back(offer_units(line.amount_cents));
    const std::vector<std::int64_t> labor_shares = apportion_cents(labor_price, labor_weights);
    for (std::size_t i = 0; i < costing.labor_lines.size(); ++i) {
        const LaborLine& line = costing.labor_lines[i];
        // Delivery shows no hours; the other posts do.
        std::string detail =
            line.post == LaborPost::delivery ? std::string() : fill_placeholders("{} h", {format_number(line.hours)});
        offer.lines.push_back(
            {line.label, std::move(detail), labor_shares[i], labor_rate, false, labor_group(line.post)});
    }

    // Must be stable: a cabinet and its sub-lines have the same group, and only their present
    // order ties them together. It also brings labour, installation and delivery lines, appended
    // in costing order, into their groups.
    std::stable_sort(offer.lines.begin(), offer.lines.end(),
                     [](const OfferLine& a, const OfferLine& b) { return a.group < b.group; });
    add_offer_totals(offer, project, costing, appliance_purchases);
    return offer;
}

}  // namespace

// The costing is given, so the calling thread has no work of its own to do beside the items.
Offer build_offer_lines(const Project& project, std::span<const CabinetBuild> items, const QuoteCosting& costing) {
    return offer_of_costs(project, costing, item_costs_beside([] {}, project, items));
}

QuotedOffer quote_and_offer(const Project& project, std::span<const CabinetBuild> items) {
    return quote_and_offer(project, items, cut_list_of_builds(items));
}

QuotedOffer quote_and_offer(const Project& project, std::span<const CabinetBuild> items,
                            std::span<const CutListRow> rows) {
    // The whole costing takes longest, after an edit by far: it stays on
    // the calling thread, the items go to the helpers meanwhile.
    QuotedOffer quoted;
    const std::vector<ItemCost> costs =
        item_costs_beside([&] { quoted.costing = compute_quote(project, items, rows); }, project, items);
    // The costing is filled in by the call above, so the offer can be composed only after it has
    // returned.
    quoted.offer = offer_of_costs(project, quoted.costing, costs);
    return quoted;
}

// Sorts by the total order key, then compares each rate with the last one kept: 20, 10, 20 gives
// 10, 20.
std::vector<double> distinct_vat_rates(std::vector<double> rates) {
    std::sort(rates.begin(), rates.end(), [](double a, double b) { return total_order_key(a) < total_order_key(b); });
    std::vector<double> distinct;
    for (const double r : rates) {
        // The negated comparison keeps a NaN rate as an entry instead of taking it for a
        // duplicate.
        if (distinct.empty() || !(std::fabs(r - distinct.back()) <= vat_rate_tolerance)) distinct.push_back(r);
    }
    return distinct;
}

}  // namespace vq
