#pragma once
// Pictures of the scene drawn on the CPU: a depth buffer for opaque items,
// back-to-front blending of translucent ones, dark outlines on opaque boxes
// and an n × n supersampled grid averaged into each pixel. The pictures of
// documents, image exports and the assistants' render tool come from here.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "error.h"
#include "render/camera/orbit_camera.h"
#include "render/scene/scene_meshes.h"

namespace vq {

// Rows of red, green and blue bytes, top row first, each row right after the last.
struct RgbImage {
    std::vector<std::uint8_t> pixels;
    std::uint64_t width = 0;
    std::uint64_t height = 0;

    bool operator==(const RgbImage&) const = default;
};

struct RasterOptions {
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::uint64_t supersampling = 1;  // samples per pixel along each axis; 0 counts as 1
    std::array<std::uint8_t, 3> background{255, 255, 255};
    bool outlines = false;  // the twelve edges of opaque plain boxes
};

// Samples a picture may hold (width × height × supersampling²): 16 bytes each.
inline constexpr std::uint64_t max_raster_samples = 32'000'000;

// The scene's items (not its decor) seen through the camera. Refuses an empty
// size and a picture of more than `max_raster_samples` samples; never fails
// on the scene's content.
Result<RgbImage> rasterize_scene(const SceneMeshes& scene, const OrbitCamera& camera, const RasterOptions& options);

// Called on the calling thread with the image being drawn and the range
// [first_row, end_row) of its rows that are final, range after range from the
// top, while the threads draw the rows below.
using RowsReady = std::function<void(const RgbImage& image, std::uint64_t first_row, std::uint64_t end_row)>;

// The same picture, its rows handed over as they are finished.
Result<RgbImage> rasterize_scene(const SceneMeshes& scene, const OrbitCamera& camera, const RasterOptions& options,
                                 const RowsReady& rows_ready);

// The same, the pixels drawn into `room`: whatever it holds is overwritten,
// and a room already of the picture's size is not filled first.
Result<RgbImage> rasterize_scene(const SceneMeshes& scene, const OrbitCamera& camera, const RasterOptions& options,
                                 const RowsReady& rows_ready, std::vector<std::uint8_t> room);

// The colour of a face with that world normal under the fixed light, before
// the clamp of the resolve; a selected item is tinted orange.
std::array<float, 3> raster_face_colour(Vec3f normal, const std::array<float, 3>& rgb, bool selected);

}  // namespace vq
