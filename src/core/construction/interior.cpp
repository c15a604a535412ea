// The division of the interior tree into fixed shelves and uprights, and what
// each leaf holds: inner back, mobile shelves, hanging rails and its front.

#include <algorithm>
#include <cmath>
#include <limits>

#include "construction/construction_steps.h"
#include "construction/part_making.h"
#include "format/number.h"

namespace vq {

namespace {

// Without a band of their own, inner parts take the one of the body's front edges.
std::optional<std::string> inner_band(const EdgeStyle& edges) { return edges.inner ? edges.inner : edges.body_front; }

// Sizes of a split's parts along its axis.
std::vector<double> part_sizes(BuildState& state, const Zone& node, const Split& split, double available) {
    // Fixed lengths are served first and the weighted parts share what is left. The result has one
    // size per part, in the order of the parts.
    double fixed = 0;
    std::vector<double> weights;
    // Remembered so that a tiny overrun can be taken off a single part; while it is empty it
    // equals no index.
    std::optional<std::size_t> last_fixed;
    for (std::size_t i = 0; i < split.parts.size(); ++i) {
        if (const auto* f = std::get_if<PartSize::Fixed>(&split.parts[i].size.value)) {
            fixed += f->length;
            last_fixed = i;
        } else {
            weights.push_back(std::get<PartSize::Weight>(split.parts[i].size.value).weight);
        }
    }
    double weight_sum = 0;
    for (double w : weights) weight_sum += w;
    double rest = available - fixed;
    std::vector<double> sizes(split.parts.size(), 0.0);
    // Up to half a millimetre too much counts as rounding and is absorbed below. A NaN would pass
    // an ordinary comparison, so it is tested by name.
    if (rest < -0.5 || std::isnan(rest)) {
        add_finding(state,
                    message(state, "Les parties de « {} » demandent {} mm mais seuls {} mm sont disponibles.",
                            {node.label, fixed_number(fixed, 1), fixed_number(available, 1)}),
                    BilanLevel::Error, node.id);
        return sizes;  // every part empty: a negative remainder must not shrink the last one below zero
    }
    double overrun = 0;
    // The sizes must still add up to the room: 400 and 400.3 in 800 give an overrun of 0.3, and
    // the last fixed part becomes 400.
    if (rest < -1e-6) {
        overrun = -rest;
        rest = 0;
    }
    const std::vector<double> shares = share_by_weights(std::max(rest, 0.0), weights);
    // The shares hold one entry per weighted part only, so they need their own counter beside i.
    std::size_t next_share = 0;
    for (std::size_t i = 0; i < split.parts.size(); ++i) {
        if (const auto* f = std::get_if<PartSize::Fixed>(&split.parts[i].size.value)) {
            sizes[i] = f->length - (last_fixed == i ? overrun : 0);
        } else {
            sizes[i] = shares[next_share++];
        }
    }
    // With no weight to take the rest, it would stay as an unassigned gap. Two fixed parts of 300
    // in 700 become 300 and 400. back() relies on divide_zone having turned away a split without
    // parts.
    if (weight_sum <= 0 && std::abs(rest) > 0.001) {
        sizes.back() += rest;
        add_finding(state,
                    message(state, "« {} » : {} mm restant ont été ajoutés à la dernière partie.",
                            {node.label, fixed_number(rest, 2)}),
                    BilanLevel::Warning, node.id);
    }
    return sizes;
}

// Builds the divider that follows part m. It starts at the given coordinate on the split's axis,
// is k thick and spans the whole space across the other axis.
void add_divider(BuildState& state, const Zone& node, const Split& split, const ZoneSpace& space,
                 const std::string& prefix, std::size_t m, double at, double k) {
    const Cabinet& c = state.cabinet;
    const double z0 = state.rear_clearance;
    // The larger of the two reserves applies, not their sum, so dividers end behind both the
    // setback and the room kept for sliding doors.
    const double z1 = state.inner_depth - std::max(c.separators.fixed_front_setback, state.sliding_reserve);
    EdgeBands bands;
    bands.droite = inner_band(c.edges);
    const std::string number = std::to_string(m + 1);
    if (split.axis == SplitAxis::Stacked) {
        add_box_part(state, prefix + "/etagere-fixe" + number, std::string(tr(state, "Étagère fixe")),
                     PartRole::FixedShelf, node.id, c.materials.body, {{space.x0, at, z0}, {space.x1, at + k, z1}}, 0,
                     true, 2, bands);
        return;
    }
    double top = space.y1;
    std::optional<std::vector<std::pair<double, double>>> outline;
    // Only an upright that reaches the carcass top is cut to the slope; one that ends under a
    // divider keeps its square top.
    if (space.top.kind == BorderKind::Carcass && std::holds_alternative<Roof::Slope>(c.roof.value)) {
        const double t = state.body_thickness;
        // The lower of the roof heights over the upright's two faces is taken, so that neither top
        // corner rises into a roof sloping across the width.
        const auto top_at = [&](double z) {
            return std::min({space.y1, roof_underside(c, at, z, t).height, roof_underside(c, at + k, z, t).height});
        };
        const double h_rear = top_at(z0);
        const double h_front = top_at(z1);
        // The box reaches the higher end of the top edge, and the outline then cuts it down to the
        // slope.
        top = std::max(h_rear, h_front);
        outline = sloped_outline(h_rear, h_front, space.y0, z1 - z0);
    }
    const std::size_t i =
        add_box_part(state, prefix + "/montant" + number, std::string(tr(state, "Montant fixe")), PartRole::Upright,
                     node.id, c.materials.body, {{at, space.y0, z0}, {at + k, top, z1}}, 1, true, 2, bands);
    state.parts[i].outline = std::move(outline);
}

}  // namespace

// Recurses with a copy of the space for each part, trimmed along the split's axis, until a leaf is
// reached. A divider is added after the contents of the part before it, which fixes the order in
// state.parts. The prefix grows by each zone's id, which keeps the names of nested parts apart.
void divide_zone(BuildState& state, const Zone& node, ZoneSpace space, const std::string& prefix) {
    if (const auto* leaf = std::get_if<Leaf>(&node.content)) {
        build_leaf_interior(state, node, *leaf, space, prefix);
        return;
    }
    const Split& split = std::get<Split>(node.content);
    const std::size_t n = split.parts.size();
    if (n == 0) return;
    const double k = split.divider_thickness > 0 ? split.divider_thickness : state.body_thickness;
    const bool stacked = split.axis == SplitAxis::Stacked;
    const double room = stacked ? space.y1 - space.y0 : space.x1 - space.x0;
    // n parts need n - 1 dividers: three parts in 1000 mm with 18 mm dividers share 964.
    const double available = room - static_cast<double>(n - 1) * k;
    const std::vector<double> sizes = part_sizes(state, node, split, available);
    double s = stacked ? space.y0 : space.x0;
    for (std::size_t m = 0; m < n; ++m) {
        ZoneSpace child = space;
        // Only the sides facing a neighbour change; the outer ones keep the parent's border. The
        // border kind later decides how far a door overlaps and whether a part follows the roof,
        // so it must stay right through each level.
        const SpaceBorder divider{k, BorderKind::Divider};
        if (stacked) {
            child.y0 = s;
            child.y1 = s + sizes[m];
            if (m > 0) child.bottom = divider;
            if (m + 1 < n) child.top = divider;
        } else {
            child.x0 = s;
            child.x1 = s + sizes[m];
            if (m > 0) child.left = divider;
            if (m + 1 < n) child.right = divider;
        }
        const Zone& zone = split.parts[m].zone;
        divide_zone(state, zone, child, prefix + "/z" + std::to_string(zone.id));
        if (m + 1 < n) {
            add_divider(state, node, split, space, prefix, m, s + sizes[m], k);
            s += sizes[m] + k;
        }
    }
    // These doors run in front of the whole division, hence the undivided space rather than a
    // child's.
    if (split.sliding) build_sliding_doors(state, node.id, *split.sliding, space, prefix);
}

namespace {

// Rounded to the nearest whole number, halves away from zero, as text.
std::string whole(double value) { return fixed_number(std::round(value), 0); }

// The heights are checked before any rail is added, so a double rail gives both rails or neither.
void build_rails(BuildState& state, const Zone& node, const HangingRail& rail, const ZoneSpace& space,
                 const std::string& prefix) {
    const Cabinet& c = state.cabinet;
    // Heights are in the cabinet's coordinates, not measured from the part's bottom. A rail asked
    // for too high is lowered to 60 mm under the top, but the lower one of a double stays at 1000
    // and may be refused below.
    const double cap = space.y1 - 60;
    std::vector<double> heights;
    if (rail.double_rail) {
        heights = {1000, std::min(rail.height.value_or(2000), cap)};
    } else {
        heights = {std::min(rail.height.value_or(1700), cap)};
    }
    for (double h : heights) {
        // In a part from 0 to 1030 the lower rail at 1000 lies above the limit of 995, so the
        // double rail is refused. The finite test comes first because NaN fails both comparisons.
        if (!std::isfinite(h) || h > space.y1 - 35 || h < space.y0 + 35) {
            add_finding(
                state,
                message(state,
                        "Tringle à {} mm du sol hors de la partie « {} » ({} à {} mm) : placez-la entre {} et "
                        "{} mm.",
                        {std::isfinite(h) ? whole(h) : format_number(h), node.label, whole(space.y0), whole(space.y1),
                         fixed_number(std::ceil(space.y0 + 35), 0), fixed_number(std::floor(space.y1 - 60), 0)}),
                BilanLevel::Error, node.id);
            return;
        }
    }
    // Only a warning, the rails are still built: with the top at 1600 the upper rail comes down to
    // 1540, which leaves 540.
    if (rail.double_rail && heights[1] - 1000 < 600) {
        add_finding(state,
                    message(state,
                            "Penderie double de la partie « {} » : {} mm seulement entre les tringles (600 mm au "
                            "moins pour des chemises).",
                            {node.label, whole(heights[1] - 1000)}),
                    BilanLevel::Warning, node.id);
    }
    // Each end stays 1 mm clear of the side, as the end points below show.
    const double length = space.x1 - space.x0 - 2;
    if (!(length > 0)) return;
    // Centred in the depth left between the leaf's rear limit and its front limit;
    // build_leaf_interior sets the first just before calling.
    const double z =
        (state.rear_limit + state.inner_depth - std::max(c.separators.fixed_front_setback, state.sliding_reserve)) / 2;
    const auto saturate = [](double v) -> std::uint32_t {
        if (!(v > 0)) return 0;
        return v >= 4294967295.0 ? 4294967295u : static_cast<std::uint32_t>(v);
    };
    // Two end supports, plus one more for each further metre begun: 1000 mm takes 2, 1200 takes 3.
    // The small deduction keeps an exact multiple from gaining one.
    const std::uint32_t supports = saturate(std::floor((length - 1e-6) / 1000)) + 2;
    const std::uint32_t millimetres = saturate(std::round(length));
    for (std::size_t k = 0; k < heights.size(); ++k) {
        const double h = heights[k];
        state.rails.push_back(RailInstance{std::to_string(c.id) + "/" + prefix + "/tringle" + std::to_string(k + 1),
                                           {space.x0 + 1, h, z},
                                           {space.x1 - 1, h, z},
                                           node.id});
        add_hardware_count(state.hardware, "Tringle ovale de penderie", millimetres);
        add_hardware_count(state.hardware, "Support de tringle", supports);
    }
}

}  // namespace

// Gives a front its slanted top as an outline over the box already added at that index. A level
// top keeps the plain rectangle. The allowance is how far the front covers the top border, and the
// deduction is its gap.
void sloped_top_outline(BuildState& state, std::size_t index, double left_x, double right_x, bool follows_roof,
                        double allowance, double deduction, double bottom_y) {
    if (!follows_roof) return;
    const Cabinet& c = state.cabinet;
    const auto top_at = [&](double x) {
        return roof_underside(c, x, state.inner_depth, state.body_thickness).height + allowance - deduction;
    };
    const double hl = top_at(left_x);
    const double hr = top_at(right_x);
    if (std::abs(hl - hr) <= 1e-6) return;
    const double w = right_x - left_x;
    // Points are (height above the bottom, distance from the left), matching a part whose length
    // runs upwards.
    std::vector<std::pair<double, double>> points{{0, 0}, {0, w}, {hr - bottom_y, w}, {hl - bottom_y, 0}};
    double area = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto& [a1, b1] = points[i];
        const auto& [a2, b2] = points[(i + 1) % points.size()];
        area += a1 * b2 - a2 * b1;
    }
    // The sum is twice the signed area, and only its sign counts: the outline must run
    // counter-clockwise. With a width of 500 and heights of 700 and 600 it is -650000, so the
    // points are reversed.
    if (area < 0) std::reverse(points.begin(), points.end());
    state.parts[index].outline = std::move(points);
}

