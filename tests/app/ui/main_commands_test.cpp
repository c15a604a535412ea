// The ribbon's and the project tree's commands: what each tool asks for, and
// what each request does to the session and the window flags.

#include "app/ui/main_commands.h"
#include "app/ui/plan_top_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "app/plugins/command_run.h"
#include "app/state/app.h"
#include "app/ui/headless_ui.h"
#include "app/ui/ribbon.h"
#include "app/ui/twin_extensions.h"
#include "examples/demo_kitchens.h"
#include "format/language.h"
#include "platform/test_environment.h"

namespace vq {
namespace main_commands_test {

using vq::test::ScopedEnvironment;
using vq::test::ScratchFolder;

// Sends requests to apply_main_request on an App holding the demo kitchen, then checks the flags,
// selection, history and status line they leave. Other tests check the table ribbon_groups builds
// from that App, and the last one clicks across the drawn ribbon and compares the requests
// gathered with the table. Each test gets a new fixture, with its folders under a scratch path and
// French in force, because the labels and messages expected are French. State kept beside the
// App's own fields is read through extension_state and plan_state.
class MainCommands : public ::testing::Test {
protected:
    // Runs after the members are constructed, so only what is read from here on sees these
    // folders. The project is assigned directly, not through a request, so the history starts with
    // nothing to undo.
    void SetUp() override {
        environment.set("LOCALAPPDATA", (scratch.path() / "appdata").string());
        environment.set("QD_DOCUMENTS_DIR", (scratch.path() / "documents").string());
        environment.set("VQ_EXTENSIONS_DIR", (scratch.path() / "extensions").string());
        app.project = demo_kitchen();
        app.saved_project = app.project;
        refresh_after_edit(app);
    }
    // Members are destroyed in reverse order: the App goes first, while the language, the
    // environment and the folder are still in place.
    ScratchFolder scratch{"main_commands"};
    ScopedEnvironment environment;
    LanguageOverride french{Language::French};
    App app;
};

// Searches tool labels only, so "Pièce" finds the tool and not the group of the same title. The
// pointer points into the vector passed in and is dead once that vector is reassigned or
// destroyed.
const RibbonTool* find_tool(const std::vector<RibbonGroup>& groups, std::string_view label) {
    for (const RibbonGroup& group : groups) {
        for (const RibbonTool& tool : group.tools) {
            if (tool.label == label) return &tool;
        }
    }
    return nullptr;
}

TEST_F(MainCommands, WindowFlagsAndTabsFollowTheirRequests) {
    struct Case {
        MainCommand command;
        // A pointer to member lets one loop read a different flag of the same App for each
        // command.
        bool App::*flag;
    };
    const Case cases[] = {
        {MainCommand::ToggleRoomWindow, &App::room_window_open},
        {MainCommand::ToggleFinishesWindow, &App::finishes_window_open},
        {MainCommand::ToggleMaterialsWindow, &App::materials_window_open},
        {MainCommand::ToggleRenderWindow, &App::render_window_open},
        {MainCommand::ToggleOffcutStock, &App::show_offcut_stock},
        {MainCommand::ToggleTracking, &App::show_tracking},
        {MainCommand::ToggleAssistantWindow, &App::show_assistant_window},
    };
    for (const Case& c : cases) {
        // Expecting true after the first request also requires each flag to start false; the
        // second request must bring it back.
        apply_main_request(app, {c.command});
        EXPECT_TRUE(app.*c.flag) << static_cast<int>(c.command);
        apply_main_request(app, {c.command});
        EXPECT_FALSE(app.*c.flag) << static_cast<int>(c.command);
    }
    apply_main_request(app, {MainCommand::ToggleExtensionsWindow});
    EXPECT_TRUE(extension_state(app).extensions_window_open);

    // Moves to tab 5 first: tabs 6 and 7 exist too, so clamping 99 to the last tab, or falling
    // back to the first, would show as a change.
    apply_main_request(app, {MainCommand::ShowTab, 5});
    EXPECT_EQ(app.central_tab, CentralTab::Cutlist);
    apply_main_request(app, {MainCommand::ShowTab, 99});  // no such tab
    EXPECT_EQ(app.central_tab, CentralTab::Cutlist);
    const std::uint64_t revision = app.edit_counter;
    apply_main_request(app, {MainCommand::RunExtensionCommand, 0});  // no extension enabled
    EXPECT_EQ(app.edit_counter, revision);
}

// Two folders copied by hand hold the same id: each command of the ribbon's
// and the menu's list runs its own folder's script.
TEST_F(MainCommands, AnExtensionCommandRunsFromItsOwnFolderWhenTwoHoldOneId) {
    test::write_twin_extensions(scratch.path() / "extensions",
                                R"([{"id": "direct", "label": "Direct", "script": "main.lua"}])");
    ExtensionsState& state = extension_state(app);
    // Pairs each command index with the folder it must run. Choosing by the shared id would give
    // the same folder in both rounds and fail one of them.
    for (const auto& [index, name, folder] :
         {std::tuple{1u, "Test x4 copie", "x4copie"}, std::tuple{0u, "Test x4", "x4"}}) {
        SCOPED_TRACE(folder);
        // The log is compared whole below, so the lines of the round before must go.
        state.extension_log.clear();
        apply_main_request(app, {MainCommand::RunExtensionCommand, index});
        ASSERT_TRUE(state.script_run);
        // The request only starts the script; frames carry it on, with the time passed growing by
        // 0.016 each. The bound of 3000 turns a script that never ends into a failure of the next
        // assertion instead of a hang.
        for (int frame = 0; state.script_run && frame < 3000; ++frame) run_extension_frame(app, frame * 0.016);
        ASSERT_FALSE(state.script_run);
        EXPECT_EQ(state.extension_log,
                  (std::vector<std::string>{std::string("▶ ") + name + " — Direct", std::string("   ✔ ") + folder}));
    }
}

TEST_F(MainCommands, ProjectCommandsReachTheSession) {
    // Count from which the steps below are followed: +1 after the add, +2 after the duplicate, +1
    // after the delete, +2 after the undo, +1 after the redo.
    const std::size_t cabinets = app.project.cabinets.size();
    apply_main_request(app, {MainCommand::AddCabinet, 10});
    ASSERT_EQ(app.project.cabinets.size(), cabinets + 1);
    EXPECT_EQ(app.selection, app.project.cabinets.back().id);
    EXPECT_TRUE(app.history.can_undo());

    apply_main_request(app, {MainCommand::DuplicateSelected});
    EXPECT_EQ(app.project.cabinets.size(), cabinets + 2);
    apply_main_request(app, {MainCommand::ToggleHideSelected});
    EXPECT_TRUE(app.hidden_items.contains(*app.selection));
    apply_main_request(app, {MainCommand::DeleteSelected});
    EXPECT_EQ(app.project.cabinets.size(), cabinets + 1);

    apply_main_request(app, {MainCommand::Undo});
    EXPECT_EQ(app.project.cabinets.size(), cabinets + 2);
    apply_main_request(app, {MainCommand::Redo});
    EXPECT_EQ(app.project.cabinets.size(), cabinets + 1);

    const std::size_t panels = app.project.panels.size();
    apply_main_request(app, {MainCommand::AddSimplePanel});
    EXPECT_EQ(app.project.panels.size(), panels + 1);
    // One selection field serves several kinds of item: a cabinet is selected by its own id, a
    // free panel or a plinth by its id added to the base of its kind.
    EXPECT_EQ(app.selection, kFreeItemIdBase + app.project.panels.back().id);

    // Emptied first, so that the single plinth expected can only come from the command.
    app.project.plinths.clear();
    apply_main_request(app, {MainCommand::GeneratePlinths});
    ASSERT_EQ(app.project.plinths.size(), 1u);
    EXPECT_EQ(app.selection, kPlinthIdBase + app.project.plinths[0].id);
    apply_main_request(app, {MainCommand::GenerateWorktops});
    // The outcome is read from the status line alone, and the search is case-sensitive.
    EXPECT_NE(app.status_line.find("plan"), std::string::npos) << app.status_line;
    apply_main_request(app, {MainCommand::GenerateFinishes});
    EXPECT_TRUE(app.project.finitions.actif);

    // Puts the target at the origin, so the check holds only if fitting the kitchen moves it away.
    app.camera.target = Vec3f{0, 0, 0};
    apply_main_request(app, {MainCommand::ZoomToFit});
    EXPECT_FALSE(app.camera.target == (Vec3f{0, 0, 0}));
}

TEST_F(MainCommands, DrawingWallsGivesABareRoomOnlyWhenThereIsNone) {
    app.project.room.reset();
    apply_main_request(app, {MainCommand::DrawWalls});
    ASSERT_TRUE(app.project.room);
    EXPECT_TRUE(app.project.room->openings.empty());
    EXPECT_TRUE(app.room_window_open);

    // The plan waits for the first corner.
    EXPECT_TRUE(plan_state(app).room_tool);
    EXPECT_TRUE(plan_state(app).room_draw.points.empty());

    // A second click keeps the room and starts the trace over.
    app.project.room->openings.push_back({});
    // Copied after an opening was added: a bare room has none, so a room made anew would differ
    // from this copy.
    const Room kept = *app.project.room;
    // Leaves a half-drawn trace and turns the tool off, so that both resets made by the second
    // request can be seen.
    plan_state(app).room_draw.points.push_back({100, 200});
    plan_state(app).room_tool = false;
    apply_main_request(app, {MainCommand::DrawWalls});
    EXPECT_EQ(*app.project.room, kept);
    EXPECT_TRUE(plan_state(app).room_tool);
    EXPECT_TRUE(plan_state(app).room_draw.points.empty());
}

TEST_F(MainCommands, FirstStepsGuideOpensAtItsFourthChapter) {
    app.guide.chapters.resize(5);
    apply_main_request(app, {MainCommand::OpenFirstStepsGuide});
    EXPECT_TRUE(app.guide_open);
    // Chapters count from zero, so index 3 is the fourth and needs at least four chapters.
    EXPECT_EQ(app.guide.current, 3u);
    EXPECT_TRUE(app.guide.scroll_to_top);

    App short_guide;
    short_guide.guide.chapters.resize(3);
    // With three chapters index 3 does not exist: the guide still opens but stays where it was.
    // Index 1 is neither the first nor the last, so a reset or a clamp would show.
    short_guide.guide.current = 1;
    apply_main_request(short_guide, {MainCommand::OpenFirstStepsGuide});
    EXPECT_TRUE(short_guide.guide_open);
    EXPECT_EQ(short_guide.guide.current, 1u);
}

TEST_F(MainCommands, RibbonToolsAskForTheirCommands) {
    const std::vector<RibbonGroup> groups = ribbon_groups(app, rgb(120, 120, 120));
    ASSERT_EQ(groups.size(), 7u);
    const char* titles[] = {"Meubles", "Pièce", "Aspect", "Fabrication", "Assistant", "Extensions", "Édition"};
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(groups[i].title, titles[i]);
    struct Case {
        std::string_view label;
        MainRequest request;
    };
    // Requests are compared with their argument, so "Débit" must ask for tab 5 exactly, the one
    // that the first test finds to be the cutlist.
    const Case cases[] = {
        {"Panneau", {MainCommand::AddSimplePanel}},
        {"Plinthes", {MainCommand::GeneratePlinths}},
        {"Plan de travail", {MainCommand::GenerateWorktops}},
        {"Habillage", {MainCommand::GenerateFinishes}},
        {"Pièce", {MainCommand::ToggleRoomWindow}},
        {"Dessiner", {MainCommand::DrawWalls}},
        {"Finitions", {MainCommand::ToggleFinishesWindow}},
        {"Matériaux", {MainCommand::ToggleMaterialsWindow}},
        {"Rendu photo", {MainCommand::ToggleRenderWindow}},
        {"Fiches", {MainCommand::ShowTab, 4}},
        {"Débit", {MainCommand::ShowTab, 5}},
        {"Plans de coupe", {MainCommand::ShowTab, 6}},
        {"Documents", {MainCommand::ShowTab, 7}},
        {"Chutes", {MainCommand::ToggleOffcutStock}},
        {"Suivi", {MainCommand::ToggleTracking}},
        {"IA", {MainCommand::ToggleAssistantWindow}},
        {"Extensions", {MainCommand::ToggleExtensionsWindow}},
        {"Annuler", {MainCommand::Undo}},
        {"Rétablir", {MainCommand::Redo}},
    };
    for (const Case& c : cases) {
        const RibbonTool* tool = find_tool(groups, c.label);
        ASSERT_NE(tool, nullptr) << c.label;
        EXPECT_EQ(tool->menu, ToolMenu::None) << c.label;
        EXPECT_EQ(tool->request, c.request) << c.label;
    }
    // This tool opens the list of templates instead of asking for a single command.
    EXPECT_EQ(find_tool(groups, "Meuble")->menu, ToolMenu::CabinetTemplates);
    EXPECT_EQ(find_tool(groups, "Fiches")->tooltip, "Fiche d'atelier");

    const std::vector<std::pair<std::string, MainRequest>> templates = cabinet_template_entries();
    ASSERT_EQ(templates.size(), 11u);
    EXPECT_EQ(templates[1].first, "Meuble bas à portes");
    // An entry's place in the list is the argument of its request: the last of the eleven, at
    // index 10, asks for template 10.
    EXPECT_EQ(templates[10].second, (MainRequest{MainCommand::AddCabinet, 10}));
}

TEST_F(MainCommands, RibbonShowsWhatIsOpenAndWhatCanBeUndone) {
    app.central_tab = CentralTab::Cutlist;
    app.materials_window_open = true;
    std::vector<RibbonGroup> groups = ribbon_groups(app, rgb(120, 120, 120));
    std::set<std::string> selected;
    for (const RibbonGroup& group : groups) {
        for (const RibbonTool& tool : group.tools) {
            if (tool.selected) selected.insert(tool.label);
        }
    }
    // Comparing the whole set also proves that no other tool is lit.
    EXPECT_EQ(selected, (std::set<std::string>{"Débit", "Matériaux"}));
    EXPECT_FALSE(find_tool(groups, "Annuler")->enabled);
    EXPECT_FALSE(find_tool(groups, "Rétablir")->enabled);
    EXPECT_EQ(find_tool(groups, "Annuler")->tooltip, "Ctrl+Z");

    apply_main_request(app, {MainCommand::AddSimplePanel});
    // The table is a snapshot of the App and must be built again after a request for its enabled
    // states to follow.
    groups = ribbon_groups(app, rgb(120, 120, 120));
    EXPECT_TRUE(find_tool(groups, "Annuler")->enabled);
    EXPECT_FALSE(find_tool(groups, "Rétablir")->enabled);

    // Takes over from the fixture's French until the test ends. Labels are set when the table is
    // built, hence the rebuild, and the tools are then reached by index.
    LanguageOverride english{Language::English};
    groups = ribbon_groups(app, rgb(120, 120, 120));
    EXPECT_EQ(groups[1].title, "Room");
    EXPECT_EQ(groups[6].tools[0].label, "Undo");
}

// The comparison is strict: a ribbon 900 wide fits in 900, one of 901 does not, and one not yet
// measured counts as fitting.
TEST(RibbonCompact, OnlyAMeasuredWiderRibbonIsCompact) {
    EXPECT_FALSE(ribbon_is_compact(std::nullopt, 100));
    EXPECT_FALSE(ribbon_is_compact(900.0f, 900));
    EXPECT_TRUE(ribbon_is_compact(901.0f, 900));
}

// Clicking across the drawn ribbon: every button tool asks for its own
// command, in the order of the table, and nothing else.
TEST_F(MainCommands, ClicksOnTheDrawnRibbonGiveTheTableCommands) {
    // Must come before the ImGui calls below, which need the context it provides.
    test::HeadlessUi ui;
    ImGui::GetIO().DisplaySize = ImVec2(1800, 300);
    MainRequests requests;
    const auto body = [&] {
        ImGui::BeginChild("##bande", ImVec2(1800, 110));
        ribbon_panel(app, requests);
        ImGui::EndChild();
    };
    ui.idle(body);
    std::vector<MainRequest> found;
    bool menu_opened = false;
    // Steps of 3 from 10 to 898 make 297 clicks, so a button wider than a step is hit at least
    // once, and usually several times.
    for (float x = 10; x < 900; x += 3) {
        ui.click(ImVec2(x, 60), body);
        // An open menu would take the next click of the sweep, so it is closed before going on.
        if (ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId)) {
            menu_opened = true;
            ui.click(ImVec2(1700, 250), body);  // outside: the menu closes
            EXPECT_FALSE(ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId));
        }
        for (const MainRequest& request : requests) {
            // Drops only repeats in a row: clicks giving A, A, B, B leave A, B, while A, B, A
            // stays as it is and fails the comparison of order.
            if (found.empty() || !(found.back() == request)) found.push_back(request);
        }
        requests.clear();
    }
    EXPECT_TRUE(menu_opened);
    std::vector<MainRequest> expected;
    for (const RibbonGroup& group : ribbon_groups(app, rgb(120, 120, 120))) {
        for (const RibbonTool& tool : group.tools) {
            // Tools with a menu and disabled ones give no request when clicked. The sweep gathers
            // requests without applying them, so this table, built afterwards, still matches the
            // ribbon that was clicked.
            if (tool.menu == ToolMenu::None && tool.enabled) expected.push_back(tool.request);
        }
    }
    // Without this floor, a sweep that reached nothing would shorten the expected list to nothing
    // and pass.
    ASSERT_GE(found.size(), 14u);
    // The sweep stops before the window's end: what it reached is the table's start.
    expected.resize(std::min(expected.size(), found.size()));
    // Requests found beyond the table's length still fail here, since the resize never lengthens
    // the expected list.
    EXPECT_EQ(found, expected);
}

}  // namespace main_commands_test
}  // namespace vq
