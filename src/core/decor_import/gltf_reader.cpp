#include "decor_import/gltf_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "decor_import/gltf_document.h"
#include "decor_import/model_colours.h"
#include "decor_import/model_files.h"
#include "model/decor_base64.h"
#include "model/decor_check.h"
#include "room/decor_mesh.h"

namespace vq {

namespace gltf_reader {

using gltf::Matrix;
using Point = std::array<float, 3>;

Error unreadable(std::string description) { return Error{"glTF illisible : {}", {std::move(description)}}; }

// The refusal of a model whose file and data would take `bytes` together.
Error too_large_model(std::uint64_t bytes) {
    return Error{"Fichier trop volumineux : {} Mo (au plus {} Mo).",
                 {std::to_string((bytes + (1u << 20) - 1) >> 20), std::to_string(model_file_size_limit >> 20)}};
}
Error missing_data() { return Error{"glTF : fichier de données (.bin) introuvable à côté du modèle.", {}}; }

Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix out{};
    for (std::size_t column = 0; column < 4; ++column) {
        for (std::size_t row = 0; row < 4; ++row) {
            float sum = 0;
            for (std::size_t k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[column * 4 + k];
            out[column * 4 + row] = sum;
        }
    }
    return out;
}

// The upper 3 × 3 block, as m[column][row].
using Block = std::array<std::array<float, 3>, 3>;

Block upper_block(const Matrix& m) {
    Block out{};
    for (std::size_t column = 0; column < 3; ++column) {
        for (std::size_t row = 0; row < 3; ++row) out[column][row] = m[column * 4 + row];
    }
    return out;
}

float determinant(const Block& m) {
    return m[0][0] * (m[1][1] * m[2][2] - m[2][1] * m[1][2]) - m[1][0] * (m[0][1] * m[2][2] - m[2][1] * m[0][2]) +
           m[2][0] * (m[0][1] * m[1][2] - m[1][1] * m[0][2]);
}

// The transpose of the inverse: the cofactors divided by the determinant.
Block normal_block(const Block& m) {
    const float det = determinant(m);
    Block out{};
    for (std::size_t column = 0; column < 3; ++column) {
        for (std::size_t row = 0; row < 3; ++row) {
            const std::size_t c1 = (column + 1) % 3, c2 = (column + 2) % 3;
            const std::size_t r1 = (row + 1) % 3, r2 = (row + 2) % 3;
            const float minor = m[c1][r1] * m[c2][r2] - m[c2][r1] * m[c1][r2];
            out[column][row] = minor / det;
        }
    }
    return out;
}

// The data of an accessor as it lies in the buffers, or none when its
// bytes are not all there.
class AccessorData {
public:
    AccessorData(const gltf::Document& document, const std::vector<std::string_view>& buffers)
        : document_(document), buffers_(buffers) {}

    static std::size_t component_size(std::uint32_t code) {
        switch (code) {
            case 5120:
            case 5121: return 1;
            case 5122:
            case 5123: return 2;
            default: return 4;
        }
    }

    // The bytes of a buffer view, when it lies inside its buffer.
    std::optional<std::string_view> view_bytes(std::size_t view_index) const {
        const gltf::BufferView& view = document_.views[view_index];
        const std::string_view buffer = buffers_[view.buffer];
        if (view.offset > buffer.size() || view.length > buffer.size() - view.offset) return std::nullopt;
        return buffer.substr(static_cast<std::size_t>(view.offset), static_cast<std::size_t>(view.length));
    }

