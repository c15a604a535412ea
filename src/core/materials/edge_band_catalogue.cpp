/*
 * Expands a market's compact group tables into a flat list, one band for each colour and thickness
 * of a group. The kind and name template come from the group, the price and its source from the
 * thickness.
 */
#include "materials/edge_band_catalogue.h"

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "i18n/placeholders.h"
#include "materials/catalogue_values.h"

namespace vq {

namespace {

#include "edge_band_catalogue.inc"

// 0.4567 becomes 456.7, then 457, then 0.457.
double round_to_thousandths(double price) { return std::round(price * 1000) / 1000; }

}  // namespace

std::vector<EdgeMaterial> default_edge_bands(MarketRegion region) {
    // Every region other than France gets the United States tables.
    const std::span<const CatalogueGroup> groups =
        region == MarketRegion::France ? std::span<const CatalogueGroup>(france_groups) : usa_groups;
    std::vector<EdgeMaterial> bands;
    for (const CatalogueGroup& group : groups) {
        for (const CatalogueColour& colour : group.colours) {
            // Thickness varies fastest: a group of 2 colours and 3 thicknesses gives 6 bands, the
            // first three in the first colour.
            for (const CatalogueThickness& size : group.thicknesses) {
                EdgeMaterial band;
                band.name = fill_placeholders(group.name_template, {colour.word, thickness_text(size.thickness)});
                band.thickness = size.thickness;
                band.price_per_m = round_to_thousandths(size.price_per_m);
                band.color = rgb_from_hex(colour.rgb);
                band.kind = group.kind;
                band.price_source = size.source;
                bands.push_back(std::move(band));
            }
        }
    }
    return bands;
}

}  // namespace vq
