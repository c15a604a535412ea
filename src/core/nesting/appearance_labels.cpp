/*
 * Finds the French source text of a value by its position in a table and translates it into the
 * language current at the time of the call.
 */
#include "nesting/appearance_labels.h"

#include "format/language.h"
#include "i18n/translate.h"

namespace vq {
namespace {

// French source texts, in the order of the enumerations.
constexpr std::string_view surface_labels[] = {"Mat", "Satiné", "Brillant", "Métal", "Verre", "Lumière"};
// A new enumerator needs its text here at the same position, since its number is the index.
constexpr std::string_view orientation_labels[] = {
    "Horizontal (longueur en X)",
    "Horizontal (longueur en Z)",
    "Vertical de face (longueur en hauteur)",
    "Vertical de côté (longueur en hauteur)",
};

}  // namespace

std::string_view surface_finish_label(DecorSurface surface) {
    return translate(surface_labels[static_cast<std::size_t>(surface)], current_language());
}

std::string_view orientation_label(Orientation orientation) {
    return translate(orientation_labels[static_cast<std::size_t>(orientation)], current_language());
}

}  // namespace vq
