// The project tree: what its rows derive from the project and the design
// report, and the commands of a cabinet row's context menu.

#include "app/ui/project_tree.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include "app/state/app.h"
#include "app/ui/command_tabbing.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/headless_ui.h"
#include "app/ui/inspector_zone.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/item_finder.h"
#include "format/language.h"
#include "i18n/translate.h"

namespace vq {
namespace project_tree_test {

BilanFinding finding(BilanLevel level, std::uint32_t element) {
    BilanFinding f;
    f.level = level;
    f.object_id = element;
    return f;
}

TEST(ProjectTree, ErrorsAndApplianceWarningsComeFromTheReport) {
    const std::vector<BilanFinding> findings{finding(BilanLevel::Warning, 4), finding(BilanLevel::Error, 5),
                                             finding(BilanLevel::Error, 5), finding(BilanLevel::Info, 3'000'002)};
    const auto errors = item_error_counts(findings);
    EXPECT_FALSE(errors.contains(4));  // warnings only: the name keeps its colour
    EXPECT_EQ(errors.at(5), 2u);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(appliance_has_finding(findings, 2));
    EXPECT_FALSE(appliance_has_finding(findings, 5));  // cabinet 5 is not appliance 5
}

// A frame of the tree of a project of many cabinets takes time that grows
// with their number, not with its square: each cabinet's node looked for
// its id among those of the frame before.
TEST(ProjectTree, AFrameOfManyCabinetsTakesBoundedTime) {
    App app;
    for (std::uint32_t id = 1; id <= 60000; ++id) {
        Cabinet cabinet;
        cabinet.id = id;
        cabinet.name = "Bas";
        app.project.cabinets.push_back(cabinet);
    }
    test::HeadlessUi ui;
    MainRequests requests;
    const auto frame = [&] {
        ImGui::Begin("arbre");
        project_tree(app, requests);
        ImGui::End();
    };
    ui.frame(frame);
    const auto start = std::chrono::steady_clock::now();
    ui.frame(frame);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 0.15);
}

TEST(ProjectTree, ANodeOpensWhenItsSelectionChanges) {
    using Seen = std::optional<SeenSelection>;
    struct Case {
        SeenSelection now;
        Seen seen;
        bool open;
    };
    const Case cases[] = {
        {{4, std::nullopt}, std::nullopt, true},               // nothing remembered
        {{4, std::nullopt}, SeenSelection{4, std::nullopt}, false},  // unchanged: stays as the user left it
        {{4, std::nullopt}, SeenSelection{7, std::nullopt}, true},   // another cabinet was selected
        {{4, 12}, SeenSelection{4, std::nullopt}, true},             // a zone now
        {{4, 13}, SeenSelection{4, 12}, true},                       // another zone
        {{4, std::nullopt}, SeenSelection{4, 12}, true},             // no zone any more
        {{7, std::nullopt}, std::nullopt, false},                    // another cabinet's node
    };
    for (const Case& c : cases) EXPECT_EQ(cabinet_node_forced_open(4, c.now, c.seen), c.open);
}

// Cabinet 4, "Colonne", whose interior (zone 1, "Intérieur") is split in
// two parts, zones 2 and 3 ("Partie 2", "Partie 3").
Cabinet split_cabinet() {
    Cabinet cabinet;
    cabinet.id = 4;
    cabinet.name = "Colonne";
    cabinet.root.id = 1;
    cabinet.root.label = "Intérieur";
    Split split{SplitAxis::Stacked, {}, 0, std::nullopt};
    for (std::uint32_t id : {2u, 3u}) {
        Part part;
        part.zone.id = id;
        part.zone.label = "Partie " + std::to_string(id);
        split.parts.push_back(part);
    }
    cabinet.root.content = split;
    return cabinet;
}

// A split's row: a click on its name selects the cabinet and that zone alone
// (no parts, appliance or decor object stays selected); the node stays open,
// its compartments shown.
TEST(ProjectTree, ClickingASplitNameSelectsTheZoneAndKeepsItOpen) {
    LanguageOverride french{Language::French};
    App app;
    app.project.cabinets.push_back(split_cabinet());
    app.selection = 4;  // its node opens
    test::HeadlessUi ui;
    MainRequests requests;
    const auto body = [&] { project_tree(app, requests); };
    ui.idle(body);
    // Down the rows at the height of the names, until the split is chosen.
    for (float y = 4; y < 200 && app.selected_zone != 1u; y += 4) {
        app.selected_parts = {"4-cote-gauche"};
        app.selected_appliance = 2;
        app.selected_decor = 5;
        ui.click(ImVec2(80, y), body);
    }
    ASSERT_EQ(app.selected_zone, 1u);
    EXPECT_EQ(app.selection, 4u);
    EXPECT_TRUE(app.selected_parts.empty());
    EXPECT_FALSE(app.selected_appliance);
    EXPECT_FALSE(app.selected_decor);
    // Its compartments are still listed below it: one of them can be chosen.
    for (float y = 4; y < 200 && app.selected_zone != 3u; y += 4) ui.click(ImVec2(80, y), body);
    EXPECT_EQ(app.selected_zone, 3u);
}

// A compartment's name is the user's own: "##" in it is shown as typed, on
// its row of the tree and on its part's button, which a click still reaches.
TEST(ProjectTree, ACompartmentNameIsShownWholeWhateverItHolds) {
    LanguageOverride french{Language::French};
    for (const std::string label : {"Gauche##x", "A###B", "##"}) {
        App app;
        Cabinet cabinet;
        cabinet.id = 4;
        cabinet.name = "Colonne";
        cabinet.root.id = 1;
        Split split{SplitAxis::Stacked, {}, 0, std::nullopt};
        for (std::uint32_t id : {2u, 3u}) {
            Part part;
            part.zone.id = id;
            part.zone.label = id == 2 ? label : "Autre";
            split.parts.push_back(part);
        }
        cabinet.root.content = split;
        app.project.cabinets.push_back(cabinet);
        app.selection = 4;
        test::HeadlessUi ui(Theme::Light, test::Fonts::Interface);
        MainRequests requests;
        std::optional<std::uint32_t> configure;
        std::optional<std::size_t> remove;
        const auto body = [&] {
            project_tree(app, requests);
            split_part_row(0, std::get<Split>(app.project.cabinets[0].root.content).parts[0], 2, configure, remove);
        };
        ui.idle(body);
        std::vector<std::string> texts;
        std::optional<ImVec2> button;
        for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
            texts.push_back(text.text);
            if (text.text == label + " ›")
                button = ImVec2((text.min.x + text.max.x) / 2, (text.min.y + text.max.y) / 2);
        }
        EXPECT_NE(std::ranges::find(texts, label + " (compartiment)"), texts.end()) << label;
        ASSERT_TRUE(button) << label << ": " << ::testing::PrintToString(texts);
        ui.click(*button, body);
        EXPECT_EQ(configure, 2u) << label;
    }
}

