#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/mcp/client_config.h"
#include "app/session/edit_commands.h"
#include "app/shell/recent_checks.h"
#include "app/shell/settings.h"
#include "app/state/app.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/headless_ui.h"
#include "app/ui/item_finder.h"
#include "app/ui/mcp_window.h"
#include "app/ui/plan_top_view.h"
#include "app/ui/readable_colors.h"
#include "app/ui/unsaved_changes_prompt.h"
#include "app/ui/welcome_screen.h"
#include "format/language.h"
#include "platform/test_environment.h"

namespace welcome_screen_test {

using vq::test::ScopedEnvironment;
using vq::test::ScratchFolder;

TEST(WelcomeScreen, LayoutFollowsTheUsableArea) {
    struct Case {
        float width, height, content, budget;
    };
    const Case cases[] = {{500, 230, 480, 200}, {800, 900, 740, 844}, {1500, 100, 1080, 200}};
    for (const Case& c : cases) {
        const vq::WelcomeLayout layout = vq::welcome_layout(c.width, c.height);
        EXPECT_EQ(layout.content_width, c.content) << c.width;
        EXPECT_EQ(layout.height_budget, c.budget) << c.height;
        EXPECT_EQ(layout.column_width, (c.content - 24) / 2);
    }
}

TEST(WelcomeScreen, RecentNamesDropTheLastExtension) {
    const std::pair<std::string, std::string> cases[] = {
        {"/projets/Cuisine.quorde", "Cuisine"}, {"/projets/Cuisine.bis.quorde", "Cuisine.bis"},
        {"/projets/.cache", ".cache"},          {"/projets/..", ".."},
        {"/", "/"},                             {"Sans extension", "Sans extension"},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(vq::welcome_display_name(path), name) << path;
}

TEST(WelcomeScreen, AMissingRecentFileSaysSoInEveryLanguage) {
    vq::LanguageOverride french{vq::Language::French};
    EXPECT_EQ(vq::welcome_recent_line("/p/Cuisine.quorde", true), "/p/Cuisine.quorde");
    EXPECT_EQ(vq::welcome_recent_line("/p/Cuisine.quorde", false), "/p/Cuisine.quorde (introuvable)");
    vq::LanguageOverride english{vq::Language::English};
    EXPECT_NE(vq::welcome_recent_line("/p/Cuisine.quorde", false).find("/p/Cuisine.quorde"), std::string::npos);
    EXPECT_EQ(vq::welcome_recent_line("/p/Cuisine.quorde", false).find("introuvable"), std::string::npos);
}

// The texts of the welcome screen's open column, 300 points wide, drawn
// for a recent list of one `path`, once the file's absence is known.
std::vector<vq::DrawnText> open_column_texts(vq::test::HeadlessUi& ui, vq::App& app, const std::string& path) {
    app.settings.recent = {path};
    vq::WelcomeChoice choice;
    const auto body = [&] { vq::open_column(app, 300, choice); };
    ui.idle(body, 2);
    vq::recent_file_checks().wait_idle();
    ui.idle(body, 2);
    return vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts);
}

// A recent path longer than its column ends in sight, the file's name and
// the mark of a missing file included, the rest of its start given up for a
// "…"; the whole path stays the entry's.
TEST(WelcomeScreen, ALongRecentPathShowsItsEndAndTheMissingMark) {
    vq::LanguageOverride french{vq::Language::French};
    vq::test::HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
    vq::App app;
    std::string folder = "/nulle/part";
    while (folder.size() < 160) folder += "/dossier des projets de la cuisine";
    const std::string path = folder + "/Cuisine Martin.quorde";
    bool found = false;
    for (const vq::DrawnText& text : open_column_texts(ui, app, path)) {
        if (!text.text.ends_with("Cuisine Martin.quorde (introuvable)")) continue;
        found = true;
        EXPECT_TRUE(text.text.starts_with("…")) << text.text;
        EXPECT_FALSE(text.cut_sideways) << text.text;
        EXPECT_LE(text.max.x, 300 + ImGui::GetStyle().WindowPadding.x + 1) << text.text;
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(app.settings.recent.front(), path);
}

// A file name longer than the column is cut before the column's edge with
// "…", in its button as in the path line under it: cut off by the column, it
// would end in the middle of a word with nothing to tell that more follows.
TEST(WelcomeScreen, ALongRecentNameEndsWithAnEllipsisWithinTheColumn) {
    vq::LanguageOverride french{vq::Language::French};
    vq::test::HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
    vq::App app;
    std::string name = "Cuisine";
    while (name.size() < 220) name += "-tres-longue";
    bool name_shown = false;
    for (const vq::DrawnText& text : open_column_texts(ui, app, "/nulle/part/" + name + ".quorde")) {
        if (text.text.find("tres-longue") == std::string::npos) continue;
        EXPECT_FALSE(text.cut_sideways) << text.text;
        EXPECT_LE(text.max.x, 300 + ImGui::GetStyle().WindowPadding.x + 1) << text.text;
        // The path line shows the path's end; the button, the name's start.
        if (text.text.find("Cuisine") != std::string::npos) name_shown = text.text.ends_with("…");
    }
    EXPECT_TRUE(name_shown);
}

// A recent project's button draws no frame round its name, which is in
// strong text; a standard button beside it keeps its frame.
TEST(WelcomeScreen, ARecentProjectIsAButtonWithoutAFrameInStrongText) {
    vq::test::HeadlessUi ui;
    const auto colours_of = [&ui](const std::function<void()>& draw) {
        std::vector<std::uint32_t> colours;
        ui.frame([&] {
            ImDrawList* list = ImGui::GetWindowDrawList();
            const int before = list->VtxBuffer.Size;
            draw();
            for (int v = before; v < list->VtxBuffer.Size; ++v) colours.push_back(list->VtxBuffer[v].col);
        });
        return colours;
    };
    const std::uint32_t border = ImGui::GetColorU32(ImGuiCol_Border);
    const std::uint32_t strong = vq::to_imgui_color(vq::current_visual_style().strong_text);
    ASSERT_GT(ImGui::GetStyle().FrameBorderSize, 0.0f);
    ASSERT_NE(strong, ImGui::GetColorU32(ImGuiCol_Text));
    const auto recent = colours_of([] { vq::recent_project_button("🗋  Cuisine"); });
    EXPECT_EQ(std::ranges::count(recent, border), 0);
    EXPECT_GT(std::ranges::count(recent, strong), 0);
    const auto standard = colours_of([] { ImGui::Button("Cuisine"); });
    EXPECT_GT(std::ranges::count(standard, border), 0);
}

class WelcomeChoices : public ::testing::Test {
protected:
    void SetUp() override {
        environment.set("LOCALAPPDATA", (scratch.path() / "appdata").string());
        environment.set("QD_DOCUMENTS_DIR", (scratch.path() / "documents").string());
        app.show_welcome = true;
    }
    void panel_fits_its_content();
    // The assistant window's body in a window `width` points wide, "serveur".
    void mcp_window_frame(float width) {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(width, 1900));
        ImGui::Begin("serveur", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        vq::mcp_window_ui(app);
        ImGui::End();
    }
    ScratchFolder scratch{"welcome"};
    ScopedEnvironment environment;
    vq::LanguageOverride french{vq::Language::French};
    vq::App app;
};

TEST_F(WelcomeChoices, AChoiceRunsAtOnceOrWaitsBehindTheUnsavedQuestion) {
    const vq::WelcomeChoice template_choice{vq::WelcomeAction{vq::WelcomeAction::Kind::CabinetTemplate, 3}};
    vq::hand_on_welcome_choice(app, template_choice);
    EXPECT_FALSE(app.show_welcome);
    ASSERT_EQ(app.project.cabinets.size(), 1u);
    EXPECT_FALSE(app.pending_action);

    app.show_welcome = true;
    app.project.name = "Changé";
    const vq::WelcomeChoice example{vq::WelcomeAction{vq::WelcomeAction::Kind::Example, 5}};
    vq::hand_on_welcome_choice(app, example);
    EXPECT_FALSE(app.show_welcome);
    EXPECT_EQ(app.project.name, "Changé");
    EXPECT_EQ(app.pending_action, vq::PendingAction(example.action.value()));
}

// Drawing the room opens the room window on its plan, tracing the walls from
// the first click, also when the unsaved-changes question let it run.
TEST_F(WelcomeChoices, DrawingARoomStartsANewProjectTracingItsWallsInTheRoomWindow) {
    vq::plan_state(app) = {};
    const vq::WelcomeChoice draw{vq::WelcomeAction{vq::WelcomeAction::Kind::DrawRoom}};
    vq::hand_on_welcome_choice(app, draw);
    EXPECT_FALSE(app.show_welcome);
    EXPECT_TRUE(app.room_window_open);
    ASSERT_TRUE(app.project.room);
    EXPECT_TRUE(app.project.room->openings.empty());
    EXPECT_TRUE(vq::plan_state(app).room_tool);
    EXPECT_TRUE(vq::plan_state(app).room_draw.points.empty());

    vq::plan_state(app) = {};
    app.room_window_open = false;
    app.project.name = "Changé";
    vq::hand_on_welcome_choice(app, draw);
    EXPECT_FALSE(vq::plan_state(app).room_tool);
    vq::answer_unsaved_question(app, vq::UnsavedAnswer::DontSave);
    EXPECT_NE(app.project.name, "Changé");
    EXPECT_TRUE(app.room_window_open);
    EXPECT_TRUE(vq::plan_state(app).room_tool);
    vq::plan_state(app) = {};
}

// The outline of the room, as (x, z) pairs.
std::vector<std::array<double, 2>> corners_of(const vq::Room& room) {
    std::vector<std::array<double, 2>> corners;
    for (const vq::PlanPoint& p : room.outline) corners.push_back({p.x, p.z});
    return corners;
}

TEST_F(WelcomeChoices, ARoomShapeStartsANewProjectInThatRoomAlsoAfterTheUnsavedQuestion) {
    const vq::WelcomeAction l_shape{vq::WelcomeAction::Kind::RoomShape, 1};
    vq::hand_on_welcome_choice(app, {l_shape});
    EXPECT_FALSE(app.show_welcome);
    ASSERT_TRUE(app.project.room);
    const std::vector<std::array<double, 2>> l_corners{{0, 0},       {4200, 0},    {4200, 1870},
                                                       {2310, 1870}, {2310, 3400}, {0, 3400}};
    EXPECT_EQ(corners_of(*app.project.room), l_corners);
    EXPECT_TRUE(app.project.room->openings.empty());
    EXPECT_TRUE(app.room_window_open);
    EXPECT_FLOAT_EQ(app.camera.target.x, 2100);
    EXPECT_FLOAT_EQ(app.camera.target.z, 1700);

    // With unsaved changes the choice waits; the room comes with the new
    // project once the question lets it run, and not when it is cancelled.
    for (const vq::UnsavedAnswer answer : {vq::UnsavedAnswer::Cancel, vq::UnsavedAnswer::DontSave}) {
        app.project.name = "Changé";
        app.room_window_open = false;
        app.show_welcome = true;
        vq::hand_on_welcome_choice(app, {vq::WelcomeAction{vq::WelcomeAction::Kind::RoomShape, 6}});
        ASSERT_TRUE(app.pending_action);
        EXPECT_EQ(corners_of(*app.project.room), l_corners);
        vq::answer_unsaved_question(app, answer);
        if (answer == vq::UnsavedAnswer::Cancel) {
            EXPECT_EQ(app.project.name, "Changé");
            EXPECT_EQ(corners_of(*app.project.room), l_corners);
            EXPECT_FALSE(app.room_window_open);
            continue;
        }
        EXPECT_NE(app.project.name, "Changé");
        ASSERT_TRUE(app.project.room);
        EXPECT_TRUE(app.project.room->outline.empty());  // the rounded wall bows a plain rectangle
        ASSERT_FALSE(app.project.room->wall_specs.empty());
        EXPECT_EQ(app.project.room->wall_specs[0].bulge, 760);
        EXPECT_TRUE(app.room_window_open);
    }
}

TEST_F(WelcomeChoices, TheRoomShapesAreOfferedAndTheFirstMakesARectangularRoom) {
    vq::test::HeadlessUi ui;
    const auto body = [this] { vq::show_welcome_screen(app); };
    ui.idle(body, 4);
    // The thumbnails' shapes are filled in translucent amber; the first,
    // the rectangle, is the top left one.
    const std::uint32_t amber = vq::to_imgui_color(vq::Color32{75, 47, 20, 89});
    float left = FLT_MAX, top = FLT_MAX;
    const ImDrawData* data = ImGui::GetDrawData();
    for (int list = 0; data && list < data->CmdListsCount; ++list) {
        for (const ImDrawVert& vertex : data->CmdLists[list]->VtxBuffer) {
            if (vertex.col != amber) continue;
            left = std::min(left, vertex.pos.x);
            top = std::min(top, vertex.pos.y);
        }
    }
    ASSERT_LT(left, FLT_MAX) << "no room shape drawn";
    ui.click(ImVec2(left + 4, top + 4), body);
    EXPECT_FALSE(app.show_welcome);
    ASSERT_TRUE(app.project.room);
    EXPECT_TRUE(app.project.room->outline.empty());
    EXPECT_EQ(app.project.room->width, 4200);
    EXPECT_EQ(app.project.room->depth, 3400);
    EXPECT_TRUE(app.room_window_open);
}

TEST_F(WelcomeChoices, ALongRecentListReadFromAFileShowsAsManyAsTheFileMenu) {
    for (int i = 1; i <= 2000; ++i) app.settings.recent.push_back("/projets/p" + std::to_string(i) + ".quorde");
    vq::test::HeadlessUi ui;
    const auto body = [this] { vq::show_welcome_screen(app); };
    ui.idle(body, 3);
    // The list scrolled to its end shows its last entry.
    for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
        if (std::string_view(window->Name).find("##recents") != std::string_view::npos)
            ImGui::SetScrollY(window, window->ScrollMax.y + 1e6f);
    }
    ui.idle(body, 2);
    std::vector<std::string> names;
    for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts))
        if (text.text.starts_with("/projets/")) names.push_back(text.text.substr(0, text.text.find(' ')));
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "/projets/p" + std::to_string(vq::max_recent_projects) + ".quorde");
}

