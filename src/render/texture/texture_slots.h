#pragma once
// The textures of the project's materials as the 3-D view's atlas holds
// them: one slot per textured panel material, in library order, at most 16.
// The slot number is the atlas layer, and the parts of the scene name the
// same layer (their texture slot is that number + 1).

#include <cstdint>
#include <vector>

#include "model/material_library.h"

namespace vq {

inline constexpr int texture_layer_count = 16;
// The repeat length a layer starts with, before a texture is put in it.
inline constexpr float default_texture_repeat_mm = 600.0f;

struct TextureSlot {
    std::vector<std::uint8_t> pixels;  // 512 × 512 RGBA, rows from the top
    float repeat_mm = default_texture_repeat_mm;
};

// One slot per material of `textured_materials`: its image decoded to
// 512 × 512, or, when it does not decode, a uniform mid-grey (every byte
// 128), with the material's repeat length.
std::vector<TextureSlot> texture_slots(const MaterialLibrary& library);

// The repeat length the shader divides by: at least 10 mm, 10 for NaN.
float layer_repeat_length(float repeat_mm);

}  // namespace vq
