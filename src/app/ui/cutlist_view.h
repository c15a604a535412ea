#pragma once
// The "Débit" view of the central area: the cut list as a table that sorts
// by any of its ten columns, resizes them and filters by material, with the
// totals, and opens a part's sheet from its designation.

#include <array>
#include <optional>
#include <span>
#include <string>

#include "app/state/documents_views.h"

namespace vq {

struct App;

// The title row of the table: a click on the sort column's title flips the
// direction, on another title sorts by it ascending; dragging the handle
// after a title resizes its column within 30 … 600 points.
void cut_list_header(std::array<float, 10>& widths, CutListSort& sort, float row_height);

// The entries of the material filter: "Tous les matériaux", then each
// material translated; the filter keeps the untranslated name.
void material_filter_entries(std::optional<std::string>& filter, std::span<const std::string> materials);

void show_cut_list_view(App& app);

}  // namespace vq
