#include "finishing/worktops.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "construction/free_part_helpers.h"
#include "finishing/run_pieces.h"
#include "finishing/signatures.h"
#include "finishing/worktop_materials.h"
#include "format/language.h"
#include "format/lengths.h"
#include "format/number.h"
#include "geom/plan_frame.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "model/item_ids.h"

namespace vq {

namespace {

bool piece_along_x(const Facing& f) { return f.dx == 0; }

double segment_along_start(const FootprintSegment& s) { return piece_along_x(s.facing) ? s.xmin : s.zmin; }
double segment_along_end(const FootprintSegment& s) { return piece_along_x(s.facing) ? s.xmax : s.zmax; }

double front_line_of(double xmin, double xmax, double zmin, double zmax, const Facing& f) {
    if (f.dx == 1) return xmax;
    if (f.dx == -1) return xmin;
    return f.dz == 1 ? zmax : zmin;
}

FootprintSegment cabinet_segment(const Cabinet& c, double u0, double u1, double w0, double w1, Facing facing) {
    const PlanFrame frame = PlanFrame::of(c.placement.position.x, c.placement.position.z, c.placement.rotation_y_deg);
    FootprintSegment s{INFINITY, -INFINITY, INFINITY, -INFINITY, facing, c.placement.position.y + c.height};
    for (const PlanPoint& p : {frame.to_plan(u0, w0), frame.to_plan(u1, w0), frame.to_plan(u1, w1), frame.to_plan(u0, w1)}) {
        s.xmin = std::min(s.xmin, p.x);
        s.xmax = std::max(s.xmax, p.x);
        s.zmin = std::min(s.zmin, p.z);
        s.zmax = std::max(s.zmax, p.z);
    }
    return s;
}

bool is_let_into_worktop(const Appliance& a) { return a.kind == ApplianceKind::Hob || a.kind == ApplianceKind::Sink; }

// The worktop lies on the units' top, from `top` up to `top` + its
// thickness: an item crosses it when it reaches from below the upper face
// (an oven housing set on a unit, an oven hung within the worktop's
// thickness) to above the units' top. One standing on the upper face does not.
bool rises_through_worktop(const PlanFootprint& f, double top, double thickness) {
    return f.bottom < top + thickness - 1 && f.top > top + 1;
}

bool reaches_into(const PlanFootprint& f, double xmin, double xmax, double zmin, double zmax) {
    return f.xmin < xmax - 0.5 && xmin < f.xmax - 0.5 && f.zmin < zmax - 0.5 && zmin < f.zmax - 0.5;
}

// Whether the box reaches more than 0.5 mm into an item that rises through a
// worktop at `top`: a tall unit, a column, a free-standing appliance or the
// clearance it needs.
bool blocked_for_worktop(std::span<const PlanFootprint> items, double top, double thickness, double xmin, double xmax,
                         double zmin, double zmax) {
    if (!(xmax - xmin > 0.5 && zmax - zmin > 0.5)) return false;
    return std::any_of(items.begin(), items.end(), [&](const PlanFootprint& f) {
        return rises_through_worktop(f, top, thickness) && reaches_into(f, xmin, xmax, zmin, zmax);
    });
}

// The piece between two positions along its run, with the mitres of the
// corners it keeps.
WorktopPiece piece_stretch(const WorktopPiece& piece, double from, double to) {
    const bool ax = piece_along_x(piece.facing);
    WorktopPiece part = piece;
    (ax ? part.xmin : part.zmin) = from;
    (ax ? part.xmax : part.zmax) = to;
    std::erase_if(part.mitres, [&](const MitreCorner& m) {
        const double c = ax ? m.corner.x : m.corner.z;
        return !(c >= from - 0.5 && c <= to + 0.5);
    });
    return part;
}

// Takes out of each piece, along its run, the stretches that would lie over an
// item rising through the worktop or in the room an appliance asks for,
// however the piece came to reach them (stretched over a low appliance that
// stands against a tall one, a gap closed past a corner): the piece stops
// short of such a place, and goes on past it as a piece of its own where its
// cabinets go on (`cabinets`: the along stretches of each piece's cabinets).
// A clearance zone (`clearances`) that reaches over the piece's own cabinets,
// as a fridge's side clearance does when it stands against the row, takes
// only what lies beyond them: their tops stay covered.
void keep_pieces_clear(std::vector<WorktopPiece>& pieces,
                       std::span<const std::vector<std::pair<double, double>>> cabinets,
                       std::span<const PlanFootprint> items, std::span<const PlanFootprint> clearances,
                       double thickness) {
    std::vector<WorktopPiece> kept;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        WorktopPiece& piece = pieces[index];
        const bool ax = piece_along_x(piece.facing);
        std::vector<std::pair<double, double>> taken;
        const auto reached = [&](const PlanFootprint& f) {
            return rises_through_worktop(f, piece.top, thickness) &&
                   reaches_into(f, piece.xmin, piece.xmax, piece.zmin, piece.zmax);
        };
        for (const PlanFootprint& f : items) {
            if (reached(f)) taken.emplace_back(ax ? f.xmin : f.zmin, ax ? f.xmax : f.zmax);
        }
        std::vector<std::pair<double, double>> spans = cabinets[index];
        std::sort(spans.begin(), spans.end());
        for (const PlanFootprint& f : clearances) {
            if (!reached(f)) continue;
            double lo = ax ? f.xmin : f.zmin;
            const double hi = ax ? f.xmax : f.zmax;
            for (const auto& [start, stop] : spans) {
                if (!(stop > lo)) continue;
                if (!(start < hi)) break;
                if (start > lo) taken.emplace_back(lo, start);
                lo = std::max(lo, stop);
            }
            if (hi > lo) taken.emplace_back(lo, hi);
        }
        if (taken.empty()) {
            kept.push_back(std::move(piece));
            continue;
        }
        std::sort(taken.begin(), taken.end());
        const double a = ax ? piece.xmin : piece.zmin;
        const double b = ax ? piece.xmax : piece.zmax;
        double from = a;
        const auto keep_stretch = [&](double to) {
            if (!(to - from > 0.5)) return;
            // A stretch beyond the tall item with no cabinet under it is only
            // what the piece reached over appliances or a gap: it goes.
            const auto& spans = cabinets[index];
            if (std::none_of(spans.begin(), spans.end(),
                             [&](const auto& span) { return span.second > from + 0.5 && to > span.first + 0.5; }))
                return;
            WorktopPiece part = piece_stretch(piece, from, to);
            std::erase_if(part.junctions, [&](double j) { return !(j > from && j < to); });
            kept.push_back(std::move(part));
        };
        for (const auto& [lo, hi] : taken) {
            if (lo > from) keep_stretch(std::min(lo, b));
            from = std::max(from, hi);
            if (from >= b) break;
        }
        keep_stretch(b);
    }
    pieces = std::move(kept);
}

// Keeps one mitre per corner of the piece: a mitre at a corner already
// mitred replaces it, one at another corner is added.
void add_mitre(WorktopPiece& piece, const MitreCorner& mitre) {
    for (MitreCorner& m : piece.mitres) {
        if (std::fabs(m.corner.x - mitre.corner.x) <= 0.5 && std::fabs(m.corner.z - mitre.corner.z) <= 0.5) {
            m = mitre;
            return;
        }
    }
    piece.mitres.push_back(mitre);
}

Facing next_quarter_facing(const Facing& f) {
    // (0,1) → (1,0) → (0,−1) → (−1,0) → (0,1)
    return {f.dz, -f.dx};
}

}  // namespace

