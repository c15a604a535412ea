#include "decor_import/gltf_document.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "decor_import/model_files.h"
#include "format/unicode.h"
#include "json/text_reader.h"

namespace vq::gltf {

namespace gltf_document {

using nlohmann::json;

constexpr std::uint32_t chunk_json = 0x4E4F534A;
constexpr std::uint32_t chunk_bin = 0x004E4942;

std::uint32_t read_u32(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint32_t>(read_little_endian(bytes, at, 4));
}

// Reads the tree into the document, keeping the first problem met.
class Reader {
public:
    std::string problem;

    bool ok() const { return problem.empty(); }

    void fail(const std::string& path, const std::string& text) {
        if (problem.empty()) problem = "`" + path + "`: " + text;
    }

    const json* member(const json& object, const char* key) {
        const auto found = object.find(key);
        return found == object.end() ? nullptr : &*found;
    }

    // The list under `key` (an empty one when absent), each element an object.
    const json* list(const json& object, const char* key, const std::string& path) {
        const json* value = member(object, key);
        if (!value) return nullptr;
        if (!value->is_array()) {
            fail(path, "expected an array");
            return nullptr;
        }
        for (std::size_t i = 0; i < value->size(); ++i) {
            if (!(*value)[i].is_object()) fail(path + "[" + std::to_string(i) + "]", "expected an object");
        }
        return value;
    }

    std::optional<std::uint64_t> unsigned_number(const json& value, const std::string& path) {
        if (value.is_number_unsigned()) return value.get<std::uint64_t>();
        if (value.is_number_integer() && value.get<std::int64_t>() >= 0) return value.get<std::uint64_t>();
        fail(path, "expected a non-negative integer");
        return std::nullopt;
    }

    void read_unsigned(const json& object, const char* key, const std::string& path, std::uint64_t& out,
                       bool required = false) {
        const json* value = member(object, key);
        if (!value) {
            if (required) fail(path + "." + key, "missing");
            return;
        }
        if (const auto number = unsigned_number(*value, path + "." + key)) out = *number;
    }

    // A reference into a list of `size` entries named `what`.
    void read_index(const json& object, const char* key, const std::string& path, std::size_t size, const char* what,
                    std::optional<std::size_t>& out, bool required = false) {
        const json* value = member(object, key);
        if (!value) {
            if (required) fail(path + "." + key, "missing");
            return;
        }
        check_index(*value, path + "." + key, size, what, out);
    }

    void check_index(const json& value, const std::string& path, std::size_t size, const char* what,
                     std::optional<std::size_t>& out) {
        const auto number = unsigned_number(value, path);
        if (!number) return;
        if (*number >= size) {
            fail(path, std::to_string(*number) + " is outside the " + std::to_string(size) + " " + what);
            return;
        }
        out = static_cast<std::size_t>(*number);
    }

    void read_float(const json& object, const char* key, const std::string& path, float& out) {
        const json* value = member(object, key);
        if (!value) return;
        if (!value->is_number()) {
            fail(path + "." + key, "expected a number");
            return;
        }
        out = static_cast<float>(value->get<double>());
    }

    template <std::size_t N>
    void read_floats(const json& object, const char* key, const std::string& path, std::array<float, N>& out) {
        const json* value = member(object, key);
        if (!value) return;
        if (!value->is_array() || value->size() != N) {
            fail(path + "." + key, "expected an array of " + std::to_string(N) + " numbers");
            return;
        }
        for (std::size_t i = 0; i < N; ++i) {
            if (!(*value)[i].is_number()) {
                fail(path + "." + key, "expected an array of " + std::to_string(N) + " numbers");
                return;
            }
            out[i] = static_cast<float>((*value)[i].get<double>());
        }
    }

    void read_text(const json& object, const char* key, const std::string& path, std::optional<std::string>& out) {
        const json* value = member(object, key);
        if (!value) return;
        if (!value->is_string()) {
            fail(path + "." + key, "expected a string");
            return;
        }
        out = value->get<std::string>();
    }

