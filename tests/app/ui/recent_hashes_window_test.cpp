// Recent projects whose file names hold "##", as the real program under a
// virtual display shows them on its welcome screen and in the File menu,
// driven with real key and pointer events.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "app/ui/display_run.h"
#include "model/project.h"
#include "platform/test_environment.h"
#include "project/project_writer.h"

namespace recent_hashes_window_test {

namespace fs = std::filesystem;

// "Cuisine ##2.quorde" and "Cuisine ##3.quorde", alike up to the "##": each
// name reads whole on its welcome button and in its row of « Fichiers
// récents », and the second row of each list opens its own project, named
// apart from its file.
TEST(RecentHashesWindow, NamesAlikeUpToTwoHashesReadWholeAndOpenTheirOwnFiles) {
    vq::test::ScratchFolder work{"recent_hashes"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_settled_user(environment, work.path(), true);
    environment.set("VQ_TAILLE", "1500x900");
    nlohmann::json recent = nlohmann::json::array();
    for (const auto& [file, name] : {std::pair{"Cuisine ##2.quorde", "Martin"}, {"Cuisine ##3.quorde", "Durand"}}) {
        vq::Project project;
        project.name = name;
        ASSERT_TRUE(vq::write_project(project, work.path() / file));
        recent.push_back((work.path() / file).string());
    }
    const fs::path settings = work.path() / "app" / "Corvalinde" / "settings.json";
    nlohmann::json values = nlohmann::json::parse(std::ifstream(settings));
    values["recent"] = recent;
    std::ofstream(settings) << values.dump(2);
    const auto result =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                    std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude, R"sh(
open_focused
# The rows of a list, top to bottom, as "x y text": the texts that match
# the pattern $1. `named` joins their texts, the signs and blanks before
# them left out, with "|"; `click_second` clicks the second row where it
# stands, whatever it reads.
rows() { awk -F'\t' -v p="$1" '$1 == "texte" && $9 ~ p { printf "%d %d %s\n", ($2 + $4) / 2, ($3 + $5) / 2, $9 }' "$T" | sort -k2 -n; }
named() { rows "$1" | cut -d' ' -f3- | sed 's/^[^[:alpha:]]*//' | paste -sd'|'; }
click_second() {
  local pattern=$1; set -- $(rows "$1" | sed -n 2p)
  [ $# -ge 2 ] || { missing="$missing|second $pattern"; return 1; }
  xdotool mousemove "$1" "$2" click 1
}
# A recent project's button reads its icon, then its name.
buttons=' Cuisine'
drawn "Ouvrir un projet…" || missing="$missing|welcome"
echo "welcome=$(named "$buttons")"
click_second "$buttons"
wait_for_title "Durand — Corvalinde Bêta"; echo "welcome_opened=$(xdotool getwindowname "$id")"
rest
xdotool key alt+f
click_on "Fichiers récents"
drawn "Cuisine" || missing="$missing|menu"; settle
echo "menu=$(named '^Cuisine')"
click_second '^Cuisine'
wait_for_title "Martin — Corvalinde Bêta"; echo "menu_opened=$(xdotool getwindowname "$id")"
end_run
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(result, "done"), "yes");
    EXPECT_EQ(value_of(result, "missing"), "");
    EXPECT_EQ(value_of(result, "welcome"), "Cuisine ##2|Cuisine ##3");
    EXPECT_EQ(value_of(result, "welcome_opened"), "Durand — Corvalinde Bêta");
    // The project opened last comes first.
    EXPECT_EQ(value_of(result, "menu"), "Cuisine ##3.quorde|Cuisine ##2.quorde");
    EXPECT_EQ(value_of(result, "menu_opened"), "Martin — Corvalinde Bêta");
}

}  // namespace recent_hashes_window_test
