#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/user_guide.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/headless_ui.h"
#include "app/ui/item_finder.h"
#include "app/ui/user_guide_window.h"
#include "format/language.h"

namespace user_guide_window_test {

using vq::GuideState;

GuideState three_chapters() {
    GuideState guide;
    guide.chapters = {{"1. Un", {"- point", "texte"}}, {"2. Deux", {"> note"}}, {"3. Trois", {"1. étape"}}};
    return guide;
}

// The rectangle of the last item the body drew.
struct LastItem {
    ImVec2 centre{};
    std::string label;
};

TEST(UserGuideWindow, PreviousAndNextButtonsMoveThroughTheChaptersToTheirTop) {
    const vq::LanguageOverride french(vq::Language::French);
    vq::test::HeadlessUi ui;
    GuideState guide = three_chapters();
    LastItem next;
    const auto body = [&] {
        vq::guide_chapter_nav(guide);
        const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
        next.centre = ImVec2((min.x + max.x) / 2, (min.y + max.y) / 2);
    };
    ui.idle(body);
    ui.click(next.centre, body);
    EXPECT_EQ(guide.current, 1u);
    EXPECT_TRUE(guide.scroll_to_top);

    // On the last chapter the only button is the previous one.
    guide.current = 2;
    guide.scroll_to_top = false;
    ui.idle(body);
    ui.click(next.centre, body);
    EXPECT_EQ(guide.current, 1u);
    EXPECT_TRUE(guide.scroll_to_top);

    // A single chapter shows neither button.
    GuideState single;
    single.chapters = {{"1. Seul", {}}};
    ImGuiID drawn = 0;
    ui.frame([&] {
        const ImGuiID before = ImGui::GetItemID();
        vq::guide_chapter_nav(single);
        drawn = ImGui::GetItemID() == before ? 0 : ImGui::GetItemID();
    });
    EXPECT_EQ(drawn, 0u);
}

TEST(UserGuideWindow, TheListShowsOnlyMatchingChaptersAndAClickChoosesOne) {
    const vq::LanguageOverride french(vq::Language::French);
    vq::test::HeadlessUi ui;
    GuideState guide = three_chapters();
    guide.search = "ÉTAPE";
    std::optional<std::size_t> clicked;
    ImVec2 first{};
    const auto body = [&] {
        const ImVec2 top = ImGui::GetCursorScreenPos();
        first = ImVec2(top.x + 20, top.y + ImGui::GetTextLineHeight() / 2);
        if (auto chosen = vq::guide_chapter_list(guide)) clicked = chosen;
    };
    ui.idle(body);
    ui.click(first, body);
    ASSERT_TRUE(clicked.has_value());
    EXPECT_EQ(*clicked, 2u);  // the only chapter holding the word

    guide.search = "introuvable";
    // Nothing listed: the line saying so is all the list draws.
    float advanced = 0;
    ui.frame([&] {
        const float before = ImGui::GetCursorPosY();
        EXPECT_FALSE(vq::guide_chapter_list(guide).has_value());
        advanced = ImGui::GetCursorPosY() - before;
    });
    EXPECT_GT(advanced, 0.0f);
    EXPECT_TRUE(vq::guide_filtered_chapters(guide).empty());
}

TEST(UserGuideWindow, TheWholeBodyDrawsEveryKindOfLineAndAnEmptyAreaOutOfRange) {
    vq::test::HeadlessUi ui;
    GuideState guide = vq::user_guide_text(vq::Language::French);
    guide.search = "meuble";
    for (std::size_t chapter = 0; chapter < guide.chapters.size(); ++chapter) {
        guide.current = chapter;
        ui.frame([&] { vq::guide_window_body(guide); });
    }
    guide.current = guide.chapters.size();  // set from outside: nothing shown, nothing broken
    ui.frame([&] { vq::guide_window_body(guide); });
    EXPECT_EQ(guide.current, guide.chapters.size());
    EXPECT_FLOAT_EQ(vq::guide_bullet_indent(3), 36.0f);
    EXPECT_FLOAT_EQ(vq::guide_bullet_indent(1), 12.0f);
}

// In the side panel at its first width (250 points), the chapter titles that
// run longest in Spanish and Portuguese ("4. Primeros pasos: su primer
// mueble en 10 minutos") go on over a second line instead of being cut at
// the panel's edge, and a click on that second line opens the chapter.
TEST(UserGuideWindow, LongChapterTitlesWrapInTheSidePanelAndTheirSecondLineOpensThem) {
    vq::test::HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
    for (const vq::Language language : {vq::Language::Spanish, vq::Language::Portuguese}) {
        SCOPED_TRACE(static_cast<int>(language));
        const vq::LanguageOverride shown(language);
        GuideState guide = vq::user_guide_text(language);
        std::optional<std::size_t> clicked;
        const auto body = [&] {
            ImGui::BeginChild("guide_chapters", ImVec2(250, 580), true);
            if (auto chosen = vq::guide_chapter_list(guide)) clicked = chosen;
            ImGui::EndChild();
        };
        ui.idle(body);
        const std::vector<vq::DrawnText> texts = vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts);
        std::string read;
        for (const vq::DrawnText& text : texts) {
            EXPECT_FALSE(text.cut_sideways) << text.text;
            EXPECT_LE(text.max.x, 250) << text.text;
            read += text.text + " ";
        }
        // Each title whole, its lines one after another; a wrapped one's
        // second line is where the click goes.
        std::optional<std::size_t> wrapped;
        ImVec2 second_line{};
        for (std::size_t i = 0; i < guide.chapters.size(); ++i) {
            const std::string& title = guide.chapters[i].title;
            EXPECT_NE(read.find(title), std::string::npos) << title;
            for (std::size_t t = 0; t + 1 < texts.size() && !wrapped; ++t) {
                if (texts[t].text != title && title.starts_with(texts[t].text + " ") &&
                    title.ends_with(texts[t + 1].text)) {
                    wrapped = i;
                    second_line = ImVec2(texts[t + 1].min.x + 4, (texts[t + 1].min.y + texts[t + 1].max.y) / 2);
                }
            }
        }
        ASSERT_TRUE(wrapped) << "a title over two lines";
        ui.click(second_line, body);
        ASSERT_TRUE(clicked);
        EXPECT_EQ(*clicked, *wrapped);
    }
}

