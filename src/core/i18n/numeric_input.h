#pragma once
// The outcome of judging a typed or requested number against its kind's range,
// shared by the input fields and the tool-argument check so that both word
// their refusals alike.

#include <cstdint>
#include <string>
#include <string_view>

#include "i18n/parameter_kind.h"

namespace vq {

struct NumericInputResult {
    enum class Variant : std::uint8_t {
        Unreadable,  // no number, or a number that is not finite
        Refused,     // a finite number outside the range, or not whole for a whole-number kind
        Accepted,    // the number is taken
    };
    Variant variant = Variant::Unreadable;
    double value = 0;       // the number as read (Refused, Accepted)
    std::string_view unit;  // the kind's unit, static text (Unreadable, Refused)
    double min = 0;         // the effective range, both ends admitted
    double max = 0;
    bool whole = false;  // the kind takes whole numbers only
    ParameterKind kind = ParameterKind::Width;

    bool operator==(const NumericInputResult&) const = default;
};

// One refused number among the arguments of a tool call.
struct ArgumentViolation {
    std::string name;  // the argument under which the number was found
    NumericInputResult result;

    bool operator==(const ArgumentViolation&) const = default;
};

}  // namespace vq