    // Whether every byte of the accessor's elements, `element` long, lies in
    // its buffers: what is declared and not there is not read, however many
    // elements it claims.
    bool present(const gltf::Accessor& accessor, std::size_t element) const {
        if (accessor.view) {
            const auto bytes = view_bytes(*accessor.view);
            if (!bytes) return false;
            const std::uint64_t stride = document_.views[*accessor.view].stride.value_or(element);
            if (stride < element || stride > 256) return false;
            if (accessor.count > 0) {
                if (accessor.offset > bytes->size()) return false;
                const std::uint64_t room = bytes->size() - accessor.offset;
                if (room < element || (accessor.count - 1) > (room - element) / stride) return false;
            }
        }
        if (!accessor.sparse) return true;
        const gltf::SparseAccessor& sparse = *accessor.sparse;
        const std::size_t index_size = component_size(sparse.index_component);
        const auto indices = view_bytes(sparse.index_view);
        const auto values = view_bytes(sparse.value_view);
        return indices && values && fits(*indices, sparse.index_offset, sparse.count, index_size) &&
               fits(*values, sparse.value_offset, sparse.count, element);
    }

    // The accessor's elements, each read from its bytes, `element` long, by
    // `read(value, bytes)`; elements no view gives are zero. Nothing when
    // their bytes are not all there: storage for the declared count is made
    // only then, since a few bytes of JSON may claim billions of elements.
    template <class T, class Read>
    std::optional<std::vector<T>> read_elements(const gltf::Accessor& accessor, std::size_t element,
                                                Read&& read) const {
        if (!present(accessor, element)) return std::nullopt;
        std::vector<T> out(static_cast<std::size_t>(accessor.count), T{});
        if (accessor.view) {
            const auto bytes = view_bytes(*accessor.view);
            const std::uint64_t stride = document_.views[*accessor.view].stride.value_or(element);
            for (std::uint64_t i = 0; i < accessor.count; ++i) {
                read(out[static_cast<std::size_t>(i)],
                     bytes->substr(static_cast<std::size_t>(accessor.offset + i * stride), element));
            }
        }
        if (!accessor.sparse) return out;
        const gltf::SparseAccessor& sparse = *accessor.sparse;
        const std::size_t index_size = component_size(sparse.index_component);
        const auto indices = view_bytes(sparse.index_view);
        const auto values = view_bytes(sparse.value_view);
        for (std::uint64_t i = 0; i < sparse.count; ++i) {
            const std::uint64_t target =
                read_unsigned(indices->substr(static_cast<std::size_t>(sparse.index_offset + i * index_size)), index_size);
            if (target >= accessor.count) return std::nullopt;
            read(out[static_cast<std::size_t>(target)],
                 values->substr(static_cast<std::size_t>(sparse.value_offset + i * element), element));
        }
        return out;
    }

    static bool fits(std::string_view bytes, std::uint64_t offset, std::uint64_t count, std::size_t size) {
        return offset <= bytes.size() && count <= (bytes.size() - offset) / size;
    }

    static std::uint64_t read_unsigned(std::string_view bytes, std::size_t size) {
        return read_little_endian(bytes, 0, size);
    }

    // Triples of single-precision floats (positions and normals).
    std::optional<std::vector<Point>> points(std::size_t index) const {
        const gltf::Accessor& accessor = document_.accessors[index];
        if (accessor.component != 5126 || accessor.components != 3) return std::nullopt;
        return read_elements<Point>(
            accessor, 12, [](Point& point, std::string_view bytes) { std::memcpy(point.data(), bytes.data(), 12); });
    }

