/*
 * Turns the front of each cabinet that `is_plinth_cabinet` accepts into straight lines in room
 * coordinates, then joins them into the segments of one plinth. The lines are collected first,
 * sorted so that those on one front follow each other, and merged in a single pass that looks only
 * at the last segment; without the sort, neighbours would stay apart. The segments then go into
 * the plinth, whose height must suit the lowest of them.
 */
#include "finishing/plinths.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "finishing/runs.h"
#include "finishing/signatures.h"
#include "format/language.h"
#include "geom/plan_frame.h"
#include "i18n/translate.h"

namespace vq {

namespace {

// One front line in room coordinates.
struct PlinthLineRun {
    bool along_z = false;
    double line = 0;
    double start = 0;
    double end = 0;
    // True when the direction from the front back into the cabinet points to +z, or to +x for a
    // line along z. Two lines at one place with opposite sides are therefore kept apart.
    bool flip = false;
    double elevation = 0;
};

struct PlinthRunSegment {
    PlinthLineRun run;
    // Distances from the segment's start to the start of each further line joined to it; empty for
    // a segment of one cabinet.
    std::vector<double> limites;
};

// Gives the sort a whole number to compare: 600.2 and 600.1 both become 1200. Comparing with a
// tolerance would not be transitive and would break the sort. Not-a-number becomes 0 and huge
// values are held at the limits before the cast, which would otherwise be undefined.
std::int64_t half_millimetre_steps(double v) {
    const double r = std::round(v * 2);
    if (!(r == r)) return 0;
    if (r >= 9.2e18) return INT64_MAX;
    if (r <= -9.2e18) return INT64_MIN;
    return static_cast<std::int64_t>(r);
}

}  // namespace

std::optional<Plinth> generate_plinths(std::uint32_t id, std::span<const Cabinet> cabinets,
                                       std::string_view material, double thickness, double setback) {
    std::vector<PlinthLineRun> runs;
    for (const Cabinet& c : cabinets) {
        if (!is_plinth_cabinet(c)) continue;
        struct Local {
            double x0, z0, x1, z1, a, b;
        };
        std::vector<Local> lines;
        const double s = setback;
        if (!c.corner) {
            lines.push_back({0, c.depth - s, c.width, c.depth - s, 0, -1});
        } else if (!c.corner->diagonal) {
            const double da = c.corner->depth_a;
            const double db = c.corner->depth_b;
            // An L-shaped corner has two fronts that start at the same inner corner: with both
            // depths 600 and a setback of 50, both lines start at (550, 550). A diagonal corner
            // adds no line.
            lines.push_back({db - s, da - s, c.width, da - s, 0, -1});
            lines.push_back({db - s, da - s, db - s, c.depth, -1, 0});
        }
        const PlanFrame frame = PlanFrame::of(c.placement.position.x, c.placement.position.z, c.placement.rotation_y_deg);
        for (const Local& l : lines) {
            const PlanPoint p0 = frame.to_plan(l.x0, l.z0);
            const PlanPoint p1 = frame.to_plan(l.x1, l.z1);
            PlinthLineRun run;
            run.elevation = c.plinth_elevation;
            if (std::fabs(p0.z - p1.z) < 0.5) {
                run.line = p0.z;
                run.start = std::min(p0.x, p1.x);
                run.end = std::max(p0.x, p1.x);
                // The z part of the inward direction after rotation: an unturned cabinet gives -1,
                // so false, and one turned by 180 degrees gives 1, so true.
                run.flip = -l.a * frame.sin_r + l.b * frame.cos_r > 0.5;
            } else {
                run.along_z = true;
                run.line = p0.x;
                run.start = std::min(p0.z, p1.z);
                run.end = std::max(p0.z, p1.z);
                run.flip = l.a * frame.cos_r + l.b * frame.sin_r > 0.5;
            }
            runs.push_back(run);
        }
    }
    if (runs.empty()) return std::nullopt;

    std::stable_sort(runs.begin(), runs.end(), [](const PlinthLineRun& a, const PlinthLineRun& b) {
        if (a.along_z != b.along_z) return a.along_z;
        const std::int64_t la = half_millimetre_steps(a.line);
        const std::int64_t lb = half_millimetre_steps(b.line);
        if (la != lb) return la < lb;
        if (a.flip != b.flip) return !a.flip;
        return total_less(a.start, b.start);
    });

    std::vector<PlinthRunSegment> segments;
    for (const PlinthLineRun& run : runs) {
        if (!segments.empty()) {
            PlinthRunSegment& last = segments.back();
            // A gap of up to 25 mm is bridged: a segment 0 to 600 takes in a line starting at 620
            // and notes 620 as a limit, while one starting at 630 opens a new segment.
            if (last.run.along_z == run.along_z && last.run.flip == run.flip &&
                std::fabs(last.run.line - run.line) < 0.5 && run.start <= last.run.end + 25) {
                last.limites.push_back(run.start - last.run.start);
                last.run.end = std::max(last.run.end, run.end);
                last.run.elevation = std::min(last.run.elevation, run.elevation);
                continue;
            }
        }
        segments.push_back({run, {}});
    }

    Plinth plinth;
    plinth.id = id;
    // A part of the project, named as the window names it, also when an
    // assistant's call or a script in another language makes it.
    plinth.name = std::string(translate("Plinthe", interface_language()));
    plinth.material = std::string(material);
    plinth.thickness = thickness;
    // There is at least one segment here, because an empty list of runs has already returned.
    plinth.height = segments.front().run.elevation;
    for (const PlinthRunSegment& s : segments) {
        plinth.height = std::min(plinth.height, s.run.elevation);
        PlinthSegment out;
        if (s.run.along_z) {
            out = {s.run.line, s.run.start, s.run.line, s.run.end, s.run.flip, s.limites};
        } else {
            out = {s.run.start, s.run.line, s.run.end, s.run.line, s.run.flip, s.limites};
        }
        plinth.segments.push_back(std::move(out));
    }
    plinth.signature = plinth_signature(cabinets);
    return plinth;
}

}  // namespace vq