// A file's name is the user's own: "##" in it is shown with all that follows
// on its button, and two names alike up to it stay two buttons, each
// opening its own project.
TEST_F(WelcomeChoices, ARecentNameHoldingTwoHashesIsShownWholeAndOpensItsOwnFile) {
    const std::string names[] = {"Cuisine ##2", "A##1", "A##2"};
    for (const std::string& name : names) {
        const auto file = scratch.path() / (name + ".quorde");
        std::ofstream(file) << "{}";
        app.settings.recent.push_back(file.string());
    }
    vq::test::HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
    std::optional<vq::WelcomeAction> chosen;
    const auto body = [&] {
        vq::WelcomeChoice choice;
        vq::open_column(app, 300, choice);
        if (choice.action) chosen = choice.action;
    };
    ui.idle(body, 2);
    vq::recent_file_checks().wait_idle();
    ui.idle(body, 2);
    const std::vector<vq::DrawnText> texts = vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts);
    for (std::uint32_t i = 0; i < std::size(names); ++i) {
        const auto button =
            std::ranges::find_if(texts, [&](const vq::DrawnText& text) { return text.text.ends_with(" " + names[i]); });
        ASSERT_TRUE(button != texts.end()) << names[i];
        chosen.reset();
        ui.click(ImVec2((button->min.x + button->max.x) / 2, (button->min.y + button->max.y) / 2), body);
        EXPECT_EQ(chosen, (vq::WelcomeAction{vq::WelcomeAction::Kind::OpenRecent, i})) << names[i];
    }
}