TEST(ProjectTree, MultiSelectionCountsWhileItsFirstIsTheSelection) {
    Session session;
    session.selection = 4;
    session.multi_selection = {4, 7};
    EXPECT_TRUE(is_selected(session, 4));
    EXPECT_TRUE(is_selected(session, 7));
    EXPECT_FALSE(is_selected(session, 9));
    session.selection = 9;
    EXPECT_FALSE(is_selected(session, 7));
}

// The tree as each frame draws it, its rows in the order Tab goes through.
struct KeyedTree {
    explicit KeyedTree(App& shown) : app(shown) {}
    App& app;
    test::HeadlessUi ui{Theme::Light, test::Fonts::Interface};
    MainRequests requests;
    std::function<void()> body = [this] {
        command_tabbing_frame_start();
        project_tree(app, requests);
        command_tabbing_frame_end();
    };

    // Presses Tab, the pointer away from the tree, until the focus is on the
    // row drawn holding `text`; then presses Enter.
    ::testing::AssertionResult tab_to_then_enter(std::string_view text) {
        const std::optional<DrawnText> row = test::first_drawn_holding(ui, body, text);
        if (!row) return ::testing::AssertionFailure() << "no row holds " << text;
        ui.move_mouse(ImVec2(row->max.x - 2, (row->min.y + row->max.y) / 2));
        ui.idle(body);
        const ImGuiID row_id = GImGui->HoveredId;
        if (row_id == 0) return ::testing::AssertionFailure() << "the row of " << text << " is not hovered";
        ui.move_mouse(ImVec2(950, 650));
        ui.idle(body);
        for (int tab = 0; tab < 20 && GImGui->NavId != row_id; ++tab) {
            ui.press(test::HeadlessUi::tab_key, body);
            ui.idle(body);
        }
        if (GImGui->NavId != row_id) return ::testing::AssertionFailure() << "Tab never reached " << text;
        ui.press(test::HeadlessUi::enter_key, body);
        ui.idle(body);
        return ::testing::AssertionSuccess();
    }
};

