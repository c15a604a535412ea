// An extension's manifest read from its text, with its commands, parameters,
// decor entries and translations, and the indented list of texts.

#include "model/extension_manifest_json.h"

#include <gtest/gtest.h>

#include <string>

namespace vq {
namespace extension_manifest_json_test {

// Turns either outcome into one string, so accepted and refused texts can share a table: "no
// error" when the manifest reads, otherwise the message with its line and column.
std::string error_of(std::string_view text) {
    const auto read = read_manifest(text);
    return read ? "no error" : json_error_text(read.error());
}

// A manifest given around one command (or one decor entry), as the only element of its list.
std::string with_command(std::string_view command) {
    return R"({"id": "e", "name": "E", "commands": [)" + std::string(command) + "]}";
}
// The text put before the entry is 35 characters long, so the entry's nth character stands at
// column 35 + n. The 30-character array `["Vase", "v.glb", null, false]` is thus refused at its
// closing bracket, column 65. In with_command the prefix is 38 characters. Rewording either prefix
// moves the columns expected below.
std::string with_decor(std::string_view decor) {
    return R"({"id": "e", "name": "E", "decor": [)" + std::string(decor) + "]}";
}

// Objects and arrays are mixed on purpose: the first command is an object whose third parameter is
// an array, the second command is an array. Both forms must fill the same fields.
TEST(ExtensionManifestJson, ReadsAWholeManifestAndItsDefaults) {
    const auto read = read_manifest(R"({
      "id": "etageres", "name": "Étagères", "version": "2.1", "author": "Atelier", "description": "Ajoute",
      "commands": [
        {"id": "remplir", "label": "Remplir", "script": "main.lua", "icon": "📚",
         "params": [{"id": "n", "label": "Nombre", "type": "integer", "default": 3, "min": 1, "max": 20},
                    {"id": "mode", "label": "Mode", "type": "choice", "default": "a", "choices": ["a", "b"],
                     "unit": null},
                    ["p", "P"]]},
        ["vider", "Vider", null, null, "main.lua"]
      ],
      "translations": {"en": {"Remplir": "Fill", "Étagères": "Shelves"}, "de": {}}
    })");
    // Stops the test before the result is dereferenced. The streamed message is evaluated only on
    // failure, so error() is not called on a successful read.
    ASSERT_TRUE(read) << json_error_text(read.error());
    const Manifest& manifest = *read;
    EXPECT_EQ(manifest.version, "2.1");
    ASSERT_EQ(manifest.commands.size(), 2u);
    const CommandDef& fill = manifest.commands[0];
    EXPECT_EQ(fill.icon, "📚");
    // The command has no "tooltip" key, which gives an empty optional, not an empty string.
    EXPECT_EQ(fill.tooltip, std::nullopt);
    // "run" is the default: the text names no function here, nor in the shorter array form of the
    // second command.
    EXPECT_EQ(fill.function, "run");
    ASSERT_EQ(fill.params.size(), 3u);
    // The initial value stays a JSON value and is compared as one, while min, written as the
    // integer 1, is read into a floating-point field.
    EXPECT_EQ(fill.params[0].default_value, nlohmann::json(3));
    EXPECT_EQ(fill.params[0].min, 1.0);
    EXPECT_EQ(fill.params[1].choices, (std::vector<std::string>{"a", "b"}));
    // A parameter of its id and label alone, as an array of two.
    EXPECT_EQ(fill.params[2], (ParamDef{"p", "P", "number", nullptr, std::nullopt, std::nullopt, {}, std::nullopt}));
    // The array has five of the seven elements. The two nulls fill the optional fields before the
    // script, and the function and parameters left off the end become "run" and an empty list.
    EXPECT_EQ(manifest.commands[1], (CommandDef{"vider", "Vider", std::nullopt, std::nullopt, "main.lua", "run", {}}));
    EXPECT_EQ(manifest.translations.at("en").at("Remplir"), "Fill");
    // A language with no entries is kept as an empty map; at() would throw if it had been dropped.
    EXPECT_TRUE(manifest.translations.at("de").empty());
    EXPECT_TRUE(manifest.decor.empty() && manifest.permissions.empty() && !manifest.materials);

