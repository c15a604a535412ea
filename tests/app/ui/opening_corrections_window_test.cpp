// The real program under a virtual display, on a project file holding a
// value out of range: the window of the values corrected at the opening
// stands, Ctrl+S leaves the file as it was and says why, and once
// "Accepter les corrections" is clicked Ctrl+S writes the corrected value.
// A value read hundreds of digits long leaves the value kept in sight.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "app/ui/display_run.h"
#include "examples/demo_kitchens.h"
#include "model/cabinet.h"
#include "platform/test_environment.h"
#include "project/open_project.h"

namespace opening_corrections_window_test {

// What a run gives: its KEY=VALUE lines and the project file read back.
struct CorrectedRun {
    std::map<std::string, std::string> values;
    std::optional<vq::Project> saved;
};

// The program at 1500×900 on `project` written to a file: `script` runs once
// the window of the corrections is drawn, then "Accepter les corrections" is
// clicked and Ctrl+S pressed. The work goes to the scratch folder `folder`.
CorrectedRun run_on_corrected_file(const std::string& folder, const vq::Project& project, const std::string& script) {
    vq::test::ScratchFolder work{folder};
    vq::test::ScopedEnvironment environment;
    const auto file = vq::test::use_written_project(environment, work.path(), project);
    environment.set("VQ_TAILLE", "1500x900");
    CorrectedRun run;
    run.values = vq::test::run_under_display(
        work.path(), vq::test::design_program(), {"Xvfb", "xdotool"}, vq::test::drawn_texts_prelude,
        "open_focused\ndrawn \"Valeurs corrigées à l'ouverture\"; aside; settle\n" + script +
            "click_on \"Accepter les corrections\"; settle\nsave_and_end\n");
    auto saved = vq::parse_project_file(file);
    if (saved) run.saved = std::move(*saved);
    return run;
}

TEST(OpeningCorrectionsWindow, CtrlSWaitsForTheCorrectionsToBeAccepted) {
    vq::Project project = vq::demo_kitchen();
    project.library.pricing.vat_pct = 120;
    const CorrectedRun run = run_on_corrected_file("opening_corrections_window", project, R"sh(
before=$(md5sum < "$PROJECT")
xdotool key ctrl+s
drawn "✖ Le fichier n'est pas modifié tant que vous n'avez pas accepté puis enregistré." && echo "told=yes"
settle
[ "$(md5sum < "$PROJECT")" = "$before" ] && echo "kept=yes"
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(run.values, "done"), "yes");
    EXPECT_EQ(value_of(run.values, "missing"), "");
    EXPECT_EQ(value_of(run.values, "told"), "yes");
    EXPECT_EQ(value_of(run.values, "kept"), "yes") << "the file was written before the corrections were accepted";
    ASSERT_TRUE(run.saved);
    EXPECT_EQ(run.saved->library.pricing.vat_pct, 30) << "the accepted correction is saved";
}

// A cabinet's width of 1e308 is read in its 309 digits: the heading "Valeur
// retenue" and the largest width kept under it are drawn whole inside the
// window, neither cut nor covered, and the width accepted is the one saved.
TEST(OpeningCorrectionsWindow, AWidthReadHundredsOfDigitsLongLeavesTheWidthKeptInSight) {
    vq::Project project = vq::demo_kitchen();
    project.cabinets.front().width = 1e308;
    const CorrectedRun run = run_on_corrected_file("opening_corrections_long_value", project, R"sh(
# "yes" when the text $1 is drawn neither cut sideways nor covered, within
# the window's box, "no" when it is not; nothing when no text drawn reads
# it whole (a text cut at the window's edge reads only its first letters).
inside() {
  set -- "$1" $(window "Valeurs corrigées à l'ouverture")
  awk -F'\t' -v t="$1" -v x="${2:-0}" -v y="${3:-0}" -v w="${4:-0}" -v h="${5:-0}" '$1 == "texte" { s = $9; gsub(/ +/, " ", s)
    if (s == t) { print ($6 == 0 && $8 == 0 && $2 >= x && $3 >= y && $4 <= x + w && $5 <= y + h) ? "yes" : "no"; exit } }' "$T"
}
echo "header=$(inside "Valeur retenue")"
echo "kept=$(inside "6 000 mm")"
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(run.values, "done"), "yes");
    EXPECT_EQ(value_of(run.values, "missing"), "");
    EXPECT_EQ(value_of(run.values, "header"), "yes") << "the heading of the value kept is cut or out of sight";
    EXPECT_EQ(value_of(run.values, "kept"), "yes") << "the value kept is cut or out of sight";
    ASSERT_TRUE(run.saved);
    EXPECT_EQ(run.saved->cabinets.front().width, vq::largest_cabinet_width) << "the accepted correction is saved";
    EXPECT_TRUE(run.saved->open_corrections.empty()) << "the file was not written";
}

}  // namespace opening_corrections_window_test
