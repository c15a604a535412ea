/*
 * Works out what appliances add to the production parts, along two paths. For an integrated
 * dishwasher, the closest low cabinet lends its face material, edge bands and heights to a panel
 * standing just before the appliance, and that panel is then built into parts under a number of
 * its own. For a hob or a sink, the cut-out is carried from the appliance's frame through the plan
 * into the worktop part's own length and width. That one placement serves the machining, the flush
 * rebate and the edge warning, so the three agree on where the cut-out lies.
 */
#include "finishing/appliance_fronts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "construction/free_part_helpers.h"
#include "construction/part_making.h"
#include "construction/placed_parts.h"
#include "finishing/panel_parts.h"
#include "format/language.h"
#include "format/number.h"
#include "geom/plan_frame.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

namespace appliance_fronts {

// Starts inside out, at plus and minus infinity, so that the first point added sets all four
// bounds.
struct Extent {
    double min_x = std::numeric_limits<double>::infinity();
    double max_x = -std::numeric_limits<double>::infinity();
    double min_z = std::numeric_limits<double>::infinity();
    double max_z = -std::numeric_limits<double>::infinity();

    void add(PlanPoint p) {
        min_x = std::min(min_x, p.x);
        max_x = std::max(max_x, p.x);
        min_z = std::min(min_z, p.z);
        max_z = std::max(max_z, p.z);
    }
};

// The bounding box of a local rectangle [a0, a1] × [b0, b1] placed by the frame.
Extent placed_box(const PlanFrame& frame, double a0, double a1, double b0, double b1) {
    // Taking the four corners keeps the box right when the frame is turned: at 90° a 600 × 550
    // rectangle gives a box 550 along x and 600 along z.
    Extent box;
    for (const double a : {a0, a1}) {
        for (const double b : {b0, b1}) box.add(frame.to_plan(a, b));
    }
    return box;
}

// Each axis counts 0 where the boxes overlap along it, so boxes that touch or overlap are 0 apart,
// and boxes 30 apart in x and 40 in z are 50 apart.
double gap(const Extent& p, const Extent& q) {
    const double dx = std::max({0.0, p.min_x - q.max_x, q.min_x - p.max_x});
    const double dz = std::max({0.0, p.min_z - q.max_z, q.min_z - p.max_z});
    return std::hypot(dx, dz);
}

// Compares plan boxes, so a turned cabinet is measured where it really stands. The pointer
// returned looks into `project.cabinets` and is null only for a project without cabinets.
const Cabinet* reference_cabinet(const Appliance& appliance, const Project& project) {
    const Extent own = placed_box(PlanFrame::of(appliance.position.x, appliance.position.z, appliance.rotation_y_deg),
                                  0, appliance.width, 0, appliance.depth);
    const Cabinet* best = nullptr;
    double best_gap = 0;
    for (const Cabinet& cabinet : project.cabinets) {
        // Low means standing below 300 and at most 1200 high, which keeps wall cabinets and tall
        // units from lending their heights to the front.
        if (!(cabinet.placement.position.y < 300 && cabinet.height <= 1200)) continue;
        const V3& place = cabinet.placement.position;
        const Extent box = placed_box(PlanFrame::of(place.x, place.z, cabinet.placement.rotation_y_deg), 0,
                                      cabinet.width, 0, cabinet.depth);
        const double distance = gap(own, box);
        // The strict comparison keeps the first cabinet in project order when two are equally
        // close.
        if (!best || distance < best_gap) {
            best = &cabinet;
            best_gap = distance;
        }
    }
    // With no low cabinet the first one still lends its material, whatever its height.
    if (!best && !project.cabinets.empty()) best = &project.cabinets.front();
    return best;
}

bool is_integrated_dishwasher(const Appliance& appliance) {
    return appliance.kind == ApplianceKind::Dishwasher && appliance.integration != Integration::Encastrable;
}

}  // namespace appliance_fronts

