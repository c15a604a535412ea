/*
 * Draws the project's scene into an off-screen picture with OpenGL 4.5, which the window then
 * shows as a texture. Creation links the general shaders and makes the fixed buffers. Each render
 * then sorts the opaque items by decor, writes the per-frame buffers, lays down the opaque depth,
 * and paints solids, edges, meshes, decor objects and lines in that order. Shaders specialised for
 * one decor are built when a frame first needs them and kept, as are the decor meshes while some
 * batch uses them. These calls need the OpenGL context current in which the objects were made.
 */
#include "app/ui/view3d_gpu.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "app/ui/draw_data_render.h"
#include "app/ui/view3d_shader.h"
#include "geom/unit_box.h"
#include "model/decor_check.h"
#include "parallel.h"
#include "raytrace/gpu/gl_program.h"
#include "render/texture/texture_image.h"

namespace vq {

// Capacities never shrink and grow to the next power of two, so a scene that gains a few items at
// a time seldom reallocates: 64 with 65 needed gives 128, while 64 with 10 needed stays 64.
std::uint64_t grown_capacity(std::uint64_t capacity, std::uint64_t needed) {
    if (needed <= capacity) return capacity;
    return std::bit_ceil(std::max<std::uint64_t>(needed, 1));
}

namespace view3d_gpu_detail {

// The window knows the view's picture by its texture's name, which OpenGL
// may give to another texture once this one is deleted.
void forget_picture(GLuint texture) {
    // Zero means no texture has been made yet, so there is nothing to forget.
    if (texture != 0) forget_texture_drawn(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture)));
}

// Both the storage of the atlas and the upload loop use this count: a longer mip chain is cut at
// it.
constexpr int atlas_levels = 10;
constexpr std::size_t globals_size = 368;

// Copied byte for byte into the uniform buffer. Its members are whole groups of four floats, so
// the block has no padding; a member of another size would shift what the shaders read after it.
struct Globals {
    std::array<float, 16> view_proj;
    Float4 light;
    Float4 params;
    Float4 eye;
    std::array<Float4, texture_layer_count> texinfo;
};
// 64 bytes of matrix, 3 × 16 of vectors and 16 layers × 16 make 368. Changing the number of layers
// stops the build here until the size is revised along with the shaders' block.
static_assert(sizeof(Globals) == globals_size);

// Six packed floats: the normal starts at byte 12, as `cube_attributes` declares. The cube, the
// corners of the edge lines and the decor meshes share this record, and so the same attribute
// layout.
struct CubeVertex {
    Float3 pos;
    Float3 normal;
};

// A decor mesh as uploaded; it keeps the mesh it was made from, so that no
// other mesh can be given its address while the entry lives. A refused or
// empty mesh keeps an entry without buffers, so that it is checked once.
struct DecorGpuMesh {
    std::shared_ptr<const DecorMesh> mesh;
    GLuint vertices = 0;
    GLuint indices = 0;
    // First and end position (end excluded) of each part in the index buffer, counted in indices.
    // Entry i belongs to part i of the mesh, and so to instance i of its batch.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> part_ranges;

    // The index buffer is made last and only for a mesh with something to draw, so its name alone
    // tells whether both buffers exist.
    bool drawable() const { return indices != 0; }
};

// The storage is immutable: its size is final, and with `flags` at 0 so are its contents. OpenGL
// refuses a size of zero, hence the minimum of 4 bytes. With null `data` the contents are
// undefined until written.
GLuint make_buffer(const void* data, std::size_t bytes, GLbitfield flags) {
    GLuint buffer = 0;
    glCreateBuffers(1, &buffer);
    glNamedBufferStorage(buffer, static_cast<GLsizeiptr>(std::max<std::size_t>(bytes, 4)), data, flags);
    return buffer;
}

// One float attribute of `components` at `offset` in the records of `binding`.
void float_attribute(GLuint vao, GLuint location, GLint components, GLuint offset, GLuint binding) {
    // The format is tied to a binding number, not to a buffer, so a buffer can be replaced later
    // without declaring its attributes again.
    glEnableVertexArrayAttrib(vao, location);
    glVertexArrayAttribFormat(vao, location, components, GL_FLOAT, GL_FALSE, offset);
    glVertexArrayAttribBinding(vao, location, binding);
}

// Twelve groups of four floats at locations 2 to 13, the last at byte 176, so the shaders read 192
// bytes of each instance. The divisor moves to the next record once per instance instead of once
// per vertex.
void instance_attributes(GLuint vao, GLuint binding) {
    for (GLuint k = 0; k < 12; ++k) float_attribute(vao, 2 + k, 4, 16 * k, binding);
    glVertexArrayBindingDivisor(vao, binding, 1);
}

void cube_attributes(GLuint vao) {
    float_attribute(vao, 0, 3, 0, 0);
    float_attribute(vao, 1, 3, 12, 0);
}

// The cube's 24 vertices (four per face, with its normal) and 36 indices.
std::pair<std::vector<CubeVertex>, std::vector<std::uint16_t>> cube_geometry() {
    std::vector<CubeVertex> vertices;
    std::vector<std::uint16_t> indices;
    for (std::uint16_t f = 0; f < 6; ++f) {
        for (const Float3& corner : unit_box_faces[f].corners) vertices.push_back({corner, unit_box_faces[f].normal});
        // Each face has its own four vertices, because the corners it shares with other faces need
        // another normal there. Face 2 starts at vertex 8 and gives the triangles 8, 9, 10 and 8,
        // 10, 11.
        const std::uint16_t base = static_cast<std::uint16_t>(4 * f);
        for (const std::uint16_t k : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<std::uint16_t>(base + k));
    }
    return {vertices, indices};
}

