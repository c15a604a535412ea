#pragma once
// The document operations on the project's decor: adding a model (an
// identical mesh is kept once), placing an object of a model, duplicating and
// removing objects, and the size of a model. They change the project in place;
// the caller records the undo step.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "model/common.h"
#include "model/decor.h"
#include "model/project.h"

namespace vq {

// Same positions, normals and parts, coordinate by coordinate: a NaN never matches.
bool decor_mesh_equal(const DecorMesh& a, const DecorMesh& b);

// The id of the first model with an identical mesh (its name and source kept),
// else of a new model appended with one more than the largest model id.
std::uint32_t add_decor_model(Project& project, std::string name, std::string source, DecorMesh mesh);

// A new object of the model at `position` (brought within the ±100 m a project
// file keeps), named after the model, unturned at scale 1; none when no model
// has that id.
std::optional<std::uint32_t> place_decor_model(Project& project, std::uint32_t model_id, V3 position);

// A copy of the object, one scaled model width plus 50 mm further along its
// width axis, within the ±100 m a project file keeps; none when no object has
// that id.
std::optional<std::uint32_t> duplicate_decor_object(Project& project, std::uint32_t object_id);

// Removes the objects with that id, then every model that no object shows.
// The one edit for removing decor: true when the project changed, the models
// left behind by earlier edits counting too, so that no change escapes the
// caller's undo step.
bool remove_decor_object(Project& project, std::uint32_t object_id);

// The model's extents along x, y and z times `scale`; (100, 100, 100) × scale
// for a missing model, (0, 0, 0) for a model without positions.
V3 decor_model_size(std::span<const DecorModel> models, std::uint32_t model_id, double scale);

}  // namespace vq
