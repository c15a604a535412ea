/*
 * Compares drilling lists pair by pair and writes them out as text. For the text, each operation's
 * variant is visited with `Describe`, whose overloads pick the wording for its kind, and the
 * pieces are joined in list order.
 */
#include "hardware/fastener_ops.h"

#include <string_view>
#include <variant>

#include "format/language.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

namespace {

std::string diameter_by_depth(double diameter, double depth) {
    return "Ø" + format_number(diameter) + " × " + format_number(depth);
}

// One overload for each kind of drilling, chosen by `std::visit`; a new kind in the variant needs
// its own overload here.
struct Describe {
    Language language;

    std::string operator()(const FastenerOp::PriorityFace& hole) const {
        if (hole.through)
            return fill_placeholders(translate("Ø{} traversant", language), {format_number(hole.diameter)});
        return diameter_by_depth(hole.diameter, hole.depth);
    }
    std::string operator()(const FastenerOp::EdgeHole& hole) const {
        return diameter_by_depth(hole.diameter, hole.depth);
    }
    std::string operator()(const FastenerOp::NonPriorityFace& hole) const {
        // Without this optional value the depth is a plain number; with it, the depth is written
        // relative to half the thickness.
        if (!hole.beyond_middle) return diameter_by_depth(hole.diameter, hole.depth);
        return "Ø" + format_number(hole.diameter) + " × (" + std::string(translate("demi-épaisseur", language)) +
               " + " + format_number(*hole.beyond_middle) + ")";
    }
};

}  // namespace

bool fastener_ops_equal(std::span<const FastenerOp> a, std::span<const FastenerOp> b, std::size_t count) {
    // Checked before any indexing, so the loop stays within both lists.
    if (a.size() < count || b.size() < count) return false;
    // The records' equality is field by field on exactly the values that make a
    // drilling (kind, sizes, position shifts and flags), with IEEE comparison.
    for (std::size_t i = 0; i < count; ++i) {
        if (!(a[i] == b[i])) return false;
    }
    return true;
}

std::string describe_fastener_ops(std::span<const FastenerOp> ops) {
    // The language is read once, so the translated words of one line agree.
    const Describe describe{current_language()};
    std::string text;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (i > 0) text += " ; ";
        text += std::visit(describe, ops[i].value);
    }
    return text;
}

}  // namespace vq
