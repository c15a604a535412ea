// The fittings pass and its joint step: butt joints between square-set
// parts, their fasteners, drillings, alignment dowels and checks.

#include "construction/fittings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "construction/drilling.h"
#include "construction/fitting_steps.h"
#include "construction/panel.h"
#include "construction/part_making.h"
#include "format/number.h"

namespace vq {

// The fastener's own rule applies while the style still holds the default rule. A style rule that
// differs from the default wins, and one set by hand to the default value can't be told apart from
// an untouched one.
PlacementRule effective_fastener_rule(const FittingStyle& style, const FastenerDef& fastener) {
    if (fastener.rule && style.fastener_rule == default_fitting_style().fastener_rule) return *fastener.rule;
    return style.fastener_rule;
}

// Gives distances from the start of a contact of this length. An empty result means the rule
// doesn't fit or its numbers are unusable, and fastener_positions then looks for a fallback.
std::vector<double> placement_positions(const PlacementRule& rule, double length) {
    const double l = length;
    const auto evenly = [&](double first, double last, double step, bool multiple) -> std::vector<double> {
        if (std::isnan(step) || step < 1 || first + last > l) return {};
        // The small addition saves the last position when the division lands just under a whole
        // number. With length 500, margins of 50 and step 128, 400 / 128 gives n = 3, hence 50,
        // 178, 306 and 434.
        const double n = std::floor((l - first - last) / step + 1e-9);
        // Bounds the list and stops a NaN before the cast to int, which would be undefined.
        if (std::isnan(n) || n > 10000) return {};
        std::vector<double> positions;
        for (int i = 0; i <= static_cast<int>(n); ++i) {
            const double p = first + i * step;
            if (!multiple || p <= l - last + 1e-9) positions.push_back(p);
        }
        return positions;
    };
    if (const auto* f = std::get_if<PlacementRule::Fixed>(&rule.value))
        return evenly(f->first, f->last, f->step, false);
    if (const auto* m = std::get_if<PlacementRule::Multiple>(&rule.value)) {
        return evenly(m->first, m->last, m->step, true);
    }
    if (const auto* d = std::get_if<PlacementRule::MaxDistance>(&rule.value)) {
        if (d->first + d->last > l || std::isnan(d->max_step) || d->max_step < 1) return {};
        const double span = l - d->first - d->last;
        // Smallest number of equal intervals that keeps the step within the maximum. A span of 460
        // with a maximum of 128 gives 4 intervals of 115. The subtraction avoids an extra interval
        // when the span is an exact multiple, and the floor of 1 keeps the division below valid.
        const double k = std::max(std::ceil(span / d->max_step - 1e-9), 1.0);
        // Written as a negation so that NaN is refused too.
        if (!(k <= 10000)) return {};
        // Both margins meet at one point, so one position is returned instead of two on top of
        // each other.
        if (span < 1e-9) return {d->first};
        std::vector<double> positions;
        for (int i = 0; i <= static_cast<int>(k); ++i) positions.push_back(d->first + i * span / k);
        return positions;
    }
    const auto& u = std::get<PlacementRule::Unique>(rule.value);
    // The distance is added to the start or the centre but taken off the end. From the centre it
    // may be negative, which moves the position towards the start.
    const double p = u.from == RuleOrigin::Start    ? u.distance
                     : u.from == RuleOrigin::Center ? l / 2 + u.distance
                                                    : l - u.distance;
    if (p >= 0 && p <= l) return {p};
    return {};
}

// Falls back to simple positions when the rule yields none, so a short contact still gets
// fasteners. An empty result means a contact below 40 mm that the rule couldn't serve either, and
// the callers here report that as an error.
std::vector<double> fastener_positions(const PlacementRule& rule, double length) {
    std::vector<double> positions = placement_positions(rule, length);
    if (!positions.empty()) return positions;
    // A rule for a single position isn't widened to two; it falls through to the middle.
    if (length >= 100 && !std::holds_alternative<PlacementRule::Unique>(rule.value)) {
        // A quarter in from both ends, but at least 30 mm: length 200 gives 50 and 150, length 100
        // gives 30 and 70.
        const double e = std::max(length / 4, 30.0);
        return {e, length - e};
    }
    if (length >= 40) return {length / 2};
    return {};
}

// Proposes a dowel 32 mm from each fastener, on the side of the middle, and drops those that come
// too close to an end, a fastener or an earlier dowel. For length 500 with fasteners at 50 and 450
// the dowels are at 82 and 418. For length 100 with 30 and 70, both candidates lie 8 mm from a
// fastener and none is left.
std::vector<double> alignment_dowel_positions(const std::vector<double>& positions, double length) {
    std::vector<double> dowels;
    for (double p : positions) {
        // A fastener exactly at the middle counts as being in the second half, so its dowel goes
        // towards the start.
        const double q = p < length / 2 ? p + 32 : p - 32;
        if (q < 20 || q > length - 20) continue;
        const auto near = [&](double x) { return std::abs(x - q) < 20; };
        if (std::any_of(positions.begin(), positions.end(), near)) continue;
        if (std::any_of(dowels.begin(), dowels.end(), near)) continue;
        dowels.push_back(q);
    }
    return dowels;
}

namespace {

constexpr std::string_view kDowel = "Tourillon d'alignement Ø8×30";

// Index of the coordinate axis the part's normal follows, whatever its sign. It is meaningful for
// axis-aligned parts; what matches neither x nor y is taken as z.
int normal_axis(const BuiltPart& part) {
    const Vec3 n = part_normal(part);
    if (std::abs(n[0]) > 0.5) return 0;
    if (std::abs(n[1]) > 0.5) return 1;
    return 2;
}

bool is_joint_role(PartRole role) {
    switch (role) {
        case PartRole::Top:
        case PartRole::Bottom:
        case PartRole::LeftSide:
        case PartRole::RightSide:
        case PartRole::FixedShelf:
        case PartRole::Upright:
            return true;
        default:
            return false;
    }
}

// One contact between two parts: the face of the priority part receives the edge of the butting
// part. The parts are held as indices into the state's list, so that list must not be reordered
// between finding the joints and assembling them.
struct Joint {
    std::size_t priority = 0;
    std::size_t butting = 0;
    // Coordinate of the contact face along `axis`.
    double plane = 0;
    int axis = 0;
    double direction = 1;  // along `axis`, from the butting part into the priority part
};

Vec3 along(int axis, double value) {
    Vec3 v{};
    v[static_cast<std::size_t>(axis)] = value;
    return v;
}

// The edge of a part that faces `direction`, or none.
std::optional<std::uint8_t> facing_edge(const BuiltPart& part, const Vec3& direction) {
    // With unit axes, a dot product beyond 0.5 in size means the direction runs along that axis.
    // The codes are those add_edge_drilling expects: a direction against the length axis gives
    // edge 2, where u = 0.
    const auto dot = [&](const Vec3& a) { return a[0] * direction[0] + a[1] * direction[1] + a[2] * direction[2]; };
    const double d1 = dot(part.length_axis);
    const double d2 = dot(part.width_axis);
    if (d1 > 0.5) return 3;
    if (d1 < -0.5) return 2;
    if (d2 > 0.5) return 5;
    if (d2 < -0.5) return 4;
    return std::nullopt;
}

// Where a face drilling would land: face code and rounded face coordinates.
struct PlannedHole {
    std::uint8_t face = 0;
    double u = 0;
    double v = 0;
};

// Computes the place without drilling, so that drilling_collides can be asked first. The
// coordinates are rounded before they are compared with drillings already in the list.
PlannedHole plan_hole(const BuiltPart& part, const Vec3& outward, const Vec3& point) {
    const Vec3 d{point[0] - part.origin[0], point[1] - part.origin[1], point[2] - part.origin[2]};
    const auto dot = [&](const Vec3& a) { return d[0] * a[0] + d[1] * a[1] + d[2] * a[2]; };
    // The origin face has code 1, the opposite face code 0.
    return {static_cast<std::uint8_t>(origin_face_toward(part, outward) ? 1 : 0), round_mm(dot(part.length_axis)),
            round_mm(dot(part.width_axis))};
}

// Joins the parts with one chosen fastener. `run` finds the contacts from the geometry, `assemble`
// drills both parts of a contact and counts the hardware, and `sloped_tops` handles tops that
// aren't aligned with the axes. It keeps references to the state, the tally and the fastener,
// which must outlive it.
class JointStep {
public:
    JointStep(BuildState& state, std::vector<HardwareLine>& tally, const FastenerDef& fastener)
        : state_(state), tally_(tally), fastener_(fastener), style_(state.cabinet.fittings) {
        // A scan of all operations settles both flags before any drilling. The cover cap needs an
        // operation that is at once on the outer face and through; alignment dowels need a through
        // hole or a housing in the butting part.
        for (const FastenerOp& op : fastener.ops) {
            if (const auto* pf = std::get_if<FastenerOp::PriorityFace>(&op.value)) {
                covered_ = covered_ || (pf->outer && pf->through);
                dowel_kind_ = dowel_kind_ || pf->through;
            } else if (std::holds_alternative<FastenerOp::NonPriorityFace>(op.value)) {
                dowel_kind_ = true;
            }
        }
        rule_ = effective_fastener_rule(style_, fastener);
    }

