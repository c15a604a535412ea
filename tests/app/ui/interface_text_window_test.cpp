// The real program under a virtual display, driven by real X key and mouse
// events: text typed into a field is drawn in the glyphs baked at start.
// What each frame draws is read back from the glyphs' places in the atlas,
// so the typed accents read back only when every glyph came out where the
// atlas says; the screenshot shows their ink across the width the program
// measured for them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ui/display_run.h"
#include "platform/test_environment.h"

namespace interface_text_window_test {

TEST(InterfaceTextWindow, TypedAccentsAreDrawnInTheBakedGlyphs) {
    vq::test::ScratchFolder work{"interface_text_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_settled_user(environment, work.path(), false);
    environment.set("BIND", (std::filesystem::path(VQ_SOURCE_DIR) / "tests/app/ui/bind_keysyms.py").string());
    const auto values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool", "import", "convert"},
                                    std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude, R"sh(
# The box "x y width height" of the first text drawn that starts with $1.
box() { awk -F'\t' -v t="$1" '$1 == "texte" && index($9, t) == 1 { printf "%d %d %d %d\n", $2, $3, $4 - $2, $5 - $3; exit }' "$T"; }
# The darkest grey, 0 to 1, of the window's pixels in "width height x y".
darkest() { import -window "$id" -crop "$1x$2+$3+$4" +repage "$WORK/crop.png" && convert "$WORK/crop.png" -colorspace Gray -format "%[fx:minima]" info:; }
start_resting
# The project's name field, found by the name it shows, emptied.
drawn "Nouveau projet" || echo "missing=Nouveau projet"
xdotool mousemove $(starting "Nouveau projet" | head -1) click 1 key ctrl+a BackSpace; rest
/usr/bin/python3 "$BIND" eacute ccedilla || echo "missing=keys for é and ç"
xdotool type --delay 40 "Façade élégante"
xdotool key Tab; rest
for i in $(seq 1 100); do [ -n "$(box "Façade élégante")" ] && break; sleep 0.1; done
set -- $(box "Façade élégante")
echo "box=$*"
if [ $# = 4 ]; then
  quarter=$(( $3 / 4 ))
  echo "left=$(darkest $quarter $4 $1 $2)"
  echo "right=$(darkest $quarter $4 $(( $1 + $3 - quarter - 1 )) $2)"
fi
kill -TERM "$pid"; wait "$pid"; echo "exit=$?"
)sh");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    const std::string box = vq::test::value_of(values, "box");
    ASSERT_FALSE(box.empty()) << "the typed text was not drawn";
    ASSERT_FALSE(vq::test::value_of(values, "left").empty() || vq::test::value_of(values, "right").empty()) << box;
    // Ink at both ends of the measured width: the glyphs' advances are the
    // ones the text was measured with.
    EXPECT_LT(std::stod(vq::test::value_of(values, "left")), 0.5) << box;
    EXPECT_LT(std::stod(vq::test::value_of(values, "right")), 0.5) << box;
    EXPECT_EQ(vq::test::value_of(values, "exit"), "0");
}

}  // namespace interface_text_window_test
