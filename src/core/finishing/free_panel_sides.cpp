/*
 * Translates between the drawn sides of a panel and their roles on it, and reads a typed word as
 * one of those sides. The roles depend on which dimension is longer, so the conversions take
 * length and width. Reading first normalises the word, then tries the role names, the fixed French
 * and English words and finally the translated side names, stopping at the first match.
 */
#include "finishing/free_panel_sides.h"

#include <array>

#include "format/language.h"
#include "format/text_ops.h"
#include "format/unicode.h"
#include "i18n/translate.h"

namespace vq {

namespace free_panel_sides {

struct KindWords {
    std::string_view key;
    std::string_view label;  // French source text
};

// The rows follow the values of SideKind, which index this table directly and are rebuilt from the
// row number when a word is read.
constexpr std::array<KindWords, 4> kind_words = {{
    {"long_front", "long côté avant"},
    {"long_back", "long côté arrière"},
    {"short_left", "petit côté gauche"},
    {"short_right", "petit côté droit"},
}};

// Indexed by PanelEdge.
constexpr std::array<std::string_view, 4> side_names = {"haut", "bas", "gauche", "droite"};

struct FixedWord {
    std::string_view word;
    PanelEdge edge;
};

// These words are compared with normalised input, so they must be lower case, without hyphens or
// underscores.
constexpr std::array<FixedWord, 9> fixed_words = {{
    {"top", PanelEdge::Haut},
    {"haut", PanelEdge::Haut},
    {"bas", PanelEdge::Bas},
    {"bottom", PanelEdge::Bas},
    {"left", PanelEdge::Gauche},
    {"gauche", PanelEdge::Gauche},
    {"right", PanelEdge::Droite},
    {"droit", PanelEdge::Droite},
    {"droite", PanelEdge::Droite},
}};

}  // namespace free_panel_sides

// On a 1000 by 600 panel Droite is the long front side; on a 600 by 1000 panel that role goes to
// Bas, and Droite becomes the short right side.
SideKind side_kind(PanelEdge edge, double length, double width) {
    const bool long_along_u = length >= width;
    switch (edge) {
        case PanelEdge::Droite: return long_along_u ? SideKind::LongFront : SideKind::ShortRight;
        case PanelEdge::Gauche: return long_along_u ? SideKind::LongBack : SideKind::ShortLeft;
        case PanelEdge::Bas: return long_along_u ? SideKind::ShortLeft : SideKind::LongFront;
        case PanelEdge::Haut: return long_along_u ? SideKind::ShortRight : SideKind::LongBack;
    }
    return SideKind::LongFront;
}

// Exact inverse of side_kind for the same dimensions; a change to one switch needs the matching
// change in the other.
PanelEdge edge_of_side_kind(SideKind kind, double length, double width) {
    const bool long_along_u = length >= width;
    switch (kind) {
        case SideKind::LongFront: return long_along_u ? PanelEdge::Droite : PanelEdge::Bas;
        case SideKind::LongBack: return long_along_u ? PanelEdge::Gauche : PanelEdge::Haut;
        case SideKind::ShortLeft: return long_along_u ? PanelEdge::Bas : PanelEdge::Gauche;
        case SideKind::ShortRight: return long_along_u ? PanelEdge::Haut : PanelEdge::Droite;
    }
    return PanelEdge::Droite;
}

std::string_view panel_edge_name(SideKind kind) {
    return translate(free_panel_sides::kind_words[static_cast<std::size_t>(kind)].label, current_language());
}

std::string_view panel_side_name(PanelEdge edge) {
    return translate(free_panel_sides::side_names[static_cast<std::size_t>(edge)], current_language());
}

std::string normalise_side_word(std::string_view text) {
    std::string word = to_lower_case(trim_white_space(text));
    // Replacing single bytes is sound in UTF-8, as these ASCII characters never occur inside a
    // longer character. " Long-Cote_Avant " ends up as "long côté avant".
    for (char& c : word) {
        if (c == '-' || c == '_') c = ' ';
    }
    return replace_text(word, "cote", "côté");
}

std::optional<PanelEdge> parse_panel_side(std::string_view text, double length, double width) {
    const std::string word = normalise_side_word(text);
    for (std::size_t k = 0; k < free_panel_sides::kind_words.size(); ++k) {
        const auto& [key, label] = free_panel_sides::kind_words[k];
        const auto kind = static_cast<SideKind>(k);
        // The key needs normalising because of its underscores, while the French label is already
        // in normal form. The side found depends on the dimensions, unlike in the two loops below.
        if (word == normalise_side_word(key) || word == label || word == normalise_side_word(panel_edge_name(kind))) {
            return edge_of_side_kind(kind, length, width);
        }
    }
    for (const auto& [fixed, edge] : free_panel_sides::fixed_words) {
        if (word == fixed) return edge;
    }
    // Tried last, so a translated name that equals a fixed word cannot change that word's meaning.
    for (const PanelEdge edge : {PanelEdge::Haut, PanelEdge::Bas, PanelEdge::Gauche, PanelEdge::Droite}) {
        if (word == normalise_side_word(panel_side_name(edge))) return edge;
    }
    return std::nullopt;
}

}  // namespace vq
