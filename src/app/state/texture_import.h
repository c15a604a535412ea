#pragma once
// A picture file made into the texture a sheet material carries: checked,
// decoded (PNG, JPEG or BMP, recognised from the content), cropped to its
// centred square, resampled to 512 × 512 with a triangle filter and stored
// as a baseline JPEG of quality 88 without chroma subsampling, with the
// picture's mean colour for the material's own colour.

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "color/rgb.h"
#include "model/materials.h"
#include "render/texture/texture_image.h"  // texture_side, the side the 3-D view uses too

namespace vq {

inline constexpr std::size_t texture_file_limit = 25u * 1024u * 1024u;       // bytes of the file
inline constexpr std::size_t texture_pixel_limit = 512u * 1024u * 1024u;     // bytes of decoded pixels
inline constexpr int texture_quality = 88;
inline constexpr double texture_repeat_mm = 600.0;

struct ImportedTexture {
    MaterialTexture texture;
    Rgb mean_color;
};

// The texture named `name` made from the file's bytes, or the translated
// message of the refusal ("Image trop volumineuse (25 Mo maximum).",
// "Image illisible : {}", "Image trop petite.").
std::expected<ImportedTexture, std::string> import_texture_image(std::string_view bytes, std::string_view name);

// "Image trop volumineuse (25 Mo maximum).", translated: a file above
// `texture_file_limit` is refused with it, before it is read.
std::string texture_too_large_text();

// The small picture of a stored texture that swatches show: its pixels as
// 8-bit RGBA, stretched to `side` × `side` with the same triangle filter
// (the proportions are not kept), colour premultiplied by alpha; none when
// the picture does not decode.
std::optional<std::vector<unsigned char>> texture_thumbnail_pixels(std::string_view bytes, int side);

}  // namespace vq
