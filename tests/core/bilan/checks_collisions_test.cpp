// The collision and clearance step of the design report, over a small
// laundry and oven wall: each note becomes an "electromenager" finding on its
// appliance.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "bilan/design_report.h"
#include "checks_fixtures.h"

namespace vq::checks_collisions_test {

using namespace checks_fixtures;

struct Kitchen {
    Project project;
    std::vector<CabinetBuild> builds;
};

BuiltPart labelled(BuiltPart part, std::string label) {
    part.label = std::move(label);
    return part;
}

// "Lave-linge" (id 1) from x = 0 and "Sèche-linge" (id 2) from x = 590, both
// 600 wide: 10 mm shared, reported once on the smaller id; from 600 they
// touch. The oven (595 wide from x = 1202.5, its body 560 wide: x 1220 to
// 1780) stands between the 18 mm sides of "Colonne four" (x 1200 to 1218 and
// 1782 to 1800): no collision; its body deepened by 30 reaches z = 580 and
// meets the door (z 560 to 579) in front of it: a note to remove the door.
// Corrected, the column has no door there.
Kitchen laundry(bool corrected) {
    Kitchen k;
    Project& p = k.project;
    p.appliances = {appliance(1, ApplianceKind::WashingMachine, "Lave-linge", {0, 0, 0}, 600, 600, 850),
                    appliance(2, ApplianceKind::Dryer, "Sèche-linge", {corrected ? 600.0 : 590.0, 0, 0}, 600, 600, 850),
                    appliance(3, ApplianceKind::Oven, "Four", {1202.5, 100, 0}, 595, 550, 595)};
    const Cabinet column = cabinet(7, "Colonne four", {1200, 0, 0}, 600, 560, 2100);
    p.cabinets = {column};
    std::vector<BuiltPart> parts = {labelled(box_part(PartRole::LeftSide, {0, 0, 0}, {18, 2100, 560}), "Joue gauche"),
                                    labelled(box_part(PartRole::RightSide, {582, 0, 0}, {600, 2100, 560}), "Joue droite")};
    if (!corrected) parts.push_back(labelled(door_leaf(0, 600, 0), "Porte"));
    k.builds = {built(column, parts)};
    return k;
}

std::vector<BilanFinding> appliance_findings(const Kitchen& k) {
    std::vector<BilanFinding> found;
    for (BilanFinding& f : collect_bilan_findings(k.project, k.builds)) {
        if (f.rule == appliance_group_code) found.push_back(std::move(f));
    }
    return found;
}

TEST(ChecksCollisions, ReportStepAndCorrected) {
    const std::vector<BilanFinding> found = appliance_findings(laundry(false));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].message, "« Lave-linge » entre en collision avec « Sèche-linge ».");
    EXPECT_EQ(found[0].object_id, std::optional<std::uint32_t>(3'000'001));
    EXPECT_EQ(found[0].level, BilanLevel::Warning);
    EXPECT_EQ(found[1].message,
              "« Four » est derrière « Colonne four — Porte » : retirez cette porte, la façade de l'appareil la "
              "remplace.");
    EXPECT_EQ(found[1].object_id, std::optional<std::uint32_t>(3'000'003));
    EXPECT_EQ(found[1].level, BilanLevel::Info);
    for (const BilanFinding& f : found) {
        EXPECT_FALSE(f.fix);
        EXPECT_FALSE(f.zone);
        EXPECT_TRUE(f.ids.empty());
    }
    for (const BilanFinding& f : appliance_findings(laundry(true))) ADD_FAILURE() << f.message;
}

