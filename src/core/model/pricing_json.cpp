/*
 * Maps the pricing settings, labour settings and machining prices to and from JSON. Name tables
 * cover the enums and field tables the structs, and the thin `read_value` and `write_value`
 * overloads tie each table to its type. Nesting works through those overloads: the pricing table
 * meets `labor`, whose table meets `posts`, whose entries use the key overloads for the post name
 * and the setting table for the value. The functions at the end enter this chain at different
 * depths from an already parsed value.
 */
#include "model/pricing_json.h"

#include "json/record.h"
#include "model/materials_json.h"

namespace vq::json {

namespace {

// Names are matched to enumerators by position, and they are the stored form: renaming one makes
// existing files unreadable, and reordering them changes what those files mean.
constexpr auto units_names = enumeration<Units>("Metric", "Imperial");
constexpr auto panel_mode_names = enumeration<PanelMode>("whole_sheets", "area_with_waste", "whole_sheets_resale");
// Must follow the declaration order of `LaborPost` exactly. Swapping "doors" and "handles" here
// would still compile, yet would load the minutes of one post onto the other.
constexpr auto labor_post_names = enumeration<LaborPost>(
    "cutting", "edging", "machining", "assembly_base", "assembly_wall", "assembly_tall", "drawers", "doors", "handles",
    "installation", "worktop_cutouts", "worktop_fitting", "worktop_joints", "delivery");
// Catches a name added or dropped without the count being changed. It compares numbers only, so it
// does not notice a wrong order.
static_assert(labor_post_names.variants.size() == labor_post_count);

// A post given without `minutes` takes the struct's 0, not the figure of the default map:
// "cutting" as {} reads as enabled with 0 minutes, not 3. An absent `forced_qty` is left out of
// the output, while a forced 0 is a value and is written.
constexpr auto post_setting_fields =
    record<LaborPostSetting>("LaborPostSetting", defaulted<&LaborPostSetting::enabled>("enabled"),
                             defaulted<&LaborPostSetting::minutes>("minutes"),
                             optional<&LaborPostSetting::forced_qty>("forced_qty").omit_if_absent());

// `posts` is defaulted as a whole, not post by post: without the key the fourteen default posts
// stay, but an object holding only "cutting" leaves a map of one entry. Code that looks up a post
// must therefore allow for its absence.
constexpr auto labor_fields = record<LaborSettings>(
    "LaborSettings", defaulted<&LaborSettings::workshop_rate>("workshop_rate"),
    defaulted<&LaborSettings::site_rate>("site_rate"), defaulted<&LaborSettings::margin_pct>("margin_pct"),
    defaulted<&LaborSettings::delivery_flat>("delivery_flat"),
    defaulted<&LaborSettings::delivery_per_km>("delivery_per_km"), defaulted<&LaborSettings::posts>("posts"));

// The required fields come first so that a short array can supply them: [12, 25, 20] sets waste,
// margin and tax and leaves the rest at their defaults. A field added later has to be defaulted
// and go last, or existing files would be refused or misread.
constexpr auto pricing_fields = record<PricingSettings>(
    "PricingSettings", required<&PricingSettings::waste_pct>("waste_pct"),
    required<&PricingSettings::margin_pct>("margin_pct"), required<&PricingSettings::vat_pct>("vat_pct"),
    defaulted<&PricingSettings::currency>("currency"), defaulted<&PricingSettings::units>("units"),
    defaulted<&PricingSettings::region>("region"), defaulted<&PricingSettings::rate_date>("rate_date").omit_if_empty(),
    defaulted<&PricingSettings::panel_mode>("panel_mode"),
    defaulted<&PricingSettings::offcut_reuse_pct>("offcut_reuse_pct"),
    defaulted<&PricingSettings::edge_overlength_mm>("edge_overlength_mm"),
    defaulted<&PricingSettings::edge_roll_m>("edge_roll_m"), defaulted<&PricingSettings::labor>("labor"));

// Nothing is defaulted here, so the struct's initial prices never fill in for a missing key; they
// serve only values built in code.
constexpr auto machining_fields =
    record<MachiningPrices>("MachiningPrices", required<&MachiningPrices::groove_per_m>("groove_per_m"),
                            required<&MachiningPrices::rebate_per_m>("rebate_per_m"),
                            required<&MachiningPrices::calibrage_per_m>("calibrage_per_m"));

}  // namespace

// These overloads live in the namespace of `ValueIn` and `JsonOut`, so argument-dependent lookup
// finds them from the generic reading and writing of vectors, maps and records.
bool read_value(ValueIn& in, Units& out) { return units_names.read(in, out); }
bool read_value(ValueIn& in, PanelMode& out) { return panel_mode_names.read(in, out); }
bool read_value(ValueIn& in, LaborPost& out) { return labor_post_names.read(in, out); }
// JSON object keys are strings, so a map keyed by `LaborPost` needs this beside `read_value`; both
// use the same name table, and a post is spelled alike as key and as value.
bool read_key(ValueIn& in, std::string_view key, LaborPost& out) { return labor_post_names.read_key(in, key, out); }
bool read_value(ValueIn& in, LaborPostSetting& out) { return post_setting_fields.read(in, out); }
bool read_value(ValueIn& in, LaborSettings& out) { return labor_fields.read(in, out); }
bool read_value(ValueIn& in, PricingSettings& out) { return pricing_fields.read(in, out); }
bool read_value(ValueIn& in, MachiningPrices& out) { return machining_fields.read(in, out); }
void write_value(JsonOut& out, Units in) { units_names.write(out, in); }
void write_value(JsonOut& out, PanelMode in) { panel_mode_names.write(out, in); }
void write_value(JsonOut& out, LaborPost in) { labor_post_names.write(out, in); }
void write_key(JsonOut& out, LaborPost key) { labor_post_names.write_key(out, key); }
void write_value(JsonOut& out, const LaborPostSetting& in) { post_setting_fields.write(out, in); }
void write_value(JsonOut& out, const LaborSettings& in) { labor_fields.write(out, in); }
void write_value(JsonOut& out, const PricingSettings& in) { pricing_fields.write(out, in); }
void write_value(JsonOut& out, const MachiningPrices& in) { machining_fields.write(out, in); }

}  // namespace vq::json

namespace vq {

JsonResult<PricingSettings> pricing_settings_from_value(nlohmann::json&& value) {
    return json::from_value<PricingSettings>(std::move(value));
}

JsonResult<LaborSettings> labor_settings_from_value(nlohmann::json&& value) {
    return json::from_value<LaborSettings>(std::move(value));
}

// Reads the map on its own, with no default posts behind it: the result holds just the posts
// given, and {} gives an empty map.
JsonResult<std::map<LaborPost, LaborPostSetting>> labor_posts_from_value(nlohmann::json&& value) {
    return json::from_value<std::map<LaborPost, LaborPostSetting>>(std::move(value));
}

JsonResult<MachiningPrices> machining_prices_from_value(nlohmann::json&& value) {
    return json::from_value<MachiningPrices>(std::move(value));
}

JsonResult<Units> units_from_value(nlohmann::json&& value) { return json::from_value<Units>(std::move(value)); }

JsonResult<PanelMode> panel_mode_from_value(nlohmann::json&& value) {
    return json::from_value<PanelMode>(std::move(value));
}

}  // namespace vq
