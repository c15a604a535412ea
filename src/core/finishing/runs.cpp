/*
 * Builds runs of cabinets standing side by side and answers questions about what surrounds them:
 * walls, neighbours, openings, worktops and ceiling. Each run is measured along its length and
 * across its depth, and the facing decides which of x and z is which, so most functions choose
 * their axis first. Cabinets, appliances and panels are reduced to upright boxes parallel to the
 * axes before they are compared. `cabinet_runs` comes first in the flow, because the end contacts,
 * openings and worktop edges are all looked up for a finished run.
 */
#include "finishing/runs.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "finishing/appliance_zones.h"
#include "finishing/signatures.h"
#include "finishing/walls.h"
#include "geom/plan_frame.h"

namespace vq {

// Orders doubles by their bits. Negative numbers have their lower bits inverted, since a larger
// magnitude must sort lower: -2 comes before -1. Every value gets a fixed place, even one that is
// not a number, which the plain `<` would leave unordered and so break a sort.
bool total_less(double a, double b) {
    const auto key = [](double v) {
        auto bits = std::bit_cast<std::int64_t>(v);
        return bits < 0 ? bits ^ std::numeric_limits<std::int64_t>::max() : bits;
    };
    return key(a) < key(b);
}

std::optional<Facing> quarter_turn_facing(double rotation_y_deg) {
    // `fmod` keeps the sign, hence the added turn: -90 becomes 270, three quarter turns, and faces
    // -x.
    double r = std::fmod(rotation_y_deg, 360.0);
    if (r < 0) r += 360;
    const double turns = std::round(r / 90);
    // Angles more than 0.01 degrees off a quarter turn have no facing. The negated form also stops
    // a value that is not a number before the cast below.
    if (!(std::fabs(r - turns * 90) <= 0.01)) return std::nullopt;
    static constexpr Facing facings[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    // An angle such as 359.995 rounds to 4 quarter turns, and the remainder brings it back to the
    // first entry.
    return facings[static_cast<int>(turns) % 4];
}

// One component is 0 and the other 1 or -1, so the sum alone tells whether the front lies on the
// higher or the lower side.
bool faces_plus(const Facing& facing) { return facing.dx + facing.dz >= 1; }
double front_line(const CabinetRun& run) { return faces_plus(run.facing) ? run.across_max : run.across_min; }
double back_line(const CabinetRun& run) { return faces_plus(run.facing) ? run.across_min : run.across_max; }

// Returns xmin, xmax, zmin, zmax, an order the callers index by number. For an angle between
// quarter turns the box is larger than the footprint: 600 by 600 at 45 degrees measures about 849
// each way.
std::array<double, 4> rotated_box(double x, double z, double rotation_y_deg, double w, double d) {
    const PlanFrame frame = PlanFrame::of(x, z, rotation_y_deg);
    std::array<double, 4> box = {INFINITY, -INFINITY, INFINITY, -INFINITY};
    for (const PlanPoint& p : {frame.to_plan(0, 0), frame.to_plan(w, 0), frame.to_plan(w, d), frame.to_plan(0, d)}) {
        box[0] = std::min(box[0], p.x);
        box[1] = std::max(box[1], p.x);
        box[2] = std::min(box[2], p.z);
        box[3] = std::max(box[3], p.z);
    }
    return box;
}

// Keeps only the box and the top: these appliances matter to a run as stretches of its length that
// a worktop can pass over.
std::vector<LowApplianceBox> low_appliance_boxes(std::span<const Appliance> appliances) {
    std::vector<LowApplianceBox> boxes;
    for (const Appliance& a : appliances) {
        if (!is_under_counter_appliance(a)) continue;
        const auto b = rotated_box(a.position.x, a.position.z, a.rotation_y_deg, a.width, a.depth);
        boxes.push_back({b[0], b[1], b[2], b[3], a.position.y + a.height});
    }
    return boxes;
}

std::vector<std::pair<double, double>> appliance_intervals_in_line(std::span<const LowApplianceBox> boxes,
                                                                   bool along_x_axis, double across_min,
                                                                   double across_max, double top) {
    std::vector<std::pair<double, double>> intervals;
    for (const LowApplianceBox& b : boxes) {
        const double lo = along_x_axis ? b.zmin : b.xmin;
        const double hi = along_x_axis ? b.zmax : b.xmax;
        // The appliance must not rise more than 1 mm above the given top and must truly overlap
        // the run's depth; touching its front or back line is not enough.
        if (b.top <= top + 1 && hi > across_min && across_max > lo)
            intervals.emplace_back(along_x_axis ? b.xmin : b.zmin, along_x_axis ? b.xmax : b.zmax);
    }
    // Ascending starts matter to `cabinet_runs`, which walks the intervals once and would miss a
    // link that came too early in the list.
    std::stable_sort(intervals.begin(), intervals.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return total_less(a.first, b.first);
        return total_less(a.second, b.second);
    });
    return intervals;
}

namespace {

// The order of the tests counts: whatever starts at 300 or higher is wall level, whatever its top.
// Below that, a top of up to 1200 is base level: a cabinet 870 high on the floor is base, one 2100
// high is tall.
RunLevel run_level_of(double y, double height) {
    if (y >= 300) return RunLevel::Wall;
    if (y + height <= 1200) return RunLevel::Base;
    return RunLevel::Tall;
}

// A cabinet that faces along z has its neighbours along x.
bool run_along_x(const CabinetRun& run) { return run.facing.dx == 0; }

}  // namespace

void stretch_over_low_appliances(std::span<const std::pair<double, double>> intervals, double& start, double& end) {
    // Repeats until nothing changes, because one stretch can bring another interval within reach.
    // Each change moves an end outward by more than 0.5 to the limit of an interval, so the loop
    // ends.
    for (bool changed = true; changed;) {
        changed = false;
        for (const auto& [from, to] : intervals) {
            // With an end at 1200, an appliance from 1210 to 1810 starts within 25 mm and moves
            // the end to 1810; the other branch mirrors this at the start.
            if (from >= start - 0.5 && to > end + 0.5 && from <= end + 25) {
                end = to;
                changed = true;
            } else if (to <= end + 0.5 && from < start - 0.5 && to >= start - 25) {
                start = from;
                changed = true;
            }
        }
    }
}

// Works in four steps: one candidate per cabinet, grouping by level, facing and line, merging
// neighbours within a group, and stretching base runs over low appliances at their ends. `line`
// chooses whether cabinets must agree at their fronts or at their backs, which matters where
// depths differ.
std::vector<CabinetRun> cabinet_runs(const Project& project, RunLine line) {
    struct Candidate {
        CabinetRun run;
        double line = 0;
        std::size_t group = 0;
    };
    std::vector<Candidate> candidates;
    for (const Cabinet& c : project.cabinets) {
        const std::optional<Facing> facing = quarter_turn_facing(c.placement.rotation_y_deg);
        // A cabinet turned by anything but a quarter turn joins no run.
        if (!facing) continue;
        const V3& p = c.placement.position;
        const auto box = rotated_box(p.x, p.z, c.placement.rotation_y_deg, c.width, c.depth);
        Candidate cand;
        CabinetRun& run = cand.run;
        run.facing = *facing;
        run.level = run_level_of(p.y, c.height);
        const bool ax = facing->dx == 0;
        run.along_start = ax ? box[0] : box[2];
        run.along_end = ax ? box[1] : box[3];
        run.across_min = ax ? box[2] : box[0];
        run.across_max = ax ? box[3] : box[1];
        run.bottom = p.y;
        run.top = p.y + c.height;
        run.plinth_height = run.level == RunLevel::Wall ? 0 : c.plinth_elevation;
        run.cabinet_ids = {c.id};
        run.cuts = {run.along_start, run.along_end};
        run.start_cabinet = run.end_cabinet = c.id;
        // Computed after the across limits and the facing are set, since both line functions read
        // them.
        cand.line = line == RunLine::Front ? front_line(run) : back_line(run);
        candidates.push_back(std::move(cand));
    }
    // The project's setting is held between 0.5 and 50 mm, so rounding cannot split a straight row
    // and a wild value cannot join separate ones.
    const double tolerance = std::clamp(project.plan_travail.tolerance_profondeur, 0.5, 50.0);
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.run.level != b.run.level) return a.run.level < b.run.level;
        if (a.run.facing.dx != b.run.facing.dx) return a.run.facing.dx < b.run.facing.dx;
        if (a.run.facing.dz != b.run.facing.dz) return a.run.facing.dz < b.run.facing.dz;
        return total_less(a.line, b.line);
    });
    std::size_t group = 0;
    for (std::size_t i = 0, first = 0; i < candidates.size(); ++i) {
        const Candidate& head = candidates[first];
        const Candidate& c = candidates[i];
        // Each line is compared with the first of its group, not with its predecessor, so small
        // steps cannot add up. With a tolerance of 20, lines at 600, 615 and 630 give two groups,
        // because 630 is 30 from the first.
        if (i > 0 && !(c.run.level == head.run.level && c.run.facing == head.run.facing &&
                       std::fabs(c.line - head.line) <= tolerance)) {
            ++group;
            first = i;
        }
        candidates[i].group = group;
    }
    // The first sort put lines next to each other; this one orders each group along its length, as
    // the merging below needs.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.group != b.group) return a.group < b.group;
        return total_less(a.run.along_start, b.run.along_start);
    });

    const std::vector<LowApplianceBox> boxes = low_appliance_boxes(project.appliances);
    const auto intervals_for = [&](const CabinetRun& run) {
        return appliance_intervals_in_line(boxes, run_along_x(run), run.across_min, run.across_max, run.top);
    };
    std::vector<CabinetRun> runs;
    std::size_t current_group = 0;
    for (Candidate& c : candidates) {
        bool merge = false;
        if (!runs.empty() && c.group == current_group) {
            CabinetRun& run = runs.back();
            // Overlapping cabinets give a negative gap and merge as well.
            if (c.run.along_start - run.along_end <= 25) {
                merge = true;
            } else if (run.level == RunLevel::Base) {
                // Checks whether low appliances fill the gap, each starting within 25 mm of the
                // reach so far. A run ending at 1200, an appliance from 1205 to 1805 and a cabinet
                // at 1810 make one run, since 1805 is at least 1785.
                double u = run.along_end;
                for (const auto& [from, to] : intervals_for(run)) {
                    if (from <= u + 25) u = std::max(u, to);
                }
                merge = u >= c.run.along_start - 25;
            }
        }
        if (!merge) {
            // Only the candidate's run is moved out; its group number is still valid for the next
            // line.
            runs.push_back(std::move(c.run));
            current_group = c.group;
            continue;
        }
        CabinetRun& run = runs.back();
        // A shorter cabinet overlapped by the run must not pull the end back or take over as the
        // end cabinet.
        if (c.run.along_end > run.along_end) {
            run.along_end = c.run.along_end;
            run.end_cabinet = c.run.end_cabinet;
        }
        run.across_min = std::min(run.across_min, c.run.across_min);
        run.across_max = std::max(run.across_max, c.run.across_max);
        run.bottom = std::min(run.bottom, c.run.bottom);
        run.top = std::max(run.top, c.run.top);
        // The run keeps the largest plinth height of its cabinets, while its box grows to hold
        // them all.
        run.plinth_height = std::max(run.plinth_height, c.run.plinth_height);
        run.cabinet_ids.insert(run.cabinet_ids.end(), c.run.cabinet_ids.begin(), c.run.cabinet_ids.end());
        // Positions are simply appended, so where two cabinets meet at 600 the list holds 600
        // twice, and it is not sorted.
        run.cuts.insert(run.cuts.end(), c.run.cuts.begin(), c.run.cuts.end());
    }
    for (CabinetRun& run : runs) {
        if (run.level != RunLevel::Base) continue;
        double start = run.along_start;
        double end = run.along_end;
        // Done after all merging, so that an appliance between two cabinets has already been
        // bridged and only those at the outer ends stretch the run.
        stretch_over_low_appliances(intervals_for(run), start, end);
        // The old end stays among the cuts, and a moved end is added as a further one.
        if (std::fabs(start - run.along_start) > 0.5) run.cuts.push_back(start);
        if (std::fabs(end - run.along_end) > 0.5) run.cuts.push_back(end);
        run.along_start = start;
        run.along_end = end;
    }
    return runs;
}

