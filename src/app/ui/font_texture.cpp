/*
 * Lends the context a one-pixel atlas while the OpenGL3 back end creates its objects, then puts
 * the real atlas back and uploads its alpha texels as a single-channel texture. The texture's name
 * is kept in the atlas's TexID, which is where the release reads it again.
 */
#include "app/ui/font_texture.h"

#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <cstdint>

namespace vq {

void make_renderer_objects() {
    ImGuiIO& io = ImGui::GetIO();
    ImFontAtlas* const atlas = io.Fonts;
    // The back end would upload the atlas as four bytes a pixel: it makes its
    // objects with a one-pixel atlas in its place, and lets go of that
    // texture.
    ImFontAtlas stand_in;
    // The atlas frees its pixels with the toolkit's allocator when destroyed, so they must come
    // from IM_ALLOC.
    stand_in.TexPixelsAlpha8 = static_cast<unsigned char*>(IM_ALLOC(1));
    stand_in.TexPixelsAlpha8[0] = 0;
    stand_in.TexWidth = 1;
    stand_in.TexHeight = 1;
    io.Fonts = &stand_in;
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    // Runs before the real atlas returns, because the back end clears the TexID of whichever atlas
    // io.Fonts points to.
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    io.Fonts = atlas;

    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas->GetTexDataAsAlpha8(&pixels, &width, &height);
    GLint bound = 0, alignment = 0, row_length = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glGetIntegerv(GL_UNPACK_ROW_LENGTH, &row_length);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // A texel of 128 reads as (1, 1, 1, 0.5).
    const GLint white_with_alpha[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, white_with_alpha);
    // Rows are packed at one byte a pixel: under an alignment of 4, a width such as 510 would be
    // read with two extra bytes a row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, row_length);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    atlas->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture)));
}

void release_font_texture() {
    ImFontAtlas* const atlas = ImGui::GetIO().Fonts;
    const auto texture = static_cast<GLuint>(reinterpret_cast<std::intptr_t>(atlas->TexID));
    // TexID is null after a release, so a second call deletes nothing.
    if (texture != 0) glDeleteTextures(1, &texture);
    atlas->SetTexID(nullptr);
}

}  // namespace vq
