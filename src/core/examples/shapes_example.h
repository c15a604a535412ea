#pragma once
// The example project "Formes de meubles": the special carcass forms the
// templates make (corner, cut corner, sloped tops, sliding wardrobe, mitred
// box) and the special forms of free panels, side by side.

#include "model/project.h"

namespace vq {

Project example_cabinet_shapes();

}  // namespace vq
