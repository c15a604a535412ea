// The real program under a virtual display, driven by real X mouse events: a
// room shape of the welcome screen, found by its hover text and clicked,
// starts a new project in a room of that shape with the room window open.
// The room is read from the assistant's reply.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/mcp/mcp_test_support.h"
#include "app/ui/display_run.h"
#include "platform/test_environment.h"

namespace welcome_room_shape_window_test {

namespace fs = std::filesystem;

// The test walks the pointer over the thumbnails until the hover text names the L shape, clicks
// there, then asks the program itself, through its assistant server, which room it made.
TEST(WelcomeRoomShapeWindow, TheLShapeClickedStartsAnLShapedRoomWithTheRoomWindowOpen) {
    vq::test::ScratchFolder work{"welcome_room_shape"};
    vq::test::ScopedEnvironment environment;
    // Comes before `mcp.json` is written: an output stream creates no folder, so the application
    // folder has to exist by then.
    vq::test::use_settled_user(environment, work.path(), true);
    const fs::path app_folder = work.path() / "app" / "Corvalinde";
    const std::string token = "0123456789abcdef0123456789abcdef";
    const std::uint16_t port = vq::test::free_port();
    // The JSON is put together by hand, which works because the token holds only hexadecimal
    // digits and needs no escaping. The temporary stream closes at the end of the statement, so
    // the file is complete before the program starts.
    std::ofstream(app_folder / "mcp.json") << R"({"enabled": true, "port": )" << port << R"(, "token": ")" << token
                                           << "\"}";
    // The address and token must match those in `mcp.json`, or the room could not be asked for at
    // the end.
    environment.set("URL", "http://127.0.0.1:" + std::to_string(port) + "/mcp");
    environment.set("TOKEN", token);

    // The search tries 3 heights × 60 steps of 8 pixels, 180 places at 0.08 s each, so about 15
    // seconds at most. Only a place that is found leads to the click and to the "room_window" and
    // "room" lines.
    const auto values = vq::test::run_under_display(
        work.path(), vq::test::design_program(), {"Xvfb", "xdotool", "curl", "python3"},
        std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude + vq::test::mcp_tool_prelude +
            R"sh(
# The box "x0 y0 x1 y1" of the first text that starts with $1.
box() { awk -F'\t' -v t="$1" '$1 == "texte" && index($9, t) == 1 { printf "%d %d %d %d\n", $2, $3, $4, $5; exit }' "$T"; }
# Whether the hover text names the L-shaped room with the pointer at $1 $2.
# The pointer first rests aside until no hover text names it, so that the
# one awaited comes from a frame that saw the pointer there.
hovers_l() {
  aside; for i in $(seq 1 100); do [ -z "$(starting "En L")" ] && break; sleep 0.1; done
  xdotool mousemove $1 $2
  for i in $(seq 1 30); do [ -n "$(starting "En L")" ] && return 0; sleep 0.1; done
  return 1
}
)sh",
        R"sh(
start_program; settle
drawn "Partir d'une pièce type" || missing="$missing|label"
set -- $(box "Partir d'une pièce type")
left=$1; below=$4
# The thumbnails stand in a row under the label: the pointer goes along it
# until the hover text names the L-shaped room.
found=""
for dy in 12 22 32; do
  for dx in $(seq 8 8 480); do
    xdotool mousemove $((left + dx)) $((below + dy)); sleep 0.08
    if [ -n "$(starting "En L")" ]; then found="$((left + dx)) $((below + dy))"; break 2; fi
  done
done
echo "hovered=${found:+yes}"
if [ -n "$found" ]; then
  # On a busy machine the frames lag behind the pointer: the hover text may
  # name the L-shaped room from a place the pointer has since left. The
  # pointer goes back along the row until it is over that room for sure.
  set -- $found; x=$1; y=$2
  until hovers_l $x $y || [ $x -le $left ]; do x=$((x - 8)); done
  xdotool click 1
  for i in $(seq 1 100); do [ -n "$(window "Implantation")" ] && break; sleep 0.1; done
  echo "room_window=$([ -n "$(window "Implantation")" ] && echo open)"
  echo "room=$(tool get_room '(len(reply["walls"]), round(reply["width"]), round(reply["depth"]))')"
fi
kill -TERM "$pid"; wait "$pid"
if [ -n "$missing" ]; then echo "missing=$missing"; fi
echo "done=yes"
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    // The script prints "missing" only when it has something to report, so the key itself must be
    // absent.
    EXPECT_EQ(values.count("missing"), 0u) << value_of(values, "missing");
    // Asserted, since without a hovered thumbnail the two values below were not printed and their
    // failures would only hide the cause.
    ASSERT_EQ(value_of(values, "hovered"), "yes");
    EXPECT_EQ(value_of(values, "room_window"), "open");
    // The text of a Python tuple: walls, width and depth. An L has six walls where a rectangle has
    // four; 4200 × 3400 is its overall extent, rounded so that decimals in the reply do not
    // matter.
    EXPECT_EQ(value_of(values, "room"), "(6, 4200, 3400)");
}

}  // namespace welcome_room_shape_window_test