    // Only the identifier and the name: every default.
    const Manifest minimal{"e", "E", "1.0", "", "", {}, std::nullopt, {}, {}, {}};
    // A null "materials" reads like an absent one. This does not hold for each field with a
    // default: a null "permissions" is refused in the table of refusals.
    EXPECT_EQ(read_manifest(R"({"id": "e", "name": "E", "materials": null})"), minimal);
    EXPECT_EQ(read_manifest(R"(["e", "E"])"), minimal);

    // A parameter's initial value is any JSON, kept whole.
    const auto param = read_manifest(with_command(
        R"({"id": "c", "label": "C", "script": "s", "params": [{"id": "p", "label": "P", "type": "slider",
            "default": {"a": [1, {"b": null}], "c": 2.5}}]})"));
    ASSERT_TRUE(param) << json_error_text(param.error());
    EXPECT_EQ(param->commands[0].params[0].type, "slider");  // kept, whatever it is
    EXPECT_EQ(param->commands[0].params[0].default_value,
              nlohmann::json::parse(R"({"a": [1, {"b": null}], "c": 2.5})"));

    // A decor entry of its name and file alone; a height given as an integer.
    const auto decor = read_manifest(with_decor(R"({"name": "Vase", "file": "vase.glb", "height": 900})"));
    ASSERT_TRUE(decor) << json_error_text(decor.error());
    // The unit and z_up are left out and become none and false; the integer 900 is read as 900.0.
    EXPECT_EQ(decor->decor[0], (DecorDef{"Vase", "vase.glb", std::nullopt, false, 900.0}));
}

// Translations are maps with free keys, so a repeated key is accepted. A repeated field of the
// manifest or of a command is refused as a duplicate instead.
TEST(ExtensionManifestJson, TheLaterTranslationOfAKeyGivenTwiceStands) {
    const auto read = read_manifest(R"({"id": "e", "name": "E", "translations": {
        "en": {"Ouvrir": "Open", "Fermer": "Close"}, "es": {"Ouvrir": "Abrir", "Ouvrir": "Abra"},
        "en": {"Ouvrir": "Open up"}}})");
    ASSERT_TRUE(read) << json_error_text(read.error());
    // A language given twice: the later object replaces the earlier whole.
    EXPECT_EQ(read->translations.at("en"), (std::map<std::string, std::string>{{"Ouvrir", "Open up"}}));
    // Inside one language the same rule works entry by entry: "Abrir" is read first, then "Abra"
    // takes its place.
    EXPECT_EQ(read->translations.at("es").at("Ouvrir"), "Abra");
}

