// The "Débit" view on a toolkit context without a window: what it shows
// after a change made elsewhere than in the project.

#include "app/ui/cutlist_view.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/session/session.h"
#include "app/tools/example_kitchen_fixture.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/headless_ui.h"
#include "format/display_steps.h"
#include "format/language.h"

namespace cutlist_view_test {

class CutListShown : public vq::test::ExampleKitchenTools {
protected:
    // The cut sizes the view draws, "971,3 × 971,3".
    std::vector<std::string> cut_sizes_drawn() {
        ui.idle([&] { vq::show_cut_list_view(app); }, 3);
        const std::regex cut_size(R"(\d+(,\d)? × \d+(,\d)?)");
        std::vector<std::string> sizes;
        for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
            if (std::regex_match(text.text, cut_size)) sizes.push_back(text.text);
        }
        return sizes;
    }

    vq::test::HeadlessUi ui;
};

// The step chosen in the workshop options rounds the cut sizes of the list
// already shown from the next frame on, as it does every other length.
TEST_F(CutListShown, ADisplayStepChosenReachesTheListShownAtOnce) {
    app.project.library.edge_trim = 0.3;  // cut sizes in tenths of a millimetre
    vq::refresh_after_edit(app);
    vq::use_display_steps(app, vq::DimStep::TenthMm, app.settings.cnc_step);
    const std::vector<std::string> tenths = cut_sizes_drawn();
    ASSERT_FALSE(tenths.empty());
    EXPECT_TRUE(std::ranges::any_of(tenths, [](const std::string& s) { return s.find(',') != std::string::npos; }));

    vq::use_display_steps(app, vq::DimStep::OneMm, app.settings.cnc_step);
    const std::vector<std::string> whole = cut_sizes_drawn();
    ASSERT_EQ(whole.size(), tenths.size());
    for (const std::string& size : whole) EXPECT_EQ(size.find(','), std::string::npos) << size;
    vq::use_display_steps(app, vq::DimStep::HalfMm, app.settings.cnc_step);
}

// In German the narrow quantity and thickness columns take the short words
// of the printed cut list, which fit them, rather than being cut off.
TEST_F(CutListShown, TheNarrowColumnsTitlesFitInGerman) {
    const vq::LanguageOverride german(vq::Language::German);
    vq::test::HeadlessUi interface_fonts(vq::Theme::Light, vq::test::Fonts::Interface);
    interface_fonts.idle([&] { vq::show_cut_list_view(app); }, 3);
    std::vector<std::string> titles;
    for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
        if (text.text == "Anz." || text.text == "Dicke") {
            titles.push_back(text.text);
            EXPECT_FALSE(text.cut_sideways) << text.text;
        }
        EXPECT_NE(text.text, "Meng");
        EXPECT_NE(text.text, "Stärk");
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Anz.", "Dicke"}));
}

}  // namespace cutlist_view_test
