#pragma once
// The range check of a project or library file: before the JSON tree is read
// into records, every known numeric member that lies outside its parameter
// kind's range is brought back to the nearer bound, and each change is listed
// so that the file still opens and the user sees what was changed.

#include <cstdint>
#include <iterator>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "i18n/correction.h"
#include "i18n/parameter_kind.h"
#include "json/document.h"
#include "json/from.h"

namespace vq {

struct MaterialLibrary;
struct Project;

// The corrections that the range check would make to `project` once saved and
// opened again, in walk order: what a change coming from outside the checked
// fields (a whole description, every price at once) checks before it is kept.
std::vector<Correction> corrections_on_opening(const Project& project);

// The refusal of a change that the next opening would correct: the field, the
// value as read and the nearest value kept, translated.
std::string kept_range_refusal(const Correction& cut);

// The first value of `library` that the range check would correct when the
// project holding it is opened again, and that it would not correct in
// `before`; none when the library keeps every value through a save. A change
// made to every price at once checks its result here before it is made.
std::optional<Correction> library_correction_on_opening(const MaterialLibrary& library,
                                                        const MaterialLibrary& before);

// Walks the whole document (changed in place) from its top, whose label is
// the translated "Projet" (or "Bibliothèque" for a library file); gives the
// corrections made, in walk order. `listed_records`, when given, tells
// whether a record the rules check was given as the list of its values,
// whose numbers no member names: the walk cannot check them.
std::vector<Correction> check_numeric_ranges(json::JsonDocument& document, std::string_view label,
                                             bool* listed_records = nullptr);
// For a document whose records were given as lists of values: the record
// read from it is checked once more as `write` gives it back, its members
// named; when that corrects anything, the record is `read` from the
// corrected document and the corrections follow those made before.
template <class Record, class Write, class Read>
void check_again_as_written(Record& record, const Write& write, const Read& read, std::string_view label,
                            std::vector<Correction>& corrections) {
    auto document = json::parse_json_document(write(record));
    if (!document) return;
    std::vector<Correction> more = check_numeric_ranges(*document, label);
    if (more.empty()) return;
    auto corrected = read(*document);
    if (!corrected) return;
    record = std::move(*corrected);
    corrections.insert(corrections.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// The same over the library's tree.
std::vector<Correction> check_numeric_ranges(nlohmann::json& tree, std::string_view label);

// Watches a text as a reading takes it, and ends the reading at the first
// number that the range check would correct in the document read from it: a
// reading it lets through takes the text as the check leaves it.
class NumericRangeWatch final : public json::TextWatch {
public:
    std::uint32_t place(std::uint32_t holder, const std::string_view* key, json::ValueKind kind) override;
    bool number(std::uint32_t holder, const std::string_view* key, const json::Token& number) override;
};

// The recursive walk: `holder` is the key under which `value` stands (for an
// element of a list, the list's key; empty at the top). An object with a
// non-empty text `name` names everything below it in the corrections.
void walk_numeric_fields(nlohmann::json& value, std::string_view holder, std::string_view label,
                         std::vector<Correction>& corrections);

// Brings one number of the tree into the kind's range (whole-number kinds are
// also rounded, halves away from zero). When that changes the value, the tree
// holds the new value (an integer for a whole-number kind) and a correction is
// appended. Anything but a number is left alone.
void clamp_json_number(nlohmann::json& number, ParameterKind kind, std::string_view key, std::string_view label,
                       std::vector<Correction>& corrections);

}  // namespace vq
