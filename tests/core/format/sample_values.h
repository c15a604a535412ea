#pragma once
// Many values for a test that holds a quick way of writing or reading
// numbers against the general one: the same stream in every run.

#include <cmath>
#include <cstdint>
#include <vector>

namespace vq {

// A reproducible stream of 64-bit numbers (xorshift).
class SampleStream {
public:
    explicit SampleStream(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }

private:
    std::uint64_t state_;
};

// The value and the doubles just above and below it, where rounding changes.
inline void push_with_neighbours(std::vector<double>& values, double value) {
    values.push_back(value);
    values.push_back(std::nextafter(value, 1e300));
    values.push_back(std::nextafter(value, -1e300));
}

}  // namespace vq
