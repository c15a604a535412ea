/*
 * Picks the starting library out of freshly built France catalogues. Tables give the wanted panel
 * and band names, and the two lookup helpers find each by exact name, so a renamed catalogue entry
 * ends in a panic, not in a shorter list. Matches are copied before the temporary catalogue goes
 * away. Elements that are not manufactured bypass the catalogue and go through a builder that
 * other code can call too.
 */
#include "materials/default_library.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/edge_band_catalogue.h"
#include "materials/france_catalogue.h"
#include "model/default_catalogue.h"
#include "panic.h"

namespace vq {

namespace {

#include "default_library.inc"

// Returns a reference into `catalogue`, valid only while that vector lives unchanged; callers copy
// the material before the vector goes out of scope.
const PanelMaterial& catalogue_panel(const std::vector<CatalogueEntry>& catalogue, std::string_view name) {
    const auto found =
        std::ranges::find_if(catalogue, [&](const CatalogueEntry& e) { return e.material.name == name; });
    if (found == catalogue.end()) panic(fill_placeholders("catalogue : « {} » manquant", {name}));
    return found->material;
}

const EdgeMaterial& catalogue_band(const std::vector<EdgeMaterial>& catalogue, std::string_view name) {
    const auto found = std::ranges::find_if(catalogue, [&](const EdgeMaterial& band) { return band.name == name; });
    if (found == catalogue.end()) panic(fill_placeholders("catalogue : chant « {} » manquant", {name}));
    return *found;
}

std::vector<PanelMaterial> library_panel_list() {
    // Built once and kept in a local for the whole loop, since every lookup refers into it.
    const std::vector<CatalogueEntry> catalogue = default_panels_france();
    std::vector<PanelMaterial> panels;
    panels.reserve(std::size(library_panels) + std::size(non_manufactured_elements));
    for (const LibraryPanel& wanted : library_panels) {
        PanelMaterial panel = catalogue_panel(catalogue, wanted.name);
        // The flag is only ever raised here: an entry the catalogue already marks as favorite
        // stays one when `wanted.favorite` is false.
        if (wanted.favorite) panel.favorite = true;
        panels.push_back(std::move(panel));
    }
    for (const NonManufacturedElement& element : non_manufactured_elements) {
        PanelMaterial panel = non_manufactured_material(std::string(element.name), element.thickness, element.color);
        // Glass elements replace what the shared builder has just set (melamine kind, opacity 1,
        // density 650), so this must come after the call.
        if (element.glass) {
            panel.kind = PanelKind::Glass;
            panel.specular = non_manufactured_glass_specular;
            panel.opacity = non_manufactured_glass_opacity;
            panel.density = non_manufactured_glass_density;
        }
        panels.push_back(std::move(panel));
    }
    return panels;
}

std::vector<EdgeMaterial> library_band_list() {
    const std::vector<EdgeMaterial> catalogue = default_edge_bands(MarketRegion::France);
    std::vector<EdgeMaterial> bands;
    bands.reserve(std::size(library_own_bands) + std::size(library_catalogue_bands));
    // Own bands go first and catalogue picks after them, each in table order, which fixes the
    // order of the library's edge list.
    for (const LibraryBand& own : library_own_bands) {
        EdgeMaterial band;
        band.name = std::string(own.name);
        band.thickness = own.thickness;
        band.price_per_m = own.price_per_m;
        band.color = own.color;
        band.kind = own.kind;
        band.price_source = own.source;
        bands.push_back(std::move(band));
    }
    for (const std::string_view name : library_catalogue_bands) bands.push_back(catalogue_band(catalogue, name));
    return bands;
}

}  // namespace

MaterialLibrary default_material_library() {
    MaterialLibrary library;  // the record's initial values are the new library's settings and prices
    library.panels = library_panel_list();
    library.edges = library_band_list();
    library.hardware = default_hardware_library();
    // Replaces the labor part alone; the other pricing fields keep their initial values.
    library.pricing.labor = default_labor_settings();
    return library;
}

PanelMaterial non_manufactured_material(std::string name, double thickness, Rgb color) {
    PanelMaterial panel;
    panel.name = std::move(name);
    // The translated text itself is stored, not a key, so the category reflects the language at
    // the time of the call.
    panel.category = std::string(translate("Éléments non fabriqués", current_language()));
    panel.thickness = thickness;
    panel.price_per_m2 = 0;
    panel.sheet = {2800, 2070};
    panel.color = color;
    panel.color2 = std::nullopt;
    panel.grain = false;
    panel.excluded = true;
    panel.favorite = false;
    panel.moisture_resistant = false;
    panel.recut = false;
    panel.specular = 0.15f;
    panel.opacity = 1;
    panel.density = 650;
    panel.pattern_scale = 1;
    panel.finish = Finish::Satin;
    // A plain opaque board is the starting point; `library_panel_list` turns the glass elements
    // into glass afterwards.
    panel.kind = PanelKind::Melamine;
    panel.price_source = PriceSource::Unknown;
    return panel;
}

}  // namespace vq
