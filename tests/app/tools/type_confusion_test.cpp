#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/tools/tool_fixture.h"

// Every argument of the cabinet, panel, view and project-file tools replaced
// in turn by a value of each JSON type: the call answers (a result or a
// refusal, never the exception wall's text), and a refused call leaves the
// project and its history exactly as they were.

namespace type_confusion_test {

using nlohmann::json;

class TypeConfusion : public vq::test::ToolTest {};

TEST_F(TypeConfusion, EveryArgumentOfEveryTypeIsAnsweredAndARefusalChangesNothing) {
    const std::string board = app.project.library.panels.front().name;
    ASSERT_TRUE(call("create_cabinet", {{"template", "base_drawers"}, {"x", 0}, {"z", 0}}).ok());
    ASSERT_TRUE(call("add_simple_panel", {{"length", 800}, {"width", 400}}).ok());
    const std::uint32_t panel = app.project.panels.back().id;
    const json description = json::parse(call("get_cabinet", {{"id", 1}, {"include_json", true}}).contents[0].text)["cabinet_json"];

    const std::vector<std::pair<std::string, json>> calls = {
        {"create_cabinet",
         {{"template", "base_doors"}, {"width", 600}, {"name", "A"}, {"x", 0}, {"z", 900}, {"auto_place", true},
          {"wall_index", 0}, {"after_cabinet_id", 1}, {"wall_unit_elevation", 1450}, {"body_material", board},
          {"columns", 1}, {"compartments", json::array()}}},
        {"update_cabinet", {{"id", 1}, {"width", 650}, {"name", "B"}, {"reserve_front", true}}},
        {"get_cabinet", {{"id", 1}, {"include_json", true}}},
        {"set_cabinet_json", {{"id", 1}, {"cabinet", description}}},
        {"delete_cabinet", {{"id", 999}}},
        {"list_templates", json::object()},
        {"get_project", json::object()},
        {"render_view",
         {{"width", 200}, {"height", 200}, {"view", "front"}, {"cabinet_ids", {1}}, {"cabinet_id", 1},
          {"explode", 0}, {"transparent_fronts", true}}},
        {"open_project", {{"path", "Absent"}, {"discard_changes", false}, {"accept_corrections", false}}},
        {"save_project", {{"path", "Essai"}, {"overwrite", true}}},
        {"add_simple_panel",
         {{"length", 500}, {"width", 300}, {"material", board}, {"thickness", 19}, {"orientation", "front_y"},
          {"name", "P"}, {"x", 0}, {"y", 0}, {"z", 0}, {"structure", "Solid"}, {"shape", "Rect"}}},
        {"delete_simple_panel", {{"id", 999}}},
        {"update_simple_panel",
         {{"id", panel}, {"name", "Q"}, {"material", board}, {"length", 700}, {"width", 350}, {"thickness", 19},
          {"orientation", "side_y"}, {"x", 10}, {"y", 0}, {"z", 0}, {"edges", {{"all", nullptr}}}}},
        {"set_panel_shape",
         {{"id", panel}, {"rectangle", false}, {"corners", {json::object(), json::object(), json::object(), json::object()}},
          {"notches", json::array()}, {"cutouts", json::array()}}},
        {"list_recent_projects", json::object()},
    };
    const json values[] = {nullptr, true, 3, -1, 2.5, "texte", json::array({1}), json{{"a", 1}}};
    for (const auto& [tool, arguments] : calls) {
        ASSERT_NE(call(tool, arguments).kind, vq::mcp::ToolResult::Kind::NotMine) << tool;
        std::vector<json> variants = {json::array({1}), json("texte"), json(nullptr)};  // not an object at all
        for (const auto& [key, original] : arguments.items()) {
            for (const json& value : values) {
                json changed = arguments;
                changed[key] = value;
                variants.push_back(std::move(changed));
            }
        }
        for (const json& variant : variants) {
            SCOPED_TRACE(tool + " " + variant.dump().substr(0, 160));
            const vq::Project before = app.project;
            const std::size_t steps = app.history.undo_steps().size();
            const vq::mcp::ToolResult result = call(tool, variant);
            ASSERT_NE(result.kind, vq::mcp::ToolResult::Kind::NotMine);
            if (result.ok()) continue;
            EXPECT_EQ(result.failure.find("json.exception"), std::string::npos) << result.failure;
            EXPECT_TRUE(vq::eq_project(app.project, before)) << result.failure;
            EXPECT_EQ(app.history.undo_steps().size(), steps) << result.failure;
        }
    }
}

}  // namespace type_confusion_test
