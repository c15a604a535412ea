/*
 * Generates the finishing parts of the cabinet runs and keeps the project's copies up to date.
 * `regenerate_finitions` first stretches worktop pieces to the wall or tall item near a base run's
 * end, then has `compute_finition_parts` work out the parts from that state, and swaps them in
 * when they differ from those held. The computation goes run by run: the two ends first, then
 * cornices and light rails, which need to know which ends got a panel, then the backsplash. Much
 * of it is written in run coordinates, along, across and height, which are mapped to x and z
 * according to the way the run faces.
 */
#include "finishing/finition_parts.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>

#include "finishing/appliance_zones.h"
#include "finishing/layout_helpers.h"
#include "finishing/overlap.h"
#include "finishing/run_pieces.h"
#include "finishing/runs.h"
#include "finishing/worktop_materials.h"
#include "format/language.h"
#include "format/number.h"
#include "geom/plan_frame.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "model/item_ids.h"

namespace vq {

namespace {

// Indexed by the numeric value of `SorteFinition`, so the order must follow the enumeration. The
// French words also serve as translation keys and as the base for recognising names made in
// another language.
constexpr std::string_view finition_kind_names[sorte_finition_count] = {"Fileur",    "Joue de finition", "Corniche",
                                                               "Cache-lumière", "Crédence",     "Plinthe de retour"};

// Parts are named in the interface language, as plinths and worktops are,
// whatever language the assistant's call that generates them answers in.
std::string finition_kind_name(SorteFinition kind) {
    return std::string(translate(finition_kind_names[static_cast<int>(kind)], interface_language()));
}

// The first panel of that name counts. None is left to the callers, which fall back on thicknesses
// of their own.
std::optional<double> panel_thickness_of(const Project& project, std::string_view name) {
    for (const PanelMaterial& p : project.library.panels) {
        if (p.name == name) return p.thickness;
    }
    return std::nullopt;
}

// Null when the run names a cabinet the project does not hold; the callers go on without it.
const Cabinet* run_cabinet_by_id(const Project& project, std::uint32_t id) {
    for (const Cabinet& c : project.cabinets) {
        if (c.id == id) return &c;
    }
    return nullptr;
}

// An absent band leaves the four edges bare.
EdgeBands bands_all_round(const std::optional<std::string>& band) { return {band, band, band, band}; }

// The cabinet's height at a plan point, its sloping top included.
double cabinet_height_at(const Cabinet& c, PlanPoint point) {
    const auto* slope = std::get_if<Roof::Slope>(&c.roof.value);
    if (!slope) return c.height;
    const PlanFrame frame = PlanFrame::of(c.placement.position.x, c.placement.position.z, c.placement.rotation_y_deg);
    const PlanPoint local = frame.to_local(point);
    const bool fronts = c.corner ? c.corner->doors : tree_has_front(c.root);
    // With fronts, present or reserved, the front recess is taken off the depth, so a slope
    // running from back to front is measured over the remaining depth.
    const double dc = fronts || c.reserve_front ? c.depth - c.front_recess : c.depth;
    // A point outside the cabinet takes the height of the nearest edge. That matters for points
    // lying on or just past its side or front.
    const double u = std::clamp(local.x, 0.0, std::max(c.width, 0.0));
    const double v = std::clamp(local.z, 0.0, std::max(dc, 0.0));
    double s = 0;
    // `s` goes from 0 at the low side to 1 at the high side. Low on the left at 2000, 2400 high
    // and 800 wide: at 200 from the left `s` is 0.25 and the height 2100.
    switch (slope->low) {
        case RoofLowSide::Left: s = u / c.width; break;
        case RoofLowSide::Right: s = 1 - u / c.width; break;
        case RoofLowSide::Back: s = v / dc; break;
        case RoofLowSide::Front: s = 1 - v / dc; break;
    }
    // A width or depth of 0 divides to infinity or to no number at all; the low height is then
    // used.
    if (!std::isfinite(s)) s = 0;
    s = std::clamp(s, 0.0, 1.0);
    return slope->low_height + (c.height - slope->low_height) * s;
}

// The cabinet's top where an end of the run meets it, at the given across
// positions, its sloping top included: the lowest and the highest of them.
struct TopsAtEnd {
    // Starts inside out so that the first height sets both.
    double lowest = INFINITY, highest = -INFINITY;
};

TopsAtEnd cabinet_tops_at_end(const Cabinet& c, bool along_x, double along, std::initializer_list<double> across) {
    TopsAtEnd tops;
    for (const double a : across) {
        const PlanPoint point = along_x ? PlanPoint{along, a} : PlanPoint{a, along};
        // Measured from the floor like the run's heights, hence the cabinet's own elevation added.
        const double top = c.placement.position.y + cabinet_height_at(c, point);
        tops.lowest = std::min(tops.lowest, top);
        tops.highest = std::max(tops.highest, top);
    }
    return tops;
}

// A stretch of a run whose cabinets share one flat top: a cornice rests on it.
struct FlatTopStretch {
    // Heights and positions are absolute; the two flags tell whether the cornice may run on over
    // an end panel.
    double along_start, along_end, across_min, across_max, top;
    bool first_member, last_member;  // it holds the run's start or end cabinet
};

// The run's cabinets grouped, in order along it, into stretches of one flat
// top. A sloping top carries no cornice, and a lower cabinet carries its own
// at its own height, so that no cornice stands over nothing.
std::vector<FlatTopStretch> flat_top_stretches(const Project& project, const CabinetRun& run) {
    // A run that faces along z stretches along x, and the other way round.
    const bool ax = run.facing.dx == 0;
    struct Member {
        double along_start, along_end, across_min, across_max, top;
        bool flat;
    };
    std::vector<Member> members;
    for (const std::uint32_t id : run.cabinet_ids) {
        const Cabinet* found = run_cabinet_by_id(project, id);
        if (!found) continue;
        const Cabinet& c = *found;
        // The box gives its x bounds first and its z bounds after; which pair is along the run
        // depends on the facing.
        const auto box = rotated_box(c.placement.position.x, c.placement.position.z, c.placement.rotation_y_deg, c.width,
                                     c.depth);
        const auto* slope = std::get_if<Roof::Slope>(&c.roof.value);
        // A slope that drops by half a millimetre or less counts as flat.
        const bool flat = !slope || std::fabs(slope->low_height - c.height) <= 0.5;
        members.push_back({ax ? box[0] : box[2], ax ? box[1] : box[3], ax ? box[2] : box[0], ax ? box[3] : box[1],
                           c.placement.position.y + c.height, flat});
    }
    // The flags and the grouping below rely on this order, not on the order of the ids in the run.
    // Cabinets starting at the same place keep theirs.
    std::stable_sort(members.begin(), members.end(),
                     [](const Member& a, const Member& b) { return total_less(a.along_start, b.along_start); });
    std::vector<FlatTopStretch> stretches;
    bool open = false;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const Member& m = members[i];
        const bool first = i == 0;
        const bool last = i + 1 == members.size();
        // A sloping cabinet closes the stretch, so flat neighbours on either side of it get
        // separate cornices. When it stands at an end of the run, no stretch carries that end's
        // flag.
        if (!m.flat) {
            open = false;
            continue;
        }
        // Compared with the top the stretch began with, so small steps do not add up: tops at
        // 2000, 2000.4 and 2000.8 make a stretch of two and then a new one.
        if (open && std::fabs(m.top - stretches.back().top) <= 0.5) {
            FlatTopStretch& s = stretches.back();
            s.along_end = std::max(s.along_end, m.along_end);
            s.across_min = std::min(s.across_min, m.across_min);
            s.across_max = std::max(s.across_max, m.across_max);
            // Refreshed with each cabinet that joins, since the stretch may grow up to the run's
            // last one.
            s.last_member = last;
            continue;
        }
        stretches.push_back({m.along_start, m.along_end, m.across_min, m.across_max, m.top, first, last});
        open = true;
    }
    return stretches;
}

// Two runs whose ends face each other across one gap each call for a filler
// there: the gap takes one, as high as both asked for. True when the filler
// of [a0, a1] × [c0, c1] × [y0, y1] met one already made and widened it.
bool widen_filler_in_place(std::vector<SimplePanel>& parts, bool along_x, double a0, double a1, double c0, double c1,
                           double y0, double y1) {
    const Orientation orientation = along_x ? Orientation::FrontY : Orientation::SideY;
    const auto overlaps = [](double lo, double hi, double other_lo, double other_hi) {
        // More than a millimetre must be shared on each of the three axes, so fillers that merely
        // touch stay apart.
        return std::min(hi, other_hi) - std::max(lo, other_lo) > 1;
    };
    for (SimplePanel& p : parts) {
        if (!p.finition || p.finition->sorte != SorteFinition::Fileur || p.orientation != orientation) continue;
        // A reference into the panel's position: writing to it moves the panel. For these upright
        // panels the width lies along the run and the length is the height.
        double& along = along_x ? p.position.x : p.position.z;
        const double across = along_x ? p.position.z : p.position.x;
        if (!overlaps(along, along + p.width, a0, a1) || !overlaps(across, across + p.thickness, c0, c1) ||
            !overlaps(p.position.y, p.position.y + p.length, y0, y1))
            continue;
        // Both far ends are taken before the start and the base move, as they are computed from
        // them. A filler from 1000 to 1040 meeting one from 990 to 1030 becomes 990 to 1040, 50
        // wide.
        const double along_end = std::max(along + p.width, a1);
        const double top = std::max(p.position.y + p.length, y1);
        along = std::min(along, a0);
        p.width = along_end - along;
        p.position.y = std::min(p.position.y, y0);
        p.length = top - p.position.y;
        return true;
    }
    return false;
}

// Builds parts in run coordinates: along, across and height intervals.
struct RunPartBuilder {
    // Holds references to the run and to the list of parts, so it must not outlive either. `ax` is
    // initialised from `run`, which therefore has to be declared before it.
    const CabinetRun& run;
    std::vector<SimplePanel>& parts;
    bool ax = run.facing.dx == 0;

