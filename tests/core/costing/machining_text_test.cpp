/*
 * Checks how machining and hardware texts are written: localised millimetre descriptions, inch
 * fractions, the reading of a number inside a text, and metric screw sizes rewritten as gauges and
 * inches. Rounding step and language are settings outside the calls, so the test that changes them
 * puts them back; the rest are tables of input and expected text.
 */
#include <gtest/gtest.h>

#include "costing/machining_text.h"
#include "format/language.h"
#include "format/lengths.h"

namespace machining_text_test {

using vq::MillingKind;

struct LengthStep {
    // The member initialiser reads the old step before the body replaces it; the destructor puts
    // it back even when an assertion leaves the test early.
    explicit LengthStep(std::uint8_t step) : saved(vq::length_rounding()) { vq::set_length_rounding(step); }
    ~LengthStep() { vq::set_length_rounding(saved); }
    std::uint8_t saved;
};

TEST(MachiningTextDescription, DefaultLabelAndRoundedSizes) {
    LengthStep step(0);  // 0.5 mm
    EXPECT_EQ(vq::machining_description(MillingKind::Groove, "", 8, 10), "Rainure : largeur 8 mm, profondeur 10 mm");
    // At a step of 0.5 mm, 8.26 is nearest 8.5 and 8.24 nearest 8; a depth of -0.1 reads 0,
    // without a minus sign.
    EXPECT_EQ(vq::machining_description(MillingKind::Rebate, "Rainure de fond", 8.26, -0.1),
              "Rainure de fond : largeur 8,5 mm, profondeur 0 mm");
    EXPECT_EQ(vq::machining_description(MillingKind::Through, "", 8.24, 3), "Découpe : largeur 8 mm, profondeur 3 mm");
    vq::set_language_override(static_cast<std::uint8_t>(vq::Language::English));
    const std::string english = vq::machining_description(MillingKind::Groove, "", 8, 10);
    vq::set_language_override(vq::no_language_override);
    EXPECT_EQ(english.substr(0, 6), "Groove");
}

TEST(MachiningTextInches, Fractions) {
    struct Case {
        double mm;
        std::uint32_t denominator;
        const char* text;
    };
    // 30 mm is 18.9 sixteenths, so 19/16, written 1-3/16; 10/32 is reduced to 5/16. The huge size
    // stops at 4294967295 sixteenths, the largest 32-bit count.
    const Case cases[] = {
        {30, 16, "1-3/16\""},
        {8, 32, "5/16\""},
        {0.3, 16, "0\""},
        {50.8, 16, "2\""},
        {-5, 16, "0\""},
        {12.7, 16, "1/2\""},
        {1e30, 16, "268435455-15/16\""},
    };
    for (const Case& c : cases) EXPECT_EQ(vq::inch_fraction(c.mm, c.denominator), c.text) << c.mm;
}

TEST(MachiningTextNumbers, ReadAtAPosition) {
    const std::u32string text = U"a12,5. 3.4.5 .7";
    // The second member is the index just past the number: 12,5 fills indexes 1 to 4.
    const auto twelve = vq::parse_number_at(text, 1);
    ASSERT_TRUE(twelve);
    EXPECT_DOUBLE_EQ(twelve->first, 12.5);
    EXPECT_EQ(twelve->second, 5u);  // the final point is left out
    EXPECT_FALSE(vq::parse_number_at(text, 0));
    EXPECT_FALSE(vq::parse_number_at(text, 7));   // two decimal points
    EXPECT_FALSE(vq::parse_number_at(text, 13));  // starts with a point
    EXPECT_FALSE(vq::parse_number_at(text, 99));
}

TEST(MachiningTextImperial, ScrewSizesRewritten) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Without a Ø before it or mm after it, 4 x 30 stays as it is. Lengths go to sixteenths: 50 mm
    // is 31.496 of them, so 31, or 1-15/16.
    const Case cases[] = {
        {"Vis 4 x 30 mm tête fraisée", "Vis #8 × 1-3/16\" tête fraisée"},
        {"Vis d'assemblage Ø7×50", "Vis d'assemblage #16 × 1-15/16\""},
        {"Ø7×50 mm", "#16 × 1-15/16\" mm"},  // after "Ø" the " mm" stays
        {"Vis 3.18 x 16 mm", "Vis #4 × 5/8\""},
        {"Vis 4 x 30\u00A0mm tête fraisée", "Vis #8 × 1-3/16\" tête fraisée"},  // localised measure
        {"Tourillon Ø8×30", "Tourillon Ø5/16\" × 1-3/16\""},
        {"Vis 4 x 30", "Vis 4 x 30"},
        {"Vis 4 x", "Vis 4 x"},
        {"Vis 4 X 30 mm", "Vis 4 X 30 mm"},
        {"Rail 1200 mm", "Rail 1200 mm"},
        {"\xff 4 x 30 mm", "\xff #8 × 1-3/16\""},
        // 0.35 mm from a gauge's diameter, both ends included, however the
        // difference rounds.
        {"Vis d'assemblage Ø7,16×50", "Vis d'assemblage #16 × 1-15/16\""},
        {"Vis Ø3,19×16", "Vis #4 × 5/8\""},
        {"Vis Ø5,14×16", "Vis #10 × 5/8\""},
        {"Vis Ø5,80×16", "Vis #12 × 5/8\""},
        {"Vis Ø7,17×50", "Vis Ø9/32\" × 1-15/16\""},
    };
    for (const Case& c : cases) EXPECT_EQ(vq::imperial_hardware_text(c.in), c.out) << c.in;
}

}  // namespace machining_text_test
