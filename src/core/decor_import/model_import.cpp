/*
 * Builds the import record of a model file in one pass and turns that record into a project mesh
 * in a second. import_model_file picks a reader by extension, proposes unit and up axis, lets
 * words found near the start of some formats replace them, then applies the triangle limits. The
 * mesh it returns still has the file's own axes and scale. normalise_imported_model later takes
 * the unit, axis and height as arguments, so the caller can pass other values than the proposals.
 * Its steps depend on their order: turn, scale to millimetres, filter triangles, compute normals,
 * move to the origin, fit the height.
 */
#include "decor_import/model_import.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "decor_import/gltf_reader.h"
#include "decor_import/model_files.h"
#include "decor_import/obj_reader.h"
#include "decor_import/ply_reader.h"
#include "decor_import/stl_reader.h"
#include "format/unicode.h"
#include "json/json_out.h"
#include "model/decor_check.h"
#include "room/decor_mesh.h"
#include "room/decor_simplify.h"

namespace vq {

namespace model_import {

// The file name's extension, lower-cased in ASCII; empty when it has none.
std::string extension_of(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    // A leading dot does not start an extension, so ".obj" has none. The test for ".." is needed
    // because its last dot is at position 1, not 0.
    if (dot == std::string::npos || dot == 0 || name == "..") return {};
    std::string extension = name.substr(dot + 1);
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return extension;
}

// Only lower-case ASCII letters count, so the text must be lower-cased first, as scan_header_hints
// does. The underscore joins and the hyphen splits: "up_axis" is one word, "z-up" is the two words
// "z" and "up".
bool is_word_character(char32_t c) {
    return c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 0x80 && is_alphabetic(c));
}

std::vector<std::string> words_of(std::string_view line) {
    std::vector<std::string> words;
    std::string current;
    while (!line.empty()) {
        const CodePoint point = decode_utf8(line);
        // At least one byte is consumed per turn, so the loop ends even if the decoder reports a
        // size of zero.
        const std::size_t size = std::max<std::size_t>(point.size, 1);
        if (is_word_character(point.value)) {
            current.append(line.substr(0, size));
        } else if (!current.empty()) {
            words.push_back(std::move(current));
            // A moved-from string has an unspecified value; clearing it gives the next word an
            // empty start.
            current.clear();
        }
        line.remove_prefix(size);
    }
    if (!current.empty()) words.push_back(std::move(current));
    return words;
}

// The whole word must match: "mm" is found, but "1mm" is a single word to words_of and gives
// nothing.
std::optional<ModelUnit> unit_word(std::string_view word) {
    static constexpr std::pair<std::string_view, ModelUnit> units[] = {
        {"mm", ModelUnit::Millimetre},      {"millimeter", ModelUnit::Millimetre},
        {"millimetre", ModelUnit::Millimetre}, {"millimeters", ModelUnit::Millimetre},
        {"millimetres", ModelUnit::Millimetre}, {"cm", ModelUnit::Centimetre},
        {"centimeter", ModelUnit::Centimetre}, {"centimetre", ModelUnit::Centimetre},
        {"centimeters", ModelUnit::Centimetre}, {"centimetres", ModelUnit::Centimetre},
        {"m", ModelUnit::Metre},            {"meter", ModelUnit::Metre},
        {"metre", ModelUnit::Metre},        {"meters", ModelUnit::Metre},
        {"metres", ModelUnit::Metre},       {"mètre", ModelUnit::Metre},
        {"mètres", ModelUnit::Metre},       {"in", ModelUnit::Inch},
        {"inch", ModelUnit::Inch},          {"inches", ModelUnit::Inch},
        {"pouce", ModelUnit::Inch},         {"pouces", ModelUnit::Inch},
    };
    for (const auto& [name, unit] : units) {
        if (word == name) return unit;
    }
    return std::nullopt;
}

bool is_one_of(std::string_view word, std::initializer_list<std::string_view> list) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

// Whether the pair of words states an up axis: true for Z, false for Y.
std::optional<bool> axis_words(std::string_view first, std::string_view second) {
    // Both word orders are tried. "up_axis = y" arrives as "up_axis", "y" and gives false here;
    // "Z-up" arrives as "z", "up" and gives true in the second block.
    if (is_one_of(first, {"up", "upaxis", "up_axis"})) {
        if (is_one_of(second, {"z", "z_up"})) return true;
        if (is_one_of(second, {"y", "y_up"})) return false;
    }
    if (second == "up") {
        if (is_one_of(first, {"z", "z_up"})) return true;
        if (is_one_of(first, {"y", "y_up"})) return false;
    }
    return std::nullopt;
}

std::string file_text(const std::filesystem::path& path) { return path.filename().string(); }

}  // namespace model_import