// A buffer rewritten from its start at each use. `capacity` counts records and points into the
// capacities of the same SceneGpuObjects, which must therefore stay at its address.
struct GrowableBuffer {
    GLuint buffer = 0;
    std::uint64_t* capacity = nullptr;
    std::size_t record = 0;

    // Grows to hold `count` records and writes them at offset 0.
    void write(const void* data, std::uint64_t count) {
        // Growing replaces the buffer and drops its contents, which the write below supplies again
        // in full. The buffer's name changes too, so vertex arrays have to be given it again after
        // a write.
        const std::uint64_t wanted = grown_capacity(*capacity, count);
        // The test for 0 makes the buffer on the first call, even when the capacity already
        // suffices.
        if (wanted != *capacity || buffer == 0) {
            if (buffer) glDeleteBuffers(1, &buffer);
            *capacity = wanted;
            buffer = make_buffer(nullptr, wanted * record, GL_DYNAMIC_STORAGE_BIT);
        }
        // With no records the old contents stay, so a draw must go by the count of the frame and
        // not by what the buffer holds.
        if (count > 0) glNamedBufferSubData(buffer, 0, static_cast<GLsizeiptr>(count * record), data);
    }
};

// Packs the decor into one number, two bits being left for the sides, so their values must stay
// within 0 to 3. Kind 5 with a pattern and no texture gives ((5 × 2 + 1) × 2 + 0) × 4 = 88, plus
// the sides. The result is never negative for the kinds accepted below.
int fixed_decor_key(const FixedDecor& decor) {
    return ((decor.kind * 2 + (decor.patterned ? 1 : 0)) * 2 + (decor.textured ? 1 : 0)) * 4 +
           static_cast<int>(decor.sides);
}

// The decor an instance or a mesh vertex is drawn with, when its nature code
// is a whole number the built shaders know (0 to 31); the general shader
// draws the rest. Room pieces have every side a face; `sides` is for the rest.
template <typename Record>
std::optional<FixedDecor> fixed_decor(const Record& record, BoxSides sides) {
    const float kind = record.matp[0];
    // Written as a negated range so that a NaN, which fails both comparisons, also goes to the
    // general shader. The range is checked before the conversion to int.
    if (!(kind >= 0.0f && kind <= 31.0f) || kind != std::floor(kind)) return std::nullopt;
    // As the shader reads them: a texture slot rounds to 1 or more, a
    // pattern has a positive scale, a room piece has its flag.
    return FixedDecor{static_cast<int>(kind), record.c2[3] > 0.0f, record.flags[3] >= 0.5f,
                      record.flags[2] > 0.5f ? BoxSides::room : sides};
}

// Items grouped by the decor they are drawn with: the groups in the order of
// their first item, the items of a group in their order, so that what is
// drawn nearest first stays nearly so.
struct DecorGroups {
    struct Group {
        // Empty for the group that the general shader draws.
        std::optional<FixedDecor> decor;
        std::size_t first = 0;  // position in `order`
        std::size_t count = 0;
    };
    // The original index of the item to draw at each position.
    std::vector<std::size_t> order;
    std::vector<Group> groups;
};

// A stable counting sort: count each group, turn the counts into starting positions, then place
// the items. Decors A, B, A give group A at 0 with 2 items, group B at 2 with 1, and the order 0,
// 2, 1.
template <typename DecorOf>
DecorGroups group_by_decor(std::size_t count, const DecorOf& decor_of) {
    DecorGroups grouped;
    std::vector<std::size_t> group(count);
    std::unordered_map<int, std::size_t> group_of;
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<FixedDecor> decor = decor_of(i);
        // Items without a fixed decor share the key -1, which no real decor has. The number of
        // groups so far is the index the new group will get; when the key is already known,
        // emplace changes nothing and returns the earlier index.
        const auto [at, added] = group_of.emplace(decor ? fixed_decor_key(*decor) : -1, grouped.groups.size());
        if (added) grouped.groups.push_back({decor});
        group[i] = at->second;
        ++grouped.groups[at->second].count;
    }
    std::size_t first = 0;
    // The running sum gives each group the position just after the group before it.
    for (DecorGroups::Group& g : grouped.groups) g.first = first, first += g.count;
    grouped.order.resize(count);
    std::vector<std::size_t> next(grouped.groups.size());
    for (std::size_t g = 0; g < next.size(); ++g) next[g] = grouped.groups[g].first;
    // `next` holds the next free position of each group; walking the items in their original order
    // keeps that order within a group.
    for (std::size_t i = 0; i < count; ++i) grouped.order[next[group[i]]++] = i;
    return grouped;
}


// The unit cube's indices: six per side in the order +x, −x, +y, −y, +z,
// −z, so the four edges of a part come first and its two large faces last.
constexpr GLsizei cube_index_count = 36;
constexpr GLsizei edge_side_indices = 24;

}  // namespace view3d_gpu_detail

using namespace view3d_gpu_detail;