    std::vector<std::size_t> index_list(const json& object, const char* key, const std::string& path,
                                        std::size_t size, const char* what) {
        std::vector<std::size_t> out;
        const json* value = member(object, key);
        if (!value) return out;
        if (!value->is_array()) {
            fail(path + "." + key, "expected an array");
            return out;
        }
        for (std::size_t i = 0; i < value->size() && ok(); ++i) {
            std::optional<std::size_t> index;
            check_index((*value)[i], path + "." + key + "[" + std::to_string(i) + "]", size, what, index);
            if (index) out.push_back(*index);
        }
        return out;
    }

    static std::size_t count_of(const json* list) { return list ? list->size() : 0; }

    Document read(const json& root) {
        Document document;
        if (!root.is_object()) {
            problem = "expected a JSON object";
            return document;
        }
        const json* asset = member(root, "asset");
        if (!asset || !asset->is_object()) {
            fail("asset", "missing");
            return document;
        }
        std::optional<std::string> version;
        read_text(*asset, "version", "asset", version);
        if (!version) fail("asset.version", "missing");

        const json* buffers = list(root, "buffers", "buffers");
        const json* views = list(root, "bufferViews", "bufferViews");
        const json* accessors = list(root, "accessors", "accessors");
        const json* meshes = list(root, "meshes", "meshes");
        const json* materials = list(root, "materials", "materials");
        const json* textures = list(root, "textures", "textures");
        const json* images = list(root, "images", "images");
        const json* nodes = list(root, "nodes", "nodes");
        const json* scenes = list(root, "scenes", "scenes");
        if (!ok()) return document;

        for (std::size_t i = 0; buffers && i < buffers->size(); ++i) {
            const std::string path = "buffers[" + std::to_string(i) + "]";
            Buffer& buffer = document.buffers.emplace_back();
            read_text((*buffers)[i], "uri", path, buffer.uri);
            std::uint64_t length = 0;
            read_unsigned((*buffers)[i], "byteLength", path, length, true);
        }
        for (std::size_t i = 0; views && i < views->size(); ++i) {
            const std::string path = "bufferViews[" + std::to_string(i) + "]";
            const json& in = (*views)[i];
            BufferView& view = document.views.emplace_back();
            std::optional<std::size_t> buffer;
            read_index(in, "buffer", path, count_of(buffers), "buffers", buffer, true);
            view.buffer = buffer.value_or(0);
            read_unsigned(in, "byteOffset", path, view.offset);
            read_unsigned(in, "byteLength", path, view.length, true);
            if (member(in, "byteStride")) {
                std::uint64_t stride = 0;
                read_unsigned(in, "byteStride", path, stride);
                view.stride = stride;
            }
        }
        for (std::size_t i = 0; accessors && i < accessors->size(); ++i) read_accessor((*accessors)[i], i, count_of(views), document);
        for (std::size_t i = 0; images && i < images->size(); ++i) {
            const std::string path = "images[" + std::to_string(i) + "]";
            Image& image = document.images.emplace_back();
            read_index((*images)[i], "bufferView", path, count_of(views), "buffer views", image.view);
            read_text((*images)[i], "uri", path, image.uri);
        }
        for (std::size_t i = 0; textures && i < textures->size(); ++i) {
            const std::string path = "textures[" + std::to_string(i) + "]";
            read_index((*textures)[i], "source", path, count_of(images), "images", document.textures.emplace_back().source);
        }
        for (std::size_t i = 0; materials && i < materials->size(); ++i) read_material((*materials)[i], i, count_of(textures), document);
        for (std::size_t i = 0; meshes && i < meshes->size(); ++i) {
            read_mesh((*meshes)[i], i, count_of(accessors), count_of(materials), document);
        }
        for (std::size_t i = 0; nodes && i < nodes->size(); ++i) {
            read_node((*nodes)[i], i, count_of(nodes), count_of(meshes), document);
        }
        for (std::size_t i = 0; scenes && i < scenes->size(); ++i) {
            const std::string path = "scenes[" + std::to_string(i) + "]";
            document.scenes.push_back(Scene{index_list((*scenes)[i], "nodes", path, count_of(nodes), "nodes")});
        }
        if (const json* scene = member(root, "scene")) {
            check_index(*scene, "scene", count_of(scenes), "scenes", document.scene);
        }
        return document;
    }

