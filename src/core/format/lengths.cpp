#include "lengths.h"

#include <atomic>
#include <cmath>

#include "format/number.h"

namespace vq {

namespace {
std::atomic<std::uint8_t> g_length_rounding{0};
}  // namespace

std::uint8_t length_rounding() { return g_length_rounding.load(std::memory_order_relaxed); }

void set_length_rounding(std::uint8_t value) { g_length_rounding.store(value, std::memory_order_relaxed); }

std::string format_rounded_length(double length) {
    const std::uint8_t preference = length_rounding();
    const double step = preference == 0 ? 0.5 : preference == 1 ? 0.1 : 1.0;
    // A nudge away from zero keeps values printed as x.x5 from falling back
    // through binary representation error.
    const double nudge = std::copysign(0.000001, length);
    const double k = std::round(1.0 / step);
    double rounded;
    if (k >= 1 && std::fabs(step * k - 1) < 1e-9)
        rounded = std::round(length * k + nudge) / k;
    else
        rounded = std::round(length / step + nudge) * step;
    if (rounded == 0) rounded = 0;
    return format_number(rounded);
}

}  // namespace vq