    // The values of an accessor of float triples that has no view, so that
    // every element but these is zero: (element, value) pairs in increasing
    // order of element, the later value where one element is given twice.
    // Nothing when their bytes are not all there or an element is past the
    // count.
    std::optional<std::vector<std::pair<std::uint64_t, Point>>> sparse_points(std::size_t index) const {
        const gltf::Accessor& accessor = document_.accessors[index];
        if (accessor.component != 5126 || accessor.components != 3 || accessor.view || !accessor.sparse ||
            !present(accessor, 12)) {
            return std::nullopt;
        }
        const gltf::SparseAccessor& sparse = *accessor.sparse;
        const std::size_t index_size = component_size(sparse.index_component);
        const auto indices = view_bytes(sparse.index_view);
        const auto values = view_bytes(sparse.value_view);
        std::vector<std::pair<std::uint64_t, Point>> out(static_cast<std::size_t>(sparse.count));
        for (std::uint64_t i = 0; i < sparse.count; ++i) {
            auto& [target, value] = out[static_cast<std::size_t>(i)];
            target = read_unsigned(indices->substr(static_cast<std::size_t>(sparse.index_offset + i * index_size)),
                                   index_size);
            if (target >= accessor.count) return std::nullopt;
            std::memcpy(value.data(), values->data() + sparse.value_offset + i * 12, 12);
        }
        std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // Of the values of one element, the last stands, as when they are
        // written over the zeros in their order.
        std::vector<std::pair<std::uint64_t, Point>> kept;
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (i + 1 < out.size() && out[i + 1].first == out[i].first) continue;
            kept.push_back(out[i]);
        }
        return kept;
    }

    // Unsigned 8-, 16- or 32-bit scalars.
    std::optional<std::vector<std::uint32_t>> indices(std::size_t index) const {
        const gltf::Accessor& accessor = document_.accessors[index];
        if (accessor.components != 1 || (accessor.component != 5121 && accessor.component != 5123 &&
                                         accessor.component != 5125)) {
            return std::nullopt;
        }
        const std::size_t size = component_size(accessor.component);
        return read_elements<std::uint32_t>(accessor, size, [&](std::uint32_t& value, std::string_view bytes) {
            value = static_cast<std::uint32_t>(read_unsigned(bytes, size));
        });
    }

private:
    const gltf::Document& document_;
    const std::vector<std::string_view>& buffers_;
};

struct Look {
    std::string name;
    Rgb color;
    DecorSurface surface = DecorSurface::Matte;
};

class GltfReading {
public:
    // `file_size`: the bytes of the model file, which stay in memory for the
    // whole reading and count within the limit of its data.
    GltfReading(const gltf::ParsedFile& file, std::string_view folder, std::uint64_t file_size)
        : file_(file), folder_(folder), loaded_(file_size) {}

    Result<ModelRead> read() {
        const gltf::Document& document = file_.document;
        if (auto loaded = load_buffers(); !loaded) return std::unexpected(std::move(loaded.error()));
        if (document.scenes.empty()) return std::unexpected(Error{"glTF : aucune scène.", {}});
        const gltf::Scene& scene = document.scenes[document.scene.value_or(0)];

        // Each node is met once: the nodes of a scene form trees, and a node
        // met again (a cycle, or a node with two parents) would make the walk
        // endless or its size explode.
        std::vector<bool> met(document.nodes.size(), false);
        std::vector<std::pair<std::size_t, Matrix>> stack;
        const Matrix identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        auto push = [&](std::size_t node, const Matrix& parent) -> bool {
            if (met[node]) return false;
            met[node] = true;
            stack.emplace_back(node, parent);
            return true;
        };
        for (const std::size_t root : scene.nodes) {
            if (!push(root, identity)) return std::unexpected(node_met_again(root));
        }
        while (!stack.empty()) {
            const auto [index, parent] = stack.back();
            stack.pop_back();
            const gltf::Node& node = document.nodes[index];
            const Matrix world = multiply(parent, node.local);
            for (const std::size_t child : node.children) {
                if (!push(child, world)) return std::unexpected(node_met_again(child));
            }
            if (!node.mesh) continue;
            const gltf::Mesh& mesh = document.meshes[*node.mesh];
            for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
                if (auto done = add_primitive(mesh.primitives[p], world, *node.mesh, p); !done) {
                    return std::unexpected(std::move(done.error()));
                }
            }
        }
        complete_normals();
        if (skipped_ > 0) {
            warnings_.push_back(
                error_message(Error{"{} partie(s) en lignes ou en points ignorée(s).", {std::to_string(skipped_)}}));
        }
        if (leftover_ > 0) {
            warnings_.push_back(error_message(Error{
                "{} indice(s) en trop ignoré(s) : une partie ne se termine pas sur un triangle entier.",
                {std::to_string(leftover_)}}));
        }
        return ModelRead{std::move(mesh_), std::move(warnings_)};
    }

private:
    static Error node_met_again(std::size_t node) {
        return unreadable("node " + std::to_string(node) +
                          " is reached twice from the scene: the nodes form a cycle or share a child");
    }

