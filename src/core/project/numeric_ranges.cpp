#include "project/numeric_ranges.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "format/language.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "json/document.h"
#include "model/project.h"
#include "panic.h"
#include "project/project_writer.h"

namespace vq {

namespace {

using json::JsonDocument;
using json::JsonNode;
using json::ValueKind;

struct NumericRangeRule {
    std::string_view holder;
    std::string_view key;
    ParameterKind kind;
};

#include "project/numeric_range_rules.inc"

// The rows as a grid: holder keys down, member keys across, the kind (or
// none) in each cell. The walk finds the row of a member by two lookups in
// the document's key table instead of a search among the rows.
class RuleGrid {
public:
    static constexpr std::int16_t none = -1;

    RuleGrid() {
        for (const NumericRangeRule& rule : numeric_range_rules) {
            const auto holder = static_cast<std::size_t>(slot(holders_, rule.holder));
            const auto key = static_cast<std::size_t>(slot(keys_, rule.key));
            if (cells_.size() <= holder) cells_.resize(holder + 1);
            if (cells_[holder].size() <= key) cells_[holder].resize(key + 1, none);
            cells_[holder][key] = static_cast<std::int16_t>(rule.kind);
        }
        for (std::size_t i = 0; i < holders_.size(); ++i) named(holders_[i]).holder = static_cast<std::int16_t>(i);
        for (std::size_t i = 0; i < keys_.size(); ++i) named(keys_[i]).key = static_cast<std::int16_t>(i);
    }

    // The holder and member slots of a key, found in a few steps; `none`
    // where no row uses it so.
    struct Slots {
        std::int16_t holder = none;
        std::int16_t key = none;
    };
    Slots slots(std::string_view key) const {
        for (std::size_t at = index_slot(key);; at = (at + 1) & index_mask) {
            const Named& named = index_[at];
            if (named.name.data() == nullptr) return {};
            if (named.name == key) return named.slots;
        }
    }

    // The kind of the row (holder, key), from their slots; `none` when no row matches.
    std::int16_t kind(std::int16_t holder, std::int16_t key) const {
        if (holder == none || key == none) return none;
        const auto& row = cells_[static_cast<std::size_t>(holder)];
        return static_cast<std::size_t>(key) < row.size() ? row[static_cast<std::size_t>(key)] : none;
    }

private:
    static std::int16_t slot(std::vector<std::string_view>& names, std::string_view name) {
        const std::int16_t found = find(names, name);
        if (found != none) return found;
        names.push_back(name);
        return static_cast<std::int16_t>(names.size() - 1);
    }
    static std::int16_t find(const std::vector<std::string_view>& names, std::string_view name) {
        const auto it = std::find(names.begin(), names.end(), name);
        return it == names.end() ? none : static_cast<std::int16_t>(it - names.begin());
    }

    // Open addressing over the names of the rows, far larger than their count.
    static constexpr std::size_t index_mask = 1023;
    struct Named {
        std::string_view name;
        Slots slots;
    };
    static std::size_t index_slot(std::string_view key) {
        std::size_t hash = key.size();
        for (const char c : key) hash = hash * 31 + static_cast<unsigned char>(c);
        return hash & index_mask;
    }
    Slots& named(std::string_view name) {
        std::size_t at = index_slot(name);
        while (index_[at].name.data() != nullptr && index_[at].name != name) at = (at + 1) & index_mask;
        index_[at].name = name;
        return index_[at].slots;
    }

