#include "project/numeric_ranges.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "format/number.h"
#include "json/document.h"
#include "panic.h"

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
    }

    // Holder and member slots of a key; `none` when no row uses it so.
    std::int16_t holder_slot(std::string_view key) const { return find(holders_, key); }
    std::int16_t key_slot(std::string_view key) const { return find(keys_, key); }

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

    std::vector<std::string_view> holders_;
    std::vector<std::string_view> keys_;
    std::vector<std::vector<std::int16_t>> cells_;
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

// Brings the number into range; gives whether it changed.
bool clamp_number(JsonNode& number, ParameterKind kind, std::string_view key, std::string_view label,
                  std::vector<Correction>& corrections) {
    if (!number.is_number()) return false;
    const UnitRange range = unit_label(kind);
    if (range.min > range.max) panic("parameter kind with an empty range");
    const double read = number.number();
    const double kept = bring_into_range(range, read);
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
            holder_slots_.push_back(grid.holder_slot(document.key_text(key)));
            key_slots_.push_back(grid.key_slot(document.key_text(key)));
        }
    }

    // `holder` is the holder slot of the key under which the value stands.
    void walk(JsonNode& value, std::int16_t holder, std::string_view label) {
        if (value.is(ValueKind::Array)) {
            for (JsonNode& element : value.items()) walk(element, holder, label);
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
};

}  // namespace

std::vector<Correction> check_numeric_ranges(JsonDocument& document, std::string_view label) {
    std::vector<Correction> corrections;
    RangeWalk(document, corrections).walk(document.root(), RuleGrid::none, label);
    return corrections;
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
    RangeWalk(document, corrections).walk(document.root(), rule_grid().holder_slot(holder), label);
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