TEST_F(WelcomeChoices, TheTemplatePillsAreTheirRowColourFadedTo85Percent) {
    vq::test::HeadlessUi ui;
    ui.idle([this] { vq::show_welcome_screen(app); }, 4);
    std::vector<std::uint32_t> colours;
    const ImDrawData* data = ImGui::GetDrawData();
    for (int list = 0; data && list < data->CmdListsCount; ++list) {
        for (const ImDrawVert& vertex : data->CmdLists[list]->VtxBuffer) colours.push_back(vertex.col);
    }
    // Amber, violet and pink at 85 %, alpha included: premultiplied colours
    // that the toolkit is handed straight, so each keeps its full hue.
    for (const vq::Color32 fill : {vq::Color32{197, 128, 43, 217}, vq::Color32{128, 85, 204, 217},
                                   vq::Color32{197, 71, 102, 217}}) {
        EXPECT_GT(std::ranges::count(colours, vq::to_imgui_color(fill)), 0)
            << int(fill.r) << ", " << int(fill.g) << ", " << int(fill.b);
        EXPECT_EQ(std::ranges::count(colours, IM_COL32(fill.r, fill.g, fill.b, fill.a)), 0)
            << "drawn darker: " << int(fill.r) << ", " << int(fill.g) << ", " << int(fill.b);
    }
}

