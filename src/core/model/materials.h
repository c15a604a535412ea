#pragma once
// Sheet materials and edge bands of a materials library.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "model/common.h"

namespace vq {

// Nature of a sheet material; stored by name, in this order.
enum class PanelKind : std::uint8_t { Melamine, Particle, Mdf, Osb, Plywood, Wood, Glass, Metal, Stone, Cork, Textile };
inline constexpr int panel_kind_count = 11;

// Material of an edge band.
enum class EdgeKind : std::uint8_t { Abs, Pvc, Melamine, Veneer, Solid, Laser };

// Surface finish of a sheet material.
enum class Finish : std::uint8_t { Matt, Satin, Gloss, Textured, Brushed };
inline constexpr int finish_count = 5;

// Where a price comes from.
enum class PriceSource : std::uint8_t { Unknown, Observed, Estimated };

// The bytes of a texture image, as read; none stands for no bytes.
using TextureBytes = std::shared_ptr<const std::string>;

// Bytes in a block of their own, to be shared from then on.
inline TextureBytes texture_bytes(std::string bytes) { return std::make_shared<const std::string>(std::move(bytes)); }

// The image applied to the faces of a sheet material. An image is large and
// never changed in place (a new image is new bytes): copies of the material
// (undo snapshots, the saved copy, trial copies) share its bytes.
struct MaterialTexture {
    std::string name;
    TextureBytes data;         // the image file's bytes, kept as they are
    double repeat_mm = 600.0;  // length covered by one repetition of the image

    const std::string& bytes() const {
        static const std::string none;
        return data ? *data : none;
    }
    // The very same shared bytes are equal without looking further.
    bool operator==(const MaterialTexture& other) const {
        return name == other.name && repeat_mm == other.repeat_mm && (data == other.data || bytes() == other.bytes());
    }
};

// One sheet material. Referred to everywhere by its exact `name`.
struct PanelMaterial {
    std::string name;
    std::string category;              // classification family for lists
    double thickness = 0;              // mm
    bool grain = false;                // the decor's grain direction must be respected
    double price_per_m2 = 0;           // in the library's currency
    std::array<double, 2> sheet{};     // raw sheet size, mm: length, then width
    Rgb color;
    bool excluded = false;             // decorative: left out of cut lists and manufacturing
    PanelKind kind = PanelKind::Melamine;
    std::optional<Rgb> color2;         // secondary tint of the decor
    float specular = 0.15f;
    float opacity = 1.0f;
    float density = 650.0f;            // kg/m³
    float pattern_scale = 1.0f;
    Finish finish = Finish::Satin;
    std::string reference;
    std::string supplier;
    std::string note;
    bool favorite = false;
    bool moisture_resistant = false;
    bool recut = false;                // parts are recut after facing: the recut allowance applies
    std::optional<double> groove_depth;  // mm; none means the construction's default
    PriceSource price_source = PriceSource::Unknown;
    std::optional<MaterialTexture> texture;

    bool operator==(const PanelMaterial&) const = default;
};

// One edge band. Referred to by its exact `name`.
struct EdgeMaterial {
    std::string name;
    double thickness = 0;    // mm
    double price_per_m = 0;  // in the library's currency
    Rgb color;
    EdgeKind kind = EdgeKind::Abs;
    std::string reference;
    std::string note;
    PriceSource price_source = PriceSource::Unknown;

    bool operator==(const EdgeMaterial&) const = default;
};

}  // namespace vq
