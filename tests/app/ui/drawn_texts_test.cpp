// The texts of a frame read back from its draw data: joined into runs with
// their spaces, and told cut or covered only when they are.

#include "app/ui/drawn_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/ui/headless_ui.h"

namespace drawn_texts_test {

using vq::DrawnText;
using vq::test::HeadlessUi;

// The run that starts with `text` (of a text cut short, the glyphs drawn).
const DrawnText* find_text(const std::vector<DrawnText>& texts, const std::string& text) {
    const auto found =
        std::find_if(texts.begin(), texts.end(), [&](const DrawnText& t) { return t.text.starts_with(text); });
    return found == texts.end() ? nullptr : &*found;
}

TEST(DrawnTexts, RunsAreReadWithTheirSpacesAndToldCutOrCoveredOnlyWhenTheyAre) {
    HeadlessUi ui;
    ui.frame([] {
        ImDrawList& painter = *ImGui::GetWindowDrawList();
        const ImU32 ink = IM_COL32(0, 0, 0, 255);
        painter.AddText({20, 20}, ink, "Nord  4 200");
        // A background drawn first, then the text: seen whole.
        painter.AddRectFilled({15, 55}, {200, 80}, IM_COL32(200, 200, 200, 255));
        painter.AddText({20, 60}, ink, "Est 3 400");
        // Its last character under an opaque fill drawn after it.
        const ImVec2 size = ImGui::CalcTextSize("Ouest 3 60");
        painter.AddText({20, 100}, ink, "Ouest 3 600");
        painter.AddRectFilled({20 + size.x + 1, 95}, {200, 120}, IM_COL32(90, 90, 90, 255));
        // A faint wash over a text hides nothing; a fill that only meets its
        // edge neither.
        painter.AddText({20, 140}, ink, "Sud");
        painter.AddRectFilled({10, 135}, {200, 160}, IM_COL32(255, 0, 0, 40));
        const ImVec2 sud = ImGui::CalcTextSize("Sud");
        painter.AddRectFilled({20 + sud.x, 140}, {200, 160}, IM_COL32(0, 0, 255, 255));
        // Another text drawn over one.
        painter.AddText({20, 180}, ink, "Largeur");
        painter.AddText({30, 182}, ink, "Hauteur");
        // Texts past the rectangle they are clipped to, at its side or bottom.
        painter.PushClipRect({20, 220}, {60, 240}, false);
        painter.AddText({20, 222}, ink, "Profondeur");
        painter.AddText({20, 232}, ink, "Pose");
        painter.PopClipRect();
    });
    const std::vector<DrawnText> texts = vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts);

    struct Case {
        const char* text;
        bool cut_sideways, cut_vertically, covered;
    };
    for (const Case c : {Case{"Nord  4 200", false, false, false}, Case{"Est 3 400", false, false, false},
                         Case{"Ouest 3 600", false, false, true}, Case{"Sud", false, false, false},
                         Case{"Largeur", false, false, true}, Case{"Hauteur", false, false, false},
                         Case{"Prof", true, false, false}, Case{"Pose", false, true, false}}) {
        const DrawnText* found = find_text(texts, c.text);
        ASSERT_NE(found, nullptr) << c.text;
        EXPECT_EQ(found->cut_sideways, c.cut_sideways) << c.text;
        EXPECT_EQ(found->cut_vertically, c.cut_vertically) << c.text;
        EXPECT_EQ(found->covered, c.covered) << c.text;
    }
    const DrawnText* nord = find_text(texts, "Nord  4 200");
    EXPECT_EQ(nord->text, "Nord  4 200");
    EXPECT_NEAR(nord->min.x, 20, 2);
    EXPECT_NEAR(nord->max.x, 20 + ImGui::CalcTextSize("Nord  4 200").x, 2);
}

TEST(DrawnTexts, TheReportListsWindowsThenTexts) {
    const std::string report =
        vq::drawn_frame_report({{"Pièce", {10, 20}, {300, 200}}}, {{"Nord 4 200", {1, 2}, {30, 12}, true, false, true}});
    EXPECT_EQ(report, "fenetre\tPièce\t10\t20\t300\t200\ntexte\t1.0\t2.0\t30.0\t12.0\t1\t0\t1\tNord 4 200\n");
}

}  // namespace drawn_texts_test
