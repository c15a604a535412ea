// The materials window's prices tab in the real program under a virtual
// display, driven with real pointer events; what it shows read from the
// texts its frames draw.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ui/display_run.h"
#include "model/project.h"
#include "platform/test_environment.h"

namespace prices_tab_window_test {

// A currency and a market change both waiting: the market panel's "Annuler",
// clicked with the real pointer, drops the market's alone, then the currency
// panel's drops the currency's.
TEST(PricesTabWindow, EachWaitingChangeIsCancelledByItsOwnButton) {
    vq::test::ScratchFolder work{"prices_tab_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_written_project(environment, work.path(), vq::test::full_project());
    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    vq::test::drawn_texts_prelude, R"sh(
open_focused
aside; settle
click_on "Matériaux"; settle
# The tab bar's titles are drawn as one run.
click_within_run "Prix et devise"
settle
click_on "EUR (€) · Euro"; settle
click_on "GBP (£) · Pound sterling"; settle
click_on "France (euro, mm, TVA)"; settle
click_on "États-Unis (dollar, in/ft, sales tax)"; settle
# The two panels' own "Annuler", below the ribbon's: the currency's first,
# then the market's.
cancels() { awk -F'\t' '$1 == "texte" && $9 == "Annuler" && $3 > 150 { printf "%d %d\n", ($2 + $4) / 2, ($3 + $5) / 2 }' "$T"; }
waiting() { [ -n "$(starting "Convertir tous les prix")" ] && echo currency; [ -n "$(starting "Changer de marché")" ] && echo market; }
echo "both=$(waiting | tr '\n' ' ')"
set -- $(cancels | sed -n 2p)
[ -n "${1:-}" ] && xdotool mousemove "$1" "$2" click 1 || missing="$missing|market Annuler"
settle
echo "after_market=$(waiting | tr '\n' ' ')"
set -- $(cancels | sed -n 1p)
[ -n "${1:-}" ] && xdotool mousemove "$1" "$2" click 1 || missing="$missing|currency Annuler"
settle
echo "after_currency=$(waiting | tr '\n' ' ')"
end_run
)sh");
    EXPECT_EQ(vq::test::value_of(values, "both"), "currency market ");
    EXPECT_EQ(vq::test::value_of(values, "after_market"), "currency ");
    EXPECT_EQ(vq::test::value_of(values, "after_currency"), "");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "done"), "yes");
}

}  // namespace prices_tab_window_test
