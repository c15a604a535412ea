// The real program under a virtual display, in French at 1500×900: a height
// typed into the cabinet's "Hauteur totale" field with real keys, then Enter
// and Ctrl+S. A height above what a project file keeps, which the next
// opening would cut back, is refused and the cabinet keeps its own; the
// largest the file keeps is taken. Read back from the saved file.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/ui/display_run.h"
#include "model/project.h"
#include "platform/test_environment.h"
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
    // The height is the only figure 820 the window draws, in the properties
    // and in the bar over the 3-D view, which take the same heights.
    const std::optional<vq::Cabinet> saved =
        vq::test::armoire_after_typing(environment, work.path(), project, GetParam().typed, R"sh(
click_on "820"; rest
)sh");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->height, GetParam().saved) << "typed " << GetParam().typed;
}

INSTANTIATE_TEST_SUITE_P(Typed, InspectorBoundsWindow,
                         testing::Values(TypedHeight{"3600", 820}, TypedHeight{"3500", 3500}));

}  // namespace inspector_bounds_window_test
