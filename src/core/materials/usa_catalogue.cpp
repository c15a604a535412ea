/*
 * Builds the built-in sheet list for the United States from constant tables brought in by
 * usa_catalogue.inc. The append functions defined here each walk one family's tables, turn a price
 * per sheet into a price per m², copy the family's shared look into a row, set what differs and
 * add the row under a name joined from words. Tables of single entries go through append_fixed
 * instead. default_panels_usa runs these steps one after another on one vector, so the order of
 * its calls is the order of the catalogue.
 */
#include "materials/usa_catalogue.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "materials/catalogue_values.h"
#include "materials/glass_and_metal.h"

namespace vq {

namespace {

#include "usa_catalogue.inc"

// The words separated by single spaces.
std::string words(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) {
        // The space goes in before a part, and only once there is text, so a name never starts
        // with one because of the join. An empty part after the first word still brings its space:
        // "MDF" and "" would give "MDF " with a space at the end.
        if (!text.empty()) text += ' ';
        text += part;
    }
    return text;
}

// Prices are quoted per sheet; the catalogue keeps them per m², to the cent.
double price_per_m2(double sheet_price, double sheet_area = area_4x8_ft) {
    // The area must be that of the sheet the price was quoted for. A 4 × 8 ft sheet is about 2.97
    // m², so 60 dollars a sheet becomes 20.18 per m²; the same 60 dollars for a 5 × 5 ft sheet,
    // about 2.32 m², becomes 25.83.
    return round_to_cents(sheet_price / sheet_area);
}

// Dollars per 4 × 8 ft sheet of plain melamine.
double melamine_sheet_price(double t) { return price_on_curve(melamine_price_points, t); }

// A family's entry: its shared values with this entry's thickness, price and source.
PanelSpec family_entry(const PanelSpec& look, double thickness, double price, PriceSource source) {
    // The look serves the whole family, so the changes go on a copy. Fields not set here, the
    // density among them, keep the family's value.
    PanelSpec row = look;
    row.thickness = thickness;
    row.price = price;
    row.source = source;
    return row;
}

PanelSpec family_entry(const PanelSpec& look, double thickness, double price, PriceSource source, std::uint32_t rgb,
                       std::optional<std::uint32_t> rgb2) {
    PanelSpec row = family_entry(look, thickness, price, source);
    // Both colours are replaced, even when rgb2 is empty, so a row made here never keeps the
    // look's second colour.
    row.rgb = rgb;
    row.rgb2 = rgb2;
    return row;
}

// "<prefix> <size>", or "<prefix> <size> <suffix>", for each size, priced
// per sheet of the given area.
void append_sheet_family(std::vector<CatalogueEntry>& entries, std::string_view prefix, const PanelSpec& look,
                         std::span<const SheetSize> sizes, std::string_view suffix = {},
                         double sheet_area = area_4x8_ft) {
    for (const SheetSize& size : sizes) {
        const double price = price_per_m2(size.sheet_price, sheet_area);
        // An empty suffix is left out, not passed on, because words would then end the name with a
        // space and a lookup by exact name would miss it.
        const std::string name = suffix.empty() ? words({prefix, size.label}) : words({prefix, size.label, suffix});
        entries.push_back(catalogue_entry(family_entry(look, size.thickness, price, size.source), name));
    }
}

void append_melamines(std::vector<CatalogueEntry>& entries) {
    for (const MelamineColour& colour : melamine_colours) {
        for (const ImperialSize& size : melamine_sizes) {
            // Sizes below the limit are listed in one colour only. The test is strict: a size
            // exactly at melamine_thin_below is listed in every colour.
            if (size.thickness < melamine_thin_below && colour.word != melamine_thin_colour) continue;
            // The surcharge is per sheet, like the price from the curve, so it is added before the
            // division. Added afterwards it would count per m², nearly three times too much.
            const double price = price_per_m2(melamine_sheet_price(size.thickness) + colour.surcharge);
            const PanelSpec row =
                family_entry(melamine_look, size.thickness, price, colour.source, colour.rgb, std::nullopt);
            entries.push_back(catalogue_entry(row, words({"Melamine", colour.word, size.label})));
        }
    }
}

void append_woodgrain_melamines(std::vector<CatalogueEntry>& entries) {
    for (const Decor& wood : woodgrain_woods) {
        for (const ImperialSize& size : woodgrain_sizes) {
            // One surcharge serves all the decors, so the price depends on the thickness alone;
            // decors differ in name and colours.
            const double price = price_per_m2(melamine_sheet_price(size.thickness) + woodgrain_surcharge);
            const PanelSpec row =
                family_entry(woodgrain_look, size.thickness, price, woodgrain_look.source, wood.rgb, wood.rgb2);
            entries.push_back(catalogue_entry(row, words({"Melamine woodgrain", wood.word, size.label})));
        }
    }
}

void append_hardwood_plywood(std::vector<CatalogueEntry>& entries) {
    for (const PlywoodSpecies& plywood : hardwood_plywood_species) {
        const Species& species = plywood.species;
        // The index ties a size to the price at the same place in the species' sheet_prices. A
        // size added, removed or moved in the table needs the same change in the prices of every
        // species.
        for (std::size_t i = 0; i < std::size(hardwood_plywood_sizes); ++i) {
            const ImperialSize& size = hardwood_plywood_sizes[i];
            // A price counts as observed only if the species allows it and the board is at least
            // hardwood_observed_from thick; otherwise the row is marked estimated.
            const bool is_observed = plywood.may_be_observed && size.thickness >= hardwood_observed_from;
            PanelSpec row = family_entry(hardwood_plywood_look, size.thickness, price_per_m2(plywood.sheet_prices[i]),
                                         is_observed ? observed : estimated, species.rgb, species.rgb2);
            // The weight follows the species, so this replaces the density that family_entry
            // copied from the shared look.
            row.density = species.density;
            entries.push_back(catalogue_entry(row, words({"Plywood", species.word, size.label})));
        }
    }
}

void append_edge_glued_panels(std::vector<CatalogueEntry>& entries) {
    for (const EdgeGluedSpecies& panel : edge_glued_species) {
        const Species& species = panel.species;
        // The price is for 32 sq ft, which is the area of a 4 × 8 ft sheet, so the default area of
        // price_per_m2 fits. The family has a single thickness, hence one entry per species.
        PanelSpec row = family_entry(edge_glued_look, edge_glued_look.thickness, price_per_m2(panel.price_per_32_sqft),
                                     edge_glued_look.source, species.rgb, species.rgb2);
        row.density = species.density;
        entries.push_back(catalogue_entry(row, words({"Edge-glued panel", species.word, edge_glued_label})));
    }
}

}  // namespace

