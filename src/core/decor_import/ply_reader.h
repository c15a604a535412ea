#pragma once
// The PLY reader: text or binary little-endian, vertex positions and colours
// and the polygons of the "face" element, into one part.

#include <string_view>

#include "error.h"
#include "model/decor.h"

namespace vq {

// The mesh of a PLY file: its positions, smooth normals, and one part "Objet",
// Satin, coloured with the mean vertex colour (0.8 grey without any), holding
// the fans of its polygons. Indices are not checked against the positions.
// A file announcing more than ten million faces is refused before its body
// is read, and a list length only reads as many values as the rest of the
// file can hold.
Result<DecorMesh> read_ply_model(std::string_view bytes);

}  // namespace vq
