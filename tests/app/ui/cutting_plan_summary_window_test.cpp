// The real program under a virtual display: the cutting plans opened with
// Ctrl+7, the summary beside the sheet scrolled to its right end, its
// synthesis table read from the texts the frame draws (VQ_TEXTES).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ui/display_run.h"
#include "app/ui/document_window.h"
#include "app/ui/drawn_frame.h"

namespace cutting_plan_summary_window_test {

namespace fs = std::filesystem;
using vq::test::DrawnFrame;
using vq::test::FrameText;

// The synthesis table is wider than the summary's column: scrolled sideways,
// its cost column reads one amount a line under its whole header, as wide as
// its texts, and is not squeezed to a letter a line at the column's edge.
TEST(CuttingPlanSummaryWindow, TheCostColumnReadsWholeOnceScrolledTo) {
    vq::test::ScratchFolder work{"cutting_plan_summary_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_test_folders(environment, work.path());
    vq::test::write_quiet_start_settings(work.path());
    const fs::path project = vq::test::write_martin_kitchen(work.path());
    ASSERT_FALSE(project.empty());
    vq::test::use_project_file(environment, work.path(), project);

    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    vq::test::documents_tab_prelude, R"sh(
start_on_project
xdotool key ctrl+7
drawn "Synthèse" && echo "summary=yes"; settle
set -- $(centres "Synthèse" | head -1)
xdotool mousemove "$1" $(( $2 + 40 ))
for i in $(seq 1 40); do xdotool click 7; done
settle
cp "$T" "$WORK/summary.txt"
kill -TERM "$pid"; wait "$pid"; echo "exit=$?"
)sh");
    EXPECT_EQ(vq::test::value_of(values, "summary"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "exit"), "0");

    const DrawnFrame frame = vq::test::read_drawn_frame(work.path() / "summary.txt");
    const FrameText* header = nullptr;
    for (const FrameText& text : frame.texts) {
        if (text.text == "Coût") header = &text;
    }
    ASSERT_NE(header, nullptr) << "the header of the cost column, whole";
    // The cells of the column: the texts that start where its header starts,
    // below it, down to the total.
    std::vector<std::string> cells;
    for (const FrameText& text : frame.texts) {
        if (text.x0 == header->x0 && text.y0 > header->y0 && text.y0 < header->y0 + 200) cells.push_back(text.text);
    }
    ASSERT_GE(cells.size(), 2u) << "a material and the total";
    for (const std::string& cell : cells) {
        EXPECT_TRUE(cell.ends_with(" €") && cell.size() > 5 && cell.find(',') != std::string::npos) << cell;
    }
}

}  // namespace cutting_plan_summary_window_test