TEST_F(WelcomeChoices, EscapeAndTheBackdropCloseTheScreenAndLeaveTheProject) {
    vq::test::HeadlessUi ui;
    const auto body = [this] { vq::show_welcome_screen(app); };
    ui.idle(body);
    EXPECT_TRUE(app.show_welcome);
    ImGui::GetIO().KeyMap[ImGuiKey_Escape] = vq::test::HeadlessUi::escape_key;
    ui.press(vq::test::HeadlessUi::escape_key, body);
    EXPECT_FALSE(app.show_welcome);

    app.show_welcome = true;
    ui.idle(body);
    ui.click(ImVec2(3, 690), body);  // a corner of the window, outside the panel
    EXPECT_FALSE(app.show_welcome);
    EXPECT_TRUE(app.project.cabinets.empty());
}

// A click that waits while the screen is closed, as a quick hand's does on a
// busy window, reaches what stands under it in the very next frame: the
// toolkit finds the window under the pointer among those of the frame
// before, where the closed screen still stood. Closed by Escape and by
// "Continuer sans rien changer" (the backdrop closes it on the press, so
// its release already takes the next frame).
TEST_F(WelcomeChoices, AClickRightAfterTheScreenClosesReachesTheWindowUnderIt) {
    const ImVec2 under(20, 20);  // on the backdrop, outside the panel
    vq::test::HeadlessUi ui;
    ImGui::GetIO().KeyMap[ImGuiKey_Escape] = vq::test::HeadlessUi::escape_key;
    int clicks = 0;
    std::optional<ImVec2> go_on;
    const auto body = [&] {
        ImGui::SetCursorScreenPos(ImVec2(0, 0));
        if (ImGui::Button("Dessous", ImVec2(60, 40))) ++clicks;
        vq::show_welcome_screen(app);
    };
    const auto find_go_on = [&] {
        go_on.reset();
        for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
            if (text.text == "Continuer sans rien changer") go_on = (text.min + text.max) * 0.5f;
        }
    };
    // The press that follows the closing frame, then its release.
    const auto click_under = [&] {
        ui.move_mouse(under);
        ui.mouse_button(true);
        ui.frame(body);
        ui.mouse_button(false);
        ui.frame(body);
    };
    for (const std::string_view way : {"Escape", "button"}) {
        SCOPED_TRACE(way);
        app.show_welcome = true;
        clicks = 0;
        ui.move_mouse(ImVec2(450, 590));
        ui.idle(body, 4);
        find_go_on();
        ASSERT_TRUE(go_on);
        if (way == "Escape") {
            ui.press(vq::test::HeadlessUi::escape_key, body);
        } else {
            ui.move_mouse(*go_on);
            ui.mouse_button(true);
            ui.frame(body);
            ui.mouse_button(false);
            ui.frame(body);
        }
        ASSERT_FALSE(app.show_welcome);
        click_under();
        EXPECT_EQ(clicks, 1);
    }
}

