/*
 * Checks the sentences shown when a number is refused and the texts that report corrected values.
 * rejection_message works from the bounds carried by the result, not from the kind's own, so tests
 * can start from refused() and then narrow the bounds. Number formatting follows the current
 * language, hence the overrides. The last two tests turn corrections into one line of text and
 * into JSON.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "format/language.h"
#include "i18n/correction_texts.h"
#include "i18n/rejection_messages.h"

#include "../no_break_space.h"

namespace vq {
namespace rejection_and_corrections_test {

using test::nbsp;

// Takes the unit and bounds from the kind but does not check that the value is really outside
// them. The braces fill the result by position, so their order must follow its fields.
NumericInputResult refused(ParameterKind kind, double value) {
    const UnitRange range = unit_label(kind);
    return {NumericInputResult::Variant::Refused, value, range.unit, range.min, range.max, range.integer, kind};
}

TEST(RejectionMessage, TheThreeFormsInFrench) {
    LanguageOverride french(Language::French);
    NumericInputResult width = refused(ParameterKind::Width, 3000);
    width.min = 100;
    width.max = 2400;
    EXPECT_EQ(rejection_message(width), nbsp("Largeur : 3_000 mm refusé. Saisissez une valeur de 100 mm à 2_400 mm."));

    // The kind itself accepts fractions, so the flag is set by hand. 2.5 lies within 1 to 50 and
    // fails only for not being whole, which selects the second form.
    NumericInputResult quantity = refused(ParameterKind::Quantity, 2.5);
    quantity.min = 1;
    quantity.max = 50;
    quantity.whole = true;
    EXPECT_EQ(rejection_message(quantity),
              "Quantité : 2,5 refusé, un nombre entier est attendu. Saisissez un entier de 1 à 50.");
    quantity.value = 60;
    EXPECT_EQ(rejection_message(quantity), "Quantité : 60 refusé. Saisissez une valeur de 1 à 50.");
    quantity.value = 60.5;  // outside the range and not whole: the range message
    EXPECT_EQ(rejection_message(quantity), "Quantité : 60,5 refusé. Saisissez une valeur de 1 à 50.");

    // An unreadable entry has no number to show: the 0 passed here does not appear in the
    // sentence.
    NumericInputResult angle = refused(ParameterKind::CutAngle, 0);
    angle.variant = NumericInputResult::Variant::Unreadable;
    angle.min = 0;
    angle.max = 90;
    EXPECT_EQ(rejection_message(angle),
              "Angle de coupe : valeur vide ou non numérique refusée. Saisissez une valeur de 0° à 90°.");
}

// The largest values exceed what a signed 64-bit integer holds, so their digits cannot come from a
// conversion to one.
TEST(RejectionMessage, HugeAndTinyValuesShowTheirOwnDigits) {
    LanguageOverride french(Language::French);
    const struct {
        double value;
        std::string shown;
    } cases[] = {
        {1e19, "10_000_000_000_000_000_000"},
        {1e20, "100_000_000_000_000_000_000"},
        {18446744073709551615.0, "18_446_744_073_709_551_616"},  // the double 2^64, its exact digits
        {-1e20, "-100_000_000_000_000_000_000"},
        {0.00005, "0,00005"},
        // Beside the bound it crosses, a value keeps the decimals that set it apart.
        {2400.001, "2_400,001"},
        {2400.004, "2_400,004"},
        {99.9999, "99,9999"},
        {2400.5, "2_400,5"},
    };
    // With two decimals, 99.9999 would read as 100 and 2400.001 as 2400, and the sentence would
    // appear to refuse the very bound it allows.
    for (const auto& c : cases) {
        NumericInputResult width = refused(ParameterKind::Width, c.value);
        width.min = 100;
        width.max = 2400;
        EXPECT_EQ(rejection_message(width),
                  nbsp("Largeur : " + c.shown + " mm refusé. Saisissez une valeur de 100 mm à 2_400 mm."))
            << c.value;
    }
}

TEST(RejectionMessage, ArgumentsOfOneToolCall) {
    LanguageOverride french(Language::French);
    NumericInputResult width = refused(ParameterKind::Width, 50);
    NumericInputResult depth = refused(ParameterKind::Depth, 9000);
    const std::vector<ArgumentViolation> violations = {{"width", width}, {"depth", depth}};
    // The expectation reuses rejection_message, so only the quoted names and the separator are
    // checked here.
    EXPECT_EQ(argument_rejections_message(violations),
              "« width » : " + rejection_message(width) + " ; « depth » : " + rejection_message(depth));
    EXPECT_EQ(argument_rejections_message(std::span<const ArgumentViolation>()), "");
}

TEST(FormatBoundValue, UnitsAndSmallValues) {
    struct Case {
        double value;
        const char* unit;
        const char* french;
        const char* english;
    };
    // A degree sign touches the number, other units follow a plain space, and an empty unit adds
    // nothing. Only the thousands separator is a no-break space, in both languages.
    const Case cases[] = {
        {5, "%", "5 %", "5 %"},
        {90, "°", "90°", "90°"},
        {0.005, "", "0,005", "0.005"},
        {0.5, "", "0,5", "0.5"},
        {-0.0042, "mm", "-0,0042 mm", "-0.0042 mm"},
        {0.00001, "", "0,00001", "0.00001"},  // four zero decimals keep the value's own digits
        {0, "kg/m³", "0 kg/m³", "0 kg/m³"},
        {2400, "mm", "2_400 mm", "2_400 mm"},
    };
    for (const Case& c : cases) {
        {
            LanguageOverride french(Language::French);
            EXPECT_EQ(format_value_with_unit(c.value, c.unit), nbsp(c.french)) << c.value;
        }
        // The French override ended with the block above, so the two never overlap.
        LanguageOverride english(Language::English);
        EXPECT_EQ(format_value_with_unit(c.value, c.unit), nbsp(c.english)) << c.value;
    }
}

// No corrections gives no value at all rather than an empty string. The four texts of a correction
// are the object, the field, the value read and the value kept, in that order.
TEST(CorrectionsSummary, OneLineOrNone) {
    LanguageOverride french(Language::French);
    EXPECT_FALSE(corrections_summary({}).has_value());
    const std::vector<Correction> corrections = {{"A", "B", "3", "8"}, {"C", "D", "x", "y"}};
    EXPECT_EQ(corrections_summary(corrections),
              "Valeurs corrigées à l'ouverture : A — B : 3 lu, 8 retenu ; C — D : x lu, y retenu");
}

// nlohmann::json keeps object members sorted by key, so the dump starts with "field" although the
// object comes first in Correction. Accented letters stay as UTF-8 because dump does not escape
// them by default.
TEST(CorrectionToJson, FourMembersSortedByKey) {
    const nlohmann::json json = correction_to_json({"Meuble « Bas 60 »", "Identifiant en double", "3", "8"});
    EXPECT_EQ(json.dump(), R"({"field":"Identifiant en double","kept":"8","object":"Meuble « Bas 60 »","read":"3"})");
}

}  // namespace
}  // namespace vq
