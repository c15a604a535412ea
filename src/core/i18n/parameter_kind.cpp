#include "parameter_kind.h"

#include <algorithm>
#include <cmath>

#include "i18n/translate.h"

namespace vq {

namespace {
#include "parameter_kind_table.inc"
}  // namespace

UnitRange unit_label(ParameterKind kind) { return unit_ranges[static_cast<int>(kind)]; }

std::string_view param_kind_label(ParameterKind kind) {
    return translate(kind_labels[static_cast<int>(kind)], current_language());
}

UnitRange narrow_range(const UnitRange& range, double lower, double upper) {
    UnitRange narrowed = range;
    if (!std::isnan(lower)) narrowed.min = std::max(range.min, lower);
    if (!std::isnan(upper)) narrowed.max = std::min(range.max, upper);
    // An upper bound below the lower one is raised to it, so bounds wholly
    // outside the kind's range collapse onto one end and the range is never empty.
    if (narrowed.max < narrowed.min) narrowed.max = narrowed.min;
    return narrowed;
}

bool admits(const UnitRange& range, double value) {
    if (!std::isfinite(value)) return false;
    if (value < range.min || value > range.max) return false;
    return !range.integer || value == std::trunc(value);
}

double bring_into_range(const UnitRange& range, double value) {
    if (std::isnan(value)) return value;
    const double clamped = std::clamp(value, range.min, range.max);
    return range.integer ? std::round(clamped) : clamped;
}

}  // namespace vq