// Owns the view's OpenGL names, 0 standing for an object not made yet. Its growable buffers point
// at its own `capacities`, so it is kept on the heap and not copied.
struct SceneGpuObjects {
    GLuint solid_program = 0, mesh_program = 0, edges_program = 0, lines_program = 0, background_program = 0;
    GLuint depth_program = 0, mesh_depth_program = 0;
    // `empty_vao` is for the backdrop, drawn without vertex buffers: the core profile still
    // demands a bound vertex array.
    GLuint solid_vao = 0, edges_vao = 0, mesh_vao = 0, lines_vao = 0, decor_vao = 0, empty_vao = 0;
    GLuint cube_vb = 0, cube_ib = 0, corner_vb = 0, edge_ib = 0, globals = 0;
    GLuint atlas = 0, sampler = 0;
    GLuint framebuffer = 0, color = 0, depth = 0;
    // The background gradient drawn once for the framebuffer's size and its
    // colours, then copied at the start of every frame: a copy costs far
    // less than shading every pixel again.
    GLuint backdrop_framebuffer = 0, backdrop = 0;
    // The colours now in the backdrop texture; empty when it must be drawn again, as after a
    // change of size.
    std::optional<BackgroundColours> backdrop_colours;
    int width = 0, height = 0;
    SceneGpuCapacities capacities;
    GrowableBuffer instances, mesh, lines, decor_instances;
    // The first number of each entry is the length in millimetres after which that layer's picture
    // repeats; the others are 0.
    std::array<Float4, texture_layer_count> texinfo{};
    std::vector<TextureBytes> atlas_images;
    std::unordered_map<const DecorMesh*, DecorGpuMesh> decor_cache;
    // The shaders built for one decor, by `fixed_decor_key` and vertex stage,
    // made when a frame first needs them; the general ones where building
    // failed.
    std::string vs_solid, vs_mesh;
    // The key is the decor's key doubled, plus 1 for the mesh vertex stage. A value may be one of
    // the general programs, standing in where a build failed.
    std::unordered_map<int, GLuint> fixed_programs;
    // The instances and mesh triangles in the order they are drawn, and the
    // draws of the opaque ones.
    std::vector<GpuInstance> ordered;
    // One instanced draw of consecutive entries of `ordered`. `first_index` counts indices of the
    // cube, not bytes; the defaults draw the whole cube.
    struct SolidRun {
        GLuint program;
        GLuint first;  // instance
        GLsizei count;
        GLsizei first_index = 0;
        GLsizei index_count = cube_index_count;
    };
    std::vector<SolidRun> runs;
    std::vector<MeshVertex> ordered_mesh;
    struct MeshRun {
        GLuint program;
        GLint first;  // vertex
        GLsizei count;
    };
    std::vector<MeshRun> mesh_runs;

    // Needs the context of these objects to be current. OpenGL ignores the name 0 when deleting,
    // so an object left half made by a failed creation can be destroyed too.
    ~SceneGpuObjects() {
        for (GLuint p : {solid_program, mesh_program, edges_program, lines_program, background_program, depth_program,
                          mesh_depth_program}) {
            if (p) glDeleteProgram(p);
        }
        for (const auto& [key, program] : fixed_programs) {
            // A general program kept here as a replacement was already deleted by the loop above.
            if (program != solid_program && program != mesh_program) glDeleteProgram(program);
        }
        const GLuint vaos[] = {solid_vao, edges_vao, mesh_vao, lines_vao, decor_vao, empty_vao};
        glDeleteVertexArrays(6, vaos);
        const GLuint buffers[] = {cube_vb, cube_ib, corner_vb, edge_ib, globals, instances.buffer,
                                  mesh.buffer, lines.buffer, decor_instances.buffer};
        glDeleteBuffers(9, buffers);
        for (auto& [key, entry] : decor_cache) {
            const GLuint own[] = {entry.vertices, entry.indices};
            glDeleteBuffers(2, own);
        }
        const GLuint textures[] = {atlas, color, depth, backdrop};
        // Must come before the deletion, after which the name may belong to another texture.
        forget_picture(color);
        glDeleteTextures(4, textures);
        glDeleteFramebuffers(1, &backdrop_framebuffer);
        glDeleteSamplers(1, &sampler);
        glDeleteFramebuffers(1, &framebuffer);
    }

    // Makes the cache match the batches of this frame: entries no batch names are released first,
    // then missing meshes are uploaded. A mesh absent from one drawn frame is thus uploaded again
    // when it returns.
    void prune_and_fill_decor(const std::vector<DecorBatch>& batches) {
        std::unordered_set<const DecorMesh*> wanted;
        for (const DecorBatch& batch : batches) wanted.insert(batch.mesh.get());
        for (auto it = decor_cache.begin(); it != decor_cache.end();) {
            if (wanted.contains(it->first)) {
                ++it;
                continue;
            }
            const GLuint own[] = {it->second.vertices, it->second.indices};
            glDeleteBuffers(2, own);
            it = decor_cache.erase(it);
        }
        for (const DecorBatch& batch : batches) {
            // Two batches of the same mesh share one entry, made for the first of them.
            if (!batch.mesh || decor_cache.contains(batch.mesh.get())) continue;
            DecorGpuMesh entry;
            entry.mesh = batch.mesh;
            const DecorMesh& mesh = *batch.mesh;
            // A mesh with indices beyond its vertices, or fewer normals than
            // positions, would make the GPU read outside its buffers.
            if (!mesh.positions.empty() && check_decor_mesh(mesh)) {
                std::vector<CubeVertex> vertices(mesh.positions.size());
                for (std::size_t i = 0; i < vertices.size(); ++i) vertices[i] = {mesh.positions[i], mesh.normals[i]};
                std::vector<std::uint32_t> indices;
                for (const DecorPart& part : mesh.parts) {
                    const auto first = static_cast<std::uint32_t>(indices.size());
                    indices.insert(indices.end(), part.indices.begin(), part.indices.end());
                    // An empty part also gets its range, with equal ends, so that the later parts
                    // keep their positions.
                    entry.part_ranges.emplace_back(first, static_cast<std::uint32_t>(indices.size()));
                }
                // A mesh whose parts are all empty keeps an entry without buffers, which
                // `drawable` reports as nothing to draw.
                if (!indices.empty()) {
                    entry.vertices = make_buffer(vertices.data(), vertices.size() * sizeof(CubeVertex), 0);
                    entry.indices = make_buffer(indices.data(), indices.size() * sizeof(std::uint32_t), 0);
                }
            }
            decor_cache.emplace(batch.mesh.get(), std::move(entry));
        }
    }

