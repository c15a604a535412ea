/*
 * Checks that a failure travels as a value holding a message pattern and its arguments, and that
 * error_message translates the pattern and fills it.
 */
#include "error.h"

#include <gtest/gtest.h>

namespace vq {
namespace error_test {

Result<int> parse_positive(int value) {
    // The arguments fill the {} marks in order: -2 gives "Valeur -2 refusée : > 0 attendu."
    if (value <= 0) return std::unexpected(Error{"Valeur {} refusée : {} attendu.", {std::to_string(value), "> 0"}});
    return value;
}

TEST(Error, FailuresAreValuesWithAFilledMessage) {
    EXPECT_EQ(parse_positive(3).value(), 3);
    const Result<int> refused = parse_positive(-2);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(error_message(refused.error(), Language::French), "Valeur -2 refusée : > 0 attendu.");
}

TEST(Error, MessageIsTranslatedBeforeItIsFilled) {
    const Error error{"Hauteur", {}};
    EXPECT_EQ(error_message(error, Language::English), "Height");
    LanguageOverride english(Language::English);
    EXPECT_EQ(error_message(error), "Height");
}

}  // namespace
}  // namespace vq
