/*
 * Checks how a costing becomes a client's offer: cents shared out by largest remainder, lines
 * grouped and labelled, then discount, VAT, deposit and margin. The first tests feed hand-made
 * costings; the later ones run a SmallKitchen through the costing and the offer, and one of them
 * compares the figures with amounts recomputed in 128-bit integers by the exact_ helpers. The
 * kitchen tests also rely on shared caches of layouts and refined sheets: a costing fills them,
 * and a CountingClock then shows whether a search was answered from a cache.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <numeric>

#include "costing/compute_quote.h"
#include "costing/cost_lines.h"
#include "costing/offer.h"
#include "costing/quote_totals.h"
#include "format/language.h"
#include "model/project.h"
#include "nesting/cut_list.h"
#include "nesting/nest_parts.h"
#include "nesting/search.h"
#include "nesting/sheet_refinement.h"

namespace offer_test {

constexpr std::int64_t max_cents = std::numeric_limits<std::int64_t>::max();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

using Cents = std::vector<std::int64_t>;

TEST(OfferApportion, LargestRemainder) {
    struct Case {
        std::int64_t total;
        std::vector<double> weights;
        Cents shares;
    };
    // Each share is rounded down and the cents left go to the largest remainders, the earlier
    // entry first on a tie: 10 over 1 and 2 gives 3 and 6, and the spare cent goes to the 6.67.
    // Negative and not-a-number weights count as 0; if the weights are all 0 the split is even.
    // Below zero, -33.33 is rounded down to -34 three times, two cents too many, so the first two
    // get one back.
    const Case cases[] = {
        {100, {1, 1, 1}, {34, 33, 33}},
        {10, {1, 2}, {3, 7}},
        {1, {0.5, 0.25, 0.25}, {1, 0, 0}},
        {5, {0, 0}, {3, 2}},
        {7, {-1, nan, 2}, {0, 0, 7}},
        {-100, {1, 1, 1}, {-33, -33, -34}},
        {42, {3.5}, {42}},
        {0, {1, 2}, {0, 0}},
        {17, {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(vq::apportion_cents(c.total, c.weights), c.shares) << c.total;
}

TEST(OfferApportion, HugeRemaindersTerminateAndAddUp) {
    // The products overflow to infinity over an infinite sum: every quotient is
    // not a number and the whole total is left over as remainder.
    const std::vector<double> weights = {1.7e308, 1.7e308};
    const Cents shares = vq::apportion_cents(max_cents, weights);
    ASSERT_EQ(shares.size(), 2u);
    // The total is odd, so the first share is one cent larger. Handing out the remainder cent by
    // cent would take about 9.2e18 steps, so whole rounds have to be dealt at once.
    EXPECT_EQ(shares[0], max_cents / 2 + 1);
    EXPECT_EQ(shares[1], max_cents / 2);
    // Large totals whose floors, in doubles, overshoot: the entries still add up.
    for (std::int64_t total : {std::int64_t{999'999'999'999'999'999}, std::int64_t{123'456'789'012'345'678}}) {
        // Above 2^53, about 9.0e15, a double no longer holds every whole number, so the sum is
        // checked here and not the single shares.
        const std::vector<double> thirds = {1, 1, 1, 1e-3, 7};
        const Cents s = vq::apportion_cents(total, thirds);
        EXPECT_EQ(std::accumulate(s.begin(), s.end(), std::int64_t{0}), total);
    }
}

// ---------------------------------------------------------------------------
// Offers built from hand-made costings.

vq::CostLine hardware_line(std::string label, std::int64_t cents) {
    vq::CostLine line;
    line.label = std::move(label);
    line.quantity = 2;
    line.unit = "u";
    line.amount_cents = cents;
    return line;
}

vq::LaborLine labour_line(vq::LaborPost post, std::int64_t cents) {
    vq::LaborLine line;
    line.post = post;
    line.label = "Poste";
    line.hours = 1.5;
    line.amount_cents = cents;
    return line;
}

TEST(OfferTotals, VatPerRateAfterTheDiscount) {
    vq::Project project;
    project.info.quote.discount_pct = 25;
    project.info.quote.labor_vat_pct = 10;
    vq::QuoteCosting costing;
    costing.vat_pct = 20;
    costing.hardware_lines = {hardware_line("Vis", 300)};
    costing.labor_lines = {labour_line(vq::LaborPost::cutting, 100)};
    // There are no built items, so the 400 cents are hardware and labour alone. The discount of
    // 100 is shared by rate, 25 to labour and 75 to hardware, which leaves bases of 75 and 225.
    // VAT is then rounded for each rate: 7.5 goes to the even 8, and 45 is exact. Breakdowns are
    // listed from the lowest rate.
    const vq::Offer offer = vq::build_offer_lines(project, {}, costing);
    EXPECT_EQ(offer.subtotal_ht, 400);
    EXPECT_EQ(offer.discount, 100);
    EXPECT_EQ(offer.vat, (std::vector<vq::VatBreakdown>{{10, 75, 8}, {20, 225, 45}}));
    EXPECT_EQ(offer.vat_total, 53);
    EXPECT_EQ(offer.total_ht, 300);
    EXPECT_EQ(offer.total_ttc, 353);
    EXPECT_EQ(offer.deposit, 106);  // 30 % of 3.53 = 1.059
    EXPECT_EQ(offer.balance, 247);
    // Purchase leaves out labour while cost includes it; the margin is the discounted total before
    // VAT less the cost, 300 - 400, and may be negative.
    EXPECT_EQ(offer.purchase, 300);
    EXPECT_EQ(offer.cost, 400);
    EXPECT_EQ(offer.margin, -100);
}

TEST(OfferTotals, PercentagesHeldToTheirRange) {
    // Main lines: 300 cents of hardware at 20 %, 100 cents of labour.
    struct Case {
        double discount_pct;
        double deposit_pct;
        // An absent, negative or not-a-number labour rate falls back to the costing's 20 %, and
        // labour then shares one breakdown with the hardware, hence a rate count of 1.
        std::optional<double> labor_vat;
        std::int64_t discount;
        std::int64_t vat_total;
        std::int64_t deposit;
        std::size_t rates;
    };
    // A discount of 150 % is held to 100 %, a negative or not-a-number one to 0; a deposit that is
    // not a number gives 0. In the second case 400 plus 80 of VAT makes 480, all of it due as
    // deposit.
    const Case cases[] = {
        {150, 100, std::nullopt, 400, 0, 0, 1},  // everything discounted
        {-5, 100, -3.0, 0, 80, 480, 1},          // no discount; a negative labour rate falls back to 20 %
        {nan, nan, nan, 0, 80, 0, 1},
        {0, 30, 5.5, 0, 66, 140, 2},  // 60 + 5.5 cents (half: to 6); 30 % of 4.66 = 1.398
    };
    for (const Case& c : cases) {
        vq::Project project;
        project.info.quote.discount_pct = c.discount_pct;
        project.info.quote.deposit_pct = c.deposit_pct;
        project.info.quote.labor_vat_pct = c.labor_vat;
        vq::QuoteCosting costing;
        costing.vat_pct = 20;
        costing.hardware_lines = {hardware_line("Vis", 300)};
        costing.labor_lines = {labour_line(vq::LaborPost::cutting, 100)};
        const vq::Offer offer = vq::build_offer_lines(project, {}, costing);
        EXPECT_EQ(offer.discount, c.discount) << c.discount_pct;
        EXPECT_EQ(offer.vat.size(), c.rates) << c.discount_pct;
        EXPECT_EQ(offer.vat_total, c.vat_total) << c.discount_pct;
        EXPECT_EQ(offer.deposit, c.deposit) << c.discount_pct;
        EXPECT_EQ(offer.balance, offer.total_ttc - offer.deposit);
    }
}

TEST(OfferLines, GroupsLabelsAndDetails) {
    vq::Project project;
    vq::Cabinet cabinet;
    cabinet.id = 3;
    cabinet.width = 600;
    cabinet.height = 720;
    cabinet.depth = 560;
    project.cabinets.push_back(cabinet);
    auto panel = [](std::uint32_t id, std::string name, vq::Orientation o, double thickness) {
        vq::SimplePanel p;
        p.id = id;
        p.name = std::move(name);
        p.orientation = o;
        p.length = 900;
        p.width = 600;
        p.thickness = thickness;
        return p;
    };
    vq::SimplePanel finished = panel(6, "Habillage", vq::Orientation::SideY, 19);
    finished.finition = vq::Finition{};
    // A blank name gets a default label, and spaces alone are blank. Panels 1 and 3 both lie flat,
    // but only the 38 mm one becomes a worktop. Panels 4 and 5 are alike but for their names, one
    // French and one English; the last carries a finition.
    project.panels = {panel(1, "  ", vq::Orientation::HorizontalX, 38),
                      panel(2, "", vq::Orientation::FrontY, 25),
                      panel(3, "Étagère", vq::Orientation::HorizontalX, 24.9),
                      panel(4, "Corniche haute", vq::Orientation::FrontY, 19),
                      panel(5, "Cornice top", vq::Orientation::FrontY, 19),
                      finished};
    // Only a supplied appliance is charged and bought: the oven adds 49999 to the lines and 35000
    // to the purchases, while the fridge gets a line at 0 and its 600 is ignored.
    vq::Appliance oven;
    oven.name = "Four";
    oven.supplied = true;
    oven.price = 499.99;
    oven.purchase_price = 350;
    vq::Appliance fridge;
    fridge.name = "Réfrigérateur";
    fridge.price = 900;
    fridge.purchase_price = 600;
    project.appliances = {oven, fridge};

    struct Item {
        std::uint32_t id;
        const char* name;
    };
    // A built item finds its source through its id: 2'000'000 plus n is panel n, a small id is a
    // cabinet's, and 1'000'004 lands with the finishes. The list mixes the kinds and ends with two
    // ids that match nothing, 77 and 2'000'099.
    const Item ids[] = {{2'000'001, "i1"}, {3, "i2"},         {1'000'004, "i3"}, {2'000'002, "i4"}, {2'000'003, "i5"},
                        {2'000'004, "i6"}, {2'000'005, "i7"}, {2'000'006, "i8"}, {77, "i9"},        {2'000'099, "i10"}};
    std::vector<vq::CabinetBuild> items;
    for (const Item& i : ids) {
        vq::CabinetBuild b;
        b.cabinet_id = i.id;
        b.name = i.name;
        items.push_back(b);
    }
    vq::QuoteCosting costing;
    costing.vat_pct = 20;
    costing.margin_pct = 0;
    costing.labor_margin_pct = 0;
    costing.labor_lines = {labour_line(vq::LaborPost::delivery, 8000), labour_line(vq::LaborPost::installation, 3000),
                           labour_line(vq::LaborPost::cutting, 1000), labour_line(vq::LaborPost::worktop_fitting, 500)};
    const vq::Offer offer = vq::build_offer_lines(project, items, costing);

    struct Expected {
        const char* label;
        const char* detail;
        vq::OfferGroup group;
    };
    using G = vq::OfferGroup;
    // Lines go group by group, and within a group they keep the order they came in; delivery is
    // given first above and still ends last. A panel's line takes the panel's own name, while a
    // cabinet's, or one whose id matches nothing, keeps the built item's. Fitting a worktop counts
    // as installation, and delivery shows no hours.
    const Expected expected[] = {
        {"i2", "720 × 600 × 560 mm", G::cabinets},
        {"Panneau", "900 × 600 × 25 mm", G::cabinets},  // upright: not a worktop
        {"Étagère", "900 × 600 × 25 mm", G::cabinets},  // 24.9 at the 0.5 mm display step
        {"i9", "", G::cabinets},                        // no cabinet of that id
        {"i10", "", G::cabinets},                       // no panel of that id
        {"Plan de travail", "900 × 600 × 38 mm", G::worktops},
        {"i3", "", G::finishes},
        {"Corniche haute", "900 × 600 × 19 mm", G::finishes},
        {"Cornice top", "900 × 600 × 19 mm", G::finishes},
        {"Habillage", "900 × 600 × 19 mm", G::finishes},
        {"Four", "fourni et installé", G::appliances},
        {"Réfrigérateur", "fourni par le client", G::appliances},
        {"Poste", "1,5 h", G::labor},
        {"Poste", "1,5 h", G::installation},
        {"Poste", "1,5 h", G::installation},
        {"Poste", "", G::delivery},
    };
    ASSERT_EQ(offer.lines.size(), std::size(expected));
    for (std::size_t i = 0; i < offer.lines.size(); ++i) {
        const vq::OfferLine& line = offer.lines[i];
        EXPECT_EQ(line.label, expected[i].label) << i;
        EXPECT_EQ(line.detail, expected[i].detail) << i;
        EXPECT_EQ(line.group, expected[i].group) << i;
        EXPECT_FALSE(line.is_detail);
    }
    EXPECT_EQ(offer.lines[10].amount_ht, 49999);
    EXPECT_EQ(offer.lines[11].amount_ht, 0);
    EXPECT_EQ(offer.lines[13].amount_ht, 3000);
    EXPECT_EQ(offer.lines[15].amount_ht, 8000);
    EXPECT_EQ(offer.purchase, 35000);
    EXPECT_EQ(offer.cost, 12500 + 35000);
}

// ---------------------------------------------------------------------------
// A small kitchen quoted in full, every figure recomputed here in exact
// integer arithmetic: percentages are whole hundredths of a percent, shares
// exact fractions.

using Wide = __int128;

// n / d rounded to the nearest integer, a tie to the even one (d > 0).
std::int64_t exact_round_half_even(Wide n, Wide d) {
    // Division truncates towards zero, so a negative remainder is moved up and the quotient down
    // to make a floor: -100 / 3 gives -33 and -1, then -34 and 2. From there 2 * 2 > 3 takes it
    // back up to -33. On a tie only an odd quotient moves: 75 / 10 is 7 with 5 over and goes to 8,
    // while 85 / 10 stays at 8.
    Wide q = n / d;
    Wide r = n % d;
    if (r < 0) {
        r += d;
        q -= 1;
    }
    if (2 * r > d || (2 * r == d && q % 2 != 0)) q += 1;
    return static_cast<std::int64_t>(q);
}

// Amount × percent, the percent given in hundredths of a percent.
std::int64_t exact_percent(std::int64_t cents, std::int64_t hundredths) {
    // The product is taken in 128 bits so that large amounts can't overflow before the division.
    // 400 at 2500 is 1'000'000 / 10000, or 100.
    return exact_round_half_even(Wide(cents) * hundredths, 10000);
}

// Largest remainder over whole-cent weights, the fractions compared exactly.
Cents exact_shares(std::int64_t total, const Cents& weights) {
    // Negative weights count as 0, and if their sum is 0 each entry weighs 1, the same rules
    // apportion_cents is held to. Shares start at their floor: 10 over 1 and 2 gives 3 with
    // remainder 1 and 6 with remainder 2, and the cent left makes the second 7.
    Cents w;
    Wide sum = 0;
    for (std::int64_t x : weights) {
        w.push_back(x > 0 ? x : 0);
        sum += w.back();
    }
    if (sum == 0) {
        std::fill(w.begin(), w.end(), 1);
        sum = static_cast<Wide>(w.size());
    }
    Cents shares(w.size());
    std::vector<Wide> remainders(w.size());
    Wide left = total;
    for (std::size_t i = 0; i < w.size(); ++i) {
        Wide n = Wide(total) * w[i];
        Wide q = n / sum;
        Wide r = n % sum;
        if (r < 0) {
            r += sum;
            q -= 1;
        }
        shares[i] = static_cast<std::int64_t>(q);
        remainders[i] = r;
        left -= q;
    }
    std::vector<std::size_t> order(w.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The sort must be stable: entries with equal remainders keep their order, so the earlier one
    // gets the spare cent, as in 34, 33, 33.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return remainders[a] > remainders[b]; });
    for (Wide k = 0; k < left; ++k) shares[order[static_cast<std::size_t>(k % Wide(w.size()))]] += 1;
    return shares;
}

std::int64_t cents_of(const std::vector<vq::CostLine>& lines) {
    std::int64_t sum = 0;
    for (const vq::CostLine& l : lines) sum += l.amount_cents;
    return sum;
}

std::int64_t sum_of(const Cents& c) { return std::accumulate(c.begin(), c.end(), std::int64_t{0}); }

// One piece, edged on one side, so that an item brings in both panels and edges. The part's id is
// built from the item's, which keeps part ids distinct between items.
vq::CabinetBuild synthetic_item(std::uint32_t id, std::string name, std::string material, double length, double width) {
    vq::CabinetBuild item;
    item.cabinet_id = id;
    item.name = std::move(name);
    vq::BuiltPart part;
    part.id = std::to_string(id) + "/piece";
    part.label = "Pièce";
    part.material = std::move(material);
    part.role = vq::PartRole::FreeItemPanel;
    part.length = length;
    part.width = width;
    part.thickness = 19;
    part.edges.haut = "Chant blanc";
    item.parts.push_back(part);
    return item;
}

// A kitchen kept as two views that must agree: the project with its cabinets, panels and
// appliances, and the built items whose ids point back into it. Prices such as 11.37 and 0.437 and
// margins in half percents make products fall between cents, so rounding is put to the test. The
// members are public, and tests add or clear items and change the nesting on their own copy.
struct SmallKitchen {
    SmallKitchen() {
        vq::PanelMaterial white;
        white.name = "Blanc";
        white.sheet = {2800, 2070};
        white.thickness = 19;
        white.price_per_m2 = 11.37;
        vq::PanelMaterial oak = white;
        oak.name = "Chêne";
        oak.thickness = 38;
        oak.price_per_m2 = 47.91;
        project.library.panels = {white, oak};
        project.library.edges = {vq::EdgeMaterial{}};
        project.library.edges[0].name = "Chant blanc";
        project.library.edges[0].price_per_m = 0.437;
        vq::AccessoryDef hinge;
        hinge.name = "Charnière";
        hinge.unit_price = 2.35;
        hinge.machining_price = 0.45;
        vq::AccessoryDef handle;
        handle.name = "Poignée";
        handle.unit_price = 6.99;
        handle.machining_price = 0.8;
        project.library.hardware.accessories = {hinge, handle};
        project.library.pricing.margin_pct = 27.5;
        project.library.pricing.labor.margin_pct = 12.5;
        project.library.pricing.vat_pct = 20;
        project.nesting.effort = 1;
        project.info.quote.discount_pct = 3;
        project.info.quote.deposit_pct = 40;
        project.info.quote.labor_vat_pct = 10;
        project.info.quote.presentation = vq::QuotePresentation::detailed;

        struct Box {
            std::uint32_t id;
            const char* name;
            double width;
            std::uint32_t hinges;
        };
        const Box boxes[] = {{1, "Bas 600", 600, 2}, {2, "Bas 450", 450, 2}, {3, "Haut 800", 800, 4}};
        // Cabinets stand side by side, at 0, 600 and 1050 mm. The first two together make 1050 mm,
        // the length of the worktop and the plinth.
        double x = 0;
        for (const Box& b : boxes) {
            vq::Cabinet c;
            c.id = b.id;
            c.name = b.name;
            c.width = b.width;
            c.height = b.id == 3 ? 700 : 720;
            c.depth = b.id == 3 ? 350 : 560;
            c.placement.position = {x, b.id == 3 ? 1400.0 : 100.0, 0};
            x += b.width;
            project.cabinets.push_back(c);
            vq::CabinetBuild item = synthetic_item(b.id, b.name, "Blanc", c.height, c.depth);
            // A copy of the first part keeps its material and edge; it needs an id of its own, and
            // is 3 mm smaller than the cabinet each way.
            vq::BuiltPart door = item.parts[0];
            door.id = std::to_string(b.id) + "/porte";
            door.role = vq::PartRole::Door;
            door.length = c.height - 3;
            door.width = b.width - 3;
            item.parts.push_back(door);
            item.hardware = {{"Charnière", b.hinges}, {"Poignée", 1}};
            item.handles.resize(1);
            items.push_back(item);
        }
        vq::SimplePanel worktop;
        worktop.id = 1;
        worktop.name = "Plan chêne";
        worktop.length = 1050;
        worktop.width = 620;
        worktop.thickness = 38;
        project.panels.push_back(worktop);
        // This is panel 1 of the project, hence 2'000'001. The order of these two items matters: a
        // test walks the offer's lines by item index, and a worktop comes before a finish.
        items.push_back(synthetic_item(2'000'001, "Plan chêne", "Chêne", 1050, 620));
        items.push_back(synthetic_item(1'000'001, "Plinthe", "Blanc", 1050, 120));
        vq::Appliance hob;
        hob.kind = vq::ApplianceKind::Hob;
        hob.name = "Plaque";
        hob.supplied = true;
        hob.price = 389.9;
        hob.purchase_price = 245.5;
        project.appliances.push_back(hob);
    }
    vq::Project project;
    std::vector<vq::CabinetBuild> items;
};

// A clock that counts its readings: a search that finds its result in the
// cache reads none.
class CountingClock final : public vq::NestClock {
public:
    // Each reading returns one nanosecond more than the last, so time moves on but very slowly,
    // and the count shows how often a search looked.
    std::chrono::nanoseconds now() override {
        ++readings;
        return std::chrono::nanoseconds(readings);
    }
    std::uint64_t readings = 0;
};

// The small kitchen with twice as many free panels of distinct sizes as the
// layout cache holds searches.
SmallKitchen kitchen_with_many_panels() {
    SmallKitchen k;
    // Sizes start at 300 x 200 and grow by one millimetre each way per panel, so no two give the
    // same search. The ids start at 2'000'100, where the project has no panel.
    for (std::uint32_t i = 0; i < 2 * vq::LayoutCache::capacity; ++i) {
        k.items.push_back(
            synthetic_item(2'000'100 + i, "Panneau " + std::to_string(i), "Blanc", 300 + i, 200 + i));
    }
    return k;
}

// An offer costs each built item alone; its many small searches leave the
// whole project's plans in the cache, so a costing right after it finds them.
TEST(OfferKitchen, ItemCostingsLeaveTheProjectPlansCached) {
    const SmallKitchen k = kitchen_with_many_panels();
    const vq::QuoteCosting costing = vq::compute_quote(k.project, k.items, 0);
    const vq::Offer offer = vq::build_offer_lines(k.project, k.items, costing);
    ASSERT_FALSE(offer.lines.empty());

    // The rows must match those the costing nested, from the same names and parts in the same
    // order, or the search would be a different one and miss the cache.
    std::vector<vq::CutListItem> cut_items;
    for (const vq::CabinetBuild& item : k.items) cut_items.push_back({item.name, item.parts});
    const std::vector<vq::CutListRow> rows = vq::build_cut_list(cut_items);
    CountingClock clock;
    // No reading means the project's plans are still there after more separate searches than this
    // cache can hold, so the single items' searches must not have pushed them out. The next test
    // finds those in item_layout_cache.
    vq::nest_parts(rows, k.project.library.panels, k.project.nesting, {clock, vq::layout_cache()});
    EXPECT_EQ(clock.readings, 0u);
}

// Each item costed alone keeps its plans: an offer after an edit of one item
// searches again for that item only, however many items the kitchen has.
TEST(OfferKitchen, AnOfferKeepsTheItemsPlansForTheNext) {
    const SmallKitchen k = kitchen_with_many_panels();
    const vq::QuoteCosting costing = vq::compute_quote(k.project, k.items, 0);
    ASSERT_FALSE(vq::build_offer_lines(k.project, k.items, costing).lines.empty());

    // The first item's plans, as its costing alone nests them, are all found.
    const std::vector<vq::CutListItem> first = {{k.items.front().name, k.items.front().parts}};
    CountingClock clock;
    vq::nest_parts(vq::build_cut_list(first), k.project.library.panels, k.project.nesting,
                   {clock, vq::item_layout_cache()});
    EXPECT_EQ(clock.readings, 0u);
}

// An offer refines the sheets of each item costed alone: one of a kitchen
// with as many items as 400 cabinets and their finishing parts refines them
// all once, and the next offer finds every one of them kept.
TEST(OfferKitchen, ASecondOfferOfALargeKitchenRefinesNoSheetAgain) {
    SmallKitchen k;
    // Each i gives another length, from 300 to 1799 mm, so no two of these items share a layout;
    // the materials alternate between the two sheets.
    for (std::uint32_t i = 0; i < 1500; ++i) {
        k.items.push_back(synthetic_item(2'000'100 + i, "Panneau " + std::to_string(i), i % 2 ? "Blanc" : "Chêne",
                                         300 + i, 200 + i % 700));
    }
    vq::refined_sheet_cache().clear();
    const vq::QuotedOffer first = vq::quote_and_offer(k.project, k.items);
    const std::uint64_t refined = vq::refined_sheet_cache().kept();
    // Makes sure the first offer did store its sheets: had it kept none, the counts compared below
    // would be equal for the wrong reason.
    EXPECT_GT(refined, k.items.size());
    const vq::QuotedOffer second = vq::quote_and_offer(k.project, k.items);
    EXPECT_EQ(vq::refined_sheet_cache().kept(), refined);
    EXPECT_EQ(second.costing, first.costing);
    EXPECT_EQ(second.offer, first.offer);
}

// Enough cabinets for the offer to cost them on helper threads, each with
// forty parts of its own sizes: a search that reads the clock at every level.
TEST(OfferKitchen, ItemsCostedSideBySideKeepTheCallersDeadlineAndLanguage) {
    SmallKitchen k;
    k.project.nesting.effort = 5;
    k.project.library.panels[0].sheet = {2000, 1000};
    k.items.clear();
    for (std::uint32_t c = 0; c < 12; ++c) {
        vq::CabinetBuild item = synthetic_item(c + 1, "Caisson " + std::to_string(c), "Blanc", 0, 0);
        item.parts.clear();
        for (std::uint32_t i = 0; i < 40; ++i) {
            vq::BuiltPart part = synthetic_item(c + 1, "", "Blanc", 0, 0).parts[0];
            part.id += "/" + std::to_string(i);
            // Lengths run from 200 to 1099 and widths from 100 to 599, so a part fits the 2000 x
            // 1000 sheet. The terms in c shift the sizes between cabinets: part 1 is 573 x 251 in
            // the first and 580 x 262 in the second, so one cabinet's plans can't serve another.
            part.length = 200 + (i * 373 + c * 7) % 900;
            part.width = 100 + (i * 151 + c * 11) % 500;
            item.parts.push_back(part);
        }
        k.items.push_back(item);
    }
    vq::Offer offer;
    {
        // A deadline of zero is spent from the start. Both objects belong to the caller and end
        // with this block; work done on a helper thread has to be given them too, which the
        // English detail labels and the time-limited plans below show.
        const vq::NestingDeadline spent(std::chrono::nanoseconds(0));
        const vq::LanguageOverride english(vq::Language::English);
        offer = vq::quote_and_offer(k.project, k.items).offer;
    }
    std::size_t items = 0;
    for (const vq::OfferLine& line : offer.lines) {
        if (line.label.starts_with("Caisson ")) ++items;
        if (line.is_detail) {
            EXPECT_TRUE(line.label == "Panels" || line.label == "Edges" || line.label == "Machining operations")
                << line.label;
        }
    }
    EXPECT_EQ(items, k.items.size());

    // Every item's search ended by the deadline, wherever it ran.
    for (const vq::CabinetBuild& item : k.items) {
        const std::vector<vq::CutListItem> alone = {{item.name, item.parts}};
        CountingClock clock;
        // The deadline's block has ended, so a plan marked time_limited with no clock reading can
        // only be the one the offer stored. A search that missed the deadline would have left a
        // plan without that mark.
        const std::vector<vq::NestingResult> plans = vq::nest_parts(
            vq::build_cut_list(alone), k.project.library.panels, k.project.nesting, {clock, vq::item_layout_cache()});
        EXPECT_EQ(clock.readings, 0u) << item.name;
        ASSERT_EQ(plans.size(), 1u);
        EXPECT_TRUE(plans[0].time_limited) << item.name;
    }
}

// The costing and the offer made side by side are those made one after the other.
TEST(OfferKitchen, QuoteAndOfferTogetherAsApart) {
    // The second pass may find plans cached by the first and must still give the same figures, for
    // a few items as for many.
    for (const SmallKitchen& k : {SmallKitchen(), kitchen_with_many_panels()}) {
        const vq::QuotedOffer quoted = vq::quote_and_offer(k.project, k.items);
        const vq::QuoteCosting costing = vq::compute_quote(k.project, k.items);
        EXPECT_EQ(quoted.costing, costing);
        EXPECT_EQ(quoted.offer, vq::build_offer_lines(k.project, k.items, costing));
        EXPECT_FALSE(quoted.offer.lines.empty());
    }
}

TEST(OfferKitchen, EveryFigureToTheCent) {
    SmallKitchen k;
    const vq::QuoteCosting costing = vq::compute_quote(k.project, k.items, 0);
    const vq::Offer offer = vq::build_offer_lines(k.project, k.items, costing);

    // The costs, in cents, as the costing gives them.
    const std::int64_t hardware = cents_of(costing.hardware_lines);
    std::int64_t labour = 0;
    Cents labour_weights;
    for (const vq::LaborLine& l : costing.labor_lines) {
        labour += l.amount_cents;
        labour_weights.push_back(l.amount_cents);
    }
    const std::int64_t cost = cents_of(costing.panel_lines) + cents_of(costing.edge_lines) + hardware +
                              cents_of(costing.fitting_lines) + cents_of(costing.machining_lines) + labour;
    ASSERT_GT(hardware, 0);
    ASSERT_GT(labour, 0);
    EXPECT_EQ(vq::quote_cost_total(costing), cost);
    // What is left once labour is removed carries the materials margin, so fittings and machining
    // are marked up along with panels, edges and hardware.
    const std::int64_t materials = cost - labour;

    // Margins: 27.5 % on materials, 12.5 % on labour.
    const std::int64_t materials_price = exact_percent(materials, 12750);
    const std::int64_t labour_price = exact_percent(labour, 11250);
    EXPECT_EQ(vq::quote_price_total(costing), materials_price + labour_price);
    // The marked-up materials are divided between built items and hardware by cost; each part is
    // shared out again below, so each level adds up exactly.
    const Cents materials_split =
        exact_shares(materials_price, {std::max<std::int64_t>(materials - hardware, 0), hardware});

    // Each built item costed alone.
    Cents item_weights;
    std::vector<std::array<std::int64_t, 3>> breakdowns;
    for (const vq::CabinetBuild& item : k.items) {
        const vq::QuoteCosting alone =
            vq::build_cost_lines(std::span(&item, 1), k.project.library, k.project.nesting, {});
        const std::array<std::int64_t, 3> parts = {cents_of(alone.panel_lines), cents_of(alone.edge_lines),
                                                   cents_of(alone.machining_lines) + cents_of(alone.fitting_lines)};
        breakdowns.push_back(parts);
        item_weights.push_back(parts[0] + parts[1] + parts[2]);
    }
    const Cents item_shares = exact_shares(materials_split[0], item_weights);
    EXPECT_EQ(sum_of(item_shares), materials_split[0]);

    // Lines: three cabinets with their detail lines, the worktop, the plinth,
    // the hob, the hardware, the labour.
    std::size_t at = 0;
    std::int64_t items_total = 0;
    // One index serves both items and their main lines because the items already stand in the
    // order of the groups: three cabinets, the worktop, the plinth.
    for (std::size_t i : {0u, 1u, 2u, 3u, 4u}) {
        ASSERT_LT(at, offer.lines.size());
        const vq::OfferLine& line = offer.lines[at++];
        EXPECT_EQ(line.label, k.items[i].name);
        EXPECT_EQ(line.amount_ht, item_shares[i]) << line.label;
        EXPECT_EQ(line.vat_pct, 20);
        items_total += line.amount_ht;
        if (i > 2) continue;  // worktop and plinth have no detail lines
        // Details share out the line's own rounded price, so they add up to it. A share of 0 gets
        // no line, hence the skip before at moves on.
        const Cents sub = exact_shares(line.amount_ht, {breakdowns[i][0], breakdowns[i][1], breakdowns[i][2]});
        std::int64_t details = 0;
        for (std::int64_t part : sub) {
            if (part == 0) continue;
            ASSERT_LT(at, offer.lines.size());
            const vq::OfferLine& detail = offer.lines[at++];
            EXPECT_TRUE(detail.is_detail);
            EXPECT_EQ(detail.amount_ht, part) << line.label;
            details += detail.amount_ht;
        }
        EXPECT_EQ(details, line.amount_ht) << line.label;
    }
    EXPECT_EQ(items_total, materials_split[0]);

    ASSERT_LT(at, offer.lines.size());
    // The hob is sold at its own price of 389.90: the 27.5 % isn't added, and it takes no part in
    // the shared materials.
    EXPECT_EQ(offer.lines[at].label, "Plaque");
    EXPECT_EQ(offer.lines[at++].amount_ht, 38990);

    const Cents hardware_shares = exact_shares(materials_split[1], [&] {
        Cents w;
        for (const vq::CostLine& l : costing.hardware_lines) w.push_back(l.amount_cents);
        return w;
    }());
    std::int64_t hardware_total = 0;
    for (std::int64_t share : hardware_shares) {
        ASSERT_LT(at, offer.lines.size());
        EXPECT_EQ(offer.lines[at].group, vq::OfferGroup::hardware);
        EXPECT_EQ(offer.lines[at++].amount_ht, share);
        hardware_total += share;
    }
    EXPECT_EQ(hardware_total, materials_split[1]);

    const Cents labour_shares = exact_shares(labour_price, labour_weights);
    std::int64_t labour_total = 0;
    std::int64_t at_ten = 0;
    for (std::size_t i = 0; i < labour_shares.size(); ++i) {
        // Labour lines keep their order within their group; find each by label.
        const auto line = std::find_if(offer.lines.begin() + static_cast<std::ptrdiff_t>(at), offer.lines.end(),
                                       [&](const vq::OfferLine& l) { return l.label == costing.labor_lines[i].label; });
        ASSERT_NE(line, offer.lines.end());
        EXPECT_EQ(line->amount_ht, labour_shares[i]) << line->label;
        EXPECT_EQ(line->vat_pct, 10);
        labour_total += line->amount_ht;
        at_ten += line->amount_ht;
    }
    EXPECT_EQ(labour_total, labour_price);
    EXPECT_EQ(offer.lines.size(), at + labour_shares.size());

    // Totals: 3 % discount, VAT 10 % on labour and 20 % on the rest, 40 % deposit.
    const std::int64_t at_twenty = items_total + 38990 + hardware_total;
    const std::int64_t subtotal = at_twenty + at_ten;
    EXPECT_EQ(offer.subtotal_ht, subtotal);
    const std::int64_t discount = exact_percent(subtotal, 300);
    EXPECT_EQ(offer.discount, discount);
    // The discount is shared by rate, lowest first, so a tied remainder goes to the 10 % base, and
    // VAT is charged on what is left of each.
    const Cents discount_shares = exact_shares(discount, {at_ten, at_twenty});
    const std::int64_t base_ten = at_ten - discount_shares[0];
    const std::int64_t base_twenty = at_twenty - discount_shares[1];
    const std::int64_t vat_ten = exact_percent(base_ten, 1000);
    const std::int64_t vat_twenty = exact_percent(base_twenty, 2000);
    EXPECT_EQ(offer.vat, (std::vector<vq::VatBreakdown>{{10, base_ten, vat_ten}, {20, base_twenty, vat_twenty}}));
    EXPECT_EQ(base_ten + base_twenty, subtotal - discount);
    EXPECT_EQ(offer.total_ht, subtotal - discount);
    EXPECT_EQ(offer.vat_total, vat_ten + vat_twenty);
    EXPECT_EQ(offer.total_ttc, subtotal - discount + vat_ten + vat_twenty);
    EXPECT_EQ(offer.deposit, exact_percent(offer.total_ttc, 4000));
    EXPECT_EQ(offer.balance, offer.total_ttc - offer.deposit);
    // Bought goods only: panels, edges, hardware and the hob at 245.50. Machining, fittings and
    // labour count in the cost but not here.
    EXPECT_EQ(offer.purchase, cents_of(costing.panel_lines) + cents_of(costing.edge_lines) + hardware + 24550);
    EXPECT_EQ(offer.cost, cost + 24550);
    EXPECT_EQ(offer.margin, offer.total_ht - offer.cost);
}

}  // namespace offer_test
