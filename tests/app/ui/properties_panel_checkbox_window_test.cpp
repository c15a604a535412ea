// The real program under a virtual display at the smallest main window,
// driven by real X pointer events: a check box of the properties panel whose
// label is wider than the room beside the box wraps the label at the panel's
// edge, and the box answers a click anywhere on the label. The labels are read
// from the drawn texts, what the box did from the saved file.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/session/project_files.h"
#include "app/ui/display_run.h"
#include "platform/test_environment.h"
#include "project/open_project.h"

namespace properties_panel_checkbox_window_test {

// `add_l_corner_cabinet` adds an L-shaped corner cabinet from the « Projekt »
// panel's "+ Schrank" and turns the wheel over the properties panel, which
// shows it, until its « Eckschrank » section's check box shows.
// `label_lines text` reads the label `text` in the properties panel, from the
// first of its lines drawn there, as "joined=" its lines joined by spaces,
// "lines=" how many, "cut=" how many of them the panel cuts, "left=" where
// they start, "right=" where the widest ends, "edge=" where the panel's
// content ends, before its padding (8 points) and its scroll bar (14), and
// "second=" a place on its second line, low enough to lie below the box.
// `sideways text` turns the wheel sideways over the panel and prints as
// "moved=" how far the label `text` went left.
constexpr const char* checkbox_prelude = R"sh(
add_l_corner_cabinet() {
  click_on "+ Schrank"; rest
  click_on "L-Eckschrank"; rest
  set -- $(window "##panneau_proprietes")
  xdotool mousemove $(( $1 + $3 / 2 )) $(( $2 + $4 / 2 )) click --repeat 40 --delay 1 5; rest
  # Down to the panel's end, then back up a notch at a time until the
  # label's first line shows whole: the lines below it are in sight then too.
  for notch in $(seq 1 20); do
    [ -n "$(awk -F'\t' '$1 == "texte" && $7 == 0 && index($9, "L-förmiger") == 1' "$T")" ] && break
    xdotool click 4; rest
  done
  aside; rest
}
label_lines() {
  awk -F'\t' -v label="$1" '
    $1 == "fenetre" && index($2, "##panneau_proprietes") == 1 { panel = $3; edge = $3 + $5 - 8 - 14 }
    $1 == "texte" && panel != "" && $2 >= panel {
      s = $9; gsub(/ +/, " ", s)
      longer = lines ? joined " " s : s
      if (index(label, longer) != 1) { if (lines) exit; next }
      if (!lines) left = $2
      joined = longer; lines++; cut += $6; if ($4 > right) right = $4
      if (lines == 2) second = sprintf("%d %d", ($2 + $4) / 2, $5 - 2)
      if (joined == label) exit
    }
    END { printf "joined=%s\nlines=%d\ncut=%d\nleft=%d\nright=%.1f\nedge=%.1f\nsecond=%s\n", joined, lines, cut, left, right, edge, second }
  ' "$T"
}
sideways() {
  local before after
  before=$(label_lines "$1" | sed -n 's/^left=//p')
  set -- "$1" $(window "##panneau_proprietes")
  xdotool mousemove $(( $2 + $4 / 2 )) $(( $3 + $5 / 2 )) click --repeat 3 --delay 1 7; aside; rest
  after=$(label_lines "$1" | sed -n 's/^left=//p')
  echo "moved=$(( before - after ))"
}
)sh";

// The program in `language` at 960×600 on an empty project, written as
// "Cuisine.quorde" in the folder `work`: `script` runs once it rests, and the
// run then ends.
std::map<std::string, std::string> run_on_empty_project(const std::filesystem::path& work, const char* language,
                                                        const std::string& script) {
    vq::test::ScopedEnvironment environment;
    vq::test::use_written_project(environment, work, vq::new_project_document("Cuisine", vq::MarketRegion::France));
    environment.set("VQ_LANG", language);
    environment.set("VQ_TAILLE", "960x600");
    return vq::test::run_under_display(work, vq::test::design_program(), {"Xvfb", "xdotool"},
                                       std::string(vq::test::drawn_texts_prelude) + checkbox_prelude,
                                       "open_focused\n" + script + "end_run\n");
}

struct WrappedLabel {
    const char* name;
    const char* language;
    const char* steps;  // what brings the label into the panel
    const char* label;
};

class PropertiesPanelCheckboxLabel : public ::testing::TestWithParam<WrappedLabel> {};

// The label reads whole in the panel, in as many lines as it takes, each of
// them ending before the scroll bar, and the panel does not move under the
// wheel turned sideways: the label used to run on in one line to the
// panel's edge or past it, which gave the panel a scroll bar sideways.
TEST_P(PropertiesPanelCheckboxLabel, WrapsAtThePanelsEdgeAndReadsWhole) {
    const WrappedLabel wrapped = GetParam();
    const vq::test::ScratchFolder work{std::string("panel_checkbox_") + wrapped.name};
    const auto values = run_on_empty_project(
        work.path(), wrapped.language,
        std::string(wrapped.steps) + "\nlabel_lines \"" + wrapped.label + "\"\nsideways \"" + wrapped.label + "\"\n");
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    EXPECT_EQ(value_of(values, "missing"), "");
    EXPECT_EQ(value_of(values, "joined"), wrapped.label);
    EXPECT_EQ(value_of(values, "cut"), "0");
    EXPECT_LE(std::stod(value_of(values, "right")), std::stod(value_of(values, "edge")));
    EXPECT_EQ(value_of(values, "moved"), "0");
}

INSTANTIATE_TEST_SUITE_P(
    Wrapped, PropertiesPanelCheckboxLabel,
    ::testing::Values(WrappedLabel{"corner_plan", "de", "add_l_corner_cabinet", "L-förmiger Grundriss (zwei Schenkel)"},
                      // Shown when no cabinet is selected, under its closed heading.
                      WrappedLabel{"shared_legs", "en", "click_on \"Row installation\"; aside; rest",
                                   "Legs shared between neighbouring cabinets"}),
    [](const auto& info) { return std::string(info.param.name); });

// A click low on the second line of the L-shaped plan's label, below the box,
// clears the box: the cabinet, saved as an L-shaped corner cabinet before, is
// saved without its corner after.
TEST(PropertiesPanelCheckboxWindow, TheSecondLineOfTheLShapedPlansLabelClearsTheBox) {
    const vq::test::ScratchFolder work{"panel_checkbox_click"};
    const auto values = run_on_empty_project(work.path(), "de", R"sh(
add_l_corner_cabinet
save_with_keys; cp "$PROJECT" "$WORK/added.quorde"
set -- $(label_lines "L-förmiger Grundriss (zwei Schenkel)" | sed -n 's/^second=//p')
if [ $# -eq 2 ]; then xdotool mousemove $1 $2 click 1; rest; else missing="$missing|second line"; fi
save_with_keys
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    EXPECT_EQ(value_of(values, "missing"), "");
    const auto added = vq::parse_project_file(work.path() / "added.quorde");
    const auto saved = vq::parse_project_file(work.path() / "Cuisine.quorde");
    ASSERT_TRUE(added && saved);
    ASSERT_EQ(added->cabinets.size(), 1u);
    EXPECT_TRUE(added->cabinets[0].corner.has_value());
    ASSERT_EQ(saved->cabinets.size(), 1u);
    EXPECT_FALSE(saved->cabinets[0].corner.has_value());
}

}  // namespace properties_panel_checkbox_window_test
