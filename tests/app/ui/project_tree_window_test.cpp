// The real program under a virtual display, in German at the smallest main
// window, driven by real X pointer events: a cabinet whose name the « Projet »
// panel cuts at its edge reads whole in the hover text of its row, above the
// row's hint, and a name that fits shows the hint alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ui/display_run.h"
#include "platform/test_environment.h"
#include "room/decor_builtin.h"
#include "room/decor_objects.h"

namespace project_tree_window_test {

TEST(ProjectTreeWindow, TheHoverOfACabinetCutAtThePanelsEdgeReadsItsWholeName) {
    vq::test::ScratchFolder work{"project_tree_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_settled_user(environment, work.path(), false);
    environment.set("VQ_LANG", "de");
    environment.set("VQ_TAILLE", "960x600");
    environment.set("VQ_DEMO", "deco");

    const auto values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool", "python3"},
                                    std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude,
                                    R"sh(
start_program; settle
# The pointer comes in from outside the window, as a user's would.
xdotool mousemove 1490 890
point_at "Hochschrank für Backofe" && echo "long=$(hover)"
aside; sleep 0.3
point_at "Schrank mit 3 Türen" && echo "short=$(hover)"
kill -TERM "$pid"; wait "$pid"
if [ -n "$missing" ]; then echo "missing=$missing"; fi
echo "done=yes"
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    EXPECT_EQ(values.count("missing"), 0u) << value_of(values, "missing");
    const std::string hint = "Rechtsklick: duplizieren, ausblenden, löschen…";
    EXPECT_EQ(value_of(values, "long"), "Hochschrank für Backofen und Mikrowelle|" + hint);
    EXPECT_EQ(value_of(values, "short"), hint);
}

// An appliance and a decor object of the same number and name, « Vase »:
// a click on the decor section's row shows the object's settings. The click
// used to go to the appliance's row above it, and nothing was selected.
TEST(ProjectTreeWindow, ADecorRowNamedAsAnApplianceSelectsTheObject) {
    vq::test::ScratchFolder work{"project_tree_same_names"};
    vq::test::ScopedEnvironment environment;
    vq::Project project;
    project.name = "Cuisine";
    vq::Appliance fridge;
    fridge.id = 1;
    fridge.name = "Vase";
    fridge.width = 600;
    fridge.depth = 600;
    fridge.height = 850;
    project.appliances.push_back(fridge);
    std::optional<vq::BuiltinDecorModel> model = vq::decor_model_by_name("vase");
    ASSERT_TRUE(model);
    vq::DecorObject vase;
    vase.id = 1;
    vase.name = "Vase";
    vase.model = vq::add_decor_model(project, model->name, "vase", std::move(model->mesh));
    vase.position = {1500, 0, 0};
    project.decor.push_back(vase);
    vq::test::use_written_project(environment, work.path(), project);

    const auto values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                    std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude, R"sh(
"$PROGRAM" "$PROJECT" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
# The rows are looked up once the program rests: a program not given a
# processor keeps its first frame on show, its panels not yet laid out where
# they stand once it has measured them, and a click at the decor row's place
# there lands on the section's heading.
wait_for_socket; rest
drawn "Vase" || missing="$missing|rows"
# The lower of the two rows: the decor section's.
set -- $(centres "Vase" | sort -k2 -n | tail -1); xdotool mousemove $1 $2 click 1; settle
drawn "Échelle" && echo "decor_shown=yes"
end_run
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    EXPECT_EQ(value_of(values, "missing"), "");
    EXPECT_EQ(value_of(values, "decor_shown"), "yes");
}

}  // namespace project_tree_window_test
