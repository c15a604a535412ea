// The real program under a virtual display, in German, driven by real X
// pointer events: the offcut stock window opened from the ribbon's
// « Reststücke » heads its number column with the sign "N°", as it stands in
// every language, and not with a German "Nr.", read through the texts each
// frame draws (VQ_TEXTES).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/ui/display_run.h"
#include "app/ui/drawn_frame.h"
#include "model/project.h"
#include "platform/test_environment.h"

namespace offcut_stock_header_window_test {

using vq::test::FrameText;

TEST(OffcutStockHeaderWindow, TheNumberColumnIsHeadedByTheSignInGerman) {
    vq::test::ScratchFolder work{"offcut_stock_header_window"};
    vq::test::ScopedEnvironment environment;
    vq::Project project;
    project.name = "Cuisine";
    project.nesting.stock = {{1, "Mélaminé blanc 19mm", 1240, 610, "Regal B", "Cuisine"}};
    vq::test::use_written_project(environment, work.path(), project);
    environment.set("VQ_LANG", "de");
    environment.set("VQ_TAILLE", "1500x900");

    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    vq::test::drawn_texts_prelude, R"sh(
open_focused
click_on "Reststücke"; aside
# The offcut's place is drawn once its row is: the header above it is too.
drawn "Regal B" || missing="$missing|Regal B"
rest
cp "$T" "$WORK/grid.txt"
end_run
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    EXPECT_EQ(value_of(values, "missing"), "");

    const vq::test::DrawnFrame frame = vq::test::read_drawn_frame(work.path() / "grid.txt");
    const vq::test::FrameWindow* window = vq::test::window_named(frame, "Reststücklager");
    ASSERT_NE(window, nullptr) << "the offcut stock window opened";
    const auto header = std::ranges::find_if(frame.texts, [&](const FrameText& drawn) {
        return drawn.text == "Material" && vq::test::inside(drawn, *window);
    });
    ASSERT_NE(header, frame.texts.end()) << "the grid's header";
    // The header's texts, on the height of its « Material », left to right.
    const vq::test::TextsWithin row = vq::test::texts_within(frame, *window, header->y0 - 2, header->y1 + 2);
    EXPECT_EQ(row.joined, "N° Material Abmessungen Lagerort Herkunft");
    EXPECT_TRUE(row.past_the_edge.empty()) << row.past_the_edge.front();
    EXPECT_FALSE(std::ranges::any_of(frame.texts, [&](const FrameText& drawn) {
        return drawn.text == "Nr." && vq::test::inside(drawn, *window);
    })) << "a German « Nr. » is drawn in the window";
}

}  // namespace offcut_stock_header_window_test
