// The collision and clearance step of the design report, over a small
// laundry and oven wall: each note becomes an "electromenager" finding on its
// appliance.

#include <gtest/gtest.h>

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

}  // namespace vq::checks_collisions_test
