/*
 * Builds corner cabinets with build_cabinet and checks the boxes, outlines, machining, labels,
 * hardware and warnings that come back. Arm A runs along x and arm B along z, so their end panels
 * stand at the far end of x and of z. The tests start from the same corner() and library(), which
 * return fresh values, so a change made in one test can't reach another. Parts are looked up by
 * ids that begin with the cabinet id, "11/".
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "construction/build_cabinet.h"
#include "construction/part_making.h"
#include "model/default_catalogue.h"

#include "construction_test_support.h"

namespace vq {
namespace corner_test {

using construction_test_support::no_mounting;
using construction_test_support::expect_box;
using construction_test_support::panel;
using construction_test_support::part;

// The panel names must match the material names set in corner(). The thicknesses carry into most
// expected numbers: 19 gives 900 − 19 = 881 for the inner face of an arm end, and 8 gives a back
// from 10 to 18.
MaterialLibrary library() {
    MaterialLibrary lib;
    lib.panels = {panel("Corps", 19), panel("Fond", 8), panel("Façade", 19)};
    lib.hardware = default_hardware_library();
    return lib;
}

// 900 × 720 × 900 on a 100 mm plinth, arms 560 deep, no doors, no front reserve, grooved back.
Cabinet corner() {
    Cabinet c;
    c.id = 11;
    c.width = 900;
    c.height = 720;
    c.depth = 900;
    // The plinth counts within the height: the carcass runs from y 100 to 720, not to 820.
    c.plinth_elevation = 100;
    c.materials.body = "Corps";
    c.materials.back = "Fond";
    c.materials.faces = "Façade";
    // With an 8 mm back, the tests below expect it to start 10 from the rear, to enter the panels
    // by 7.5 (119 − 7.5 = 111.5), and its groove to be 0.5 wider than the panel.
    c.back.value = BackStyle::Grooved{10, 0.5, 7.5, false};
    // The last two flags turn on the doors and the cut corner.
    c.corner = CornerSpec{560, 560, 0, false, false};
    c.fittings.mounting = no_mounting();
    return c;
}

TEST(CornerCabinet, ArmsBottomTopAndBacks) {
    const CabinetBuild b = build_cabinet(corner(), library(), BuildSettings{});
    // Only errors fail here; a lower-level finding is let through.
    for (const BilanFinding& f : b.warnings) EXPECT_NE(f.level, BilanLevel::Error) << f.message;
    expect_box(part(b, "11/joue-bras-a"), {881, 100, 0}, {900, 720, 560});
    expect_box(part(b, "11/joue-bras-b"), {0, 100, 881}, {560, 720, 900});
    // part() returns a reference into b.parts, so b has to outlive bottom.
    const BuiltPart& bottom = part(b, "11/socle");
    expect_box(bottom, {0, 100, 0}, {881, 119, 881});
    // The bounding box alone would also fit a plain 881 square; the outline shows that the inner
    // corner beyond 560 × 560 is left out.
    EXPECT_EQ(bottom.outline,
              (std::vector<std::pair<double, double>>{{0, 0}, {881, 0}, {881, 560}, {560, 560}, {560, 881}, {0, 881}}));
    // Grooved backs: arm A's butts against arm B's face.
    expect_box(part(b, "11/fond-a"), {18, 111.5, 10}, {888.5, 708.5, 18});
    // Arm A's back starts at x 18, the front face of this one (10 + 8), so the two don't overlap
    // in the corner.
    expect_box(part(b, "11/fond-b"), {10, 111.5, 10}, {18, 708.5, 888.5});
    // The bottom's two grooves: along x from 9.75, and along z from 9.75, 8.5 wide, 8 deep.
    std::vector<AreaMachining> grooves;
    for (const Machining& m : bottom.machining) {
        if (const auto* a = std::get_if<AreaMachining>(&m)) grooves.push_back(*a);
    }
    // Half of the 0.5 play lies on each side of the back: 10 − 0.25 = 9.75. Each groove runs out
    // to the edge of the bottom, 881 − 9.75 = 871.25 long. The comparison also fixes their order,
    // x before z.
    EXPECT_EQ(grooves, (std::vector<AreaMachining>{{"Rainure de fond", 9.75, 9.75, 871.25, 8.5, 8, 0, 1},
                                                   {"Rainure de fond", 9.75, 9.75, 8.5, 871.25, 8, 0, 1}}));
}

TEST(CornerCabinet, BackErrorsKeepTheCarcassOnly) {
    struct Case {
        const char* what;
        BackStyle back;
        std::string message;
        BilanLevel level;
        std::vector<std::string> ids;
    };
    // The lists are compared whole, so the order in which the parts are built counts too.
    const std::vector<std::string> carcass{"11/joue-bras-a", "11/joue-bras-b", "11/socle", "11/toit"};
    const std::vector<Case> cases{
        // 555 + 8 > 560, though it fits the 900 mm depth of the cabinet.
        {"grooved back deeper than the arms", BackStyle{BackStyle::Grooved{555, 0.5, 7.5, false}},
         "Meuble d'angle : paramètres du fond rainuré invalides ou fond trop profond pour les bras.",
         BilanLevel::Error, carcass},
        {"rebate of depth 0", BackStyle{BackStyle::Rebated{0, 0.5}},
         "Meuble d'angle : paramètres de la feuillure de fond invalides.", BilanLevel::Error, carcass},
        {"no back", BackStyle{BackStyle::None{}}, "Meuble d'angle sans fond : le coin n'est pas fermé.",
         BilanLevel::Warning, carcass},
    };
    for (const Case& k : cases) {
        Cabinet c = corner();
        c.back = k.back;
        const CabinetBuild b = build_cabinet(c, library(), BuildSettings{});
        // Stops the test before warnings[0] is read from an empty list. The back's finding must
        // also be the first one.
        ASSERT_FALSE(b.warnings.empty()) << k.what;
        EXPECT_EQ(b.warnings[0].message, k.message) << k.what;
        EXPECT_EQ(b.warnings[0].level, k.level) << k.what;
        std::vector<std::string> ids;
        for (const BuiltPart& p : b.parts) ids.push_back(p.id);
        EXPECT_EQ(ids, k.ids) << k.what;
    }
    // The labels of the arms and backs.
    const CabinetBuild b = build_cabinet(corner(), library(), BuildSettings{});
    EXPECT_EQ(part(b, "11/joue-bras-a").label, "Joue droite (bras A)");
    EXPECT_EQ(part(b, "11/joue-bras-b").label, "Joue d'extrémité (bras B)");
    EXPECT_EQ(part(b, "11/fond-a").label, "Fond (bras A)");
    EXPECT_EQ(part(b, "11/fond-b").label, "Fond (bras B)");
}

TEST(CornerCabinet, DimensionChecks) {
    struct Case {
        const char* what;
        double depth_a;
        bool diagonal;
        std::string error;
    };
    // Only arm A's depth varies, while arm B stays at 560. The sums are 46 against 45 in the
    // second case and 57 against 50 in the last, so one arm out of range is enough to refuse the
    // cabinet.
    const std::vector<Case> cases{
        {"accepted", 560, false, ""},
        {"arm too shallow: 2 × 19 + 8 ≥ 45", 45, false,
         "Dimensions du meuble d'angle incohérentes : les bras doivent être plus profonds que deux épaisseurs et plus "
         "courts que le meuble."},
        {"cut corner accepted: 57 < 340", 560, true, ""},
        {"cut corner too short: 3 × 19 ≥ 900 − 850", 850, true,
         "Meuble d'angle à pan coupé : la diagonale est trop courte (les bras doivent être nettement plus courts que "
         "le meuble)."},
    };
    for (const Case& k : cases) {
        Cabinet c = corner();
        c.corner->depth_a = k.depth_a;
        c.corner->diagonal = k.diagonal;
        const CabinetBuild b = build_cabinet(c, library(), BuildSettings{});
        // Stays empty when no error is found, which is what the accepted cases expect.
        std::string error;
        for (const BilanFinding& f : b.warnings) {
            if (f.level == BilanLevel::Error) error = f.message;
        }
        EXPECT_EQ(error, k.error) << k.what;
        // A dimension error leaves no parts at all, unlike a back error, which keeps the carcass.
        EXPECT_EQ(b.parts.empty(), !k.error.empty()) << k.what;
    }
}

TEST(CornerCabinet, ShelvesAndPins) {
    // Free height 582, two shelves: gaps (582 − 38) / 3; undersides at 119 + 181.33 and 500.67.
    Cabinet c = corner();
    c.corner->mobile_shelves = 2;
    const CabinetBuild b = build_cabinet(c, library(), BuildSettings{});
    EXPECT_NEAR(part_bounds(part(b, "11/etagere1")).min[1], 119 + 544.0 / 3, 1e-9);
    // The first shelf's thickness is added to two gaps: 119 + 362.67 + 19 = 500.67.
    EXPECT_NEAR(part_bounds(part(b, "11/etagere2")).min[1], 119 + 2 * 544.0 / 3 + 19, 1e-9);
    EXPECT_EQ(part(b, "11/etagere1").label, "Étagère d'angle");
    // Four pin holes per shelf in the arm ends, and one line of 8 pins.
    std::size_t pins = 0;
    for (const std::string_view id : {"11/joue-bras-a", "11/joue-bras-b"}) {
        for (const Machining& m : part(b, id).machining) {
            if (const auto* d = std::get_if<Drilling>(&m); d && d->label == "Taquet d'étagère Ø5") ++pins;
        }
    }
    EXPECT_EQ(pins, 8u);
    // The pins must be the last hardware line; a step that adds hardware after them would break
    // this.
    EXPECT_EQ(b.hardware.back(), (HardwareLine{"Taquet d'étagère Ø5", 8}));

    // The library's shelf clearance of 8 is limited to 5: the shelf stops at 900 − 19 − 5 on both arms.
    MaterialLibrary loose = library();
    loose.shelf_clearance = 8;
    const CabinetBuild loose_build = build_cabinet(c, loose, BuildSettings{});
    const BuiltPart& shelf = part(loose_build, "11/etagere1");
    EXPECT_NEAR(part_bounds(shelf).max[0], 876, 1e-9);
    EXPECT_NEAR(part_bounds(shelf).max[2], 876, 1e-9);

    // 31 × 19 = 589, which is 7 more than the free height.
    c.corner->mobile_shelves = 31;  // 582 − 31 × 19 < 0
    const CabinetBuild crowded = build_cabinet(c, library(), BuildSettings{});
    ASSERT_FALSE(crowded.warnings.empty());
    EXPECT_EQ(crowded.warnings.back().message, "31 étagères ne tiennent pas dans le meuble d'angle.");
}

TEST(CornerCabinet, Doors) {
    // Arm doors with depth_a 580 and a 20 mm front recess: arms 560 deep, door A at z 561..580, door B from
    // z 580 + 3.
    Cabinet c = corner();
    c.corner = CornerSpec{580, 580, 0, true, false};
    c.front_recess = 20;
    CabinetBuild b = build_cabinet(c, library(), BuildSettings{});
    // The doors keep 3 mm from the cabinet's outline: y 103 to 717 and x up to 897. Door B starts
    // 3 mm past door A's front face at z 580, so it is narrower, 314 against 334.
    expect_box(part(b, "11/porte-a"), {563, 103, 561}, {897, 717, 580});
    expect_box(part(b, "11/porte-b"), {561, 103, 583}, {580, 717, 897});
    // apply_fittings passes over a door with hinge side 2 in the door tests, yet door A is still
    // expected to carry cups.
    EXPECT_EQ(part(b, "11/porte-a").hinge_side, 2);
    // The built-in hinge (80 / 80 / 750 over 614 mm): two per door, cups 22.5 from the far edge of door A.
    const auto& cups = part(b, "11/porte-a").machining;
    ASSERT_GE(cups.size(), 2u);
    // A cup must be the first machining, since std::get throws on another kind. 334 is the door's
    // width, 897 − 563, so the cup lies at 311.5.
    EXPECT_EQ(std::get<Drilling>(cups[0]).v, 334 - 22.5);
    EXPECT_EQ(part(b, "11/porte-a").label, "Porte bras A");
    EXPECT_EQ(part(b, "11/porte-b").label, "Porte bras B");

    // Cut corner, no recess, no gap: the free width 340 √2 = 480.83 becomes 480.5.
    c.corner = CornerSpec{560, 560, 0, true, true};
    c.front_recess = 0;
    c.doors.overlay_gap = 0;
    // This replaces the parts that cups refers to, so cups must not be read from here on.
    b = build_cabinet(c, library(), BuildSettings{});
    const BuiltPart& door = part(b, "11/porte-diag");
    EXPECT_EQ(door.width, 480.5);
    EXPECT_EQ(door.label, "Porte (pan coupé)");
    // The width lost to rounding is shared between both ends, about 0.166 each. The door lies at
    // 45°, so that shifts its origin by about 0.118 along x, to 560.118.
    const double e = (340 * std::sqrt(2.0) - 480.5) / 2;
    EXPECT_NEAR(door.origin[0], 560 + e / std::sqrt(2.0), 1e-9);
}

}  // namespace corner_test
}  // namespace vq
