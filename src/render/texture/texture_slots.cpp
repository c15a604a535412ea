/*
 * Decodes the pictures of the textured panels in parallel, one slot each in the order of
 * `textured_materials`, and bounds the repeat length used for a layer.
 */
#include "render/texture/texture_slots.h"

#include <algorithm>
#include <cmath>

#include "materials/library_updates.h"
#include "parallel.h"
#include "render/texture/texture_image.h"

namespace vq {

std::vector<TextureSlot> texture_slots(const MaterialLibrary& library) {
    const std::vector<const PanelMaterial*> panels = textured_materials(library.panels);
    std::vector<TextureSlot> slots(panels.size());
    // Each picture is decoded and resized on its own: the pictures are shared
    // between the machine's cores.
    for_each_index_in_parallel(panels.size(), 2, [&](std::size_t i) {
        // The vector already has its final size and each index writes its own slot, so no lock is
        // needed.
        TextureSlot& slot = slots[i];
        slot.repeat_mm = static_cast<float>(panels[i]->texture->repeat_mm);
        std::optional<std::vector<std::uint8_t>> decoded = decode_texture_512(panels[i]->texture->bytes());
        slot.pixels = decoded ? std::move(*decoded) : std::vector<std::uint8_t>(texture_byte_count, 128);
    });
    return slots;
}

float layer_repeat_length(float repeat_mm) {
    // NaN needs its own test: std::max(NaN, 10) compares false and would return NaN.
    return std::isnan(repeat_mm) ? 10.0f : std::max(repeat_mm, 10.0f);
}

}  // namespace vq