    // Built when a frame first needs it, for the instances' vertex stage or
    // the meshes'; the general shader where building fails.
    GLuint fixed_program(const FixedDecor& decor, bool mesh) {
        // The lowest bit tells the vertex stages apart, since the same decor needs one program for
        // instances and another for meshes: decor key 88 gives 176 and 177.
        const int key = fixed_decor_key(decor) * 2 + (mesh ? 1 : 0);
        if (const auto found = fixed_programs.find(key); found != fixed_programs.end()) return found->second;
        std::string problem;
        const GLuint program = link_gl_program(mesh ? vs_mesh : vs_solid, view3d_fixed_fragment(decor), problem);
        // The general program is stored under the key as well, so a build that failed is not tried
        // again at each frame.
        return fixed_programs[key] = program ? program : (mesh ? mesh_program : solid_program);
    }

    // The opaque instances grouped by decor, each group drawn by the shaders
    // built for it, one for the large faces of parts and one for their edges
    // (a room piece's sides are all faces). The transparent ones follow in
    // their order, for the general shader.
    void order_solids(const ViewFramePacket& packet, std::size_t opaque) {
        // `opaque` must not exceed the number of instances; `render` clamps it. The large faces
        // asked for here are provisional: room pieces get their own value from `fixed_decor`, and
        // the edges are split off below, so a part is grouped only once.
        const DecorGroups grouped = group_by_decor(
            opaque, [&](std::size_t i) { return fixed_decor(packet.instances[i], BoxSides::large_faces); });
        ordered.clear();
        runs.clear();
        for (const std::size_t i : grouped.order) ordered.push_back(packet.instances[i]);
        ordered.insert(ordered.end(), packet.instances.begin() + static_cast<std::ptrdiff_t>(opaque), packet.instances.end());
        for (const DecorGroups::Group& group : grouped.groups) {
            const auto first = static_cast<GLuint>(group.first);
            const auto count = static_cast<GLsizei>(group.count);
            if (!group.decor) {
                runs.push_back({solid_program, first, count});
            } else if (group.decor->sides == BoxSides::room) {
                runs.push_back({fixed_program(*group.decor, false), first, count});
            } else {
                FixedDecor edges = *group.decor;
                edges.sides = BoxSides::edges;
                // The same instances are drawn twice, each time with part of the cube: here the
                // last 12 indices, from 24 on, for the two large faces, then the first 24 for the
                // four edges. A group of 3 instances from 10 on gives two runs with first 10 and
                // count 3.
                runs.push_back({fixed_program(*group.decor, false), first, count, edge_side_indices,
                                cube_index_count - edge_side_indices});
                runs.push_back({fixed_program(edges, false), first, count, 0, edge_side_indices});
            }
        }
    }

    // The opaque triangles of the meshes grouped by decor in the same way,
    // faces and edges told apart by their normal; the transparent ones follow.
    void order_meshes(const ViewFramePacket& packet, std::size_t opaque_vertices) {
        const std::vector<MeshVertex>& vertices = packet.mesh_vertices;
        // A triangle is grouped by its first vertex alone, so its three vertices are expected to
        // carry the same decor. The division drops an incomplete triangle: 7 vertices make two
        // groupable triangles, and the seventh is copied after them in its place.
        const DecorGroups grouped = group_by_decor(
            opaque_vertices / 3, [&](std::size_t t) { return fixed_decor(vertices[3 * t], BoxSides::any); });
        ordered_mesh.clear();
        mesh_runs.clear();
        for (const std::size_t t : grouped.order) {
            ordered_mesh.insert(ordered_mesh.end(), vertices.begin() + static_cast<std::ptrdiff_t>(3 * t),
                                vertices.begin() + static_cast<std::ptrdiff_t>(3 * t + 3));
        }
        // A last incomplete triangle, if any, stays where the general draw finds it.
        ordered_mesh.insert(ordered_mesh.end(), vertices.begin() + static_cast<std::ptrdiff_t>(ordered_mesh.size()),
                            vertices.end());
        for (const DecorGroups::Group& group : grouped.groups) {
            // Groups count triangles and draws count vertices, hence the factor 3: a group of 4
            // triangles starting at triangle 2 draws 12 vertices from vertex 6.
            mesh_runs.push_back({group.decor ? fixed_program(*group.decor, true) : mesh_program,
                                 static_cast<GLint>(3 * group.first), static_cast<GLsizei>(3 * group.count)});
        }
    }

