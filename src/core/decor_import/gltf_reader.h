#pragma once
// The glTF 2.0 reader: a JSON file with its buffers beside it or in data
// URIs, or the binary container (GLB) with its buffer inside.

#include <string_view>

#include "decor_import/model_read.h"
#include "error.h"

namespace vq {

// The triangles of the default scene (else the first), each node's mesh
// transformed to world space, grouped into parts by material look (name,
// display colour, surface). Normals come from the file where it gives them,
// computed from the triangles elsewhere; a mirroring transform turns the
// triangles round. Lines and points are counted in a warning.
//
// Fails with "glTF illisible : {}" for a file the format refuses, and also
// for a file whose nodes form a cycle or share a node, a reference outside
// its list, an enumeration value the format does not define, a triangle
// index beyond its primitive's positions, or a NORMAL accessor whose count
// differs from POSITION's; with "glTF : fichier de données (.bin)
// introuvable à côté du modèle." when a buffer cannot be loaded; with
// "glTF : aucune scène." without a scene; with the refusal of a model above
// the limits of a decor mesh, checked before the data is copied; with
// "Fichier trop volumineux…" when the file and its data (files beside it,
// data URIs) would hold more than `model_file_size_limit` together, data
// URIs measured before the text is parsed and each buffer before it is read
// or decoded. One or two
// indices left after a primitive's last whole triangle are dropped, with a
// warning.
Result<ModelRead> read_gltf_model(std::string_view bytes, std::string_view folder);

}  // namespace vq
