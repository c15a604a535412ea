// Extension commands run from the real program's ribbon under a virtual
// display, with the mouse.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/plugins/package.h"
#include "app/ui/display_run.h"
#include "examples/demo_kitchens.h"
#include "project/project_writer.h"

namespace extension_commands_window_test {

// The extension `id` in the extensions folder of `folder`, named `name`,
// whose one command `label` runs `script`.
void write_command_extension(vq::test::ScopedEnvironment& environment, const std::filesystem::path& folder,
                             const std::string& id, const std::string& name, const std::string& label,
                             const std::string& script) {
    const std::filesystem::path extension = folder / "extensions" / id;
    std::filesystem::create_directories(extension);
    std::ofstream(extension / "extension.json")
        << R"({"id": ")" << id << R"(", "name": ")" << name << R"(", "commands": [{"id": "a", "label": ")" << label
        << R"(", "script": "a.lua"}]})";
    std::ofstream(extension / "a.lua") << script;
    environment.set("VQ_EXTENSIONS_DIR", (folder / "extensions").string());
}

// The test folders of a program, its texts recorded, with one extension
// "Avis" whose one command "Avertir" runs `script`.
void use_warning_extension(vq::test::ScopedEnvironment& environment, const std::filesystem::path& folder,
                           const std::string& script) {
    vq::test::use_test_folders(environment, folder);
    vq::test::record_drawn_texts(environment, folder);
    vq::test::write_settled_user(folder, false);
    write_command_extension(environment, folder, "avis", "Avis", "Avertir", script);
}

// A settled user's project « Cuisine », saved in the projects folder of
// `folder` and opened at start, beside the extension of
// `write_command_extension`; the projects folder.
std::filesystem::path use_kitchen_and_command(vq::test::ScopedEnvironment& environment,
                                              const std::filesystem::path& folder, const std::string& id,
                                              const std::string& name, const std::string& label,
                                              const std::string& script) {
    const std::filesystem::path projects = folder / "documents" / "Corvalinde";
    std::filesystem::create_directories(projects);
    EXPECT_TRUE(vq::write_project(vq::new_named_project("Cuisine"), projects / "cuisine.quorde"));
    vq::test::use_project_file(environment, folder, projects / "cuisine.quorde");
    vq::test::write_settled_user(folder, false);
    write_command_extension(environment, folder, id, name, label, script);
    return projects;
}

// `start_and_warn`: the program started, then the ribbon's « Avertir »
// pressed, its icon above the label, hovered before the click.
constexpr const char* start_and_warn = R"sh(
start_and_warn() {
  start_program
  drawn "Avertir" || missing="Avertir"
  settle
  set -- $(centres "Avertir" | head -1)
  xdotool mousemove 700 500; sleep 0.3; xdotool mousemove "$1" $(($2 - 16)); sleep 0.3; xdotool click 1
}
)sh";

// An extension whose two commands share the label « Même »: in the window
// « Extensions », opened from its menu, a click on the second « ▶ Même »
// runs the second command. It used to do nothing, sharing the first's button.
TEST(ExtensionCommandsWindow, TheSecondOfTwoCommandsOfOneLabelRunsFromItsButton) {
    vq::test::ScratchFolder work{"extension_commands_same_label"};
    vq::test::ScopedEnvironment environment;
    use_warning_extension(environment, work.path(), "function run() notify('première') end\n");
    const std::filesystem::path extension = work.path() / "extensions" / "avis";
    std::ofstream(extension / "extension.json") << R"({"id": "avis", "name": "Avis", "commands": [
        {"id": "a", "label": "Même", "script": "a.lua"}, {"id": "b", "label": "Même", "script": "b.lua"}]})";
    std::ofstream(extension / "b.lua") << "function run() notify('seconde') end\n";

    const auto values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                    std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude, R"sh(
start_resting
# The menu of the bar at the top: the ribbon below names its group and its
# button "Extensions" too.
highest() { centres "$1" | sort -n -k2 | head -1; }
second() { centres "$1" | sed -n 2p; }
click_found highest "Extensions"; click_on "Gérer les extensions…"
drawn "▶ Même" || missing="$missing|buttons"
rest
echo "buttons=$(centres "▶ Même" | wc -l)"
click_found second "▶ Même"
# The script's notice, in the window's journal or over the window.
has() { awk -F'\t' -v t="$1" '$1 == "texte" && index($9, t) > 0' "$T"; }
for i in $(seq 1 100); do [ -n "$(has "✔ seconde")$(has "✔ première")" ] && break; sleep 0.1; done
[ -n "$(has "✔ seconde")" ] && echo "second=yes" || echo "second=no"
[ -n "$(has "✔ première")" ] && echo "first=yes" || echo "first=no"
end_run
)sh");
    ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "buttons"), "2");
    EXPECT_EQ(vq::test::value_of(values, "second"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "first"), "no");
}

