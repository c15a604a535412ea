/*
 * Checks how {} markers are filled from a list of values, taken from left to right. A marker
 * without a value becomes empty text, and surplus values are ignored.
 */
#include "i18n/placeholders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq {
namespace placeholders_test {

struct FillCase {
    std::string template_text;
    std::vector<std::string> values;
    std::string expected;
};

TEST(FillPlaceholders, FillsMarkersInOrder) {
    // Inserted text is not scanned again: "{} : {}" with "{}" and "12" gives "{} : 12". Only an
    // empty pair of braces is a marker, so "{n}" stays, and "{{}}" is not an escape: its inner
    // pair is filled, giving "{v}".
    const std::vector<FillCase> cases = {
        {"", {"1", "2"}, ""},
        {"Sans marqueur", {"1"}, "Sans marqueur"},
        {"{} × {} mm", {"600"}, "600 ×  mm"},
        {"Devis {}", {}, "Devis "},
        {"Devis {}", {"12", "13"}, "Devis 12"},
        {"{} : {}", {"{}", "12"}, "{} : 12"},
        {"{} pièces importées de {}{}", {"3", "plan.csv", ""}, "3 pièces importées de plan.csv"},
        {"{} mm maxi entre deux", {"32"}, "32 mm maxi entre deux"},
        {"Prochain devis : {}", {"D-0042"}, "Prochain devis : D-0042"},
        {"{}", {"seul"}, "seul"},
        {"{}", {}, ""},
        {"{n} {name} {}", {"x"}, "{n} {name} x"},
        {"{{}}", {"v"}, "{v}"},
        {"TVA {} % sur {} €", {"20", "150,00"}, "TVA 20 % sur 150,00 €"},
        {"« {} » × {}", {"Chêne", "2"}, "« Chêne » × 2"},
        {"{}{}", {"a", "b"}, "ab"},
    };
    for (const FillCase& c : cases) {
        EXPECT_EQ(fill_placeholders(c.template_text, c.values), c.expected) << c.template_text;
    }
}

// A braced list of literals must work without building a vector of strings first.
TEST(FillPlaceholders, AcceptsAListOfViews) {
    EXPECT_EQ(fill_placeholders("{} et {}", {"un", "deux"}), "un et deux");
}

}  // namespace
}  // namespace vq