    std::vector<std::string_view> holders_;
    std::vector<std::string_view> keys_;
    std::vector<std::vector<std::int16_t>> cells_;
    std::array<Named, index_mask + 1> index_{};
};

const RuleGrid& rule_grid() {
    static const RuleGrid grid;
    return grid;
}

std::string value_text(double value, std::string_view unit) {
    std::string text = format_number(value);
    if (!unit.empty()) {
        text += ' ';
        text += unit;
    }
    return text;
}

// The number the range check keeps for `read`.
double kept_in_range(const UnitRange& range, double read) {
    if (range.min > range.max) panic("parameter kind with an empty range");
    return bring_into_range(range, read);
}

// Brings the number into range; gives whether it changed.
bool clamp_number(JsonNode& number, ParameterKind kind, std::string_view key, std::string_view label,
                  std::vector<Correction>& corrections) {
    if (!number.is_number()) return false;
    const UnitRange range = unit_label(kind);
    const double read = number.number();
    const double kept = kept_in_range(range, read);
    if (kept == read) return false;

    if (!std::isfinite(kept)) {
        // Only a tree built in memory can hold a NaN; the record reader then
        // refuses the null instead of taking a value that is no number.
        number.assign(JsonNode::null());
    } else if (range.integer) {
        // A whole number in the forms the text reader gives: unsigned when
        // not negative, signed otherwise.
        number.assign(kept >= 0 ? JsonNode::unsigned_number(static_cast<std::uint64_t>(kept))
                                : JsonNode::negative_number(static_cast<std::int64_t>(kept)));
    } else {
        number.assign(JsonNode::double_number(kept));
    }
    std::string field{param_kind_label(kind)};
    field += " (";
    field += key;
    field += ')';
    corrections.push_back(
        Correction{std::string(label), std::move(field), value_text(read, range.unit), value_text(kept, range.unit)});
    return true;
}

class RangeWalk {
public:
    RangeWalk(const JsonDocument& document, std::vector<Correction>& corrections)
        : document_(document), corrections_(corrections), name_key_(document.find_key("name")) {
        const RuleGrid& grid = rule_grid();
        holder_slots_.reserve(document.key_count());
        key_slots_.reserve(document.key_count());
        for (std::uint32_t key = 0; key < document.key_count(); ++key) {
            const RuleGrid::Slots slots = grid.slots(document.key_text(key));
            holder_slots_.push_back(slots.holder);
            key_slots_.push_back(slots.key);
        }
    }

    // `holder` is the holder slot of the key under which the value stands.
    void walk(JsonNode& value, std::int16_t holder, std::string_view label) {
        if (value.is(ValueKind::Array)) {
            for (JsonNode& element : value.items()) {
                // A record given as the list of its values: no member names
                // it, so the rules are not met here.
                if (holder != RuleGrid::none && (element.is_number() || element.is(ValueKind::Array)))
                    listed_records_ = true;
                walk(element, holder, label);
            }
            return;
        }
        if (!value.is(ValueKind::Object)) return;

        // No rule corrects a `name`, so the text stays in place while the
        // object's numbers change.
        std::string_view own_label = label;
        if (name_key_) {
            for (const JsonNode& member : value.items()) {
                if (member.key() == *name_key_ && member.is(ValueKind::String) && !member.text().empty()) {
                    own_label = member.text();
                }
            }
        }
        const RuleGrid& grid = rule_grid();
        for (JsonNode& member : value.items()) {
            const std::int16_t kind = grid.kind(holder, key_slots_[member.key()]);
            if (kind != RuleGrid::none && member.is_number()) {
                clamp(member, kind, own_label);
            } else if (kind != RuleGrid::none && member.is(ValueKind::Array)) {
                for (JsonNode& element : member.items()) clamp(element, kind, member.key(), own_label);
            } else {
                walk(member, holder_slots_[member.key()], own_label);
            }
        }
    }

    bool met_listed_records() const { return listed_records_; }

private:
    void clamp(JsonNode& number, std::int16_t kind, std::string_view label) {
        clamp(number, kind, number.key(), label);
    }
    void clamp(JsonNode& number, std::int16_t kind, std::uint32_t key, std::string_view label) {
        clamp_number(number, static_cast<ParameterKind>(kind), document_.key_text(key), label, corrections_);
    }

