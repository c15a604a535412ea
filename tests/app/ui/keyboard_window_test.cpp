// The real program under a virtual display, driven by real X key and mouse
// events: the keyboard shortcuts do what the menus say, tapped as a script
// taps them, and cabinets pass through the system clipboard. The results are
// read from the saved file, the assistant's get_project reply and xclip.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/mcp/mcp_test_support.h"
#include "app/session/clipboard.h"
#include "app/session/project_files.h"
#include "app/ui/display_run.h"
#include "model/presse_papiers_json.h"
#include "platform/test_environment.h"
#include "project/open_project.h"
#include "project/project_writer.h"
#include "templates/cabinet_templates.h"

namespace keyboard_window_test {

namespace fs = std::filesystem;

// Reads the whole file in binary mode, so two saves can be compared byte for byte. A file that
// can't be opened gives an empty string and raises no error here.
std::string bytes_of(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Looks up what the script printed as "key=value". A key it never printed gives "(absent)", which
// equals none of the texts the tests expect, so a step that was skipped fails its check and shows
// why.
std::string value(const std::map<std::string, std::string>& values, const std::string& key) {
    const auto found = values.find(key);
    return found != values.end() ? found->second : "(absent)";
}

// A count of pixels the script gave; -1 when it gave none.
long pixels(const std::map<std::string, std::string>& values, const std::string& key) {
    // Kept in a local because from_chars works on pointers into it and the end pointer is compared
    // below.
    const std::string text = value(values, key);
    long count = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // The whole text has to be the number: "5321" gives 5321, while "(absent)", an empty text or
    // "12 px" gives -1, which lies below the thresholds it is compared with.
    return error == std::errc() && end == text.data() + text.size() ? count : -1;
}

// Where the pasted cabinet stands along X in a saved file; NaN when it is not there.
double pasted_x(const fs::path& file) {
    // A file that can't be parsed gives NaN, the same answer as a project without the pasted
    // cabinet.
    const auto project = vq::parse_project_file(file);
    if (!project) return std::nan("");
    // The first cabinet with the payload's name is taken. The name tells it apart from "Bas 600"
    // and its copy, whatever number the paste gives it.
    for (const vq::Cabinet& cabinet : project->cabinets) {
        if (cabinet.name == "Meuble collé") return cabinet.placement.position.x;
    }
    // NaN equals nothing, not even itself, so a missing cabinet fails EXPECT_EQ even when both
    // sides of the comparison are NaN.
    return std::nan("");
}

// One session of the program runs the whole script, and each step starts from the state the one
// before left. The width goes 600, 700, 800, back to 700 by undo and to 800 by redo; then come the
// copy and its deletion, the paste, the view keys and the moves. A step added or moved changes
// what the later ones find. The checks run after the program has ended, on printed values and on
// copies of the project file taken along the way.
TEST(KeyboardWindow, ShortcutsTappedOnTheRealWindowDoTheirCommandsAndCabinetsPassThroughTheSystemClipboard) {
    vq::test::ScratchFolder work{"keyboard_window"};
    vq::test::ScopedEnvironment environment;
    const fs::path app_folder = work.path() / "app" / "Corvalinde";
    const fs::path projects = work.path() / "documents" / "Corvalinde";
    // The folders have to exist before the files below are written: an ofstream creates a file but
    // no folder, and would fail without a word.
    fs::create_directories(app_folder);
    fs::create_directories(projects);
    // A user who has answered every start-up question, the assistant's server on.
    std::ofstream(app_folder / "settings.json")
        << R"({"lang": "fr", "show_home": false, "assoc_asked": true, "folders_migrated": true, "ancien_nom_migre": true})";
    // Each of these streams is a temporary, closed at the end of its statement, so the files are
    // complete on disk before the program starts.
    std::ofstream(app_folder / "guide_vu") << "1";
    // The same token goes into mcp.json for the program and into TOKEN for the script, and the two
    // must agree for the get_project calls to be accepted.
    const std::string token = "0123456789abcdef0123456789abcdef";
    // Chosen at run time and used twice, in mcp.json and in URL, so that the script asks the
    // program started by this test.
    const std::uint16_t port = vq::test::free_port();
    // The port is written as a bare JSON number: a 16-bit integer streams as digits, where an
    // 8-bit one would stream as a character.
    std::ofstream(app_folder / "mcp.json") << R"({"enabled": true, "port": )" << port << R"(, "token": ")" << token
                                           << "\"}";

    const fs::path project = projects / "Cuisine Martin.quorde";
    // The script waits for window titles made of this name, with a star after it while changes are
    // unsaved. Renaming the project here means changing those titles too.
    vq::Project kitchen = vq::new_project_document("Cuisine Martin", vq::MarketRegion::France);
    // The script takes the project for open once get_project answers "Bas 600:600", the name and
    // width given here. The name stays "Bas 600" when the width is edited later.
    kitchen.cabinets.push_back(
        vq::cabinet_from_template(vq::CabinetTemplate::base_doors, 1, "Bas 600", 600, 820, 560, 100));
    // An assertion, since without this file the program has nothing to open and each later step
    // would fail for the wrong reason.
    ASSERT_TRUE(vq::write_project(kitchen, project));
    // Taken before the program runs, as the state the first edit is compared with.
    const std::string original = bytes_of(project);
    // What an assistant or another window puts on the clipboard.
    vq::Project other = kitchen;
    // Number 4 is the one cabinets_payload is asked for below. The name and the width of 450
    // differ from the kitchen's own cabinet, so the list shows which of the two was pasted.
    other.cabinets = {vq::cabinet_from_template(vq::CabinetTemplate::base_doors, 4, "Meuble collé", 450, 820, 560, 100)};
    // Built with the program's own clipboard functions, then handed to xclip from a file, which
    // spares the JSON any quoting in the shell.
    std::ofstream(work.path() / "payload.json")
        << vq::presse_papiers_text(vq::cabinets_payload(other, std::vector<std::uint32_t>{4}));

    vq::test::use_test_folders(environment, work.path());
    // The script finds the project, the server's address and the token in these variables, so the
    // raw strings below need no values spliced in.
    environment.set("PROJECT", project.string());
    environment.set("URL", "http://127.0.0.1:" + std::to_string(port) + "/mcp");
    environment.set("TOKEN", token);

    // The arguments are the programs the script needs, the shell functions it calls, and the
    // script itself. Each line it prints as "key=value" comes back in the map. As later saves
    // overwrite $PROJECT, the script copies the file after a save whose content is checked below.
    const auto values =
        vq::test::run_under_display(work.path(), vq::test::design_program(),
                                    {"Xvfb", "xdotool", "xclip", "import", "compare", "curl", "python3", "setxkbmap"},
                                    std::string(vq::test::window_parts_prelude) + vq::test::mcp_tool_prelude + R"sh(
# The title once it reads $1 (within 10 s).
title_is() {
  local end=$((SECONDS + 10))
  while [ $SECONDS -lt $end ]; do [ "$(xdotool getwindowname "$id")" = "$1" ] && echo yes && return; sleep 0.02; done
  echo "no: $(xdotool getwindowname "$id")"
}
# The project's cabinets as the assistant's get_project gives them, "name:width;…".
cabinets() { tool get_project '";".join("%s:%g" % (c["name"], c["width"]) for c in reply["cabinets"])'; }
# The pasted cabinet's turn, in degrees.
turned() {
  tool get_project '"%g" % [p["rotation_y_deg"] for p in reply["cabinet_positions"]
    if p["id"] in [c["id"] for c in reply["cabinets"] if c["name"] == "Meuble collé"]][0]'
}
# Where the pasted cabinet stands along X.
pasted_at() {
  tool get_project '"%g" % [p["x"] for p in reply["cabinet_positions"]
    if p["id"] in [c["id"] for c in reply["cabinets"] if c["name"] == "Meuble collé"]][0]'
}
# The cabinets once they read $1.
cabinets_are() {
  for i in $(seq 1 20); do got=$(cabinets); [ "$got" = "$1" ] && break; sleep 0.1; done
  echo "$got"
}
# The 3-D view's part above the notices (they stack up from the bottom right
# corner, several at once while earlier ones fade, higher on a slow machine),
# once it differs from the picture $1 by more than $2 pixels (or, with "=", by
# none).
view_part=860x320+285+270
view_until() {
  # Up to 20 s: a loaded machine draws the 3-D view slowly.
  local until=$((SECONDS + 20))
  while [ $SECONDS -lt $until ]; do
    region $view_part "$WORK/now.png"; d=$(differing "$1" "$WORK/now.png")
    if [ "$2" = "=" ]; then [ "$d" = 0 ] && break; else [ "$d" -gt "$2" ] 2>/dev/null && break; fi
    sleep 0.05
  done
  echo "$d"
}
# The 3-D view's part into $1 once two pictures in a row are alike.
settled_view() { settled $view_part "$1"; }
# The cabinet selected in the tree, once the properties panel shows it.
select_cabinet() { changing 320x200+1165+370 xdotool mousemove 56 253 click 1; }
# The width field of the properties panel turned into a text box by a click.
width_field=100x26+1170+398
click_width() { changing $width_field xdotool mousemove 1205 410; changing $width_field xdotool click 1; }
type_width() { click_width; xdotool type "$1"; xdotool key Return; }
)sh",
                                    R"sh(
