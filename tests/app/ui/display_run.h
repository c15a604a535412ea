#pragma once
// Runs a bash script under a virtual X display for the window tests and
// gives its KEY=VALUE output lines.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "platform/process.h"
#include "platform/test_environment.h"
#include "project/open_project.h"
#include "project/project_writer.h"

namespace vq::test {

// The design program as built.
inline std::filesystem::path design_program() {
    return std::filesystem::path(VQ_BINARY_DIR) / "src" / "app" / "corvalinde";
}

// The project file of the fixtures that holds a bit of everything.
inline std::filesystem::path full_project_fixture() {
    return std::filesystem::path(VQ_FIXTURES_DIR) / "project" / "open" / "full.quorde";
}

// That project, read; an empty project, and a failed expectation, when it
// cannot be.
inline Project full_project() {
    auto read = parse_project_file(full_project_fixture());
    EXPECT_TRUE(read) << full_project_fixture();
    return read ? std::move(*read) : Project{};
}

// Shell functions for the scripts: `wait_for_socket` waits until the first
// window serves later launches, which it does once its first frame is drawn;
// `start_program` starts "$PROGRAM" in the background, sets `pid` and the
// window's `id`, and waits for that; `start_resting` does the same and then
// waits with `rest` (of the drawn texts' functions): a program not given a
// processor keeps a frame on show, its texts alike, for longer than
// `settle` waits, the next frames still to come; `wait_for_title` waits until the
// window's title is $1; `at_rest` (with ImageMagick) waits until two
// screenshots in a row are alike while the program did not work in between
// (a frame that takes long keeps the previous picture on the screen), the
// window having drawn what it draws without more input, and keeps the last
// as the file $1.
inline constexpr const char* program_start_prelude = R"sh(
wait_for_socket() {
  for i in $(seq 1 1000); do [ -S "$LOCALAPPDATA/Corvalinde/instance.sock" ] && return 0; sleep 0.01; done
  return 1
}
start_program() {
  "$PROGRAM" & pid=$!
  id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
  wait_for_socket
}
start_resting() { start_program; rest; }
wait_for_title() {
  for i in $(seq 1 300); do [ "$(xdotool getwindowname "$id")" = "$1" ] && return 0; sleep 0.1; done
  return 1
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
at_rest() {
  import -window root "$1.before.png"
  for i in $(seq 1 60); do
    ticks=$(cpu_ticks); sleep 0.3; import -window root "$1"
    [ $(( $(cpu_ticks) - ticks )) -le 2 ] && [ "$(compare -metric AE "$1.before.png" "$1" null: 2>&1)" = 0 ] && return 0
    cp "$1" "$1.before.png"
  done
  return 1
}
)sh";

// Shell functions for the scripts that look at parts of the window $id,
// each given as "WxH+X+Y": `region` takes a part as the picture $2,
// `differing` counts the pixels by which two pictures differ, `changing` runs
// a command and waits until the part $1 shows a change (within 20 s), and
// `settled` keeps the part $1 as the picture $2 once two in a row are alike.
inline constexpr const char* window_parts_prelude = R"sh(
region() { import -window "$id" -crop "$1" +repage "$2"; }
differing() { compare -metric AE -fuzz 2% "$1" "$2" null: 2>&1; }
changing() {
  local part=$1; shift
  region "$part" "$WORK/before.png"; "$@"
  local until=$((SECONDS + 20))
  while [ $SECONDS -lt $until ]; do
    region "$part" "$WORK/after.png"; [ "$(differing "$WORK/before.png" "$WORK/after.png")" != 0 ] && return; sleep 0.05
  done
}
settled() {
  region "$1" "$2"
  local until=$((SECONDS + 20))
  while [ $SECONDS -lt $until ]; do
    region "$1" "$WORK/again.png"; [ "$(differing "$2" "$WORK/again.png")" = 0 ] && return
    cp "$WORK/again.png" "$2"; sleep 0.05
  done
}
)sh";

