#pragma once
// The workshop's business rules: 33 adjustable thresholds of the design check
// and of the hinge and shelf-span rules, each with a key, a label, a unit and
// bounds. Their values live in the project's hardware library; every change
// is made on a copy, checked as a whole and only then put in place.

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vq {

struct HardwareLibrary;
struct Ergonomie;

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
    double& (*field)(HardwareLibrary&) = nullptr;  // the number that holds the rule's value
};

// The 33 rules, in their fixed order.
std::span<const BusinessRule> business_rules();

// The rule with exactly that key (case, accents and blanks count); none otherwise.
const BusinessRule* find_rule(std::string_view key);

// The group's word in the assistant's rule listing ("spans"…) and its title
// in the thresholds window ("Portées des étagères"…, French source text).
std::string_view rule_group_word(RuleGroup group);
std::string_view rule_group_title(RuleGroup group);

// Whether a value lies within the rule's bounds (both admitted); never when
// it is not finite.
bool rule_admits(const BusinessRule& rule, double value);

// The out-of-range message of a rule from its French template (label, value,
// unit, minimum, maximum, unit), translated and filled. The value is written
// with the decimals that set it apart from the bound it crosses (0,299 below
// 0,3, not 0,3), so that the message never calls a bound out of range.
std::string rule_out_of_range_message(std::string_view french_template, const BusinessRule& rule, double value);

// The number that holds the value of the rule of that key; none for any other text.
double* rule_field_by_key(HardwareLibrary& library, std::string_view key);

// A failure of a rules change: the message, translated and filled.
using RuleChange = std::expected<void, std::string>;

// Sets one rule within its bounds. Refused, leaving the library as it was,
// for an unknown key, a value out of bounds or not finite, or a value that
// would leave the rule tables inconsistent (`check_rule_tables`).
RuleChange set_business_rule(HardwareLibrary& library, std::string_view key, double value);

// (key, current value) of every rule, in table order.
std::vector<std::pair<std::string_view, double>> rule_values(const HardwareLibrary& library);

// The rule's value in the built-in hardware library; 0 for an unknown key.
double default_rule_value(std::string_view key);

// Puts back the built-in value of every rule, or of the rule of `key` only
// (an unknown key changes nothing). No consistency check follows.
void reset_business_rules(HardwareLibrary& library, std::optional<std::string_view> key = std::nullopt);

// The invariant every change must keep: usable span rows, positive factors,
// layout thresholds not negative with each minimum at most its maximum,
// positive fixing thresholds, a usable ergonomic record.
bool check_rule_tables(const HardwareLibrary& library);

// Each ergonomic value finite and not negative, a positive height of the user
// and the easy-reach zone not upside down.
bool rule_value_ok(const Ergonomie& ergonomie);

}  // namespace vq