double distance_to_wall(double x, double z, const WallSegment& w) {
    const double ex = w.x1 - w.x0;
    const double ez = w.z1 - w.z0;
    const double squared = ex * ex + ez * ez;
    // The nearest point is held within the segment: for a wall from (0, 0) to (1000, 0), the point
    // (1300, 400) is measured to the wall's end and gives 500. A wall without length counts as a
    // point, which avoids a division by zero.
    const double t = squared > 0 ? std::clamp(((x - w.x0) * ex + (z - w.z0) * ez) / squared, 0.0, 1.0) : 0.0;
    return std::hypot(x - (w.x0 + t * ex), z - (w.z0 + t * ez));
}

std::vector<WallSegment> room_wall_segments(const Project& project) {
    std::vector<WallSegment> segments;
    if (!project.room) return segments;
    const Room& room = *project.room;
    const std::size_t count = room_outline_points(room).size();
    // Walls are numbered by the outline points in 16 bits, so the loop stops at the largest such
    // number before the cast could wrap.
    for (std::size_t i = 0; i < count && i <= 0xFFFF; ++i) {
        const auto wall = static_cast<std::uint16_t>(i);
        const WallFrame frame = wall_frame(room, wall);
        const double length = wall_length(room, wall);
        segments.push_back({frame.start.x, frame.start.z, frame.start.x + frame.direction.x * length,
                            frame.start.z + frame.direction.z * length});
    }
    return segments;
}

