#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "platform/test_environment.h"

namespace theme_window_test {

// "Selon le système" follows the desktop: with a desktop that asks for dark
// colours (a session bus whose settings portal is answered here by a "gdbus"
// of the test's own "bin" put first on the PATH), the real program starts dark, turns light on
// "Clair" and dark again on "Selon le système", which the settings keep.
TEST(ThemeWindow, FollowingTheSystemTakesTheDesktopsDarkPreference) {
    vq::test::ScratchFolder work{"theme"};
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    vq::test::use_test_folders(environment, work.path());
    vq::test::record_drawn_texts(environment, work.path());
    const std::filesystem::path bin = work.path() / "bin";
    std::filesystem::create_directories(bin);
    std::ofstream(bin / "gdbus") << "#!/bin/sh\ncase \"$*\" in *org.freedesktop.appearance\\ color-scheme*) "
                                    "echo '(<<uint32 1>>,)';; *) exit 1;; esac\n";
    std::filesystem::permissions(bin / "gdbus", std::filesystem::perms::owner_all);
    environment.set("PATH", bin.string() + ":" + std::string(std::getenv("PATH")));
    environment.set("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (work.path() / "bus").string());
    const auto values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool", "import", "convert"},
                                    vq::test::drawn_texts_prelude, R"sh(
# The mean brightness (0 to 255) of an empty stretch of the project panel.
shade() { aside; settle; import -window "$id" -crop 40x40+100+700 +repage "$WORK/panel.png"; convert "$WORK/panel.png" -resize 1x1 -format '%[fx:int(255*mean)]' info:; }
theme() {
  click_on "Options"; drawn "Thème"; rest
  set -- "$1" $(centres "Thème" | head -1); xdotool mousemove $2 $3; rest
  click_on "$1"; rest; xdotool key Escape
}
"$PROGRAM" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
drawn "Options"
echo "start=$(shade)"
theme "Clair"; echo "light=$(shade)"
theme "Selon le système"; echo "system=$(shade)"
kill -TERM "$pid"; wait "$pid"
echo "saved=$(grep -o '"theme": "[a-z]*"' "$LOCALAPPDATA/Corvalinde/settings.json")"
echo "missing=${missing:-}"
)sh");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    const int start = std::atoi(vq::test::value_of(values, "start").c_str());
    const int light = std::atoi(vq::test::value_of(values, "light").c_str());
    const int system = std::atoi(vq::test::value_of(values, "system").c_str());
    EXPECT_LT(start, 80) << "dark at start";
    EXPECT_GT(light, 180) << "light once chosen";
    EXPECT_LT(system, 80) << "dark again when following the system";
    EXPECT_EQ(vq::test::value_of(values, "saved"), "\"theme\": \"system\"");
}

// On the dark theme an open menu's title lies on the amber selection fill:
// its text is drawn light enough to read there (the ordinary text, a mid
// grey, was nearly invisible on it).
TEST(ThemeWindow, AnOpenMenusTitleIsReadableOnTheDarkSelectionFill) {
    vq::test::ScratchFolder work{"theme_selection"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_settled_user(environment, work.path(), false);
    const auto values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool", "import", "convert"},
                                    vq::test::drawn_texts_prelude, R"sh(
# The box "width height x y" of the first text drawn as $1.
box() { awk -F'\t' -v t="$1" '$1 == "texte" && $9 == t { printf "%d %d %d %d\n", $4 - $2, $5 - $3, $2, $3; exit }' "$T"; }
# The brightest and the darkest grey, 0 to 1, of the window's pixels in "width height x y".
grey() { import -window "$id" -crop "$1x$2+$3+$4" +repage "$WORK/crop.png" && convert "$WORK/crop.png" -colorspace Gray -format "%[fx:maxima] %[fx:minima]" info:; }
"$PROGRAM" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
drawn "Options" || missing="Options"
# Each step waits for the entry it points at and for the program to rest:
# on a busy machine a frame not drawn yet leaves the texts alike for longer
# than `settle` waits, the menu still closed.
click_on "Options"; drawn "Thème"; rest
set -- $(centres "Thème" | head -1); xdotool mousemove $1 $2; rest
click_on "Sombre"; rest; xdotool key Escape; aside; rest
click_on "Options"; drawn "Langue"; rest
# The pointer on an entry of the open menu: its title is open, not hovered.
set -- $(centres "Langue" | head -1); xdotool mousemove $1 $2; rest
set -- $(box "Options"); echo "box=$*"
[ $# = 4 ] && echo "grey=$(grey "$@")"
kill -TERM "$pid"; wait "$pid"
echo "missing=${missing:-}"
)sh");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    const std::string grey = vq::test::value_of(values, "grey");
    ASSERT_FALSE(grey.empty()) << vq::test::value_of(values, "box");
    const double brightest = std::stod(grey.substr(0, grey.find(' ')));
    const double darkest = std::stod(grey.substr(grey.find(' ') + 1));
    // The fill (168, 98, 34) is some 0.45 in grey; white text reaches 1.
    EXPECT_GT(brightest, 0.9) << grey;
    EXPECT_GT(darkest, 0.3) << "the title is not on the selection fill: " << grey;
}

}  // namespace theme_window_test