"$PROGRAM" "$PROJECT" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
xdotool windowfocus --sync "$id" 2>/dev/null
# The project is open once the assistant finds its cabinet.
for i in $(seq 1 100); do [ "$(cabinets 2>/dev/null)" = 'Bas 600:600' ] && break; sleep 0.1; done
select_cabinet

# An edit typed into the width field, saved with Ctrl+S with the pointer over the 3-D view.
type_width 700
echo "edited=$(title_is 'Cuisine Martin* — Corvalinde Bêta')"
xdotool mousemove 700 500 key ctrl+s
echo "saved=$(title_is 'Cuisine Martin — Corvalinde Bêta')"
cp "$PROJECT" "$WORK/saved_700.quorde"
# Edits closer together than the history's merge window join one undo step.
sleep 0.8
type_width 800
title_is 'Cuisine Martin* — Corvalinde Bêta' >/dev/null
xdotool key ctrl+s; title_is 'Cuisine Martin — Corvalinde Bêta' >/dev/null
cp "$PROJECT" "$WORK/saved_800.quorde"
xdotool key ctrl+z; echo "undone=$(title_is 'Cuisine Martin* — Corvalinde Bêta')"
xdotool key ctrl+s; title_is 'Cuisine Martin — Corvalinde Bêta' >/dev/null
cp "$PROJECT" "$WORK/saved_undone.quorde"
xdotool key ctrl+y; echo "redone=$(title_is 'Cuisine Martin* — Corvalinde Bêta')"
xdotool key ctrl+s; title_is 'Cuisine Martin — Corvalinde Bêta' >/dev/null
cp "$PROJECT" "$WORK/saved_redone.quorde"