// The column tells where reading stopped. A missing field is known at the closing brace: `{"name":
// "E"}` has 13 characters, hence column 13. A repeated field is known at the end of its second
// name, before its value is read. A list or map of the wrong kind is refused at its opening
// bracket, and a wrong string or number at its last character.
TEST(ExtensionManifestJson, RefusalsWithTheirPositions) {
    const struct {
        // Owned strings, because with_command and with_decor return temporaries that a view would
        // outlive.
        std::string text;
        std::string message;
    } cases[] = {
        {R"({"name": "E"})", "missing field `id` at line 1 column 13"},
        {R"({})", "missing field `id` at line 1 column 2"},
        {R"({"id": "e"})", "missing field `name` at line 1 column 11"},
        {R"({"id": "e", "name": "E", "version": 1})",
         "invalid type: integer `1`, expected a string at line 1 column 37"},
        {R"({"id": "e", "name": "E", "permissions": null})",
         "invalid type: null, expected a sequence at line 1 column 44"},
        {R"({"id": "e", "name": "E", "icon": {"x": [1]}, "commands": [], "commands": []})",
         "duplicate field `commands` at line 1 column 71"},
        {R"({"id": "e", "name": "E", "translations": {"en": {"a": 1}}})",
         "invalid type: integer `1`, expected a string at line 1 column 55"},
        {R"({"id": "e", "name": "E", "translations": {"en": "a"}})",
         R"(invalid type: string "a", expected a map at line 1 column 51)"},
        {R"({"id": "e", "name": "E", "translations": []})",
         "invalid type: sequence, expected a map at line 1 column 42"},
        {R"(["e"])", "invalid length 1, expected struct Manifest with 10 elements at line 1 column 5"},
        {R"(["e", "E", "1", "", "", [], null, [], {}, [], 11])", "trailing characters at line 1 column 47"},
        {R"({"id": "e", "name": "E"} x)", "trailing characters at line 1 column 26"},
        // Commands.
        {with_command(R"({"id": "c", "label": "C"})"), "missing field `script` at line 1 column 63"},
        {with_command(R"({"id": "c"})"), "missing field `label` at line 1 column 49"},
        {with_command(R"(["c", "C"])"),
         "invalid length 4, expected struct CommandDef with 7 elements at line 1 column 48"},
        {with_command(R"({"id": "c", "label": "C", "script": "s", "function": null})"),
         "invalid type: null, expected a string at line 1 column 95"},
        {with_command(R"({"id": "c", "label": "C", "label": "C", "script": "s"})"),
         "duplicate field `label` at line 1 column 71"},
        {with_command(R"("c")"), R"(invalid type: string "c", expected struct CommandDef at line 1 column 41)"},
        {R"({"id": "e", "name": "E", "commands": {}})", "invalid type: map, expected a sequence at line 1 column 38"},
        // Parameters.
        {with_command(
             R"({"id": "c", "label": "C", "script": "s", "params": [{"id": "p", "label": "P", "choices": null}]})"),
         "invalid type: null, expected a sequence at line 1 column 131"},
        {with_command(
             R"({"id": "c", "label": "C", "script": "s", "params": [{"id": "p", "label": "P", "choices": [1]}]})"),
         "invalid type: integer `1`, expected a string at line 1 column 129"},
        {with_command(R"({"id": "c", "label": "C", "script": "s", "params": [3]})"),
         "invalid type: integer `3`, expected struct ParamDef at line 1 column 91"},
        // Decor entries: the unit and height have no default, so an array must hold them.
        {with_decor(R"({"name": "Vase", "file": "v.glb", "z_up": null})"),
         "invalid type: null, expected a boolean at line 1 column 81"},
        {with_decor(R"(["Vase", "v.glb", null, false])"),
         "invalid length 4, expected struct DecorDef with 5 elements at line 1 column 65"},
        {with_decor(R"(["Vase", "v.glb", "cm", true, null])"), "no error"},
    };
    // The whole message is compared, position included. A mismatch prints the text that caused it
    // and the loop goes on to the next case.
    for (const auto& c : cases) EXPECT_EQ(error_of(c.text), c.message) << c.text;
}

// Fixes the exact layout: an empty list stays on one line, other lists take one text per line
// indented by two spaces, and no line break follows the closing bracket.
TEST(ExtensionManifestJson, StringListPrettyText) {
    EXPECT_EQ(string_list_pretty_text({}), "[]");
    EXPECT_EQ(string_list_pretty_text({"a"}), "[\n  \"a\"\n]");
    // The quote, backslash, tab and control character are escaped; é and the slash are written as
    // they are. In the input literal, `\x01` ends only because é is not a hexadecimal digit: a
    // letter from a to f put right after it would become part of the escape.
    EXPECT_EQ(string_list_pretty_text({"etageres", "x\"\\\t\x01é/"}),
              "[\n  \"etageres\",\n  \"x\\\"\\\\\\t\\u0001é/\"\n]");
}

}  // namespace extension_manifest_json_test
}  // namespace vq