// Without any input after the start, the frames the screen asks for are
// enough for the panel to fit its content, where it is shown from its first
// frame on; then it asks for none. The recovery box of an interrupted
// session is as high as its notice, and the columns follow it.
TEST_F(WelcomeChoices, ThePanelFitsItsContentWithoutInputAndThenRests) {
    for (const bool interrupted : {false, true}) {
        SCOPED_TRACE(interrupted ? "with the recovery box" : "without it");
        if (interrupted) {
            vq::RecoveryOffer offer;
            offer.candidate = vq::BackupCopy{scratch.path() / "secours-1.quorde", 1, vq::BackupReason::Auto};
            app.recovery_offer = vq::Recovery{offer, 2};
        }
        panel_fits_its_content();
    }
}

void WelcomeChoices::panel_fits_its_content() {
    vq::test::HeadlessUi ui;
    int wakes = 0;
    app.work.set_wake([&wakes] { ++wakes; });
    float panel = 0, content = 0;
    ImRect first_shown, shown;  // the panel where it was first shown, and in the last frame
    const auto body = [&] {
        vq::show_welcome_screen(app);
        for (const ImGuiWindow* window : GImGui->Windows) {
            if (std::string_view(window->Name) == "##vq_accueil") {
                panel = window->Size.y;
                if (!window->Hidden) {
                    shown = window->Rect();
                    if (first_shown.GetArea() == 0) first_shown = shown;
                }
            }
            const std::string_view name = window->Name;
            if (name.starts_with("##vq_accueil/##vq_accueil_contenu") && name.find('/', 14) == std::string_view::npos) {
                content = window->ContentSize.y + ImGui::GetStyle().ItemSpacing.y;
            }
        }
    };
    // The program's loop: two frames at the start, then it waits; a wake
    // asked in the last frame of a run gives a run of three more (wakes asked
    // in earlier frames of a run are taken by the polls between them).
    bool woke_last = false;
    const auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            const int before = wakes;
            ui.frame(body);
            woke_last = wakes > before;
        }
    };
    run(2);
    for (int i = 0; i < 10 && woke_last; ++i) run(3);
    EXPECT_NEAR(panel, content + 2 * 22, 1.0f);  // the content and the panel's padding, no empty band
    // It appears where it stays: a click on what the first frame shows
    // lands on the same button once the panel has fitted.
    const auto corners = [](const ImRect& rect) { return std::array{rect.Min.x, rect.Min.y, rect.Max.x, rect.Max.y}; };
    EXPECT_EQ(corners(first_shown), corners(shown));
    const int asked = wakes;
    ui.idle(body, 3);
    EXPECT_EQ(wakes, asked);
    app.work.set_wake({});
    // The box, by the extent of its fill: as high as the notice and its
    // buttons, the columns below it within the budget, so that "Nouveau" and
    // "Ouvrir" show without scrolling.
    const auto [box_top, box_bottom] = vq::test::vertical_extent(IM_COL32(235, 150, 30, 46));
    if (!app.recovery_offer) {
        EXPECT_GE(box_top, box_bottom);  // no box
        return;
    }
    EXPECT_GT(box_bottom - box_top, 60);
    EXPECT_LT(box_bottom - box_top, 140);
    EXPECT_LT(content, vq::welcome_layout(1000, 700).height_budget);
}

