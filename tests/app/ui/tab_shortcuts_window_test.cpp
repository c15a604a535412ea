// The real program under a virtual display: the tabs that the shortcuts
// window names for Ctrl+1 to Ctrl+8, each shown once by its key and once by
// a click on the tab of that name, the central area's texts compared.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "platform/test_environment.h"

namespace tab_shortcuts_window_test {

// The production tabs, fifth to eighth: the row once named a "Pièce" tab
// fifth, where Ctrl+5 shows the workshop sheet.
TEST(TabShortcutsWindow, EachKeyShowsTheTabTheShortcutsWindowNames) {
    vq::test::ScratchFolder work{"tab_shortcuts"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_written_project(environment, work.path(), vq::test::full_project());
    const std::map<std::string, std::string> values = vq::test::run_under_display(
        work.path(), vq::test::design_program(), {"Xvfb", "xdotool"}, vq::test::drawn_texts_prelude, R"sh(
# The texts of the central area, the pointer away from them.
central() { aside; rest; awk -F'\t' '$1 == "texte" && $2 >= 260 && $2 < 1160 && $3 > 180 && $3 < 860 { print $9 }' "$T"; }
open_focused
click_on "Aide"; rest
click_on "Raccourcis clavier"; drawn "changer d'onglet"; rest
row=$(awk -F'\t' '$1 == "texte" && index($9, "changer d'"'"'onglet (") == 1 { print $9; exit }' "$T")
xdotool key Escape; rest
names=${row#*(}; names=${names%)}
IFS=',' read -ra tabs <<< "$names"
echo "count=${#tabs[@]}"
for k in 5 6 7 8; do
  name=$(echo "${tabs[$((k - 1))]}" | sed 's/^ *//')
  xdotool key ctrl+1; rest
  xdotool key ctrl+$k; by_key=$(central)
  xdotool key ctrl+1; rest
  click_on "$name"; by_click=$(central)
  [ -n "$by_key" ] && [ "$by_key" = "$by_click" ] && echo "tab$k=same" || echo "tab$k=$name"
done
end_run
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    EXPECT_EQ(value_of(values, "missing"), "");
    ASSERT_EQ(value_of(values, "count"), "8");
    for (const char* tab : {"tab5", "tab6", "tab7", "tab8"}) EXPECT_EQ(value_of(values, tab), "same") << tab;
}

}  // namespace tab_shortcuts_window_test
