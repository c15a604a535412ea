/*
 * Maps the decor types to and from JSON through one field table per type, used for both reading
 * and writing so that the two directions keep the same keys. Vertices and indices travel as base64
 * text of little-endian bytes: reading decodes the text and then regroups the bytes into values,
 * and writing does the reverse. The functions in the outer namespace start a read from a JSON
 * value, either through the read_value overloads or through a reader named explicitly. Geometry is
 * not validated here; that is the work of check_decor_mesh.
 */
#include "model/decor_json.h"

#include <bit>
#include <cstddef>
#include <string>

#include "format/base64.h"
#include "json/record.h"
#include "model/common_json.h"
#include "model/decor_base64.h"

namespace vq::json {

namespace {

constexpr auto decor_surface_names = enumeration<DecorSurface>("Matte", "Satin", "Glossy", "Metal", "Glass", "Light");

// The indices name their own reader and writer, which makes them one packed string in the file. A
// change to one of the pair needs the matching change in the other, or saved parts no longer read
// back.
constexpr auto decor_part_fields =
    record<DecorPart>("DecorPart", required<&DecorPart::name>("name"), required<&DecorPart::color>("color"),
                      defaulted<&DecorPart::surface>("surface"),
                      required<&DecorPart::indices, read_packed_indices, write_packed_indices>("indices"));

constexpr auto decor_mesh_fields = record<DecorMesh>(
    "DecorMesh", required<&DecorMesh::positions, read_packed_vectors, write_vertex_array_base64>("positions"),
    required<&DecorMesh::normals, read_packed_vectors, write_vertex_array_base64>("normals"),
    required<&DecorMesh::parts>("parts"));

// The mesh member is a shared pointer, so it goes through the pair that wraps and unwraps the
// pointer; the file holds the mesh content in place.
constexpr auto decor_model_fields = record<DecorModel>(
    "DecorModel", required<&DecorModel::id>("id"), required<&DecorModel::name>("name"),
    defaulted<&DecorModel::source>("source"), required<&DecorModel::mesh, read_shared_mesh, write_shared_mesh>("mesh"));

constexpr auto decor_object_fields =
    record<DecorObject>("DecorObject", required<&DecorObject::id>("id"), required<&DecorObject::model>("model"),
                        required<&DecorObject::name>("name"), required<&DecorObject::position>("position"),
                        defaulted<&DecorObject::rotation_y_deg>("rotation_y_deg"),
                        defaulted<&DecorObject::scale>("scale"), defaulted<&DecorObject::hidden>("hidden"));

// The bytes of a packed text, or false with the decoder's message as the error.
bool read_packed_bytes(ValueIn& in, std::vector<std::uint8_t>& bytes) {
    // Accepts a string token only. The caller's bytes are replaced after decoding has succeeded,
    // so a failure leaves them as they were.
    Token token;
    if (!in.open(token)) return false;
    if (token.kind != ValueKind::String) return fail_invalid_type(in, token, "a string");
    auto decoded = decor::base64_decode(token.text);
    if (!decoded) return in.fail(decoded.error().text);
    bytes = std::move(*decoded);
    return true;
}

// Lowest byte first, whatever the byte order of the machine: 0x01020304 is appended as 04 03 02
// 01.
void append_little_endian_u32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t little_endian_u32(const std::uint8_t* bytes) {
    // The caller must provide four readable bytes. Each byte is widened before its shift, since a
    // plain uint8_t would be promoted to signed int and a top byte of 0x80 or more would reach the
    // sign bit.
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

bool read_packed_vectors(ValueIn& in, std::vector<std::array<float, 3>>& out) {
    std::vector<std::uint8_t> bytes;
    if (!read_packed_bytes(in, bytes)) return false;
    // Cleared only once the text has decoded, so a failed read keeps the previous content.
    out.clear();
    out.reserve(bytes.size() / 12);
    // With 30 bytes, vectors are read at 0 and 12; at 24 the test 36 <= 30 fails and the last 6
    // bytes are dropped. Adding to the offset, rather than subtracting 12 from the size, avoids
    // unsigned wrap-around on short input.
    for (std::size_t at = 0; at + 12 <= bytes.size(); at += 12) {
        // Reinterprets the bits without converting the number: bytes 00 00 80 3F give 0x3F800000,
        // which is 1.0f. NaN and infinity come through as stored, and check_decor_mesh is what
        // refuses them.
        out.push_back({std::bit_cast<float>(little_endian_u32(&bytes[at])),
                       std::bit_cast<float>(little_endian_u32(&bytes[at + 4])),
                       std::bit_cast<float>(little_endian_u32(&bytes[at + 8]))});
    }
    return true;
}

bool read_packed_indices(ValueIn& in, std::vector<std::uint32_t>& out) {
    std::vector<std::uint8_t> bytes;
    if (!read_packed_bytes(in, bytes)) return false;
    out.clear();
    out.reserve(bytes.size() / 4);
    for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) out.push_back(little_endian_u32(&bytes[at]));
    return true;
}

// Fills a mutable mesh first and publishes it as const only when complete, so a failed read leaves
// the caller's pointer untouched and nobody sees a half-read mesh.
bool read_shared_mesh(ValueIn& in, std::shared_ptr<const DecorMesh>& out) {
    auto mesh = std::make_shared<DecorMesh>();
    if (!read_value(in, *mesh)) return false;
    out = std::move(mesh);
    return true;
}

// These overloads are the way in to the field tables, which are private to this file.
bool read_value(ValueIn& in, DecorSurface& out) { return decor_surface_names.read(in, out); }
bool read_value(ValueIn& in, DecorPart& out) { return decor_part_fields.read(in, out); }
bool read_value(ValueIn& in, DecorMesh& out) { return decor_mesh_fields.read(in, out); }
bool read_value(ValueIn& in, DecorModel& out) { return decor_model_fields.read(in, out); }
bool read_value(ValueIn& in, DecorObject& out) { return decor_object_fields.read(in, out); }

void write_vertex_array_base64(JsonOut& out, const std::vector<std::array<float, 3>>& vectors) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(vectors.size() * 12);
    for (const auto& vector : vectors) {
        // Stores the bit pattern, not a decimal form, so each float reads back exactly through
        // read_packed_vectors.
        for (const float component : vector) append_little_endian_u32(bytes, std::bit_cast<std::uint32_t>(component));
    }
    out.string(base64_encode(bytes));
}

void write_packed_indices(JsonOut& out, const std::vector<std::uint32_t>& indices) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(indices.size() * 4);
    for (const std::uint32_t index : indices) append_little_endian_u32(bytes, index);
    out.string(base64_encode(bytes));
}

