#include "business_rules.h"

#include <algorithm>

namespace vq {

namespace {
constexpr BusinessRule rules[] = {
#include "business_rules_table.inc"
};
}  // namespace

std::span<const BusinessRule> business_rules() { return rules; }

const BusinessRule* rule_descriptor(std::string_view key) {
    const auto found =
        std::find_if(std::begin(rules), std::end(rules), [&](const BusinessRule& r) { return r.key == key; });
    return found == std::end(rules) ? nullptr : found;
}

}  // namespace vq
