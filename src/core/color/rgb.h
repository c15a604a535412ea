#pragma once

namespace vq {

// A colour: red, green and blue, normally from 0 to 1.
struct Rgb {
    float r = 0;
    float g = 0;
    float b = 0;

    bool operator==(const Rgb&) const = default;
};

}  // namespace vq
