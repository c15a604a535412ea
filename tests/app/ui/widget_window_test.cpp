/*
 * Starts a separate widget program under a virtual display, drives it with real key and mouse
 * events, and judges it by the KEY=VALUE lines a bash script prints. The fixture puts the paths
 * and language into the environment, run_on_display sets shell helpers before a test's script, and
 * the assertions read the map it returns. Program and script meet in one value file, whose value,
 * message and typing lines the helpers pick out. Scripts that type begin with start_window, which
 * sets pid and id and tries to open the field for typing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "app/ui/display_run.h"
#include "platform/test_environment.h"

namespace widget_window_test {

std::filesystem::path widget_window() { return std::filesystem::path(VQ_BINARY_DIR) / "tests" / "vq_ui_widget_window"; }

// Runs a bash script under a virtual display; its KEY=VALUE lines.
std::map<std::string, std::string> run_on_display(const std::filesystem::path& folder, const std::string& script) {
    // The value file is deleted first because two runs may share a folder, and a file left from
    // the first would end the next script's wait too early. The ended helper polls for at most 100
    // × 0.05 = 5 seconds and then returns without an error, so the checks after it decide the
    // outcome.
    return vq::test::run_under_display(folder, widget_window(), {"Xvfb", "xdotool", "import", "pngcheck"},
                                       "rm -f \"$VQ_VALUE_FILE\"\n"
                                       "value() { sed -n 's/^value=//p' \"$VQ_VALUE_FILE\"; }\n"
                                       "message() { sed -n 's/^message=//p' \"$VQ_VALUE_FILE\"; }\n"
                                       "typing() { sed -n 's/^typing=//p' \"$VQ_VALUE_FILE\"; }\n"
                                       // A key pressed and released within one frame is not seen.
                                       "press_return() { xdotool keydown Return; sleep 0.2; xdotool keyup Return; }\n"
                                       "ended() { for i in $(seq 1 100); do [ \"$(typing)\" = 0 ] && return; sleep 0.05; done; }\n",
                                       script);
}

class WidgetWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The scripts read these variables by name, so they must be set before run_on_display is
        // called. French is fixed because the scripts search for a French window title and a test
        // compares a French message.
        environment.set("PROGRAM", widget_window().string());
        environment.set("WORK", work.path().string());
        environment.set("VQ_VALUE_FILE", (work.path() / "value.txt").string());
        environment.set("VQ_LANG", "fr");
        // A theme set in the caller's shell must not reach the program; the theme test sets its
        // own.
        environment.unset("VQ_THEME");
    }
    vq::test::ScratchFolder work{"widgets"};
    vq::test::ScopedEnvironment environment;
};

// The field sits at (20, 20), 200 points wide; its value goes to the file.
constexpr const char* start_window = R"sh(
"$PROGRAM" & pid=$!
id=$(timeout 30 xdotool search --sync --name '^Essai des widgets$' | head -1)
for i in $(seq 1 300); do [ -s "$VQ_VALUE_FILE" ] && break; sleep 0.02; done
echo "start=$(value)"
# A window that has just appeared may miss its first click: click until the
# field turns into a text box. Without a window manager the window takes the
# keyboard focus only when asked.
xdotool windowfocus --sync "$id"
for i in $(seq 1 10); do
  xdotool mousemove --window "$id" 120 32 click 1
  for j in $(seq 1 20); do [ "$(typing)" = 1 ] && break; sleep 0.05; done
  [ "$(typing)" = 1 ] && break
done
echo "typing=$(typing)"
)sh";

TEST_F(WidgetWindow, TypedTextIsStoredOnEnterAndNotBefore) {
    const auto values = run_on_display(work.path(), std::string(start_window) + R"sh(
xdotool type --delay 40 '2 400,5 mm'
sleep 0.4
echo "before_enter=$(value)"
press_return
ended
echo "after_enter=$(value)"
echo "message=[$(message)]"
kill -TERM "$pid"; wait "$pid"
)sh");
    // Checked first because at() throws on a missing key, which would hide that the script never
    // got as far as its first line.
    ASSERT_EQ(values.count("start"), 1u);
    ASSERT_EQ(values.at("typing"), "1");
    EXPECT_EQ(values.at("start"), "1000");
    EXPECT_EQ(values.at("before_enter"), "1000");
    EXPECT_EQ(values.at("after_enter"), "2400.5");
    // The script prints the message between brackets, so an empty message still arrives as a
    // visible value.
    EXPECT_EQ(values.at("message"), "[]");
}

TEST_F(WidgetWindow, AnOutOfRangeValueIsRefusedAndNothingStored) {
    const auto values = run_on_display(work.path(), std::string(start_window) + R"sh(
xdotool type --delay 40 '7000'
press_return
ended
echo "after_enter=$(value)"
echo "message=$(message)"
import -window root -crop 900x600+0+0 "$WORK/refused.png" && echo "shot=yes"
kill -TERM "$pid"; wait "$pid"
)sh");
    ASSERT_EQ(values.at("typing"), "1");
    EXPECT_EQ(values.at("after_enter"), "1000");
    // The thousands are grouped with a no-break space, so the comparison fails if an ordinary
    // space is used there.
    EXPECT_EQ(values.at("message"), "Cote : 7\u00a0000 mm refusé. Saisissez une valeur de 0 mm à 5\u00a0000 mm.");
    // The script prints shot only when the capture succeeded, so pngcheck is not run on a file
    // that was never written.
    ASSERT_EQ(values.count("shot"), 1u);
    EXPECT_EQ(std::system(("pngcheck -q " + (work.path() / "refused.png").string()).c_str()), 0);
}

TEST_F(WidgetWindow, BothThemesDrawTheirPanelFill) {
    for (const char* theme : {"light", "dark"}) {
        environment.set("VQ_THEME", theme);
        const std::string shot = (work.path() / (std::string(theme) + ".png")).string();
        // Nothing is typed here, so the script leaves out start_window. It waits for the value
        // file as a sign that the program is up, then one more second for the drawing, and samples
        // pixel (880, 580), 20 points inside the right and bottom edges of the 900 × 600 capture.
        const auto values = run_on_display(work.path(), std::string(R"sh(
"$PROGRAM" & pid=$!
id=$(timeout 30 xdotool search --sync --name '^Essai des widgets$' | head -1)
for i in $(seq 1 50); do [ -s "$VQ_VALUE_FILE" ] && break; sleep 0.05; done
sleep 1
import -window root -crop 900x600+0+0 ")sh") + shot + R"sh(" && echo "shot=yes"
echo "corner=$(convert ")sh" + shot + R"sh(" -format '%[pixel:p{880,580}]' info:)"
kill -TERM "$pid"; wait "$pid"
)sh");
        ASSERT_EQ(values.count("shot"), 1u) << theme;
        EXPECT_EQ(std::system(("pngcheck -q " + shot).c_str()), 0);
        // The panel fill of each theme.
        const std::string expected = std::string(theme) == "dark" ? "srgb(26,29,36)" : "srgb(232,232,228)";
        EXPECT_EQ(values.at("corner"), expected) << theme;
    }
}

}  // namespace widget_window_test