// Lists the obstacles a run can meet: cabinets, appliances and upright panels. Only cabinets carry
// their id, by which a run later recognises its own; the others get 0.
std::vector<PlanFootprint> plan_footprints(const Project& project) {
    std::vector<PlanFootprint> footprints;
    for (const Cabinet& c : project.cabinets) {
        const V3& p = c.placement.position;
        const auto b = rotated_box(p.x, p.z, c.placement.rotation_y_deg, c.width, c.depth);
        PlanFootprint f{b[0], b[1], b[2], b[3], p.y, p.y + c.height, c.id, false, {}, false};
        // A corner cabinet has no single front, so its facing stays unknown and a contact with it
        // is not reported as a corner.
        if (!c.corner) {
            if (const std::optional<Facing> facing = quarter_turn_facing(c.placement.rotation_y_deg)) {
                f.facing_known = true;
                f.facing = *facing;
            }
        }
        footprints.push_back(f);
    }
    for (const Appliance& a : project.appliances) {
        const auto b = rotated_box(a.position.x, a.position.z, a.rotation_y_deg, a.width, a.depth);
        footprints.push_back(
            {b[0], b[1], b[2], b[3], a.position.y, a.position.y + a.height, 0, false, {}, is_under_counter_appliance(a)});
    }
    for (const SimplePanel& panel : project.panels) {
        // Finishing parts are no obstacles, and flat panels leave no footprint because neither
        // branch below takes them.
        if (panel.finition) continue;
        const V3& p = panel.position;
        if (panel.orientation == Orientation::FrontY) {
            footprints.push_back({p.x, p.x + panel.width, p.z, p.z + panel.thickness, p.y, p.y + panel.length, 0,
                                  false, {}, false});
        } else if (panel.orientation == Orientation::SideY) {
            footprints.push_back({p.x, p.x + panel.thickness, p.z, p.z + panel.width, p.y, p.y + panel.length, 0,
                                  false, {}, false});
        }
    }
    return footprints;
}