// A command that notifies in a loop: the window goes on drawing and shows
// the newest 400 notices at once, not a hundred thousand of them.
TEST(ExtensionCommandsWindow, ACommandThatNotifiesInALoopLeavesTheWindowResponsive) {
    vq::test::ScratchFolder work{"extension_commands_window"};
    vq::test::ScopedEnvironment environment;
    use_warning_extension(environment, work.path(),
                          "function run() for i = 1, 100000 do notify('avis ' .. i) end end\n");

    const auto values = vq::test::run_under_display(
        work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
        std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude + start_and_warn, R"sh(
start_and_warn
start=$SECONDS
notices() { awk -F'\t' '$1 == "texte" && index($9, "avis ") > 0' "$T"; }
for i in $(seq 1 300); do [ -n "$(notices)" ] && break; sleep 0.1; done
[ -n "$(notices)" ] && echo "shown_after=$((SECONDS - start))"
# The stack runs from the oldest kept notice down.
echo "first=$(notices | head -1 | awk -F'\t' '{ print $9 }')"
end_run
)sh");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    ASSERT_NE(vq::test::value_of(values, "shown_after"), "") << "no notice was drawn";
    EXPECT_LE(std::stoi(vq::test::value_of(values, "shown_after")), 5);
    EXPECT_EQ(vq::test::value_of(values, "first"), "✔ avis 99601");
}

// A folder where the list of disabled extensions belongs: the program starts
// and draws its extension's button, then a click on the button runs it. It
// used to stop before its first frame.
TEST(ExtensionCommandsWindow, AFolderInPlaceOfTheDisabledListLeavesTheProgramStarting) {
    vq::test::ScratchFolder work{"extension_disabled_list_folder"};
    vq::test::ScopedEnvironment environment;
    use_warning_extension(environment, work.path(), "function run() notify('lancée') end\n");
    std::filesystem::create_directories(work.path() / "extensions" / "desactivees.json");

    const auto values = vq::test::run_under_display(
        work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
        std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude + start_and_warn, R"sh(
start_and_warn
drawn "✔ lancée" || missing="$missing|notice"
end_run
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
}

// A command that posts two hundred notices of a megabyte each: while they
// show, the window still answers the pointer at once, its menu opening
// within a second of the click.
TEST(ExtensionCommandsWindow, NoticesOfAMegabyteLeaveTheWindowResponsive) {
    vq::test::ScratchFolder work{"extension_commands_window"};
    vq::test::ScopedEnvironment environment;
    use_warning_extension(
        environment, work.path(),
        "function run() local s = string.rep('mot ', 262000) for i = 1, 200 do notify(i .. ' ' .. s) end end\n");

    const auto values = vq::test::run_under_display(
        work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
        std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude + start_and_warn, R"sh(
start_and_warn
shown=no
for i in $(seq 1 300); do [ -n "$(starting "✔ 1 mot mot")" ] && shown=yes && break; sleep 0.05; done
echo "shown=$shown"
set -- $(centres "Affichage" | head -1)
begin=$(date +%s%N)
xdotool mousemove "$1" "$2"; sleep 0.1; xdotool click 1
for i in $(seq 1 400); do [ -n "$(awk -F'\t' '$1 == "texte" && index($9, "Rendu photor") > 0' "$T")" ] && break; sleep 0.02; done
echo "menu_ms=$(( ($(date +%s%N) - begin) / 1000000 ))"
end_run
)sh");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    ASSERT_EQ(vq::test::value_of(values, "shown"), "yes") << "no notice was drawn";
    ASSERT_NE(vq::test::value_of(values, "menu_ms"), "");
    EXPECT_LE(std::stoi(vq::test::value_of(values, "menu_ms")), 1000);
}

// A command that opens another project and then fails gives the window back
// its own project in its own file: Ctrl+S then writes the user's file, and
// the other file keeps its bytes.
TEST(ExtensionCommandsWindow, ACommandThatOpensAnotherProjectThenFailsLeavesTheOtherFileAlone) {
    vq::test::ScratchFolder work{"extension_commands_window"};
    vq::test::ScopedEnvironment environment;
    const std::filesystem::path other = work.path() / "documents" / "Corvalinde" / "autre.quorde";
    use_kitchen_and_command(
        environment, work.path(), "ouvre", "Ouvre", "Basculer",
        "function run()\n  commande('open_project', {path = [[" + other.string() + "]]})\n  error('échec')\nend\n");
    ASSERT_TRUE(vq::write_project(vq::new_named_project("Autre"), other));

    const auto values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                    std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude, R"sh(
title_is() {
  for i in $(seq 1 100); do [ "$(xdotool getwindowname "$id")" = "$1" ] && echo yes && return; sleep 0.1; done
  echo "no: $(xdotool getwindowname "$id")"
}
other_before=$(md5sum < "$WORK/documents/Corvalinde/autre.quorde")
"$PROGRAM" "$PROJECT" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
wait_for_socket
echo "opened=$(title_is 'Cuisine — Corvalinde Bêta')"
drawn "Basculer" || missing="Basculer"
set -- $(centres "Basculer" | head -1)
xdotool mousemove 700 500; sleep 0.3; xdotool mousemove "$1" $(($2 - 16)); sleep 0.3; xdotool click 1
failed=no
for i in $(seq 1 100); do
  awk -F'\t' '$1 == "texte" && index($9, "Le projet est revenu") > 0' "$T" | grep -q . && failed=yes && break
  sleep 0.1
done
echo "failed=$failed"
echo "after=$(title_is 'Cuisine — Corvalinde Bêta')"
xdotool mousemove 700 500 key ctrl+s; sleep 1.5
kill "$pid"; wait "$pid" 2>/dev/null
[ "$(md5sum < "$WORK/documents/Corvalinde/autre.quorde")" = "$other_before" ] && echo "other_kept=yes" || echo "other_kept=no"
echo "missing=$missing"
)sh");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "opened"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "failed"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "after"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "other_kept"), "yes");
}