    // All contacts are collected before the first hole is drilled, then assembled in list order.
    // That order matters, because a later joint on the same part moves its holes away from those
    // already there.
    void run() {
        std::vector<std::size_t> eligible;
        for (std::size_t i = 0; i < state_.parts.size(); ++i) {
            const BuiltPart& part = state_.parts[i];
            // Inclined parts are kept out because the contact search compares bounding boxes,
            // which match a part's faces when it is aligned with the axes.
            if (is_joint_role(part.role) && is_axis_aligned(part.origin, part.length_axis, part.width_axis)) {
                eligible.push_back(i);
            }
        }
        for (std::size_t i : eligible) check_thin(state_.parts[i]);
        std::vector<Joint> joints;
        for (std::size_t a : eligible) {
            // Both orders of a pair are tried, since find_joint treats its first argument as the
            // part whose face is touched.
            for (std::size_t b : eligible) {
                if (a == b) continue;
                if (auto joint = find_joint(a, b)) joints.push_back(*joint);
            }
        }
        for (const Joint& joint : joints) assemble(joint);
        sloped_tops();
    }

private:
    BuildState& state_;
    std::vector<HardwareLine>& tally_;
    const FastenerDef& fastener_;
    const FittingStyle& style_;
    PlacementRule rule_;
    bool covered_ = false;     // a screw through the far face: a cover cap per screw
    bool dowel_kind_ = false;  // alignment dowels go with this fastener

