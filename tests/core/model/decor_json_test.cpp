// Decor models with their packed meshes, and decor objects, read from the project's tree.

#include "model/decor_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "model_fixtures.h"

namespace vq {
namespace decor_json_test {

using test::error_of;
using test::tree_of;

using Case = test::ErrorCase;

using Vectors = std::vector<std::array<float, 3>>;
using Indices = std::vector<std::uint32_t>;

TEST(DecorJson, FixtureReadsFieldByField) {
    // Not const, because the two members used below are moved out of it, each once.
    nlohmann::json fixture = test::model_fixture("decor.json");
    const auto models = decor_models_from_value(std::move(fixture["decor_models"]));
    // The list is dereferenced from here on, so a failed read has to end the test, with the
    // reader's error as the message.
    ASSERT_TRUE(models) << json_error_text(models.error());
    ASSERT_EQ(models->size(), 2u);

    const DecorModel& vase = (*models)[0];
    EXPECT_EQ(vase.id, 3u);
    EXPECT_EQ(vase.name, "Vase");
    EXPECT_EQ(vase.source, "vase.obj");
    ASSERT_TRUE(vase.mesh);
    EXPECT_EQ(vase.mesh->positions, (Vectors{{1, 2, 3}, {-0.5f, 0, 1000}}));
    EXPECT_EQ(vase.mesh->normals, (Vectors{{0, 0, 1}, {0, 1, 0}}));
    // Index 65536 shows that indices keep more than 16 bits. It is also far beyond the two
    // vertices of this mesh: reading does not compare indices with the vertex count.
    EXPECT_EQ(vase.mesh->parts, (std::vector<DecorPart>{
                                    {"Corps", {0.2f, 0.4f, 0.8f}, DecorSurface::Glossy, {0, 1, 65536}},
                                    {"Fond", {1, 1, 1}, DecorSurface::Glass, {0, 1, 1}},  // 3 trailing bytes dropped
                                }));

    const DecorModel& lamp = (*models)[1];
    EXPECT_EQ(lamp.id, 4u);
    EXPECT_EQ(lamp.name, "Lampe");
    EXPECT_EQ(lamp.source, "");
    // An empty mesh is still a mesh: the pointer is set and what it points to equals a default
    // DecorMesh.
    ASSERT_TRUE(lamp.mesh);
    EXPECT_EQ(*lamp.mesh, DecorMesh{});

    const auto objects = decor_objects_from_value(std::move(fixture["decor"]));
    ASSERT_TRUE(objects) << json_error_text(objects.error());
    // Unknown members are skipped; a model that matches no model is read as written.
    EXPECT_EQ(*objects, (std::vector<DecorObject>{
                            {10, 3, "Vase du salon", {100, 900, 250}, 30, 1.5, true},
                            {11, 99, "Lampe", {0, 0, 0}, 0, 1, false},
                        }));
}

TEST(DecorJson, PackedValues) {
    // 24 bytes: two vectors; 25: still two; 11: none; 13: one.
    EXPECT_EQ(vec3_list_from_base64(tree_of(R"("AAECAwQFBgcICQoLDA0ODxAREhMUFRYX")"))->size(), 2u);
    // A vector takes 12 bytes, three floats of 4, and an incomplete one at the end is dropped
    // without an error: 25 bytes give two vectors and leave 1 byte over.
    EXPECT_EQ(vec3_list_from_base64(tree_of(R"("AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGA==")"))->size(), 2u);
    EXPECT_EQ(vec3_list_from_base64(tree_of(R"("AAAAAAAAAAAAAAA=")")), Vectors{});
    EXPECT_EQ(vec3_list_from_base64(tree_of(R"("AACAPwAAAEAAAEBAAQ==")")), (Vectors{{1, 2, 3}}));
    EXPECT_EQ(vec3_list_from_base64(tree_of(R"("  ")")), Vectors{});
    // 7 bytes: one index, read little-endian.
    EXPECT_EQ(u32_list_from_base64(tree_of(R"("AAECAwQFBg==")")), (Indices{0x03020100}));

    // Packed lists are read from a string only, never from a plain array of numbers. Faults in the
    // base64 come through with the decoder's own message.
    const Case cases[] = {
        {"[1, 2, 3]", "invalid type: sequence, expected a string"},
        {"null", "invalid type: null, expected a string"},
        {R"("AAE")", "base64 : longueur invalide"},
        {R"("AA-C")", "base64 : caractère invalide"},
    };
    // Both readers must refuse the same texts in the same words, whatever the element type.
    for (const Case& c : cases) {
        EXPECT_EQ(error_of(vec3_list_from_base64, c.text), c.message) << c.text;
        EXPECT_EQ(error_of(u32_list_from_base64, c.text), c.message) << c.text;
    }
}

TEST(DecorJson, MeshAndParts) {
    // The unknown member `lod` is skipped.
    const auto mesh = decor_mesh_from_value(tree_of(R"({"positions": "", "normals": "", "parts": [], "lod": 2})"));
    ASSERT_TRUE(mesh);
    // Two levels to check before `**mesh`: first that the read succeeded, then that the pointer it
    // returned is set.
    ASSERT_TRUE(*mesh);
    EXPECT_EQ(**mesh, DecorMesh{});

    // `surface` may be left out of an object and is then Matte.
    EXPECT_EQ(decor_parts_from_value(tree_of(R"([{"name": "A", "color": [1, 0, 0], "indices": ""}])")),
              (std::vector<DecorPart>{{"A", {1, 0, 0}, DecorSurface::Matte, {}}}));
    EXPECT_EQ(decor_surface_from_value(tree_of(R"("Light")")), DecorSurface::Light);

    // With both `positions` and `normals` absent, `positions` is the one reported. The sequence
    // form needs its three elements exactly.
    const Case meshes[] = {
        {R"({"positions": "", "parts": []})", "missing field `normals`"},
        {R"({"parts": []})", "missing field `positions`"},
        {R"({"positions": [0, 0, 0], "normals": "", "parts": []})", "invalid type: sequence, expected a string"},
        {R"({"positions": "A", "normals": "", "parts": []})", "base64 : longueur invalide"},
        {R"({"positions": "", "normals": "", "parts": {}})", "invalid type: map, expected a sequence"},
        {R"(["", ""])", "invalid length 2, expected struct DecorMesh with 3 elements"},
        {R"(["", "", [], 0])", "invalid length 4, expected fewer elements in array"},
        {"\"mesh\"", "invalid type: string \"mesh\", expected struct DecorMesh"},
    };
    for (const Case& c : meshes) EXPECT_EQ(error_of(decor_mesh_from_value, c.text), c.message) << c.text;

    // The length reported for a short sequence is the position at which reading failed, not always
    // its size. In `["A", [1, 0, 0]]` the absent surface takes its default and counts as read, so
    // the missing indices are reported as length 3, the same as when "Matte" is written out.
    const Case parts[] = {
        {R"([{"name": "A", "color": [1, 0, 0]}])", "missing field `indices`"},
        {R"([{"color": [1, 0, 0]}])", "missing field `name`"},
        {R"([{"name": 1, "color": [1, 0, 0], "indices": ""}])", "invalid type: integer `1`, expected a string"},
        {R"([{"name": "A", "color": [1, 0], "indices": ""}])", "invalid length 2, expected an array of length 3"},
        {R"([{"name": "A", "color": [1, 0, 0], "surface": "glossy", "indices": ""}])",
         "unknown variant `glossy`, expected one of `Matte`, `Satin`, `Glossy`, `Metal`, `Glass`, `Light`"},
        {R"([["A", [1, 0, 0]]])", "invalid length 3, expected struct DecorPart with 4 elements"},
        {R"([["A", [1, 0, 0], "Matte"]])", "invalid length 3, expected struct DecorPart with 4 elements"},
        {"[5]", "invalid type: integer `5`, expected struct DecorPart"},
    };
    for (const Case& c : parts) EXPECT_EQ(error_of(decor_parts_from_value, c.text), c.message) << c.text;
}

TEST(DecorJson, ModelAndObjectErrors) {
    // "no error" is what error_of gives when the read succeeds. `source` may be absent, as the
    // case that only misses `mesh` shows, but an explicit null is refused. By position the absent
    // source counts too, so `[1, "A"]` is reported as length 3, while `[1]` stops at the name with
    // length 1. A base64 fault inside a mesh surfaces unchanged from the list of models.
    const Case models[] = {
        {"[]", "no error"},
        {R"([{"id": 1, "name": "A", "source": null, "mesh": ["", "", []]}])", "invalid type: null, expected a string"},
        {R"([{"id": 1, "name": "A"}])", "missing field `mesh`"},
        {R"([{"name": "A"}])", "missing field `id`"},
        {R"([[1, "A", ""]])", "invalid length 3, expected struct DecorModel with 4 elements"},
        {R"([[1, "A"]])", "invalid length 3, expected struct DecorModel with 4 elements"},
        {"[[1]]", "invalid length 1, expected struct DecorModel with 4 elements"},
        {R"([[1, "A", "", ["", "", []], 0]])", "invalid length 5, expected fewer elements in array"},
        {R"([{"id": 1, "name": "A", "mesh": ["", "QQ=*", []]}])", "base64 : caractère invalide"},
        {"null", "invalid type: null, expected a sequence"},
    };
    for (const Case& c : models) EXPECT_EQ(error_of(decor_models_from_value, c.text), c.message) << c.text;

    // `position` and `model` are required. An id must be written as an integer: 1.0 is refused
    // although its value is whole. Null does not stand for false in the last element.
    const Case objects[] = {
        {"[]", "no error"},
        {R"([{"id": 1, "model": 1, "name": "A"}])", "missing field `position`"},
        {R"([{"id": 1, "name": "A", "position": [0, 0, 0]}])", "missing field `model`"},
        {R"([[1, 1, "A"]])", "invalid length 3, expected struct DecorObject with 7 elements"},
        {R"([[1, 1, "A", [0, 0, 0], 0, 1, false, 0]])", "invalid length 8, expected fewer elements in array"},
        {R"([[1, 1, "A", [0, 0, 0], 0, 1, null]])", "invalid type: null, expected a boolean"},
        {R"([{"id": 1, "model": 1.0, "name": "A", "position": [0, 0, 0]}])",
         "invalid type: floating point `1.0`, expected u32"},
        {"[0]", "invalid type: integer `0`, expected struct DecorObject"},
    };
    for (const Case& c : objects) EXPECT_EQ(error_of(decor_objects_from_value, c.text), c.message) << c.text;
}

}  // namespace
}  // namespace vq
