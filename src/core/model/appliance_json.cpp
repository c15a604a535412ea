/*
 * Ties the appliance types to their JSON form through constant tables: lists of names for the
 * enums, lists of fields for the structs. Reading and writing a type go through the same table, so
 * a key or name changed there changes both directions. The functions at the end are the way in
 * from JSON values; a list of appliances is read element by element, each through the Appliance
 * table and from there through the tables of its fields.
 */
#include "model/appliance_json.h"

#include "json/record.h"
#include "model/common_json.h"

namespace vq::json {

namespace {

// Names pair with the enum by position, "Fridge" with 0 up to "Other" with 12. A new kind must
// take the same place in both lists, and appliance_kind_count must follow.
constexpr auto appliance_kind_names =
    enumeration<ApplianceKind>("Fridge", "FridgeBuiltIn", "Freezer", "Dishwasher", "Oven", "Microwave", "Hob", "Hood",
                               "Sink", "Range", "WashingMachine", "Dryer", "Other");

constexpr auto integration_names = enumeration<Integration>("Encastrable", "SemiIntegrable", "ToutIntegrable");

// The struct starts each side at 0, but a missing side is still refused and not taken as 0.
constexpr auto clearances_fields = record<Clearances>(
    "Clearances", required<&Clearances::top>("top"), required<&Clearances::back>("back"),
    required<&Clearances::left>("left"), required<&Clearances::right>("right"), required<&Clearances::front>("front"));

// `cutout` may end a short array, but `color` after it may not: an array needs eleven elements.
constexpr auto appliance_fields = record<Appliance>(
    "Appliance", required<&Appliance::id>("id"), required<&Appliance::kind>("kind"), required<&Appliance::name>("name"),
    required<&Appliance::width>("width"), required<&Appliance::depth>("depth"), required<&Appliance::height>("height"),
    required<&Appliance::position>("position"), required<&Appliance::rotation_y_deg>("rotation_y_deg"),
    required<&Appliance::clearance>("clearance"), optional<&Appliance::cutout>("cutout"),
    required<&Appliance::color>("color"), defaulted<&Appliance::flush>("flush"),
    defaulted<&Appliance::supplied>("supplied"), defaulted<&Appliance::price>("price"),
    defaulted<&Appliance::purchase_price>("purchase_price"), defaulted<&Appliance::integration>("integration"));

}  // namespace

// These overloads let a field be read by the table of its own type: kind, clearance and
// integration of an Appliance are reached this way.
bool read_value(ValueIn& in, ApplianceKind& out) { return appliance_kind_names.read(in, out); }
bool read_value(ValueIn& in, Integration& out) { return integration_names.read(in, out); }
bool read_value(ValueIn& in, Clearances& out) { return clearances_fields.read(in, out); }
bool read_value(ValueIn& in, Appliance& out) { return appliance_fields.read(in, out); }
void write_value(JsonOut& out, ApplianceKind in) { appliance_kind_names.write(out, in); }
void write_value(JsonOut& out, Integration in) { integration_names.write(out, in); }
void write_value(JsonOut& out, const Clearances& in) { clearances_fields.write(out, in); }
void write_value(JsonOut& out, const Appliance& in) { appliance_fields.write(out, in); }

}  // namespace vq::json

namespace vq {

// A named parameter is an lvalue even when declared with &&, so std::move is needed to hand it on.
// Callers should treat the value they passed as used up.
JsonResult<std::vector<Appliance>> appliances_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<Appliance>>(std::move(value));
}

JsonResult<Clearances> clearances_from_value(nlohmann::json&& value) {
    return json::from_value<Clearances>(std::move(value));
}

JsonResult<ApplianceKind> appliance_kind_from_value(nlohmann::json&& value) {
    return json::from_value<ApplianceKind>(std::move(value));
}

JsonResult<Integration> integration_from_value(nlohmann::json&& value) {
    return json::from_value<Integration>(std::move(value));
}

}  // namespace vq
