#pragma once
// Adding decor objects to the open project: a mesh placed in the room as a
// new object, a model file read into the import window, and the outcome of
// that window. The project is changed in place; the frame update records the
// step, which the addition keeps apart from the changes before it.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/session/pending_decor_import.h"
#include "app/session/session.h"
#include "model/decor.h"

namespace vq {

struct AddedDecor {
    bool added = false;
    std::uint32_t id = 0;
};

// Stores the mesh as a model named `name` (reusing an identical one) and
// adds an object of it, named `object_name` when one is given and `name`
// otherwise, centred on the room (on the 3-D view's target without a room),
// standing on the floor, or hanging with its top at the ceiling (2500 mm
// without a room; on the floor when taller than the room); snaps it, keeps
// the step apart, selects it and says so on the status line. A mesh with a
// position that is not a finite number adds nothing.
AddedDecor add_decor_object(Session& session, std::string_view name, std::string source, DecorMesh mesh, bool hanging,
                            std::string_view object_name = {});

// Reads the model file into the import window, replacing any import still
// waiting there; a file that cannot be read is a notice.
void import_decor_model_file(Session& session, const std::filesystem::path& path);
// Puts a model already read into the import window, replacing any import
// still waiting there.
void take_imported_model(Session& session, ImportedModel model);

// What the import window shows of the waiting import, for its current choices.
struct DecorImportPreview {
    std::size_t triangles = 0;
    std::size_t parts = 0;
    std::array<float, 3> size{0, 0, 0};  // width, height, depth in mm, the wanted height applied
    bool unusual = false;                // above 6 m on a side or below 5 mm high, before the wanted height
};
DecorImportPreview decor_import_preview(const PendingDecorImport& pending);

// The window's outcome at the end of a frame: confirmed, the model is
// normalised, scaled to the wanted height and added (a model left without
// a face is a notice); cancelled or closed, the import is dropped;
// otherwise it waits with what was edited. Confirm wins over cancel.
void finish_decor_import(Session& session, bool confirm, bool cancel, bool open);

}  // namespace vq