// Shell functions for the scripts that ask the running program's MCP server
// (at $URL, with the token $TOKEN): `call` calls the tool $1 with the JSON
// arguments $2 and prints the server's answer as it comes; `tool` calls the
// tool $1 without arguments and prints the Python expression $2 over its
// reply, `reply`.
inline constexpr const char* mcp_tool_prelude = R"sh(
call() {
  curl -s -H "Authorization: Bearer $TOKEN" -H "Content-Type: application/json" \
    -H "Accept: application/json, text/event-stream" \
    -d '{"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"'"$1"'","arguments":'"$2"'}}' "$URL"
}
tool() {
  call "$1" '{}' |
  python3 -c '
import json, sys
reply = json.loads(json.load(sys.stdin)["result"]["content"][0]["text"])
print('"$2"')'
}
)sh";

// The program run under `environment` writes the texts of each frame to
// `folder`/texts.txt, which the script reads as $T.
inline void record_drawn_texts(ScopedEnvironment& environment, const std::filesystem::path& folder) {
    environment.set("VQ_TEXTES", (folder / "texts.txt").string());
    environment.set("T", (folder / "texts.txt").string());
}

// Shell functions for the scripts of a program started with VQ_TEXTES=$T:
// `settle` waits until what the frames draw has stayed the same for 0.4 s,
// `rest` the same while the program and the display server do no work,
// `centres` gives the centres "x y" of the texts that read $1, one a line,
// `starting` the same for the texts that start with $1, `drawn` waits until
// a text that starts with $1 is drawn (a frame stays the same while the
// program has not read an event yet, which on a busy machine can outlast
// `settle`), `window` the "x y width height" of the window whose name
// starts with $1, `aside` moves the pointer where no tooltip shows, and
// `hover` prints the texts of the hover windows shown (python3) and
// `point_at` holds the pointer on a text until its hover window shows.
// `click_on` waits for the text $1 to be drawn and clicks its first place, or
// adds it to $missing; `stamp` tells the file $PROJECT apart from its former
// self, `save_with_keys` presses Ctrl+S and waits until the file changed (10 s at
// most), `open_focused` starts "$PROGRAM" on "$PROJECT" (when set) in the background,
// sets `pid` and the window's `id`, gives it the keyboard and waits until it
// rests (a program not given a processor keeps its first frames on show, its
// panels not yet laid out where they stand once it has measured them),
// `end_run` ends the program and says what was missing and that
// the script is done, and `save_and_end` saves with the keys first.
inline constexpr const char* drawn_texts_prelude = R"sh(
settle() {
  last=""; same=0
  for i in $(seq 1 150); do
    sleep 0.2; now=$(md5sum "$T" 2>/dev/null)
    if [ -n "$now" ] && [ "$now" = "$last" ]; then same=$((same + 1)); [ $same -ge 2 ] && return 0; else same=0; fi
    last=$now
  done
  return 1
}
# `rest` waits as `settle` does, counting only the moments when no thread of
# the program ($pid) nor of the display server runs or waits for a processor
# or the disk: on a busy machine a program not given a processor keeps its
# last frame on show for longer than `settle` waits, its next frames still
# to come.
running() {
  awk '{ sub(/.*\) /, ""); if ($1 ~ /^[RD]/) found = 1 } END { exit !found }' /proc/"${1:-none}"/task/*/stat 2>/dev/null
}
rest() {
  last=""; same=0
  for i in $(seq 1 150); do
    sleep 0.2; now=$(md5sum "$T" 2>/dev/null)
    if [ -n "$now" ] && [ "$now" = "$last" ] && ! running "${pid:-}" && ! running "${DISPLAY_SERVER:-}"; then
      same=$((same + 1)); [ $same -ge 2 ] && return 0
    else
      same=0
    fi
    last=$now
  done
  return 1
}
drawn() { for i in $(seq 1 150); do [ -n "$(starting "$1")" ] && return 0; sleep 0.1; done; return 1; }
centres() { awk -F'\t' -v t="$1" '$1 == "texte" { s = $9; gsub(/ +/, " ", s); if (s == t) printf "%d %d\n", ($2 + $4) / 2, ($3 + $5) / 2 }' "$T"; }
starting() { awk -F'\t' -v t="$1" '$1 == "texte" { s = $9; gsub(/ +/, " ", s); if (index(s, t) == 1) printf "%d %d\n", ($2 + $4) / 2, ($3 + $5) / 2 }' "$T"; }
window() { awk -F'\t' -v t="$1" '$1 == "fenetre" && index($2, t) == 1 { print $3, $4, $5, $6; exit }' "$T"; }
aside() { xdotool mousemove $(( $(xdotool getdisplaygeometry | cut -d' ' -f1) / 2 )) 4; }
# `hover [separator]` prints the texts drawn inside the toolkit's hover
# windows, one after the other ("|" between them by default), leaving out
# those of a window below that a hover window covers.
hover() {
  python3 - "$T" "${1:-|}" <<'PY'
import sys
rows = [line.rstrip("\n").split("\t") for line in open(sys.argv[1], encoding="utf-8")]
tips = [tuple(map(float, r[2:6])) for r in rows if r[0] == "fenetre" and r[1].startswith("##Tooltip")]
inside = [r[8] for r in rows if r[0] == "texte" and r[7] == "0" and any(
    x <= float(r[1]) and y <= float(r[2]) and float(r[3]) <= x + w and float(r[4]) <= y + h for x, y, w, h in tips)]
print(sys.argv[2].join(inside))
PY
}
# `point_at text` moves the pointer onto the first text that starts with it
# until a hover window shows, or adds it to $missing.
point_at() {
  drawn "$1" || { missing="$missing|$1"; return 1; }
  # The pointer follows the text until its hover shows: on a busy machine a
  # frame may not have taken the pointer in yet.
  for i in $(seq 1 50); do
    at=$(starting "$1" | head -1); [ -n "$at" ] && xdotool mousemove $at
    sleep 0.1; [ -n "$(hover)" ] && break
  done
}
missing=""
# `click_found finder text [click...]` clicks the first place `finder` gives
# for the text, waiting for it 15 s at most, with xdotool's `click` arguments
# (button 1 when none). The click goes where the look that found the text
# found it: a second look may meet a later frame, where the text has gone or
# moved. A text looked for once, right after the click that makes it drawn,
# may not be drawn yet on a busy machine, even once `settle` has returned.
click_found() {
  local finder=$1 text=$2 at=""; shift 2
  [ $# -gt 0 ] || set -- 1
  for i in $(seq 1 150); do at=$("$finder" "$text" | head -1); [ -n "$at" ] && break; sleep 0.1; done
  [ -n "$at" ] || { missing="$missing|$text"; return 1; }
  xdotool mousemove $at click "$@"
}
click_on() { click_found centres "$1"; }
# `double_click_on` the same with a double click.
double_click_on() { click_found centres "$1" --repeat 2 1; }
# `within_run` gives the place of $1 inside a longer text drawn as one run
# (a tab bar's titles), in proportion to the characters before its middle;
# `click_within_run` clicks it.
within_run() {
  awk -F'\t' -v t="$1" '$1 == "texte" && $9 != t && index($9, t) > 0 {
    n = length($9); i = index($9, t) - 1 + length(t) / 2
    printf "%d %d\n", $2 + ($4 - $2) * i / n, ($3 + $5) / 2; exit }' "$T"
}
click_within_run() { click_found within_run "$1"; }
# `retype_right_of label text` clicks the field drawn on the row of the text
# `label`, right of it, and types `text` over what it holds, then Return.
retype_right_of() {
  set -- "$1" "$2" $(awk -F'\t' -v t="$1" '$1 == "texte" && $9 == t { printf "%d %d\n", $4, ($3 + $5) / 2; exit }' "$T")
  local field
  field=$(awk -F'\t' -v x="${3:-0}" -v y="${4:-0}" '$1 == "texte" && $2 > x && ($3 + $5) / 2 > y - 6 && ($3 + $5) / 2 < y + 6 {
    printf "%d %d\n", ($2 + $4) / 2, ($3 + $5) / 2; exit }' "$T")
  [ -n "$field" ] && [ -n "${3:-}" ] || { missing="$missing|field of $1"; return 1; }
  xdotool mousemove $field; sleep 0.3; xdotool click 1; sleep 0.3
  xdotool key ctrl+a; xdotool type -- "$2"; xdotool key Return
}
stamp() { stat -c "%y %s %i" "$PROJECT"; }
save_with_keys() {
  before=$(stamp); xdotool key ctrl+s
  for i in $(seq 1 200); do [ "$(stamp)" != "$before" ] && break; sleep 0.05; done
}
open_focused() {
  "$PROGRAM" ${PROJECT:+"$PROJECT"} & pid=$!
  id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
  xdotool windowfocus --sync "$id"
  rest
}
end_run() {
  kill "$pid"; wait "$pid" 2>/dev/null
  echo "missing=$missing"
  echo "done=yes"
}
save_and_end() { save_with_keys; end_run; }
)sh";

// Shell functions for the scripts of `drawn_texts_prelude`: `containing`
// gives the centres of the texts that contain $1 (a tree row may start with
// a sign), `click_containing` waits for one and clicks the first, or adds $1
// to $missing.
inline constexpr const char* containing_texts_prelude = R"sh(
containing() { awk -F'\t' -v t="$1" '$1 == "texte" && index($9, t) > 0 { printf "%d %d\n", ($2 + $4) / 2, ($3 + $5) / 2 }' "$T"; }
click_containing() { click_found containing "$1"; }
)sh";

// A shell function for the scripts of `drawn_texts_prelude`:
// `roll_properties n` turns the wheel n notches down over the properties
// panel, 300 pixels below its title, and waits for the frames to settle.
inline constexpr const char* properties_roll_prelude = R"sh(
roll_properties() { n=$1; set -- $(centres "Propriétés" | head -1); xdotool mousemove $1 $(( $2 + 300 )); for i in $(seq 1 $n); do xdotool click 5; done; settle; }
)sh";

// The environment of a window test: the application folder, the documents
// and the home in `folder` ("app", "documents" and itself), PROGRAM and WORK
// for the script, no screenshot mode, the default window size and no session
// bus, so that the desktop's colour scheme does not reach the program.
inline void use_test_folders(ScopedEnvironment& environment, const std::filesystem::path& folder) {
    environment.set("LOCALAPPDATA", (folder / "app").string());
    environment.set("QD_DOCUMENTS_DIR", (folder / "documents").string());
    environment.set("HOME", folder.string());
    environment.set("PROGRAM", design_program().string());
    environment.set("WORK", folder.string());
    environment.unset("VQ_SHOT");
    environment.unset("VQ_TAILLE");
    environment.unset("DBUS_SESSION_BUS_ADDRESS");
    environment.unset("XDG_RUNTIME_DIR");
}

// The environment of a window test on the project `file`: the folders of
// `use_test_folders`, the file as PROJECT and the drawn texts recorded at T.
inline void use_project_file(ScopedEnvironment& environment, const std::filesystem::path& folder,
                             const std::filesystem::path& file) {
    use_test_folders(environment, folder);
    environment.set("PROJECT", file.string());
    record_drawn_texts(environment, folder);
}

// The application folder of `use_test_folders` for a user who has answered
// every start-up question, in French, with the welcome screen at start or
// not.
inline void write_settled_user(const std::filesystem::path& folder, bool show_home) {
    const std::filesystem::path app_folder = folder / "app" / "Corvalinde";
    std::filesystem::create_directories(app_folder);
    std::ofstream(app_folder / "settings.json")
        << R"({"lang": "fr", "show_home": )" << (show_home ? "true" : "false")
        << R"(, "assoc_asked": true, "folders_migrated": true, "ancien_nom_migre": true})";
    std::ofstream(app_folder / "guide_vu") << "1";
}

// A window test for the settled user of `write_settled_user`, the welcome
// screen at start or not: the folders of `use_test_folders` and the drawn
// texts recorded at T.
inline void use_settled_user(ScopedEnvironment& environment, const std::filesystem::path& folder, bool show_home) {
    use_test_folders(environment, folder);
    write_settled_user(folder, show_home);
    record_drawn_texts(environment, folder);
}

// A window test on `project`, written to `folder` as "Cuisine.quorde" for
// the settled user of `write_settled_user` (no welcome screen): the
// environment of `use_project_file`; the file.
inline std::filesystem::path use_written_project(ScopedEnvironment& environment, const std::filesystem::path& folder,
                                                 const Project& project) {
    write_settled_user(folder, false);
    const std::filesystem::path file = folder / "Cuisine.quorde";
    EXPECT_TRUE(write_project(project, file));
    use_project_file(environment, folder, file);
    return file;
}

// Every file dialog of the program run under `environment` answers with
// `chosen`: a "zenity" of `folder`'s "bin", put first on the PATH.
inline void answer_file_dialogs_with(ScopedEnvironment& environment, const std::filesystem::path& folder,
                                     const std::filesystem::path& chosen) {
    const std::filesystem::path bin = folder / "bin";
    std::filesystem::create_directories(bin);
    std::ofstream(bin / "zenity") << "#!/bin/sh\nprintf '%s\\n' '" << chosen.string() << "'\n";
    std::filesystem::permissions(bin / "zenity", std::filesystem::perms::owner_all);
    environment.set("PATH", bin.string() + ":" + std::string(std::getenv("PATH")));
}

// The value of a KEY=VALUE line of `run_under_display`; empty when missing.
inline std::string value_of(const std::map<std::string, std::string>& values, const std::string& key) {
    const auto found = values.find(key);
    return found == values.end() ? std::string() : found->second;
}

// A virtual display of its own for `script`: the server picks a free number
// itself (-displayfd) and says which, so that displays started at once by
// tests side by side never share a number (xvfb-run's own search gives up
// after ten numbers taken and then runs its command on a display that is
// not its own). Only clients given its cookie (in `authority`) reach it; the
// script has the server's process number as DISPLAY_SERVER. The server never
// resets: by default it does when its last client leaves, and then drops a
// client that connects meanwhile, such as a window started again right after
// the one before ended.
inline constexpr const char* own_display_run = R"sh(
authority=$1; script=$2; told=$3
Xvfb -displayfd 3 -nolisten tcp -noreset -auth "$authority" -screen 0 1500x900x24 3>"$told" >/dev/null 2>&1 &
server=$!
read -r -t 60 number <"$told" || { kill "$server" 2>/dev/null; exit 97; }
DISPLAY=":$number" XAUTHORITY="$authority" DISPLAY_SERVER="$server" bash "$script"
status=$?
kill "$server"; wait "$server"
exit "$status"
)sh";

// An authority file of one cookie for any display, as the server and its
// clients read it.
inline void write_display_authority(const std::filesystem::path& path) {
    std::random_device random;
    std::string cookie;
    for (int i = 0; i < 16; ++i) cookie.push_back(static_cast<char>(random() & 0xFF));
    std::ofstream file(path, std::ios::binary);
    const auto counted = [&file](std::string_view bytes) {
        file.put(static_cast<char>(bytes.size() >> 8)).put(static_cast<char>(bytes.size() & 0xFF));
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
    file.put('\xFF').put('\xFF');  // any address family
    counted("");                   // any address
    counted("");                   // any display number
    counted("MIT-MAGIC-COOKIE-1");
    counted(cookie);
}

// `prelude` goes before the script (shell functions it uses); every tool of
// `tools` must be installed and `program` built.
inline std::map<std::string, std::string> run_under_display(const std::filesystem::path& folder,
                                                            const std::filesystem::path& program,
                                                            std::initializer_list<const char*> tools,
                                                            const std::string& prelude, const std::string& script) {
    for (const char* tool : tools) {
        EXPECT_TRUE(vq::find_program(tool)) << tool << " is missing: run scripts/install-deps";
    }
    EXPECT_TRUE(std::filesystem::exists(program)) << program << " is not built";
    const std::filesystem::path script_file = folder / "script.sh";
    std::ofstream(script_file) << "set -u\necho display=started\n" << prelude << script;
    const std::filesystem::path authority = folder / "display.auth";
    write_display_authority(authority);
    const std::filesystem::path told = folder / "display.number";
    // A display that did not start is tried again.
    std::optional<vq::ProgramRun> run;
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::filesystem::remove(told);
        if (::mkfifo(told.c_str(), 0600) != 0) break;
        run = vq::run_program(
            {"bash", "-c", own_display_run, "display", authority.string(), script_file.string(), told.string()});
        if (run && run->output.find("display=started") != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200 + 300 * attempt));
    }
    std::map<std::string, std::string> values;
    if (!run) return values;
    std::istringstream lines(run->output);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return values;
}

// The real program at 1500×900 for the settled user, its welcome screen
// shown, with the shell functions of `drawn_texts_prelude`,
// `containing_texts_prelude` and `functions`: `script` runs once the program
// is started (`open_focused`), and the run then ends (`end_run`). The work
// goes to the scratch folder `folder`.
inline std::map<std::string, std::string> run_on_welcome_screen(const std::string& folder, const std::string& functions,
                                                                const std::string& script) {
    ScratchFolder work{folder};
    ScopedEnvironment environment;
    use_settled_user(environment, work.path(), true);
    environment.set("VQ_TAILLE", "1500x900");
    return run_under_display(work.path(), design_program(), {"Xvfb", "xdotool"},
                             std::string(drawn_texts_prelude) + containing_texts_prelude + functions,
                             "open_focused\n" + script + "end_run\n");
}

// The same, "Cuisine en ligne" opened from the welcome screen first:
// `script` runs once its tree shows "Colonne four".
inline std::map<std::string, std::string> run_on_line_kitchen(const std::string& folder, const std::string& functions,
                                                              const std::string& script) {
    return run_on_welcome_screen(folder, functions,
                                 "drawn \"Cuisine en ligne\"; rest\nclick_on \"Cuisine en ligne\"\n"
                                 "drawn \"Colonne four\"; rest\n" +
                                     script);
}

// The one cabinet of `project`, named "Armoire", with a figure typed into one
// of its property fields, in French at 1500×900: its row clicked and the
// properties rolled on, then `reach` (shell lines) clicks the field, `typed`
// goes over its value with real keys, Enter and Ctrl+S. The cabinet as the
// saved file holds it.
inline std::optional<Cabinet> armoire_after_typing(ScopedEnvironment& environment, const std::filesystem::path& folder,
                                                   const Project& project, const char* typed, std::string_view reach) {
    const std::filesystem::path file = use_written_project(environment, folder, project);
    environment.set("VQ_TAILLE", "1500x900");
    environment.set("TYPED", typed);
    const auto values = run_under_display(
        folder, design_program(), {"Xvfb", "xdotool"}, std::string(drawn_texts_prelude) + properties_roll_prelude,
        "open_focused\nclick_on \"Armoire\"; rest\nroll_properties 20\n" + std::string(reach) + R"sh(
xdotool key ctrl+a; xdotool type --delay 40 -- "$TYPED"; drawn "$TYPED"
xdotool key Return; rest
save_and_end
)sh");
    EXPECT_EQ(value_of(values, "done"), "yes");
    EXPECT_EQ(value_of(values, "missing"), "");
    const auto saved = parse_project_file(file);
    EXPECT_TRUE(saved);
    if (!saved) return std::nullopt;
    EXPECT_EQ(saved->cabinets.size(), 1u);
    if (saved->cabinets.size() != 1) return std::nullopt;
    return saved->cabinets[0];
}

}  // namespace vq::test
