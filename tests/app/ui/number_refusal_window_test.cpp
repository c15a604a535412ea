// The real program under a virtual display: a value typed out of range in a
// field of the properties panel, by the window's right edge, as a user does
// it. What the refusal shows is read from the drawn texts. Each step waits
// with `rest`: a program not given a processor keeps the frame before a click
// on show for longer than `settle` waits, and the next step would read it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "platform/test_environment.h"
#include "project/project_writer.h"
#include "room/decor_builtin.h"
#include "room/decor_objects.h"
#include "room/room_model.h"

namespace number_refusal_window_test {

// The decor object's height field lies in the panel's right column: the
// message under it, wider than the room left to the window's edge, is drawn
// whole inside the window, bounds included.
// A room with a vase on its floor, 300 mm high, in the file `folder`/Refus.quorde.
std::filesystem::path vase_project(const std::filesystem::path& folder) {
    vq::Project project;
    project.name = "Refus";
    project.room = vq::room_from_template(vq::RoomTemplate::Kitchen);
    const std::optional<vq::BuiltinDecorModel> vase = vq::decor_model_by_name("vase");
    EXPECT_TRUE(vase);
    if (!vase) return {};
    const std::uint32_t model = vq::add_decor_model(project, "Vase", vase->key, vase->mesh);
    EXPECT_TRUE(vq::place_decor_model(project, model, vq::V3{1000, 0, 1000}));
    const std::filesystem::path file = folder / "Refus.quorde";
    EXPECT_TRUE(vq::write_project(project, file));
    return file;
}

// The script run on the vase's project in the real program.
std::map<std::string, std::string> run_on_vase(const std::string& name, const char* script) {
    vq::test::ScratchFolder work{name};
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    vq::test::use_project_file(environment, work.path(), vase_project(work.path()));
    environment.set("VQ_THEME", "light");
    return vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                       vq::test::drawn_texts_prelude, script);
}

TEST(NumberRefusalWindow, TheMessageUnderAFieldByTheWindowsEdgeIsShownWhole) {
    const std::map<std::string, std::string> values = run_on_vase("number_refusal", R"sh(
open_focused
# The object chosen in the project tree, its height typed as 7000 mm.
click_on "Vase"; rest
click_on "300"; rest
xdotool key ctrl+a; xdotool type --delay 40 7000; drawn "7000"
xdotool key Return; for i in $(seq 1 100); do grep -q "7 000 mm refu" "$T" && break; sleep 0.1; done
# Away from the field, so that only the message under it reads the refusal.
aside; rest
echo "message=$(awk -F'\t' '$1 == "texte" && ($9 ~ / : 7 000 mm refu/ || seen) { printf "%s%s", sep, $9; sep = " "; seen = 1 }
  seen && $9 ~ /mm\.$/ { exit }' "$T")"
echo "cut=$(awk -F'\t' '$1 == "texte" && $9 ~ / : 7 000 mm refu/ { print $6 + $7; exit }' "$T")"
echo "right=$(awk -F'\t' '$1 == "texte" && $9 ~ / : 7 000 mm refu/ { print int($4); exit }' "$T")"
echo "width=$(window '##panneau_proprietes' | awk '{ print $1 + $3 }')"
end_run
)sh");
    using vq::test::value_of;
    EXPECT_EQ(value_of(values, "missing"), "");
    EXPECT_TRUE(value_of(values, "message").ends_with(" : 7 000 mm refusé. Saisissez une valeur de 5 mm à 6 000 mm."))
        << value_of(values, "message");
    EXPECT_EQ(value_of(values, "cut"), "0");
    EXPECT_LE(std::atoi(value_of(values, "right").c_str()), std::atoi(value_of(values, "width").c_str()));
}

// The height the field holds, typed again after a refused text, is a value
// accepted: the refusal under the field goes.
TEST(NumberRefusalWindow, TheValueTypedAgainAfterARefusalRemovesTheMessage) {
    const std::map<std::string, std::string> values = run_on_vase("number_refusal_again", R"sh(
open_focused
refusals() { awk -F'\t' '$1 == "texte" && $9 ~ /refus/' "$T" | wc -l; }
type_height() {
  click_on "300"; rest
  xdotool key ctrl+a; xdotool type --delay 40 "$1"; xdotool key Return
  aside; rest
}
click_on "Vase"; rest
type_height abc
for i in $(seq 1 100); do [ "$(refusals)" -gt 0 ] && break; sleep 0.1; done
echo "refused=$(refusals)"
type_height 300
echo "after=$(refusals)"
end_run
)sh");
    using vq::test::value_of;
    EXPECT_EQ(value_of(values, "done"), "yes");
    EXPECT_EQ(value_of(values, "missing"), "");
    EXPECT_NE(value_of(values, "refused"), "0");
    EXPECT_EQ(value_of(values, "after"), "0");
}

// "Cuisine en ligne" opened from the welcome screen, "Colonne four" (600 mm
// wide) selected, and 40 typed into the width field of the 3-D view's bar
// and refused; then `after`, with `message_covered` telling whether the
// message's text is covered (1), in sight (0) or gone (nothing).
std::map<std::string, std::string> run_with_a_width_refused(const std::string& folder, const std::string& after) {
    return vq::test::run_on_line_kitchen(folder, R"sh(
message_covered() { awk -F'\t' '$1 == "texte" && index($9, "40 mm refusé") > 0 { print $8; exit }' "$T"; }
)sh",
                                         R"sh(
click_on "Colonne four"; rest
# The bar's width field: its text, the first "600" from the left.
set -- $(centres "600" | sort -n | head -1)
xdotool mousemove $1 $2 click --repeat 2 1; rest
xdotool key ctrl+a type 40; xdotool key Return
aside; rest
echo "shown=$(message_covered)"
)sh" + after);
}

// The message is in sight under the field, and the room window, opened over
// the view, then covers it as it covers the field. The message stood over
// every window.
TEST(NumberRefusalWindow, AWindowOpenedOverTheFieldCoversItsMessage) {
    const auto values = run_with_a_width_refused("refusal_under_window", R"sh(
# The ribbon's "Pièce" opens the room window over the 3-D view.
xdotool mousemove 247 64 click 1; drawn "Plan de dessus"; rest
echo "under_window=$(message_covered)"
)sh");
    ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "shown"), "0");
    EXPECT_EQ(vq::test::value_of(values, "under_window"), "1");
}

// Then "Bas sous évier" is selected: the bar's field shows the sink
// cabinet's width, for which nothing was refused, and the message goes.
TEST(NumberRefusalWindow, TheMessageGoesWhenTheFieldShowsAnotherItemsValue) {
    const auto values = run_with_a_width_refused("refusal_other_item", R"sh(
click_on "Bas sous évier"; rest
echo "other=$(message_covered)"
)sh");
    ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "shown"), "0");
    EXPECT_EQ(vq::test::value_of(values, "other"), "");
}

}  // namespace number_refusal_window_test