    void read_accessor(const json& in, std::size_t i, std::size_t view_count, Document& document) {
        const std::string path = "accessors[" + std::to_string(i) + "]";
        Accessor& accessor = document.accessors.emplace_back();
        read_index(in, "bufferView", path, view_count, "buffer views", accessor.view);
        read_unsigned(in, "byteOffset", path, accessor.offset);
        std::uint64_t component = 0;
        read_unsigned(in, "componentType", path, component, true);
        if (ok() && !valid_component(component, false)) fail(path + ".componentType", std::to_string(component) + " is no component type");
        accessor.component = static_cast<std::uint32_t>(component);
        read_unsigned(in, "count", path, accessor.count, true);
        std::optional<std::string> type;
        read_text(in, "type", path, type);
        if (!type) {
            fail(path + ".type", "missing");
        } else {
            static constexpr std::pair<std::string_view, std::uint32_t> types[] = {
                {"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4}, {"MAT2", 4}, {"MAT3", 9}, {"MAT4", 16}};
            bool known = false;
            for (const auto& [name, components] : types) {
                if (*type == name) {
                    accessor.components = components;
                    known = true;
                }
            }
            if (!known) fail(path + ".type", "\"" + *type + "\" is no accessor type");
        }
        const json* sparse = member(in, "sparse");
        if (!sparse || !ok()) return;
        const std::string sparse_path = path + ".sparse";
        const json* indices = member(*sparse, "indices");
        const json* values = member(*sparse, "values");
        if (!sparse->is_object() || !indices || !indices->is_object() || !values || !values->is_object()) {
            fail(sparse_path, "expected an object with indices and values");
            return;
        }
        SparseAccessor out;
        read_unsigned(*sparse, "count", sparse_path, out.count, true);
        std::optional<std::size_t> index_view;
        std::optional<std::size_t> value_view;
        read_index(*indices, "bufferView", sparse_path + ".indices", view_count, "buffer views", index_view, true);
        read_unsigned(*indices, "byteOffset", sparse_path + ".indices", out.index_offset);
        std::uint64_t index_component = 0;
        read_unsigned(*indices, "componentType", sparse_path + ".indices", index_component, true);
        if (ok() && !valid_component(index_component, true)) {
            fail(sparse_path + ".indices.componentType", std::to_string(index_component) + " is no index type");
        }
        read_index(*values, "bufferView", sparse_path + ".values", view_count, "buffer views", value_view, true);
        read_unsigned(*values, "byteOffset", sparse_path + ".values", out.value_offset);
        out.index_view = index_view.value_or(0);
        out.value_view = value_view.value_or(0);
        out.index_component = static_cast<std::uint32_t>(index_component);
        accessor.sparse = out;
    }

    static bool valid_component(std::uint64_t code, bool index_only) {
        if (code == 5121 || code == 5123 || code == 5125) return true;
        return !index_only && (code == 5120 || code == 5122 || code == 5126);
    }

    void read_material(const json& in, std::size_t i, std::size_t texture_count, Document& document) {
        const std::string path = "materials[" + std::to_string(i) + "]";
        Material& material = document.materials.emplace_back();
        read_text(in, "name", path, material.name);
        if (const json* pbr = member(in, "pbrMetallicRoughness")) {
            const std::string pbr_path = path + ".pbrMetallicRoughness";
            if (!pbr->is_object()) {
                fail(pbr_path, "expected an object");
                return;
            }
            read_floats(*pbr, "baseColorFactor", pbr_path, material.base_color);
            read_float(*pbr, "metallicFactor", pbr_path, material.metallic);
            read_float(*pbr, "roughnessFactor", pbr_path, material.roughness);
            if (const json* texture = member(*pbr, "baseColorTexture")) {
                if (!texture->is_object()) {
                    fail(pbr_path + ".baseColorTexture", "expected an object");
                } else {
                    read_index(*texture, "index", pbr_path + ".baseColorTexture", texture_count, "textures",
                               material.base_texture, true);
                }
            }
        }
        read_floats(in, "emissiveFactor", path, material.emissive);
        std::optional<std::string> alpha;
        read_text(in, "alphaMode", path, alpha);
        if (!alpha || *alpha == "OPAQUE") {
            material.alpha = AlphaMode::Opaque;
        } else if (*alpha == "MASK") {
            material.alpha = AlphaMode::Mask;
        } else if (*alpha == "BLEND") {
            material.alpha = AlphaMode::Blend;
        } else {
            fail(path + ".alphaMode", "\"" + *alpha + "\" is no alpha mode");
        }
    }

    void read_mesh(const json& in, std::size_t i, std::size_t accessor_count, std::size_t material_count,
                   Document& document) {
        const std::string path = "meshes[" + std::to_string(i) + "]";
        Mesh& mesh = document.meshes.emplace_back();
        const json* primitives = list(in, "primitives", path + ".primitives");
        if (!primitives) {
            fail(path + ".primitives", "missing");
            return;
        }
        for (std::size_t p = 0; p < primitives->size() && ok(); ++p) {
            const std::string primitive_path = path + ".primitives[" + std::to_string(p) + "]";
            const json& source = (*primitives)[p];
            Primitive& primitive = mesh.primitives.emplace_back();
            std::uint64_t mode = 4;
            read_unsigned(source, "mode", primitive_path, mode);
            if (mode > 6) fail(primitive_path + ".mode", std::to_string(mode) + " is no primitive mode");
            primitive.mode = static_cast<std::uint32_t>(std::min<std::uint64_t>(mode, 6));
            const json* attributes = member(source, "attributes");
            if (!attributes || !attributes->is_object()) {
                fail(primitive_path + ".attributes", "missing");
                return;
            }
            for (const auto& [name, value] : attributes->items()) {
                std::optional<std::size_t> accessor;
                check_index(value, primitive_path + ".attributes." + name, accessor_count, "accessors", accessor);
                if (name == "POSITION") primitive.position = accessor;
                if (name == "NORMAL") primitive.normal = accessor;
            }
            read_index(source, "indices", primitive_path, accessor_count, "accessors", primitive.indices);
            read_index(source, "material", primitive_path, material_count, "materials", primitive.material);
        }
    }

    void read_node(const json& in, std::size_t i, std::size_t node_count, std::size_t mesh_count, Document& document) {
        const std::string path = "nodes[" + std::to_string(i) + "]";
        Node& node = document.nodes.emplace_back();
        node.children = index_list(in, "children", path, node_count, "nodes");
        read_index(in, "mesh", path, mesh_count, "meshes", node.mesh);
        if (member(in, "matrix")) {
            read_floats(in, "matrix", path, node.local);
            return;
        }
        std::array<float, 3> t{0, 0, 0};
        std::array<float, 4> q{0, 0, 0, 1};
        std::array<float, 3> s{1, 1, 1};
        read_floats(in, "translation", path, t);
        read_floats(in, "rotation", path, q);
        read_floats(in, "scale", path, s);
        const float x = q[0], y = q[1], z = q[2], w = q[3];
        const std::array<std::array<float, 3>, 3> r{{
            {1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w)},
            {2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w)},
            {2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y)},
        }};
        for (std::size_t column = 0; column < 3; ++column) {
            for (std::size_t row = 0; row < 3; ++row) node.local[column * 4 + row] = r[column][row] * s[column];
            node.local[column * 4 + 3] = 0;
        }
        node.local[12] = t[0];
        node.local[13] = t[1];
        node.local[14] = t[2];
        node.local[15] = 1;
    }
};

std::expected<ParsedFile, std::string> parse_json(std::string_view text, std::optional<std::string_view> binary) {
    // Windows editors put a byte-order mark before the JSON they save.
    const auto tree = parse_json_text(without_byte_order_mark(text));
    if (!tree) return std::unexpected(json_error_text(tree.error()));
    Reader reader;
    ParsedFile parsed{reader.read(*tree), binary};
    if (!reader.ok()) return std::unexpected(reader.problem);
    return parsed;
}

std::expected<ParsedFile, std::string> parse_container(std::string_view bytes) {
    if (bytes.size() < 12) return std::unexpected(std::string("could not completely read the object"));
    if (read_u32(bytes, 4) != 2) return std::unexpected(std::string("unsupported version"));
    const std::uint64_t length = read_u32(bytes, 8);
    if (length > bytes.size()) return std::unexpected(std::string("could not completely read the object"));
    const std::string_view slice = bytes.substr(0, static_cast<std::size_t>(length));
    std::optional<std::string_view> json_chunk;
    std::optional<std::string_view> binary_chunk;
    std::size_t at = 12;
    while (at < slice.size()) {
        if (slice.size() - at < 8) return std::unexpected(std::string("could not completely read the object"));
        const std::uint64_t chunk_length = read_u32(slice, at);
        const std::uint32_t type = read_u32(slice, at + 4);
        at += 8;
        const bool fits = chunk_length <= slice.size() - at;
        if (type == chunk_json) {
            if (json_chunk) return std::unexpected(std::string("was not expecting JSON chunk"));
            if (!fits) return std::unexpected(std::string("JSON chunk length exceeds that of slice"));
            json_chunk = slice.substr(at, static_cast<std::size_t>(chunk_length));
        } else if (type == chunk_bin) {
            if (!json_chunk || binary_chunk) return std::unexpected(std::string("was not expecting BIN\\0 chunk"));
            if (!fits) return std::unexpected(std::string("BIN\\0 chunk length exceeds that of slice"));
            binary_chunk = slice.substr(at, static_cast<std::size_t>(chunk_length));
        } else {
            return std::unexpected(std::string("unknown chunk type"));
        }
        at += static_cast<std::size_t>(chunk_length);
    }
    if (!json_chunk) return std::unexpected(std::string("could not completely read the object"));
    return parse_json(*json_chunk, binary_chunk);
}

}  // namespace gltf_document

