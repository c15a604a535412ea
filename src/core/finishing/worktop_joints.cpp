/*
 * Finds where thick horizontal panels share a stretch of side, and turns each find into pockets,
 * slots and a hardware count. worktop_joint_hardware reduces the panels to plan outlines and
 * compares them pair by pair. add_worktop_joint_machining works those joints out afresh from the
 * project, places bolts and biscuits as distances from the joint's start, and has machine_piece
 * carry the same distances into each piece's own axes, which makes the two halves meet. The items
 * must already hold their parts, and a second call on them would add everything again.
 */
#include "finishing/worktop_joints.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "construction/part_making.h"
#include "finishing/overlap.h"
#include "finishing/panel_parts.h"
#include "finishing/run_pieces.h"
#include "format/language.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

namespace worktop_joints {

struct Candidate {
    // Position in the project's panels, not among the candidates: skipped panels make the two
    // numberings differ.
    std::size_t index = 0;
    std::vector<PlanPoint> footprint;
    double top = 0;
};

double distance(PlanPoint a, PlanPoint b) { return std::hypot(b.x - a.x, b.z - a.z); }

// Whether both bounding-box sides of a footprint run at least as far along X as along Z.
bool wide_along_x(const std::vector<PlanPoint>& footprint) {
    const auto [min_x, max_x] = std::minmax_element(footprint.begin(), footprint.end(),
                                                    [](PlanPoint a, PlanPoint b) { return a.x < b.x; });
    const auto [min_z, max_z] = std::minmax_element(footprint.begin(), footprint.end(),
                                                    [](PlanPoint a, PlanPoint b) { return a.z < b.z; });
    return max_x->x - min_x->x >= max_z->z - min_z->z;
}

// Takes each side of `a` in turn as a line and projects onto it the sides of `b` that lie within 1
// mm of it. The first overlap longer than 50 mm is returned, not the longest; its ends lie on `a`,
// in the direction of that side.
std::optional<std::pair<PlanPoint, PlanPoint>> shared_stretch(const std::vector<PlanPoint>& a,
                                                              const std::vector<PlanPoint>& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        const PlanPoint p = a[i];
        const PlanPoint q = a[(i + 1) % a.size()];
        const double length = distance(p, q);
        if (!(length >= 1)) continue;
        const double dx = (q.x - p.x) / length;
        const double dz = (q.z - p.z) / length;
        const auto off_line = [&](PlanPoint r) { return std::fabs((r.x - p.x) * dz - (r.z - p.z) * dx); };
        const auto along = [&](PlanPoint r) { return (r.x - p.x) * dx + (r.z - p.z) * dz; };
        for (std::size_t j = 0; j < b.size(); ++j) {
            const PlanPoint r = b[j];
            const PlanPoint s = b[(j + 1) % b.size()];
            if (!(off_line(r) <= 1 && off_line(s) <= 1)) continue;
            // Held to the side of `a`: on a 600 mm side, a neighbour projecting from 500 to 1200
            // shares 500 to 600, while one wholly beyond the end collapses to 600 and 600 and
            // shares nothing.
            const double lo = std::clamp(std::min(along(r), along(s)), 0.0, length);
            const double hi = std::clamp(std::max(along(r), along(s)), 0.0, length);
            if (hi - lo > 50) return std::pair{PlanPoint{p.x + lo * dx, p.z + lo * dz}, PlanPoint{p.x + hi * dx, p.z + hi * dz}};
        }
    }
    return std::nullopt;
}

using Vec = std::array<double, 3>;

double dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Vec cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double round_to(double value, double step) { return std::round(value / step) * step; }