# Duplicate with the pointer over the tree, delete over the properties panel.
xdotool mousemove 100 500 key ctrl+d
echo "duplicated=$(cabinets_are 'Bas 600:800;Bas 600 (copie):800')"
xdotool mousemove 1300 700 key Delete
echo "deleted=$(cabinets_are 'Bas 600:800')"

# Ctrl+Z typed into the width field belongs to the field: the deletion stays.
select_cabinet
click_width
xdotool key ctrl+z Escape
echo "field_undo=$(cabinets)"

# Copy, then paste what another program put on the clipboard.
xdotool mousemove 700 500 key ctrl+c
for i in $(seq 1 50); do xclip -selection clipboard -o > "$WORK/copied.json" 2>/dev/null && [ -s "$WORK/copied.json" ] && break; sleep 0.1; done
xclip -selection clipboard -i < "$WORK/payload.json"
xdotool key ctrl+v
echo "pasted=$(cabinets_are 'Bas 600:800;Meuble collé:450')"
xdotool key ctrl+s; title_is 'Cuisine Martin — Corvalinde Bêta' >/dev/null
cp "$PROJECT" "$WORK/saved_pasted.quorde"

# H hides the selection and shows it again, with the pointer over the properties panel.
xdotool mousemove 1300 700; settled_view "$WORK/shown.png"
xdotool key h; echo "hidden_diff=$(view_until "$WORK/shown.png" 5000)"
xdotool key h; echo "shown_again_diff=$(view_until "$WORK/shown.png" =)"
# F frames the selection after the view was zoomed out; the pointer over the ribbon.
xdotool mousemove 700 500 click 5 click 5 click 5 click 5 mousemove 1300 100; settled_view "$WORK/zoomed_out.png"
xdotool key f; echo "framed_diff=$(view_until "$WORK/zoomed_out.png" 5000)"
# Ctrl+3 shows the top view, Ctrl+1 the 3-D view again.
settled_view "$WORK/in_3d.png"
xdotool mousemove 700 500 key ctrl+3; echo "top_diff=$(view_until "$WORK/in_3d.png" 50000)"
xdotool key ctrl+1 mousemove 1300 100; echo "back_diff=$(view_until "$WORK/in_3d.png" =)"
# In the front view the arrows move the selection by 1 mm, with Shift by 10 mm.
xdotool key ctrl+2 mousemove 700 500 key Right shift+Right
echo "moved=$(title_is 'Cuisine Martin* — Corvalinde Bêta')"
xdotool key ctrl+s; title_is 'Cuisine Martin — Corvalinde Bêta' >/dev/null
cp "$PROJECT" "$WORK/saved_moved.quorde"
# Typed in one go, faster than frames are drawn: Ctrl+S saves both moves
# typed before it. 2 ms apart, as GLFW takes two presses of one key within the
# same millisecond for one.
xdotool key --delay 2 Left shift+Left ctrl+s
echo "typed_at_once=$(title_is 'Cuisine Martin — Corvalinde Bêta')"; sleep 1
echo "after_typed_at_once=$(xdotool getwindowname "$id")"
# An open menu has the arrows: Right closes it and moves nothing behind it,
# the next Right moves the selection.
xdotool key ctrl+1; sleep 0.5; before=$(pasted_at)
xdotool mousemove 26 11 click 1; sleep 0.5; xdotool mousemove 700 500; sleep 0.3
xdotool key Right; sleep 0.8; [ "$(pasted_at)" = "$before" ] && echo "menu_right_moved=no" || echo "menu_right_moved=yes"
xdotool key Right; for i in $(seq 1 20); do [ "$(pasted_at)" != "$before" ] && break; sleep 0.1; done
[ "$(pasted_at)" = "$before" ] && echo "right_moved=no" || echo "right_moved=yes"
# On a Dvorak keyboard, R stands where a US keyboard has O: the key that
# types r turns the selection in the 3-D view, the key in R's US place not.
xdotool key ctrl+1 mousemove 700 500; sleep 0.5
setxkbmap -display "$DISPLAY" us dvorak; sleep 0.5
xdotool key p; sleep 0.5; echo "turned_by_p=$(turned)"
xdotool key r; for i in $(seq 1 20); do [ "$(turned)" = 90 ] && break; sleep 0.1; done; echo "turned_by_r=$(turned)"
setxkbmap -display "$DISPLAY" us
kill -TERM "$pid"; wait "$pid"; echo "exit=$?"
)sh");

    // title_is prints "yes" once the title matches, or "no:" and the title it found, so a failure
    // here shows what the window said.
    EXPECT_EQ(value(values, "edited"), "yes");
    EXPECT_EQ(value(values, "saved"), "yes");
    // Each copy was made after the title had lost its star, that is once the save was done, and
    // before the next edit.
    const std::string at_700 = bytes_of(work.path() / "saved_700.quorde");
    const std::string at_800 = bytes_of(work.path() / "saved_800.quorde");
    // Compared inside EXPECT_TRUE, which reports a plain false; EXPECT_NE would print both files
    // in full.
    EXPECT_TRUE(at_700 != original);
    // The script pauses 0.8 s between the two edits. Joined into one undo step, they would make
    // Ctrl+Z go from 800 to 600, and the comparison with the 700 save below would fail.
    EXPECT_TRUE(at_800 != at_700);
    // The star comes back because the width of 700 differs from the 800 last saved.
    EXPECT_EQ(value(values, "undone"), "yes");
    EXPECT_EQ(value(values, "redone"), "yes");
    // Undo gives the project back byte for byte, redo the change.
    EXPECT_TRUE(bytes_of(work.path() / "saved_undone.quorde") == at_700);
    EXPECT_TRUE(bytes_of(work.path() / "saved_redone.quorde") == at_800);

    // The copy comes after the original and has the edited width, 800, although its name still
    // says 600.
    EXPECT_EQ(value(values, "duplicated"), "Bas 600:800;Bas 600 (copie):800");
    // The original remains, so Delete took the copy: duplicating had moved the selection to it.
    EXPECT_EQ(value(values, "deleted"), "Bas 600:800");
    // Had Ctrl+Z reached the project's history, "Bas 600 (copie)" would be back in the list.
    EXPECT_EQ(value(values, "field_undo"), "Bas 600:800");

    // xclip read this text before the script replaced the clipboard with the payload, so it is the
    // program's own copy.
    const auto copied = vq::read_presse_papiers(bytes_of(work.path() / "copied.json"));
    // On failure the raw clipboard text is printed. The test stops here because the lines below
    // dereference the result.
    ASSERT_TRUE(copied) << bytes_of(work.path() / "copied.json");
    EXPECT_EQ(copied->format, "corvalinde-presse-papiers");
    ASSERT_EQ(copied->cabinets.size(), 1u);
    EXPECT_EQ(copied->cabinets[0].name, "Bas 600");
    // 800 is the width after the edits and the redo, so the copy holds the cabinet as it stood,
    // not as it was opened.
    EXPECT_EQ(copied->cabinets[0].width, 800);
    // A paste of the program's own earlier copy would have added a second "Bas 600"; the new name
    // shows that it read the clipboard afresh.
    EXPECT_EQ(value(values, "pasted"), "Bas 600:800;Meuble collé:450");

    // view_until stops at the first picture that differs by more than 5000 pixels, about 2% of the
    // 860 by 320 area (275,200 pixels), or gives its last count after 20 s.
    EXPECT_GT(pixels(values, "hidden_diff"), 5000) << "H hid nothing";
    // Not one pixel may differ, so showing the cabinet again brings back the same picture, with
    // the same view and selection.
    EXPECT_EQ(value(values, "shown_again_diff"), "0");
    EXPECT_GT(pixels(values, "framed_diff"), 5000) << "F did not frame the view";
    // Ten times the threshold used for H and F, about 18% of the area, as a change of view redraws
    // far more than one cabinet.
    EXPECT_GT(pixels(values, "top_diff"), 50000) << "Ctrl+3 did not show the top view";
    EXPECT_EQ(value(values, "back_diff"), "0");
    EXPECT_EQ(value(values, "moved"), "yes");
    // Right adds 1 mm and Shift+Right 10 mm, so the two saves stand 11 mm apart. A cabinet missing
    // from either file makes the difference NaN, which fails.
    EXPECT_EQ(pasted_x(work.path() / "saved_moved.quorde") - pasted_x(work.path() / "saved_pasted.quorde"), 11);
    // Saved with both moves typed before it, nothing left unsaved.
    EXPECT_EQ(value(values, "typed_at_once"), "yes");
    // Read one second later: a move applied after the save would have put the star back by then.
    EXPECT_EQ(value(values, "after_typed_at_once"), "Cuisine Martin — Corvalinde Bêta");
    // Left and Shift+Left take 1 + 10 = 11 mm off again, back to where the cabinet was pasted. The
    // project file itself can be read here because the script presses no Ctrl+S after this one;
    // the later move and turn stay unsaved.
    EXPECT_EQ(pasted_x(project), pasted_x(work.path() / "saved_pasted.quorde"));
    EXPECT_EQ(value(values, "menu_right_moved"), "no") << "Right that closed a menu moved the selection";
    // The same key moves the cabinet once the menu is closed, which shows that the "no" above is
    // due to the menu and not to a lost selection or a dead key.
    EXPECT_EQ(value(values, "right_moved"), "yes");
    // With the Dvorak layout, typing p presses the key that bears R on a US keyboard. An angle
    // still at 0 shows that the shortcut follows the letter, not the key's place.
    EXPECT_EQ(value(values, "turned_by_p"), "0");
    EXPECT_EQ(value(values, "turned_by_r"), "90");
    // The status that wait gives after the TERM signal: 0 means the program ended by itself in
    // order, where a process killed by the signal would give 143 (128 + 15).
    EXPECT_EQ(value(values, "exit"), "0");
}

