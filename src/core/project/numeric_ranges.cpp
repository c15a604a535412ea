#include "project/numeric_ranges.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>

#include "format/number.h"
#include "panic.h"

namespace vq {

namespace {

struct NumericRangeRule {
    std::string_view holder;
    std::string_view key;
    ParameterKind kind;
};

#include "project/numeric_range_rules.inc"

bool rule_less(const NumericRangeRule& a, const NumericRangeRule& b) {
    return std::tie(a.holder, a.key) < std::tie(b.holder, b.key);
}

// Every member of every object is looked up, so the rows are searched in a
// sorted copy rather than one by one.
const NumericRangeRule* find_rule(std::string_view holder, std::string_view key) {
    static const std::vector<NumericRangeRule> sorted = [] {
        std::vector<NumericRangeRule> rows(std::begin(numeric_range_rules), std::end(numeric_range_rules));
        std::sort(rows.begin(), rows.end(), rule_less);
        return rows;
    }();
    const NumericRangeRule probe{holder, key, ParameterKind::Width};
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), probe, rule_less);
    if (it == sorted.end() || it->holder != holder || it->key != key) return nullptr;
    return &*it;
}

std::string value_text(double value, std::string_view unit) {
    std::string text = format_number(value);
    if (!unit.empty()) {
        text += ' ';
        text += unit;
    }
    return text;
}

// A whole number stored in the forms the text reader gives: unsigned when not
// negative, signed otherwise.
nlohmann::json whole_number(double value) {
    if (value >= 0) return static_cast<std::uint64_t>(value);
    return static_cast<std::int64_t>(value);
}

}  // namespace

void clamp_json_number(nlohmann::json& number, ParameterKind kind, std::string_view key, std::string_view label,
                       std::vector<Correction>& corrections) {
    if (!number.is_number()) return;
    const UnitRange range = unit_label(kind);
    if (range.min > range.max) panic("parameter kind with an empty range");
    const double read = number.get<double>();
    const double kept = bring_into_range(range, read);
    if (kept == read) return;

    if (!std::isfinite(kept)) {
        // Only a tree built in memory can hold a NaN; the record reader then
        // refuses the null instead of taking a value that is no number.
        number = nullptr;
    } else if (range.integer) {
        number = whole_number(kept);
    } else {
        number = kept;
    }
    std::string field{param_kind_label(kind)};
    field += " (";
    field += key;
    field += ')';
    corrections.push_back(
        Correction{std::string(label), std::move(field), value_text(read, range.unit), value_text(kept, range.unit)});
}

void walk_numeric_fields(nlohmann::json& value, std::string_view holder, std::string_view label,
                         std::vector<Correction>& corrections) {
    if (value.is_array()) {
        for (nlohmann::json& element : value) walk_numeric_fields(element, holder, label, corrections);
        return;
    }
    if (!value.is_object()) return;

    // No rule corrects a `name`, so the text stays in place while the
    // object's numbers change.
    std::string_view own_label = label;
    if (const auto name = value.find("name"); name != value.end() && name->is_string()) {
        const auto& text = name->get_ref<const std::string&>();
        if (!text.empty()) own_label = text;
    }
    for (auto member = value.begin(); member != value.end(); ++member) {
        const std::string& key = member.key();
        nlohmann::json& child = member.value();
        const NumericRangeRule* rule = find_rule(holder, key);
        if (rule != nullptr && child.is_number()) {
            clamp_json_number(child, rule->kind, key, own_label, corrections);
        } else if (rule != nullptr && child.is_array()) {
            for (nlohmann::json& element : child) clamp_json_number(element, rule->kind, key, own_label, corrections);
        } else {
            walk_numeric_fields(child, key, own_label, corrections);
        }
    }
}

std::vector<Correction> check_numeric_ranges(nlohmann::json& tree, std::string_view label) {
    std::vector<Correction> corrections;
    walk_numeric_fields(tree, "", label, corrections);
    return corrections;
}

}  // namespace vq
