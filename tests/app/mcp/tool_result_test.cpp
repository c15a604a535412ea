/*
 * Checks the exact JSON text that tool results carry: members sorted, integers untouched, doubles
 * rounded to two or six decimals depending on their key. Every case passes through one helper, and
 * text is compared rather than parsed numbers, so a change from 600.0 to 600 would fail.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/mcp/tool_result.h"
#include "json/tree_out.h"

namespace tool_result_test {

using nlohmann::json;

std::string result_text(const json& value) {
    const vq::mcp::ToolResult result = vq::mcp::tool_result_json(value);
    EXPECT_EQ(result.kind, vq::mcp::ToolResult::Kind::Success);
    EXPECT_EQ(result.contents.size(), 1u);
    // The EXPECT above does not stop the function, so an empty list must be handled before
    // front().
    return result.contents.empty() ? "" : result.contents.front().text;
}

TEST(ToolResultJson, SortsMembersKeepsIntegersAndRoundsHalvesAwayFromZero) {
    const json value = {{"width", 600.0}, {"count", 3}, {"price", 12.345}};
    EXPECT_EQ(result_text(value), R"({"count":3,"price":12.35,"width":600.0})");
    // The caller's value is not touched.
    EXPECT_EQ(value["price"].get<double>(), 12.345);
}

TEST(ToolResultJson, TheNearestKeyChoosesTwoOrSixDecimals) {
    struct Case {
        json value;
        std::string text;
    };
    // Array elements follow the key of their array, but a nested object's own key takes over:
    // "width" inside "outer_rate" gets two decimals. Case matters, as "Density" shows, and a value
    // with no key gets two. A negative that rounds to zero loses its sign.
    const Case cases[] = {
        {{{"density_kg_m3", 1.2345678}}, R"({"density_kg_m3":1.234568})"},
        {{{"stiffener_factor", 0.1234565}}, R"({"stiffener_factor":0.123457})"},
        {{{"opacity", 0.3333333}}, R"({"opacity":0.333333})"},
        {{{"Density", 1.2345678}}, R"({"Density":1.23})"},
        {{{"scale_steps", {0.1234567, 2.5}}}, R"({"scale_steps":[0.123457,2.5]})"},
        {json::array({0.1234567, 2.5}), "[0.12,2.5]"},
        {{{"outer_rate", {{"width", 1.23456}}}}, R"({"outer_rate":{"width":1.23}})"},
        {{{"x", -0.001}}, R"({"x":0.0})"},
        {{{"x", 0.125}}, R"({"x":0.13})"},
        {{{"x", 1e307}}, R"({"x":0.0})"},
        {{{"id", 18446744073709551615u}, {"n", -7}, {"s", "12.345"}, {"b", true}, {"z", nullptr}},
         R"({"b":true,"id":18446744073709551615,"n":-7,"s":"12.345","z":null})"},
        {json(1.005e-3), "0.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(result_text(c.value), c.text) << c.value.dump();
}

TEST(ToolResultJson, WritesLargeAndSmallDoublesInTheWritersForms) {
    // The key "small_rate" gives six decimals; with two, 0.00001 would become 0.0.
    json value = {{"big", 1e16}, {"small_rate", 0.00001}};
    EXPECT_EQ(result_text(value), R"({"big":1e+16,"small_rate":0.00001})");
}

}  // namespace tool_result_test
