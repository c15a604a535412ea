/*
 * Checks how an appliance is added to a room and what is brought up to date afterwards. The first
 * test fixes the default record of each kind; the next ones let the assistant place an appliance
 * in a small kitchen, where the project and the elements built from it are passed side by side. A
 * refusal must leave the project unchanged. The last two call refresh_after_appliance on
 * hand-built projects to see when generated plinths and worktops follow the new appliance.
 */
#include "room/appliance_additions.h"

#include <gtest/gtest.h>

#include "finishing/layout_helpers.h"
#include "placement_fixtures.h"

namespace vq {
namespace appliance_additions_test {

using namespace placement_fixtures;

// Column C1 0–600, base units B1 600–1200, B2 1200–1800, B3 2400–3000 on
// the north wall, one worktop 600–3000 (the assistant's own kitchen).
Project kitchen() {
    Project p;
    p.library = kitchen_library();
    // Leaves one gap in the row, from 1800 to 2400 between B2 and B3, just wide enough for an
    // appliance of 600.
    p.cabinets = {column_unit(1, "C1", 0, 273), base_unit(2, "B1", 600), base_unit(3, "B2", 1200),
                  base_unit(4, "B3", 2400)};
    p.room = rectangular_room(3600, 3000);
    return p;
}

// The worktop exists in these elements but not in the project. They describe the project at the
// time of the call, so they are built anew for each addition.
std::vector<CabinetBuild> elements_of(const Project& p) {
    return build_elements(p, {worktop_element(1, 600, 0, 3000, 600, 908)});
}

// The usual sizes, elevation, clearances, cut-out and colour of every kind.
TEST(AddApplianceOfKind, DefaultsOfEveryKind) {
    struct Row {
        ApplianceKind kind;
        double width, depth, height, elevation;
        Clearances clearance;  // top, back, left, right, front
        std::optional<std::pair<double, double>> cutout;
        Rgb color;
    };
    const Rgb steel{0.78f, 0.79f, 0.80f}, white{0.95f, 0.95f, 0.94f}, black{0.10f, 0.10f, 0.11f};
    const std::vector<Row> rows{
        {ApplianceKind::Fridge, 600, 650, 1850, 0, {50, 50, 10, 10, 650}, {}, steel},
        {ApplianceKind::FridgeBuiltIn, 556, 545, 1770, 0, {}, {}, white},
        {ApplianceKind::Freezer, 600, 650, 1700, 0, {50, 50, 10, 10, 650}, {}, white},
        {ApplianceKind::Dishwasher, 598, 550, 815, 0, {0, 0, 0, 0, 600}, {}, steel},
        {ApplianceKind::Oven, 595, 548, 595, 850, {0, 0, 0, 0, 550}, {}, black},
        {ApplianceKind::Microwave, 595, 400, 390, 1450, {0, 0, 0, 0, 350}, {}, black},
        {ApplianceKind::Hob, 590, 520, 50, 860, {650, 0, 0, 0, 0}, {{560, 490}}, black},
        {ApplianceKind::Hood, 600, 500, 700, 1550, {}, {}, steel},
        {ApplianceKind::Sink, 800, 500, 200, 710, {}, {{780, 480}}, steel},
        {ApplianceKind::Range, 600, 600, 850, 0, {650, 20, 0, 0, 600}, {}, white},
        {ApplianceKind::WashingMachine, 600, 600, 850, 0, {0, 50, 0, 0, 600}, {}, white},
        {ApplianceKind::Dryer, 600, 600, 850, 0, {0, 50, 0, 0, 600}, {}, white},
        {ApplianceKind::Other, 600, 600, 850, 0, {}, {}, steel},
    };
    // The kind's number is printed with each failure, since the checks are the same for all rows.
    for (const Row& r : rows) {
        const Appliance a = default_appliance(7, r.kind);
        const int kind = static_cast<int>(r.kind);
        EXPECT_EQ(a.id, 7u) << kind;
        EXPECT_EQ(a.width, r.width) << kind;
        EXPECT_EQ(a.depth, r.depth) << kind;
        EXPECT_EQ(a.height, r.height) << kind;
        // Height above the floor is the second coordinate; x and z stay 0 until the appliance is
        // placed.
        EXPECT_EQ(a.position, (V3{0, r.elevation, 0})) << kind;
        EXPECT_EQ(a.clearance, r.clearance) << kind;
        EXPECT_EQ(a.cutout, r.cutout) << kind;
        EXPECT_EQ(a.color, r.color) << kind;
        // The dishwasher is the one kind here that does not start as Encastrable.
        EXPECT_EQ(a.integration,
                  r.kind == ApplianceKind::Dishwasher ? Integration::SemiIntegrable : Integration::Encastrable)
            << kind;
    }
}

TEST(AddApplianceOfKind, NextIdAndTheKindsDefaults) {
    Project p = kitchen();
    // "Other" (600 × 600 × 850, no clearance) goes into the gap right of B2,
    // under the worktop (the assistant's choice in this kitchen).
    const auto first = add_appliance_of_kind(p, elements_of(p), ApplianceKind::Other, std::nullopt);
    ASSERT_TRUE(first.has_value()) << first.error().message;
    EXPECT_EQ(*first, 1u);
    ASSERT_EQ(p.appliances.size(), 1u);
    // B2 ends at 1800, so the appliance fills the gap from 1800 to 2400.
    EXPECT_EQ(p.appliances[0].position, (V3{1800, 0, 0}));
    EXPECT_EQ(p.appliances[0].integration, Integration::Encastrable);

    // Leaves the identifiers 7 and 2, with the largest not in last place. The hob must get 8;
    // counting the appliances or going on from the last one would give 3.
    p.appliances[0].id = 7;
    p.appliances.push_back(p.appliances[0]);
    p.appliances.back().id = 2;
    // Moves the copy away from the first appliance, which it would otherwise overlap.
    p.appliances.back().position = {3000, 0, 2000};
    const auto hob = add_appliance_of_kind(p, elements_of(p), ApplianceKind::Hob, std::nullopt);
    ASSERT_TRUE(hob.has_value()) << hob.error().message;
    EXPECT_EQ(*hob, 8u);
    const Appliance& added = p.appliances.back();
    EXPECT_EQ(added.cutout, (std::optional<std::pair<double, double>>{{560, 490}}));
}

TEST(AddApplianceOfKind, DishwasherIsSemiIntegrated) {
    Project p = kitchen();
    const auto id = add_appliance_of_kind(p, elements_of(p), ApplianceKind::Dishwasher, std::nullopt);
    ASSERT_TRUE(id.has_value()) << id.error().message;
    EXPECT_EQ(p.appliances.back().integration, Integration::SemiIntegrable);
}

TEST(AddApplianceWithAssistant, RefusalLeavesTheProjectAsItWas) {
    Project p = kitchen();
    const Project before = p;
    // The kitchen has no hob, and the hood is placed in relation to one.
    const auto hood = add_appliance_of_kind(p, elements_of(p), ApplianceKind::Hood, std::nullopt);
    ASSERT_FALSE(hood.has_value());
    EXPECT_EQ(hood.error().message, "Aucune plaque de cuisson pour y placer la hotte.");
    EXPECT_EQ(p, before);
    // The cabinets are numbered 1 to 4, so 12 names none.
    const auto missing = add_appliance_of_kind(p, elements_of(p), ApplianceKind::Oven, 12);
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().message, "Le meuble n° 12 n'existe pas.");
    EXPECT_EQ(p, before);
}

TEST(RefreshAfterAppliance, OnlyFloorAppliancesUnderTheWorktop) {
    Appliance dishwasher;
    dishwasher.id = 1;
    dishwasher.kind = ApplianceKind::Dishwasher;
    dishwasher.integration = Integration::ToutIntegrable;
    dishwasher.width = 600;
    dishwasher.depth = 560;
    dishwasher.height = 815;
    // The dishwasher stands 10 past the end of the plinth run at 1200 and reaches 1210 + 600 =
    // 1810. The run gets that new end if the plinths are refreshed.
    dishwasher.position = {1210, 0, 0};
    const PlinthSegment run{0, 560, 1200, 560, false, {}};
    struct Case {
        const char* what;
        ApplianceKind kind;
        double height;
        bool extended;
    };
    const Case cases[] = {
        {"washing machine of 850", ApplianceKind::WashingMachine, 850, true},
        {"fridge of 1850", ApplianceKind::Fridge, 1850, false},
        {"oven", ApplianceKind::Oven, 595, false},
    };
    for (const Case& c : cases) {
        Project p;
        Plinth signed_plinth;
        signed_plinth.signature = 42;
        signed_plinth.segments = {run};
        Plinth hand_made = signed_plinth;
        // A signature of 0 marks a plinth that was not generated; it must stay as it is even when
        // its twin is extended.
        hand_made.signature = 0;
        p.plinths = {signed_plinth, hand_made};
        Appliance added;
        added.id = 2;
        added.kind = c.kind;
        added.height = c.height;
        added.width = 600;
        added.depth = 600;
        // Far from the run, so the change of x1 comes from the dishwasher and the added appliance
        // merely triggers the refresh.
        added.position = {3000, 0, 0};
        p.appliances = {dishwasher, added};
        refresh_after_appliance(p, 2);
        EXPECT_EQ(p.plinths[0].segments[0].x1, c.extended ? 1810 : 1200) << c.what;
        EXPECT_EQ(p.plinths[1].segments[0].x1, 1200) << c.what;  // no signature: left alone
        EXPECT_TRUE(p.panels.empty()) << c.what;                 // no generated worktop piece to follow
    }
}

TEST(RefreshAfterAppliance, WorktopsFollowOnlyWhenOneWasGenerated) {
    // A generated worktop piece with no base run left under it: generating the
    // worktops anew removes it, so its absence shows that they were regenerated.
    struct Case {
        const char* what;
        ApplianceKind kind;
        std::uint64_t auto_signature;
        bool kept;
    };
    // The first two rows differ just in the signature, the first and the third just in the kind,
    // so each condition is tested alone.
    const Case cases[] = {
        {"dryer, generated piece", ApplianceKind::Dryer, 9, false},
        {"dryer, hand-placed panel", ApplianceKind::Dryer, 0, true},
        {"microwave, generated piece", ApplianceKind::Microwave, 9, true},
    };
    for (const Case& c : cases) {
        // The project has no cabinets, hence no base run that could carry a worktop.
        Project p;
        SimplePanel piece;
        piece.id = 1;
        piece.material = "Chêne 38";
        piece.auto_signature = c.auto_signature;
        p.panels = {piece};
        Appliance added;
        added.id = 1;
        added.kind = c.kind;
        // The same height for all rows, so it cannot explain why the microwave leaves the piece in
        // place.
        added.height = 850;
        p.appliances = {added};
        refresh_after_appliance(p, 1);
        EXPECT_EQ(p.panels.size(), c.kept ? 1u : 0u) << c.what;
    }
}

}  // namespace appliance_additions_test
}  // namespace vq
