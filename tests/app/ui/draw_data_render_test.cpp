// Frames drawn by the toolkit's OpenGL back end alone and through the
// program's rewrite of their draw data (opaque rectangles cleared, covered
// pixels skipped, plain fills drawn without texture) must come out the same,
// pixel for pixel, on Mesa's software rasteriser through a context without a
// window.

#include <gtest/gtest.h>

#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/state/app.h"
#include "app/ui/draw_data_render.h"
#include "app/ui/font_texture.h"
#include "app/ui/frame_settling.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/interface_frame.h"
#include "app/ui/visual_style.h"
#include "platform/clock.h"
#include "app/ui/software_gl.h"
#include "app/ui/headless_ui.h"

namespace vq {
namespace draw_data_render_test {

// A toolkit context of its own drawing into an offscreen RGBA8 framebuffer.
class GlFrames {
public:
    GlFrames(int width, int height, Theme theme, bool interface_fonts) : width_(width), height_(height) {
        previous_ = ImGui::GetCurrentContext();
        context_ = ImGui::CreateContext();
        ImGui::SetCurrentContext(context_);
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
        io.DeltaTime = 1.0f / 60.0f;
        if (interface_fonts) {
            fonts_ = build_interface_fonts(*io.Fonts, system_font_files());
            use_interface_fonts(fonts_);
        }
        use_visual_style(theme);
        // The program's renderer objects, the plain-fill program among them.
        ImGui_ImplOpenGL3_Init("#version 450");
        make_renderer_objects();
        make_plain_fill_program("#version 450");
        glCreateRenderbuffers(1, &colour_);
        glNamedRenderbufferStorage(colour_, GL_RGBA8, width, height);
        glCreateFramebuffers(1, &framebuffer_);
        glNamedFramebufferRenderbuffer(framebuffer_, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glCreateRenderbuffers(1, &shown_colour_);
        glNamedRenderbufferStorage(shown_colour_, GL_RGBA8, width, height);
        glCreateFramebuffers(1, &shown_);
        glNamedFramebufferRenderbuffer(shown_, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, shown_colour_);
    }
    ~GlFrames() {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &colour_);
        glDeleteFramebuffers(1, &shown_);
        glDeleteRenderbuffers(1, &shown_colour_);
        release_plain_fill_program();
        release_font_texture();
        ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext(context_);
        ImGui::SetCurrentContext(previous_);
    }
    GlFrames(const GlFrames&) = delete;
    GlFrames& operator=(const GlFrames&) = delete;

    void build(const std::function<void()>& body) {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui::NewFrame();
        body();
        ImGui::Render();
    }

    // The last frame drawn over the window fill, by the back end alone or
    // rewritten first; its pixels.
    std::vector<std::uint8_t> draw(bool rewritten) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glViewport(0, 0, width_, height_);
        clear_to_panel_fill();
        if (rewritten) {
            render_draw_data(*ImGui::GetDrawData());
        } else {
            ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        }
        return read_pixels();
    }

    // The last frame drawn as the window shows it, over a framebuffer kept
    // between frames: only where `changes` finds it changed. Its pixels.
    std::vector<std::uint8_t> show(FrameChanges& changes, PixelRect& changed) {
        glBindFramebuffer(GL_FRAMEBUFFER, shown_);
        glViewport(0, 0, width_, height_);
        changed = changes.changed_pixels(*ImGui::GetDrawData());
        if (changed == PixelRect{0, 0, width_, height_}) {
            draw_window_frame(*ImGui::GetDrawData());
        } else if (!changed.empty()) {
            draw_window_frame(*ImGui::GetDrawData(), &changed);
        }
        return read_pixels();
    }

private:
    std::vector<std::uint8_t> read_pixels() {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return pixels;
    }

    int width_;
    int height_;
    ImGuiContext* previous_ = nullptr;
    ImGuiContext* context_ = nullptr;
    InterfaceFonts fonts_;
    GLuint colour_ = 0;
    GLuint framebuffer_ = 0;
    GLuint shown_colour_ = 0;
    GLuint shown_ = 0;
};

int differing_pixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int differing = 0;
    for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || a[i + 3] != b[i + 3]) ++differing;
    }
    return differing;
}

