// The notices at the lower right corner, as drawn over whatever lies under
// them (the 3-D view).

#include "app/ui/extension_windows.h"

#include <gtest/gtest.h>

#include "app/plugins/command_run.h"
#include "app/plugins/notice_board.h"
#include "app/state/app.h"
#include "app/ui/headless_ui.h"
#include "app/ui/readable_colors.h"
#include "app/ui/visual_style.h"

namespace extension_windows_test {

// Each notice's box is filled with the windows' fill of the theme, from above
// its text to below it: nothing under the box shows through the text.
TEST(Notices, EachBoxIsFilledBehindItsText) {
    for (const vq::Theme theme : {vq::Theme::Light, vq::Theme::Dark}) {
        vq::test::HeadlessUi ui(theme);
        vq::App app;
        vq::NoticeBoard& board = vq::extension_state(app).notice_board;
        vq::post_notice(board, {"Meuble ajouté : Bas 600", vq::NoticeKind::success}, 10.0);
        vq::post_notice(board, {"Sauvegarde impossible", vq::NoticeKind::failure}, 10.0);
        ui.idle([&] { vq::draw_extension_windows(app, 10.5); });
        const vq::VisualStyle& look = vq::current_visual_style();
        const auto fill = vq::test::vertical_extent(vq::to_imgui_color(look.window_fill));
        const auto text = vq::test::vertical_extent(vq::to_imgui_color(look.override_text.value_or(look.text)));
        const auto red_text = vq::test::vertical_extent(vq::to_imgui_color(vq::rgb(230, 90, 90)));
        ASSERT_LT(text.first, text.second) << "no notice text drawn";
        ASSERT_LT(red_text.first, red_text.second) << "no failure text drawn";
        EXPECT_LT(fill.first, text.first) << "the theme's fill does not reach above the first notice";
        EXPECT_GT(fill.second, red_text.second) << "the theme's fill does not reach below the last notice";
    }
}

}  // namespace extension_windows_test