TEST(McpWindow, TokenIsMaskedAndThePortSearchSaturates) {
    EXPECT_EQ(vq::masked_token("abcdefghijklmnop"), "abcdef…mnop");
    EXPECT_EQ(vq::masked_token("abc"), "abc…abc");
    std::vector<std::uint16_t> tried;
    const auto none_free = [&](std::uint16_t port) {
        tried.push_back(port);
        return false;
    };
    EXPECT_EQ(vq::find_free_port(65500, none_free), std::nullopt);
    EXPECT_EQ(tried.front(), 65501);
    EXPECT_EQ(tried.back(), 65535);
    EXPECT_EQ(tried.size(), 35u);
    // At the top port the saturated range holds only that port itself.
    tried.clear();
    EXPECT_EQ(vq::find_free_port(65535, none_free), std::nullopt);
    EXPECT_EQ(tried, std::vector<std::uint16_t>{65535});
    EXPECT_EQ(vq::find_free_port(65535, [](std::uint16_t) { return true; }), 65535);
    EXPECT_EQ(vq::find_free_port(38901, [](std::uint16_t port) { return port == 38905; }), 38905);
}

// The client list and the selected client's heading name the clients whose
// list name is French ("Autre client MCP") in the language shown, whole in
// the list too; product names stay as they are.
TEST_F(WelcomeChoices, McpClientNamesAreShownInTheLanguageShown) {
    struct Case {
        vq::Language language;
        std::size_t client;
        std::string shown, french;
    };
    const Case cases[] = {
        {vq::Language::English, 3, "ChatGPT (desktop app)", "ChatGPT (application de bureau)"},
        {vq::Language::German, 10, "Anderer MCP-Client", "Autre client MCP"},
        {vq::Language::Italian, 10, "Altro client MCP", "Autre client MCP"},
        {vq::Language::Portuguese, 0, "Claude Desktop", ""},
        {vq::Language::Portuguese, 3, "ChatGPT (aplicação de ambiente de trabalho)", "ChatGPT (application de bureau)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const vq::LanguageOverride shown{c.language};
        vq::mcp_window_state().selected_client = c.client;
        vq::test::HeadlessUi ui;
        ui.idle([this] { vq::mcp_window_ui(app); });
        std::size_t named = 0;
        for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
            if (text.text == c.shown) ++named;
            if (!c.french.empty()) {
                EXPECT_EQ(text.text.find(c.french), std::string::npos) << text.text;
            }
        }
        EXPECT_EQ(named, 2u) << "in the list and as the heading";
    }
    vq::mcp_window_state().selected_client = 0;
}

