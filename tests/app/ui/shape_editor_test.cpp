/*
 * Checks the shape editor from the inside out: first its calculations and naming rules on plain
 * numbers, then the whole editor drawn in a headless frame and clicked. A ShapeSpec carries the
 * notches and cut-outs, and the editor's functions change it in place, so the tests compare the
 * spec before and after. Throughout, a panel's length runs between Bas and Haut, which makes
 * Gauche and Droite as long as the length and Bas and Haut as long as the width. The schematic's
 * frame is worked out first, and the picking of a side then relies on it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/ui/drawn_texts.h"
#include "app/ui/headless_ui.h"
#include "app/ui/shape_editor.h"
#include "format/language.h"

namespace shape_editor_test {

using namespace vq;

// A side's name depends on both the edge and the panel's proportions: Droite is the front long
// side at 2000 × 600, but a short side at 600 × 2000, where Bas takes the front. The reference end
// turns with it: short sides are measured from the back in the first case and from the front in
// the second.
TEST(SideNames, RolesAndReferencesFollowTheLongerSide) {
    const LanguageOverride french(Language::French);
    const struct {
        double length, width;
        PanelEdge edge;
        const char* name;
        const char* reference;
    } cases[] = {
        {2000, 600, PanelEdge::Droite, "long côté avant (droite)", "depuis la gauche"},
        {2000, 600, PanelEdge::Gauche, "long côté arrière (gauche)", "depuis la gauche"},
        {2000, 600, PanelEdge::Bas, "petit côté gauche (bas)", "depuis l'arrière"},
        {2000, 600, PanelEdge::Haut, "petit côté droit (haut)", "depuis l'arrière"},
        {600, 2000, PanelEdge::Bas, "long côté avant (bas)", "depuis la gauche"},
        {600, 2000, PanelEdge::Haut, "long côté arrière (haut)", "depuis la gauche"},
        {600, 2000, PanelEdge::Gauche, "petit côté gauche (gauche)", "depuis l'avant"},
        {600, 2000, PanelEdge::Droite, "petit côté droit (droite)", "depuis l'avant"},
        {500, 500, PanelEdge::Droite, "long côté avant (droite)", "depuis la gauche"},  // a square counts as L ≥ W
    };
    for (const auto& c : cases) {
        EXPECT_EQ(side_display_name(c.edge, c.length, c.width), c.name);
        EXPECT_EQ(notch_reference(c.edge, c.length, c.width), c.reference) << c.name;
    }
}

TEST(Corners, NewTreatmentsStartFromTheirDefaultsAndTheCurrentOneIsKept) {
    // The default follows the shorter side but in no fixed ratio: 600 gives 100, a sixth, while 40
    // gives 10, a quarter, and 2400 gives 200, a twelfth.
    EXPECT_EQ(corner_default_size(2000, 600), 100);
    EXPECT_EQ(corner_default_size(300, 40), 10);
    EXPECT_EQ(corner_default_size(3000, 2400), 200);

    // The entry numbers select the treatment: 0 square, 1 chamfer, 2 radius, 3 inset. A change of
    // entry discards the old sizes, so the radius below starts at 100 and not at the chamfer's
    // 150.
    CornerTreatment corner;
    choose_corner_entry(corner, 1, 2000, 600);
    EXPECT_EQ(corner, (CornerTreatment{CornerTreatment::Chamfer{100, 100}}));
    corner.value = CornerTreatment::Chamfer{150, 80};
    choose_corner_entry(corner, 1, 2000, 600);  // the same entry again keeps the sizes
    EXPECT_EQ(corner, (CornerTreatment{CornerTreatment::Chamfer{150, 80}}));
    choose_corner_entry(corner, 2, 2000, 600);
    EXPECT_EQ(corner, (CornerTreatment{CornerTreatment::Radius{100}}));
    choose_corner_entry(corner, 3, 2000, 600);
    // An inset takes a third of each dimension, to the millimetre: 2000 / 3 = 666.7 becomes 667,
    // and 600 / 3 = 200.
    EXPECT_EQ(corner, (CornerTreatment{CornerTreatment::Inset{667, 200}}));
    choose_corner_entry(corner, 0, 2000, 600);
    EXPECT_EQ(corner, (CornerTreatment{CornerTreatment::Square{}}));
}

TEST(Corners, TheChamferAngleKeepsTheVerticalSize) {
    CornerTreatment::Chamfer chamfer{100, 100};
    EXPECT_NEAR(chamfer_angle(chamfer), 45, 1e-9);
    // The angle's tangent is a / b, and only b moves: 100 / tan 30° = 173.205, kept to a tenth as
    // 173.2.
    set_chamfer_angle(chamfer, 30);
    EXPECT_EQ(chamfer.a, 100);
    EXPECT_DOUBLE_EQ(chamfer.b, 173.2);
}

TEST(Notches, TheTickedNotchFollowsTheStoredIndexWithinTheList) {
    // With no notches there is nothing to tick. Otherwise a missing or too large index falls back
    // to the last notch, so the result can index the list.
    EXPECT_EQ(ticked_notch(std::nullopt, 0), std::nullopt);
    EXPECT_EQ(ticked_notch(std::nullopt, 3), 2u);
    EXPECT_EQ(ticked_notch(5, 2), 1u);
    EXPECT_EQ(ticked_notch(0, 2), 0u);
}

// The expected values are the edge, the centre along it, the extent along it and the depth. On a
// 2000 side the centre is at half, 1000, and the extent is a fifth, 400; the depth is an eighth of
// the other dimension, 600 / 8 = 75. For a 50 wide panel an eighth would be 6.25, and the depth is
// 10 instead.
TEST(Notches, ANewNotchLiesOnALongSideWithRoundedSizes) {
    const struct {
        double length, width;
        EdgeNotch expected;
    } cases[] = {
        {2000, 600, {PanelEdge::Droite, 1000, 400, 75}},
        {600, 2000, {PanelEdge::Bas, 1000, 400, 75}},
        {300, 300, {PanelEdge::Droite, 150, 60, 38}},  // 37.5 rounds away from zero
        {200, 50, {PanelEdge::Droite, 100, 40, 10}},
    };
    for (const auto& c : cases) EXPECT_EQ(new_notch(c.length, c.width), c.expected) << c.length << " × " << c.width;
}

TEST(Notches, AClickOnASideCreatesTheFirstNotchOrMovesTheTickedOne) {
    ShapeSpec shape;
    std::optional<std::size_t> ticked;
    // Nothing exists yet, so the click creates a notch on the clicked side even though Haut is the
    // short one: 600 / 2 = 300, 600 / 5 = 120 and 2000 / 8 = 250. It also becomes the ticked one.
    place_notch_on_side(shape, ticked, PanelEdge::Haut, 2000, 600);
    ASSERT_EQ(shape.notches.size(), 1u);
    EXPECT_EQ(shape.notches[0], (EdgeNotch{PanelEdge::Haut, 300, 120, 250}));
    EXPECT_EQ(ticked, 0u);

    place_notch_on_side(shape, ticked, PanelEdge::Droite, 2000, 600);
    EXPECT_EQ(shape.notches[0], (EdgeNotch{PanelEdge::Droite, 300, 120, 250}));  // still fits: kept as it was

    // Centred at 550 with an extent of 120, the notch ends at 610, which fits the 2000 side but
    // not the 600 one.
    shape.notches[0] = {PanelEdge::Droite, 550, 120, 250};
    place_notch_on_side(shape, ticked, PanelEdge::Haut, 2000, 600);
    EXPECT_EQ(shape.notches[0], (EdgeNotch{PanelEdge::Haut, 300, 120, 250}));  // beyond the 600 side: re-centred
    EXPECT_EQ(shape.notches.size(), 1u);
}

TEST(Cutouts, NewOpeningsAreCentredToTheMillimetre) {
    EXPECT_EQ(new_rect_cutout(2000, 600), (Cutout{Cutout::Rect{1000, 300, 80, 80}}));
    // Halves round up here: 715 / 2 = 357.5 gives 358 and 445 / 2 = 222.5 gives 223.
    EXPECT_EQ(new_round_cutout(715, 445), (Cutout{Cutout::Circle{358, 223, 60}}));
}

TEST(Schematic, ThePanelIsScaledIntoTheViewAndItsSidesPicked) {
    // The view keeps 30 points free in each direction, leaving 290 × 140. Here the height decides
    // the scale: 140 / 2000 = 0.07, so the 600 width takes 42 points. In the wide case the width
    // decides: 290 / 2000 = 0.145.
    const SchematicFrame tall = schematic_frame(0, 0, 320, 170, 2000, 600);
    EXPECT_NEAR(tall.scale, 0.07, 1e-6);
    EXPECT_NEAR(tall.right - tall.left, 42, 1e-3);
    EXPECT_NEAR(tall.bottom - tall.top, 140, 1e-3);
    EXPECT_NEAR((tall.left + tall.right) / 2, 160, 1e-3);
    const SchematicFrame wide = schematic_frame(0, 0, 320, 170, 600, 2000);
    EXPECT_NEAR(wide.scale, 0.145, 1e-6);
    EXPECT_NEAR(wide.right - wide.left, 290, 1e-3);
    EXPECT_NEAR(wide.bottom - wide.top, 87, 1e-3);

    const float middle = (tall.top + tall.bottom) / 2;
    // A side is picked from a little outside the outline too: 5 points away still counts, 9 no
    // longer does.
    EXPECT_EQ(hovered_side(tall, tall.left - 5, middle, 2000, 600), PanelEdge::Gauche);
    EXPECT_EQ(hovered_side(tall, tall.left - 9, middle, 2000, 600), std::nullopt);
    EXPECT_EQ(hovered_side(tall, tall.right + 3, middle, 2000, 600), PanelEdge::Droite);
    EXPECT_EQ(hovered_side(tall, tall.left + 21, tall.top - 2, 2000, 600), PanelEdge::Haut);
    // At the corner, equally far from the left and the bottom: the left side.
    EXPECT_EQ(hovered_side(tall, tall.left - 3, tall.bottom + 3, 2000, 600), PanelEdge::Gauche);
}

TEST(CheckMessage, AnOutlineThatCannotBeBuiltOrAnOpeningOutsideIsReported) {
    const LanguageOverride french(Language::French);
    ShapeSpec sound;
    sound.cutouts.push_back(new_round_cutout(2000, 600));
    EXPECT_EQ(shape_check_message(sound, 2000, 600), std::nullopt);

    ShapeSpec hole_outside;
    // The centre lies 10 from the edge and the radius is 30, so the circle passes 20 beyond the
    // panel.
    hole_outside.cutouts.push_back(Cutout{Cutout::Circle{1000, 10, 60}});
    EXPECT_EQ(shape_check_message(hole_outside, 2000, 600),
              "Découpe intérieure invalide : elle doit rester dans la pièce.");

    ShapeSpec overlapping;
    // Each notch fits alone, but they cover 800 to 1200 and 900 to 1300 of the same side, so they
    // share 900 to 1200.
    overlapping.notches = {{PanelEdge::Droite, 1000, 400, 75}, {PanelEdge::Droite, 1100, 400, 75}};
    EXPECT_NE(shape_check_message(overlapping, 2000, 600), std::nullopt);
}


// A round opening read from a project file far larger than its panel (the
// file's diameter is not bounded; the opening is reported as outside): the
// drawing shows it over the whole view, where a radius past the toolkit's
// integer range made it read outside its table of circle segments and end
// the program.
TEST(Schematic, AnOpeningFarLargerThanThePanelIsDrawn) {
    const LanguageOverride french(Language::French);
    test::HeadlessUi ui;
    // The three sizes pass different limits: 1e11 exceeds a 32-bit integer, 1e30 a 64-bit one, and
    // 1e300 even a float.
    for (const double diameter : {1e11, 1e30, 1e300}) {
        ShapeSpec shape;
        shape.cutouts.push_back(Cutout{Cutout::Circle{1000, 300, diameter}});
        // Drawing must not bring the size back into range by itself: without a user's edit the
        // spec stays equal to this copy.
        const ShapeSpec before = shape;
        ui.idle([&] { shape_ui(shape, 2000, 600); });
        EXPECT_EQ(shape, before) << diameter;
        EXPECT_GT(ImGui::GetDrawData()->TotalVtxCount, 0) << diameter;
    }
}

// The "✖" of a cut-out row removes that opening even when a notch row of the
// same number stands above it, and a notch's removes only that notch.
TEST(Cutouts, TheDeleteButtonOfARowRemovesItsOpeningBesideNotches) {
    const LanguageOverride french(Language::French);
    // The buttons are found by their drawn "✖", so the frame needs the interface fonts, which have
    // that glyph.
    test::HeadlessUi ui(Theme::Light, test::Fonts::Interface);
    ShapeSpec shape;
    shape.notches = {{PanelEdge::Droite, 300, 120, 75}, {PanelEdge::Gauche, 1000, 120, 75}};
    shape.cutouts = {Cutout{Cutout::Circle{1000, 300, 60}}, Cutout{Cutout::Rect{1500, 300, 80, 80}}};
    const auto body = [&] { shape_ui(shape, 2000, 600); };
    // The rows' "✖" as drawn, from the top: the notches', then the cut-outs'.
    const auto delete_buttons = [&] {
        // A fresh frame comes first, because the positions are read from the last frame's draw
        // data.
        ui.idle(body);
        std::vector<ImVec2> centres;
        for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
            if (text.text == "✖") centres.emplace_back((text.min.x + text.max.x) / 2, (text.min.y + text.max.y) / 2);
        }
        return centres;
    };
    std::vector<ImVec2> buttons = delete_buttons();
    ASSERT_EQ(buttons.size(), 4u);
    // Index 2 is the first cut-out, after two notches; its row number is also the first notch's.
    ui.click(buttons[2], body);
    ui.idle(body);
    ASSERT_EQ(shape.cutouts.size(), 1u) << "the first cut-out's ✖";
    EXPECT_EQ(shape.cutouts[0], (Cutout{Cutout::Rect{1500, 300, 80, 80}}));
    EXPECT_EQ(shape.notches.size(), 2u);

    // The rows moved when one was removed, so the old positions no longer hold.
    buttons = delete_buttons();
    ASSERT_EQ(buttons.size(), 3u);
    ui.click(buttons[1], body);
    ui.idle(body);
    ASSERT_EQ(shape.notches.size(), 1u) << "the second notch's ✖";
    EXPECT_EQ(shape.notches[0], (EdgeNotch{PanelEdge::Droite, 300, 120, 75}));
    EXPECT_EQ(shape.cutouts.size(), 1u);
}

}  // namespace shape_editor_test
