// The carcass checks, the carcass panels under a flat or sloped roof, the
// back piece with its grooves or rebates, and the split back.

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "construction/construction_steps.h"
#include "construction/interior_tree.h"
#include "construction/part_making.h"
#include "format/number.h"

namespace vq {

// The tests run in order: a usable depth stored on the panel wins, then thickness decides, and the
// kind of panel matters only above 16.5 mm.
double effective_groove_depth(const PanelMaterial& panel) {
    // A stored depth counts when it is finite and above 0. An absent, zero, negative, infinite or
    // not-a-number depth falls through to the rule by thickness.
    if (panel.groove_depth && std::isfinite(*panel.groove_depth) && *panel.groove_depth > 0) return *panel.groove_depth;
    const double t = panel.thickness;
    // Half the thickness rules up to 14 mm and the 7 mm cap takes over from there: a 12 mm panel
    // gets 6, a 16 mm one min(8, 7) = 7.
    if (t <= 16.5) return std::min(t / 2, 7.0);
    if (panel.kind == PanelKind::Mdf) return 9;
    if (panel.kind == PanelKind::Wood) return 10;
    return 8;
}

double groove_depth_of(const MaterialLibrary& library, std::string_view body_material) {
    const PanelMaterial* panel = find_panel_material(library.panels, body_material);
    return panel ? effective_groove_depth(*panel) : 8;
}

// Works on a copy, so the cabinet keeps the overlap it was given. A back that is not grooved, or
// is grooved without from_material, comes back unchanged.
BackStyle effective_back(const Cabinet& cabinet, const MaterialLibrary& library) {
    BackStyle back = cabinet.back;
    if (auto* grooved = std::get_if<BackStyle::Grooved>(&back.value); grooved && grooved->from_material) {
        // The groove is later cut overlap + play deep, so the play is taken off here to land on
        // the material's depth: for a 16 mm body and a play of 1, the overlap is 7 - 1 = 6 and the
        // groove 6 + 1 = 7. A play as large as the depth gives an overlap of 0 or less, which
        // check_carcass reports as an error when it finds it in the build's back.
        grooved->overlap = groove_depth_of(library, cabinet.materials.body) - grooved->groove_play;
    }
    return back;
}

// Walks the interior tree and keeps the deepest need of its sliding doors. The result is 0 when no
// zone has sliding doors or when no kit is found for them.
double sliding_reserve(const Cabinet& cabinet, const MaterialLibrary& library) {
    const auto& kits = library.hardware.sliding;
    double reserve = 0;
    const auto count = [&](const Sliding& sliding) {
        const SlidingDef* kit = nullptr;
        // A named track is looked up by exact name and an unknown name reserves nothing; it does
        // not fall back on another kit. Without a name the library's first kit is taken, if there
        // is one.
        if (sliding.track) {
            for (const SlidingDef& k : kits) {
                if (k.name == *sliding.track) {
                    kit = &k;
                    break;
                }
            }
        } else if (!kits.empty()) {
            kit = &kits.front();
        }
        if (!kit) return;
        const double leaf = panel_thickness(library, sliding.material ? *sliding.material : cabinet.materials.faces);
        // The largest need is kept, not the sum, since one reserve at the front serves the whole
        // cabinet. A pitch of 20, a clearance of 5 and a 16 mm leaf need 41 mm; a second zone that
        // needs 35 leaves the result at 41.
        reserve = std::max(reserve, kit->track_pitch + kit->front_clearance + leaf);
    };
    std::vector<const Zone*> nodes;
    collect_interior_nodes(cabinet.root, nodes);
    for (const Zone* node : nodes) {
        // Sliding doors can hang on a split, across its children, or be the front of a single
        // leaf. Both places are read, and a node that is not a split is taken to be a leaf.
        if (const auto* split = std::get_if<Split>(&node->content)) {
            if (split->sliding) count(*split->sliding);
        } else if (const auto* sliding = std::get_if<Sliding>(&std::get<Leaf>(node->content).front.value)) {
            count(*sliding);
        }
    }
    return reserve;
}

namespace {

constexpr std::string_view kGrooveLabel = "Rainure de fond";
constexpr std::string_view kRebateLabel = "Feuillure de fond";

double back_thickness(const BuildState& state) { return panel_thickness(state.library, state.cabinet.materials.back); }

// The roof above (x, z): its height with no panel under it.
double roof_height(const Cabinet& cabinet, double x, double z) { return roof_underside(cabinet, x, z, 0).height; }

void add_error(BuildState& state, std::string text) { add_finding(state, std::move(text), BilanLevel::Error); }

}  // namespace

double back_front_face(const BuildState& state) {
    if (std::holds_alternative<BackStyle::None>(state.back.value)) return 0;
    const double t = back_thickness(state);
    if (const auto* g = std::get_if<BackStyle::Grooved>(&state.back.value)) return g->setback + t;
    // Applied and rebated backs both have their rear face at z 0 in build_back, so their thickness
    // alone gives the front face.
    return t;
}

// Findings are added and the checks go on, so one call can report several errors at once. The bad_
// flags hold back a later check whose input has already been refused, which spares the user a
// second message about the same size. Nothing is returned: a caller learns the outcome from the
// findings in the state.
void check_carcass(BuildState& state) {
    const Cabinet& c = state.cabinet;
    const double t = state.body_thickness;
    const double w = c.width;
    const double h = c.height;
    const double p = c.plinth_elevation;
    // A size that is not a finite number fails its check like a size too small, so that no part is
    // ever made with a length that is not a number.
    const auto fails = [](double value, double limit) { return !(std::isfinite(value) && value > limit); };
    // An infinite size is told apart from one that is not a number at all.
    const auto not_finite = [&](double value, std::string_view not_a_number, std::string_view infinite) {
        if (std::isfinite(value)) return false;
        add_error(state, std::string(tr(state, std::isnan(value) ? not_a_number : infinite)));
        return true;
    };
    // A size that is not a finite number, or larger than a workshop makes, is
    // refused before anything else: the parts, hinges and holes of the build
    // grow with the sizes. One beyond the largest is written with the decimals
    // that set it apart from it (6000.001 is not shown as 6 000).
    const auto unusable = [&](double value, double largest, std::string_view not_a_number,
                              std::string_view infinite, std::string_view too_large) {
        if (not_finite(value, not_a_number, infinite)) return true;
        // A finite size that is too small or negative passes here and is caught further down by
        // the checks against the panel thickness.
        if (value > largest) {
            add_error(state, message(state, too_large, {format_number_beside(value, largest), format_number(largest)}));
            return true;
        }
        return false;
    };
    // Written as a negation so that a thickness that is not a number is refused too; t <= 0 would
    // let it through.
    if (!(t > 0)) add_error(state, std::string(tr(state, "L'épaisseur du matériau de corps doit être positive.")));
    const bool bad_width = unusable(w, largest_cabinet_width, "La largeur n'est pas un nombre.",
                                    "La largeur est infinie.",
                                    "La largeur ({} mm) dépasse {} mm, la plus grande largeur de meuble qu'un "
                                    "atelier fabrique.");
    const bool bad_height = unusable(h, largest_cabinet_height, "La hauteur n'est pas un nombre.",
                                     "La hauteur est infinie.",
                                     "La hauteur ({} mm) dépasse {} mm, la plus grande hauteur de meuble qu'un "
                                     "atelier fabrique.");
    const bool bad_depth = unusable(c.depth, largest_cabinet_depth, "La profondeur n'est pas un nombre.",
                                    "La profondeur est infinie.",
                                    "La profondeur ({} mm) dépasse {} mm, la plus grande profondeur de meuble "
                                    "qu'un atelier fabrique.");
    // The plinth and the recess get no upper limit of their own. Their effect is judged below,
    // through the height left for the carcass and the inner depth.
    const bool bad_plinth =
        not_finite(p, "L'élévation (plinthe) n'est pas un nombre.", "L'élévation (plinthe) est infinie.");
    const bool bad_recess =
        not_finite(c.front_recess, "Le retrait de façade n'est pas un nombre.", "Le retrait de façade est infini.");
    // The limit itself fails: with 18 mm panels a width of 36 leaves nothing between the sides and
    // is refused, while 36.5 passes.
    if (!bad_width && fails(w, 2 * t)) {
        add_error(state, message(state, "La largeur ({} mm) doit dépasser deux épaisseurs de panneau ({} mm).",
                                 {plain_number(w), plain_number(2 * t)}));
    }
    if (!bad_height && !bad_plinth && fails(h - p, 2 * t)) {
        add_error(state, message(state,
                                 "La hauteur du caisson ({} mm, hors plinthe) doit dépasser deux épaisseurs de "
                                 "panneau ({} mm).",
                                 {plain_number(h - p), plain_number(2 * t)}));
    }
    if (p < 0) add_error(state, std::string(tr(state, "L'élévation (plinthe) ne peut pas être négative.")));
    // A sloped roof brings two more rules: no mitred corners, and a low side that leaves room for
    // the carcass but stays under the full height.
    if (const auto* slope = std::get_if<Roof::Slope>(&c.roof.value)) {
        if (c.priority == CarcassPriority::Mitre) {
            add_error(state, std::string(tr(state, "Le style V (onglets) n'est pas disponible avec un toit incliné.")));
        }
        // Plinth, bottom panel, top panel and 20 mm between them: a plinth of 100 with 18 mm
        // panels gives 100 + 36 + 20 = 156. That value is accepted, whereas a low side equal to
        // the cabinet's height is not, so a roof that passes has a real slope.
        const double lowest = p + 2 * t + 20;
        if (!bad_height && !bad_plinth && (!(slope->low_height >= lowest) || !(slope->low_height < h))) {
            add_error(state, message(state,
                                     "Hauteur du côté bas invalide ({} mm) : elle doit être comprise entre {} mm et "
                                     "la hauteur du meuble ({} mm).",
                                     {plain_number(slope->low_height), fixed_number(lowest, 0), plain_number(h)}));
        }
    }
    if (!bad_depth && !bad_recess && fails(state.inner_depth, 0)) {
        add_error(state, message(state, "La profondeur ({} mm) est inférieure au retrait de façade ({} mm).",
                                 {plain_number(c.depth), plain_number(c.front_recess)}));
    } else if (!bad_depth && !bad_recess && state.inner_depth > largest_cabinet_depth) {
        add_error(state, message(state,
                                 "La profondeur du caisson ({} mm, retrait de façade déduit) dépasse {} mm, la plus "
                                 "grande profondeur de meuble qu'un atelier fabrique.",
                                 {format_number_beside(state.inner_depth, largest_cabinet_depth),
                                  format_number(largest_cabinet_depth)}));
    }
    // The back checks, for a grooved back only.
    const auto* grooved = std::get_if<BackStyle::Grooved>(&state.back.value);
    if (!grooved) return;
    const double bt = back_thickness(state);
    // A setback or a play of 0 is allowed, but an overlap of 0 is not, as the back would then not
    // enter its groove. The negated comparisons also refuse values that are not numbers.
    if (!(grooved->setback >= 0) || !(grooved->groove_play >= 0) || !(grooved->overlap > 0)) {
        add_error(state, std::string(tr(state,
                                        "Paramètres du fond rainuré invalides (retrait, jeu et pénétration doivent "
                                        "être positifs).")));
    }
    // A negative rear clearance lowers the depth asked for, and a positive one changes nothing.
    // With a setback of 10 and an 8 mm back, 18 mm are needed, or 13 when the clearance is -5.
    if (grooved->setback + bt + std::min(c.separators.fixed_rear_clearance, 0.0) > state.inner_depth) {
        add_error(state, std::string(tr(state, "Le fond rainuré ne tient pas dans la profondeur du caisson.")));
    }
    if (grooved->overlap >= t) {
        add_error(state, message(state,
                                 "La pénétration du fond ({} mm) doit rester inférieure à l'épaisseur du panneau "
                                 "({} mm).",
                                 {plain_number(grooved->overlap), plain_number(t)}));
    } else if (grooved->overlap > 0) {
        // What remains behind the groove counts the play as well, because the groove is cut
        // overlap + play deep. A 16 mm side with an overlap of 8 and a play of 1 keeps 7 mm: that
        // gives a warning, with a groove of 16 - 8 = 8 mm as the advice.
        const double left = t - (grooved->overlap + grooved->groove_play);
        // Set a hair under 8 so that a remainder of exactly 8 mm is not reported because of a
        // rounding error in the subtraction.
        if (left < 7.999999) {
            add_finding(state,
                        message(state,
                                "Rainure de fond de {} mm dans des joues de {} mm : il reste {} mm de matière "
                                "(minimum {} mm). Réduisez la profondeur de rainure à {} mm ou prenez des joues plus "
                                "épaisses.",
                                {format_number(grooved->overlap + grooved->groove_play), format_number(t),
                                 format_number(left), format_number(8), format_number(std::max(t - 8, 0.0))}),
                        BilanLevel::Warning);
        }
    }
}

// Adds the two sides, the bottom and the top to the state. In this frame x runs from left to
// right, y upwards and z from the rear to the front. build_back later finds these parts by their
// role and cuts the grooves or rebates into them, so this step comes first.
void build_carcass(BuildState& state) {
    const Cabinet& c = state.cabinet;
    const double t = state.body_thickness;
    const double w = c.width;
    const double h = c.height;
    const double p = c.plinth_elevation;
    const double d = state.inner_depth;
    // An applied back fills z from 0 to its thickness, so the carcass starts in front of it.
    // Grooved and rebated backs sit inside panels that start at z 0.
    const double rear = std::holds_alternative<BackStyle::Applied>(state.back.value) ? back_thickness(state) : 0;
    const std::string& body = c.materials.body;

    // By default the sides run the full height and the bottom and top fit between them: a 600 mm
    // cabinet in 18 mm panels has a bottom from 18 to 582, 564 mm long. TopBottomOver swaps the
    // two roles at each corner.
    double side_y0 = p, side_y1 = h, across_x0 = t, across_x1 = w - t;
    if (c.priority == CarcassPriority::TopBottomOver) {
        side_y0 = p + t;
        side_y1 = h - t;
        across_x0 = 0;
        across_x1 = w;
    } else if (c.priority == CarcassPriority::Mitre) {
        across_x0 = 0;
        across_x1 = w;
    }

    const EdgeBands side_bands = side_edge_bands(c.edges);
    EdgeBands across_bands;
    across_bands.droite = c.edges.body_front;
    if (c.edges.band_rear_of_top_bottom) across_bands.gauche = hidden_band(c.edges);

    const auto* slope = std::get_if<Roof::Slope>(&c.roof.value);
    const bool mitre = c.priority == CarcassPriority::Mitre;
    // Indexes are kept rather than references, because each part added can make the list move its
    // elements.
    std::vector<std::size_t> made;

    // Sides, cut under a sloped roof.
    for (int side = 0; side < 2; ++side) {
        const double a = side == 0 ? 0 : w - t;
        double top = side_y1;
        std::optional<std::vector<std::pair<double, double>>> outline;
        if (slope) {
            // The height is read at both faces of the side and the lower one kept. When the roof
            // falls across the width, the top end of the side would otherwise stick out above the
            // roof at one face.
            const auto top_at = [&](double z) {
                // Here the top panel lies over the sides, so they stop at the underside of a panel
                // of thickness t. In the other case they rise to the roof itself and the top fits
                // between them.
                if (c.priority == CarcassPriority::TopBottomOver) {
                    return std::min(roof_underside(c, a, z, t).height, roof_underside(c, a + t, z, t).height);
                }
                return std::min(roof_height(c, a, z), roof_height(c, a + t, z));
            };
            const double h_rear = top_at(rear);
            const double h_front = top_at(d);
            // The box is as tall as the higher end, since the outline can only take material away
            // from it. The outline gets both end heights and carries the slope.
            top = std::max(h_rear, h_front);
            outline = sloped_outline(h_rear, h_front, side_y0, d - rear);
        }
        const std::size_t i = add_box_part(state, side == 0 ? "joue-gauche" : "joue-droite",
                                           std::string(tr(state, side == 0 ? "Joue gauche" : "Joue droite")),
                                           side == 0 ? PartRole::LeftSide : PartRole::RightSide, std::nullopt, body,
                                           {{a, side_y0, rear}, {a + t, top, d}}, 1, true, 2, side_bands);
        state.parts[i].outline = std::move(outline);
        made.push_back(i);
    }
    made.push_back(add_box_part(state, "socle", std::string(tr(state, "Socle")), PartRole::Bottom, std::nullopt, body,
                                {{across_x0, p, rear}, {across_x1, p + t, d}}, 0, true, 2, across_bands));
    if (!slope) {
        made.push_back(add_box_part(state, "toit", std::string(tr(state, "Toit")), PartRole::Top, std::nullopt, body,
                                    {{across_x0, h - t, rear}, {across_x1, h, d}}, 0, true, 2, across_bands));
    } else {
        // A roof low on the left or right tilts the top along its length, in the x direction.
        // Otherwise it is low at the front or the rear and the tilt goes into the width.
        const bool across_width = slope->low == RoofLowSide::Left || slope->low == RoofLowSide::Right;
        std::size_t i = 0;
        if (across_width) {
            const double y0 = roof_height(c, across_x0, rear);
            const double y1 = roof_height(c, across_x1, rear);
            const double dx = across_x1 - across_x0, dy = y1 - y0;
            // The panel is as long as the slope, not as its span: a span of 800 with a rise of 600
            // gives 1000, and the axis (0.8, 0.6, 0).
            const double len = std::hypot(dx, dy);
            // The fallback avoids a division by zero when the span and the rise are both 0.
            const Vec3 axis = len > 0 ? Vec3{dx / len, dy / len, 0} : Vec3{1, 0, 0};
            i = add_framed_part(state, "toit", PartRole::Top, std::string(tr(state, "Toit")), body, len, d - rear, t,
                                {across_x0, y0, rear}, axis, {0, 0, 1}, across_bands);
        } else {
            const double y0 = roof_height(c, across_x0, rear);
            const double y1 = roof_height(c, across_x0, d);
            const double dz = d - rear, dy = y1 - y0;
            const double len = std::hypot(dz, dy);
            // The slope is carried by the width axis this time and the length stays along x. In
            // both branches the length axis crossed with the width axis points down into the
            // cabinet, and inner_face relies on that product to choose the face to machine.
            const Vec3 axis = len > 0 ? Vec3{0, dy / len, dz / len} : Vec3{0, 0, 1};
            i = add_framed_part(state, "toit", PartRole::Top, std::string(tr(state, "Toit")), body,
                                across_x1 - across_x0, len, t, {across_x0, y0, rear}, {1, 0, 0}, axis, across_bands);
        }
        const double run = across_width ? w : d;
        // The angle comes from the full rise over the full run, rounded to a thousandth of a
        // degree. A height of 2400, a low side of 1900 and a run of 500 give atan(1) = 45.
        const double angle =
            std::round(std::atan((h - slope->low_height) / run) * 180 / std::numbers::pi * 1000) / 1000;
        // The bevels go on the two edges that the slope meets: 0 and 1 at the ends of the length,
        // 2 and 3 when the width carries the slope.
        const std::uint8_t e0 = across_width ? 0 : 2;
        state.parts[i].bevels = {{e0, angle}, {static_cast<std::uint8_t>(e0 + 1), angle}};
        made.push_back(i);
    }
    if (mitre) {
        // Beyond describing the mitre, a non-empty list makes add_back_grooves and
        // add_back_rebates run their cuts over the full length of the part.
        for (std::size_t i : made) state.parts[i].mitred_edges = {0, 1};
    }
}

namespace {

// The inner face direction of a carcass part, and whether its normal points that way.
std::uint8_t inner_face(const BuiltPart& part) {
    Vec3 inward{};
    switch (part.role) {
        case PartRole::Top:
            inward = {0, -1, 0};
            break;
        case PartRole::Bottom:
            inward = {0, 1, 0};
            break;
        case PartRole::LeftSide:
            inward = {1, 0, 0};
            break;
        // Stands for the right side. Callers filter with is_carcass_part first, so no other role
        // is expected here.
        default:
            inward = {-1, 0, 0};
            break;
    }
    const Vec3& l = part.length_axis;
    const Vec3& w = part.width_axis;
    // The cross product of length and width is the normal of face 0. For a flat top with length
    // (1, 0, 0) and width (0, 0, 1) it is (0, -1, 0), which agrees with the inward direction, so
    // the result is 0.
    const Vec3 n{l[1] * w[2] - l[2] * w[1], l[2] * w[0] - l[0] * w[2], l[0] * w[1] - l[1] * w[0]};
    return n[0] * inward[0] + n[1] * inward[1] + n[2] * inward[2] > 0 ? 0 : 1;
}

// Compares the numeric value of the role, so the order of PartRole matters: moving or inserting a
// role among the first four changes which parts get a groove or a rebate.
bool is_carcass_part(const BuiltPart& part) { return static_cast<std::uint8_t>(part.role) <= 3; }

// Takes the start along the length and the width, then the extents, not the end points. Callers
// pass kind 0 for a groove and 1 for a rebate, and the rounding is done here so that they can work
// with exact values.
AreaMachining area(std::string_view label, double su, double sv, double eu, double ev, double depth, std::uint8_t kind,
                   std::uint8_t face) {
    return AreaMachining{std::string(label), round_mm(su),    round_mm(sv), round_mm(eu),
                         round_mm(ev),       round_mm(depth), kind,         face};
}

// Grooves in the carcass parts; `top` absent: the sides take theirs from the roof.
void add_back_grooves(BuildState& state, double setback, double play, double overlap, double t, double left,
                      double right, double bottom, std::optional<double> top) {
    const Cabinet& c = state.cabinet;
    const double body = state.body_thickness;
    const std::string label(tr(state, kGrooveLabel));
    for (BuiltPart& part : state.parts) {
        if (!is_carcass_part(part)) continue;
        double along = 1, across = 1;
        if (part.role == PartRole::Top) {
            // Turns distances measured in the room into distances on the tilted panel: with an
            // axis component of 0.8, 80 mm across the cabinet are 100 mm along the panel. A flat
            // top gives 1, and the tiny minimum prevents a division by zero.
            along = std::max(std::abs(part.length_axis[0]), 1e-9);
            across = std::max(std::abs(part.width_axis[2]), 1e-9);
        }
        double lower = 0, upper = 0, from = 0;
        if (part.role == PartRole::Top || part.role == PartRole::Bottom) {
            lower = left;
            upper = right;
            from = part.origin[0];
        } else {
            lower = bottom;
            // Under a slope each side has its own height, read at its inner face and at the depth
            // where the back stands.
            upper =
                top ? *top
                    : roof_underside(c, part.role == PartRole::LeftSide ? body : c.width - body, setback, body).height;
            from = part.origin[1];
        }
        double start = 0, extent = part.length;
        // Without mitres the groove is cut to what the back needs and clamped to the part. A top
        // that covers the sides of a 600 mm cabinet, with an 18 mm body and an overlap of 6, gets
        // a groove from 12 to 588, an extent of 576. A top between the sides is grooved from end
        // to end.
        if (part.mitred_edges.empty()) {
            start = std::max(0.0, (lower - overlap - from) / along);
            const double end = std::min((upper + overlap - from) / along, part.length);
            extent = end - start;
        }
        // The play is shared between the two faces of the back: a setback of 10, a play of 1 and
        // an 8 mm back give a groove from 9.5 to 18.5. The z values can serve as positions across
        // the width because a grooved back leaves the carcass starting at z 0.
        part.machining.push_back(area(label, start, (setback - play / 2) / across, extent, (t + play) / across,
                                      overlap + play, 0, inner_face(part)));
    }
}

// Rebates lie along the rear edge, hence the 0 across the width. The top and the bottom are cut
// over their whole length, while an unmitred side is cut between the inner faces of the bottom and
// the top.
void add_back_rebates(BuildState& state, double rd, double play, double t, double bottom_y,
                      std::optional<double> top_y) {
    const Cabinet& c = state.cabinet;
    const double body = state.body_thickness;
    const std::string label(tr(state, kRebateLabel));
    for (BuiltPart& part : state.parts) {
        if (!is_carcass_part(part)) continue;
        const double across = part.role == PartRole::Top ? std::max(std::abs(part.width_axis[2]), 1e-9) : 1.0;
        double start = 0, extent = part.length;
        const bool side = part.role == PartRole::LeftSide || part.role == PartRole::RightSide;
        if (side && part.mitred_edges.empty()) {
            const double top =
                top_y ? *top_y
                      : roof_underside(c, part.role == PartRole::LeftSide ? body : c.width - body, 0, body).height;
            // The start is relative to the part's own lower end: 18 for a side standing at the
            // base of an 18 mm carcass, 0 for one that already rests on the bottom panel.
            start = bottom_y - part.origin[1];
            extent = std::min(top - bottom_y, part.length - start);
        }
        part.machining.push_back(area(label, start, 0, extent, (t + play) / across, rd + play, 1, inner_face(part)));
    }
}

// split_back finds the whole back by an id that ends in this name, so the two have to change
// together.
std::size_t add_back_piece(BuildState& state, const Box3& box) {
    return add_box_part(state, "fond", std::string(tr(state, "Fond")), PartRole::Back, std::nullopt,
                        state.cabinet.materials.back, box, 1, true, 0, EdgeBands{});
}

// A back whose top follows the roof: an outline when its two ends differ.
void add_back_panel(BuildState& state, double x0, double x1, double y0, double z0, double thickness,
                    const std::function<double(double)>& top_of) {
    const double h0 = top_of(x0);
    const double h1 = top_of(x1);
    const std::size_t i = add_back_piece(state, {{x0, y0, z0}, {x1, std::max(h0, h1), z0 + thickness}});
    // A roof that falls to the front or the rear gives equal ends, and the back stays a plain
    // rectangle that split_back can still divide. The tolerance keeps rounding errors from
    // creating an outline.
    if (std::abs(h0 - h1) > 1e-6) {
        // Each point is a height above y0 followed by a distance from x0. With y0 = 100, ends at
        // 1900 and 2300 and a width of 600, the points are (1800, 0), (2200, 600), (0, 600) and
        // (0, 0).
        state.parts[i].outline =
            std::vector<std::pair<double, double>>{{h0 - y0, 0}, {h1 - y0, x1 - x0}, {0, x1 - x0}, {0, 0}};
    }
}

}  // namespace

// Adds the back piece, then cuts its seat into the carcass parts already in the state, so
// build_carcass has to run before it. A cabinet without a back matches none of the branches and is
// left as it is.
void build_back(BuildState& state) {
    const Cabinet& c = state.cabinet;
    const double body = state.body_thickness;
    const double w = c.width;
    const double h = c.height;
    const double p = c.plinth_elevation;
    const double t = back_thickness(state);
    const bool sloped = std::holds_alternative<Roof::Slope>(c.roof.value);
    const auto clamp_x = [&](double x) { return std::clamp(x, 0.0, w); };
    // Height under a top panel of the body's thickness, with x held inside the cabinet's width.
    // The applied back does not use it: it covers the top's rear edge and so goes up to the roof
    // itself.
    const auto under = [&](double x, double z) { return roof_underside(c, clamp_x(x), z, body).height; };

    if (std::holds_alternative<BackStyle::Applied>(state.back.value)) {
        if (!sloped) {
            add_back_piece(state, {{0, p, 0}, {w, h, t}});
        } else {
            add_back_panel(state, 0, w, p, 0, t,
                           [&](double x) { return std::min(roof_height(c, x, 0), roof_height(c, x, t)); });
        }
    } else if (const auto* g = std::get_if<BackStyle::Grooved>(&state.back.value)) {
        const double o = g->overlap;
        if (!sloped) {
            // The piece enters each panel by the overlap: at a width of 600 with an 18 mm body and
            // an overlap of 6 it spans 12 to 588. The play is not taken off the piece, because the
            // groove is cut larger instead.
            add_back_piece(state, {{body - o, p + body - o, g->setback}, {w - body + o, h - body + o, g->setback + t}});
            add_back_grooves(state, g->setback, g->groove_play, o, t, body, w - body, p + body, h - body);
        } else {
            add_back_panel(state, body - o, w - body + o, p + body - o, g->setback, t,
                           [&](double x) { return std::min(under(x, g->setback), under(x, g->setback + t)) + o; });
            add_back_grooves(state, g->setback, g->groove_play, o, t, body, w - body, p + body, std::nullopt);
        }
    } else if (const auto* r = std::get_if<BackStyle::Rebated>(&state.back.value)) {
        const double rd = r->rebate_depth;
        if (!sloped) {
            add_back_piece(state, {{body - rd, p + body - rd, 0}, {w - body + rd, h - body + rd, t}});
            add_back_rebates(state, rd, r->play, t, p + body, h - body);
        } else {
            add_back_panel(state, body - rd, w - body + rd, p + body - rd, 0, t,
                           [&](double x) { return std::min(under(x, 0), under(x, t)) + rd; });
            add_back_rebates(state, rd, r->play, t, p + body, std::nullopt);
        }
    }
}

// Looks for uprights among the parts, so it belongs after the step that makes them; run earlier,
// it would find none and add a rail across the seam. It replaces the whole back by two halves that
// together cover the same box.
void split_back(BuildState& state) {
    const Cabinet& c = state.cabinet;
    auto it = std::find_if(state.parts.begin(), state.parts.end(), [](const BuiltPart& part) {
        return part.role == PartRole::Back && part.id.ends_with("/fond");
    });
    // Reached without a back, and also after a first split, as neither half has an id ending in
    // "/fond".
    if (it == state.parts.end()) return;
    if (it->outline) {
        add_finding(state,
                    std::string(tr(state,
                                   "Fond découpé (toit incliné) : il ne peut pas être partagé en deux "
                                   "automatiquement.")),
                    BilanLevel::Warning);
        return;
    }
    // A copy, because the original is erased below while its bounds and settings are still needed
    // for the halves.
    const BuiltPart back = *it;
    const auto [lo, hi] = part_bounds(back);
    const double a = lo[0], b = hi[0];
    const double middle = (a + b) / 2;
    std::optional<double> cut;
    double best = 0;
    for (const BuiltPart& part : state.parts) {
        if (part.role != PartRole::Upright) continue;
        const auto [plo, phi] = part_bounds(part);
        const double centre = (plo[0] + phi[0]) / 2;
        // An upright serves as a seam when its centre is more than 100 mm from both edges of the
        // back, so that neither half becomes a narrow strip. For a back from 12 to 588, that means
        // between 112 and 488.
        if (!(centre > a + 100 && centre < b - 100)) continue;
        // The upright nearest the middle wins, and on a tie the first one found stays. With the
        // middle at 300, centres at 250 and 400 are 50 and 100 away, so the cut is at 250.
        if (!cut || std::abs(centre - middle) < best) {
            cut = centre;
            best = std::abs(centre - middle);
        }
    }
    // Erased only once the search is over. Every part after the back moves down by one, so indexes
    // taken before this point no longer fit those parts.
    state.parts.erase(it);
    const double split = cut.value_or(middle);
    const auto add_half = [&](std::string_view id, std::string_view label, double x0, double x1) {
        const std::size_t i = add_back_piece(state, {{x0, lo[1], lo[2]}, {x1, hi[1], hi[2]}});
        BuiltPart& half = state.parts[i];
        // add_back_piece names its part as a whole back in the cabinet's material. The id, the
        // label and the settings of the former back are written over that, so a material or grain
        // that differs from the default survives the split.
        half.id = std::to_string(c.id) + "/" + std::string(id);
        half.label = std::string(tr(state, label));
        half.material = back.material;
        half.excluded = back.excluded;
        half.grain = back.grain;
        half.cut_oversize = back.cut_oversize;
    };
    add_half("fond-gauche", "Fond gauche", a, split);
    add_half("fond-droit", "Fond droit", split, b);
    // With an upright found, both halves meet at its centre and need no further support.
    if (cut) return;
    const double t = state.body_thickness;
    // The rail stands against the back's front face, from the bottom panel to the top one, and
    // reaches 40 mm to each side of the seam, which makes the 80 mm quoted in the warning.
    add_box_part(state, "traverse-fond", std::string(tr(state, "Traverse de fond")), PartRole::Upright, std::nullopt,
                 c.materials.body,
                 {{middle - 40, c.plinth_elevation + t, hi[2]}, {middle + 40, c.height - t, hi[2] + t}}, 1, true, 0,
                 EdgeBands{});
    BilanFinding& finding =
        add_finding(state,
                    message(state,
                            "Fond en deux parties sans montant : traverse de fond de {} mm vissée à l'intérieur. "
                            "Encochez les étagères qui la croisent ou ajoutez un montant central.",
                            {format_number(80)}),
                    BilanLevel::Warning, c.root.id);
    finding.fix = BilanFix{.kind = FixAction::CentreUpright};
}

}  // namespace vq
