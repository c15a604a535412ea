#pragma once
// The machining key of a part: one code per machining operation, sorted by
// bytes, so that two parts are machined alike exactly when their keys are
// equal. The part sheets group the parts of a cut-list row by it, and every
// other place that compares the machining of parts builds its keys here.

#include <string>
#include <string_view>
#include <vector>

#include "model/built_part.h"

namespace vq {

// A number as the keys write it: fixed notation with that many decimals,
// rounded to the nearest, the minus sign kept when a negative value rounds to
// zero ("-0.0"). Appends to `out`.
void append_key_number(std::string& out, double value, int decimals);
std::string key_number(double value, int decimals);

// "Face1", "Face2", "EdgeHaut", "EdgeBas", "EdgeGauche", "EdgeDroite".
std::string_view side_token(PartSide side);

// The code of one operation:
//   drilling  "D" face, then u/v/level/diameter/depth (1 decimal);
//   milling   "M" kind ("Groove", "Rebate", "Pocket", "Through") face, then
//             u/v/extent u/extent v/depth (1 decimal);
//   joint     "J" name as stored, then u/v/level (1 decimal), the three
//             direction components (3 decimals) and the depth (1 decimal).
// Labels of drillings and millings are not part of their codes.
std::string machining_code(const Machining& operation);

// The codes of all the part's operations, sorted by bytes.
std::vector<std::string> machining_key(const BuiltPart& part);

// Sorts the texts ascending by bytes, equal texts keeping their order.
void sort_strings(std::vector<std::string>& texts);

// Removes every text equal to the one just before it.
void dedup_strings(std::vector<std::string>& texts);

}  // namespace vq