void order_run_segments(std::vector<std::pair<FootprintSegment, std::uint32_t>>& segments) {
    std::stable_sort(segments.begin(), segments.end(), [](const auto& a, const auto& b) {
        if (a.second != b.second) return a.second < b.second;
        return total_less(segment_along_start(a.first), segment_along_start(b.first));
    });
}

std::vector<WorktopPiece> worktop_pieces(const Project& project, double front_overhang, double end_overhang,
                                         double thickness, std::size_t& skipped_rotated) {
    // Footprint segments of the base cabinets.
    std::vector<FootprintSegment> segments;
    for (const Cabinet& c : project.cabinets) {
        if (!is_worktop_base_unit(c)) continue;
        const std::optional<Facing> facing = quarter_turn_facing(c.placement.rotation_y_deg);
        if (!facing) {
            ++skipped_rotated;
            continue;
        }
        if (!c.corner) {
            segments.push_back(cabinet_segment(c, 0, c.width, 0, c.depth, *facing));
            continue;
        }
        const double a = std::min(c.corner->depth_a, c.depth);
        const double b = std::min(c.corner->depth_b, c.width);
        segments.push_back(cabinet_segment(c, 0, c.width, 0, a, *facing));
        segments.push_back(cabinet_segment(c, 0, b, a, c.depth, next_quarter_facing(*facing)));
    }

    // Lines: same facing, tops within 0.5 mm, fronts within the depth tolerance.
    std::stable_sort(segments.begin(), segments.end(), [](const FootprintSegment& a, const FootprintSegment& b) {
        if (a.facing.dx != b.facing.dx) return a.facing.dx < b.facing.dx;
        if (a.facing.dz != b.facing.dz) return a.facing.dz < b.facing.dz;
        const double ta = std::round(2 * a.top);
        const double tb = std::round(2 * b.top);
        if (ta != tb) return total_less(ta, tb);
        return total_less(front_line_of(a.xmin, a.xmax, a.zmin, a.zmax, a.facing),
                          front_line_of(b.xmin, b.xmax, b.zmin, b.zmax, b.facing));
    });
    const double tolerance = std::clamp(project.plan_travail.tolerance_profondeur, 0.5, 50.0);
    std::vector<std::pair<FootprintSegment, std::uint32_t>> lined;
    double line_front = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const FootprintSegment& s = segments[i];
        const double front = front_line_of(s.xmin, s.xmax, s.zmin, s.zmax, s.facing);
        if (i == 0) {
            lined.emplace_back(s, 0);
            line_front = front;
            continue;
        }
        const FootprintSegment& previous = segments[i - 1];
        const bool same = s.facing == previous.facing && std::fabs(s.top - previous.top) < 0.5 &&
                          std::fabs(front - line_front) <= tolerance;
        if (!same) line_front = front;
        lined.emplace_back(s, same ? lined.back().second : lined.back().second + 1);
    }
    order_run_segments(lined);

    // Runs.
    const std::vector<LowApplianceBox> boxes = low_appliance_boxes(project.appliances);
    std::vector<std::vector<FootprintSegment>> runs;
    std::uint32_t run_line = 0;
    double run_end = 0;
    for (const auto& [s, line] : lined) {
        bool joins = false;
        if (!runs.empty() && line == run_line) {
            if (segment_along_start(s) - run_end <= 150) {
                joins = true;
            } else {
                const bool ax = piece_along_x(s.facing);
                double e = run_end;
                for (const auto& [from, to] : appliance_intervals_in_line(boxes, ax, ax ? s.zmin : s.xmin,
                                                                          ax ? s.zmax : s.xmax, s.top)) {
                    if (from <= e + 25) e = std::max(e, to);
                }
                joins = e >= segment_along_start(s) - 25;
            }
        }
        if (joins) {
            runs.back().push_back(s);
            run_end = std::max(run_end, segment_along_end(s));
        } else {
            runs.push_back({s});
            run_line = line;
            run_end = segment_along_end(s);
        }
    }

    // One piece per run. The items the run ends may reach, and that no corner
    // may cover: every footprint but those of the hobs and sinks, which are
    // let into the worktop, and the appliances' clearance zones.
    const std::vector<WallSegment> walls = room_wall_segments(project);
    std::vector<PlanFootprint> footprints = plan_footprints(project);
    std::vector<PlanFootprint> obstacles;
    for (std::size_t i = 0; i < footprints.size(); ++i) {
        const std::size_t appliance = i - project.cabinets.size();
        if (i >= project.cabinets.size() && appliance < project.appliances.size() &&
            is_let_into_worktop(project.appliances[appliance]))
            continue;
        obstacles.push_back(footprints[i]);
    }
    // The room the appliances ask for, above them too (a range's hob needs
    // the space over it): a run end stretched to it stops where it starts.
    const std::size_t first_clearance = obstacles.size();
    for (const Appliance& a : project.appliances) {
        if (is_let_into_worktop(a)) continue;
        for (const PlanFootprint& zone : clearance_footprints(a)) {
            footprints.push_back(zone);
            obstacles.push_back(zone);
        }
    }
    // Each run's span along it and across: a run end stretched to an item
    // close by, or overhanging, stops where another run facing the same way
    // and standing in its way begins (halfway across a gap between them),
    // which has a worktop of its own.
    struct RunLine {
        Facing facing;
        double start = INFINITY, end = -INFINITY, across_min = INFINITY, across_max = -INFINITY;
    };
    std::vector<RunLine> run_lines;
    for (const std::vector<FootprintSegment>& members : runs) {
        const Facing facing = members.front().facing;
        const bool ax = piece_along_x(facing);
        RunLine line{facing};
        for (const FootprintSegment& m : members) {
            line.start = std::min(line.start, segment_along_start(m));
            line.end = std::max(line.end, segment_along_end(m));
            line.across_min = std::min(line.across_min, ax ? m.zmin : m.xmin);
            line.across_max = std::max(line.across_max, ax ? m.zmax : m.xmax);
        }
        run_lines.push_back(line);
    }
    std::vector<WorktopPiece> pieces;
    std::vector<std::vector<std::pair<double, double>>> cabinet_spans;
    for (const std::vector<FootprintSegment>& members : runs) {
        const RunLine& own = run_lines[static_cast<std::size_t>(&members - runs.data())];
        const FootprintSegment& first = members.front();
        const bool ax = piece_along_x(first.facing);
        std::vector<std::pair<double, double>>& spans = cabinet_spans.emplace_back();
        for (const FootprintSegment& m : members) spans.emplace_back(segment_along_start(m), segment_along_end(m));
        WorktopPiece piece;
        piece.facing = first.facing;
        piece.top = first.top;
        piece.xmin = piece.zmin = INFINITY;
        piece.xmax = piece.zmax = -INFINITY;
        for (std::size_t i = 0; i < members.size(); ++i) {
            const FootprintSegment& m = members[i];
            piece.xmin = std::min(piece.xmin, m.xmin);
            piece.xmax = std::max(piece.xmax, m.xmax);
            piece.zmin = std::min(piece.zmin, m.zmin);
            piece.zmax = std::max(piece.zmax, m.zmax);
            if (i > 0) piece.junctions.push_back(segment_along_start(m));
            if (i + 1 < members.size()) piece.junctions.push_back(segment_along_end(m));
        }
        double s = ax ? piece.xmin : piece.zmin;
        double e = ax ? piece.xmax : piece.zmax;
        const double former_start = s;
        const double former_end = e;
        stretch_over_low_appliances(appliance_intervals_in_line(boxes, ax, ax ? first.zmin : first.xmin,
                                                                ax ? first.zmax : first.xmax, first.top),
                                    s, e);
        if (std::fabs(s - former_start) > 0.5) piece.junctions.push_back(former_start);
        if (std::fabs(e - former_end) > 0.5) piece.junctions.push_back(former_end);

        double& front = piece.facing.dx == 1    ? piece.xmax
                        : piece.facing.dx == -1 ? piece.xmin
                        : piece.facing.dz == 1  ? piece.zmax
                                                : piece.zmin;
        front += faces_plus(piece.facing) ? front_overhang : -front_overhang;

        CabinetRun probe;
        probe.facing = piece.facing;
        probe.along_start = s;
        probe.along_end = e;
        probe.across_min = ax ? piece.zmin : piece.xmin;
        probe.across_max = ax ? piece.zmax : piece.xmax;
        probe.bottom = piece.top;
        probe.top = piece.top;
        const double gap_start = run_end_gap(probe, RunSide::Start, walls, footprints);
        const double gap_end = run_end_gap(probe, RunSide::End, walls, footprints);
        double from = std::min(s - end_overhang, s - gap_start);
        double to = std::max(e + end_overhang, e + gap_end);
        for (const RunLine& beside : run_lines) {
            const bool in_the_way =
                std::min(beside.across_max, own.across_max) - std::max(beside.across_min, own.across_min) > 1;
            if (&beside == &own || !(beside.facing == own.facing) || !in_the_way) continue;
            // From the run's own cabinets: a low appliance between the two
            // runs, which each would stretch over, is shared at its middle.
            if (beside.start >= former_end - 1) {
                to = std::min(to, std::max((former_end + beside.start) / 2, former_end));
            }
            if (beside.end <= former_start + 1) {
                from = std::max(from, std::min((former_start + beside.end) / 2, former_start));
            }
        }
        (ax ? piece.xmin : piece.zmin) = from;
        (ax ? piece.xmax : piece.zmax) = to;
        pieces.push_back(std::move(piece));
    }

    // Corners where a piece along X meets a piece along Z. A corner whose
    // shaping would lay the worktop over an item standing there (a column, a
    // tall unit, an appliance or its clearance) is left as the runs end.
    const JonctionPlan joint = project.plan_travail.jonction;
    const auto blocked = [&](double top, double xmin, double xmax, double zmin, double zmax) {
        return blocked_for_worktop(obstacles, top, thickness, xmin, xmax, zmin, zmax);
    };
    // Whether widening [from, to] to [lo, hi] on one axis, over the other
    // axis' range [a, b], covers an item.
    const auto widening_blocked = [&](double top, bool along_x, double from, double to, double lo, double hi, double a,
                                      double b) {
        const auto part = [&](double s, double e) {
            return along_x ? blocked(top, s, e, a, b) : blocked(top, a, b, s, e);
        };
        return part(lo, std::min(from, hi)) || part(std::max(to, lo), hi);
    };
    for (WorktopPiece& p : pieces) {
        if (!piece_along_x(p.facing)) continue;
        for (WorktopPiece& q : pieces) {
            if (piece_along_x(q.facing)) continue;
            if (!(std::fabs(p.top - q.top) <= 0.5)) continue;
            if (!(p.xmax + 25 >= q.xmin && q.xmax >= p.xmin - 25 && p.zmax + 25 >= q.zmin && q.zmax >= p.zmin - 25))
                continue;
            const double q_front_x = q.facing.dx == 1 ? q.xmax : q.xmin;
            const double q_back_x = q.facing.dx == 1 ? q.xmin : q.xmax;
            const double p_front_z = p.facing.dz == -1 ? p.zmin : p.zmax;
            const double p_back_z = p.facing.dz == -1 ? p.zmax : p.zmin;
            const double p_xmin = std::min(p.xmin, q.xmin);
            const double p_xmax = std::max(p.xmax, q.xmax);
            const double q_zmin = std::min(q.zmin, p.zmin);
            const double q_zmax = std::max(q.zmax, p.zmax);
            const bool p_widening_blocked =
                widening_blocked(p.top, true, p.xmin, p.xmax, p_xmin, p_xmax, p.zmin, p.zmax);
            const bool q_widening_blocked =
                widening_blocked(q.top, false, q.zmin, q.zmax, q_zmin, q_zmax, q.xmin, q.xmax);
            // Equal lengths let the piece along X through; a turned cabinet's extent
            // carries the rounding of its sine and cosine, hence the micron.
            const bool p_through = p.xmax - p.xmin >= q.zmax - q.zmin - 1e-6;
            // The piece that does not run through is cut back on the side where
            // it lies, whichever way the fronts face.
            const auto cut_q = [&] {
                if ((q.zmin + q.zmax) / 2 > (p.zmin + p.zmax) / 2) {
                    q.zmin = std::max(q.zmin, p.zmax);
                } else {
                    q.zmax = std::min(q.zmax, p.zmin);
                }
            };
            const auto cut_p = [&] {
                if ((q.xmin + q.xmax) / 2 < (p.xmin + p.xmax) / 2) {
                    p.xmin = std::max(p.xmin, q.xmax);
                } else {
                    p.xmax = std::min(p.xmax, q.xmin);
                }
            };
            if ((joint == JonctionPlan::Onglet && (p_widening_blocked || q_widening_blocked)) ||
                (joint != JonctionPlan::Onglet && (p_through ? p_widening_blocked : q_widening_blocked))) {
                // The runs end at what stands in the corner; where their ends
                // still overlap, one is cut back, the one that keeps a length.
                if (!(p.xmin < q.xmax - 0.5 && q.xmin < p.xmax - 0.5 && p.zmin < q.zmax - 0.5 && q.zmin < p.zmax - 0.5))
                    continue;
                const WorktopPiece p_before = p;
                const WorktopPiece q_before = q;
                if (p_through) {
                    cut_q();
                } else {
                    cut_p();
                }
                if (!(p_through ? q.zmax - q.zmin > 0.5 : p.xmax - p.xmin > 0.5)) {
                    p = p_before;
                    q = q_before;
                    if (p_through) {
                        cut_p();
                    } else {
                        cut_q();
                    }
                }
                continue;
            }
            if (joint == JonctionPlan::Onglet) {
                p.xmin = p_xmin;
                p.xmax = p_xmax;
                q.zmin = q_zmin;
                q.zmax = q_zmax;
                // Both end on the diagonal from the outer corner, at the other
                // piece's back: an end overhang there would leave the box past
                // that corner, and the mitre would not cut it. Never short of
                // the piece's own cabinets, though (a run standing off the
                // wall): their tops stay covered.
                const auto pull_in = [](double& end, double to, bool at_min,
                                        const std::vector<std::pair<double, double>>& spans) {
                    for (const auto& [start, stop] : spans) to = at_min ? std::min(to, start) : std::max(to, stop);
                    end = at_min ? std::max(end, to) : std::min(end, to);
                };
                const bool q_at_p_min = q_back_x < (p.xmin + p.xmax) / 2;
                const bool p_at_q_min = p_back_z < (q.zmin + q.zmax) / 2;
                pull_in(q_at_p_min ? p.xmin : p.xmax, q_back_x, q_at_p_min,
                        cabinet_spans[static_cast<std::size_t>(&p - pieces.data())]);
                pull_in(p_at_q_min ? q.zmin : q.zmax, p_back_z, p_at_q_min,
                        cabinet_spans[static_cast<std::size_t>(&q - pieces.data())]);
                add_mitre(p, {{q_back_x, p_front_z}, {q_front_x, p_front_z}});
                add_mitre(q, {{q_front_x, p_back_z}, {q_front_x, p_front_z}});
            } else if (p_through) {
                p.xmin = p_xmin;
                p.xmax = p_xmax;
                cut_q();
            } else {
                q.zmin = q_zmin;
                q.zmax = q_zmax;
                cut_p();
            }
        }
    }
    const std::span<const PlanFootprint> all_obstacles(obstacles);
    keep_pieces_clear(pieces, cabinet_spans, all_obstacles.first(first_clearance),
                      all_obstacles.subspan(first_clearance), thickness);
    // A short run lying wholly within the depth of the run that passes its
    // corner is covered by that run: nothing of it is left to lay.
    std::erase_if(pieces, [](const WorktopPiece& p) { return !(p.xmax - p.xmin > 0.5 && p.zmax - p.zmin > 0.5); });
    return pieces;
}

