#pragma once
// Reading the project's settings records from JSON.

#include "json/from.h"
#include "json/json_out.h"
#include "model/project_settings.h"

namespace vq {

// "JointDroit", "Onglet" or "AssemblageFraise", or an object of one of these
// keys with a null value.
JsonResult<JonctionPlan> jonction_plan_from_value(nlohmann::json&& value);

// The settings records below have no required field: each may be given in
// object form or as a shorter array, missing fields taking their defaults.

// The project's `pose`.
JsonResult<PoseRangee> pose_rangee_from_value(nlohmann::json&& value);
// The project's `placement`.
JsonResult<ReglagesPlacement> reglages_placement_from_value(nlohmann::json&& value);
// The project's `plan_travail`.
JsonResult<ReglagesPlan> reglages_plan_from_value(nlohmann::json&& value);
// The project's `finitions`; `materiau_credence` has no value when missing or null.
JsonResult<ReglagesFinitions> reglages_finitions_from_value(nlohmann::json&& value);

}  // namespace vq

namespace vq::json {

bool read_value(ValueIn& in, JonctionPlan& out);
bool read_value(ValueIn& in, PoseRangee& out);
bool read_value(ValueIn& in, ReglagesPlacement& out);
bool read_value(ValueIn& in, ReglagesPlan& out);
bool read_value(ValueIn& in, ReglagesFinitions& out);

void write_value(JsonOut& out, JonctionPlan in);
void write_value(JsonOut& out, const PoseRangee& in);
void write_value(JsonOut& out, const ReglagesPlacement& in);
void write_value(JsonOut& out, const ReglagesPlan& in);
void write_value(JsonOut& out, const ReglagesFinitions& in);

}  // namespace vq::json
