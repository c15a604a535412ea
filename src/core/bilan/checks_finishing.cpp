/*
 * Judges the finish of cabinet runs and returns every remark in one list. The runs are computed
 * once, along their back line, and handed to three passes that append to the same vector, so the
 * order of the calls is the order of the findings. The window and backsplash passes read the room
 * without testing for it, so they may only be called when the project has one. Free panels are
 * compared with the runs through boxes built from their position and orientation. A last loop
 * looks at backsplash thickness and needs neither room nor runs.
 */
#include "bilan/checks_finishing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "bilan/checks_common.h"
#include "bilan/design_report.h"
#include "finishing/layout_helpers.h"
#include "finishing/runs.h"
#include "finishing/walls.h"
#include "format/number.h"
#include "model/project.h"

namespace vq {

namespace checks_finishing_impl {

// The box a free item occupies: x, y, z extents from its position.
struct ItemBox {
    std::array<double, 3> min{};
    std::array<double, 3> max{};
};

// Orientation decides which of length, width and thickness goes along x, y and z; the position is
// the lowest corner. A HorizontalX panel 2000 long, 600 wide and 38 thick at (0, 870, 0) fills x 0
// to 2000, y 870 to 908 and z 0 to 600.
ItemBox item_box(const SimplePanel& p) {
    std::array<double, 3> size{};
    switch (p.orientation) {
        case Orientation::HorizontalX:
            size = {p.length, p.thickness, p.width};
            break;
        case Orientation::HorizontalZ:
            size = {p.width, p.thickness, p.length};
            break;
        case Orientation::FrontY:
            size = {p.width, p.length, p.thickness};
            break;
        case Orientation::SideY:
            size = {p.thickness, p.length, p.width};
            break;
    }
    const std::array<double, 3> at = {p.position.x, p.position.y, p.position.z};
    return {at, {at[0] + size[0], at[1] + size[1], at[2] + size[2]}};
}

// The run's axis: 0 (x) for a run facing ±z, 2 (z) otherwise; across is the other.
std::size_t along_axis(const CabinetRun& run) { return run.facing.dx == 0 ? 0 : 2; }
std::size_t across_axis(const CabinetRun& run) { return run.facing.dx == 0 ? 2 : 0; }

// False for a panel without finish data, so callers needn't test for that first.
bool has_sorte(const SimplePanel& p, SorteFinition sorte) { return p.finition && p.finition->sorte == sorte; }

// An id that no cabinet carries gives an empty name, not a failure.
std::string cabinet_name(const Project& project, std::uint32_t id) {
    for (const Cabinet& c : project.cabinets) {
        if (c.id == id) return c.name;
    }
    return {};
}

// Puts the same cabinet id on the finding and in the list given to its tag.
BilanFinding cabinet_finding(std::string message, std::uint32_t id, BilanLevel level, std::string_view code) {
    const std::uint32_t ids[] = {id};
    return tag_warning(check_finding(std::move(message), id, level), code, ids);
}

// Handles both ends of every run. An end with a gap is left alone, a touching end matters only in
// a corner, and whatever remains is a visible end that needs a finishing panel.
void run_ends(const Project& project, std::span<const CabinetRun> runs, std::vector<BilanFinding>& found) {
    const std::vector<WallSegment> walls = room_wall_segments(project);
    // The ends as the finishing parts see them: one that touches the room an
    // appliance asks for gets no end panel, and is not reported for it.
    const std::vector<PlanFootprint> footprints = footprints_with_clearances(project);
    // Only panels marked Joue can finish an end; their boxes are built once, ahead of the loop
    // over the runs.
    std::vector<ItemBox> end_panels;
    for (const SimplePanel& p : project.panels) {
        if (has_sorte(p, SorteFinition::Joue)) end_panels.push_back(item_box(p));
    }
    const std::string panel_thickness = format_number(project.finitions.epaisseur_joue);
    const std::string filler_width = format_number(project.finitions.fileur_angle);
    for (const CabinetRun& run : runs) {
        const std::size_t axis = along_axis(run);
        for (const RunSide side : {RunSide::Start, RunSide::End}) {
            // Coordinate of this end on the run's axis, to be compared with the panel boxes on
            // that same axis.
            const double s = side == RunSide::Start ? run.along_start : run.along_end;
            const std::uint32_t id = side == RunSide::Start ? run.start_cabinet : run.end_cabinet;
            const RunEndContact contact = run_end_contact(run, side, walls, footprints);
            if (contact.kind == RunEndContact::Kind::Gap) continue;
            if (contact.kind == RunEndContact::Kind::Touching) {
                // An end that touches something outside a corner needs neither a filler nor an end
                // panel.
                if (!contact.corner) continue;
                found.push_back(cabinet_finding(
                    check_message("{} : angle sans fileur, les portes et poignées des deux rangées se heurtent à "
                                  "l'ouverture. Laissez {} mm dans l'angle et posez un fileur.",
                                  {cabinet_name(project, id), filler_width}),
                    id, BilanLevel::Info, "angle_sans_fileur"));
                continue;
            }
            // The panel must reach within 1 mm of the end and share some height with the run. For
            // an end at 2400, a panel from 2400 to 2419 passes; one standing from 1400 to 2100
            // does nothing for a run whose top is 870, because merely meeting or missing in height
            // is not enough.
            const bool finished = std::any_of(end_panels.begin(), end_panels.end(), [&](const ItemBox& b) {
                return b.min[axis] <= s + 1 && b.max[axis] >= s - 1 && b.max[1] > run.bottom && run.top > b.min[1];
            });
            if (finished) continue;
            // A lone cabinet in a project without a room gets only an information; a longer run,
            // or any run once there is a room, gets a warning.
            const BilanLevel level =
                run.cabinet_ids.size() == 1 && !project.room ? BilanLevel::Info : BilanLevel::Warning;
            BilanFinding f = cabinet_finding(
                check_message("{} : bout de rangée visible sans joue de finition (le côté du caisson et ses perçages "
                              "restent apparents). Ajoutez une joue de {} mm dans le décor des façades.",
                              {cabinet_name(project, id), panel_thickness}),
                id, level, "bout_sans_joue");
            // Set before the finding is moved into the list; the corner finding above carries no
            // such fix.
            f.fix = BilanFix{.kind = FixAction::GenerateFinishes};
            found.push_back(std::move(f));
        }
    }
}

// Compares, for each window behind a base run, the highest surface in front of it with the sill,
// and reports the cabinet that covers most of the window. Requires project.room.
void worktops_above_sills(const Project& project, std::span<const CabinetRun> runs, std::vector<BilanFinding>& found) {
    if (project.cabinets.empty()) return;
    const std::size_t outline_points = project.room->outline.size();
    for (const CabinetRun& run : runs) {
        if (run.level != RunLevel::Base) continue;
        const bool along_x = along_axis(run) == 0;
        for (const RunOpening& span : openings_behind_run(project, run)) {
            // Doors and passages are passed over, and so is a window whose sill is at floor level.
            if (span.kind != OpeningKind::Window || !(span.sill > 0)) continue;
            // The window is cut to the stretch it shares with the run, so worktop pieces and
            // cabinets beside it don't count.
            const double from = std::max(span.start, run.along_start);
            const double to = std::min(span.end, run.along_end);
            // Starting from the run's own top means that cabinets taller than the sill are
            // reported even without a worktop. With a run top of 870 and a 38 mm piece laid at
            // 870, the top is 908: a sill at 900 is exceeded, one at 908 is not.
            double top = run.top;
            for (const SimplePanel* piece : worktops_over_run(project.panels, run, from, to))
                top = std::max(top, piece->position.y + piece->thickness);
            if (top <= span.sill + 0.5) continue;
            // Picks the run's cabinet with the widest overlap. For a window from 1000 to 2200 and
            // cabinets at 600–1200, 1200–1800 and 1800–2400, the overlaps are 200, 600 and 400, so
            // the middle one is named. On a tie the later cabinet in the project's list wins.
            const Cabinet* chosen = nullptr;
            double best = 0;
            for (const Cabinet& c : project.cabinets) {
                if (std::find(run.cabinet_ids.begin(), run.cabinet_ids.end(), c.id) == run.cabinet_ids.end()) continue;
                const Placement& p = c.placement;
                // The box accounts for the cabinet's rotation; its first two values are used as
                // the x range, the last two as the z range.
                const auto box = rotated_box(p.position.x, p.position.z, p.rotation_y_deg, c.width, c.depth);
                const double lo = along_x ? box[0] : box[2];
                const double hi = along_x ? box[1] : box[3];
                const double overlap = std::min(hi, to) - std::max(lo, from);
                if (!(overlap > 1)) continue;
                if (!chosen || overlap >= best) {
                    chosen = &c;
                    best = overlap;
                }
            }
            // The message and the finding both need a cabinet, so nothing is reported when none
            // overlaps by more than 1 mm.
            if (!chosen) continue;
            const std::uint32_t ids[] = {chosen->id};
            BilanFinding f = check_finding(
                check_message("{} : le dessus du plan de travail ({} mm) dépasse l'allège de la fenêtre du {} ({} mm). "
                              "Le plan et la crédence passeraient devant le vitrage. Baissez le plan sous l'allège, ou "
                              "déplacez les meubles hors de la fenêtre.",
                              {chosen->name, rounded_number(top), wall_name_in_text(outline_points, span.wall),
                               rounded_number(span.sill)}),
                chosen->id, BilanLevel::Error);
            found.push_back(tag_warning(std::move(f), "plan_sous_allege", ids));
        }
    }
}

// Looks for panels standing against the back of a base run and crossing an opening there. Panels
// marked or named as backsplashes need only be near the back line; others must also have the shape
// and place of one. Requires project.room.
void backsplashes_over_openings(const Project& project, std::span<const CabinetRun> runs,
                                std::vector<BilanFinding>& found) {
    const std::size_t outline_points = project.room->outline.size();
    // Openings are gathered once per base run, not once per panel. The stored pointers refer to
    // the caller's runs, which must stay in place during the loop.
    std::vector<std::pair<const CabinetRun*, std::vector<RunOpening>>> base_runs;
    for (const CabinetRun& run : runs) {
        if (run.level == RunLevel::Base) base_runs.emplace_back(&run, openings_behind_run(project, run));
    }
    for (const SimplePanel& item : project.panels) {
        // A panel marked as another kind of finish is out; one without any mark goes on to be
        // judged by name or shape.
        if (item.finition && item.finition->sorte != SorteFinition::Credence) continue;
        const bool flat = item.orientation == Orientation::HorizontalX || item.orientation == Orientation::HorizontalZ;
        if (flat && item.thickness >= 25) continue;
        const bool named = has_sorte(item, SorteFinition::Credence) || starts_with_translated(item.name, "Crédence");
        const ItemBox box = item_box(item);
        // Gives the wall of the first opening crossed, so a panel is reported at most once however
        // many openings it covers. Each continue inside moves on to the next run, not the next
        // panel.
        const auto hit = [&]() -> std::optional<std::uint16_t> {
            for (const auto& [run, spans] : base_runs) {
                const std::size_t along = along_axis(*run);
                const std::size_t across = across_axis(*run);
                const double back = back_line(*run);
                // Applies to named panels too: within 60 mm of the back line, and sharing some
                // length with the run.
                if (!(box.max[across] >= back - 60 && box.min[across] <= back + 60 &&
                      run->along_start < box.max[along] && box.min[along] < run->along_end)) {
                    continue;
                }
                // Without mark or name, the piece must be at most 40 mm deep and longer along the
                // run than it is deep.
                if (!named) {
                    const double across_size = box.max[across] - box.min[across];
                    if (!(across_size <= 40 && across_size < box.max[along] - box.min[along])) continue;
                    // Distance from the back line to the nearest face, 0 when the line passes
                    // through the box. With the line at 0, a box from 12 to 22 gives 12 and stays;
                    // one from 35 to 45 gives 35 and is dropped.
                    const double off = back > box.max[across]   ? back - box.max[across]
                                       : box.min[across] > back ? box.min[across] - back
                                                                : 0;
                    if (off > 30) continue;
                    // A piece starting at 1000 mm or higher counts only if it rests on a worktop,
                    // within 5 mm. One starting at 1400 above a worktop at 908 is dropped.
                    if (box.min[1] >= 1000) {
                        const auto pieces = worktops_over_run(project.panels, *run, box.min[along], box.max[along]);
                        const bool resting = std::any_of(pieces.begin(), pieces.end(), [&](const SimplePanel* p) {
                            return std::fabs(p->position.y + p->thickness - box.min[1]) <= 5;
                        });
                        if (!resting) continue;
                    }
                }
                for (const RunOpening& span : spans) {
                    // Both overlaps must exceed 1 mm, so a panel that stops at the sill passes. A
                    // panel from 908 to 1508 before a window from 1000 to 2000 shares 508 mm of
                    // height.
                    const double along_overlap = std::min(box.max[along], span.end) - std::max(box.min[along], span.start);
                    const double high_overlap = std::min(box.max[1], span.top) - std::max(box.min[1], span.sill);
                    if (along_overlap > 1 && high_overlap > 1) return span.wall;
                }
            }
            return std::nullopt;
        }();
        if (!hit) continue;
        found.push_back(tag_warning(
            check_finding(check_message("« {} » passe devant une ouverture du {} : arrêtez la crédence sous l'allège ou "
                                        "découpez-la autour de l'ouverture (Générer les finitions le fait).",
                                        {item.name, wall_name_in_text(outline_points, *hit)}),
                          kFreeItemIdBase + item.id, BilanLevel::Warning),
            "credence_devant_ouverture", {}));
    }
}

}  // namespace checks_finishing_impl

using namespace checks_finishing_impl;

std::vector<BilanFinding> check_finishing(const Project& project) {
    std::vector<BilanFinding> found;
    const std::vector<CabinetRun> runs = cabinet_runs(project, RunLine::Back);
    run_ends(project, runs, found);
    if (project.room) {
        worktops_above_sills(project, runs, found);
        backsplashes_over_openings(project, runs, found);
    }
    // Here the mark alone counts, not the name. The limit sits half a millimetre above the 20 mm
    // quoted in the message, so a 20.5 mm panel is still accepted.
    for (const SimplePanel& item : project.panels) {
        if (!has_sorte(item, SorteFinition::Credence) || !(item.thickness > 20.5)) continue;
        found.push_back(tag_warning(
            check_finding(check_message("« {} » est débitée en {} mm dans « {} » : une crédence se fait en {} mm au plus. "
                                        "Aucun panneau du même décor n'existe dans cette épaisseur : choisissez un "
                                        "matériau de crédence (Finitions générées › Matériau de la crédence).",
                                        {item.name, format_number(item.thickness), item.material, format_number(20)}),
                          kFreeItemIdBase + item.id, BilanLevel::Warning),
            "credence_epaisse", {}));
    }
    return found;
}

}  // namespace vq