namespace {

struct JointZone {
    double xmin, xmax, zmin, zmax;
};

// The pieces are parts of the project, named as the window names them, also
// when an assistant's call or a script in another language makes them; the
// messages speak the caller's language.
std::string worktop_name(std::string_view text) { return std::string(translate(text, interface_language())); }

double distance_to_plan_box(double x, double z, double xmin, double xmax, double zmin, double zmax) {
    const double dx = std::max({xmin - x, 0.0, x - xmax});
    const double dz = std::max({zmin - z, 0.0, z - zmax});
    return std::hypot(dx, dz);
}

// Cuts one piece at sheet length; returns its joints and marks those off the
// cabinet junctions. Adds the message of a piece that cannot be cut.
std::vector<double> cut_piece_at_sheet_length(const WorktopPiece& piece, double sheet, std::span<const JointZone> zones,
                              std::vector<double>& off_junctions, std::vector<std::string>& messages) {
    const bool ax = piece_along_x(piece.facing);
    const double a = ax ? piece.xmin : piece.zmin;
    const double b = ax ? piece.xmax : piece.zmax;
    const double across_min = ax ? piece.zmin : piece.xmin;
    const double across_max = ax ? piece.zmax : piece.xmax;
    const auto blocked = [&](double p) {
        return std::any_of(zones.begin(), zones.end(), [&](const JointZone& z) {
            const double lo = ax ? z.xmin : z.zmin;
            const double hi = ax ? z.xmax : z.zmax;
            const double c0 = ax ? z.zmin : z.xmin;
            const double c1 = ax ? z.zmax : z.xmax;
            return lo - 20 < p && p < hi + 20 && c1 > across_min && across_max > c0;
        });
    };
    std::vector<double> joints;
    double t = a;
    while (b - t > sheet + 0.5) {
        const double k = std::max(2.0, std::ceil((b - t) / (sheet + 0.5)));
        const double ideal = t + (b - t) / k;
        const double m = t + 300;
        std::optional<double> joint;
        for (const double p : piece.junctions) {
            if (!(p > m && p - t <= sheet + 0.5 && b - p > 0.5 && b - p <= (k - 1) * sheet + 0.5 && !blocked(p)))
                continue;
            if (!joint || std::fabs(p - ideal) < std::fabs(*joint - ideal)) joint = p;
        }
        if (!joint) {
            for (const double p : piece.junctions) {
                if (!(p > m && b - p > 0.5 && p - t <= sheet + 0.5 && !blocked(p))) continue;
                if (!joint || p >= *joint) joint = p;
            }
        }
        if (!joint) {
            const double last = std::floor(std::min(t + sheet, b - 300));
            const double c = std::min(std::floor(ideal), last);
            if (std::isfinite(last) && std::isfinite(c)) {
                for (double d = 0;; d += 10) {
                    if (c - d <= m && c + d > last) break;
                    if (c - d > m && c - d <= last && !blocked(c - d)) {
                        joint = c - d;
                        break;
                    }
                    if (d > 0 && c + d > m && c + d <= last && !blocked(c + d)) {
                        joint = c + d;
                        break;
                    }
                }
            }
            if (!joint) {
                messages.push_back(fill_placeholders(
                    translate("Plan de travail de {} mm : plus long qu'un panneau de {} mm et aucune jonction entre "
                              "deux caissons ne convient (lave-vaisselle ou découpe au-dessus). Ajoutez un joint à la "
                              "main ou choisissez un panneau plus long.",
                              current_language()),
                    {format_rounded_length(b - a), format_number(sheet)}));
                break;
            }
            off_junctions.push_back(*joint);
        }
        if (!(*joint > t)) break;
        joints.push_back(*joint);
        t = *joint;
    }
    return joints;
}

}  // namespace

