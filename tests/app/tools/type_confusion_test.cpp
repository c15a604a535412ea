#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <nlohmann/json.hpp>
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
    };
    return tools;
}

class TypeConfusion : public vq::test::AssistantEdit, public ::testing::WithParamInterface<std::string> {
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
            // A null size or sample count asks for the full-size render of
            // a minute's work, which the render tool's own tests cover.
            if (tool == "render_photo" && value.is_null() &&
                (property == "width" || property == "height" || property == "samples")) {
                continue;
            }
            json arguments = base_arguments(tool);
            arguments[property] = value;
            expect_an_answer(tool, arguments);
        }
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
    }
};

// The names of the tools to sweep: every listed tool, then the unlisted ones.
std::vector<std::string> swept_tools() {
    std::vector<std::string> names;
    for (const json& tool : vq::mcp::tools_list()) names.push_back(tool["name"]);
    for (const auto& [name, properties] : unlisted_tools()) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return names;
}

// One test per tool, so that the sweep runs in parallel and each tool's
// share of it shows.
TEST_P(TypeConfusion, AnswersEveryWrongKindOfArgument) {
    const std::string& name = GetParam();
    const json tools = vq::mcp::tools_list();
    for (const json& tool : tools) {
        if (tool["name"] != name) continue;
        for (const auto& [property, schema] : tool["inputSchema"]["properties"].items()) {
            SCOPED_TRACE(name + "." + property);
            sweep(name, property);
        }
        // The arguments as a whole of another kind than an object (taken
        // as no arguments: the render would be full-size, see above).
        if (name == "render_photo") return;
        for (const json& value : every_kind()) {
            if (!value.is_object()) expect_an_answer(name, value);
        }
        return;
    }
    const auto unlisted = unlisted_tools().find(name);
    ASSERT_NE(unlisted, unlisted_tools().end()) << name;
    for (const std::string& property : unlisted->second) {
        SCOPED_TRACE(name + "." + property);
        sweep(name, property);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTool, TypeConfusion, ::testing::ValuesIn(swept_tools()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace type_confusion_test
