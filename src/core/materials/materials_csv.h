#pragma once
// The library's sheet materials and edge bands exchanged with spreadsheets as
// CSV text: a header of column names, one line per material. The imports
// never touch the library: they return what they read with their messages.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/materials.h"

namespace vq {

struct PanelCsvImport {
    std::vector<PanelMaterial> panels;  // in file order
    std::vector<std::string> messages;  // in the current language, in the order met

    bool operator==(const PanelCsvImport&) const = default;
};

struct EdgeCsvImport {
    std::vector<EdgeMaterial> edges;
    std::vector<std::string> messages;

    bool operator==(const EdgeCsvImport&) const = default;
};

// The 16 panel columns (name, kind, thickness_mm, grain, price_per_m2,
// sheet_length_mm, sheet_width_mm, color, accent_color, specular, opacity,
// density_kg_m3, finish, reference, supplier, note); excluded panels are left out.
std::string panels_to_csv(std::span<const PanelMaterial> panels, bool decimal_comma);

// The 7 edge-band columns (name, kind, thickness_mm, price_per_m, color, reference, note).
std::string edge_bands_to_csv(std::span<const EdgeMaterial> edges, bool decimal_comma);

// Columns found by name in any order; `name`, `thickness_mm` and the price are
// required. A line that cannot be read, or whose thickness or price lies
// outside what a saved project keeps, is skipped with a message; optional
// cells that cannot be read take their defaults silently, and those beyond
// what a project keeps are brought within it.
PanelCsvImport import_panels_csv(std::string_view text);
EdgeCsvImport import_edge_bands_csv(std::string_view text);

}  // namespace vq
