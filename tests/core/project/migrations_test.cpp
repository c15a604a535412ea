/*
 * Projects are built in memory with an older format number or with parts taken out, passed to
 * migrate_project, and then checked on two sides: the report it returns and the project it changed
 * in place. The report separates notices, which are whole sentences, from corrections, which are
 * compared here by their field label. Steps that depend on the format number are driven by
 * older_project, while the runner and currency tests leave the number at its default and so show
 * steps that depend on the data.
 */
#include "project/migrations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "format/language.h"
#include "migration_fixtures.h"
#include "model/default_catalogue.h"

namespace vq {
namespace migrations_test {

using test::cabinet;
using test::metal_drawer;
using test::sheet;
using test::wooden_drawer;

// Values of earlier versions that each version migration recognises, and a
// cabinet that each migration reports about.
Project older_project(std::uint32_t version) {
    Project project;
    project.format_version = version;
    project.library.panels = {sheet("Blanc 19mm", 19)};
    project.library.panels[0].category = "Mélaminés unis";
    HardwareLibrary& hardware = project.library.hardware;
    // The built-in catalogue comes first and single values are then set back; set any earlier,
    // they would be overwritten by this assignment. The indexes below rely on the order of that
    // catalogue.
    hardware = default_hardware_library();
    hardware.drawer_systems[0].side_clearance = 12.5;
    hardware.drawer_systems[1].undermount->notch_width = 25;
    hardware.drawer_systems[1].undermount->notch_height = 12;
    hardware.drawer_systems[1].undermount->hook_edge = 11;
    hardware.drawer_systems[1].undermount->hook_height = 10;
    hardware.drawer_systems[2].side_heights = {70, 90, 120, 150, 180, 200};
    hardware.fasteners[1].name = "Excentrique Ø15 + tourillon Ø8";
    hardware.hinges[0].cup_depth = 12.5;
    Cabinet drawers = cabinet("Tiroirs", {wooden_drawer(), metal_drawer()}, "Blanc 19mm");
    drawers.fittings.system32 = System32{.pitch = 32};
    project.cabinets = {drawers};
    return project;
}

// The distinct correction fields, in the order they first come.
std::vector<std::string> fields_of(const std::vector<Correction>& corrections) {
    std::vector<std::string> fields;
    for (const Correction& c : corrections) {
        if (std::ranges::find(fields, c.field) == fields.end()) fields.push_back(c.field);
    }
    return fields;
}

TEST(MigrateProject, EachVersionRunsItsMigrationsInOrder) {
    const std::vector<std::string> from_six{"Encoche et crochet de coulisse invisible",
                                            "Jeu par côté du coffre sur coulisse à billes",
                                            "Coffres sur coulisse à billes : débit modifié",
                                            "Hauteurs de coffre métal",
                                            "Coffres métal : débit modifié",
                                            "Désignation de la fixation",
                                            "Profondeur de la cuvette",
                                            "Grille de perçage de 32 mm"};
    std::vector<std::string> from_four{"Matériau du coffre de tiroir (drawer_box)"};
    from_four.insert(from_four.end(), from_six.begin(), from_six.end());
    struct Case {
        std::uint32_t version;
        std::size_t notices;
        std::vector<std::string> fields;
    };
    // Version 7 comes back without corrections although it holds the same old values: these steps
    // go by the format number, not by the values alone. 5 adds nothing to 6, 4 adds the drawer box
    // material, and 3 and 2 add a notice but no field.
    const std::vector<Case> cases{
        {7, 0, {}}, {6, 0, from_six}, {5, 0, from_six}, {4, 0, from_four}, {3, 1, from_four}, {2, 1, from_four},
    };
    for (const Case& c : cases) {
        Project project = older_project(c.version);
        const MigrationReport report = migrate_project(project);
        EXPECT_EQ(report.notices.size(), c.notices) << "version " << c.version;
        EXPECT_EQ(fields_of(report.corrections), c.fields) << "version " << c.version;
        EXPECT_EQ(project.format_version, current_format_version);
        if (c.notices == 1) {
            // rfind with position 0 can match only at the start, so this is a prefix test; the 1
            // in the text is the single cabinet of older_project.
            EXPECT_EQ(report.notices[0].rfind("Fonds de tiroir de 1 meuble(s)", 0), 0u);
        }
    }
}

TEST(MigrateProject, AMigratedProjectOpensAgainWithoutChange) {
    Project project = older_project(3);
    // The first run has to report something, or the second one's empty report would prove little.
    EXPECT_FALSE(migrate_project(project).corrections.empty());
    const Project migrated = project;
    EXPECT_EQ(migrate_project(project), MigrationReport{});
    EXPECT_EQ(project, migrated);
}

TEST(MigrateProject, ACurrentProjectWithTheBuiltInCatalogueIsLeftAlone) {
    Project project;
    project.library.hardware = default_hardware_library();
    project.cabinets = {cabinet("Tiroirs", {wooden_drawer(), metal_drawer()})};
    const Project before = project;
    EXPECT_EQ(migrate_project(project), MigrationReport{});
    EXPECT_EQ(project, before);
}

Project without_system_runners() {
    Project project;
    project.library.hardware = default_hardware_library();
    // Only the runners are missing, the format number being the default. The untouched catalogue
    // in the test above gives an empty report, so this gap alone sets off the notice.
    for (DrawerSystemDef& system : project.library.hardware.drawer_systems) system.runner.reset();
    return project;
}

TEST(MigrateProject, TellsOfDrawerRunnersOnlyWhenSomeCabinetHasDrawers) {
    Project project = without_system_runners();
    project.cabinets = {cabinet("Porte"), cabinet("Tiroirs", {metal_drawer()})};
    MigrationReport report = migrate_project(project);
    // The notice lists the systems whose runner was filled in, not those in use: two are named
    // though the project has a single drawer.
    EXPECT_EQ(report.notices,
              (std::vector<std::string>{"Coulisses de tiroir propres à chaque système (Coulisse à billes, Coulisse "
                                        "invisible sous tiroir) : prix au devis mis à jour, façades des coffres bois "
                                        "sans perçage de coulisse."}));
    EXPECT_EQ(project.library.hardware, default_hardware_library());

    project = without_system_runners();
    project.cabinets = {cabinet("Porte")};
    EXPECT_TRUE(migrate_project(project).notices.empty());
    // The runner is filled in even without drawers; only the message is left out.
    EXPECT_EQ(project.library.hardware.drawer_systems[0].runner, "Coulisses à billes (paire)");
}

TEST(MigrateProject, TheDrawerRunnerNoticeNamesSystemsInTheCurrentLanguage) {
    const LanguageOverride english(Language::English);
    Project project = without_system_runners();
    project.cabinets = {cabinet("Tiroirs", {wooden_drawer()})};
    const MigrationReport report = migrate_project(project);
    ASSERT_EQ(report.notices.size(), 1u);
    EXPECT_EQ(report.notices[0].find("Coulisse à billes"), std::string::npos) << report.notices[0];
    EXPECT_EQ(report.notices[0].find("Coulisses de tiroir"), std::string::npos) << report.notices[0];
}

TEST(MigrateProject, BuiltInItemsAreAddedAtTheLibrarysCurrencyRate) {
    Project project;
    project.library.pricing.currency = Currency::Gbp;
    migrate_project(project);
    const std::vector<AccessoryDef>& accessories = project.library.hardware.accessories;
    const auto rail =
        std::ranges::find_if(accessories, [](const AccessoryDef& a) { return a.name == "Rail de meubles bas"; });
    // The rail is looked up by name, so its place in the list does not matter, and the assertion
    // stops the test before a missing one is dereferenced.
    ASSERT_NE(rail, accessories.end());
    EXPECT_NEAR(rail->unit_price, 3.4, 1e-9);
}

}  // namespace
}  // namespace vq
