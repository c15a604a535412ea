/*
 * Checks how set_cabinet_runner changes the runner of a whole cabinet: it picks a drawer system
 * from the hardware library, gives it to the drawers and converts their boxes to that system's
 * kind. The tests build small libraries with system and hardware, run the switch on a template
 * cabinet and read the drawers back through drawers_of. The result has two layers: an error when
 * the switch is refused, otherwise an optional system name that is empty when the cabinet has no
 * drawers.
 */
#include "templates/runner_switch.h"

#include <gtest/gtest.h>

#include "templates/cabinet_templates.h"

namespace vq {
namespace runner_switch_test {

// A runner of nullopt makes a generic system, one that is tied to no particular runner.
DrawerSystemDef system(std::string name, bool metal, std::optional<std::string> runner) {
    DrawerSystemDef s;
    s.name = std::move(name);
    s.metal_box = metal;
    s.runner = std::move(runner);
    return s;
}

// Both runners are in the library whatever the systems are, so hardware({}) still knows "Coulisse
// A" and a refusal for it comes from the missing system.
HardwareLibrary hardware(std::vector<DrawerSystemDef> systems) {
    HardwareLibrary h;
    for (const char* name : {"Coulisse A", "Coulisse B"}) {
        RunnerDef runner;
        runner.name = name;
        h.runners.push_back(runner);
    }
    h.drawer_systems = std::move(systems);
    return h;
}

// Three prefabricated (metal-box) drawers.
Cabinet drawers_cabinet() {
    return cabinet_from_template(CabinetTemplate::base_drawers, 2, "Tiroirs", 600, 820, 560, 100);
}

// std::get throws when the root is not a leaf or its front holds no drawers, so this fits only
// cabinets like the one from drawers_cabinet. The reference points into the cabinet and must not
// outlive it.
const std::vector<Drawer>& drawers_of(const Cabinet& c) {
    return std::get<std::vector<Drawer>>(std::get<Leaf>(c.root.content).front.value);
}

TEST(RunnerSwitch, ChoosesTheSystemByRunnerThenBoxKind) {
    struct Case {
        std::string name;
        std::vector<DrawerSystemDef> systems;
        std::string chosen;
    };
    // The cases step down the order of preference for metal drawers: a metal system on the runner,
    // another kind on the runner, a generic metal system, then a generic one of the other kind. In
    // the third case "B" is metal too but belongs to the other runner, so it is passed over.
    const std::vector<Case> cases{
        {"matching kind wins though later",
         {system("Bois A", false, "Coulisse A"), system("Métal A", true, "Coulisse A")}, "Métal A"},
        {"other kind on the runner", {system("Générique", true, {}), system("Bois A", false, "Coulisse A")}, "Bois A"},
        {"generic of the kind", {system("Bois", false, {}), system("Métal", true, {}), system("B", true, "Coulisse B")},
         "Métal"},
        {"any generic", {system("Bois", false, {})}, "Bois"},
    };
    for (const Case& c : cases) {
        Cabinet cabinet = drawers_cabinet();
        const auto result = set_cabinet_runner(cabinet, hardware(c.systems), "Coulisse A");
        ASSERT_TRUE(result.has_value()) << c.name;
        EXPECT_EQ(*result, c.chosen) << c.name;
        EXPECT_EQ(cabinet.fittings.runner, "Coulisse A");
        for (const Drawer& d : drawers_of(cabinet)) EXPECT_EQ(d.slide_system, c.chosen) << c.name;
    }
}

TEST(RunnerSwitch, ConvertsTheBoxKind) {
    Cabinet cabinet = drawers_cabinet();
    ASSERT_TRUE(set_cabinet_runner(cabinet, hardware({system("Bois A", false, "Coulisse A")}), "Coulisse A"));
    for (const Drawer& d : drawers_of(cabinet)) {
        EXPECT_EQ(d.system.value, (DrawerSystem{DrawerSystem::Built{16, 8, 120, 10}}.value));
    }
    // The first switch left Built boxes in this same cabinet, so this one exercises the way back
    // from Built to Prefab.
    ASSERT_TRUE(set_cabinet_runner(cabinet, hardware({system("Métal A", true, "Coulisse A")}), "Coulisse A"));
    for (const Drawer& d : drawers_of(cabinet)) {
        EXPECT_EQ(d.system.value, (DrawerSystem{DrawerSystem::Prefab{450, 79, 60}}.value));
    }
}

TEST(RunnerSwitch, RefusalsAndCabinetsWithoutDrawers) {
    Cabinet cabinet = drawers_cabinet();
    const Cabinet before = cabinet;
    const auto unknown = set_cabinet_runner(cabinet, hardware({}), "coulisse a");  // exact names only
    ASSERT_FALSE(unknown.has_value());
    // The text keeps its {} placeholder; the runner's name travels apart in args, as the second
    // refusal shows.
    EXPECT_EQ(unknown.error().text, "Coulisse « {} » absente de la quincaillerie du projet.");
    const auto no_system = set_cabinet_runner(cabinet, hardware({system("B", true, "Coulisse B")}), "Coulisse A");
    ASSERT_FALSE(no_system.has_value());
    EXPECT_EQ(no_system.error().text,
              "Aucun système de tiroir n'utilise la coulisse « {} » : ajoutez-en un (Bibliothèque › Quincaillerie › "
              "Systèmes de tiroir) ou choisissez une autre coulisse.");
    EXPECT_EQ(no_system.error().args, std::vector<std::string>{"Coulisse A"});
    // Neither refusal may leave a partial change: the recorded runner and the drawers must equal
    // the copy taken before the first call.
    EXPECT_EQ(cabinet, before);

    // Without drawers the runner is only recorded; no system is named.
    Cabinet doors = cabinet_from_template(CabinetTemplate::base_doors, 1, "Portes", 600, 820, 560, 100);
    const auto recorded = set_cabinet_runner(doors, hardware({}), "Coulisse B");
    ASSERT_TRUE(recorded.has_value());
    // The outer value says that the switch succeeded, the inner one would name the chosen system.
    EXPECT_FALSE(recorded->has_value());
    EXPECT_EQ(doors.fittings.runner, "Coulisse B");
    // Clearing the runner with nullopt needs no matching system, so it succeeds on a cabinet with
    // drawers and an empty list of systems.
    EXPECT_TRUE(set_cabinet_runner(cabinet, hardware({}), std::nullopt).has_value());
    EXPECT_FALSE(cabinet.fittings.runner.has_value());
}

}  // namespace runner_switch_test
}  // namespace vq
