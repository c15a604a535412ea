#pragma once
// The layout signatures that generated items carry: one 64-bit FNV-1a number
// summing up the cabinets and appliances a generation depended on. Files keep
// them, so their encoding never changes.

#include <cstdint>
#include <span>

#include "model/appliance.h"
#include "model/cabinet.h"

namespace vq {

// 64-bit FNV-1a fed with whole 8-byte values, least significant byte first.
class Fnv1a64 {
public:
    void feed(std::uint64_t value);
    // A length or angle as 100 × v rounded (halves away from zero), saturated
    // to a signed 64-bit integer; NaN counts as 0.
    void feed_hundredths(double value);
    // The hash, with 0 replaced by 1 (0 marks an item that was not generated).
    std::uint64_t value() const { return hash_ == 0 ? 1 : hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

// A floor cabinet whose top is at most 1200 mm and that is not a diagonal
// corner cabinet: it carries a worktop and enters the worktop signature.
bool is_worktop_base_unit(const Cabinet& cabinet);

// A fridge, freezer, dishwasher, washing machine, dryer or other appliance on
// the floor whose top is at most 1200 mm.
bool is_under_counter_appliance(const Appliance& appliance);

// The signature of the worktop base units and the under-counter appliances,
// each taken in ascending id order; never 0.
std::uint64_t worktop_signature(std::span<const Cabinet> cabinets, std::span<const Appliance> appliances);

// The signature of the raised floor cabinets turned by a quarter turn (within
// 0.000001°), in ascending id order; never 0.
std::uint64_t plinth_signature(std::span<const Cabinet> cabinets);

// Whether a cabinet takes part in plinths: raised (plinth elevation above 0),
// on the floor (below 300 mm) and turned by a multiple of 90° within 0.000001°.
bool is_plinth_cabinet(const Cabinet& cabinet);

}  // namespace vq