    // Does nothing while the size holds. Texture storage cannot change size, so the textures are
    // made anew, while the two framebuffers are kept and given the new ones. The picture's texture
    // name changes with it.
    void resize(int w, int h) {
        if (w == width && h == height && framebuffer) return;
        const GLuint textures[] = {color, depth, backdrop};
        forget_picture(color);
        glDeleteTextures(3, textures);
        // The new backdrop texture has no defined contents; without this reset, the next frame
        // would copy them into the picture.
        backdrop_colours.reset();
        if (!framebuffer) glCreateFramebuffers(1, &framebuffer);
        if (!backdrop_framebuffer) glCreateFramebuffers(1, &backdrop_framebuffer);
        glCreateTextures(GL_TEXTURE_2D, 1, &backdrop);
        // Same size and format as the picture, as the plain copy in `render` needs.
        glTextureStorage2D(backdrop, 1, GL_RGBA8, w, h);
        glNamedFramebufferTexture(backdrop_framebuffer, GL_COLOR_ATTACHMENT0, backdrop, 0);
        glCreateTextures(GL_TEXTURE_2D, 1, &color);
        glTextureStorage2D(color, 1, GL_RGBA8, w, h);
        glTextureParameteri(color, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTextureParameteri(color, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glCreateTextures(GL_TEXTURE_2D, 1, &depth);
        glTextureStorage2D(depth, 1, GL_DEPTH_COMPONENT32F, w, h);
        glNamedFramebufferTexture(framebuffer, GL_COLOR_ATTACHMENT0, color, 0);
        glNamedFramebufferTexture(framebuffer, GL_DEPTH_ATTACHMENT, depth, 0);
        width = w;
        height = h;
    }

    // Instance i of a batch places part i of its mesh. `t` counts the instances over all batches,
    // in the order in which `render` joined them in the buffer: after a batch of 3, part 1 of the
    // next batch reads record 4. Called once for the opaque parts and once for the others.
    void draw_decor(const ViewFramePacket& packet, bool opaque_pass) {
        glBindVertexArray(decor_vao);
        glVertexArrayVertexBuffer(decor_vao, 1, decor_instances.buffer, 0, sizeof(GpuInstance));
        std::uint32_t t = 0;
        for (const DecorBatch& batch : packet.decor_batches) {
            const auto found = decor_cache.find(batch.mesh.get());
            if (found == decor_cache.end() || !found->second.drawable()) {
                // A batch that is not drawn still occupies its records, so the count has to pass
                // over them or the later batches would take wrong placements.
                t += static_cast<std::uint32_t>(batch.instances.size());
                continue;
            }
            const DecorGpuMesh& entry = found->second;
            glVertexArrayVertexBuffer(decor_vao, 0, entry.vertices, 0, sizeof(CubeVertex));
            glVertexArrayElementBuffer(decor_vao, entry.indices);
            for (std::size_t i = 0; i < batch.instances.size(); ++i, ++t) {
                // An alpha of 0.999 or more counts as opaque, and so does a NaN; each instance
                // thus falls in exactly one of the two passes.
                const bool opaque = !(batch.instances[i].color[3] < 0.999f);
                if (opaque != opaque_pass || i >= entry.part_ranges.size()) continue;
                const auto [first, end] = entry.part_ranges[i];
                if (end == first) continue;
                // The offset is wanted in bytes, though passed as a pointer. The base instance `t`
                // selects the record, so the instance buffer need not be bound again for each
                // part.
                glDrawElementsInstancedBaseInstance(
                    GL_TRIANGLES, static_cast<GLsizei>(end - first), GL_UNSIGNED_INT,
                    reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)), 1, t);
            }
        }
    }
};

SceneGpu::SceneGpu() : objects_(std::make_unique<SceneGpuObjects>()) {}
// Defined here, where SceneGpuObjects is a complete type, as the deletion by unique_ptr requires.
SceneGpu::~SceneGpu() = default;

