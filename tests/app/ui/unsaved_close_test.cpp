// The real program under a virtual display: closing its window asks about
// unsaved changes only when there are some; a second close ends it without
// an answer, and the work, given up by no one, is offered at the next start.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/app_test_files.h"
#include "app/ui/display_run.h"
#include "model/project.h"
#include "platform/test_environment.h"
#include "project/project_writer.h"

namespace unsaved_close_test {

using vq::test::ScopedEnvironment;
using vq::test::ScratchFolder;

// A settled French user, the window's texts recorded. The window's close
// button is a WM_DELETE_WINDOW message; there is no window manager to send
// it, so the scripts send it themselves ($CLOSE).
class UnsavedClose : public ::testing::Test {
protected:
    void SetUp() override {
        vq::test::use_test_folders(environment, work.path());
        environment.set("CLOSE",
                        (std::filesystem::path(VQ_SOURCE_DIR) / "tests/app/ui/close_window_request.py").string());
        vq::test::write_settled_user(work.path(), false);
        vq::test::record_drawn_texts(environment, work.path());
    }
    std::map<std::string, std::string> run(const std::string& script) {
        return vq::test::run_under_display(
            work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
            std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude + name_new_project, script);
    }
    // Types $1 as the new project's name; the change is the project's once
    // the title names it and marks it unsaved.
    static constexpr const char* name_new_project = R"sh(
name_new_project() {
  xdotool mousemove 150 195 click 1; sleep 0.3; xdotool type "$1"
  wait_for_title "Nouveau projet$1* — Corvalinde Bêta"
}
)sh";
    ScratchFolder work{"unsaved_close"};
    ScopedEnvironment environment;
};

TEST_F(UnsavedClose, AskedOnlyWithChangesAndASecondCloseEndsTheProgramKeepingTheWork) {
    const auto values = run(R"sh(
# "no" once the program has ended (waiting up to 20 s), "yes" while it runs.
running() { for i in $(seq 1 200); do kill -0 "$1" 2>/dev/null || { echo no; return; }; sleep 0.1; done; echo yes; }
# A program left running is seen running for 2 s after the request.
still_running() { sleep 2; kill -0 "$1" 2>/dev/null && echo yes || echo no; }
start_program
/usr/bin/python3 "$CLOSE" "$id"
echo "unchanged_running=$(running $pid)"
start_program
name_new_project "Cuisine"
echo "title=$(xdotool getwindowname "$id")"
/usr/bin/python3 "$CLOSE" "$id"
echo "changed_running=$(still_running $pid)"
/usr/bin/python3 "$CLOSE" "$id"
echo "second_close_running=$(running $pid)"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
[ -e "$LOCALAPPDATA/Corvalinde/secours/session_ouverte" ] && echo "marker=yes" || echo "marker=no"
grep -l "Cuisine" "$LOCALAPPDATA"/Corvalinde/secours/secours-*.quorde >/dev/null 2>&1 && echo "backup=yes" || echo "backup=no"
start_program
click_on "Restaurer"
wait_for_title "Nouveau projetCuisine* — Corvalinde Bêta"
echo "restored_title=$(xdotool getwindowname "$id")"
kill -TERM "$pid"; wait "$pid"
echo "missing=$missing"
)sh");
    EXPECT_EQ(values.count("unchanged_running") ? values.at("unchanged_running") : "", "no");
    EXPECT_EQ(values.count("changed_running") ? values.at("changed_running") : "", "yes") << vq::test::value_of(values, "title");
    EXPECT_EQ(values.count("second_close_running") ? values.at("second_close_running") : "", "no");
    // Nothing was saved on the way out, and nothing was lost: the changes
    // are a backup copy of an interrupted session, which "Restaurer" brings back.
    EXPECT_FALSE(std::filesystem::exists(work.path() / "documents" / "Projets"));
    EXPECT_EQ(vq::test::value_of(values, "marker"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "backup"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "restored_title"), vq::test::value_of(values, "title"));
}

// A termination signal while a file dialog is open closes the dialog as if
// cancelled: the program ends at once, its work kept for the next start,
// rather than waiting for an answer nobody may give.
TEST_F(UnsavedClose, ASignalWhileAFileDialogIsOpenEndsTheProgramKeepingTheWork) {
    const std::filesystem::path bin = work.path() / "bin";
    std::filesystem::create_directories(bin);
    const std::filesystem::path shown = work.path() / "dialog_shown";
    std::ofstream(bin / "zenity") << "#!/bin/sh\ntouch '" << shown.string() << "'\nexec sleep 3599\n";
    std::filesystem::permissions(bin / "zenity", std::filesystem::perms::owner_all);
    environment.set("PATH", bin.string() + ":" + std::string(std::getenv("PATH")));
    environment.set("SHOWN", shown.string());
    const auto values = run(R"sh(
start_program
name_new_project "Cuisine"
xdotool key Return; sleep 0.3; xdotool mousemove 700 500 key ctrl+shift+s
for i in $(seq 1 500); do [ -e "$SHOWN" ] && break; sleep 0.02; done
[ -e "$SHOWN" ] && echo "dialog=yes"
dialog=$(pgrep -P "$pid" -f "sleep 3599")
kill -TERM "$pid"
for i in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && echo "running=yes" || echo "running=no"
kill -0 "$dialog" 2>/dev/null && echo "dialog_left=yes" || echo "dialog_left=no"
kill -KILL "$pid" "$dialog" 2>/dev/null; wait "$pid" 2>/dev/null
grep -l "Cuisine" "$LOCALAPPDATA"/Corvalinde/secours/secours-*.quorde >/dev/null 2>&1 && echo "backup=yes" || echo "backup=no"
)sh");
    EXPECT_EQ(vq::test::value_of(values, "dialog"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "running"), "no");
    EXPECT_EQ(vq::test::value_of(values, "dialog_left"), "no");
    EXPECT_EQ(vq::test::value_of(values, "backup"), "yes");
}

