/*
 * Takes a decor model from a file, through a waiting import, to an object standing in the project.
 * Reading a model only fills the session's pending import; the project is untouched until that
 * import is confirmed. While it waits, the preview works out sizes from the current unit, up axis
 * and wanted height without altering the mesh. On confirmation the mesh is normalised with those
 * same choices and handed to the routine that stores, places, snaps and selects the object, which
 * can also be called directly with a ready mesh.
 */
#include "app/session/decor_additions.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/session/scene_item_commands.h"
#include "error.h"
#include "finishing/walls.h"
#include "format/unicode.h"
#include "i18n/placeholders.h"
#include "room/decor_mesh.h"
#include "room/decor_objects.h"
#include "room/decor_snapping.h"

namespace vq {

namespace decor_additions {

// The ceiling where no room gives one.
constexpr double default_ceiling = 2500;

}  // namespace decor_additions

AddedDecor add_decor_object(Session& session, std::string_view name, std::string source, DecorMesh mesh, bool hanging,
                            std::string_view object_name) {
    Project& project = session.project;
    // A size beyond what the model's single precision holds (a height of
    // 1e308 mm asked by a manifest) leaves positions that are no numbers:
    // nothing could draw, place or save such an object.
    const auto finite = [](const auto& p) { return std::ranges::all_of(p, [](float v) { return std::isfinite(v); }); };
    // Checked before anything is stored, so a refused mesh leaves the project and the selection as
    // they were.
    if (!std::ranges::all_of(mesh.positions, finite)) return {};
    // Measured here because the mesh is moved into the project just below.
    const DecorBounds bounds = decor_mesh_bounds(mesh);
    const double height = static_cast<double>(bounds.max[1]) - bounds.min[1];
    const double half_x = (static_cast<double>(bounds.max[0]) - bounds.min[0]) / 2;
    const double half_z = (static_cast<double>(bounds.max[2]) - bounds.min[2]) / 2;
    const std::uint32_t model = add_decor_model(project, std::string(name), std::move(source), std::move(mesh));

    double centre_x = session.camera.target.x;
    double centre_z = session.camera.target.z;
    double ceiling = decor_additions::default_ceiling;
    if (project.room) {
        const std::vector<PlanPoint> corners = room_outline_points(*project.room);
        if (!corners.empty()) {
            // The view's target must be cleared before summing. The centre is the mean of the
            // outline's corners: X values 0, 4000, 4000 and 0 give 2000.
            centre_x = centre_z = 0;
            for (const PlanPoint& corner : corners) {
                centre_x += corner.x;
                centre_z += corner.z;
            }
            centre_x /= static_cast<double>(corners.size());
            centre_z /= static_cast<double>(corners.size());
        }
        ceiling = project.room->height;
    }
    // With a ceiling at 2500, a hanging object 400 high gets y = 2100; one 2700 high would get
    // -200 and is held at the floor.
    const double y = hanging ? std::max(ceiling - height, 0.0) : 0.0;
    // The position handed over is the low X and Z corner, not the middle: a centre at 2000 and a
    // width of 600 give 1700.
    const auto id = place_decor_model(project, model, V3{centre_x - half_x, y, centre_z - half_z});
    if (!id) return {};
    const auto object = std::find_if(project.decor.begin(), project.decor.end(),
                                     [&](const DecorObject& o) { return o.id == *id; });
    object->name = std::string(object_name.empty() ? name : object_name);
    if (const auto snapped = snap_decor_object(project, *id, object->position.x, object->position.z, true)) {
        object->position = *snapped;
    }
    session.history.break_merge();
    select_item(session, ItemKind::Decor, *id);
    session.status_line = translate_and_fill("Objet de décor ajouté : {}", {object->name});
    return {true, *id};
}

// A failed read returns before the session's pending import is touched, so one already waiting
// stays.
void import_decor_model_file(Session& session, const std::filesystem::path& path) {
    auto model = import_model_file(path);
    if (!model) {
        notify(session, error_message(model.error()), NoticeKind::failure);
        return;
    }
    take_imported_model(session, std::move(*model));
}

void take_imported_model(Session& session, ImportedModel model) {
    PendingDecorImport pending;
    // The name is copied, not moved: the model keeps its own as the fallback for when the edited
    // one is left blank.
    pending.name = model.name;
    pending.z_up = model.z_up;
    pending.unit = model.unit;
    pending.model = std::move(model);
    // Read before the assignment below overwrites the waiting import; each replacement thus
    // carries a serial one higher than the import it displaces.
    if (session.pending_decor_import) pending.serial = session.pending_decor_import->serial + 1;
    session.pending_decor_import = std::move(pending);
}

DecorImportPreview decor_import_preview(const PendingDecorImport& pending) {
    DecorImportPreview preview;
    preview.triangles = decor_triangle_count(pending.model.mesh);
    preview.parts = pending.model.mesh.parts.size();
    const auto extents = decor_mesh_extents(pending.model.mesh);
    const float factor = model_unit_factor(pending.unit);
    const auto width_extent = static_cast<float>(extents[0]);
    // In a Z-up model the third extent is the height and the second the depth: extents 600, 400,
    // 1800 read as 600 wide, 1800 high and 400 deep.
    const auto height_extent = static_cast<float>(pending.z_up ? extents[2] : extents[1]);
    const auto depth_extent = static_cast<float>(pending.z_up ? extents[1] : extents[2]);
    const float height = height_extent * factor;
    const auto wanted = static_cast<float>(pending.height);
    // One scale serves all three sides, keeping the proportions: a height of 900 with 1800 wanted
    // doubles each. No wanted height, or a flat model, keeps the scale at 1 and avoids a division
    // by zero.
    const float scale = wanted > 0 && height > 0 ? wanted / height : 1.0f;
    preview.size = {width_extent * factor * scale, height * scale, depth_extent * factor * scale};
    if (wanted > 0 && std::isinf(height)) {
        // A model beyond the floats scaled to the wanted height: the scale
        // rounds to 0 and every side would read "nan". The sides are scaled
        // from the extents as read, in doubles, so that the height shown is
        // the wanted one, as for any other model.
        const double whole = extents[pending.z_up ? 2 : 1] * factor;
        const double wide = extents[0] * factor;
        const double deep = extents[pending.z_up ? 1 : 2] * factor;
        preview.size = {static_cast<float>(wide * wanted / whole), wanted, static_cast<float>(deep * wanted / whole)};
    }
    const float width = std::max(width_extent * factor, 0.0f);
    const float depth = depth_extent * factor;
    // These sides leave out the scale, so a wrong unit still shows: a model 7000 long is flagged
    // even when the wanted height shrinks it to 3000.
    preview.unusual = std::max({width, height, depth}) > 6000.0f || height < 5.0f;
    return preview;
}

void finish_decor_import(Session& session, bool confirm, bool cancel, bool open) {
    if (!session.pending_decor_import) return;
    if (!confirm) {
        // A window still open and not cancelled falls through with the import kept for the next
        // frame.
        if (cancel || !open) session.pending_decor_import.reset();
        return;
    }
    PendingDecorImport pending = std::move(*session.pending_decor_import);
    // Moving the value out leaves the optional engaged, so it is emptied explicitly; otherwise the
    // next call would find an import again. This also ends the import when normalising fails
    // below.
    session.pending_decor_import.reset();
    auto mesh = normalise_imported_model(pending.model, pending.unit, pending.z_up, pending.height);
    if (!mesh) {
        notify(session, error_message(mesh.error()), NoticeKind::failure);
        return;
    }
    const std::string_view trimmed = trim_white_space(pending.name);
    const std::string name = trimmed.empty() ? pending.model.name : std::string(trimmed);
    add_decor_object(session, name, pending.model.source, std::move(*mesh), false);
}

}  // namespace vq
