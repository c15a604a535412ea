/*
 * Checks the geometry and weight helpers for corner cabinets: the five-point outline of a panel
 * whose front corner is cut off by a line, the weight of a door from its size and material, and
 * the mappers that turn a point of either arm into another frame. Each case uses small round
 * numbers that can be worked out by hand.
 */
#include "materials/corner_panel.h"

#include <gtest/gtest.h>

#include "model/built_part.h"
#include "model/material_library.h"

namespace vq {
namespace corner_panel_test {

// The cut line through (0, 800) and (800, 0) is x + y = 800, so it meets x = 500 at y = 300 and y
// = 500 at x = 300.
TEST(CutCornerOutline, DiagonalFront) {
    const CornerOutline cut = cut_corner_outline(0, 500, 0, 500, {0, 800}, {800, 0}, 0);
    EXPECT_DOUBLE_EQ(cut.y_cut, 300);
    EXPECT_DOUBLE_EQ(cut.x_cut, 300);
    const std::array<Point2, 5> expected = {Point2{0, 0}, Point2{500, 0}, Point2{500, 300}, Point2{300, 500},
                                            Point2{0, 500}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(cut.outline[i].x, expected[i].x) << i;
        EXPECT_DOUBLE_EQ(cut.outline[i].y, expected[i].y) << i;
    }
    // 20 mm to the left of (800, −800): away from the origin by 20·√2 = 28.28 on each axis.
    const CornerOutline moved = cut_corner_outline(0, 500, 0, 500, {0, 800}, {800, 0}, 20);
    EXPECT_NEAR(moved.y_cut, 328.28, 0.01);
    EXPECT_NEAR(moved.x_cut, 328.28, 0.01);
    // Relative to (x0, y0).
    const CornerOutline shifted = cut_corner_outline(100, 500, 100, 500, {100, 800}, {800, 100}, 0);
    EXPECT_DOUBLE_EQ(shifted.outline[2].y, 400 - 100);
    EXPECT_DOUBLE_EQ(shifted.outline[4].y, 400);
    // A cut through (x1, y0) and (x0, y1): five points, two repeated.
    const CornerOutline through = cut_corner_outline(0, 500, 0, 500, {0, 500}, {500, 0}, 0);
    EXPECT_DOUBLE_EQ(through.outline[2].y, 0);
    EXPECT_DOUBLE_EQ(through.outline[3].x, 0);
}

TEST(DoorWeight, DensityOfTheDoorMaterial) {
    MaterialLibrary library;
    library.hardware.hinge_chart.handle_kg = 0.2;
    PanelMaterial glass;
    glass.name = "Verre";
    glass.density = 2500;
    library.panels = {glass};
    BuiltPart door;
    door.length = 600;
    door.width = 700;
    door.thickness = 19;
    door.material = "Inconnu";  // 650 kg/m³: 600 × 700 × 19 mm³ = 0.00798 m³ → 5.187 kg
    EXPECT_NEAR(door_weight_kg(library, door), 5.187 + 0.2, 1e-9);
    // The same volume now takes the density of the library's panel: 0.00798 × 2500 = 19.95 kg,
    // plus the 0.2 kg handle.
    door.material = "Verre";
    EXPECT_NEAR(door_weight_kg(library, door), 0.00798 * 2500 + 0.2, 1e-9);
}

TEST(ArmPoints, MappersOfBothArms) {
    EXPECT_EQ(first_arm_point(1000, 600, 560)(10, 20, 30), (std::array<double, 3>{400, 30, 530}));
    EXPECT_EQ(second_arm_point(1000, 600, 560)(10, 20, 30), (std::array<double, 3>{970, 30, 40}));
}

}  // namespace corner_panel_test
}  // namespace vq
