#pragma once
// The toolkit's font atlas on the OpenGL side.

namespace vq {

// Makes the OpenGL back end's objects (shaders, buffers) and uploads the
// current context's font atlas, built, as one byte a pixel that the texture
// reads as white with that alpha: the texels of the back end's own upload,
// from a quarter of the memory and without building the atlas's four-byte
// copy. Call once after ImGui_ImplOpenGL3_Init, in the OpenGL context of the
// frames; `release_font_texture` before ImGui_ImplOpenGL3_Shutdown.
void make_renderer_objects();
void release_font_texture();

}  // namespace vq