// Tab brings the focus onto another cabinet's row, the pointer away from the
// tree; Enter then makes that cabinet the selection, as a click on its name
// does, and its node shows what it holds. Enter again on the row of the
// selected cabinet closes its node, the selection kept. The node used to
// open and close while the selection stayed on the cabinet chosen before,
// which the edit commands then acted on.
TEST(ProjectTree, EnterOnACabinetRowReachedWithTabSelectsTheCabinet) {
    LanguageOverride french{Language::French};
    App app;
    for (const auto& [id, name] : {std::pair{4u, "Colonne four"}, {7u, "Bas sous plaque"}, {9u, "Haut"}}) {
        Cabinet cabinet;
        cabinet.id = id;
        cabinet.name = name;
        cabinet.root.id = 1;
        cabinet.root.label = "Intérieur " + std::to_string(id);
        app.project.cabinets.push_back(cabinet);
    }
    app.selection = 4;
    app.selected_decor = 5;
    KeyedTree tree(app);
    const auto contents_shown = [&] { return !test::drawn_holding(tree.ui, tree.body, "Intérieur 7").empty(); };
    ASSERT_FALSE(contents_shown());
    ASSERT_TRUE(tree.tab_to_then_enter("Bas sous plaque"));
    EXPECT_EQ(app.selection, 7u);
    EXPECT_FALSE(app.selected_zone);
    EXPECT_TRUE(app.selected_parts.empty());
    EXPECT_FALSE(app.selected_decor);
    EXPECT_TRUE(contents_shown());

    tree.ui.press(test::HeadlessUi::enter_key, tree.body);
    tree.ui.idle(tree.body);
    EXPECT_EQ(app.selection, 7u);
    EXPECT_FALSE(contents_shown());
}

// Enter on a split compartment's row reached with Tab selects that
// compartment, as a click on its name does.
TEST(ProjectTree, EnterOnASplitCompartmentsRowReachedWithTabSelectsIt) {
    LanguageOverride french{Language::French};
    App app;
    app.project.cabinets.push_back(split_cabinet());
    app.selection = 4;
    KeyedTree tree(app);
    ASSERT_TRUE(tree.tab_to_then_enter("Intérieur ("));
    EXPECT_EQ(app.selection, 4u);
    EXPECT_EQ(app.selected_zone, 1u);
}

// Two cabinets in the tree, and the first row's menu opened by a right
// click on it.
class CabinetRowMenu : public ::testing::Test {
protected:
    CabinetRowMenu() {
        for (std::uint32_t id : {4u, 7u}) {
            Cabinet cabinet;
            cabinet.id = id;
            cabinet.name = "Meuble " + std::to_string(id);
            app.project.cabinets.push_back(cabinet);
        }
        ui.idle(body);
    }
    void open_menu() {
        ui.move_mouse(ImVec2(60, 8 + ImGui::GetFontSize() / 2));
        ui.frame(body);
        ImGui::GetIO().MouseDown[1] = true;
        ui.frame(body);
        ImGui::GetIO().MouseDown[1] = false;
        ui.frame(body);
        ui.frame(body);
    }
    static bool menu_open() { return ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId); }

    LanguageOverride french{Language::French};
    App app;
    test::HeadlessUi ui;
    MainRequests requests;
    std::function<void()> body = [this] { project_tree(app, requests); };
};

