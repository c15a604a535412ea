#pragma once
// The name of a recorded change, derived from the project before and after
// it, in the current language.

#include <string>

#include "model/project.h"

namespace vq {

// Cabinets are matched by id. Cabinets added or removed come first: one added
// "ajouter {}" (its name), several "ajouter {} meubles"; one removed
// "supprimer {}", several "supprimer {} meubles"; both "modifier les meubles".
// Else one changed cabinet: "déplacer {}" when only its placement changed and
// its position with it, "pivoter {}" when only its placement changed,
// "renommer {}" when its name changed, "redimensionner {}" when its width,
// height or depth did, else "modifier {}"; several "modifier {} meubles"; the
// same cabinets in another order "modifier les meubles". Counts take the
// singular or plural form by the language's rule. With the cabinets unchanged:
// "modifier la pièce" when the room differs, else "modifier les matériaux"
// when the library does, else "modifier le projet".
std::string change_label(const Project& before, const Project& after);

}  // namespace vq
