/*
 * Writes small glTF documents, plain or in a binary container, and checks the mesh, materials,
 * warnings or refusal that the reader returns. Most tests start from triangle_document, change one
 * part of the JSON and pass it to read; the GltfFiles tests also put buffers and images in a
 * temporary folder. The document's byte ranges describe exactly what triangle_buffer writes, so
 * the two must change together. Several tests also limit the time taken, since a declared count or
 * a node cycle could otherwise cost far more than the file's size suggests.
 */
#include "decor_import/gltf_reader.h"
#include "decor_import/gltf_document.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "core/decor_import/model_fixtures.h"
#include "core/project/temp_folder.h"
#include "decor_import/model_import.h"
#include "room/decor_mesh.h"

namespace vq {
namespace gltf_reader_test {

using nlohmann::json;
using namespace model_fixtures;

// One triangle (0,0,0) (1,0,0) (0,1,0) facing +Z, with 16-bit indices: positions, normals, indices.
std::string triangle_buffer(std::initializer_list<std::uint16_t> indices = {0, 1, 2}) {
    // Positions take bytes 0 to 35, normals 36 to 71, and indices start at 72; the views in
    // triangle_document use these offsets.
    std::string bin;
    put_floats(bin, {0, 0, 0, 1, 0, 0, 0, 1, 0});
    put_floats(bin, {0, 0, 1, 0, 0, 1, 0, 0, 1});
    // Three indices end at byte 78 and the padding brings the buffer to 80, a multiple of four as
    // the chunks of a binary container need.
    for (const auto index : indices) put_u16(bin, index);
    while (bin.size() % 4) bin.push_back('\0');
    return bin;
}

// The document of the triangle, its buffer given by `buffer` (a uri or, when empty, none).
json triangle_document(const std::string& uri, std::size_t index_count = 3) {
    // The declared length leaves the padding out: 72 + 2 × 3 = 78 of the 80 bytes. index_count has
    // to match the number of indices given to triangle_buffer.
    json buffer = {{"byteLength", 72 + 2 * index_count}};
    if (!uri.empty()) buffer["uri"] = uri;
    // json::array is spelled out because nlohmann turns a braced list into an object when each
    // element is a pair headed by a string; a list holding one object could otherwise change its
    // shape.
    return {
        {"asset", {{"version", "2.0"}}},
        {"buffers", json::array({buffer})},
        {"bufferViews", json::array({{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
                                     {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 36}},
                                     {{"buffer", 0}, {"byteOffset", 72}, {"byteLength", 2 * index_count}}})},
        {"accessors", json::array({{{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
                                   {{"bufferView", 1}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
                                   {{"bufferView", 2}, {"componentType", 5123}, {"count", index_count},
                                    {"type", "SCALAR"}}})},
        {"meshes", json::array({{{"primitives", json::array({{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}}},
                                                               {"indices", 2}}})}}})},
        {"nodes", json::array({{{"mesh", 0}}})},
        {"scenes", json::array({{{"nodes", json::array({0})}}})},
        {"scene", 0},
    };
}

// The folder is where relative names of buffers and images are looked up; the default is enough
// for documents that carry their data inside.
Result<ModelRead> read(const json& document, std::string_view folder = ".") {
    return read_gltf_model(document.dump(), folder);
}

// For a broken file the text is just "glTF illisible : {}"; the detail is in the first argument,
// so both are shown.
std::string failure_text(const Result<ModelRead>& result) {
    return result ? std::string("(read)") : result.error().text + " | " + (result.error().args.empty() ? "" : result.error().args[0]);
}

using Point = std::array<float, 3>;

Point sub(const Point& a, const Point& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
// By the right-hand rule this points to the side from which a, b, c run counter-clockwise, which
// is how the winding of a triangle is tested below.
Point cross(const Point& a, const Point& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
float dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

TEST(GltfReader, MirroringNodeTurnsEachTriangleRoundAndKeepsNormalsOutward) {
    // A closed tetrahedron, one flat-shaded vertex triple per face, written facing outward.
    const std::array<Point, 4> corners{{{2, 0, 0}, {3, 0, 0}, {2, 1, 0}, {2, 0, 1}}};
    // The mean of the four corners, x being (2 + 3 + 2 + 2) / 4 = 2.25. It lies inside the solid,
    // so a face points outward when its normal leads away from it.
    const Point centre{2.25f, 0.25f, 0.25f};
    std::string bin;
    std::string normals;
    // Corners are repeated for each face because every face needs its own normal: 4 faces × 3
    // vertices × 12 bytes = 144, the length of both views below.
    for (const auto& face : {std::array<int, 3>{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}}) {
        Point a = corners[face[0]], b = corners[face[1]], c = corners[face[2]];
        Point n = cross(sub(b, a), sub(c, a));
        // A normal leading towards the centre means the corners run the wrong way round. Swapping
        // two of them reverses the winding, and the normal is negated to stay in step with it.
        if (dot(n, sub(a, centre)) < 0) {
            std::swap(b, c);
            n = {-n[0], -n[1], -n[2]};
        }
        // The cross product is as long as twice the triangle's area, and glTF normals have unit
        // length.
        const float length = std::sqrt(dot(n, n));
        for (const Point& p : {a, b, c}) {
            put_floats(bin, {p[0], p[1], p[2]});
            put_floats(normals, {n[0] / length, n[1] / length, n[2] / length});
        }
    }
    // All normals follow all positions, so the second view starts at byte 144.
    bin += normals;
    // Neither indices nor a default scene are given: the reader has to number the twelve vertices
    // itself and take the scene that is listed. The scale of −1 on x is what mirrors the model.
    const json document = {
        {"asset", {{"version", "2.0"}}},
        {"buffers", json::array({{{"byteLength", bin.size()}}})},
        {"bufferViews", json::array({{{"buffer", 0}, {"byteLength", 144}},
                                     {{"buffer", 0}, {"byteOffset", 144}, {"byteLength", 144}}})},
        {"accessors", json::array({{{"bufferView", 0}, {"componentType", 5126}, {"count", 12}, {"type", "VEC3"}},
                                   {{"bufferView", 1}, {"componentType", 5126}, {"count", 12}, {"type", "VEC3"}}})},
        {"meshes", json::array({{{"primitives", json::array({{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}}}}})}}})},
        {"nodes", json::array({{{"mesh", 0}, {"scale", {-1, 1, 1}}}})},
        {"scenes", json::array({{{"nodes", json::array({0})}}})},
    };
    const auto read = read_gltf_model(glb(document.dump(), bin), ".");
    ASSERT_TRUE(read) << failure_text(read);
    const DecorMesh& mesh = read->mesh;
    ASSERT_EQ(mesh.parts.size(), 1u);
    const auto& indices = mesh.parts[0].indices;
    ASSERT_EQ(indices.size(), 12u);
    // The vertices keep their order and the winding changes in the indices: 0, 1, 2 becomes 0, 2,
    // 1. Mirroring turns a triangle's facing round, and the swap turns it back.
    EXPECT_EQ((std::vector<std::uint32_t>(indices.begin(), indices.begin() + 3)), (std::vector<std::uint32_t>{0, 2, 1}));
    // The reference point has to be mirrored with the model, to x = −2.25, or the outward test
    // would measure from a point outside the solid.
    const Point mirrored_centre{-centre[0], centre[1], centre[2]};
    for (std::size_t at = 0; at < indices.size(); at += 3) {
        const Point& a = mesh.positions[indices[at]];
        const Point& b = mesh.positions[indices[at + 1]];
        const Point& c = mesh.positions[indices[at + 2]];
        EXPECT_LT(a[0], 0) << "positions are mirrored";
        const Point face = cross(sub(b, a), sub(c, a));
        EXPECT_GT(dot(face, sub(a, mirrored_centre)), 0) << "triangle " << at / 3 << " faces inward";
        // The stored normals are compared with the winding too: turning the triangles without
        // mirroring the normals, or the reverse, fails one of the two checks.
        for (std::size_t k = 0; k < 3; ++k) EXPECT_GT(dot(face, mesh.normals[indices[at + k]]), 0);
    }
}

// The base class supplies write_file and folder_, for models that refer to files beside them.
class GltfFiles : public test::TempFolderTest {};

TEST_F(GltfFiles, ExternalBinWithEscapedSpaceDataUriAndUndecodableTexture) {
    // The name on disk has a real space and the uri has %20, so the file is found only if the
    // escape is decoded first.
    write_file("my data.bin", triangle_buffer());
    // The file exists but holds no picture. The model must still be read, with the colour factor
    // standing alone, as the colours checked below show.
    write_file("broken.png", "\x89PNG not really a picture");
    std::string indices;
    for (const std::uint16_t index : {0, 1, 2}) put_u16(indices, index);
    json document = triangle_document("my%20data.bin");
    // The indices come from a second buffer, written inside the file.
    document["buffers"].push_back({{"byteLength", 6}, {"uri", data_uri(indices)}});
    // The indices accessor still names view 2; replacing that view is enough to move it to the
    // second buffer, where the indices start at byte 0.
    document["bufferViews"][2] = {{"buffer", 1}, {"byteLength", 6}};
    document["materials"] = json::array({{{"name", "Laque"},
                                          {"pbrMetallicRoughness",
                                           {{"baseColorFactor", {0.5, 0.25, 1.0, 1.0}},
                                            {"metallicFactor", 0.0},
                                            {"roughnessFactor", 0.5},
                                            {"baseColorTexture", {{"index", 0}}}}}}});
    document["textures"] = json::array({{{"source", 0}}});
    document["images"] = json::array({{{"uri", "broken.png"}}});
    document["meshes"][0]["primitives"][0]["material"] = 0;
    const auto path = write_file("chaise_de-jardin.gltf", document.dump());

    // This goes through the import by path, so the folder of the external files comes from the
    // model's own path. The name comes from there too: the extension is dropped, and underscore
    // and hyphen become spaces.
    const auto model = import_model_file(path);
    ASSERT_TRUE(model) << model.error().text;
    EXPECT_EQ(model->name, "chaise de jardin");
    EXPECT_EQ(model->unit, ModelUnit::Metre);
    EXPECT_FALSE(model->z_up);
    ASSERT_EQ(model->mesh.parts.size(), 1u);
    const DecorPart& part = model->mesh.parts[0];
    EXPECT_EQ(part.name, "Laque");
    EXPECT_EQ(part.surface, DecorSurface::Satin);
    EXPECT_EQ(part.indices, (std::vector<std::uint32_t>{0, 1, 2}));
    // glTF factors are linear while the part keeps a gamma-encoded colour, so 0.5 becomes about
    // 0.73 and 0.25 about 0.53; 1 is unchanged.
    EXPECT_FLOAT_EQ(part.color.r, std::pow(0.5f, 1.0f / 2.2f));
    EXPECT_FLOAT_EQ(part.color.g, std::pow(0.25f, 1.0f / 2.2f));
    EXPECT_FLOAT_EQ(part.color.b, 1.0f);
}

TEST_F(GltfFiles, DecodableTextureMultipliesTheFactor) {
    write_file("grey.bmp", bmp(4, 2, {128, 128, 128}));
    json document = triangle_document(data_uri(triangle_buffer()));
    document["materials"] = json::array(
        {{{"pbrMetallicRoughness", {{"baseColorFactor", {1.0, 0.5, 0.0, 1.0}}, {"baseColorTexture", {{"index", 0}}}}}}});
    document["textures"] = json::array({{{"source", 0}}});
    document["images"] = json::array({{{"uri", "grey.bmp"}}});
    document["meshes"][0]["primitives"][0]["material"] = 0;
    // The call is qualified because the variable being declared is itself named read and hides the
    // function in its own initializer.
    const auto read = gltf_reader_test::read(document, folder_.string());
    ASSERT_TRUE(read) << failure_text(read);
    // The grey is made linear before the factor applies: 128 / 255 becomes about 0.22. Red, with
    // factor 1, comes back as 0.502, and green, with 0.5, as about 0.37. The tolerance is one step
    // of an 8-bit channel.
    const float mean = std::pow(128.0f / 255.0f, 2.2f);
    const Rgb color = read->mesh.parts[0].color;
    EXPECT_NEAR(color.r, std::pow(mean, 1.0f / 2.2f), 1.0f / 255);
    EXPECT_NEAR(color.g, std::pow(mean * 0.5f, 1.0f / 2.2f), 1.0f / 255);
    EXPECT_EQ(color.b, 0.0f);
    // The material gives neither a name nor metallic and roughness values. It gets the stock name,
    // and it counts as metal because glTF sets an absent metallicFactor to 1.
    EXPECT_EQ(read->mesh.parts[0].name, "Matériau");
    EXPECT_EQ(read->mesh.parts[0].surface, DecorSurface::Metal);
}

// Materials of one texture atlas: the image, larger than the room the size
// limit leaves for a copy of it per material, colours every part.
TEST_F(GltfFiles, ManyMaterialsOfOneImageAllTakeItsColour) {
    // The picture holds 820 × 820 × 3 bytes, about 2 MB, so a copy for each of the 270 materials
    // would take some 545 MB.
    write_file("atlas.bmp", bmp(820, 820, {255, 0, 0}));
    json document = triangle_document(data_uri(triangle_buffer()));
    const std::size_t count = 270;
    document["materials"] = json::array();
    document["meshes"][0]["primitives"] = json::array();
    for (std::size_t i = 0; i < count; ++i) {
        // The different names keep the parts apart: the materials are otherwise alike, and
        // primitives of one look would join into a single part.
        document["materials"].push_back(
            {{"name", "m" + std::to_string(i)}, {"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}});
        document["meshes"][0]["primitives"].push_back(
            {{"attributes", {{"POSITION", 0}, {"NORMAL", 1}}}, {"indices", 2}, {"material", i}});
    }
    document["textures"] = json::array({{{"source", 0}}});
    document["images"] = json::array({{{"uri", "atlas.bmp"}}});
    const auto read = gltf_reader_test::read(document, folder_.string());
    ASSERT_TRUE(read) << failure_text(read);
    ASSERT_EQ(read->mesh.parts.size(), count);
    for (const DecorPart& part : read->mesh.parts) {
        EXPECT_FLOAT_EQ(part.color.r, 1.0f) << part.name;
        EXPECT_EQ(part.color.g, 0.0f) << part.name;
    }
}

// Primitives of one look join one part wherever they come, and a file of
// many looks is read without comparing each with all the others.
TEST(GltfReader, PrimitivesOfOneLookJoinOnePartQuickly) {
    json document = triangle_document(data_uri(triangle_buffer()));
    // Comparing each primitive with the parts found so far would take about 400 million
    // comparisons: 40,000 primitives against 10,000 parts on average.
    const std::size_t count = 40000;
    document["materials"] = json::array();
    document["meshes"][0]["primitives"] = json::array();
    for (std::size_t i = 0; i < count; ++i) {
        // Every material twice: the second of each pair has the first's look.
        document["materials"].push_back({{"name", "m" + std::to_string(i / 2)}});
        document["meshes"][0]["primitives"].push_back(
            {{"attributes", {{"POSITION", 0}, {"NORMAL", 1}}}, {"indices", 2}, {"material", i}});
    }
    // The text is produced before the clock starts, so that the limit measures the reading alone.
    const std::string text = document.dump();
    const auto start = std::chrono::steady_clock::now();
    const auto read = read_gltf_model(text, ".");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(read) << failure_text(read);
    ASSERT_EQ(read->mesh.parts.size(), count / 2);
    // Part 7 comes from primitives 14 and 15, both named "m7", with three indices each. Parts
    // therefore keep the order in which their looks first appear.
    EXPECT_EQ(read->mesh.parts[7].name, "m7");
    EXPECT_EQ(read->mesh.parts[7].indices.size(), 6u);
    EXPECT_LT(seconds, 2.5);
}

TEST_F(GltfFiles, MissingOrEscapingBufferFileFails) {
    // The file the name would give cut at its NUL byte is there.
    write_file("tri.bin", triangle_buffer());
    // The uris fail in different ways but share one message: a missing file, a way up out of the
    // folder, an absolute path, a drive prefix, a data URI without base64, and a name with a NUL.
    // Decoded, the last one is "tri.bin", a NUL and ".png"; a C file function would stop at the
    // NUL and open the file written above.
    for (const std::string uri :
         {"absent.bin", "../outside.bin", "/etc/hostname", "c:data.bin", "data:text/plain,abc", "tri.bin%00.png"}) {
        const auto read = gltf_reader_test::read(triangle_document(uri), folder_.string());
        ASSERT_FALSE(read) << uri;
        EXPECT_EQ(read.error().text, "glTF : fichier de données (.bin) introuvable à côté du modèle.") << uri;
    }
    // A JSON file has no binary chunk for a buffer without uri.
    const auto read = gltf_reader_test::read(triangle_document(""));
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().text, "glTF : fichier de données (.bin) introuvable à côté du modèle.");
}

// The faults of a file from anywhere: each refused with a description, none looping or reading out of bounds.
TEST(GltfReader, RefusesBrokenStructure) {
    // Each change breaks one thing in a document that is otherwise valid, and the description is
    // the part of the message that must name it.
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        const char* description;
    };
    const std::vector<Case> cases{
        {"cycle", [](json& d) { d["nodes"] = json::array({{{"mesh", 0}, {"children", {1}}}, {{"children", {0}}}}); },
         "node 0 is reached twice"},
        {"shared child",
         [](json& d) {
             // There is no loop here, but node 2 has two parents, and glTF requires the nodes to
             // form strict trees.
             d["nodes"] = json::array({{{"children", {2}}}, {{"children", {2}}}, {{"mesh", 0}}});
             d["scenes"][0]["nodes"] = {0, 1};
         },
         "node 2 is reached twice"},
        {"mesh outside its list", [](json& d) { d["nodes"][0]["mesh"] = 3; }, "`nodes[0].mesh`: 3 is outside the 1 meshes"},
        {"child outside its list", [](json& d) { d["nodes"][0]["children"] = {5}; }, "`nodes[0].children[0]`: 5 is outside"},
        {"accessor outside its list", [](json& d) { d["meshes"][0]["primitives"][0]["indices"] = 9; }, "9 is outside the 3 accessors"},
        {"buffer view outside its list", [](json& d) { d["accessors"][0]["bufferView"] = 7; }, "7 is outside the 3 buffer views"},
        {"default scene outside", [](json& d) { d["scene"] = 4; }, "`scene`: 4 is outside the 1 scenes"},
        {"normal count", [](json& d) { d["accessors"][1]["count"] = 2; }, "NORMAL has 2 elements, POSITION 3"},
        {"mode", [](json& d) { d["meshes"][0]["primitives"][0]["mode"] = 9; }, "9 is no primitive mode"},
        {"alpha mode",
         [](json& d) {
             d["materials"] = json::array({{{"alphaMode", "SHINY"}}});
         },
         "\"SHINY\" is no alpha mode"},
        {"component type", [](json& d) { d["accessors"][0]["componentType"] = 5124; }, "5124 is no component type"},
        {"count of wrong type", [](json& d) { d["accessors"][0]["count"] = -3; }, "expected a non-negative integer"},
        {"no asset", [](json& d) { d.erase("asset"); }, "`asset`: missing"},
    };
    for (const Case& c : cases) {
        // The document is built anew for each case because the change edits it in place.
        json document = triangle_document(data_uri(triangle_buffer()));
        c.change(document);
        const auto read = gltf_reader_test::read(document);
        ASSERT_FALSE(read) << c.what;
        EXPECT_EQ(read.error().text, "glTF illisible : {}") << c.what;
        ASSERT_EQ(read.error().args.size(), 1u);
        // The description is looked for inside the argument, which may say more, such as the full
        // range or a position in the file.
        EXPECT_NE(read.error().args[0].find(c.description), std::string::npos) << c.what << ": " << read.error().args[0];
    }
}

// A primitive whose positions or indices declare more elements than its
// bytes hold is left out, however many it declares: the file's other
// primitives are read, and the declared count is never taken for a weight.
TEST(GltfReader, ACountTheBytesCannotHoldLeavesItsPrimitiveOut) {
    for (const std::uint64_t count : {std::uint64_t{50'000'000}, std::uint64_t{1'000'000'000}}) {
        json document = triangle_document(data_uri(triangle_buffer()));
        // The two accessors added here get the numbers 3 and 4. View 0 holds 36 bytes, room for
        // three positions, while 50 million of them would need 600 MB.
        document["accessors"].push_back(
            {{"bufferView", 0}, {"componentType", 5126}, {"count", count}, {"type", "VEC3"}});
        document["accessors"].push_back(
            {{"bufferView", 2}, {"componentType", 5123}, {"count", 3 * count}, {"type", "SCALAR"}});
        json& primitives = document["meshes"][0]["primitives"];
        // This has to be a copy: primitives refers into the document, and the list it names is
        // replaced on the next line.
        const json good = primitives[0];
        primitives = json::array(
            {{{"attributes", {{"POSITION", 3}}}}, {{"attributes", {{"POSITION", 0}}}, {"indices", 4}}, good});
        // Storage for the declared elements would take seconds and gigabytes
        // to fill before the shortage shows.
        const auto start = std::chrono::steady_clock::now();
        const auto read = gltf_reader_test::read(document);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << count;
        ASSERT_TRUE(read) << count << ": " << failure_text(read);
        EXPECT_EQ(decor_triangle_count(read->mesh), 2u) << count;
    }
}

TEST(GltfReader, AccessorsOfZerosAloneDrawNothingWhateverTheirCount) {
    // Neither a view nor sparse values: positions all at the origin, or
    // indices all naming the first position.
    json document = triangle_document(data_uri(triangle_buffer()));
    // In glTF an accessor without a view stands for zeros, so these 9 million positions are valid
    // although the file holds no byte for them. Expanded, they would fill 108 MB.
    document["accessors"].push_back({{"componentType", 5126}, {"count", 9'000'000}, {"type", "VEC3"}});
    document["accessors"].push_back({{"componentType", 5125}, {"count", 27'000'000}, {"type", "SCALAR"}});
    json& primitives = document["meshes"][0]["primitives"];
    const json good = primitives[0];
    primitives =
        json::array({{{"attributes", {{"POSITION", 3}}}}, {{"attributes", {{"POSITION", 0}}}, {"indices", 4}}, good});
    const auto start = std::chrono::steady_clock::now();
    const auto read = gltf_reader_test::read(document);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    ASSERT_TRUE(read) << failure_text(read);
    // What remains is the good primitive, with its one triangle and three positions. Triangles
    // whose corners all coincide have no area, and none of their vertices is kept.
    EXPECT_EQ(decor_triangle_count(read->mesh), 1u);
    EXPECT_EQ(read->mesh.positions.size(), 3u);
}

// Positions given by sparse values alone are zeros but for those values:
// whatever count they declare, only the values take room, and only the
// triangles they make are drawn, with and without indices.
TEST(GltfReader, SparsePositionsAloneTakeTheRoomOfTheirValues) {
    std::string bin;
    // In the order of the targets written next, these are the values of elements 13, 12, 14 and
    // 29,999,997; all other elements are the origin.
    put_floats(bin, {1, 0, 0, 0, 1, 0, 1, 1, 0, 5, 5, 5});                                 // the values, bytes 0-47
    for (const std::uint32_t target : {13u, 12u, 14u, 29'999'997u}) put_u32(bin, target);  // bytes 48-63
    for (const std::uint16_t index : {12, 13, 14, 0, 1, 2}) put_u16(bin, index);           // bytes 64-75
    // The first accessor has no view of its own, just sparse values. Written out, its 30 million
    // positions would take 360 MB, while the whole file holds 76 bytes of data.
    json document = {
        {"asset", {{"version", "2.0"}}},
        {"buffers", json::array({{{"byteLength", bin.size()}, {"uri", data_uri(bin)}}})},
        {"bufferViews", json::array({{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 48}},
                                     {{"buffer", 0}, {"byteOffset", 48}, {"byteLength", 16}},
                                     {{"buffer", 0}, {"byteOffset", 64}, {"byteLength", 12}}})},
        {"accessors", json::array({{{"componentType", 5126},
                                    {"count", 30'000'000},
                                    {"type", "VEC3"},
                                    {"sparse",
                                     {{"count", 4},
                                      {"indices", {{"bufferView", 1}, {"componentType", 5125}}},
                                      {"values", {{"bufferView", 0}}}}}},
                                   {{"bufferView", 2}, {"componentType", 5123}, {"count", 6}, {"type", "SCALAR"}}})},
        {"nodes", json::array({{{"mesh", 0}}})},
        {"scenes", json::array({{{"nodes", json::array({0})}}})},
        {"scene", 0},
    };
    // The corners are in the order of elements 12, 13 and 14, not in that of the stored values, so
    // a reader that ignored the targets would fail here.
    const std::vector<Point> drawn{{0, 1, 0}, {1, 0, 0}, {1, 1, 0}};
    for (const bool indexed : {false, true}) {
        json primitive = {{"attributes", {{"POSITION", 0}}}};
        if (indexed) primitive["indices"] = 1;
        // The mesh is replaced on each pass, so the same accessors are read first without and then
        // with indices.
        document["meshes"] = json::array({{{"primitives", json::array({primitive})}}});
        const auto start = std::chrono::steady_clock::now();
        const auto read = gltf_reader_test::read(document);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << indexed;
        ASSERT_TRUE(read) << indexed << ": " << failure_text(read);
        const DecorMesh& mesh = read->mesh;
        // Four given values and one origin that all the zero elements share.
        EXPECT_EQ(mesh.positions.size(), 5u) << indexed;
        // The file has no normals, so they are computed, one for each position kept.
        EXPECT_EQ(mesh.normals.size(), mesh.positions.size()) << indexed;
        ASSERT_EQ(mesh.parts.size(), 1u) << indexed;
        const std::vector<std::uint32_t>& indices = mesh.parts[0].indices;
        // Without indices, the triangle of one value (elements 29,999,996 to
        // 29,999,998) is a line; with them, the triangle of elements 0 to 2
        // is the origin thrice, kept as the file gives it.
        ASSERT_EQ(indices.size(), indexed ? 6u : 3u) << indexed;
        for (std::size_t corner = 0; corner < 3; ++corner) {
            EXPECT_EQ(mesh.positions[indices[corner]], drawn[corner]) << indexed << " " << corner;
        }
        if (indexed) {
            EXPECT_EQ(mesh.positions[indices[3]], (Point{0, 0, 0}));
        }
    }
}

TEST(GltfReader, CyclicNodesWithIndicesPastTheEndFailQuickly) {
    json document = triangle_document(data_uri(triangle_buffer({0, 1, 7})));
    // Both nodes carry the mesh, so a walk that followed the cycle would add the triangle again
    // and again. The file has a second fault, index 7 for three positions; either may be reported
    // first, so no detail is checked for this read.
    document["nodes"] = json::array({{{"mesh", 0}, {"children", {1}}}, {{"mesh", 0}, {"children", {0}}}});
    const auto start = std::chrono::steady_clock::now();
    const auto read = read_gltf_model(glb(document.dump(), ""), ".");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().text, "glTF illisible : {}");

    // Without the cycle, the index past the end is what refuses the file.
    document["nodes"] = json::array({{{"mesh", 0}}});
    const auto indices = read_gltf_model(document.dump(), ".");
    ASSERT_FALSE(indices);
    EXPECT_NE(indices.error().args.at(0).find("index 7 is beyond its 3 positions"), std::string::npos);
}

TEST(GltfReader, BrokenContainersAreDescribed) {
    const std::string json_text = triangle_document(data_uri(triangle_buffer())).dump();
    // Bytes 4 to 7 of the container header hold the version, lowest byte first, so this turns
    // version 2 into 1.
    std::string version_one = glb(json_text, "");
    version_one[4] = 1;
    std::string cut = glb(json_text, triangle_buffer());
    // The lengths written in the container are left alone and now promise 10 bytes more than there
    // are.
    cut.resize(cut.size() - 10);
    std::string long_chunk = glb(json_text, "");
    // Bytes 12 to 15 hold the length of the JSON chunk, lowest byte first. With the two low bytes
    // at 0xff it is at least 65,535, far more than this document has.
    long_chunk[12] = static_cast<char>(0xff);
    long_chunk[13] = static_cast<char>(0xff);
    // The first case is the four-byte mark of a container with nothing behind it, so the bytes are
    // taken for a container whose header is cut short. The last is plain JSON that ends too early,
    // which the parser reports with a line and column.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"glTF", "could not completely read the object"},
        {version_one, "unsupported version"},
        {cut, "could not completely read the object"},
        {long_chunk, "JSON chunk length exceeds that of slice"},
        {"{\"asset\": ", "at line 1 column"},
    };
    for (const auto& [bytes, description] : cases) {
        const auto read = read_gltf_model(bytes, ".");
        ASSERT_FALSE(read) << description;
        EXPECT_EQ(read.error().text, "glTF illisible : {}");
        EXPECT_NE(read.error().args.at(0).find(description), std::string::npos) << read.error().args.at(0);
    }
}

// Windows editors save JSON with a UTF-8 byte-order mark: such a file is
// read like the same file without it. JSON is UTF-8 only, so a file saved in
// Windows-1252 ("ANSI") stays refused, and the message says why.
TEST(GltfReader, AByteOrderMarkIsPassedOverAndAnsiTextRefused) {
    const std::string json_text = triangle_document(data_uri(triangle_buffer())).dump();
    // In the container the mark stands at the start of the JSON chunk, behind the container's own
    // header, so it has to be passed over there as well.
    for (const std::string& bytes : {"\xEF\xBB\xBF" + json_text, glb("\xEF\xBB\xBF" + json_text, "")}) {
        const auto read = read_gltf_model(bytes, ".");
        ASSERT_TRUE(read) << failure_text(read);
        EXPECT_EQ(read->mesh.positions.size(), 3u);
    }
    json named = triangle_document(data_uri(triangle_buffer()));
    named["nodes"][0]["name"] = "Chaise";
    std::string ansi = named.dump();
    // In Windows-1252 the byte E9 is é. In UTF-8 it opens a three-byte sequence, which the letter
    // t cannot continue. The bytes are put into the finished text because nlohmann refuses to dump
    // a string that is not valid UTF-8.
    ansi.replace(ansi.find("Chaise"), 6, "Chaise \xE9t\xE9");
    const auto read = read_gltf_model(ansi, ".");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().text, "glTF illisible : {}");
    EXPECT_NE(read.error().args.at(0).find("invalid UTF-8 at line 1 column"), std::string::npos) << failure_text(read);
}

