#include "app/plugins/parameter_values.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vq {

namespace parameter_values_detail {
constexpr double numeric_limit = 1e12;
}

ParamInput param_input(const ParamDef& param) {
    if (param.type == "bool") return ParamInput::Bool;
    if (param.type == "text") return ParamInput::Text;
    if (param.type == "choice") return ParamInput::Choice;
    if (param.type == "integer") return ParamInput::Integer;
    return ParamInput::Decimal;
}

ParamBounds param_bounds(const ParamDef& param) {
    using parameter_values_detail::numeric_limit;
    const double lower = std::max(param.min.value_or(std::numeric_limits<double>::lowest()), -numeric_limit);
    double upper = std::min(param.max.value_or(std::numeric_limits<double>::max()), numeric_limit);
    if (upper < lower) upper = lower;
    return {lower, upper};
}

bool param_bool(const nlohmann::json& value) { return value.is_boolean() && value.get<bool>(); }

std::string param_text(const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : ""; }

std::int64_t param_integer(const nlohmann::json& value) {
    if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
    if (value.is_number_unsigned() && value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX)) {
        return static_cast<std::int64_t>(value.get<std::uint64_t>());
    }
    return 0;
}

double param_decimal(const nlohmann::json& value) { return value.is_number() ? value.get<double>() : 0.0; }

nlohmann::json param_decimal_value(double value) {
    if (!std::isfinite(value)) return nullptr;
    return value;
}

}  // namespace vq