    PlanPoint plan(double along, double across) const { return ax ? PlanPoint{along, across} : PlanPoint{across, along}; }
    Orientation along_orientation() const { return ax ? Orientation::FrontY : Orientation::SideY; }
    Orientation across_orientation() const { return ax ? Orientation::SideY : Orientation::FrontY; }

    // Takes the bounds as low and high values on each axis. Swapping along and across keeps lows
    // low, so `lo` and `hi` stay opposite corners in the plan.
    void push(SorteFinition kind, const std::string& material, Orientation orientation, double a0, double a1,
              double c0, double c1, double y0, double y1, double thickness, const EdgeBands& edges,
              const Finition& finition) const {
        const PlanPoint lo = plan(a0, c0);
        const PlanPoint hi = plan(a1, c1);
        push_finishing_part(parts, kind, finition_kind_name(kind), material, orientation, {lo.x, y0, lo.z}, {hi.x, y1, hi.z},
                            thickness, edges, finition);
    }
};

// The box a generated part takes: its plan corners and its heights.
PlanBox finishing_part_box(const SimplePanel& p) {
    // The position is the lowest corner; the orientation tells which of length, width and
    // thickness extends along which axis. A new orientation needs its own case here, or its box
    // would have no volume.
    const V3& o = p.position;
    double x1 = o.x, y1 = o.y, z1 = o.z;
    switch (p.orientation) {
        case Orientation::HorizontalX: x1 += p.length, z1 += p.width, y1 += p.thickness; break;
        case Orientation::HorizontalZ: x1 += p.width, z1 += p.length, y1 += p.thickness; break;
        case Orientation::FrontY: x1 += p.width, z1 += p.thickness, y1 += p.length; break;
        case Orientation::SideY: x1 += p.thickness, z1 += p.width, y1 += p.length; break;
    }
    return {{PlanPoint{o.x, o.z}, PlanPoint{x1, o.z}, PlanPoint{x1, z1}, PlanPoint{o.x, z1}}, o.y, y1};
}

// Whether the part stands in an appliance or in the room one asks for, by
// more than a millimetre, as the design check sees it.
bool in_appliance_space(const SimplePanel& part, std::span<const Appliance> appliances) {
    const PlanBox box = finishing_part_box(part);
    const auto meets = [&](const PlanBox& other) {
        // Heights first, as a cheap test before the outlines are compared. Sharing a millimetre or
        // less in height is not a meeting.
        return box.top - 1 > other.bottom && other.top - 1 > box.bottom &&
               footprints_overlap(box.corners, other.corners, 1.0);
    };
    return std::any_of(appliances.begin(), appliances.end(), [&](const Appliance& a) {
        // The reduced body is tested, not the appliance's full box, so a part may stand beside a
        // sink's bowl within the appliance's outline unless a clearance covers that place.
        if (meets(appliance_body_footprint(a))) return true;
        const std::vector<ClearanceZone> zones = appliance_clearance_zones(a);
        return std::any_of(zones.begin(), zones.end(), [&](const ClearanceZone& z) { return meets(z.box); });
    });
}

std::string notice_length_text(double v) {
    // At most two decimals: 120.004 reads 120, 149.5 reads 149.5.
    double r = std::round(v * 100) / 100;
    if (r == 0) r = 0;
    std::string text;
    if (r == std::round(r)) {
        text = std::to_string(static_cast<long long>(r));
    } else {
        char buffer[64];
        // Whole numbers were handled above, so a decimal other than 0 remains and stripping the
        // zeros stops before the decimal point.
        std::snprintf(buffer, sizeof buffer, "%.2f", r);
        text = buffer;
        while (text.back() == '0') text.pop_back();
    }
    return localise_number_text(text);
}

}  // namespace

