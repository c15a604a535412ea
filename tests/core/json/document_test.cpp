// The compact document of the project open: it reads a text as the tree
// reader does (same values, key order, later of two keys, errors), except a
// signed zero, and its members can be changed in place.

#include "json/document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "json/text_reader.h"

namespace document_test {

using vq::json::JsonDocument;
using vq::json::JsonNode;
using vq::json::ValueKind;

JsonDocument parse(std::string_view text) {
    auto document = vq::json::parse_json_document(text);
    EXPECT_TRUE(document) << text;
    // The expectation above does not end the function, so a failed parse gives an empty document
    // here instead of reading a value that is not there.
    return document ? std::move(*document) : JsonDocument();
}

// Keys in the order the object stores them. A member's key is turned into text by the document, so
// the object must belong to the document passed in.
std::vector<std::string> keys_of(const JsonDocument& document, const JsonNode& object) {
    std::vector<std::string> keys;
    for (const JsonNode& member : object.items()) keys.emplace_back(document.key_text(member.key()));
    return keys;
}

TEST(JsonDocument, ReadsAsTheTreeReaderDoes) {
    // The numbers sit at the edges: the largest unsigned and the smallest signed 64-bit integers,
    // and 1e-400, too small for a double. "b" and "k20" are repeated to show that the later value
    // stays.
    const char* texts[] = {
        R"({"b": 1, "é": [true, null, -3, 2.5, 18446744073709551615], "a": {"z": "x\ny", "Z": {}}, "b": "later"})",
        R"([[], {}, "", 1e-400, -9223372036854775808, 1E+2])",
        // More members than the small-object sort takes, written in reverse.
        R"({"k40": 0, "k39": 1, "k38": 2, "k37": 3, "k36": 4, "k35": 5, "k34": 6, "k33": 7, "k32": 8, "k31": 9,
            "k30": 0, "k29": 1, "k28": 2, "k27": 3, "k26": 4, "k25": 5, "k24": 6, "k23": 7, "k22": 8, "k21": 9,
            "k20": 0, "k19": 1, "k18": 2, "k17": 3, "k16": 4, "k15": 5, "k14": 6, "k13": 7, "k12": 8, "k11": 9,
            "k10": 0, "k09": 1, "k08": 2, "k07": 3, "k06": 4, "k05": 5, "k04": 6, "k03": 7, "k02": 8, "k01": 9,
            "k20": "again"})",
    };
    for (const char* text : texts) {
        const JsonDocument document = parse(text);
        const nlohmann::json tree = *vq::parse_json_text(text);
        EXPECT_EQ(document.to_tree(document.root()), tree) << text;
        // Equal trees may differ in their number kinds: these must not.
        EXPECT_EQ(document.to_tree(document.root()).dump(), tree.dump()) << text;
    }
    const JsonDocument document = parse(texts[0]);
    // Members come in byte order, not as written: "é" starts with 0xC3 and so follows the ASCII
    // letters. The repeated "b" is listed once.
    EXPECT_EQ(keys_of(document, document.root()), (std::vector<std::string>{"a", "b", "é"}));
    EXPECT_EQ(document.member(document.root(), "b")->text(), "later");
}

TEST(JsonDocument, ASignedZeroIsAFloatingPointNumber) {
    const JsonDocument document = parse("[-0, 0, -0.0]");
    const auto items = document.root().items();
    EXPECT_TRUE(items[0].is(ValueKind::Double));
    // The sign bit is read because -0.0 compares equal to 0.0.
    EXPECT_TRUE(std::signbit(items[0].double_value()));
    EXPECT_TRUE(items[1].is_unsigned());
    EXPECT_TRUE(items[2].is(ValueKind::Double));
}

TEST(JsonDocument, FaultsAreThoseOfTheTreeReader) {
    const std::string texts[] = {"", "[1, 2", "{\"a\" 1}", "[1,]", "{\"a\": tru}", "\"\x01\"", "1e400", "[1] 2",
                                 "\"\\ud800\"", std::string(200, '[')};
    for (const std::string& text : texts) {
        const auto document = vq::json::parse_json_document(text);
        const auto tree = vq::parse_json_text(text);
        // Both results must be failures before their errors are read, so these checks stop the
        // test.
        ASSERT_FALSE(document) << text;
        ASSERT_FALSE(tree) << text;
        EXPECT_EQ(document.error(), tree.error()) << text;
    }
}

TEST(JsonDocument, MembersAndElementsChangeInPlace) {
    JsonDocument document = parse(R"({"b": 1, "d": [1, 2, 3, 4], "f": true})");
    JsonNode& root = document.root();
    // A new member takes its place in key order; an existing one is found.
    document.member_or_add(root, "c").assign(JsonNode::boolean(false));
    // Nothing is assigned to "a" and "z", and they appear as null in the final tree.
    document.member_or_add(root, "a");
    document.member_or_add(root, "z");
    // "b" is already there, so its value goes from 1 to 7 and no second "b" appears.
    document.member_or_add(root, "b").assign(JsonNode::unsigned_number(7));
    EXPECT_EQ(keys_of(document, root), (std::vector<std::string>{"a", "b", "c", "d", "f", "z"}));
    document.erase(root, *document.member(root, "f"));
    EXPECT_EQ(document.member(root, "f"), nullptr);
    // The list is looked up after the last add and erase on the root, so no reference to a member
    // is held across those changes.
    JsonNode& list = *document.member(root, "d");
    // Of 1, 2, 3, 4 the test holds for 2 and 4, which stay in their order.
    EXPECT_EQ(document.keep_elements(list, [](const JsonNode& n) { return n.unsigned_value() % 2 == 0; }), 2u);
    EXPECT_EQ(document.to_tree(root), nlohmann::json::parse(R"({"a": null, "b": 7, "c": false, "d": [2, 4], "z": null})"));
}

}  // namespace document_test
