/*
 * These tests check that showing something in the app changes only what is displayed: the tab, the
 * selection, the open windows and the camera. The project, its edit counter and the undo history
 * must come out unchanged. The calls in a test share one app, so each starts from the state the
 * previous one left.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/tools/assistant_edit_fixture.h"
#include "app/tools/show_in_app_tool.h"

namespace show_in_app_tool_test {

using nlohmann::json;

class ShowInApp : public vq::test::AssistantEdit {};

TEST_F(ShowInApp, SwitchesTheTabAndSelectsWithoutTouchingTheProject) {
    const vq::Project before = app.project;
    const std::uint64_t counter = app.edit_counter;
    // Any value will do, so that the reset by the call can be seen.
    app.scene_key = 12;
    EXPECT_EQ(reply("show_in_app"), (json{{"selected_cabinet", nullptr}, {"selected_parts", json::array()}, {"tab", "View3D"}}));
    EXPECT_FALSE(app.scene_key) << "the next frame redraws the scene";

    EXPECT_EQ(reply("show_in_app", {{"tab", "sheet"}, {"cabinet_id", 4242}}),
              (json{{"selected_cabinet", 4242}, {"selected_parts", json::array()}, {"tab", "Piece"}}));

    const vq::BuiltPart& part = app.builds.front().parts.back();
    const json shown = reply("show_in_app", {{"cabinet_id", 4242}, {"panel_id", part.id}, {"window", "materials"}});
    EXPECT_EQ(shown["selected_cabinet"], part.cabinet_id) << "the part's cabinet wins";
    EXPECT_EQ(shown["selected_parts"], json::array({part.id}));
    EXPECT_TRUE(app.materials_window_open);
    // Opening a window leaves the others open; only "none" closes them, both at once.
    reply("show_in_app", {{"window", "room"}});
    EXPECT_TRUE(app.room_window_open && app.materials_window_open);
    reply("show_in_app", {{"window", "none"}});
    EXPECT_FALSE(app.room_window_open || app.materials_window_open);

    ASSERT_FALSE(app.project.appliances.empty());
    // `cabinet_id` also takes an appliance's id. The selection then moves to `selected_appliance`,
    // and the reply gives a null cabinet.
    const json appliance = reply("show_in_app", {{"cabinet_id", 1}, {"window", "appliances"}});
    EXPECT_TRUE(appliance["selected_cabinet"].is_null()) << "selecting the appliance clears the cabinet";
    EXPECT_EQ(app.selected_appliance, app.project.appliances.front().id);

    EXPECT_TRUE(vq::eq_project(app.project, before));
    EXPECT_EQ(app.edit_counter, counter);
    EXPECT_EQ(undo_steps(), 0u);
}

TEST_F(ShowInApp, AnUnknownTabOrPartFails) {
    // An unknown tab is refused before anything switches, so the 3D view stays.
    EXPECT_EQ(refusal(&vq::mcp::show_in_app_tool, {{"tab", "3D"}}), "Onglet « 3D » inconnu.");
    EXPECT_EQ(app.central_tab, vq::CentralTab::View3D);
    // A recognisable distance shows whether the camera moved: `frame` false must leave it alone,
    // true must change it.
    app.camera.distance = 1234;
    EXPECT_EQ(refusal("show_in_app", {{"tab", "cutlist"}, {"panel_id", "nulle/part"}, {"frame", false}}),
              "Pièce « nulle/part » introuvable.");
    EXPECT_EQ(app.central_tab, vq::CentralTab::Cutlist) << "the tab switched before the failure stays";
    EXPECT_EQ(app.camera.distance, 1234);
    reply("show_in_app", {{"frame", true}});
    EXPECT_NE(app.camera.distance, 1234) << "framing moves the camera";
}

}  // namespace show_in_app_tool_test
