#pragma once
// The editable business rules of the design check: their keys, labels, units
// and bounds.

#include <cstdint>
#include <span>
#include <string_view>

namespace vq {

// The group of a rule, matching its key prefix: portee, poids, charniere,
// electro, fixation, ergonomie.
enum class RuleGroup : std::uint8_t { Spans, Weights, Hinges, Appliances, Fixing, Ergonomics };

struct BusinessRule {
    std::string_view key;    // lower case, dotted: "portee.mdf"
    std::string_view label;  // French source text
    std::string_view unit;   // shown after values, never translated: "mm", "kg", "×", "L/"
    double min = 0;          // both bounds admitted
    double max = 0;
    RuleGroup group = RuleGroup::Spans;
};

// The 33 rules, in their fixed order.
std::span<const BusinessRule> business_rules();

// The rule with exactly that key (case and accents count).
const BusinessRule* rule_descriptor(std::string_view key);

}  // namespace vq
