/*
 * Keeps generated worktops, finishing parts and the heights of hobs and sinks in line with the
 * project, and gathers names its library lacks. A non-zero `auto_signature` marks a panel as a
 * generated worktop piece, and the first such piece decides the material of the next generation.
 * The search for hand edits relies on this: it regenerates a copy of the project and compares the
 * pieces before and after.
 */
#include "finishing/regeneration.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "finishing/run_pieces.h"
#include "finishing/signatures.h"
#include "finishing/worktop_materials.h"
#include "geom/plan_frame.h"

namespace vq {

WorktopOutcome ensure_worktops(Project& project) {
    std::optional<std::string> material;
    const auto first = std::find_if(project.panels.begin(), project.panels.end(),
                                    [](const SimplePanel& p) { return p.auto_signature != 0; });
    // The name alone is not enough: a material since removed from the library falls through to the
    // default one.
    if (first != project.panels.end() &&
        std::any_of(project.library.panels.begin(), project.library.panels.end(),
                    [&](const PanelMaterial& m) { return m.name == first->material; }))
        material = first->material;
    if (!material) material = default_worktop_material(project.library.panels);
    if (!material) return {};
    return generate_worktops(project, *material, project.plan_travail.debord_avant, project.plan_travail.debord_cotes);
}

// Returns copies, so the list still holds the old pieces after the project's worktops are
// generated again.
std::vector<SimplePanel> generated_worktop_pieces(const Project& project) {
    std::vector<SimplePanel> pieces;
    for (const SimplePanel& panel : project.panels) {
        if (panel.auto_signature != 0) pieces.push_back(panel);
    }
    return pieces;
}

std::vector<BilanFinding> worktop_hand_edits(const Project& project, const ReglagesPlan& made_with,
                                             std::span<const SimplePanel> as_made) {
    std::vector<BilanFinding> edits;
    const std::vector<SimplePanel> pieces = generated_worktop_pieces(project);
    if (pieces.empty()) return edits;
    // The regeneration rewrites the panels, so it runs on a copy and the caller's project stays as
    // it was.
    Project unchanged = project;
    unchanged.plan_travail = made_with;
    // The pieces were made in one material, which the trial takes from the
    // first piece: where that one was changed by hand, the material most
    // pieces hold leads instead, or every other piece would seem changed and
    // the one changed would not.
    std::vector<SimplePanel*> made;
    for (SimplePanel& panel : unchanged.panels) {
        if (panel.auto_signature != 0) made.push_back(&panel);
    }
    const auto holding = [&made](const std::string& material) {
        return std::ranges::count_if(made, [&](const SimplePanel* p) { return p->material == material; });
    };
    // The list cannot be empty here, since `pieces` was not, so the result can be dereferenced. Of
    // materials held equally often, the first found wins.
    const auto most = std::ranges::max_element(
        made, [&](const SimplePanel* a, const SimplePanel* b) { return holding(a->material) < holding(b->material); });
    // Whole panels trade places, because `ensure_worktops` reads the material from the first piece
    // only. With one piece in A followed by two in B, 2 exceeds 1 and a B piece moves to the
    // front; on a tie the order stays.
    if (holding((*most)->material) > holding(made.front()->material)) std::swap(*made.front(), **most);
    ensure_worktops(unchanged);
    note_replaced_edits(pieces, generated_worktop_pieces(unchanged), edits, as_made);
    return edits;
}

FinitionParts apply_finishing_settings(Project& project) {
    project.finitions.actif = true;
    regenerate_finitions(project);
    FinitionParts summary = compute_finition_parts(project);
    // The parts already stand in the project, so only the rest of the summary is returned.
    summary.parts.clear();
    return summary;
}

bool seat_hobs_and_sinks(Project& project, std::span<const PlanBox> faces) {
    bool moved = false;
    for (Appliance& a : project.appliances) {
        if (a.kind != ApplianceKind::Hob && a.kind != ApplianceKind::Sink) continue;
        const double rim = a.flush ? 0 : a.kind == ApplianceKind::Hob ? 6 : 4;
        const PlanPoint centre =
            PlanFrame::of(a.position.x, a.position.z, a.rotation_y_deg).to_plan(a.width / 2, a.depth / 2);
        // The height at which the rim now rests. A hob 56 high at 850 with a rim of 6 gives 900;
        // over a face at 910 it moves to 910 + 6 - 56 = 860.
        const double target = a.position.y + a.height - rim;
        std::optional<double> top;
        for (const PlanBox& face : faces) {
            int sign = 0;
            bool inside = true;
            for (std::size_t i = 0; i < 4 && inside; ++i) {
                const PlanPoint& p = face.corners[i];
                const PlanPoint& q = face.corners[(i + 1) % 4];
                // The cross product tells on which side of the edge the centre lies. The centre is
                // inside when the sides agree for all four edges, whichever way the corners turn;
                // a value near zero means on the edge's line and does not count against it.
                const double k = (q.x - p.x) * (centre.z - p.z) - (q.z - p.z) * (centre.x - p.x);
                if (std::fabs(k) < 0.000001) continue;
                const int s = k > 0 ? 1 : -1;
                if (sign != 0 && s != sign) inside = false;
                sign = s;
            }
            if (!inside || !(std::fabs(face.top - target) < 400)) continue;
            // Of several faces under the centre the one nearest to the current rest height wins,
            // so an appliance stays on its own level when faces lie above each other.
            if (!top || std::fabs(face.top - target) < std::fabs(*top - target)) top = face.top;
        }
        if (!top) continue;
        const double elevation = *top + rim - a.height;
        // A second call with the same faces finds the rest height already on the face and reports
        // no move.
        if (std::fabs(elevation - a.position.y) > 0.01) {
            a.position.y = elevation;
            moved = true;
        }
    }
    return moved;
}

// Names are compared exactly, and checking the list as well keeps each missing name in it once,
// however often the project uses it.
void note_missing_edge_band(std::span<const EdgeMaterial> bands, std::vector<std::string>& missing,
                            std::string_view name) {
    if (std::any_of(bands.begin(), bands.end(), [&](const EdgeMaterial& b) { return b.name == name; })) return;
    if (std::find(missing.begin(), missing.end(), name) != missing.end()) return;
    missing.emplace_back(name);
}

void note_missing_panel_material(std::span<const PanelMaterial> panels, std::vector<std::string>& missing,
                                 std::string_view name) {
    if (std::any_of(panels.begin(), panels.end(), [&](const PanelMaterial& p) { return p.name == name; })) return;
    if (std::find(missing.begin(), missing.end(), name) != missing.end()) return;
    missing.emplace_back(name);
}

}  // namespace vq
