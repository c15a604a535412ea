#pragma once
// Small operations on parts and free panels that construction and the free
// items share.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "construction/placed_parts.h"
#include "error.h"
#include "geom/point.h"
#include "model/appliance.h"
#include "model/bilan_finding.h"
#include "model/built_part.h"
#include "model/free_panel.h"
#include "model/material_library.h"
#include "model/materials.h"
#include "model/panel_shape.h"

namespace vq {

// The library's material of the same decor in the wanted thickness: the name
// itself when its panel already has that thickness or is not in the list; the
// name with its thickness text ("19mm" -> "16mm") replaced when a non-excluded
// panel bears the new name; else the non-excluded panel of the same kind
// strictly closer to the thickness than the named one, the closest (on equal
// distances the one sharing the longer start of name, then the earlier); else
// the name itself. Never fails.
std::string find_material_in_thickness(std::span<const PanelMaterial> panels, std::string_view name, double thickness);

// The corners of a part's box, coordinate by coordinate, in its element's frame.
struct PartBounds {
    std::array<double, 3> min{};
    std::array<double, 3> max{};
};
PartBounds part_bounds(const BuiltPart& part);

// Whether the part lies flat: the vertical component of its face normal
// (length axis × width axis) is above 0.9 in absolute value.
bool lies_flat(const BuiltPart& part);

// The worktop part that carries an appliance's cut-out: the first flat
// free-item part (element index, part index) whose plan outline holds the
// four corners of the cut-out and whose top lies from 1 mm under the
// appliance's underside to 10 mm over its top. None without a cut-out.
std::optional<std::pair<std::size_t, std::size_t>> find_supporting_worktop(const Appliance& appliance,
                                                                           std::span<const PlacedParts> elements);

// A plain free panel at the origin: no edge bands, shape, structure,
// signature or finishing record.
SimplePanel new_simple_panel(std::uint32_t id, std::string_view name, std::string_view material, double length,
                             double width, double thickness, Orientation orientation);

// The machining of a panel's inner cut-outs: a through drilling per circle, a
// cut-out per rectangle. Fails on the first cut-out that is degenerate or
// leaves the contour, with no partial list.
Result<std::vector<Machining>> check_drillings_and_cutouts(std::span<const Cutout> cutouts,
                                                           std::span<const Point2> contour, double thickness);

// Writes into each part its applied edge-band thicknesses (band less the
// library's trim, floored at 0) and recut allowance, and adds a finding for
// each band thicker than half the side it covers.
void check_edge_thickness(std::span<BuiltPart> parts, std::uint32_t element, const MaterialLibrary& library,
                          std::vector<BilanFinding>& findings);

// A finding per (material, thickness) pair of parts more than 0.05 mm off
// their panel material's thickness; excluded parts and unknown materials are
// skipped.
void check_part_thickness(std::span<const BuiltPart> parts, std::uint32_t element,
                          std::span<const PanelMaterial> panels, std::vector<BilanFinding>& findings);

// The plane of a free panel's frame-and-panel structure: an origin and two
// unit axes in the panel's plane (the normal is x_axis × y_axis), in the
// panel's frame.
struct StructureFrame {
    std::array<double, 3> origin{};
    std::array<double, 3> x_axis{1, 0, 0};
    std::array<double, 3> y_axis{0, 1, 0};
};

// Appends one member of a free panel's structure, `length` × `width` ×
// `thickness`, at (a, b) in the structure's plane and `offset` along its
// normal: lying along x, or standing along y from b up when `vertical`.
// Identified "<panel id + 2 000 000>/<key>" and labelled "<panel name> – <label>".
void add_structure_part(const SimplePanel& panel, std::vector<BuiltPart>& parts,
                        std::span<const PanelMaterial> panels, const StructureFrame& frame, std::string_view key,
                        std::string_view label, std::string_view material, double a, double b, bool vertical,
                        double length, double width, double thickness, double offset);

// The rebate that holds a frame's infill, its place rounded to 0.001 mm.
AreaMachining infill_rebate(double depth, double x, double y, double width, double height);

// An error finding about free panel `panel_id`.
BilanFinding free_panel_finding(std::uint32_t panel_id, std::string message);

}  // namespace vq
