#pragma once
// The France market's built-in sheet-material catalogue: 223 entries with
// French names, average prices per m² in euros, raw sheet sizes, colours and
// densities. Entries are found by their exact name.

#include <vector>

#include "catalogue/catalogue.h"

namespace vq {

// A fresh list on every call, always in the same order (not sorted: the three
// special melamines come after the MDF entries); every name is unique.
std::vector<CatalogueEntry> default_panels_france();

}  // namespace vq