// A right click selects the cabinet and opens its menu; each entry closes
// the menu and asks for its command.
TEST_F(CabinetRowMenu, EntriesAskForTheirCommands) {
    app.selection = 7;
    app.selected_decor = 5;
    open_menu();
    EXPECT_EQ(app.selection, 4u);
    EXPECT_FALSE(app.selected_decor);
    ASSERT_TRUE(menu_open());
    const ImRect menu = GImGui->OpenPopupStack.back().Window->Rect();
    std::vector<MainCommand> chosen;
    for (float y = menu.Min.y + 2; y < menu.Max.y; y += 3) {
        if (!menu_open()) open_menu();
        ui.click(ImVec2(menu.Min.x + 20, y), body);
        for (const MainRequest& request : requests) {
            if (chosen.empty() || chosen.back() != request.command) chosen.push_back(request.command);
            EXPECT_FALSE(menu_open());
        }
        requests.clear();
    }
    EXPECT_EQ(chosen, (std::vector<MainCommand>{MainCommand::ZoomToFit, MainCommand::DuplicateSelected,
                                                MainCommand::ToggleHideSelected, MainCommand::DeleteSelected}));
}

// The selection moved elsewhere while the menu is open (an assistant's tool
// selects what it edits): each entry still acts on the cabinet whose row
// the menu was opened on, never on what the selection became.
TEST_F(CabinetRowMenu, EntriesActOnTheirRowsCabinetAfterTheSelectionMoved) {
    const auto open_menu_then_move_the_selection = [&] {
        open_menu();
        app.selection = 7;
        ui.frame(body);
    };
    open_menu_then_move_the_selection();
    ASSERT_TRUE(menu_open());
    const ImRect menu = GImGui->OpenPopupStack.back().Window->Rect();
    int entries = 0;
    for (float y = menu.Min.y + 2; y < menu.Max.y; y += 3) {
        if (!menu_open()) open_menu_then_move_the_selection();
        ui.click(ImVec2(menu.Min.x + 20, y), body);
        if (requests.empty()) continue;
        ++entries;
        EXPECT_TRUE(is_selected(app, 4)) << static_cast<int>(requests.front().command);
        EXPECT_FALSE(is_selected(app, 7)) << static_cast<int>(requests.front().command);
        requests.clear();
    }
    EXPECT_GE(entries, 4);
}

// The tree in a side panel of that size, which scrolls sideways as the
// « Projet » panel does.
void tree_in_panel(App& app, MainRequests& requests, ImVec2 size) {
    ImGui::BeginChild("##panneau", size, false, ImGuiWindowFlags_HorizontalScrollbar);
    project_tree(app, requests);
    ImGui::EndChild();
}

// The texts of the frame's hover windows, each read whole.
std::vector<std::string> hover_texts() {
    std::vector<std::string> hover;
    for (const DrawnWindow& window : shown_windows()) {
        if (!window.name.starts_with("##Tooltip")) continue;
        const ImVec2 end(window.pos.x + window.size.x, window.pos.y + window.size.y);
        for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
            if (text.min.x < window.pos.x || text.min.y < window.pos.y || text.max.x > end.x || text.max.y > end.y) {
                continue;
            }
            EXPECT_FALSE(text.cut_sideways) << text.text;
            hover.push_back(text.text);
        }
    }
    return hover;
}

// The hover texts of the tree's row of the one cabinet, named `name`, in a
// panel 190 points wide, the pointer resting on the row.
std::vector<std::string> hover_texts_of_cabinet(test::HeadlessUi& ui, const std::string& name) {
    App app;
    Cabinet cabinet;
    cabinet.id = 4;
    cabinet.name = name;
    app.project.cabinets.push_back(cabinet);
    MainRequests requests;
    const auto body = [&] { tree_in_panel(app, requests, ImVec2(190, 300)); };
    ui.move_mouse(ImVec2(60, 8 + ImGui::GetFontSize() / 2));
    ui.idle(body, 3);
    return hover_texts();
}

