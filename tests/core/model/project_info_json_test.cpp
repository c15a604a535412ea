// The project information and the terms of its quote read from the project's tree.

#include "model/project_info_json.h"

#include <gtest/gtest.h>

#include <string>

#include "model_fixtures.h"

namespace vq {
namespace project_info_json_test {

using test::error_of;
using test::tree_of;

using Case = test::ErrorCase;

// Checks how the project information and its quote terms are read, first together from a fixture
// and then separately from short texts. Both accept objects and arrays by position, but the
// information requires its first four members, while the terms require none. Left-out members are
// compared with default-built structures, whose main values are also written out so that a changed
// default shows. The error tables fix the wording of each refusal and which fault is reported when
// a text has several.
TEST(ProjectInfoJson, FixtureReadsFieldByField) {
    auto fixture = test::model_fixture("project_info.json");
    ProjectInfo expected;
    expected.company = "Atelier Corval";
    expected.client_name = "Mme Dupont";
    expected.client_address = "12 rue des Lilas\n69003 Lyon";
    expected.notes = "";
    expected.reference = "2024-017";
    expected.site_address = "Chalet « Les Aiguilles », Chamonix";
    expected.quote.number = "D-2024-017-B";
    expected.quote.date = "12/03/2024";
    expected.quote.validity_days = 45;
    expected.quote.discount_pct = 5;
    expected.quote.deposit_pct = 40.5;
    expected.quote.labor_vat_pct = 10;
    expected.quote.lead_time = "6 semaines";
    expected.quote.conditions = "Paiement à 30 jours";
    expected.quote.presentation = QuotePresentation::detailed;

    EXPECT_EQ(project_info_from_value(std::move(fixture["object"])), expected);
    EXPECT_EQ(project_info_from_value(std::move(fixture["array"])), expected);
}

TEST(ProjectInfoJson, LeftOutFieldsTakeTheirDefaults) {
    // These are the four required keys, all given as empty strings. The phone key belongs to no
    // member and is skipped without an error.
    const auto four = project_info_from_value(
        tree_of(R"({"company": "", "client_name": "", "client_address": "", "notes": "", "phone": "06"})"));
    ASSERT_TRUE(four);
    EXPECT_EQ(*four, ProjectInfo{});
    // The comparison above would still hold if the defaults changed, so two of them are also
    // checked as plain numbers.
    EXPECT_EQ(four->quote.validity_days, 30u);
    EXPECT_EQ(four->quote.deposit_pct, 30);

    // Four different texts are used so that two swapped positions would show, which the empty
    // strings above could not reveal.
    const auto array = project_info_from_value(tree_of(R"(["Atelier", "Client", "Adresse", "Notes"])"));
    ASSERT_TRUE(array);
    EXPECT_EQ(array->company, "Atelier");
    EXPECT_EQ(array->client_name, "Client");
    EXPECT_EQ(array->client_address, "Adresse");
    EXPECT_EQ(array->notes, "Notes");
    EXPECT_EQ(array->reference, "");
    EXPECT_EQ(array->site_address, "");
    EXPECT_EQ(array->quote, QuoteTerms{});

    // Six elements fill everything up to the site address. Only the seventh, the quote, is left to
    // its defaults.
    const auto six = project_info_from_value(tree_of(R"(["A", "B", "C", "D", "R", "S"])"));
    ASSERT_TRUE(six);
    EXPECT_EQ(six->site_address, "S");
    EXPECT_EQ(six->quote, QuoteTerms{});
}

TEST(ProjectInfoJson, Errors) {
    // A key in the wrong case, "Company", counts as unknown, so company is reported missing. With
    // both company and notes absent, company is named because it comes first. The quote may be
    // left out but not be null, and an error inside it comes out with the quote reader's own
    // message. Short arrays are measured against all 7 members, although four are enough.
    const Case cases[] = {
        {"null", "invalid type: null, expected struct ProjectInfo"},
        {R"("Atelier")", "invalid type: string \"Atelier\", expected struct ProjectInfo"},
        {R"({"company": "", "client_name": "", "client_address": ""})", "missing field `notes`"},
        {R"({"client_name": "", "client_address": ""})", "missing field `company`"},
        {R"({"Company": "", "client_name": "", "client_address": "", "notes": ""})", "missing field `company`"},
        {R"({"company": "", "client_name": null, "client_address": "", "notes": ""})",
         "invalid type: null, expected a string"},
        // The faulty member whose key sorts first is reported, before any missing field.
        {R"({"notes": 1, "client_name": 2})", "invalid type: integer `2`, expected a string"},
        {R"({"company": "", "client_name": "", "client_address": "", "notes": "", "quote": null})",
         "invalid type: null, expected struct QuoteTerms"},
        {R"({"company": "", "client_name": "", "client_address": "", "notes": "", "quote": {"validity_days": 1.5}})",
         "invalid type: floating point `1.5`, expected u32"},
        {"[]", "invalid length 0, expected struct ProjectInfo with 7 elements"},
        {R"(["A", "B", "C"])", "invalid length 3, expected struct ProjectInfo with 7 elements"},
        {R"(["A", "B", "C", "D", "", "", {}, 1])", "invalid length 8, expected fewer elements in array"},
        {R"(["A", "B", "C", "D", "", "", 7])", "invalid type: integer `7`, expected struct QuoteTerms"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(project_info_from_value, c.text), c.message) << c.text;
}

TEST(QuoteTermsJson, EmptyFormsGiveTheDefaultTerms) {
    // The defaults are spelled out in field order, and every other test that compares with
    // QuoteTerms{} relies on them: valid for 30 days, no discount, a 30 percent deposit, no
    // separate labour VAT rate and the flat presentation.
    const QuoteTerms defaults{"", "", 30, 0, 30, std::nullopt, "", "", QuotePresentation::flat};
    EXPECT_EQ(QuoteTerms{}, defaults);
    EXPECT_EQ(quote_terms_from_value(tree_of("{}")), defaults);
    EXPECT_EQ(quote_terms_from_value(tree_of("[]")), defaults);
    // An unknown key is skipped and leaves every default in place.
    EXPECT_EQ(quote_terms_from_value(tree_of(R"({"remise": 5})")), defaults);

    // Three elements set the first three members, and the rest keep the defaults.
    QuoteTerms short_array = defaults;
    short_array.number = "D-1";
    short_array.date = "1er mars";
    short_array.validity_days = 15;
    EXPECT_EQ(quote_terms_from_value(tree_of(R"(["D-1", "1er mars", 15])")), short_array);
}

TEST(QuoteTermsJson, Values) {
    EXPECT_EQ(quote_terms_from_value(tree_of(R"({"validity_days": 45})"))->validity_days, 45u);
    // The largest value a u32 can hold, 2^32 - 1. One more is refused in the error table below.
    EXPECT_EQ(quote_terms_from_value(tree_of(R"({"validity_days": 4294967295})"))->validity_days, 4294967295u);
    // Null is accepted here because the labour VAT rate may have no value. The discount, a plain
    // number, refuses it below.
    EXPECT_EQ(quote_terms_from_value(tree_of(R"({"labor_vat_pct": null})"))->labor_vat_pct, std::nullopt);
    EXPECT_EQ(quote_terms_from_value(tree_of(R"({"labor_vat_pct": 10})"))->labor_vat_pct, 10.0);
    EXPECT_EQ(quote_terms_from_value(tree_of(R"({"discount_pct": 2.5})"))->discount_pct, 2.5);
    // The map form of a variant: its name is the single key, with null as the value.
    EXPECT_EQ(quote_terms_from_value(tree_of(R"({"presentation": {"detailed": null}})"))->presentation,
              QuotePresentation::detailed);
    // In the array form the labour VAT rate may be null, or the array may end before it.
    EXPECT_EQ(quote_terms_from_value(tree_of(R"(["", "", 30, 0, 30, null, "3 semaines"])"))->lead_time, "3 semaines");
}

TEST(QuoteTermsJson, Errors) {
    // The validity must be written as an integer, so 30.0 is refused even though it is whole. The
    // presentation can fail in several ways: an unknown name, a value other than null under its
    // name, a map without a key, or something that is neither string nor map. The array has nine
    // members, and its null in sixth place is accepted, so only the tenth element is at fault.
    const Case cases[] = {
        {"5", "invalid type: integer `5`, expected struct QuoteTerms"},
        {R"({"validity_days": 30.0})", "invalid type: floating point `30.0`, expected u32"},
        {R"({"validity_days": -5})", "invalid value: integer `-5`, expected u32"},
        {R"({"validity_days": 4294967296})", "invalid value: integer `4294967296`, expected u32"},
        {R"({"number": null})", "invalid type: null, expected a string"},
        {R"({"deposit_pct": "40"})", "invalid type: string \"40\", expected f64"},
        {R"({"discount_pct": null})", "invalid type: null, expected f64"},
        {R"({"labor_vat_pct": true})", "invalid type: boolean `true`, expected f64"},
        {R"({"presentation": "Detailed"})", "unknown variant `Detailed`, expected `flat` or `detailed`"},
        {R"({"presentation": {"detailed": 1}})", "invalid type: integer `1`, expected unit"},
        {R"({"presentation": {}})", "invalid value: map, expected map with a single key"},
        {R"({"presentation": 0})", "invalid type: integer `0`, expected string or map"},
        {R"(["", "", 30, 0, 30, null, "", "", "flat", 1])", "invalid length 10, expected fewer elements in array"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(quote_terms_from_value, c.text), c.message) << c.text;
}

}  // namespace
}  // namespace vq
