#pragma once
// Reading the hardware library and its definitions from JSON. Parts that a
// library leaves out take their built-in values: the sliding kits, drawer
// systems, rule tables and handles; the accessories an empty list.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "json/from.h"
#include "json/json_out.h"
#include "model/hardware.h"

namespace vq {

// The library's `hardware`: the whole catalogue in object or array form;
// `fasteners`, `hinges`, `shelf_pins` and `runners` must be given.
JsonResult<HardwareLibrary> hardware_library_from_value(nlohmann::json&& value);

// The catalogue's lists, each element in object or array form.
JsonResult<std::vector<FastenerDef>> fastener_list_from_value(nlohmann::json&& value);
JsonResult<std::vector<HingeDef>> hinge_list_from_value(nlohmann::json&& value);
JsonResult<std::vector<ShelfPinDef>> shelf_pin_list_from_value(nlohmann::json&& value);
JsonResult<std::vector<RunnerDef>> runner_list_from_value(nlohmann::json&& value);
JsonResult<std::vector<SlidingDef>> sliding_list_from_value(nlohmann::json&& value);
JsonResult<std::vector<DrawerSystemDef>> drawer_system_list_from_value(nlohmann::json&& value);
JsonResult<std::vector<AccessoryDef>> accessory_list_from_value(nlohmann::json&& value);
JsonResult<std::vector<HandleDef>> handle_list_from_value(nlohmann::json&& value);

// A placement rule: always a variant with its fields ({"Fixed": {...}}).
JsonResult<PlacementRule> placement_rule_from_value(nlohmann::json&& value);
// An undermount preparation; null gives none.
JsonResult<std::optional<UndermountPrep>> undermount_prep_from_value(nlohmann::json&& value);

// The rule tables: every field missing from the value takes its built-in value.
JsonResult<HingeChart> hinge_chart_from_value(nlohmann::json&& value);
JsonResult<ShelfSpanTable> shelf_span_table_from_value(nlohmann::json&& value);
JsonResult<SeuilsImplantation> seuils_implantation_from_value(nlohmann::json&& value);
JsonResult<SeuilsFixation> seuils_fixation_from_value(nlohmann::json&& value);
JsonResult<Ergonomie> ergonomie_from_value(nlohmann::json&& value);

// A step list of the hinge chart: each step [limit, hinge count].
JsonResult<std::vector<std::pair<double, std::uint32_t>>> hinge_steps_from_value(nlohmann::json&& value);
// A list of shelf-span rows, each {thickness, spans} or [thickness, spans].
JsonResult<std::vector<SpanRow>> span_rows_from_value(nlohmann::json&& value);

// The records as JSON values, keys in byte order: a rule as the one-key
// object of its variant, a drawer system without its absent maximum load,
// runner and undermount preparation, a hinge step as [limit, count].
nlohmann::json placement_rule_to_value(const PlacementRule& rule);
nlohmann::json drawer_systems_to_value(const std::vector<DrawerSystemDef>& systems);
nlohmann::json shelf_span_table_to_value(const ShelfSpanTable& table);
nlohmann::json hinge_chart_to_value(const HingeChart& chart);

}  // namespace vq

namespace vq::json {

bool read_value(ValueIn& in, RuleOrigin& out);
bool read_value(ValueIn& in, PlacementRule& out);
bool read_value(ValueIn& in, FastenerOp& out);
bool read_value(ValueIn& in, FastenerDef& out);
bool read_value(ValueIn& in, HingeDef& out);
bool read_value(ValueIn& in, ShelfPinDef& out);
bool read_value(ValueIn& in, RunnerDef& out);
bool read_value(ValueIn& in, SlidingDef& out);
bool read_value(ValueIn& in, WoodJoint& out);
bool read_value(ValueIn& in, UndermountPrep& out);
bool read_value(ValueIn& in, DrawerSystemDef& out);
bool read_value(ValueIn& in, HingeChart& out);
bool read_value(ValueIn& in, SpanRow& out);
bool read_value(ValueIn& in, ShelfSpanTable& out);
bool read_value(ValueIn& in, SeuilsImplantation& out);
bool read_value(ValueIn& in, SeuilsFixation& out);
bool read_value(ValueIn& in, Ergonomie& out);
bool read_value(ValueIn& in, AccessoryDef& out);
bool read_value(ValueIn& in, HandleKind& out);
bool read_value(ValueIn& in, HandleFinish& out);
bool read_value(ValueIn& in, HandleDef& out);
bool read_value(ValueIn& in, HardwareLibrary& out);

void write_value(JsonOut& out, RuleOrigin in);
void write_value(JsonOut& out, const PlacementRule& in);
void write_value(JsonOut& out, const FastenerOp& in);
void write_value(JsonOut& out, const FastenerDef& in);
void write_value(JsonOut& out, const HingeDef& in);
void write_value(JsonOut& out, const ShelfPinDef& in);
void write_value(JsonOut& out, const RunnerDef& in);
void write_value(JsonOut& out, const SlidingDef& in);
void write_value(JsonOut& out, WoodJoint in);
void write_value(JsonOut& out, const UndermountPrep& in);
void write_value(JsonOut& out, const DrawerSystemDef& in);
void write_value(JsonOut& out, const HingeChart& in);
void write_value(JsonOut& out, const SpanRow& in);
void write_value(JsonOut& out, const ShelfSpanTable& in);
void write_value(JsonOut& out, const SeuilsImplantation& in);
void write_value(JsonOut& out, const SeuilsFixation& in);
void write_value(JsonOut& out, const Ergonomie& in);
void write_value(JsonOut& out, const AccessoryDef& in);
void write_value(JsonOut& out, HandleKind in);
void write_value(JsonOut& out, HandleFinish in);
void write_value(JsonOut& out, const HandleDef& in);
void write_value(JsonOut& out, const HardwareLibrary& in);

}  // namespace vq::json