// A client's configuration is shown without the token, in a field as tall
// as its lines; "Copier" puts it on the clipboard with the token and says so.
TEST_F(WelcomeChoices, McpClientConfigurationHidesTheTokenAndCopiesIt) {
    const vq::LanguageOverride french{vq::Language::French};
    app.mcp.token = std::string(64, 'c');
    for (const std::size_t client : {std::size_t{0}, std::size_t{10}}) {
        SCOPED_TRACE(client);
        vq::mcp_window_state().selected_client = client;
        vq::test::HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
        ImGui::GetIO().DisplaySize = ImVec2(1000, 1400);
        const auto body = [this] { vq::mcp_window_ui(app); };
        ui.idle(body);
        std::optional<ImVec2> copy;
        std::string shown;
        for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
            EXPECT_EQ(text.text.find(app.mcp.token), std::string::npos) << text.text;
            if (text.text == "Copier") copy = ImVec2((text.min.x + text.max.x) / 2, (text.min.y + text.max.y) / 2);
            // The configuration's lines all show, the last one too.
            if (text.text.find('{') != std::string::npos || text.text.find('}') != std::string::npos ||
                text.text.find("Bearer") != std::string::npos) {
                EXPECT_FALSE(text.cut_vertically) << text.text;
            }
            shown += text.text + "\n";
        }
        if (client == 10) {
            EXPECT_NE(shown.find("Bearer <jeton>"), std::string::npos) << shown;
        }
        ASSERT_TRUE(copy) << shown;
        app.notices.clear();
        ui.click(*copy, body);
        const std::string copied = ImGui::GetClipboardText();
        EXPECT_FALSE(copied.empty());
        EXPECT_EQ(vq::shown_client_snippet(copied, app.mcp.token).find(app.mcp.token), std::string::npos);
        if (client == 10) {
            EXPECT_NE(copied.find(app.mcp.token), std::string::npos);
        }
        ASSERT_FALSE(app.notices.empty());
        EXPECT_EQ(app.notices.back().text, "Configuration copiée dans le presse-papiers.");
    }
    vq::mcp_window_state().selected_client = 0;
}

