#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/tools/tool_list.h"
#include "json/tree_out.h"
#include "platform/folders.h"

namespace tool_list_test {

using nlohmann::json;

TEST(ToolList, EveryDefinitionHasTheObjectFrameAndTheLangProperty) {
    const json list = vq::mcp::tools_list();
    ASSERT_GE(list.size(), 3u);
    std::vector<std::string> names;
    for (const json& definition : list) {
        names.push_back(definition["name"]);
        const json& schema = definition["inputSchema"];
        EXPECT_EQ(schema["type"], "object");
        EXPECT_EQ(schema["additionalProperties"], false);
        EXPECT_TRUE(schema["required"].is_array());
        EXPECT_EQ(schema["properties"]["lang"], vq::mcp::lang_property());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"get_folders", "undo", "redo"}));
    for (const json& definition : list) {
        EXPECT_EQ(definition["inputSchema"]["properties"].size(), 1u) << definition["name"];
        EXPECT_EQ(definition["inputSchema"]["required"], json::array());
    }
    EXPECT_EQ(vq::mcp::lang_property()["enum"], (json{"fr", "en", "es", "de", "it", "pt"}));
}

TEST(ToolList, ADefinitionIsWrittenInKeyOrder) {
    const json definition = vq::mcp::tool_def("t", "d", {{"b", {{"type", "number"}}}}, {"b"});
    EXPECT_EQ(vq::json::compact_json_text(definition),
              R"({"description":"d","inputSchema":{"additionalProperties":false,"properties":{"b":{"type":"number"}},)"
              R"("required":["b"],"type":"object"},"name":"t"})");
}

TEST(ToolList, LangReplacesAnyOtherAndSchemasWithoutPropertiesStayAsTheyAre) {
    json definitions = {
        vq::mcp::tool_def("a", "", {{"lang", {{"type", "integer"}}}}, {}),
        {{"name", "no_schema"}},
        {{"name", "schema_text"}, {"inputSchema", "x"}},
        {{"name", "no_properties"}, {"inputSchema", {{"type", "object"}}}},
    };
    const json untouched(definitions.begin() + 1, definitions.end());
    vq::mcp::put_lang_properties(definitions);
    EXPECT_EQ(definitions[0]["inputSchema"]["properties"]["lang"], vq::mcp::lang_property());
    EXPECT_EQ(json(definitions.begin() + 1, definitions.end()), untouched);
}

TEST(ToolList, SharedSchemaPiecesAreFreshCopies) {
    json first = vq::mcp::cabinet_id_properties();
    first["extra"] = 1;
    EXPECT_EQ(vq::mcp::cabinet_id_properties(),
              (json{{"id", {{"description", "Identifiant du meuble (voir get_project)"}, {"type", "integer"}}}}));
    EXPECT_EQ(vq::json::compact_json_text(vq::mcp::view_point_param()),
              R"({"description":"Point de vue (défaut iso, cadré sur tout le projet) : iso (3d, perspective), front )"
              R"((face), top (dessus), side (côté), left, right, back, ou current (caméra de l'écran). Noms acceptés )"
              R"(aussi en allemand, espagnol, italien et portugais.","type":"string"})");
    EXPECT_EQ(vq::mcp::focus_cabinets_param()["items"], (json{{"type", "integer"}}));
}

}  // namespace tool_list_test