// The panel comes back with id 0 and is not added to the project; `build_dishwasher_fronts`
// numbers what is built from it.
std::optional<SimplePanel> dishwasher_front(const Appliance& appliance, const Project& project) {
    namespace af = appliance_fronts;
    if (!af::is_integrated_dishwasher(appliance)) return std::nullopt;
    const Cabinet* reference = af::reference_cabinet(appliance, project);
    if (!reference) return std::nullopt;

    const std::string& material = reference->materials.faces;
    // 19 serves both when the cabinet names no face material and as the value handed to the
    // thickness lookup to fall back on.
    const double thickness = material.empty() ? 19 : panel_thickness(project.library, material, 19);

    const double y = reference->placement.position.y;
    double bottom = appliance.position.y;
    double top = appliance.position.y + appliance.height;
    // The front lines up with the cabinet's faces less 3 mm at each end: a cabinet at 0, 820 high
    // with its plinth at 100, gives 103 to 817. A taller reference leaves the appliance's own
    // heights in place.
    if (reference->height <= 1200) {
        bottom = y + reference->plinth_elevation + 3;
        top = y + reference->height - 3;
    }
    // This top comes from the appliance and replaces the cabinet's, so it must follow the block
    // above: an appliance 820 high standing at 0 gives 820 - 100 - 3 = 717.
    if (appliance.integration == Integration::SemiIntegrable) top = appliance.position.y + appliance.height - 100 - 3;
    // Written as a negation so that a height that is not a number is refused too.
    if (!(top - bottom >= 100)) return std::nullopt;

    const PlanFrame frame = PlanFrame::of(appliance.position.x, appliance.position.z, appliance.rotation_y_deg);
    // At a right angle either the sine or the cosine is practically 0. The panel carries an
    // orientation and no angle, so another rotation could not be expressed.
    if (!(std::min(std::fabs(frame.sin_r), std::fabs(frame.cos_r)) <= 0.000001)) return std::nullopt;
    // In the appliance's frame the slab runs from its depth to its depth plus the thickness, so
    // its back lies against the appliance's front.
    const af::Extent box = af::placed_box(frame, 0, appliance.width, appliance.depth, appliance.depth + thickness);
    // The cosine is 1 or -1 at 0° and 180°, where the front spans x, and 0 at the quarter turns,
    // where it spans z.
    const bool facing_z = std::fabs(frame.cos_r) > 0.5;

    const std::string name =
        fill_placeholders(translate("Façade {}", current_language()), {std::string_view(appliance.name)});
    SimplePanel front = new_simple_panel(0, name, material, top - bottom,
                                         facing_z ? box.max_x - box.min_x : box.max_z - box.min_z, thickness,
                                         facing_z ? Orientation::FrontY : Orientation::SideY);
    // A panel is placed by its lowest corner on the three axes, hence the box's minima even when
    // the appliance is turned round.
    front.position = {box.min_x, bottom, box.min_z};
    if (reference->edges.faces) {
        front.edges = {reference->edges.faces, reference->edges.faces, reference->edges.faces, reference->edges.faces};
    }
    return front;
}

std::vector<CabinetBuild> build_dishwasher_fronts(const Project& project) {
    std::vector<CabinetBuild> items;
    for (const Appliance& appliance : project.appliances) {
        const std::optional<SimplePanel> front = dishwasher_front(appliance, project);
        if (!front) continue;
        // The fronts share id 0, so the items built here have to be renumbered before they can
        // stand side by side.
        CabinetBuild item = build_structure(*front, project.library);
        // The front's own number, so that two fronts never share part ids.
        const std::uint32_t id = kApplianceIdBase + appliance.id;
        // Read before `cabinet_id` is overwritten at the end of the loop, since the part ids still
        // start with the old number. For appliance 7 that start becomes "3000007/" and the rest of
        // the id stays.
        const std::string prefix = std::to_string(item.cabinet_id) + "/";
        for (BuiltPart& part : item.parts) {
            if (part.id.starts_with(prefix)) part.id = std::to_string(id) + "/" + part.id.substr(prefix.size());
            part.cabinet_id = id;
        }
        for (BilanFinding& finding : item.warnings) finding.object_id = id;
        item.cabinet_id = id;
        items.push_back(std::move(item));
    }
    return items;
}

