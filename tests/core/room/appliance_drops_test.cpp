#include "room/appliance_drops.h"

#include <gtest/gtest.h>

#include "placement_fixtures.h"

namespace vq {
namespace appliance_drops_test {

using namespace placement_fixtures;

// Along the north wall: C1 column 0–600 (2100 high, niche 19–1789), B1 base
// 600–1200, B2 base 1200–1800, B3 base 2400–3000; one worktop 600–3000. The
// assistant's places (its own tests): an oven in C1's niche at (2.5, 19, 18.5),
// a hob in B2 at (1205, 864, 40).
struct Kitchen {
    Project project;
    std::vector<CabinetBuild> elements;
};

Kitchen kitchen(Appliance dragged) {
    Kitchen k;
    k.project.library = kitchen_library();
    k.project.cabinets = {column_unit(1, "C1", 0, 273), base_unit(2, "B1", 600), base_unit(3, "B2", 1200),
                          base_unit(4, "B3", 2400)};
    k.project.room = rectangular_room(3600, 3000);
    k.project.appliances = {std::move(dragged)};
    k.elements = build_elements(k.project, {worktop_element(1, 600, 0, 3000, 600, 908)});
    return k;
}

Appliance oven(double rotation = 0) {
    Appliance a = appliance(7, ApplianceKind::Oven, "Four", 595, 548, 595, {3100, 850, 100});
    a.rotation_y_deg = rotation;
    return a;
}

Appliance hob() {
    Appliance a = appliance(7, ApplianceKind::Hob, "Plaque", 590, 520, 50, {3100, 860, 100});
    a.cutout = {{560, 490}};
    return a;
}

Appliance sink() {
    Appliance a = appliance(7, ApplianceKind::Sink, "Évier", 580, 500, 200, {3100, 710, 100});
    a.cutout = {{560, 480}};
    return a;
}

TEST(DropApplianceIntoCabinet, OnlyNicheKindsOverAFloorCabinet) {
    const Kitchen fridge = kitchen(appliance(7, ApplianceKind::Fridge, "Frigo", 600, 650, 1850, {3100, 0, 100}));
    EXPECT_FALSE(drop_appliance_into_cabinet(fridge.project, fridge.elements, 7, 0, 0).has_value());
    const Kitchen k = kitchen(oven());
    EXPECT_FALSE(drop_appliance_into_cabinet(k.project, k.elements, 8, 0, 0).has_value());
    // Centre (3397.5, 374) on the free floor east of B3: no cabinet.
    EXPECT_FALSE(drop_appliance_into_cabinet(k.project, k.elements, 7, 3100, 100).has_value());
    // A hob over the column (2100 high) is not offered to it.
    const Kitchen h = kitchen(hob());
    EXPECT_FALSE(drop_appliance_into_cabinet(h.project, h.elements, 7, 0, 0).has_value());
}

TEST(DropApplianceIntoCabinet, GoesToTheAssistantsPlaceInTheCabinet) {
    struct Case {
        const char* what;
        Appliance dragged;
        double x, z;
        std::uint32_t cabinet;
        V3 position;
    };
    const Case cases[] = {
        // Centre (297.5, 274) in C1.
        {"oven over the column", oven(), 0, 0, 1, {2.5, 19, 18.5}},
        // Centre x = 302.5 + 297.5 = 600: on the edge shared by C1 and B1; C1 comes first.
        {"oven on the edge", oven(), 302.5, 0, 1, {2.5, 19, 18.5}},
        // Centre (1395, 260) in B2.
        {"hob over a base unit", hob(), 1100, 0, 3, {1205, 864, 40}},
        // The same niche of C1: centred across its 562, (19 + 581 − 556) / 2 = 22.
        {"built-in fridge over the column",
         appliance(7, ApplianceKind::FridgeBuiltIn, "Frigo", 556, 545, 1770, {3100, 0, 100}),
         0,
         0,
         1,
         {22, 19, 18.5}},
        // Its back at 560 − 400 = 160, in front of the back panel.
        {"microwave over the column",
         appliance(7, ApplianceKind::Microwave, "Micro", 595, 400, 390, {3100, 1450, 100}),
         0,
         0,
         1,
         {2.5, 19, 160}},
        // Centre (2700, 250) in B3: bay centre 2700, x = 2700 − 290, z = 300 − 250, y = 908 + 4 − 200.
        {"sink over a base unit", sink(), 2410, 0, 4, {2410, 712, 50}},
    };
    for (const Case& c : cases) {
        const Kitchen k = kitchen(c.dragged);
        const auto drop = drop_appliance_into_cabinet(k.project, k.elements, 7, c.x, c.z);
        ASSERT_TRUE(drop.has_value()) << c.what;
        EXPECT_EQ(drop->cabinet_id, c.cabinet) << c.what;
        const Cabinet& host = k.project.cabinets[c.cabinet - 1];
        EXPECT_EQ(drop->cabinet_footprint,
                  footprint_quad(host.placement.position.x, host.placement.position.z, host.width, host.depth, 0))
            << c.what;
        ASSERT_TRUE(drop->outcome.has_value()) << c.what << ": " << drop->outcome.error().message;
        EXPECT_NEAR(drop->outcome->position.x, c.position.x, 1e-9) << c.what;
        EXPECT_NEAR(drop->outcome->position.y, c.position.y, 1e-9) << c.what;
        EXPECT_NEAR(drop->outcome->position.z, c.position.z, 1e-9) << c.what;
        EXPECT_EQ(drop->outcome->host, c.cabinet) << c.what;
    }
}

TEST(DropApplianceIntoCabinet, AgainstTheProjectsOwnBuild) {
    const Kitchen k = kitchen(oven());
    const auto drop = drop_appliance_into_cabinet(k.project, 7, 0, 0);
    ASSERT_TRUE(drop.has_value());
    ASSERT_TRUE(drop->outcome.has_value()) << drop->outcome.error().message;
    EXPECT_EQ(drop->outcome->position, (V3{2.5, 19, 18.5}));
    EXPECT_FALSE(drop_appliance_into_cabinet(k.project, 7, 3100, 100).has_value());
}

TEST(DropApplianceIntoCabinet, RefusedWhenNotTurnedLikeTheCabinet) {
    struct Case {
        double rotation;
        double z;  // keeps the footprint's centre in C1
        bool accepted;
    };
    // Turned 90°, the centre is (x + 274, z − 297.5): z = 571.5 puts it at (274, 274).
    for (const Case c : {Case{0.4, 0, true}, Case{359.6, 0, true}, Case{0.5, 0, false}, Case{90, 571.5, false}}) {
        const Kitchen k = kitchen(oven(c.rotation));
        const auto drop = drop_appliance_into_cabinet(k.project, k.elements, 7, 0, c.z);
        ASSERT_TRUE(drop.has_value()) << c.rotation;
        EXPECT_EQ(drop->cabinet_id, 1u);
        ASSERT_EQ(drop->outcome.has_value(), c.accepted) << c.rotation;
        if (c.accepted) {
            EXPECT_EQ(drop->outcome->rotation_y_deg, 0) << c.rotation;
        } else {
            EXPECT_EQ(drop->outcome.error().message, "L'appareil n'est pas tourné comme ce meuble.");
            EXPECT_EQ(drop->outcome.error().hint, "Faites-le pivoter comme le meuble, puis glissez-le de nouveau.");
            EXPECT_EQ(drop_refusal_text(drop->outcome.error()),
                      "L'appareil n'est pas tourné comme ce meuble. "
                      "Faites-le pivoter comme le meuble, puis glissez-le de nouveau.");
        }
    }
}

}  // namespace appliance_drops_test
}  // namespace vq
