#include "costing/oversize_notice.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "format/language.h"
#include "format/number.h"
#include "format/text_ops.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/library_updates.h"
#include "model/project.h"

namespace vq {

namespace {

constexpr double oversize_tolerance = 0.5;  // mm added to the usable sheet

bool row_fits_sheet(const CutListRow& row, double usable_length, double usable_width) {
    const bool straight = row.cut_length <= usable_length && row.cut_width <= usable_width;
    const bool turned = row.cut_length <= usable_width && row.cut_width <= usable_length;
    if (row.grain == 1) return straight;
    if (row.grain == 2) return turned;
    return straight || turned;
}

}  // namespace

std::optional<std::string> oversize_parts_notice(const Project& project, std::span<const CutListRow> rows) {
    const double trims = 2 * std::max(project.nesting.trim, 0.0);
    std::vector<std::string> texts;
    for (const CutListRow& row : rows) {
        if (row.excluded) continue;
        const PanelMaterial* panel = find_panel_material(project.library.panels, row.material);
        if (!panel) continue;
        const double usable_length = panel->sheet[0] - trims + oversize_tolerance;
        const double usable_width = panel->sheet[1] - trims + oversize_tolerance;
        if (row_fits_sheet(row, usable_length, usable_width)) continue;
        texts.push_back(fill_placeholders("« {} » {} × {}", {row.name, format_number(std::round(row.cut_length)),
                                                             format_number(std::round(row.cut_width))}));
    }
    if (texts.empty()) return std::nullopt;
    return fill_placeholders(
        translate("Pièces plus grandes que leur panneau, chiffrées au m² sans place dans les plans de coupe : {}. "
                  "Voir le bilan (Couper en plusieurs panneaux).",
                  current_language()),
        {join_with_separator(texts, ", ")});
}

double worktop_panel_length(const Project& project, std::string_view material) {
    const double setting = project.plan_travail.longueur_panneau;
    const PanelMaterial* panel = find_panel_material(project.library.panels, material);
    if (!panel || panel->sheet[0] <= 0 || panel->sheet[1] <= 0) return setting;
    double allowance = 2 * std::max(project.nesting.trim, 0.0);
    if (panel->recut) allowance += 2 * std::clamp(project.library.recut_oversize, 0.0, 10.0);
    return std::min(setting, std::max(0.0, std::max(panel->sheet[0], panel->sheet[1]) - allowance));
}

}  // namespace vq
