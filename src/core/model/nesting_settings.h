#pragma once
// The project's nesting settings and the workshop's offcut stock.

#include <cstdint>
#include <string>
#include <vector>

namespace vq {

enum class SawDirection : std::uint8_t {
    Verticale = 0,    // a vertical panel saw
    Horizontale = 1,  // a sliding-table saw
};

// One offcut of the stock.
struct Offcut {
    std::uint32_t id = 0;
    std::string material;  // compared byte for byte with the cut list's materials
    double length = 0;     // along the grain
    double width = 0;
    std::string location;
    std::string origin;

    bool operator==(const Offcut&) const = default;
};

struct NestingSettings {
    double kerf = 4;
    double trim = 10;           // taken off each side of a full sheet
    bool allow_rotation = true;
    std::uint32_t effort = 3;
    double min_offcut = 300;    // shortest side of an offcut worth keeping
    std::vector<Offcut> stock;
    bool use_stock = true;
    SawDirection scie = SawDirection::Verticale;
    std::uint32_t niveaux_max = 3;  // 0: no limit

    bool operator==(const NestingSettings&) const = default;
};

}  // namespace vq
