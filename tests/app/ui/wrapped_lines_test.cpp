// A text wrapped once into lines and drawn line by line, against the
// toolkit's own wrapped text.

#include "app/ui/wrapped_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "app/ui/headless_ui.h"

namespace wrapped_lines_test {

// The glyph quads a draw list holds, in order.
std::vector<ImDrawVert> vertices(const ImDrawList& list) { return {list.VtxBuffer.begin(), list.VtxBuffer.end()}; }

ImDrawList scratch_list() {
    ImDrawList list(ImGui::GetDrawListSharedData());
    list._ResetForNewFrame();
    list.PushClipRect(ImVec2(-1e6f, -1e6f), ImVec2(1e6f, 1e6f));
    list.PushTextureID(ImGui::GetIO().Fonts->TexID);
    return list;
}

// Every glyph at the place, with the texture corner and colour, that the
// toolkit's wrapped text gives it, in the body font of a fractional size:
// wraps between words, after punctuation, inside a word too long for a
// line, line breaks inside a wrapped stretch, blanks at a wrap, a width
// narrower than one letter, accents and signs.
TEST(WrappedLines, EveryGlyphWhereTheToolkitWrapsIt) {
    vq::test::HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
    const struct {
        std::string text;
        float width;
    } cases[] = {
        {"✔ Meuble ajouté : Bas 600", 420},
        {"✔ " + std::string(60, 'x') + " fin", 120},
        {"✖ Sauvegarde impossible : le disque est plein, libérez de la place puis réessayez ; rien n'est perdu.", 160},
        {"⚠ Première ligne\ndeuxième ligne assez longue pour passer à la ligne\n\ntroisième", 140},
        {"un    deux     trois      quatre       cinq", 50},
        {"mot,mot.mot;mot!mot?mot\"mot", 30},
        {"é", 1},
        {"fin de ligne\r\navec retour", 420},
        {"trailing\n", 420},
    };
    for (const auto& [text, width] : cases) {
        SCOPED_TRACE(text);
        ui.frame([&] {
            const ImFont& font = *ImGui::GetFont();
            const float size = ImGui::GetFontSize();
            ASSERT_NE(size, static_cast<float>(static_cast<int>(size))) << "the body size is meant to be fractional";
            const ImVec2 at(12.3f, 40.6f);
            const ImU32 colour = IM_COL32(20, 30, 40, 200);
            ImDrawList reference = scratch_list();
            font.RenderText(&reference, size, at, colour, reference._CmdHeader.ClipRect, text.data(),
                            text.data() + text.size(), width, false);
            ImDrawList drawn = scratch_list();
            vq::draw_wrapped_lines(drawn, font, size, at, colour, text, vq::wrap_lines(font, size, text, width));
            const std::vector<ImDrawVert> expected = vertices(reference);
            const std::vector<ImDrawVert> got = vertices(drawn);
            ASSERT_FALSE(expected.empty());
            ASSERT_EQ(got.size(), expected.size());
            for (std::size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i].pos.x, expected[i].pos.x) << i;
                EXPECT_EQ(got[i].pos.y, expected[i].pos.y) << i;
                EXPECT_EQ(got[i].uv.x, expected[i].uv.x) << i;
                EXPECT_EQ(got[i].uv.y, expected[i].uv.y) << i;
                EXPECT_EQ(got[i].col, expected[i].col) << i;
            }
        });
    }
}

// Of a text of a megabyte, only the lines within the clip rectangle make
// vertices.
TEST(WrappedLines, OnlyTheLinesInTheClipAreDrawn) {
    vq::test::HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
    ui.frame([&] {
        const ImFont& font = *ImGui::GetFont();
        const float size = ImGui::GetFontSize();
        std::string text;
        for (int i = 0; text.size() < (1u << 20); ++i) text += "mot" + std::to_string(i) + " ";
        const std::vector<vq::WrappedLine> lines = vq::wrap_lines(font, size, text, 420);
        ASSERT_GT(lines.size(), 10000u);
        ImDrawList drawn(ImGui::GetDrawListSharedData());
        drawn._ResetForNewFrame();
        drawn.PushClipRect(ImVec2(0, 0), ImVec2(1000, 700));
        drawn.PushTextureID(ImGui::GetIO().Fonts->TexID);
        // The text starts far above the clip: its lines 1000 and on meet it.
        vq::draw_wrapped_lines(drawn, font, size, ImVec2(10, -1000 * size), IM_COL32_WHITE, text, lines);
        EXPECT_GT(drawn.VtxBuffer.Size, 0);
        EXPECT_LT(drawn.VtxBuffer.Size, 4 * 60 * static_cast<int>(700 / size + 4));
    });
}

}  // namespace wrapped_lines_test