namespace {

// Grows the opening by the overlay, takes off the gaps and rounds the size, then checks it before
// adding one leaf or two. The checks come first so that a refused door leaves no part behind.
void build_hinged_door(BuildState& state, const Zone& node, const Door& door, const ZoneSpace& space,
                       const std::string& prefix) {
    const Cabinet& c = state.cabinet;
    const std::string& material = door.material ? *door.material : c.materials.faces;
    const double d = panel_thickness(state.library, material);
    const bool inset = door.mount == DoorMount::Inset;
    const double g = inset ? c.doors.inset_gap : c.doors.overlay_gap;
    // A carcass panel is covered fully, a divider only by half, which leaves the other half to the
    // neighbour's door. An opening from 18 to 418 between a carcass side and a divider, both 18
    // thick, with a gap of 2, gives a door from 2 to 425.
    const auto overlay = [&](const SpaceBorder& border) {
        if (inset) return 0.0;
        return border.kind == BorderKind::Carcass ? border.thickness : border.thickness / 2;
    };
    double x0 = space.x0 - overlay(space.left) + g;
    double x1 = space.x1 + overlay(space.right) - g;
    double y0 = space.y0 - overlay(space.bottom) + g;
    double y1 = space.y1 + overlay(space.top) - g;
    // Sizes rounded down to half millimetres, the door keeping its centre.
    const auto halve = [](double& lo, double& hi) {
        const double size = hi - lo;
        // 423.3 becomes 423, with 0.15 taken off each side. The 1e-9 keeps a size that is already
        // a half millimetre from dropping a step through floating-point error.
        const double kept = std::floor(2 * size + 1e-9) / 2;
        lo += (size - kept) / 2;
        hi -= (size - kept) / 2;
    };
    halve(x0, x1);
    halve(y0, y1);
    // Written as negations so that a NaN size is refused too.
    if (!(x1 - x0 > 0) || !(y1 - y0 > 0)) {
        add_finding(state,
                    std::string(tr(state,
                                   "La porte n'a pas de dimension positive (partie trop petite pour les "
                                   "espaces).")),
                    BilanLevel::Error, node.id);
        return;
    }
    // An inset door ends flush with the inner depth, an overlay door at the cabinet's full depth;
    // its thickness runs back from there.
    const double zf = inset ? state.inner_depth : c.depth;
    if (inset && d > c.separators.fixed_front_setback + 1e-6) {
        add_finding(state,
                    message(state,
                            "Porte encastrée : étagères et montants doivent être en retrait d'au moins {} mm à "
                            "l'avant (retrait actuel {} mm).",
                            {format_number(d), format_number(c.separators.fixed_front_setback)}),
                    BilanLevel::Warning, node.id);
    }
    const bool follows_roof =
        space.top.kind == BorderKind::Carcass && std::holds_alternative<Roof::Slope>(c.roof.value);
    // The slanted top covers the roof panel as far as a level door would cover its top border.
    const double allowance = overlay(space.top);
    const auto top_at = [&](double x) {
        return roof_underside(c, x, state.inner_depth, state.body_thickness).height + allowance - g;
    };
    // One end above the bottom is enough to go on; the door is refused only when the roof leaves
    // nothing at both.
    if (follows_roof && !(std::max(top_at(x0), top_at(x1)) - y0 > 0)) {
        add_finding(state, std::string(tr(state, "La porte n'a pas de dimension positive sous la pente du toit.")),
                    BilanLevel::Error, node.id);
        return;
    }
    // The box takes the leaf's higher side, and sloped_top_outline trims the other. Each leaf of a
    // double door is measured over its own width.
    const auto leaf_top = [&](double lx0, double lx1) {
        return follows_roof ? std::max(top_at(lx0), top_at(lx1)) : y1;
    };
    const auto add_leaf = [&](const std::string& id, std::string_view label, double lx0, double lx1,
                              std::uint8_t hinge) {
        const std::size_t i = add_box_part(state, id, std::string(tr(state, label)), PartRole::Door, node.id, material,
                                           {{lx0, y0, zf - d}, {lx1, leaf_top(lx0, lx1), zf}}, 1, true, 0,
                                           edge_bands_all_round(c.edges.faces));
        state.parts[i].hinge_side = hinge;
        sloped_top_outline(state, i, lx0, lx1, follows_roof, allowance, g, y0);
    };
    if (door.double_door) {
        // Rounding the total down to a whole millimetre before halving keeps each leaf on half
        // millimetres. 796.5 with a gap of 3 gives two leaves of 396.5, and the spare half
        // millimetre widens the gap in the middle.
        const double v = std::floor(x1 - x0 - c.doors.leaf_gap + 1e-9) / 2;
        if (!(v > 0)) {
            add_finding(state, std::string(tr(state, "Porte double trop étroite pour le jeu entre vantaux.")),
                        BilanLevel::Error, node.id);
            return;
        }
        add_leaf(prefix + "/porte1", "Porte double", x0, x0 + v, 0);
        add_leaf(prefix + "/porte2", "Porte double", x1 - v, x1, 1);
        return;
    }
    // 0 is hinged left and 1 right, as for the outer edges of a double door; place_handles reads
    // it to put the handle on the opposite side.
    add_leaf(prefix + "/porte", "Porte simple", x0, x1, door.hinge_side == HingeSide::Left ? 0 : 1);
}

}  // namespace

