#pragma once
// Plinths: the boards that hide the feet under raised floor-standing cabinets.

#include <cstdint>
#include <string>
#include <vector>

namespace vq {

// One straight piece of a plinth, along x (z0 = z1) or along z (x0 = x1), in
// the floor plan's room coordinates (mm): the line of the board's front face.
struct PlinthSegment {
    double x0 = 0;
    double z0 = 0;
    double x1 = 0;
    double z1 = 0;
    // The cabinets stand on the side of larger z (along x) or larger x (along z).
    bool flip = false;
    // Distances from the start to each further cabinet run joined into the segment.
    std::vector<double> limites;

    bool operator==(const PlinthSegment&) const = default;
};

struct Plinth {
    std::uint32_t id = 0;
    std::string name;
    std::string material;  // name of the sheet material
    double height = 0;     // mm
    double thickness = 0;  // mm
    std::vector<PlinthSegment> segments;
    // The cabinets' layout signature when the plinth was generated; 0 when made otherwise.
    std::uint64_t signature = 0;

    bool operator==(const Plinth&) const = default;
};

}  // namespace vq
