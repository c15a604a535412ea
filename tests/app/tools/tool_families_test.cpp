#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "app/state/app.h"
#include "app/tools/dispatcher.h"
#include "app/tools/schema_check.h"
#include "app/tools/tool_families.h"
#include "app/tools/tool_route.h"
#include "platform/test_environment.h"

namespace tool_families_test {

using nlohmann::json;
using vq::mcp::ToolResult;

// A handler that answers with the arguments it was given, so that a test
// sees which call reached it.
ToolResult echo(vq::App&, json& arguments) { return ToolResult::success({{vq::mcp::ToolContent::text_item(arguments.dump())}}); }

class ToolFamilies : public ::testing::Test {
protected:
    void SetUp() override { environment.set("QD_DOCUMENTS_DIR", scratch.path().string()); }
    vq::test::ScratchFolder scratch{"tool-families"};
    vq::test::ScopedEnvironment environment;
    vq::App app;
};

TEST_F(ToolFamilies, TheFamilyRuleRunsItsHandlersItsAliasesAndRefusesNothingElse) {
    constexpr std::string_view names[] = {"get_room", "list_parts"};
    constexpr vq::mcp::ToolAlias aliases[] = {{"set_room_alias", "get_room"}};
    constexpr vq::mcp::ToolRoute routes[] = {{"get_room", &echo}};
    json arguments = {{"wall", 2}};
    const ToolResult routed = vq::mcp::dispatch_family_tool(names, aliases, routes, app, "get_room", arguments);
    EXPECT_EQ(routed, ToolResult::success({{vq::mcp::ToolContent::text_item(R"({"wall":2})")}}));
    // The alias runs its tool's handler with the same arguments and the same answer.
    EXPECT_EQ(vq::mcp::dispatch_family_tool(names, aliases, routes, app, "set_room_alias", arguments), routed);
    // A listed name without its handler says so rather than passing as unknown.
    EXPECT_EQ(vq::mcp::dispatch_family_tool(names, aliases, routes, app, "list_parts", arguments),
              ToolResult::fail("L'outil « list_parts » n'est pas disponible dans cette version."));
    // Anything else is not the family's: the exact bytes count, and no handler runs.
    for (const std::string_view other : {"Get_room", "get_room ", "get_roo", "get_rooms", "", "routes", "undo"}) {
        EXPECT_EQ(vq::mcp::dispatch_family_tool(names, aliases, routes, app, other, arguments), ToolResult::not_mine())
            << "'" << other << "'";
    }
}

TEST_F(ToolFamilies, EachFamilyClaimsEveryOneOfItsNamesAndNoneOfTheOthers) {
    std::set<std::string_view> seen;
    for (const vq::mcp::ToolFamily& family : vq::mcp::tool_families()) {
        // Every name and alias of the family reaches a handler by the family's rule...
        std::vector<vq::mcp::ToolRoute> everything;
        for (const std::string_view name : family.names) everything.push_back({name, &echo});
        for (const std::string_view name : family.names) {
            json arguments = {{"tool", name}};
            EXPECT_TRUE(vq::mcp::dispatch_family_tool(family.names, family.aliases, everything, app, name, arguments)
                            .ok())
                << name;
            EXPECT_TRUE(seen.insert(name).second) << name << " belongs to two families";
        }
        for (const auto& [alias, tool] : family.aliases) {
            EXPECT_NE(std::ranges::find(family.names, tool), family.names.end()) << alias;
            EXPECT_TRUE(seen.insert(alias).second) << alias;
        }
        // ...and each row of the family's own table names one of its tools.
        for (const vq::mcp::ToolRoute& route : family.routes) {
            if (route.run == nullptr) continue;
            EXPECT_NE(std::ranges::find(family.names, route.name), family.names.end())
                << route.name << " is routed by a family that does not list it";
        }
    }
    // No family answers for another's tools, nor for the general ones.
    for (const vq::mcp::ToolFamily& family : vq::mcp::tool_families()) {
        for (const std::string_view name : seen) {
            if (std::ranges::find(family.names, name) != family.names.end()) continue;
            if (std::ranges::find(family.aliases, name, &vq::mcp::ToolAlias::alias) != family.aliases.end()) continue;
            json arguments = json::object();
            EXPECT_EQ(family.dispatch(app, name, arguments), ToolResult::not_mine()) << name;
        }
        for (const std::string_view general : {"get_folders", "undo", "create_cabinet"}) {
            json arguments = json::object();
            EXPECT_EQ(family.dispatch(app, general, arguments), ToolResult::not_mine()) << general;
        }
    }
}

TEST_F(ToolFamilies, TheUnlistedAliasHasNoSchemaOfItsOwnAndNearMissesAreUnknown) {
    EXPECT_NE(vq::mcp::tool_input_schemas("switch_market"), nullptr);
    EXPECT_EQ(vq::mcp::tool_input_schemas("set_region"), nullptr);
    // The alias is claimed by the library family (so it is never "unknown"),
    // and a text region passes to the handler unchecked by the schema.
    const ToolResult alias = vq::mcp::dispatch_tool_call(app, "set_region", {{"region", " US "}});
    EXPECT_NE(alias.failure, "Outil « set_region » inconnu.");
    EXPECT_FALSE(alias.failure.starts_with("[-32602]")) << alias.failure;

    for (const std::string_view near : {"Get_room", "get_room ", "search_catalogue\t", "set_regio", "offcut_stocks"}) {
        EXPECT_EQ(vq::mcp::dispatch_tool_call(app, near, json::object()),
                  ToolResult::fail("Outil « " + std::string(near) + " » inconnu."));
    }
}

}  // namespace tool_families_test
