// The real program under a virtual display: a width typed in the properties
// panel while an assistant's call, through the official MCP client, selects
// another cabinet before the typing ends. The result is read from the file
// the assistant then saves.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ui/assistant_run.h"
#include "platform/test_environment.h"
#include "project/open_project.h"

namespace assistant_while_typing_window_test {

using nlohmann::json;
using vq::test::client_call;

// A cabinet added and duplicated, the copy selected; 700 typed into its
// width in the field that `click_field` clicks; the assistant selects the
// first one; Enter. The typing ended when the field went away with the copy,
// or when it was drawn for another item: the copy's width is 700, the first
// cabinet's is as it was, also after the Enter.
void expect_width_kept_for_the_copy(const std::string& folder, const std::string& prelude,
                                    const std::string& click_field) {
    vq::test::ScratchFolder work{folder};
    vq::test::ScopedEnvironment environment;
    ASSERT_TRUE(vq::test::mcp_client_installed()) << "the MCP test client is missing: run scripts/install-deps";
    vq::Project project;
    project.name = "Champs";
    const auto values =
        vq::test::run_with_assistant(environment, work.path(), project,
                                     {{"select", client_call("show_in_app", {{"cabinet_id", 1}})}}, prelude,
                                     R"sh(
click_on "Ajouter un meuble bas à portes"; settle
aside; xdotool key ctrl+d; drawn "Meuble dupliqué." || missing="$missing|duplicate"; settle
)sh" + click_field + R"sh(; settle
xdotool key ctrl+a; xdotool type --delay 40 700; drawn "700"
assistant select; settle
xdotool key Return; settle
assistant save
end_run
)sh");
    ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    const auto saved = vq::parse_project_file(vq::test::assistant_project_file(work.path(), "Champs"));
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->cabinets.size(), 2u);
    EXPECT_EQ(saved->cabinets[0].id, 1u);
    EXPECT_EQ(saved->cabinets[0].width, 600.0);
    EXPECT_EQ(saved->cabinets[1].width, 700.0);
}

TEST(AssistantWhileTyping, TheWidthTypedGoesToTheCabinetItWasTypedForWhenTheAssistantSelectsAnother) {
    expect_width_kept_for_the_copy("assistant_while_typing", "", "click_on \"600 mm\"");
}

// The 3-D view's bar draws its fields for whichever item is selected: the
// 700 typed there for the copy must not go to the cabinet selected after.
TEST(AssistantWhileTyping, TheWidthTypedInTheViewsBarGoesToTheCabinetItWasTypedFor) {
    expect_width_kept_for_the_copy("assistant_while_typing_bar", R"sh(
# The centres of the texts starting with $1 drawn inside the view's bar.
in_bar() {
  set -- "$1" $(window "##ctx_bar_3d")
  [ -n "${2:-}" ] && starting "$1" | awk -v x="$2" -v y="$3" -v w="$4" -v h="$5" '$1 >= x && $1 <= x + w && $2 >= y && $2 <= y + h'
}
)sh",
                                   "click_found in_bar \"600\"");
}

}  // namespace assistant_while_typing_window_test
