#pragma once
// The builders of the built-in decor models, in the builder's own coordinates
// (millimetres, not yet moved to the origin).

#include "model/decor.h"

namespace vq::decor_builtin {

DecorMesh build_decor_vase();
DecorMesh build_decor_fruit_bowl();
DecorMesh build_decor_books();
DecorMesh build_decor_bottles();
DecorMesh build_decor_pendant_lamp();
DecorMesh build_decor_table_lamp();
DecorMesh build_decor_stool();
DecorMesh build_decor_chair();
DecorMesh build_decor_rug();
DecorMesh build_decor_frame();

}  // namespace vq::decor_builtin