// The space is a copy, so lowering its top here affects this leaf only. The front comes last,
// after the back, the shelves and the rail.
void build_leaf_interior(BuildState& state, const Zone& node, const Leaf& leaf, ZoneSpace space,
                         const std::string& prefix) {
    const Cabinet& c = state.cabinet;
    const double t = state.body_thickness;
    const double u = state.inner_depth;
    // Backs and shelves are rectangular, so the leaf ends at the lowest of the roof's four corner
    // heights. A hinged door reads the roof again itself and still follows the slope.
    if (space.top.kind == BorderKind::Carcass && std::holds_alternative<Roof::Slope>(c.roof.value)) {
        const double lowest =
            std::min({roof_underside(c, space.x0, 0, t).height, roof_underside(c, space.x0, u, t).height,
                      roof_underside(c, space.x1, 0, t).height, roof_underside(c, space.x1, u, t).height});
        space.y1 = std::min(space.y1, lowest);
    }
    const double w = space.x1 - space.x0;
    const double h = space.y1 - space.y0;
    if (!(w > 1e-6) || !(h > 1e-6)) {
        add_finding(state, message(state, "La partie « {} » n'a plus d'espace disponible.", {node.label}),
                    BilanLevel::Error, node.id);
        return;
    }
    const double rear = state.rear_clearance;
    if (leaf.inner_back) {
        add_box_part(state, prefix + "/fond-haut", std::string(tr(state, "Fond haut")), PartRole::UpperBack, node.id,
                     c.materials.body, {{space.x0, space.y0, rear}, {space.x1, space.y1, rear + t}}, 0, true, 1,
                     EdgeBands{});
    }
    // Shelves start in front of the inner back when there is one.
    const double z0 = rear + (leaf.inner_back ? t : 0);
    const double front_limit = u - std::max(c.separators.fixed_front_setback, state.sliding_reserve);
    const std::uint32_t n = leaf.mobile_shelves;
    if (n > 0) {
        // A shelf material the library does not know falls back to the body's, so the thickness
        // and the parts agree on one material.
        const std::string& material = c.materials.shelves && find_panel_material(state.library.panels, *c.materials.shelves)
                                          ? *c.materials.shelves
                                          : c.materials.body;
        const double ts = panel_thickness(state.library, material, t);
        state.shelf_bays.push_back({space.x0, space.x1, space.y0, space.y1});
        // n shelves leave n + 1 equal gaps: three of 18 mm in 700 give (700 - 54) / 4 = 161.5.
        const double gap = (h - n * ts) / (n + 1.0);
        if (gap < 0 || n > most_mobile_shelves) {
            add_finding(state,
                        message(state, "{} étagères ne tiennent pas dans la partie « {} » ({} mm).",
                                {count_text(n), node.label, fixed_number(h, 1)}),
                        BilanLevel::Error, node.id);
        } else {
            // A depth that is given counts from the rear start and replaces the front limit and
            // its setback.
            const double z1 =
                leaf.shelf_depth ? z0 + *leaf.shelf_depth : front_limit - c.separators.mobile_front_setback;
            // The cabinet's own play comes before the library's. It is held between 0 and 5 mm per
            // side, and a value that is not finite becomes 1.
            double play = c.separators.mobile_side_play.value_or(state.library.shelf_clearance);
            play = std::isfinite(play) ? std::clamp(play, 0.0, 5.0) : 1.0;
            EdgeBands bands;
            bands.droite = inner_band(c.edges);
            for (std::uint32_t i = 0; i < n; ++i) {
                // With gaps of 161.5 and 18 mm shelves, the first lies at 161.5 above the bottom
                // and the second at 341.
                const double y = space.y0 + (i + 1) * gap + i * ts;
                add_box_part(state, prefix + "/etagere" + std::to_string(i + 1),
                             std::string(tr(state, "Étagère mobile")), PartRole::MobileShelf, node.id, material,
                             {{space.x0 + play, y, z0}, {space.x1 - play, y + ts, z1}}, 0, true, 2, bands);
            }
        }
    }
    // Must come before build_rails, which reads it to centre the rail. It is shared state,
    // overwritten by the next leaf that gets this far.
    state.rear_limit = z0;
    if (leaf.rail) build_rails(state, node, *leaf.rail, space, prefix);
    if (const auto* door = std::get_if<Door>(&leaf.front.value)) {
        build_hinged_door(state, node, *door, space, prefix);
    } else if (const auto* drawers = std::get_if<std::vector<Drawer>>(&leaf.front.value)) {
        build_drawer_fronts(state, node.id, *drawers, space, prefix);
    } else if (const auto* sliding = std::get_if<Sliding>(&leaf.front.value)) {
        build_sliding_doors(state, node.id, *sliding, space, prefix);
    }
}

}  // namespace vq
