#pragma once
// Reading free panels from JSON: worktop pieces, finishing parts and panels
// added by hand, with their edges, finishing description and structure.

#include <optional>
#include <vector>

#include "json/from.h"
#include "json/json_out.h"
#include "model/free_panel.h"

namespace vq {

// The project's `panels`: a list of `SimplePanel`, each in object or array form.
JsonResult<std::vector<SimplePanel>> simple_panel_list_from_value(nlohmann::json&& value);
// "HorizontalX", "HorizontalZ", "FrontY" or "SideY".
JsonResult<Orientation> orientation_from_value(nlohmann::json&& value);
// {haut, bas, gauche, droite}, each a band name or null; the array form holds all four.
JsonResult<EdgeBands> edge_bands_from_value(nlohmann::json&& value);
// null gives none; otherwise {sorte, surcote, prises, lumineux} or its array, only `sorte` required.
JsonResult<std::optional<Finition>> finition_from_value(nlohmann::json&& value);
JsonResult<SorteFinition> sorte_finition_from_value(nlohmann::json&& value);
// `Solid`, or `Frame` / `Bars` with their fields as a one-key object.
JsonResult<PanelStructure> panel_structure_from_value(nlohmann::json&& value);

// A free panel as a JSON value, keys in byte order: the members of the
// project file, `finition` left out for a panel that is not a finishing part.
nlohmann::json simple_panel_to_value(const SimplePanel& panel);

}  // namespace vq

namespace vq::json {

bool read_value(ValueIn& in, Orientation& out);
bool read_value(ValueIn& in, EdgeBands& out);
bool read_value(ValueIn& in, SorteFinition& out);
bool read_value(ValueIn& in, Finition& out);
bool read_value(ValueIn& in, Infill& out);
bool read_value(ValueIn& in, PanelStructure& out);
bool read_value(ValueIn& in, SimplePanel& out);

void write_value(JsonOut& out, Orientation in);
void write_value(JsonOut& out, const EdgeBands& in);
void write_value(JsonOut& out, SorteFinition in);
void write_value(JsonOut& out, const Finition& in);
void write_value(JsonOut& out, const Infill& in);
void write_value(JsonOut& out, const PanelStructure& in);
void write_value(JsonOut& out, const SimplePanel& in);

}  // namespace vq::json
