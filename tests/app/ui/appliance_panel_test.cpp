// The appliance and decor object sections of the properties panel, and the
// decor menu, drawn without a window: what a click files and what the
// sections change.

#include "app/ui/appliance_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/state/app.h"
#include "app/ui/decor_object_section.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/decor_objects_menu.h"
#include "examples/demo_kitchens.h"
#include "examples/example_scaffolding.h"
#include "finishing/layout_helpers.h"
#include "app/ui/headless_ui.h"
#include "app/ui/item_finder.h"
#include "app/ui/readable_colors.h"
#include "app/ui/ui_text.h"
#include "format/language.h"
#include "i18n/translate.h"
#include "room/appliance_additions.h"

namespace vq {
namespace appliance_panel_test {

using test::HeadlessUi;

// The identifier of a widget drawn inside `PushID(scope)`.
ImGuiID scoped_id(HeadlessUi& ui, int scope, const std::string& label) {
    ImGuiID id = 0;
    ui.frame([&] {
        ImGui::PushID(scope);
        id = ImGui::GetID(label.c_str());
        ImGui::PopID();
    });
    return id;
}

using test::vertices_of_colour;

TEST(AppliancePanelRows, OrientationPresetsMatchWithinAHundredthOfADegree) {
    const struct {
        double rotation, preset;
        bool matches;
    } cases[] = {{90.005, 90, true}, {90.02, 90, false}, {0, 0, true}, {359.999, 0, false}, {270, 270, true}};
    for (const auto& c : cases) EXPECT_EQ(orientation_matches(c.rotation, c.preset), c.matches) << c.rotation;
}

TEST(AppliancePanelRows, ActionsRowOffersTheWallsOnlyWithARoomAndFilesTheClick) {
    set_interface_language(Language::French);
    HeadlessUi ui;
    std::optional<ApplianceAction> action;
    std::vector<std::pair<std::uint16_t, std::string>> walls;
    const auto body = [&] { appliance_actions_row(walls, action); };
    EXPECT_FALSE(test::find_item(ui, body, scoped_id(ui, 1, "Est"), 600, 80)) << "no room, no wall button";
    ASSERT_TRUE(test::click_item(ui, body, test::top_level_id(ui, "Dupliquer")));
    ASSERT_TRUE(action);
    EXPECT_EQ(action->kind, ApplianceAction::Kind::Duplicate);

    walls = {{0, "Nord"}, {1, "Est"}, {2, "Sud"}, {3, "Ouest"}};
    action.reset();
    ASSERT_TRUE(test::click_item(ui, body, scoped_id(ui, 1, "Est")));
    ASSERT_TRUE(action);
    EXPECT_EQ(action->kind, ApplianceAction::Kind::PlaceAgainstWall);
    EXPECT_EQ(action->wall, 1);
}

TEST(AppliancePanelRows, StandardSizeSetsTheThreeSizesAndShowsOnlyAnExactMatch) {
    HeadlessUi ui;
    double width = 598, depth = 550, height = 865.5;
    const auto sizes = standard_appliance_sizes(ApplianceKind::Dishwasher);
    const auto body = [&] { standard_size_buttons(sizes, width, depth, height); };
    ASSERT_TRUE(test::click_item(ui, body, scoped_id(ui, 2, "45 cm")));
    EXPECT_EQ(width, 448);
    EXPECT_EQ(depth, 550);
    EXPECT_EQ(height, 815);
}

// The toolkit's colour picker keeps a typed channel within 0 to 255: 300
// typed in its red box gives full red and -20 none, not a red of 1.18 or
// -0.08 that the file and the views would keep. Its boxes take whole numbers
// even when its options menu last chose boxes of 0 to 1, which would read a
// typed 0,5 as 0.
TEST(AppliancePanelRows, ATypedColourChannelStaysInRange) {
    const struct {
        const char* typed;
        ImGuiColorEditFlags remembered;
        float red;
    } cases[] = {
        {"300", 0, 1.0f},
        {"-20", 0, 0.0f},
        {"64", ImGuiColorEditFlags_Float, 64 / 255.0f},
    };
    for (const auto& [typed, remembered, red] : cases) {
        SCOPED_TRACE(typed);
        HeadlessUi ui;
        if (remembered != 0) ImGui::SetColorEditOptions(remembered);
        Rgb colour{0.5f, 0.5f, 0.5f};
        const auto body = [&] { appliance_colour_row(colour); };
        ImGuiID button = 0;
        ui.frame([&] {
            ImGui::PushID("##couleur_appareil");
            button = ImGui::GetID("##ColorButton");
            ImGui::PopID();
        });
        ASSERT_TRUE(test::click_item(ui, body, button, 900));
        ui.idle(body);
        ASSERT_FALSE(GImGui->OpenPopupStack.empty());
        // The red box of the popup's picker: "##X" of its "##rgb" row.
        const ImGuiID popup = GImGui->OpenPopupStack.back().Window->ID;
        const ImGuiID red_box = ImHashStr("##X", 0, ImHashStr("##rgb", 0, ImHashStr("##picker", 0, popup)));
        const std::optional<ImVec2> at = test::find_item(ui, body, red_box, 900, 600);
        ASSERT_TRUE(at);
        ImGui::GetIO().KeyCtrl = true;
        ui.click(*at, body);
        ImGui::GetIO().KeyCtrl = false;
        ui.type(typed, body);
        ui.press(HeadlessUi::enter_key, body);
        ui.idle(body);
        EXPECT_EQ(colour.r, red);
        EXPECT_NEAR(colour.g, 0.5f, 1.0f / 255);
    }
}

TEST(AppliancePanel, TheCheckListIsGreenForAFreeApplianceAndOrangeForACollision) {
    set_interface_language(Language::French);
    HeadlessUi ui;
    App app;
    ASSERT_TRUE(add_appliance_of_kind(app.project, ApplianceKind::Fridge, std::nullopt));
    app.selected_appliance = app.project.appliances.front().id;
    const auto body = [&] { appliance_panel(app); };
    const std::uint32_t green = to_imgui_color(rgb(96, 176, 104));
    const std::uint32_t orange = to_imgui_color(rgb(235, 150, 30));
    ui.idle(body);
    EXPECT_GT(vertices_of_colour(green), 0u);
    EXPECT_EQ(vertices_of_colour(orange), 0u);

    Appliance other = app.project.appliances.front();
    other.id = 2;
    app.project.appliances.push_back(other);  // on the same spot
    ui.idle(body);
    EXPECT_EQ(vertices_of_colour(green), 0u);
    EXPECT_GT(vertices_of_colour(orange), 0u);

    app.selected_appliance = 99;  // names no appliance: nothing drawn, nothing changed
    const Project before = app.project;
    ui.idle(body);
    EXPECT_EQ(vertices_of_colour(orange), 0u);
    EXPECT_EQ(app.project, before);
}

// A dishwasher standing in the gap at the end of a generated plinth run, its
// door visible: picking an integrated kind in "Intégration" runs the plinth
// on in front of it, as a cabinet of the row would.
TEST(AppliancePanel, ADishwasherMadeIntegratedHasThePlinthRunOnInFrontOfIt) {
    set_interface_language(Language::French);
    const struct {
        const char* entry;
        Integration integration;
        double end;
    } cases[] = {{"Semi-intégrable (bandeau visible)", Integration::SemiIntegrable, 1198},
                 {"Tout intégrable (façade complète)", Integration::ToutIntegrable, 1198},
                 {"Encastrable (porte visible)", Integration::Encastrable, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        HeadlessUi ui;
        App app;
        Appliance dishwasher = default_appliance(1, ApplianceKind::Dishwasher);
        dishwasher.integration = Integration::Encastrable;
        dishwasher.position = {600, 0, 0};
        app.project.appliances.push_back(dishwasher);
        Plinth run;
        run.signature = 1;
        run.segments = {PlinthSegment{0, 510, 600, 510, false, {}}};
        app.project.plinths.push_back(run);
        app.selected_appliance = 1;
        const auto body = [&] { appliance_panel(app); };
        // The panel's fields are keyed by the appliance they show.
        ImGuiID table = 0;
        ui.frame([&] {
            ImGui::PushID(1);
            table = ImGui::GetID("appareil_reglages");
            ImGui::PopID();
        });
        const ImGuiID combo = ImHashStr("##integration_appareil", 0, table);
        ASSERT_TRUE(test::click_item(ui, body, combo));
        ui.idle(body);
        ASSERT_TRUE(test::click_item(ui, body, ImHashStr(c.entry, 0, ImHashStr("##Combo_00"))));
        ui.idle(body);
        EXPECT_EQ(app.project.appliances[0].integration, c.integration);
        ASSERT_EQ(app.project.plinths[0].segments.size(), 1u);
        EXPECT_EQ(app.project.plinths[0].segments[0].x1, c.end);
    }
}

// The settings' labels of an appliance and of a decor object stand in a
// column as wide as the longest of them in the language shown, and the help
// above them wraps at the panel's visible edge: none is cut.
TEST(AppliancePanel, LabelsAndHelpOfAppliancesAndDecorReadWholeInEveryLanguage) {
    struct Case {
        const char* name;
        std::function<void(App&)> panel;
        const char* help;
        std::vector<const char*> labels;
    };
    const Case cases[] = {
        {"appliance", appliance_panel,
         "Glissez l'appareil dans la vue 3D ou sur le plan : il s'aimante aux murs et aux meubles et ne peut pas les "
         "traverser (Alt = libre).",
         {"Nom", "Type", "Position X / Z (coin arrière gauche)", "Hauteur de pose (depuis le sol)", "Orientation"}},
        {"decor", decor_object_section,
         "Glissez l'objet dans la vue 3D (il s'arrête sur les murs et les meubles ; Alt = libre). Flèche verte : "
         "hauteur (posez-le sur un plan de travail ou une étagère).",
         {"Nom", "Position X / Z (coin arrière gauche)", "Hauteur du sol", "Rotation", "Échelle", "Taille"}},
    };
    for (const Case& c : cases) {
        for (const Language language : {Language::English, Language::German, Language::Spanish}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(static_cast<int>(language)));
            const LanguageOverride shown{language};
            HeadlessUi ui;
            App app;
            ASSERT_TRUE(add_appliance_of_kind(app.project, ApplianceKind::Fridge, std::nullopt));
            app.selected_appliance = app.project.appliances.front().id;
            app.project.decor.push_back(DecorObject{1, 1, "Vase", {}, 0, 1, false});
            app.selected_decor = 1;
            ui.idle([&] {
                ImGui::BeginChild("##proprietes", ImVec2(480, 590), false, ImGuiWindowFlags_HorizontalScrollbar);
                c.panel(app);
                ImGui::EndChild();
            }, 4);
            std::string read;
            std::vector<std::string> texts;
            for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
                read += text.text + " ";
                texts.push_back(text.text);
            }
            EXPECT_NE(read.find(translate(c.help, language)), std::string::npos) << read;
            for (const char* label : c.labels) {
                const std::string translated(translate(label, language));
                EXPECT_NE(std::find(texts.begin(), texts.end(), translated), texts.end()) << translated << " in " << read;
            }
        }
    }
}

// The properties panel as wide as at the main window's first size (1500
// points) and at its smallest (960), in the languages whose labels run
// longest: every label, button and field of an appliance (the sink's cut-out
// and flush mounting, the fridge's presets, the prices and the walls) and of
// a decor object reads whole within the panel's visible width, so that
// nothing is reached by scrolling sideways. The panel's rows wrap instead.
TEST(AppliancePanel, EveryRowReadsWholeWithinTheVisiblePanelInTheLongerLanguages) {
    struct Case {
        const char* name;
        std::function<void(App&)> panel;
        std::uint32_t appliance;
    };
    const Case cases[] = {{"sink", appliance_panel, 1}, {"fridge", appliance_panel, 3}, {"decor", decor_object_section, 0}};
    HeadlessUi ui(Theme::Light, test::Fonts::Interface);
    for (const Case& c : cases) {
        for (const Language language : {Language::German, Language::Italian, Language::Spanish, Language::Portuguese}) {
            for (const float width : {324.0f, 223.0f}) {
                SCOPED_TRACE(std::string(c.name) + " " + std::to_string(static_cast<int>(language)) + " " +
                             std::to_string(width));
                const LanguageOverride shown{language};
                App app;
                app.project = demo_kitchen_in_room();
                for (Appliance& appliance : app.project.appliances) appliance.supplied = true;
                place_example_decor(app.project, "chaise", 600, 0, 600);
                ASSERT_FALSE(app.project.decor.empty());
                if (c.appliance != 0) {
                    app.selected_appliance = c.appliance;
                } else {
                    app.selected_decor = app.project.decor.back().id;
                }
                float scroll_max = 0;
                ui.idle([&] { scroll_max = test::panel_scrolled_sideways(width, 1400, [&] { c.panel(app); }); }, 4);
                EXPECT_EQ(scroll_max, 0) << "the panel scrolls sideways";
                std::size_t read = 0;
                for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
                    if (text.min.x >= width) continue;  // the test window's own, beside the panel
                    EXPECT_FALSE(text.cut_sideways) << text.text;
                    EXPECT_LE(text.max.x, width) << text.text;
                    ++read;
                }
                EXPECT_GT(read, 20u);
            }
        }
    }
}