// The kitchen with the command "Remplir" of the extension "Lent", which adds
// a panel "demi" and then runs on until it is stopped: it reads the project
// over and over, the program's work, which its operations leave out, so that
// only the time limit would end it, long after the steps below.
void use_kitchen_and_endless_command(vq::test::ScopedEnvironment& environment, const std::filesystem::path& work) {
    use_kitchen_and_command(
        environment, work, "lent", "Lent", "Remplir",
        "function run()\n  commande('add_simple_panel', {name = 'demi', length = 500, width = 300})\n"
        "  while true do project() end\nend\n");
}

// The program started on the kitchen, and "Remplir" chosen in the menu: the
// command runs, "⏹ Arrêter" on the screen.
constexpr const char* endless_command_running = R"sh(
"$PROGRAM" "$PROJECT" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
wait_for_socket
drawn "Remplir" || missing="Remplir"
settle
set -- $(centres "Remplir" | head -1)
xdotool mousemove 700 500; sleep 0.3; xdotool mousemove "$1" $(($2 - 16)); sleep 0.3; xdotool click 1
drawn "⏹ Arrêter" || missing="$missing ⏹ Arrêter"
)sh";

// Ctrl+S while a command runs writes nothing: the command may yet fail and
// put the project back, and the file would keep its half-done work.
TEST(ExtensionCommandsWindow, CtrlSWhileACommandRunsKeepsTheFileAsItWas) {
    vq::test::ScratchFolder work{"extension_commands_window"};
    vq::test::ScopedEnvironment environment;
    use_kitchen_and_endless_command(environment, work.path());

    const auto values = vq::test::run_under_display(
        work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
        std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude, std::string(R"sh(
file="$WORK/documents/Corvalinde/cuisine.quorde"
before=$(md5sum < "$file")
)sh") + endless_command_running + R"sh(
xdotool mousemove 700 500 key ctrl+s
told=no
for i in $(seq 1 50); do
  [ -n "$(starting "✖ Une commande d'extension est déjà en cours")" ] && told=yes && break
  sleep 0.1
done
echo "told=$told"
[ "$(md5sum < "$file")" = "$before" ] && echo "kept_while_running=yes" || echo "kept_while_running=no"
click_on "⏹ Arrêter"
drawn "✖ Remplir : Arrêtée à votre demande." || missing="$missing put back"
xdotool mousemove 700 500 key ctrl+s; sleep 1.5
kill "$pid"; wait "$pid" 2>/dev/null
grep -q '"demi"' "$file" && echo "half_done_saved=yes" || echo "half_done_saved=no"
echo "missing=$missing"
)sh");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "told"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "kept_while_running"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "half_done_saved"), "no");
}

// The window ended by a signal while a command runs keeps, for the next
// start, the project as the command found it: no backup copy holds the
// command's half-done work, which "Restaurer" would bring back.
TEST(ExtensionCommandsWindow, ASignalDuringACommandKeepsNoneOfItsHalfDoneWork) {
    vq::test::ScratchFolder work{"extension_commands_window"};
    vq::test::ScopedEnvironment environment;
    use_kitchen_and_endless_command(environment, work.path());

    const auto values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                    std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude,
                                    std::string(endless_command_running) + R"sh(
kill -TERM "$pid"; wait "$pid" 2>/dev/null
echo "ended=$?"
half=$(grep -rl '"demi"' "$WORK" --include='secours-*' | wc -l)
echo "half_done_kept=$half"
echo "missing=$missing"
)sh");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "half_done_kept"), "0");
}

// The package "Avis" handed to the program as it starts (a double click on
// the file), `companion` after it when given, for the settled user or the
// one whose `settings` are given; "Installer" is clicked once its question is
// drawn. Gives asked, window (whether `window_text` was drawn, when given),
// installed (its file in the extensions folder and the notice shown) and
// running.
std::map<std::string, std::string> install_at_start(const std::string& folder, const std::string& settings,
                                                    const std::filesystem::path& companion,
                                                    const std::string& window_text) {
    vq::test::ScratchFolder work{folder};
    vq::test::ScopedEnvironment environment;
    vq::test::use_test_folders(environment, work.path());
    vq::test::record_drawn_texts(environment, work.path());
    vq::test::write_settled_user(work.path(), false);
    if (!settings.empty()) std::ofstream(work.path() / "app" / "Corvalinde" / "settings.json") << settings;
    environment.set("VQ_EXTENSIONS_DIR", (work.path() / "extensions").string());
    const std::filesystem::path package = work.path() / "avis.qdext";
    std::ofstream(package, std::ios::binary) << vq::write_package(
        {{"extension.json",
          R"({"id": "avis", "name": "Avis", "commands": [{"id": "a", "label": "Avertir", "script": "a.lua"}]})"},
         {"a.lua", "function run() notify('avis') end\n"}});
    environment.set("PACKAGE", package.string());
    if (!companion.empty()) {
        const std::filesystem::path file = companion.is_absolute() ? companion : work.path() / companion;
        if (!companion.is_absolute()) std::ofstream(file) << "{}";
        environment.set("COMPANION", file.string());
    }
    environment.set("WINDOW_TEXT", window_text);
    return vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                       std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude,
                                       R"sh(
"$PROGRAM" "$PACKAGE" ${COMPANION:+"$COMPANION"} & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
wait_for_socket
drawn "Installer l'extension ?" && echo "asked=yes" || echo "asked=no"
if [ -n "$WINDOW_TEXT" ]; then drawn "$WINDOW_TEXT" && echo "window=yes" || echo "window=no"; fi
settle
click_on "Installer"
installed=no
for i in $(seq 1 100); do
  [ -n "$(starting "✔ Extension installée : Avis v1.0")" ] && [ -f "$WORK/extensions/avis/a.lua" ] && installed=yes && break
  sleep 0.1
done
echo "installed=$installed"
kill -0 "$pid" 2>/dev/null && echo "running=yes" || echo "running=no"
end_run
)sh");
}

