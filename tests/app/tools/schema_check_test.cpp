/*
 * These tests pin how tool arguments are checked against a JSON schema and how the schemas are
 * looked up by tool name. A check returns either no message, when the arguments pass, or one
 * sentence naming the path to the mismatch. The wording follows the language in force, so each
 * message test holds a language override for its whole body.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/tools/schema_check.h"
#include "format/language.h"

namespace schema_check_test {

using nlohmann::json;

// The `required`, `enum` and `additionalProperties` entries are here to be ignored: the cases
// expect a missing `count`, a `side` of "middle" and an unlisted argument to pass.
const json schema = {
    {"type", "object"},
    {"properties",
     {{"count", {{"type", "integer"}}},
      {"price", {{"type", "number"}}},
      {"name", {{"type", {"string", "null"}}}},
      {"label", {{"type", {"string", "object"}}}},
      {"side", {{"type", "string"}, {"enum", {"left", "right", 3}}}},
      {"flag", {{"type", "boolean"}}},
      {"cabinet_ids", {{"type", "array"}, {"items", {{"type", "integer"}}}}},
      {"zones", {{"type", "array"}, {"items", {{"type", "object"}, {"properties", {{"width", {{"type", "number"}}}}}}}}},
      {"a", {{"type", "string"}}},
      {"b", {{"type", "string"}}}}},
    {"required", {"count"}},
    {"additionalProperties", false}};

TEST(SchemaCheck, ChecksTheJsonTypesOfTheArgumentsAndNothingElse) {
    const vq::LanguageOverride french(vq::Language::French);
    // No message means the arguments pass; otherwise the text must match exactly, path included.
    struct Case {
        json arguments;
        std::optional<std::string> message;
    };
    // Paths are built while descending: the third zone holds an object as its width, hence
    // `zones[2].width`. With both `a` and `b` wrong only `a` is reported, though `b` is written
    // first, because a json object keeps its keys sorted.
    const Case cases[] = {
        {json::object(), std::nullopt},                                  // a required argument missing passes
        {{{"unknown", true}}, std::nullopt},                             // so does one the schema does not list
        {{{"price", "12"}}, std::nullopt},                               // a number in quotes: the bounds decide
        {{{"side", "middle"}}, std::nullopt},                            // a value outside the enum: the tool decides
        {{{"name", {1, 2}}}, std::nullopt},                              // "null" is none of the scalar types
        {{{"name", false}}, std::nullopt},                               // nor of the types a boolean fails
        {{{"count", nullptr}, {"flag", nullptr}}, std::nullopt},         // null always passes
        {{{"count", true}}, "« count » : booléen true reçu, nombre entier attendu."},
        {{{"flag", {{"x", 1}}}}, "« flag » : objet reçu, booléen (true ou false) attendu."},
        {{{"price", {1}}}, "« price » : liste reçu, nombre attendu."},
        {{{"label", false}}, "« label » : booléen false reçu, texte ou objet attendu."},
        {{{"side", true}}, "« side » : booléen true reçu, texte attendu. Valeurs possibles : left, right, 3."},
        {{{"cabinet_ids", {1, true}}}, "« cabinet_ids[1] » : booléen true reçu, nombre entier attendu."},
        {{{"zones", {{{"width", 1}}, {{"width", 2}}, {{"width", {{"x", 0}}}}}}},
         "« zones[2].width » : objet reçu, nombre attendu."},
        {{{"b", true}, {"a", false}}, "« a » : booléen false reçu, texte attendu."},
        {{{"cabinet_ids", {{"x", 1}}}}, std::nullopt},  // an object passes a declared array
    };
    for (const Case& c : cases) EXPECT_EQ(vq::mcp::check_against_schema("", schema, c.arguments), c.message) << c.arguments;
}

// The language changes the quotation marks and the type names as well as the sentence.
TEST(SchemaCheck, MessagesFollowTheCallsLanguage) {
    const vq::LanguageOverride english(vq::Language::English);
    EXPECT_EQ(vq::mcp::check_against_schema("", schema, {{"count", true}}),
              "“count”: boolean true received, integer expected.");
}

TEST(SchemaCheck, TheIndexHoldsEveryListedToolAndNoOther) {
    // The lookup gives a pointer, null for a name it lacks, and the name is case-sensitive: "undo"
    // is found, "Undo" is not.
    const json* undo = vq::mcp::tool_input_schemas("undo");
    ASSERT_NE(undo, nullptr);
    EXPECT_TRUE((*undo)["properties"].contains("lang"));
    EXPECT_EQ(vq::mcp::tool_input_schemas("Undo"), nullptr);
    EXPECT_EQ(vq::mcp::tool_input_schemas("set_region"), nullptr);
}

}  // namespace schema_check_test