    // The bytes a uri names: a data URI decoded, else a file beside the model.
    std::optional<std::string_view> uri_bytes(const std::string& uri) {
        if (uri.size() >= 5 && uri.starts_with("data:")) {
            const std::size_t marker = uri.find(";base64,");
            if (marker == std::string::npos) return std::nullopt;
            // Bounded as a file is, before the decoding takes the memory.
            if (!fits((uri.size() - marker - 8) / 4 * 3)) return std::nullopt;
            auto decoded = decor::base64_decode(std::string_view(uri).substr(marker + 8));
            if (!decoded) return std::nullopt;
            return keep(std::string(decoded->begin(), decoded->end()));
        }
        const auto path = resolve_sibling_path(folder_, percent_decode_uri(uri));
        if (!path) return std::nullopt;
        auto bytes = read_model_file(*path);
        if (!bytes) return std::nullopt;
        return keep(std::move(*bytes));
    }

    // Whether `size` more bytes stay within the size limit of a model file;
    // when they do not, the reading notes the total they would have made.
    bool fits(std::uint64_t size) {
        if (size <= model_file_size_limit - std::min(loaded_, model_file_size_limit)) return true;
        too_much_ = true;
        needed_ = loaded_ + size;
        return false;
    }

    // Keeps loaded bytes for the whole reading; the total, the model file
    // included, stays within the size limit of a model file.
    std::optional<std::string_view> keep(std::string bytes) {
        if (!fits(bytes.size())) return std::nullopt;
        loaded_ += bytes.size();
        return std::string_view(owned_.emplace_back(std::move(bytes)));
    }

    Result<bool> load_buffers() {
        for (const gltf::Buffer& buffer : file_.document.buffers) {
            std::optional<std::string_view> data;
            if (!buffer.uri) {
                data = file_.binary_chunk;
            } else {
                data = uri_bytes(*buffer.uri);
            }
            if (too_much_) return std::unexpected(too_large_model(needed_));
            if (!data) return std::unexpected(missing_data());
            buffers_.push_back(*data);
        }
        return true;
    }

