/*
 * Picks the final place of an appliance, or explains why there is none. The automatic placement
 * gets candidates from the assistant, and the chooser puts each through the hard placement rules,
 * then the worktop check for hobs, then the kitchen rules, which only lower its rank. Refusals are
 * gathered as the candidates are tried and become the error text if none is left. A hood takes a
 * separate path, set directly from the hob's position without candidates. The project itself is
 * not changed.
 */
#include "room/placement_choice.h"

#include <algorithm>
#include <cmath>

#include "finishing/layout_helpers.h"
#include "finishing/overlap.h"
#include "format/number.h"
#include "room/kitchen_checks.h"
#include "room/placement_rules.h"
#include "room/placement_scans.h"

namespace vq {

std::string drop_refusal_text(const PlacementError& refusal) { return refusal.message + ' ' + refusal.hint; }

namespace placement_choice_impl {

// The part of a reason after its cabinet ("« name » : "), white space runs
// made single and the ends trimmed: reasons with one key share one cause.
std::string reason_key(const std::string& reason) {
    // In UTF-8 the closing quote takes two bytes, so `at + 4` stops just before the last space of
    // the separator. The loop below drops that space as leading white space.
    const std::size_t at = reason.find("» : ");
    const std::string_view text =
        at == std::string::npos ? std::string_view(reason) : std::string_view(reason).substr(at + 4);
    std::string key;
    bool space = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
            // A space is only noted here and written once another character follows, so none is
            // left at the start or the end.
            space = !key.empty();
            continue;
        }
        if (space) key += ' ';
        space = false;
        key += c;
    }
    return key;
}

// Caps the length of the refusal text. Further reasons are dropped, but the remaining candidates
// are still tried.
constexpr std::size_t max_reasons = 8;

}  // namespace placement_choice_impl

PlacementResult choose_appliance_placement(const Project& project, std::vector<PlacementCandidate> candidates,
                                           const PlacementError& fallback, std::span<const CabinetBuild> elements,
                                           std::optional<PlanPoint> target, bool allow_warnings) {
    using namespace placement_choice_impl;
    const std::vector<PartFootprint> footprints = collect_part_footprints(elements);
    const double minimum_side = effective_layout_thresholds(project).plan_cote_plaque_min;
    const std::vector<PlacedParts> placed = placed_parts_of(elements);

    std::vector<std::string> reasons;
    // Points into `candidates`, which must not grow or be reordered while the loop runs.
    const PlacementCandidate* best = nullptr;
    // What the kitchen check would flag at the best place: a place it flags
    // ranks after every place it does not.
    std::optional<BilanFinding> best_flag;
    for (PlacementCandidate& candidate : candidates) {
        const Appliance& a = candidate.appliance;
        std::optional<std::string> problem = first_placement_problem(project, a, elements, footprints);
        if (!problem && a.kind == ApplianceKind::Hob) {
            // The worktop is looked for at the hob's top if it is flush, else 6 mm lower: a hob
            // from 860 to 906 gives 900.
            const double level = a.position.y + a.height - (a.flush ? 0 : 6);
            if (const auto span = worktop_span_at(a, placed, level)) {
                // The span is measured from the hob's own left edge, so its start is negative when
                // there is worktop on that side. For a hob 600 wide and a span from -120 to 900,
                // the sides are 120 and 300, and 120 is what counts.
                const double free_side = std::min(-span->first, span->second - a.width);
                if (free_side < minimum_side - 0.5) {
                    std::string warning = placement_text(
                        "il ne resterait que {} mm de plan de travail d'un côté de la plaque (au moins {} mm de chaque "
                        "côté).",
                        {whole_mm_text(std::max(free_side, 0.0)), format_number(minimum_side)});
                    // `auto_place_appliance` allows warnings when the user named the cabinet: the
                    // narrow side then goes into the note and the place stays in the running.
                    // Otherwise it is a refusal like the others.
                    if (allow_warnings) {
                        std::string note = placement_text("Attention : {}", {warning});
                        if (candidate.note) note += " " + *candidate.note;
                        candidate.note = std::move(note);
                    } else {
                        problem = std::move(warning);
                    }
                }
            }
        }
        if (problem) {
            std::string reason = std::move(*problem);
            if (candidate.host) {
                const auto host = std::find_if(project.cabinets.begin(), project.cabinets.end(),
                                               [&](const Cabinet& c) { return c.id == *candidate.host; });
                if (host != project.cabinets.end()) reason = placement_text("« {} » : {}", {host->name, reason});
            }
            // Compared with the cabinet's name included, so one cause in two cabinets stays as two
            // reasons; the sort further down relies on that to count how widely a cause is shared.
            if (reasons.size() < max_reasons && std::find(reasons.begin(), reasons.end(), reason) == reasons.end())
                reasons.push_back(std::move(reason));
            continue;
        }
        // Replaces the proposal's score, penalties included: near a target, a niche that needs its
        // shelf removed wins over a free one further away.
        if (target) {
            const PlanPoint c = appliance_centre(a);
            candidate.score = std::hypot(c.x - target->x, c.z - target->z);
        }
        std::optional<BilanFinding> flag = kitchen_rule_broken_at(project, elements, a);
        // A place without a kitchen warning beats a flagged one whatever the scores, so 10,700
        // unflagged wins over 50 flagged. Within the same group the lower score wins, and the
        // strict comparison keeps the earlier candidate on a tie.
        const bool better = !best || (!flag && best_flag) ||
                            (flag.has_value() == best_flag.has_value() && candidate.score < best->score);
        if (better) {
            best = &candidate;
            best_flag = std::move(flag);
        }
    }

    if (best) {
        std::optional<std::string> note = best->note;
        if (best_flag) {
            // Every place breaks a kitchen rule: the best is taken, and its note says which rule.
            std::string warning = placement_text("Attention : {}", {best_flag->message});
            if (note) warning += " " + *note;
            note = std::move(warning);
        }
        return AppliancePlacement{std::move(note), best->host, best->appliance.position,
                                  best->appliance.rotation_y_deg};
    }
    // Any refused candidate leaves at least one reason, so an empty list here means that nothing
    // was proposed.
    if (reasons.empty()) return std::unexpected(fallback);

    std::vector<std::string> keys;
    for (const std::string& r : reasons) keys.push_back(reason_key(r));
    std::vector<std::size_t> order(reasons.size());
    std::vector<std::size_t> shared(reasons.size());
    for (std::size_t i = 0; i < reasons.size(); ++i) {
        order[i] = i;
        shared[i] = static_cast<std::size_t>(std::count(keys.begin(), keys.end(), keys[i]));
    }
    // The causes shared by most cabinets come first, and the stable sort keeps the order found
    // among equals. If A and C fail for one cause and B for another, the counts are 2, 1, 2 and
    // the text lists A, C, B.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return shared[a] > shared[b]; });
    std::string joined;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0) joined += " ; ";
        joined += reasons[order[i]];
    }
    return std::unexpected(
        PlacementError{placement_text("{} Aucun emplacement libre : {}", {fallback.message, joined}), fallback.hint});
}

