/*
 * Turns a built part into plain label, value and hover strings, then draws them in a separate
 * pass. All values and the choice of rows are settled before any ImGui call, so the rows can be
 * obtained without a window. The wide layout issues table rows without opening a table, so the
 * caller must have begun one.
 */
#include "app/ui/part_inspector.h"

#include <imgui.h>

#include "app/ui/inspector_rows.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/ui_text.h"
#include "construction/free_part_helpers.h"
#include "construction/panel.h"
#include "format/language.h"
#include "format/number.h"
#include "geom/poly.h"
#include "i18n/compound.h"
#include "i18n/placeholders.h"

namespace vq {

namespace part_inspector_detail {

// The panel's length and width the cut size starts from: the outline's
// extent for a shaped part, else the finished sizes.
std::pair<double, double> cut_base_size(const BuiltPart& part) {
    // A missing or empty outline has no extent to measure, so such a part takes its size from the
    // panel instead.
    if (part.outline && !part.outline->empty()) {
        const std::vector<Point2> outline = cut_outline(part);
        const Extent2 extent = point_extent(outline);
        return {extent.max_x - extent.min_x, extent.max_y - extent.min_y};
    }
    return panel_bounding_size(part);
}

// A dash marks an edge with no band; a band that is present is shown as its own text.
std::string band_text(const std::optional<std::string>& band) { return band ? *band : std::string("—"); }

}  // namespace part_inspector_detail

std::vector<PartInfoRow> part_inspector_rows(const BuiltPart& part) {
    using part_inspector_detail::band_text;
    const auto [length, width] = part_inspector_detail::cut_base_size(part);
    const double s = part.cut_oversize;
    const double r = part.recut_oversize;
    // The oversize s is a total per dimension and counts once, while r is per side and counts
    // twice. With a length of 600, s = 10 and r = 2, the cut length is 614.
    const std::string cut_length = format_number(length + s + 2 * r);
    const std::string cut_width = format_number(width + s + 2 * r);
    std::vector<PartInfoRow> rows;
    // These are the part's stored sizes even when it has an outline, so for a shaped part they can
    // differ from the cut size by more than the allowances.
    rows.push_back({ui_text("Dimensions finales (après coupe)"),
                    translate_and_fill("{} × {} × {} mm", {format_number(part.length), format_number(part.width),
                                                           format_number(part.thickness)}),
                    {}});
    // Tested against zero rather than for a positive value, so a negative oversize is shown too.
    // The sizes in this row already include any recut allowance.
    if (s != 0) {
        rows.push_back({ui_text("Dimensions de coupe (avec marge)"),
                        translate_and_fill("{} × {} mm (surcote {})", {cut_length, cut_width, format_number(s)}), {}});
    }
    // The value gives the total added to a dimension, 2 × r, while the hover text gives r per
    // side.
    if (r > 0) {
        rows.push_back({ui_text("Recoupe après placage"), translate_and_fill("recoupe : +{} mm", {format_number(2 * r)}),
                        translate_and_fill("Débit {} × {} mm : {} mm par côté ajoutés pour recouper la pièce aux cotes "
                                           "finies après placage.",
                                           {cut_length, cut_width, format_number(r)})});
    }
    rows.push_back({ui_text("Matériau"), translate_display_name(part.material), {}});
    // Any value other than 0 and 1 is shown as grain along the width.
    const char* grain = part.grain == 0   ? "Sans"
                        : part.grain == 1 ? "Dans la hauteur (1re cote)"
                                          : "Dans la largeur (2e cote)";
    rows.push_back({ui_text("Sens du fil"), ui_text(grain), {}});
    rows.push_back({ui_text("Chant haut"), band_text(part.edges.haut), {}});
    rows.push_back({ui_text("Chant bas"), band_text(part.edges.bas), {}});
    rows.push_back({ui_text("Chant gauche"), band_text(part.edges.gauche), {}});
    rows.push_back({ui_text("Chant droit"), band_text(part.edges.droite), {}});
    const PartBounds bounds = part_bounds(part);
    // The position is the minimum corner of the part's bounds, not its centre.
    rows.push_back({ui_text("Position (X, Y, Z)"),
                    format_number(bounds.min[0]) + ", " + format_number(bounds.min[1]) + ", " +
                        format_number(bounds.min[2]),
                    {}});
    return rows;
}

void show_part_inspector(const BuiltPart& part) {
    for (const PartInfoRow& row : part_inspector_rows(part)) {
        if (narrow_rows()) {
            // Texts go through "%s" so that a percent sign in a material or band name is not read
            // as a format.
            ImGui::TextWrapped("%s", interface_text(row.label).c_str());
            ImGui::SetCursorPosX(ImGui::GetCursorPosX() + 8);
            ImGui::TextWrapped("%s", interface_text(row.value).c_str());
            if (!row.hover.empty()) hover_text(row.hover);
            ImGui::Dummy(ImVec2(0, 2));
        } else {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextWrapped("%s", interface_text(row.label).c_str());
            ImGui::TableNextColumn();
            // A cut size with its allowance is longer than the column.
            ImGui::TextWrapped("%s", interface_text(row.value).c_str());
            if (!row.hover.empty()) hover_text(row.hover);
        }
    }
}

}  // namespace vq
