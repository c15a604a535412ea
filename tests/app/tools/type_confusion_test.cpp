#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/tools/tool_fixture.h"

// Every argument of the cabinet, panel, view and project-file tools replaced
// in turn by a value of each JSON type: the call answers (a result or a
// refusal, never the exception wall's text), and a refused call leaves the
// project and its history exactly as they were.
#include <map>
#include <set>
#include <string>
#include <vector>
#include "app/tools/assistant_edit_fixture.h"
#include "app/tools/tool_list.h"
#include "platform/dialogs.h"
// Every argument of every tool, replaced by a value of each JSON type: the
// program must answer each call with a result or an argument error, never
// let a reading fault out of a handler.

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
// A value of each JSON type.
const std::vector<json>& every_kind() {
    static const std::vector<json> values = {nullptr, true, 7, -2.5, "x", json::array({1}), json{{"k", 1}}};
    return values;
}
// What each call starts from: the least a tool needs to get past its first
// checks, kept small where the work would be long.
json base_arguments(const std::string& tool) {
    if (tool == "render_photo") return {{"width", 64}, {"height", 64}, {"samples", 1}};
    return json::object();
}
// The tools routed before their definitions are listed, with their
// arguments: swept all the same.
const std::map<std::string, std::vector<std::string>>& unlisted_tools() {
    static const std::map<std::string, std::vector<std::string>> tools = {
        {"apply_material", {"material", "role", "cabinet_id", "match_edges"}},
        {"apply_finish", {"cabinet_ids", "body_material", "front_material", "edges"}},
        {"update_material", {"name", "category", "thickness", "price_per_m2", "color", "finish", "grain", "note",
                             "favorite", "new_name"}},
        {"show_in_app", {"tab", "cabinet_id", "panel_id", "appliance_id", "window", "frame"}},
        {"list_decor", {}},
        {"pick_decor_file", {}},
        {"add_decor", {"x", "y", "z", "rotation_y_deg", "height", "model", "file", "file_token", "unit", "z_up", "name"}},
        {"update_decor", {"id", "x", "y", "z", "rotation_y_deg", "height", "scale", "name", "hidden"}},
        {"delete_decor", {"id"}},
        {"render_photo", {"width", "height", "samples", "lighting", "sun_azimuth_deg", "sun_elevation_deg", "view",
                          "cabinet_ids"}},
        {"search_catalogue", {"region", "query", "category", "kind", "max"}},
        {"add_from_catalogue", {"names", "region"}},
        {"set_currency", {"currency", "rate", "convert", "rate_date"}},
        {"switch_market", {"region", "rate", "catalogue_prices"}},
        {"replace_with_market_equivalents", {"preview", "only", "force"}},
        {"export_library", {"file", "format", "include_hardware"}},
        {"import_library", {"file", "mode", "rate", "include_hardware"}},
        {"get_rules", {"group"}},
        {"set_rules", {"values", "reset", "import_json"}},
        {"get_checks", {"level"}},
        {"fix_check", {"id", "fix"}},
        {"set_clearances", {"cabinet_ids", "doors", "door_leaves", "drawers", "shelves"}},
        {"generate_plinths", {"cabinet_ids", "height", "setback", "thickness", "material"}},
        {"set_drawer_heights", {"cabinet_id", "heights", "preset"}},
    return tools;
}
class TypeConfusion : public vq::test::AssistantEdit {
protected:
    void SetUp() override {
        AssistantEdit::SetUp();
        vq::set_file_dialog_hook([](vq::FileDialogMode, const vq::FileDialogOptions&) {
            return std::optional<std::filesystem::path>();
        });
    }
    void TearDown() override {
        vq::set_file_dialog_hook({});
        AssistantEdit::TearDown();
    }
    // Calls the tool once with the property set to each kind of value.
    void sweep(const std::string& tool, const std::string& property) {
        for (const json& value : every_kind()) {
            json arguments = base_arguments(tool);
            arguments[property] = value;
            expect_an_answer(tool, arguments);
    }
    // A success, or a failure that is the tool's own text or the argument
    // error: never the text of a JSON reading fault caught by the dispatcher.
    void expect_an_answer(const std::string& tool, const json& arguments) {
        const vq::mcp::ToolResult result = call(tool, arguments);
        ASSERT_NE(result.kind, vq::mcp::ToolResult::Kind::NotMine) << tool;
        if (!result.ok()) {
            EXPECT_EQ(result.failure.find("json.exception"), std::string::npos)
                << tool << " " << arguments << " let a reading fault out: " << result.failure;
    }
};
TEST_F(TypeConfusion, EveryToolAnswersEveryWrongKindOfArgument) {
    const json tools = vq::mcp::tools_list();
    ASSERT_FALSE(tools.empty());
    std::set<std::string> listed;
    for (const json& tool : tools) {
        const std::string name = tool["name"];
        listed.insert(name);
        for (const auto& [property, schema] : tool["inputSchema"]["properties"].items()) {
            SCOPED_TRACE(name + "." + property);
            sweep(name, property);
        // The arguments as a whole of another kind than an object.
        for (const json& value : every_kind()) {
            if (!value.is_object()) expect_an_answer(name, value);
    }
    for (const auto& [name, properties] : unlisted_tools()) {
        if (listed.contains(name)) continue;
        for (const std::string& property : properties) {
            SCOPED_TRACE(name + "." + property);
            sweep(name, property);
        }
    }
}

}  // namespace type_confusion_test
