/*
 * Supplies the steps shared by parts laid along a run: how long a piece a sheet can give, where to
 * cut a run, how a box becomes a finishing part, and which hand-placed panels give way to a new
 * worktop. Cutting starts from the usable sheet length and works from the start of the run towards
 * its end, one joint at a time. The removal rule compares outlines in plan, which it gets from the
 * same panel outline function that serves other callers.
 */
#include "finishing/run_pieces.h"

#include <algorithm>
#include <cmath>

#include "construction/free_part_helpers.h"
#include "finishing/free_panel_shape.h"
#include "geom/poly.h"

namespace vq {

// The first library entry with the name decides. A sheet of 2800 by 2070 with a trim of 10 and a
// recut allowance of 5 gives 2800 - 20 - 10 = 2770.
std::optional<double> usable_sheet_length(const Project& project, std::string_view material) {
    for (const PanelMaterial& panel : project.library.panels) {
        if (panel.name != material) continue;
        if (!(panel.sheet[0] > 0 && panel.sheet[1] > 0)) return std::nullopt;
        double usable = std::max(panel.sheet[0], panel.sheet[1]) - 2 * std::max(project.nesting.trim, 0.0);
        if (panel.recut) usable -= 2 * std::clamp(project.library.recut_oversize, 0.0, 10.0);
        return std::max(usable, 0.0);
    }
    return std::nullopt;
}

std::vector<std::pair<double, double>> split_run_into_pieces(const Project& project, std::string_view material,
                                                             double start, double end,
                                                             std::span<const double> preferred,
                                                             std::span<const double> others,
                                                             std::span<const std::pair<double, double>> forbidden) {
    std::vector<std::pair<double, double>> pieces;
    const std::optional<double> usable = usable_sheet_length(project, material);
    // An unknown material or a sheet too short to be cut sensibly leaves the run whole, whatever
    // its length.
    if (!usable || !(*usable > 200)) return {{start, end}};
    const double u = *usable;
    // Half a millimetre of tolerance, so a run that exceeds the sheet by rounding alone is not
    // cut.
    const double g = u + 0.5;
    // The limits of a zone are themselves allowed; only positions strictly between them are
    // refused.
    const auto allowed = [&](double f) {
        return std::none_of(forbidden.begin(), forbidden.end(),
                            [&](const auto& zone) { return zone.first < f && f < zone.second; });
    };
    double s = start;
    while (end - s > g) {
        const double rem = end - s;
        // The fewest pieces that can cover the rest. For 6000 left and a usable 2800 this is 3, so
        // the ideal joint lies 2000 on, and the part after it may measure at most 2 * 2800 + 0.5.
        const double n = std::max(std::ceil(rem / g), 2.0);
        const double most = (n - 1) * u + 0.5;
        const double least = s + 150;
        const double ideal = s + rem / n;
        std::optional<double> joint;
        // Takes the listed position nearest the ideal, provided both sides keep at least 150 mm
        // and the rest still fits in the remaining n - 1 pieces.
        const auto balanced = [&](std::span<const double> list) {
            std::optional<double> best;
            for (const double f : list) {
                if (!(allowed(f) && f >= least && f - s <= g && end - f >= 150 && end - f <= most)) continue;
                if (!best || std::fabs(f - ideal) < std::fabs(*best - ideal)) best = f;
            }
            return best;
        };
        // Fallback without the limit on the rest: it goes as far as the sheet reaches, at the
        // price of perhaps one more piece.
        const auto farthest = [&](std::span<const double> list) {
            std::optional<double> best;
            for (const double f : list) {
                if (!(allowed(f) && f > least && f <= s + g && f < end - 150)) continue;
                if (!best || f >= *best) best = f;
            }
            return best;
        };
        // Even pieces come before the kind of joint: a balanced position from the second list
        // beats an unbalanced one from the preferred list.
        joint = balanced(preferred);
        if (!joint) joint = balanced(others);
        if (!joint) joint = farthest(preferred);
        if (!joint) joint = farthest(others);
        if (!joint) {
            // With no listed position usable, the rest is divided equally. Moving to the start of
            // a forbidden zone only shortens the piece, so it still fits the sheet.
            double f = s + rem / std::ceil(rem / u);
            for (const auto& [lo, hi] : forbidden) {
                if (!(lo < f)) continue;
                const bool inside = std::any_of(forbidden.begin(), forbidden.end(),
                                                [&](const auto& zone) { return zone.first < f && f < zone.second; });
                if (inside && lo > least) f = lo;
            }
            joint = f;
        }
        // Every joint lies over 100 mm past the last one, so the cutting ends;
        // a joint that would not advance (non-finite input) ends it too.
        if (!(*joint > s)) break;
        pieces.emplace_back(s, *joint);
        s = *joint;
    }
    pieces.emplace_back(s, end);
    return pieces;
}

// The box gives position, length and width, while the thickness is taken as passed and not
// measured from the box. For upright orientations the length is the height.
void push_finishing_part(std::vector<SimplePanel>& parts, SorteFinition kind, std::string_view name,
                         std::string_view material, Orientation orientation, const V3& min, const V3& max,
                         double thickness, const EdgeBands& edges, const Finition& finition) {
    const double dx = max.x - min.x;
    const double dy = max.y - min.y;
    const double dz = max.z - min.z;
    double length = 0;
    double width = 0;
    switch (orientation) {
        case Orientation::HorizontalX: length = dx, width = dz; break;
        case Orientation::HorizontalZ: length = dz, width = dx; break;
        case Orientation::FrontY: length = dy, width = dx; break;
        case Orientation::SideY: length = dy, width = dz; break;
    }
    // Written as negated comparisons so that a size that is not a number is refused too.
    if (material.empty() || !(length >= 1) || !(width >= 1)) return;
    SimplePanel panel = new_simple_panel(0, name, material, length, width, thickness, orientation);
    panel.position = min;
    panel.edges = edges;
    Finition f = finition;
    f.sorte = kind;
    panel.finition = std::move(f);
    parts.push_back(std::move(panel));
}

std::optional<std::vector<PlanPoint>> panel_plan_outline(const SimplePanel& panel) {
    const bool along_x = panel.orientation == Orientation::HorizontalX;
    if (!along_x && panel.orientation != Orientation::HorizontalZ) return std::nullopt;
    // A shape in error is drawn as the plain rectangle; the panel's build reports the error.
    const auto shaped = panel_outline(panel.shape, panel.length, panel.width);
    const std::vector<Point2> local =
        shaped && shaped->has_value()
            ? **shaped
            : std::vector<Point2>{{0, 0}, {panel.length, 0}, {panel.length, panel.width}, {0, panel.width}};
    std::vector<PlanPoint> outline;
    outline.reserve(local.size());
    for (const auto& [u, v] : local) {
        // The local u follows the panel's length and v its width, so for a panel lengthwise along
        // z the two swap axes, which also reverses the turning direction of the outline.
        outline.push_back(along_x ? PlanPoint{panel.position.x + u, panel.position.z + v}
                                  : PlanPoint{panel.position.x + v, panel.position.z + u});
    }
    return outline;
}

bool shares_a_piece_plan(double shared_area) { return shared_area > 10000 + 1e-3; }

bool keep_uncovered_panel(const SimplePanel& panel, std::span<const PlacedOutline> pieces,
                          std::vector<std::string>& removed) {
    // Generated worktop pieces and finishing parts are always kept; upright panels, which have no
    // plan outline, are kept just below.
    if (panel.auto_signature != 0 || panel.finition) return true;
    const std::optional<std::vector<PlanPoint>> outline = panel_plan_outline(panel);
    if (!outline) return true;
    std::vector<Point2> own;
    for (const PlanPoint& p : *outline) own.push_back({p.x, p.z});
    // A panel 38 thick at height 870 is compared with a piece at 900, 30 away, but not with one at
    // 908, since the distance must be below the thickness.
    const double reach = std::max(panel.thickness, 1.0);
    for (const PlacedOutline& piece : pieces) {
        if (!(std::fabs(panel.position.y - piece.y) < reach)) continue;
        std::vector<Point2> other;
        for (const PlanPoint& p : piece.outline) other.push_back({p.x, p.z});
        if (shares_a_piece_plan(polygon_overlap_area(own, other))) {
            removed.push_back(panel.name);
            return false;
        }
    }
    return true;
}

}  // namespace vq
