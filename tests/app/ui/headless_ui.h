#pragma once
// A toolkit context without a window for the window layer's tests: frames
// are run with a given body, and the mouse and keyboard are played by hand.

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>

#include "app/shell/settings.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/visual_style.h"

namespace vq::test {

// The interface's own fonts, for the tests that measure texts as the program
// draws them; the toolkit's small default font otherwise.
enum class Fonts : bool { Default, Interface };

class HeadlessUi {
public:
    explicit HeadlessUi(Theme theme = Theme::Light, Fonts fonts = Fonts::Default) {
        context_ = ImGui::CreateContext();
        ImGui::SetCurrentContext(context_);
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        io.DisplaySize = ImVec2(1000, 700);
        io.DeltaTime = 1.0f / 60.0f;
        io.KeyMap[ImGuiKey_Enter] = enter_key;
        io.KeyMap[ImGuiKey_Escape] = escape_key;
        io.KeyMap[ImGuiKey_Tab] = tab_key;
        io.KeyMap[ImGuiKey_Backspace] = backspace_key;
        if (fonts == Fonts::Interface) {
            fonts_ = build_interface_fonts(*io.Fonts, system_font_files());
            use_interface_fonts(fonts_);
        } else {
            unsigned char* pixels = nullptr;
            int width = 0, height = 0;
            io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        }
        use_visual_style(theme);
    }
    ~HeadlessUi() { ImGui::DestroyContext(context_); }
    HeadlessUi(const HeadlessUi&) = delete;
    HeadlessUi& operator=(const HeadlessUi&) = delete;

    // One frame whose window (at the origin, no padding) holds `body`.
    void frame(const std::function<void()>& body) {
        ImGui::SetCurrentContext(context_);
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(900, 600));
        ImGui::Begin("essai", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        body();
        ImGui::End();
        ImGui::Render();
        ImGuiIO& io = ImGui::GetIO();
        for (bool& key : io.KeysDown) key = false;
    }
    void idle(const std::function<void()>& body, int frames = 2) {
        for (int i = 0; i < frames; ++i) frame(body);
    }

    void move_mouse(ImVec2 position) { ImGui::GetIO().MousePos = position; }
    void mouse_button(bool down) { ImGui::GetIO().MouseDown[0] = down; }
    // Press, then release without moving: two frames.
    void click(ImVec2 position, const std::function<void()>& body) {
        move_mouse(position);
        frame(body);
        mouse_button(true);
        frame(body);
        mouse_button(false);
        frame(body);
    }
    // Press where the pointer rests, then one frame for each point of `path`
    // but the last, which comes with the release in one frame, as a loaded
    // machine delivers them; then two frames more.
    void drag_released_with_last_step(std::initializer_list<ImVec2> path, const std::function<void()>& body) {
        mouse_button(true);
        frame(body);
        for (const ImVec2& point : path) {
            move_mouse(point);
            if (&point == std::prev(path.end())) mouse_button(false);
            frame(body);
        }
        idle(body);
    }
    void type(const std::string& text, const std::function<void()>& body) {
        ImGui::GetIO().AddInputCharactersUTF8(text.c_str());
        frame(body);
    }
    void press(int key, const std::function<void()>& body) {
        ImGui::GetIO().KeysDown[key] = true;
        frame(body);
    }