std::vector<PlanFootprint> clearance_footprints(const Appliance& appliance) {
    std::vector<PlanFootprint> zones;
    for (const ClearanceZone& zone : appliance_clearance_zones(appliance)) {
        // Starts inverted, so the first corner sets all four limits; a turned zone becomes the box
        // around it.
        PlanFootprint f{INFINITY, -INFINITY, INFINITY, -INFINITY, zone.box.bottom, zone.box.top, 0, false, {}, false};
        for (const PlanPoint& p : zone.box.corners) {
            f.xmin = std::min(f.xmin, p.x);
            f.xmax = std::max(f.xmax, p.x);
            f.zmin = std::min(f.zmin, p.z);
            f.zmax = std::max(f.zmax, p.z);
        }
        zones.push_back(f);
    }
    return zones;
}

// Clearance zones follow the solid footprints and look like them in the list, so a caller cannot
// tell a reserved space from a body.
std::vector<PlanFootprint> footprints_with_clearances(const Project& project) {
    std::vector<PlanFootprint> footprints = plan_footprints(project);
    for (const Appliance& a : project.appliances) {
        for (const PlanFootprint& zone : clearance_footprints(a)) footprints.push_back(zone);
    }
    return footprints;
}

namespace {

struct EndRayHit {
    double distance = INFINITY;
    // Whether the edge hit is the front of a cabinet standing at right angles to the run.
    bool corner = false;
};

double cross_plan(double ax, double az, double bx, double bz) { return ax * bz - az * bx; }

// Casts three rays out of the run's end, at the given fractions of its across
// extent, against the walls and the edges of the footprints `keep` accepts.
template <class Keep>
std::optional<EndRayHit> nearest_end_hit(const CabinetRun& run, RunSide side, double f0, double f1, double f2,
                                  std::span<const WallSegment> walls, std::span<const PlanFootprint> footprints,
                                  Keep keep) {
    const bool ax = run_along_x(run);
    const double sign = side == RunSide::Start ? -1.0 : 1.0;
    // The ray's direction has length 1, so the parameter found below is a distance in millimetres.
    const double dx = ax ? sign : 0;
    const double dz = ax ? 0 : sign;
    const double end = side == RunSide::Start ? run.along_start : run.along_end;
    std::optional<EndRayHit> best;
    const auto test = [&](double ox, double oz, double x0, double z0, double x1, double z1, bool corner) {
        const double ex = x1 - x0;
        const double ez = z1 - z0;
        const double det = cross_plan(dx, dz, ex, ez);
        // Parallel edges have no single crossing point. The edge of a box that meets the ray
        // head-on gives the hit instead.
        if (!(std::fabs(det) >= 1e-9)) return;
        const double wx = x0 - ox;
        const double wz = z0 - oz;
        // Solves origin + t * ray = edge start + s * edge: t is the distance along the ray and s
        // the position on the edge, from 0 to 1.
        const double t = cross_plan(wx, wz, ex, ez) / det;
        const double s = cross_plan(wx, wz, dx, dz) / det;
        // A neighbour reaching up to half a millimetre into the run still counts, at distance 0,
        // and the small margin on s keeps rays from slipping between two edges that share a
        // corner.
        if (!(t >= -0.5 && s >= -1e-6 && s <= 1.000001)) return;
        const double distance = std::max(t, 0.0);
        // Among equal distances the first hit stays, so on one ray a wall takes precedence over a
        // footprint.
        if (!best || distance < best->distance) best = EndRayHit{distance, corner};
    };
    // Whether the ray passes beside a box or the box lies wholly behind its
    // origin: then none of its edges gives a hit. The margins are far wider
    // than the tolerances of `test` and its rounding, so that only boxes
    // that give no hit are passed over; a box with a coordinate that is not
    // a number is always tested.
    const auto out_of_reach = [&](const PlanFootprint& fp, double across, double origin) {
        const double lo = ax ? std::min(fp.zmin, fp.zmax) : std::min(fp.xmin, fp.xmax);
        const double hi = ax ? std::max(fp.zmin, fp.zmax) : std::max(fp.xmin, fp.xmax);
        const double beside = 1.0 + 1e-5 * (std::fabs(lo) + std::fabs(hi) + std::fabs(across));
        if (across < lo - beside || across > hi + beside) return true;
        // This is the side farthest along the ray; when even that lies behind the origin, the
        // whole box does.
        const double near = ax ? (sign > 0 ? std::max(fp.xmin, fp.xmax) : std::min(fp.xmin, fp.xmax))
                               : (sign > 0 ? std::max(fp.zmin, fp.zmax) : std::min(fp.zmin, fp.zmax));
        const double behind = 1.5 + 1e-5 * (std::fabs(near) + std::fabs(origin));
        return sign > 0 ? near < origin - behind : near > origin + behind;
    };
    for (const double f : {f0, f1, f2}) {
        // For a depth from 0 to 600 and the fractions 0.2, 0.5 and 0.8, the rays start at 120, 300
        // and 480, clear of the run's edges.
        const double across = run.across_min + f * (run.across_max - run.across_min);
        const double ox = ax ? end : across;
        const double oz = ax ? across : end;
        for (const WallSegment& w : walls) test(ox, oz, w.x0, w.z0, w.x1, w.z1, false);
        for (const PlanFootprint& fp : footprints) {
            if (out_of_reach(fp, across, end) || !keep(fp)) continue;
            // The product of the two facings is 0 only when they stand at right angles.
            const bool perpendicular =
                fp.facing_known && fp.facing.dx * run.facing.dx + fp.facing.dz * run.facing.dz == 0;
            // Edges: z = zmin, x = xmax, z = zmax, x = xmin; the front edge is the one on its facing side.
            const bool front_zmin = perpendicular && fp.facing == Facing{0, -1};
            const bool front_xmax = perpendicular && fp.facing == Facing{1, 0};
            const bool front_zmax = perpendicular && fp.facing == Facing{0, 1};
            const bool front_xmin = perpendicular && fp.facing == Facing{-1, 0};
            test(ox, oz, fp.xmin, fp.zmin, fp.xmax, fp.zmin, front_zmin);
            test(ox, oz, fp.xmax, fp.zmin, fp.xmax, fp.zmax, front_xmax);
            test(ox, oz, fp.xmax, fp.zmax, fp.xmin, fp.zmax, front_zmax);
            test(ox, oz, fp.xmin, fp.zmax, fp.xmin, fp.zmin, front_xmin);
        }
    }
    return best;
}

bool run_holds_cabinet(const CabinetRun& run, std::uint32_t id) {
    return std::find(run.cabinet_ids.begin(), run.cabinet_ids.end(), id) != run.cabinet_ids.end();
}

}  // namespace

