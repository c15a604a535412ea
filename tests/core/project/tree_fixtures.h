#pragma once
// JSON trees for the tests of the document layer, read by the program's own
// text reader so that numbers take the forms a project file gives them.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>

#include "json/text_reader.h"

namespace vq::test {

inline nlohmann::json tree_of(std::string_view text) {
    auto tree = parse_json_text(text);
    EXPECT_TRUE(tree.has_value()) << text;
    return tree ? std::move(*tree) : nlohmann::json();
}

// A file of tests/fixtures/project.
inline nlohmann::json fixture_tree(const std::string& name) {
    std::ifstream file(std::string(VQ_FIXTURES_DIR) + "/project/" + name, std::ios::binary);
    EXPECT_TRUE(file.is_open()) << name;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return tree_of(bytes.str());
}

}  // namespace vq::test
