// The real program under a virtual display, started on a project file whose
// currency is a word of thousands of letters: the refusal's notice, longer
// than the window is tall, stands within the window, its first words drawn
// below the window's top.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ui/display_run.h"
#include "examples/demo_kitchens.h"
#include "platform/test_environment.h"

namespace long_notice_window_test {

TEST(LongNoticeWindow, ARefusalLongerThanTheWindowBeginsWithinIt) {
    vq::test::ScratchFolder work{"long_notice_window"};
    vq::test::ScopedEnvironment environment;
    const std::filesystem::path file =
        vq::test::use_written_project(environment, work.path(), vq::demo_kitchen_in_room());
    nlohmann::json project = nlohmann::json::parse(std::ifstream(file));
    project["library"]["pricing"]["currency"] = std::string(6000, 'X');
    std::ofstream(file, std::ios::trunc) << project.dump();
    environment.set("VQ_LANG", "fr");
    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    vq::test::drawn_texts_prelude, R"sh(
open_focused
drawn "✖ Ouverture impossible" && echo "told=yes" || echo "told=no"
echo "first_top=$(awk -F'\t' '$1 == "texte" && index($9, "✖ Ouverture impossible") == 1 { printf "%d\n", $3; exit }' "$T")"
echo "area_top=$(window "##notices" | cut -d' ' -f2)"
end_run
)sh");
    ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
    ASSERT_EQ(vq::test::value_of(values, "told"), "yes");
    EXPECT_GE(std::stoi(vq::test::value_of(values, "first_top")), 0);
    EXPECT_GE(std::stoi(vq::test::value_of(values, "area_top")), 0);
}

}  // namespace long_notice_window_test
