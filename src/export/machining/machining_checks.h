#pragma once
// What the CNC router will not do for the workshop: the operations to make by
// hand (biscuit slots, inclined drillings) and the drillings that would fail
// (a dowel off the middle of the thickness, an edge hole deeper than the part,
// two drillings less than 1 mm of material apart). Messages are in the
// current language.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "export/machining/part_machining.h"

namespace vq {

// One entry of the list of operations to make by hand: identical operations
// of one part merged, with their count.
struct ManualOperation {
    std::string cabinet;
    std::string piece;
    std::string operation;  // translated description
    std::uint64_t count = 1;
    std::uint32_t number = 0;  // the part's sequence number

    bool operator==(const ManualOperation&) const = default;
};

// The entries in the order they first appear.
std::vector<ManualOperation> manual_operations(std::span<const PartMachining> records);

// The alerts of every part, sorted by bytes, each once.
std::vector<std::string> drilling_checks(std::span<const PartMachining> records);

}  // namespace vq
