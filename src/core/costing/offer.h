#pragma once
// The customer's offer made from the costing: margins applied once to the
// materials side and once to the labour side, each selling total shared over
// its lines to the cent, then the discount, the VAT per rate, the deposit and
// the workshop's own figures. Every amount is in whole cents.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "costing/quote_costing.h"
#include "model/cabinet_build.h"

namespace vq {

struct CutListRow;
struct Project;

enum class OfferGroup : std::uint8_t {
    cabinets,
    worktops,
    finishes,
    appliances,
    hardware,
    labor,
    installation,
    delivery
};

struct OfferLine {
    std::string label;
    std::string detail;
    std::int64_t amount_ht = 0;  // before tax
    double vat_pct = 0;
    bool is_detail = false;  // a sub-line of the cabinet above, never counted in a total
    OfferGroup group = OfferGroup::cabinets;

    bool operator==(const OfferLine&) const = default;
};

struct VatBreakdown {
    double rate = 0;          // percent
    std::int64_t base = 0;    // the main lines at that rate less their share of the discount
    std::int64_t amount = 0;  // the tax on the base

    bool operator==(const VatBreakdown&) const = default;
};

struct Offer {
    std::vector<OfferLine> lines;   // by group; detail lines under their cabinet
    std::vector<VatBreakdown> vat;  // rates ascending
    std::int64_t subtotal_ht = 0;
    std::int64_t discount = 0;
    std::int64_t total_ht = 0;
    std::int64_t vat_total = 0;
    std::int64_t total_ttc = 0;
    std::int64_t deposit = 0;
    std::int64_t balance = 0;
    std::int64_t purchase = 0;  // sheets, edge bands, hardware and supplied appliances bought
    std::int64_t cost = 0;      // the costing's total and the supplied appliances
    std::int64_t margin = 0;    // total_ht - cost

    bool operator==(const Offer&) const = default;
};

// Shares the total over the weights by largest remainder: one entry per
// weight, adding up to the total unless a share leaves the 64-bit range.
// Weights that are not positive finite numbers count 0; all zero share
// equally. Takes time in the number of weights only, whatever the total.
std::vector<std::int64_t> apportion_cents(std::int64_t total, std::span<const double> weights);

// Two VAT rates closer than this are one rate.
inline constexpr double vat_rate_tolerance = 1e-9;

// The rates ascending in the IEEE total order of doubles (-0 before +0), a
// rate within the tolerance of the last one kept dropped.
std::vector<double> distinct_vat_rates(std::vector<double> rates);

// The offer of the project's built items from the costing computed from them.
// Costs every built item alone once more to share the materials price.
Offer build_offer_lines(const Project& project, std::span<const CabinetBuild> items, const QuoteCosting& costing);

struct QuotedOffer {
    QuoteCosting costing;
    Offer offer;
};

// The costing of the built items (`compute_quote`) and the offer made from
// it, the whole and each item alone costed side by side.
QuotedOffer quote_and_offer(const Project& project, std::span<const CabinetBuild> items);

// The same on the items' cut list (`cut_list_of_builds(items)`), given by a
// caller that holds it already.
QuotedOffer quote_and_offer(const Project& project, std::span<const CabinetBuild> items,
                            std::span<const CutListRow> rows);

}  // namespace vq
