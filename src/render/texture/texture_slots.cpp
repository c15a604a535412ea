#include "render/texture/texture_slots.h"

#include <algorithm>
#include <cmath>

#include "materials/library_updates.h"
#include "render/texture/texture_image.h"

namespace vq {

std::vector<TextureSlot> texture_slots(const MaterialLibrary& library) {
    std::vector<TextureSlot> slots;
    for (const PanelMaterial* panel : textured_materials(library.panels)) {
        TextureSlot slot;
        slot.repeat_mm = static_cast<float>(panel->texture->repeat_mm);
        std::optional<std::vector<std::uint8_t>> decoded = decode_texture_512(panel->texture->bytes());
        slot.pixels = decoded ? std::move(*decoded) : std::vector<std::uint8_t>(texture_byte_count, 128);
        slots.push_back(std::move(slot));
    }
    return slots;
}

float layer_repeat_length(float repeat_mm) {
    return std::isnan(repeat_mm) ? 10.0f : std::max(repeat_mm, 10.0f);
}

}  // namespace vq