namespace appliance_fronts {

// Where an appliance's cut-out falls on the worktop part that carries it, in
// the part's own length (u) and width (v).
struct CutoutOnPart {
    std::size_t item = 0;
    std::size_t part = 0;
    double umin = 0;
    double vmin = 0;
    double umax = 0;
    double vmax = 0;
};

// One entry per item in the same order: the indices found among the placed parts are used directly
// on `items`.
std::vector<PlacedParts> placed_parts(std::span<const CabinetBuild> items) {
    std::vector<PlacedParts> placed;
    placed.reserve(items.size());
    for (const CabinetBuild& item : items) placed.push_back({item.parts, item.position, item.rotation_y_deg});
    return placed;
}

// None for an appliance without cut-out or worktop, or whose cut-out leaves
// the part. `placed` are the items' parts where they stand.
std::optional<CutoutOnPart> cutout_on_worktop(const Appliance& appliance, std::span<const CabinetBuild> items,
                                              std::span<const PlacedParts> placed) {
    if (appliance.kind != ApplianceKind::Hob && appliance.kind != ApplianceKind::Sink) return std::nullopt;
    if (!appliance.cutout) return std::nullopt;
    const auto found = find_supporting_worktop(appliance, placed);
    if (!found) return std::nullopt;
    // `found` holds the item's index, then the part's index within that item.
    const CabinetBuild& item = items[found->first];
    const BuiltPart& part = item.parts[found->second];

    const auto [cw, cd] = *appliance.cutout;
    // The cut-out is centred on the appliance: a 560 cut-out in a 600 wide hob starts 20 in from
    // its side.
    const double a = (appliance.width - cw) / 2;
    const double b = (appliance.depth - cd) / 2;
    const PlanFrame own = PlanFrame::of(appliance.position.x, appliance.position.z, appliance.rotation_y_deg);
    const PlanFrame item_frame = PlanFrame::of(item.position[0], item.position[2], item.rotation_y_deg);
    CutoutOnPart on{found->first,
                    found->second,
                    std::numeric_limits<double>::infinity(),
                    std::numeric_limits<double>::infinity(),
                    -std::numeric_limits<double>::infinity(),
                    -std::numeric_limits<double>::infinity()};
    // The corners go from the appliance to the plan, then into the item's frame, then onto the
    // part's axes. Taking minima and maxima makes the result independent of how the worktop and
    // the appliance are turned to each other; a skewed cut-out yields the rectangle around it.
    for (const auto& [la, lb] :
         {std::pair{a, b}, std::pair{a + cw, b}, std::pair{a, b + cd}, std::pair{a + cw, b + cd}}) {
        const auto [u, v, w] = plan_point_in_part(part, item_frame.to_local(own.to_plan(la, lb)));
        on.umin = std::min(on.umin, u);
        on.umax = std::max(on.umax, u);
        on.vmin = std::min(on.vmin, v);
        on.vmax = std::max(on.vmax, v);
    }
    // A cut-out may reach the part's edge exactly but not pass it, and coordinates that are not
    // numbers are refused as well.
    if (!(on.umin >= 0 && on.vmin >= 0 && on.umax <= part.length && on.vmax <= part.width)) return std::nullopt;
    return on;
}

std::optional<BilanFinding> edge_warning(const Appliance& appliance, const CabinetBuild& item, const CutoutOnPart& on) {
    const BuiltPart& part = item.parts[on.part];
    // The smallest of the four distances from the cut-out to the part's edges. The rebate is not
    // counted.
    const double edge = std::min({on.umin, on.vmin, part.length - on.umax, part.width - on.vmax});
    // The 0.05 lets a distance a hair under the limit pass: 39.96 gives no warning, 39.9 gives
    // one.
    if (!(edge + 0.05 < 40)) return std::nullopt;
    BilanFinding finding;
    finding.message =
        fill_placeholders(translate("Découpe de « {} » à {} mm seulement du bord du plan de travail ({} mm au moins).",
                                    current_language()),
                          {appliance.name, format_number(edge), format_number(40)});
    // The finding points at the item that holds the worktop, not at the appliance.
    finding.object_id = item.cabinet_id;
    finding.level = BilanLevel::Warning;
    return finding;
}

}  // namespace appliance_fronts

