/*
 * Adds up the sheets and parts of nesting results, and puts a label in front of a message that
 * lacks it.
 */
#include "project/sheet_totals.h"

#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

namespace sheet_totals_detail {

std::uint32_t sheet_count(const NestingResult& group) {
    std::uint32_t count = 0;
    for (const SheetPlan& plan : group.sheets) count += plan.count;
    return count;
}

}  // namespace sheet_totals_detail

std::uint32_t total_sheet_count(std::span<const NestingResult> groups) {
    std::uint32_t count = 0;
    for (const NestingResult& group : groups) count += sheet_totals_detail::sheet_count(group);
    return count;
}

// A layout of 5 parts on 3 sheets gives 15, and an offcut layout of 4 parts adds 4, once per use.
// The cast makes the product 64-bit.
std::uint64_t parts_cut(const NestingResult& plan) {
    std::uint64_t n = 0;
    for (const SheetPlan& sheet : plan.sheets) n += static_cast<std::uint64_t>(sheet.count) * sheet.layout.parts.size();
    for (const OffcutUse& offcut : plan.offcut_uses) n += offcut.layout.parts.size();
    return n;
}

std::string with_label_prefix(std::string_view text, std::string_view label) {
    // The match is case-sensitive and ignores word limits: "Bas" counts as present in "Basculer".
    if (label.empty() || text.find(label) != std::string_view::npos) return std::string(text);
    return fill_placeholders(translate("{} : {}", current_language()), {label, text});
}

}  // namespace vq
