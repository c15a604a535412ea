// The real program under a virtual display, driven by real X events: a
// finishing part that the generation keeps in step with the cabinets,
// selected by a click on its row of the « Projet » panel, is not moved by the
// Right arrow over the 3-D view. The refresh used to put it back in silence,
// and the key seemed to do nothing; now the key is refused with the reason
// and nothing is recorded.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "app/ui/display_run.h"
#include "finishing/finition_parts.h"
#include "materials/default_library.h"
#include "platform/test_environment.h"
#include "templates/cabinet_templates.h"

namespace finishing_part_keys_window_test {

TEST(FinishingPartKeysWindow, TheRightArrowOnAFinishingPartIsRefusedWithTheReason) {
    vq::test::ScratchFolder work{"finishing_part_keys_window"};
    vq::test::ScopedEnvironment environment;
    vq::Project project;
    project.name = "Cuisine";
    project.library = vq::default_material_library();
    vq::Cabinet base = vq::cabinet_from_template(vq::CabinetTemplate::base_doors, 1, "Bas", 600, 720, 560, 0);
    base.placement.position = {2000, 0, 1500};
    project.cabinets.push_back(base);
    project.finitions.actif = true;
    ASSERT_TRUE(vq::regenerate_finitions(project));
    std::vector<vq::SimplePanel> parts;
    std::ranges::copy_if(project.panels, std::back_inserter(parts),
                         [](const vq::SimplePanel& p) { return p.finition.has_value(); });
    ASSERT_FALSE(parts.empty());
    const std::filesystem::path file = vq::test::use_written_project(environment, work.path(), project);
    environment.set("VQ_TAILLE", "1500x900");
    environment.set("PART", parts.front().name);

    const auto values = vq::test::run_under_display(
        work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
        std::string(vq::test::drawn_texts_prelude) + vq::test::containing_texts_prelude, R"sh(
open_focused
click_containing "$PART"; rest
# The key goes to the 3-D view under the pointer, away from the tree.
xdotool mousemove 700 500 key Right
# The status line gives the reason, marked as a refusal.
drawn "✖ Les finitions suivent les meubles" && echo "notice=yes"
rest; echo "title=$(xdotool getwindowname "$id")"
save_and_end
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    EXPECT_EQ(value_of(values, "missing"), "");
    EXPECT_EQ(value_of(values, "notice"), "yes");
    // Nothing recorded: the project has no change to save.
    EXPECT_EQ(value_of(values, "title"), "Cuisine — Corvalinde Bêta");
    const auto saved = vq::parse_project_file(file);
    ASSERT_TRUE(saved);
    for (const vq::SimplePanel& part : parts) {
        const auto kept =
            std::ranges::find_if(saved->panels, [&](const vq::SimplePanel& p) { return p.id == part.id; });
        ASSERT_NE(kept, saved->panels.end()) << part.name;
        EXPECT_EQ(kept->position, part.position) << part.name;
    }
}

}  // namespace finishing_part_keys_window_test
