/*
 * Checks that a language code typed with varying case, outer spaces or a region gives its
 * Language, and that anything else gives no value.
 */
#include <gtest/gtest.h>

#include <optional>

#include "format/language.h"

namespace vq {
namespace language_code_test {

// After the two letters the text must end or go on with a dash or underscore. The region may be
// empty, as in "it-", but "eng" and "en GB" have neither mark in third place.
TEST(ParseLanguageCode, CodesWithCaseSpacesAndRegions) {
    struct Case {
        const char* text;
        std::optional<Language> expected;
    };
    const Case cases[] = {
        {"fr", Language::French},
        {"FR", Language::French},
        {" De ", Language::German},
        {"\tes\n", Language::Spanish},
        {"en-GB", Language::English},
        {"en_us", Language::English},
        {"pt_BR", Language::Portuguese},
        {"it-", Language::Italian},
        {"", std::nullopt},
        {"eng", std::nullopt},
        {"fra", std::nullopt},
        {"zh", std::nullopt},
        {"e", std::nullopt},
        {"english", std::nullopt},
        {"\u00c9N", std::nullopt},  // a non-ASCII capital is not lowered
        {"en GB", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_language_code(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace vq
