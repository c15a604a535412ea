// The real program under a virtual display, driven by real X mouse events: a
// 3-D model imported through "Ajouter un objet décor" and added to the room
// becomes the selection, alone, and the properties panel shows it; a
// compartment chosen afterwards takes its place. The selection is read from
// the assistant's replies, the panel and the tree from the screen.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/mcp/mcp_test_support.h"
#include "app/session/project_files.h"
#include "app/ui/display_run.h"
#include "platform/test_environment.h"
#include "project/project_writer.h"
#include "templates/cabinet_templates.h"

namespace decor_window_test {

namespace fs = std::filesystem;

TEST(DecorWindow, AModelAddedToTheRoomIsSelectedAloneAndShownInTheProperties) {
    vq::test::ScratchFolder work{"decor_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_test_folders(environment, work.path());
    vq::test::write_settled_user(work.path(), false);
    const fs::path app_folder = work.path() / "app" / "Corvalinde";
    const std::string token = "0123456789abcdef0123456789abcdef";
    const std::uint16_t port = vq::test::free_port();
    std::ofstream(app_folder / "mcp.json") << R"({"enabled": true, "port": )" << port << R"(, "token": ")" << token
                                           << "\"}";
    const fs::path project = work.path() / "documents" / "Corvalinde" / "Cuisine Martin.quorde";
    fs::create_directories(project.parent_path());
    vq::Project kitchen = vq::new_project_document("Cuisine Martin", vq::MarketRegion::France);
    kitchen.cabinets.push_back(
        vq::cabinet_from_template(vq::CabinetTemplate::base_doors, 1, "Bas 600", 600, 820, 560, 100));
    ASSERT_TRUE(vq::write_project(kitchen, project));
    // A small model, a box of 30 × 40 × 20 cm, and the file dialog that picks it.
    const fs::path model = work.path() / "vase.obj";
    std::ofstream(model) << "v 0 0 0\nv 30 0 0\nv 30 40 0\nv 0 40 0\n"
                            "v 0 0 20\nv 30 0 20\nv 30 40 20\nv 0 40 20\n"
                            "f 1 2 3 4\nf 5 8 7 6\nf 1 5 6 2\nf 2 6 7 3\nf 3 7 8 4\nf 4 8 5 1\n";
    vq::test::answer_file_dialogs_with(environment, work.path(), model);
    environment.set("PROJECT", project.string());
    environment.set("URL", "http://127.0.0.1:" + std::to_string(port) + "/mcp");
    environment.set("TOKEN", token);

    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(),
                                                    {"Xvfb", "xdotool", "import", "compare", "convert", "curl", "python3"},
                                                    std::string(vq::test::window_parts_prelude) + vq::test::mcp_tool_prelude + R"sh(
# The selected cabinet and parts, "None []" for none, once they read $1 (within 10 s).
selected_once() {
  local until=$((SECONDS + 10)) got
  while [ $SECONDS -lt $until ]; do
    got=$(tool show_in_app 'reply["selected_cabinet"], reply["selected_parts"]'); [ "$got" = "$1" ] && break; sleep 0.1
  done
  echo "$got"
}
panel=320x170+1165+262
import_window=390x260+60+62
object_row=230x14+5+329
# The colour of the window's pixel at $1, $2.
colour_at() { import -window "$id" -crop "1x1+$1+$2" +repage -format '%[pixel:p{0,0}]' info:; }
# How many pixels of the picture $1 have the colour $2.
pixels_of() { convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:; }
)sh",
                                                    R"sh(
"$PROGRAM" "$PROJECT" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
for i in $(seq 1 100); do [ "$(tool list_decor 'len(reply["objects"])' 2>/dev/null)" = 0 ] && break; sleep 0.1; done
# The cabinet selected in the tree, as the properties panel shows it.
xdotool mousemove 56 253 click 1; selected_once "1 []" >/dev/null
xdotool mousemove 700 870; settled $panel "$WORK/cabinet_panel.png"
# "Ajouter un objet décor" in the ribbon, its import button, then "Ajouter à la pièce".
xdotool mousemove 405 64 click 1
changing $import_window xdotool mousemove 530 448 click 1
settled $import_window "$WORK/import_window.png"
xdotool mousemove 118 316 click 1
echo "added=$(selected_once "None []")"
echo "objects=$(tool list_decor '[o["name"] for o in reply["objects"]]')"
xdotool mousemove 700 870; settled $panel "$WORK/added_panel.png"
# The same object chosen in the tree by hand: the panel shows the same.
xdotool mousemove 100 303 click 1 mousemove 700 870; sleep 0.3; settled $panel "$WORK/chosen_panel.png"
echo "panel_after_adding=$(differing "$WORK/added_panel.png" "$WORK/chosen_panel.png")"
echo "panel_of_the_cabinet=$(differing "$WORK/cabinet_panel.png" "$WORK/chosen_panel.png")"
# The cabinet's node opened by its arrow, its compartment chosen: the object's row is no longer highlighted.
xdotool mousemove 21 253 click 1 mousemove 700 870; sleep 0.3; settled $object_row "$WORK/row_selected.png"
highlight=$(colour_at 200 336); echo "highlight_differs=$([ "$highlight" != "$(colour_at 200 400)" ] && echo yes)"
echo "highlighted_before=$(pixels_of "$WORK/row_selected.png" "$highlight")"
xdotool mousemove 86 270 click 1; echo "compartment=$(selected_once "1 []")"
xdotool mousemove 700 870; sleep 0.3; settled $object_row "$WORK/row_after.png"
echo "highlighted_after=$(pixels_of "$WORK/row_after.png" "$highlight")"
kill -TERM "$pid"; wait "$pid"; echo "exit=$?"
)sh");
    using vq::test::value_of;
    // Added: nothing else stays selected, and the panel shows the object as
    // when it is chosen in the tree, not the cabinet selected before.
    EXPECT_EQ(value_of(values, "added"), "None []");
    EXPECT_EQ(value_of(values, "objects"), "['vase']");
    EXPECT_EQ(value_of(values, "panel_after_adding"), "0");
    EXPECT_NE(value_of(values, "panel_of_the_cabinet"), "0");
    // Highlighted in the tree until a compartment is chosen, then not.
    EXPECT_EQ(value_of(values, "highlight_differs"), "yes");
    EXPECT_GT(std::atoi(value_of(values, "highlighted_before").c_str()), 1000);
    EXPECT_EQ(value_of(values, "compartment"), "1 []");
    EXPECT_EQ(value_of(values, "highlighted_after"), "0");
    EXPECT_EQ(value_of(values, "exit"), "0");
}

}  // namespace decor_window_test

