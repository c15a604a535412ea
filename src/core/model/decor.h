#pragma once
// Decor of the room: the project's 3-D models with their triangle meshes, and
// the placed objects that show them. Lengths in mm; axes X width, Y up, Z depth.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/common.h"

namespace vq {

// The look of a decor part.
enum class DecorSurface : std::uint8_t { Matte, Satin, Glossy, Metal, Glass, Light };

// A group of triangles sharing a colour and a surface.
struct DecorPart {
    std::string name;
    Rgb color;
    DecorSurface surface = DecorSurface::Matte;
    std::vector<std::uint32_t> indices;  // into the mesh positions, three per triangle

    bool operator==(const DecorPart&) const = default;
};

// Equality is by value: a NaN coordinate or colour never matches.
struct DecorMesh {
    std::vector<std::array<float, 3>> positions;
    std::vector<std::array<float, 3>> normals;  // one per position
    std::vector<DecorPart> parts;

    bool operator==(const DecorMesh&) const = default;
};

// The mesh is shared between copies of the model (undo snapshots, the saved
// copy) and never changed in place: a changed mesh is a new mesh.
struct DecorModel {
    std::uint32_t id = 0;  // unique among the models; decor objects refer to it
    std::string name;
    std::string source;  // where the model came from
    std::shared_ptr<const DecorMesh> mesh = std::make_shared<const DecorMesh>();

    // The very same shared mesh is equal without looking further; other
    // meshes are compared by content.
    bool operator==(const DecorModel& other) const {
        return id == other.id && name == other.name && source == other.source &&
               (mesh == other.mesh || (mesh && other.mesh && *mesh == *other.mesh));
    }
};

// One placed instance of a decor model.
struct DecorObject {
    std::uint32_t id = 0;
    std::uint32_t model = 0;  // `id` of its DecorModel
    std::string name;
    V3 position;
    double rotation_y_deg = 0;
    double scale = 1;
    bool hidden = false;  // kept, but neither drawn on the plan nor snapped to

    bool operator==(const DecorObject&) const = default;
};

}  // namespace vq
