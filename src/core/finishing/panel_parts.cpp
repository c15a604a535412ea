/*
 * Turns one free panel into a cabinet-like item made of parts placed in the room. The panel's
 * orientation first gives a frame, then its structure selects one of three builders, which append
 * to the item's parts and warnings. The frame and bar builders finish their checks before adding a
 * first part, so a refusal leaves no half-built item. The solid builder reports errors but still
 * adds its board. Within the builders, a runs along the panel's length, b across its width and e
 * through its thickness.
 */
#include "finishing/panel_parts.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "construction/free_part_helpers.h"
#include "finishing/free_panel_shape.h"
#include "format/language.h"
#include "format/number.h"
#include "geom/poly.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/library_updates.h"

namespace vq {

namespace panel_parts {

std::string_view text(std::string_view french) { return translate(french, current_language()); }

// One part of the panel's item at a along U, b along V and e along N:
// direction 0 along U, 1 along V. Returns its index.
std::size_t add_panel_part(CabinetBuild& item, const SimplePanel& panel, const StructureFrame& frame,
                           std::string_view sub_id, std::string_view label, std::string_view material, double a,
                           double b, int direction, double length, double width, double thickness, double e,
                           const MaterialLibrary& library) {
    add_structure_part(panel, item.parts, library.panels, frame, sub_id, label, material, a, b, direction == 1, length,
                       width, thickness, e);
    // An index stays valid when later parts make the vector reallocate, which a reference would
    // not; the frame builder relies on this to finish its members afterwards.
    return item.parts.size() - 1;
}

void add_finding(CabinetBuild& item, const SimplePanel& panel, std::string message, BilanLevel level) {
    BilanFinding finding = free_panel_finding(panel.id, std::move(message));
    finding.level = level;
    item.warnings.push_back(std::move(finding));
}

void build_solid(CabinetBuild& item, const SimplePanel& panel, const StructureFrame& frame,
                 const MaterialLibrary& library) {
    const double L = panel.length;
    const double W = panel.width;
    const auto* custom_shape = std::get_if<ShapeSpec>(&panel.shape.value);

    std::optional<std::vector<Point2>> outline;
    auto shaped = panel_outline(panel.shape, L, W);
    if (shaped) {
        outline = std::move(*shaped);
    } else {
        // A refused outline does not stop the build: the board is still made, with its length and
        // width but no outline.
        add_finding(item, panel, std::move(shaped.error()), BilanLevel::Error);
    }

    BuiltPart part;
    if (custom_shape) {
        // Cut-outs need a contour to be checked against, so the full rectangle stands in when the
        // outline was refused.
        const std::vector<Point2> contour = outline ? *outline : std::vector<Point2>{{0, 0}, {L, 0}, {L, W}, {0, W}};
        auto machining = check_drillings_and_cutouts(custom_shape->cutouts, contour, panel.thickness);
        if (machining) {
            part.machining = std::move(*machining);
        } else {
            add_finding(item, panel, error_message(machining.error()), BilanLevel::Error);
        }
        const bool all_square = std::all_of(
            custom_shape->corners.begin(), custom_shape->corners.end(),
            [](const CornerTreatment& c) { return std::holds_alternative<CornerTreatment::Square>(c.value); });
        // A contour is only attached when a corner is treated or a notch exists; a plain rectangle
        // with cut-outs does without.
        if (!all_square || !custom_shape->notches.empty()) {
            // Its error was reported with the outline.
            if (auto checked = validate_shape_spec(*custom_shape, L, W)) part.contour = std::move(checked->elements);
        }
    }

    const PanelMaterial* material = find_panel_material(library.panels, panel.material);
    part.id = std::to_string(item.cabinet_id) + "/panneau";
    part.label = panel.name;
    part.material = panel.material;
    part.role = PartRole::FreePanelPart;
    part.cabinet_id = item.cabinet_id;
    part.origin = frame.origin;
    part.length_axis = frame.x_axis;
    part.width_axis = frame.y_axis;
    part.length = L;
    part.width = W;
    part.thickness = panel.thickness;
    if (outline) {
        part.outline.emplace();
        for (const Point2& p : *outline) part.outline->emplace_back(p.x, p.y);
    }
    part.edges = panel.edges;
    // With a grained material, a board 2000 long and 600 wide gets 1, one 600 long and 2000 wide
    // gets 2, and a square one gets 1. An ungrained or unknown material gives 0.
    part.grain = material && material->grain ? (W <= L ? 1 : 2) : 0;
    part.excluded = material && material->excluded;
    item.parts.push_back(std::move(part));

    // Both checks read the parts list, so they must follow the push.
    check_edge_thickness(item.parts, item.cabinet_id, library, item.warnings);
    check_part_thickness(item.parts, item.cabinet_id, library.panels, item.warnings);
}

void build_frame(CabinetBuild& item, const SimplePanel& panel, const StructureFrame& frame,
                 const PanelStructure::Frame& f, const MaterialLibrary& library) {
    const double L = panel.length;
    const double W = panel.width;
    const double t = panel.thickness;

    std::string infill_material;
    // Kept as the infill thickness when the material found below is not in the library.
    double m = 19;
    if (f.infill) {
        infill_material = find_material_in_thickness(library.panels, f.infill->material, f.infill->thickness);
        if (const PanelMaterial* resolved = find_panel_material(library.panels, infill_material))
            m = resolved->thickness;
        // The build goes on with the material and thickness actually found, and the finding tells
        // the user about the substitution. From here on, m counts and not the thickness asked for.
        if (infill_material != f.infill->material || std::fabs(m - f.infill->thickness) > 1e-6) {
            add_finding(
                item, panel,
                fill_placeholders(
                    text("Remplissage : « {} » ne fait pas {} mm ; il est débité en « {} » ({} mm)."),
                    {f.infill->material, format_number(f.infill->thickness), infill_material, format_number(m)}),
                BilanLevel::Info);
        }
    }

    // Every test is written so that a value that is no number fails it.
    std::string_view refusal;
    // The first failing test gives the only message, so later tests can rely on earlier ones. An
    // opening of more than 1 mm must remain both ways: with a width of 600, stiles of 80 give 160
    // < 599. The infill must be thinner than the frame and enter the members by less than the
    // narrower of stile and rail, or its rebate would cut right through them.
    if (!(f.stile > 0 && f.rail > 0 && f.arch >= 0)) {
        refusal = "Cadre : les largeurs des montants et des traverses doivent être positives.";
    } else if (!(2 * f.stile < W - 1 && 2 * f.rail + f.arch < L - 1)) {
        refusal = "Cadre : les montants et traverses ne tiennent pas dans le panneau (il ne reste aucune ouverture).";
    } else if (f.arch > 0 && f.mitre) {
        refusal = "Cadre : le chapeau de gendarme se monte en assemblage droit (pas d'onglet).";
    } else if (f.infill &&
               !(m > 0 && m < t && f.infill->overlap > 0 && f.infill->overlap < std::min(f.stile, f.rail))) {
        refusal = "Cadre : remplissage invalide (épaisseur < épaisseur du cadre, pénétration < largeur des éléments).";
    }
    if (!refusal.empty()) {
        add_finding(item, panel, std::string(text(refusal)), BilanLevel::Error);
        return;
    }

    // The stiles stop where the arch begins to rise. With a length of 2000, an arch of 100 and
    // rails of 80, they end at 1900; the top rail starts at 1820, is 80 high at its ends and
    // reaches 2000 in the middle.
    const double stile_length = L - f.arch;
    // Mitred rails run the full width and meet the stiles at the corners. Straight ones fit
    // between the stiles: with a width of 600 and stiles of 80 they start at 80 and measure 440.
    const double rail_b = f.mitre ? 0 : f.stile;
    const double rail_length = f.mitre ? W : W - 2 * f.stile;
    const auto member = [&](std::string_view sub_id, std::string_view label, double a, double b, int direction,
                            double length, double width) {
        return add_panel_part(item, panel, frame, sub_id, text(label), panel.material, a, b, direction, length, width,
                              t, 0, library);
    };
    const std::size_t left = member("montant-g", "Montant gauche", 0, 0, 0, stile_length, f.stile);
    const std::size_t right = member("montant-d", "Montant droit", 0, W - f.stile, 0, stile_length, f.stile);
    const std::size_t bottom = member("traverse-b", "Traverse basse", 0, rail_b, 1, rail_length, f.rail);
    const std::size_t top = member("traverse-h", f.arch > 0 ? "Traverse haute (chapeau de gendarme)" : "Traverse haute",
                                   L - f.arch - f.rail, rail_b, 1, rail_length, f.rail + f.arch);
    if (f.arch > 0) {
        // These points are in the rail's own frame, along its length then across its width. The
        // arch is drawn as two straight slopes meeting at mid-length.
        std::vector<Point2> arched = {
            {0, 0}, {rail_length, 0}, {rail_length, f.rail}, {rail_length / 2, f.rail + f.arch}, {0, f.rail}};
        orient_ccw(arched);
        auto& outline = item.parts[top].outline.emplace();
        for (const Point2& p : arched) outline.emplace_back(p.x, p.y);
    }
    if (f.mitre) {
        for (const std::size_t i : {left, right, bottom, top}) item.parts[i].mitred_edges = {0, 1};
    }
    if (!f.infill) return;

    const double overlap = f.infill->overlap;
    // The infill covers the opening plus the overlap on each side. With a length of 2000, no arch,
    // rails of 80 and an overlap of 10, it measures 1860 and starts at 70.
    const double infill_length = L - f.arch - 2 * f.rail + 2 * overlap;
    const double infill_width = W - 2 * f.stile + 2 * overlap;
    // The offset t - m puts the infill flush with the face at full thickness: 8 mm in a 22 mm
    // frame fills 14 to 22.
    add_panel_part(item, panel, frame, "remplissage", text("Remplissage"), infill_material, f.rail - overlap,
                   f.stile - overlap, 0, infill_length, infill_width, m, t - m, library);
    // Rebates are given in each member's own frame. A straight rail starts at the stile's inner
    // edge, so its rebate runs over its whole length, 440 in the example of a 600 wide panel. A
    // mitred rail starts at the panel's edge, so its rebate starts at 70 and is as long as the
    // infill is wide, 460.
    const double s = f.mitre ? f.stile - overlap : 0;
    const double r = f.mitre ? infill_width : W - 2 * f.stile;
    // The inner edge lies at the far side of the left stile and bottom rail, hence width minus
    // overlap, and at 0 for the right stile and top rail.
    item.parts[left].machining.emplace_back(
        infill_rebate(m, f.rail - overlap, f.stile - overlap, infill_length, overlap));
    item.parts[right].machining.emplace_back(infill_rebate(m, f.rail - overlap, 0, infill_length, overlap));
    item.parts[bottom].machining.emplace_back(infill_rebate(m, s, f.rail - overlap, r, overlap));
    item.parts[top].machining.emplace_back(infill_rebate(m, s, 0, r, overlap));
}

void build_bars(CabinetBuild& item, const SimplePanel& panel, const StructureFrame& frame,
                const PanelStructure::Bars& bars, const MaterialLibrary& library) {
    const double L = panel.length;
    const double W = panel.width;
    if (bars.count == 0 || !(bars.bar > 0) || !(bars.border >= 0)) {
        add_finding(item, panel, std::string(text("Barres : il faut au moins une barre de largeur positive.")),
                    BilanLevel::Error);
        return;
    }
    const double p0 = bars.border;
    const double pL = L - bars.border;
    const double pW = W - bars.border;
    // Held as a double so that adding one below cannot wrap round on a huge count.
    const double count = bars.count;
    const double span = bars.along_length ? pW - p0 : pL - p0;
    // There is one gap more than bars, as the end bars also stand clear of the border. A span of
    // 500 with 5 bars of 40 leaves (500 - 200) / 6 = 50. Bars along the length are spread over the
    // width, and the other way round.
    const double gap = (span - bars.bar * count) / (count + 1);
    // More bars than millimetres of span cannot be made either; with the
    // bound on the count it keeps hair-thin bars on a huge or endless panel
    // from filling memory.
    constexpr double most_bars = 100'000;
    // A gap of 0 is accepted, the bars then touching one another. A size that is not a number
    // fails these comparisons and is refused as well.
    if (!(pL - p0 > 1 && pW - p0 > 1 && gap >= 0 && count <= span && count <= most_bars)) {
        add_finding(
            item, panel,
            std::string(text("Barres : elles ne tiennent pas dans le panneau (réduire leur nombre ou leur largeur).")),
            BilanLevel::Error);
        return;
    }
    const double t = panel.thickness;
    // The border's stiles take the full length and its rails fit between them. Without a border
    // the bars themselves run to the panel's edges.
    if (bars.border > 0) {
        const double b = bars.border;
        add_panel_part(item, panel, frame, "cadre-g", text("Montant gauche"), panel.material, 0, 0, 0, L, b, t, 0,
                       library);
        add_panel_part(item, panel, frame, "cadre-d", text("Montant droit"), panel.material, 0, W - b, 0, L, b, t, 0,
                       library);
        add_panel_part(item, panel, frame, "cadre-b", text("Traverse basse"), panel.material, 0, b, 1, W - 2 * b, b, t,
                       0, library);
        add_panel_part(item, panel, frame, "cadre-h", text("Traverse haute"), panel.material, L - b, b, 1, W - 2 * b, b,
                       t, 0, library);
    }
    for (std::uint32_t i = 0; i < bars.count; ++i) {
        const std::string number = std::to_string(i + 1);
        // With a border of 50, a gap of 50 and bars of 40, the bars start at 100, 190, 280 and so
        // on. Computing each start from the index keeps rounding errors from adding up.
        const double o = p0 + gap + i * (bars.bar + gap);
        if (bars.along_length) {
            add_panel_part(item, panel, frame, "barre" + number, "Barre " + number, panel.material, p0, o, 0, pL - p0,
                           bars.bar, t, 0, library);
        } else {
            add_panel_part(item, panel, frame, "barre" + number, "Barre " + number, panel.material, o, p0, 1, pW - p0,
                           bars.bar, t, 0, library);
        }
    }
}

}  // namespace panel_parts

// In each orientation the panel's position is the lowest corner of the board on all three axes.
// Where U × V points down (HorizontalX) or towards negative z (FrontY), the origin is moved by the
// thickness so that the board fills back to that position. Changing an axis here means checking
// the sign of N again.
StructureFrame panel_frame(const SimplePanel& panel) {
    const V3& p = panel.position;
    const double t = panel.thickness;
    switch (panel.orientation) {
        case Orientation::HorizontalX:
            return {{p.x, p.y + t, p.z}, {1, 0, 0}, {0, 0, 1}};
        case Orientation::HorizontalZ:
            return {{p.x, p.y, p.z}, {0, 0, 1}, {1, 0, 0}};
        case Orientation::FrontY:
            return {{p.x, p.y, p.z + t}, {0, 1, 0}, {1, 0, 0}};
        case Orientation::SideY:
            return {{p.x, p.y, p.z}, {0, 1, 0}, {0, 0, 1}};
    }
    // Reached only by a value outside the enumeration.
    return {};
}

std::array<double, 3> plan_point_in_part(const BuiltPart& part, PlanPoint point) {
    const std::array<double, 3>& u = part.length_axis;
    const std::array<double, 3>& v = part.width_axis;
    const std::array<double, 3> n = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    // Half of the part's diagonal, taken on y, gives its centre height whichever axis is vertical:
    // an upright board 720 long standing at 0 gives 360.
    const double mid_y = part.origin[1] + (part.length * u[1] + part.width * v[1] + part.thickness * n[1]) / 2;
    const std::array<double, 3> d = {point.x - part.origin[0], mid_y - part.origin[1], point.z - part.origin[2]};
    const auto dot = [&](const std::array<double, 3>& axis) {
        return d[0] * axis[0] + d[1] * axis[1] + d[2] * axis[2];
    };
    // Projecting the offset gives coordinates only because the three axes are perpendicular unit
    // vectors. The result is not limited to the board, so a point beside it gives values below 0
    // or above its sizes.
    return {dot(u), dot(v), dot(n)};
}

CabinetBuild build_structure(const SimplePanel& panel, const MaterialLibrary& library) {
    CabinetBuild item;
    item.name = std::string(panel_parts::text("Panneaux simples"));
    item.cabinet_id = kFreeItemIdBase + panel.id;
    item.shelf_side_play = 0;
    const StructureFrame frame = panel_frame(panel);
    if (const auto* f = std::get_if<PanelStructure::Frame>(&panel.structure.value)) {
        panel_parts::build_frame(item, panel, frame, *f, library);
    } else if (const auto* bars = std::get_if<PanelStructure::Bars>(&panel.structure.value)) {
        panel_parts::build_bars(item, panel, frame, *bars, library);
    } else {
        panel_parts::build_solid(item, panel, frame, library);
        // Leaves early because only the solid board uses the panel's shape; the warning below
        // concerns the other two structures, even when their builder refused the panel.
        return item;
    }
    if (!std::holds_alternative<PanelShape::Rect>(panel.shape.value)) {
        panel_parts::add_finding(
            item, panel,
            std::string(panel_parts::text(
                "La forme du panneau est ignorée : le cadre ou les barres sont toujours rectangulaires.")),
            BilanLevel::Warning);
    }
    return item;
}

}  // namespace vq