// In a main window smaller than the guide's first size (960 × 600, the
// smallest it allows) the guide stays inside it, its title bar and close
// control in sight, and keeps its first size where there is room for it.
TEST(UserGuideWindow, AFoundWordIsBackedInTranslucentYellow) {
    vq::test::HeadlessUi ui;
    std::vector<ImU32> colours;
    ui.frame([&] {
        ImDrawList* draw = ImGui::GetWindowDrawList();
        const int before = draw->VtxBuffer.Size;
        vq::guide_rich_text("Ouvrez le menu Fichier", "Fichier", 400);
        for (int i = before; i < draw->VtxBuffer.Size; ++i) colours.push_back(draw->VtxBuffer[i].col);
    });
    // The premultiplied (110, 91, 0, 110) is (255, 211, 0) at 110 straight;
    // taken as straight it would be a dim brown.
    EXPECT_GT(std::ranges::count(colours, IM_COL32(255, 211, 0, 110)), 0);
    EXPECT_EQ(std::ranges::count(colours, IM_COL32(110, 91, 0, 110)), 0);
}

TEST(UserGuideWindow, StaysInsideTheMainWindowAtItsSmallestSize) {
    const vq::LanguageOverride french(vq::Language::French);
    for (const ImVec2 screen : {ImVec2(960, 600), ImVec2(1500, 900)}) {
        vq::test::HeadlessUi ui;
        ImGui::GetIO().DisplaySize = screen;
        GuideState guide = three_chapters();
        bool open = true;
        ImRect shown;
        ui.idle([&] {
            vq::show_user_guide_window(guide, open);
            if (const ImGuiWindow* window = ImGui::FindWindowByName("###guide")) shown = window->Rect();
        }, 3);
        SCOPED_TRACE(screen.x);
        EXPECT_TRUE(vq::test::within_screen(shown, screen));
        if (screen.x > 1000) {
            EXPECT_EQ(shown.GetWidth(), 980);
            EXPECT_EQ(shown.GetHeight(), 640);
        }
    }
}

// The edge between the chapters and the chapter dragged far to the right,
// then the window made narrow: the chapter keeps some room and the edge stays
// inside the window, where a drag brings it back. (Last of the file: the
// pane keeps the width it is left at for the rest of the run.)
TEST(UserGuideWindow, TheChapterPanesEdgeStaysInsideTheWindow) {
    vq::test::HeadlessUi ui;
    GuideState guide = vq::user_guide_text(vq::Language::French);
    float width = 600;
    const auto body = [&] {
        ImGui::BeginChild("##fenetre_guide", ImVec2(width, 500));
        vq::guide_window_body(guide);
        ImGui::EndChild();
    };
    const auto pane_width = [](const char* part) {
        const ImGuiWindow* pane = vq::test::drawn_window_holding(part);
        return pane != nullptr ? pane->Size.x : 0.0f;
    };
    const auto drag = [&](ImVec2 from, float by) {
        ui.move_mouse(from);
        ui.frame(body);
        ui.mouse_button(true);
        ui.frame(body);
        for (int step = 1; step <= 10; ++step) {
            ui.move_mouse(ImVec2(from.x + by * static_cast<float>(step) / 10, from.y));
            ui.frame(body);
        }
        ui.mouse_button(false);
        ui.idle(body, 2);
    };
    ui.idle(body, 2);
    const ImGuiWindow* chapters = vq::test::drawn_window_holding("guide_chapters");
    ASSERT_NE(chapters, nullptr);
    const float y = chapters->Pos.y + 100;
    drag(ImVec2(chapters->Pos.x + chapters->Size.x + 3, y), 800);
    EXPECT_LE(pane_width("guide_chapters"), 600 - 6 - 96);
    EXPECT_GE(pane_width("guide_content"), 96);
    width = 300;
    ui.idle(body, 2);
    EXPECT_LE(pane_width("guide_chapters"), 300 - 6 - 96);
    EXPECT_GE(pane_width("guide_content"), 96);
    // The edge, still in sight, dragged back.
    const float before = pane_width("guide_chapters");
    drag(ImVec2(chapters->Pos.x + before + 3, y), -60);
    EXPECT_NEAR(pane_width("guide_chapters"), before - 60, 1);
}

}  // namespace user_guide_window_test
