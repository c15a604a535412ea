#pragma once
// Reading a cabinet from JSON, with its styles, placement, roof and corner;
// its interior tree and fitting style are read by zone_json and fittings_json.

#include <optional>
#include <string>
#include <string_view>

#include "json/from.h"
#include "json/json_out.h"
#include "model/cabinet.h"
#include "model/common_json.h"
#include "model/fittings_json.h"
#include "model/zone_json.h"

namespace vq {

// The 23 fields in object or array form: the first 16 required; `cut_oversize`,
// `fittings`, `roof`, `corner` and the three flags take their defaults when
// absent or left off the end of the array, so older files still open.
JsonResult<Cabinet> cabinet_from_value(nlohmann::json&& value);
JsonResult<CarcassPriority> carcass_priority_from_value(nlohmann::json&& value);
// "None", "Applied", {"Grooved": {…}} or {"Rebated": {…}}.
JsonResult<BackStyle> back_style_from_value(nlohmann::json&& value);
JsonResult<MaterialStyle> material_style_from_value(nlohmann::json&& value);
JsonResult<EdgeStyle> edge_style_from_value(nlohmann::json&& value);
JsonResult<SeparatorStyle> separator_style_from_value(nlohmann::json&& value);
JsonResult<DoorStyle> door_style_from_value(nlohmann::json&& value);
JsonResult<DrawerFrontStyle> drawer_front_style_from_value(nlohmann::json&& value);
// Null for none.
JsonResult<std::optional<ShelfLoad>> shelf_load_from_value(nlohmann::json&& value);
JsonResult<DrawerBottomFixing> drawer_bottom_fixing_from_value(nlohmann::json&& value);
JsonResult<Placement> placement_from_value(nlohmann::json&& value);
// "Flat" or {"Slope": {"low": …, "low_height": …}}.
JsonResult<Roof> roof_from_value(nlohmann::json&& value);
// Null for an ordinary cabinet, else the corner's record.
JsonResult<std::optional<CornerSpec>> corner_spec_from_value(nlohmann::json&& value);

// The same records read straight from a JSON text (the clipboard's cabinets),
// by the same rules with the differences of a text: keys in written order, a
// key given twice refused, an array one element too long refused where it
// goes on ("trailing characters"), the named fields of a variant also taken
// as an array of their values, and the line and column in every error.
JsonResult<Cabinet> read_cabinet(std::string_view text);
JsonResult<MaterialStyle> read_material_style(std::string_view text);
JsonResult<EdgeStyle> read_edge_style(std::string_view text);

// The cabinet as a JSON value: the members of the project file, keys in byte order.
nlohmann::json cabinet_to_value(const Cabinet& cabinet);

// The texts of the assistant's cabinet description: the carcass priority by
// its name ("SidesOver"), the back by its name, or for a back with values the
// name and its members, as in "Rebated { rebate_depth: 10.0, play: 0.5 }"
// (numbers in their shortest form, a whole number with ".0").
std::string_view carcass_priority_text(CarcassPriority priority);
std::string back_style_text(const BackStyle& back);

}  // namespace vq

namespace vq::json {

bool read_value(ValueIn& in, CarcassPriority& out);
bool read_value(ValueIn& in, BackStyle& out);
bool read_value(ValueIn& in, MaterialStyle& out);
bool read_value(ValueIn& in, EdgeStyle& out);
bool read_value(ValueIn& in, ShelfLoad& out);
bool read_value(ValueIn& in, SeparatorStyle& out);
bool read_value(ValueIn& in, DoorStyle& out);
bool read_value(ValueIn& in, DrawerBottomFixing& out);
bool read_value(ValueIn& in, DrawerFrontStyle& out);
bool read_value(ValueIn& in, Placement& out);
bool read_value(ValueIn& in, RoofLowSide& out);
bool read_value(ValueIn& in, Roof& out);
bool read_value(ValueIn& in, CornerSpec& out);
bool read_value(ValueIn& in, Cabinet& out);

void write_value(JsonOut& out, CarcassPriority in);
void write_value(JsonOut& out, const BackStyle& in);
void write_value(JsonOut& out, const MaterialStyle& in);
void write_value(JsonOut& out, const EdgeStyle& in);
void write_value(JsonOut& out, ShelfLoad in);
void write_value(JsonOut& out, const SeparatorStyle& in);
void write_value(JsonOut& out, const DoorStyle& in);
void write_value(JsonOut& out, DrawerBottomFixing in);
void write_value(JsonOut& out, const DrawerFrontStyle& in);
void write_value(JsonOut& out, const Placement& in);
void write_value(JsonOut& out, RoofLowSide in);
void write_value(JsonOut& out, const Roof& in);
void write_value(JsonOut& out, const CornerSpec& in);
void write_value(JsonOut& out, const Cabinet& in);

}  // namespace vq::json
