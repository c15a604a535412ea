/*
 * Turns two tables into catalogue entries, clear glass first. Clear glass rows share one look and
 * differ in thickness and price, while the other sheets are complete rows of their own.
 */
#include "materials/glass_and_metal.h"

#include <string>
#include <string_view>

#include "materials/catalogue_values.h"

namespace vq {

namespace {

#include "glass_and_metal.inc"

// The row with the shared values put in.
PanelSpec with_shared_values(PanelSpec row) {
    // Overwrites group, sheet size and source whatever the row held; `row` is a copy, so the
    // tables stay unchanged.
    row.group = glass_and_metal_look.group;
    row.sheet = glass_and_metal_look.sheet;
    row.source = glass_and_metal_look.source;
    return row;
}

}  // namespace

std::vector<CatalogueEntry> glass_and_metal_panels(double price_factor) {
    std::vector<CatalogueEntry> entries;
    entries.reserve(std::size(clear_glass) + std::size(other_glass_and_metal));
    for (const ClearGlass& glass : clear_glass) {
        PanelSpec row = with_shared_values(clear_glass_look);
        row.thickness = glass.thickness;
        // A base price of 21.37 with a factor of 1.1 gives 23.507, so 23.51.
        row.price = round_to_cents(glass.base_price * price_factor);
        entries.push_back(catalogue_entry(row, "Verre clair " + thickness_text(glass.thickness) + "mm"));
    }
    for (const PanelSpec& sheet : other_glass_and_metal) {
        PanelSpec row = with_shared_values(sheet);
        row.price = round_to_cents(sheet.price * price_factor);
        entries.push_back(catalogue_entry(row));
    }
    return entries;
}

}  // namespace vq