// A cabinet's node keeps to one line; in a panel too narrow for its name,
// such as « Hochschrank für Backofen und Mikrowelle » at the smallest main
// window, hovering the row reads the whole name above the row's hint. A
// name that fits keeps the hint alone.
TEST(ProjectTree, ACabinetNameCutAtThePanelsEdgeReadsWholeInItsHoverText) {
    const LanguageOverride german{Language::German};
    const std::string hint(translate("Clic droit : dupliquer, masquer, supprimer…", Language::German));
    struct Case {
        const char* name;
        std::vector<std::string> hover;
    };
    const Case cases[] = {
        {"Hochschrank für Backofen und Mikrowelle", {"Hochschrank für Backofen und Mikrowelle", hint}},
        {"Unterschrank", {hint}},
    };
    for (const Case& c : cases) {
        test::HeadlessUi ui(Theme::Light, test::Fonts::Interface);
        EXPECT_EQ(hover_texts_of_cabinet(ui, c.name), c.hover) << c.name;
    }
}

// A name of thousands of words reads in its hover text as far as the screen
// holds, cut there. Drawn whole, its glyphs took more vertices than a
// window's list holds, and the program ended.
TEST(ProjectTree, AHoverTextLongerThanTheScreenIsCutWhereTheScreenEnds) {
    std::string name;
    for (int i = 0; i < 1000; ++i) name += "Meuble de cuisine très long ";
    test::HeadlessUi ui(Theme::Light, test::Fonts::Interface);
    const std::vector<std::string> hover = hover_texts_of_cabinet(ui, name);
    ASSERT_GE(hover.size(), 2u);
    EXPECT_TRUE(hover.front().starts_with("Meuble de cuisine")) << hover.front();
    std::size_t shown = 0;
    for (const std::string& line : hover) shown += line.size();
    EXPECT_LT(shown, name.size() / 4);
    bool cut = false;
    for (const std::string& line : hover) cut = cut || line.ends_with("…");
    EXPECT_TRUE(cut);
    for (const DrawnWindow& window : shown_windows()) {
        if (window.name.starts_with("##Tooltip")) {
            EXPECT_LE(window.size.y, ImGui::GetIO().DisplaySize.y);
        }
    }
}

// A compartment's line of an open cabinet keeps to one line as well: in the
// « Projet » panel of the smallest main window, « Forno (compartimento) » in
// Portuguese and « Izquierda (compartimento) » in Spanish run past its edge
// and read whole in the line's hover text; a line that fits has none. So
// does a split's line.
TEST(ProjectTree, ACompartmentLineCutAtThePanelsEdgeReadsWholeInItsHoverText) {
    const auto leaf = [](std::uint32_t id, const char* label) {
        Zone zone;
        zone.id = id;
        zone.label = label;
        return zone;
    };
    struct Case {
        Language language;
        const char* root;
        const char* leaf;
        const char* hovered;
        std::vector<std::string> hover;
    };
    const Case cases[] = {
        {Language::Portuguese, "Móvel", "Forno", "Forno", {"Forno (compartimento)"}},
        {Language::Spanish, "Mueble", "Izquierda", "Izquierda", {"Izquierda (compartimento)"}},
        {Language::Portuguese, "Móvel", "A", "A (", {}},
        {Language::Spanish, "Columna de horno y microondas", "A", "Columna", {"Columna de horno y microondas (niveles)"}},
    };
    for (const Case& c : cases) {
        const LanguageOverride shown_in{c.language};
        App app;
        Cabinet cabinet;
        cabinet.id = 4;
        cabinet.name = "M";
        cabinet.root.id = 1;
        cabinet.root.label = c.root;
        cabinet.root.content = Split{SplitAxis::Stacked, {{{}, leaf(2, c.leaf)}, {{}, leaf(3, "B")}}, 0, std::nullopt};
        app.project.cabinets.push_back(cabinet);
        app.selection = 4;  // its node opens
        test::HeadlessUi ui(Theme::Light, test::Fonts::Interface);
        MainRequests requests;
        // What the panel of the smallest main window shows of its rows
        // beside its scroll bar.
        const auto body = [&] { tree_in_panel(app, requests, ImVec2(150, 300)); };
        ui.idle(body);
        ImVec2 line(-1, -1);
        for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
            if (text.text.starts_with(c.hovered)) line = ImVec2(text.min.x + 4, (text.min.y + text.max.y) / 2);
        }
        ASSERT_GE(line.y, 0) << c.hovered;
        ui.move_mouse(line);
        ui.idle(body, 3);
        EXPECT_EQ(hover_texts(), c.hover) << c.hovered;
    }
}


