// The real program under a virtual display: a number typed and not yet
// confirmed while an assistant's call, through the official MCP client,
// selects another cabinet or opens another project. The result is read from
// the file the assistant then saves.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ui/assistant_run.h"
#include "app/ui/display_run.h"
#include "platform/test_environment.h"
#include "project/open_project.h"

namespace assistant_while_typing_window_test {

using nlohmann::json;
using vq::test::client_call;

// The run went to its end, every text it clicked drawn.
void expect_run_whole(const std::map<std::string, std::string>& values) {
    EXPECT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
}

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
    expect_run_whole(values);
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

// Opening another project would take the number typed with the one open:
// the assistant is told of unsaved work, as for a change made, and the number
// stays to be confirmed.
TEST(AssistantWhileTyping, OpeningAnotherProjectIsRefusedWhileANumberIsBeingTyped) {
    vq::test::ScratchFolder work{"assistant_open_while_typing"};
    vq::test::ScopedEnvironment environment;
    ASSERT_TRUE(vq::test::mcp_client_installed()) << "the MCP test client is missing: run scripts/install-deps";
    vq::Project project = vq::test::full_project();
    project.name = "Champs";
    project.panels.at(0).name = "Étagère A";
    project.panels.at(0).position.y = 777;
    vq::Project other;
    other.name = "Autre";
    const std::filesystem::path other_file = vq::test::assistant_project_file(work.path(), other.name);
    std::filesystem::create_directories(other_file.parent_path());
    ASSERT_TRUE(vq::write_project(other, other_file));
    const auto values = vq::test::run_with_assistant(
        environment, work.path(), project, {{"open", client_call("open_project", {{"path", other_file.string()}})}}, "",
        R"sh(
click_on "Étagère A"; settle
click_on "777 mm"; settle
xdotool key ctrl+a; xdotool type --delay 40 555; drawn "555"
assistant open; settle
xdotool key Return; settle
assistant save
end_run
)sh");
    expect_run_whole(values);
    std::ifstream replied(work.path() / "open.reply.json");
    const json replies = json::parse(replied, nullptr, false);
    ASSERT_TRUE(replies.is_array() && replies.size() == 2) << replies;
    EXPECT_EQ(replies[1]["isError"], true) << replies[1];
    EXPECT_NE(replies[1].dump().find("modifications non enregistr"), std::string::npos) << replies[1];
    const auto saved = vq::parse_project_file(vq::test::assistant_project_file(work.path(), "Champs"));
    ASSERT_TRUE(saved);
    ASSERT_FALSE(saved->panels.empty());
    EXPECT_EQ(saved->panels[0].position.y, 555) << "the height typed while the assistant asked to open another project";
}

}  // namespace assistant_while_typing_window_test
