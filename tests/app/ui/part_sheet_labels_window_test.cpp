// The real program under a virtual display: the part sheet of the L-shaped
// kitchen's corner top, opened with real clicks, draws the labels of its
// dimension chains clear of one another, those along the top turned to read
// upwards as the printed sheet has them.

#include <gtest/gtest.h>

#include <string>

#include "app/ui/display_run.h"

namespace part_sheet_labels_window_test {

TEST(PartSheetLabelsWindow, TheDimensionLabelsOfTheCornerTopStandClearOfOneAnother) {
    vq::test::ScratchFolder work{"part_sheet_labels_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_settled_user(environment, work.path(), true);
    const auto values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool", "import"},
                                    std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude + R"sh(
# The dimension values drawn in the central area, flat, and those of them
# that another text runs over.
values_in_area() {
  set -- $(window "##zone_centrale")
  awk -F'\t' -v x0="$1" -v y0="$2" -v x1=$(( $1 + $3 )) -v y1=$(( $2 + $4 )) \
    '$1 == "texte" && $2 >= x0 && $4 <= x1 && $3 >= y0 && $5 <= y1 && $9 ~ /^[0-9][0-9 ,]*$/' "$T"
}
)sh",
                                    R"sh(
start_program; settle
click_on "Cuisine en L"
wait_for_title "Cuisine en L — Corvalinde Bêta"
click_on "Fiche d'atelier"; drawn "Tableau d'usinage"; rest
echo "sheet=$(starting "Meuble d'angle · 1 Toit" | grep -c .)"
echo "values=$(values_in_area | grep -c .)"
echo "covered=$(values_in_area | awk -F'\t' '$8 == 1 { printf "%s|", $9 }')"
end_run
)sh");
    EXPECT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_NE(vq::test::value_of(values, "sheet"), "0") << "the corner top's sheet is shown";
    // The labels along the right side read flat: they are there to be read.
    EXPECT_GE(std::stoi("0" + vq::test::value_of(values, "values")), 5);
    EXPECT_EQ(vq::test::value_of(values, "covered"), "");
}

}  // namespace part_sheet_labels_window_test