// A hidden decor object stays in the « Décor » section, weak and in italics;
// a shown one reads upright.
TEST(ProjectTree, AHiddenDecorObjectsRowIsDrawnInItalics) {
    for (const bool hidden : {true, false}) {
        App app;
        DecorObject vase;
        vase.id = 3;
        vase.name = "Vase";
        vase.hidden = hidden;
        app.project.decor.push_back(vase);
        test::HeadlessUi ui(Theme::Light, test::Fonts::Interface);
        MainRequests requests;
        const auto body = [&] { tree_in_panel(app, requests, ImVec2(190, 300)); };
        ui.idle(body);
        const ImFont* italic = ui_font(FontFamily::Italic, ImGui::GetFontSize());
        const ImFont* upright = ui_font(FontFamily::Proportional, ImGui::GetFontSize());
        ASSERT_NE(italic, upright) << "no italic face baked";
        EXPECT_EQ(test::drew_glyph_of(*italic, 'V'), hidden) << (hidden ? "hidden" : "shown");
        EXPECT_EQ(test::drew_glyph_of(*upright, 'V'), !hidden) << (hidden ? "hidden" : "shown");
    }
}

// An appliance and a decor object of the same number and name: each row
// selects its own item. The decor row used to select nothing, its click
// taken by the appliance row above it.
TEST(ProjectTree, RowsOfTheSameNumberAndNameInTwoSectionsSelectTheirOwnItem) {
    App app;
    Appliance fridge;
    fridge.id = 1;
    fridge.name = "Vase";
    app.project.appliances.push_back(fridge);
    DecorObject vase;
    vase.id = 1;
    vase.name = "Vase";
    app.project.decor.push_back(vase);
    test::HeadlessUi ui(Theme::Light, test::Fonts::Interface);
    MainRequests requests;
    const auto body = [&] { tree_in_panel(app, requests, ImVec2(190, 300)); };
    const std::vector<DrawnText> rows = test::drawn_holding(ui, body, "Vase");
    ASSERT_EQ(rows.size(), 2u);
    const auto click = [&](const DrawnText& row) {
        ui.click(ImVec2((row.min.x + row.max.x) / 2, (row.min.y + row.max.y) / 2), body);
    };
    click(rows[1]);
    EXPECT_EQ(app.selected_decor, 1u);
    EXPECT_FALSE(app.selected_appliance);
    click(rows[0]);
    EXPECT_EQ(app.selected_appliance, 1u);
}

// The start hint of an empty project in the « Projet » panel at the smallest
// main window: its two buttons wrap their labels within the panel, as the
// hint above them does, instead of being cut at its edge.
TEST(ProjectTree, TheEmptyProjectsButtonsReadWholeInANarrowPanel) {
    for (const Language language : {Language::German, Language::Spanish, Language::Italian, Language::Portuguese}) {
        const LanguageOverride shown_in{language};
        App app;
        test::HeadlessUi ui(Theme::Light, test::Fonts::Interface);
        MainRequests requests;
        const auto body = [&] { tree_in_panel(app, requests, ImVec2(170, 400)); };
        ui.idle(body, 3);
        std::string read;
        for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
            EXPECT_FALSE(text.cut_sideways) << text.text;
            read += text.text + " ";
        }
        for (const char* button : {"Ajouter un meuble bas à portes", "Ouvrir le guide « Premiers pas »"}) {
            EXPECT_NE(read.find(translate(button, language)), std::string::npos) << read;
        }
    }
}

