#pragma once
// The Wavefront OBJ reader, with the MTL material libraries it names and
// their diffuse textures.

#include <string_view>

#include "decor_import/model_read.h"
#include "error.h"

namespace vq {

// The mesh of an OBJ text (decoded from UTF-8 by the caller): only the
// vertices that faces use, one per distinct (position, normal) pair, and one
// part per material ("Objet" for faces before any "usemtl"), the parts
// without triangles left out. Libraries and textures are looked for in
// `folder`; a missing library is a warning and leaves the default colours.
// Statements that cannot be used are skipped; the only failure is a model
// above the limits of a decor mesh (ten million triangles, thirty million
// positions), refused as soon as the reading passes them.
Result<ModelRead> read_obj_model(std::string_view text, std::string_view folder);

}  // namespace vq
