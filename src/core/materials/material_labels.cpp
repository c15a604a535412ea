/*
 * Turns edge-band kinds, material roles and price sources into texts, and reads keywords back into
 * enum values. Kinds and roles go through constant tables in which a row's position is the enum's
 * number, so labels, keywords and parsers agree only while the tables follow the enum order.
 * normalize_for_search stands apart: it rewrites a name for comparison.
 */
#include "materials/material_labels.h"

#include "format/language.h"
#include "format/unicode.h"
#include "i18n/translate.h"

namespace vq {

namespace {
struct EdgeKindName {
    std::string_view label;
    std::string_view keyword;
};

// Row i belongs to the EdgeKind with value i, both for the lookups by cast and for
// parse_edge_kind.
constexpr EdgeKindName edge_kinds[] = {
    {"ABS", "abs"},       {"PVC", "pvc"},         {"Mélaminé thermocollant", "melamine"},
    {"Placage bois", "veneer"}, {"Bois massif", "solid"}, {"Laser (sans joint)", "laser"},
};

constexpr std::string_view role_labels[material_role_count] = {
    "Façades (portes, tiroirs)", "Corps du meuble (caisson)", "Fonds", "Intérieur des tiroirs", "Fonds de tiroir",
    "Plinthes", "Tout (façades, corps, fonds, tiroirs, plinthes)",
};

// Same order as MaterialRole and role_labels. One entry too few would still compile and leave an
// empty view, which parse_material_role would then match with an empty keyword.
constexpr std::string_view role_keywords[material_role_count] = {
    "fronts", "body", "back", "drawer_inner", "drawer_bottom", "plinth", "everything",
};

struct Folding {
    char32_t from;
    char to;
};

// The accents that searches ignore; other letters stay as they are.
constexpr Folding search_foldings[] = {
    {U'ß', 's'}, {U'à', 'a'}, {U'á', 'a'}, {U'â', 'a'}, {U'ã', 'a'}, {U'ä', 'a'}, {U'å', 'a'}, {U'ç', 'c'},
    {U'è', 'e'}, {U'é', 'e'}, {U'ê', 'e'}, {U'ë', 'e'}, {U'ì', 'i'}, {U'í', 'i'}, {U'î', 'i'}, {U'ï', 'i'},
    {U'ñ', 'n'}, {U'ò', 'o'}, {U'ó', 'o'}, {U'ô', 'o'}, {U'õ', 'o'}, {U'ö', 'o'}, {U'ù', 'u'}, {U'ú', 'u'},
    {U'û', 'u'}, {U'ü', 'u'},
};
}  // namespace

std::string_view edge_kind_label(EdgeKind kind) {
    return translate(edge_kinds[static_cast<int>(kind)].label, current_language());
}

std::string_view edge_kind_keyword(EdgeKind kind) { return edge_kinds[static_cast<int>(kind)].keyword; }

std::optional<EdgeKind> parse_edge_kind(std::string_view text) {
    // " PVC " becomes "pvc" and is found at index 1.
    const std::string key = to_lower_case(trim_white_space(text));
    for (std::size_t i = 0; i < std::size(edge_kinds); ++i) {
        if (edge_kinds[i].keyword == key) return static_cast<EdgeKind>(i);
    }
    return std::nullopt;
}

std::string_view material_role_label(MaterialRole role) {
    return translate(role_labels[static_cast<int>(role)], current_language());
}

std::string_view material_role_keyword(MaterialRole role) { return role_keywords[static_cast<int>(role)]; }

std::optional<MaterialRole> parse_material_role(std::string_view keyword) {
    for (std::size_t i = 0; i < std::size(role_keywords); ++i) {
        if (role_keywords[i] == keyword) return static_cast<MaterialRole>(i);
    }
    return std::nullopt;
}

std::string normalize_for_search(std::string_view text) {
    // Lower-casing comes first because the folding table has only small letters.
    const std::string lowered = to_lower_case(trim_white_space(text));
    std::string out;
    out.reserve(lowered.size());
    std::string_view rest = lowered;
    while (!rest.empty()) {
        const CodePoint cp = decode_utf8(rest);
        const std::string_view bytes = rest.substr(0, cp.size);
        rest.remove_prefix(cp.size);
        if (cp.value == U' ' || cp.value == U'-' || cp.value == U'_') {
            // A space is written only after a character that is not a space, so "Chêne_-Massif"
            // gives "chene massif". Leading separators write nothing, and a trailing one leaves a
            // space that the last trim removes.
            if (!out.empty() && out.back() != ' ') out.push_back(' ');
            continue;
        }
        const Folding* folding = nullptr;
        // The letters of the table take more than one byte in UTF-8, so ASCII skips the search.
        if (cp.size > 1) {
            for (const Folding& f : search_foldings) {
                if (f.from == cp.value) folding = &f;
            }
        }
        if (folding)
            out.push_back(folding->to);
        else
            out.append(bytes);
    }
    return std::string(trim_white_space(out));
}

void rename_material_slot(std::string& slot, std::string_view old_name, std::string_view new_name) {
    if (slot == old_name) slot = new_name;
}

std::string_view price_source_label(PriceSource source) {
    switch (source) {
    case PriceSource::Observed: return "prix relevé";
    case PriceSource::Estimated: return "prix estimé";
    // Leaves the switch for the return below, which also answers for a value outside the three.
    case PriceSource::Unknown: break;
    }
    return "prix saisi";
}

}  // namespace vq