std::uint64_t data_uri_bytes(std::string_view bytes) {
    std::string_view text = bytes;
    // A container's JSON chunk comes first, after the 12 bytes of the header
    // and the 8 of the chunk's length and type.
    using gltf_document::read_u32;
    if (bytes.substr(0, 4) == "glTF" && bytes.size() >= 20 && read_u32(bytes, 16) == gltf_document::chunk_json) {
        text = bytes.substr(20, static_cast<std::size_t>(std::min<std::uint64_t>(read_u32(bytes, 12), bytes.size() - 20)));
    }
    constexpr std::string_view start = "\"data:";
    constexpr std::string_view marker = ";base64,";
    std::uint64_t total = 0;
    for (std::size_t at = text.find(start); at != std::string_view::npos; at = text.find(start, at)) {
        at += start.size();
        // The closing quote: the first one that no backslash escapes.
        std::size_t end = text.find('"', at);
        while (end != std::string_view::npos) {
            std::size_t backslashes = 0;
            while (end - backslashes > at && text[end - backslashes - 1] == '\\') ++backslashes;
            if (backslashes % 2 == 0) break;
            end = text.find('"', end + 1);
        }
        end = std::min(end, text.size());
        const std::string_view uri = text.substr(at, end - at);
        if (const std::size_t payload = uri.find(marker); payload != std::string_view::npos) {
            total += (uri.size() - payload - marker.size() + 3) / 4 * 3;
        }
        at = std::min(end + 1, text.size());
    }
    return total;
}

std::expected<ParsedFile, std::string> parse_gltf(std::string_view bytes) {
    if (bytes.substr(0, 4) == "glTF") return gltf_document::parse_container(bytes);
    return gltf_document::parse_json(bytes, std::nullopt);
}

}  // namespace vq::gltf