// Tells what an end meets: nothing, a contact, or a gap. The run must be finished, since its
// cabinets and its stretched ends decide which footprints are passed over.
RunEndContact run_end_contact(const CabinetRun& run, RunSide side, std::span<const WallSegment> walls,
                              std::span<const PlanFootprint> footprints) {
    const bool ax = run_along_x(run);
    const auto keep = [&](const PlanFootprint& f) {
        if (run_holds_cabinet(run, f.id)) return false;
        // Boxes must share more than the 1 mm margins in height, so a wall cabinet above a base
        // run is no neighbour.
        if (run.bottom + 1 >= f.top || run.top - 1 <= f.bottom) return false;
        // An appliance under the worktop within the run's length belongs to the run; its edges
        // would otherwise show up as an obstacle at the end.
        if (run.level == RunLevel::Base && f.under_worktop) {
            const double lo = ax ? f.xmin : f.zmin;
            const double hi = ax ? f.xmax : f.zmax;
            if (lo >= run.along_start - 1 && hi <= run.along_end + 1) return false;
        }
        return true;
    };
    const std::optional<EndRayHit> hit = nearest_end_hit(run, side, 0.2, 0.5, 0.8, walls, footprints, keep);
    // Distances below 10 mm count as contact, those up to 150 as a gap, and anything farther as
    // open: 8 touches, 40 is a gap of 40, 200 gives the empty result.
    if (!hit || hit->distance > 150) return {};
    if (hit->distance < 10) return {RunEndContact::Kind::Touching, hit->corner, 0};
    return {RunEndContact::Kind::Gap, false, hit->distance};
}

