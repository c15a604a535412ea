// The real program under a virtual display, driven by real X pointer events:
// a second wall cabinet added from the « Projet » panel's "+ Meuble" posts its
// notice again, although the status line already reads the same text.

#include <gtest/gtest.h>

#include <string>

#include "app/ui/display_run.h"
#include "platform/test_environment.h"

namespace repeated_notice_window_test {

TEST(RepeatedNoticeWindow, ASecondAdditionOfTheSameCabinetShowsItsNoticeAgain) {
    vq::test::ScratchFolder work{"repeated_notice_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_settled_user(environment, work.path(), false);
    environment.set("VQ_TAILLE", "1500x900");

    const auto values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                    std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude,
                                    R"sh(
start_resting
# The notices of an added cabinet, in their stack at the lower right: the
# status line, at the left edge, reads the same text.
notices() { awk -F'\t' '$1 == "texte" && index($9, "Meuble ajouté") > 0 && $2 > 300 { print $9 }' "$T"; }
add_wall_cabinet() { click_on "+ Meuble"; drawn "Meuble haut"; click_on "Meuble haut"; }
wait_for_notice() { for i in $(seq 1 40); do [ -n "$(notices)" ] && return 0; sleep 0.1; done; return 1; }
add_wall_cabinet; wait_for_notice
echo "first=$(notices | head -1)"
# A notice goes 4 s after it was posted.
sleep 5; settle
echo "between=$(notices | wc -l)"
add_wall_cabinet; wait_for_notice
echo "second=$(notices | head -1)"
echo "cabinets=$(awk -F'\t' '$1 == "texte" && index($9, "Meuble haut") > 0 && $2 < 300' "$T" | wc -l)"
end_run
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    EXPECT_EQ(value_of(values, "missing"), "");
    EXPECT_NE(value_of(values, "first"), "");
    EXPECT_EQ(value_of(values, "between"), "0");
    EXPECT_EQ(value_of(values, "second"), value_of(values, "first"));
}

}  // namespace repeated_notice_window_test
