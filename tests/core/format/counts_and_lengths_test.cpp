/*
 * Holds counted nouns, rounded lengths and fixed-decimal numbers to the text expected in each
 * language. The functions under test take no language argument, so a LanguageOverride in scope
 * sets it before each call. Rounding of lengths is a separate setting that outlasts the call that
 * makes it, which is why those cases run in a fixture that puts it back. Expected texts write the
 * gap between digit groups as an underscore, and nbsp turns it into the no-break space.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "format/language.h"
#include "format/lengths.h"
#include "format/number.h"
#include "i18n/counts.h"
#include "i18n/translate.h"

#include "../no_break_space.h"

namespace vq {
namespace counts_and_lengths_test {

using test::nbsp;

// French takes the plural from a magnitude of 2 upwards: 1.5 and -1 stay singular, while 2.5 and
// -3 do not. "panneau" shows a plural in x, and "m" that a word outside the known nouns passes
// through as it is.
TEST(CountWithNoun, FrenchNumbers) {
    LanguageOverride french(Language::French);
    EXPECT_EQ(count_with_noun(0, "pièce"), "0 pièce");
    EXPECT_EQ(count_with_noun(1, "pièce"), "1 pièce");
    EXPECT_EQ(count_with_noun(2, "pièce"), "2 pièces");
    EXPECT_EQ(count_with_noun(1.5, "pièce"), "1,5 pièce");
    EXPECT_EQ(count_with_noun(2.5, "panneau"), "2,5 panneaux");
    EXPECT_EQ(count_with_noun(-1, "tiroir"), "-1 tiroir");
    EXPECT_EQ(count_with_noun(-3, "tiroir"), "-3 tiroirs");
    EXPECT_EQ(count_with_noun(1e30, "porte"), format_number(1e30) + " portes");  // all its digits, plural
    EXPECT_EQ(count_with_noun(3, "m"), "3 m");                                   // not in the list: never changed
}

// English makes everything but 1 plural, even 0 and 0.5. Portuguese keeps 0 and 1.5 in the
// singular and changes at 2, as French does.
TEST(CountWithNoun, PluralRulesOfTheOtherLanguages) {
    // The nouns are given as the tables translate them, whatever those cells hold.
    struct Case {
        Language language;
        double count;
        bool plural;
    };
    const Case cases[] = {
        {Language::English, 0, true},       {Language::English, 1, false},   {Language::English, 1.5, true},
        {Language::English, 0.5, true},     {Language::German, 1, false},    {Language::German, 0, true},
        {Language::Spanish, 1.5, true},     {Language::Italian, 2, true},    {Language::Portuguese, 0, false},
        {Language::Portuguese, 1.5, false}, {Language::Portuguese, 2, true},
    };
    for (const Case& c : cases) {
        LanguageOverride language(c.language);
        const std::string_view singular = translate("meuble", c.language);
        const std::string_view shown = c.plural ? translate("meubles", c.language) : singular;
        // The expected text is built while the override is still in force, so format_number writes
        // the same decimal mark as the call under test.
        EXPECT_EQ(count_with_noun(c.count, singular), format_number(c.count) + " " + std::string(shown))
            << static_cast<int>(c.language) << " " << c.count;
    }
}

// A counted noun keeps its word in the plural ("1 sheet", "3 sheets"; "1
// scasso", "3 scassi"), so that one column never names one thing two ways.
TEST(CountWithNoun, ThePluralKeepsTheSingularsWord) {
    const std::pair<const char*, const char*> nouns[] = {
        {"panneau", "panneaux"}, {"pièce", "pièces"},     {"usinage", "usinages"}, {"meuble", "meubles"},
        {"tiroir", "tiroirs"},   {"porte", "portes"},     {"poignée", "poignées"}, {"découpe", "découpes"},
        {"plan", "plans"},       {"jonction", "jonctions"},
    };
    for (const Language language :
         {Language::English, Language::Spanish, Language::German, Language::Italian, Language::Portuguese}) {
        for (const auto& [singular, plural] : nouns) {
            const std::string_view one = translate(singular, language);
            const std::string_view many = translate(plural, language);
            // Compares the first three bytes, not characters: "scasso" and "scassi" agree on
            // "sca". On a shorter word substr gives what there is instead of throwing.
            EXPECT_EQ(many.substr(0, 3), one.substr(0, 3))
                << singular << " in language " << static_cast<int>(language) << ": " << one << " / " << many;
        }
    }
}

// Puts the rounding preference back to 0 after each test, even a failed one, so that later tests
// in the same process don't inherit the last case's value.
class RoundedLengthTest : public ::testing::Test {
protected:
    void TearDown() override { set_length_rounding(0); }
};

// Preference 0 rounds to halves, 1 to tenths and 2 to whole units; 7 also gives whole units.
// Halfway values go away from zero: with 0, 12.25 is 24.5 halves, so 25 halves, "12,5"; with 2,
// -12.5 gives "-13". A result of zero carries no minus sign, as -0.1 shows.
TEST_F(RoundedLengthTest, StepsOfTheThreePreferences) {
    struct Case {
        std::uint8_t preference;
        double length;
        const char* expected;
    };
    const Case cases[] = {
        {0, 12.24, "12"},     {0, 12.25, "12,5"},  {0, 12.74, "12,5"},   {0, -0.1, "0"},
        {0, -12.25, "-12,5"}, {1, 12.349, "12,3"}, {1, 12.35, "12,4"},   {1, 0.05, "0,1"},
        {2, 12.5, "13"},      {2, -12.5, "-13"},   {7, 1234.4, "1_234"},
    };
    LanguageOverride french(Language::French);
    for (const Case& c : cases) {
        set_length_rounding(c.preference);
        // The preference is cast to int because a std::uint8_t would be streamed as a character.
        EXPECT_EQ(format_rounded_length(c.length), nbsp(c.expected)) << int(c.preference) << " " << c.length;
    }
}

// The asked number of decimals is always written, trailing zeros included. Infinity and NaN read
// as zero with those decimals, and a value that rounds to zero loses its sign. Rounding follows
// the binary value, so 2.675 gives 2.67 here although format_number writes 2.68.
TEST(FormatFixed, DecimalsSignsAndNonFiniteValues) {
    struct Case {
        double value;
        unsigned decimals;
        const char* french;
        const char* english;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {-0.0001, 2, "0,00", "0.00"},
        {1234.5, 1, "1_234,5", "1_234.5"},
        {inf, 3, "0,000", "0.000"},
        {std::nan(""), 0, "0", "0"},
        {-0.4, 0, "0", "0"},
        {2.675, 2, "2,67", "2.67"},  // 2.675 is 2.67499999… in binary
        {-1234567.125, 6, "-1_234_567,125000", "-1_234_567.125000"},
    };
    for (const Case& c : cases) {
        {
            LanguageOverride french(Language::French);
            EXPECT_EQ(format_fixed(c.value, c.decimals), nbsp(c.french)) << c.value;
        }
        LanguageOverride english(Language::English);
        EXPECT_EQ(format_fixed(c.value, c.decimals), nbsp(c.english)) << c.value;
    }
}

}  // namespace
}  // namespace vq
