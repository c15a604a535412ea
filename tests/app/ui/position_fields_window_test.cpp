// The real program under a virtual display, in French at 1500×900: a number
// typed into the "X" field of the cabinet's "Position dans la pièce" section
// with real keys, then Enter and Ctrl+S. The position is a length from the
// room's origin: a value below 0 is refused and the cabinet keeps its place,
// 0 is taken. Read back from the saved file.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/ui/display_run.h"
#include "model/project.h"
#include "platform/test_environment.h"
#include "templates/cabinet_templates.h"

namespace position_fields_window_test {

struct TypedX {
    const char* typed;
    double saved_x;  // the cabinet's x in the saved file
};

class PositionFieldsWindow : public testing::TestWithParam<TypedX> {};

// One cabinet standing at x 300, its position section opened, `typed` put
// over the value of its "X" field with Enter, then Ctrl+S.
TEST_P(PositionFieldsWindow, TheSavedXIsTheOneTheFieldTakes) {
    vq::test::ScratchFolder work{"position_fields"};
    vq::test::ScopedEnvironment environment;
    vq::Project project = vq::new_project_document("Position", vq::MarketRegion::France);
    project.cabinets.push_back(
        vq::cabinet_from_template(vq::CabinetTemplate::base_doors, 1, "Armoire", 600, 820, 560, 100));
    project.cabinets[0].placement.position.x = 300;
    // The field stands under its label "X" in the panel's width, and shows the
    // cabinet's x, the only length of 300 mm the window draws.
    const std::optional<vq::Cabinet> saved =
        vq::test::armoire_after_typing(environment, work.path(), project, GetParam().typed, R"sh(
click_on "Position dans la pièce"; rest
roll_properties 20
click_on "300 mm"; rest
)sh");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->placement.position.x, GetParam().saved_x) << "typed " << GetParam().typed;
}

INSTANTIATE_TEST_SUITE_P(Typed, PositionFieldsWindow, testing::Values(TypedX{"-5", 300}, TypedX{"0", 0}));

}  // namespace position_fields_window_test