// Needs a current context. On failure it returns null with the reason in `problem`, and the
// objects made so far are released with the local `gpu`.
std::unique_ptr<SceneGpu> SceneGpu::create(std::string& problem) {
    // epoxy gives the version as ten times the major number plus the minor, so 45 is 4.5, the
    // first version with the direct state access calls used throughout.
    if (epoxy_gl_version() < 45) {
        problem = "OpenGL 4.5 absent";
        return nullptr;
    }
    std::unique_ptr<SceneGpu> gpu(new SceneGpu());
    SceneGpuObjects& o = *gpu->objects_;
    const View3dShaderSources s = view3d_shader_sources();
    o.vs_solid = s.vs_solid;
    o.vs_mesh = s.vs_mesh;
    o.solid_program = link_gl_program(s.vs_solid, s.fs_solid, problem);
    // Each program is linked only if the one before succeeded, so no later link runs after a
    // failure, and the last program being there proves that the whole chain is.
    o.mesh_program = o.solid_program ? link_gl_program(s.vs_mesh, s.fs_solid, problem) : 0;
    o.edges_program = o.mesh_program ? link_gl_program(s.vs_edges, s.fs_edges, problem) : 0;
    o.lines_program = o.edges_program ? link_gl_program(s.vs_lines, s.fs_lines, problem) : 0;
    o.background_program = o.lines_program ? link_gl_program(s.vs_background, s.fs_background, problem) : 0;
    o.depth_program = o.background_program ? link_gl_program(s.vs_solid, s.fs_depth, problem) : 0;
    o.mesh_depth_program = o.depth_program ? link_gl_program(s.vs_mesh, s.fs_depth, problem) : 0;
    if (!o.mesh_depth_program) return nullptr;

    // The texture layers (21 MB) are made with the first pictures: until
    // then the shaders sample no texture, and a view without any (the
    // welcome's empty project) starts without filling them.
    glCreateSamplers(1, &o.sampler);
    glSamplerParameteri(o.sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(o.sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glSamplerParameteri(o.sampler, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(o.sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(o.sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameterf(o.sampler, GL_TEXTURE_MIN_LOD, 0);
    glSamplerParameterf(o.sampler, GL_TEXTURE_MAX_LOD, 32);
    // Anisotropic filtering entered the core in 4.6; before that the parameter is an error unless
    // one of the extensions provides it.
    if (epoxy_gl_version() >= 46 || epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic") ||
        epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")) {
        glSamplerParameterf(o.sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, 8.0f);
    }
    o.globals = make_buffer(nullptr, globals_size, GL_DYNAMIC_STORAGE_BIT);

    const auto [cube_vertices, cube_indices] = cube_geometry();
    o.cube_vb = make_buffer(cube_vertices.data(), cube_vertices.size() * sizeof(CubeVertex), 0);
    o.cube_ib = make_buffer(cube_indices.data(), cube_indices.size() * sizeof(std::uint16_t), 0);
    std::vector<CubeVertex> corners;
    for (int c = 0; c < 8; ++c) {
        // The bits of the corner's number are its x, y and z: corner 5 is (1, 0, 1). The zero
        // normal only fills the shared record.
        corners.push_back({{static_cast<float>(c & 1), static_cast<float>((c >> 1) & 1), static_cast<float>((c >> 2) & 1)},
                           {0, 0, 0}});
    }
    o.corner_vb = make_buffer(corners.data(), corners.size() * sizeof(CubeVertex), 0);
    // Pairs of corners that differ in one bit: four edges at z = 0, four at z = 1, and four
    // joining the two, so 12 lines in 24 indices.
    const std::uint16_t edges[24] = {0, 1, 1, 3, 3, 2, 2, 0, 4, 5, 5, 7, 7, 6, 6, 4, 0, 4, 1, 5, 2, 6, 3, 7};
    o.edge_ib = make_buffer(edges, sizeof edges, 0);

    // The addresses taken here stay valid because the objects live on the heap for as long as the
    // SceneGpu does.
    o.instances = {0, &o.capacities.instances, sizeof(GpuInstance)};
    o.mesh = {0, &o.capacities.mesh_vertices, sizeof(MeshVertex)};
    o.lines = {0, &o.capacities.lines, sizeof(LineVertex)};
    o.decor_instances = {0, &o.capacities.decor_instances, sizeof(GpuInstance)};
    // Writing no records still creates the buffers, so the first frame has real names to attach.
    for (GrowableBuffer* b : {&o.instances, &o.mesh, &o.lines, &o.decor_instances}) b->write(nullptr, 0);

    glCreateVertexArrays(1, &o.solid_vao);
    cube_attributes(o.solid_vao);
    // No buffer is attached to binding 1 here: the instance buffer may be replaced when it grows,
    // so `render` attaches it at each frame.
    instance_attributes(o.solid_vao, 1);
    glVertexArrayVertexBuffer(o.solid_vao, 0, o.cube_vb, 0, sizeof(CubeVertex));
    glVertexArrayElementBuffer(o.solid_vao, o.cube_ib);

    glCreateVertexArrays(1, &o.edges_vao);
    cube_attributes(o.edges_vao);
    instance_attributes(o.edges_vao, 1);
    glVertexArrayVertexBuffer(o.edges_vao, 0, o.corner_vb, 0, sizeof(CubeVertex));
    glVertexArrayElementBuffer(o.edges_vao, o.edge_ib);

    glCreateVertexArrays(1, &o.decor_vao);
    cube_attributes(o.decor_vao);
    // The mesh's vertices and indices differ from batch to batch, so `draw_decor` attaches them as
    // it goes.
    instance_attributes(o.decor_vao, 1);

    glCreateVertexArrays(1, &o.mesh_vao);
    // The offsets follow from the sizes without gaps: 3 + 3 floats end at byte 24, two groups of 4
    // at 56, 3 + 3 at 80, and six groups of 4 at 176. A change to MeshVertex has to be repeated in
    // both tables.
    const GLuint mesh_offsets[12] = {0, 12, 24, 40, 56, 68, 80, 96, 112, 128, 144, 160};
    const GLint mesh_sizes[12] = {3, 3, 4, 4, 3, 3, 4, 4, 4, 4, 4, 4};
    for (GLuint k = 0; k < 12; ++k) float_attribute(o.mesh_vao, k, mesh_sizes[k], mesh_offsets[k], 0);

    glCreateVertexArrays(1, &o.lines_vao);
    float_attribute(o.lines_vao, 0, 3, 0, 0);
    float_attribute(o.lines_vao, 1, 4, 12, 0);

    glCreateVertexArrays(1, &o.empty_vao);
    for (Float4& entry : o.texinfo) entry = {default_texture_repeat_mm, 0, 0, 0};
    // Gives the view a real, if tiny, picture and complete framebuffers before the first render.
    o.resize(1, 1);
    return gpu;
}

// The position of a slot is its layer in the atlas, and slots past the last layer are left out.
// The repeat lengths reach the shaders with the next `render`, which copies them into the uniform
// block.
void SceneGpu::upload_textures(const std::vector<TextureSlot>& slots, std::vector<TextureBytes> images) {
    SceneGpuObjects& o = *objects_;
    const std::size_t count = std::min<std::size_t>(slots.size(), texture_layer_count);
    // The storage is made only for a slot with a full picture. Without one, the upload loop below
    // passes over each slot, so it never writes to a missing atlas.
    const bool pictures = std::any_of(slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(count),
                                      [](const TextureSlot& slot) { return slot.pixels.size() == texture_byte_count; });
    if (o.atlas == 0 && pictures) {
        glCreateTextures(GL_TEXTURE_2D_ARRAY, 1, &o.atlas);
        glTextureStorage3D(o.atlas, atlas_levels, GL_RGBA8, texture_side, texture_side, texture_layer_count);
    }
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // The rows of the pictures are packed without padding. The earlier value is put back
    // afterwards for the window's other uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The smaller levels of every picture are made on the cores, then written in turn.
    std::vector<std::vector<std::vector<std::uint8_t>>> chains(count);
    // Only the pixels are computed in parallel, each index writing its own chain. The OpenGL calls
    // stay on this thread, where the context is current.
    for_each_index_in_parallel(count, 2, [&](std::size_t k) {
        if (slots[k].pixels.size() == texture_byte_count) chains[k] = texture_mip_chain(slots[k].pixels, texture_side);
    });
    for (std::size_t k = 0; k < count; ++k) {
        // A slot without a picture of the exact size is passed over, leaving its layer and repeat
        // length as they were.
        if (slots[k].pixels.size() != texture_byte_count) continue;
        o.texinfo[k][0] = layer_repeat_length(slots[k].repeat_mm);
        const std::vector<std::vector<std::uint8_t>>& levels = chains[k];
        int side = texture_side;
        for (std::size_t level = 0; level < levels.size() && level < atlas_levels; ++level) {
            glTextureSubImage3D(o.atlas, static_cast<GLint>(level), 0, 0, static_cast<GLint>(k), side, side, 1, GL_RGBA,
                                GL_UNSIGNED_BYTE, levels[level].data());
            side = std::max(1, side / 2);
        }
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    o.atlas_images = std::move(images);
}

// The order matters: the size first, then the buffers, which may be replaced, then the vertex
// arrays that refer to them, and only then the passes. Opaque items come before the transparent
// ones of their kind, so that these blend over what is already painted.
void SceneGpu::render(const ViewFramePacket& packet, int width, int height, const BackgroundColours& background) {
    SceneGpuObjects& o = *objects_;
    // What the window's own drawing expects to find again.
    GLint previous_framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous_framebuffer);
    GLint previous_viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, previous_viewport);
    GLint previous_program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous_program);
    GLint previous_vao = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previous_vao);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);

    o.resize(std::max(width, 1), std::max(height, 1));

    // Prepare: the uniform block and the per-frame buffers.
    Globals g{};
    g.view_proj = packet.view_proj.m;
    // The length is about 1.108, which makes the light's direction about (0.41, 0.77, 0.50), of
    // length 1.
    const float light_length = std::sqrt(0.45f * 0.45f + 0.85f * 0.85f + 0.55f * 0.55f);
    g.light = {0.45f / light_length, 0.85f / light_length, 0.55f / light_length, 0.0f};
    g.params = {0, 0, 0, 0};  // the framebuffer stores linear RGBA8
    g.eye = {packet.eye.x, packet.eye.y, packet.eye.z, 1.0f};
    g.texinfo = o.texinfo;
    glNamedBufferSubData(o.globals, 0, sizeof g, &g);
    const auto n = static_cast<GLsizei>(packet.instances.size());
    // Clamped to the number present, so that the count of transparent instances, `n - opaque`,
    // cannot go negative.
    const auto opaque = static_cast<GLsizei>(std::min<std::uint64_t>(packet.opaque_instances, packet.instances.size()));
    o.order_solids(packet, static_cast<std::size_t>(opaque));
    o.instances.write(o.ordered.data(), o.ordered.size());
    const auto m = static_cast<GLsizei>(packet.mesh_vertices.size());
    const auto om = static_cast<GLsizei>(std::min<std::uint64_t>(packet.opaque_mesh_vertices, packet.mesh_vertices.size()));
    o.order_meshes(packet, static_cast<std::size_t>(om));
    o.mesh.write(o.ordered_mesh.data(), o.ordered_mesh.size());
    o.lines.write(packet.lines.data(), packet.lines.size());
    o.prune_and_fill_decor(packet.decor_batches);
    // Joined batch after batch, the order that `draw_decor` counts on.
    std::vector<GpuInstance> decor;
    for (const DecorBatch& batch : packet.decor_batches) decor.insert(decor.end(), batch.instances.begin(), batch.instances.end());
    if (!decor.empty()) o.decor_instances.write(decor.data(), decor.size());

    // Paint.
    glBindFramebuffer(GL_FRAMEBUFFER, o.framebuffer);
    glViewport(0, 0, o.width, o.height);
    // The window's own drawing may leave any of these set. A scissor rectangle or a closed depth
    // mask would also restrict the clear below.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Depth runs from 0 to 1 in clip space here, so the packet's matrix has to produce that range.
    // The usual range is set again at the end.
    glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    glClearDepthf(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);

    if (o.backdrop_colours != background) {
        glBindFramebuffer(GL_FRAMEBUFFER, o.backdrop_framebuffer);
        glUseProgram(o.background_program);
        glBindVertexArray(o.empty_vao);
        const auto unit = [](const std::array<std::uint8_t, 4>& c) {
            return std::array<float, 4>{c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f};
        };
        glUniform4fv(0, 1, unit(background.top).data());
        glUniform4fv(1, 1, unit(background.bottom).data());
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindFramebuffer(GL_FRAMEBUFFER, o.framebuffer);
        o.backdrop_colours = background;
    }
    // Overwrites the whole picture, which is why only the depth was cleared.
    glCopyImageSubData(o.backdrop, GL_TEXTURE_2D, 0, 0, 0, 0, o.color, GL_TEXTURE_2D, 0, 0, 0, 0, o.width, o.height, 1);

    glBindBufferBase(GL_UNIFORM_BUFFER, 0, o.globals);
    glBindTextureUnit(1, o.atlas);
    glBindSampler(1, o.sampler);
    glEnable(GL_DEPTH_TEST);
    // Pushes the faces slightly back, so that edge lines lying exactly on them pass the depth test
    // instead of flickering.
    glPolygonOffset(1.5f, 2.0f);
    // Alpha is blended with its own factors so that an opaque picture stays opaque: alpha 0.25
    // over 1 gives 0.25 + 0.75 = 1, where the colour factors would give 0.8125 and let the window
    // show through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent faces are tested against the depth but do not write it, so one of them does not
    // hide another drawn after it.
    const auto solid_state = [](bool opaque) {
        glDepthFunc(GL_LESS);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glDepthMask(opaque ? GL_TRUE : GL_FALSE);
        if (opaque) glDisable(GL_BLEND);
        else glEnable(GL_BLEND);
    };
    const auto line_state = [](bool blend) {
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDepthMask(GL_FALSE);
        if (blend) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
    };

    // Attached at each frame, since the writes above may have replaced the buffers.
    glVertexArrayVertexBuffer(o.solid_vao, 1, o.instances.buffer, 0, sizeof(GpuInstance));
    glVertexArrayVertexBuffer(o.edges_vao, 1, o.instances.buffer, 0, sizeof(GpuInstance));
    glVertexArrayVertexBuffer(o.mesh_vao, 0, o.mesh.buffer, 0, sizeof(MeshVertex));
    // The depth of the opaque parts and shapes first, so that their colour
    // passes shade each pixel once, for what shows there: the decors are
    // what a frame spends its time on.
    solid_state(true);
    // Only depth is written in this pass; the mask is opened again before the first colour pass.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    if (opaque > 0) {
        glUseProgram(o.depth_program);
        glBindVertexArray(o.solid_vao);
        glDrawElementsInstancedBaseInstance(GL_TRIANGLES, cube_index_count, GL_UNSIGNED_SHORT, nullptr, opaque, 0);
    }
    if (om > 0) {
        glUseProgram(o.mesh_depth_program);
        glBindVertexArray(o.mesh_vao);
        glDrawArrays(GL_TRIANGLES, 0, om);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    if (n > 0) {
        glBindVertexArray(o.solid_vao);
        solid_state(true);
        // The depth pass has already stored these very depths, so the strict comparison would
        // reject the visible faces. This also relies on the same vertex stage and the same polygon
        // offset in both passes.
        glDepthFunc(GL_LEQUAL);
        for (const SceneGpuObjects::SolidRun& run : o.runs) {
            glUseProgram(run.program);
            glDrawElementsInstancedBaseInstance(
                GL_TRIANGLES, run.index_count, GL_UNSIGNED_SHORT,
                reinterpret_cast<const void*>(static_cast<std::uintptr_t>(run.first_index) * sizeof(std::uint16_t)),
                run.count, run.first);
        }
        if (packet.show_edges) {
            glUseProgram(o.edges_program);
            glBindVertexArray(o.edges_vao);
            line_state(false);
            // Lines for all `n` instances, transparent ones included. They are drawn before the
            // transparent faces, which then blend over them.
            glDrawElementsInstancedBaseInstance(GL_LINES, 24, GL_UNSIGNED_SHORT, nullptr, n, 0);
        }
        // The transparent instances sit after the opaque ones in the buffer, in the packet's
        // order, which decides how they blend over one another.
        if (opaque < n) {
            glUseProgram(o.solid_program);
            glBindVertexArray(o.solid_vao);
            solid_state(false);
            glDrawElementsInstancedBaseInstance(GL_TRIANGLES, cube_index_count, GL_UNSIGNED_SHORT, nullptr, n - opaque,
                                                static_cast<GLuint>(opaque));
        }
    }
    if (m > 0) {
        glUseProgram(o.mesh_program);
        glBindVertexArray(o.mesh_vao);
        if (om > 0) {
            solid_state(true);
            // As for the solids, the depths are already there from the mesh depth pass.
            glDepthFunc(GL_LEQUAL);
            for (const SceneGpuObjects::MeshRun& run : o.mesh_runs) {
                glUseProgram(run.program);
                glDrawArrays(GL_TRIANGLES, run.first, run.count);
            }
            glUseProgram(o.mesh_program);
        }
        // Transparent triangles were kept in place after the opaque vertices, so they start at
        // `om`.
        if (om < m) {
            solid_state(false);
            glDrawArrays(GL_TRIANGLES, om, m - om);
        }
    }
    if (!packet.decor_batches.empty() && !o.decor_cache.empty()) {
        glUseProgram(o.solid_program);
        // Decor objects take no part in the depth pass, so they need the strict test with depth
        // writing that this sets again.
        solid_state(true);
        o.draw_decor(packet, true);
        solid_state(false);
        o.draw_decor(packet, false);
    }
    if (!packet.lines.empty()) {
        glUseProgram(o.lines_program);
        glBindVertexArray(o.lines_vao);
        glVertexArrayVertexBuffer(o.lines_vao, 0, o.lines.buffer, 0, sizeof(LineVertex));
        // Lines come last and blended: the depth test hides them behind opaque items, and they
        // write no depth themselves.
        line_state(true);
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(packet.lines.size()));
    }

    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glClipControl(GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    // A sampler left bound would override the filtering of whatever texture is next put on this
    // unit.
    glBindSampler(1, 0);
    glBindTextureUnit(1, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_framebuffer));
    glViewport(previous_viewport[0], previous_viewport[1], previous_viewport[2], previous_viewport[3]);
    glUseProgram(static_cast<GLuint>(previous_program));
    glBindVertexArray(static_cast<GLuint>(previous_vao));
    // Only turned on again if it was on, having been switched off above.
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

// The name changes when `render` is given another size, so it is to be asked for again after each
// render.
std::uint32_t SceneGpu::color_texture() const { return objects_->color; }
std::array<int, 2> SceneGpu::size() const { return {objects_->width, objects_->height}; }

// Gives the last picture as RGBA bytes, top row first. It waits for the GPU to finish drawing.
std::vector<std::uint8_t> SceneGpu::read_pixels() const {
    const SceneGpuObjects& o = *objects_;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(o.width) * o.height * 4);
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTextureImage(o.color, 0, GL_RGBA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(pixels.size()), pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    // OpenGL's rows run from the bottom.
    const std::size_t row = static_cast<std::size_t>(o.width) * 4;
    // Swaps rows from both ends towards the middle; with 5 rows, 0 and 4 then 1 and 3 change
    // places, and row 2 stays.
    for (int y = 0; y < o.height / 2; ++y) {
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((o.height - 1 - y) * row));
    }
    return pixels;
}

const SceneGpuCapacities& SceneGpu::capacities() const { return objects_->capacities; }
const std::array<Float4, texture_layer_count>& SceneGpu::texinfo() const { return objects_->texinfo; }
// Counts the entries without buffers too, unlike the count of drawable meshes below.
std::size_t SceneGpu::decor_cache_size() const { return objects_->decor_cache.size(); }
std::size_t SceneGpu::decor_meshes_drawable() const {
    return static_cast<std::size_t>(std::count_if(objects_->decor_cache.begin(), objects_->decor_cache.end(),
                                                  [](const auto& entry) { return entry.second.drawable(); }));
}

}  // namespace vq