float model_unit_factor(ModelUnit unit) {
    switch (unit) {
        case ModelUnit::Millimetre: return 1.0f;
        case ModelUnit::Centimetre: return 10.0f;
        case ModelUnit::Metre: return 1000.0f;
        case ModelUnit::Inch: return 25.4f;
    }
    // Reached only by a value that is none of the enumerators; it leaves the size unchanged.
    return 1.0f;
}

ModelUnit guess_model_unit(const std::vector<std::array<float, 3>>& points) {
    if (points.empty()) return ModelUnit::Metre;
    // Only the positions are filled in, for the sake of decor_mesh_extents. The longest side
    // decides: 0.9 is taken as metres, 90 as centimetres and 900 as millimetres.
    DecorMesh probe;
    probe.positions = points;
    const auto extents = decor_mesh_extents(probe);
    const double largest = std::max({extents[0], extents[1], extents[2]});
    if (largest <= 10) return ModelUnit::Metre;
    if (largest <= 400) return ModelUnit::Centimetre;
    return ModelUnit::Millimetre;
}

HeaderHints scan_header_hints(std::string_view bytes) {
    HeaderHints hints;
    // The cut at 4096 bytes can fall inside a multi-byte character, and an STL or PLY body can be
    // binary, so the piece goes through valid_utf8 before it is lower-cased and split.
    const std::string text = to_lower_case(json::valid_utf8(bytes.substr(0, 4096)));
    ModelLines lines(text);
    for (int n = 0; n < 60; ++n) {
        const auto line = lines.next();
        if (!line) break;
        const std::vector<std::string> words = model_import::words_of(*line);
        // Each word is looked at with its right neighbour on the same line; a statement split over
        // two lines gives no hint.
        for (std::size_t i = 0; i + 1 < words.size(); ++i) {
            // The first recognised unit wins. When the neighbour is no unit the hint stays empty,
            // so a later pair can still fill it. The axis below follows the same rule.
            if (!hints.unit &&
                model_import::is_one_of(words[i], {"unit", "units", "unite", "unites", "unité", "unités"})) {
                hints.unit = model_import::unit_word(words[i + 1]);
            }
            if (!hints.z_up) hints.z_up = model_import::axis_words(words[i], words[i + 1]);
        }
    }
    return hints;
}