    Result<bool> add_primitive(const gltf::Primitive& primitive, const Matrix& world, std::size_t mesh_index,
                               std::size_t primitive_index) {
        if (primitive.mode != 4) {
            ++skipped_;
            return true;
        }
        if (!primitive.position) return true;
        const gltf::Document& document = file_.document;
        // An accessor with neither a view nor sparse values is all zeros: as
        // positions every point is the origin, as indices every triangle is
        // the first position thrice. Either way the primitive draws nothing,
        // however many elements a few bytes of text declare.
        const auto all_zero = [&document](std::size_t accessor) {
            return !document.accessors[accessor].view && !document.accessors[accessor].sparse;
        };
        if (all_zero(*primitive.position) || (primitive.indices && all_zero(*primitive.indices))) return true;
        const AccessorData data(document, buffers_);
        const gltf::Accessor& position_accessor = document.accessors[*primitive.position];
        const std::uint64_t count = position_accessor.count;
        // Positions whose bytes are not in the file leave the primitive out,
        // whatever count they declare; only those that are there can weigh.
        if (!data.present(position_accessor, 12)) return true;
        // Positions given by sparse values alone lie at the origin but for
        // those values: they are held as the origin once and the values, the
        // triangles renumbered to them, so that the count a few bytes declare
        // takes no room.
        std::optional<std::vector<std::pair<std::uint64_t, Point>>> sparse_positions;
        if (!position_accessor.view) {
            sparse_positions = data.sparse_points(*primitive.position);
            if (!sparse_positions) return true;
        }
        const std::uint64_t stored = sparse_positions ? sparse_positions->size() + 1 : count;
        if (stored > decor_mesh_max_positions - mesh_.positions.size()) {
            return std::unexpected(too_heavy_model(mesh_.positions.size() + stored, triangles_));
        }
        // Where an element of the accessor is held.
        const auto held = [&sparse_positions](std::uint64_t element) -> std::uint32_t {
            if (!sparse_positions) return static_cast<std::uint32_t>(element);
            const auto found = std::lower_bound(sparse_positions->begin(), sparse_positions->end(), element,
                                                [](const auto& pair, std::uint64_t e) { return pair.first < e; });
            if (found == sparse_positions->end() || found->first != element) return 0;
            return static_cast<std::uint32_t>(found - sparse_positions->begin() + 1);
        };
        std::optional<std::vector<Point>> positions;
        if (sparse_positions) {
            positions.emplace(1, Point{0, 0, 0});
            for (const auto& pair : *sparse_positions) positions->push_back(pair.second);
        } else {
            positions = data.points(*primitive.position);
            if (!positions) return true;
        }
        const std::string where = "meshes[" + std::to_string(mesh_index) + "].primitives[" +
                                  std::to_string(primitive_index) + "]";

        std::optional<std::vector<Point>> normals;
        if (primitive.normal) {
            const gltf::Accessor& normal_accessor = document.accessors[*primitive.normal];
            if (normal_accessor.count != count) {
                return std::unexpected(unreadable("`" + where + "`: NORMAL has " +
                                                  std::to_string(normal_accessor.count) + " elements, POSITION " +
                                                  std::to_string(count)));
            }
            if (!sparse_positions) {
                normals = data.points(*primitive.normal);
            } else if (normal_accessor.view) {
                // Held as the positions are; the origin's points share no normal.
                if (const auto whole = data.points(*primitive.normal)) {
                    normals.emplace(1, Point{0, 0, 0});
                    for (const auto& pair : *sparse_positions) normals->push_back((*whole)[pair.first]);
                }
            } else if (const auto given = data.sparse_points(*primitive.normal)) {
                normals.emplace(positions->size(), Point{0, 0, 0});
                for (const auto& [element, normal] : *given) {
                    if (const std::uint32_t at = held(element); at != 0) (*normals)[at] = normal;
                }
            }
        }

        std::vector<std::uint32_t> indices;
        std::optional<std::vector<std::uint32_t>> read_indices;
        if (primitive.indices) {
            const gltf::Accessor& index_accessor = document.accessors[*primitive.indices];
            const std::uint64_t index_count = index_accessor.count;
            if (data.present(index_accessor, AccessorData::component_size(index_accessor.component)) &&
                index_count / 3 > decor_mesh_max_triangles - triangles_) {
                return std::unexpected(too_detailed_model(triangles_ + index_count / 3));
            }
            read_indices = data.indices(*primitive.indices);
        }
        if (read_indices) {
            indices = std::move(*read_indices);
            for (std::uint32_t& index : indices) {
                if (index >= count) {
                    return std::unexpected(unreadable("`" + where + "`: index " + std::to_string(index) +
                                                      " is beyond its " + std::to_string(count) + " positions"));
                }
                index = held(index);
            }
        } else if (sparse_positions) {
            // Each three elements make a triangle; one with two or three of
            // its corners at the origin draws nothing.
            leftover_ += count % 3;
            std::uint64_t last = std::numeric_limits<std::uint64_t>::max();
            for (const auto& pair : *sparse_positions) {
                const std::uint64_t triangle = pair.first / 3;
                if (triangle >= count / 3 || triangle == last) continue;
                last = triangle;
                const std::array<std::uint32_t, 3> corners{held(3 * triangle), held(3 * triangle + 1),
                                                           held(3 * triangle + 2)};
                if (std::count(corners.begin(), corners.end(), 0u) > 1) continue;
                indices.insert(indices.end(), corners.begin(), corners.end());
            }
            if (indices.size() / 3 > decor_mesh_max_triangles - triangles_) {
                return std::unexpected(too_detailed_model(triangles_ + indices.size() / 3));
            }
        } else {
            if (count / 3 > decor_mesh_max_triangles - triangles_) {
                return std::unexpected(too_detailed_model(triangles_ + count / 3));
            }
            indices.resize(static_cast<std::size_t>(count));
            for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint32_t>(i);
        }
        // One or two indices after the last whole triangle would shift every
        // later triangle of the part off its boundary.
        leftover_ += indices.size() % 3;
        indices.resize(indices.size() / 3 * 3);
        triangles_ += indices.size() / 3;

        const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
        for (std::uint32_t& index : indices) index += base;
        const Block block = upper_block(world);
        if (determinant(block) < 0) {
            for (std::size_t at = 0; at + 2 < indices.size(); at += 3) std::swap(indices[at + 1], indices[at + 2]);
        }
        for (const Point& p : *positions) {
            Point out{};
            for (std::size_t row = 0; row < 3; ++row) {
                out[row] = world[row] * p[0] + world[4 + row] * p[1] + world[8 + row] * p[2] + world[12 + row];
            }
            mesh_.positions.push_back(out);
        }
        if (normals) {
            const Block n = normal_block(block);
            for (const Point& v : *normals) {
                Point out{};
                for (std::size_t row = 0; row < 3; ++row) out[row] = n[0][row] * v[0] + n[1][row] * v[1] + n[2][row] * v[2];
                const float reciprocal = 1.0f / std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
                if (std::isfinite(reciprocal) && reciprocal > 0) {
                    for (float& x : out) x *= reciprocal;
                } else {
                    out = {0, 0, 0};
                }
                mesh_.normals.push_back(out);
            }
        } else {
            mesh_.normals.resize(mesh_.positions.size(), Point{0, 0, 0});
            normals_missing_ = true;
        }

        const Look& look = look_of(primitive.material);
        // Primitives of one look join one part, found by its look: a file of
        // many primitives would otherwise compare each with every part before.
        // A colour that is not a number equals none, so it always makes a part.
        const bool comparable = !std::isnan(look.color.r) && !std::isnan(look.color.g) && !std::isnan(look.color.b);
        const PartKey key{look.name, look.color.r, look.color.g, look.color.b, look.surface};
        if (comparable) {
            if (const auto found = parts_by_look_.find(key); found != parts_by_look_.end()) {
                std::vector<std::uint32_t>& joined = mesh_.parts[found->second].indices;
                joined.insert(joined.end(), indices.begin(), indices.end());
                return true;
            }
            parts_by_look_.emplace(key, mesh_.parts.size());
        }
        mesh_.parts.push_back(DecorPart{look.name, look.color, look.surface, std::move(indices)});
        return true;
    }

