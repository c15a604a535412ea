#pragma once
// Reading the project's appliances from JSON.

#include <vector>

#include "json/from.h"
#include "json/json_out.h"
#include "model/appliance.h"

namespace vq {

// The project's `appliances`: a list of `Appliance`, each in object or array form.
JsonResult<std::vector<Appliance>> appliances_from_value(nlohmann::json&& value);
// `Clearances`: object or array form, the five sides all required.
JsonResult<Clearances> clearances_from_value(nlohmann::json&& value);
// A kind name ("Fridge"…"Other"), or an object of that key with a null value.
JsonResult<ApplianceKind> appliance_kind_from_value(nlohmann::json&& value);
// "Encastrable", "SemiIntegrable" or "ToutIntegrable", or an object of that key with a null value.
JsonResult<Integration> integration_from_value(nlohmann::json&& value);

}  // namespace vq

namespace vq::json {

bool read_value(ValueIn& in, ApplianceKind& out);
bool read_value(ValueIn& in, Integration& out);
bool read_value(ValueIn& in, Clearances& out);
bool read_value(ValueIn& in, Appliance& out);

void write_value(JsonOut& out, ApplianceKind in);
void write_value(JsonOut& out, Integration in);
void write_value(JsonOut& out, const Clearances& in);
void write_value(JsonOut& out, const Appliance& in);

}  // namespace vq::json