Result<ImportedModel> import_model_file(const std::filesystem::path& path) {
    const std::string file_name = model_import::file_text(path);
    // A name that valid_utf8 would change is not valid UTF-8. The record then gets the name
    // "Objet" and an empty source instead of those bytes.
    const bool unicode_name = json::valid_utf8(file_name) == file_name;
    const std::string extension = model_import::extension_of(file_name);
    auto bytes = read_model_file(path);
    if (!bytes) return std::unexpected(std::move(bytes.error()));

    ImportedModel model;
    if (file_name.empty() || !unicode_name) {
        model.name = "Objet";
    } else {
        const std::size_t dot = file_name.rfind('.');
        model.name = extension.empty() && (dot == std::string::npos || dot == 0 || file_name == "..")
                         ? file_name
                         : file_name.substr(0, dot);
        // With the extension cut off, "oak_side-table.obj" becomes "oak side table".
        std::replace(model.name.begin(), model.name.end(), '_', ' ');
        std::replace(model.name.begin(), model.name.end(), '-', ' ');
    }
    model.source = unicode_name ? file_name : std::string();
    // A bare file name has no parent path; "." makes the readers look for material and texture
    // files in the current directory.
    const std::string folder = path.has_parent_path() ? path.parent_path().string() : std::string(".");

    // Set for the formats whose first lines may replace the proposals. It stays false for glTF and
    // GLB, so their metres and Y up stand whatever words the file holds.
    bool hinted = false;
    if (extension == "obj") {
        auto read = read_obj_model(json::valid_utf8(*bytes), folder);
        if (!read) return std::unexpected(std::move(read.error()));
        model.mesh = std::move(read->mesh);
        model.warnings = std::move(read->warnings);
        // The guess needs the mesh already moved into the model. It may see coordinates that are
        // not finite, but the check further down then refuses the file, whatever was guessed.
        model.unit = guess_model_unit(model.mesh.positions);
        hinted = true;
    } else if (extension == "stl") {
        auto read = read_stl_model(*bytes);
        if (!read) return std::unexpected(std::move(read.error()));
        model.mesh = std::move(*read);
        model.unit = ModelUnit::Millimetre;
        model.z_up = true;
        hinted = true;
    } else if (extension == "gltf" || extension == "glb") {
        auto read = read_gltf_model(*bytes, folder);
        if (!read) return std::unexpected(std::move(read.error()));
        model.mesh = std::move(read->mesh);
        model.warnings = std::move(read->warnings);
        model.unit = ModelUnit::Metre;
    } else if (extension == "ply") {
        auto read = read_ply_model(*bytes);
        if (!read) return std::unexpected(std::move(read.error()));
        model.mesh = std::move(*read);
        model.unit = guess_model_unit(model.mesh.positions);
        hinted = true;
    } else {
        return std::unexpected(
            Error{"Format non pris en charge : .{} (formats acceptés : OBJ, STL, glTF, GLB, PLY)", {extension}});
    }

    // Only positions are refused here. Normals that are not finite pass, because
    // normalise_imported_model computes new ones.
    for (const auto& point : model.mesh.positions) {
        if (!std::isfinite(point[0]) || !std::isfinite(point[1]) || !std::isfinite(point[2])) {
            return std::unexpected(Error{"Fichier abîmé : certaines coordonnées ne sont pas des nombres (NaN ou "
                                         "infini). Réenregistrez-le depuis votre logiciel 3D.",
                                         {}});
        }
    }
    if (hinted) {
        const HeaderHints hints = scan_header_hints(*bytes);
        // Unit and axis are replaced independently: an STL file that says "units: inch" becomes
        // inches and keeps its Z up.
        if (hints.unit) model.unit = *hints.unit;
        if (hints.z_up) model.z_up = *hints.z_up;
    }
    const std::size_t triangles = decor_triangle_count(model.mesh);
    if (triangles == 0) return std::unexpected(Error{"Le fichier ne contient aucune face affichable.", {}});
    // The upper limit is tested before the budget, so simplification never runs on a mesh that is
    // to be refused.
    if (triangles > decor_mesh_max_triangles) return std::unexpected(too_detailed_model(triangles));
    if (triangles > decor_triangle_budget) {
        // Simplifies the mesh in place and gives the new triangle count, which the warning shows
        // beside the old one.
        const std::size_t after = simplify_decor_mesh(model.mesh);
        model.warnings.push_back(error_message(
            Error{"Modèle allégé de {} à {} triangles pour garder un affichage fluide (les petits détails sont "
                  "fondus).",
                  {std::to_string(triangles), std::to_string(after)}}));
    }
    return model;
}