// Uses the first hob in the list and tests no collision; the result has neither note nor host.
PlacementResult hood_over_hob(std::span<const Appliance> appliances, double hood_width, double hood_depth,
                              const SeuilsImplantation& thresholds) {
    (void)hood_depth;  // the hood's back lies on the hob's back whatever its depth
    const auto hob = std::find_if(appliances.begin(), appliances.end(),
                                  [](const Appliance& a) { return a.kind == ApplianceKind::Hob; });
    if (hob == appliances.end())
        return std::unexpected(
            PlacementError{placement_text("Aucune plaque de cuisson pour y placer la hotte."),
                           placement_text("Ajoutez d'abord la plaque : la hotte se placera au-dessus.")});
    // Centres the hood on the hob in the hob's own frame, so it holds for any rotation: a hood of
    // 900 over a hob of 600 starts at -150.
    const PlanPoint at =
        PlanFrame::of(hob->position.x, hob->position.z, hob->rotation_y_deg).to_plan((hob->width - hood_width) / 2, 0);
    // The gap from the hob's top to the hood's underside: the hob's own clearance, at least 650,
    // then brought within the project's limits. `std::clamp` requires the minimum not to exceed
    // the maximum.
    const double above = std::clamp(std::max(hob->clearance.top, 650.0), thresholds.hotte_min, thresholds.hotte_max);
    return AppliancePlacement{
        std::nullopt, std::nullopt, {at.x, hob->position.y + hob->height + above, at.z}, hob->rotation_y_deg};
}

PlacementResult auto_place_appliance(const Project& project, std::span<const CabinetBuild> elements,
                                     const Appliance& appliance, std::optional<std::uint32_t> cabinet,
                                     std::optional<PlanPoint> target) {
    // Tested before the hood's branch, so an unknown cabinet is refused for a hood too, although a
    // hood's place depends on neither the cabinet nor the target.
    if (cabinet && std::none_of(project.cabinets.begin(), project.cabinets.end(),
                                [&](const Cabinet& c) { return c.id == *cabinet; }))
        return std::unexpected(
            PlacementError{placement_text("Le meuble n° {} n'existe pas.", {std::to_string(*cabinet)}),
                           placement_text("Choisissez un meuble du projet (list_cabinets).")});
    if (appliance.kind == ApplianceKind::Hood)
        return hood_over_hob(project.appliances, appliance.width, appliance.depth,
                             effective_layout_thresholds(project));

    // A low free-standing appliance is placed as if the generated finishing
    // parts were not there: the refresh after the change makes them anew
    // around it.
    std::vector<CabinetBuild> without_finishes;
    // Must live as long as the function: `elements` is a span and may be pointed at this vector,
    // which both calls at the end still read.
    const bool free_standing = appliance.kind == ApplianceKind::Fridge || appliance.kind == ApplianceKind::Freezer ||
                               appliance.kind == ApplianceKind::Dishwasher ||
                               appliance.kind == ApplianceKind::WashingMachine ||
                               appliance.kind == ApplianceKind::Dryer || appliance.kind == ApplianceKind::Other;
    if (free_standing && appliance.position.y < 300 && appliance.position.y + appliance.height <= 1200 &&
        project.finitions.actif) {
        for (const CabinetBuild& e : elements) {
            // Only builds of generated panels are left out. The cabinets' builds keep their order
            // at the front, which the assistant needs to match element i with cabinet i.
            const bool finishing = std::any_of(project.panels.begin(), project.panels.end(), [&](const SimplePanel& p) {
                return p.finition && e.cabinet_id == kFreeItemIdBase + p.id;
            });
            if (!finishing) without_finishes.push_back(e);
        }
        elements = without_finishes;
    }
    PlacementProposal proposal = propose_appliance_placements(project, appliance, elements, cabinet);
    return choose_appliance_placement(project, std::move(proposal.candidates),
                                      PlacementError{std::move(proposal.problem), std::move(proposal.advice)}, elements,
                                      target, cabinet.has_value());
}

}  // namespace vq
