// The real program under a virtual display, in French at 1500×900: a height
// typed into the cabinet's "Hauteur totale" field with real keys, then Enter
// and Ctrl+S. A height above what a project file keeps, which the next
// opening would cut back, is refused and the cabinet keeps its own; the
// largest the file keeps is taken. Read back from the saved file.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/session/project_files.h"
#include "app/ui/display_run.h"
#include "model/project.h"
#include "platform/test_environment.h"
#include "project/open_project.h"
#include "templates/cabinet_templates.h"

namespace inspector_bounds_window_test {

struct TypedHeight {
    const char* typed;
    double saved;  // the cabinet's height in the saved file
};

class InspectorBoundsWindow : public testing::TestWithParam<TypedHeight> {};

// One cabinet 820 mm high, `typed` put over its height with Enter, then Ctrl+S.
TEST_P(InspectorBoundsWindow, TheSavedHeightIsOneTheFileKeeps) {
    vq::test::ScratchFolder work{"inspector_bounds"};
    vq::test::ScopedEnvironment environment;
    vq::Project project = vq::new_project_document("Hauteurs", vq::MarketRegion::France);
    project.cabinets.push_back(
        vq::cabinet_from_template(vq::CabinetTemplate::base_doors, 1, "Armoire", 600, 820, 560, 100));
    const std::filesystem::path file = vq::test::use_written_project(environment, work.path(), project);
    environment.set("VQ_TAILLE", "1500x900");
    environment.set("TYPED", GetParam().typed);
    const auto values = vq::test::run_under_display(
        work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
        std::string(vq::test::drawn_texts_prelude) + vq::test::properties_roll_prelude, R"sh(
open_focused
click_on "Armoire"; rest
roll_properties 20
# The height is the only figure 820 the window draws, in the properties
# and in the bar over the 3-D view, which take the same heights.
click_on "820"; rest
xdotool key ctrl+a; xdotool type --delay 40 -- "$TYPED"; drawn "$TYPED"
xdotool key Return; rest
save_and_end
)sh");
    ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    const auto saved = vq::parse_project_file(file);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->cabinets.size(), 1u);
    EXPECT_EQ(saved->cabinets[0].height, GetParam().saved) << "typed " << GetParam().typed;
}

INSTANTIATE_TEST_SUITE_P(Typed, InspectorBoundsWindow,
                         testing::Values(TypedHeight{"3600", 820}, TypedHeight{"3500", 3500}));

}  // namespace inspector_bounds_window_test
