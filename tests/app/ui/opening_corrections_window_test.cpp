// The real program under a virtual display, on a project file holding a
// value out of range: the window of the values corrected at the opening
// stands, Ctrl+S leaves the file as it was and says why, and once
// "Accepter les corrections" is clicked Ctrl+S writes the corrected value.

#include <gtest/gtest.h>

#include "app/ui/display_run.h"
#include "examples/demo_kitchens.h"
#include "platform/test_environment.h"
#include "project/open_project.h"

namespace opening_corrections_window_test {

TEST(OpeningCorrectionsWindow, CtrlSWaitsForTheCorrectionsToBeAccepted) {
    vq::test::ScratchFolder work{"opening_corrections_window"};
    vq::test::ScopedEnvironment environment;
    vq::Project project = vq::demo_kitchen();
    project.library.pricing.vat_pct = 120;
    const auto file = vq::test::use_written_project(environment, work.path(), project);
    environment.set("VQ_TAILLE", "1500x900");
    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    vq::test::drawn_texts_prelude, R"sh(
open_focused
drawn "Valeurs corrigées à l'ouverture"; aside; settle
before=$(md5sum < "$PROJECT")
xdotool key ctrl+s
drawn "✖ Le fichier n'est pas modifié tant que vous n'avez pas accepté puis enregistré." && echo "told=yes"
settle
[ "$(md5sum < "$PROJECT")" = "$before" ] && echo "kept=yes"
click_on "Accepter les corrections"; settle
save_and_end
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    EXPECT_EQ(value_of(values, "missing"), "");
    EXPECT_EQ(value_of(values, "told"), "yes");
    EXPECT_EQ(value_of(values, "kept"), "yes") << "the file was written before the corrections were accepted";
    const auto saved = vq::parse_project_file(file);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->library.pricing.vat_pct, 30) << "the accepted correction is saved";
}

}  // namespace opening_corrections_window_test
