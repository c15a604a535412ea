/*
 * Turns an enumerator into its label by using its integer value as an index into a table of French
 * texts, then translating the entry found.
 */
#include "domain_labels.h"

#include "translate.h"

namespace vq {

namespace {
// The order must follow the enumerators' values: moving one without the other mislabels
// appliances, and an entry left out at the end would be an empty label.
constexpr std::string_view appliance_kind_labels[appliance_kind_count] = {
    "Réfrigérateur posable", "Réfrigérateur intégrable", "Congélateur", "Lave-vaisselle",
    "Four encastrable",      "Micro-ondes encastrable",  "Plaque de cuisson", "Hotte",
    "Évier",                 "Cuisinière",               "Lave-linge",  "Sèche-linge",
    "Autre appareil",
};

constexpr std::string_view wall_finish_labels[wall_material_count] = {
    "Peinture", "Faïence", "Béton brut", "Lambris bois",
};
}  // namespace

std::string_view appliance_kind_label(ApplianceKind kind) {
    return translate(appliance_kind_labels[static_cast<int>(kind)], current_language());
}

std::string_view wall_finish_label(WallMaterial material) {
    return translate(wall_finish_labels[static_cast<int>(material)], current_language());
}

}  // namespace vq
