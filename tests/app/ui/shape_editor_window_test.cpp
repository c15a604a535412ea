// The shape editor of a free panel in the real program under a virtual
// display, driven with real pointer events; the result read from the saved
// file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>

#include "app/ui/display_run.h"
#include "model/project.h"
#include "platform/test_environment.h"
#include "project/open_project.h"

namespace shape_editor_window_test {

// A panel with one notch and two cut-outs: the "✖" of the first cut-out's
// row, drawn after the notch's, removes that cut-out and nothing else.
TEST(ShapeEditorWindow, TheDeleteButtonOfACutOutRowRemovesThatCutOut) {
    vq::test::ScratchFolder work{"shape_editor_window"};
    vq::test::ScopedEnvironment environment;
    vq::Project project = vq::test::full_project();
    // The next line takes the first panel, and front() on an empty vector is undefined.
    ASSERT_FALSE(project.panels.empty());
    vq::SimplePanel& panel = project.panels.front();
    // The script finds the panel by clicking this drawn text, so both must stay the same.
    panel.name = "Étagère A";
    // The shape is given in fractions of the panel's own size, so it does not depend on the
    // dimensions of the sample project.
    const double l = panel.length, w = panel.width;
    vq::ShapeSpec shape;
    shape.notches = {{vq::PanelEdge::Haut, w / 2, w / 4, w / 8}};
    // The two openings are of different kinds so that the one left in the file shows which was
    // removed.
    shape.cutouts = {vq::Cutout{vq::Cutout::Circle{l / 4, w / 2, w / 8}},
                     vq::Cutout{vq::Cutout::Rect{3 * l / 4, w / 2, w / 8, w / 8}}};
    panel.shape.value = shape;
    const std::filesystem::path file = vq::test::use_written_project(environment, work.path(), project);
    // The script scrolls at most 12 times until three crosses lie inside the properties panel,
    // then clicks the second from the top: the notch has the first, so this is the first
    // cut-out's. If none is found there, "missing" gets an entry and the check below fails.
    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    vq::test::drawn_texts_prelude, R"sh(
open_focused
click_on "Étagère A"; settle
# The rows' "✖" inside the properties panel, from the top: the notch's, then the cut-outs'.
crosses() {
  set -- $(window "##panneau_proprietes")
  awk -F'\t' -v x="$1" -v y="$2" -v w="$3" -v h="$4" '$1 == "texte" && $9 == "✖" { cx = ($2 + $4) / 2; cy = ($3 + $5) / 2; if (cx >= x && cx <= x + w && cy >= y && cy <= y + h) printf "%d %d\n", cx, cy }' "$T"
}
# The wheel over the panel brings the editor's rows up.
set -- $(window "##panneau_proprietes")
for i in $(seq 1 12); do
  [ "$(crosses | wc -l)" -ge 3 ] && break
  xdotool mousemove $(($1 + $3 / 2)) $(($2 + $4 / 2)); for k in 1 2 3; do xdotool click 5; done; settle
done
echo "crosses=$(crosses | wc -l)"
set -- $(crosses | sed -n 2p)
[ -n "${1:-}" ] && xdotool mousemove "$1" "$2" click 1 || missing="$missing|cut-out"
settle
save_with_keys; settle
end_run
)sh");
    EXPECT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "crosses"), "3");
    const auto saved = vq::parse_project_file(file);
    ASSERT_TRUE(saved);
    // get_if gives null when the saved shape holds another alternative, hence the assertion before
    // it is dereferenced.
    const auto* kept = std::get_if<vq::ShapeSpec>(&saved->panels.front().shape.value);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->notches.size(), 1u);
    ASSERT_EQ(kept->cutouts.size(), 1u) << "the first cut-out's ✖";
    // The count alone would also pass if the wrong cut-out had gone; the remaining rectangle shows
    // that the circle was removed.
    EXPECT_TRUE(std::holds_alternative<vq::Cutout::Rect>(kept->cutouts.front().value));
}

}  // namespace shape_editor_window_test
