/*
 * Runs typed texts through parse_numeric_input, which accepts a number, refuses one that is out of
 * range or not whole, or reports that the text cannot be read. The result carries the kind, the
 * unit and the effective range, from which rejection_message words the French sentence checked
 * beside it. The last test covers numeric_field_parser, which wraps the same steps for a field and
 * leaves the sentence in a slot shared with the caller.
 */
#include "bilan/numeric_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "../no_break_space.h"
#include "format/language.h"
#include "i18n/rejection_messages.h"

namespace vq::numeric_input_test {

using test::nbsp;
using Variant = NumericInputResult::Variant;

// As a field limit it means that the field sets none, so the range of the kind applies alone.
constexpr double inf = std::numeric_limits<double>::infinity();
// A NaN field limit is ignored like an infinite one: 250 is accepted as a width with both limits
// NaN. Comparisons with NaN are false, so it needs care wherever limits are combined.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// One typed text with the result expected for it. An empty message means that the wording is not
// checked, not that none is produced.
struct Case {
    std::string text;
    ParameterKind kind;
    // Limits of the field, which can narrow the kind's range but not widen it: -100 to 5000 on
    // DimensionOrAuto becomes 0 to 3000, and 300 to 2400 on Width is kept as given.
    double field_min, field_max;
    Variant variant;
    double value;         // Accepted and Refused
    std::string message;  // Unreadable and Refused, French; "_" is a no-break space
};

// Cote: 0 mm to 100 000 mm; Position: -100 000 mm to 100 000 mm; Tiroirs: 1
// to 12, whole; Largeur: 100 mm to 6 000 mm.
const Case cases[] = {
    // Decimal comma and point, spaces between thousands, units and words after the number.
    {"1 234,5 mm", ParameterKind::Dimension, -inf, inf, Variant::Accepted, 1234.5, ""},
    {"1\u00a0234,5", ParameterKind::Dimension, -inf, inf, Variant::Accepted, 1234.5, ""},
    {"1\u202f234.5", ParameterKind::Dimension, -inf, inf, Variant::Accepted, 1234.5, ""},
    {"1234.5", ParameterKind::Dimension, -inf, inf, Variant::Accepted, 1234.5, ""},
    {" \t12 \n", ParameterKind::Dimension, -inf, inf, Variant::Accepted, 12, ""},
    {"12 mm", ParameterKind::Dimension, -inf, inf, Variant::Accepted, 12, ""},
    {"12mm", ParameterKind::Dimension, -inf, inf, Variant::Accepted, 12, ""},
    {"12 cm", ParameterKind::Dimension, -inf, inf, Variant::Accepted, 12, ""},  // never converted
    {",5", ParameterKind::Dimension, -inf, inf, Variant::Accepted, 0.5, ""},
    {"5,", ParameterKind::Dimension, -inf, inf, Variant::Accepted, 5, ""},
    {"2,345", ParameterKind::Dimension, -inf, inf, Variant::Accepted, 2.345, ""},  // as read, not rounded
    // Signs.
    {"-3", ParameterKind::Position, -inf, inf, Variant::Accepted, -3, ""},
    {"- 3", ParameterKind::Position, -inf, inf, Variant::Accepted, -3, ""},
    {"+7", ParameterKind::Position, -inf, inf, Variant::Accepted, 7, ""},
    {"3-", ParameterKind::Position, -inf, inf, Variant::Accepted, 3, ""},
    {"-3", ParameterKind::Dimension, -inf, inf, Variant::Refused, -3,
     nbsp("Cote : -3 mm refusé. Saisissez une valeur de 0 mm à 100_000 mm.")},
    {"\u22123", ParameterKind::Position, -inf, inf, Variant::Unreadable, 0,
     nbsp("Position : valeur vide ou non numérique refusée. Saisissez une valeur de -100_000 mm à 100_000 mm.")},
    // Exponents.
    {"1e3", ParameterKind::Dimension, -inf, inf, Variant::Accepted, 1000, ""},
    {"1,5e2", ParameterKind::Dimension, -inf, inf, Variant::Accepted, 150, ""},
    {"1e", ParameterKind::Dimension, -inf, inf, Variant::Accepted, 1, ""},
    {"1e-999", ParameterKind::Dimension, -inf, inf, Variant::Accepted, 0, ""},
    // Absurd magnitudes.
    {"1e999", ParameterKind::Width, -inf, inf, Variant::Unreadable, 0,
     nbsp("Largeur : valeur vide ou non numérique refusée. Saisissez une valeur de 100 mm à 6_000 mm.")},
    {"-1e999", ParameterKind::Position, -inf, inf, Variant::Unreadable, 0,
     nbsp("Position : valeur vide ou non numérique refusée. Saisissez une valeur de -100_000 mm à 100_000 mm.")},
    {"1" + std::string(400, '0'), ParameterKind::Width, -inf, inf, Variant::Unreadable, 0,
     nbsp("Largeur : valeur vide ou non numérique refusée. Saisissez une valeur de 100 mm à 6_000 mm.")},
    {"1e15", ParameterKind::Width, -inf, inf, Variant::Refused, 1e15,
     nbsp("Largeur : 1_000_000_000_000_000 mm refusé. Saisissez une valeur de 100 mm à 6_000 mm.")},
    // Texts that hold no number.
    {"1.234,5", ParameterKind::Dimension, -inf, inf, Variant::Unreadable, 0,
     nbsp("Cote : valeur vide ou non numérique refusée. Saisissez une valeur de 0 mm à 100_000 mm.")},
    {"12abc3", ParameterKind::Dimension, -inf, inf, Variant::Unreadable, 0, ""},
    {"1/2", ParameterKind::Dimension, -inf, inf, Variant::Unreadable, 0, ""},
    {".", ParameterKind::Dimension, -inf, inf, Variant::Unreadable, 0, ""},
    {"", ParameterKind::Dimension, -inf, inf, Variant::Unreadable, 0, ""},
    {"   ", ParameterKind::Dimension, -inf, inf, Variant::Unreadable, 0, ""},
    {"mm", ParameterKind::Dimension, -inf, inf, Variant::Unreadable, 0, ""},
    {"abc", ParameterKind::Dimension, -inf, inf, Variant::Unreadable, 0, ""},
    {"inf", ParameterKind::Dimension, -inf, inf, Variant::Unreadable, 0, ""},
    {"--1", ParameterKind::Position, -inf, inf, Variant::Unreadable, 0, ""},
    {"e5", ParameterKind::Position, -inf, inf, Variant::Unreadable, 0, ""},
    // Whole-number kinds: a fraction and an out-of-range value are worded apart.
    {"3,7", ParameterKind::Drawers, -inf, inf, Variant::Refused, 3.7,
     "Tiroirs : 3,7 refusé, un nombre entier est attendu. Saisissez un entier de 1 à 12."},
    {"15", ParameterKind::Drawers, -inf, inf, Variant::Refused, 15,
     "Tiroirs : 15 refusé. Saisissez une valeur de 1 à 12."},
    {"12,5", ParameterKind::Drawers, -inf, inf, Variant::Refused, 12.5,
     "Tiroirs : 12,5 refusé. Saisissez une valeur de 1 à 12."},
    {"12", ParameterKind::Drawers, -inf, inf, Variant::Accepted, 12, ""},
    // Field limits: cut to the kind's range; a minimum above the kind's maximum collapses the range.
    {"4000", ParameterKind::DimensionOrAuto, -100, 5000, Variant::Refused, 4000,
     nbsp("Cote (0 = automatique) : 4_000 mm refusé. Saisissez une valeur de 0 mm à 3_000 mm.")},
    {"250", ParameterKind::Width, 300, 2400, Variant::Refused, 250,
     nbsp("Largeur : 250 mm refusé. Saisissez une valeur de 300 mm à 2_400 mm.")},
    {"250", ParameterKind::Width, nan, nan, Variant::Accepted, 250, ""},
    {"200", ParameterKind::Coefficient, 200, inf, Variant::Accepted, 200, ""},
    {"100", ParameterKind::Coefficient, 200, inf, Variant::Refused, 100,
     "Coefficient : 100 refusé. Saisissez une valeur de 200 à 200."},
    // Units after the number in the message; small bounds keep their decimals.
    {"400", ParameterKind::Rotation, -inf, inf, Variant::Refused, 400,
     "Rotation : 400° refusé. Saisissez une valeur de -360° à 360°."},
    {"0,00005", ParameterKind::ExchangeRate, -inf, inf, Variant::Refused, 0.00005,
     nbsp("Taux de change : 0,00005 refusé. Saisissez une valeur de 0,0001 à 10_000.")},
    {"101 %", ParameterKind::Rate, -inf, inf, Variant::Refused, 101,
     "Taux : 101 % refusé. Saisissez une valeur de 0 % à 100 %."},
};

TEST(ParseNumericInput, TableOfTypedTexts) {
    // The expected sentences are French, with a decimal comma and spaced thousands, so the
    // language is fixed for the length of the test.
    const LanguageOverride french(Language::French);
    for (const Case& c : cases) {
        const NumericInputResult result = parse_numeric_input(c.kind, c.text, c.field_min, c.field_max);
        EXPECT_EQ(result.variant, c.variant) << "«" << c.text << "»";
        EXPECT_EQ(result.kind, c.kind) << c.text;
        // An unreadable text has no number to compare, so the value in its row is a mere filler.
        if (c.variant != Variant::Unreadable) {
            // An exact comparison on purpose: the parsed number must be the very double the
            // compiler makes of the same decimal, so rounding 2.345 to a tenth, for example, would
            // fail.
            EXPECT_EQ(result.value, c.value) << "«" << c.text << "»";
        }
        if (!c.message.empty()) {
            // The sentence is made from the result alone, so the kind and the limits it names must
            // already be in there.
            EXPECT_EQ(rejection_message(result), c.message) << "«" << c.text << "»";
        }
    }
}

TEST(ParseNumericInput, RefusalCarriesTheEffectiveRange) {
    // The field allows -5 to 8 and drawers 1 to 12, which leaves 1 to 8; 0 is inside the field's
    // own limits but below that range, so it is refused.
    const NumericInputResult result = parse_numeric_input(ParameterKind::Drawers, "0", -5, 8);
    EXPECT_EQ(result, (NumericInputResult{Variant::Refused, 0, "", 1, 8, true, ParameterKind::Drawers}));
    // Even an unreadable text returns the unit and the range, since the message has to say what
    // may be typed. The infinite limits have given way to the kind's 50 and 9000.
    EXPECT_EQ(parse_numeric_input(ParameterKind::Density, "x", -inf, inf),
              (NumericInputResult{Variant::Unreadable, 0, "kg/m³", 50, 9000, false, ParameterKind::Density}));
}

TEST(NumericFieldParser, WritesRefusalsIntoTheSharedSlot) {
    const LanguageOverride french(Language::French);
    // The parser holds the same shared pointer as the test, so what it writes can be read through
    // slot. The old text is there to show when it is overwritten.
    const NumericMessageSlot slot = std::make_shared<std::optional<std::string>>("ancien message");
    const auto parse = numeric_field_parser(ParameterKind::Drawers, 2, 6, slot);
    // The word after the number is ignored, as in the table, and the returned optional holds 4.
    EXPECT_EQ(parse("4 tiroirs"), 4.0);
    EXPECT_EQ(*slot, "ancien message");  // an accepted value leaves the slot to the field
    // 9 drawers would suit the kind, which goes up to 12, but not this field's 2 to 6. The parser
    // returns no value and the message quotes the field's limits.
    EXPECT_EQ(parse("9"), std::nullopt);
    EXPECT_EQ(*slot, "Tiroirs : 9 refusé. Saisissez une valeur de 2 à 6.");
    // A second failure replaces the message of the first instead of adding to it.
    EXPECT_EQ(parse(""), std::nullopt);
    EXPECT_EQ(*slot, "Tiroirs : valeur vide ou non numérique refusée. Saisissez une valeur de 2 à 6.");
}

}  // namespace vq::numeric_input_test