// In the assistant window of the main window at 960 × 600 (525 points wide
// in its central area), in every language, the configuration of a client is
// read to the end of a long path of the bridge: beside the client list (the
// widest in Portuguese) the block scrolls sideways, within the window.
TEST_F(WelcomeChoices, TheMcpConfigurationShowsTheBridgesPathToItsEnd) {
    const std::filesystem::path folder = scratch.path() / "Applications" / "Corvalinde 2.4 (atelier)" / "bin";
    std::filesystem::create_directories(folder);
    const std::filesystem::path bridge = folder / "corvalinde-mcp";
    std::ofstream(bridge) << "#!/bin/sh\n";
    std::filesystem::permissions(bridge, std::filesystem::perms::owner_all);
    environment.set("PATH", folder.string());
    ASSERT_EQ(vq::mcp::bridge_program_path(), bridge);
    const std::string path_end = vq::test::without_spaces("(atelier)/bin/corvalinde-mcp");
    constexpr float width = 525;
    for (const vq::Language language : {vq::Language::French, vq::Language::English, vq::Language::Spanish,
                                        vq::Language::German, vq::Language::Italian, vq::Language::Portuguese}) {
        // Claude Desktop's JSON entry, ChatGPT's "Commande : …" line.
        for (const std::size_t client : {std::size_t{0}, std::size_t{3}}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(language)) + ", client " + std::to_string(client));
            const vq::LanguageOverride shown{language};
            vq::mcp_window_state().selected_client = client;
            vq::test::HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
            ImGui::GetIO().DisplaySize = ImVec2(1000, 2000);
            const auto body = [this] { mcp_window_frame(width); };
            ui.idle(body, 3);
            // What scrolls goes to its end: sideways to the lines' ends, down
            // to the configuration below the client's description.
            for (ImGuiWindow* window : GImGui->Windows) {
                if (!std::string_view(window->Name).starts_with("serveur/")) continue;
                ImGui::SetScrollX(window, window->ScrollMax.x);
                ImGui::SetScrollY(window, window->ScrollMax.y);
            }
            ui.idle(body, 2);
            std::size_t ends = 0;
            for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
                const std::string read = vq::test::without_spaces(text.text);
                if (read.find(path_end) == std::string::npos) continue;
                ++ends;
                EXPECT_TRUE(read.ends_with(path_end) || read.ends_with(path_end + "\"")) << text.text;
                EXPECT_LE(text.max.x, width) << text.text;
                EXPECT_FALSE(text.cut_vertically) << text.text;
            }
            EXPECT_EQ(ends, 1u) << "the line naming the bridge, to its end";
        }
    }
    vq::mcp_window_state().selected_client = 0;
}

// A long line of the journal (a refused call and its reasons) wraps at the
// window's edge, read whole.
TEST_F(WelcomeChoices, ALongLineOfTheMcpJournalWrapsAtTheWindowsEdge) {
    const vq::LanguageOverride french{vq::Language::French};
    std::string line = "✖ render_photo : [-32602]";
    for (int i = 0; i < 6; ++i) line += " « width » : Taille de l'image : 99 999 px refusée (64 à 3 840 px) ;";
    vq::mcp::push_mcp_log(app.mcp, line);
    vq::test::HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
    constexpr float width = 760;
    ImGui::GetIO().DisplaySize = ImVec2(1000, 2000);
    const auto body = [this] { mcp_window_frame(width); };
    ui.idle(body, 3);
    const std::vector<vq::DrawnText> texts = vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts);
    const std::string wanted = vq::test::without_spaces(line);
    const auto first =
        std::ranges::find_if(texts, [](const vq::DrawnText& text) { return text.text.starts_with("✖ render_photo"); });
    ASSERT_NE(first, texts.end());
    std::string shown;
    for (auto drawn = first; drawn != texts.end() && shown.size() < wanted.size(); ++drawn) {
        EXPECT_FALSE(drawn->cut_sideways) << drawn->text;
        shown += vq::test::without_spaces(drawn->text);
    }
    EXPECT_EQ(shown, wanted);
}

TEST_F(WelcomeChoices, McpQuestionsActOnlyWhenConfirmed) {
    app.mcp.token = "ancien-jeton-0123456789";
    app.mcp.enabled = true;
    vq::McpWindowState state;
    vq::confirm_mcp_question(app, state);  // nothing asked: nothing done
    EXPECT_TRUE(app.mcp.enabled);

    state.pending_confirmation = vq::McpConfirmation::RegenerateToken;
    vq::confirm_mcp_question(app, state);
    EXPECT_NE(app.mcp.token, "ancien-jeton-0123456789");
    EXPECT_FALSE(state.pending_confirmation);
    ASSERT_FALSE(app.mcp.log.empty());
    EXPECT_EQ(app.mcp.log.back(), "Jeton régénéré : reconfigurez les assistants.");

    // Disabling a stopped server still writes the choice.
    state.pending_confirmation = vq::McpConfirmation::DisableServer;
    vq::confirm_mcp_question(app, state);
    EXPECT_FALSE(app.mcp.enabled);
    std::ifstream file(scratch.path() / "appdata" / "Corvalinde" / "mcp.json");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"enabled\": false"), std::string::npos) << text;
    EXPECT_NE(text.find(app.mcp.token), std::string::npos);
}

}  // namespace welcome_screen_test