// Leaves the project untouched and gives the parts no id; `regenerate_finitions` does that when it
// takes them in. Parts come in the order of the runs, which also settles their numbering.
FinitionParts compute_finition_parts(const Project& project) {
    const ReglagesFinitions& settings = project.finitions;
    FinitionParts result;
    const std::vector<CabinetRun> runs = cabinet_runs(project);
    const std::vector<WallSegment> walls = room_wall_segments(project);
    const std::vector<PlanFootprint> footprints = footprints_with_clearances(project);
    // Settings are brought into a workable range once, here, so the code below need not guard
    // against a negative or vanishing size.
    const double big_t = std::clamp(settings.epaisseur_joue, 3.0, 60.0);
    const double scribing = std::max(settings.surcote_fileur, 0.0);
    const double overhang = std::max(settings.debord_corniche, 0.0);
    const double light_height = std::max(settings.hauteur_cache, 10.0);
    const double splash_height = std::max(settings.hauteur_credence, 0.0);
    // The sum added to the socket height, 44, is the same one each backsplash piece is tested with
    // further down; the two must change together.
    const double socket_headroom = settings.hauteur_prise + 34 + 10;

    for (const CabinetRun& run : runs) {
        const RunPartBuilder build{run, result.parts};
        // Tells which side of a line is inside the run. Slabs at the front lie below the front
        // line when the run faces growing coordinates, above it otherwise.
        const bool plus = faces_plus(run.facing);
        const double front = front_line(run);
        const bool wall_run = run.level == RunLevel::Wall;
        // Start, then end. Filled by the loop over the ends and read afterwards to lengthen
        // cornices and light rails.
        bool has_panel[2] = {false, false};

        for (const RunSide side : {RunSide::Start, RunSide::End}) {
            const bool at_end = side == RunSide::End;
            const RunEndContact contact = run_end_contact(run, side, walls, footprints);
            const Cabinet* cabinet = run_cabinet_by_id(project, at_end ? run.end_cabinet : run.start_cabinet);
            const std::string faces = cabinet ? cabinet->materials.faces : std::string();
            const std::string plinth = cabinet ? cabinet->materials.plinth : std::string();
            const std::optional<std::string> band = cabinet ? cabinet->edges.faces : std::nullopt;
            const double e = at_end ? run.along_end : run.along_start;

            if (contact.kind == RunEndContact::Kind::Touching) {
                // The cabinets already meet something here, so nothing is laid; corners are
                // counted to be reported with the parts.
                if (settings.fileurs && contact.corner) ++result.corners_without_filler;
            } else if (contact.kind == RunEndContact::Kind::Gap) {
                if (settings.fileurs) {
                    const double d = contact.distance;
                    const double t = panel_thickness_of(project, faces).value_or(big_t);
                    // The filler occupies the gap, outside the cabinets: a run ending at 2400 with
                    // 40 to the wall gets 2400 to 2440.
                    const double a0 = at_end ? e : e - d;
                    const double a1 = at_end ? e + d : e;
                    // The slab's outer face lies on the front line and its thickness goes back
                    // from there.
                    const double c0 = plus ? front - t : front;
                    const double c1 = plus ? front : front + t;
                    // Base and tall runs leave the plinth's height free below the filler.
                    double bottom = run.bottom + (wall_run ? 0 : run.plinth_height);
                    // A wall cabinet hung higher than the rest of its run (over a hood)
                    // takes a filler no lower than itself.
                    if (cabinet && wall_run) bottom = std::max(bottom, cabinet->placement.position.y);
                    double top = run.top;
                    // The lowest top counts, so that the filler does not rise above a cabinet
                    // whose top slopes across the filler's thickness.
                    if (cabinet) top = std::min(top, cabinet_tops_at_end(*cabinet, build.ax, e, {c0, c1}).lowest);
                    if (project.room) {
                        // The ceiling may slope, so it is read at the four corners and the lowest
                        // reading limits the height.
                        for (const double a : {a0, a1}) {
                            for (const double c : {c0, c1}) {
                                const PlanPoint p = build.plan(a, c);
                                top = std::min(top, ceiling_height_at(*project.room, p.x, p.z));
                            }
                        }
                    }
                    // Asked before a new part is made: the run on the other side of the gap may
                    // already have laid one. Widening keeps that filler's material and thickness.
                    if (!widen_filler_in_place(result.parts, build.ax, a0, a1, c0, c1, bottom, top))
                        build.push(SorteFinition::Fileur, faces, build.along_orientation(), a0, a1, c0, c1, bottom, top,
                                   t, {}, {SorteFinition::Fileur, scribing, {}, false});
                }
            } else if (settings.joues) {
                // The panel stands outside the end cabinet, so it lengthens the run by its
                // thickness.
                const double a0 = at_end ? e : e - big_t;
                const double a1 = at_end ? e + big_t : e;
                // With a 100 plinth on the floor the panel starts at 0 when it goes down to the
                // floor and at 100 otherwise.
                double bottom = run.bottom + (wall_run || settings.joue_au_sol ? 0 : run.plinth_height);
                // The panel dresses the end cabinet's side: no lower than it either.
                if (cabinet && wall_run) bottom = std::max(bottom, cabinet->placement.position.y);
                // The panel dresses the end cabinet's side: no higher than it, and
                // covering it whole where its top slopes from front to back.
                const double top =
                    cabinet
                        ? std::min(run.top,
                                   cabinet_tops_at_end(*cabinet, build.ax, e, {run.across_min, run.across_max}).highest)
                        : run.top;
                build.push(SorteFinition::Joue, faces, build.across_orientation(), a0, a1, run.across_min,
                           run.across_max, bottom, top, big_t, bands_all_round(band), {SorteFinition::Joue, 0, {}, false});
                has_panel[at_end ? 1 : 0] = true;
            }

            // Needs an end with nothing near it. A panel down to the floor already closes the
            // plinth's side, whereas one that stops above the plinth leaves the return necessary.
            if (settings.retours_plinthe && !wall_run && run.plinth_height > 0 &&
                contact.kind == RunEndContact::Kind::Free && !(has_panel[at_end ? 1 : 0] && settings.joue_au_sol)) {
                const double p = panel_thickness_of(project, plinth).value_or(16);
                // Unlike the end panel, the return lies within the run's length, its outer face on
                // the end line.
                const double a0 = at_end ? e - p : e;
                const double a1 = at_end ? e : e + p;
                // It stops 50 short of the run's front and reaches right to the back; which bound
                // is the front depends on the facing.
                const double c0 = plus ? run.across_min : run.across_min + 50;
                const double c1 = plus ? run.across_max - 50 : run.across_max;
                build.push(SorteFinition::RetourPlinthe, plinth, build.across_orientation(), a0, a1, c0, c1,
                           run.bottom, run.bottom + run.plinth_height, p, {},
                           {SorteFinition::RetourPlinthe, 0, {}, false});
            }
        }

        // Cornices and light rails, cut at sheet length on the worktop joints and cabinet junctions.
        const Cabinet* start_cabinet = run_cabinet_by_id(project, run.start_cabinet);
        // One material for the whole run, taken from the cabinet at its start, so that pieces of
        // one moulding match.
        const std::string moulding = start_cabinet ? start_cabinet->materials.faces : std::string();
        const EdgeBands moulding_bands = bands_all_round(start_cabinet ? start_cabinet->edges.faces : std::nullopt);
        // Mouldings also cover the end panels: a run from 0 to 2400 with an 18 panel at its end
        // only is spanned from 0 to 2418.
        const double span0 = run.along_start - (has_panel[0] ? big_t : 0);
        const double span1 = run.along_end + (has_panel[1] ? big_t : 0);
        const std::vector<const SimplePanel*> tops = worktops_over_run(project.panels, run, span0, span1);
        // Worktop joints within a millimetre of a junction between cabinets. They are offered as
        // the best places to cut; the other junctions are passed along separately.
        std::vector<double> preferred;
        for (const double edge : panel_edges_in_run(run, tops)) {
            if (std::any_of(run.cuts.begin(), run.cuts.end(), [&](double c) { return std::fabs(c - edge) <= 1; }))
                preferred.push_back(edge);
        }
        // Split over the whole span for the light rail. Cornices are split again per stretch,
        // since their lengths differ when the tops do.
        const auto moulding_pieces = split_run_into_pieces(project, moulding, span0, span1, preferred, run.cuts, {});
        if (settings.corniche && run.level != RunLevel::Base) {
            for (const FlatTopStretch& stretch : flat_top_stretches(project, run)) {
                // An end panel is covered only by the stretch holding the cabinet beside it, and
                // not when that cabinet slopes.
                const double a0 = stretch.along_start - (stretch.first_member && has_panel[0] ? big_t : 0);
                const double a1 = stretch.along_end + (stretch.last_member && has_panel[1] ? big_t : 0);
                for (const auto& [a, b] : split_run_into_pieces(project, moulding, a0, a1, preferred, run.cuts, {})) {
                    // The overhang goes to the front alone; the back stays on the line of the
                    // cabinets.
                    const PlanPoint lo = build.plan(a, plus ? stretch.across_min : stretch.across_min - overhang);
                    const PlanPoint hi = build.plan(b, plus ? stretch.across_max + overhang : stretch.across_max);
                    // Laid flat on the cabinets, from their top up by its own thickness.
                    push_finishing_part(result.parts, SorteFinition::Corniche,
                                        finition_kind_name(SorteFinition::Corniche), moulding,
                                        build.ax ? Orientation::HorizontalX : Orientation::HorizontalZ,
                                        {lo.x, stretch.top, lo.z}, {hi.x, stretch.top + big_t, hi.z}, big_t,
                                        moulding_bands, {SorteFinition::Corniche, 0, {}, false});
                }
            }
        }
        if (settings.cache_lumiere && wall_run) {
            for (const auto& [a, b] : moulding_pieces) {
                // Hangs below the cabinets with its outer face on the front line: with the run's
                // bottom at 1400 and a height of 50, it goes from 1350 to 1400.
                build.push(SorteFinition::CacheLumiere, moulding, build.along_orientation(), a, b,
                           plus ? front - big_t : front, plus ? front : front + big_t, run.bottom - light_height,
                           run.bottom, big_t, moulding_bands,
                           {SorteFinition::CacheLumiere, 0, {}, settings.bandeau_lumineux});
            }
        }

        // Backsplash.
        if (!settings.credence || run.level != RunLevel::Base) continue;
        // From here to the end of the loop is backsplash alone, reached by base runs; anything
        // added for other runs has to come earlier. The backsplash takes in the gap at each end,
        // not just the cabinets' length.
        double s0 = run.along_start - run_end_gap(run, RunSide::Start, walls, footprints);
        double s1 = run.along_end + run_end_gap(run, RunSide::End, walls, footprints);
        const double back = back_line(run);
        // Reaching out to a tall item close by stops where another base run
        // along the same wall begins: that run has a backsplash of its own.
        for (const CabinetRun& beside : runs) {
            // Same wall is judged by the same facing and back lines at most 50 apart.
            if (&beside == &run || beside.level != RunLevel::Base || !(beside.facing == run.facing) ||
                !(std::fabs(back_line(beside) - back) <= 50)) {
                continue;
            }
            // The neighbour's edge shortens the reach into the gap but never cuts into this run.
            // Ending at 2400 with a reach to 3000, a neighbour starting at 2700 stops it at 2700;
            // one starting at 2399.5 stops it at 2400.
            if (beside.along_start >= run.along_end - 1) s1 = std::min(s1, std::max(beside.along_start, run.along_end));
            if (beside.along_end <= run.along_start + 1) s0 = std::max(s0, std::min(beside.along_end, run.along_start));
        }
        // The wall is tested at the middle of the back line, within 30, so an island gets no
        // backsplash.
        const PlanPoint middle = build.plan((s0 + s1) / 2, back);
        const bool against_wall = std::any_of(walls.begin(), walls.end(), [&](const WallSegment& w) {
            const double ex = w.x1 - w.x0;
            const double ez = w.z1 - w.z0;
            // A wall segment of practically no length is passed over.
            return ex * ex + ez * ez >= 1e-9 && distance_to_wall(middle.x, middle.z, w) <= 30;
        });
        if (!against_wall) continue;
        const std::vector<const SimplePanel*> worktops = worktops_over_run(project.panels, run, s0, s1);
        // The backsplash stands on the highest worktop found, or on the cabinets when there is
        // none.
        double base = run.top;
        for (const SimplePanel* p : worktops) base = std::max(base, p->position.y + p->thickness);
        std::optional<std::string> material;
        // In order: the chosen material if the library holds it, a thin companion of the first
        // worktop's material, then a companion of the default worktop material. With none of these
        // there is no backsplash.
        if (settings.materiau_credence && panel_thickness_of(project, *settings.materiau_credence))
            material = settings.materiau_credence;
        else if (!worktops.empty())
            material = thin_companion_panel(project.library.panels, worktops.front()->material);
        else if (const std::optional<std::string> fallback = default_worktop_material(project.library.panels))
            material = thin_companion_panel(project.library.panels, *fallback);
        if (!material) continue;
        const double th = panel_thickness_of(project, *material).value_or(10);
        // Infinity marks that no wall run hangs above; the height from the settings then applies.
        double top = INFINITY;
        for (const CabinetRun& above : runs) {
            if (above.level != RunLevel::Wall || !(above.facing == run.facing)) continue;
            // A wall run counts when it overlaps by more than a millimetre, hangs above the
            // worktop and has its back on about the same line. The lowest such run sets the top,
            // even if it covers a part of the length.
            if (s0 + 1 < above.along_end && s1 - 1 > above.along_start && above.bottom > base &&
                std::fabs(back_line(above) - back) <= 50)
                top = std::min(top, above.bottom);
        }
        if (top == INFINITY) top = base + splash_height;
        if (top - base < 100) continue;
        // Against the back of the run, which is the low side when it faces growing coordinates.
        const double c0 = plus ? run.across_min : run.across_max - th;
        const double c1 = plus ? run.across_min + th : run.across_max;

        const double length = s1 - s0;
        const std::vector<double> joints = panel_edges_in_run(run, worktops);
        std::vector<double> sockets;
        if (settings.ecart_prises > 0 && top - base >= socket_headroom) {
            // At most ten thousand, spread over the whole length as fewer
            // would be: a spacing of a hundredth of a millimetre would
            // otherwise pile them all at the start.
            const double n = std::min(std::max(std::round(length / settings.ecart_prises), 1.0), 10000.0);
            for (double k = 0; k < n; ++k) {
                // The middle of each of `n` equal shares, counted from `s0`: 3000 long with a
                // spacing of 900 gives 3 sockets, at 500, 1500 and 2500.
                double offset = (k + 0.5) * length / n;
                for (const double j : joints) {
                    // A socket less than 59 from a joint is moved to 59 from it, on the side where
                    // it already lies: with `s0` at 0 and a joint at 1480, 1500 becomes 1539.
                    if (!(std::fabs(s0 + offset - j) < 59)) continue;
                    offset = s0 + offset < j ? (j - s0) - 59 : (j - s0) + 59;
                    // If that brings it within 59 of an end, it goes to the other side of the
                    // joint: with a joint at 100, 80 first becomes 41 and then 159. The first
                    // joint that is too close settles the matter.
                    if (offset < 59 || length - offset < 59) offset = 2 * (j - s0) - offset;
                    break;
                }
                sockets.push_back(offset);
            }
        }

        // The length is cut wherever an opening starts or ends. Clamping turns an opening outside
        // it into repeats of an end, which are merged below.
        std::vector<double> breaks = {s0, s1};
        const std::vector<RunOpening> openings = openings_behind_run(project, run);
        for (const RunOpening& o : openings) {
            breaks.push_back(std::clamp(o.start, s0, s1));
            breaks.push_back(std::clamp(o.end, s0, s1));
        }
        std::sort(breaks.begin(), breaks.end(), total_less);
        std::vector<double> kept;
        for (const double b : breaks) {
            // Breaks less than half a millimetre apart become one, the first of them, so no sliver
            // appears between two openings that nearly touch.
            if (kept.empty() || !(b - kept.back() < 0.5)) kept.push_back(b);
        }
        struct SplashPiece {
            double a, c, top;
        };
        std::vector<SplashPiece> pieces;
        for (std::size_t i = 0; i + 1 < kept.size(); ++i) {
            const double a = kept[i];
            const double c = kept[i + 1];
            // Each interval is judged at its middle, as no opening begins or ends inside it. Below
            // a window the piece stops at the sill: on a base of 900, a sill at 1100 leaves 200,
            // and one at 950 leaves 50, too little to lay.
            double h = top;
            for (const RunOpening& o : openings) {
                const double mid = (a + c) / 2;
                if (o.start < mid && mid < o.end && o.sill < top && o.top > base) h = std::min(h, o.sill);
            }
            if (h - base < 100) continue;
            // Neighbours of equal height are joined again, so an opening that does not reach the
            // backsplash causes no cut.
            if (!pieces.empty() && std::fabs(a - pieces.back().c) <= 0.5 && std::fabs(h - pieces.back().top) <= 0.5) {
                pieces.back().c = c;
            } else {
                pieces.push_back({a, c, h});
            }
        }
        std::vector<double> held;
        std::vector<std::pair<double, double>> forbidden;
        for (const double offset : sockets) {
            const double at = s0 + offset;
            const bool holds = std::any_of(pieces.begin(), pieces.end(), [&](const SplashPiece& p) {
                // The socket must lie wholly within one piece, 34 to each side of its centre, and
                // leave 44 above it. Otherwise it is dropped, as over a window with a low sill.
                return p.a <= at - 34 && at + 34 <= p.c && base + settings.hauteur_prise + 44 <= p.top;
            });
            if (!holds) continue;
            held.push_back(at);
            // Zones of 54 to each side of a kept socket where the pieces should not be cut.
            forbidden.emplace_back(at - 54, at + 54);
        }
        for (const SplashPiece& piece : pieces) {
            for (const auto& [a, c] : split_run_into_pieces(project, *material, piece.a, piece.c, joints, run.cuts, forbidden)) {
                // A piece under 150 is not laid, and the notice tells the user how to finish the
                // place.
                if (c - a < 150) {
                    result.notices.push_back(fill_placeholders(
                        translate("Crédence : morceau de {} mm entre deux ouvertures non posé (moins de {} mm) : à "
                                  "finir au joint ou à la peinture.",
                                  current_language()),
                        {notice_length_text(c - a), localise_number_text("150")}));
                    continue;
                }
                Finition finition{SorteFinition::Credence, 0, {}, false};
                for (const double at : held) {
                    // Stores the socket's height and its distance from the start of this piece,
                    // not of the run: one at 1500 on a piece starting at 1200 is kept as 300.
                    if (at - a > 0 && at - a < c - a) finition.prises.emplace_back(settings.hauteur_prise, at - a);
                }
                build.push(SorteFinition::Credence, *material, build.along_orientation(), a, c, c0, c1, base,
                           piece.top, th, {}, finition);
            }
        }
    }

    // A part the rays from a run's end could not see to keep clear (a zone
    // beside their line) is left out rather than laid in an appliance's room.
    std::erase_if(result.parts, [&](const SimplePanel& part) { return in_appliance_space(part, project.appliances); });

    // Counting and numbering come after the removal above, so the ranks have no holes. A kind with
    // a single part keeps its plain name, while two fillers are numbered 1 and 2.
    for (int k = 0; k < sorte_finition_count; ++k) {
        const auto kind = static_cast<SorteFinition>(k);
        std::size_t count = 0;
        // Relies on the parts carrying their `finition`, which is read without a test.
        for (const SimplePanel& p : result.parts) count += p.finition->sorte == kind;
        result.counts[k] = {kind, count};
        if (count < 2) continue;
        std::size_t rank = 0;
        for (SimplePanel& p : result.parts) {
            if (p.finition->sorte == kind) p.name = fill_placeholders("{} {}", {finition_kind_name(kind), std::to_string(++rank)});
        }
    }
    return result;
}