void expect_installed(const std::map<std::string, std::string>& values) {
    EXPECT_EQ(vq::test::value_of(values, "asked"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "installed"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "running"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "done"), "yes");
}

// A package opened at start asks to be installed, and "Installer" puts it in
// the extensions folder; also for a user not yet asked about the project
// files' association, whose question waits for the install's.
TEST(ExtensionCommandsWindow, APackageOpenedAtStartAsksToBeInstalledAndInstalls) {
    expect_installed(install_at_start("extension_package_at_start", "", {}, ""));
    SCOPED_TRACE("association not asked");
    expect_installed(install_at_start("extension_package_first_run",
                                      R"({"lang": "fr", "show_home": false, "assoc_asked": false, )"
                                      R"("folders_migrated": true, "ancien_nom_migre": true})",
                                      {}, ""));
}

// A package handed over together with a file that opens a window of its own
// (a materials library, a project whose values are corrected on opening):
// the window appears under the install question, which is still answered.
TEST(ExtensionCommandsWindow, APackageOpenedWithAFileThatOpensAWindowStillAsksToBeInstalled) {
    const struct {
        const char* name;
        std::filesystem::path companion;
        const char* window_text;
    } cases[] = {
        {"library", "atelier.qdlib", "Gestion des matériaux"},
        {"corrected project", std::filesystem::path(VQ_FIXTURES_DIR) / "project/open/corrections.quorde",
         "Valeurs corrigées à l'ouverture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto values = install_at_start("extension_package_with_companion", "", c.companion, c.window_text);
        expect_installed(values);
        EXPECT_EQ(vq::test::value_of(values, "window"), "yes");
    }
}

}  // namespace extension_commands_window_test
