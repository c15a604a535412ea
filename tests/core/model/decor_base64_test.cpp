// The strict base64 of decor meshes.

#include "model/decor_base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq::decor {
namespace decor_base64_test {

using Bytes = std::vector<std::uint8_t>;

TEST(DecorBase64, Decodes) {
    const struct {
        std::string text;
        Bytes bytes;
    } cases[] = {
        {"", {}},
        {" \t\r\n\f", {}},
        {"AAEC", {0, 1, 2}},
        {"AAE=", {0, 1}},
        {"AA==", {0}},
        {"QQ==", {65}},
        {"====", {0}},
        {"A=AA", {0, 0}},             // one "=" anywhere in a group: two bytes
        {"QQ==AAEC", {65, 0, 1, 2}},  // padding in the middle of the text
        {"QR==", {65}},               // leftover low bits are not checked
        {"AA\nEC\r\n", {0, 1, 2}},
        {"+/+/", {0xFB, 0xFF, 0xBF}},
    };
    for (const auto& c : cases) EXPECT_EQ(base64_decode(c.text), c.bytes) << c.text;

    // Lines of 76 characters read as the unbroken text.
    std::string unbroken;
    for (int i = 0; i < 40; ++i) unbroken += "AAECAwQF";
    std::string broken;
    for (std::size_t at = 0; at < unbroken.size(); at += 76) broken += unbroken.substr(at, 76) + "\r\n";
    EXPECT_EQ(base64_decode(broken), base64_decode(unbroken));
    EXPECT_EQ(base64_decode(unbroken)->size(), 240u);
}

TEST(DecorBase64, Refuses) {
    const Error length{"base64 : longueur invalide", {}};
    const Error character{"base64 : caractère invalide", {}};
    const struct {
        std::string text;
        Error error;
    } cases[] = {
        {"AAE", length},
        {"AAECA", length},
        {"A A E", length},
        {"AA-C", character},
        {"AA_C", character},
        {"AA*C", character},
        {"AA\vC", character},  // only the five blanks are skipped
        {std::string("AA\0C", 4), character},
        {"AAé", character},  // two bytes beyond ASCII
    };
    for (const auto& c : cases) EXPECT_EQ(base64_decode(c.text), std::unexpected(c.error)) << c.text;
}

}  // namespace
}  // namespace vq::decor
