#pragma once
// What the glTF and OBJ readers give: the mesh in the file's own units and
// axes, and the warnings for the user, already translated.

#include <string>
#include <vector>

#include "model/decor.h"

namespace vq {

struct ModelRead {
    DecorMesh mesh;
    std::vector<std::string> warnings;
};

}  // namespace vq
