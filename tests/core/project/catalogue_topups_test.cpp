/*
 * Checks the functions that complete a project's panels and hardware library from the built-in
 * catalogues. Each one edits its argument in place: entries already present keep their own values,
 * and missing ones are appended with prices multiplied by the rate passed in. Entries are matched
 * by exact name, so many tests put a near miss or a duplicate next to a real match. The closing
 * tests run the functions together, first to show that a second pass changes nothing, then that
 * the built-in library already holds all they would add.
 */
#include "project/catalogue_topups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "format/language.h"
#include "materials/france_catalogue.h"
#include "materials/usa_catalogue.h"
#include "migration_fixtures.h"
#include "model/default_catalogue.h"
#include "model/hardware_defaults.h"

namespace vq {
namespace catalogue_topups_test {

using test::sheet;

// Works for any item type with a name. Order and duplicates are kept, so comparing the result also
// checks where new items were placed.
template <class Item>
std::vector<std::string> names_of(const std::vector<Item>& items) {
    std::vector<std::string> names;
    for (const Item& item : items) names.push_back(item.name);
    return names;
}

// Returns the first item of that name. The reference points into the vector, so it must not be
// used after the vector grows or goes away.
template <class Item>
const Item& named(const std::vector<Item>& items, const std::string& name) {
    const auto it = std::ranges::find_if(items, [&](const Item& i) { return i.name == name; });
    EXPECT_NE(it, items.end()) << name;
    return *it;
}

CatalogueEntry entry(std::string name, std::string category) {
    CatalogueEntry e;
    e.material.name = std::move(name);
    // The category is copied here and moved on the next line. In the other order the material
    // would receive a moved-from string.
    e.material.category = category;
    e.group = std::move(category);
    return e;
}

TEST(FillMissingCategories, TakesTheFirstCatalogueEntryOfTheExactName) {
    // Stays in force until the end of the test, because the category given to the glass panel
    // below is written in the current language.
    const LanguageOverride english(Language::English);
    // Two entries share the name "Chêne 19mm" under different groups. The first one wins, so
    // "Autre" must never reach a panel.
    const std::vector<CatalogueEntry> catalogue{entry("Chêne 19mm", "Mélaminés décor bois"),
                                                entry("Oak 19mm", "Woodgrain"), entry("Chêne 19mm", "Autre")};
    std::vector<PanelMaterial> panels{sheet("Chêne 19mm", 19),
                                      sheet("chêne 19mm", 19),  // another letter case is another name
                                      sheet("Verre décoratif", 4, PanelKind::Glass, true), sheet("Oak 19mm", 19)};
    // The catalogue has "Woodgrain" for this name, but a category that is already set must not be
    // overwritten.
    panels[3].category = "Mine";
    fill_missing_categories_from(panels, catalogue);
    EXPECT_EQ(panels[0].category, "Mélaminés décor bois");
    // A plain panel without a match keeps an empty category, while the glass one, equally absent
    // from the catalogue, gets a general category.
    EXPECT_EQ(panels[1].category, "");
    EXPECT_EQ(panels[2].category, "Non-manufactured items");  // stored in the language of the open
    EXPECT_EQ(panels[3].category, "Mine");
}

TEST(FillMissingCategories, SearchesTheBuiltInCatalogues) {
    const std::vector<CatalogueEntry> france = default_panels_france();
    ASSERT_FALSE(france.empty());
    // The name is taken from the catalogue itself, so the test does not depend on its wording.
    // Using the last entry shows that the search goes right to the end.
    std::vector<PanelMaterial> panels{sheet(france.back().material.name, 19)};
    fill_missing_categories(panels);
    EXPECT_EQ(panels[0].category, france.back().group);
}

TEST(FillMissingCategories, SearchesTheUnitedStatesCatalogueToo) {
    const std::vector<CatalogueEntry> france = default_panels_france();
    // Guards the test: if one of these names were also in the French catalogue, the checks below
    // could pass without the American one being searched.
    const auto in_france = [&](const std::string& name) {
        return std::ranges::any_of(france, [&](const CatalogueEntry& e) { return e.material.name == name; });
    };
    std::vector<PanelMaterial> panels{sheet("Plywood red oak 3/4 in", 18.3), sheet("Butcher block oak 1.5 in", 38),
                                      sheet("Melamine White 3/4 in", 19)};  // not the catalogue's letter case
    for (const PanelMaterial& panel : panels) ASSERT_FALSE(in_france(panel.name)) << panel.name;
    fill_missing_categories(panels);
    // The panel names are English but the categories are French, since no language override is in
    // force here.
    EXPECT_EQ(panels[0].category, "Contreplaqué");
    EXPECT_EQ(panels[1].category, "Plans de travail");
    EXPECT_EQ(panels[2].category, "");
}

TEST(AddMissingFasteners, AppendsOnlyTheMissingOnesAtTheLibrarysRate) {
    // One rate with the price expected at that rate: the built-in price of the metal sides is 24,
    // which gives 26.4 at 1.1.
    struct Case {
        double rate;
        double metal_sides;
    };
    for (const Case c : {Case{1.0, 24}, Case{1.1, 26.4}}) {
        HardwareLibrary hardware;
        // Already present at a price of its own, so it must be neither added a second time nor
        // repriced.
        hardware.fasteners.push_back(test::named_item<FastenerDef>("Vis de coffre de tiroir Ø4×35", 0.5));
        add_missing_fasteners(hardware, c.rate);
        // The existing fastener stays first and the four missing ones follow it.
        EXPECT_EQ(names_of(hardware.fasteners),
                  (std::vector<std::string>{"Vis de coffre de tiroir Ø4×35", "Vis de fond de tiroir Ø3,5×16",
                                            "Côtés de coffre métal (paire)", "Tourillons de coffre de tiroir Ø8×30",
                                            "Vis de fixation de façade de tiroir Ø4×25"}));
        EXPECT_EQ(hardware.fasteners[0].unit_price, 0.5);
        const FastenerDef& sides = hardware.fasteners[2];
        // The tolerance is relative to the price, because 24 times 1.1 in floating point need not
        // be exactly 26.4.
        EXPECT_NEAR(sides.unit_price, c.metal_sides, 1e-9 * c.metal_sides);
        EXPECT_EQ(sides.machining_price, 0);
        EXPECT_FALSE(sides.rule);
        EXPECT_TRUE(sides.ops.empty());
        EXPECT_TRUE(sides.purchase_spec.empty());
    }
}

// The hinge the missing openings are copied from. Its cup depth and plate holes are what the
// copies must inherit.
HingeDef base_hinge() {
    HingeDef h;
    h.name = "Charnière à cuvette Ø35";
    h.opening_angle = 110;
    h.unit_price = 2.2;
    h.cup_depth = 13;
    h.plate_holes = {{37, -16}, {37, 16}};
    return h;
}

TEST(AddMissingHingesAndAccessories, CopiesTheBaseHingeForTheMissingOpenings) {
    HardwareLibrary hardware;
    // The 45° opening is already there, at its own price and ahead of the base hinge. So only 95°
    // and 155° are to be added, and the base hinge must be found wherever it stands.
    hardware.hinges.push_back(test::named_item<HingeDef>("Charnière à cuvette Ø35, ouverture 45°", 9));
    hardware.hinges.push_back(base_hinge());
    add_missing_hinges_and_accessories(hardware, 0.85);
    ASSERT_EQ(names_of(hardware.hinges),
              (std::vector<std::string>{"Charnière à cuvette Ø35, ouverture 45°", "Charnière à cuvette Ø35",
                                        "Charnière à cuvette Ø35, ouverture 95°",
                                        "Charnière à cuvette Ø35, ouverture 155°"}));
    EXPECT_EQ(hardware.hinges[0].unit_price, 9);
    // Everything but the name, angle and price comes from the base hinge, and comparing whole
    // structures proves it.
    HingeDef expected = base_hinge();
    expected.name = "Charnière à cuvette Ø35, ouverture 155°";
    expected.opening_angle = 155;
    // The price is not derived from the 2.2 of the base hinge: it is 6 converted at the rate, 5.1.
    // Writing it as a product gives the same rounding, which the exact comparison needs.
    expected.unit_price = 6 * 0.85;
    EXPECT_EQ(hardware.hinges[3], expected);
}

TEST(AddMissingHingesAndAccessories, AccessoriesComeWithoutABaseHingeAtTheLibrarysRate) {
    HardwareLibrary hardware;
    // The trailing space makes this another name, so there is no base hinge to copy and the hinge
    // count stays at 1. The accessories must be added all the same.
    hardware.hinges.push_back(test::named_item<HingeDef>("Charnière à cuvette Ø35 "));  // not the exact name
    hardware.accessories.push_back(test::named_item<AccessoryDef>("Clip de plinthe", 1));
    add_missing_hinges_and_accessories(hardware, 0.85);
    EXPECT_EQ(hardware.hinges.size(), 1u);
    // The accessory already present plus 33 appended ones.
    ASSERT_EQ(hardware.accessories.size(), 34u);
    EXPECT_EQ(hardware.accessories[0].unit_price, 1);
    // The others follow in the built-in order, prices (and machining) converted.
    const std::vector<AccessoryDef> built_in = default_accessories();
    EXPECT_EQ(hardware.accessories[1].name, built_in[0].name);
    const AccessoryDef& rail = named(hardware.accessories, "Rail de meubles bas");
    // The built-in price of 4 at a rate of 0.85.
    EXPECT_NEAR(rail.unit_price, 3.4, 1e-9);
    EXPECT_TRUE(rail.per_metre);
    const AccessoryDef& foot = named(hardware.accessories, "Vérin de pied réglable 100–150 mm");
    // Machining prices are converted as well: 0.1 becomes 0.085.
    EXPECT_NEAR(foot.machining_price, 0.085, 1e-12);
}

// Sets a name and, if given, a runner, and leaves the rest at its defaults. Comparing a system
// with a fresh one of the same name therefore shows that nothing in it was touched.
DrawerSystemDef system_named(std::string name, std::optional<std::string> runner = std::nullopt) {
    DrawerSystemDef s;
    s.name = std::move(name);
    s.runner = std::move(runner);
    return s;
}

TEST(UpdateDrawerRunners, FillsRunnersOfBuiltInSystemsThatHaveNone) {
    HardwareLibrary hardware;
    // The library already has this runner at a price of 1, so systems that need it must refer to
    // it without adding or repricing it.
    hardware.runners.push_back(test::named_item<RunnerDef>("Coulisses à billes (paire)", 1));
    UndermountPrep own;
    own.notch_width = 30;
    hardware.drawer_systems = {
        system_named("Coffre métal préfabriqué"),            // the built-in one has no runner either
        system_named("Coulisse à billes", "Mes coulisses"),  // has its own runner
        system_named("Coulisse invisible sous tiroir"),      // takes runner and preparation
        system_named("Ma coulisse"),                         // no built-in system of that name
        system_named("Coulisse à billes"),                   // a second one of that name
    };
    // This one has a preparation but no runner. It must receive the runner and keep its notch
    // width of 30.
    hardware.drawer_systems.push_back(system_named("Coulisse invisible sous tiroir"));
    hardware.drawer_systems.back().undermount = own;

    // Returns one name for each system changed, in library order. Entries 2, 4 and 5 change, so
    // the name shared by 2 and 5 appears twice.
    const std::vector<std::string> changed = update_drawer_runners(hardware, 1.5);

    EXPECT_EQ(changed, (std::vector<std::string>{"Coulisse invisible sous tiroir", "Coulisse à billes",
                                                 "Coulisse invisible sous tiroir"}));
    const std::vector<DrawerSystemDef> built_in = default_drawer_systems();
    EXPECT_EQ(hardware.drawer_systems[0], system_named("Coffre métal préfabriqué"));
    EXPECT_EQ(hardware.drawer_systems[1].runner, "Mes coulisses");
    EXPECT_EQ(hardware.drawer_systems[2].runner, built_in[1].runner);
    EXPECT_EQ(hardware.drawer_systems[2].undermount, built_in[1].undermount);
    EXPECT_EQ(hardware.drawer_systems[3], system_named("Ma coulisse"));
    EXPECT_EQ(hardware.drawer_systems[4].runner, "Coulisses à billes (paire)");
    // Receiving a runner does not by itself bring a preparation: the built-in ball-bearing system
    // has none to give.
    EXPECT_FALSE(hardware.drawer_systems[4].undermount);
    EXPECT_EQ(hardware.drawer_systems[5].undermount, own);

    EXPECT_EQ(names_of(hardware.runners),
              (std::vector<std::string>{"Coulisses à billes (paire)", "Coulisses de tiroir (paire)",
                                        "Coulisses invisibles à amortisseur (paire)"}));
    EXPECT_EQ(hardware.runners[0].unit_price, 1);
    // Both prices are multiplied just as the conversion does it, so the exact comparison below
    // holds.
    RunnerDef soft_close = default_runners()[2];
    soft_close.unit_price *= 1.5;
    soft_close.machining_price *= 1.5;
    EXPECT_EQ(hardware.runners[2], soft_close);
}

TEST(CatalogueTopUps, ASecondRunChangesNothing) {
    // Chosen so that the first run has work to do: no fasteners or accessories, a base hinge
    // without its other openings, and two systems without a runner.
    HardwareLibrary hardware;
    hardware.hinges.push_back(base_hinge());
    hardware.drawer_systems = {system_named("Coulisse à billes"), system_named("Coulisse invisible sous tiroir")};
    std::vector<PanelMaterial> panels{sheet("Inconnu", 19, PanelKind::Metal, true)};
    // Runs the four top-ups on the same library and returns what the last one reports. With a rate
    // other than 1, converting a price twice would show.
    const auto run = [&] {
        fill_missing_categories(panels);
        add_missing_fasteners(hardware, 1.1);
        add_missing_hinges_and_accessories(hardware, 1.1);
        return update_drawer_runners(hardware, 1.1);
    };
    EXPECT_EQ(run().size(), 2u);
    // Copies taken between the runs, because the functions change the library and the panels in
    // place.
    const HardwareLibrary once = hardware;
    const std::vector<PanelMaterial> panels_once = panels;
    EXPECT_TRUE(run().empty());
    EXPECT_EQ(hardware, once);
    EXPECT_EQ(panels, panels_once);
}

TEST(CatalogueTopUps, TheBuiltInCatalogueLacksNothing) {
    // At a rate of 1 prices stay as they are, so any difference means that the top-ups know an
    // item the built-in library does not hold.
    HardwareLibrary hardware = default_hardware_library();
    add_missing_fasteners(hardware, 1);
    add_missing_hinges_and_accessories(hardware, 1);
    EXPECT_TRUE(update_drawer_runners(hardware, 1).empty());
    EXPECT_EQ(hardware, default_hardware_library());
}

}  // namespace
}  // namespace vq
