#pragma once
// The GLSL 4.50 texts of the photo render's compute shader, and the
// procedural decors it shares with the real-time 3-D view.

#include <string>
#include <string_view>

namespace vq {

// The decor functions (`surface_face`, `core`, `woodgrain`, …) and the
// private `mat_fw`, the size of a screen pixel on the surface in mm (0 in
// the path tracer: every detail shown). No #version line: the including
// shader gives its own. Compiles in fragment and compute stages.
std::string_view decor_glsl();

// #version, workgroup size, the parameter block, buffers and atlas bindings.
std::string_view path_tracer_prelude_glsl();
// `trace` over the hierarchy in `nodes`.
std::string_view bvh_traversal_glsl();
// The path-tracing kernel with its entry point `main`.
std::string_view path_tracer_glsl();

// prelude, traversal, decors and kernel, joined by line breaks.
std::string path_tracer_source();

}  // namespace vq
