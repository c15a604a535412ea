#pragma once
// The finished photo saved as a PNG file, for the render window's save and
// the scripted render: a failure is returned so that the caller can show it.

#include <filesystem>

#include "error.h"
#include "raytrace/records/render_request.h"

namespace vq {

// Writes the image's RGB (its alpha, always opaque after tone mapping, is
// left out) as an 8-bit PNG at `path`, through a temporary file renamed over
// it. Fails with "Image du rendu impossible à écrire : {}" and the reason:
// an empty image, pixel bytes that do not match the size, or the system's
// error; the file is then left as it was.
Result<void> write_render_png(const RenderImage& image, const std::filesystem::path& path);

}  // namespace vq
