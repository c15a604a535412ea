/*
 * Converts sheet materials, edge bands, textures and their enumerations between JSON and the
 * model's types. Constant tables hold the JSON names, one table for each enumeration and record,
 * and the read_value and write_value overloads hand a value to the table of its type. Generic code
 * picks the overload by type, so a texture inside a panel goes through the same table as one read
 * alone. The functions in vq wrap this for callers who hold a JSON value or a text. Texture data
 * takes its own path, being base64 text in JSON and decoded bytes in memory.
 */
#include "model/materials_json.h"

#include <array>
#include <utility>

#include "format/base64.h"
#include "json/record.h"
#include "json/to_value.h"
#include "model/common_json.h"
#include "model/texture_base64.h"

namespace vq::json {

namespace {

// Only the names are listed, so each is tied to its enumerator by position. A kind added to the
// enumeration needs its name at the same place here, and reordering one side alone would give
// stored files another meaning.
constexpr auto panel_kind_names = enumeration<PanelKind>("Melamine", "Particle", "Mdf", "Osb", "Plywood", "Wood",
                                                         "Glass", "Metal", "Stone", "Cork", "Textile");
constexpr auto edge_kind_names = enumeration<EdgeKind>("Abs", "Pvc", "Melamine", "Veneer", "Solid", "Laser");
constexpr auto finish_names = enumeration<Finish>("Matt", "Satin", "Gloss", "Textured", "Brushed");
constexpr auto price_source_names = enumeration<PriceSource>("Unknown", "Observed", "Estimated");
constexpr auto currency_names = enumeration<Currency>("Eur", "Usd", "Gbp", "Cad", "Aud", "Chf");
constexpr auto market_region_names = enumeration<MarketRegion>("France", "Usa");

// The sheet's size is the pair [length, width] ("a tuple of size 2").
bool read_sheet_size(ValueIn& in, std::array<double, 2>& out) {
    // Reading goes into a local pair first, so `out` keeps its old value when the read fails.
    // [2800, 2070] gives out[0] = 2800 and out[1] = 2070.
    std::pair<double, double> size;
    if (!read_value(in, size)) return false;
    out = {size.first, size.second};
    return true;
}

// `data` names its own reader and writer because the JSON form, a base64 string, differs from the
// member's type. `repeat_mm` may be left out of the input.
constexpr auto texture_fields =
    record<MaterialTexture>("MaterialTexture", required<&MaterialTexture::name>("name"),
                            required<&MaterialTexture::data, read_texture_data, write_texture_data>("data"),
                            defaulted<&MaterialTexture::repeat_mm>("repeat_mm"));

// The order of the entries is also the order of the array form: counted from 0, `category` is
// value 1, `sheet` value 5 and `texture` value 23. Moving an entry or inserting one in the middle
// would therefore shift the values of arrays already written. `sheet` needs a special reader only;
// its two numbers go out through the plain writer.
constexpr auto panel_fields = record<PanelMaterial>(
    "PanelMaterial", required<&PanelMaterial::name>("name"), defaulted<&PanelMaterial::category>("category"),
    required<&PanelMaterial::thickness>("thickness"), required<&PanelMaterial::grain>("grain"),
    required<&PanelMaterial::price_per_m2>("price_per_m2"),
    required<&PanelMaterial::sheet, read_sheet_size, plain_writer>("sheet"), required<&PanelMaterial::color>("color"),
    required<&PanelMaterial::excluded>("excluded"), defaulted<&PanelMaterial::kind>("kind"),
    optional<&PanelMaterial::color2>("color2"), defaulted<&PanelMaterial::specular>("specular"),
    defaulted<&PanelMaterial::opacity>("opacity"), defaulted<&PanelMaterial::density>("density"),
    defaulted<&PanelMaterial::pattern_scale>("pattern_scale"), defaulted<&PanelMaterial::finish>("finish"),
    defaulted<&PanelMaterial::reference>("reference"), defaulted<&PanelMaterial::supplier>("supplier"),
    defaulted<&PanelMaterial::note>("note"), defaulted<&PanelMaterial::favorite>("favorite"),
    defaulted<&PanelMaterial::moisture_resistant>("moisture_resistant"), defaulted<&PanelMaterial::recut>("recut"),
    optional<&PanelMaterial::groove_depth>("groove_depth"), defaulted<&PanelMaterial::price_source>("price_source"),
    optional<&PanelMaterial::texture>("texture"));

// The order counts here as well: the four required values come first, then the four with defaults,
// so a new field belongs at the end.
constexpr auto edge_fields = record<EdgeMaterial>(
    "EdgeMaterial", required<&EdgeMaterial::name>("name"), required<&EdgeMaterial::thickness>("thickness"),
    required<&EdgeMaterial::price_per_m>("price_per_m"), required<&EdgeMaterial::color>("color"),
    defaulted<&EdgeMaterial::kind>("kind"), defaulted<&EdgeMaterial::reference>("reference"),
    defaulted<&EdgeMaterial::note>("note"), defaulted<&EdgeMaterial::price_source>("price_source"));

}  // namespace

// A member of one of these types is read through its overload when the field table names no reader
// of its own. A new enumeration or record used as a field needs such a pair of overloads, declared
// in the header.
bool read_value(ValueIn& in, PanelKind& out) { return panel_kind_names.read(in, out); }
bool read_value(ValueIn& in, EdgeKind& out) { return edge_kind_names.read(in, out); }
bool read_value(ValueIn& in, Finish& out) { return finish_names.read(in, out); }
bool read_value(ValueIn& in, PriceSource& out) { return price_source_names.read(in, out); }
bool read_value(ValueIn& in, Currency& out) { return currency_names.read(in, out); }
bool read_value(ValueIn& in, MarketRegion& out) { return market_region_names.read(in, out); }
bool read_value(ValueIn& in, MaterialTexture& out) { return texture_fields.read(in, out); }
bool read_value(ValueIn& in, PanelMaterial& out) { return panel_fields.read(in, out); }
bool read_value(ValueIn& in, EdgeMaterial& out) { return edge_fields.read(in, out); }
void write_value(JsonOut& out, PanelKind in) { panel_kind_names.write(out, in); }
void write_value(JsonOut& out, EdgeKind in) { edge_kind_names.write(out, in); }
void write_value(JsonOut& out, Finish in) { finish_names.write(out, in); }
void write_value(JsonOut& out, PriceSource in) { price_source_names.write(out, in); }
void write_value(JsonOut& out, Currency in) { currency_names.write(out, in); }
void write_value(JsonOut& out, MarketRegion in) { market_region_names.write(out, in); }
void write_value(JsonOut& out, const MaterialTexture& in) { texture_fields.write(out, in); }
void write_value(JsonOut& out, const PanelMaterial& in) { panel_fields.write(out, in); }
void write_value(JsonOut& out, const EdgeMaterial& in) { edge_fields.write(out, in); }

// A null `bytes` is written as an empty string, not as JSON null, so the required `data` key still
// holds a string. The three bytes "Man" are written as "TWFu".
void write_texture_data(JsonOut& out, const TextureBytes& bytes) {
    out.string(bytes ? base64_encode(*bytes) : std::string());
}

namespace {

// Fails in two cases, a value that is not a string and a string that is not valid base64, and
// leaves `out` untouched in both. Both the field reader and texture_data_from_value use it, so
// they accept the same input.
bool read_texture_bytes(ValueIn& in, std::string& out) {
    std::string text;
    if (!read_value(in, text)) return false;
    auto bytes = materials::base64_decode(text);
    // The decoder's message becomes the reader's error, so bad base64 is reported the same way as
    // any other malformed value.
    if (!bytes) return in.fail(bytes.error().text);
    out = std::move(*bytes);
    return true;
}

}  // namespace

// Adds to read_texture_bytes only the wrapping into TextureBytes, done after decoding has
// succeeded.
bool read_texture_data(ValueIn& in, TextureBytes& out) {
    std::string bytes;
    if (!read_texture_bytes(in, bytes)) return false;
    out = texture_bytes(std::move(bytes));
    return true;
}

}  // namespace vq::json

