// The real program under a virtual display: a cabinet's name that holds a
// character above U+FFFF (the toolkit's characters are 16-bit) edited in
// its field with real X key events, pasted into and copied through the
// system clipboard. The saved file and the clipboard keep the character.
// A character that comes without a key the program knows stays in the field
// it was typed in when a click on another field follows it at once.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/session/project_files.h"
#include "app/ui/display_run.h"
#include "platform/test_environment.h"
#include "project/open_project.h"
#include "project/project_writer.h"
#include "templates/cabinet_templates.h"

namespace field_glyphs_window_test {

namespace fs = std::filesystem;

// `name_field`: selects the cabinet by its row in the project tree and clicks
// the end of its name field, the one after the label "Nom :". Each step
// waits with `rest`: a program not given a processor keeps the frame before
// the click on show for longer than `settle` waits, and the field's place
// would be read from it.
constexpr const char* name_field_prelude = R"sh(
name_field() {
  click_containing "Tiroir"; rest
  drawn "Nom :" || { missing="$missing|Nom :"; return 1; }
  set -- $(awk -F'\t' '$1 == "texte" && $9 == "Nom :" { print int($4) + 120, int(($3 + $5) / 2); exit }' "$T")
  xdotool mousemove $1 $2 click 1; rest
  xdotool key End
}
)sh";

struct WindowRun {
    std::map<std::string, std::string> values;
    std::string saved_name;     // of the one cabinet the saved file holds, else empty
    std::string saved_project;  // the saved project's name
};

WindowRun run_on_drawer(const std::string& name, const char* script) {
    vq::test::ScratchFolder work{name};
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    vq::Project project = vq::new_project_document("Glyphes", vq::MarketRegion::France);
    project.cabinets = {vq::cabinet_from_template(vq::CabinetTemplate::base_doors, 1, "Tiroir 📦", 600, 820, 560, 100)};
    const fs::path file = work.path() / "Glyphes.quorde";
    EXPECT_TRUE(vq::write_project(project, file));
    vq::test::use_project_file(environment, work.path(), file);
    environment.set("VQ_THEME", "light");
    environment.set("BIND", (fs::path(VQ_SOURCE_DIR) / "tests/app/ui/bind_keysyms.py").string());
    const std::string prelude = std::string(vq::test::drawn_texts_prelude) + vq::test::containing_texts_prelude +
                                name_field_prelude;
    WindowRun run;
    run.values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool", "xclip"},
                                             prelude.c_str(), script);
    EXPECT_EQ(vq::test::value_of(run.values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(run.values, "missing"), "");
    const auto saved = vq::parse_project_file(file);
    if (saved && saved->cabinets.size() == 1) run.saved_name = saved->cabinets[0].name;
    if (saved) run.saved_project = saved->name;
    return run;
}

// One letter typed at the end of the name: the package stays before it.
TEST(FieldGlyphsWindow, ALetterTypedAfterAPictographKeepsIt) {
    const WindowRun run = run_on_drawer("field_glyphs_letter", R"sh(
open_focused
name_field
xdotool type --delay 40 x; xdotool key Return; rest
save_and_end
)sh");
    EXPECT_EQ(run.saved_name, "Tiroir 📦x");
}

// A Private Use character typed (the display server types it as it types a
// letter; the toolkit would drop it) after the name's last character was
// erased and the cursor taken home, then Ctrl+Z: the field's undo takes back
// the character typed, leaving the rest as it was. The character is given a
// key of its own first (see `bind_keysyms.py`).
TEST(FieldGlyphsWindow, UndoAfterACharacterTheFieldHoldsAtAStandInTakesBackThatCharacter) {
    const WindowRun run = run_on_drawer("field_glyphs_undo", R"sh(
open_focused
/usr/bin/python3 "$BIND" UE010 || missing="$missing|a key for U+E010"
name_field
xdotool key BackSpace; rest
xdotool key Home; rest
xdotool key UE010; rest
xdotool key ctrl+z; rest
xdotool key Return; rest
save_and_end
)sh");
    EXPECT_EQ(run.saved_name, "Tiroir ");
}

// An ideograph pasted at the end of the name is saved as it is; the name
// copied from its field reaches the system clipboard whole. (A character
// above U+FFFF typed with xdotool does not reach the program through this
// display server's keyboard: the typed one is tested at the field itself.)
TEST(FieldGlyphsWindow, ACharacterPastedIsSavedAndTheNameCopiedAsItIs) {
    const WindowRun run = run_on_drawer("field_glyphs_paste", R"sh(
open_focused
name_field
printf '%s' "𪚥" | xclip -selection clipboard -i
xdotool key ctrl+v Return; rest
save_with_keys
name_field
xdotool key ctrl+a ctrl+c; rest
echo "copied=$(xclip -selection clipboard -o)"
xdotool key Escape; rest
end_run
)sh");
    EXPECT_EQ(run.saved_name, "Tiroir 📦𪚥");
    EXPECT_EQ(vq::test::value_of(run.values, "copied"), "Tiroir 📦𪚥");
}

// A character typed on a key the program knows no name for, as an input
// method's character comes, then a click on the other name field, both
// before the program reads them (it is stopped meanwhile, so that one frame
// gets them all): the character stays in the field it was typed in, and the
// click takes the editing to the other. Both ways, between the project's
// name (left) and the cabinet's (right).
TEST(FieldGlyphsWindow, ACharacterFromAnUnnamedKeyThenAClickOnTheOtherNameStaysTyped) {
    struct Case {
        const char* typed_in;  // "project" or "cabinet"
        const char* project;
        const char* cabinet;
    };
    for (const Case& c : {Case{"project", "Glyphesé", "Tiroir 📦"}, Case{"cabinet", "Glyphes", "Tiroir 📦é"}}) {
        SCOPED_TRACE(c.typed_in);
        const std::string script = std::string("typed_in=") + c.typed_in + R"sh(
open_focused
/usr/bin/python3 "$BIND" eacute || missing="$missing|a key for é"
click_containing "Tiroir"; rest
drawn "Nom :" || missing="$missing|Nom :"
# The two name fields, left to right: the project's, then the cabinet's.
set -- $(awk -F'\t' '$1 == "texte" && $9 == "Nom :" { print int($4) + 120, int(($3 + $5) / 2) }' "$T" | sort -n | head -2)
if [ $# -eq 4 ]; then
  if [ "$typed_in" = project ]; then edit="$1 $2"; other="$3 $4"; else edit="$3 $4"; other="$1 $2"; fi
  xdotool mousemove $edit click 1; rest
  xdotool key End; rest
  kill -STOP "$pid"
  xdotool key eacute mousemove $other click 1
  kill -CONT "$pid"; rest
  xdotool key Return; rest
else
  missing="$missing|two name fields"
fi
save_and_end
)sh";
        const WindowRun run = run_on_drawer(std::string("field_glyphs_unnamed_key_") + c.typed_in, script.c_str());
        EXPECT_EQ(run.saved_project, c.project);
        EXPECT_EQ(run.saved_name, c.cabinet);
    }
}

}  // namespace field_glyphs_window_test
