// Rows that keep what fits and offer the rest behind "»": the count of
// pieces a width holds, and the central area's tab row in narrow areas.

#include "app/ui/overflow_row.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/state/app.h"
#include "app/ui/central_area.h"
#include "app/ui/headless_ui.h"
#include "app/ui/view3d_toolbars.h"
#include "format/language.h"

namespace vq {
namespace overflow_row_test {

std::vector<RowPiece> pieces_of(std::initializer_list<std::pair<float, bool>> widths) {
    std::vector<RowPiece> pieces;
    for (const auto& [width, joins] : widths) pieces.push_back({width, [] {}, joins});
    return pieces;
}

TEST(OverflowRow, KeepsTheGroupsThatFitWithRoomForTheMenu) {
    // 10 wide pieces 2 apart; the "»" button is 6 wide.
    const std::vector<RowPiece> plain = pieces_of({{10, false}, {10, false}, {10, false}});
    const std::vector<RowPiece> joined = pieces_of({{10, false}, {5, true}, {10, false}, {10, false}});
    const struct {
        const std::vector<RowPiece>* pieces;
        float available;
        std::size_t shown;
    } cases[] = {
        {&plain, 34, 3},   // exactly all: no menu needed
        {&plain, 33.9f, 2},  // 10 + 2 + 10, then 2 + 6 for the menu
        {&plain, 29.9f, 1},
        {&plain, 17.9f, 0},  // not even the first: the menu alone
        {&joined, 41, 4},
        {&joined, 40, 3},
        {&joined, 36.9f, 1},  // the caption (5) does not stay without its button
        {&joined, 30, 1},
        {&joined, 38, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pieces_on_row(*c.pieces, 2, c.available, 6), c.shown) << c.available;
    }
}

// The tab row drawn in an area `width` wide.
struct NarrowRow {
    App app;
    float width = 0;
    ImRect area;
    ImRect more;  // the last item of the row
    void operator()() {
        ImGui::BeginChild("zone", ImVec2(width, 200));
        view_chooser(app);
        more = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        area = ImGui::GetCurrentWindow()->WorkRect;
        ImGui::EndChild();
    }
};

TEST(OverflowRow, NoTabIsCutAndEveryViewCanBeChosen) {
    for (const Language language : {Language::French, Language::English, Language::German}) {
        LanguageOverride chosen{language};
        test::HeadlessUi ui;
        NarrowRow row;
        const auto body = [&] { row(); };
        for (row.width = 140; row.width < 900; row.width += 23) {
            ui.frame(body);
            EXPECT_LE(row.more.Max.x, row.area.Max.x + 0.5f) << row.width;
        }
    }
    LanguageOverride french{Language::French};
    test::HeadlessUi ui;
    NarrowRow row;
    row.width = 420;
    const auto body = [&] { row(); };
    ui.idle(body);
    // The last views are behind the menu: each is chosen from it.
    for (const CentralTab wanted : {CentralTab::Documents, CentralTab::Nesting}) {
        ui.click(row.more.GetCenter(), body);
        ui.idle(body);  // the menu takes its size
        ASSERT_TRUE(ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId));
        const ImRect menu = GImGui->OpenPopupStack.back().Window->Rect();
        for (float y = menu.Max.y - 4; y > menu.Min.y && row.app.central_tab != wanted; y -= 4) {
            if (!ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId)) {
                ui.click(row.more.GetCenter(), body);
                ui.idle(body);
            }
            ui.click(ImVec2(menu.Min.x + 20, y), body);
        }
        EXPECT_EQ(row.app.central_tab, wanted);
        EXPECT_FALSE(ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId));
    }
}

TEST(OverflowRow, ViewToolbarsStayWithinTheirWidth) {
    LanguageOverride german{Language::German};
    test::HeadlessUi ui;
    App app;
    float opacity = 1;
    bool fronts = true, dimensions = false, reframe = false, no_snap = false, isolate = false;
    for (float width = 200; width < 900; width += 53) {
        for (const bool three_d : {true, false}) {
            ImRect last, area;
            ui.frame([&] {
                ImGui::BeginChild("zone", ImVec2(width, 200));
                if (three_d) {
                    view3d_toolbar(app);
                } else {
                    view2d_toolbar({opacity, fronts, dimensions, reframe, no_snap, isolate, 1});
                }
                last = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
                area = ImGui::GetCurrentWindow()->WorkRect;
                ImGui::EndChild();
            });
            EXPECT_LE(last.Max.x, area.Max.x + 0.5f) << width << (three_d ? " 3-D" : " 2-D");
        }
    }
}

}  // namespace overflow_row_test
}  // namespace vq
