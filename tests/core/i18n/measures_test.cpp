/*
 * Checks how millimetre measures are recognised in labels and rewritten for a language. The first
 * test sets what counts as a measure or a decimal word, the second rewrites whole texts, and the
 * third compares a label with a number. An underscore in a text passed to nbsp stands for a
 * no-break space.
 */
#include "i18n/measures.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../no_break_space.h"

namespace vq {
namespace measures_test {

using test::nbsp;

TEST(Measures, MeasureAndDecimalWords) {
    struct Case {
        const char* word;
        std::optional<double> measure;
        bool decimal;
    };
    // A measure needs lower-case mm right after the number, and digits on both sides of its single
    // comma or point. A plain decimal needs that mark and no unit, so "19" is neither.
    const Case cases[] = {
        {"19mm", 19, false},
        {"19,5mm", 19.5, false},
        {"0.8mm", 0.8, false},
        {"1,000.5mm", std::nullopt, false},
        {".5mm", std::nullopt, false},
        {"5.mm", std::nullopt, false},
        {"mm", std::nullopt, false},
        {"19", std::nullopt, false},
        {"19MM", std::nullopt, false},
        {"-5mm", std::nullopt, false},
        {"2,5", std::nullopt, true},
        {"2.5", std::nullopt, true},
        {"2,5,1", std::nullopt, false},
        {"x2,5", std::nullopt, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse_mm_measure(c.word), c.measure) << c.word;
        EXPECT_EQ(is_plain_decimal(c.word), c.decimal) << c.word;
    }
}

TEST(Measures, LocaliseRewritesMeasuresAndMarks) {
    struct Case {
        const char* text;
        Language language;
        const char* expected;
    };
    // Measures gain a no-break space before mm; a bare decimal such as "2.5" only has its mark
    // changed.
    const Case cases[] = {
        {"Panneau 18.5mm", Language::French, "Panneau 18,5_mm"}, {"Panneau 19mm", Language::German, "Panneau 19_mm"},
        {"Chant 0,8mm", Language::English, "Chant 0.8_mm"},      {"Panneau 2.5", Language::German, "Panneau 2,5"},
        {"Panneau  2,5 ", Language::English, "Panneau  2.5 "},  // runs of spaces survive
        {"Panneau 19 cm", Language::French, "Panneau 19 cm"},    {"", Language::English, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(localise_measures(c.text, c.language), nbsp(c.expected)) << c.text;
}

TEST(Measures, LabelMentionsMeasure) {
    struct Case {
        const char* label;
        double measure;
        bool expected;
    };
    // The whole number is compared, so 190 does not match 19. 19.005 is off by 0.005 and passes;
    // 19.02 is off by 0.02 and fails.
    const Case cases[] = {
        {"Panneau 19mm", 19, true},      {"Panneau 19 mm", 19, true},
        {"Panneau 19_mm", 19, true},     {"Chant 19,0mm", 19, true},
        {"Panneau 18,5 mm", 18.5, true}, {"Panneau 19.005mm", 19, true},  // within 0.01 mm
        {"Panneau 19.02mm", 19, false},  {"Panneau 190mm", 19, false},
        {"Panneau 19 cm", 19, false},    {"Panneau 19", 19, false},
        {"abc mm", 19, false},
    };
    for (const Case& c : cases) EXPECT_EQ(label_mentions_measure(nbsp(c.label), c.measure), c.expected) << c.label;
}

}  // namespace
}  // namespace vq
