// The materials library of a new project.

#include "materials/default_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "format/language.h"
#include "materials/edge_band_catalogue.h"
#include "materials/france_catalogue.h"
#include "model/default_catalogue.h"

namespace vq {
namespace default_library_test {

// Expected panel names in library order, compared index by index, so moving a line here matters as
// much as renaming one. The first 60 are copied from the France catalogue in an order of their
// own, and the last three, prefixed "zz-", are the non-manufactured elements.
const std::vector<std::string> panel_names = {
    "Mélaminé blanc 19mm",
    "Mélaminé gris clair 19mm",
    "Mélaminé chêne naturel 19mm",
    "Mélaminé blanc 8mm",
    "Mélaminé blanc 10mm",
    "Mélaminé blanc 16mm",
    "Mélaminé blanc 22mm",
    "Mélaminé blanc super mat 19mm",
    "Mélaminé blanc brillant 19mm",
    "Mélaminé gris clair 16mm",
    "Mélaminé gris anthracite 16mm",
    "Mélaminé gris anthracite 19mm",
    "Mélaminé noir 19mm",
    "Mélaminé noir super mat 19mm",
    "Mélaminé beige 19mm",
    "Mélaminé greige 19mm",
    "Mélaminé vert sauge 19mm",
    "Mélaminé bleu nuit 19mm",
    "Mélaminé chêne naturel 16mm",
    "Mélaminé chêne clair 19mm",
    "Mélaminé chêne gris 19mm",
    "Mélaminé chêne fumé 19mm",
    "Mélaminé noyer 19mm",
    "Mélaminé hêtre 19mm",
    "MDF brut 6mm",
    "MDF brut 10mm",
    "MDF brut 16mm",
    "MDF brut 19mm",
    "MDF brut 22mm",
    "MDF hydrofuge vert 19mm",
    "MDF laqué blanc mat 19mm",
    "MDF laqué blanc 19mm",
    "MDF laqué blanc brillant 19mm",
    "MDF laqué anthracite mat 19mm",
    "Aggloméré brut 16mm",
    "Aggloméré brut 19mm",
    "Aggloméré hydrofuge 18mm",
    "Contreplaqué bouleau 9mm",
    "Contreplaqué bouleau 12mm",
    "Contreplaqué bouleau 15mm",
    "Contreplaqué bouleau 18mm",
    "Contreplaqué peuplier 5mm",
    "OSB 18mm",
    "Lamellé-collé chêne 19mm",
    "Lamellé-collé chêne 27mm",
    "Lamellé-collé hêtre 27mm",
    "Panneau plaqué chêne 19mm",
    "Panneau 3 plis épicéa 19mm",
    "Fond HDF blanc 5mm",
    "Fond HDF brut 3mm",
    "Plan de travail stratifié 38mm",
    "Crédence stratifiée 10mm",
    "Crédence stratifiée bois 10mm",
    "Plan de travail chêne massif 40mm",
    "Compact HPL noir 12mm",
    "Plan de travail quartz 20mm",
    "Verre clair 6mm",
    "Miroir 4mm",
    "Fond HDF blanc 3mm",
    "Plan de travail stratifié bois 38mm",
    "zz-Four encastré",
    "zz-Côté de coffre métal",
    "zz-Verre 8mm",
};

// The 20 bands copied from the France catalogue, in the order they follow the library's three own
// bands. "Chant ABS blanc 1mm" is left out because the library has its own band of that name, and
// band names must be unique.
const std::vector<std::string> catalogue_band_names = {
    "Chant ABS blanc 2mm",
    "Chant ABS gris clair 1mm",
    "Chant ABS anthracite 1mm",
    "Chant ABS anthracite 2mm",
    "Chant ABS noir 1mm",
    "Chant ABS noir 2mm",
    "Chant ABS beige 1mm",
    "Chant ABS vert sauge 1mm",
    "Chant ABS bleu nuit 1mm",
    "Chant ABS chêne naturel 1mm",
    "Chant ABS chêne naturel 2mm",
    "Chant ABS chêne clair 1mm",
    "Chant ABS chêne gris 1mm",
    "Chant ABS chêne fumé 1mm",
    "Chant ABS noyer 1mm",
    "Chant ABS hêtre 1mm",
    "Chant plaqué chêne 0.6mm",
    "Chant bois massif chêne 3mm",
    "Chant laser (zéro joint) blanc 1mm",
    "Chant thermocollant mélaminé blanc 0.3mm",
};

// Gives each test a freshly built library with French as the language. Members are initialised in
// the order they are declared, so french has to stay above library: the category of the
// non-manufactured elements is worded in the language in force when the library is built. The
// override lasts as long as the fixture, so later calls inside a test also run in French.
class DefaultLibrary : public ::testing::Test {
protected:
    LanguageOverride french{Language::French};
    const MaterialLibrary library = default_material_library();
};

TEST_F(DefaultLibrary, CataloguePanelsCopiedWholeWithTheChosenFavourites) {
    // The size check is fatal because the loop below uses the library's indices on panel_names,
    // which has 63 entries: 60 copied panels and 3 elements.
    ASSERT_EQ(library.panels.size(), 63u);
    // The copied panels that must be marked as favourites: the first three of the library and the
    // last two before the "zz-" elements.
    const std::set<std::string> favourites = {"Mélaminé blanc 19mm", "Mélaminé gris clair 19mm",
                                              "Mélaminé chêne naturel 19mm", "Fond HDF blanc 3mm",
                                              "Plan de travail stratifié bois 38mm"};
    const std::vector<CatalogueEntry> catalogue = default_panels_france();
    for (std::size_t i = 0; i < library.panels.size(); ++i) {
        const PanelMaterial& panel = library.panels[i];
        EXPECT_EQ(panel.name, panel_names[i]);
        // Indices 60 to 62 have no catalogue entry to compare with. Their names were checked just
        // above, and NonManufacturedElements checks the rest of them.
        if (i >= 60) continue;  // the non-manufactured elements
        const auto entry =
            std::ranges::find_if(catalogue, [&](const CatalogueEntry& e) { return e.material.name == panel.name; });
        ASSERT_NE(entry, catalogue.end()) << panel.name;
        // The favourite flag is the only member allowed to differ from the catalogue entry. It is
        // assigned both ways, so a panel wrongly marked as favourite fails as well as one that
        // lost its mark.
        PanelMaterial expected = entry->material;
        expected.favorite = favourites.contains(panel.name);
        EXPECT_EQ(panel, expected) << panel.name;
    }
    EXPECT_EQ(library.panels[0].price_per_m2, 14.37);
}

TEST_F(DefaultLibrary, NonManufacturedElements) {
    // Builds the full record expected of an element that is bought rather than cut: priced at 0
    // and flagged as excluded. Members are written out instead of being taken from
    // non_manufactured_material, so that a change in that function shows up here.
    auto element = [](std::string name, double thickness, Rgb color) {
        PanelMaterial m;
        m.name = std::move(name);
        m.category = "Éléments non fabriqués";
        m.thickness = thickness;
        m.price_per_m2 = 0;
        m.sheet = {2800, 2070};
        m.color = color;
        m.excluded = true;
        m.specular = 0.15f;
        m.opacity = 1;
        m.density = 650;
        m.pattern_scale = 1;
        m.finish = Finish::Satin;
        m.kind = PanelKind::Melamine;
        m.price_source = PriceSource::Unknown;
        return m;
    };
    // The glass element starts from the same record and departs from it in kind, specular, opacity
    // and density. Its category, zero price and excluded flag stay those of the other two.
    PanelMaterial glass = element("zz-Verre 8mm", 8, {0.7f, 0.85f, 0.9f});
    glass.kind = PanelKind::Glass;
    glass.specular = 0.9f;
    glass.opacity = 0.35f;
    glass.density = 2500;
    const std::vector<PanelMaterial> expected = {element("zz-Four encastré", 20, {0.2f, 0.2f, 0.22f}),
                                                 element("zz-Côté de coffre métal", 16, {0.78f, 0.79f, 0.8f}), glass};
    // The elements close the list, so the last three panels are compared as one block, order
    // included.
    EXPECT_EQ(std::vector<PanelMaterial>(library.panels.end() - 3, library.panels.end()), expected);
}

// The category text is looked up on each call and not kept from the first one. The fixture has
// already built a library in French by the time English is switched on, so a text stored at first
// use would still be French here.
TEST_F(DefaultLibrary, NonManufacturedCategoryFollowsTheLanguageOfTheCall) {
    {
        // This override ends with the inner block, which puts the fixture's French back for the
        // check that follows.
        LanguageOverride english(Language::English);
        EXPECT_EQ(non_manufactured_material("zz-Four encastré", 20, {}).category, "Non-manufactured items");
        EXPECT_EQ(default_material_library().panels.back().category, "Non-manufactured items");
    }
    EXPECT_EQ(non_manufactured_material("zz-Four encastré", 20, {}).category, "Éléments non fabriqués");
}

TEST_F(DefaultLibrary, OwnBandsThenCatalogueBands) {
    // Three own bands and 20 catalogue bands. The check is fatal since the lines below index up to
    // 3 + 19 = 22.
    ASSERT_EQ(library.edges.size(), 23u);
    // The own bands are all ABS with an observed price, so only name, thickness, price and colour
    // vary between them.
    auto own = [](std::string name, double thickness, double price, Rgb color) {
        EdgeMaterial band;
        band.name = std::move(name);
        band.thickness = thickness;
        band.price_per_m = price;
        band.color = color;
        band.kind = EdgeKind::Abs;
        band.price_source = PriceSource::Observed;
        return band;
    };
    EXPECT_EQ(library.edges[0], own("Chant ABS blanc 1mm", 1, 0.48, {0.94f, 0.94f, 0.92f}));
    EXPECT_EQ(library.edges[1], own("Chant ABS gris clair 2mm", 2, 0.85, {0.77f, 0.78f, 0.78f}));
    EXPECT_EQ(library.edges[2], own("Chant ABS blanc 0.4mm", 0.4, 0.28, {0.94f, 0.94f, 0.92f}));

    const std::vector<EdgeMaterial> catalogue = default_edge_bands(MarketRegion::France);
    for (std::size_t i = 0; i < catalogue_band_names.size(); ++i) {
        const auto band =
            std::ranges::find_if(catalogue, [&](const EdgeMaterial& e) { return e.name == catalogue_band_names[i]; });
        ASSERT_NE(band, catalogue.end()) << catalogue_band_names[i];
        // Catalogue band i sits at 3 + i, after the own bands. The whole record is compared, so a
        // copied band may not change its price, colour or source on the way.
        EXPECT_EQ(library.edges[3 + i], *band);
    }
    // Copied bands keep the catalogue's price source.
    EXPECT_EQ(library.edges[3].price_source, PriceSource::Estimated);
    // Index 3 is "Chant ABS blanc 2mm" and index 4 "Chant ABS gris clair 1mm". Their sources
    // differ from each other and from the Observed of the own bands, so one source stamped on the
    // whole list would be noticed.
    EXPECT_EQ(library.edges[3].price_per_m, 0.85);
    EXPECT_EQ(library.edges[4].price_source, PriceSource::Unknown);
}

TEST_F(DefaultLibrary, FranceSettingsAndBuiltInHardware) {
    EXPECT_EQ(library.hardware, default_hardware_library());
    // Apart from its lists and hardware, the library holds a new library's
    // settings and prices, whatever market the project is meant for.
    MaterialLibrary settings = library;
    settings.panels.clear();
    settings.edges.clear();
    settings.hardware = HardwareLibrary{};
    EXPECT_EQ(settings, MaterialLibrary{});
    EXPECT_EQ(library.pricing.region, MarketRegion::France);
    EXPECT_EQ(library.pricing.currency, Currency::Eur);
    EXPECT_EQ(library.pricing.units, Units::Metric);
    EXPECT_EQ(library.pricing.labor, default_labor_settings());

    const HandleSettings& handles = library.handle_settings;
    EXPECT_EQ(handles.handle, "Poignée barre 128 mm");
    EXPECT_EQ(handles.edge_distance, 35);
    EXPECT_EQ(handles.drawer_top, 30);
    EXPECT_EQ(handles.column_height, 1000);
    EXPECT_EQ(handles.double_above, 900);
    EXPECT_EQ(handles.hole_diameter, 5);
    // The default handle is one of the built-in handles.
    EXPECT_TRUE(
        std::ranges::any_of(library.hardware.handles, [&](const HandleDef& h) { return h.name == *handles.handle; }));
}

// insert reports false in its second value when the name is already in the set, so a repeated name
// fails with that name in the message. Panels and bands have separate sets, as uniqueness is
// checked within each list.
TEST_F(DefaultLibrary, NamesAreUniqueAndTheLibraryIsTheSameOnEveryCall) {
    std::set<std::string> panels;
    for (const PanelMaterial& p : library.panels) EXPECT_TRUE(panels.insert(p.name).second) << p.name;
    std::set<std::string> bands;
    for (const EdgeMaterial& e : library.edges) EXPECT_TRUE(bands.insert(e.name).second) << e.name;
    // The second library is built under the same French override. In another language the
    // categories of the "zz-" elements would differ and the two would not be equal.
    EXPECT_EQ(default_material_library(), library);
}

}  // namespace
}  // namespace vq