WorktopOutcome generate_worktops(Project& project, std::string_view material, double front_overhang,
                                 double end_overhang) {
    WorktopOutcome outcome;
    const PanelMaterial* board = nullptr;
    for (const PanelMaterial& p : project.library.panels) {
        if (p.name == material) {
            board = &p;
            break;
        }
    }
    const double thickness = board ? board->thickness : 38;
    const std::uint64_t signature = worktop_signature(project.cabinets, project.appliances);
    std::erase_if(project.panels, [](const SimplePanel& p) { return p.auto_signature != 0; });

    const std::vector<WorktopPiece> uncut = worktop_pieces(project, front_overhang, end_overhang, thickness, outcome.skipped_rotated);

    // Places where no joint may fall: low appliances, then hob and sink cut-outs widened along X.
    std::vector<JointZone> zones;
    for (const LowApplianceBox& b : low_appliance_boxes(project.appliances)) zones.push_back({b.xmin, b.xmax, b.zmin, b.zmax});
    for (const Appliance& a : project.appliances) {
        if ((a.kind != ApplianceKind::Hob && a.kind != ApplianceKind::Sink) || !a.cutout) continue;
        const auto [cw, cd] = *a.cutout;
        const PlanFrame f = PlanFrame::of(a.position.x, a.position.z, a.rotation_y_deg);
        JointZone z{INFINITY, -INFINITY, INFINITY, -INFINITY};
        for (const auto& [u, w] : {std::pair{(a.width - cw) / 2, (a.depth - cd) / 2}, {(a.width + cw) / 2, (a.depth - cd) / 2},
                                   {(a.width + cw) / 2, (a.depth + cd) / 2}, {(a.width - cw) / 2, (a.depth + cd) / 2}}) {
            const PlanPoint p = f.to_plan(u, w);
            z.xmin = std::min(z.xmin, p.x);
            z.xmax = std::max(z.xmax, p.x);
            z.zmin = std::min(z.zmin, p.z);
            z.zmax = std::max(z.zmax, p.z);
        }
        z.xmin -= 80;
        z.xmax += 80;
        zones.push_back(z);
    }

    double sheet = project.plan_travail.longueur_panneau;
    if (const std::optional<double> usable = usable_sheet_length(project, material)) sheet = std::min(sheet, *usable);

    // Cutting, with a message per joint.
    std::vector<WorktopPiece> pieces;
    for (const WorktopPiece& piece : uncut) {
        std::vector<double> off_junctions;
        const std::vector<double> joints = cut_piece_at_sheet_length(piece, sheet, zones, off_junctions, outcome.messages);
        const bool ax = piece_along_x(piece.facing);
        const double a = ax ? piece.xmin : piece.zmin;
        const double b = ax ? piece.xmax : piece.zmax;
        for (const double j : joints) {
            const bool off = std::find(off_junctions.begin(), off_junctions.end(), j) != off_junctions.end();
            const std::string_view text =
                off ? "Plan de travail de {} mm plus long qu'un panneau de {} mm : joint placé à {} mm, hors d'une "
                      "jonction de caissons (découpe ou appareil au-dessus) : prévoir un tasseau sous le joint."
                    : "Plan de travail de {} mm plus long qu'un panneau de {} mm : joint placé à {} mm, sur un caisson.";
            outcome.messages.push_back(fill_placeholders(
                translate(text, current_language()),
                {format_rounded_length(b - a), format_number(sheet), format_rounded_length(j - a)}));
        }
        double from = a;
        for (std::size_t i = 0; i <= joints.size(); ++i) {
            const double to = i < joints.size() ? joints[i] : b;
            pieces.push_back(piece_stretch(piece, from, to));
            from = to;
        }
    }

    // Surroundings that leave a piece end without a band.
    const std::vector<WallSegment> walls = room_wall_segments(project);
    std::vector<JointZone> tall;
    for (const Cabinet& c : project.cabinets) {
        const double y = c.placement.position.y;
        const bool diagonal = c.corner && c.corner->diagonal;
        if (!(y < 300 && (y + c.height > 1200 || diagonal))) continue;
        const auto b = rotated_box(c.placement.position.x, c.placement.position.z, c.placement.rotation_y_deg, c.width,
                                   c.depth);
        tall.push_back({b[0], b[1], b[2], b[3]});
    }

    std::optional<std::string> band;
    if (project.plan_travail.chants_auto && board) {
        if (const std::optional<EdgeMaterial> match = nearest_material_by_colour(project.library.edges, *board))
            band = match->name;
    }
    const std::string single_name = worktop_name("Plan de travail");
    const std::string numbered_name = worktop_name("Plan de travail {}");
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const WorktopPiece& p = pieces[i];
        const std::string name =
            pieces.size() == 1 ? single_name : fill_placeholders(numbered_name, {std::to_string(i + 1)});
        SimplePanel panel = new_simple_panel(next_item_id(project), name, material, p.xmax - p.xmin, p.zmax - p.zmin,
                                             thickness, Orientation::HorizontalX);
        panel.position = {p.xmin, p.top, p.zmin};
        panel.auto_signature = signature;
        if (!p.mitres.empty()) {
            std::vector<std::pair<double, double>> corners = {
                {0, 0}, {p.xmax - p.xmin, 0}, {p.xmax - p.xmin, p.zmax - p.zmin}, {0, p.zmax - p.zmin}};
            for (auto& [x, z] : corners) {
                for (const MitreCorner& m : p.mitres) {
                    if (std::fabs(p.xmin + x - m.corner.x) <= 0.5 && std::fabs(p.zmin + z - m.corner.z) <= 0.5) {
                        x = m.target.x - p.xmin;
                        z = m.target.z - p.zmin;
                        break;
                    }
                }
            }
            // A mitre may move a corner onto its neighbour (a piece no longer
            // than the other run is deep): the piece is then a triangle.
            std::vector<std::pair<double, double>> points;
            for (const auto& [x, z] : corners) {
                const auto same = [&](const std::pair<double, double>& q) {
                    return std::fabs(q.first - x) <= 1e-6 && std::fabs(q.second - z) <= 1e-6;
                };
                if (points.empty() || !same(points.back())) points.emplace_back(x, z);
            }
            while (points.size() > 1 && std::fabs(points.back().first - points.front().first) <= 1e-6 &&
                   std::fabs(points.back().second - points.front().second) <= 1e-6)
                points.pop_back();
            panel.shape.value = PanelShape::Polygon{std::move(points)};
        }
        if (band) {
            // Sides of the flat panel: haut x max, bas x min, gauche z min, droite z max.
            if (p.facing.dx == 1) panel.edges.haut = band;
            if (p.facing.dx == -1) panel.edges.bas = band;
            if (p.facing.dz == -1) panel.edges.gauche = band;
            if (p.facing.dz == 1) panel.edges.droite = band;
            const auto free_end = [&](double x0, double z0, double x1, double z1) {
                const double mx = (x0 + x1) / 2;
                const double mz = (z0 + z1) / 2;
                for (std::size_t j = 0; j < pieces.size(); ++j) {
                    const WorktopPiece& o = pieces[j];
                    if (j != i && distance_to_plan_box(mx, mz, o.xmin, o.xmax, o.zmin, o.zmax) <= 1) return false;
                }
                for (const WallSegment& w : walls) {
                    if (distance_to_wall(mx, mz, w) < 5) return false;
                }
                for (const JointZone& t : tall) {
                    if (distance_to_plan_box(mx, mz, t.xmin, t.xmax, t.zmin, t.zmax) <= 5) return false;
                }
                for (const MitreCorner& m : p.mitres) {
                    for (const auto& [x, z] : {std::pair{x0, z0}, std::pair{x1, z1}}) {
                        if (std::fabs(x - m.corner.x) <= 0.5 && std::fabs(z - m.corner.z) <= 0.5) return false;
                    }
                }
                return true;
            };
            if (piece_along_x(p.facing)) {
                if (free_end(p.xmin, p.zmin, p.xmin, p.zmax)) panel.edges.bas = band;
                if (free_end(p.xmax, p.zmin, p.xmax, p.zmax)) panel.edges.haut = band;
            } else {
                if (free_end(p.xmin, p.zmin, p.xmax, p.zmin)) panel.edges.gauche = band;
                if (free_end(p.xmin, p.zmax, p.xmax, p.zmax)) panel.edges.droite = band;
            }
        }
        project.panels.push_back(std::move(panel));
        ++outcome.pieces;
    }

    std::vector<PlacedOutline> laid;
    for (const SimplePanel& panel : project.panels) {
        if (panel.auto_signature == 0) continue;
        if (std::optional<std::vector<PlanPoint>> outline = panel_plan_outline(panel))
            laid.push_back({panel.position.y, std::move(*outline)});
    }
    std::erase_if(project.panels,
                  [&](const SimplePanel& panel) { return !keep_uncovered_panel(panel, laid, outcome.replaced); });

    project.plan_travail.debord_avant = front_overhang;
    project.plan_travail.debord_cotes = end_overhang;
    return outcome;
}

}  // namespace vq