double run_end_gap(const CabinetRun& run, RunSide side, std::span<const WallSegment> walls,
                   std::span<const PlanFootprint> footprints) {
    const auto keep = [&](const PlanFootprint& f) {
        // Only footprints that cross the level of the run's top count, starting more than 1 mm
        // below it and rising more than 1 mm above.
        return !run_holds_cabinet(run, f.id) && f.bottom < run.top - 1 && f.top > run.top + 1;
    };
    const std::optional<EndRayHit> hit = nearest_end_hit(run, side, 0.2, 0.5, 0.8, walls, footprints, keep);
    // The result 0 stands for contact within half a millimetre as well as for nothing within 150
    // mm.
    if (hit && hit->distance > 0.5 && hit->distance <= 150) return hit->distance;
    return 0;
}

std::vector<RunOpening> openings_behind_run(const Project& project, const CabinetRun& run) {
    std::vector<RunOpening> openings;
    if (!project.room) return openings;
    const Room& room = *project.room;
    const bool ax = run_along_x(run);
    // One point, the middle of the run's back line, decides which walls the run stands against.
    const double middle = (run.along_start + run.along_end) / 2;
    const double back = back_line(run);
    const PlanPoint point = ax ? PlanPoint{middle, back} : PlanPoint{back, middle};
    for (const Opening& o : room.openings) {
        const WallFrame frame = wall_frame(room, o.wall);
        const double length = wall_length(room, o.wall);
        // The wall must run parallel to the run, within about 8 degrees, in either direction.
        if (!(std::fabs(ax ? frame.direction.x : frame.direction.z) >= 0.99)) continue;
        const double distance =
            frame.normal.x * (point.x - frame.start.x) + frame.normal.z * (point.z - frame.start.z);
        // The distance is measured along the wall's normal to its line and may have either sign,
        // so a run slightly inside the wall is found too.
        if (!(std::fabs(distance) <= 50)) continue;
        // The opening is cut to the wall: an offset of 3500 and a width of 900 on a wall of 4000
        // leave 500.
        const double s = std::min(o.offset, length);
        const double w = std::min(std::max(length - s, 0.0), std::max(o.width, 0.0));
        const double a = ax ? frame.start.x + frame.direction.x * s : frame.start.z + frame.direction.z * s;
        const double b =
            ax ? frame.start.x + frame.direction.x * (s + w) : frame.start.z + frame.direction.z * (s + w);
        // A wall may be drawn against the axis, which would put the opening's end before its
        // start.
        const double start = std::min(a, b);
        const double end = std::max(a, b);
        if (end > run.along_start + 1 && start < run.along_end - 1)
            openings.push_back({start, end, o.sill, o.sill + o.height, o.wall, o.kind});
    }
    return openings;
}