    static constexpr int enter_key = 1, escape_key = 2, tab_key = 3, backspace_key = 4;

private:
    ImGuiContext* context_ = nullptr;
    InterfaceFonts fonts_;
};

// A one-line text field in a window of its own below the frame's window, for
// a test of keys typed into a field while the pointer rests elsewhere: with
// `take_keys` it takes the keyboard, as a click into it would. Called inside
// a frame's body.
inline void text_field_below(std::string& text, bool take_keys) {
    ImGui::SetNextWindowPos(ImVec2(0, 620));
    ImGui::SetNextWindowSize(ImVec2(300, 60));
    ImGui::Begin("champ", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    if (take_keys) ImGui::SetKeyboardFocusHere();
    char buffer[64] = {};
    text.copy(buffer, sizeof buffer - 1);
    if (ImGui::InputText("##champ", buffer, sizeof buffer)) text = buffer;
    ImGui::End();
}

// `panel` drawn in a window of that width and height at the top left, as the
// side panel holds it; how far the window could then be scrolled sideways
// (0 when everything fits). Called inside a frame's body.
inline float panel_scrolled_sideways(float width, float height, const std::function<void()>& panel) {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(width, height));
    ImGui::Begin("##proprietes_essai", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_HorizontalScrollbar);
    panel();
    const float scroll = ImGui::GetScrollMaxX();
    ImGui::End();
    return scroll;
}

// The vertices of the last frame drawn in this packed colour: a window test's
// way to tell whether something was painted in a given colour.
inline std::size_t vertices_of_colour(std::uint32_t colour) {
    std::size_t count = 0;
    const ImDrawData* data = ImGui::GetDrawData();
    for (int list = 0; data && list < data->CmdListsCount; ++list) {
        for (const ImDrawVert& vertex : data->CmdLists[list]->VtxBuffer) count += vertex.col == colour ? 1 : 0;
    }
    return count;
}

// The colour of the last frame's first vertex within the box from `min` to
// `max` (a drawn text's box: its glyphs' colour); 0 when none lies there.
inline std::uint32_t colour_within(ImVec2 min, ImVec2 max) {
    const ImDrawData* data = ImGui::GetDrawData();
    for (int list = 0; data && list < data->CmdListsCount; ++list) {
        for (const ImDrawVert& vertex : data->CmdLists[list]->VtxBuffer) {
            if (vertex.pos.x >= min.x && vertex.pos.x <= max.x && vertex.pos.y >= min.y && vertex.pos.y <= max.y)
                return vertex.col;
        }
    }
    return 0;
}

// Whether the last frame drew the glyph `c` of `font` somewhere: a test's way
// to tell which face a text was drawn in.
inline bool drew_glyph_of(const ImFont& font, ImWchar c) {
    const ImFontGlyph* glyph = font.FindGlyphNoFallback(c);
    const ImDrawData* data = ImGui::GetDrawData();
    for (int list = 0; glyph && data && list < data->CmdListsCount; ++list) {
        for (const ImDrawVert& vertex : data->CmdLists[list]->VtxBuffer) {
            if (vertex.uv.x == glyph->U0 && vertex.uv.y == glyph->V0) return true;
        }
    }
    return false;
}

// The top and bottom of the vertices of the last frame drawn in this packed
// colour; the top is above the bottom only when there is such a vertex.
inline std::pair<float, float> vertical_extent(std::uint32_t colour) {
    float top = FLT_MAX, bottom = -FLT_MAX;
    const ImDrawData* data = ImGui::GetDrawData();
    for (int list = 0; data && list < data->CmdListsCount; ++list) {
        for (const ImDrawVert& vertex : data->CmdLists[list]->VtxBuffer) {
            if (vertex.col != colour) continue;
            top = std::min(top, vertex.pos.y);
            bottom = std::max(bottom, vertex.pos.y);
        }
    }
    return {top, bottom};
}

// Whether a window's rectangle lies wholly on a screen of that size, with its
// corners named when it does not.
inline ::testing::AssertionResult within_screen(const ImRect& shown, ImVec2 screen) {
    if (shown.Min.x >= 0 && shown.Min.y >= 0 && shown.Max.x <= screen.x && shown.Max.y <= screen.y) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "window from (" << shown.Min.x << ", " << shown.Min.y << ") to ("
                                         << shown.Max.x << ", " << shown.Max.y << ") on a screen of " << screen.x
                                         << " x " << screen.y;
}

}  // namespace vq::test
