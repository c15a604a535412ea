/*
 * Converts a cabinet's fitting style and its parts to and from JSON by constant tables: name lists
 * for the enumerations, field lists for the structs. The entry points at the end take a parsed
 * value, which reaches the read_value overload of its type and from there the matching table.
 * Writing goes back through the same tables, so the two directions agree on names. The placement
 * rule has no table here and relies on the hardware JSON header.
 */
#include "model/fittings_json.h"

#include "json/record.h"
#include "json/to_value.h"
#include "model/hardware_json.h"

namespace vq::json {

namespace {

// Names pair with enumerators by position, here and in the lists below, so a list must follow the
// declaration order of its enum. A new enumerator needs its name at the same place.
constexpr auto feet_kind_names = enumeration<FeetKind>("Feet", "NoFeet");
// The third name, "NoHanging", stands for the enumerator of value 2; swapping two names would
// silently change the meaning of stored files.
constexpr auto hanging_kind_names = enumeration<HangingKind>("Rail", "Screws", "NoHanging");
constexpr auto damper_kind_names = enumeration<DamperKind>("Integrated", "Added", "NoDamper");
constexpr auto mitre_joint_names = enumeration<MitreJoint>("Biscuits", "Dowels", "Glued", "Connector");
constexpr auto slope_joint_names = enumeration<SlopeJoint>("Fastener", "Connector");

// All six numbers are required, so a partial grid is an error and the zeros in the struct are
// never taken for missing measurements.
constexpr auto system32_fields =
    record<System32>("System32", required<&System32::pitch>("pitch"), required<&System32::front_offset>("front_offset"),
                     required<&System32::rear_offset>("rear_offset"), required<&System32::first>("first"),
                     required<&System32::diameter>("diameter"), required<&System32::depth>("depth"));

// With every field defaulted, {} is a complete mounting: feet, a rail, integrated dampers and the
// anti-tip fixing on.
constexpr auto mounting_fields =
    record<Mounting>("Mounting", defaulted<&Mounting::feet>("feet"), defaulted<&Mounting::hanging>("hanging"),
                     defaulted<&Mounting::dampers>("dampers"), defaulted<&Mounting::anti_tip>("anti_tip"));

// The hardware names before the rule must be in the array form, even as null;
// the seven fields after `runner` may be left off its end.
constexpr auto fitting_style_fields = record<FittingStyle>(
    "FittingStyle", optional<&FittingStyle::system32>("system32"), nullable<&FittingStyle::fastener>("fastener"),
    required<&FittingStyle::fastener_rule>("fastener_rule"), nullable<&FittingStyle::hinge>("hinge"),
    nullable<&FittingStyle::shelf_pin>("shelf_pin"), nullable<&FittingStyle::runner>("runner"),
    defaulted<&FittingStyle::alignment_dowel>("alignment_dowel"),
    defaulted<&FittingStyle::shelf_pin_row>("shelf_pin_row"),
    defaulted<&FittingStyle::hinge_door_pilots>("hinge_door_pilots"), defaulted<&FittingStyle::mounting>("mounting"),
    defaulted<&FittingStyle::mitre_joint>("mitre_joint"), defaulted<&FittingStyle::slope_joint>("slope_joint"),
    optional<&FittingStyle::handle>("handle").omit_if_absent());

}  // namespace

bool read_value(ValueIn& in, FeetKind& out) { return feet_kind_names.read(in, out); }
bool read_value(ValueIn& in, HangingKind& out) { return hanging_kind_names.read(in, out); }
bool read_value(ValueIn& in, DamperKind& out) { return damper_kind_names.read(in, out); }
bool read_value(ValueIn& in, MitreJoint& out) { return mitre_joint_names.read(in, out); }
bool read_value(ValueIn& in, SlopeJoint& out) { return slope_joint_names.read(in, out); }
bool read_value(ValueIn& in, System32& out) { return system32_fields.read(in, out); }
bool read_value(ValueIn& in, Mounting& out) { return mounting_fields.read(in, out); }
// A name missing from the object stays empty; default_fitting_style() is not consulted here, so an
// object without `hinge` gives no hinge rather than the catalogue's.
bool read_value(ValueIn& in, FittingStyle& out) { return fitting_style_fields.read(in, out); }
void write_value(JsonOut& out, FeetKind in) { feet_kind_names.write(out, in); }
void write_value(JsonOut& out, HangingKind in) { hanging_kind_names.write(out, in); }
void write_value(JsonOut& out, DamperKind in) { damper_kind_names.write(out, in); }
void write_value(JsonOut& out, MitreJoint in) { mitre_joint_names.write(out, in); }
void write_value(JsonOut& out, SlopeJoint in) { slope_joint_names.write(out, in); }
void write_value(JsonOut& out, const System32& in) { system32_fields.write(out, in); }
void write_value(JsonOut& out, const Mounting& in) { mounting_fields.write(out, in); }
void write_value(JsonOut& out, const FittingStyle& in) { fitting_style_fields.write(out, in); }

}  // namespace vq::json

namespace vq {

JsonResult<FittingStyle> fitting_style_from_value(nlohmann::json&& value) {
    return json::from_value<FittingStyle>(std::move(value));
}

// The optional type is what lets null through as "no grid"; reading a plain System32 would have no
// way to express it.
JsonResult<std::optional<System32>> system32_from_value(nlohmann::json&& value) {
    return json::from_value<std::optional<System32>>(std::move(value));
}

JsonResult<Mounting> mounting_from_value(nlohmann::json&& value) {
    return json::from_value<Mounting>(std::move(value));
}

JsonResult<MitreJoint> mitre_joint_from_value(nlohmann::json&& value) {
    return json::from_value<MitreJoint>(std::move(value));
}

JsonResult<SlopeJoint> slope_joint_from_value(nlohmann::json&& value) {
    return json::from_value<SlopeJoint>(std::move(value));
}

// Goes through the FittingStyle overload of write_value, so the omission of an absent `handle` is
// decided in the field table, not here.
nlohmann::json fitting_style_to_value(const FittingStyle& style) { return json::to_value(style); }

}  // namespace vq
