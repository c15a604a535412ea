/*
 * Turns a project and its built items into priced labour lines. Quantities are first counted per
 * post from the cut list, the built parts, the cabinets, the appliances and the panels; the stored
 * settings then switch posts off, force quantities and give the minutes, and an hourly rate makes
 * the amount. The shorter overloads work out the cut list or the worktop joints and pass them on
 * to the full versions. Two tables must stay in step with the LaborPost enum: one is indexed by
 * its values, the other sets the output order.
 */
#include "costing/labor.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "costing/edge_band_lengths.h"
#include "costing/money.h"
#include "finishing/worktop_joints.h"
#include "format/language.h"
#include "i18n/translate.h"
#include "materials/library_updates.h"
#include "model/project.h"
#include "nesting/cut_list.h"

namespace vq {

namespace {

struct LaborPostRow {
    std::string_view label;
    std::string_view unit;
    bool on_site;
};

// Rows must stand in the order of the enum's values, since labor_row indexes the table with them;
// a row out of place would swap labels, units and rates.
constexpr std::array<LaborPostRow, labor_post_count> labor_post_rows = {{
#include "costing/labor_posts.inc"
}};

// Every post has to be listed: count_labor_quantities creates its entries from this list, and
// build_labor_lines makes lines only for posts in it.
constexpr std::array<LaborPost, labor_post_count> labor_post_order = {
    LaborPost::cutting,        LaborPost::edging,        LaborPost::machining,       LaborPost::assembly_base,
    LaborPost::assembly_wall,  LaborPost::assembly_tall, LaborPost::drawers,         LaborPost::doors,
    LaborPost::handles,        LaborPost::installation,  LaborPost::worktop_cutouts, LaborPost::worktop_fitting,
    LaborPost::worktop_joints, LaborPost::delivery,
};

const LaborPostRow& labor_row(LaborPost post) { return labor_post_rows[static_cast<std::size_t>(post)]; }

// Compared byte for byte with the hardware line's name, so it must follow the catalogue's French
// spelling, not a translated label.
constexpr std::string_view push_latch_name = "Poussoir d'ouverture (pousse-lâche)";

}  // namespace

std::span<const LaborPost> all_labor_posts() { return labor_post_order; }

std::string labour_post_label(LaborPost post) {
    return std::string(translate(labor_row(post).label, current_language()));
}

std::string labour_unit_noun(LaborPost post) {
    const std::string_view unit = labor_row(post).unit;
    if (unit == "m" || unit == "km") return std::string(unit);
    return std::string(translate(unit, current_language()));
}

// The defaults are built on the first call and kept for later ones. A post missing from them has 0
// minutes.
double default_labor_minutes(LaborPost post) {
    static const LaborSettings defaults = default_labor_settings();
    const auto found = defaults.posts.find(post);
    return found == defaults.posts.end() ? 0 : found->second.minutes;
}

std::map<LaborPost, double> count_labor_quantities(const Project& project, std::span<const CabinetBuild> items,
                                                   std::size_t worktop_joints) {
    return count_labor_quantities(project, items, cut_list_of_builds(items), worktop_joints);
}

std::map<LaborPost, double> count_labor_quantities(const Project& project, std::span<const CabinetBuild> items,
                                                   std::span<const CutListRow> rows, std::size_t worktop_joints) {
    std::map<LaborPost, double> q;
    // Posts with nothing to count keep an explicit 0, which the lookup with at() in
    // build_labor_lines relies on.
    for (LaborPost post : labor_post_order) q[post] = 0;

    for (const CutListRow& row : rows) {
        if (row.excluded) continue;
        // Rows stand for several equal pieces, so cutting counts pieces, and edging counts metres:
        // 3 pieces with 2000 mm of band add 6.
        q[LaborPost::cutting] += row.quantity;
        for (const EdgeBandLength& band : edge_band_lengths(row.edges, row.length, row.width, row.outline)) {
            q[LaborPost::edging] += row.quantity * band.length / 1000;
        }
    }
    for (const CabinetBuild& item : items) {
        for (const BuiltPart& part : item.parts) {
            if (part.excluded) continue;
            // Counts operations, not parts: a part with five machinings adds 5. Unlike cut list
            // rows, built parts are counted one by one.
            q[LaborPost::machining] += static_cast<double>(part.machining.size());
            if (part.role == PartRole::DrawerFront) q[LaborPost::drawers] += 1;
            if (part.role == PartRole::Door) q[LaborPost::doors] += 1;
        }
        q[LaborPost::handles] += static_cast<double>(item.handles.size());
        for (const HardwareLine& line : item.hardware) {
            // Push latches add to the handles post by their quantity, on top of the handles
            // themselves.
            if (line.name == push_latch_name) q[LaborPost::handles] += line.quantity;
        }
    }
    for (const Cabinet& cabinet : project.cabinets) {
        // Height is tested first, so a cabinet 1500 or more high is tall wherever it hangs. Among
        // the lower ones, a position of 1000 or more makes a wall cabinet, anything below a base
        // one.
        if (cabinet.height >= 1500)
            q[LaborPost::assembly_tall] += 1;
        else if (cabinet.placement.position.y >= 1000)
            q[LaborPost::assembly_wall] += 1;
        else
            q[LaborPost::assembly_base] += 1;
        // Installation is counted in metres of cabinet width: three cabinets of 600 give 1.8.
        q[LaborPost::installation] += cabinet.width / 1000;
    }
    q[LaborPost::worktop_cutouts] =
        static_cast<double>(std::count_if(project.appliances.begin(), project.appliances.end(), [](const Appliance& a) {
            return a.kind == ApplianceKind::Hob || a.kind == ApplianceKind::Sink;
        }));
    // A panel counts as a worktop when it lies flat and is at least 25 thick; thinner horizontal
    // panels are left out.
    q[LaborPost::worktop_fitting] =
        static_cast<double>(std::count_if(project.panels.begin(), project.panels.end(), [](const SimplePanel& p) {
            return (p.orientation == Orientation::HorizontalX || p.orientation == Orientation::HorizontalZ) &&
                   p.thickness >= 25;
        }));
    q[LaborPost::worktop_joints] = static_cast<double>(worktop_joints);
    return q;
}

std::vector<LaborLine> build_labor_lines(const Project& project, std::span<const CabinetBuild> items,
                                         std::size_t worktop_joints) {
    return build_labor_lines(project, items, cut_list_of_builds(items), worktop_joints);
}

std::vector<LaborLine> build_labor_lines(const Project& project, std::span<const CabinetBuild> items,
                                         std::span<const CutListRow> rows, std::size_t worktop_joints) {
    // Items without parts do not make a project non-empty. Only delivery needs this test, as the
    // other posts drop out by their zero quantity.
    const bool empty = project.cabinets.empty() &&
                       std::none_of(items.begin(), items.end(), [](const CabinetBuild& i) { return !i.parts.empty(); });
    const std::map<LaborPost, double> counted = count_labor_quantities(project, items, rows, worktop_joints);
    const LaborSettings& labor = project.library.pricing.labor;
    std::vector<LaborLine> lines;
    for (LaborPost post : labor_post_order) {
        const auto stored = labor.posts.find(post);
        // A post without a stored setting is treated as enabled with its default minutes; the
        // library itself is not changed.
        const LaborPostSetting setting = stored != labor.posts.end()
                                             ? stored->second
                                             : LaborPostSetting{true, default_labor_minutes(post), std::nullopt};
        if (!setting.enabled) continue;
        LaborLine line;
        line.post = post;
        line.label = labour_post_label(post);
        line.unit = labour_unit_noun(post);
        line.counted_qty = counted.at(post);
        line.forced = setting.forced_qty.has_value();
        // A forced quantity that is not finite falls back to the count, and a negative one becomes
        // 0.
        line.quantity = setting.forced_qty && std::isfinite(*setting.forced_qty) ? std::max(*setting.forced_qty, 0.0)
                                                                                 : line.counted_qty;
        line.minutes = setting.minutes;
        double amount = 0;
        // Nothing is counted for delivery, so its kilometres come only from a forced quantity.
        // With a flat fee of 50 and 0.5 per km, 40 km cost 50 + 20 = 70; without a forced quantity
        // the line is the flat fee.
        if (post == LaborPost::delivery) {
            if (empty) continue;
            line.hours = 0;
            line.rate = labor.delivery_per_km;
            amount = labor.delivery_flat + line.quantity * labor.delivery_per_km;
        } else {
            // Written as a negation so that a quantity that is not a number is dropped as well as
            // zero.
            if (!(line.quantity > 0)) continue;
            // 12 minutes for 10 units make 12 × 10 / 60 = 2 hours, and 90 at a rate of 45.
            // Negative minutes count as 0.
            line.hours = std::max(setting.minutes, 0.0) * line.quantity / 60;
            line.rate = labor_row(post).on_site ? labor.site_rate : labor.workshop_rate;
            amount = line.hours * line.rate;
        }
        line.amount_cents = round_cents(amount);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::map<LaborPost, double> count_labor_quantities(const Project& project, std::span<const CabinetBuild> items) {
    return count_labor_quantities(project, items, worktop_joint_hardware(project).size());
}

std::vector<LaborLine> build_labor_lines(const Project& project, std::span<const CabinetBuild> items) {
    return build_labor_lines(project, items, worktop_joint_hardware(project).size());
}

LaborSettings pricing_preset(Currency currency) {
    LaborSettings preset = default_labor_settings();
    if (currency == Currency::Eur) return preset;
    const double factor = market_rate_per_euro(currency);
    // Only the four prices are converted; the minutes of the posts do not depend on the currency.
    // 33.33 at a factor of 1.1 is 36.663 and is stored as 36.66.
    for (double* price : {&preset.workshop_rate, &preset.site_rate, &preset.delivery_flat, &preset.delivery_per_km}) {
        *price = static_cast<double>(round_cents(*price * factor)) / 100;
    }
    return preset;
}

LaborPostSetting& labour_post_setting(std::map<LaborPost, LaborPostSetting>& posts, LaborPost post) {
    // try_emplace leaves a setting that is already there untouched. The reference stays valid when
    // other posts are inserted later, as map nodes do not move.
    return posts.try_emplace(post, LaborPostSetting{true, default_labor_minutes(post), std::nullopt}).first->second;
}

}  // namespace vq
