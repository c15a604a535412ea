// The real program under a virtual display, driven by real X key and mouse
// events: a document printed with Ctrl+P and the print window's « Imprimer »,
// on a machine whose `lp` fails, then the project saved with Ctrl+S. The PDF
// is written and opened, the « Export terminé » panel shows in the window's
// bottom right corner, and the notice of the failed print reads whole above
// it. The notices stood in the same corner, behind the panel: the save's
// notice, coming in below the failure, lifted it out of sight.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "app/ui/display_run.h"
#include "app/ui/document_window.h"
#include "platform/test_environment.h"

namespace print_notice_window_test {

namespace fs = std::filesystem;

// A program of `bin` named `name`, run as `/bin/sh` runs `body`.
void write_stand_in(const fs::path& bin, const std::string& name, const std::string& body) {
    std::ofstream(bin / name) << "#!/bin/sh\n" << body;
    fs::permissions(bin / name, fs::perms::owner_all);
}

TEST(PrintNoticeWindow, AFailedPrintsNoticeStandsClearOfTheExportFinishedPanel) {
    vq::test::ScratchFolder work{"print_notice_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    const fs::path project = vq::test::write_martin_kitchen(work.path());
    ASSERT_FALSE(project.empty());
    vq::test::use_project_file(environment, work.path(), project);
    environment.set("VQ_TAILLE", "1500x900");

    // A spooler out of reach: `lp` says so and fails; the desktop's opener
    // only notes the file it was given, so that no viewer starts.
    const fs::path bin = work.path() / "bin";
    fs::create_directories(bin);
    write_stand_in(bin, "lp",
                   "printf '%s ' \"$@\" > '" + (work.path() / "lp.txt").string() +
                       "'\necho 'lp: the scheduler is not responding' >&2\nexit 1\n");
    write_stand_in(bin, "xdg-open", "printf '%s' \"$1\" > '" + (work.path() / "opened.txt").string() + "'\n");
    environment.set("PATH", bin.string() + ":" + std::string(std::getenv("PATH")));

    const std::map<std::string, std::string> values = vq::test::run_under_display(
        work.path(), vq::test::design_program(), {"Xvfb", "xdotool"}, vq::test::drawn_texts_prelude,
        R"sh(
# The centres of the texts that read $1 inside the print window, the lowest
# first: its « Imprimer » button comes below its title.
in_print_window() {
  set -- "$1" $(window "Imprimer###print_window")
  [ -n "${2:-}" ] && centres "$1" | awk -v x="$2" -v y="$3" -v w="$4" -v h="$5" '$1 >= x && $1 <= x + w && $2 >= y && $2 <= y + h' |
    sort -k2,2nr
}
# The lines of the failed print's notice, in the notices' area: their text
# joined, then how many of them something drawn later covers.
failure_notice() {
  set -- $(window "##notices")
  awk -F'\t' -v x="${1:-0}" -v y="${2:-0}" -v w="${3:-0}" -v h="${4:-0}" '$1 == "texte" && $2 >= x && $4 <= x + w &&
    $3 >= y && $5 <= y + h {
    if (index($9, "Impression directe impossible") > 0) on = 1
    if (!on) next
    text = text (text == "" ? "" : " ") $9; covered += $8
    if (index($9, "(Ctrl+P).") > 0) exit }
    END { printf "failure=%s\ncovered=%d\n", text, covered }' "$T"
}
open_focused
xdotool key ctrl+p
click_found in_print_window "Liste d'achats et prix de revient"; rest
click_found in_print_window "Imprimer"
# The project saved while the failure shows (for 4 s): the save's notice
# comes in below it and lifts it up to the panel. What is read is what stays
# drawn once both are in, not the frame that first drew them.
drawn "✖ Impression directe impossible"
save_with_keys
drawn "✔ Enregistré :"; settle
cp "$T" "$WORK/shown.txt"; T="$WORK/shown.txt"
failure_notice
echo "panel=$(awk -F'\t' '$1 == "texte" && $9 == "Export terminé" && $8 == 0' "$T" | wc -l)"
echo "saved=$(starting "✔ Enregistré :" | wc -l)"
echo "lp=$(cat "$WORK/lp.txt")"
echo "opened=$(cat "$WORK/opened.txt")"
end_run
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    EXPECT_EQ(value_of(values, "missing"), "");

    // The PDF is written in the project's exports, handed to `lp`, then
    // opened when `lp` fails.
    std::vector<std::string> pdfs;
    std::error_code error;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(project.parent_path() / "Exports" / "Cuisine Martin", error)) {
        pdfs.push_back(entry.path().string());
    }
    ASSERT_EQ(pdfs.size(), 1u);
    const std::string& written = pdfs.front();
    EXPECT_TRUE(written.ends_with(".pdf")) << written;
    EXPECT_EQ(value_of(values, "lp"), "-- " + written + " ");
    EXPECT_EQ(value_of(values, "opened"), written);

    // The panel shows, and so does the failure, each line of it in sight
    // with the save's notice below it.
    EXPECT_EQ(value_of(values, "panel"), "1");
    EXPECT_EQ(value_of(values, "saved"), "1");
    EXPECT_EQ(value_of(values, "failure"),
              "✖ Impression directe impossible (code 1) : le PDF est ouvert, imprimez-le depuis la visionneuse "
              "(Ctrl+P).");
    EXPECT_EQ(value_of(values, "covered"), "0");
}

}  // namespace print_notice_window_test
