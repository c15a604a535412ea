#include "model/fittings.h"

namespace vq {

// The names are those of the built-in hardware catalogue, so that a new
// cabinet finds its fastener, hinge, shelf pin and runner there.
FittingStyle default_fitting_style() {
    FittingStyle style;
    style.fastener = "Excentrique Ø15 + tige, perçage à 34 mm";
    style.fastener_rule.value = PlacementRule::MaxDistance{.first = 80, .last = 80, .max_step = 235};
    style.hinge = "Charnière à cuvette Ø35";
    style.shelf_pin = "Taquet d'étagère Ø5";
    style.runner = "Coulisses de tiroir (paire)";
    return style;
}

}  // namespace vq
