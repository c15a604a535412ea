#pragma once
// The record every cabinet made from nothing starts as, and the fitting style
// with assembly screws that the cabinet templates give their cabinets.

#include <string>

#include "model/cabinet.h"
#include "model/fittings.h"

namespace vq {

// A cabinet with the program's default construction, materials, edge bands,
// gaps and fittings, one open compartment labelled "Meuble" (translated now),
// at the origin. Sizes are taken as given.
Cabinet new_cabinet(std::string name, double width, double height, double depth);

// The default fitting style with assembly screws instead of cam-lock
// fasteners, alignment dowels and rows of five shelf-pin holes.
FittingStyle screw_fitting_style();

}  // namespace vq
