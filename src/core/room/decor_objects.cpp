/*
 * Edits the two decor lists of a project: the models, which hold the meshes, and the objects,
 * which refer to a model by its id. Adding a model yields the id that placing needs; duplicating
 * measures the model to step the copy aside, and removing an object also sweeps out models nothing
 * refers to. The positions written here are first brought within the range of a typed position. A
 * model added but not yet placed counts as unreferenced, so a removal made in between takes it
 * away.
 */
#include "room/decor_objects.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

#include "i18n/parameter_kind.h"
#include "room/decor_mesh.h"

namespace vq {

namespace decor_objects_detail {

// A position brought within the range a project file keeps (that of a typed
// position): one outside it would be moved back when the saved file opens.
V3 kept_in_file_range(V3 position) {
    const UnitRange range = unit_label(ParameterKind::Position);
    return V3{bring_into_range(range, position.x), bring_into_range(range, position.y),
              bring_into_range(range, position.z)};
}

// The four-iterator form compares the lengths too, so a list never equals a longer one that merely
// begins with it.
template <class Point>
bool same_points(const std::vector<Point>& a, const std::vector<Point>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// An empty list gives 1, and the ids 2 and 5 give 6: gaps are not filled, but the largest id is
// given out again once its item is gone.
template <class Item>
std::uint32_t next_decor_id(const std::vector<Item>& items) {
    std::uint32_t largest = 0;
    for (const Item& item : items) largest = std::max(largest, item.id);
    return largest + 1;
}

const DecorModel* find_model(std::span<const DecorModel> models, std::uint32_t id) {
    const auto it = std::find_if(models.begin(), models.end(), [&](const DecorModel& m) { return m.id == id; });
    return it == models.end() ? nullptr : &*it;
}

}  // namespace decor_objects_detail

bool decor_mesh_equal(const DecorMesh& a, const DecorMesh& b) {
    // Float arrays compare with ==, so a NaN anywhere makes the meshes differ.
    return decor_objects_detail::same_points(a.positions, b.positions) &&
           decor_objects_detail::same_points(a.normals, b.normals) && a.parts == b.parts;
}

std::uint32_t add_decor_model(Project& project, std::string name, std::string source, DecorMesh mesh) {
    for (const DecorModel& model : project.decor_models) {
        // A model without a mesh is passed over before the pointer is followed. A mesh holding a
        // NaN does not even equal itself, so adding it twice gives two models.
        if (model.mesh && decor_mesh_equal(*model.mesh, mesh)) return model.id;
    }
    const std::uint32_t id = decor_objects_detail::next_decor_id(project.decor_models);
    project.decor_models.push_back(
        DecorModel{id, std::move(name), std::move(source), std::make_shared<const DecorMesh>(std::move(mesh))});
    return id;
}

std::optional<std::uint32_t> place_decor_model(Project& project, std::uint32_t model_id, V3 position) {
    const DecorModel* model = decor_objects_detail::find_model(project.decor_models, model_id);
    if (model == nullptr) return std::nullopt;
    const std::uint32_t id = decor_objects_detail::next_decor_id(project.decor);
    // `model` points into `decor_models`, which this append leaves alone, so its name can still be
    // read here.
    project.decor.push_back(
        DecorObject{id, model_id, model->name, decor_objects_detail::kept_in_file_range(position), 0, 1, false});
    return id;
}

std::optional<std::uint32_t> duplicate_decor_object(Project& project, std::uint32_t object_id) {
    const auto it = std::find_if(project.decor.begin(), project.decor.end(),
                                 [&](const DecorObject& object) { return object.id == object_id; });
    if (it == project.decor.end()) return std::nullopt;
    // Taken by value, because the append below may reallocate `project.decor` and leave `it`
    // dangling.
    DecorObject copy = *it;
    // Measured at scale 1 and scaled in the next step. A missing model counts as 100 wide, so at
    // scale 2 the step is 2 × 100 + 50 = 250.
    const double model_width = decor_model_size(project.decor_models, copy.model, 1).x;
    const double step = copy.scale * model_width + 50;
    // A scale read from a file can make the step infinite; 0 × infinity along
    // the other axis would leave a position that is no number and that no
    // save accepts.
    if (!std::isfinite(step)) return std::nullopt;
    const double angle = copy.rotation_y_deg * std::numbers::pi / 180;
    copy.id = decor_objects_detail::next_decor_id(project.decor);
    // The step follows the object's own width axis: at 0° the copy moves towards +x, at 90°
    // (cosine 0, sine 1) towards −z.
    copy.position.x += std::cos(angle) * step;
    copy.position.z -= std::sin(angle) * step;
    copy.position = decor_objects_detail::kept_in_file_range(copy.position);
    project.decor.push_back(std::move(copy));
    return project.decor.back().id;
}

bool remove_decor_object(Project& project, std::uint32_t object_id) {
    const std::size_t objects_before = project.decor.size();
    const std::size_t models_before = project.decor_models.size();
    std::erase_if(project.decor, [&](const DecorObject& object) { return object.id == object_id; });
    // This must follow the removal of the objects, so that the model of the last one removed is
    // already without a reference.
    std::erase_if(project.decor_models, [&](const DecorModel& model) {
        return std::none_of(project.decor.begin(), project.decor.end(),
                            [&](const DecorObject& object) { return object.model == model.id; });
    });
    return project.decor.size() != objects_before || project.decor_models.size() != models_before;
}

V3 decor_model_size(std::span<const DecorModel> models, std::uint32_t model_id, double scale) {
    const DecorModel* model = decor_objects_detail::find_model(models, model_id);
    if (model == nullptr) return V3{100 * scale, 100 * scale, 100 * scale};
    // Answered before any multiplication, so that an infinite scale gives 0 here and not 0 ×
    // infinity.
    if (!model->mesh || model->mesh->positions.empty()) return V3{};
    const std::array<double, 3> extents = decor_mesh_extents(*model->mesh);
    return V3{extents[0] * scale, extents[1] * scale, extents[2] * scale};
}

}  // namespace vq