void scale_mesh_to_height(DecorMesh& mesh, double height) {
    // Index 1 is Y, so the mesh must already stand Y up when this is called.
    const float extent = static_cast<float>(decor_mesh_extents(mesh)[1]);
    // Written as a negation so that a NaN extent also returns here, as a flat mesh does, before
    // the division.
    if (!(extent > 0)) return;
    const float factor = static_cast<float>(height) / extent;
    for (auto& p : mesh.positions) {
        // One factor for all three axes keeps the proportions: 500 tall brought to 750 multiplies
        // everything by 1.5. A corner at the origin stays there.
        for (float& v : p) v *= factor;
    }
}

Result<DecorMesh> normalise_imported_model(const ImportedModel& model, ModelUnit unit, bool z_up, double height) {
    // Works on a copy, so the same import can be normalised again with another unit, axis or
    // height.
    DecorMesh mesh = model.mesh;
    if (z_up) {
        // A quarter turn about X: the file's up direction (0, 0, 1) becomes (0, 1, 0). The minus
        // sign makes it a rotation and not a mirror image, so triangles keep their winding.
        // Normals turn the same way to stay matched to their positions.
        for (auto& p : mesh.positions) p = {p[0], p[2], -p[1]};
        for (auto& n : mesh.normals) n = {n[0], n[2], -n[1]};
    }
    const float factor = model_unit_factor(unit);
    for (auto& p : mesh.positions) {
        for (float& v : p) v *= factor;
    }
    const std::size_t count = mesh.positions.size();
    for (DecorPart& part : mesh.parts) {
        std::vector<std::uint32_t> kept;
        kept.reserve(part.indices.size() / 3 * 3);
        // Takes whole triples only: of 8 indices the first 6 are examined and the last 2 dropped.
        for (std::size_t at = 0; at + 2 < part.indices.size(); at += 3) {
            const std::uint32_t a = part.indices[at], b = part.indices[at + 1], c = part.indices[at + 2];
            // After this test every kept index names an existing position, which must hold before
            // normals are computed from the triangles.
            if (a >= count || b >= count || c >= count || a == b || b == c || a == c) continue;
            kept.insert(kept.end(), {a, b, c});
        }
        part.indices = std::move(kept);
        // A colour that is no number could not be saved with the project.
        for (float* channel : {&part.color.r, &part.color.g, &part.color.b}) {
            if (!std::isfinite(*channel)) *channel = 0.8f;
        }
    }
    // Done after the filtering, since a part may have lost its last triangle there.
    std::erase_if(mesh.parts, [](const DecorPart& part) { return part.indices.empty(); });
    const bool finite_normals = std::all_of(mesh.normals.begin(), mesh.normals.end(), [](const auto& n) {
        return std::isfinite(n[0]) && std::isfinite(n[1]) && std::isfinite(n[2]);
    });
    // A single bad normal or a count that differs sends the whole mesh to be recomputed. By now
    // the positions are turned and the triangles filtered, so the result fits the final mesh.
    if (mesh.normals.size() != count || !finite_normals) compute_vertex_normals(mesh);
    if (count > 0) {
        // Starting from infinity lets the first position set all three minima. Positions that no
        // triangle uses count too, so they can shift where the visible model ends up.
        std::array<float, 3> low{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::infinity()};
        for (const auto& p : mesh.positions) {
            for (std::size_t axis = 0; axis < 3; ++axis) low[axis] = std::min(low[axis], p[axis]);
        }
        for (auto& p : mesh.positions) {
            for (std::size_t axis = 0; axis < 3; ++axis) p[axis] -= low[axis];
        }
    }
    if (mesh.parts.empty()) return std::unexpected(Error{"Le fichier ne contient aucune face affichable.", {}});
    // Comes after the move to the origin, so scaling leaves the smallest coordinates at 0. A
    // height of 0 keeps the size the unit gave.
    if (height > 0) scale_mesh_to_height(mesh, height);
    if (auto checked = check_decor_mesh(mesh); !checked) return std::unexpected(std::move(checked.error()));
    return mesh;
}

}  // namespace vq
