#pragma once
// Hardware that depends on how cabinets stand in rows: the screws joining
// neighbouring cabinets, the feet and plinth clips saved when neighbours share
// their feet, and the wall rail of the base cabinets with its screws.

#include <cstdint>
#include <string>
#include <vector>

namespace vq {

struct Project;

// A French hardware name and a signed count to add to that name's count.
struct ExtraHardwareItem {
    std::string name;
    std::int64_t count = 0;

    bool operator==(const ExtraHardwareItem&) const = default;
};

// Junction screws, then shared feet and clips (negative), then the base rail
// (in mm) and its screws; only the items that apply.
std::vector<ExtraHardwareItem> row_hardware_items(const Project& project);

}  // namespace vq
