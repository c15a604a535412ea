#pragma once
// The GLSL 4.50 texts of the live 3-D view: parts as instances of one unit
// cube, free shapes as triangles, outlines, coloured lines and the
// background gradient. The fragment stage of the solids starts with the
// procedural decors the photo render shares.

#include <string>

namespace vq {

struct View3dShaderSources {
    std::string vs_solid;  // the cube vertex and the instance record
    std::string vs_mesh;   // the mesh vertex
    std::string fs_solid;  // both: lighting, decors, texture, highlights
    std::string vs_edges;
    std::string fs_edges;
    std::string vs_lines;
    std::string fs_lines;
    std::string vs_background;
    std::string fs_background;
};

View3dShaderSources view3d_shader_sources();

}  // namespace vq