namespace vq {

// The value is taken as an rvalue and passed on as one, so the caller must treat it as used up
// after the call.
JsonResult<PanelMaterial> panel_material_from_value(nlohmann::json&& value) {
    return json::from_value<PanelMaterial>(std::move(value));
}

JsonResult<EdgeMaterial> edge_material_from_value(nlohmann::json&& value) {
    return json::from_value<EdgeMaterial>(std::move(value));
}

// The result has two levels: an error means malformed input, while a success may still hold no
// texture, which is what null gives.
JsonResult<std::optional<MaterialTexture>> material_texture_from_value(nlohmann::json&& value) {
    return json::from_value<std::optional<MaterialTexture>>(std::move(value));
}

// from_value<std::string> would hand back the base64 text itself, so this goes to read_tree with a
// reader that decodes.
JsonResult<std::string> texture_data_from_value(nlohmann::json&& value) {
    // The reader gets its target as a void pointer. The cast holds only because `&bytes`, passed
    // to read_tree below, points to a std::string; the two must change together.
    constexpr json::ReadFunction read = [](json::ValueIn& in, void* out) {
        return json::read_texture_bytes(in, *static_cast<std::string*>(out));
    };
    std::string bytes;
    // read_tree gives back an error or nothing, so a filled result is the failure case.
    if (auto error = json::read_tree(value, read, &bytes)) return std::unexpected(std::move(*error));
    return bytes;
}

JsonResult<std::vector<PanelMaterial>> panel_material_list_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<PanelMaterial>>(std::move(value));
}

JsonResult<std::vector<EdgeMaterial>> edge_material_list_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<EdgeMaterial>>(std::move(value));
}

JsonResult<PanelMaterial> read_panel_material(std::string_view text) { return json::from_text<PanelMaterial>(text); }

// Writing goes through the same field tables as reading, so a key renamed in a table changes both
// directions at once.
nlohmann::json panel_material_to_value(const PanelMaterial& material) { return json::to_value(material); }
nlohmann::json edge_material_to_value(const EdgeMaterial& edge) { return json::to_value(edge); }

JsonResult<PanelKind> panel_kind_from_value(nlohmann::json&& value) {
    return json::from_value<PanelKind>(std::move(value));
}

JsonResult<EdgeKind> edge_kind_from_value(nlohmann::json&& value) {
    return json::from_value<EdgeKind>(std::move(value));
}

JsonResult<Finish> finish_from_value(nlohmann::json&& value) { return json::from_value<Finish>(std::move(value)); }

JsonResult<PriceSource> price_source_from_value(nlohmann::json&& value) {
    return json::from_value<PriceSource>(std::move(value));
}

JsonResult<Currency> currency_from_value(nlohmann::json&& value) {
    return json::from_value<Currency>(std::move(value));
}

JsonResult<MarketRegion> market_region_from_value(nlohmann::json&& value) {
    return json::from_value<MarketRegion>(std::move(value));
}

}  // namespace vq
