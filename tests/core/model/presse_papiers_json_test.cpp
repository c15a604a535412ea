// The clipboard payload of copied cabinets: its compact text, read back from
// that text and from the same content laid out otherwise.

#include "model/presse_papiers_json.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "examples/builtin_examples.h"
#include "model/cabinet_json.h"

namespace vq {
namespace presse_papiers_json_test {

// The payload a copy of the example kitchen's first cabinets makes.
PressePapiers sample_payload() {
    const Project kitchen = build_example_project(ExampleProject::KitchenInRoom);
    PressePapiers payload{std::string(presse_papiers_format), presse_papiers_version, {}, {}, {}};
    for (std::size_t i = 0; i < 3 && i < kitchen.cabinets.size(); ++i) payload.cabinets.push_back(kitchen.cabinets[i]);
    payload.panneaux.assign(kitchen.library.panels.begin(), kitchen.library.panels.begin() + 2);
    payload.chants.assign(kitchen.library.edges.begin(), kitchen.library.edges.begin() + 1);
    payload.panneaux[0].texture = MaterialTexture{"chêne.png", texture_bytes(std::string("\x89PNG\0\xff\n", 7)), 450};
    return payload;
}

std::string error_of(std::string_view text) {
    const auto read = read_presse_papiers(text);
    return read ? "no error" : json_error_text(read.error());
}

// White space outside the strings of a JSON text.
bool white_space_outside_strings(std::string_view text) {
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\') ++i;
            if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            return true;
        }
    }
    return false;
}

// The output of a shell command given `input` on its standard input.
std::string run_with_input(const std::string& command, const std::string& input) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("presse_papiers_json_test-" + std::to_string(::getpid()));
    std::ofstream(file, std::ios::binary) << input;
    FILE* pipe = popen((command + " < " + file.string()).c_str(), "r");
    std::string output;
    if (pipe != nullptr) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
        EXPECT_EQ(pclose(pipe), 0) << command;
    }
    std::filesystem::remove(file);
    return output;
}

TEST(PressePapiersJson, CompactTextReadsBackFromItselfAndFromItsReformatting) {
    const PressePapiers payload = sample_payload();
    ASSERT_EQ(payload.cabinets.size(), 3u);
    const std::string text = presse_papiers_text(payload);
    EXPECT_TRUE(text.starts_with(R"({"format":"corvalinde-presse-papiers","version":1,"cabinets":[{"id":)"));
    EXPECT_FALSE(white_space_outside_strings(text));
    EXPECT_EQ(read_presse_papiers(text), payload);

    // Another writer's layout of the same content: jq's compact form, and its
    // indented one with the keys sorted, read back to the same payload.
    ASSERT_TRUE(std::filesystem::exists("/usr/bin/jq")) << "jq is needed to reformat the clipboard text";
    const std::string compact = run_with_input("/usr/bin/jq -c .", text);
    const std::string sorted = run_with_input("/usr/bin/jq -S .", text);
    ASSERT_FALSE(compact.empty());
    EXPECT_NE(compact, text + "\n");  // jq writes the numbers its own way (600 for 600.0)
    EXPECT_EQ(read_presse_papiers(compact), payload);
    EXPECT_EQ(read_presse_papiers(sorted), payload);
}

TEST(PressePapiersJson, DefaultsAndTheArrayForm) {
    const auto minimal = read_presse_papiers(R"( {"version": 1, "cabinets": [], "format": "x"} )");
    ASSERT_TRUE(minimal) << json_error_text(minimal.error());
    EXPECT_EQ(*minimal, (PressePapiers{"x", 1, {}, {}, {}}));
    EXPECT_EQ(read_presse_papiers(R"(["x", 4294967295, []])"), (PressePapiers{"x", 4294967295u, {}, {}, {}}));
    // Unknown keys are skipped whatever they hold.
    EXPECT_EQ(read_presse_papiers(R"({"a": {"b": [1, null]}, "format": "x", "z": null, "version": 1,
                                     "cabinets": [], "y": [[]]})"),
              (PressePapiers{"x", 1, {}, {}, {}}));
}

