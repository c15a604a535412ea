// The real program under a virtual display: a bend typed with real keys into
// the « Flèche (mur courbe) » field of the room window, for a wall chosen by a
// click in its « Murs » list. What the program says is read from the drawn
// texts, the bend it keeps from the saved file.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "platform/test_environment.h"
#include "project/open_project.h"
#include "room/room_model.h"

namespace room_bend_window_test {

// A rectangle 4200 mm wide and 1500 mm deep: its north wall bent 2000 mm into
// the room, which half the wall allows, would cross the south wall, and the
// room refuses it with its reason; bent 700 mm it crosses nothing and is
// taken.
TEST(RoomBendWindow, ABendThatCrossesAnotherWallShowsWhyAndOneThatFitsIsSaved) {
    vq::test::ScratchFolder work{"room_bend_window"};
    vq::test::ScopedEnvironment environment;
    vq::Project project;
    project.name = "Cuisine";
    vq::Room room = vq::room_from_template(vq::RoomTemplate::Kitchen);
    room.openings.clear();
    room.width = 4200;
    room.depth = 1500;
    project.room = room;
    const std::filesystem::path file = vq::test::use_written_project(environment, work.path(), project);
    environment.set("VQ_THEME", "light");
    const std::map<std::string, std::string> values = vq::test::run_under_display(
        work.path(), vq::test::design_program(), {"Xvfb", "xdotool"}, vq::test::drawn_texts_prelude, R"sh(
open_focused
# The bend field shows the straight wall's "0 mm", the only such length the
# window draws, and again once a bend is refused.
bend() {
  click_on "0 mm"; rest
  xdotool key ctrl+a; xdotool type --delay 40 -- "$1"; drawn "$1"
  xdotool key Return
}
# The notice that reads the room's reason whole, its sign before it; it shows
# for 4 s, so it is looked for before anything else is waited for.
crossing() {
  for i in $(seq 1 50); do
    shown=$(awk -F'\t' '$1 == "texte" && index($9, "Les murs se croisent : corrigez le tracé.") > 0 { print $9; exit }' "$T")
    [ -n "$shown" ] && break; sleep 0.1
  done
  echo "$shown"
}
# The ribbon's "Pièce" opens the room window.
xdotool mousemove 247 64 click 1; drawn "Plan de dessus"; rest
click_on "Mur nord (fond)"; drawn "Mur sélectionné"; rest
bend -2000
echo "notice=$(crossing)"
rest
# A bent wall shows its radius under the field.
echo "bent=$(starting "Rayon " | wc -l)"
bend -700; rest
save_and_end
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    EXPECT_EQ(value_of(values, "missing"), "");
    EXPECT_TRUE(value_of(values, "notice").ends_with(" Les murs se croisent : corrigez le tracé."))
        << value_of(values, "notice");
    EXPECT_EQ(value_of(values, "bent"), "0");
    const auto saved = vq::parse_project_file(file);
    ASSERT_TRUE(saved && saved->room);
    ASSERT_FALSE(saved->room->wall_specs.empty());
    EXPECT_EQ(saved->room->wall_specs[0].bulge, -700);
}

}  // namespace room_bend_window_test
