/*
 * Runs vq::apply_env_automation on variables taken from a map and checks the app state, the text
 * printed and the image files written. The variables under test reach it through a lookup
 * callback; only LOCALAPPDATA and VQ_RT_CPU are set through the scoped environment. The app keeps
 * its state from one apply to the next within a test, and several tests rely on that to tell a
 * value that is ignored from one that resets something. The two number parsers are tested apart,
 * without the fixture.
 */
#include "app/frame/env_automation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "app/session/project_files.h"
#include "app/state/app.h"
#include "app/state/photo_scene.h"
#include "examples/demo_kitchens.h"
#include "raytrace/image/render_png.h"
#include "raytrace/photo/photo_render.h"
#include "platform/test_environment.h"

namespace env_automation_test {

using vq::test::ScopedEnvironment;
using vq::test::ScratchFolder;

// The demo kitchen open in a scratch application folder, and the variables
// a test sets.
class Automation : public ::testing::Test {
protected:
    // The application folder is redirected before the project is opened, so that whatever is
    // stored under it from then on goes to the scratch folder.
    void SetUp() override {
        environment.set("LOCALAPPDATA", scratch.path().string());
        vq::replace_open_project(app, vq::demo_kitchen(), std::nullopt, "Prêt.");
    }
    // The result is empty when the program should go on, and an exit code once a render was
    // requested. A name missing from the map reads as unset, which differs from a variable set to
    // an empty text.
    std::optional<int> apply(std::map<std::string, std::string> values) {
        return vq::apply_env_automation(
            app,
            [values](const char* name) -> std::optional<std::string> {
                const auto found = values.find(name);
                if (found == values.end()) return std::nullopt;
                return found->second;
            },
            out);
    }
    // The pointer leads into the project's own vector, so look the cabinet up again after anything
    // that may change the cabinets. Null when no cabinet has the id.
    const vq::Cabinet* cabinet(std::uint32_t id) const {
        for (const vq::Cabinet& c : app.project.cabinets) {
            if (c.id == id) return &c;
        }
        return nullptr;
    }
    // The order of declaration matters: members are destroyed in reverse, so the app goes first,
    // then the environment, and the scratch folder last.
    ScratchFolder scratch{"automation"};
    ScopedEnvironment environment;
    vq::App app;
    std::ostringstream out;
};

TEST(EnvironmentNumbers, AreReadAsScriptsWriteThem) {
    // 4294967295 is the largest 32-bit value; one more is refused, not wrapped to 0. A leading
    // plus is accepted, but a plus alone, a minus, spaces and exponents are not.
    const struct {
        const char* text;
        std::optional<std::uint32_t> whole;
    } wholes[] = {{"3", 3},         {"+7", 7},       {"4294967295", 4294967295u}, {"4294967296", std::nullopt},
                  {"-1", std::nullopt}, {" 3", std::nullopt}, {"3 ", std::nullopt},   {"", std::nullopt},
                  {"+", std::nullopt},  {"1e3", std::nullopt}};
    for (const auto& c : wholes) EXPECT_EQ(vq::parse_whole_number(c.text), c.whole) << c.text;

    EXPECT_EQ(vq::parse_decimal("1.5"), 1.5);
    EXPECT_EQ(vq::parse_decimal("+2e3"), 2000.0);
    EXPECT_EQ(vq::parse_decimal("-0.25"), -0.25);
    // Unlike the whole numbers, a decimal too large to hold is accepted and becomes infinity. NaN
    // needs isnan because it compares unequal even to itself.
    EXPECT_TRUE(std::isinf(*vq::parse_decimal("inf")));
    EXPECT_TRUE(std::isnan(*vq::parse_decimal("NaN")));
    EXPECT_TRUE(std::isinf(*vq::parse_decimal("1e999")));
    // A decimal comma is refused, and so is a second sign after the accepted plus.
    for (const char* refused : {"", "1,5", " 1", "1 ", "abc", "+-1", "0x10"}) {
        EXPECT_FALSE(vq::parse_decimal(refused)) << refused;
    }
}

TEST_F(Automation, ThemeLevelAndCentralViewFollowTheirExactNames) {
    // The rows run on one app, so their order counts: the second expects Dark after the first has
    // set Light, which shows that an unknown theme name falls back to dark and does not keep the
    // previous theme.
    const struct {
        std::map<std::string, std::string> values;
        vq::Theme theme;
        vq::CentralTab tab;
    } cases[] = {
        {{{"VQ_THEME", "light"}, {"VQ_TAB", "dessus"}}, vq::Theme::Light, vq::CentralTab::Top},
        {{{"VQ_THEME", "Light"}, {"VQ_TAB", "3d"}}, vq::Theme::Dark, vq::CentralTab::View3D},
        {{{"VQ_THEME", "dark"}, {"VQ_TAB", "docs"}}, vq::Theme::Dark, vq::CentralTab::Documents},
        {{{"VQ_THEME", ""}, {"VQ_TAB", "coupe"}}, vq::Theme::Dark, vq::CentralTab::Nesting},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(apply(c.values), std::nullopt);
        EXPECT_EQ(app.settings.theme, c.theme) << c.values.at("VQ_THEME");
        EXPECT_EQ(app.forced_theme, c.theme);
        EXPECT_EQ(app.central_tab, c.tab) << c.values.at("VQ_TAB");
    }
    // The level behaves otherwise than the theme: an unknown name leaves the current one in place.
    app.settings.niveau = vq::UserLevel::Amateur;
    apply({{"VQ_NIVEAU", "Pro"}});
    EXPECT_EQ(app.settings.niveau, vq::UserLevel::Amateur);
    apply({{"VQ_NIVEAU", "pro"}});
    EXPECT_EQ(app.settings.niveau, vq::UserLevel::Pro);
}

TEST_F(Automation, EachWindowNameOpensItsWindow) {
    const struct {
        const char* name;
        // A pointer to member lets the one loop below read a different flag of the app for each
        // name.
        bool vq::App::*flag;
    } windows[] = {
        {"ia", &vq::App::show_assistant_window},   {"piece", &vq::App::room_window_open},
        {"suivi", &vq::App::show_tracking},         {"rendu", &vq::App::render_requested},
        {"regles", &vq::App::show_rules_window},    {"chutes", &vq::App::show_offcut_stock},
        {"accueil", &vq::App::show_welcome},        {"imprimer", &vq::App::print_window_open},
        {"a_propos", &vq::App::show_about_window},  {"materiaux", &vq::App::materials_window_open},
        {"finitions", &vq::App::finishes_window_open}, {"problemes", &vq::App::show_problems_window},
        {"raccourcis", &vq::App::show_shortcuts_window}, {"association", &vq::App::propose_file_association},
        {"guide", &vq::App::guide_open},
    };
    for (const auto& window : windows) {
        // A new app for each name, so that a window opened by an earlier row cannot make a later
        // one pass. The apply helper is not used because it acts on the fixture's app.
        vq::App fresh;
        EXPECT_FALSE(fresh.*window.flag) << window.name;
        vq::apply_env_automation(
            fresh, [&](const char* name) -> std::optional<std::string> {
                // The string_view makes this a comparison of characters; two const char pointers
                // would compare addresses.
                if (std::string_view(name) == "VQ_WINDOW") return window.name;
                return std::nullopt;
            },
            out);
        EXPECT_TRUE(fresh.*window.flag) << window.name;
    }
    apply({{"VQ_WINDOW", "inconnue"}});
    EXPECT_FALSE(app.show_about_window || app.materials_window_open || app.guide_open || app.show_welcome);
}

TEST_F(Automation, TheGuideChapterIsTakenOnlyWhenItExists) {
    apply({{"VQ_WINDOW", "guide"}, {"VQ_GUIDE", "3"}});
    // The chapter list is read only after the guide was opened, and must reach index 3 for the
    // next check to mean anything.
    ASSERT_GT(app.guide.chapters.size(), 3u);
    EXPECT_EQ(app.guide.current, 3u);
    EXPECT_TRUE(app.guide.scroll_to_top);
    // The size is one past the last index, so the number is readable but names no chapter and the
    // guide stays at 3.
    apply({{"VQ_WINDOW", "guide"}, {"VQ_GUIDE", std::to_string(app.guide.chapters.size())}});
    EXPECT_EQ(app.guide.current, 3u);
    // A text that is not a number sends the guide back to its first chapter, whereas the number
    // out of range above changed nothing.
    apply({{"VQ_WINDOW", "guide"}, {"VQ_GUIDE", "trois"}});
    EXPECT_EQ(app.guide.current, 0u);
}

TEST_F(Automation, SelectionVariablesBuildOnEachOther) {
    ASSERT_NE(cabinet(3), nullptr);
    apply({{"VQ_CAB", "3"}, {"VQ_PANEL", "o"}, {"VQ_ZONE", "1"}});
    EXPECT_EQ(app.selection, 3u);
    EXPECT_EQ(app.selected_zone, 1u);
    // Asserted, not just expected, since the next line dereferences begin(). The "3/" prefix shows
    // that the part was looked for in the cabinet chosen by the same call.
    ASSERT_EQ(app.selected_parts.size(), 1u);
    EXPECT_TRUE(app.selected_parts.begin()->starts_with("3/")) << *app.selected_parts.begin();

    // The appliance takes the place of the cabinet, so no part is added.
    app.selected_parts.clear();
    // "x" designates no appliance, yet the variable's presence is enough to drop the cabinet's
    // selection.
    apply({{"VQ_CAB", "3"}, {"VQ_APPL", "x"}, {"VQ_PANEL", "o"}});
    EXPECT_EQ(app.selected_appliance, std::nullopt);
    EXPECT_EQ(app.selection, std::nullopt);
    EXPECT_TRUE(app.selected_parts.empty());
}

TEST_F(Automation, ZoomLooksAtTheSelectedCabinetAndLetsItGo) {
    const vq::Cabinet& three = *cabinet(3);
    app.camera.distance = 4000;
    // The factor multiplies the distance, 4000 × 0.5 = 2000, and the target becomes the middle of
    // the cabinet's width and height, counted from its position. The selection serves only to find
    // that target and is empty afterwards.
    apply({{"VQ_CAB", "3"}, {"VQ_ZOOM", "0.5"}, {"VQ_VIEW", "face"}});
    EXPECT_EQ(app.selection, std::nullopt);
    EXPECT_FLOAT_EQ(app.camera.distance, 2000);
    EXPECT_FLOAT_EQ(app.camera.target.x, static_cast<float>(three.placement.position.x + three.width / 2));
    EXPECT_FLOAT_EQ(app.camera.target.y, static_cast<float>(three.placement.position.y + three.height / 2));
    EXPECT_FLOAT_EQ(app.camera.pitch, 0);
    const vq::Vec3f target = app.camera.target;
    // An unreadable factor leaves both the distance and the target as they were.
    apply({{"VQ_ZOOM", "deux"}});
    EXPECT_FLOAT_EQ(app.camera.distance, 2000);
    EXPECT_EQ(app.camera.target.x, target.x);
}

TEST_F(Automation, MoveShiftsCabinetThreeTwiceAroundTheWorktops) {
    // Copied as a number, because the cabinet itself is about to move.
    const double x = cabinet(3)->placement.position.x;
    // An empty value is enough to trigger the move. The two shifts add up to 600 once the edit is
    // committed.
    apply({{"VQ_MOVE", ""}});
    commit_edit(app);
    EXPECT_DOUBLE_EQ(cabinet(3)->placement.position.x, x + 600);

    // Without a cabinet 3 the worktops are still generated.
    vq::Project project = vq::demo_kitchen();
    std::erase_if(project.cabinets, [](const vq::Cabinet& c) { return c.id == 3; });
    // With all panels removed first, the ones found at the end can only come from the automation.
    std::erase_if(project.panels, [](const auto&) { return true; });
    vq::replace_open_project(app, project, std::nullopt, "Prêt.");
    apply({{"VQ_MOVE", "1"}});
    EXPECT_FALSE(app.project.panels.empty());
}

TEST_F(Automation, TheRenderWritesItsImageAndLineAndSkipsTheRest) {
    environment.set("VQ_RT_CPU", "1");
    const std::filesystem::path target = scratch.path() / "rendu.jpg";
    // The cabinet and explode variables are given to show that a render request ends the work
    // before they are applied: the selection stays empty and explode stays 0.
    const auto code = apply(
        {{"VQ_RENDER_OUT", target.string()}, {"VQ_RENDER_SPP", "1"}, {"VQ_CAB", "3"}, {"VQ_EXPLODE", "2"}});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(app.selection, std::nullopt);
    EXPECT_EQ(app.view.explode, 0);
    const std::string line = out.str();
    // Only the fixed pieces of the line are compared, as the time taken differs from run to run.
    EXPECT_NE(line.find(" — "), std::string::npos) << line;
    EXPECT_NE(line.find(" triangles, 1 passes en "), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with(" s\n")) << line;
    std::ifstream in(target, std::ios::binary);
    // FF D8 FF opens a JPEG file, so the target's extension decided the format. The zeros make a
    // missing or shorter file fail the comparison.
    char magic[3] = {};
    in.read(magic, 3);
    EXPECT_EQ(std::string(magic, 3), "\xFF\xD8\xFF");
}

// The scripted evening photo is lit as the render window lights it, so the
// same request rendered here gives the same PNG bytes.
TEST_F(Automation, TheEveningRenderHasTheCeilingLightOfTheRenderWindow) {
    environment.set("VQ_RT_CPU", "1");
    const std::filesystem::path target = scratch.path() / "soir.png";
    ASSERT_EQ(apply({{"VQ_RENDER_OUT", target.string()}, {"VQ_RENDER_SPP", "1"}, {"VQ_RENDER_LIGHT", "soir"}}), 0);
    // The exit code is 0 even for a failed render, so the printed line has to be checked as well.
    ASSERT_FALSE(out.str().starts_with("échec du rendu : ")) << out.str();

    // Every value here has to equal what the scripted render uses, since a different size, sky,
    // sun or exposure would change the bytes. The single pass matches VQ_RENDER_SPP above.
    const vq::RenderRequest request{.lights = vq::evening_lights(app),
                                    .background_top = {0.93f, 0.94f, 0.96f},
                                    .background_bottom = {0.80f, 0.81f, 0.84f},
                                    .width = 1280,
                                    .height = 720,
                                    .passes = 1,
                                    .max_bounces = 6,
                                    .sun_azimuth_deg = 210,
                                    .sun_elevation_deg = 35,
                                    .exposure_ev = 0,
                                    .denoise = true,
                                    .ambience = vq::Ambience::Evening};
    const auto expected = vq::photo_render(vq::build_render_scene(app, 80), vq::render_camera(app.camera), request);
    ASSERT_TRUE(expected) << expected.error().text;
    const std::filesystem::path path = scratch.path() / "attendu.png";
    ASSERT_TRUE(vq::write_render_png(expected->image, path));
    // Read in binary mode, since text mode on Windows would alter line-end bytes inside the PNG.
    const auto bytes = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // Compared inside EXPECT_TRUE so that a failure prints the message and not two whole images.
    EXPECT_TRUE(bytes(target) == bytes(path)) << "the evening render is lit otherwise than the render window's";
}

TEST_F(Automation, ARenderThatCannotBeWrittenSaysSo) {
    environment.set("VQ_RT_CPU", "1");
    // The "absent" folder is not created, which makes the write fail. The failure shows in the
    // printed line while the code stays 0.
    const std::filesystem::path target = scratch.path() / "absent" / "rendu.png";
    EXPECT_EQ(apply({{"VQ_RENDER_OUT", target.string()}, {"VQ_RENDER_SPP", "1"}}), 0);
    EXPECT_TRUE(out.str().starts_with("échec du rendu : ")) << out.str();
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(Automation, TestTextureDressesTheCabinetMaterialsOnly) {
    const std::filesystem::path picture = scratch.path() / "motif.png";
    vq::RenderImage image;
    image.width = image.height = 16;
    image.rgba.assign(16 * 16 * 4, 0);
    // Four bytes a pixel, with the first and the last set to 255: an opaque red picture.
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) image.rgba[i] = image.rgba[i + 3] = 255;
    ASSERT_TRUE(vq::write_render_png(image, picture));
    std::set<std::string> used;
    for (const vq::Cabinet& c : app.project.cabinets) used.insert({c.materials.body, c.materials.faces});

    // A copy, so that the comparison below is with the library as it was before the call.
    const auto before = app.project.library.panels;
    apply({{"VQ_TEXFILE", (scratch.path() / "absent.png").string()}});
    EXPECT_EQ(app.project.library.panels, before);

    apply({{"VQ_TEXFILE", picture.string()}});
    std::size_t dressed = 0;
    for (const vq::PanelMaterial& panel : app.project.library.panels) {
        if (!used.contains(panel.name)) continue;
        ASSERT_TRUE(panel.texture) << panel.name;
        ++dressed;
        EXPECT_EQ(panel.texture->name, "test");
        EXPECT_GT(panel.color.r, 0.8f);  // the picture's red
    }
    // Without this, a library in which no panel matched would skip every check in the loop and
    // still pass.
    EXPECT_GT(dressed, 0u);
}

}  // namespace env_automation_test
