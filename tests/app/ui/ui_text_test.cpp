#include "app/ui/ui_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <optional>
#include <string>
#include <string_view>

#include "app/ui/drawn_texts.h"
#include "app/ui/headless_ui.h"
#include "app/ui/item_finder.h"

namespace vq {
namespace ui_text_test {

// The most that fit is the last count before the first that does not, found
// from either end of the range.
TEST(MostThatFit, TheLastCountBeforeTheFirstThatDoesNotFit) {
    for (const std::size_t count : {0u, 1u, 2u, 7u, 1000u}) {
        for (std::size_t limit = 0; limit <= count + 1; ++limit) {
            std::size_t asked = 0;
            const std::size_t found = most_that_fit(count, [&](std::size_t k) {
                ++asked;
                return k <= limit;
            });
            EXPECT_EQ(found, std::min(limit, count)) << count << " " << limit;
            EXPECT_LE(asked, 2 + 2 * 11u) << count << " " << limit;
        }
    }
}

// The start kept is the longest that fits with "…" after it, never cut
// inside a character; a name of 30,000 characters is cut as a short one is.
TEST(ShortenedTo, TheLongestStartThatFitsWithItsEllipsis) {
    test::HeadlessUi ui;
    ui.frame([] {
        ImFont* font = ImGui::GetFont();
        const float size = ImGui::GetFontSize();
        const auto width = [&](const std::string& text) {
            return font->CalcTextSizeA(size, FLT_MAX, 0, text.c_str()).x;
        };
        std::string long_name;
        while (long_name.size() < 30'000) long_name += "Colonne éèà ";
        for (const std::string& text :
             {std::string(), std::string("Élément"), std::string("Meuble bas à portes"), long_name}) {
            for (const float room : {0.0f, 20.0f, 60.0f, 300.0f}) {
                const std::string cut = shortened_to(font, size, text, room);
                ASSERT_TRUE(cut.ends_with("…"));
                const std::string kept = cut.substr(0, cut.size() - std::string("…").size());
                ASSERT_TRUE(text.starts_with(kept));
                if (!kept.empty()) {
                    EXPECT_LE(width(cut), room) << text.substr(0, 20) << " " << room;
                }
                if (kept.size() < text.size()) {
                    std::size_t next = kept.size() + 1;
                    while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
                    EXPECT_GT(width(text.substr(0, next) + "…"), room) << text.substr(0, 20) << " " << room;
                }
            }
        }
    });
}

// A text that fits its room is shown whole, without "…"; one that does not
// is shortened as above.
TEST(FittedTo, WholeWhenItFitsElseShortened) {
    test::HeadlessUi ui;
    ui.frame([] {
        const std::string text = "Dieser Schrank";
        const float width = ImGui::CalcTextSize(text.c_str()).x;
        EXPECT_EQ(fitted_to(text, width), text);
        EXPECT_EQ(fitted_to(text, width - 1), shortened_to(ImGui::GetFont(), ImGui::GetFontSize(), text, width - 1));
    });
}

// A combo box's closed face that runs past the arrow ends in "…" within the
// box; a face that fits is drawn whole.
TEST(BeginCombo, AFaceLongerThanItsBoxEndsInAnEllipsisWithinIt) {
    test::HeadlessUi ui(Theme::Light, test::Fonts::Interface);
    const std::string long_face = "Côtés sur toute la hauteur (assemblage en H)";
    for (const std::string& face : {long_face, std::string("Sans fond")}) {
        float arrow = 0;  // where the box's arrow begins
        const auto body = [&] {
            ImGui::SetNextItemWidth(160);
            if (begin_combo("##choix", face)) ImGui::EndCombo();
            arrow = ImGui::GetItemRectMax().x - ImGui::GetFrameHeight();
        };
        const std::optional<DrawnText> drawn = test::first_drawn_holding(ui, body, face.substr(0, 5));
        ASSERT_TRUE(drawn) << face;
        EXPECT_FALSE(drawn->cut_sideways) << face;
        EXPECT_LE(drawn->max.x, arrow) << drawn->text;
        if (face == long_face) {
            EXPECT_TRUE(drawn->text.ends_with("…")) << drawn->text;
        } else {
            EXPECT_EQ(drawn->text, face);
        }
    }
}

// A status longer than its window is wide, such as the path of exported
// rules, is read whole over further lines, in a window that scrolls sideways
// as in one that does not; a short one keeps to its line.
TEST(StatusLine, ALongStatusGoesOnOverFurtherLinesWithinTheWindow) {
    test::HeadlessUi ui;
    const std::string status =
        "Règles exportées : /home/atelier/Documents/Corvalinde/Exports/"
        "Menuiserie Dupont et Fils/Règles de l'atelier du 2 janvier.json";
    const auto letters = test::without_spaces;
    for (const ImGuiWindowFlags flags : {ImGuiWindowFlags_None, ImGuiWindowFlags_HorizontalScrollbar}) {
        const float width = 300;
        float height = 0;
        ui.idle([&] {
            ImGui::BeginChild("fenetre", ImVec2(width, 400), false, flags);
            ImGui::Dummy(ImVec2(600, 1));  // a row wider than the window
            const float top = ImGui::GetCursorPosY();
            status_line(IM_COL32(70, 150, 90, 255), status);
            height = ImGui::GetCursorPosY() - top;
            ImGui::EndChild();
        });
        std::string shown;
        for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
            if (shown.empty() && !text.text.starts_with("Règles")) continue;
            EXPECT_FALSE(text.cut_sideways) << text.text;
            shown += letters(text.text);
        }
        EXPECT_EQ(shown, letters(status)) << "flags " << flags;
        EXPECT_GT(height, 2 * ImGui::GetTextLineHeightWithSpacing());
    }
}

}  // namespace ui_text_test
}  // namespace vq
