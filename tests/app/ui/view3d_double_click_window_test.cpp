// The real program under a virtual display, driven by real X mouse events: a
// double click on a part of a cabinet in the 3-D view centres the view on
// that part and, as its second click, selects that part of the cabinet, as
// the assistant reads the selection back. The part under the pointer is told
// by the hover label the view draws there.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/mcp/mcp_test_support.h"
#include "app/state/demo_projects.h"
#include "app/ui/display_run.h"
#include "platform/test_environment.h"
#include "project/project_writer.h"

namespace view3d_double_click_window_test {

TEST(View3dDoubleClickWindow, ADoubleClickedPartIsCentredAndSelected) {
    vq::test::ScratchFolder work{"view3d_double_click"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_settled_user(environment, work.path(), false);
    const std::string token = "0123456789abcdef0123456789abcdef";
    const std::uint16_t port = vq::test::free_port();
    std::ofstream(work.path() / "app" / "Corvalinde" / "mcp.json")
        << R"({"enabled": true, "port": )" << port << R"(, "token": ")" << token << "\"}";
    const std::filesystem::path file = work.path() / "Cuisine.quorde";
    ASSERT_TRUE(vq::write_project(*vq::build_demo_project("L", vq::MarketRegion::France), file));
    environment.set("PROJECT", file.string());
    environment.set("URL", "http://127.0.0.1:" + std::to_string(port) + "/mcp");
    environment.set("TOKEN", token);
    const auto values = vq::test::run_under_display(
        work.path(), vq::test::design_program(), {"Xvfb", "xdotool", "import", "compare", "curl", "python3"},
        std::string(vq::test::drawn_texts_prelude) + vq::test::mcp_tool_prelude + R"sh(
selection() { tool show_in_app 'reply["selected_cabinet"], reply["selected_parts"]'; }
# The hover label the last frame drew, if any.
hover_label() { awk -F'\t' '$1 == "texte" && index($9, " — ") { print $9; exit }' "$T"; }
view=600x420+300+220
)sh",
        R"sh(
"$PROGRAM" "$PROJECT" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
drawn "Conception"; rest
for i in $(seq 1 100); do [ -n "$(selection 2>/dev/null)" ] && break; sleep 0.1; done
echo "before=$(selection)"
# The left side of the corner cabinet, left of the view's centre.
xdotool mousemove 480 650; rest
echo "hover=$(hover_label)"
import -window "$id" -crop $view +repage "$WORK/before.png"
xdotool click --repeat 2 --delay 80 1; settle
import -window "$id" -crop $view +repage "$WORK/after.png"
echo "moved=$(compare -metric AE -fuzz 2% "$WORK/before.png" "$WORK/after.png" null: 2>&1)"
echo "after=$(selection)"
end_run
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    EXPECT_EQ(value_of(values, "before"), "None []");
    EXPECT_EQ(value_of(values, "hover").rfind("Joue gauche — ", 0), 0u) << value_of(values, "hover");
    EXPECT_NE(value_of(values, "moved"), "0") << "the view turns to the part";
    EXPECT_EQ(value_of(values, "after"), "4 ['4/joue-gauche']");
}

}  // namespace view3d_double_click_window_test
