#pragma once
// The United States market's built-in sheet-material catalogue: 127 entries
// with English names carrying imperial sizes, lengths stored in millimetres,
// average prices per m² in US dollars, colours and densities. Entries are
// found by their exact name.

#include <vector>

#include "catalogue/catalogue.h"

namespace vq {

// A fresh list on every call, always in the same order; every name is unique.
// The sizes in the names are trade labels: the stored thickness is the board's
// actual one (a "3/4 in" plywood is 18.3 mm).
std::vector<CatalogueEntry> default_panels_usa();

}  // namespace vq
