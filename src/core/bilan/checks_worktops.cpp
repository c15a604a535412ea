/*
 * Gathers the closing findings of the design report, in the fixed order of the calls in
 * worktop_and_fixing_findings. Overlaps are found by intersecting the plan outlines of the free
 * panels in pairs; oversize items come from a shared helper and may carry a correction. The hinge
 * advice compares the hardware lines of each cabinet's build with an angle chosen from the cabinet
 * and the appliances. Nothing here modifies the project: each check only appends to the list it is
 * given.
 */
#include "bilan/checks_worktops.h"

#include <algorithm>
#include <limits>
#include <cmath>
#include <string>

#include "bilan/checks_common.h"
#include "bilan/checks_openings.h"
#include "bilan/design_report.h"
#include "finishing/overlap.h"
#include "finishing/run_pieces.h"
#include "finishing/runs.h"
#include "format/number.h"
#include "geom/poly.h"
#include "materials/substitutes.h"
#include "model/cabinet_build.h"
#include "model/project.h"

namespace vq {

namespace checks_worktops_impl {

bool lies_flat_item(const SimplePanel& panel) {
    return panel.orientation == Orientation::HorizontalX || panel.orientation == Orientation::HorizontalZ;
}

// Compares each pair of panels that have a plan outline, from the cheapest test to the dearest:
// level, then extent, then the exact intersection. Panels without such an outline are left out.
void overlapping_worktops(const Project& project, std::vector<BilanFinding>& found) {
    struct Piece {
        const SimplePanel* panel;
        std::vector<Point2> polygon;
        // The outline's extent: two pieces whose extents lie apart overlap on
        // nothing, and their outlines need not be intersected. An outline
        // with a point that is not finite is always intersected.
        bool finite = true;
        // Starting from opposite infinities lets the first point set both corners of the extent.
        Point2 low{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
        Point2 high{-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    };
    std::vector<Piece> pieces;
    for (const SimplePanel& panel : project.panels) {
        const std::optional<std::vector<PlanPoint>> outline = panel_plan_outline(panel);
        if (!outline) continue;
        Piece piece{&panel, {}};
        for (const PlanPoint& p : *outline) {
            piece.polygon.push_back({p.x, p.z});
            piece.finite = piece.finite && std::isfinite(p.x) && std::isfinite(p.z);
            piece.low = {std::min(piece.low.x, p.x), std::min(piece.low.y, p.z)};
            piece.high = {std::max(piece.high.x, p.x), std::max(piece.high.y, p.z)};
        }
        pieces.push_back(std::move(piece));
    }
    // The 1 mm margin keeps near contacts for the exact test: a piece ending at 1000 and one
    // starting at 1000.5 are still intersected, while one starting at 1002 is dismissed.
    const auto apart = [](const Piece& a, const Piece& b) {
        if (!a.finite || !b.finite) return false;
        return a.high.x < b.low.x - 1 || b.high.x < a.low.x - 1 || a.high.y < b.low.y - 1 || b.high.y < a.low.y - 1;
    };
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const SimplePanel& a = *pieces[i].panel;
        std::size_t met = 0;
        // Starting at i + 1 tells each pair once. The limit counts the overlaps told for piece i,
        // so a stack of copies does not flood the report.
        for (std::size_t j = i + 1; j < pieces.size() && met < most_meetings_told; ++j) {
            const SimplePanel& b = *pieces[j].panel;
            // Same level means closer in height than the thicker of the two, and at least 1 mm:
            // two pieces 38 thick at 900 and 930 are compared, at 900 and 940 they are not.
            if (!(std::fabs(a.position.y - b.position.y) < std::max({a.thickness, b.thickness, 1.0}))) continue;
            if (apart(pieces[i], pieces[j])) continue;
            const double area = polygon_overlap_area(pieces[i].polygon, pieces[j].polygon);
            if (!shares_a_piece_plan(area)) continue;
            // The area is in mm² and shown in m² with two decimals: 1234567 becomes 123 after the
            // first rounding, then 1.23.
            std::string message = check_message(
                "« {} » et « {} » se recouvrent sur {} m² au même niveau : le plan est compté deux fois au débit et au "
                "devis. Supprimer l'un des deux, ou régénérer le plan de travail (le plan saisi à la main recouvert est "
                "alors remplacé).",
                {a.name, b.name, format_number(std::round(area / 10000) / 100)});
            ++met;
            // Both panels are identified with the free item base added, which keeps their numbers
            // apart from those of the cabinets.
            const std::uint32_t other[] = {kFreeItemIdBase + b.id};
            found.push_back(tag_warning(check_finding(std::move(message), kFreeItemIdBase + a.id, BilanLevel::Warning),
                                        "plan_double", other));
        }
    }
}

void oversize_items(const Project& project, std::vector<BilanFinding>& found) {
    for (const OversizeEntry& entry : oversize_free_items(project)) {
        const SimplePanel& item = project.panels[entry.index];
        BilanFinding f = check_finding(
            check_message("« {} » mesure {} × {} mm : plus grand que son panneau « {} » ({} × {} mm utiles, délignage "
                          "déduit). La pièce ne peut pas être débitée d'un seul tenant. Couper en plusieurs panneaux "
                          "assemblés, ou choisir un panneau plus grand.",
                          {item.name, rounded_number(item.length), rounded_number(item.width), item.material,
                           rounded_number(entry.long_side), rounded_number(entry.short_side)}),
            kFreeItemIdBase + item.id, BilanLevel::Error);
        f.advisory = true;
        const bool rect = std::holds_alternative<PanelShape::Rect>(item.shape.value);
        // The correction is offered only for shapes split_panel has a route for: rectangles can be
        // cut, and flat pieces at least 25 thick can be generated again as worktops. Other pieces
        // keep the finding without a correction.
        if (rect || (lies_flat_item(item) && item.thickness >= 25)) f.fix = BilanFix{.kind = FixAction::SplitPanel};
        found.push_back(tag_warning(std::move(f), "plan_hors_format", {}));
    }
}

// The opening angle of the hinge a hardware line stands for, or none when the line is not a hinge
// of the library.
std::optional<double> hinge_angle(const HardwareLibrary& hardware, std::string_view line) {
    const auto angle_of = [&](std::string_view name) -> std::optional<double> {
        for (const HingeDef& hinge : hardware.hinges) {
            if (hinge.name == name) return hinge.opening_angle;
        }
        return std::nullopt;
    };
    // The full name goes first, so a library hinge whose own name has one of these endings is
    // found as it is. Otherwise the ending is removed and the rest looked up.
    if (const std::optional<double> angle = angle_of(line)) return angle;
    for (const std::string_view ending : {std::string_view(", recouvrement partiel"), std::string_view(", porte encloisonnée")}) {
        if (line.ends_with(ending)) return angle_of(line.substr(0, line.size() - ending.size()));
    }
    return std::nullopt;
}

// The advised angle and its message template, or none.
struct HingeAdvice {
    double angle = 0;
    std::string_view message;
};

// A corner cabinet skips the fridge test and gets the corner advice; the other cabinets get advice
// only when a built-in fridge stands in them.
std::optional<HingeAdvice> hinge_advice(const Project& project, const Cabinet& cabinet) {
    constexpr std::string_view fridge = "{} : charnière d'ouverture {}° conseillée pour ce réfrigérateur intégré.";
    constexpr std::string_view corner = "{} : charnière d'ouverture {}° conseillée pour ce meuble d'angle.";
    if (!cabinet.corner && !project.appliances.empty()) {
        const Placement& p = cabinet.placement;
        const auto box = rotated_box(p.position.x, p.position.z, p.rotation_y_deg, cabinet.width, cabinet.depth);
        for (const Appliance& a : project.appliances) {
            if (a.kind != ApplianceKind::FridgeBuiltIn) continue;
            const auto own = rotated_box(a.position.x, a.position.z, a.rotation_y_deg, a.width, a.depth);
            const double cx = (own[0] + own[1]) / 2;
            const double cz = (own[2] + own[3]) / 2;
            // The fridge belongs to the cabinet when its centre lies strictly inside the cabinet's
            // box in plan. Testing the centre keeps a fridge that merely touches or slightly
            // overlaps a neighbour from counting for it.
            if (cx > box[0] && cx < box[1] && cz > box[2] && cz < box[3]) return HingeAdvice{95, fridge};
        }
    }
    // 45° for a corner cabinet hung on the wall, 155° for one that is not.
    if (cabinet.corner) return HingeAdvice{is_wall_hung_for_mounting(cabinet) ? 45.0 : 155.0, corner};
    return std::nullopt;
}

void fixing_and_hinges(const Project& project, std::span<const CabinetBuild> builds, std::vector<BilanFinding>& found) {
    // One reminder covers the whole project, however many cabinets are hung, so it carries item 0
    // rather than a cabinet's number.
    const auto hung = std::find_if(project.cabinets.begin(), project.cabinets.end(), is_wall_hung_for_mounting);
    if (hung != project.cabinets.end()) {
        BilanFinding f = check_finding(
            check_message("Meubles suspendus : leur tenue dépend du mur et des chevilles. Vérifiez la nature du mur et "
                          "choisissez des chevilles adaptées au poids chargé.",
                          {}),
            0, BilanLevel::Warning);
        f.advisory = true;
        found.push_back(tag_warning(std::move(f), "tenue_murale", {}));
    }
    for (const Cabinet& cabinet : project.cabinets) {
        const auto build = std::find_if(builds.begin(), builds.end(),
                                         [&](const CabinetBuild& b) { return b.cabinet_id == cabinet.id; });
        // A cabinet without a build has no hardware to compare and gets no hinge advice.
        if (build == builds.end()) continue;
        const std::optional<HingeAdvice> advice = hinge_advice(project, cabinet);
        if (!advice) continue;
        bool has_hinge = false;
        bool matches = false;
        for (const HardwareLine& line : build->hardware) {
            const std::optional<double> angle = hinge_angle(project.library.hardware, line.name);
            if (!angle) continue;
            has_hinge = true;
            // One hinge within 1° of the advised angle satisfies the check, even if other hinges
            // of the cabinet differ.
            if (std::fabs(*angle - advice->angle) < 1) matches = true;
        }
        // Without a hinge there is nothing to replace, so a cabinet with open shelves or drawers
        // stays silent.
        if (!has_hinge || matches) continue;
        // Both values in one fill: a "{}" written in the name stays part of the name.
        BilanFinding f = check_finding(check_message(advice->message, {cabinet.name, format_number(advice->angle)}),
                                       cabinet.id, BilanLevel::Warning);
        f.advisory = true;
        found.push_back(tag_warning(std::move(f), "charniere_conseillee", {}));
    }
}

}  // namespace checks_worktops_impl

using namespace checks_worktops_impl;

bool is_wall_hung_for_mounting(const Cabinet& cabinet) {
    // A cabinet of 720 at 1400 counts as hung; one of 1500 at the same height does not, nor does
    // one raised by 299.
    return cabinet.placement.position.y >= 300 && cabinet.height < 1500;
}

std::vector<BilanFinding> worktop_and_fixing_findings(const Project& project, std::span<const CabinetBuild> builds) {
    std::vector<BilanFinding> found;
    overlapping_worktops(project, found);
    oversize_items(project, found);
    std::vector<BilanFinding> openings = check_overlapping_openings(project);
    found.insert(found.end(), std::make_move_iterator(openings.begin()), std::make_move_iterator(openings.end()));
    fixing_and_hinges(project, builds, found);
    return found;
}

}  // namespace vq