// The triangles drawn for nothing: those whose bounds, a pixel wider on
// each side, miss their command's clip rectangle.
int triangles_off_their_clip(const ImDrawData& data) {
    int off = 0;
    for (int l = 0; l < data.CmdListsCount; ++l) {
        const ImDrawList& list = *data.CmdLists[l];
        for (const ImDrawCmd& command : list.CmdBuffer) {
            if (command.UserCallback != nullptr) continue;
            const ImVec4& clip = command.ClipRect;
            for (unsigned i = 0; i + 2 < command.ElemCount; i += 3) {
                ImVec2 low(FLT_MAX, FLT_MAX), high(-FLT_MAX, -FLT_MAX);
                for (unsigned k = 0; k < 3; ++k) {
                    const ImVec2 corner = list.VtxBuffer[list.IdxBuffer[command.IdxOffset + i + k] + command.VtxOffset].pos;
                    low = ImMin(low, corner);
                    high = ImMax(high, corner);
                }
                if (high.x < clip.x - 1 || low.x > clip.z + 1 || high.y < clip.y - 1 || low.y > clip.w + 1) ++off;
            }
        }
    }
    return off;
}

struct Rewrite {
    int clears = 0;
    double cleared_area = 0;
    int off_clip_before = 0;  // triangles drawn for nothing, as built
    int off_clip_after = 0;   // and as rewritten
    int program_changes = 0;  // to the plain-fill program and back
};

// The last frame rewritten as it is drawn: its clear commands, its
// triangles drawn for nothing before and after, and its changes of program
// for plain fills.
Rewrite rewrite_of_frame() {
    Rewrite rewrite;
    ImDrawData& data = *ImGui::GetDrawData();
    const ImGuiIO& io = ImGui::GetIO();
    rewrite.off_clip_before = triangles_off_their_clip(data);
    clear_opaque_rectangles(data, io.Fonts->TexID, io.Fonts->TexUvWhitePixel);
    rewrite.off_clip_after = triangles_off_their_clip(data);
    for (int l = 0; l < data.CmdListsCount; ++l) {
        for (const ImDrawCmd& command : data.CmdLists[l]->CmdBuffer) {
            if (command.UserCallback == nullptr) continue;
            ++rewrite.clears;
            rewrite.cleared_area += (command.ClipRect.z - command.ClipRect.x) * (command.ClipRect.w - command.ClipRect.y);
        }
    }
    draw_plain_fills_without_texture(data, io.Fonts->TexID, io.Fonts->TexUvWhitePixel);
    for (int l = 0; l < data.CmdListsCount; ++l) {
        for (const ImDrawCmd& command : data.CmdLists[l]->CmdBuffer) {
            if (command.UserCallback != nullptr) ++rewrite.program_changes;
        }
    }
    rewrite.program_changes -= rewrite.clears;
    return rewrite;
}