// A project opened at start, as a double click opens it, after an
// interrupted session: the welcome screen stays closed, and the window
// "Récupération" offers the unsaved work; "Restaurer" brings it back.
TEST_F(UnsavedClose, AProjectOpenedAtStartAfterAnInterruptionLeavesTheOfferInItsOwnWindow) {
    vq::Project other;
    other.name = "Autre";
    ASSERT_TRUE(vq::write_project(other, work.path() / "autre.quorde"));
    const auto values = run(R"sh(
start_program
name_new_project "Cuisine"
kill -TERM "$pid"; wait "$pid" 2>/dev/null
"$PROGRAM" "$WORK/autre.quorde" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
wait_for_socket
wait_for_title "Autre — Corvalinde Bêta" && echo "opened=yes"
drawn "Récupération" && echo "offered=yes"
click_on "Restaurer"
wait_for_title "Nouveau projetCuisine* — Corvalinde Bêta" && echo "restored=yes"
end_run
)sh");
    EXPECT_EQ(vq::test::value_of(values, "opened"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "offered"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "restored"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "done"), "yes");
}

// The recovery offer, put off at start and shown again from the menu after
// other work: "Restaurer" asks about that work before replacing it.
TEST_F(UnsavedClose, RestoringAnInterruptedSessionLaterAsksAboutTheWorkSince) {
    const auto values = run(R"sh(
start_program
name_new_project "Cuisine"
/usr/bin/python3 "$CLOSE" "$id"; sleep 1; /usr/bin/python3 "$CLOSE" "$id"
wait "$pid" 2>/dev/null
start_program
click_on "Continuer sans rien changer"
settle
name_new_project "Autre" && echo "edited=yes"
click_on "Fichier"
click_on "Accueil…"
click_on "Restaurer"
drawn "Le projet contient des modifications non enregistrées." && echo "asked=yes"
# The question's own "Annuler", not the ribbon's undo of that name.
in_question() {
  set -- "$1" $(window "Modifications non enregistrées")
  centres "$1" | awk -v x="$2" -v y="$3" -v w="$4" -v h="$5" '$1 >= x && $1 <= x + w && $2 >= y && $2 <= y + h'
}
click_found in_question "Annuler"
settle
echo "title=$(xdotool getwindowname "$id")"
end_run
)sh");
    EXPECT_EQ(vq::test::value_of(values, "edited"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "asked"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "title"), "Nouveau projetAutre* — Corvalinde Bêta");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "done"), "yes");
}

// "Nouveau" chosen with the keys from the File menu while "Accueil…" keeps
// the welcome screen open, with unsaved work: the question comes in sight,
// not under the screen, and its "Ne pas enregistrer" makes the new project.
TEST_F(UnsavedClose, ACommandChosenOverTheWelcomeScreenAsksInSight) {
    const auto values = run(R"sh(
start_program
name_new_project "Cuisine" && echo "edited=yes"
click_on "Fichier"
click_on "Accueil…"
settle
xdotool key alt+f
settle
xdotool key Down; sleep 0.3; xdotool key Return
drawn "Le projet contient des modifications non enregistrées." && echo "asked=yes"
settle
click_on "Ne pas enregistrer"
wait_for_title "Nouveau projet — Corvalinde Bêta" && echo "replaced=yes"
end_run
)sh");
    EXPECT_EQ(vq::test::value_of(values, "edited"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "asked"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "replaced"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "done"), "yes");
}

}  // namespace unsaved_close_test

