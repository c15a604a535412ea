#pragma once
// Trees for the tests of the record readers: JSON texts and the files of
// tests/fixtures/model, read by the program's own text reader.

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "../project/tree_fixtures.h"
#include "json/json_error.h"

namespace vq::test {

// A text given to a reader and the message of its error, "no error" where it reads.
struct ErrorCase {
    std::string text;
    std::string message;
};

// A file of tests/fixtures/model.
inline nlohmann::json model_fixture(const std::string& name) {
    std::ifstream file(std::string(VQ_FIXTURES_DIR) + "/model/" + name, std::ios::binary);
    EXPECT_TRUE(file.is_open()) << name;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return tree_of(bytes.str());
}

// The message of the reader's error for the text, or "no error".
template <class Read>
std::string error_of(Read read, std::string_view text) {
    const auto result = read(tree_of(text));
    return result ? "no error" : json_error_text(result.error());
}

// The value the reader gives for the text; a failure is reported and gives
// the type's empty value.
template <class Read>
auto read_ok(Read read, std::string_view text) {
    auto result = read(tree_of(text));
    EXPECT_TRUE(result) << text << ": " << (result ? std::string() : json_error_text(result.error()));
    return result ? std::move(*result) : typename decltype(result)::value_type{};
}

}  // namespace vq::test

namespace vq::test {

// The message of a text reader's error for the text, position included, or "no error".
template <class Read>
std::string text_error_of(Read read, std::string_view text) {
    const auto result = read(text);
    return result ? "no error" : json_error_text(result.error());
}

// The bytes of a file of tests/fixtures/model.
inline std::string model_fixture_text(const std::string& name) {
    std::ifstream file(std::string(VQ_FIXTURES_DIR) + "/model/" + name, std::ios::binary);
    EXPECT_TRUE(file.is_open()) << name;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

}  // namespace vq::test