// Called for each piece of a joint with the same distances, in mm from the joint's start. The
// joint must have a length, since its direction is divided by it; shared_stretch ensures this with
// its 50 mm minimum.
void machine_piece(const WorktopJoint& joint, const std::vector<PlanPoint>& footprint, BuiltPart& part,
                   std::span<const double> bolts, std::span<const double> biscuits) {
    const double length = distance(joint.start, joint.end);
    const double dx = (joint.end.x - joint.start.x) / length;
    const double dz = (joint.end.z - joint.start.z) / length;
    PlanPoint centroid{0, 0};
    for (const PlanPoint& p : footprint) {
        centroid.x += p.x / static_cast<double>(footprint.size());
        centroid.z += p.z / static_cast<double>(footprint.size());
    }
    const PlanPoint mid{(joint.start.x + joint.end.x) / 2, (joint.start.z + joint.end.z) / 2};
    double nx = -dz;
    double nz = dx;
    // Turns the normal towards the piece, so that two pieces on either side of the joint get
    // opposite normals and each is machined inwards.
    if ((centroid.x - mid.x) * nx + (centroid.z - mid.z) * nz < 0) {
        nx = -nx;
        nz = -nz;
    }
    const Vec n = {nx, 0, nz};
    const Vec normal = cross(part.length_axis, part.width_axis);
    const double nu = dot(n, part.length_axis);
    const double nv = dot(n, part.width_axis);
    const double nw = dot(n, normal);
    // Angle between the joint's normal and the nearer of the part's two axes: 0 for a square
    // joint, 45 for a normal of (0.707, 0.707). Rounding can push a dot product just above 1,
    // where acos would give NaN, hence the cap.
    const double angle = std::acos(std::min(1.0, std::max(std::fabs(nu), std::fabs(nv)))) * 180 / std::numbers::pi;

    const Language language = current_language();
    std::string pocket_label(translate("Entaille en os de chien (boulon de serrage)", language));
    if (angle > 0.5) {
        pocket_label = fill_placeholders(translate("{}, joint à {}°", language),
                                         {pocket_label, format_number(std::round(angle))});
    }
    // The pocket's sides stay parallel to the part's axes even at a slanted joint; its 65 mm side
    // follows the axis closest to the normal, or the length axis on a tie.
    const bool across_width = std::fabs(nv) > std::fabs(nu);
    const double size_u = across_width ? 35 : 65;
    const double size_v = across_width ? 65 : 35;
    // A 38 mm top gives 26, held to 25; a 25 mm one gives 13.
    const double depth = std::clamp(part.thickness - 12, 5.0, 25.0);
    for (const double t : bolts) {
        // On a square joint, a centre 42.5 mm in puts the 65 mm pocket from 10 to 75 mm behind the
        // joint line.
        const Vec centre = plan_point_in_part(part, {joint.start.x + t * dx + 42.5 * nx, joint.start.z + t * dz + 42.5 * nz});
        AreaMachining pocket;
        pocket.label = pocket_label;
        pocket.start_u = std::min(std::max(centre[0] - size_u / 2, 0.0), std::max(part.length - size_u, 0.0));
        pocket.start_v = std::min(std::max(centre[1] - size_v / 2, 0.0), std::max(part.width - size_v, 0.0));
        pocket.extent_u = size_u;
        pocket.extent_v = size_v;
        pocket.depth = depth;
        pocket.kind = 2;
        pocket.face = normal[1] > 0 ? 1 : 0;  // from the underside
        part.machining.emplace_back(std::move(pocket));
    }
    const std::string slot_label(translate("Rainure de lamelle de jonction", language));
    for (const double t : biscuits) {
        const Vec centre = plan_point_in_part(part, {joint.start.x + t * dx, joint.start.z + t * dz});
        AngledMachining slot;
        slot.label = slot_label;
        slot.u = round_to(centre[0], 0.001);
        slot.v = round_to(centre[1], 0.001);
        slot.level = round_to(centre[2], 0.001);
        slot.dir_u = round_to(nu, 1e-6);
        slot.dir_v = round_to(nv, 1e-6);
        slot.dir_n = round_to(nw, 1e-6);
        slot.tool_size = 4;
        slot.cutter_diameter = 60;  // the biscuit cutter: a 56 mm slot at this depth
        slot.depth = 12.5;
        slot.angle = round_to(angle, 0.1);
        slot.inclined = angle > 30;
        part.machining.emplace_back(std::move(slot));
    }
}

}  // namespace worktop_joints