// Data URIs are measured in the JSON text before it is parsed, in a
// container's JSON chunk alone.
TEST(GltfReader, DataUrisAreMeasuredBeforeTheTextIsParsed) {
    const std::string json_text =
        R"({"buffers": [{"uri": "data:application/octet-stream;base64,AAAAAAAA"}, {"uri": "data:a\"b;base64,AAAA"},)"
        R"( {"uri": "a.bin"}], "images": [{"uri": "data:image/png,AAAA"}]})";
    // Eight base64 characters give 6 bytes and four give 3, in all 9. The escaped quote in the
    // second uri does not end its string. A file name and a data URI without base64 add nothing.
    EXPECT_EQ(gltf::data_uri_bytes(json_text), 9u);
    // The binary chunk holds text that looks like a data URI of 9 bytes; counting it would give
    // 18.
    EXPECT_EQ(gltf::data_uri_bytes(glb(json_text, "\"data:;base64,AAAAAAAAAAAA\"")), 9u);
    // The string is cut off before its closing quote, and its four characters still count as 3
    // bytes.
    EXPECT_EQ(gltf::data_uri_bytes("{\"uri\": \"data:;base64,AAAA"), 3u);
}

TEST(GltfReader, LinesLeftoverIndicesAndMissingNormals) {
    // Lines are counted in a warning and give no geometry.
    json lines = triangle_document(data_uri(triangle_buffer()));
    lines["meshes"][0]["primitives"][0]["mode"] = 1;
    const auto read_lines = gltf_reader_test::read(lines);
    ASSERT_TRUE(read_lines);
    EXPECT_TRUE(read_lines->mesh.positions.empty());
    EXPECT_EQ(read_lines->warnings,
              (std::vector<std::string>{error_message(Error{"{} partie(s) en lignes ou en points ignorée(s).", {"1"}})}));

    // A fourth index is dropped with a warning, so that later triangles stay on their boundaries.
    json leftover = triangle_document(data_uri(triangle_buffer({0, 1, 2, 1})), 4);
    const auto read_leftover = gltf_reader_test::read(leftover);
    ASSERT_TRUE(read_leftover) << failure_text(read_leftover);
    EXPECT_EQ(read_leftover->mesh.parts.at(0).indices, (std::vector<std::uint32_t>{0, 1, 2}));
    ASSERT_EQ(read_leftover->warnings.size(), 1u);

    // A mesh used twice without normals: both copies present, normals computed, one part "Matériau".
    json twice = triangle_document(data_uri(triangle_buffer()));
    // With the indices removed as well, the three vertices are taken in the order in which they
    // are stored.
    twice["meshes"][0]["primitives"][0]["attributes"].erase("NORMAL");
    twice["meshes"][0]["primitives"][0].erase("indices");
    // The second node moves the mesh by 5 along z, which tells the two copies apart in the
    // positions.
    twice["nodes"] = json::array({{{"mesh", 0}}, {{"mesh", 0}, {"translation", {0, 0, 5}}}});
    twice["scenes"][0]["nodes"] = {0, 1};
    const auto read_twice = gltf_reader_test::read(twice);
    ASSERT_TRUE(read_twice);
    const DecorMesh& mesh = read_twice->mesh;
    ASSERT_EQ(mesh.positions.size(), 6u);
    ASSERT_EQ(mesh.parts.size(), 1u);
    EXPECT_EQ(mesh.parts[0].name, "Matériau");
    EXPECT_EQ(mesh.parts[0].surface, DecorSurface::Metal);
    // The last root is visited first.
    EXPECT_EQ(mesh.positions[0][2], 5.0f);
    // Both copies share one part, so the second triangle's indices are shifted by the three
    // vertices before it.
    EXPECT_EQ(mesh.parts[0].indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
    // The corners run counter-clockwise seen from +Z, which gives the computed normal (0, 0, 1);
    // moving the copy does not change it.
    for (const auto& n : mesh.normals) EXPECT_EQ(n, (Point{0, 0, 1}));

    // An accessor that reaches past its buffer reads nothing: the primitive is dropped without a word.
    json past = triangle_document(data_uri(triangle_buffer()));
    // Both counts are raised together, since a NORMAL count that differs from POSITION refuses the
    // whole file. A thousand positions would need 12,000 bytes, and the view has 36.
    past["accessors"][0]["count"] = 1000;
    past["accessors"][1]["count"] = 1000;
    const auto read_past = gltf_reader_test::read(past);
    ASSERT_TRUE(read_past);
    EXPECT_TRUE(read_past->mesh.positions.empty());

    json no_scene = triangle_document(data_uri(triangle_buffer()));
    no_scene.erase("scenes");
    // The default scene is erased too, so that no index is left pointing into a list that is gone.
    no_scene.erase("scene");
    const auto read_no_scene = gltf_reader_test::read(no_scene);
    ASSERT_FALSE(read_no_scene);
    EXPECT_EQ(read_no_scene.error().text, "glTF : aucune scène.");
}

TEST(GltfReader, SurfaceRules) {
    struct Case {
        json material;
        DecorSurface surface;
    };
    // The cases show which rule goes first. Emission wins over transparency. BLEND gives glass at
    // alpha 0.5 but not at 0.9, where the absent metallicFactor counts as 1 and makes it metal;
    // under MASK even 0.1 is no glass. A metallicFactor of 0.5 is not yet metal, and roughness
    // then decides: 0.2 is glossy, 0.25 satin, 0.6 matte.
    const std::vector<Case> cases{
        {{{"emissiveFactor", {0, 0.3, 0}}, {"alphaMode", "BLEND"}, {"pbrMetallicRoughness", {{"baseColorFactor", {1, 1, 1, 0.5}}}}},
         DecorSurface::Light},
        {{{"alphaMode", "BLEND"}, {"pbrMetallicRoughness", {{"baseColorFactor", {1, 1, 1, 0.5}}}}}, DecorSurface::Glass},
        {{{"alphaMode", "BLEND"}, {"pbrMetallicRoughness", {{"baseColorFactor", {1, 1, 1, 0.9}}}}}, DecorSurface::Metal},
        {{{"alphaMode", "MASK"}, {"pbrMetallicRoughness", {{"baseColorFactor", {1, 1, 1, 0.1}}, {"metallicFactor", 0}}}},
         DecorSurface::Matte},
        {{{"pbrMetallicRoughness", {{"metallicFactor", 0.5}, {"roughnessFactor", 0.25}}}}, DecorSurface::Satin},
        {{{"pbrMetallicRoughness", {{"metallicFactor", 0}, {"roughnessFactor", 0.2}}}}, DecorSurface::Glossy},
        {{{"pbrMetallicRoughness", {{"metallicFactor", 0}, {"roughnessFactor", 0.6}}}}, DecorSurface::Matte},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        json document = triangle_document(data_uri(triangle_buffer()));
        // The case's material becomes the document's only one, and the primitive has to name it,
        // or the default material would be judged instead.
        document["materials"] = json::array({cases[i].material});
        document["meshes"][0]["primitives"][0]["material"] = 0;
        const auto read = gltf_reader_test::read(document);
        ASSERT_TRUE(read) << failure_text(read);
        EXPECT_EQ(read->mesh.parts.at(0).surface, cases[i].surface) << "case " << i;
    }
}

}  // namespace gltf_reader_test
}  // namespace vq