namespace decor_window_test {

// A model drawn in millimetres, given its height, then read in metres: the
// import window's "Taille inhabituelle" comes after it opened, and its
// buttons stay whole in view; "Ajouter à la pièce" adds the object at the
// size the window showed, though the metres first made it kilometres.
TEST(DecorWindow, AWarningThatComesLaterLeavesAddToTheRoomWithinReach) {
    vq::test::ScratchFolder work{"decor_window_late_warning"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_settled_user(environment, work.path(), false);
    environment.set("VQ_TAILLE", "1500x900");
    const fs::path model = work.path() / "grand.obj";
    std::ofstream(model) << "v 0 0 0\nv 2400 0 0\nv 2400 1800 0\nv 0 1800 0\n"
                            "v 0 0 600\nv 2400 0 600\nv 2400 1800 600\nv 0 1800 600\n"
                            "f 1 2 3 4\nf 5 8 7 6\nf 1 5 6 2\nf 2 6 7 3\nf 3 7 8 4\nf 4 8 5 1\n";
    environment.set("PROJECT", model.string());

    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    vq::test::drawn_texts_prelude, R"sh(
# The first place of a text drawn whole: neither cut nor covered.
whole() { awk -F'\t' -v t="$1" '$1 == "texte" && $7 == 0 && $8 == 0 && $6 == 0 { s = $9; gsub(/ +/, " ", s); if (s == t) { printf "%d %d\n", ($2 + $4) / 2, ($3 + $5) / 2; exit } }' "$T"; }
open_focused
drawn "Taille obtenue" || missing="$missing|window"
set -- $(centres "0 mm" | head -1); xdotool mousemove $1 $2 click --repeat 2 1; sleep 0.3
xdotool key ctrl+a; xdotool type --delay 40 900; xdotool key Return; settle
click_on "millimètres"; settle
click_on "mètres"; settle
drawn "⚠ Taille inhabituelle : vérifiez l'unité et l'axe vertical." && echo "warned=yes"
at=$(whole "Ajouter à la pièce"); echo "button_whole=$([ -n "$at" ] && echo yes)"
[ -n "$at" ] && { set -- $at; xdotool mousemove $1 $2 click 1; }
drawn "Objet de décor ajouté : grand" && echo "added=yes"
end_run
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    EXPECT_EQ(value_of(values, "missing"), "");
    EXPECT_EQ(value_of(values, "warned"), "yes");
    EXPECT_EQ(value_of(values, "button_whole"), "yes");
    EXPECT_EQ(value_of(values, "added"), "yes");
}

}  // namespace decor_window_test