// Translucent and opaque fills overlapping over three command lists: opaque
// rectangles on whole pixels (cleared), others on half pixels, too small, or
// translucent (left to the back end), a command wholly under a later clear
// and one partly under it, text and a rounded fill drawn both ways.
TEST(DrawDataRender, OverlappingFillsComeOutAsTheBackEndDrawsThem) {
    ASSERT_NE(test::software_gl_context(), nullptr);
    GlFrames frames(320, 200, Theme::Light, false);
    const ImU32 opaque_red = IM_COL32(200, 30, 30, 255);
    const ImU32 opaque_blue = IM_COL32(30, 60, 200, 255);
    const ImU32 see_through = IM_COL32(20, 180, 40, 120);
    frames.build([&] {
        ImDrawList& back = *ImGui::GetBackgroundDrawList();
        back.AddRectFilledMultiColor(ImVec2(0, 0), ImVec2(320, 200), IM_COL32(255, 255, 0, 255),
                                     IM_COL32(0, 255, 255, 255), IM_COL32(255, 0, 255, 255), IM_COL32(90, 90, 90, 255));
        back.AddRectFilled(ImVec2(10, 10), ImVec2(150, 120), opaque_red);            // cleared
        back.AddRectFilled(ImVec2(40, 30), ImVec2(260, 90), see_through);
        back.AddText(ImVec2(20, 100), IM_COL32(0, 0, 0, 255), "Mesure 600 x 720");
        back.AddRectFilled(ImVec2(100.5f, 60), ImVec2(200.5f, 150), opaque_blue);      // half pixels
        back.AddRectFilled(ImVec2(5, 150), ImVec2(15, 160), opaque_blue);              // too small
        add_rounded_fill(back, ImVec2(160.5f, 20), ImVec2(300, 140), IM_COL32(240, 240, 236, 255), 12);
        back.AddRectFilled(ImVec2(170, 30), ImVec2(290, 130), see_through, 6);
        ImDrawList& front = *ImGui::GetForegroundDrawList();
        front.AddRectFilled(ImVec2(0, 110), ImVec2(320, 200), IM_COL32(250, 250, 250, 255));  // cleared
        front.AddRectFilled(ImVec2(30, 120), ImVec2(120, 190), see_through);
        front.AddText(ImVec2(40, 150), IM_COL32(0, 0, 0, 255), "Caisson bas");
        front.AddRectFilled(ImVec2(250, 150), ImVec2(310, 195), opaque_blue);           // cleared
    });
    const std::vector<std::uint8_t> alone = frames.draw(false);
    const std::uint64_t built = draw_data_fingerprint(*ImGui::GetDrawData());
    const std::vector<std::uint8_t> rewritten = frames.draw(true);
    EXPECT_EQ(differing_pixels(alone, rewritten), 0);
    // What reads the frame after it is drawn finds it as built.
    EXPECT_EQ(draw_data_fingerprint(*ImGui::GetDrawData()), built);
    // Three rectangles and the rounded fill's middle; not the half-pixel,
    // small, or translucent fills.
    const Rewrite rewrite = rewrite_of_frame();
    EXPECT_EQ(rewrite.clears, 4);
    // The gradient under it all is a plain fill: drawn without the atlas,
    // the same pixels.
    EXPECT_GE(rewrite.program_changes, 2);
    // What is cut around the clears sets up only its own triangles.
    EXPECT_LE(rewrite.off_clip_after, rewrite.off_clip_before);
    // The background's shading stops above the opaque band cleared over it
    // later: its pieces are those drawing its first corner.
    const ImDrawList& back = *ImGui::GetDrawData()->CmdLists[0];
    int background_pieces = 0;
    for (const ImDrawCmd& command : back.CmdBuffer) {
        if (command.UserCallback != nullptr) continue;
        const auto first = back.IdxBuffer.begin() + command.IdxOffset;
        if (std::find(first, first + command.ElemCount, ImDrawIdx{0}) == first + command.ElemCount) continue;
        ++background_pieces;
        EXPECT_LE(command.ClipRect.w, 110);
    }
    EXPECT_GT(background_pieces, 0);
}

TEST(DrawDataRender, RoundedFillInPartsMatchesTheToolkitsRoundedFill) {
    ASSERT_NE(test::software_gl_context(), nullptr);
    GlFrames frames(160, 120, Theme::Light, false);
    struct Case {
        ImVec2 min, max;
        ImU32 colour;
        float rounding;
    };
    const Case cases[] = {
        {{10, 10}, {150, 110}, IM_COL32(236, 240, 240, 255), 14},
        {{12.5f, 7.25f}, {141.5f, 99.75f}, IM_COL32(30, 30, 40, 255), 10},
        {{20, 20}, {130, 100}, IM_COL32(235, 150, 30, 46), 10},
        {{30, 30}, {60, 50}, IM_COL32(0, 90, 200, 255), 0},
        {{30, 30}, {50, 40}, IM_COL32(0, 90, 200, 255), 14},
    };
    for (const Case& c : cases) {
        const auto frame = [&](bool in_parts) {
            frames.build([&] {
                ImDrawList& draw = *ImGui::GetBackgroundDrawList();
                draw.AddRectFilledMultiColor(ImVec2(0, 0), ImVec2(160, 120), IM_COL32(255, 0, 0, 255),
                                             IM_COL32(0, 255, 0, 255), IM_COL32(0, 0, 255, 255),
                                             IM_COL32(255, 255, 255, 255));
                if (in_parts) {
                    add_rounded_fill(draw, c.min, c.max, c.colour, c.rounding);
                } else {
                    draw.AddRectFilled(c.min, c.max, c.colour, c.rounding);
                }
            });
            return frames.draw(true);
        };
        EXPECT_EQ(differing_pixels(frame(false), frame(true)), 0) << c.min.x << "," << c.min.y << " rounding " << c.rounding;
    }
}

