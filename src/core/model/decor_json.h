#pragma once
// Reading the project's decor models, with their packed meshes, and its decor
// objects from JSON.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "json/from.h"
#include "json/json_out.h"
#include "model/decor.h"

namespace vq {

// The project's `decor_models`: a list of `DecorModel`, each in object or array form.
JsonResult<std::vector<DecorModel>> decor_models_from_value(nlohmann::json&& value);
// The project's `decor`: a list of `DecorObject`, each in object or array form.
JsonResult<std::vector<DecorObject>> decor_objects_from_value(nlohmann::json&& value);
// A model's `mesh`, in a block of its own that copies of the model share.
JsonResult<std::shared_ptr<const DecorMesh>> decor_mesh_from_value(nlohmann::json&& value);
// A mesh's `parts`.
JsonResult<std::vector<DecorPart>> decor_parts_from_value(nlohmann::json&& value);
// "Matte", "Satin", "Glossy", "Metal", "Glass" or "Light", or an object of that key with a null value.
JsonResult<DecorSurface> decor_surface_from_value(nlohmann::json&& value);

// A string of base64 text of packed little-endian values: 3-float vectors
// (12 bytes each) or unsigned 32-bit indices (4 bytes each); trailing bytes
// that fill no whole value are dropped. A decoding failure gives the
// decoder's message.
JsonResult<std::vector<std::array<float, 3>>> vec3_list_from_base64(nlohmann::json&& value);
JsonResult<std::vector<std::uint32_t>> u32_list_from_base64(nlohmann::json&& value);

}  // namespace vq

namespace vq::json {

bool read_packed_vectors(ValueIn& in, std::vector<std::array<float, 3>>& out);
bool read_packed_indices(ValueIn& in, std::vector<std::uint32_t>& out);
// The mesh read into a new shared block.
bool read_shared_mesh(ValueIn& in, std::shared_ptr<const DecorMesh>& out);

bool read_value(ValueIn& in, DecorSurface& out);
bool read_value(ValueIn& in, DecorPart& out);
bool read_value(ValueIn& in, DecorMesh& out);
bool read_value(ValueIn& in, DecorModel& out);
bool read_value(ValueIn& in, DecorObject& out);

// Vectors and indices packed as little-endian bytes (12 a vector, 4 an index), as base64 text.
void write_vertex_array_base64(JsonOut& out, const std::vector<std::array<float, 3>>& vectors);
void write_packed_indices(JsonOut& out, const std::vector<std::uint32_t>& indices);
// The shared mesh, written as its content.
void write_shared_mesh(JsonOut& out, const std::shared_ptr<const DecorMesh>& mesh);

void write_value(JsonOut& out, DecorSurface in);
void write_value(JsonOut& out, const DecorPart& in);
void write_value(JsonOut& out, const DecorMesh& in);
void write_value(JsonOut& out, const DecorModel& in);
void write_value(JsonOut& out, const DecorObject& in);

}  // namespace vq::json