// An object set down at the centre of a room whose corners are no round
// figures stands at a position of many decimals: its X and Z fields show it
// to the hundredth of a millimetre, as the other millimetre fields do, with
// the unit in sight, and the stored position keeps every decimal.
TEST(DecorObjectSection, PositionFieldsShowTheHundredthWithTheirUnitInSight) {
    const struct {
        Language language;
        double x, z;
        const char* shown_x;
        const char* shown_z;
    } cases[] = {
        {Language::French, 1719.456666666667, 1108.333333333333, "1719,46 mm", "1108,33 mm"},
        {Language::English, 1719.456666666667, 1108.333333333333, "1719.46 mm", "1108.33 mm"},
        {Language::French, 600, -2.5, "600 mm", "-2,5 mm"},
        {Language::French, -99999.994, 45678.9, "-99999,99 mm", "45678,9 mm"},
    };
    HeadlessUi ui(Theme::Light, test::Fonts::Interface);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown_x);
        const LanguageOverride shown{c.language};
        double x = c.x, z = c.z;
        ui.idle([&] { decor_position_fields(x, z); });
        std::vector<std::string> read;
        for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
            read.push_back(text.text);
            EXPECT_FALSE(text.cut_sideways) << text.text;
        }
        EXPECT_EQ(read, (std::vector<std::string>{c.shown_x, c.shown_z}));
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(z, c.z);
    }
}