TEST(PressePapiersJson, RefusalsWithTheirPositions) {
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"", "EOF while parsing a value at line 1 column 0"},
        {" \n\t ", "EOF while parsing a value at line 2 column 2"},
        {"\xEF\xBB\xBF{}", "expected value at line 1 column 1"},  // a byte-order mark is not JSON
        {"null", "invalid type: null, expected struct PressePapiers at line 1 column 4"},
        {R"({"format": "x", "cabinets": []})", "missing field `version` at line 1 column 31"},
        {R"({"cabinets": []})", "missing field `format` at line 1 column 16"},
        {R"({"format": "x", "version": 1.0, "cabinets": []})",
         "invalid type: floating point `1.0`, expected u32 at line 1 column 30"},
        {R"({"format": "x", "version": -1, "cabinets": []})",
         "invalid value: integer `-1`, expected u32 at line 1 column 29"},
        {R"({"format": "x", "version": 4294967296, "cabinets": []})",
         "invalid value: integer `4294967296`, expected u32 at line 1 column 37"},
        {R"({"format": "x", "version": 1, "cabinets": [], "cabinets": []})",
         "duplicate field `cabinets` at line 1 column 56"},
        {R"({"format": "x", "version": 1, "cabinets": [], "panneaux": null})",
         "invalid type: null, expected a sequence at line 1 column 62"},
        {R"(["x", 1])", "invalid length 2, expected struct PressePapiers with 5 elements at line 1 column 8"},
        {R"(["x", 1, [], [], [], 6])", "trailing characters at line 1 column 22"},
        {R"(["x", 1, [],])", "trailing comma at line 1 column 13"},
        {R"({"format": "x", "version": 1, "cabinets": []} {})", "trailing characters at line 1 column 47"},
        {R"({"format": "x", "version": 1, "cabinets": [],})", "trailing comma at line 1 column 46"},
        {R"({"format" "x"})", "expected `:` at line 1 column 11"},
        {R"({1: "x"})", "key must be a string at line 1 column 2"},
        {R"({"format": "x", /* */ "version": 1})", "key must be a string at line 1 column 17"},
        {R"({"format": "x", "version": 1, "cabinets": [)", "EOF while parsing a list at line 1 column 43"},
        // Texture bytes: spaces and line breaks skipped, any other stray character refused.
        {R"({"format": "x", "version": 1, "cabinets": [], "panneaux": [{"name": "a", "thickness": 19,
            "grain": false, "price_per_m2": 1, "sheet": [1, 1], "color": [1, 1, 1], "excluded": false,
            "texture": {"name": "t", "data": "QU\r\nJD"}}]})",
         "no error"},
        {R"({"format": "x", "version": 1, "cabinets": [], "panneaux": [{"name": "a", "thickness": 19,
            "grain": false, "price_per_m2": 1, "sheet": [1, 1], "color": [1, 1, 1], "excluded": false,
            "texture": {"name": "t", "data": "QU\tJD"}}]})",
         "base64 invalide at line 3 column 53"},
    };
    for (const auto& c : cases) EXPECT_EQ(error_of(c.text), c.message) << c.text;
}

TEST(PressePapiersJson, OneFaultyCabinetRefusesThePayload) {
    PressePapiers payload = sample_payload();
    std::string text = presse_papiers_text(payload);
    // The second cabinet loses its interior tree: no cabinet of the text is read.
    const std::size_t second = text.find(R"(,{"id":)");
    ASSERT_NE(second, std::string::npos);
    const std::size_t root = text.find(R"("root":)", second);
    text.replace(root, 7, R"("toor":)");
    EXPECT_TRUE(error_of(text).starts_with("missing field `root` at line 1 column ")) << error_of(text);
}

TEST(PressePapiersJson, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    // 100,000 opened arrays under a key that no field takes, whose value is
    // read over to check its form.
    const std::string deep = R"({"format": "x", "version": 1, "cabinets": [], "skip": )" + std::string(100'000, '[') +
                             std::string(100'000, ']') + "}";
    EXPECT_EQ(error_of(deep), "recursion limit exceeded at line 1 column 181");
    // Where a cabinet is read, its first member refuses the array first.
    const std::string in_cabinets =
        R"({"format": "x", "version": 1, "cabinets": )" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    EXPECT_EQ(error_of(in_cabinets), "invalid type: sequence, expected u32 at line 1 column 45");
    // 127 levels are read; the 128th is refused.
    const auto at_depth = [](std::size_t depth) {
        return R"({"format": "x", "version": 1, "cabinets": [], "skip": )" + std::string(depth - 1, '[') +
               std::string(depth - 1, ']') + "}";
    };
    EXPECT_EQ(error_of(at_depth(127)), "no error");
    EXPECT_EQ(error_of(at_depth(128)), "recursion limit exceeded at line 1 column 181");
}

}  // namespace presse_papiers_json_test
}  // namespace vq
