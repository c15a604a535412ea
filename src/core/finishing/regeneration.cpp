#include "finishing/regeneration.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "finishing/run_pieces.h"
#include "finishing/signatures.h"
#include "finishing/worktop_materials.h"
#include "geom/plan_frame.h"

namespace vq {

std::vector<PlanBox> free_panel_tops(const Project& project) {
    std::vector<PlanBox> faces;
    for (const SimplePanel& p : project.panels) {
        const std::optional<std::vector<PlanPoint>> outline = panel_plan_outline(p);
        if (!outline || outline->empty()) continue;
        double x0 = INFINITY, x1 = -INFINITY, z0 = INFINITY, z1 = -INFINITY;
        for (const PlanPoint& q : *outline) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            z0 = std::min(z0, q.z);
            z1 = std::max(z1, q.z);
        }
        faces.push_back({{{{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}}}, p.position.y, p.position.y + p.thickness});
    }
    return faces;
}

WorktopOutcome ensure_worktops(Project& project) {
    std::optional<std::string> material;
    const auto first = std::find_if(project.panels.begin(), project.panels.end(),
                                    [](const SimplePanel& p) { return p.auto_signature != 0; });
    if (first != project.panels.end() &&
        std::any_of(project.library.panels.begin(), project.library.panels.end(),
                    [&](const PanelMaterial& m) { return m.name == first->material; }))
        material = first->material;
    if (!material) material = default_worktop_material(project.library.panels);
    if (!material) return {};
    return generate_worktops(project, *material, project.plan_travail.debord_avant, project.plan_travail.debord_cotes);
}

FinitionParts apply_finishing_settings(Project& project) {
    project.finitions.actif = true;
    regenerate_finitions(project);
    FinitionParts summary = compute_finition_parts(project);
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
        const double target = a.position.y + a.height - rim;
        std::optional<double> top;
        for (const PlanBox& face : faces) {
            int sign = 0;
            bool inside = true;
            for (std::size_t i = 0; i < 4 && inside; ++i) {
                const PlanPoint& p = face.corners[i];
                const PlanPoint& q = face.corners[(i + 1) % 4];
                const double k = (q.x - p.x) * (centre.z - p.z) - (q.z - p.z) * (centre.x - p.x);
                if (std::fabs(k) < 0.000001) continue;
                const int s = k > 0 ? 1 : -1;
                if (sign != 0 && s != sign) inside = false;
                sign = s;
            }
            if (!inside || !(std::fabs(face.top - target) < 400)) continue;
            if (!top || std::fabs(face.top - target) < std::fabs(*top - target)) top = face.top;
        }
        if (!top) continue;
        const double elevation = *top + rim - a.height;
        if (std::fabs(elevation - a.position.y) > 0.01) {
            a.position.y = elevation;
            moved = true;
        }
    }
    return moved;
}

RowRefresh regenerate_row_accessories(Project& project, const WorktopFaces& faces) {
    RowRefresh refresh;
    if (project.plan_travail.suivre_meubles) {
        const std::uint64_t signature = worktop_signature(project.cabinets, project.appliances);
        const bool outdated = std::any_of(project.panels.begin(), project.panels.end(), [&](const SimplePanel& p) {
            return p.auto_signature != 0 && p.auto_signature != signature;
        });
        if (outdated) {
            std::vector<SimplePanel> before;
            for (const SimplePanel& p : project.panels) {
                if (p.auto_signature != 0) before.push_back(p);
            }
            ensure_worktops(project);
            std::vector<SimplePanel> after;
            for (const SimplePanel& p : project.panels) {
                if (p.auto_signature != 0) after.push_back(p);
            }
            note_replaced_edits(before, after, refresh.replaced_edits);
            refresh.changed = true;
        }
    }
    if (project.finitions.actif && regenerate_finitions(project, &refresh.replaced_edits)) refresh.changed = true;
    if (faces) {
        const std::vector<PlanBox> tops = faces(project);
        if (seat_hobs_and_sinks(project, tops)) refresh.changed = true;
    }
    return refresh;
}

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