namespace {

// Compares exactly, without tolerance: parts worked out again from the same input come out
// identical.
bool same_generated_place(const SimplePanel& a, const SimplePanel& b) {
    return a.orientation == b.orientation && a.position == b.position && a.length == b.length && a.width == b.width &&
           a.finition.has_value() == b.finition.has_value() && (!a.finition || a.finition->sorte == b.finition->sorte);
}

// What a hand edit may change without moving or resizing the part.
bool same_generated_make(const SimplePanel& a, const SimplePanel& b) {
    return a.material == b.material && a.thickness == b.thickness && a.edges == b.edges && a.shape == b.shape;
}

// The rank a generated name carries in whichever language made it: empty
// for the name alone, the number of a numbered one, none when it is neither
// in any language. `names(l)` gives, in language l, the name alone and the
// numbered one with "{}" for its rank.
template <class Names>
std::optional<std::string> generated_rank(std::string_view name, const Names& names) {
    for (int l = 0; l < language_count; ++l) {
        const auto [alone, numbered] = names(static_cast<Language>(l));
        // An empty rank means the plain name, which is not the same as none, a name that fits no
        // language.
        if (name == alone) return std::string();
        const std::size_t hole = numbered.find("{}");
        if (hole == std::string::npos) continue;
        const std::string_view before = std::string_view(numbered).substr(0, hole);
        const std::string_view after = std::string_view(numbered).substr(hole + 2);
        // Requires something in place of the "{}": with "Fileur {}", the name "Fileur 3" gives
        // "3", whereas "Fileur " gives nothing.
        if (name.size() > before.size() + after.size() && name.starts_with(before) && name.ends_with(after)) {
            return std::string(name.substr(before.size(), name.size() - before.size() - after.size()));
        }
    }
    return std::nullopt;
}

template <class Names>
bool same_generated_rank(std::string_view a, std::string_view b, const Names& names) {
    // Equal names match even when no language recognises them; otherwise the two ranks must be
    // found and be the same, so a plain name does not match a numbered one.
    if (a == b) return true;
    const std::optional<std::string> rank = generated_rank(a, names);
    return rank && rank == generated_rank(b, names);
}

// A generated part is named after its kind in the language of the session
// that made it: the same part made in another language keeps its name, so a
// project opened in another language holds the parts it was saved with, and
// their marks.
bool same_generated_name(const SimplePanel& kept, const SimplePanel& fresh) {
    // A fresh panel that is not a finishing part has no kind to translate, so the names must be
    // identical.
    if (!fresh.finition) return kept.name == fresh.name;
    const std::string_view french = finition_kind_names[static_cast<int>(fresh.finition->sorte)];
    return same_generated_rank(kept.name, fresh.name, [french](Language language) {
        const std::string kind(translate(french, language));
        // Must keep the shape `compute_finition_parts` gives to numbered names, the kind, a space
        // and the rank.
        return std::pair{kind, kind + " {}"};
    });
}

// Worktop pieces are named in the language of the session that made them.
bool same_worktop_name(std::string_view a, std::string_view b) {
    return same_generated_rank(a, b, [](Language language) {
        return std::pair{std::string(translate("Plan de travail", language)),
                         std::string(translate("Plan de travail {}", language))};
    });
}

}  // namespace

