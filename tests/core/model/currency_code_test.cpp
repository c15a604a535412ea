// Currencies typed as their three-letter code.

#include "model/currency_code.h"

#include <gtest/gtest.h>

namespace vq {
namespace currency_code_test {

// Blanks are trimmed at both ends only, the no-break space U+00A0 included, so "u sd" is not a
// code. Letter case is ignored but accents are not, and a symbol such as "€" is no code either.
// Text that matches nothing, empty text included, gives nullopt.
TEST(ParseCurrencyCode, CodesWithoutCaseOrSurroundingSpace) {
    struct Case {
        const char* text;
        std::optional<Currency> currency;
    } const cases[] = {
        {" EUR ", Currency::Eur}, {"usd", Currency::Usd}, {"Gbp", Currency::Gbp}, {"\u00a0cad\t\n", Currency::Cad},
        {"AuD", Currency::Aud},   {"Chf", Currency::Chf}, {"euro", std::nullopt}, {"€", std::nullopt},
        {"US$", std::nullopt},    {"", std::nullopt},     {"   ", std::nullopt},  {"u sd", std::nullopt},
        {"ÉUR", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_currency_code(c.text), c.currency) << c.text;
}

}  // namespace
}  // namespace vq
