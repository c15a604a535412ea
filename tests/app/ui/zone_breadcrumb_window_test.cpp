// The real program under a virtual display: the interior of the fixture's
// cabinet, whose whole interior has no name, divided in levels with the
// pointer, a level opened, then the way back taken by the interior's link in
// the path above, read from the texts the window draws.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "platform/test_environment.h"

namespace zone_breadcrumb_window_test {

// The interior without a name is linked by its kind, "niveaux", and the link
// leads to it: the link was once empty and could not be clicked.
TEST(ZoneBreadcrumbWindow, TheLinkOfAZoneWithoutANameLeadsToIt) {
    vq::test::ScratchFolder work{"zone_breadcrumb"};
    vq::test::ScopedEnvironment environment;
    vq::Project project = vq::test::full_project();
    ASSERT_EQ(project.cabinets.size(), 1u);
    ASSERT_EQ(project.cabinets.front().root.label, "");
    vq::test::use_written_project(environment, work.path(), project);
    const std::map<std::string, std::string> values = vq::test::run_under_display(
        work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
        std::string(vq::test::drawn_texts_prelude) + vq::test::properties_roll_prelude, R"sh(
path_line() { awk -F'\t' '$1 == "texte" && index($9, "« Bas 60") == 1 { s = $9; gsub(/ +/, " ", s); print s; exit }' "$T"; }
open_focused
click_on "Bas 60"; settle
roll_properties 40
click_found starting "Diviser et configurer"; settle
click_on "En niveaux (3)"; settle
click_found starting "Partie 1"; settle
echo "inside=$(path_line)"
# The link is found along the path by its hover text.
set -- $(starting "« Bas 60"); y=$2; found=""
for x in $(seq 1170 6 1450); do
  xdotool mousemove $x $y; sleep 0.15
  [ -n "$(starting "Aller à la partie « niveaux »")" ] && { found=yes; break; }
done
echo "link=${found:-none}"
xdotool click 1; settle
echo "back=$(path_line)"
end_run
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    EXPECT_EQ(value_of(values, "missing"), "");
    EXPECT_EQ(value_of(values, "inside"), "« Bas 60 › niveaux › Partie 1 (compartiment)");
    ASSERT_EQ(value_of(values, "link"), "yes");
    EXPECT_EQ(value_of(values, "back"), "« Bas 60 › (niveaux)");
}

}  // namespace zone_breadcrumb_window_test