    // Adds a finding, then replaces it in place with its tagged form, so the code ends up on the
    // entry already in the list.
    void add_coded(std::string text, BilanLevel level, std::string_view code,
                   std::optional<std::uint32_t> zone = std::nullopt) {
        BilanFinding& f = add_finding(state_, std::move(text), level, zone);
        f = tag_warning(std::move(f), code, {});
    }

    std::string length_text(double value) const { return stepped_length(state_, value); }

    // Reports a part whose smaller face dimension doesn't exceed its thickness, such as 15 mm wide
    // in 18 mm board. It reports and no more: the part still takes part in the contact search.
    void check_thin(const BuiltPart& part) {
        const double smaller = std::min(part.length, part.width);
        if (part.thickness + 1e-9 < smaller) return;
        add_coded(message(state_,
                          "« {} » ne fait que {} mm de large pour {} mm d'épaisseur : « {} » ne peut pas l'assembler. "
                          "Agrandissez le meuble ou réduisez le retrait de façade.",
                          {part.label, length_text(smaller), length_text(part.thickness), tr_name(state_, fastener_.name)}),
                  BilanLevel::Error, "contact_trop_court", part.zone);
    }

    // Tells whether an edge of part `ib` ends on a face of part `ia`. Priority follows from the
    // geometry alone: the part touched on its face has it.
    std::optional<Joint> find_joint(std::size_t ia, std::size_t ib) const {
        const BuiltPart& a = state_.parts[ia];
        const BuiltPart& b = state_.parts[ib];
        const int na = normal_axis(a);
        const int nb = normal_axis(b);
        // Parallel panels have no edge against a face.
        if (na == nb) return std::nullopt;
        const auto [amin, amax] = part_bounds(a);
        const auto [bmin, bmax] = part_bounds(b);
        const auto k = static_cast<std::size_t>(na);
        // Apart by less than 0.02 mm, a decimal 0.02 itself excluded despite its binary rounding.
        constexpr double touch = 0.02 - 1e-9;
        Joint joint{ia, ib, 0, na, 1};
        // The butting part lies before the priority part on this axis, so going into the priority
        // part means going up the axis. In the other case, a left side spanning 0 to 18 with a
        // bottom starting at 18 gives plane 18 and direction -1.
        if (std::abs(bmax[k] - amin[k]) < touch) {
            joint.plane = amin[k];
        } else if (std::abs(bmin[k] - amax[k]) < touch) {
            joint.plane = amax[k];
            joint.direction = -1;
        } else {
            return std::nullopt;
        }
        const auto overlap = [&](int axis) {
            const auto i = static_cast<std::size_t>(axis);
            return std::min(amax[i], bmax[i]) - std::max(amin[i], bmin[i]);
        };
        // The axis numbers 0, 1 and 2 add up to 3, so this leaves the third axis, along which the
        // contact runs. Normals on 0 and 1 give 2.
        const int rest = 3 - na - nb;
        // The parts must share at least 1 mm both ways; meeting at a corner or a line is no joint.
        if (overlap(nb) < 1 || overlap(rest) < 1) return std::nullopt;
        // The contact has to be at least as long as it is thick, or there is no run to spread
        // fasteners along.
        if (overlap(nb) > overlap(rest) + 1e-6) return std::nullopt;
        return joint;
    }