namespace unsaved_close_test {

// A scratch home holding the former folders: the offer is shown at start;
// "Déplacer" moves the files and the answer is kept.
TEST(FolderMigrationPrompt, ShownAtStartAndMoveCarriedOut) {
    ScratchFolder work{"migration_prompt"};
    ScopedEnvironment environment;
    const std::filesystem::path app_folder = work.path() / "app" / "Corvalinde";
    vq::test::use_test_folders(environment, work.path());
    std::filesystem::create_directories(app_folder / "projets");
    std::ofstream(app_folder / "settings.json") << R"({"lang": "fr", "show_home": false, "assoc_asked": true})";
    std::ofstream(app_folder / "guide_vu") << "1";
    std::ofstream(app_folder / "projets" / "ancien.quorde") << "{}";
    // "Déplacer" is clicked once the offer draws it, and the program ended
    // once it has saved the answer, which it does after the move: on a busy
    // machine the offer's first frame and the move take longer than any
    // fixed wait.
    vq::test::record_drawn_texts(environment, work.path());
    environment.set("SETTINGS", (app_folder / "settings.json").string());
    const auto values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                    std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude, R"sh(
"$PROGRAM" & pid=$!
timeout 30 xdotool search --sync --name 'Corvalinde' >/dev/null
# The offer is laid out once the program rests after first drawing it.
drawn "Déplacer" && rest
click_on "Déplacer"
for i in $(seq 1 200); do grep -q '"folders_migrated": true' "$SETTINGS" && break; sleep 0.1; done
kill "$pid"; wait "$pid"
echo "missing=$missing"
echo "done=yes"
)sh");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(values.count("done"), 1u);
    EXPECT_FALSE(std::filesystem::exists(app_folder / "projets" / "ancien.quorde"));
    bool found = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(work.path() / "documents")) {
        found = found || entry.path().filename() == "ancien.quorde";
    }
    EXPECT_TRUE(found);
    std::ifstream settings(app_folder / "settings.json");
    const std::string text((std::istreambuf_iterator<char>(settings)), {});
    EXPECT_NE(text.find("\"folders_migrated\": true"), std::string::npos) << text;
}

}  // namespace unsaved_close_test

namespace unsaved_close_test {

// A later launch while the first program is being closed: its file is
// opened by the program that goes on running, never dropped and never in a
// window of its own beside the first. While the unsaved-changes question is
// open, the first takes the file and, the question answered, opens it
// instead of ending; once the first is past the question and ending, the
// later launch waits for it and goes on as the first itself.
TEST_F(UnsavedClose, ALaterLaunchWhileTheFirstClosesHasItsFileOpenedByTheOneProgramLeft) {
    environment.set("SECOND_PROJECT", vq::test::write_named_project(work.path(), "Second").string());
    environment.set("THIRD_PROJECT", vq::test::write_named_project(work.path(), "Troisieme").string());
    const auto values = run(R"sh(
# The programs' windows named $1, once they have settled (waiting up to 10 s).
windows_named() {
  for i in $(seq 1 100); do [ "$(xdotool search --name "^$1\$" | wc -l)" -ge 1 ] && break; sleep 0.1; done
  sleep 1; xdotool search --name 'Corvalinde' | wc -l
}
start_program
name_new_project "Cuisine"
/usr/bin/python3 "$CLOSE" "$id"
drawn "Ne pas enregistrer" && echo "asked=yes"
timeout 10 "$PROGRAM" "$SECOND_PROJECT"; echo "asked_later_exit=$?"
click_on "Ne pas enregistrer"
wait_for_title "Second — Corvalinde Bêta"; echo "asked_title=$(xdotool getwindowname "$id")"
kill -0 "$pid" 2>/dev/null && echo "asked_first_running=yes"
echo "asked_windows=$(windows_named 'Second — Corvalinde Bêta')"

# Nothing unsaved now: the close ends the first at once, the later launch
# on its heels. Either the first takes the file and goes on, or it ends and
# the later launch goes on as the first.
alive() { ps -o stat= -p "$1" | grep -qv Z; }
if ! alive $pid; then
  "$PROGRAM" "$SECOND_PROJECT" & pid=$!
  id=$(timeout 30 xdotool search --sync --name '^Second — Corvalinde Bêta$' | head -1)
  wait_for_socket
fi
/usr/bin/python3 "$CLOSE" "$id"
timeout 30 "$PROGRAM" "$THIRD_PROJECT" & later=$!
echo "ending_windows=$(windows_named 'Troisieme — Corvalinde Bêta')"
xdotool search --name '^Troisieme — Corvalinde Bêta$' >/dev/null && echo "ending_title=yes"
left=0; for p in $pid $later; do alive $p && left=$((left + 1)); done; echo "ending_running=$left"
# The one program left is the first instance: it serves later launches.
wait_for_socket && echo "ending_serves=yes"
for p in $pid $later; do kill -TERM $p 2>/dev/null; wait $p; done
echo "missing=$missing"
)sh");
    EXPECT_EQ(vq::test::value_of(values, "asked"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "asked_later_exit"), "0");
    EXPECT_EQ(vq::test::value_of(values, "asked_title"), "Second — Corvalinde Bêta");
    EXPECT_EQ(vq::test::value_of(values, "asked_first_running"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "asked_windows"), "1");
    EXPECT_EQ(vq::test::value_of(values, "ending_windows"), "1");
    EXPECT_EQ(vq::test::value_of(values, "ending_title"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "ending_running"), "1");
    EXPECT_EQ(vq::test::value_of(values, "ending_serves"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
}

}  // namespace unsaved_close_test
