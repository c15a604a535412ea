// The real program under a virtual display: the section of the findings at
// the head of the properties panel, open or closed as the findings it lists
// call for, read from the texts the window draws.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "platform/test_environment.h"

namespace problem_cards_window_test {

// "Cuisine en ligne" has nine findings, none an error: the project's section
// is closed. "Colonne four" has one: its section is open, showing its card,
// though the project's was drawn closed first under the same identifier.
TEST(ProblemCardsWindow, TheSectionOpensForAFewFindingsUntilTheUserTogglesIt) {
    const std::map<std::string, std::string> values = vq::test::run_on_line_kitchen("problem_cards_window", R"sh(
# The cards drawn in the properties panel: lines that start with a sign.
cards() { awk -F'\t' '$1 == "texte" && $2 > 1100 && ($9 ~ /^⚠ / || $9 ~ /^ℹ / || $9 ~ /^✖ /)' "$T" | wc -l; }
)sh",
                                                                                    R"sh(
[ -n "$(starting "Problèmes détectés")" ] && echo "project_header=yes"
echo "project_cards=$(cards)"
click_on "Colonne four"; rest
echo "column_cards=$(cards)"
# Closed by the user, it stays closed for the next cabinet of one finding.
click_found starting "Problèmes détectés"; rest
echo "closed_cards=$(cards)"
click_on "Colonne rangement"; rest
echo "next_cards=$(cards)"
[ -n "$(starting "Problèmes détectés")" ] && echo "next_header=yes"
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    ASSERT_EQ(value_of(values, "missing"), "");
    EXPECT_EQ(value_of(values, "project_header"), "yes");
    EXPECT_EQ(value_of(values, "project_cards"), "0");
    EXPECT_EQ(value_of(values, "column_cards"), "1");
    EXPECT_EQ(value_of(values, "closed_cards"), "0");
    EXPECT_EQ(value_of(values, "next_header"), "yes");
    EXPECT_EQ(value_of(values, "next_cards"), "0");
}

}  // namespace problem_cards_window_test