    const Look& look_of(std::optional<std::size_t> material_index) {
        const std::size_t key = material_index.value_or(std::numeric_limits<std::size_t>::max());
        if (const auto found = looks_.find(key); found != looks_.end()) return found->second;
        const gltf::Material defaults;
        const gltf::Material& material = material_index ? file_.document.materials[*material_index] : defaults;
        Look look;
        look.name = material.name.value_or("Matériau");
        std::array<float, 3> colour{material.base_color[0], material.base_color[1], material.base_color[2]};
        if (material.base_texture) {
            if (const auto mean = texture_mean(*material.base_texture)) {
                for (std::size_t c = 0; c < 3; ++c) colour[c] *= (*mean)[c];
            }
        }
        look.color = Rgb{gamma_encode(colour[0]), gamma_encode(colour[1]), gamma_encode(colour[2])};
        const float emission = std::max({material.emissive[0], material.emissive[1], material.emissive[2]});
        if (emission > 0.2f) {
            look.surface = DecorSurface::Light;
        } else if (material.alpha == gltf::AlphaMode::Blend && material.base_color[3] < 0.9f) {
            look.surface = DecorSurface::Glass;
        } else if (material.metallic > 0.5f) {
            look.surface = DecorSurface::Metal;
        } else if (material.roughness < 0.25f) {
            look.surface = DecorSurface::Glossy;
        } else if (material.roughness < 0.6f) {
            look.surface = DecorSurface::Satin;
        } else {
            look.surface = DecorSurface::Matte;
        }
        return looks_.emplace(key, std::move(look)).first->second;
    }

