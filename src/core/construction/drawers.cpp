// Drawer fronts of a leaf, and the drawer boxes under them: wooden boxes
// built from panels and prefabricated metal boxes.

#include <algorithm>
#include <cmath>

#include "construction/construction_steps.h"
#include "construction/drawer_boxes.h"
#include "construction/drawer_systems.h"
#include "construction/drilling.h"
#include "construction/free_part_helpers.h"
#include "construction/panel.h"
#include "construction/part_making.h"
#include "format/number.h"
#include "hardware/drawer_box_fittings.h"
#include "i18n/compound.h"
#include "i18n/context.h"

namespace vq {

namespace {

// How far a front reaches over the panel beside its zone. A carcass panel is covered whole, any
// other border by half, which leaves the other half to the front across it: an 18 mm panel gives
// 18 or 9.
double overlay_of(const SpaceBorder& border) {
    return border.kind == BorderKind::Carcass ? border.thickness : border.thickness / 2;
}

// What the front builder hands to the box builder.
struct BoxOrder {
    // Zone the findings and the parts of this box are attached to.
    std::uint32_t zone = 0;
    // The three pointers of an order own nothing. `drawer` and `system` point into one pass of the
    // loop in build_drawer_fronts, `prefix` at its argument, so an order must not outlive that
    // pass.
    const Drawer* drawer = nullptr;
    const DrawerSystemDef* system = nullptr;
    // Nominal runner length. The box is shorter or longer than this by the system's
    // length_deduction.
    double runner = 0;         // L
    double side_height = 0;    // H
    std::uint32_t number = 0;  // n, from the bottom
    std::string label;
    const std::string* prefix = nullptr;
    // Width between the panels of the zone, before the side clearances come off.
    double clear_width = 0;
    double centre = 0;
    // Lower edge of the drawer front. It can lie below zone_bottom, because the front covers part
    // of the panel under the zone.
    double front_bottom = 0;
    double zone_bottom = 0;
    double zone_top = 0;
};

// Uses the same "/tiroirN/" stem as the id of the front in build_drawer_fronts, so front and box
// of one drawer share it. The tail is not translated, which keeps ids the same in each language.
std::string nth_drawer_id(const BoxOrder& order, std::string_view tail) {
    return *order.prefix + "/tiroir" + std::to_string(order.number) + "/" + std::string(tail);
}

// "{part} du {drawer}", the connector in the build's language too.
std::string box_label(const BuildState& state, const BoxOrder& order, std::string_view name) {
    return message(state, "{} du {}", {name, order.label});
}

// Only records the finding. The caller decides whether to return and give the box up, or to go on
// after a warning.
void add_box_error(BuildState& state, const BoxOrder& order, std::string text, BilanLevel level = BilanLevel::Error) {
    add_finding(state, std::move(text), level, order.zone);
}

std::string num(double v) { return format_number(v); }

// A count of zero writes no line, so callers can pass their tallies without testing them.
void add_line(BuildState& state, std::string_view name, std::uint32_t quantity) {
    if (quantity > 0) state.hardware.push_back({std::string(name), quantity});
}

// The negated test also turns a value that is not a number into 0. The upper bound is needed
// because casting a double beyond the range of the integer is undefined. Fractions are cut off,
// hence the std::ceil at the callers.
std::uint32_t count_of(double v) {
    if (!(v > 0)) return 0;
    return v >= 4294967295.0 ? 4294967295u : static_cast<std::uint32_t>(v);
}

// --- Wooden boxes -----------------------------------------------------------

void build_wooden_box(BuildState& state, const BoxOrder& order, const std::string& bottom_material, double tb,
                      const std::string& box_material, double t, const std::optional<std::string>& band) {
    const Cabinet& c = state.cabinet;
    const DrawerSystemDef& sys = *order.system;
    const DrawerFrontStyle& style = c.drawer_fronts;
    const bool grooved = style.bottom_fixing == DrawerBottomFixing::Grooved;
    const bool under = sys.undermount.has_value();
    // The empty default only makes `prep` usable as a plain value; its fields are read in branches
    // where `under` is true.
    const UndermountPrep prep = sys.undermount.value_or(UndermountPrep{});
    const std::uint32_t n = order.number;
    const double w = order.clear_width;
    const double xc = order.centre;
    const double cl = sys.side_clearance;
    // Widths from outside to inside: with 564 mm clear, 13 mm of clearance and 16 mm sides, the
    // box is 564 - 26 = 538 wide and 538 - 32 = 506 between its sides.
    const double bw = w - 2 * cl;
    const double wi = bw - 2 * t;
    // z grows towards the front. The box ends 2 mm short of the inner depth, the same 2 mm that
    // build_drawer_fronts takes off the usable depth, and its rear end `zr` follows from its
    // length.
    const double zf = state.inner_depth - 2;
    const double lb = order.runner - sys.length_deduction;
    const double zr = zf - lb;
    const double h = order.side_height;
    const double d = style.bottom_groove_depth;
    double g = style.bottom_groove_height;
    // With an undermount runner a groove height of 12 gives way to the notch height of the system,
    // so that the groove starts right above the notch. Any other height is kept and tested further
    // down.
    if (under && std::abs(g - 12) <= 1e-6) g = prep.notch_height;
    // Extra height needed for the space an undermount runner takes under the bottom panel. A
    // grooved bottom already sits g above the lower edge of the sides, so only the remainder
    // counts: 14 mm of clearance with g = 12 lifts the box by 2, with g = 15 by nothing.
    double lift = 0;
    if (under)
        lift = grooved ? std::max(prep.under_bottom_clearance - g, 0.0) : std::max(prep.under_bottom_clearance, 0.0);
    // Lowest point of the box: 15 mm above the edge of the front, unless the zone floor plus the
    // lift is higher. A front starting at -16 over a floor at 0 with a lift of 2 gives max(-1, 2)
    // = 2.
    double yb = std::max(order.front_bottom + 15, order.zone_bottom + lift);
    if (std::isnan(yb)) yb = order.front_bottom + 15;
    const double tc = under ? prep.top_clearance : 0;
    // A screwed bottom lies under the sides, so they start one bottom thickness higher and lose as
    // much height. Either way the box is h high in all and its top is at yb + h.
    const double ys = grooved ? yb : yb + tb;
    const double hs = grooved ? h : h - tb;
    const double yt = yb + h;
    // How far the bottom panel enters its grooves, half a millimetre less than their depth so that
    // it does not touch the end: a groove of 8 takes 7.5.
    const double e = d - 0.5;
    const std::string sn = std::to_string(n);

    // The box needs length beyond one panel thickness and some width between its sides. This and
    // the other refusals below return before a part or a hardware line is added, so a refused
    // drawer keeps its front and gets nothing of a box.
    if (lb - t <= 0 || 2 * t >= bw) {
        add_box_error(state, order,
                      message(state,
                              "Tiroir {} : coffre de {} mm de large (intérieur {} mm − 2 × jeu de {} mm) pour des "
                              "côtés de {} mm. Élargissez la partie ou changez de système.",
                              {sn, num(bw), num(w), num(cl), num(t)}));
        return;
    }
    // The box and the free space an undermount runner wants above it must end below the top of the
    // zone. With the top at 200, the box starting at 2 and 7 mm of clearance, h may be 191 at
    // most.
    if (h + yb + tc > order.zone_top + 1e-6) {
        if (under) {
            add_box_error(state, order,
                          message(state,
                                  "Tiroir {} : coffre de {} mm trop haut pour sa coulisse invisible, {} mm au plus "
                                  "avec {} mm libres au-dessus. Réduisez la hauteur du coffre ou agrandissez la "
                                  "façade.",
                                  {sn, num(h), num(std::max(order.zone_top - tc - yb, 0.0)), num(tc)}));
        } else {
            add_box_error(
                state, order,
                message(state, "La façade du tiroir {} est trop basse pour loger le coffre du tiroir.", {sn}));
        }
        return;
    }
    // A groove must leave 4 mm of side behind it, give the bottom a positive hold, and keep 20 mm
    // of side above it. Sides of 16 allow a depth of 12; a 10 mm bottom at g = 12 needs h of at
    // least 10 + 0.5 + 12 + 20 = 42.5.
    if (grooved && (d > t - 4 + 1e-6 || d - 0.5 <= 0 || tb + 0.5 + g + 20 > h)) {
        add_box_error(state, order,
                      message(state,
                              "Rainure de fond du tiroir {} : {} mm de profondeur dans des côtés de {} mm (de 1 à {} "
                              "mm), à {} mm du bas pour un fond de {} mm et des côtés de {} mm de haut. Réduisez la "
                              "rainure, épaississez les côtés ou passez au fond vissé sous le coffre.",
                              {sn, num(d), num(t), num(t - 4), num(g), num(tb), num(h)}));
        return;
    }
    if (under) {
        // The first three undermount findings are warnings and the box is still built. Only a
        // groove that runs into the notch stops it.
        if (t > prep.max_side_thickness + 1e-6) {
            add_box_error(state, order,
                          message(state,
                                  "Tiroir {} : côtés de {} mm pour une coulisse invisible qui en accepte {} mm au "
                                  "plus. Choisissez un matériau de coffre plus fin ou un autre système.",
                                  {sn, num(t), num(prep.max_side_thickness)}),
                          BilanLevel::Warning);
        }
        if (!grooved) {
            add_box_error(state, order,
                          message(state,
                                  "Tiroir {} : coulisse invisible avec un fond vissé sous le coffre : le fond recouvre "
                                  "le dessous des côtés, sans encoche arrière. Vérifiez que la coulisse se fixe sous "
                                  "le fond, ou passez au fond en rainure à {} mm du bas au moins.",
                                  {sn, num(prep.notch_height)}),
                          BilanLevel::Warning);
        } else {
            if (g > 15.000001) {
                add_box_error(state, order,
                              message(state,
                                      "Tiroir {} : rainure de fond à {} mm du bas des côtés ; une coulisse invisible "
                                      "demande {} mm au plus. Baissez la rainure (Propriétés › Tiroirs).",
                                      {sn, num(g), num(15)}),
                              BilanLevel::Warning);
            }
            // The notches in the back are cut up to the groove, so a groove lower than the
            // required notch height would leave them too low for the runner.
            if (g + 1e-6 < prep.notch_height) {
                add_box_error(state, order,
                              message(state,
                                      "Tiroir {} : rainure de fond à {} mm du bas des côtés, dans l'encoche de la "
                                      "coulisse invisible ({} mm de haut). Remontez la rainure de fond à {} mm au "
                                      "moins (Propriétés › Tiroirs) ou réduisez l'encoche du système.",
                                      {sn, num(g), num(prep.notch_height), num(prep.notch_height)}));
                return;
            }
        }
    } else if (sys.runner) {
        // A side-mounted runner is checked as if centred on the height of the side. It has to fit
        // on the side and stay between the panels of the zone: a 45 mm runner on a 40 mm side
        // draws a warning. The check is skipped when the library has no runner of that name.
        if (const RunnerDef* runner = find_runner(state.library.hardware.runners, *sys.runner)) {
            const double s = runner->slide_height;
            const double mid = ys + hs / 2;
            if (s > hs + 1e-6 || mid - s / 2 < order.zone_bottom - 1e-6 || mid + s / 2 > order.zone_top + 1e-6) {
                add_box_error(state, order,
                              message(state,
                                      "Tiroir {} : la coulisse de {} mm de haut ne tient pas sur un côté de {} mm "
                                      "entre les panneaux du caisson. Augmentez la hauteur du coffre ou changez de "
                                      "système.",
                                      {sn, num(s), num(hs)}),
                              BilanLevel::Warning);
            }
        }
    }

    // One band for the visible upper edge, shared by sides, back and inner front. When the cabinet
    // sets no inner or body band, `band` is empty and the edge stays bare.
    EdgeBands top_band;
    top_band.droite = band;
    const std::string groove_label(tr(state, "Rainure de fond de tiroir"));
    const std::string side_label = box_label(state, order, tr(state, "Côté [D, G]"));
    // Cuts the groove for the bottom, g above the lower edge and half a millimetre wider than the
    // bottom is thick, so that the panel slides in. `inward` points to the inside of the box and
    // selects the face to be cut. Call it only when `grooved` holds, since its sizes are checked
    // only in that case.
    const auto groove = [&](BuiltPart& part, double length, const Vec3& inward) {
        part.machining.push_back(AreaMachining{groove_label, 0, round_mm(g), round_mm(length), round_mm(tb + 0.5),
                                               round_mm(d), 0,
                                               static_cast<std::uint8_t>(origin_face_toward(part, inward) ? 1 : 0)});
    };
    const double xl = xc - bw / 2, xr = xc + bw / 2;
    // The parts are kept by index, not by reference, because each further add_box_part makes
    // state.parts grow.
    const std::size_t left =
        add_box_part(state, nth_drawer_id(order, "cote-g"), side_label, PartRole::DrawerSide, order.zone, box_material,
                     {{xl, ys, zr}, {xl + t, yt, zf}}, 2, true, 1, top_band);
    // The length reaches from the rear end of the side to d inside the inner front, so the groove
    // stops before the front end: 490 - 16 + 8 = 482 for a box of 490. The right side gets its
    // mirror image through the opposite direction.
    if (grooved) groove(state.parts[left], lb - t + d, {1, 0, 0});
    const std::size_t right =
        add_box_part(state, nth_drawer_id(order, "cote-d"), side_label, PartRole::DrawerSide, order.zone, box_material,
                     {{xr - t, ys, zr}, {xr, yt, zf}}, 2, true, 1, top_band);
    if (grooved) groove(state.parts[right], lb - t + d, {-1, 0, 0});

    const std::string bottom_label = box_label(state, order, translate_in_context("tiroir", "Fond"));
    if (grooved) {
        // The bottom enters both sides and the inner front by e, so 506 mm between the sides gives
        // a panel of 521. With an undermount runner the back is grooved too and the bottom ends
        // inside it; otherwise the bottom passes under the back to the rear end.
        add_box_part(state, nth_drawer_id(order, "fond"), bottom_label, PartRole::DrawerBottom, order.zone,
                     bottom_material,
                     {{xl + t - e, yb + g, under ? zr + t - e : zr}, {xr - t + e, yb + g + tb, zf - t + e}}, 0, true, 2,
                     EdgeBands{});
    } else {
        // A screwed bottom covers the whole footprint of the box, edges of the sides included.
        add_box_part(state, nth_drawer_id(order, "fond"), bottom_label, PartRole::DrawerBottom, order.zone,
                     bottom_material, {{xl, yb, zr}, {xr, yb + tb, zf}}, 0, true, 2, EdgeBands{});
    }

    // Lower edge of the back. For an undermount runner it is level with the sides, since the back
    // carries groove and notches; with a plain grooved bottom it rests on the panel that passes
    // beneath it.
    const double yk = under ? ys : (grooved ? yb + g + tb : ys);
    const std::size_t back =
        add_box_part(state, nth_drawer_id(order, "dos"), box_label(state, order, tr(state, "Dos")), PartRole::DrawerBack,
                     order.zone, box_material, {{xl + t, yk, zr}, {xr - t, yt, zr + t}}, 0, true, 1, top_band);
    double hook_top = -1e300;
    if (under) {
        BuiltPart& part = state.parts[back];
        if (grooved) {
            // The groove of the back spans the full width between the sides, because the back
            // itself ends there.
            groove(part, wi, {0, 0, 1});
            const std::string notch(tr(state, "Encoche de coulisse invisible"));
            // One notch at each lower corner, through the whole thickness and up to the groove, to
            // let the runners pass. With 506 mm and notches of 35 they cover 0 to 35 and 471 to
            // 506.
            for (double start : {0.0, wi - prep.notch_width}) {
                part.machining.push_back(AreaMachining{notch, round_mm(start), 0, round_mm(prep.notch_width),
                                                       round_mm(g), round_mm(t), 3, 0});
            }
        }
        // Height of the hook hole, measured from the underside of a grooved bottom, or from the
        // lower edge of the back when the bottom is screwed on.
        const double hy = grooved ? yb + g + prep.hook_height : yk + prep.hook_height;
        const std::string hook(tr(state, "Perçage du crochet de coulisse invisible"));
        const bool rear_face = origin_face_toward(part, {0, 0, -1});
        // Drilled from the rear face, at the same distance from each end of the back, so the pair
        // stays symmetrical.
        for (double x : {xl + t + prep.hook_edge, xr - t - prep.hook_edge}) {
            drill_inside(part, rear_face, {x, hy, zr}, prep.hook_diameter, prep.hook_depth, hook);
        }
        // Upper rim of the hook holes, kept so that the joints below can stay clear of them.
        hook_top = hy + prep.hook_diameter / 2;
    }
    const std::size_t inner =
        add_box_part(state, nth_drawer_id(order, "contre-face"), box_label(state, order, tr(state, "Contre-façade")),
                     PartRole::DrawerInnerFront, order.zone, box_material, {{xl + t, ys, zf - t}, {xr - t, yt, zf}}, 0,
                     true, 1, top_band);
    if (grooved) groove(state.parts[inner], wi, {0, 0, -1});

    // Box joints.
    std::optional<KeepClearZone> keep;
    // Heights where no joint may be drilled: the band of the groove, which would cut into screws
    // or dowels, stretched up to the rim of the hook holes for an undermount runner. The same band
    // is used at the front corners, so one rule holds for the four corners. A screwed bottom
    // leaves nothing to avoid.
    if (grooved) {
        keep = KeepClearZone{yb + g, yb + g + tb + 0.5};
        if (under) keep->hi = std::max(keep->hi, hook_top);
    }
    const bool screws = sys.wood_joint == WoodJoint::screws;
    const double size = screws ? 5 : 8;
    const std::string joint_label(tr(state, screws ? "Vis de coffre de tiroir" : "Tourillon de coffre de tiroir"));
    std::uint32_t fasteners = 0;
    // Four corners: back and inner front, each against the left and the right side.
    for (std::size_t end_part : {back, inner}) {
        for (std::size_t side : {left, right}) {
            const auto [elo, ehi] = part_bounds(state.parts[end_part]);
            const auto [slo, shi] = part_bounds(state.parts[side]);
            const bool is_left = side == left;
            const double plane = is_left ? xl + t : xr - t;
            const double zmid = (elo[2] + ehi[2]) / 2;
            // Joints may only sit where both parts have wood. The range therefore starts at the
            // higher of the two lower edges, which matters when the back rests on the bottom and
            // starts above the sides.
            for (double y : fixing_positions(std::max(elo[1], slo[1]), std::min(ehi[1], shi[1]), keep, size)) {
                const Vec3 point{plane, y, zmid};
                BuiltPart& s = state.parts[side];
                // Edge 2 is the end of the back or inner front that meets the left side, edge 3
                // the one that meets the right.
                const std::uint8_t edge = is_left ? 2 : 3;
                if (screws) {
                    // A screw comes from outside: a 5 mm hole through the whole side, then a 3 mm
                    // pilot hole 30 deep in the end of the other part.
                    drill_inside(s, origin_face_toward(s, {is_left ? -1.0 : 1.0, 0, 0}), point, 5, t, joint_label);
                    add_edge_drilling(state.parts[end_part], edge, point, 3, 30, joint_label);
                } else {
                    // A dowel stays hidden: the hole starts on the inner face and leaves at least
                    // 5 mm of side, with 12 as the greatest depth. A 16 mm side gets min(11, 12) =
                    // 11, and with 20 in the other part that makes 31 for a dowel of 30.
                    drill_inside(s, origin_face_toward(s, {is_left ? 1.0 : -1.0, 0, 0}), point, 8,
                                 round_mm(std::min(t - 5, 12.0)), joint_label);
                    add_edge_drilling(state.parts[end_part], edge, point, 8, 20, joint_label);
                }
                ++fasteners;
            }
        }
    }
    add_line(state, screws ? "Vis de coffre de tiroir Ø4×35" : "Tourillons de coffre de tiroir Ø8×30", fasteners);

    // Front fixing through the inner front.
    const auto [ilo, ihi] = part_bounds(state.parts[inner]);
    const double x0 = ilo[0], x1 = ihi[0];
    // Screws that hold the front, 50 mm from each end of the inner front. A third column goes in
    // the middle when these are more than 500 apart: a width of 506 leaves 406 and two columns,
    // 650 leaves 550 and three. Inserting at the second place keeps them in order.
    std::vector<double> columns{x0 + 50, x1 - 50};
    if ((x1 - 50) - (x0 + 50) > 500) columns.insert(columns.begin() + 1, x0 + (x1 - x0) / 2);
    std::optional<KeepClearZone> band_zone;
    if (grooved) band_zone = KeepClearZone{yb + g, yb + g + tb + 0.5};
    // The rows avoid the groove as the joints do. When three come back, only the outer two are
    // kept.
    std::vector<double> rows = fixing_positions(ilo[1], ihi[1], band_zone, 5);
    if (rows.size() == 3) rows = {rows.front(), rows.back()};
    std::uint32_t holes = 0;
    // The columns must be more than 10 mm apart, so an inner front of 110 mm or less gets no
    // holes, and with `holes` at 0 no screws are listed either.
    if (x0 + 50 + 10 < x1 - 50 && !rows.empty()) {
        BuiltPart& part = state.parts[inner];
        const std::string label(tr(state, "Fixation de façade de tiroir"));
        const bool inside = origin_face_toward(part, {0, 0, -1});
        for (double y : rows) {
            for (double x : columns) {
                // Drilled right through from the face towards the inside of the drawer, so the
                // screws are driven from within and do not show on the front.
                drill_inside(part, inside, {x, y, zf - t / 2}, 5, t, label);
                ++holes;
            }
        }
    }
    add_line(state, "Vis de fixation de façade de tiroir Ø4×25", holes);
    if (!grooved) {
        // One screw per started 150 mm along each of the four edges: a box of 490 by 538 gives 2 ×
        // (4 + 4) = 16. A grooved bottom needs none.
        add_line(state, "Vis de fond de tiroir Ø3,5×16", count_of(2 * (std::ceil(lb / 150) + std::ceil(bw / 150))));
    }
}

// --- Metal boxes ------------------------------------------------------------

void build_metal_box(BuildState& state, const BoxOrder& order, const std::string& bottom_material, double tb,
                     const std::optional<std::string>& band) {
    const Cabinet& c = state.cabinet;
    const DrawerSystemDef& sys = *order.system;
    // Panel for the back and the inner front, the two wooden uprights of a metal box, wanted in 16
    // mm. The sizes below use `tp`, the thickness of the panel really found.
    const std::string panel =
        drawer_box_material(state.library.panels, c.materials.drawer_box, c.materials.drawer_inner, 16);
    const double tp = panel_thickness(state.library, panel);
    const std::uint32_t n = order.number;
    const std::string sn = std::to_string(n);
    const double w = order.clear_width;
    const double xc = order.centre;
    const double cl = sys.side_clearance;
    const double bw = w - 2 * cl;
    // Bottom and back are deducted from the clear width, not from the box width. `s`, the
    // thickness of a metal side, is what remains between bottom and box on each side: 564 clear
    // with 12.5 of clearance and a deduction of 75 gives 539, 489 and s = 25.
    const double wb = w - sys.bottom_width_deduction;
    const double wk = w - sys.back_width_deduction;
    const double lbox = order.runner - sys.length_deduction;
    const double lb = order.runner - sys.bottom_length_deduction;
    const double s = (bw - wb) / 2;
    const double h = order.side_height;
    const double zf = state.inner_depth - 2;
    // Same rule as for a wooden box, with 20 mm above the edge of the front and 9 above the zone
    // floor.
    double yb = std::max(order.front_bottom + 20, order.zone_bottom + 9);
    if (std::isnan(yb)) yb = order.front_bottom + 20;

    // The sizes come from the system's deductions, so they are tested against each other: a back
    // no wider than the bottom, a bottom no longer than the sides yet longer than two panels, and
    // a positive height and side thickness. Nothing has been added yet when this returns.
    if (wk > wb + 1e-6 || wk <= 0 || lb > lbox + 1e-6 || lbox <= 0 || lb <= 2 * tp || h <= 0 || s <= 0) {
        add_box_error(state, order,
                      message(state,
                              "Tiroir {} : coffre métal de {} mm de large ({} mm intérieur − 2 × {} mm de jeu) pour "
                              "un fond de {} × {} mm et un dos de {} mm. Élargissez la partie ou corrigez les cotes "
                              "du système « {} » (fond = intérieur − {} mm, dos = intérieur − {} mm, fond = coulisse "
                              "− {} mm).",
                              {sn, num(bw), num(w), num(cl), num(wb), num(lb), num(wk), tr_name(state, sys.name),
                               num(sys.bottom_width_deduction), num(sys.back_width_deduction),
                               num(sys.bottom_length_deduction)}));
        return;
    }
    // Sides and inner front rise 2.5 mm above h, so that top is compared with the zone.
    if (h + 2.5 + yb > order.zone_top + 1e-6) {
        add_box_error(state, order,
                      message(state, "La façade du tiroir {} est trop basse pour loger le coffre du tiroir.", {sn}));
        return;
    }
    const std::string side_label = box_label(state, order, tr(state, "Côté métal [D, G]"));
    const double xl = xc - bw / 2, xr = xc + bw / 2;
    // First pass left, second right. Both blocks are s wide and touch the edges of the bottom.
    for (int side = 0; side < 2; ++side) {
        const double x0 = side == 0 ? xl : xr - s;
        const std::size_t i = add_box_part(state, nth_drawer_id(order, side == 0 ? "cote-g" : "cote-d"), side_label,
                                           PartRole::DrawerSide, order.zone, "zz-Côté de coffre métal",
                                           {{x0, yb, zf - lbox}, {x0 + s, yb + h + 2.5, zf}}, 2, true, 1, EdgeBands{});
        // The metal sides come ready-made: the parts give them a place in the model, are marked
        // excluded with no cutting oversize, and the pair is counted as hardware below.
        state.parts[i].excluded = true;
        state.parts[i].cut_oversize = 0;
    }
    add_line(state, "Côtés de coffre métal (paire)", 1);
    add_line(state, "Fixations de façade de coffre métal (paire)", 1);
    add_line(state, "Fixations de dos en panneau de coffre métal (paire)", 1);
    add_box_part(state, nth_drawer_id(order, "fond"), box_label(state, order, translate_in_context("tiroir", "Fond")),
                 PartRole::DrawerBottom, order.zone, bottom_material,
                 {{xc - wb / 2, yb, zf - lb}, {xc + wb / 2, yb + tb, zf}}, 0, true, 2, EdgeBands{});
    EdgeBands top_band;
    top_band.droite = band;
    const std::string bracket(tr(state, "Fixation sur les pattes du coffre métal"));
    // Drills the holes for the brackets of the metal sides in the face that looks into the box.
    // Used for the back and the inner front, so both follow the same pattern, measured down from
    // their own upper edge.
    const auto brackets = [&](std::size_t index, const Vec3& inward) {
        BuiltPart& part = state.parts[index];
        const auto [lo, hi] = part_bounds(part);
        const double top = hi[1];
        const double height = hi[1] - lo[1];
        // Distances of the two rows from the top, chosen by the side height h and not by the
        // height of the panel: h = 70 gives 22 and 38, h = 90 gives 20 and 52, h = 120 gives 22
        // and 54.
        const double ra = h < 80 ? 22 : h < 100 ? 20 : 22;
        const double rb = h < 80 ? 38 : h < 100 ? 52 : 54;
        std::vector<double> rows;
        // The lower row needs 10 mm of panel below it. A panel of 45 with rows at 22 and 38 fails,
        // as 48 > 45, and gets a single row at half its height, 22.5.
        if (rb + 10 <= height) {
            rows = {top - ra, top - rb};
        } else {
            rows = {lo[1] + height / 2};
        }
        const bool face = origin_face_toward(part, inward);
        const double z = inward[2] > 0 ? hi[2] : lo[2];
        // Two columns, 9 mm in from the ends of the panel. The depth is half the thickness but 8
        // at most, so a 12 mm panel is drilled 6 deep and a 19 mm one 8.
        for (double x : {xc - wk / 2 + 9, xc + wk / 2 - 9}) {
            for (double y : rows) drill_inside(part, face, {x, y, z}, 3, std::min(tp / 2, 8.0), bracket);
        }
    };
    // The back stands behind the rear edge of the bottom and goes down to its underside, while the
    // inner front further on rests on top of the bottom and is shorter by tb.
    const std::size_t back = add_box_part(
        state, nth_drawer_id(order, "dos"), box_label(state, order, tr(state, "Dos")), PartRole::DrawerBack, order.zone, panel,
        {{xc - wk / 2, yb, zf - lb - tp}, {xc + wk / 2, yb + h, zf - lb}}, 0, true, 1, top_band);
    brackets(back, {0, 0, 1});
    const std::size_t inner =
        add_box_part(state, nth_drawer_id(order, "contre-face"), box_label(state, order, tr(state, "Contre-façade")),
                     PartRole::DrawerInnerFront, order.zone, panel,
                     {{xc - wk / 2, yb + tb, zf - tp}, {xc + wk / 2, yb + h + 2.5, zf}}, 0, true, 1, top_band);
    brackets(inner, {0, 0, -1});
    // One screw per started 200 mm of back width, plus one: a width of 477 gives 3 + 1 = 4.
    add_line(state, "Vis de fond de tiroir Ø3,5×16", std::max(count_of(std::ceil(wk / 200)) + 1, 2u));
}

void build_drawer_box(BuildState& state, const BoxOrder& order) {
    const Cabinet& c = state.cabinet;
    // The system found decides the kind of box, not the drawer's own setting: a named system may
    // be of the other kind. A drawer without a built thickness that ends up here with a wooden
    // system gets 16 mm.
    const bool metal = order.system->metal_box;
    const auto* built = std::get_if<DrawerSystem::Built>(&order.drawer->system.value);
    const double wanted = built ? built->thickness : 16;
    const std::string bottom = c.materials.drawer_bottom
                                   ? *c.materials.drawer_bottom
                                   : default_drawer_bottom_material(state.library.panels, metal, c.materials.back);
    const double tb = panel_thickness(state.library, bottom);
    // The inner band comes first, the body band stands in for it, and with neither the box parts
    // stay unbanded.
    const std::optional<std::string> band = c.edges.inner ? c.edges.inner : c.edges.body_front;
    if (metal) {
        build_metal_box(state, order, bottom, tb, band);
        return;
    }
    const std::string box =
        drawer_box_material(state.library.panels, c.materials.drawer_box, c.materials.drawer_inner, wanted);
    const double t = panel_thickness(state.library, box);
    // Without a chosen box material the inner decor may not exist in the wanted thickness. The box
    // is then built with the thickness found, and this notice says so. The first usable panel of
    // the wanted thickness, if there is one, is offered by name.
    if (!c.materials.drawer_box && std::abs(t - wanted) > 1e-6) {
        const PanelMaterial* found = nullptr;
        for (const PanelMaterial& p : state.library.panels) {
            if (!p.excluded && std::abs(p.thickness - wanted) <= 1e-6) {
                found = &p;
                break;
            }
        }
        std::string text =
            found ? message(state,
                            "Coffres de tiroir : le décor « {} » n'existe pas en {} mm ; ils sont cotés et débités en "
                            "« {} » ({} mm). Pour des coffres de {} mm, choisissez « {} » comme matériau du coffre "
                            "(Propriétés → Matériaux et chants).",
                            {translate_display_name(c.materials.drawer_inner), num(wanted), translate_display_name(box),
                             num(t), num(wanted), translate_display_name(found->name)})
                  : message(state,
                            "Coffres de tiroir : aucun panneau de {} mm dans la bibliothèque ; ils sont cotés et "
                            "débités en « {} » ({} mm). Ajoutez un panneau de {} mm ou choisissez le matériau du "
                            "coffre (Propriétés → Matériaux et chants).",
                            {num(wanted), translate_display_name(box), num(t), num(wanted)});
        // The text holds no drawer number, so each further drawer in the same situation would
        // repeat it. Comparing whole messages keeps one notice per thickness and material.
        const bool known = std::any_of(state.warnings.begin(), state.warnings.end(),
                                       [&](const BilanFinding& f) { return f.message == text; });
        if (!known) {
            BilanFinding& f = add_finding(state, std::move(text), BilanLevel::Info, order.zone);
            f = tag_warning(std::move(f), "coffre_epaisseur", {});
        }
    }
    build_wooden_box(state, order, bottom, tb, box, t, band);
}

}  // namespace

// The named white panel is taken on its name alone, even when marked excluded. Only the search for
// a substitute skips excluded panels.
std::string default_drawer_bottom_material(std::span<const PanelMaterial> panels, bool metal,
                                           std::string_view fallback) {
    const double wanted = metal ? 16 : 10;
    const double most = metal ? 19 : 12;
    const std::string candidate = "Mélaminé blanc " + plain_number(wanted) + "mm";
    for (const PanelMaterial& p : panels) {
        if (p.name == candidate) return candidate;
    }
    const PanelMaterial* chosen = nullptr;
    for (const PanelMaterial& p : panels) {
        // A substitute must be thicker than 3 mm and no thicker than 12 for a wooden box or 19 for
        // a metal one. The strict comparison below leaves ties to the panel listed first: of 8 and
        // 12, both 2 away from 10, the earlier wins.
        if (p.excluded || !(p.thickness > 3 && p.thickness <= most)) continue;
        if (!chosen || std::abs(p.thickness - wanted) < std::abs(chosen->thickness - wanted)) chosen = &p;
    }
    return chosen ? chosen->name : std::string(fallback);
}

std::string drawer_box_material(std::span<const PanelMaterial> panels, const std::optional<std::string>& box_name,
                                std::string_view inner_name, double thickness) {
    if (box_name) {
        for (const PanelMaterial& p : panels) {
            if (p.name == *box_name) return *box_name;
        }
    }
    return find_material_in_thickness(panels, inner_name, thickness);
}

// Stacks the fronts from the bottom up, the first drawer being the lowest. The heights are settled
// first, and a stack that cannot fit ends the call before a part is made. Then each drawer gets
// its system, runner, side height, front and, if runner and side height were found, its box.
// Drawers too low for a box are collected and reported together at the end.
void build_drawer_fronts(BuildState& state, std::uint32_t zone_id, const std::vector<Drawer>& drawers,
                         const ZoneSpace& space, const std::string& prefix) {
    if (drawers.empty()) return;
    const Cabinet& c = state.cabinet;
    const DrawerFrontStyle& style = c.drawer_fronts;
    const double t = panel_thickness(state.library, c.materials.faces);
    const double og = style.outer_gap;
    const double bg = style.between_gap;
    // Height from the lowest to the highest edge the fronts may reach, overlays included and the
    // outer gap taken off at both ends. A zone from 0 to 700 between 18 mm carcass panels with a
    // gap of 2 gives 716 - (-16) = 732.
    const double available = (space.y1 + overlay_of(space.top) - og) - (space.y0 - overlay_of(space.bottom) + og);
    double fixed = 0;
    std::size_t automatic = 0;
    for (const Drawer& d : drawers) {
        if (d.front_height) {
            fixed += *d.front_height;
        } else {
            ++automatic;
        }
    }
    // One gap fewer than there are drawers. The early return on an empty list matters here, since
    // the unsigned size minus one would wrap round.
    const double gaps = static_cast<double>(drawers.size() - 1) * bg;
    const double rest = available - gaps - fixed;
    // Room for a runner or box: 2 mm are kept free in front and 5 behind, before the rear limit.
    const double depth = state.inner_depth - 2 - state.rear_limit - 5;
    const auto overflow = [&] {
        add_finding(state,
                    message(state,
                            "Les façades de tiroir ({} mm + jeux {} mm) dépassent la hauteur disponible ({} mm) de {} "
                            "mm. Réduisez une façade de cet écart ou laissez-en une en automatique.",
                            {num(fixed), num(gaps), num(available), num(fixed + gaps - available)}),
                    BilanLevel::Error, zone_id);
    };
    std::vector<double> shares;
    if (automatic > 0) {
        // Written as a negation so that a height that is not a number counts as an overflow too.
        // Automatic fronts need a positive share each.
        if (!(rest / static_cast<double>(automatic) > 0)) {
            overflow();
            return;
        }
        // Equal weights, so the automatic fronts share the rest evenly. The loop below takes one
        // share for each of them, in order.
        shares = share_by_weights(rest, std::vector<double>(automatic, 1.0));
    } else if (!(rest >= -0.05)) {  // also fixed heights that are not numbers
        overflow();
        return;
    } else if (rest > 0.05) {
        // Up to 0.05 mm either way passes as an exact fit. A larger remainder is only a warning
        // and the fronts are built from the bottom, leaving the gap at the top: three fronts of
        // 240 with gaps of 3 fill 726 of 732 and leave 6.
        add_finding(state,
                    message(state,
                            "Les façades de tiroir ({} mm + jeux {} mm) laissent {} mm vides sur {} mm disponibles. "
                            "Agrandissez une façade de cet écart ou cliquez sur « Répartir le reste ».",
                            {num(fixed), num(gaps), num(rest), num(available)}),
                    BilanLevel::Warning, zone_id);
    }
    // Counts the stacks of drawers in the whole build. Stacks refused above do not use up a
    // number, and the first one keeps a label without a part number.
    const std::uint32_t k = ++state.drawer_counter;
    double bottom = space.y0 - overlay_of(space.bottom) + og;
    std::size_t next_share = 0;
    struct TooLow {
        std::uint32_t number;
        double front;
        double minimum;
    };
    std::vector<TooLow> too_low;
    for (std::size_t index = 0; index < drawers.size(); ++index) {
        const Drawer& drawer = drawers[index];
        const std::uint32_t i = static_cast<std::uint32_t>(index + 1);
        const std::string si = std::to_string(i);
        const double h = drawer.front_height ? *drawer.front_height : shares[next_share++];
        std::optional<std::string_view> wanted;
        if (drawer.slide_system) wanted = *drawer.slide_system;
        // A copy that lives for this pass only; the box order below points to it.
        const DrawerSystemDef system =
            find_drawer_system(state.library.hardware.drawer_systems, wanted,
                               std::holds_alternative<DrawerSystem::Prefab>(drawer.system.value));
        // The box must have a positive length, and the longer of runner and box must fit. A
        // negative deduction makes the box the longer one: a 500 runner with -10 needs 510 mm.
        const auto fits = [&](double l) {
            return l > system.length_deduction && std::max(l - system.length_deduction, l) <= depth + 1e-6;
        };
        std::optional<double> runner;
        if (drawer.slide_length) {
            const double l = *drawer.slide_length;
            // A length set by hand is not replaced by another one. If it does not fit, the drawer
            // keeps its front and gets no box.
            if (fits(l)) {
                runner = l;
            } else {
                add_finding(
                    state,
                    message(state,
                            "Tiroir {} : coulisse de {} mm (coffre de {} mm) pour {} mm de profondeur "
                            "disponible. Choisissez une coulisse plus courte ou laissez la longueur "
                            "automatique.",
                            {si, num(l), num(std::max(l - system.length_deduction, l)), stepped_length(state, depth)}),
                    BilanLevel::Error, zone_id);
            }
        } else {
            // Takes the longest runner that fits. The list need not be sorted.
            for (double l : system.lengths) {
                if (fits(l) && (!runner || l >= *runner)) runner = l;
            }
            if (!runner) {
                const double shortest =
                    system.lengths.empty() ? 0 : *std::min_element(system.lengths.begin(), system.lengths.end());
                add_finding(
                    state,
                    message(state,
                            "Tiroir {} : {} mm de profondeur disponible, la plus courte coulisse « {} » ({} mm) "
                            "n'y tient pas. Approfondissez le meuble ou changez de système.",
                            {si, stepped_length(state, depth), tr_name(state, system.name), num(shortest)}),
                    BilanLevel::Error, zone_id);
            }
        }
        std::optional<double> side_height;
        if (runner) {
            // A forced height only has to be positive here; whether it fits is left to the box
            // builders. Otherwise the tallest listed side that stays 50 mm below the front height
            // is taken: a front of 200 with sides of 84, 150 and 199 gets 150.
            if (drawer.box_height) {
                if (*drawer.box_height > 0) side_height = *drawer.box_height;
            } else {
                for (double s : system.side_heights) {
                    if (s > 0 && s <= h - 50 + 1e-6 && (!side_height || s > *side_height)) side_height = s;
                }
            }
            // Only drawers with a runner come here, so one already reported for its depth is not
            // reported again for its height.
            if (!side_height) {
                const double smallest = system.side_heights.empty()
                                            ? 0
                                            : *std::min_element(system.side_heights.begin(), system.side_heights.end());
                too_low.push_back({i, h, smallest + 50});
            }
        }
        const std::string front_label = k == 1
                                            ? message(state, "Façade tiroir {}", {si})
                                            : message(state, "Façade tiroir {} (partie {})", {si, std::to_string(k)});
        // The front is made whether or not a box follows, so the face of the cabinet stays
        // complete.
        add_box_part(state, prefix + "/tiroir" + si + "/facade", front_label, PartRole::DrawerFront, zone_id,
                     c.materials.faces,
                     {{space.x0 - overlay_of(space.left) + og, bottom, c.depth - t},
                      {space.x1 + overlay_of(space.right) - og, bottom + h, c.depth}},
                     1, true, 0, edge_bands_all_round(c.edges.faces));
        if (runner && side_height) {
            BoxOrder order;
            order.zone = zone_id;
            order.drawer = &drawer;
            order.system = &system;
            order.runner = *runner;
            order.side_height = *side_height;
            order.number = i;
            // Built from the runner length and the stack number, not the drawer number, so drawers
            // with equal runners in one stack share their labels, such as "Tiroir 500 [1]".
            order.label = message(state, "Tiroir {} [{}]", {fixed_number(std::round(*runner), 0), std::to_string(k)});
            order.prefix = &prefix;
            order.clear_width = space.x1 - space.x0;
            order.centre = (space.x0 + space.x1) / 2;
            order.front_bottom = bottom;
            order.zone_bottom = space.y0;
            order.zone_top = space.y1;
            build_drawer_box(state, order);
        }
        // Moves on by front and gap even when the box was given up, so the fronts above keep their
        // place.
        bottom += h + bg;
    }
    if (too_low.empty()) return;
    double minimum = 0;
    // The strictest of the minimum heights, since drawers of one stack may use different systems.
    for (const TooLow& d : too_low) minimum = std::max(minimum, d.minimum);
    // n fronts need n minimums and n - 1 gaps, hence one gap added on both sides of the division:
    // (732 + 3) / (134 + 3) = 5.36 gives 5. The tiny addition keeps an exact fit from being
    // rounded down to one less.
    const double most = std::max(std::floor((available + bg) / (minimum + bg) + 1e-9), 0.0);
    const std::string count = fixed_number(std::isfinite(most) ? most : 0, 0);
    // When the whole stack is automatic and too low, one height describes it and a short message
    // is enough. In any other case the drawers concerned are listed with their own heights.
    if (too_low.size() == drawers.size() && automatic == drawers.size()) {
        add_finding(state,
                    message(state,
                            "{} tiroirs dans {} mm : {} mm par façade, minimum {} mm : {} tiroirs au maximum. Retirez "
                            "des tiroirs ou forcez une hauteur de coffre plus basse.",
                            {std::to_string(drawers.size()), stepped_length(state, available),
                             stepped_length(state, too_low.front().front), num(minimum), count}),
                    BilanLevel::Error, zone_id);
        return;
    }
    std::string list;
    for (const TooLow& d : too_low) {
        if (!list.empty()) list += ", ";
        list += message(state, "tiroir {} ({} mm)", {std::to_string(d.number), stepped_length(state, d.front)});
    }
    add_finding(state,
                message(state,
                        "{} tiroirs sur {} trop bas pour leur coffre (comptés depuis le bas) : {}. Façade minimale {} "
                        "mm ; {} tiroirs au maximum dans {} mm. Agrandissez ces façades ou forcez une hauteur de "
                        "coffre plus basse.",
                        {std::to_string(too_low.size()), std::to_string(drawers.size()), list, num(minimum), count,
                         stepped_length(state, available)}),
                BilanLevel::Error, zone_id);
}

}  // namespace vq