std::vector<CatalogueEntry> default_panels_usa() {
    std::vector<CatalogueEntry> entries;
    // Room for the whole catalogue at once, which spares moving the entries as the vector grows.
    // It is no limit: a different count still works.
    entries.reserve(127);
    append_melamines(entries);
    append_woodgrain_melamines(entries);
    append_fixed(entries, laminate_entries);
    append_sheet_family(entries, "Particleboard industrial", particleboard_look, particleboard_sizes);
    append_fixed(entries, particleboard_entries);
    append_sheet_family(entries, "MDF", mdf_look, mdf_sizes);
    append_fixed(entries, mdf_entries);
    append_sheet_family(entries, "OSB", osb_look, osb_sizes);
    append_sheet_family(entries, "Plywood sanded pine/fir", pine_fir_plywood_look, pine_fir_plywood_sizes);
    append_sheet_family(entries, "Plywood birch cabinet grade", birch_plywood_look, birch_plywood_sizes);
    append_hardwood_plywood(entries);
    // The sheet area must be given here: with the 4 × 8 ft default the price per m² would come out
    // about 22 % too low.
    append_sheet_family(entries, "Baltic birch", baltic_birch_look, baltic_birch_sizes, baltic_birch_suffix,
                        area_5x5_ft);
    append_fixed(entries, plywood_entries);
    append_edge_glued_panels(entries);
    append_fixed(entries, back_panel_entries);
    // The entries are moved out of the list, so the call must give a list of its own and not one
    // that others still read.
    for (CatalogueEntry& entry : glass_and_metal_panels(glass_and_metal_price_factor))
        entries.push_back(std::move(entry));
    append_fixed(entries, worktop_entries);
    append_fixed(entries, cork_and_textile_entries);
    return entries;
}

}  // namespace vq