// One appliance at a time in a room 4000 × 3000 × 2500 (or none), with no
// cabinets: the report's appliance findings, message by message.
TEST(ChecksCollisions, RoomClearancesAndWorktop) {
    struct Case {
        const char* name;
        bool room;
        std::vector<Appliance> appliances;
        std::vector<Obstacle> obstacles;
        std::vector<std::string> messages;
    };
    Appliance fridge = appliance(1, ApplianceKind::Fridge, "Frigo", {1000, 0, 0}, 600, 600, 1800);
    Appliance backed = fridge;
    backed.clearance.back = 50;
    Appliance outside = fridge;
    outside.position.x = -100;
    Appliance hob = appliance(1, ApplianceKind::Hob, "Plaque", {1000, 870, 0}, 600, 520, 50);
    Appliance cut_hob = hob;
    cut_hob.cutout = std::pair{560.0, 490.0};
    const Obstacle socket{.kind = ObstacleKind::Socket, .wall = 0, .offset = 1100, .width = 80, .depth = 0, .height = 80,
                          .elevation = 300};
    Obstacle radiator = socket;
    radiator.kind = ObstacleKind::Radiator;
    radiator.width = 400;
    radiator.depth = 100;
    radiator.height = 600;
    const Case cases[] = {
        {"two appliances sharing exactly 1 mm", true,
         {fridge, appliance(2, ApplianceKind::Dryer, "Sèche-linge", {1599, 0, 0}, 600, 600, 850)}, {}, {}},
        {"two appliances sharing 2 mm: once, on the smaller id", true,
         {appliance(4, ApplianceKind::Dryer, "Sèche-linge", {1598, 0, 0}, 600, 600, 850), fridge}, {},
         {"« Frigo » entre en collision avec « Sèche-linge »."}},
        {"back clearance against the wall", true, {backed}, {},
         {"Dégagement arrière de « Frigo » (50 mm) non respecté : mur ou plafond."}},
        {"back clearance without a room", false, {backed}, {}, {}},
        {"leaving the room", true, {outside}, {}, {"« Frigo » sort de la pièce."}},
        {"leaving no room", false, {outside}, {}, {}},
        {"a socket behind", true, {fridge}, {socket}, {}},
        {"a radiator behind", true, {fridge}, {radiator}, {"« Frigo » empiète sur : Radiateur."}},
        {"a hob without cut-out", true, {hob}, {}, {}},
        {"a hob with a cut-out and no worktop", true, {cut_hob}, {},
         {"« Plaque » n'est posé sur aucun plan de travail : sa découpe ne sera pas générée."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Kitchen k;
        if (c.room) {
            k.project.room = rectangle_room(4000, 3000);
            k.project.room->obstacles = c.obstacles;
        }
        k.project.appliances = c.appliances;
        std::vector<std::string> messages;
        for (const BilanFinding& f : appliance_findings(k)) messages.push_back(f.message);
        EXPECT_EQ(messages, c.messages);
    }
}

// Sizes and places that are not numbers, infinite, zero or negative never
// stop the report; the sound collision is still found.
TEST(ChecksCollisions, UnusableSizesDoNotStopTheReport) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const double bad : {nan, inf, -inf, 0.0, -600.0}) {
        SCOPED_TRACE(bad);
        Kitchen k = laundry(false);
        k.project.room = rectangle_room(4000, 3000);
        k.project.room->obstacles = {Obstacle{.kind = ObstacleKind::Beam, .wall = 5, .offset = bad, .width = bad,
                                              .depth = bad, .height = bad, .elevation = bad}};
        Appliance odd = appliance(9, ApplianceKind::Hob, "Bizarre", {bad, bad, bad}, bad, bad, bad, bad);
        odd.cutout = std::pair{bad, bad};
        odd.clearance = {bad, bad, bad, bad, bad};
        k.project.appliances.push_back(odd);
        Appliance oven = appliance(8, ApplianceKind::Oven, "Four 2", {2000, bad, 0}, 595, bad, bad);
        oven.clearance.front = bad;
        k.project.appliances.push_back(oven);
        const Cabinet cab = cabinet(8, "Bizarre", {bad, bad, bad}, bad, bad, bad, bad);
        k.project.cabinets.push_back(cab);
        k.builds.push_back(built(cab, {door_leaf(0, bad, 0, bad), box_part(PartRole::FixedShelf, {0, bad, 0}, {bad, 1, 1})}));
        const std::vector<BilanFinding> found = appliance_findings(k);
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const BilanFinding& f) {
            return f.message == "« Lave-linge » entre en collision avec « Sèche-linge ».";
        }));
    }
}

}  // namespace vq::checks_collisions_test
