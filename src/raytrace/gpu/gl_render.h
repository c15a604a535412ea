#pragma once
// The photo render's own OpenGL 4.5 device: an offscreen EGL context
// (surfaceless, no window) current on the render thread for one render, the
// scene's storage buffers, the atlas, the compute program, tile dispatches
// waited for with fences, and the read-back of the sums.
//
// A software adapter (Mesa's llvmpipe and its kind) is refused like a
// missing card, so that the CPU path renders, unless the environment
// variable VQ_RT_GL_SOFT is "1". Hardware ray queries do not exist in
// OpenGL: `ray_queries` is always false and the shader walks the hierarchy.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "error.h"
#include "raytrace/gpu/gpu_scene.h"
#include "raytrace/records/pixel_layers.h"

namespace vq {

struct GlContext;

// A device for one render, current on the thread that acquired it; released
// (and no longer current) when destroyed. Move-only.
struct RenderGpu {
    std::string adapter_name;
    bool ray_queries = false;
    std::unique_ptr<GlContext> context;

    RenderGpu();
    RenderGpu(RenderGpu&&) noexcept;
    RenderGpu& operator=(RenderGpu&&) noexcept;
    ~RenderGpu();
};

// Whether an adapter of that renderer name is software.
bool is_software_adapter(std::string_view renderer);

// Opens, once, the display that every render's device is made on, and keeps
// it for the whole process, with the threads the driver starts for it: they
// take the scheduling priority and name of the thread that opens it, as every
// new thread does. A thread about to lower its own priority calls it first.
// A display that cannot be opened is told by `acquire_render_gpu`.
void open_render_display();

// Opens the device. Fails with "Aucune carte graphique utilisable : {}"
// when there is none (or only a software one), "Ouverture de la carte
// graphique impossible : {}" when it cannot be opened.
Result<RenderGpu> acquire_render_gpu(bool forbid_ray_queries);

using Vec4Sums = std::vector<std::array<float, 4>>;

// The layers of the read-back sums: `accum` one vector per pixel (radiance
// sum, samples), `aov` two (albedo sum, first hits; normal sum, first hits).
// The radiance is the mean over the samples that hit, the coverage their
// share, the normal the mean of the normals (not renormalised).
PixelLayers pixel_layers_from_sums(std::span<const std::array<float, 4>> accum,
                                   std::span<const std::array<float, 4>> aov);

struct GlSceneObjects;

// The scene's buffers, atlas, program and parameter block on a device.
class GpuRender {
public:
    // Uploads the scene for an image of width × height and builds the
    // program; `gpu` must stay current and alive while this object lives.
    static Result<GpuRender> create(RenderGpu& gpu, const GpuSceneData& data, std::uint32_t width,
                                    std::uint32_t height);

    GpuRender(GpuRender&&) noexcept;
    GpuRender& operator=(GpuRender&&) noexcept;
    ~GpuRender();

    // Writes the parameter block, dispatches ⌈w / 8⌉ × ⌈h / 8⌉ groups over
    // its tile and waits for them, at most 60 s.
    Result<void> dispatch(const GpuParams& params);

    // Copies `bytes` of a buffer into the read buffer and maps it.
    Result<Vec4Sums> read_back_buffer(std::uint32_t source, std::uint64_t bytes);
    // Both sums turned into layers, the accumulation first.
    Result<PixelLayers> read_back_render_buffers();

    std::uint32_t accum_buffer() const;
    std::uint32_t aov_buffer() const;

private:
    explicit GpuRender(std::unique_ptr<GlSceneObjects> objects);
    std::unique_ptr<GlSceneObjects> objects_;
};

}  // namespace vq
