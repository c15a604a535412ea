#pragma once
// Pricing settings of the materials library: margins, tax, currency, how sheets
// are bought, machining prices per metre, and the labour rates and posts.
// Prices are in the library currency; lengths in mm unless a name says metres.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "model/enums_market.h"

namespace vq {

// Prices per metre of machined length.
struct MachiningPrices {
    double groove_per_m = 0.03;
    double rebate_per_m = 0.03;
    double calibrage_per_m = 0.1;  // recut edges

    bool operator==(const MachiningPrices&) const = default;
};

// The fourteen labour posts, in the order of the quote's lines and of the
// `posts` map; stored by these names.
enum class LaborPost : std::uint8_t {
    cutting,
    edging,
    machining,
    assembly_base,
    assembly_wall,
    assembly_tall,
    drawers,
    doors,
    handles,
    installation,
    worktop_cutouts,
    worktop_fitting,
    worktop_joints,
    delivery,
};
inline constexpr int labor_post_count = 14;

// One post's setting; for `delivery` the forced quantity is the distance in km.
struct LaborPostSetting {
    bool enabled = true;
    double minutes = 0;                // per unit of the post
    std::optional<double> forced_qty;  // replaces the counted quantity

    bool operator==(const LaborPostSetting&) const = default;
};

struct LaborSettings {
    double workshop_rate = 55;  // per hour
    double site_rate = 50;      // per hour of installation
    double margin_pct = 25;     // on labour, apart from the materials margin
    double delivery_flat = 80;
    double delivery_per_km = 0.6;
    // Every post of a new project: enabled, its default minutes, nothing forced.
    std::map<LaborPost, LaborPostSetting> posts{
        {LaborPost::cutting, {true, 3, std::nullopt}},          {LaborPost::edging, {true, 1, std::nullopt}},
        {LaborPost::machining, {true, 0.3, std::nullopt}},      {LaborPost::assembly_base, {true, 35, std::nullopt}},
        {LaborPost::assembly_wall, {true, 30, std::nullopt}},   {LaborPost::assembly_tall, {true, 60, std::nullopt}},
        {LaborPost::drawers, {true, 10, std::nullopt}},         {LaborPost::doors, {true, 5, std::nullopt}},
        {LaborPost::handles, {true, 2, std::nullopt}},          {LaborPost::installation, {true, 60, std::nullopt}},
        {LaborPost::worktop_cutouts, {true, 30, std::nullopt}}, {LaborPost::worktop_fitting, {true, 45, std::nullopt}},
        {LaborPost::worktop_joints, {true, 40, std::nullopt}},  {LaborPost::delivery, {true, 0, std::nullopt}},
    };

    bool operator==(const LaborSettings&) const = default;
};

// The labour settings of a new library, and of a file that leaves them out.
inline LaborSettings default_labor_settings() { return {}; }

struct PricingSettings {
    double waste_pct = 12;   // added to edge bands, and to sheets bought by area
    double margin_pct = 25;  // on materials, hardware and machining
    double vat_pct = 20;
    Currency currency = Currency::Eur;
    Units units = Units::Metric;
    MarketRegion region = MarketRegion::France;
    std::string rate_date;  // date of the exchange rate, free text
    PanelMode panel_mode = PanelMode::WholeSheets;
    double offcut_reuse_pct = 50;    // credited back in the whole-sheets-with-resale mode
    double edge_overlength_mm = 50;  // per banded edge
    double edge_roll_m = 0;          // 0 or less: edge bands bought by the metre
    LaborSettings labor;

    bool operator==(const PricingSettings&) const = default;
};

}  // namespace vq
