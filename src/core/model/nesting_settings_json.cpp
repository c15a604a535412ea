/*
 * Converts the nesting settings and the offcuts of the stock between JSON and the model's types,
 * using one name table and two field tables. The settings hold a list of offcuts and a saw
 * direction, which are read and written through the overloads for those types. The functions in vq
 * start the same reading from a JSON value.
 */
#include "model/nesting_settings_json.h"

#include "json/record.h"

namespace vq::json {

namespace {

// The names stand in the order of the enumerators, Verticale = 0 and Horizontale = 1.
constexpr auto saw_direction_names = enumeration<SawDirection>("Verticale", "Horizontale");

constexpr auto offcut_fields = record<Offcut>(
    "Offcut", required<&Offcut::id>("id"), required<&Offcut::material>("material"), required<&Offcut::length>("length"),
    required<&Offcut::width>("width"), defaulted<&Offcut::location>("location"), defaulted<&Offcut::origin>("origin"));

// An empty `stock` is left out when writing; since the field is defaulted, its absence reads back
// as an empty list. The four required fields come first, so an array may stop after `effort`.
constexpr auto nesting_settings_fields = record<NestingSettings>(
    "NestingSettings", required<&NestingSettings::kerf>("kerf"), required<&NestingSettings::trim>("trim"),
    required<&NestingSettings::allow_rotation>("allow_rotation"), required<&NestingSettings::effort>("effort"),
    defaulted<&NestingSettings::min_offcut>("min_offcut"), defaulted<&NestingSettings::stock>("stock").omit_if_empty(),
    defaulted<&NestingSettings::use_stock>("use_stock"), defaulted<&NestingSettings::scie>("scie"),
    defaulted<&NestingSettings::niveaux_max>("niveaux_max"));

}  // namespace

bool read_value(ValueIn& in, SawDirection& out) { return saw_direction_names.read(in, out); }
bool read_value(ValueIn& in, Offcut& out) { return offcut_fields.read(in, out); }
bool read_value(ValueIn& in, NestingSettings& out) { return nesting_settings_fields.read(in, out); }
void write_value(JsonOut& out, SawDirection in) { saw_direction_names.write(out, in); }
void write_value(JsonOut& out, const Offcut& in) { offcut_fields.write(out, in); }
void write_value(JsonOut& out, const NestingSettings& in) { nesting_settings_fields.write(out, in); }

}  // namespace vq::json

namespace vq {

JsonResult<NestingSettings> nesting_settings_from_value(nlohmann::json&& value) {
    return json::from_value<NestingSettings>(std::move(value));
}

JsonResult<std::vector<Offcut>> offcuts_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<Offcut>>(std::move(value));
}

JsonResult<SawDirection> saw_direction_from_value(nlohmann::json&& value) {
    return json::from_value<SawDirection>(std::move(value));
}

}  // namespace vq
