#pragma once
// The "Panneaux" tab of the materials window: the panel list on the left
// (search, kind filter, order, favourites, count, rows, new and duplicate)
// and the editor of the selected panel on the right (name, family, summary,
// identity, appearance, sheet and price, matching edge band, usage,
// deletion and replacement).

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/materials.h"

namespace vq {

struct App;
struct MaterialsWindowState;

void panels_tab(App& app, MaterialsWindowState& state, float available_height);

// The editor of the panel named by `selected_panel`; "Aucun matériau." when
// the library has none of that name.
void panel_editor(App& app, MaterialsWindowState& state);

// The family list: the twelve built-in families, then the library's own
// families in library order, each once.
std::vector<std::string> panel_family_list(std::span<const PanelMaterial> panels);

// The sheet size choices of the "Formats" list, in mm.
struct SheetFormat {
    const char* label;
    double length;
    double width;
};
std::span<const SheetFormat> sheet_formats();

// The deepest back groove a panel of that thickness takes (mm): 1 mm of
// material at least behind it, 30 mm at most, never under 1 mm.
double groove_depth_limit(double thickness);

// The gloss a finish sets when chosen.
float finish_specular(Finish finish);

namespace materials_panels_tab_detail {
// A grid row of a value from `min` to `max`: a slider without a number of
// its own, then the checked value box, where the value is typed.
void slider_row(std::string_view label, const char* id, float& value, float min, float max, bool logarithmic);
// The grid of the raw sheet, the density and the two prices.
void fabrication_grid(PanelMaterial& panel, Currency currency, Units units);
}  // namespace materials_panels_tab_detail

}  // namespace vq