TEST(DecorObjectSection, ATypedHeightScalesTheObjectAndAnOutOfRangeOneIsRefused) {
    set_interface_language(Language::French);
    HeadlessUi ui;
    double scale = 1.5;
    const DecorSize size{300, 600, 150};  // a model 400 high at scale 1.5
    const auto body = [&] { decor_size_row(size, scale); };
    const ImGuiID id = test::top_level_id(ui, "##decor_hauteur");
    const auto at = test::find_item(ui, body, id, 600, 60);
    ASSERT_TRUE(at);
    const struct {
        const char* typed;
        double scale;
    } cases[] = {{"300", 0.75}, {"4", 1.5}, {"7000", 1.5}};
    for (const auto& c : cases) {
        scale = 1.5;
        ui.click(*at, body);
        ui.type(c.typed, body);
        ui.press(HeadlessUi::enter_key, body);
        ui.idle(body);
        EXPECT_DOUBLE_EQ(scale, c.scale) << c.typed;
    }
}

TEST(DecorObjectSection, ThePushButtonNeedsARoom) {
    set_interface_language(Language::French);
    HeadlessUi ui;
    DecorActions actions;
    const Room* room = nullptr;
    const auto body = [&] { decor_object_actions(actions, room); };
    const ImGuiID push = test::top_level_id(ui, ui_text("📌 Contre le mur"));
    EXPECT_FALSE(test::find_item(ui, body, push, 600, 40));
    Room here;
    room = &here;
    ASSERT_TRUE(test::click_item(ui, body, push));
    EXPECT_TRUE(actions.push);
    EXPECT_FALSE(actions.duplicate);
    EXPECT_FALSE(actions.remove);
}