    // Depth for a housing in the butting part that leaves 2 mm of material behind it, with a
    // warning when the wanted depth must be cut. A depth given relative to the middle wins over
    // the plain one: in 16 mm, 7 beyond the middle asks for 15 and gets 14.
    double limit_housing_depth(const FastenerOp::NonPriorityFace& op, double thickness) {
        const double wanted = op.beyond_middle ? thickness / 2 + *op.beyond_middle : op.depth;
        if (!(wanted > thickness - 2 + 1e-9)) return wanted;
        // Very thin parts still get 1 mm, so there the 2 mm can't be kept.
        const double kept = std::max(thickness - 2, 1.0);
        add_coded(message(state_,
                          "{} : un logement Ø{} de {} mm laisserait moins de {} mm de matière dans une pièce de {} mm. "
                          "Profondeur ramenée à {} mm : prenez un panneau plus épais ou une autre fixation.",
                          {tr_name(state_, fastener_.name), format_number(op.diameter), format_number(wanted),
                           format_number(2), format_number(thickness), format_number(kept)}),
                  BilanLevel::Warning, "logement_fond_mince");
        return kept;
    }

    // Raised when fastener_positions returns nothing. The 40 in the message is the limit written
    // in that function, so the two must change together.
    void short_contact_error(const BuiltPart& first, const BuiltPart& second, double length) {
        add_coded(
            message(state_,
                    "« {} » et « {} » ne se touchent que sur {} mm : trop court pour « {} » (minimum {} mm). "
                    "Agrandissez une pièce ou assemblez-les autrement.",
                    {first.label, second.label, length_text(length), tr_name(state_, fastener_.name), format_number(40)}),
            BilanLevel::Error, "contact_trop_court");
    }

    // Called once per position, not per operation: a screw with a face hole and an edge hole is
    // one piece of hardware.
    void count_fastener() {
        add_hardware_count(tally_, fastener_.name, 1);
        if (covered_) add_hardware_count(tally_, "Cache de vis d'assemblage", 1);
    }

