// The font atlas uploaded one byte a pixel draws the very pixels of the
// OpenGL back end's own four-byte upload: text and shapes of a frame drawn
// both ways on Mesa's software rasteriser, through a context without a
// window, into a framebuffer of its own.

#include <gtest/gtest.h>

#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/ui/font_texture.h"
#include "app/ui/interface_fonts.h"
#include "raytrace/gpu/gl_render.h"

namespace vq {
namespace font_texture_test {

constexpr int frame_width = 320, frame_height = 80;

// A frame of text over a fill, in the fonts of the interface.
void build_frame() {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(frame_width, frame_height);
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("essai", nullptr, ImGuiWindowFlags_NoDecoration);
    ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(4, 4), ImVec2(90, 40), IM_COL32(200, 80, 40, 160), 6.0f);
    ImGui::TextUnformatted("Façade 600 × 720 mm — ✔");
    ImGui::TextUnformatted(interface_text("\U0001F5C4 Débit, «chants» ⚠").c_str());
    ImGui::End();
    ImGui::Render();
}

// The frame drawn into a fresh framebuffer, its pixels read back.
std::vector<std::uint8_t> drawn_pixels() {
    GLuint framebuffer = 0, colour = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, frame_width, frame_height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glViewport(0, 0, frame_width, frame_height);
    glClearColor(0.95f, 0.95f, 0.95f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(frame_width) * frame_height * 4);
    glReadPixels(0, 0, frame_width, frame_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &colour);
    glDeleteFramebuffers(1, &framebuffer);
    return pixels;
}

TEST(FontTexture, OneBytePerPixelDrawsWhatTheFourByteUploadDraws) {
    setenv("VQ_RT_GL_SOFT", "1", 1);
    Result<RenderGpu> gpu = acquire_render_gpu(false);
    unsetenv("VQ_RT_GL_SOFT");
    ASSERT_TRUE(gpu.has_value()) << "no OpenGL context: Mesa's llvmpipe is needed";
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    const InterfaceFonts fonts = build_interface_fonts(*ImGui::GetIO().Fonts, system_font_files());
    ImGui::GetIO().FontDefault = fonts.body;

    ASSERT_TRUE(ImGui_ImplOpenGL3_Init("#version 330"));
    ImGui_ImplOpenGL3_NewFrame();  // the back end's objects, the atlas four bytes a pixel
    build_frame();
    const std::vector<std::uint8_t> four_bytes = drawn_pixels();
    ImGui_ImplOpenGL3_Shutdown();

    ASSERT_TRUE(ImGui_ImplOpenGL3_Init("#version 330"));
    make_renderer_objects();
    GLint format = 0;
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::intptr_t>(ImGui::GetIO().Fonts->TexID)));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(format, GL_R8);
    ImGui_ImplOpenGL3_NewFrame();  // nothing more to make
    build_frame();
    const std::vector<std::uint8_t> one_byte = drawn_pixels();
    release_font_texture();
    EXPECT_EQ(ImGui::GetIO().Fonts->TexID, nullptr);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();

    // Text was drawn (pixels of several shades), and the same way.
    std::vector<bool> shades(256, false);
    for (std::size_t i = 0; i < four_bytes.size(); i += 4) shades[four_bytes[i + 1]] = true;
    EXPECT_GT(std::count(shades.begin(), shades.end(), true), 20);
    EXPECT_TRUE(one_byte == four_bytes);
}

}  // namespace font_texture_test
}  // namespace vq
