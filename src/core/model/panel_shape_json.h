#pragma once
// Reading the outline of a free panel from JSON: the shape and the values
// nested in a composed shape. Only the form is checked here; whether the
// dimensions fit the panel is the panel geometry's concern.

#include <array>
#include <vector>

#include "json/from.h"
#include "json/json_out.h"
#include "model/panel_shape.h"

namespace vq {

// `Rect`, `CornerCut`, `Chamfer`, `Trapezoid`, `Notch`, `Polygon` (a list of
// [u, v] points) or `Custom` (a `ShapeSpec`), by name or as a one-key object.
JsonResult<PanelShape> panel_shape_from_value(nlohmann::json&& value);
// {corners, notches, cutouts} or [corners, notches?, cutouts?]; corners required.
JsonResult<ShapeSpec> shape_spec_from_value(nlohmann::json&& value);
// Exactly four corner treatments, bottom left, top left, top right, bottom right.
JsonResult<std::array<CornerTreatment, 4>> corner_treatments_from_value(nlohmann::json&& value);
JsonResult<CornerTreatment> corner_treatment_from_value(nlohmann::json&& value);
JsonResult<std::vector<EdgeNotch>> edge_notches_from_value(nlohmann::json&& value);
// {edge, at, width, depth} or the array of the four, all required.
JsonResult<EdgeNotch> edge_notch_from_value(nlohmann::json&& value);
JsonResult<PanelEdge> panel_edge_from_value(nlohmann::json&& value);
JsonResult<std::vector<Cutout>> cutouts_from_value(nlohmann::json&& value);
JsonResult<Cutout> cutout_from_value(nlohmann::json&& value);

}  // namespace vq

namespace vq::json {

bool read_value(ValueIn& in, PanelEdge& out);
bool read_value(ValueIn& in, CornerTreatment& out);
bool read_value(ValueIn& in, EdgeNotch& out);
bool read_value(ValueIn& in, Cutout& out);
bool read_value(ValueIn& in, ShapeSpec& out);
bool read_value(ValueIn& in, PanelShape::Polygon& out);
bool read_value(ValueIn& in, PanelShape& out);

void write_value(JsonOut& out, PanelEdge in);
void write_value(JsonOut& out, const CornerTreatment& in);
void write_value(JsonOut& out, const EdgeNotch& in);
void write_value(JsonOut& out, const Cutout& in);
void write_value(JsonOut& out, const ShapeSpec& in);
void write_value(JsonOut& out, const PanelShape::Polygon& in);
void write_value(JsonOut& out, const PanelShape& in);

}  // namespace vq::json