    // A sloped top joined to each side: connectors, or the fastener with the
    // top or the side as the priority part.
    void sloped_tops() {
        const Cabinet& c = state_.cabinet;
        // Sides must be aligned for their bounding box to give their faces; tops are taken here
        // when they are not, so no top is handled both here and by `assemble`.
        std::vector<std::size_t> tops, sides;
        for (std::size_t i = 0; i < state_.parts.size(); ++i) {
            const BuiltPart& p = state_.parts[i];
            const bool aligned = is_axis_aligned(p.origin, p.length_axis, p.width_axis);
            if (p.role == PartRole::Top && !aligned) tops.push_back(i);
            if ((p.role == PartRole::LeftSide || p.role == PartRole::RightSide) && aligned) sides.push_back(i);
        }
        constexpr std::string_view connector = "Ferrure d'assemblage d'angle à encastrer";
        for (std::size_t it : tops) {
            // Remembers where the new holes begin, so the clamp at the end leaves earlier
            // machining alone.
            const std::size_t first_new = state_.parts[it].machining.size();
            for (std::size_t is : sides) {
                BuiltPart& top = state_.parts[it];
                BuiltPart& side = state_.parts[is];
                const double t = top.thickness;
                const Vec3 n = part_normal(top);
                // `m` is the normal turned downwards, towards the inside of the cabinet, whichever
                // way the top was built; `up` is its opposite.
                const Vec3 m = n[1] > 0 ? Vec3{-n[0], -n[1], -n[2]} : n;
                const Vec3 up{-m[0], -m[1], -m[2]};
                const auto [slo, shi] = part_bounds(side);
                const bool left = side.role == PartRole::LeftSide;
                // Inner face of the side, with `sgn` pointing from it into the cabinet: +1 for a
                // left side, -1 for a right one.
                const double x_in = left ? shi[0] : slo[0];
                const double sgn = left ? 1 : -1;
                const double x_mid = (slo[0] + shi[0]) / 2;
                const double z0 = slo[2], z1 = shi[2];
                // Height of the roof's underside at a place, found anew for each hole because it
                // changes with the slope.
                const auto under = [&](double x, double z) { return roof_underside(c, x, z, t).height; };
                if (c.fittings.slope_joint == SlopeJoint::Connector) {
                    // The connector runs along the depth of the side, so positions are measured
                    // from its lowest z.
                    const double length = z1 - z0;
                    const std::vector<double> positions = fastener_positions(rule_, length);
                    if (positions.empty()) {
                        short_contact_error(side, top, length);
                        continue;
                    }
                    for (double p : positions) {
                        const double z = z0 + p;
                        // The recess leaves 4 mm behind it and is at most 12 mm deep: 16 mm board
                        // gives 12, 10 mm gives 6, and below 5 mm no recess is made.
                        if (const double d = std::min(side.thickness - 4, 12.0); d >= 1) {
                            // The two recesses of a connector sit 25 mm from the inner corner,
                            // this one down the side and the next one inwards along the top.
                            drill_inside(side, origin_face_toward(side, {sgn, 0, 0}), {x_in, under(x_in, z) - 25, z},
                                         20, d, connector);
                        }
                        if (const double d = std::min(t - 4, 12.0); d >= 1) {
                            const double x = x_in + 25 * sgn;
                            add_panel_drilling(top, origin_face_toward(top, m), {x, under(x, z), z}, 20, d, connector);
                        }
                        add_hardware_count(tally_, connector, 1);
                    }
                } else if (c.priority != CarcassPriority::SidesOver) {
                    const double length = z1 - z0;
                    const std::vector<double> positions = fastener_positions(rule_, length);
                    if (positions.empty()) {
                        short_contact_error(top, side, length);
                        continue;
                    }
                    for (double p : positions) {
                        const double z = z0 + p;
                        // Takes the lower of the undersides above the side's two faces, since a
                        // slope across x gives them different heights.
                        const double y = std::min(under(slo[0], z), under(shi[0], z));
                        for (const FastenerOp& op : fastener_.ops) {
                            if (const auto* pf = std::get_if<FastenerOp::PriorityFace>(&op.value)) {
                                add_panel_drilling(top, origin_face_toward(top, pf->outer ? up : m),
                                                   {x_mid + pf->offset, y, z}, pf->diameter,
                                                   pf->through ? t : std::min(pf->depth, t), fastener_.name);
                            } else if (const auto* eh = std::get_if<FastenerOp::EdgeHole>(&op.value)) {
                                add_joint_machining(side, true, {x_mid + eh->offset, y, z}, m, eh->diameter, {},
                                                    eh->depth, fastener_.name);
                            } else {
                                const auto& np = std::get<FastenerOp::NonPriorityFace>(op.value);
                                // The housing goes in the side's face, so the side's thickness
                                // limits it.
                                const double depth = limit_housing_depth(np, side.thickness);
                                // Moves from the contact into the side along the downward normal,
                                // so the housing meets the inclined edge hole.
                                const Vec3 at{x_mid + np.distance * m[0], y + np.distance * m[1],
                                              z + np.distance * m[2]};
                                // Housings open towards the middle of the cabinet.
                                drill_inside(side, origin_face_toward(side, {x_mid < c.width / 2 ? 1.0 : -1.0, 0, 0}),
                                             at, np.diameter, depth, fastener_.name);
                            }
                        }
                        count_fastener();
                    }
                } else {
                    // From here the sides run past the top, which ends against their inner faces.
                    // A top whose length axis has no x component never reaches them, and would
                    // divide by zero just below.
                    if (std::abs(top.length_axis[0]) < 1e-9) continue;
                    // Distance along the top's length at which its middle plane meets the inner
                    // face of the side. The half thickness times the normal accounts for the
                    // middle plane lying off the origin face.
                    const double a = (x_in - top.origin[0] - t / 2 * n[0]) / top.length_axis[0];
                    // Within 1 mm the top is taken to end at the side or pass it; farther off they
                    // don't meet.
                    if (a < -1 || a > top.length + 1) continue;
                    const double length = top.width;
                    const std::vector<double> positions = fastener_positions(rule_, length);
                    if (positions.empty()) {
                        short_contact_error(side, top, length);
                        continue;
                    }
                    for (double p : positions) {
                        Vec3 mid{};
                        for (std::size_t k = 0; k < 3; ++k) {
                            // The point on the middle plane of the top at the contact, from which
                            // the three kinds of operation are placed.
                            mid[k] = top.origin[k] + a * top.length_axis[k] + p * top.width_axis[k] + t / 2 * n[k];
                        }
                        for (const FastenerOp& op : fastener_.ops) {
                            if (const auto* pf = std::get_if<FastenerOp::PriorityFace>(&op.value)) {
                                // An outer hole starts on the far face: for a left side from 0 to
                                // 18, x is 0 and the outward direction is -x.
                                const double x = pf->outer ? x_in - sgn * side.thickness : x_in;
                                drill_inside(side, origin_face_toward(side, {pf->outer ? -sgn : sgn, 0, 0}),
                                             {x, mid[1] + pf->offset * n[1], mid[2] + pf->offset * n[2]}, pf->diameter,
                                             pf->through ? side.thickness : pf->depth, fastener_.name);
                            } else if (const auto* eh = std::get_if<FastenerOp::EdgeHole>(&op.value)) {
                                add_joint_machining(top, true,
                                                    {x_in, mid[1] + eh->offset * n[1], mid[2] + eh->offset * n[2]},
                                                    {sgn, 0, 0}, eh->diameter, {}, eh->depth, fastener_.name);
                            } else {
                                const auto& np = std::get<FastenerOp::NonPriorityFace>(op.value);
                                const double depth = limit_housing_depth(np, t);
                                add_panel_drilling(top, origin_face_toward(top, m),
                                                   {mid[0] + sgn * np.distance, mid[1], mid[2]}, np.diameter,
                                                   std::min(depth, t), fastener_.name);
                            }
                        }
                        count_fastener();
                    }
                }
            }
            // Holes near the ends of the top stay on it.
            BuiltPart& top = state_.parts[it];
            // Limits u alone; holes the top had before this step are not touched.
            for (std::size_t k = first_new; k < top.machining.size(); ++k) {
                if (auto* d = std::get_if<Drilling>(&top.machining[k]))
                    d->u = std::clamp(d->u, 0.0, round_mm(top.length));
            }
        }
    }

