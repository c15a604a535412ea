#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "app/ui/drawn_texts.h"
#include "app/ui/headless_ui.h"
#include "app/ui/inspector_edits.h"
#include "app/ui/inspector_rows.h"
#include "app/ui/inspector_sections.h"
#include "app/ui/inspector_test_cabinets.h"
#include "app/ui/inspector_zone.h"
#include "app/ui/item_finder.h"
#include "format/language.h"

namespace inspector_zone_test {

using namespace vq;
using vq::test::HeadlessUi;

// A cabinet whose root is stacked in two: a bottom part "Haut" divided in
// columns (a compartment "Gauche" with a door, one with drawers), and a top
// part with sliding doors.
Cabinet tree_cabinet() {
    Cabinet cabinet = test::inspector_cabinet(4, "Colonne", 800, 2000, 600);
    std::uint32_t next = 2;
    split_zone(cabinet.root, 1, SplitAxis::Stacked, 2, next);
    auto& levels = std::get<Split>(cabinet.root.content);
    levels.parts[0].zone.label = "Haut";
    std::get<Leaf>(levels.parts[1].zone.content).front.value = default_sliding();
    split_zone(cabinet.root, 2, SplitAxis::SideBySide, 2, next);
    auto& columns = std::get<Split>(levels.parts[0].zone.content);
    columns.parts[0].zone.label = "Gauche";
    std::get<Leaf>(columns.parts[0].zone.content).front.value = default_door();
    std::get<Leaf>(columns.parts[1].zone.content).front.value = default_drawer_list();
    return cabinet;
}

TEST(Breadcrumb, TheCabinetThenLinksDownToTheCurrentZone) {
    const LanguageOverride french(Language::French);
    const Cabinet cabinet = tree_cabinet();
    const auto path = zone_path(cabinet.root, 4);  // Intérieur › Haut › Gauche
    ASSERT_EQ(path.size(), 3u);
    using Kind = BreadcrumbItem::Kind;
    const std::vector<BreadcrumbItem> items = breadcrumb_items(cabinet, path);
    const std::vector<BreadcrumbItem> expected{
        {Kind::Link, "« Colonne", "Revenir aux réglages du meuble", {ZoneNavigation::Kind::Cabinet, 0}},
        {Kind::Separator, "›", {}, {}},
        {Kind::Link, "Intérieur", "Aller à la partie « Intérieur »", {ZoneNavigation::Kind::Zone, 1}},
        {Kind::Separator, "›", {}, {}},
        {Kind::Link, "Haut", "Aller à la partie « Haut »", {ZoneNavigation::Kind::Zone, 2}},
        {Kind::Separator, "›", {}, {}},
        {Kind::Current, "Gauche (compartiment)", {}, {}},
    };
    EXPECT_EQ(items, expected);

    const auto root_only = zone_path(cabinet.root, 1);
    const auto at_root = breadcrumb_items(cabinet, root_only);
    ASSERT_EQ(at_root.size(), 3u);
    EXPECT_EQ(at_root[2], (BreadcrumbItem{Kind::Current, "Intérieur (niveaux)", {}, {}}));

    // A zone without a name links by its kind: an empty link had no width
    // and could not be clicked.
    Cabinet unnamed = cabinet;
    unnamed.root.label.clear();
    const auto below_unnamed = breadcrumb_items(unnamed, zone_path(unnamed.root, 4));
    ASSERT_EQ(below_unnamed.size(), expected.size());
    EXPECT_EQ(
        below_unnamed[2],
        (BreadcrumbItem{Kind::Link, "niveaux", "Aller à la partie « niveaux »", {ZoneNavigation::Kind::Zone, 1}}));
}

// The link back to the cabinet, first in the row, is drawn in the strong
// text style; the links to the zones after it in the link colour.
TEST(Breadcrumb, TheCabinetLinkIsStrongAndTheZoneLinksLinkColoured) {
    const LanguageOverride french(Language::French);
    const Cabinet cabinet = tree_cabinet();
    const auto path = zone_path(cabinet.root, 4);
    HeadlessUi ui;
    ZoneNavigation navigation;
    ui.idle([&] { structure_breadcrumb(cabinet, path, navigation); });
    const VisualStyle& style = current_visual_style();
    // The left edge of what the frame drew in this colour, or none.
    const auto leftmost = [](Color32 colour) {
        const std::uint32_t packed = to_imgui_color(colour);
        std::optional<float> left;
        const ImDrawData* data = ImGui::GetDrawData();
        for (int list = 0; list < data->CmdListsCount; ++list) {
            for (const ImDrawVert& vertex : data->CmdLists[list]->VtxBuffer) {
                if (vertex.col == packed) left = std::min(left.value_or(vertex.pos.x), vertex.pos.x);
            }
        }
        return left;
    };
    const std::optional<float> strong = leftmost(style.strong_text), link = leftmost(style.hyperlink);
    ASSERT_TRUE(strong && link);
    EXPECT_LT(*strong, *link) << "the cabinet link comes first, in the strong style";
    EXPECT_EQ(navigation.kind, ZoneNavigation::Kind::None);
}

TEST(ZoneNodeLabel, TheKindWordFollowsTheAxis) {
    const LanguageOverride french(Language::French);
    Split split;
    split.axis = SplitAxis::Stacked;
    Zone zone{3, "Partie 3", split};
    EXPECT_EQ(zone_node_label(zone), "Partie 3 (niveaux)");
    std::get<Split>(zone.content).axis = SplitAxis::SideBySide;
    EXPECT_EQ(zone_node_label(zone), "Partie 3 (colonnes)");
    zone.content = Leaf{};
    EXPECT_EQ(zone_node_label(zone), "Partie 3 (compartiment)");
    zone.label.clear();
    EXPECT_EQ(zone_node_label(zone), " (compartiment)");
}

TEST(RawPanelLength, TheHintRoundsTheUsableLength) {
    const LanguageOverride french(Language::French);
    EXPECT_EQ(usable_length_hint(2779.6), "au plus 2\u00a0780 mm (panneau du matériau, délignage déduit)");
}

TEST(Arrangement, NarrowBelowFiveHundredTwentyPoints) {
    EXPECT_FALSE(is_narrow_width(520));
    EXPECT_TRUE(is_narrow_width(519.9f));
    EXPECT_FALSE(is_narrow_width(std::numeric_limits<float>::quiet_NaN()));
}

// A scroll area as wide as the arrangement asks runs wide whether or not its
// content is tall enough for a scroll bar: the bar's room counts.
TEST(Arrangement, AScrollBarDoesNotMakeTheBodyNarrow) {
    test::HeadlessUi ui;
    for (const float lines : {1.0f, 80.0f}) {
        bool narrow = true, scroll_bar = false;
        ui.idle([&] {
            ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
            ImGui::BeginChild("##zone", ImVec2(narrow_layout_width, 300));
            section_body("##grille", [&] { narrow = narrow_rows(); });
            ImGui::Dummy(ImVec2(10, lines * 20));
            scroll_bar = ImGui::GetCurrentWindow()->ScrollbarY;
            ImGui::EndChild();
            ImGui::PopStyleVar();
        });
        EXPECT_EQ(scroll_bar, lines > 1) << lines;
        EXPECT_FALSE(narrow) << lines;
    }
    bool narrow = false;
    ui.idle([&] {
        ImGui::BeginChild("##etroite", ImVec2(narrow_layout_width - 1, 300));
        section_body("##grille", [&] { narrow = narrow_rows(); });
        ImGui::EndChild();
    });
    EXPECT_TRUE(narrow);
}

// Drawing every section and every zone of the tree, wide and narrow, with
// every optional row shown, leaves the cabinet as it was: nothing changes
// until the user acts.
TEST(Drawing, ShowingEverySectionAndZoneChangesNothing) {
    Cabinet cabinet = tree_cabinet();
    cabinet.roof.value = Roof::Slope{RoofLowSide::Back, 1500};
    cabinet.corner = CornerSpec{.depth_a = 600, .depth_b = 600, .mobile_shelves = 12, .doors = true};
    cabinet.back.value = BackStyle::Grooved{.setback = 10, .groove_play = 0.5, .overlap = 10, .from_material = false};
    cabinet.separators.mobile_side_play = 7.5;  // above its row's bounds: shown as it is
    cabinet.materials.shelves = "Chêne";
    cabinet.materials.drawer_bottom = "Inconnu";
    cabinet.fittings.system32 = System32{32, 37, 37, 32, 5, 12};
    cabinet.fittings.shelf_pin_row = 40;
    auto& drawers = std::get<std::vector<Drawer>>(
        std::get<Leaf>(
            std::get<Split>(std::get<Split>(cabinet.root.content).parts[0].zone.content).parts[1].zone.content)
            .front.value);
    drawers[0].front_height = 2000;
    switch_drawer_kind(drawers[1]);
    drawers[1].slide_length = 10;
    MaterialLibrary library;
    const Cabinet before = cabinet;
    const ZoneChoices choices{{"Chêne"}, {"Charnière 110°"}, {"Bouton"}, {{"Coffre", true, 30.0}}};
    for (const float width : {900.0f, 400.0f}) {
        HeadlessUi ui;
        RoleRequest request;
        const auto body = [&] {
            ImGui::BeginChild("panneau", ImVec2(width, 0));
            dimensions_section(cabinet);
            construction_section(cabinet, library);
            roof_section(cabinet);
            corner_section(cabinet);
            hardware_section(cabinet, library.hardware, true);
            materials_section(cabinet.materials, cabinet.edges, library, request);
            separators_section(cabinet.separators, cabinet.doors, cabinet.drawer_fronts, 1.5);
            placement_section(cabinet.placement);
            for (const std::uint32_t id : {1u, 2u, 3u, 4u, 5u, 99u}) {
                ImGui::PushID(static_cast<int>(id));
                zone_navigation_row(cabinet, id);
                std::uint32_t next = 6;
                const ZoneEditorOutcome outcome = zone_editor(cabinet, id, next, choices);
                EXPECT_FALSE(outcome.open_zone || outcome.split_refused);
                EXPECT_EQ(next, 6u);
                ImGui::PopID();
            }
            ImGui::EndChild();
        };
        ui.idle(body, 3);
        EXPECT_FALSE(request);
        EXPECT_EQ(cabinet, before) << width;
    }
}

// The position fields take no value below 0: a negative X, height or
// depth typed is refused and the position kept; 0 itself is taken.
TEST(PositionSection, ThePositionFieldsNeverGoNegative) {
    const LanguageOverride french(Language::French);
    HeadlessUi ui;
    Placement placement;
    placement.position = {100, 200, 300};
    const auto body = [&] {
        ImGui::BeginChild("panneau", ImVec2(900, 0));
        placement_section(placement);
        ImGui::EndChild();
    };
    ui.idle(body, 3);
    const struct {
        const char* label;
        double V3::*axis;
        double before;
    } rows[] = {{"X", &V3::x, 100}, {"Y (hauteur)", &V3::y, 200}, {"Z (profondeur)", &V3::z, 300}};
    for (const auto& row : rows) {
        for (const char* typed : {"-5", "0"}) {
            const std::optional<ImVec2> field = test::item_right_of(ui, body, row.label);
            ASSERT_TRUE(field) << row.label;
            ui.click(*field, body);
            ui.press(HeadlessUi::escape_key, body);
            ui.click(*field, body);
            ui.type(typed, body);
            ui.press(HeadlessUi::enter_key, body);
            ui.idle(body, 3);
            EXPECT_EQ(placement.position.*row.axis, std::string_view(typed) == "0" ? 0 : row.before)
                << row.label << " " << typed;
        }
    }
}

// A drawer system without a name (read so from a project file) is listed in
// a drawer's system list like any other and can be chosen: the toolkit does
// not abort on an entry without a name of its own at the root of the list.
TEST(DrawerRow, ASystemWithAnEmptyNameIsListedAndChosen) {
    const LanguageOverride french(Language::French);
    HeadlessUi ui;
    Drawer drawer;
    ZoneChoices choices;
    choices.drawer_systems = {{"Coffre métal préfabriqué", true, 30}, {"", true, std::nullopt}};
    std::optional<std::size_t> remove;
    ImGuiID combo = 0;
    const auto body = [&] {
        ImGui::PushID(0);
        ImGui::PushID(0);
        combo = ImGui::GetID("##drawer_sys");
        ImGui::PopID();
        ImGui::PopID();
        drawer_row(0, drawer, remove, choices);
    };
    ui.idle(body);
    const std::optional<ImVec2> face = test::find_item(ui, body, combo, 900);
    ASSERT_TRUE(face);
    ui.click(*face, body);
    ui.idle(body);
    // The entries of the open list: "Par défaut", then the systems.
    ASSERT_TRUE(test::click_open_list_entry(ui, body, 2));
    EXPECT_EQ(drawer.slide_system, std::string());
    EXPECT_FALSE(remove);
}

// A split's part row and a drawer's header row in a panel as narrow as the
// smallest main window gives, in German: each goes on to further lines, its
// size field and its removal drawn whole within the panel, which has nothing
// to scroll sideways to.
TEST(NarrowRows, APartsAndADrawersRowWrapWithinThePanel) {
    const LanguageOverride german(Language::German);
    HeadlessUi ui(Theme::Light, test::Fonts::Interface);
    Part part;
    part.size.value = PartSize::Fixed{200};
    part.zone.id = 4;
    part.zone.label = "Partie 4";
    Drawer drawer;
    drawer.front_height = 250;
    const ZoneChoices choices{{"Chêne"}, {"Charnière 110°"}, {"Bouton"}, {{"Coffre", true, 30.0}}};
    std::optional<std::uint32_t> configure;
    std::optional<std::size_t> remove;
    const auto body = [&] {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(230, 400));
        ImGui::Begin("##panneau", nullptr, ImGuiWindowFlags_HorizontalScrollbar);
        split_part_row(2, part, 3, configure, remove);
        drawer_row(1, drawer, remove, choices);
        ImGui::End();
    };
    ui.idle(body, 3);
    const ImGuiWindow* panel = ImGui::FindWindowByName("##panneau");
    ASSERT_NE(panel, nullptr);
    EXPECT_LE(panel->ContentSize.x, panel->InnerRect.GetWidth() + 0.5f);
    int removals = 0;
    int fields = 0;
    for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
        if (text.min.x < panel->Pos.x + 1 || text.max.y > panel->InnerRect.Max.y) continue;
        EXPECT_FALSE(text.cut_sideways) << text.text;
        EXPECT_LE(text.max.x, panel->InnerRect.Max.x) << text.text;
        removals += text.text == "✖" ? 1 : 0;
        fields += text.text.starts_with("200") || text.text.starts_with("250") ? 1 : 0;
    }
    EXPECT_EQ(removals, 2);
    EXPECT_EQ(fields, 2);
}

}  // namespace inspector_zone_test
