/*
 * Generates the France catalogue family by family, each step appending to one shared vector. A
 * family starts from a "look" holding its common values, sets thickness, price and colours on a
 * copy, and passes the row to `catalogue_entry` with a generated name. Many prices are formulas or
 * listed prices divided by `listed_price_divisor`, rounded to the cent once at the end. Names
 * serve as lookup keys elsewhere, as in the default library, so changing a prefix, a word or a
 * thickness breaks those lookups.
 */
#include "materials/france_catalogue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "materials/catalogue_values.h"
#include "materials/glass_and_metal.h"

namespace vq {

namespace {

#include "france_catalogue.inc"

// Listed prices are divided by this factor to give the catalogue price.
constexpr double listed_price_divisor = 1.2;

// The melamine price per m² of a thickness before any surcharge; 14.365 at 19 mm.
double melamine_base_price(double thickness) { return (thickness * 0.62 + 8.5) * 0.85 / listed_price_divisor; }

// "<prefix> <thickness>mm".
std::string generated_name(std::string_view prefix, double thickness) {
    return std::string(prefix) + ' ' + thickness_text(thickness) + "mm";
}

// "<prefix> <word> <thickness>mm".
std::string generated_name(std::string_view prefix, std::string_view word, double thickness) {
    return generated_name(std::string(prefix) + ' ' + std::string(word), thickness);
}

// Compares doubles exactly, which suits the callers: they pass a thickness straight from a table
// or one truncated to a whole number.
bool listed(std::span<const double> values, double value) { return std::ranges::find(values, value) != values.end(); }

// A family's entry: its shared values with this entry's thickness, price and colours.
PanelSpec family_entry(const PanelSpec& look, double thickness, double price) {
    // Works on a copy, so the family's shared look stays as it was for the next entry.
    PanelSpec row = look;
    row.thickness = thickness;
    row.price = price;
    return row;
}

// `rgb2` is always overwritten: passing `std::nullopt` clears any second colour the look carries.
PanelSpec family_entry(const PanelSpec& look, double thickness, double price, std::uint32_t rgb,
                       std::optional<std::uint32_t> rgb2) {
    PanelSpec row = family_entry(look, thickness, price);
    row.rgb = rgb;
    row.rgb2 = rgb2;
    return row;
}

void append_plain_melamines(std::vector<CatalogueEntry>& entries) {
    for (const PlainColour& colour : plain_colours) {
        for (const double t : colour.thicknesses) {
            // The surcharge is a fraction, applied before the only rounding: 19 mm with a
            // surcharge of 0.10 gives 14.365 × 1.10 = 15.8015, so 15.80.
            PanelSpec row =
                family_entry(plain_melamine_look, t, round_to_cents(melamine_base_price(t) * (1 + colour.surcharge)),
                             colour.rgb, std::nullopt);
            if (colour.word == plain_white_word) row.specular = plain_white_specular;
            // Strictly below: a board exactly at the threshold keeps the look's density.
            if (t < plain_thin_below) row.density = plain_thin_density;
            entries.push_back(catalogue_entry(row, generated_name("Mélaminé", colour.word, t)));
        }
    }
}

void append_woodgrain_melamines(std::vector<CatalogueEntry>& entries) {
    for (const Decor& decor : woodgrain_decors) {
        for (const double t : woodgrain_sizes) {
            // Shares the plain melamine base, so a change to that formula moves the woodgrain
            // prices as well.
            const double price = round_to_cents(melamine_base_price(t) * woodgrain_price_factor);
            entries.push_back(catalogue_entry(family_entry(woodgrain_look, t, price, decor.rgb, decor.rgb2),
                                              generated_name("Mélaminé", decor.word, t)));
        }
    }
}

void append_raw_particleboards(std::vector<CatalogueEntry>& entries) {
    for (const double t : particleboard_sizes) {
        // At 16 mm: (6.4 + 3.7) / 1.2 = 8.4167, so 8.42.
        const double price = round_to_cents((t * 0.4 + 3.7) / listed_price_divisor);
        entries.push_back(
            catalogue_entry(family_entry(particleboard_look, t, price), generated_name("Aggloméré brut", t)));
    }
}

void append_raw_mdf(std::vector<CatalogueEntry>& entries) {
    for (const ListedPrice& listed_price : raw_mdf_prices) {
        const double t = listed_price.thickness;
        PanelSpec row = family_entry(raw_mdf_look, t, round_to_cents(listed_price.price / listed_price_divisor));
        // The first table is matched on the whole part and the second on the exact value. If 12 is
        // in the first, 12.5 also counts as observed unless 12.5 itself is in the second.
        const bool observed_thickness = listed(raw_mdf_observed_whole, std::trunc(t)) && !listed(raw_mdf_estimated, t);
        row.source = observed_thickness ? observed : estimated;
        entries.push_back(catalogue_entry(row, generated_name("MDF brut", t)));
    }
}

void append_lacquered_mdf(std::vector<CatalogueEntry>& entries) {
    for (const Swatch& colour : lacquered_colours) {
        for (const double t : lacquered_sizes) {
            // Raw MDF brought down from its listed price, straight between the two points, flat outside them.
            const double raw_price = price_on_curve(lacquered_raw_prices, t);
            // Only the raw board's price is divided; the lacquering is added in full afterwards. A
            // raw price of 12 contributes 10.
            const double price = round_to_cents(raw_price / listed_price_divisor + lacquering_price);
            entries.push_back(catalogue_entry(family_entry(lacquered_look, t, price, colour.rgb, std::nullopt),
                                              generated_name("MDF laqué", colour.word, t)));
        }
    }
}

void append_matt_and_gloss_mdf(std::vector<CatalogueEntry>& entries) {
    for (const Swatch& colour : matt_and_gloss_colours) {
        // Each colour gives a matt entry, then a gloss one. Thickness and price come from the look
        // unchanged, and the look's own name becomes part of the entry's name, which keeps the two
        // apart.
        for (const PanelSpec* look : {&matt_lacquered_look, &gloss_lacquered_look}) {
            PanelSpec row = *look;
            row.rgb = colour.rgb;
            const std::string words = std::string(colour.word) + ' ' + std::string(look->name);
            entries.push_back(catalogue_entry(row, generated_name("MDF laqué", words, look->thickness)));
        }
    }
}

void append_special_melamines(std::vector<CatalogueEntry>& entries) {
    for (const SpecialMelamine& special : special_melamines) {
        PanelSpec row = special_melamine_look;
        // A multiple of one common base price, with no division by `listed_price_divisor`.
        row.price = round_to_cents(special.factor * special_melamine_base);
        row.rgb = special.rgb;
        row.specular = special.specular;
        row.finish = special.finish;
        entries.push_back(catalogue_entry(row, generated_name("Mélaminé", special.words, row.thickness)));
    }
}

void append_through_dyed_mdf(std::vector<CatalogueEntry>& entries) {
    for (const Swatch& colour : through_dyed_colours) {
        PanelSpec row = through_dyed_look;
        row.rgb = colour.rgb;
        // Both colours are set to the same value, replacing whatever second colour the look has.
        row.rgb2 = colour.rgb;
        entries.push_back(catalogue_entry(row, generated_name("MDF teinté masse", colour.word, row.thickness)));
    }
}

void append_osb(std::vector<CatalogueEntry>& entries) {
    for (const ListedPriceWithSource& listed_price : osb_prices) {
        const double t = listed_price.thickness;
        PanelSpec row = family_entry(osb_look, t, round_to_cents(listed_price.price / listed_price_divisor));
        // The source is given row by row in the table, so it replaces the look's.
        row.source = listed_price.source;
        entries.push_back(catalogue_entry(row, generated_name("OSB", t)));
    }
}

void append_poplar_plywood(std::vector<CatalogueEntry>& entries) {
    for (const ListedPrice& listed_price : poplar_prices) {
        const double t = listed_price.thickness;
        const double price = round_to_cents(listed_price.price / listed_price_divisor);
        entries.push_back(
            catalogue_entry(family_entry(poplar_look, t, price), generated_name("Contreplaqué peuplier", t)));
    }
}

void append_birch_plywood(std::vector<CatalogueEntry>& entries) {
    for (const ListedPrice& listed_price : birch_prices) {
        const double t = listed_price.thickness;
        PanelSpec row = family_entry(birch_look, t, round_to_cents(listed_price.price / listed_price_divisor));
        // Matched on the whole part alone, with no list of exceptions as raw MDF has: any
        // thickness from 12 up to but not including 13 follows the entry for 12.
        row.source = listed(birch_observed_whole, std::trunc(t)) ? observed : estimated;
        entries.push_back(catalogue_entry(row, generated_name("Contreplaqué bouleau", t)));
    }
}

void append_okoume_plywood(std::vector<CatalogueEntry>& entries) {
    for (const double t : okoume_sizes) {
        // Thicknesses need not be price points themselves: the price is read off the curve first
        // and then divided.
        PanelSpec row =
            family_entry(okoume_look, t, round_to_cents(price_on_curve(okoume_price_points, t) / listed_price_divisor));
        // The table names the exceptions here: a thickness that is not in it counts as observed,
        // and the match is exact.
        row.source = listed(okoume_estimated, t) ? estimated : observed;
        entries.push_back(catalogue_entry(row, generated_name("Contreplaqué okoumé", t)));
    }
}

void append_glulam(std::vector<CatalogueEntry>& entries) {
    for (const GlulamSpecies& species : glulam_species) {
        // Walks by index because `species.prices` runs parallel to `glulam_sizes`: each species
        // needs one price per size, in the same order. Adding or reordering sizes means editing
        // every species.
        for (std::size_t i = 0; i < std::size(glulam_sizes); ++i) {
            const double t = glulam_sizes[i];
            PanelSpec row = family_entry(glulam_look, t, round_to_cents(species.prices[i] / listed_price_divisor),
                                         species.rgb, species.rgb2);
            row.density = species.density;
            const bool is_observed = std::ranges::any_of(
                glulam_observed, [&](const SpeciesThickness& o) { return o.word == species.word && o.thickness == t; });
            // Only raises the source to observed, for an exact pair of species and thickness;
            // other entries keep the look's source.
            if (is_observed) row.source = observed;
            entries.push_back(catalogue_entry(row, generated_name("Lamellé-collé", species.word, t)));
        }
    }
}

void append_three_ply_spruce(std::vector<CatalogueEntry>& entries) {
    for (const double t : three_ply_sizes) {
        // At 19 mm: (18.05 + 20) / 1.2 = 31.708, so 31.71.
        const double price = round_to_cents((t * 0.95 + 20) / listed_price_divisor);
        entries.push_back(
            catalogue_entry(family_entry(three_ply_look, t, price), generated_name("Panneau 3 plis épicéa", t)));
    }
}

void append_veneered_panels(std::vector<CatalogueEntry>& entries) {
    for (const VeneerSpecies& species : veneer_species) {
        // One thickness for all species, taken from the look; the species price is rounded but not
        // divided.
        PanelSpec row =
            family_entry(veneer_look, veneer_look.thickness, round_to_cents(species.price), species.rgb, species.rgb2);
        row.density = species.density;
        entries.push_back(catalogue_entry(row, generated_name("Panneau plaqué", species.word, row.thickness)));
    }
}

void append_back_panels(std::vector<CatalogueEntry>& entries) {
    for (const BackPanel& back : back_panel_kinds) {
        for (const double t : back_panel_sizes) {
            // A straight line through `back.base_price` at the base thickness: each millimetre
            // above it adds `back_panel_price_per_mm`, each one below takes it off.
            const double price =
                round_to_cents((t - back_panel_base_thickness) * back_panel_price_per_mm + back.base_price);
            entries.push_back(catalogue_entry(family_entry(back_panel_look, t, price, back.rgb, back.rgb2),
                                              generated_name("Fond HDF", back.word, t)));
        }
    }
}

}  // namespace

// The order of these calls is the order of the catalogue, so moving one reorders the list for
// every caller.
std::vector<CatalogueEntry> default_panels_france() {
    std::vector<CatalogueEntry> entries;
    // Capacity only: a different number of entries would still be stored correctly.
    entries.reserve(223);
    append_plain_melamines(entries);
    append_woodgrain_melamines(entries);
    append_fixed(entries, laminate_entries);
    append_raw_particleboards(entries);
    append_fixed(entries, particleboard_entries);
    append_raw_mdf(entries);
    append_fixed(entries, mdf_entries);
    append_lacquered_mdf(entries);
    append_matt_and_gloss_mdf(entries);
    append_special_melamines(entries);
    append_through_dyed_mdf(entries);
    append_osb(entries);
    append_fixed(entries, osb_entries);
    append_poplar_plywood(entries);
    append_birch_plywood(entries);
    append_okoume_plywood(entries);
    append_fixed(entries, plywood_entries);
    append_glulam(entries);
    append_three_ply_spruce(entries);
    append_fixed(entries, glulam_entries);
    append_veneered_panels(entries);
    append_fixed(entries, solid_pine_entries);
    append_back_panels(entries);
    // A factor of 1.0 keeps the base prices, apart from rounding to the cent. The temporary list
    // lives until the loop ends, so its entries can be moved out.
    for (CatalogueEntry& entry : glass_and_metal_panels(1.0)) entries.push_back(std::move(entry));
    append_fixed(entries, worktop_entries);
    append_fixed(entries, cork_and_textile_entries);
    return entries;
}

}  // namespace vq