    const JsonDocument& document_;
    std::vector<Correction>& corrections_;
    std::optional<std::uint32_t> name_key_;
    std::vector<std::int16_t> holder_slots_;
    std::vector<std::int16_t> key_slots_;
    bool listed_records_ = false;
};

// A place of the range watch: the walk's holder slot (plus one, zero for
// none) in the low bits, or one of the two marks below.
constexpr std::uint32_t rule_list_mark = std::uint32_t{1} << 30;  // a list whose numbers a rule checks: its kind below
constexpr std::uint32_t unwalked_mark = std::uint32_t{1} << 31;   // within such a list, where the walk goes no further

std::int16_t place_holder(std::uint32_t place) { return static_cast<std::int16_t>(static_cast<int>(place) - 1); }

bool lies_in_range(std::int16_t kind, const json::Token& number) {
    const double read = number.kind == ValueKind::Unsigned   ? static_cast<double>(number.unsigned_value)
                        : number.kind == ValueKind::Negative ? static_cast<double>(number.negative_value)
                                                             : number.double_value;
    return kept_in_range(unit_label(static_cast<ParameterKind>(kind)), read) == read;
}

}  // namespace

std::uint32_t NumericRangeWatch::place(std::uint32_t holder, const std::string_view* key, ValueKind kind) {
    if ((holder & (rule_list_mark | unwalked_mark)) != 0) return unwalked_mark;
    if (key == nullptr) return holder;  // an element: walked under its list's holder
    const RuleGrid& grid = rule_grid();
    const RuleGrid::Slots slots = grid.slots(*key);
    const std::int16_t rule = grid.kind(place_holder(holder), slots.key);
    if (rule != RuleGrid::none && kind == ValueKind::Array) return rule_list_mark | static_cast<std::uint32_t>(rule);
    return static_cast<std::uint32_t>(slots.holder + 1);
}

bool NumericRangeWatch::number(std::uint32_t holder, const std::string_view* key, const json::Token& number) {
    if ((holder & unwalked_mark) != 0) return true;
    if ((holder & rule_list_mark) != 0) {
        return lies_in_range(static_cast<std::int16_t>(holder & ~rule_list_mark), number);
    }
    // A number of a record given as the list of its values is not known to
    // lie in its range: the document's check takes that text.
    if (key == nullptr) return place_holder(holder) == RuleGrid::none;
    const RuleGrid& grid = rule_grid();
    const std::int16_t rule = grid.kind(place_holder(holder), grid.slots(*key).key);
    return rule == RuleGrid::none || lies_in_range(rule, number);
}

std::vector<Correction> check_numeric_ranges(JsonDocument& document, std::string_view label, bool* listed_records) {
    std::vector<Correction> corrections;
    RangeWalk walk(document, corrections);
    walk.walk(document.root(), RuleGrid::none, label);
    if (listed_records != nullptr) *listed_records = walk.met_listed_records();
    return corrections;
}

std::vector<Correction> corrections_on_opening(const Project& project) {
    // Checked as the file holds it, by the walk an opening runs.
    auto document = json::parse_json_document(project_to_text(project));
    if (!document) return {};
    return check_numeric_ranges(*document, translate("Projet", current_language()));
}

std::string kept_range_refusal(const Correction& cut) {
    return translate_and_fill("{} : {} hors de la plage qu'un projet enregistré garde (limite la plus proche : {}).",
                              {cut.field, cut.read, cut.kept});
}

std::optional<Correction> library_correction_on_opening(const MaterialLibrary& library,
                                                        const MaterialLibrary& before) {
    // The library alone, in a project of its own.
    const auto corrections_of = [](const MaterialLibrary& held) {
        Project probe;
        probe.library = held;
        return corrections_on_opening(probe);
    };
    const std::vector<Correction> found = corrections_of(library);
    if (found.empty()) return std::nullopt;
    const std::vector<Correction> known = corrections_of(before);
    for (const Correction& correction : found) {
        const bool already = std::ranges::any_of(known, [&](const Correction& k) {
            return k.object == correction.object && k.field == correction.field;
        });
        if (!already) return correction;
    }
    return std::nullopt;
}

std::vector<Correction> check_numeric_ranges(nlohmann::json& tree, std::string_view label) {
    std::vector<Correction> corrections;
    walk_numeric_fields(tree, "", label, corrections);
    return corrections;
}

void walk_numeric_fields(nlohmann::json& value, std::string_view holder, std::string_view label,
                         std::vector<Correction>& corrections) {
    JsonDocument document;
    document.root() = document.from_tree(value);
    const std::size_t before = corrections.size();
    RangeWalk(document, corrections).walk(document.root(), rule_grid().slots(holder).holder, label);
    if (corrections.size() != before) value = document.to_tree(document.root());
}

void clamp_json_number(nlohmann::json& number, ParameterKind kind, std::string_view key, std::string_view label,
                       std::vector<Correction>& corrections) {
    if (!number.is_number()) return;
    JsonDocument document;
    JsonNode value = document.from_tree(number);
    if (clamp_number(value, kind, key, label, corrections)) number = document.to_tree(value);
}

}  // namespace vq