// Each band of a rounded fill drawn in parts holds only the triangles that
// may touch it (bounds a pixel wider meeting its clip rectangle): the
// rounded fill's others would be set up for no pixel. Its pixels stay the
// toolkit's, as above.
TEST(DrawDataRender, RoundedFillBandsHoldOnlyTheTrianglesNearThem) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGuiContext* context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1500, 900);
    io.DeltaTime = 1.0f / 60.0f;
    io.Fonts->Build();
    ImGui::NewFrame();
    ImDrawList& draw = *ImGui::GetBackgroundDrawList();
    ImDrawList& whole = *ImGui::GetForegroundDrawList();
    const ImVec2 min(202, 189), max(1298, 710);
    whole.AddRectFilled(min, max, IM_COL32(236, 240, 240, 255), 14);
    add_rounded_fill(draw, min, max, IM_COL32(236, 240, 240, 255), 14);
    int bands = 0;
    for (const ImDrawCmd& command : draw.CmdBuffer) {
        // The bands are the commands clipped short of the display.
        const ImVec4& clip = command.ClipRect;
        if (command.ElemCount == 0 || (clip.x == 0 && clip.y == 0 && clip.z == 1500 && clip.w == 900)) continue;
        ++bands;
        EXPECT_LT(command.ElemCount, static_cast<unsigned>(whole.IdxBuffer.Size)) << clip.x << "," << clip.y;
        for (unsigned i = 0; i < command.ElemCount; i += 3) {
            float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
            for (unsigned k = 0; k < 3; ++k) {
                const ImVec2 p =
                    draw.VtxBuffer[static_cast<int>(draw.IdxBuffer[static_cast<int>(command.IdxOffset + i + k)] +
                                                    command.VtxOffset)]
                        .pos;
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            }
            EXPECT_TRUE(x1 >= clip.x - 1 && x0 <= clip.z + 1 && y1 >= clip.y - 1 && y0 <= clip.w + 1)
                << "band " << clip.x << "," << clip.y << " triangle " << x0 << "," << y0 << " " << x1 << "," << y1;
        }
    }
    EXPECT_EQ(bands, 4);
    ImGui::EndFrame();
    ImGui::DestroyContext(context);
    ImGui::SetCurrentContext(previous);
}

// The plain-fill program shares the back end's fixed input places, which
// its shaders have from GLSL 4.10 on: beside earlier ones it is not made,
// and fills are left to the back end.
TEST(DrawDataRender, PlainFillProgramOnlyBesideShadersWithFixedInputPlaces) {
    ASSERT_NE(test::software_gl_context(), nullptr);
    GlFrames frames(320, 200, Theme::Light, false);
    struct Case {
        const char* glsl_version;
        bool made;
    };
    const Case cases[] = {{"#version 450", true}, {"#version 410", true}, {"#version 330", false},
                          {"#version 130", false}, {"", false},           {nullptr, false}};
    for (const Case& c : cases) {
        make_plain_fill_program(c.glsl_version);
        frames.build([] {
            ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(320, 200), IM_COL32(20, 180, 40, 120));
        });
        const ImGuiIO& io = ImGui::GetIO();
        const std::vector<float> areas =
            draw_plain_fills_without_texture(*ImGui::GetDrawData(), io.Fonts->TexID, io.Fonts->TexUvWhitePixel);
        EXPECT_EQ(!areas.empty() && areas.front() > 0, c.made) << (c.glsl_version != nullptr ? c.glsl_version : "none");
    }
}

