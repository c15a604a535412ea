/*
 * Runs place_handles on a cabinet with a single front and checks what it leaves behind: hardware
 * lines in the tally, handle extents in the marks, holes in the part and warnings in the state.
 * The fixture holds the cabinet, library, tally and marks; place() builds a fresh state, adds the
 * front and calls the step. Library settings must therefore be changed before place(), and each
 * front gets its own fixture so that earlier tally lines and marks do not mix in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "construction/construction_steps.h"
#include "construction/part_making.h"
#include "model/default_catalogue.h"

#include "construction_test_support.h"

namespace vq {
namespace handles_test {

using construction_test_support::drillings;

struct Fixture {
    Cabinet cabinet;
    MaterialLibrary library;
    std::vector<HardwareLine> tally;
    std::vector<HandleMark> marks;
    Fixture(std::string handle, double cabinet_height = 800, double floor_y = 0) {
        cabinet.id = 2;
        cabinet.height = cabinet_height;
        cabinet.placement.position.y = floor_y;
        cabinet.fittings.handle = std::move(handle);
        library.hardware = default_hardware_library();
    }
    // One front of role `role` over x0..x1, y0..y1, its face at z 519.
    BuildState place(PartRole role, double x0, double x1, double y0, double y1, std::uint8_t hinge_side = 0) {
        BuildState s(cabinet, library, BuildSettings{});
        const std::size_t i = add_box_part(s, role == PartRole::Door ? "z1/porte" : "z1/tiroir1/facade", "Façade", role,
                                           1, "", {{x0, y0, 500}, {x1, y1, 519}}, 1, true, 0, {});
        // The hinge_side argument counts for doors only: a drawer front is stored with 2, the same
        // value that makes a door a sliding leaf in the last test.
        s.parts[i].hinge_side = role == PartRole::Door ? hinge_side : 2;
        place_handles(s, tally, marks);
        return s;
    }
};

TEST(Handles, DrawerFrontsGetOneOrTwo) {
    // 1000 wide (above 900): two handles at 250 and 750 from its left edge; 900 wide: one in the middle.
    Fixture wide("Poignée barre 128 mm");
    wide.place(PartRole::DrawerFront, 0, 1000, 100, 300);
    ASSERT_EQ(wide.marks.size(), 2u);
    // A mark spans the whole bar, not just its holes: 64 is half the 128 mm hole spacing and 16
    // the overhang past each hole, so the first handle starts at 170 and the second ends at 830.
    EXPECT_EQ(wide.marks[0].min[0], 250 - 64 - 16);
    EXPECT_EQ(wide.marks[1].max[0], 750 + 64 + 16);
    EXPECT_EQ(wide.marks[0].min[1], 270);  // 30 below the top
    EXPECT_EQ(wide.tally, (std::vector<HardwareLine>{{"Poignée barre 128 mm", 2}}));
    Fixture narrow("Poignée barre 128 mm");
    narrow.place(PartRole::DrawerFront, 0, 900, 100, 300);
    ASSERT_EQ(narrow.marks.size(), 1u);
    EXPECT_EQ(narrow.marks[0].min[0], 450 - 80);
}

TEST(Handles, DoorHeightsByCabinetKind) {
    struct Case {
        const char* what;
        double cabinet_height, floor_y, door_top;
        double centre;
    };
    // Left-hinged door x 0..400 from y 100, vertical bar 128, e 35: x 365, lo 100 + 35 + 64 = 199.
    const std::vector<Case> cases{
        {"base unit: as high as it goes", 800, 0, 800, 701},
        {"wall unit: as low as it goes", 800, 1400, 800, 199},
        {"tall unit: at 1000 from the floor", 2000, 0, 1900, 1000},
    };
    // The highest centre is 800 − 35 − 64 = 701, mirroring the lowest, 199. Expected holes sit 64
    // either side of the centre, less the door's bottom at 100: for 701 that gives u 537 and 665,
    // drilled through the full 19 mm.
    for (const Case& c : cases) {
        Fixture f("Poignée barre 128 mm", c.cabinet_height, c.floor_y);
        const BuildState s = f.place(PartRole::Door, 0, 400, 100, c.door_top, 0);
        // Door origin (0, 100, 519): u up from its bottom, v across; the front face is face 1.
        EXPECT_EQ(drillings(s.parts[0]),
                  (std::vector<Drilling>{{"Poignée barre 128 mm", c.centre - 64 - 100, 365, 0, 5, 19, 1},
                                         {"Poignée barre 128 mm", c.centre + 64 - 100, 365, 0, 5, 19, 1}}))
            << c.what;
    }
}

TEST(Handles, HorizontalDoorHandles) {
    // Right-hinged door x 0..600, horizontal bar 160, e 35: centre 35 + 80 = 115; 1000 wide: another at 615.
    for (const auto& [width, centres] :
         std::vector<std::pair<double, std::vector<double>>>{{600, {115}}, {1000, {115, 615}}}) {
        Fixture f("Poignée barre 160 mm");
        f.library.handle_settings.door_orientation = HandleOrientation::Horizontal;
        f.place(PartRole::Door, 0, width, 100, 800, 1);
        ASSERT_EQ(f.marks.size(), centres.size()) << width;
        for (std::size_t i = 0; i < centres.size(); ++i) {
            // The middle of the mark gives the centre whatever the overhang of the bar.
            EXPECT_EQ((f.marks[i].min[0] + f.marks[i].max[0]) / 2, centres[i]) << width;
        }
    }
}

TEST(Handles, NoRoomProfilesAndPushOpen) {
    Fixture f("Poignée barre 320 mm");
    const BuildState s = f.place(PartRole::DrawerFront, 0, 300, 100, 300);
    ASSERT_EQ(s.warnings.size(), 1u);
    EXPECT_EQ(s.warnings[0].message,
              "Poignée barre 320 mm de 320 mm d'entraxe sur la façade « Façade » de 300 mm : "
              "pas de place. Choisissez un entraxe de 290 mm au plus ou un bouton.");
    EXPECT_EQ(s.warnings[0].zone, 1u);
    EXPECT_TRUE(f.tally.empty());
    EXPECT_TRUE(f.marks.empty());

    Fixture profile("Profil gorge aluminium");
    profile.place(PartRole::DrawerFront, 0, 596.4, 100, 300);
    // A profile is tallied by length, not by piece: the quantity is the front's width in whole
    // millimetres, here 596 for 596.4.
    EXPECT_EQ(profile.tally, (std::vector<HardwareLine>{{"Profil gorge aluminium", 596}}));

    Fixture push("Sans poignée (pousse-lâche)");
    const BuildState p = push.place(PartRole::Door, 0, 400, 100, 800);
    // Without a handle the door still adds one push latch to the tally, but its panel stays
    // undrilled.
    EXPECT_EQ(push.tally, (std::vector<HardwareLine>{{"Poussoir d'ouverture (pousse-lâche)", 1}}));
    EXPECT_TRUE(p.parts[0].machining.empty());

    // A sliding leaf gets nothing.
    Fixture sliding("Poignée barre 128 mm");
    sliding.place(PartRole::Door, 0, 400, 100, 800, 2);
    EXPECT_TRUE(sliding.tally.empty());
}

}  // namespace handles_test
}  // namespace vq
