// A second window of the program, with "several windows" allowed: only the
// first serves the assistant, and the second's server controls change
// nothing of it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/mcp/mcp_test_support.h"
#include "app/ui/display_run.h"
#include "platform/text_file.h"

namespace second_window_test {

TEST(SecondWindow, ItsAssistantControlsLeaveTheFirstWindowsServerAlone) {
    vq::test::ScratchFolder work{"second_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_test_folders(environment, work.path());
    const std::filesystem::path app_folder = work.path() / "app" / "Corvalinde";
    std::filesystem::create_directories(app_folder);
    std::ofstream(app_folder / "settings.json")
        << R"({"lang": "fr", "show_home": false, "assoc_asked": true, "folders_migrated": true,)"
        << R"( "ancien_nom_migre": true, "allow_multi": true})";
    std::ofstream(app_folder / "guide_vu") << "1";
    const std::string settings =
        "{\n  \"enabled\": true,\n  \"port\": " + std::to_string(vq::test::free_port()) + ",\n  \"token\": "
        "\"925b7f67fcbc0f5322ac2250474a10c31ec8e889ddb4d7a50f388ae93ce3f095\"\n}\n";
    std::ofstream(app_folder / "mcp.json") << settings;

    // In the second window: the ribbon's "IA", then "Activer le serveur MCP"
    // and where its "Confirmer" would stand, then "Régénérer" and again.
    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(),
                                                    {"Xvfb", "xdotool"}, vq::test::program_start_prelude, R"sh(
"$PROGRAM" & first=$!
timeout 30 xdotool search --sync --name 'Corvalinde' >/dev/null
wait_for_socket
"$PROGRAM" & second=$!
for i in $(seq 1 300); do [ "$(xdotool search --name 'Corvalinde' | wc -l)" -ge 2 ] && break; sleep 0.1; done
sleep 1
xdotool mousemove 868 63 click 1; sleep 1
xdotool mousemove 287 194 click 1; sleep 0.5
xdotool mousemove 308 349 click 1; sleep 0.5
xdotool mousemove 590 304 click 1; sleep 0.5
xdotool mousemove 308 349 click 1; sleep 0.5
kill -TERM "$second"; wait "$second"; echo "second_exit=$?"
kill -TERM "$first"; wait "$first"
)sh");
    EXPECT_EQ(values.count("second_exit") ? values.at("second_exit") : "", "0");
    EXPECT_EQ(vq::read_text_file(app_folder / "mcp.json"), settings);
}

}  // namespace second_window_test
