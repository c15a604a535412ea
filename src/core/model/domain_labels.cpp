/*
 * Turns domain enumerations into display labels and short keywords, and reads some keywords back.
 * The enumerator's number is the row number in a constant table, in both directions. Labels pass
 * through the translation for the current language at each call; keywords are returned as they
 * stand, so they do not depend on the language.
 */
#include "domain_labels.h"

#include <string>

#include "format/unicode.h"
#include "i18n/translate.h"

namespace vq {

namespace {
// Row order must match the enumerator order, in this and the other tables. The array bound rejects
// a row too many, but a missing one compiles and leaves an empty text at the end.
constexpr std::string_view appliance_kind_labels[appliance_kind_count] = {
    "Réfrigérateur posable", "Réfrigérateur intégrable", "Congélateur", "Lave-vaisselle",
    "Four encastrable",      "Micro-ondes encastrable",  "Plaque de cuisson", "Hotte",
    "Évier",                 "Cuisinière",               "Lave-linge",  "Sèche-linge",
    "Autre appareil",
};

constexpr std::string_view wall_finish_labels[wall_material_count] = {
    "Peinture", "Faïence", "Béton brut", "Lambris bois",
};

constexpr std::string_view part_family_labels[part_family_count] = {
    "Façades", "Caisson", "Fond", "Plinthe", "Plans de travail",
};

constexpr std::string_view finishing_kind_labels[sorte_finition_count] = {
    "Fileur", "Joue de finition", "Corniche", "Cache-lumière", "Crédence", "Plinthe de retour",
};

struct Keyword {
    std::string_view label;
    std::string_view keyword;
};

// Keywords must be in lower case, because the search lowers the typed text but not the table, and
// distinct, because the first match wins.
constexpr Keyword panel_kinds[panel_kind_count] = {
    {"Mélaminé / stratifié", "melamine"},
    {"Aggloméré brut", "particleboard"},
    {"MDF", "mdf"},
    {"OSB", "osb"},
    {"Contreplaqué", "plywood"},
    {"Bois massif / plaqué", "wood"},
    {"Verre / miroir", "glass"},
    {"Métal", "metal"},
    {"Pierre / béton", "stone"},
    {"Liège", "cork"},
    {"Feutre / textile", "textile"},
};

constexpr std::string_view template_labels[cabinet_template_count] = {
    "Caisson vide",
    "Meuble bas à portes",
    "Meuble bas à tiroirs",
    "Meuble haut",
    "Colonne",
    "Bibliothèque",
    "Meuble bas deux compartiments",
    "Meuble d'angle en L",
    "Meuble sous pente",
    "Armoire à portes coulissantes",
    "Colonne four",
};

constexpr Keyword finishes[finish_count] = {
    {"Mat", "matt"}, {"Satiné", "satin"}, {"Brillant", "gloss"}, {"Texturé", "textured"}, {"Brossé", "brushed"},
};

// The French wording itself is what translate receives, so rewording a table entry also changes
// the text to be translated.
std::string_view label(std::string_view french) { return translate(french, current_language()); }

template <class Enum, std::size_t N>
std::optional<Enum> find_keyword(std::string_view text, const Keyword (&table)[N]) {
    // For example " MDF " becomes "mdf", which matches row 2 of panel_kinds and gives the
    // PanelKind of value 2.
    const std::string key = to_lower_case(trim_white_space(text));
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i].keyword == key) return static_cast<Enum>(i);
    }
    return std::nullopt;
}
}  // namespace

std::string_view appliance_kind_label(ApplianceKind kind) {
    // The index is not checked, here or in the other table lookups: the value must be a declared
    // enumerator.
    return label(appliance_kind_labels[static_cast<int>(kind)]);
}

std::string_view wall_finish_label(WallMaterial material) {
    return label(wall_finish_labels[static_cast<int>(material)]);
}

std::string_view part_family_label(PartFamily family) { return label(part_family_labels[static_cast<int>(family)]); }

std::string_view finishing_kind_label(SorteFinition sorte) {
    return label(finishing_kind_labels[static_cast<int>(sorte)]);
}

std::string_view panel_kind_label(PanelKind kind) { return label(panel_kinds[static_cast<int>(kind)].label); }

std::string_view template_label(CabinetTemplate cabinet_template) {
    return label(template_labels[static_cast<int>(cabinet_template)]);
}

std::string_view panel_finish_label(Finish finish) { return label(finishes[static_cast<int>(finish)].label); }

std::string_view panel_structure_label(const PanelStructure& structure) {
    if (std::holds_alternative<PanelStructure::Solid>(structure.value)) return label("Panneau plein");
    if (const auto* frame = std::get_if<PanelStructure::Frame>(&structure.value)) {
        // An arch of 0 is a straight frame; anything above 0 takes the arched label.
        return label(frame->arch > 0 ? "Cadre cintré (chapeau de gendarme)" : "Cadre");
    }
    // Reached by whatever is neither solid nor a frame, so a new kind of structure would be
    // labelled as bars until it has a branch of its own.
    return label("Barres");
}

std::optional<MarketRegion> parse_region_code(std::string_view text) {
    // Same normalisation as find_keyword, so " FR " gives France.
    const std::string key = to_lower_case(trim_white_space(text));
    if (key == "fr") return MarketRegion::France;
    if (key == "us") return MarketRegion::Usa;
    return std::nullopt;
}

std::optional<PanelKind> parse_panel_kind(std::string_view text) { return find_keyword<PanelKind>(text, panel_kinds); }

std::optional<Finish> parse_finish(std::string_view text) { return find_keyword<Finish>(text, finishes); }

// Reads the same table as parse_panel_kind, which keeps the round trip exact: value 1 gives
// "particleboard", and that text gives 1 again.
std::string_view panel_kind_keyword(PanelKind kind) { return panel_kinds[static_cast<int>(kind)].keyword; }

std::string_view finish_keyword(Finish finish) { return finishes[static_cast<int>(finish)].keyword; }

}  // namespace vq
