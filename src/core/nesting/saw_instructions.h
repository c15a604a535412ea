#pragma once
// The operator's words for each saw cut: what cut, at what setting, measured
// from where; and the handling it needs. Texts in the current language.

#include <string>
#include <vector>

#include "nesting/saw_cut.h"

namespace vq {

// One line such as "Coupe verticale, à 600 mm de la butée gauche".
std::string describe_saw_cut(const SawCut& cut);

// Put-back, wedging and lifting advice, in that order; possibly none.
// `surface_weight` is the sheet's mass in kg per m².
std::vector<std::string> saw_cut_handling_advice(const SawCut& cut, double surface_weight);

}  // namespace vq
