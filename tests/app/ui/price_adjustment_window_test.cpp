// The real program under a virtual display, driven by real X key and mouse
// events: in the materials window's "Devise et marché" tab, all panel prices
// raised by 300 % with « Panneaux », then again. The second click would take
// a panel past the largest price a saved project keeps: it changes nothing
// and the tab says why. It once went through, and the next opening cut that
// price back on its own, the ratio between the panels lost.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "model/project.h"
#include "platform/test_environment.h"
#include "project/open_project.h"

namespace price_adjustment_window_test {

// The price per m² of the panel `name` of `project`; -1 when it has none.
double panel_price(const vq::Project& project, const std::string& name) {
    for (const vq::PanelMaterial& panel : project.library.panels) {
        if (panel.name == name) return panel.price_per_m2;
    }
    return -1;
}

TEST(PriceAdjustmentWindow, AClickThatWouldPassWhatASavedProjectKeepsChangesNoPrice) {
    vq::test::ScratchFolder work{"price_adjustment_window"};
    vq::test::ScopedEnvironment environment;
    // Raised by 300 % once, the oak panel is at 80 000 the m², which a saved
    // project keeps; a second time it would be at 320 000.
    vq::Project project = vq::test::full_project();
    for (vq::PanelMaterial& panel : project.library.panels) {
        if (panel.name == "Chêne 19") panel.price_per_m2 = 20'000;
    }
    ASSERT_EQ(panel_price(project, "Chêne 19"), 20'000);
    const std::filesystem::path file = vq::test::use_written_project(environment, work.path(), project);
    environment.set("VQ_TAILLE", "1500x900");

    const std::map<std::string, std::string> values = vq::test::run_under_display(
        work.path(), vq::test::design_program(), {"Xvfb", "xdotool"}, vq::test::drawn_texts_prelude, R"sh(
# The centre of the text $1 on the adjustment row, right of its label: the
# tab's heading of the panel prices, lower down, reads "Panneaux" too.
on_adjust_row() {
  awk -F'\t' -v t="$1" '$1 == "texte" && $9 == "Ajuster tous les prix de" { x = $4; y = ($3 + $5) / 2 }
    $1 == "texte" && x != "" && $9 == t && $2 > x && ($3 + $5) / 2 > y - 6 && ($3 + $5) / 2 < y + 6 {
      printf "%d %d\n", ($2 + $4) / 2, ($3 + $5) / 2; exit }' "$T"
}
# The refusal on the tab's status line, its lines joined.
refusal() {
  awk -F'\t' '$1 == "texte" { if (index($9, "Ajustement de") == 1) on = 1; if (!on) next
    text = text (text == "" ? "" : " ") $9; if (index($9, "garde au plus.") > 0) exit }
    END { print text }' "$T"
}
open_focused
click_on "Options"; settle; click_on "Devise et marché…"; rest
drawn "Ajuster tous les prix de" || missing="$missing|ajustement"
retype_right_of "Ajuster tous les prix de" "300"; rest
click_found on_adjust_row "Panneaux"; rest
click_found on_adjust_row "Panneaux"
drawn "Ajustement de"; rest
echo "refusal=$(refusal)"
save_and_end
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    EXPECT_EQ(value_of(values, "missing"), "");
    EXPECT_EQ(value_of(values, "refusal"),
              "Ajustement de 300 % refusé : « Chêne 19 » (Prix (price_per_m2)) passerait à 320 000, au-delà des "
              "100 000 qu'un projet enregistré garde au plus.");

    // The prices of the first click alone, the ratio between the panels kept.
    const auto saved = vq::parse_project_file(file);
    ASSERT_TRUE(saved);
    EXPECT_DOUBLE_EQ(panel_price(*saved, "Blanc 19"), 50);
    EXPECT_DOUBLE_EQ(panel_price(*saved, "Blanc 8"), 28);
    EXPECT_DOUBLE_EQ(panel_price(*saved, "Chêne 19"), 80'000);
}

}  // namespace price_adjustment_window_test
