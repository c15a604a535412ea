#pragma once
// The glass and metal sheets that both markets' panel catalogues list, with
// French names in both.

#include <vector>

#include "catalogue/catalogue.h"

namespace vq {

// Twelve entries under "Verre et métal": clear glass of 4, 6, 8 and 10 mm,
// smoked and frosted glass, mirror, then the five metals. Each base price is
// multiplied by `price_factor` and rounded to the cent. A fresh list per call.
std::vector<CatalogueEntry> glass_and_metal_panels(double price_factor);

}  // namespace vq
