// The real program under a virtual display: the line kitchen, opened and
// given its plinths with real clicks, has one plinth in front of its
// dishwasher, which stands between the tall units and the base units: the
// base units' run goes on across it, the tall units' run ends where they do.

#include <gtest/gtest.h>

#include <string>

#include "app/ui/display_run.h"

namespace plinth_window_test {

TEST(PlinthWindow, TheLineKitchensDishwasherHasOnePlinthInFrontOfIt) {
    vq::test::ScratchFolder work{"plinth_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_settled_user(environment, work.path(), true);
    const auto values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool", "import"},
                                    std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude + R"sh(
# The segments of the selected plinth, as its properties list them: "x z à x z" each.
segments() {
  awk -F'\t' '$1 == "texte" { print $9 }' "$T" | sed -n '/^Segments de la face avant$/,/^Ajouter un tronçon$/p' |
    grep -E '^(à|[0-9]+)$' | tr '\n' ' '
}
)sh",
                                    R"sh(
start_program; settle
click_on "Cuisine en ligne"
wait_for_title "Cuisine en ligne — Corvalinde Bêta"; rest
click_on "Plinthe"; drawn "Segments de la face avant"; rest
echo "opened=$(segments)"
click_on "Plinthes"; drawn "✔ Plinthes générées le long des meubles surélevés."; rest
echo "generated=$(segments)"
end_run
)sh");
    EXPECT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    // Before, the tall units' run went on to 2249 as well, behind the other.
    const std::string one_plinth = "1651 530 à 5000 530 0 550 à 1650 550 ";
    EXPECT_EQ(vq::test::value_of(values, "opened"), one_plinth);
    EXPECT_EQ(vq::test::value_of(values, "generated"), one_plinth);
}

}  // namespace plinth_window_test
