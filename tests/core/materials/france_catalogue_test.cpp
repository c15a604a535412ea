// The France market's built-in sheet-material catalogue.

#include "materials/france_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "i18n/catalogue_headings.h"
#include "materials/glass_and_metal.h"
#include "catalogue_fixtures.h"

namespace vq {
namespace france_catalogue_test {

using test::entry_named;
using test::hex;
using test::ListedEntry;
using test::source_name;

// Compares the catalogue with a text list, entry by entry. Both lengths are asserted before the
// loop, as it reads the two lists with the same index and would otherwise run past the shorter
// one. An entry inserted in the middle shifts those after it, so the list file must get its line
// at the same position.
TEST(FranceCatalogue, NamesPricesAndSourcesInListOrder) {
    const std::vector<CatalogueEntry> catalogue = default_panels_france();
    const std::vector<ListedEntry> listed = test::listed_catalogue("materials/france_panel_catalogue.txt");
    ASSERT_EQ(listed.size(), 223u);
    ASSERT_EQ(catalogue.size(), listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(listed[i].name);
        EXPECT_EQ(catalogue[i].material.name, listed[i].name) << "entry " << i + 1;
        EXPECT_DOUBLE_EQ(catalogue[i].material.price_per_m2, listed[i].price);
        // The list holds the price source as text, so the enum value is turned into its name
        // before the two are compared.
        EXPECT_EQ(source_name(catalogue[i].material.price_source), listed[i].source);
    }
}

// Rules that hold for each entry whatever its material, followed by fixed positions for blocks
// whose place in the list matters. Adding or removing an entry ahead of index 120 or 198 means
// changing those numbers too.
TEST(FranceCatalogue, HeadingsNamesAndTheGlassAndMetalBlock) {
    const std::vector<CatalogueEntry> catalogue = default_panels_france();
    const auto headings = catalogue_headings();
    std::set<std::string> names;
    for (const CatalogueEntry& entry : catalogue) {
        SCOPED_TRACE(entry.material.name);
        EXPECT_TRUE(names.insert(entry.material.name).second) << "name repeated";
        // The group is stored twice, on the entry and as the material's category, and the two have
        // to agree. The next check requires it to be one of the known headings.
        EXPECT_EQ(entry.material.category, entry.group);
        EXPECT_NE(std::ranges::find(headings, entry.group), headings.end()) << entry.group;
        // These three flags are not set by the catalogue. The default library marks its favourites
        // and its excluded elements on its own records.
        EXPECT_FALSE(entry.material.excluded || entry.material.favorite || entry.material.recut);
        // This works in both directions: glass must be translucent, and a panel of another kind
        // must be fully opaque.
        EXPECT_EQ(entry.material.opacity < 1.0f, entry.material.kind == PanelKind::Glass);
    }
    // The special melamines follow the MDF entries but are listed with the plain ones.
    EXPECT_EQ(catalogue[121].material.name, "Mélaminé blanc super mat 19mm");
    // Index 120 is still under MDF while 121 goes back to the plain melamines, so entries of one
    // group are not always next to each other. Code that lists the catalogue by heading cannot
    // rely on a change of group meaning a new heading.
    EXPECT_EQ(catalogue[121].group, "Mélaminés unis");
    EXPECT_EQ(catalogue[120].group, "MDF");

    const std::vector<CatalogueEntry> glass_and_metal = glass_and_metal_panels(1.0);
    // The block has to appear unchanged and in the same order from index 198. This form of
    // std::equal reads as many catalogue entries as the block has, so the block must fit in the
    // 223 − 198 = 25 entries from there on.
    EXPECT_TRUE(std::equal(glass_and_metal.begin(), glass_and_metal.end(), catalogue.begin() + 198));
    EXPECT_EQ(default_panels_france(), catalogue);
}

// Compares whole records for samples drawn from many groups, whereas the list test covers only
// name, price and source. The samples show how thickness, finish and material change the other
// members.
TEST(FranceCatalogue, EveryMemberOfSampleEntries) {
    // The France rows leave the grain flag at the record's default.
    auto material = [](std::string name, std::string category, double thickness, double price,
                       std::array<double, 2> sheet, Rgb color, std::optional<Rgb> color2, float specular, float density,
                       Finish finish, PanelKind kind, PriceSource source) {
        // Grain is taken from a default PanelMaterial, so samples with a grain direction switch it
        // on explicitly after being added.
        return test::catalogue_material(std::move(name), std::move(category), thickness, price, sheet, color, color2,
                                        specular, density, PanelMaterial{}.grain, finish, kind, source);
    };
    // Lines that adjust expected.back() apply to the sample pushed just before them, so they must
    // stay directly below it. The samples are looked up by name, so their order here is free.
    std::vector<PanelMaterial> expected;
    // Thin plain white: shinier than the other colours and denser than 16 mm boards.
    expected.push_back(material("Mélaminé blanc 10mm", "Mélaminés unis", 10, 10.41, {2800, 2070}, hex(0xF1F0EC),
                                std::nullopt, 0.2f, 720, Finish::Satin, PanelKind::Melamine, PriceSource::Observed));
    expected.push_back(material("Mélaminé ivoire 19mm", "Mélaminés unis", 19, 14.8, {2800, 2070}, hex(0xE8E0CB),
                                std::nullopt, 0.18f, 650, Finish::Satin, PanelKind::Melamine, PriceSource::Observed));
    expected.push_back(material("Mélaminé chêne naturel 19mm", "Mélaminés décor bois", 19, 17.96, {2800, 2070},
                                hex(0xB28A55), hex(0x84602F), 0.22f, 650, Finish::Textured, PanelKind::Melamine,
                                PriceSource::Observed));
    // Wood decor has a second colour and a grain, unlike the plain melamines above.
    expected.back().grain = true;
    expected.push_back(material("Aggloméré hydrofuge 18mm", "Aggloméré brut", 18, 13.04, {2500, 1250}, hex(0x7FA06E),
                                hex(0x5C7B4E), 0.05f, 700, Finish::Matt, PanelKind::Particle, PriceSource::Observed));
    expected.back().moisture_resistant = true;
    expected.back().note =
        "Résistance à l'humidité selon le produit : vérifier la classe d'usage sur la fiche du fournisseur.";
    expected.push_back(material("MDF ignifugé 19mm", "MDF", 19, 27.71, {2440, 1220}, hex(0xB07A68), hex(0x8A5545),
                                0.05f, 780, Finish::Matt, PanelKind::Mdf, PriceSource::Estimated));
    expected.back().note = "Classement de réaction au feu selon le produit : vérifier le procès-verbal du fournisseur.";
    expected.push_back(material("MDF laqué vert sauge 16mm", "MDF", 16, 35.33, {2440, 1220}, hex(0x8FA487),
                                std::nullopt, 0.3f, 750, Finish::Satin, PanelKind::Mdf, PriceSource::Estimated));
    // Gloss raises the specular value to 0.75, against 0.3 for the satin lacquer above; the
    // density stays at 750.
    expected.push_back(material("MDF laqué anthracite brillant 19mm", "MDF", 19, 48.58, {2440, 1220}, hex(0x2D3033),
                                std::nullopt, 0.75f, 750, Finish::Gloss, PanelKind::Mdf, PriceSource::Estimated));
    // The super matt board has a specular value of 0.04, where the satin ivory board of the same
    // thickness has 0.18. Density and sheet size are the same for both.
    expected.push_back(material("Mélaminé noir super mat 19mm", "Mélaminés unis", 19, 22.98, {2800, 2070},
                                hex(0x1A1A1C), std::nullopt, 0.04f, 650, Finish::Matt, PanelKind::Melamine,
                                PriceSource::Estimated));
    // The second colour is set although it equals the first. An optional holding a value is not
    // equal to an empty one, so std::nullopt would not match here.
    expected.push_back(material("MDF teinté masse gris 19mm", "MDF", 19, 58, {2440, 1220}, hex(0x6E7073), hex(0x6E7073),
                                0.12f, 780, Finish::Satin, PanelKind::Mdf, PriceSource::Estimated));
    // The name has two spaces after "OSB 3". They are part of the key, and closing them up would
    // make the lookup miss the entry.
    expected.push_back(material("OSB 3  poncé 18mm", "OSB", 18, 22, {2500, 1250}, hex(0xD1AC76), hex(0xA77B45), 0.08f,
                                620, Finish::Matt, PanelKind::Osb, PriceSource::Estimated));
    expected.back().pattern_scale = 0.9f;
    expected.push_back(material("Contreplaqué okoumé 10mm", "Contreplaqué", 10, 30.17, {2500, 1220}, hex(0xB86C47),
                                hex(0x8F4A2B), 0.15f, 520, Finish::Satin, PanelKind::Plywood, PriceSource::Observed));
    expected.back().grain = true;
    expected.back().moisture_resistant = true;
    // The film-faced board resists moisture like the okoumé plywood above, but has neither a
    // second colour nor a grain, since grain is left at the default.
    expected.push_back(material("Contreplaqué filmé gris 15mm", "Contreplaqué", 15, 22.83, {2500, 1220}, hex(0x7D8084),
                                std::nullopt, 0.3f, 650, Finish::Satin, PanelKind::Plywood, PriceSource::Observed));
    expected.back().moisture_resistant = true;
    expected.push_back(material("Lamellé-collé noyer 27mm", "Bois massif / plaqué", 27, 166.67, {2500, 1250},
                                hex(0x6B4A32), hex(0x3F2616), 0.2f, 660, Finish::Satin, PanelKind::Wood,
                                PriceSource::Estimated));
    expected.back().grain = true;
    expected.push_back(material("Panneau plaqué merisier 19mm", "Bois massif / plaqué", 19, 52, {2800, 2070},
                                hex(0xA45D3C), hex(0x7A3D22), 0.22f, 640, Finish::Satin, PanelKind::Wood,
                                PriceSource::Estimated));
    expected.back().grain = true;
    expected.push_back(material("Fond HDF brut 3mm", "Fonds (HDF)", 3, 3.4, {2800, 2070}, hex(0x9E7040), hex(0x7A5128),
                                0.05f, 900, Finish::Matt, PanelKind::Mdf, PriceSource::Estimated));
    expected.back().pattern_scale = 0.8f;
    expected.push_back(material("Plan de travail quartz 20mm", "Plans de travail", 20, 330, {3000, 1400}, hex(0xEFEFEC),
                                hex(0xC7C7C2), 0.6f, 2400, Finish::Gloss, PanelKind::Stone, PriceSource::Estimated));
    expected.push_back(material("Panneau acoustique feutre gris 12mm", "Liège et textile", 12, 28, {2400, 1200},
                                hex(0x8C8F93), hex(0x6E7175), 0.02f, 350, Finish::Matt, PanelKind::Textile,
                                PriceSource::Estimated));

    const std::vector<CatalogueEntry> catalogue = default_panels_france();
    // The full record is compared, so members not named in a sample must still have the values
    // that the helper gives them.
    for (const PanelMaterial& want : expected) EXPECT_EQ(entry_named(catalogue, want.name), want) << want.name;
}

// Names act as keys and are compared as they stand: a capital letter, a space before "mm" or a
// single space in place of the double one gives a different name. Saved references to a panel by
// name depend on the spelling staying the same.
TEST(FranceCatalogue, FoundOnlyByExactName) {
    const std::vector<CatalogueEntry> catalogue = default_panels_france();
    auto has = [&](std::string_view name) {
        return std::ranges::any_of(catalogue, [&](const CatalogueEntry& e) { return e.material.name == name; });
    };
    EXPECT_TRUE(has("Mélaminé blanc 19mm"));
    EXPECT_FALSE(has("Mélaminé Blanc 19mm"));
    EXPECT_FALSE(has("Mélaminé blanc 19 mm"));
    EXPECT_TRUE(has("OSB 3  poncé 18mm"));
    EXPECT_FALSE(has("OSB 3 poncé 18mm"));
}

}  // namespace
}  // namespace vq
