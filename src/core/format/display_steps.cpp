/*
 * Keeps two rounding choices in atomic bytes, so one thread can read a step while another sets it;
 * the getters turn the bytes back into steps.
 */
#include "format/display_steps.h"

#include <atomic>

namespace vq {

namespace display_steps_detail {
std::atomic<std::uint8_t> dimension{0};
std::atomic<std::uint8_t> cnc{0};
}  // namespace display_steps_detail

DimStep dimension_step() {
    // Relaxed order is enough because the byte stands alone and announces no other data.
    const std::uint8_t value = display_steps_detail::dimension.load(std::memory_order_relaxed);
    return value > 2 ? DimStep::OneMm : static_cast<DimStep>(value);
}

void set_dimension_step(DimStep step) {
    display_steps_detail::dimension.store(static_cast<std::uint8_t>(step), std::memory_order_relaxed);
}

CncStep cnc_step() {
    // Any byte but 0 reads as 0.01 mm, whereas an unknown dimension byte falls back to the
    // coarsest step.
    return display_steps_detail::cnc.load(std::memory_order_relaxed) == 0 ? CncStep::TenthMm : CncStep::HundredthMm;
}

void set_cnc_step(CncStep step) {
    display_steps_detail::cnc.store(static_cast<std::uint8_t>(step), std::memory_order_relaxed);
}

double dim_step_mm(DimStep step) {
    switch (step) {
        case DimStep::HalfMm:
            return 0.5;
        case DimStep::TenthMm:
            return 0.1;
        case DimStep::OneMm:
            return 1.0;
    }
    return 1.0;
}

double cnc_step_mm(CncStep step) { return step == CncStep::HundredthMm ? 0.01 : 0.1; }

}  // namespace vq
