/*
 * Checks when a CSV field is wrapped in quotes and that quotes inside it are doubled, first with
 * the separator built in, then with the separator passed by the caller.
 */
#include "format/csv_field.h"

#include <gtest/gtest.h>

namespace vq {
namespace csv_field_test {

// A semicolon, a quote or a line feed brings quotes; a lone carriage return does not.
TEST(CsvField, QuotesOnlyWhenNeeded) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"Joue gauche", "Joue gauche"},         {"a;b", "\"a;b\""},
        {"dit \"bas\"", "\"dit \"\"bas\"\"\""}, {"ligne\nsuite", "\"ligne\nsuite\""},
        {"retour\rseul", "retour\rseul"},       {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(csv_field(c.text), c.expected) << c.text;
}

// Unlike csv_field, this one also quotes a lone carriage return.
TEST(QuoteCsvField, QuotesForTheSeparatorAQuoteOrALineBreak) {
    EXPECT_EQ(quote_csv_field("a;b", ';'), "\"a;b\"");
    EXPECT_EQ(quote_csv_field("a;b", ','), "a;b");
    EXPECT_EQ(quote_csv_field("a,b", ','), "\"a,b\"");
    EXPECT_EQ(quote_csv_field("retour\rseul", ';'), "\"retour\rseul\"");
    EXPECT_EQ(quote_csv_field("dit \"bas\"", ','), "\"dit \"\"bas\"\"\"");
    EXPECT_EQ(quote_csv_field("", ';'), "");
}

}  // namespace
}  // namespace vq