// Another program's clipboard text holding a cabinet 10^12 mm wide: the
// paste refuses it as no copy of the program, and the project stays as it was.
TEST(KeyboardWindow, AClipboardCabinetWithAWidthNoSavedProjectKeepsIsNotPasted) {
    vq::test::ScratchFolder work{"keyboard_hostile_paste"};
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    const fs::path project = work.path() / "Cuisine.quorde";
    vq::Project kitchen = vq::new_project_document("Cuisine", vq::MarketRegion::France);
    kitchen.cabinets.push_back(
        vq::cabinet_from_template(vq::CabinetTemplate::base_doors, 1, "Bas 600", 600, 820, 560, 100));
    ASSERT_TRUE(vq::write_project(kitchen, project));
    vq::Project other = kitchen;
    // Just the width is out of range; the other sizes are those of the ordinary cabinet, so a
    // refusal can be put down to the width.
    other.cabinets = {vq::cabinet_from_template(vq::CabinetTemplate::base_doors, 4, "Géant", 1e12, 820, 560, 100)};
    // Written by the same functions as a good copy, so the text has the right form and is not
    // turned away as foreign JSON.
    std::ofstream(work.path() / "payload.json")
        << vq::presse_papiers_text(vq::cabinets_payload(other, std::vector<std::uint32_t>{4}));
    vq::test::use_project_file(environment, work.path(), project);

    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool", "xclip"},
                                                    vq::test::drawn_texts_prelude, R"sh(
open_focused
xclip -selection clipboard -i < "$WORK/payload.json"
xdotool mousemove 700 500 key ctrl+v
drawn "✖ Le presse-papiers ne contient pas de meuble copié depuis Corvalinde." && echo "refused=yes"
echo "title=$(xdotool getwindowname "$id")"
save_and_end
)sh");
    // Checked first: if the script did not reach its end, the values and the file below say
    // nothing about the paste.
    ASSERT_EQ(value(values, "done"), "yes");
    EXPECT_EQ(value(values, "refused"), "yes");
    // No star after the name: the refused paste left no unsaved change.
    EXPECT_EQ(value(values, "title"), "Cuisine — Corvalinde Bêta");
    // Read back from disk after the script has ended, to see what the program keeps and not just
    // what its window showed.
    const auto saved = vq::parse_project_file(project);
    ASSERT_TRUE(saved);
    // Stops the test before the index below if the list is empty, and fails if the wide cabinet
    // was added.
    ASSERT_EQ(saved->cabinets.size(), 1u);
    EXPECT_EQ(saved->cabinets[0].name, "Bas 600");
}

}  // namespace keyboard_window_test