void write_shared_mesh(JsonOut& out, const std::shared_ptr<const DecorMesh>& mesh) {
    // A null pointer is written as a default mesh instead of a JSON null, so it reads back as a
    // pointer to a mesh without vertices or parts.
    write_value(out, mesh ? *mesh : DecorMesh{});
}

void write_value(JsonOut& out, DecorSurface in) { decor_surface_names.write(out, in); }
void write_value(JsonOut& out, const DecorPart& in) { decor_part_fields.write(out, in); }
void write_value(JsonOut& out, const DecorMesh& in) { decor_mesh_fields.write(out, in); }
void write_value(JsonOut& out, const DecorModel& in) { decor_model_fields.write(out, in); }
void write_value(JsonOut& out, const DecorObject& in) { decor_object_fields.write(out, in); }

}  // namespace vq::json

namespace vq {

JsonResult<std::vector<DecorModel>> decor_models_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<DecorModel>>(std::move(value));
}

JsonResult<std::vector<DecorObject>> decor_objects_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<DecorObject>>(std::move(value));
}

JsonResult<std::shared_ptr<const DecorMesh>> decor_mesh_from_value(nlohmann::json&& value) {
    // Names the reader explicitly, as none of the read_value overloads declared for decor takes a
    // shared pointer.
    return json::from_value_with<std::shared_ptr<const DecorMesh>, json::read_shared_mesh>(std::move(value));
}

JsonResult<std::vector<DecorPart>> decor_parts_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<DecorPart>>(std::move(value));
}

JsonResult<DecorSurface> decor_surface_from_value(nlohmann::json&& value) {
    return json::from_value<DecorSurface>(std::move(value));
}

JsonResult<std::vector<std::array<float, 3>>> vec3_list_from_base64(nlohmann::json&& value) {
    // Selects the packed form: the value must be one base64 string, not a JSON list of vectors.
    return json::from_value_with<std::vector<std::array<float, 3>>, json::read_packed_vectors>(std::move(value));
}

JsonResult<std::vector<std::uint32_t>> u32_list_from_base64(nlohmann::json&& value) {
    return json::from_value_with<std::vector<std::uint32_t>, json::read_packed_indices>(std::move(value));
}

}  // namespace vq
