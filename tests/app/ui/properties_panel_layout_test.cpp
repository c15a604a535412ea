// The properties panel as a user widens it: the real program under a
// virtual display, its edge dragged with the real pointer, what shows read
// from the screenshot.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ui/display_run.h"
#include "app/ui/main_layout.h"
#include "app/ui/visual_style.h"
#include "construction/free_part_helpers.h"
#include "examples/demo_kitchens.h"
#include "format/language.h"
#include "platform/test_environment.h"
#include "project/project_writer.h"

namespace properties_panel_layout_test {

using vq::test::ScopedEnvironment;
using vq::test::ScratchFolder;

struct Box {
    int width = 0, height = 0, x = 0, y = 0;
};

// "W H X Y;W H X Y;…" as boxes.
std::vector<Box> boxes(const std::string& text) {
    std::vector<Box> found;
    std::istringstream items(text);
    for (std::string item; std::getline(items, item, ';');) {
        std::istringstream numbers(item);
        Box box;
        if (numbers >> box.width >> box.height >> box.x >> box.y) found.push_back(box);
    }
    return found;
}

TEST(PropertiesPanelLayout, WidenedToItsTwoColumnsItShowsEveryFieldOfANotchRow) {
    ScratchFolder work{"properties_layout"};
    ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);

    vq::Project project = vq::new_named_project("Encoche");
    vq::SimplePanel panel = vq::new_simple_panel(2'000'000, "Joue", "Mélaminé blanc 19mm", 2000, 600, 19,
                                                 vq::Orientation::SideY);
    vq::ShapeSpec shape;
    shape.notches.push_back({vq::PanelEdge::Droite, 1000, 400, 75});
    shape.cutouts.push_back({vq::Cutout::Circle{300, 300, 60}});
    panel.shape.value = shape;
    project.panels.push_back(panel);
    const std::filesystem::path file = work.path() / "Encoche.quorde";
    ASSERT_TRUE(vq::write_project(project, file));

    vq::test::use_test_folders(environment, work.path());
    environment.set("PROJECT", file.string());
    environment.set("VQ_THEME", "light");
    const vq::Color32 fill = vq::program_visual_style(false).inactive_fill;
    char field_colour[8];
    std::snprintf(field_colour, sizeof field_colour, "#%02X%02X%02X", fill.r, fill.g, fill.b);
    environment.set("FIELD", field_colour);
    vq::test::record_drawn_texts(environment, work.path());
    const auto values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool", "import", "convert"},
                                    vq::test::drawn_texts_prelude, R"sh(
# The boxes "W H X Y" of the number fields at rest in the screenshot: areas
# of the fields' fill colour.
fields() { convert "$WORK/$1.png" -fill black +opaque "$FIELD" -fill white -opaque "$FIELD" \
             -define connected-components:verbose=true -define connected-components:area-threshold=200 \
             -connected-components 4 null: | awk '/srgb\(255,255,255\)|gray\(255\)/ { print $2 }' | tr 'x+' '  ' | tr '\n' ';'; }

# Each step waits for the program to rest: one not given a processor keeps
# a frame on show, and a click or a screenshot aimed at the next one misses.
"$PROGRAM" "$PROJECT" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
drawn "Joue" || missing="$missing|tree"; rest
# The panel "Joue" of the project tree.
xdotool mousemove 25 286 click 1; drawn "Épaisseur" || missing="$missing|properties"; rest
# The properties panel's inner edge, dragged as far left as it goes.
xdotool mousemove 1161 500; rest; xdotool mousedown 1; rest
for x in 1100 1000 900 800 700 600; do xdotool mousemove $x 500; sleep 0.2; done
xdotool mouseup 1; xdotool mousemove 600 600; rest
import -window root "$WORK/wide.png"
echo "wide=$(fields wide)"
# Down the panel to the notch and hole rows.
xdotool mousemove 1300 600; for i in 1 2 3 4; do xdotool click 5; sleep 0.1; done
xdotool mousemove 600 600; rest
import -window root "$WORK/rows.png"
echo "rows=$(fields rows)"
kill -KILL "$pid"; wait "$pid" 2>/dev/null
echo "missing=$missing"
echo "done=yes"
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    // The panel at its widest, as the window's width allows; its content ends
    // before the scroll bar, above the status bar.
    const float left = 1500 - vq::side_panel_limits(1500).right_max;
    const auto in_panel = [&](const Box& box) {
        return box.x >= left && box.x + box.width <= 1500 - 14 && box.y + box.height <= 870;
    };

    // Two columns: below the name row, every field stands right of a label
    // column, none at the panel's left edge as in the narrow arrangement.
    int fields_in_grid = 0;
    for (const Box& box : boxes(values.count("wide") ? values.at("wide") : "")) {
        if (!in_panel(box) || box.y < 260) continue;
        ++fields_in_grid;
        EXPECT_GE(box.x, left + 60) << box.width << "x" << box.height << "+" << box.x << "+" << box.y;
    }
    EXPECT_GE(fields_in_grid, 3) << "the size fields";

    // The notch row and the hole row: each of their number fields (90 points
    // wide, 88 inside the border) whole on the screen.
    int whole = 0;
    for (const Box& box : boxes(values.count("rows") ? values.at("rows") : "")) {
        if (in_panel(box) && box.width == 88) ++whole;
    }
    EXPECT_EQ(whole, 6) << (values.count("rows") ? values.at("rows") : "");
}

}  // namespace properties_panel_layout_test
