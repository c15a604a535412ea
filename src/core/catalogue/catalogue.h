#pragma once
// One entry of a market's built-in sheet-material catalogue. Catalogues are
// built afresh on each call and never written to a file.

#include <string>

#include "model/materials.h"

namespace vq {

struct CatalogueEntry {
    PanelMaterial material;  // copied into a project's library as it is
    std::string group;       // French heading the catalogue views list it under; also the material's `category`

    bool operator==(const CatalogueEntry&) const = default;
};

}  // namespace vq
