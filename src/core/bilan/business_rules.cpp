/*
 * Holds the table of adjustable rules and the operations that read, change, reset and check their
 * values. A row pairs a key and its bounds with an accessor that finds the number inside a
 * `HardwareLibrary`, so one table serves listing, setting and resetting. The values themselves
 * stay in the library passed in. `set_business_rule` goes through key, bounds and table check in
 * that order, and commits only when all three pass.
 */
#include "business_rules.h"

#include <algorithm>
#include <cmath>

#include "format/language.h"
#include "format/number.h"
#include "finishing/layout_helpers.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "model/default_catalogue.h"
#include "model/hardware.h"
#include "room/room_relief.h"

namespace vq {

namespace {

// Turns a member path into a lambda without captures, which converts to the plain function pointer
// in `BusinessRule::field`. It returns a reference, so the path must name a `double`. The macro
// exists only for the included rows.
#define RULE_FIELD(path) [](HardwareLibrary& library) -> double& { return library.path; }
constexpr BusinessRule rules[] = {
#include "business_rules_table.inc"
};
#undef RULE_FIELD

struct GroupNames {
    std::string_view word;
    std::string_view title;
};
// Indexed by the number of the `RuleGroup` enumerator, so the entries must keep the order of that
// enumeration; a new group needs a row at the same place.
constexpr GroupNames group_names[] = {
    {"spans", "Portées des étagères"},
    {"weights", "Poids"},
    {"hinges", "Charnières"},
    {"appliances", "Distances de l'électroménager"},
    {"fixing", "Fixation"},
    {"ergonomics", "Hauteurs ergonomiques"},
};

// The finite test is needed beside a condition such as `value > 0`, which infinity would satisfy.
bool finite_and(double value, bool condition) { return std::isfinite(value) && condition; }

// An empty table is refused as well, since `all_of` alone would accept it.
bool span_rows_ok(const std::vector<SpanRow>& rows) {
    return !rows.empty() && std::all_of(rows.begin(), rows.end(), [](const SpanRow& row) {
               return row.thickness > 0 && std::all_of(row.spans.begin(), row.spans.end(), [](double span) {
                          return finite_and(span, span > 0);
                      });
           });
}

}  // namespace

std::span<const BusinessRule> business_rules() { return rules; }

// The pointer leads into the constant table, so it stays good for the whole run and needs no
// release.
const BusinessRule* find_rule(std::string_view key) {
    const auto found =
        std::find_if(std::begin(rules), std::end(rules), [&](const BusinessRule& r) { return r.key == key; });
    return found == std::end(rules) ? nullptr : found;
}

std::string_view rule_group_word(RuleGroup group) { return group_names[static_cast<int>(group)].word; }
std::string_view rule_group_title(RuleGroup group) { return group_names[static_cast<int>(group)].title; }

bool rule_admits(const BusinessRule& rule, double value) {
    return std::isfinite(value) && value >= rule.min && value <= rule.max;
}

std::string rule_out_of_range_message(std::string_view french_template, const BusinessRule& rule, double value) {
    // Anything not above the maximum is taken to have crossed the minimum, NaN included. With
    // bounds 10 to 50, a value of 60 is written beside 50 and a value of 5 beside 10.
    const double crossed = value > rule.max ? rule.max : rule.min;
    return fill_placeholders(translate(french_template, current_language()),
                             {translated(rule.label), format_number_beside(value, crossed), rule.unit,
                              format_number(rule.min), format_number(rule.max), rule.unit});
}

// A write through this pointer passes by the bounds and the table check that `set_business_rule`
// applies.
double* rule_field_by_key(HardwareLibrary& library, std::string_view key) {
    const BusinessRule* rule = find_rule(key);
    return rule ? &rule->field(library) : nullptr;
}

RuleChange set_business_rule(HardwareLibrary& library, std::string_view key, double value) {
    const Language language = current_language();
    const BusinessRule* rule = find_rule(key);
    if (!rule) {
        return std::unexpected(fill_placeholders(
            translate("Règle « {} » inconnue. Consultez la liste dans Options → Règles métier.", language), {key}));
    }
    const std::string label = translated(rule->label);
    if (!rule_admits(*rule, value)) {
        return std::unexpected(rule_out_of_range_message(
            "« {} » : {} {} hors limites ({} à {} {}). Saisissez une valeur dans cette plage.", *rule, value));
    }
    HardwareLibrary changed = library;  // a deep copy: the record owns all it holds
    rule->field(changed) = value;
    // A value within its own bounds can still clash with another rule. If a maximum now stands at
    // 650, raising its minimum to 700 is refused here, and the user has to raise the maximum
    // first.
    if (!check_rule_tables(changed)) {
        return std::unexpected(fill_placeholders(
            translate("« {} » : {} {} rendrait un minimum supérieur à son maximum. Modifiez d'abord l'autre borne.",
                      language),
            {label, format_number(value), rule->unit}));
    }
    // The caller's library is touched only here, after the last check, so a refusal leaves it
    // exactly as it was.
    library = std::move(changed);
    return {};
}

std::vector<std::pair<std::string_view, double>> rule_values(const HardwareLibrary& library) {
    std::vector<std::pair<std::string_view, double>> values;
    values.reserve(std::size(rules));
    // The accessor only reads here; it takes a mutable library so that one
    // table serves reading and writing.
    HardwareLibrary& readable = const_cast<HardwareLibrary&>(library);
    for (const BusinessRule& rule : rules) values.emplace_back(rule.key, rule.field(readable));
    return values;
}

// Each call builds a complete default library to read one number, which matters to a caller that
// loops over the rules.
double default_rule_value(std::string_view key) {
    const BusinessRule* rule = find_rule(key);
    if (!rule) return 0;
    HardwareLibrary defaults = default_hardware_library();
    return rule->field(defaults);
}

void reset_business_rules(HardwareLibrary& library, std::optional<std::string_view> key) {
    HardwareLibrary defaults = default_hardware_library();
    // The values are written straight into the library, so a single reset can meet a changed
    // partner rule; `check_rule_tables` tells whether the result still holds together.
    for (const BusinessRule& rule : rules) {
        if (!key || rule.key == *key) rule.field(library) = rule.field(defaults);
    }
}

bool rule_value_ok(const Ergonomie& ergonomie) { return ergonomie_valid(ergonomie); }

bool check_rule_tables(const HardwareLibrary& library) {
    const ShelfSpanTable& spans = library.shelf_spans;
    if (!span_rows_ok(spans.particle) || !span_rows_ok(spans.glass)) return false;
    // Conditions written as `!(x >= 1)` also refuse NaN, since every ordered comparison with NaN
    // is false; `x < 1` would let it through.
    if (!finite_and(spans.mdf_factor, spans.mdf_factor > 0) ||
        !finite_and(spans.plywood_factor, spans.plywood_factor > 0) ||
        !finite_and(spans.wood_factor, spans.wood_factor > 0) || !(spans.stiffener_factor >= 1) ||
        !(spans.error_ratio >= 1) || !(spans.deflection > 0)) {
        return false;
    }
    if (!layout_thresholds_consistent(library.seuils_implantation)) return false;
    const SeuilsFixation& f = library.seuils_fixation;
    const double fixing[] = {f.anti_basculement, f.elancement, f.ecart_vis_rail};
    if (!std::all_of(std::begin(fixing), std::end(fixing), [](double v) { return finite_and(v, v > 0); })) {
        return false;
    }
    return rule_value_ok(library.ergonomie);
}

}  // namespace vq
