#pragma once
// The finished photo saved as an image file, for the render window's save
// and the scripted render: a failure is returned so that the caller can show
// it.

#include <filesystem>

#include "error.h"
#include "raytrace/records/render_request.h"

namespace vq {

// Writes the image at `path` in the format of the path's extension, compared
// without case: PNG with its alpha for "png" (8-bit RGBA), JPEG without alpha
// for "jpg" and "jpeg", 32-bit BMP with its alpha for "bmp". The file goes
// through a temporary file renamed over it. Fails with "Image du rendu
// impossible à écrire : {}" and the reason: "image invalide" for pixel bytes
// short of the size (whatever the extension), the encoder's refusal (an empty
// image), an extension that is none of these, or the system's error; the
// file is then left as it was.
Result<void> write_render_png(const RenderImage& image, const std::filesystem::path& path);

}  // namespace vq
