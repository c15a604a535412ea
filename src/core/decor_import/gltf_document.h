#pragma once
// The parts of a glTF 2.0 document that the model reader uses, read from
// its JSON tree and checked on the way: types, enumeration values and every
// reference between lists. Also the binary container (GLB).

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vq::gltf {

using Matrix = std::array<float, 16>;  // column order: the images of X, Y, Z, then the translation

struct Buffer {
    std::optional<std::string> uri;
};

struct BufferView {
    std::size_t buffer = 0;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    std::optional<std::uint64_t> stride;
};

struct SparseAccessor {
    std::uint64_t count = 0;
    std::size_t index_view = 0;
    std::uint64_t index_offset = 0;
    std::uint32_t index_component = 0;
    std::size_t value_view = 0;
    std::uint64_t value_offset = 0;
};

struct Accessor {
    std::optional<std::size_t> view;
    std::uint64_t offset = 0;
    std::uint32_t component = 0;  // the format's component type code
    std::uint32_t components = 1;  // 1 for SCALAR, 3 for VEC3…
    std::uint64_t count = 0;
    std::optional<SparseAccessor> sparse;
};

struct Primitive {
    std::uint32_t mode = 4;
    std::optional<std::size_t> position;
    std::optional<std::size_t> normal;
    std::optional<std::size_t> indices;
    std::optional<std::size_t> material;
};

struct Mesh {
    std::vector<Primitive> primitives;
};

enum class AlphaMode { Opaque, Mask, Blend };

struct Material {
    std::optional<std::string> name;
    std::array<float, 4> base_color{1, 1, 1, 1};
    std::optional<std::size_t> base_texture;
    float metallic = 1;
    float roughness = 1;
    std::array<float, 3> emissive{0, 0, 0};
    AlphaMode alpha = AlphaMode::Opaque;
};

struct Texture {
    std::optional<std::size_t> source;
};

struct Image {
    std::optional<std::size_t> view;
    std::optional<std::string> uri;
};

struct Node {
    std::vector<std::size_t> children;
    std::optional<std::size_t> mesh;
    Matrix local{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

struct Scene {
    std::vector<std::size_t> nodes;
};

struct Document {
    std::vector<Buffer> buffers;
    std::vector<BufferView> views;
    std::vector<Accessor> accessors;
    std::vector<Mesh> meshes;
    std::vector<Material> materials;
    std::vector<Texture> textures;
    std::vector<Image> images;
    std::vector<Node> nodes;
    std::vector<Scene> scenes;
    std::optional<std::size_t> scene;
};

// A parsed file: the document and, for a binary container, its binary chunk.
struct ParsedFile {
    Document document;
    std::optional<std::string_view> binary_chunk;  // a view into the file's bytes
};

// The bytes as a binary container when they begin with "glTF", else as JSON
// text; the description of the problem when they cannot be read.
std::expected<ParsedFile, std::string> parse_gltf(std::string_view bytes);

// The bytes that the base64 data URIs of the file would decode to, measured
// in its JSON text (a container's JSON chunk) without parsing it: every
// string that begins with "data:" counts the base64 text after its
// ";base64,". An estimate that never falls short of the decoded bytes.
std::uint64_t data_uri_bytes(std::string_view bytes);

}  // namespace vq::gltf