// Reports old generated panels whose hand edits the new ones do not carry. `made` holds the panels
// as they came out of generation; with it a change is known for certain, without it a change is
// inferred by comparing old and new.
void note_replaced_edits(std::span<const SimplePanel> old_panels, std::span<const SimplePanel> new_panels,
                         std::vector<BilanFinding>& findings, std::span<const SimplePanel> made) {
    for (const SimplePanel& old : old_panels) {
        const auto as_made = std::find_if(made.begin(), made.end(), [&](const SimplePanel& p) {
            // A signature of 0 marks a panel without one, so it is not looked up.
            return old.auto_signature != 0 && p.id == old.id && p.auto_signature == old.auto_signature;
        });
        const bool known = as_made != made.end();
        // Still as it was made: there is no edit to lose, whatever replaces it.
        if (known && same_generated_place(old, *as_made) && same_generated_make(old, *as_made)) continue;
        auto match = std::find_if(new_panels.begin(), new_panels.end(),
                                  [&](const SimplePanel& p) { return same_generated_place(old, p); });
        // A piece known to be changed since it was made loses that change
        // unless a new piece is the same: told whatever took its place.
        if (known && !(match != new_panels.end() && same_generated_make(old, *match))) match = new_panels.end();
        // A known edit with no identical successor is reported even though nothing new stands in
        // its place.
        const bool lost = known && match == new_panels.end();
        // A worktop piece made for the layout the new one is made for is the
        // same piece under its name, wherever a hand edit moved or resized it.
        if (!known && match == new_panels.end() && old.auto_signature != 0) {
            match = std::find_if(new_panels.begin(), new_panels.end(), [&](const SimplePanel& p) {
                return p.auto_signature == old.auto_signature && same_worktop_name(p.name, old.name) &&
                       p.orientation == old.orientation;
            });
        }
        // Without such knowledge, an old panel with no counterpart is passed over in silence, as
        // the layout itself may have changed. A filler whose material was changed in place is
        // reported; one that was moved is not.
        if (!lost &&
            (match == new_panels.end() || (same_generated_place(old, *match) && same_generated_make(old, *match))))
            continue;
        findings.push_back(warning_finding(
            fill_placeholders(translate("« {} » a été régénéré : sa modification à la main (dimensions, matériau, "
                                        "épaisseur, chants ou forme) est remplacée. Retirez-lui sa marque de pièce "
                                        "générée pour la garder telle quelle.",
                                        current_language()),
                              {old.name}),
            old.id + kFreeItemIdBase));
    }
}

