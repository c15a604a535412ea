#pragma once
// Reading the library's pricing settings, labour settings and machining prices from JSON.

#include <map>

#include "json/from.h"
#include "json/json_out.h"
#include "model/pricing.h"

namespace vq {

// The library's `pricing`: `waste_pct`, `margin_pct` and `vat_pct` are required
// (the array form holds at least these three), every later key has its default.
JsonResult<PricingSettings> pricing_settings_from_value(nlohmann::json&& value);
// The pricing's `labor`: each key left out takes the default labour settings'
// value; `posts`, when given, replaces the default posts entirely.
JsonResult<LaborSettings> labor_settings_from_value(nlohmann::json&& value);
// The labour's `posts`: an object keyed by post names; unknown names are refused.
JsonResult<std::map<LaborPost, LaborPostSetting>> labor_posts_from_value(nlohmann::json&& value);
// The library's `machining`: the three prices per metre, all required.
JsonResult<MachiningPrices> machining_prices_from_value(nlohmann::json&& value);
// "Metric" or "Imperial".
JsonResult<Units> units_from_value(nlohmann::json&& value);
// "whole_sheets", "area_with_waste" or "whole_sheets_resale".
JsonResult<PanelMode> panel_mode_from_value(nlohmann::json&& value);

}  // namespace vq

namespace vq::json {

bool read_value(ValueIn& in, Units& out);
bool read_value(ValueIn& in, PanelMode& out);
bool read_value(ValueIn& in, LaborPost& out);
bool read_key(ValueIn& in, std::string_view key, LaborPost& out);
bool read_value(ValueIn& in, LaborPostSetting& out);
bool read_value(ValueIn& in, LaborSettings& out);
bool read_value(ValueIn& in, PricingSettings& out);
bool read_value(ValueIn& in, MachiningPrices& out);

void write_value(JsonOut& out, Units in);
void write_value(JsonOut& out, PanelMode in);
void write_value(JsonOut& out, LaborPost in);
void write_key(JsonOut& out, LaborPost key);
void write_value(JsonOut& out, const LaborPostSetting& in);
void write_value(JsonOut& out, const LaborSettings& in);
void write_value(JsonOut& out, const PricingSettings& in);
void write_value(JsonOut& out, const MachiningPrices& in);

}  // namespace vq::json
