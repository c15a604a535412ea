/*
 * Converts the project's materials library and its handle and edge-matching settings to and from
 * JSON. Field tables describe the records and name tables the two choices, each used for reading
 * and writing alike. Reading a library first places the built-in hardware catalogue in the result,
 * then runs the field table, which replaces that catalogue only if the input gives one. The
 * functions at the end offer the same conversions on whole JSON values, and give the choices'
 * names as text.
 */
#include "model/material_library_json.h"

#include "json/record.h"
#include "json/to_value.h"
#include "model/default_catalogue.h"
#include "model/hardware_json.h"
#include "model/market_json.h"
#include "model/materials_json.h"
#include "model/pricing_json.h"

namespace vq::json {

namespace {

// The names stand in the order of the enumerators in both tables; keep the two in step when adding
// a choice, since these names are what files store.
constexpr auto handle_orientation_names = enumeration<HandleOrientation>("Vertical", "Horizontal");
constexpr auto drawer_handle_position_names = enumeration<DrawerHandlePosition>("Top", "Centered");

// `handle` is defaulted, not optional: left out it keeps the default handle,
// given as null it reads as no handle.
constexpr auto handle_settings_fields = record<HandleSettings>(
    "HandleSettings", defaulted<&HandleSettings::handle>("handle"),
    defaulted<&HandleSettings::door_orientation>("door_orientation"),
    defaulted<&HandleSettings::edge_distance>("edge_distance"),
    defaulted<&HandleSettings::drawer_position>("drawer_position"),
    defaulted<&HandleSettings::drawer_top>("drawer_top"), defaulted<&HandleSettings::column_height>("column_height"),
    defaulted<&HandleSettings::double_above>("double_above"),
    defaulted<&HandleSettings::hole_diameter>("hole_diameter"));

// The key `auto` is a reserved word in C++, hence the different member name `auto_match`.
constexpr auto edge_matching_fields = record<EdgeMatching>(
    "EdgeMatching", defaulted<&EdgeMatching::auto_match>("auto"), defaulted<&EdgeMatching::front>("front"),
    defaulted<&EdgeMatching::inner>("inner"), defaulted<&EdgeMatching::hidden>("hidden"));

// The member holds the built-in catalogue while the library is read (its value
// when the key is left out); a catalogue given in the file is read afresh, so
// that its own missing parts take their own defaults, not the built-in ones.
bool read_hardware(ValueIn& in, HardwareLibrary& out) {
    // Without this reset, a given catalogue that leaves out its accessories would keep those of
    // the preset catalogue instead of getting an empty list.
    out = HardwareLibrary{};
    return read_value(in, out);
}

// `hardware` is the one member with a reader of its own; it is written in the ordinary way. The
// market memo, the origins and the price entry disappear from the output when there is nothing to
// keep, so a library that never changed market carries none of these keys.
constexpr auto library_fields = record<MaterialLibrary>(
    "MaterialLibrary", required<&MaterialLibrary::panels>("panels"), required<&MaterialLibrary::edges>("edges"),
    defaulted<&MaterialLibrary::hardware, read_hardware, plain_writer>("hardware"),
    defaulted<&MaterialLibrary::machining>("machining"), defaulted<&MaterialLibrary::pricing>("pricing"),
    defaulted<&MaterialLibrary::edge_trim>("edge_trim"), defaulted<&MaterialLibrary::recut_oversize>("recut_oversize"),
    defaulted<&MaterialLibrary::shelf_clearance>("shelf_clearance"),
    defaulted<&MaterialLibrary::edge_matching>("edge_matching"),
    defaulted<&MaterialLibrary::handle_settings>("handle_settings"),
    optional<&MaterialLibrary::market_memo>("market_memo").omit_if_absent(),
    defaulted<&MaterialLibrary::market_origins>("market_origins").omit_if_empty(),
    optional<&MaterialLibrary::price_entry>("price_entry").omit_if_absent());

}  // namespace

bool read_value(ValueIn& in, HandleOrientation& out) { return handle_orientation_names.read(in, out); }
bool read_value(ValueIn& in, DrawerHandlePosition& out) { return drawer_handle_position_names.read(in, out); }
bool read_value(ValueIn& in, HandleSettings& out) { return handle_settings_fields.read(in, out); }
bool read_value(ValueIn& in, EdgeMatching& out) { return edge_matching_fields.read(in, out); }
void write_value(JsonOut& out, HandleOrientation in) { handle_orientation_names.write(out, in); }
void write_value(JsonOut& out, DrawerHandlePosition in) { drawer_handle_position_names.write(out, in); }
void write_value(JsonOut& out, const HandleSettings& in) { handle_settings_fields.write(out, in); }
void write_value(JsonOut& out, const EdgeMatching& in) { edge_matching_fields.write(out, in); }
void write_value(JsonOut& out, const MaterialLibrary& in) { library_fields.write(out, in); }

bool read_value(ValueIn& in, MaterialLibrary& out) {
    // This must come before the table runs, or it would overwrite a catalogue given in the input.
    // Only `hardware` is preset here: another defaulted member that is left out keeps what `out`
    // already held, so `out` should be a newly constructed library.
    out.hardware = default_hardware_library();
    return library_fields.read(in, out);
}

}  // namespace vq::json

namespace vq {

JsonResult<MaterialLibrary> material_library_from_value(nlohmann::json&& value) {
    // Goes through the `read_value` overload above rather than the field table directly, which is
    // what brings in the built-in catalogue.
    return json::from_value<MaterialLibrary>(std::move(value));
}

JsonResult<HandleSettings> handle_settings_from_value(nlohmann::json&& value) {
    return json::from_value<HandleSettings>(std::move(value));
}

JsonResult<EdgeMatching> edge_matching_from_value(nlohmann::json&& value) {
    return json::from_value<EdgeMatching>(std::move(value));
}

JsonResult<HandleOrientation> handle_orientation_from_value(nlohmann::json&& value) {
    return json::from_value<HandleOrientation>(std::move(value));
}

JsonResult<DrawerHandlePosition> drawer_handle_position_from_value(nlohmann::json&& value) {
    return json::from_value<DrawerHandlePosition>(std::move(value));
}

nlohmann::json edge_matching_to_value(const EdgeMatching& matching) { return json::to_value(matching); }

std::string_view handle_orientation_text(HandleOrientation orientation) {
    // Taken from the table that also reads and writes the JSON, so this text and the stored name
    // cannot drift apart.
    return json::handle_orientation_names.name_of(orientation);
}

std::string_view drawer_handle_position_text(DrawerHandlePosition position) {
    return json::drawer_handle_position_names.name_of(position);
}

}  // namespace vq