std::vector<WorktopJoint> worktop_joint_hardware(const Project& project) {
    namespace wj = worktop_joints;
    std::vector<wj::Candidate> candidates;
    for (std::size_t i = 0; i < project.panels.size(); ++i) {
        const SimplePanel& panel = project.panels[i];
        const bool flat = panel.orientation == Orientation::HorizontalX || panel.orientation == Orientation::HorizontalZ;
        if (!flat || !(panel.thickness >= 25)) continue;
        std::optional<std::vector<PlanPoint>> footprint = panel_plan_outline(panel);
        if (!footprint || footprint->empty()) continue;
        // Upper faces are compared, not undersides, so a 38 mm and a 28 mm piece that finish flush
        // still make a joint.
        candidates.push_back({i, std::move(*footprint), panel.position.y + panel.thickness});
    }
    std::vector<WorktopJoint> joints;
    for (std::size_t a = 0; a < candidates.size(); ++a) {
        std::size_t met = 0;
        // Starting past `a` takes a pair once and keeps `first` before `second`; the cap counts
        // joints found for one first piece, not pairs tried.
        for (std::size_t b = a + 1; b < candidates.size() && met < most_meetings_told; ++b) {
            const wj::Candidate& first = candidates[a];
            const wj::Candidate& second = candidates[b];
            if (!(std::fabs(first.top - second.top) <= 0.5)) continue;
            const auto stretch = wj::shared_stretch(first.footprint, second.footprint);
            if (!stretch) continue;
            WorktopJoint joint{first.index, second.index, stretch->first, stretch->second, std::nullopt};
            // Pieces running the same way keep the empty kind. Otherwise the stretch decides:
            // slanted on both axes gives Onglet whatever the project's setting, and a straight one
            // gives JointDroit even when the setting is Onglet.
            if (wj::wide_along_x(first.footprint) != wj::wide_along_x(second.footprint)) {
                const bool diagonal =
                    std::fabs(joint.end.x - joint.start.x) > 1 && std::fabs(joint.end.z - joint.start.z) > 1;
                joint.kind = diagonal ? JonctionPlan::Onglet
                             : project.plan_travail.jonction == JonctionPlan::AssemblageFraise
                                 ? JonctionPlan::AssemblageFraise
                                 : JonctionPlan::JointDroit;
            }
            joints.push_back(joint);
            ++met;
        }
    }
    return joints;
}

// A 600 mm joint gets 150, 300 and 450, a 400 mm one 150 and 250, a 200 mm one 50 and 150.
std::vector<double> joint_fixing_positions(const WorktopJoint& joint) {
    const double length = worktop_joints::distance(joint.start, joint.end);
    if (length >= 450) return {150, length / 2, length - 150};
    if (length >= 300) return {150, length - 150};
    return {length / 4, 3 * length / 4};
}

void add_worktop_joint_machining(const Project& project, std::span<CabinetBuild> items) {
    const auto item_of = [&](const SimplePanel& panel) -> CabinetBuild* {
        for (CabinetBuild& item : items) {
            if (item.cabinet_id == kFreeItemIdBase + panel.id) return item.parts.empty() ? nullptr : &item;
        }
        return nullptr;
    };
    for (const WorktopJoint& joint : worktop_joint_hardware(project)) {
        const std::vector<double> bolts = joint_fixing_positions(joint);
        const double length = worktop_joints::distance(joint.start, joint.end);
        std::vector<double> biscuits = {length / 3, 2 * length / 3};
        // Midway between neighbouring bolts: at 600 mm, with bolts at 150, 300 and 450, the
        // biscuits go to 225 and 375.
        if (bolts.size() >= 3) biscuits = {(bolts[0] + bolts[1]) / 2, (bolts[1] + bolts[2]) / 2};
        bool first_done = false;
        for (const std::size_t index : {joint.first, joint.second}) {
            const SimplePanel& panel = project.panels[index];
            CabinetBuild* item = item_of(panel);
            const std::optional<std::vector<PlanPoint>> footprint = panel_plan_outline(panel);
            if (!item || !footprint) continue;
            worktop_joints::machine_piece(joint, *footprint, item->parts.front(), bolts, biscuits);
            if (index == joint.first) first_done = true;
        }
        // Hardware goes on the first piece's item alone, so a joint shared by two pieces is
        // counted once; past this test, item_of is known to find that item.
        if (!first_done) continue;
        CabinetBuild& first = *item_of(project.panels[joint.first]);
        add_hardware_count(first.hardware, "Lamelle d'assemblage n° 20", static_cast<std::uint32_t>(biscuits.size()));
        add_hardware_count(first.hardware, "Boulon de serrage de plan de travail", static_cast<std::uint32_t>(bolts.size()));
    }
}

}  // namespace vq