// Where a frame is flushed to be drawn in parts, from its lists' vertex
// counts and plain fills, on a 1000 x 800 display.
TEST(DrawDataRender, FrameIsFlushedInPartsOfEnoughWorkWithEnoughSetUpAfter) {
    constexpr int part = smallest_part_of_frame;
    constexpr float quarter = 1000 * 800 / 4;
    struct Case {
        std::vector<int> vertices;
        std::vector<float> plain_fills;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{3000, 3000}, {}, {0}},
        {{1000, 2000, 3000}, {}, {1}},
        {{2500, 100, 2500}, {}, {0}},
        {{part, part, part}, {}, {0, 1}},
        {{part - 1, part + 1}, {}, {}},                 // too few vertices in the first part
        {{5000, 10, 10}, {}, {}},                        // nothing to set up beside it
        {{10, 10, 5000}, {}, {}},                        // the work comes with the last list only
        {{6000}, {}, {}},                                // one list
        {{1000, 1000, 1000}, {}, {}},
        {{2172, 622, 3000, 220, 4024, 940}, {0, 0, 0, quarter, 0, 0}, {0, 2, 3}},  // the welcome's shape
        {{100, 220, 4024}, {0, quarter, 0}, {1}},       // much to shade, then much to set up
        {{100, 220, 4024}, {0, quarter - 1, 0}, {}},
        {{100, 220, part - 1}, {0, 2 * quarter, 0}, {}},  // much to shade, too little after it
        {{100, 220, 4024}, {}, {}},                      // without the plain-fill program
    };
    for (const Case& c : cases) {
        std::vector<ImDrawList> lists(c.vertices.size(), ImDrawList(nullptr));
        std::vector<ImDrawList*> pointers;
        ImDrawData data;
        data.DisplaySize = ImVec2(1000, 800);
        for (std::size_t i = 0; i < lists.size(); ++i) {
            lists[i].VtxBuffer.resize(c.vertices[i]);
            data.TotalVtxCount += c.vertices[i];
            pointers.push_back(&lists[i]);
        }
        data.CmdLists = pointers.data();
        data.CmdListsCount = static_cast<int>(pointers.size());
        EXPECT_EQ(lists_ending_parts(data, c.plain_fills), c.expected)
            << ::testing::PrintToString(c.vertices) << " " << ::testing::PrintToString(c.plain_fills);
    }
}