    // The mean colour of a texture's image; none on any failure, silently.
    std::optional<ModelColour> texture_mean(std::size_t texture_index) {
        const gltf::Document& document = file_.document;
        const auto source = document.textures[texture_index].source;
        if (!source) return std::nullopt;
        const gltf::Image& image = document.images[*source];
        if (image.view) {
            const auto bytes = AccessorData(document, buffers_).view_bytes(*image.view);
            if (!bytes) return std::nullopt;
            return texture_average_colour(*bytes);
        }
        if (!image.uri) return std::nullopt;
        // Many materials often share one texture atlas: its mean is taken
        // once, and its bytes are let go at once, so that the images do not
        // use up the room that the size limit leaves for the buffers.
        if (const auto found = image_means_.find(*source); found != image_means_.end()) return found->second;
        const std::size_t held = owned_.size();
        const std::uint64_t loaded = loaded_;
        const auto bytes = uri_bytes(*image.uri);
        too_much_ = false;
        std::optional<ModelColour> mean;
        if (bytes) mean = texture_average_colour(*bytes);
        owned_.resize(held);
        loaded_ = loaded;
        image_means_.emplace(*source, mean);
        return mean;
    }

    // Vertices without a usable normal from the file take the computed one.
    void complete_normals() {
        if (!normals_missing_) return;
        std::vector<Point> kept = std::move(mesh_.normals);
        compute_vertex_normals(mesh_);
        for (std::size_t i = 0; i < kept.size() && i < mesh_.normals.size(); ++i) {
            if (kept[i] != Point{0, 0, 0}) mesh_.normals[i] = kept[i];
        }
    }

    const gltf::ParsedFile& file_;
    std::string_view folder_;
    std::deque<std::string> owned_;
    std::uint64_t loaded_ = 0;
    bool too_much_ = false;
    std::uint64_t needed_ = 0;
    std::vector<std::string_view> buffers_;
    DecorMesh mesh_;
    std::vector<std::string> warnings_;
    std::map<std::size_t, Look> looks_;
    std::map<std::size_t, std::optional<ModelColour>> image_means_;
    // -0 and +0 are one colour, as == has them.
    using PartKey = std::tuple<std::string, float, float, float, DecorSurface>;
    std::map<PartKey, std::size_t> parts_by_look_;
    std::uint64_t triangles_ = 0;
    std::uint64_t skipped_ = 0;
    std::uint64_t leftover_ = 0;
    bool normals_missing_ = false;
};

}  // namespace gltf_reader

Result<ModelRead> read_gltf_model(std::string_view bytes, std::string_view folder) {
    // Data URIs are measured before the text is parsed: a tree holding one
    // too large to load would take its room a second time.
    const std::uint64_t held = bytes.size() + gltf::data_uri_bytes(bytes);
    if (held > model_file_size_limit) return std::unexpected(gltf_reader::too_large_model(held));
    auto parsed = gltf::parse_gltf(bytes);
    if (!parsed) return std::unexpected(gltf_reader::unreadable(std::move(parsed.error())));
    return gltf_reader::GltfReading(*parsed, folder, bytes.size()).read();
}

}  // namespace vq
