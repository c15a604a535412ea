#pragma once
// Reading a cabinet's fitting style from JSON.

#include <optional>

#include "json/from.h"
#include "json/json_out.h"
#include "model/fittings.h"

namespace vq {

// {system32?, fastener?, fastener_rule, hinge?, shelf_pin?, runner?, …} or the
// array of the 13 fields, of which the first six must be there (`system32`
// may be null); `fastener_rule` is the only required key.
JsonResult<FittingStyle> fitting_style_from_value(nlohmann::json&& value);
// Null for none, else the six required numbers of the System 32 grid.
JsonResult<std::optional<System32>> system32_from_value(nlohmann::json&& value);
// {feet, hanging, dampers, anti_tip}, every key defaulted; null is refused.
JsonResult<Mounting> mounting_from_value(nlohmann::json&& value);
JsonResult<MitreJoint> mitre_joint_from_value(nlohmann::json&& value);
JsonResult<SlopeJoint> slope_joint_from_value(nlohmann::json&& value);

// The fitting style as a JSON value, keys in byte order: `handle` left out
// when none, the other absent names and the drilling grid as null.
nlohmann::json fitting_style_to_value(const FittingStyle& style);

}  // namespace vq

namespace vq::json {

bool read_value(ValueIn& in, FeetKind& out);
bool read_value(ValueIn& in, HangingKind& out);
bool read_value(ValueIn& in, DamperKind& out);
bool read_value(ValueIn& in, MitreJoint& out);
bool read_value(ValueIn& in, SlopeJoint& out);
bool read_value(ValueIn& in, System32& out);
bool read_value(ValueIn& in, Mounting& out);
bool read_value(ValueIn& in, FittingStyle& out);

void write_value(JsonOut& out, FeetKind in);
void write_value(JsonOut& out, HangingKind in);
void write_value(JsonOut& out, DamperKind in);
void write_value(JsonOut& out, MitreJoint in);
void write_value(JsonOut& out, SlopeJoint in);
void write_value(JsonOut& out, const System32& in);
void write_value(JsonOut& out, const Mounting& in);
void write_value(JsonOut& out, const FittingStyle& in);

}  // namespace vq::json
