#pragma once
// Reading the project's materials library from JSON, with its handle and
// edge-matching settings.

#include <string_view>

#include "json/from.h"
#include "json/json_out.h"
#include "model/material_library.h"

namespace vq {

// The project's `library`: object form, or the array of its 13 values. `panels`
// and `edges` are required; every other member left out takes the value of a
// new library, the built-in hardware catalogue for `hardware`.
JsonResult<MaterialLibrary> material_library_from_value(nlohmann::json&& value);
// The library's `handle_settings`: every key has its default; `handle` null means no handle.
JsonResult<HandleSettings> handle_settings_from_value(nlohmann::json&& value);
// The library's `edge_matching`: every key has its default.
JsonResult<EdgeMatching> edge_matching_from_value(nlohmann::json&& value);
// "Vertical" or "Horizontal".
JsonResult<HandleOrientation> handle_orientation_from_value(nlohmann::json&& value);
// "Top" or "Centered".
JsonResult<DrawerHandlePosition> drawer_handle_position_from_value(nlohmann::json&& value);

// The edge matching as a JSON value: `auto`, `front`, `inner`, `hidden`.
nlohmann::json edge_matching_to_value(const EdgeMatching& matching);

// The handle settings' choices by the names they are written with:
// "Vertical" or "Horizontal", "Top" or "Centered".
std::string_view handle_orientation_text(HandleOrientation orientation);
std::string_view drawer_handle_position_text(DrawerHandlePosition position);

}  // namespace vq

namespace vq::json {

bool read_value(ValueIn& in, HandleOrientation& out);
bool read_value(ValueIn& in, DrawerHandlePosition& out);
bool read_value(ValueIn& in, HandleSettings& out);
bool read_value(ValueIn& in, EdgeMatching& out);
bool read_value(ValueIn& in, MaterialLibrary& out);

void write_value(JsonOut& out, HandleOrientation in);
void write_value(JsonOut& out, DrawerHandlePosition in);
void write_value(JsonOut& out, const HandleSettings& in);
void write_value(JsonOut& out, const EdgeMatching& in);
void write_value(JsonOut& out, const MaterialLibrary& in);

}  // namespace vq::json