    // Drills one contact. Positions are chosen along the run, moved if they clash with holes in
    // the priority part, then used for the fastener's operations and finally for the alignment
    // dowels.
    void assemble(const Joint& joint) {
        BuiltPart& a = state_.parts[joint.priority];
        BuiltPart& b = state_.parts[joint.butting];
        const int thick_axis = normal_axis(b);
        const int run_axis = 3 - joint.axis - thick_axis;
        const auto [amin, amax] = part_bounds(a);
        const auto [bmin, bmax] = part_bounds(b);
        // `lo` and `hi` bound the zone both parts share on an axis, so holes stay within the
        // contact even when one part is longer.
        const auto lo = [&](int axis) {
            const auto i = static_cast<std::size_t>(axis);
            return std::max(amin[i], bmin[i]);
        };
        const auto hi = [&](int axis) {
            const auto i = static_cast<std::size_t>(axis);
            return std::min(amax[i], bmax[i]);
        };
        const double start = lo(run_axis);
        const double length = hi(run_axis) - start;
        // Middle of the shared thickness, the line on which the holes are centred before any
        // offset.
        const double mid = (lo(thick_axis) + hi(thick_axis)) / 2;
        // `dir` goes into the priority part and is the outward direction of its far face;
        // `contact_out` is that of the face touched by the butting part.
        const Vec3 dir = along(joint.axis, joint.direction);
        const Vec3 contact_out = along(joint.axis, -joint.direction);
        // Builds a point from its distance to the three joint axes: across the contact plane,
        // across the butting part's thickness, and along the run from its start.
        const auto point = [&](double on_joint, double across, double p) {
            Vec3 v{};
            v[static_cast<std::size_t>(joint.axis)] = on_joint;
            v[static_cast<std::size_t>(thick_axis)] = across;
            v[static_cast<std::size_t>(run_axis)] = start + p;
            return v;
        };
        std::vector<double> positions = fastener_positions(rule_, length);
        if (positions.empty()) {
            short_contact_error(a, b, length);
            return;
        }
        // Holes planned on the priority part, tested against those already there.
        const auto joint_holes_conflict = [&](const std::vector<double>& at) {
            for (double p : at) {
                for (const FastenerOp& op : fastener_.ops) {
                    const auto* pf = std::get_if<FastenerOp::PriorityFace>(&op.value);
                    if (!pf) continue;
                    const double on_joint = pf->outer ? joint.plane + joint.direction * a.thickness : joint.plane;
                    // Uses the same point and direction as the drilling loop further down. If one
                    // changes, the other must follow, or the test looks at a hole that isn't the
                    // one drilled.
                    const PlannedHole h =
                        plan_hole(a, pf->outer ? dir : contact_out, point(on_joint, mid + pf->offset, p));
                    if (drilling_collides(a, h.face, h.u, h.v, pf->diameter, pf->through ? a.thickness : pf->depth)) {
                        return true;
                    }
                }
            }
            if (style_.alignment_dowel) {
                for (double p : alignment_dowel_positions(at, length)) {
                    const PlannedHole h = plan_hole(a, contact_out, point(joint.plane, mid, p));
                    // 8 and 12 are the diameter and depth of the dowel hole drilled in the
                    // priority part at the end of this method.
                    if (drilling_collides(a, h.face, h.u, h.v, 8, 12)) return true;
                }
            }
            return false;
        };
        if (joint_holes_conflict(positions)) {
            // Up to eight shifts are tried and the first that gives a result is kept. When none
            // does, the original positions stay and are drilled as they are.
            for (int k = 1; k <= 8; ++k) {
                if (auto moved = shift_positions_toward_middle(positions, length, joint_holes_conflict, k)) {
                    positions = std::move(*moved);
                    break;
                }
            }
        }
        // The butting part's edge turned towards the priority part. Without one, edge holes and
        // dowels are left out.
        const std::optional<std::uint8_t> edge = facing_edge(b, dir);
        const Cabinet& c = state_.cabinet;
        // Part bounds are relative to the cabinet, so its own height above the floor is added when
        // comparing with a person's view.
        const double floor_y = c.placement.position.y;
        for (double p : positions) {
            for (const FastenerOp& op : fastener_.ops) {
                if (const auto* pf = std::get_if<FastenerOp::PriorityFace>(&op.value)) {
                    const double on_joint = pf->outer ? joint.plane + joint.direction * a.thickness : joint.plane;
                    drill_inside(a, origin_face_toward(a, pf->outer ? dir : contact_out),
                                 point(on_joint, mid + pf->offset, p), pf->diameter,
                                 pf->through ? a.thickness : pf->depth, fastener_.name);
                } else if (const auto* eh = std::get_if<FastenerOp::EdgeHole>(&op.value)) {
                    if (edge) {
                        add_edge_drilling(b, *edge, point(joint.plane, mid + eh->offset, p), eh->diameter, eh->depth,
                                          fastener_.name);
                    }
                } else {
                    const auto& np = std::get<FastenerOp::NonPriorityFace>(op.value);
                    const double depth = limit_housing_depth(np, b.thickness);
                    bool origin_face = false;
                    if (thick_axis == 1) {
                        // A cabinet hung at 300 mm or more and under 1500 mm tall; its bottom gets
                        // the housings on the upper face.
                        const bool wall = floor_y >= 300 && c.height < 1500;
                        const bool up =
                            (wall && b.role == PartRole::Bottom) ||
                            (bmin[1] + bmax[1]) / 2 + floor_y > state_.library.hardware.ergonomie.taille - 120;
                        origin_face = origin_face_toward(b, {0, up ? 1.0 : -1.0, 0});
                    } else if (thick_axis == 0) {
                        // Upright parts across the width open their housings towards the middle of
                        // the cabinet.
                        const bool left_half = (bmin[0] + bmax[0]) / 2 < c.width / 2;
                        origin_face = origin_face_toward(b, {left_half ? 1.0 : -1.0, 0, 0});
                    } else {
                        origin_face = (bmin[0] + bmax[0]) / 2 < c.width / 2;
                    }
                    // Steps back from the contact plane into the butting part: plane 18, direction
                    // -1 and distance 34 put the housing at 52.
                    drill_inside(b, origin_face, point(joint.plane - joint.direction * np.distance, mid, p),
                                 np.diameter, depth, fastener_.name);
                }
            }
            count_fastener();
        }
        // Dowels need both the style's wish and a fastener they go with.
        if (!style_.alignment_dowel || !dowel_kind_) return;
        // Computed from the final positions, so dowels follow any shift made above.
        for (double p : alignment_dowel_positions(positions, length)) {
            if (!edge) continue;
            const Vec3 at = point(joint.plane, mid, p);
            drill_inside(a, origin_face_toward(a, contact_out), at, 8, 12, kDowel);
            // The two holes are 12 and 20 mm deep, 32 mm in all for a dowel of 30, which leaves
            // room at its ends.
            add_edge_drilling(b, *edge, at, 8, 20, kDowel);
            add_hardware_count(tally_, kDowel, 1);
        }
    }
};

}  // namespace

// Runs the whole pass on one state and tally. The joints come first and the check comes last, so
// that it sees the drillings of all the sections before it.
void apply_fittings(BuildState& state, std::vector<HardwareLine>& tally) {
    const FittingStyle& style = state.cabinet.fittings;
    FittingsPass pass{state, tally};
    pass.system32 = style.system32 && style.system32->pitch > 0;
    if (pass.system32) {
        // An optional instead of a starting 0, so that sides standing above 0 give their real
        // lowest bottom. Without any side the origin is 0.
        std::optional<double> lowest;
        for (const BuiltPart& part : state.parts) {
            if (part.role != PartRole::LeftSide && part.role != PartRole::RightSide) continue;
            const double y = part_bounds(part).min[1];
            if (!lowest || y < *lowest) lowest = y;
        }
        pass.system32_origin = lowest.value_or(0);
    }
    if (style.fastener) {
        const auto& fasteners = state.library.hardware.fasteners;
        const auto found = std::find_if(fasteners.begin(), fasteners.end(),
                                        [&](const FastenerDef& f) { return f.name == *style.fastener; });
        // A name absent from the library skips the joint step without a finding; the other
        // sections still run.
        if (found != fasteners.end()) JointStep(state, tally, *found).run();
    }
    fit_doors(pass);
    fit_shelf_supports(pass);
    fit_drawer_runners(pass);
    // Folding comes after the shelf and runner holes have been added, and before the mitre and
    // mounting sections add theirs.
    if (pass.system32) merge_drillings(pass);
    fit_mitre_joints(pass);
    fit_mounting(pass);
    check_drillings(pass);
}

}  // namespace vq