// Adds to the machining and warnings already on the items, so a second call on the same items
// would add the cut-outs again.
void add_appliance_cutouts(const Project& project, std::span<CabinetBuild> items) {
    namespace af = appliance_fronts;
    // Only machining is added below: the parts' lists, which these look at, stay put.
    const std::vector<PlacedParts> placed = af::placed_parts(items);
    for (const Appliance& appliance : project.appliances) {
        const std::optional<af::CutoutOnPart> on = af::cutout_on_worktop(appliance, items, placed);
        if (!on) continue;
        CabinetBuild& item = items[on->item];
        BuiltPart& part = item.parts[on->part];
        const auto [cw, cd] = *appliance.cutout;
        const double a = (appliance.width - cw) / 2;
        const double b = (appliance.depth - cd) / 2;
        const auto [umin, vmin, umax, vmax] = std::array{on->umin, on->vmin, on->umax, on->vmax};
        // The vertical component of the length axis crossed with the width axis: positive when
        // that normal points up. It decides below which face number the rebate gets.
        const double normal_y = part.length_axis[2] * part.width_axis[0] - part.length_axis[0] * part.width_axis[2];

        const Language language = current_language();
        AreaMachining cut;
        cut.label = fill_placeholders(translate("Découpe {}", language), {std::string_view(appliance.name)});
        cut.start_u = umin;
        cut.start_v = vmin;
        cut.extent_u = umax - umin;
        cut.extent_v = vmax - vmin;
        // As deep as the part is thick, so the cut goes right through.
        cut.depth = part.thickness;
        cut.kind = 3;
        part.machining.emplace_back(std::move(cut));

        if (appliance.flush) {
            // The rebate reaches 1 mm past the appliance's outline: with 20 between cut-out and
            // side, it goes 21 beyond the cut-out.
            double gu = a + 1;
            double gv = b + 1;
            // The margins were measured along the appliance's width and depth. When the longer
            // side of the cut-out runs along the part's other axis they change places: a 560 × 490
            // cut-out lying 490 along u and 560 along v takes the depth margin along u.
            if ((cd > cw) == (vmax - vmin <= umax - umin)) std::swap(gu, gv);
            AreaMachining rebate;
            rebate.label = fill_placeholders(translate("Feuillure {}", language), {std::string_view(appliance.name)});
            // Held within the part on the four sides, the extents being counted from the clamped
            // start: a cut-out 10 from the edge with a margin of 21 starts its rebate at 0.
            rebate.start_u = std::max(umin - gu, 0.0);
            rebate.start_v = std::max(vmin - gv, 0.0);
            rebate.extent_u = std::min(umax + gu, part.length) - rebate.start_u;
            rebate.extent_v = std::min(vmax + gv, part.width) - rebate.start_v;
            rebate.depth = appliance.kind == ApplianceKind::Hob ? 6 : 4;
            rebate.kind = 2;
            rebate.face = normal_y > 0 ? 0 : 1;  // from the upper face
            part.machining.emplace_back(std::move(rebate));
        }
        if (std::optional<BilanFinding> warning = af::edge_warning(appliance, item, *on)) {
            item.warnings.push_back(std::move(*warning));
        }
    }
}

// Uses the same placement and the same test as `add_appliance_cutouts` but leaves the items
// untouched, so it can be asked for a position without machining anything.
std::optional<BilanFinding> cutout_edge_warning(const Appliance& appliance, std::span<const CabinetBuild> items) {
    namespace af = appliance_fronts;
    const std::optional<af::CutoutOnPart> on = af::cutout_on_worktop(appliance, items, af::placed_parts(items));
    if (!on) return std::nullopt;
    return af::edge_warning(appliance, items[on->item], *on);
}

}  // namespace vq
