/*
 * Runs the finishes widgets and the whole finishes window through HeadlessUi, which takes a body
 * of drawing calls and runs it as frames. A test usually idles first so that the layout exists,
 * then clicks at a point and checks what the widget returned or wrote into the variables passed to
 * it. Some points are fixed numbers and others come from the rectangle of the last item drawn, so
 * a change to tile sizes or to the order of drawing can move a click onto something else. Tests
 * that compare wording hold a LanguageOverride while they draw.
 */
#include "app/ui/finishes_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/tools/example_kitchen_fixture.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/finishes_choice_lists.h"
#include "app/ui/headless_ui.h"
#include "app/ui/materials_tile.h"
#include "i18n/translate.h"
#include "materials/colour_schemes.h"
#include "model/domain_labels.h"
#include "model/part_family.h"

namespace vq::test {
namespace finishes_window_test {

// The thickness and the price are the figures the details test expects to read as "19 mm" and
// "12,50 €".
PanelMaterial panel(std::string name) {
    PanelMaterial p;
    p.name = std::move(name);
    p.thickness = 19;
    p.price_per_m2 = 12.5;
    return p;
}

TEST(MaterialTile, ClicksAnswerThePrimaryButtonOnly) {
    HeadlessUi ui;
    const PanelMaterial oak = panel("Chêne");
    bool clicked = false;
    // One click spans several frames and the tile may report it in just one of them, so the result
    // is accumulated; it has to be reset by hand before the next check.
    const auto body = [&] { clicked |= material_tile(oak, false, false); };
    ui.idle(body);
    ImGui::GetIO().MouseDown[1] = true;  // a secondary click does nothing
    ui.move_mouse(ImVec2(40, 20));
    ui.frame(body);
    ImGui::GetIO().MouseDown[1] = false;
    ui.frame(body);
    EXPECT_FALSE(clicked);
    ui.click(ImVec2(40, 60), body);  // on the name, below the swatch
    EXPECT_TRUE(clicked);
    clicked = false;
    ui.click(ImVec2(40, 100), body);  // below the tile
    EXPECT_FALSE(clicked);
}

TEST(MaterialTile, DetailsNameKindThicknessPriceAndTheCatalogueLine) {
    LanguageOverride french{Language::French};
    // The "zz-" prefix is part of the stored name but is expected to be absent from the details
    // shown.
    const PanelMaterial oak = panel("zz-Chêne");
    const std::string own = material_tile_details(oak, false);
    const std::string catalogue = material_tile_details(oak, true);
    EXPECT_EQ(own, "Chêne\nMélaminé / stratifié · 19 mm · 12,50 € / m²");
    EXPECT_EQ(catalogue, own + "\nCatalogue : ajouté au projet au premier usage");
}

TEST(CatalogueMaterialGrid, ALaterClickReplacesThePickAndEveryTileIsDrawn) {
    HeadlessUi ui;
    const PanelMaterial a = panel("A"), b = panel("B"), c = panel("C");
    const std::vector<const PanelMaterial*> list = {&a, &b, &c};
    // The slot starts with another material and from_catalogue false, so both checks below can
    // pass only if the click wrote them.
    MaterialPickSlot slot{panel("projet"), false};
    const auto body = [&] { catalogue_material_grid(list, slot); };
    ui.idle(body);
    // Three tiles side by side on one line in the 900-point window.
    ui.click(ImVec2(86 + ImGui::GetStyle().ItemSpacing.x + 40, 20), body);
    // The point clicked lies past one tile and one gap, then 40 points into the next tile: with a
    // gap of 8, x is 86 + 8 + 40 = 134, hence B.
    ASSERT_TRUE(slot.material);
    EXPECT_EQ(slot.material->name, "B");
    EXPECT_TRUE(slot.from_catalogue);
}

TEST(AmbianceStrip, ACardClickAppliesTheSetToTheScope) {
    LanguageOverride french{Language::French};
    HeadlessUi ui;
    App app;
    app.project.library.pricing.region = MarketRegion::France;
    std::string status;
    const auto body = [&] { ambiance_strip(app, status, CabinetSelection::WallUnits, 0); };
    ui.idle(body);
    // Drawing the strip without a click must apply nothing.
    EXPECT_TRUE(status.empty());
    ui.click(ImVec2(30, 20), body);
    EXPECT_EQ(status, "Ambiance « " + std::string(ambiances().front().name[0]) + " » appliquée à 0 meuble(s).");
    // The project has no cabinet, so the status counts 0, yet the set's panels still enter the
    // project's library.
    EXPECT_FALSE(app.project.library.panels.empty());
}

// Keeps one window state across frames, so a test can change a field of it, draw again and see
// what the window made of the change.
struct FinishesWindowFrames : ExampleKitchenTools {
    HeadlessUi ui;
    FinishesWindowState state;
    void frames(int count = 2) {
        ui.idle([&] { finishes_window(app, state); }, count);
    }
};

TEST_F(FinishesWindowFrames, TheSelectedCabinetScopeNeedsAnExistingCabinet) {
    state.scope = CabinetSelection::Selected;
    app.selection.reset();
    frames();
    EXPECT_EQ(state.scope, CabinetSelection::All);

    // The first half left the scope at All, so it is set again, this time with a cabinet that
    // exists.
    state.scope = CabinetSelection::Selected;
    app.selection = app.project.cabinets.front().id;
    state.search = "chêne";  // opens the catalogue sections
    state.brush_active = true;
    frames();
    EXPECT_EQ(state.scope, CabinetSelection::Selected);
    // Searching and holding an active brush apply nothing by themselves, so no status is written.
    EXPECT_TRUE(state.status.empty());
}

// The brush's line and the status of an apply stand above the materials,
// each kept when empty: the tiles never move under the pointer.
TEST_F(FinishesWindowFrames, TheLinesAboveTheMaterialsAreAlwaysThere) {
    float top_of_list = 0;
    const auto body = [&] {
        finishes_window(app, state);
        // This reads the last item submitted, so it must directly follow the window's call and
        // relies on the scroll area being what that call ends with.
        top_of_list = ImGui::GetItemRectMin().y;  // the materials' scroll area
    };
    ui.idle(body);
    const float without = top_of_list;
    state.status = "Façades : « Chêne » appliqué (2 élément(s) modifié(s)).";
    ui.idle(body);
    // The four combinations are covered in turn: neither line filled, the status alone, both, then
    // the brush alone. Exact equality is meant, as even a small shift would move the tiles.
    EXPECT_EQ(top_of_list, without);
    state.brush_active = true;
    ui.idle(body);
    EXPECT_EQ(top_of_list, without);
    state.status.clear();
    ui.idle(body);
    EXPECT_EQ(top_of_list, without);
}

// The bar of a family's current material marks its button without covering
// any of the button's label, in the languages whose labels differ most.
TEST_F(FinishesWindowFrames, ThePartFamilyLabelsStayClearOfTheirMaterialBars) {
    for (const Language language : {Language::French, Language::English, Language::German}) {
        const LanguageOverride shown{language};
        frames(3);
        // The texts are read from the last frame drawn, so the language override must already be
        // in place when the frames run.
        const std::vector<DrawnText> texts = drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts);
        for (int value = 0; value < part_family_count; ++value) {
            const std::string label(translate(part_family_label(static_cast<PartFamily>(value)), language));
            SCOPED_TRACE(label);
            const auto drawn = std::find_if(texts.begin(), texts.end(), [&](const DrawnText& t) { return t.text == label; });
            // This has to be an ASSERT: the next check dereferences the iterator, which is not
            // valid when the label was not found.
            ASSERT_NE(drawn, texts.end()) << "the button is drawn";
            EXPECT_FALSE(drawn->covered || drawn->cut_sideways || drawn->cut_vertically);
        }
    }
}

TEST(ChoiceLists, AxisAndPartChoices) {
    HeadlessUi ui;
    // Each frame overwrites it, so a click aims at where the entry stood in the frame before; the
    // idle call gives it its first value.
    ImVec2 last;  // the last entry drawn
    bool z_up = false;
    const auto axis = [&] {
        vertical_axis_list(z_up);
        last = ImGui::GetItemRectMin();
    };
    ui.idle(axis);
    ui.click(last + ImVec2(5, 3), axis);
    EXPECT_TRUE(z_up);
    // Choosing the selected entry again must keep it rather than toggle it back.
    ui.click(last + ImVec2(5, 3), axis);  // the selected entry again
    EXPECT_TRUE(z_up);

    const std::vector<PartChoice> parts = {{"p1", "Côté gauche"}, {"p2", "Côté droit"}};
    std::string chosen = "p1";
    const auto list = [&] {
        part_choice_list(parts, "p1", chosen);
        last = ImGui::GetItemRectMin();
    };
    ui.idle(list);
    ui.click(last + ImVec2(5, 3), list);
    // The last entry drawn is the second of the two parts, so the choice goes from p1 to p2.
    EXPECT_EQ(chosen, "p2");
    std::string untouched = "x";
    // An empty list offers no entry to measure, so the click goes to a fixed point; the chosen id
    // must stay as it was.
    ui.click(ImVec2(20, 12), [&] { part_choice_list({}, "p1", untouched); });
    EXPECT_EQ(untouched, "x");
}

}  // namespace finishes_window_test
}  // namespace vq::test
