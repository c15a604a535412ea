#include "lengths.h"

#include <cmath>

#include "format/display_steps.h"
#include "format/number.h"

namespace vq {

std::uint8_t length_rounding() { return static_cast<std::uint8_t>(dimension_step()); }

void set_length_rounding(std::uint8_t value) {
    set_dimension_step(value == 0 ? DimStep::HalfMm : value == 1 ? DimStep::TenthMm : DimStep::OneMm);
}

double round_to_step(double value, double step) {
    const double nudge = std::copysign(0.000001, value);
    // Dividing by the whole number of steps per millimetre keeps 0.1 mm steps
    // free of the error that multiplying by 0.1 would add.
    const double k = std::round(1.0 / step);
    double rounded;
    if (k >= 1 && std::fabs(step * k - 1) < 1e-9)
        rounded = std::round(value * k + nudge) / k;
    else
        rounded = std::round(value / step + nudge) * step;
    if (rounded == 0) rounded = 0;
    return rounded;
}

std::string format_rounded_length(double length) {
    return format_number(round_to_step(length, dim_step_mm(dimension_step())));
}

}  // namespace vq
