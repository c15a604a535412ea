// The window while a photo render runs, as a user and an assistant meet it:
// the real program under a virtual display, its buttons hovered with the
// real pointer, the assistant's calls made by the official MCP client.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/mcp/mcp_test_support.h"
#include "app/ui/display_run.h"
#include "examples/demo_kitchens.h"
#include "format/language.h"
#include "platform/process.h"
#include "platform/test_environment.h"
#include "project/project_writer.h"

namespace render_responsiveness_test {

using nlohmann::json;
using vq::test::ScopedEnvironment;
using vq::test::ScratchFolder;

const std::filesystem::path client_folder = std::filesystem::path(VQ_SOURCE_DIR) / "tests" / "mcp-client";

TEST(RenderResponsiveness, TheWindowDrawsAndTheToolsAnswerWhileARenderRuns) {
    ASSERT_TRUE(std::filesystem::exists(client_folder / "node_modules" / "@modelcontextprotocol" / "sdk"))
        << "the MCP test client is missing: run scripts/install-deps";
    ScratchFolder work{"render_responsiveness"};
    ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    const std::filesystem::path app_folder = work.path() / "app" / "Corvalinde";
    const std::uint16_t port = vq::test::free_port();
    const std::string token(64, 'a');
    std::ofstream(app_folder / "mcp.json")
        << R"({"enabled": true, "port": )" << port << R"(, "token": ")" << token << R"("})";
    const std::filesystem::path file = work.path() / "Cuisine.quorde";
    {
        const vq::LanguageOverride french(vq::Language::French);
        ASSERT_TRUE(vq::write_project(vq::demo_kitchen_in_room(), file));
    }
    // Passes enough to last a few seconds on any machine, the tool's own time
    // limit ending them, each pass small: the render runs below the window's
    // priority, and on a machine whose processors are all taken it must still
    // finish its first pass before that limit, or it has no image to give.
    std::ofstream(work.path() / "render.json") << R"({"width": 320, "height": 180, "samples": 4000})";

    vq::test::use_test_folders(environment, work.path());
    environment.set("PROJECT", file.string());
    environment.set("PORT", std::to_string(port));
    environment.set("TOKEN", token);
    environment.set("CLIENT", (client_folder / "render_while_pinging.mjs").string());
    environment.set("VQ_THEME", "light");
    vq::test::record_drawn_texts(environment, work.path());
    const auto values = vq::test::run_under_display(
        work.path(), vq::test::design_program(), {"Xvfb", "xdotool", "import", "compare", "node"},
        std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude, R"sh(
# The pixels of a button of the window, hovered or not; then how many differ.
button() { import -window root -crop 60x44+"$1"+"$2" "$WORK/$3.png"; }
differ() { compare -metric AE "$WORK/$1.png" "$WORK/$2.png" null: 2>&1; }
hover_pair() {  # x y name: the button with the pointer away, then on it
  xdotool mousemove 700 700; sleep 0.6; button "$1" "$2" "$3_off"
  xdotool mousemove $(( $1 + 30 )) $(( $2 + 22 )); sleep 0.6; button "$1" "$2" "$3_on"
  xdotool mousemove 700 700
}

"$PROGRAM" "$PROJECT" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
for i in $(seq 1 500); do (exec 3<>/dev/tcp/127.0.0.1/$PORT) 2>/dev/null && break; sleep 0.02; done
# The ribbon's "Matériaux" button, at rest and hovered, before any render,
# once the project opened is drawn and the program has nothing left to do.
at_rest "$WORK/opened.png"
hover_pair 472 40 idle
echo "idle=$(differ idle_off idle_on)"

# The assistant asks for a photo while a second assistant lists the folders.
node "$CLIENT" "http://127.0.0.1:$PORT/mcp" "$TOKEN" render_photo "$WORK/render.json" get_folders \
  > "$WORK/assistant.json" 2> "$WORK/assistant.err" & client=$!
sleep 2
hover_pair 472 40 tool
echo "tool=$(differ tool_off tool_on)"
wait $client

# "Rendu photo", then "▶ Lancer le rendu" of its window; "■ Arrêter" takes its place.
xdotool mousemove 547 62 click 1; drawn "▶ Lancer le rendu"; sleep 0.5
click_on "▶ Lancer le rendu"; drawn "■ Arrêter"; sleep 1.5
# The crop takes the button from a little above and left of its label.
stop=$(awk -F'\t' '$1 == "texte" && $9 == "■ Arrêter" { printf "%d %d\n", $2 - 10, $3 - 12; exit }' "$T")
[ -n "$stop" ] || missing="$missing|stop"
hover_pair ${stop:-0 0} window
echo "window=$(differ window_off window_on)"
click_on "■ Arrêter"; sleep 0.5
kill -KILL "$pid"; wait "$pid" 2>/dev/null
echo "missing=$missing"
echo "done=yes"
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(values.count("missing") ? values.at("missing") : "?", "");
    // A hovered button is drawn in another colour: the pixels differ only when
    // frames are drawn.
    ASSERT_GT(std::stoi(values.count("idle") ? values.at("idle") : "0"), 0) << "hovering shows at rest";
    EXPECT_GT(std::stoi(values.count("tool") ? values.at("tool") : "0"), 0) << "frames during the assistant's render";
    EXPECT_GT(std::stoi(values.count("window") ? values.at("window") : "0"), 0) << "frames during the window's render";

    std::ifstream in(work.path() / "assistant.json");
    const json report = json::parse(in, nullptr, false);
    std::ifstream errors(work.path() / "assistant.err");
    ASSERT_TRUE(report.is_object() && report.contains("result") && report.contains("pings"))
        << "the client's report: " << std::string(std::istreambuf_iterator<char>(errors), {});
    ASSERT_EQ(report["result"].value("isError", true), false) << report["result"];
    EXPECT_EQ(report["result"]["types"], json::array({"image", "text"}));
    // The folders were listed, promptly, several times before the photo came.
    int during = 0;
    for (const json& call : report["pings"]) {
        EXPECT_EQ(call.value("ok", false), true) << call;
        if (call.value("during", false)) {
            ++during;
            EXPECT_LT(call.value("ms", 1e9), 3000) << call;
        }
    }
    EXPECT_GE(during, 2) << report["pings"];
}

}  // namespace render_responsiveness_test
