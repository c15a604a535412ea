// The real program under a virtual display at 1500 × 900, at the
// professional level in French, driven by real X key and mouse events: the
// Documents view rolled to its foot with the section "Devis client signable"
// open, an edit made there (the check box "taux propre" of the labour VAT row
// ticked, a discount typed in "Remise (%)"). While the cutting plans are made
// again, the cost summary above, out of sight, gives way to its waiting rows
// (« recalcul… »): the row under the edited ones stays where it was, in the
// frames drawn right after the edit and once the plans are made, read from
// the texts each frame draws (VQ_TEXTES), and the project saved then holds
// the edit. The waiting rows used to be shorter than the summary: the view's
// content shrank for a frame or two, its scroll was clamped and, the summary
// back, everything at the foot stood some 117 points lower than it was,
// under the pointer, the next click landing on another row.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "app/ui/display_run.h"
#include "app/ui/document_window.h"
#include "app/ui/drawn_frame.h"
#include "platform/test_environment.h"
#include "project/open_project.h"

namespace documents_scroll_window_test {

namespace fs = std::filesystem;
using vq::test::DrawnFrame;
using vq::test::FrameText;
using vq::test::text_reading;

// The frames the script copies right after the edit, one every 20 ms or so.
constexpr int copied_frames = 10;

// The row watched, under both edited rows.
constexpr const char* watched = "Présentation des meubles";

// One edit of the section.
struct Edit {
    const char* name;
    const char* script;  // the edit, with the shell functions of the drawn texts
    bool (*made)(const vq::Project&);
};

void PrintTo(const Edit& edit, std::ostream* out) { *out << edit.name; }

class DocumentsScrollWindow : public ::testing::TestWithParam<Edit> {};

TEST_P(DocumentsScrollWindow, TheRowsUnderTheEditStayPutWhileTheCuttingPlansAreMadeAgain) {
    const Edit& edit = GetParam();
    vq::test::ScratchFolder work{std::string("documents_scroll_window_") + edit.name};
    vq::test::ScopedEnvironment environment;
    vq::test::use_test_folders(environment, work.path());
    vq::test::write_quiet_start_settings(work.path(), R"(, "niveau": "pro")");
    const fs::path project = vq::test::write_martin_kitchen(work.path(), "M. Martin");
    ASSERT_FALSE(project.empty());
    vq::test::use_project_file(environment, work.path(), project);
    environment.set("VQ_TAILLE", "1500x900");
    environment.set("EDIT", edit.script);
    environment.set("FRAMES", std::to_string(copied_frames));

    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    vq::test::documents_tab_prelude, R"sh(
# The wheel turned down over the middle of the central view, to its end.
roll() {
  set -- $(window "##zone_centrale"); xdotool mousemove $(( $1 + $3 / 2 )) $(( $2 + $4 / 2 ))
  xdotool click --repeat 15 --delay 30 5
  aside; rest
}
start_on_project
documents_tab || missing="$missing|Prix de revient des matériaux"
# The summary's table, once the cutting plans are made, moves everything
# below it.
drawn "Prix de vente TTC" || missing="$missing|Prix de vente TTC"; rest
click_on "▸ Devis client signable"; drawn "▾ Devis client signable" || missing="$missing|▾ Devis client signable"
roll
cp "$T" "$WORK/before.txt"
eval "$EDIT"
for i in $(seq 1 "$FRAMES"); do cp "$T" "$WORK/after_$i.txt"; sleep 0.02; done
# The program rests once the plans are made.
rest
cp "$T" "$WORK/made.txt"
save_and_end
)sh");
    ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");

    // The watched row before the edit, in each frame copied right after it
    // and once the plans are made: the scroll clamped by shorter waiting
    // rows, however briefly they showed, keeps it moved.
    const DrawnFrame before = vq::test::read_drawn_frame(work.path() / "before.txt");
    const FrameText* row = text_reading(before, watched);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(text_reading(before, "Tout préparer dans un dossier…"), nullptr) << "the view is at its foot";
    for (int i = 1; i <= copied_frames; ++i) {
        const DrawnFrame after = vq::test::read_drawn_frame(work.path() / ("after_" + std::to_string(i) + ".txt"));
        const FrameText* moved = text_reading(after, watched);
        ASSERT_NE(moved, nullptr) << "frame " << i;
        EXPECT_NEAR(moved->y0, row->y0, 2) << "frame " << i;
        if (HasFailure()) break;
    }
    const FrameText* made = text_reading(vq::test::read_drawn_frame(work.path() / "made.txt"), watched);
    ASSERT_NE(made, nullptr);
    EXPECT_NEAR(made->y0, row->y0, 2) << "once the plans are made";

    const auto saved = vq::parse_project_file(project);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(edit.made(*saved));
}

INSTANTIATE_TEST_SUITE_P(Edits, DocumentsScrollWindow,
                         ::testing::Values(Edit{"own_labour_rate", R"sh(click_on "taux propre")sh",
                                                [](const vq::Project& p) {
                                                    return p.info.quote.labor_vat_pct == 10.0;
                                                }},
                                           Edit{"discount", R"sh(retype_right_of "Remise (%)" 5)sh",
                                                [](const vq::Project& p) { return p.info.quote.discount_pct == 5.0; }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace documents_scroll_window_test
