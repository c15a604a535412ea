#include "decor_import/ply_reader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/project/temp_folder.h"
#include "core/decor_import/model_fixtures.h"
#include "decor_import/model_import.h"
#include "room/decor_mesh.h"
#include "room/decor_simplify.h"

namespace vq {
namespace ply_reader_test {

using namespace model_fixtures;

std::string text_ply(std::string_view vertex_properties, std::string_view body, std::size_t vertices = 3,
                     std::size_t faces = 1) {
    return "ply\nformat ascii 1.0\nelement vertex " + std::to_string(vertices) + "\n" + std::string(vertex_properties) +
           "element face " + std::to_string(faces) + "\nproperty list uchar int vertex_indices\nend_header\n" +
           std::string(body);
}

constexpr std::string_view xyz = "property float x\nproperty float y\nproperty float z\n";

TEST(PlyReader, FacesBecomeFansOfOnePart) {
    const auto triangle = read_ply_model(text_ply(xyz, "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n"));
    ASSERT_TRUE(triangle);
    ASSERT_EQ(triangle->parts.size(), 1u);
    EXPECT_EQ(triangle->parts[0].name, "Objet");
    EXPECT_EQ(triangle->parts[0].surface, DecorSurface::Satin);
    EXPECT_EQ(triangle->parts[0].color, (Rgb{0.8f, 0.8f, 0.8f}));
    EXPECT_EQ(triangle->parts[0].indices, (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(triangle->normals.size(), 3u);

    const auto quad = read_ply_model(text_ply(xyz, "0 0 0\n1 0 0\n1 1 0\n0 1 0\n4 0 1 2 3\n", 4));
    ASSERT_TRUE(quad);
    EXPECT_EQ(quad->parts[0].indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));

    // Indices are kept as read: negative ones become 0, those past the vertices stay for the normalising to drop.
    const auto odd = read_ply_model(text_ply(xyz, "0 0 0\n1 0 0\n0 1 0\n3 -1 1 9\n"));
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->parts[0].indices, (std::vector<std::uint32_t>{0, 1, 9}));
}

TEST(PlyReader, PartColourIsTheMeanOfColouredVertices) {
    const std::string colour = "property uchar red\nproperty uchar green\nproperty uchar blue\n";
    const std::string floats = "property float red\nproperty float green\nproperty float blue\n";
    const std::string shorts = "property ushort red\nproperty ushort green\nproperty ushort blue\n";
    struct Case {
        std::string properties;
        std::string body;
        Rgb expected;
    };
    const std::vector<Case> cases{
        {std::string(xyz) + colour, "0 0 0 255 0 0\n1 0 0 255 0 0\n0 1 0 255 0 0\n3 0 1 2\n", Rgb{1, 0, 0}},
        {std::string(xyz) + floats, "0 0 0 1 0 0\n1 0 0 1 0 0\n0 1 0 1 0 0\n3 0 1 2\n", Rgb{1, 0, 0}},
        {std::string(xyz) + shorts, "0 0 0 255 0 0\n1 0 0 255 0 0\n0 1 0 255 0 0\n3 0 1 2\n", Rgb{255, 0, 0}},
    };
    for (const Case& c : cases) {
        const auto read = read_ply_model(text_ply(c.properties, c.body));
        ASSERT_TRUE(read) << c.properties;
        EXPECT_EQ(read->parts[0].color, c.expected) << c.properties;
    }
    // Only the vertices that carry a colour count: two elements, one coloured.
    const std::string mixed =
        "ply\nformat ascii 1.0\nelement vertex 2\n" + std::string(xyz) +
        "element vertex 1\nproperty float x\nproperty float y\nproperty float z\nproperty uchar green\n"
        "element face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n0 1 0 51\n3 0 1 2\n";
    const auto read = read_ply_model(mixed);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->parts[0].color, (Rgb{0.8f, 0.2f, 0.8f}));
}

TEST(PlyReader, Failures) {
    const std::string big_endian = "ply\nformat binary_big_endian 1.0\nelement vertex 0\nend_header\n";
    const std::vector<std::pair<std::string, std::string>> cases{
        {"ply\nformat ascii 1.0\n", "Fichier PLY illisible."},
        {big_endian, "PLY : seuls les formats texte et binaire petit-boutiste sont pris en charge."},
        {text_ply(xyz, "0 0 0\n1 0 0\n0 1\n"), "Fichier PLY tronqué."},
        {text_ply(xyz, "0 0 0\n1 0 abc\n0 1 0\n3 0 1 2\n"), "Fichier PLY tronqué."},
        // A list length far beyond what the file holds ends as a truncated file, nothing reserved for it.
        {text_ply(xyz, "0 0 0\n1 0 0\n0 1 0\n4000000000 0 1 2\n"), "Fichier PLY tronqué."},
    };
    for (const auto& [bytes, message] : cases) {
        const auto read = read_ply_model(bytes);
        ASSERT_FALSE(read) << bytes;
        EXPECT_EQ(read.error().text, message) << bytes;
    }
    // A header announcing more faces than a decor mesh may hold, over a body
    // that holds one, is a truncated file: the count is only what was to be read.
    for (const std::size_t faces : {std::size_t{20'000'000}, std::size_t{4'000'000'000}}) {
        const auto huge = read_ply_model(text_ply(xyz, "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n", 3, faces));
        ASSERT_FALSE(huge) << faces;
        EXPECT_EQ(huge.error().text, "Fichier PLY tronqué.") << faces;
    }
}

TEST(PlyReader, BinaryBodyStartsAfterOneLineFeed) {
    // The first data byte is a line feed (10): it is data, not part of the header's line break.
    for (const std::string_view line_break : {"\n", "\r\n"}) {
        std::string bytes = "ply\r\nformat binary_little_endian 1.0\r\nelement vertex 3\r\nproperty uchar x\r\n"
                            "property uchar y\r\nproperty uchar z\r\nelement edge 1\r\nproperty int a\r\n"
                            "element face 1\r\nproperty list uchar uint vertex_indices\r\nend_header";
        bytes += line_break;
        bytes += std::string{10, 0, 0, 0, 1, 0, 0, 0, 1};
        put_u32(bytes, 77);
        bytes.push_back(3);
        for (const std::uint32_t index : {0u, 1u, 2u}) put_u32(bytes, index);
        const auto read = read_ply_model(bytes);
        ASSERT_TRUE(read) << read.error().text;
        EXPECT_EQ(read->positions, (std::vector<std::array<float, 3>>{{10, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
        EXPECT_EQ(read->parts[0].indices, (std::vector<std::uint32_t>{0, 1, 2}));
    }
    // Element counts written with a sign or other characters count as none.
    const auto none = read_ply_model(
        "ply\nformat ascii 1.0\nelement vertex -5\nproperty float x\nelement face 12abc\n"
        "property list uchar int vertex_indices\nend_header\n");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->positions.empty());
}

// Vertices without any value all stand at the origin: a file of a few
// hundred bytes declaring thirty million of them took gigabytes. They are
// held as one point, the faces naming the same places.
TEST(PlyReader, VerticesWithoutValuesTakeNoRoomAndKeepTheirFaces) {
    const std::string bytes =
        "ply\nformat ascii 1.0\nelement vertex 29999990\nelement vertex 3\n" + std::string(xyz) +
        "element vertex 2\nelement face 3\nproperty list uchar int vertex_indices\nend_header\n"
        "1 0 0\n0 1 0\n1 1 0\n3 29999990 29999991 29999992\n3 5 29999990 29999991\n3 29999993 29999994 29999995\n";
    const auto start = std::chrono::steady_clock::now();
    const auto read = read_ply_model(bytes);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ASSERT_TRUE(read) << read.error().text;
    EXPECT_EQ(read->positions,
              (std::vector<std::array<float, 3>>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 0}}));
    // The last face names the second run twice and a vertex past them all.
    EXPECT_EQ(read->parts[0].indices, (std::vector<std::uint32_t>{1, 2, 3, 0, 1, 2, 4, 4, 5}));
}

// A run of vertices without values for each face, every face naming numbers
// past them all: the faces' numbers are brought down in time that grows
// with the file, not with its square (60 000 runs and faces took seconds).
TEST(PlyReader, ManyRunsOfVerticesWithoutValuesAreReadInBoundedTime) {
    constexpr int count = 60000;
    std::string bytes = "ply\nformat ascii 1.0\n";
    for (int i = 0; i < count; ++i) bytes += "element vertex 1\n";
    bytes += "element face " + std::to_string(count) + "\nproperty list uchar uint vertex_indices\nend_header\n";
    for (int i = 0; i < count; ++i) bytes += "3 4294967280 4294967281 4294967282\n";
    const auto start = std::chrono::steady_clock::now();
    const auto read = read_ply_model(bytes);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ASSERT_TRUE(read) << read.error().text;
    EXPECT_EQ(read->positions.size(), static_cast<std::size_t>(count));
    ASSERT_EQ(read->parts[0].indices.size(), 3u * count);
    EXPECT_EQ(read->parts[0].indices[0], 4294967280u);  // runs of one vertex each: nothing merged
}

class PlyFiles : public test::TempFolderTest {};

TEST_F(PlyFiles, DetailedModelIsSimplifiedKeepingItsPartName) {
    // A grid of 776 × 776 vertices: 1,201,250 triangles.
    constexpr std::uint32_t side = 776;
    std::string bytes = "ply\nformat binary_little_endian 1.0\ncomment units cm\nelement vertex " +
                        std::to_string(side * side) +
                        "\nproperty float x\nproperty float y\nproperty float z\nelement face " +
                        std::to_string(2 * (side - 1) * (side - 1)) +
                        "\nproperty list uchar int vertex_indices\nend_header\n";
    for (std::uint32_t i = 0; i < side; ++i) {
        for (std::uint32_t j = 0; j < side; ++j) {
            put_floats(bytes, {static_cast<float>(i), std::sin(i * 0.05f) * 10, static_cast<float>(j)});
        }
    }
    for (std::uint32_t i = 0; i + 1 < side; ++i) {
        for (std::uint32_t j = 0; j + 1 < side; ++j) {
            const std::uint32_t a = i * side + j;
            for (const std::array<std::uint32_t, 3> t : {std::array{a, a + 1, a + side}, std::array{a + 1, a + side + 1, a + side}}) {
                bytes.push_back(3);
                for (const std::uint32_t index : t) put_u32(bytes, index);
            }
        }
    }
    const auto model = import_model_file(write_file("terrain.ply", bytes));
    ASSERT_TRUE(model) << model.error().text;
    EXPECT_EQ(model->unit, ModelUnit::Centimetre);
    EXPECT_LE(decor_triangle_count(model->mesh), decor_triangle_budget);
    EXPECT_GT(decor_triangle_count(model->mesh), 1000u);
    ASSERT_FALSE(model->mesh.parts.empty());
    for (const DecorPart& part : model->mesh.parts) EXPECT_EQ(part.name, "Objet");
    ASSERT_EQ(model->warnings.size(), 1u);
    EXPECT_NE(model->warnings[0].find("1201250"), std::string::npos) << model->warnings[0];
}

}  // namespace ply_reader_test
}  // namespace vq
