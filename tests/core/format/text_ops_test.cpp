/*
 * Checks small text helpers that do not depend on one another: joining, replacing, trimming,
 * counting letters, reading unsigned numbers and finding a free number. Text is taken as UTF-8, so
 * trimming and letter counts work on characters, not bytes. The two number helpers return an empty
 * optional when there is no answer.
 */
#include "format/text_ops.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "format/unicode.h"

namespace vq {
namespace text_ops_test {

// An empty entry still counts as a neighbour, so both of its separators stay and " ; " appears
// twice in a row.
TEST(JoinWithSeparator, PutsTheSeparatorBetweenNeighboursOnly) {
    const std::vector<std::string> none;
    const std::vector<std::string> one = {"a"};
    const std::vector<std::string> three = {"a", "", "c"};
    EXPECT_EQ(join_with_separator(none, ", "), "");
    EXPECT_EQ(join_with_separator(one, ", "), "a");
    EXPECT_EQ(join_with_separator(three, " ; "), "a ;  ; c");
}

// The search goes on after each match: in "aaa" the first two letters become "b" and the single
// one left no longer matches, giving "ba".
TEST(ReplaceText, ReplacesNonOverlappingOccurrencesFromTheLeft) {
    struct Case {
        const char* text;
        const char* pattern;
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        {"a or b or c", " or ", ", ", "a, b, c"},
        {"aaa", "aa", "b", "ba"},
        {"one of `x`", "one of ", "", "`x`"},
        {"110° et 110°", "110°", "95°", "95° et 95°"},
        {"abc", "", "x", "abc"},  // an empty pattern replaces nothing
        {"", "a", "b", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(replace_text(c.text, c.pattern, c.replacement), c.expected) << c.text;
}

TEST(TrimWhiteSpace, TrimsUnicodeWhiteSpaceOnly) {
    EXPECT_EQ(trim_white_space(" \t fr \n"), "fr");
    // In UTF-8 the no-break space U+00A0 is the two bytes c2 a0, which is what sets it apart from
    // the stray a0 byte tested below.
    EXPECT_EQ(trim_white_space("\u00a0\u2003de\u3000"), "de");
    EXPECT_EQ(trim_white_space("  "), "");
    EXPECT_EQ(trim_white_space("é "), "é");
    // A stray byte that is not UTF-8 is kept, whatever value it would have.
    EXPECT_EQ(trim_white_space("\xa0x\xa0"), "\xa0x\xa0");
}

// Signs such as "×", "°" and the guillemets are not letters. "Épaisseur Ø" counts 10, although
// those letters take 12 bytes.
TEST(Unicode, LettersAreCountedAsCharacters) {
    EXPECT_EQ(count_alphabetic("Mur {}"), 3u);
    EXPECT_EQ(count_alphabetic("{} × {} mm"), 2u);
    EXPECT_EQ(count_alphabetic("« {} » : {}"), 0u);
    EXPECT_EQ(count_alphabetic("Épaisseur Ø"), 10u);
    EXPECT_TRUE(has_alphabetic("19a"));
    EXPECT_FALSE(has_alphabetic("19,5 / × ° — →"));
    EXPECT_TRUE(has_alphabetic("Ωμέγα"));
}

// The limit itself is accepted. The text one above UINT64_MAX must be refused, which a reader that
// let the sum wrap round to 0 would miss.
TEST(ParseUnsignedDecimal, PlusThenDigitsWithinTheLimit) {
    EXPECT_EQ(parse_unsigned_decimal("0042", 65535), 42u);
    EXPECT_EQ(parse_unsigned_decimal("+65535", 65535), 65535u);
    EXPECT_EQ(parse_unsigned_decimal("65536", 65535), std::nullopt);
    EXPECT_EQ(parse_unsigned_decimal("18446744073709551615", UINT64_MAX), UINT64_MAX);
    EXPECT_EQ(parse_unsigned_decimal("18446744073709551616", UINT64_MAX), std::nullopt);
    for (const char* refused : {"", "+", "-1", "1 ", " 1", "1.0", "++1", "x"})
        EXPECT_EQ(parse_unsigned_decimal(refused, 100), std::nullopt) << refused;
}

// The search starts at 2, never asking about 1, and tries each number once in rising order. The
// bound is included: with 9 and everything taken, 2 to 9 makes eight questions before it gives up.
TEST(FirstFreeNumber, TheFirstUntakenUpToTheBound) {
    std::vector<std::uint64_t> asked;
    EXPECT_EQ(first_free_number(10, [&](std::uint64_t n) {
                  asked.push_back(n);
                  return n < 4;
              }),
              4u);
    EXPECT_EQ(asked, (std::vector<std::uint64_t>{2, 3, 4}));
    // Everything taken: the search ends at the bound instead of going on forever.
    asked.clear();
    EXPECT_EQ(first_free_number(9, [&](std::uint64_t n) {
                  asked.push_back(n);
                  return true;
              }),
              std::nullopt);
    EXPECT_EQ(asked.size(), 8u);
    EXPECT_EQ(asked.back(), 9u);
}

}  // namespace
}  // namespace vq
