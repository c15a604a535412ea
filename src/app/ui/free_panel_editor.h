#pragma once
// The editor of a free panel: its material, sizes, orientation, outline
// (quick shapes, a free contour or a composite outline through the shape
// editor), inner structure (plain, framed or barred), position and edge
// bands. Every field writes straight into the panel; a kind switch starts
// from the kind's defaults computed from the panel's sizes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model/free_panel.h"
#include "model/material_library.h"

namespace vq {

// The shape kinds in the order of the "Forme" list.
enum class PanelShapeKind : std::uint8_t { Rect, Composite, CornerCut, Chamfer, Trapezoid, Notch, Polygon };

PanelShapeKind panel_shape_kind(const PanelShape& shape);
// The label of a kind (source text).
std::string_view panel_shape_kind_label(PanelShapeKind kind);
// The outline a kind starts from on a panel L long and W wide; the composite
// kind keeps what the current shape describes.
PanelShape shape_of_kind(PanelShapeKind kind, const PanelShape& current, double length, double width);

// The entries of the "Structure" list.
enum class StructureEntry : std::uint8_t { Solid, Frame, ArchedFrame, Bars };

StructureEntry structure_entry(const PanelStructure& structure);
std::string_view structure_entry_label(StructureEntry entry);
// Stiles and rails of min(90, max(20, W / 6)), an arch of min(120, max(10,
// L / 10)), four bars of 30 along the length.
PanelStructure structure_of_entry(StructureEntry entry, double length, double width);

// The infill proposed when one is switched on: "MDF brut 6mm" when the
// library has it, else its first panel, in 6 mm; the thickness of the panel
// bearing that name, 19 when none does.
struct DefaultInfill {
    std::string material;
    double thickness = 19;

    bool operator==(const DefaultInfill&) const = default;
};
DefaultInfill default_infill(std::span<const PanelMaterial> panels);

// Ticked: the default infill with an overlap of 10; unticked: none.
void set_infill(PanelStructure::Frame& frame, bool present, const DefaultInfill& proposal);

// A small whole number typed in a plain field: raised to 0, lowered to the
// type's largest value, its fraction dropped.
std::uint8_t corner_number_from(double value);
std::uint32_t bar_count_from(double value);

// A copy of the last vertex, or (0, 0) for an empty list.
void add_vertex(std::vector<std::pair<double, double>>& points);
// Removes the vertex only while 4 or more remain; whether it did.
bool remove_vertex(std::vector<std::pair<double, double>>& points, std::size_t index);

// What the editor offers, taken from the library once per frame.
struct FreePanelLists {
    std::vector<std::string> materials;
    std::vector<double> thicknesses;
    std::vector<std::string> edge_bands;
    DefaultInfill infill;
};
FreePanelLists free_panel_lists(const MaterialLibrary& library);

// The rows of the editor, in the section arrangement the width asks for.
void simple_panel_editor(SimplePanel& panel, const FreePanelLists& lists);

// One vertex of a free contour: X and Y (signed, no unit) and "✖", which
// asks for its removal.
void vertex_row(double& x, double& y, std::size_t index, std::optional<std::size_t>& delete_request);

}  // namespace vq