// A part's row in an open cabinet keeps to one line too: in a narrow panel,
// « Seitenwand rechts (Schenkel A) » reads whole in the row's hover text
// above its double-click hint; a label that fits keeps the hint alone.
TEST(ProjectTree, APartLabelCutAtThePanelsEdgeReadsWholeInItsHoverText) {
    const LanguageOverride german{Language::German};
    const std::string hint(translate("Double-clic : fiche d'atelier", Language::German));
    struct Case {
        const char* label;
        std::vector<std::string> hover;
    };
    const Case cases[] = {
        {"Seitenwand rechts (Schenkel A)", {"Seitenwand rechts (Schenkel A)", hint}},
        {"Boden", {hint}},
    };
    for (const Case& c : cases) {
        App app;
        Cabinet cabinet;
        cabinet.id = 4;
        cabinet.name = "Eckschrank";
        app.project.cabinets.push_back(cabinet);
        CabinetBuild build;
        build.cabinet_id = 4;
        BuiltPart part;
        part.id = "4/joue-droite";
        part.label = c.label;
        build.parts.push_back(part);
        app.builds.push_back(build);
        app.selection = 4;  // its node opens
        test::HeadlessUi ui(Theme::Light, test::Fonts::Interface);
        MainRequests requests;
        const auto body = [&] { tree_in_panel(app, requests, ImVec2(170, 300)); };
        ui.idle(body);
        const auto row_of = [&](const std::string& wanted) {
            for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
                if (text.text.starts_with(wanted)) return ImVec2(text.min.x + 4, (text.min.y + text.max.y) / 2);
            }
            return ImVec2(-1, -1);
        };
        const ImVec2 parts = row_of("Teile (1)");
        ASSERT_GE(parts.y, 0);
        ui.click(parts, body);
        ui.idle(body);
        const ImVec2 row = row_of(c.label[0] == 'S' ? "Seitenwand" : c.label);
        ASSERT_GE(row.y, 0) << c.label;
        ui.move_mouse(row);
        ui.idle(body, 3);
        EXPECT_EQ(hover_texts(), c.hover) << c.label;
    }
}

// A new cabinet's parts section starts closed, even when the cabinet takes
// the id of a deleted one whose section was open, or stands in a project
// opened in place of one whose cabinet of that id had it open.
TEST(ProjectTree, ANewCabinetsPartsSectionStartsClosed) {
    LanguageOverride french{Language::French};
    App app;
    const auto put_cabinet = [&app](const std::string& part_label) {
        Cabinet cabinet;
        cabinet.id = 4;
        cabinet.name = "Meuble 4";
        app.project.cabinets = {cabinet};
        CabinetBuild build;
        build.cabinet_id = 4;
        BuiltPart part;
        part.id = "4/" + part_label;
        part.label = part_label;
        build.parts = {part};
        app.builds = {build};
        app.selection = 4;  // its node opens
    };
    test::HeadlessUi ui(Theme::Light, test::Fonts::Interface);
    MainRequests requests;
    const auto body = [&] { tree_in_panel(app, requests, ImVec2(300, 400)); };
    const auto drawn = [](const std::string& wanted) -> std::optional<ImVec2> {
        for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
            if (text.text.starts_with(wanted)) return ImVec2(text.min.x + 4, (text.min.y + text.max.y) / 2);
        }
        return std::nullopt;
    };
    const auto open_parts = [&] {
        ui.idle(body);
        const std::optional<ImVec2> section = drawn("Pièces (1)");
        ASSERT_TRUE(section);
        ui.click(*section, body);
        ui.idle(body);
    };
    struct Way {
        const char* what;
        std::function<void()> replace;  // the cabinet of id 4 goes; another of that id comes after
        const char* next_part;
    };
    const Way ways[] = {
        {"after a deletion", [&] { app.project.cabinets.clear(), app.builds.clear(); }, "Joue droite"},
        {"in another project", [&] { ++app.projects_opened; }, "Dessus"},
    };
    put_cabinet("Joue gauche");
    for (const Way& way : ways) {
        open_parts();
        ASSERT_TRUE(drawn(app.builds.front().parts.front().label)) << "the section did not open " << way.what;
        way.replace();
        app.selection.reset();
        ui.idle(body);
        put_cabinet(way.next_part);
        ui.idle(body);
        EXPECT_TRUE(drawn("Pièces (1)")) << way.what;
        EXPECT_FALSE(drawn(way.next_part)) << way.what;
    }
}

}  // namespace project_tree_test
}  // namespace vq