namespace {

// The plan extents (x size, z size) of a panel by its orientation.
std::pair<double, double> panel_plan_size(const SimplePanel& p) {
    switch (p.orientation) {
        case Orientation::HorizontalX: return {p.length, p.width};
        case Orientation::HorizontalZ: return {p.width, p.length};
        case Orientation::FrontY: return {p.width, p.thickness};
        case Orientation::SideY: return {p.thickness, p.width};
    }
    return {0, 0};
}

}  // namespace

// The result points into `panels`, so it is valid only as long as that storage is left unchanged.
std::vector<const SimplePanel*> worktops_over_run(std::span<const SimplePanel> panels, const CabinetRun& run,
                                                  double from, double to) {
    std::vector<const SimplePanel*> found;
    const bool ax = run_along_x(run);
    for (const SimplePanel& p : panels) {
        // Panels thinner than 25 mm do not count as worktops, nor do finishing parts.
        if (p.finition || !(p.thickness >= 25)) continue;
        if (p.orientation != Orientation::HorizontalX && p.orientation != Orientation::HorizontalZ) continue;
        const auto [sx, sz] = panel_plan_size(p);
        const double a0 = ax ? p.position.x : p.position.z;
        const double a1 = a0 + (ax ? sx : sz);
        const double c0 = ax ? p.position.z : p.position.x;
        const double c1 = c0 + (ax ? sz : sx);
        // Across the run any real overlap is enough, but along it the panel must reach more than 1
        // mm into the stretch, so one that merely ends at its limit is left out.
        if (c1 > run.across_min && run.across_max > c0 && a1 > from + 1 && to - 1 > a0) found.push_back(&p);
    }
    return found;
}

std::vector<double> panel_edges_in_run(const CabinetRun& run, std::span<const SimplePanel* const> panels) {
    std::vector<double> edges;
    const bool ax = run_along_x(run);
    for (const SimplePanel* p : panels) {
        const auto [sx, sz] = panel_plan_size(*p);
        const double start = ax ? p->position.x : p->position.z;
        for (const double e : {start, start + (ax ? sx : sz)}) {
            // Edges at or near the run's own ends are no joints within it. The list follows the
            // panels' order and can hold one position twice where two panels meet.
            if (e > run.along_start + 1 && e < run.along_end - 1) edges.push_back(e);
        }
    }
    return edges;
}

// Starts from the room's height and lets zones and slopes only lower it, so where several cover
// the point the lowest wins.
double ceiling_height_at(const Room& room, double x, double z) {
    double height = room.height;
    for (const CeilingZone& c : room.ceiling_zones) {
        // The corners of a zone may be given in either order, and a point on its border counts as
        // under it.
        if (x >= std::min(c.x0, c.x1) && x <= std::max(c.x0, c.x1) && z >= std::min(c.z0, c.z1) &&
            z <= std::max(c.z0, c.z1))
            height = std::min(height, c.height);
    }
    const std::size_t walls = room_outline_points(room).size();
    for (const RoofSlope& slope : room.roof_slopes) {
        // A slope that names a wall the outline does not have is passed over, since its height
        // could not be measured from that wall.
        if (slope.wall >= walls) continue;
        height = std::min(height, roof_slope_height_at(room, slope, x, z));
    }
    return height;
}

}  // namespace vq
