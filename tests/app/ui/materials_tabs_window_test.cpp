// Tabs of the materials window in the real program under a virtual display,
// driven with real pointer events; the results read from the texts its
// frames draw or from the saved file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "model/project.h"
#include "platform/test_environment.h"
#include "project/open_project.h"
#include "project/project_writer.h"

namespace materials_tabs_window_test {

// The full project written and opened, the materials window opened from the
// ribbon on the tab `tab`, then `script`.
class MaterialsTabsWindow : public ::testing::Test {
protected:
    std::map<std::string, std::string> run_in_tab(const std::string& tab, const std::string& script) {
        return vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                           vq::test::drawn_texts_prelude, R"sh(
open_focused
aside; settle
click_on "Matériaux"; settle
# The tab bar's titles are drawn as one run.
click_within_run ")sh" + tab + R"sh("
settle
)sh" + script);
    }
    vq::test::ScratchFolder work{"materials_tabs_window"};
    vq::test::ScopedEnvironment environment;
    const std::filesystem::path file =
        vq::test::use_written_project(environment, work.path(), vq::test::full_project());
};

// A currency and a market change both waiting: the market panel's "Annuler",
// clicked with the real pointer, drops the market's alone, then the currency
// panel's drops the currency's.
TEST_F(MaterialsTabsWindow, EachWaitingPriceChangeIsCancelledByItsOwnButton) {
    const auto values = run_in_tab("Prix et devise", R"sh(
# Each look waits for the program to rest: on a busy machine the frame
# drawn before a click stays alike for longer than `settle` waits, and the
# panels read, or the "Annuler" aimed at, would be those of that frame.
click_on "EUR (€) · Euro"; rest
click_on "GBP (£) · Pound sterling"; rest
click_on "France (euro, mm, TVA)"; rest
click_on "États-Unis (dollar, in/ft, sales tax)"; rest
# The two panels' own "Annuler", below the ribbon's: the currency's first,
# then the market's.
cancels() { awk -F'\t' '$1 == "texte" && $9 == "Annuler" && $3 > 150 { printf "%d %d\n", ($2 + $4) / 2, ($3 + $5) / 2 }' "$T"; }
waiting() { [ -n "$(starting "Convertir tous les prix")" ] && echo currency; [ -n "$(starting "Changer de marché")" ] && echo market; }
echo "both=$(waiting | tr '\n' ' ')"
set -- $(cancels | sed -n 2p)
[ -n "${1:-}" ] && xdotool mousemove "$1" "$2" click 1 || missing="$missing|market Annuler"
rest
echo "after_market=$(waiting | tr '\n' ' ')"
set -- $(cancels | sed -n 1p)
[ -n "${1:-}" ] && xdotool mousemove "$1" "$2" click 1 || missing="$missing|currency Annuler"
rest
echo "after_currency=$(waiting | tr '\n' ' ')"
end_run
)sh");
    EXPECT_EQ(vq::test::value_of(values, "both"), "currency market ");
    EXPECT_EQ(vq::test::value_of(values, "after_market"), "currency ");
    EXPECT_EQ(vq::test::value_of(values, "after_currency"), "");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "done"), "yes");
}

// The list sorts itself every frame: the first tier's height (900 mm, two
// hinges) dragged past the next (1600 mm, three) goes on growing, and the
// tier it passed keeps its height.
// A thickness refused on one edge band, with real keys: the refusal stands on
// that band's field, and choosing another band of the same thickness shows
// that band's fields without it.
TEST_F(MaterialsTabsWindow, ARefusalStaysWithTheEdgeBandWhoseFieldRefusedIt) {
    vq::Project project = vq::test::full_project();
    for (const char* name : {"Chant essai A", "Chant essai B"}) {
        vq::EdgeMaterial band;
        band.name = name;
        band.thickness = 1;
        project.library.edges.push_back(band);
    }
    ASSERT_TRUE(vq::write_project(project, file));
    const auto values = run_in_tab("Chants", R"sh(
# Each look waits for the program to rest: on a busy machine the texts of a
# frame drawn before the click stay alike for longer than `settle` waits.
click_on "Chant essai A"; rest
retype_right_of "Épaisseur (mm)" "0,05"
for i in $(seq 1 100); do [ -n "$(starting "Épaisseur de chant : 0,05 mm refusé")" ] && break; sleep 0.1; done
[ -n "$(starting "Épaisseur de chant : 0,05 mm refusé")" ] && echo "refused=yes" || echo "refused=no"
click_on "Chant essai B"; rest
[ -n "$(starting "Épaisseur de chant : 0,05 mm refusé")" ] && echo "on_other=yes" || echo "on_other=no"
end_run
)sh");
    EXPECT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "refused"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "on_other"), "no");
}

TEST_F(MaterialsTabsWindow, AHingeTierDraggedPastTheNextStaysWithItsOwnTier) {
    const auto values = run_in_tab("Quincaillerie", R"sh(
# Down the tab to the hinge chart, the wheel over the tab's list, once the
# tab is drawn and the program rests.
for i in $(seq 1 150); do [ -n "$(starting "Fixations d'assemblage")" ] && break; sleep 0.1; done
rest
set -- $(starting "Fixations d'assemblage" | head -1)
xdotool mousemove "$1" $(( $2 + 60 ))
for i in $(seq 1 60); do
  [ -n "$(starting "Hauteur de porte jusqu")" ] && break
  xdotool click 5; sleep 0.05
done
# The turns sent before the chart came into view scroll on: the field is
# looked for once the program rests, or the drag would start where the
# field stood in a frame since scrolled away.
rest
# The first tier's height field, "900 mm", dragged 800 pixels to the right
# in small steps, well past the next tier's 1600.
set -- $(awk -F'\t' '$1 == "texte" && $9 == "900 mm" { printf "%d %d\n", $2 + 4, ($3 + $5) / 2; exit }' "$T")
if [ -n "${1:-}" ]; then
  x=$1; y=$2
  xdotool mousemove "$x" "$y"; sleep 0.2; xdotool mousedown 1; sleep 0.2
  for i in $(seq 1 40); do xdotool mousemove $(( x + 20 * i )) "$y"; sleep 0.03; done
  sleep 0.2; xdotool mouseup 1
else
  missing="$missing|900 mm"
fi
settle
save_with_keys; settle
end_run
)sh");
    EXPECT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    const auto saved = vq::parse_project_file(file);
    ASSERT_TRUE(saved);
    const auto& tiers = saved->library.hardware.hinge_chart.by_height;
    const auto with_hinges = [&](std::uint32_t hinges) {
        return std::find_if(tiers.begin(), tiers.end(), [&](const auto& tier) { return tier.second == hinges; });
    };
    ASSERT_NE(with_hinges(2), tiers.end());
    ASSERT_NE(with_hinges(3), tiers.end());
    EXPECT_GT(with_hinges(2)->first, 1600) << "the dragged tier went past the next";
    EXPECT_EQ(with_hinges(3)->first, 1600) << "the tier passed keeps its height";
}

}  // namespace materials_tabs_window_test