// A window frame paints every pixel: the panel fill where nothing is drawn,
// whatever was there before; a depth buffer, which nothing in the
// interface tests, is left as it was rather than cleared at each frame.
TEST(DrawDataRender, WindowFrameClearsItsColourToThePanelFillAndLeavesDepthAlone) {
    ASSERT_NE(test::software_gl_context(), nullptr);
    constexpr int width = 64, height = 48;
    GlFrames frames(width, height, Theme::Light, false);
    GLuint buffers[2] = {0, 0};
    glCreateRenderbuffers(2, buffers);
    glNamedRenderbufferStorage(buffers[0], GL_RGBA8, width, height);
    glNamedRenderbufferStorage(buffers[1], GL_DEPTH_COMPONENT24, width, height);
    GLuint framebuffer = 0;
    glCreateFramebuffers(1, &framebuffer);
    glNamedFramebufferRenderbuffer(framebuffer, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
    glNamedFramebufferRenderbuffer(framebuffer, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glClearColor(1, 0, 0, 1);
    glClearDepth(0.25);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearDepth(1);
    const ImU32 blue = IM_COL32(30, 60, 200, 255);
    frames.build([&] { ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(16, 16), blue); });
    draw_window_frame(*ImGui::GetDrawData());

    std::vector<std::uint8_t> colour(static_cast<std::size_t>(width) * height * 4);
    std::vector<float> depth(static_cast<std::size_t>(width) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, colour.data());
    glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(2, buffers);

    const ImU32 fill = ImGui::GetColorU32(ImGuiCol_WindowBg, 1.0f) | IM_COL32_A_MASK;
    const auto pixel = [&](int x, int y_from_top) {
        const std::size_t at = (static_cast<std::size_t>(height - 1 - y_from_top) * width + x) * 4;
        return IM_COL32(colour[at], colour[at + 1], colour[at + 2], colour[at + 3]);
    };
    EXPECT_EQ(pixel(4, 4), blue);
    EXPECT_EQ(pixel(width - 1, height - 1), fill);
    EXPECT_EQ(pixel(40, 8), fill);
    // Stored in 24 bits: 0.25 within their step; cleared, it would read 1.
    EXPECT_EQ(std::count_if(depth.begin(), depth.end(), [](float d) { return std::abs(d - 0.25f) < 1e-6f; }),
              static_cast<long>(depth.size()));
}

// The welcome screen over the empty main window, light and dark: the same
// picture, with a large part of it cleared rather than shaded, and its
// large plain fills shaded without the atlas.
TEST(DrawDataRender, WelcomeFrameIsUnchangedByTheRewrite) {
    ASSERT_NE(test::software_gl_context(), nullptr);
    for (const Theme theme : {Theme::Light, Theme::Dark}) {
        GlFrames frames(1500, 900, theme, true);
        App app;
        for (int i = 0; i < 3; ++i) app.settings.recent.push_back("/nulle/part/Client " + std::to_string(i) + "/cuisine.quorde");
        app.show_welcome = true;
        for (int i = 0; i < 4; ++i) frames.build([&] { draw_interface(app, monotonic_seconds()); });
        const std::vector<std::uint8_t> alone = frames.draw(false);
        const std::vector<std::uint8_t> rewritten = frames.draw(true);
        EXPECT_EQ(differing_pixels(alone, rewritten), 0) << (theme == Theme::Dark ? "dark" : "light");
        // Much of it cleared rather than shaded, and the pieces of what is
        // cut around the welcome panel set up only their own triangles.
        const Rewrite rewrite = rewrite_of_frame();
        EXPECT_GT(rewrite.cleared_area, 0.3 * 1500 * 900) << (theme == Theme::Dark ? "dark" : "light");
        EXPECT_LE(rewrite.off_clip_after, rewrite.off_clip_before) << (theme == Theme::Dark ? "dark" : "light");
        // The dimmed main window around the panel is drawn without the atlas.
        EXPECT_GE(rewrite.program_changes, 2) << (theme == Theme::Dark ? "dark" : "light");
    }
}

// The pointer moving over the welcome screen, frame after frame: each frame
// drawn only where it changed comes out as the whole frame drawn, and a
// hover changes a small part of the window.
TEST(DrawDataRender, FrameDrawnWhereItChangedMatchesTheWholeFrame) {
    ASSERT_NE(test::software_gl_context(), nullptr);
    GlFrames frames(1500, 900, Theme::Light, true);
    App app;
    for (int i = 0; i < 3; ++i) app.settings.recent.push_back("/nulle/part/Client " + std::to_string(i) + "/cuisine.quorde");
    app.show_welcome = true;
    FrameChanges changes;
    PixelRect changed;
    std::vector<ImVec2> pointer;
    for (float y = 150; y < 800; y += 37) pointer.emplace_back(300 + (y - 150) * 1.4f, y);
    for (float x = 1200; x > 300; x -= 41) pointer.emplace_back(x, 470 + 0.1f * x);
    pointer.push_back(pointer.back());  // a frame like the one before
    int small_changes = 0;
    for (std::size_t i = 0; i < pointer.size(); ++i) {
        frames.build([&] {
            ImGui::GetIO().MousePos = pointer[i];
            draw_interface(app, monotonic_seconds());
        });
        const std::vector<std::uint8_t> shown = frames.show(changes, changed);
        if (i == 0) {
            EXPECT_EQ(changed, (PixelRect{0, 0, 1500, 900}));
        }
        ASSERT_EQ(differing_pixels(shown, frames.draw(true)), 0) << "pointer at " << pointer[i].x << ", " << pointer[i].y;
        if (!changed.empty() && changed.area() < 1500 * 900 / 10) ++small_changes;
    }
    EXPECT_TRUE(changed.empty()) << "the last frame is the one before";
    EXPECT_GT(small_changes, 5);
    changes.forget();
    frames.show(changes, changed);
    EXPECT_EQ(changed, (PixelRect{0, 0, 1500, 900}));
}

// A fill that moves, then goes, over a gradient, with a label changed
// beside it: what it leaves behind is drawn again as well.
TEST(DrawDataRender, FrameDrawnWhereItChangedRepaintsWhatMovedAway) {
    ASSERT_NE(test::software_gl_context(), nullptr);
    GlFrames frames(320, 200, Theme::Light, false);
    FrameChanges changes;
    PixelRect changed;
    struct Step {
        ImVec2 fill_at;  // none when negative
        const char* label;
    };
    const Step steps[] = {{{20, 20}, "Caisson bas"}, {{200, 100}, "Caisson bas"}, {{-1, -1}, "Caisson haut"},
                          {{-1, -1}, "Caisson haut"}};
    for (const Step& step : steps) {
        frames.build([&] {
            ImDrawList& back = *ImGui::GetBackgroundDrawList();
            back.AddRectFilledMultiColor(ImVec2(0, 0), ImVec2(320, 200), IM_COL32(255, 255, 0, 255),
                                         IM_COL32(0, 255, 255, 255), IM_COL32(255, 0, 255, 255),
                                         IM_COL32(90, 90, 90, 255));
            back.AddText(ImVec2(20, 170), IM_COL32(0, 0, 0, 255), step.label);
            if (step.fill_at.x >= 0) {
                back.AddRectFilled(step.fill_at, ImVec2(step.fill_at.x + 60, step.fill_at.y + 40),
                                   IM_COL32(200, 30, 30, 255));
            }
        });
        const std::vector<std::uint8_t> shown = frames.show(changes, changed);
        EXPECT_EQ(differing_pixels(shown, frames.draw(true)), 0) << step.label << " " << step.fill_at.x;
    }
    EXPECT_TRUE(changed.empty());
}

// A picture in a texture of its own: changed at every frame unless its
// drawings are noted, then only when one is.
TEST(DrawDataRender, PictureChangesOnlyWhenItsTextureIsNotedDrawn) {
    test::HeadlessUi ui;
    FrameChanges changes;
    const auto frame_with_picture = [&](ImTextureID texture) {
        ui.frame([&] {
            ImGui::GetWindowDrawList()->AddImage(texture, ImVec2(100, 50), ImVec2(300, 150));
            ImGui::TextUnformatted("Vue 3D");
        });
        return changes.changed_pixels(*ImGui::GetDrawData());
    };
    const auto never_noted = reinterpret_cast<ImTextureID>(std::intptr_t{7001});
    EXPECT_EQ(frame_with_picture(never_noted), (PixelRect{0, 0, 1000, 700}));
    for (int i = 0; i < 2; ++i) {
        const PixelRect changed = frame_with_picture(never_noted);
        EXPECT_LE(changed.x0, 100);
        EXPECT_LE(changed.y0, 50);
        EXPECT_GE(changed.x1, 300);
        EXPECT_GE(changed.y1, 150);
        EXPECT_LT(changed.area(), 220 * 120);
    }
    const auto noted = reinterpret_cast<ImTextureID>(std::intptr_t{7002});
    note_texture_drawn(noted);
    frame_with_picture(noted);
    EXPECT_TRUE(frame_with_picture(noted).empty());
    note_texture_drawn(noted);
    EXPECT_FALSE(frame_with_picture(noted).empty());
    EXPECT_TRUE(frame_with_picture(noted).empty());
}

}  // namespace draw_data_render_test
}  // namespace vq
