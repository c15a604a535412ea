// The real program under a virtual display, driven by real X events: in
// Options → Entreprise the user types the company's full name into
// « Raison sociale » and leaves the field with Tab; the field shows the
// whole name, not its first word.

#include <gtest/gtest.h>

#include <string>

#include "app/shell/settings.h"
#include "app/ui/display_run.h"
#include "platform/test_environment.h"

namespace company_fields_window_test {

TEST(CompanyFieldsWindow, ATypedCompanyNameIsShownWhole) {
    vq::test::ScratchFolder work{"company_fields_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_settled_user(environment, work.path(), false);
    const std::string name = "Menuiserie Dupont et Fils SARL";
    environment.set("NAME", name);

    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    vq::test::drawn_texts_prelude, R"sh(
"$PROGRAM" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
xdotool windowfocus --sync "$id"
click_on "Options"; settle
drawn "Entreprise" || missing="$missing|Entreprise"
set -- $(centres "Entreprise" | head -1); xdotool mousemove $1 $2; settle
drawn "aucun" || missing="$missing|aucun"
# The fields' column starts where the logo row's "aucun" does.
x=$(awk -F'\t' '$1 == "texte" && $9 == "aucun" { printf "%d\n", $2 + 20; exit }' "$T")
y=$(centres "Raison sociale" | head -1 | cut -d' ' -f2)
[ -n "$x" ] && [ -n "$y" ] || { missing="$missing|Raison sociale"; x=0; y=0; }
xdotool mousemove "$x" "$y" click 1; settle
xdotool type --delay 40 -- "$NAME"; xdotool key Tab; rest
echo "shown=$(awk -F'\t' '$1 == "texte" && index($9, "Menuiserie") == 1 { print $9 " cut=" $6; exit }' "$T")"
whole=no
awk -F'\t' -v t="$NAME" '$1 == "texte" && $9 == t && $6 == 0 && $7 == 0 && $8 == 0 { found = 1 } END { exit !found }' "$T" && whole=yes
echo "whole=$whole"
kill -TERM "$pid"; wait "$pid"
echo "missing=$missing"
)sh");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    // The name reached the settings: what is checked below is how it is shown.
    EXPECT_EQ(vq::load_settings_from(work.path() / "app" / "Corvalinde" / "settings.json").company.name, name);
    EXPECT_EQ(vq::test::value_of(values, "whole"), "yes") << vq::test::value_of(values, "shown");
}

}  // namespace company_fields_window_test
