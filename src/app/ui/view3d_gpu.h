#pragma once
// The live 3-D view's GPU side on OpenGL 4.5: its programs, the unit cube
// and its edges, the uniform block, the texture atlas (512 × 512, 16 layers,
// 10 levels), the per-frame buffers that grow in powers of two, the cache of
// uploaded decor meshes, and a framebuffer of its own (RGBA8 + DEPTH32F)
// that the window shows as an image.
//
// Everything here needs the OpenGL 4.5 context it was made in to be current.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/materials.h"
#include "render/texture/texture_slots.h"
#include "render/view3d/view_frame.h"

namespace vq {

struct SceneGpuObjects;

// The element capacities of the per-frame buffers.
struct SceneGpuCapacities {
    std::uint64_t instances = 4096;
    std::uint64_t mesh_vertices = 4096;
    std::uint64_t lines = 4096;
    std::uint64_t decor_instances = 64;

    bool operator==(const SceneGpuCapacities&) const = default;
};

// The capacity a buffer needs for `needed` records: the current one when it
// suffices, else the smallest power of two not below `needed`.
std::uint64_t grown_capacity(std::uint64_t capacity, std::uint64_t needed);

class SceneGpu {
public:
    // Builds every object; a text saying what failed when the context is
    // older than OpenGL 4.5 or a program does not compile.
    static std::unique_ptr<SceneGpu> create(std::string& problem);
    ~SceneGpu();
    SceneGpu(const SceneGpu&) = delete;
    SceneGpu& operator=(const SceneGpu&) = delete;

    // Writes the first 16 slots into the atlas layers with their mip chains
    // and repeat lengths; a slot of another byte count keeps its layer as it
    // was. `images` are the shared image objects the slots were made from:
    // they are kept, so that a texture signature made from their identities
    // stays unambiguous while the atlas holds them.
    void upload_textures(const std::vector<TextureSlot>& slots, std::vector<TextureBytes> images);

    // Draws the packet over the background gradient into the framebuffer,
    // resized to width × height pixels (at least 1 × 1). The caller's
    // framebuffer, viewport, depth mode and program are restored afterwards.
    void render(const ViewFramePacket& packet, int width, int height, const BackgroundColours& background);

    // The framebuffer's colour texture (rows from the bottom) and its size.
    std::uint32_t color_texture() const;
    std::array<int, 2> size() const;
    // Its pixels, RGBA rows from the top.
    std::vector<std::uint8_t> read_pixels() const;

    const SceneGpuCapacities& capacities() const;
    const std::array<Float4, texture_layer_count>& texinfo() const;
    // The decor meshes uploaded (or refused) and kept for the next frame.
    std::size_t decor_cache_size() const;
    std::size_t decor_meshes_drawable() const;

private:
    SceneGpu();
    std::unique_ptr<SceneGpuObjects> objects_;
};

}  // namespace vq
