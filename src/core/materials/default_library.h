#pragma once
// The materials library every new project starts with: a selection of the
// France catalogues' sheet materials and edge bands, three non-manufactured
// elements, the built-in hardware catalogue and the default prices and
// settings. Always built for France (euro, metric); a project meant for
// another market is converted afterwards.

#include <string>

#include "model/common.h"
#include "model/material_library.h"

namespace vq {

// 63 sheet materials and 23 edge bands. The same library on every call,
// except the category of the non-manufactured elements, which is written in
// the current language. A name missing from the built-in catalogues is an
// internal fault and panics.
MaterialLibrary default_material_library();

// An element drawn in the design but not made in the workshop (a built-in
// oven, the metal side of a drawer box): `excluded`, free of charge, filed
// under "Éléments non fabriqués" translated into the current language.
PanelMaterial non_manufactured_material(std::string name, double thickness, Rgb color);

}  // namespace vq
