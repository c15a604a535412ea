#pragma once
// The import of one 3-D model file (OBJ, STL, glTF, GLB, PLY) as the record
// that the import window shows, and its normalising into the decor mesh
// that a project's model stores: millimetres, Y up, every triangle valid,
// one normal per position, the bounding box starting at the origin.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "error.h"
#include "model/decor.h"

namespace vq {

// The length unit of a model file.
enum class ModelUnit : std::uint8_t { Millimetre, Centimetre, Metre, Inch };

// Millimetres per file unit: 1, 10, 1000 or 25.4.
float model_unit_factor(ModelUnit unit);

struct ImportedModel {
    std::string name;    // proposed display name: the file name without extension, "_" and "-" as spaces
    std::string source;  // the file name with its extension
    DecorMesh mesh;      // in the file's own unit and axes
    std::vector<std::string> warnings;  // translated: the reader's, then the simplification's
    bool z_up = false;   // hint: the file's up axis is Z
    ModelUnit unit = ModelUnit::Metre;  // hint: the file's length unit
};

// Reads the file, choosing the reader by its extension (ASCII letters in
// any case), refuses coordinates that are not finite and models without a
// triangle or above ten million of them, and simplifies one above 200,000
// triangles. Proposes the unit and up axis: glTF and GLB metres with Y up;
// STL millimetres with Z up; OBJ and PLY Y up in the unit their size
// suggests; unit and axis words in the first lines of OBJ, STL and PLY
// files replace these proposals.
Result<ImportedModel> import_model_file(const std::filesystem::path& path);

// Metres up to an extent of 10, centimetres up to 400, else millimetres
// (bounds inclusive); metres for no point.
ModelUnit guess_model_unit(const std::vector<std::array<float, 3>>& points);

// The unit and up axis that words such as "units: mm", "Z-up" or
// "up_axis = y" state in the first 60 lines of the first 4096 bytes.
struct HeaderHints {
    std::optional<ModelUnit> unit;
    std::optional<bool> z_up;
};
HeaderHints scan_header_hints(std::string_view bytes);

// The imported mesh for the project: turned so that Z becomes the height
// when `z_up`, scaled to millimetres, its invalid and degenerate triangles
// and one or two trailing indices dropped, parts left empty removed, smooth
// normals where the normals do not match the positions one to one (or are
// not finite), colours that are not numbers set to 0.8 grey, moved so that
// its smallest x, y and z are 0, and, when `height` is above 0, scaled evenly
// to stand that many mm tall. Fails with "Le fichier ne contient aucune face
// affichable." when no triangle is left, and with the refusal of
// `check_decor_mesh` for a mesh that scaling took beyond its limits: the
// size checked is the one the mesh is added at, so a model read in the wrong
// unit and brought to its height is taken.
Result<DecorMesh> normalise_imported_model(const ImportedModel& model, ModelUnit unit, bool z_up, double height = 0);

// Scales the mesh evenly so that it stands `height` mm tall; a mesh flat in
// height keeps its size.
void scale_mesh_to_height(DecorMesh& mesh, double height);

}  // namespace vq
