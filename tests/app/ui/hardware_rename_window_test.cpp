// The real program under a virtual display: a fastener of the hardware tab
// renamed, with the keyboard, onto the name another fastener bears. The
// status line says why, and the saved file keeps both names and the cabinet
// on its own fastener.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "platform/test_environment.h"
#include "project/open_project.h"
#include "project/project_writer.h"

namespace hardware_rename_window_test {

TEST(HardwareRenameWindow, ANameAnotherFastenerBearsIsRefused) {
    vq::test::ScratchFolder work{"hardware_rename"};
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    vq::Project project = vq::test::full_project();
    std::vector<vq::FastenerDef>& fasteners = project.library.hardware.fasteners;
    ASSERT_GE(fasteners.size(), 2u);
    // Names are given here so that the script can find the rows by text, whatever the example
    // project calls its fasteners.
    fasteners[0].name = "Screw A";
    fasteners[1].name = "Screw B";
    ASSERT_FALSE(project.cabinets.empty());
    // The cabinet uses the very fastener the script tries to rename, so a rename that went
    // through, or a reference moved to the other one, would show in the saved project.
    project.cabinets.front().fittings.fastener = "Screw B";
    const std::filesystem::path file = work.path() / "Fixations.quorde";
    ASSERT_TRUE(vq::write_project(project, file));
    vq::test::use_project_file(environment, work.path(), file);
    // In the script, ctrl+a selects the old name so that the typed text replaces it whole;
    // otherwise the field might hold a mixture that clashes with nothing. Return ends the typing,
    // and only then is the status line looked for.
    const std::map<std::string, std::string> values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                    vq::test::drawn_texts_prelude, R"sh(
open_focused
click_on "Matériaux"; settle
# The tab row is drawn as one text: its last tab, "Quincaillerie", at its right end.
drawn "Panneaux" || missing="$missing|onglets"
set -- $(awk -F'\t' '$1 == "texte" && index($9, "Panneaux ") == 1 && $9 ~ /Quincaillerie$/ { print int($4) - 30, int(($3 + $5) / 2); exit }' "$T")
xdotool mousemove $1 $2 click 1; settle
click_on "Screw B"; settle
xdotool key ctrl+a; xdotool type --delay 30 "Screw A"; xdotool key Return; settle
# The status line, with the mark of a failure.
drawn "✖ « Screw A » existe déjà." && echo "refused=yes"
save_and_end
)sh");
    // These come first because the saved file says nothing about the rename unless the script ran
    // to its end and found everything it had to click.
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "refused"), "yes");
    // The project is read again from the path the program was given, so the checks below bear on
    // the file and not on the project built above.
    const auto saved = vq::parse_project_file(file);
    ASSERT_TRUE(saved);
    ASSERT_GE(saved->library.hardware.fasteners.size(), 2u);
    EXPECT_EQ(saved->library.hardware.fasteners[0].name, "Screw A");
    EXPECT_EQ(saved->library.hardware.fasteners[1].name, "Screw B");
    // The name is compared as an optional, so a cabinet left with no fastener of its own fails
    // too.
    EXPECT_EQ(saved->cabinets.front().fittings.fastener, std::optional<std::string>("Screw B"));
}

}  // namespace hardware_rename_window_test
