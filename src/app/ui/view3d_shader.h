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
    std::string fs_depth;  // nothing: the depth of the solids alone
    std::string vs_edges;
    std::string fs_edges;
    std::string vs_lines;
    std::string fs_lines;
    std::string vs_background;
    std::string fs_background;
};

View3dShaderSources view3d_shader_sources();

// Which sides of its boxes a draw covers: every side of room pieces (all of
// them faces), the two large faces or the four edges of parts, or both, told
// apart by their normal (the triangles of free shapes).
enum class BoxSides { room = 0, large_faces = 1, edges = 2, any = 3 };

// What the solids of one draw have in common: their material's nature code
// (0 to 31), whether it shows a pattern (its scale is positive), whether it
// has a texture, and the sides drawn.
struct FixedDecor {
    int kind = 0;
    bool patterned = false;
    bool textured = false;
    BoxSides sides = BoxSides::large_faces;

    bool operator==(const FixedDecor&) const = default;
};

// `fs_solid` built for the solids of one `FixedDecor` only: the same colours
// for them, without the branches the others need. A software rasteriser runs
// every branch for every fragment, so this is what keeps its frames short.
std::string view3d_fixed_fragment(const FixedDecor& decor);

}  // namespace vq