// Returns whether the project changed, through a stretched worktop or a new set of parts. Worktops
// come first because the backsplash and the moulding cuts are worked out from them.
bool regenerate_finitions(Project& project, std::vector<BilanFinding>* replaced_edits) {
    const std::vector<CabinetRun> runs = cabinet_runs(project);
    const std::vector<WallSegment> walls = room_wall_segments(project);
    const std::vector<PlanFootprint> footprints = footprints_with_clearances(project);
    struct Shape {
        V3 position;
        double length, width;
    };
    // Matched by index after the stretching, so no panel may be added or removed in between.
    std::vector<Shape> before;
    for (const SimplePanel& p : project.panels) before.push_back({p.position, p.length, p.width});

    // Worktop pieces reach the wall or tall item close to a base run's end.
    struct Extension {
        std::size_t panel;
        bool along_x;
        double from, to;
    };
    // Gathered first and applied afterwards, so that each decision sees the panels as they were
    // and does not depend on the order of the runs.
    std::vector<Extension> extensions;
    for (const CabinetRun& run : runs) {
        if (run.level != RunLevel::Base) continue;
        const bool ax = run.facing.dx == 0;
        for (const RunSide side : {RunSide::Start, RunSide::End}) {
            const double g = run_end_gap(run, side, walls, footprints);
            if (!(g > 0)) continue;
            const bool at_end = side == RunSide::End;
            const double e = at_end ? run.along_end : run.along_start;
            for (std::size_t i = 0; i < project.panels.size(); ++i) {
                const SimplePanel& p = project.panels[i];
                // What counts as a worktop here: not a finishing part, at least 25 thick, a plain
                // rectangle and, by the next test, lying flat.
                if (p.finition || !(p.thickness >= 25) || !std::holds_alternative<PanelShape::Rect>(p.shape.value))
                    continue;
                if (p.orientation != Orientation::HorizontalX && p.orientation != Orientation::HorizontalZ) continue;
                const bool length_along_x = p.orientation == Orientation::HorizontalX;
                const double sx = length_along_x ? p.length : p.width;
                const double sz = length_along_x ? p.width : p.length;
                const double a0 = ax ? p.position.x : p.position.z;
                const double a1 = a0 + (ax ? sx : sz);
                const double c0 = ax ? p.position.z : p.position.x;
                const double c1 = c0 + (ax ? sz : sx);
                // The piece must end within 25 of the run's end and overlap the run across it,
                // which leaves out worktops elsewhere in the room.
                if (!(std::fabs((at_end ? a1 : a0) - e) <= 25) || !(c1 > run.across_min && run.across_max > c0)) continue;
                // Can lengthen but not shorten: for a run ending at 2400 with a gap of 60, a piece
                // ending at 2410 goes to 2460, and one starting at 0 still starts there.
                const double from = std::min(a0, at_end ? a0 : e - g);
                const double to = std::max(a1, at_end ? e + g : a1);
                // A piece that would no longer fit on a sheet, give or take half a millimetre,
                // stays as it is instead of being stretched part of the way.
                const std::optional<double> usable = usable_sheet_length(project, p.material);
                if (usable && to - from > *usable + 0.5) continue;
                // A piece that ends short of the run's end because another
                // piece lies there (the one passing through a corner) stays.
                const double added_lo = at_end ? a1 : from;
                const double added_hi = at_end ? to : a0;
                const auto lies_in_the_way = [&](const SimplePanel& o) {
                    // Other worktops at the same height, within a millimetre, can block the way.
                    // This test leaves shapes open, as a piece with a cut corner is in the way
                    // too.
                    if (&o == &p || o.finition || !(o.thickness >= 25) || !(std::fabs(o.position.y - p.position.y) <= 1))
                        return false;
                    const std::optional<std::vector<PlanPoint>> outline = panel_plan_outline(o);
                    if (!outline || outline->empty()) return false;
                    // The outline is reduced to the box around it, in the run's directions.
                    double lo = INFINITY, hi = -INFINITY, across_lo = INFINITY, across_hi = -INFINITY;
                    for (const PlanPoint& q : *outline) {
                        lo = std::min(lo, ax ? q.x : q.z);
                        hi = std::max(hi, ax ? q.x : q.z);
                        across_lo = std::min(across_lo, ax ? q.z : q.x);
                        across_hi = std::max(across_hi, ax ? q.z : q.x);
                    }
                    // Looks at the added strip alone, and half a millimetre of overlap is
                    // tolerated, so pieces laid edge to edge do not block each other.
                    return lo < added_hi - 0.5 && added_lo < hi - 0.5 && across_lo < c1 - 0.5 && c0 < across_hi - 0.5;
                };
                if (std::any_of(project.panels.begin(), project.panels.end(), lies_in_the_way)) continue;
                extensions.push_back({i, ax, from, to});
            }
        }
    }
    for (const Extension& x : extensions) {
        SimplePanel& p = project.panels[x.panel];
        const bool length_along = (p.orientation == Orientation::HorizontalX) == x.along_x;
        double& start = x.along_x ? p.position.x : p.position.z;
        double& size = length_along ? p.length : p.width;
        // Starts from the panel's current extent because one piece may be stretched at both ends:
        // 0 to 2400 with gaps of 20 and 60 becomes -20 to 2400, then -20 to 2460.
        const double from = std::min(start, x.from);
        const double to = std::max(start + size, x.to);
        // `start` and `size` refer into the panel, so both new bounds are computed before either
        // is written.
        start = from;
        size = to - from;
    }
    bool worktops_changed = false;
    for (std::size_t i = 0; i < project.panels.size(); ++i) {
        const SimplePanel& p = project.panels[i];
        if (!(p.position == before[i].position) || p.length != before[i].length || p.width != before[i].width)
            worktops_changed = true;
    }

    // Works on the stretched worktops, so the joints and heights it reads are the final ones.
    FinitionParts fresh = compute_finition_parts(project);
    // Copies, since the originals are erased from the project below.
    std::vector<SimplePanel> current;
    for (const SimplePanel& p : project.panels) {
        if (p.finition) current.push_back(p);
    }
    // Leaves ids out, as fresh parts have none yet, and accepts a name made in another language.
    const auto same = [](const SimplePanel& a, const SimplePanel& b) {
        return a.finition == b.finition && same_generated_name(a, b) && a.material == b.material &&
               a.length == b.length && a.width == b.width && a.thickness == b.thickness &&
               a.orientation == b.orientation && a.position == b.position && a.edges == b.edges;
    };
    // Parts are compared in order. When they agree, those in the project stay with their ids, and
    // the result depends on the worktops alone.
    if (current.size() == fresh.parts.size() &&
        std::equal(current.begin(), current.end(), fresh.parts.begin(), same))
        return worktops_changed;

    // Has to come before the old parts go. No `made` list is passed, so edits are inferred from
    // parts standing at exactly the same place.
    if (replaced_edits) note_replaced_edits(current, fresh.parts, *replaced_edits);
    std::erase_if(project.panels, [](const SimplePanel& p) { return p.finition.has_value(); });
    for (SimplePanel& part : fresh.parts) {
        // Each part joins the project before the next id is asked for, so that the next one takes
        // it into account.
        part.id = next_item_id(project);
        project.panels.push_back(std::move(part));
    }
    return true;
}

}  // namespace vq
