#pragma once
// The photo render on the processor, for when the graphics card cannot or
// must not be used: a reduced form of the GPU path-tracing kernel (flat
// colours instead of procedural decors, Lambert and a glossy mirror instead
// of GGX, no refraction, no emissive-triangle sampling, at most 6 bounces),
// one sample per pixel per pass. Within a pass one worker per logical
// processor takes whole rows from an atomic counter, traces a row into its
// own buffer and adds it to the shared sums under one lock.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "error.h"
#include "raytrace/bvh/bvh.h"
#include "raytrace/records/pixel_layers.h"
#include "raytrace/records/render_scene.h"
#include "render/math/vec.h"

namespace vq {

// Ten sums per pixel: radiance (r, g, b), weight, albedo (r, g, b), normal.
struct PixelSum {
    float radiance[3] = {0, 0, 0};
    float weight = 0;
    float albedo[3] = {0, 0, 0};
    float normal[3] = {0, 0, 0};
};

// Read by every worker without locking; built once per render.
struct CpuContext {
    const RenderScene* scene = nullptr;
    const RenderRequest* request = nullptr;
    Bvh bvh;
    // Per position of `bvh.tri_indices`: the first vertex and the two edges
    // of that triangle, so that a leaf's triangles lie side by side.
    std::vector<std::array<Vec3f, 3>> leaf_triangles;
    RenderLighting lighting;
    std::uint32_t bounces = 6;  // 1..6
    // Per material its flat colour, then its four edge bands, made linear
    // once; and the linear value of each texel byte.
    std::vector<std::array<Vec3f, 5>> linear_colours;
    std::array<float, 256> linear_bytes{};
};

// The scene must hold triangles whose materials all exist (`render_cpu`
// checks both before). Fails as the hierarchy's build does.
Result<CpuContext> build_cpu_context(const RenderScene& scene, const RenderRequest& request);

struct CpuHit {
    bool hit = false;
    std::uint32_t triangle = 0;  // scene order
    float t = 0;
};

// The nearest triangle with 10^-3 < t < tmax along o + t·d, through the
// hierarchy with a stack of 64 nodes (deeper subtrees are not visited).
CpuHit trace_cpu(const CpuContext& context, Vec3f o, Vec3f d, float tmax);

enum class SurfaceKind : std::uint8_t { Diffuse = 0, Metal = 1, Glass = 2, Light = 3 };

struct CpuSurface {
    Vec3f p;
    Vec3f n;   // shading normal, facing the incoming ray
    Vec3f ng;  // geometric normal, on the side of n
    Vec3f albedo;  // linear
    float rough = 0.75f;
    Vec3f emit;
    SurfaceKind kind = SurfaceKind::Diffuse;
};

CpuSurface surface_cpu(const CpuContext& context, std::uint32_t triangle, Vec3f o, Vec3f d, float t);

// The CPU's reading of a material: a light when it glows, then the forced
// appearance, then the nature code.
SurfaceKind cpu_surface_kind(const RenderMaterial& material);

// The texel column (or row) of a texture coordinate in repeats: the
// fractional part (negative values wrapped into [0, 1)) times the side,
// rounded down, at most side − 1.
std::uint32_t nearest_texel(float repeats, std::uint32_t side);

// One ray handed to the tracer, for benchmarks that replay the same rays.
struct RecordedRay {
    Vec3f o;
    Vec3f d;
    float tmax = 0;
};

// The sample of pixel (x, row) in pass `pass`: (L, 1, albedo, normal) when the
// camera ray met a surface, all zero otherwise. With `record`, every ray
// traced is appended there too.
PixelSum trace_pixel_cpu(const CpuContext& context, const RenderCamera& camera, std::uint32_t pass, std::uint32_t x,
                         std::uint32_t row, std::uint32_t width, std::uint32_t height,
                         std::vector<RecordedRay>* record = nullptr);

// The sums of a render, behind one lock. Once a worker failed while holding
// it, no row is added any more and the result image is empty.
struct CpuSums {
    std::mutex mutex;
    std::vector<PixelSum> pixels;
    bool poisoned = false;
};

// The worker count: the logical processors, or 4 when the system reports none.
unsigned cpu_worker_count();

// Runs one pass with `workers` threads taking rows from a counter; rows
// already begun when `cancel` is set are finished, no new row starts. Fails
// when a worker cannot be started or fails.
Result<void> run_cpu_pass(const CpuContext& context, const RenderCamera& camera, std::uint32_t pass,
                          std::uint32_t width, std::uint32_t height, const std::atomic<bool>& cancel, CpuSums& sums,
                          unsigned workers);

// The layers of the sums: radiance over the weight, coverage = weight over the
// passes counted; albedo and the normalised normal sum too. Empty when the
// sums are poisoned.
PixelLayers cpu_pixel_layers(CpuSums& sums, std::uint32_t passes_counted);

// The tone-mapped image of the sums, denoised first when asked; an empty
// image (0 × 0) when the sums are poisoned.
RenderImage cpu_result_image(CpuSums& sums, std::uint32_t width, std::uint32_t height, std::uint32_t passes_counted,
                             const RenderRequest& request, bool denoise);

// The whole render on the processor, reported through `sink`; `gpu_message`
// is the reason the graphics card was not used, shown in the label. Fails on
// an empty scene or a triangle whose material is missing, before any pass.
Result<void> render_cpu(const RenderScene& scene, const RenderCamera& camera, const RenderRequest& request,
                        std::uint32_t width, std::uint32_t height, const std::atomic<bool>& cancel,
                        const std::optional<std::string>& gpu_message, const ProgressSink& sink);

}  // namespace vq
