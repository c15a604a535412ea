// The real program under a virtual display: the cutting plans shown after the
// kerf was changed are the plans laid out before, and the cut order shown
// with them stays theirs until they are computed again; another saw chosen
// meanwhile shows its cut order of those plans at once.

#include <gtest/gtest.h>

#include <string>

#include "app/ui/display_run.h"

namespace cut_order_window_test {

// The script reads the same line of text, the one counting the cuts, at four moments: plans laid
// out, kerf changed from 4 to 6 mm, saw changed, plans computed again. The order matters: the saw
// is changed before the new computation is asked for, so a different count there comes from the
// saw and not from new plans.
TEST(CutOrderWindow, AChangedKerfLeavesTheShownPlansCutOrderAsTheyWereLaidOutAndAnotherSawShowsAtOnce) {
    vq::test::ScratchFolder work{"cut_order_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_settled_user(environment, work.path(), true);
    const auto values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool", "import"},
                                    std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude +
                                        vq::test::containing_texts_prelude + R"sh(
# The line that counts the shown plan's cuts.
cut_count() { awk -F'\t' '$1 == "texte" && $9 ~ / coupes à faire/ { print $9; exit }' "$T"; }
)sh",
                                    R"sh(
start_program; settle
click_on "Cuisine en L"
wait_for_title "Cuisine en L — Corvalinde Bêta"
click_on "Plans de coupe"; drawn "Ordre de coupe"; rest
echo "laid_out=$(cut_count)"
click_on "4 mm"; xdotool key ctrl+a type 6; xdotool key Return; rest
drawn "Le projet ou les réglages ont changé" && echo "stale=yes"
echo "after_kerf=$(cut_count)"
containing " mm du bord" | grep -q . && echo "table_saw_before=yes"
click_on "Scie à panneaux verticale"; drawn "Scie à format horizontale"; rest
click_on "Scie à format horizontale"; rest
echo "after_saw=$(cut_count)"
# The sliding-table saw's cuts, listed in the cut order, are set from an
# edge of the board.
containing " mm du bord" | grep -q . && echo "table_saw=yes"
click_on "Calculer les plans de coupe"; rest
starting "Le projet ou les réglages ont changé" | grep -q . || echo "computed=yes"
echo "computed_again=$(cut_count)"
end_run
)sh");
    EXPECT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    const std::string laid_out = vq::test::value_of(values, "laid_out");
    // cut_count prints nothing when no such line is drawn; without this check, two empty readings
    // would pass as equal below.
    EXPECT_NE(laid_out.find(" coupes à faire"), std::string::npos) << laid_out;
    // Shows that the new kerf was taken into account, so the equality that follows can't come from
    // an edit that never reached the project.
    EXPECT_EQ(vq::test::value_of(values, "stale"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "after_kerf"), laid_out);
    // Echoed only if a distance from the edge is drawn, so empty here means the same search after
    // the saw change finds something new.
    EXPECT_EQ(vq::test::value_of(values, "table_saw_before"), "");
    const std::string after_saw = vq::test::value_of(values, "after_saw");
    // An empty reading would also differ from laid_out, hence the text is checked first.
    EXPECT_NE(after_saw.find(" coupes à faire"), std::string::npos) << after_saw;
    EXPECT_NE(after_saw, laid_out);
    EXPECT_EQ(vq::test::value_of(values, "table_saw"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "computed"), "yes");
    // Only the line's presence is checked: with a 6 mm kerf the new plans may need another number
    // of cuts.
    EXPECT_NE(vq::test::value_of(values, "computed_again").find(" coupes à faire"), std::string::npos);
}

}  // namespace cut_order_window_test