TEST(DecorObjectSection, PartEditsCopyTheMeshSoEarlierSnapshotsKeepTheirLook) {
    set_interface_language(Language::French);
    HeadlessUi ui;
    App app;
    DecorModel model;
    model.id = 1;
    DecorMesh mesh;
    mesh.positions = {{0, 0, 0}, {100, 0, 0}, {0, 400, 0}};
    mesh.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    for (int i = 0; i < 30; ++i) mesh.parts.push_back(DecorPart{"p" + std::to_string(i), Rgb{1, 1, 1}, DecorSurface::Matte, {0, 1, 2}});
    model.mesh = std::make_shared<const DecorMesh>(mesh);
    app.project.decor_models.push_back(model);
    for (std::uint32_t id = 1; id <= 3; ++id) app.project.decor.push_back(DecorObject{id, 1, "vase", {}, 0, 1, false});
    app.selected_decor = 2;
    const Project snapshot = app.project;

    std::vector<DecorPartEdit> edits{{1, Rgb{0.5f, 0, 0}, DecorSurface::Glass}};
    apply_decor_part_edits(app.project, 1, edits);
    EXPECT_EQ(app.project.decor_models[0].mesh->parts[1].surface, DecorSurface::Glass);
    EXPECT_EQ(snapshot.decor_models[0].mesh->parts[1].surface, DecorSurface::Matte);

    // The whole section draws for a shared model of 30 parts and leaves the object as it was.
    ui.idle([&] { decor_object_section(app); });
    EXPECT_EQ(app.project.decor.size(), 3u);
    EXPECT_EQ(app.selected_decor, 2u);
}

TEST(DecorObjectsMenu, CategoriesAreListedOnceInTheOrderOfTheirFirstEntry) {
    const std::vector<std::string_view> expected{"Objets", "Luminaires", "Mobilier", "Textiles"};
    EXPECT_EQ(decor_menu_categories(), expected);
}

}  // namespace appliance_panel_test
}  // namespace vq
