/*
 * Maps an extension manifest between JSON text and its structs through one constant field table
 * per type, which ties each key to a member and says what a missing or null value does. The read
 * and write overloads of a type share its table, so a field changed there changes both directions.
 * Nested commands, parameters and decor entries go through their own overloads, and read_manifest
 * starts the whole chain from the text.
 */
#include "model/extension_manifest_json.h"

#include "json/from.h"
#include "json/record.h"
#include "json/to_value.h"

namespace vq::json {

namespace {

// A parameter's initial value is whatever JSON the manifest gives.
bool read_default_value(ValueIn& in, nlohmann::json& out) { return read_json_value(in, out); }
void write_default_value(JsonOut& out, const nlohmann::json& value) { write_json_value(out, value); }

// The table order is also the order of the array form, so moving an entry changes how existing
// arrays are read. The key "default" differs from its member's name because `default` is a C++
// keyword.
constexpr auto param_fields = record<ParamDef>(
    "ParamDef", required<&ParamDef::id>("id"), required<&ParamDef::label>("label"), defaulted<&ParamDef::type>("type"),
    defaulted<&ParamDef::default_value, read_default_value, write_default_value>("default"),
    optional<&ParamDef::min>("min"), optional<&ParamDef::max>("max"), defaulted<&ParamDef::choices>("choices"),
    optional<&ParamDef::unit>("unit"));

// `script` is required in fifth place, so an array must also hold places three and four, with null
// for no icon or tooltip: ["a", "A", null, null, "x.lua"] is the shortest form.
constexpr auto command_fields =
    record<CommandDef>("CommandDef", required<&CommandDef::id>("id"), required<&CommandDef::label>("label"),
                       optional<&CommandDef::icon>("icon"), optional<&CommandDef::tooltip>("tooltip"),
                       required<&CommandDef::script>("script"), defaulted<&CommandDef::function>("function"),
                       defaulted<&CommandDef::params>("params"));

// The unit and the height have no default: an array must still hold them (null for none).
constexpr auto decor_fields = record<DecorDef>(
    "DecorDef", required<&DecorDef::name>("name"), required<&DecorDef::file>("file"), nullable<&DecorDef::unit>("unit"),
    defaulted<&DecorDef::z_up>("z_up"), nullable<&DecorDef::height>("height"));

// Only the first two fields are required, so ["a", "A"] is the shortest array; a new field belongs
// at the end, where older arrays simply lack it.
constexpr auto manifest_fields = record<Manifest>(
    "Manifest", required<&Manifest::id>("id"), required<&Manifest::name>("name"),
    defaulted<&Manifest::version>("version"), defaulted<&Manifest::author>("author"),
    defaulted<&Manifest::description>("description"), defaulted<&Manifest::commands>("commands"),
    optional<&Manifest::materials>("materials"), defaulted<&Manifest::decor>("decor"),
    defaulted<&Manifest::translations>("translations"), defaulted<&Manifest::permissions>("permissions"));

}  // namespace

bool read_value(ValueIn& in, ParamDef& out) { return param_fields.read(in, out); }
bool read_value(ValueIn& in, CommandDef& out) { return command_fields.read(in, out); }
bool read_value(ValueIn& in, DecorDef& out) { return decor_fields.read(in, out); }
bool read_value(ValueIn& in, Manifest& out) { return manifest_fields.read(in, out); }
void write_value(JsonOut& out, const ParamDef& in) { param_fields.write(out, in); }
void write_value(JsonOut& out, const CommandDef& in) { command_fields.write(out, in); }
void write_value(JsonOut& out, const DecorDef& in) { decor_fields.write(out, in); }
void write_value(JsonOut& out, const Manifest& in) { manifest_fields.write(out, in); }

}  // namespace vq::json

namespace vq {

JsonResult<Manifest> read_manifest(std::string_view text) { return json::from_text<Manifest>(text); }

std::string string_list_pretty_text(const std::vector<std::string>& texts) {
    return json::to_text(texts, json::JsonOut::Layout::Indented);
}

}  // namespace vq
