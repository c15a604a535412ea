#pragma once
// Reading sheet materials, edge bands and their textures from JSON, with the
// market enumerations that other library records carry.

#include <optional>
#include <string_view>
#include <vector>

#include "json/from.h"
#include "json/json_out.h"
#include "model/enums_market.h"
#include "model/materials.h"

namespace vq {

// One sheet material, in object form or as the array of its 24 values.
JsonResult<PanelMaterial> panel_material_from_value(nlohmann::json&& value);
// One edge band, in object form or as the array of its 8 values.
JsonResult<EdgeMaterial> edge_material_from_value(nlohmann::json&& value);
// A sheet material's `texture`: null gives none.
JsonResult<std::optional<MaterialTexture>> material_texture_from_value(nlohmann::json&& value);
// A texture's `data`: a base64 string, decoded to the image file's bytes.
JsonResult<std::string> texture_data_from_value(nlohmann::json&& value);
// The library's `panels` and `edges`: the first faulty element fails the whole list.
JsonResult<std::vector<PanelMaterial>> panel_material_list_from_value(nlohmann::json&& value);
JsonResult<std::vector<EdgeMaterial>> edge_material_list_from_value(nlohmann::json&& value);
// A sheet material read straight from a JSON text, by the rules of `read_cabinet`.
JsonResult<PanelMaterial> read_panel_material(std::string_view text);

// The records as JSON values, keys in byte order: every member written, an
// absent second colour, groove depth or texture as null, the floats of the
// colours and the rendering values as the doubles of exactly their values.
nlohmann::json panel_material_to_value(const PanelMaterial& material);
nlohmann::json edge_material_to_value(const EdgeMaterial& edge);

// The enumerations, by their variant names.
JsonResult<PanelKind> panel_kind_from_value(nlohmann::json&& value);
JsonResult<EdgeKind> edge_kind_from_value(nlohmann::json&& value);
JsonResult<Finish> finish_from_value(nlohmann::json&& value);
JsonResult<PriceSource> price_source_from_value(nlohmann::json&& value);
JsonResult<Currency> currency_from_value(nlohmann::json&& value);
JsonResult<MarketRegion> market_region_from_value(nlohmann::json&& value);

}  // namespace vq

namespace vq::json {

bool read_value(ValueIn& in, PanelKind& out);
bool read_value(ValueIn& in, EdgeKind& out);
bool read_value(ValueIn& in, Finish& out);
bool read_value(ValueIn& in, PriceSource& out);
bool read_value(ValueIn& in, Currency& out);
bool read_value(ValueIn& in, MarketRegion& out);
bool read_value(ValueIn& in, MaterialTexture& out);
bool read_value(ValueIn& in, PanelMaterial& out);
bool read_value(ValueIn& in, EdgeMaterial& out);

// A texture's `data` field: a string holding base64, kept as the decoded bytes.
bool read_texture_data(ValueIn& in, TextureBytes& out);

void write_value(JsonOut& out, PanelKind in);
void write_value(JsonOut& out, EdgeKind in);
void write_value(JsonOut& out, Finish in);
void write_value(JsonOut& out, PriceSource in);
void write_value(JsonOut& out, Currency in);
void write_value(JsonOut& out, MarketRegion in);
void write_value(JsonOut& out, const MaterialTexture& in);
void write_value(JsonOut& out, const PanelMaterial& in);
void write_value(JsonOut& out, const EdgeMaterial& in);

// A texture's `data` field: the image file's bytes as base64.
void write_texture_data(JsonOut& out, const TextureBytes& bytes);

}  // namespace vq::json
