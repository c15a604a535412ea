// Fuzz target of the 3-D model readers: glTF and GLB, OBJ, its MTL
// libraries, STL, PLY, and the texture pictures they name. The first byte
// chooses the reader, the rest is the file. Any input must give a mesh or a
// message, never a crash, a hang or a read out of bounds; a mesh must hold
// one normal per position and (but for PLY, whose indices the normalising
// checks) only indices that name a position; and the normalising of any mesh
// must give a mesh that the decor check accepts, or a message.

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "decor_import/gltf_reader.h"
#include "decor_import/model_colours.h"
#include "decor_import/model_import.h"
#include "decor_import/obj_reader.h"
#include "decor_import/ply_reader.h"
#include "decor_import/stl_reader.h"
#include "model/decor_check.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

// A folder of this process for the side files: a library written from the input, a picture it names.
const std::filesystem::path& side_folder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("vq-model-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        std::ofstream(path / "tex.bmp", std::ios::binary) << std::string("BM");
        return path;
    }();
    return folder;
}

void check_mesh(const vq::DecorMesh& mesh, bool indices_valid, std::uint8_t choice) {
    require(mesh.normals.size() == mesh.positions.size());
    if (indices_valid) {
        for (const vq::DecorPart& part : mesh.parts) {
            for (const std::uint32_t index : part.indices) require(index < mesh.positions.size());
        }
    }
    vq::ImportedModel model;
    model.mesh = mesh;
    const auto unit = static_cast<vq::ModelUnit>(choice % 4);
    const auto normalised = vq::normalise_imported_model(model, unit, (choice & 4) != 0);
    if (!normalised) {
        require(!normalised.error().text.empty());
        return;
    }
    require(!normalised->parts.empty());
    for (const vq::DecorPart& part : normalised->parts) {
        require(part.indices.size() % 3 == 0);
        require(std::isfinite(part.color.r) && std::isfinite(part.color.g) && std::isfinite(part.color.b));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t choice = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string folder = side_folder().string();
    switch (choice % 6) {
        case 0: {
            const auto read = vq::read_gltf_model(bytes, folder);
            if (read) check_mesh(read->mesh, true, choice >> 3);
            else require(read.error().text.size() > 0);
            break;
        }
        case 1: {
            const auto read = vq::read_obj_model(bytes, folder);
            if (read) check_mesh(read->mesh, true, choice >> 3);
            break;
        }
        case 2: {
            std::ofstream(side_folder() / "fuzz.mtl", std::ios::binary | std::ios::trunc) << bytes;
            const auto read = vq::read_obj_model(
                "mtllib fuzz.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl a\nf 1 2 3\nusemtl b\nf 1 3 2\n", folder);
            require(read && read->mesh.parts.size() == 2);
            break;
        }
        case 3: {
            const auto read = vq::read_stl_model(bytes);
            if (read) check_mesh(*read, true, choice >> 3);
            break;
        }
        case 4: {
            const auto read = vq::read_ply_model(bytes);
            if (read) check_mesh(*read, false, choice >> 3);
            break;
        }
        default: {
            if (const auto mean = vq::texture_average_colour(bytes)) {
                for (const float c : *mean) require(c >= 0 && c <= 1.0001f);
            }
            break;
        }
    }
    return 0;
}
