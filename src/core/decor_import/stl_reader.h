#pragma once
// The STL reader: binary or text, one flat-shaded part.

#include <string_view>

#include "error.h"
#include "model/decor.h"

namespace vq {

// The triangles of an STL file, each with its own three positions and the
// face normal at each corner, in one part "Objet" (0.78, 0.78, 0.80), Satin.
// Binary when the size is exactly 84 + 50 × the announced count (computed
// in 64 bits); a shorter binary file not starting with "solid" is refused as
// truncated; anything else is read as text, where each "vertex" line of
// exactly three numbers is a corner. A binary count above ten million is
// refused before anything is allocated, and so is a text file as soon as it
// passes that many triangles.
Result<DecorMesh> read_stl_model(std::string_view bytes);

}  // namespace vq
