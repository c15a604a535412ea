/*
 * Tests the STL reader on byte strings built in memory, and once through the file import on a
 * written file. Binary inputs come from a builder whose announced count is independent of the
 * triangles it writes, so truncated files are easy to make. The global allocation operators are
 * replaced for the whole program: while the probing flag is set they record the largest request,
 * which one test compares with a bound.
 */
#include "decor_import/stl_reader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "core/project/temp_folder.h"
#include "core/decor_import/model_fixtures.h"
#include "decor_import/model_import.h"

// The largest single allocation made while `stl_reader_test::probing` is set,
// so that a test can show that a file's announced size allocates nothing.
namespace vq::stl_reader_test {
std::atomic<bool> probing{false};
std::atomic<std::size_t> largest{0};
}  // namespace vq::stl_reader_test

void* operator new(std::size_t size) {
    if (vq::stl_reader_test::probing.load(std::memory_order_relaxed)) {
        std::size_t seen = vq::stl_reader_test::largest.load();
        // A failed exchange reloads seen, so the loop ends once the maximum is at least this size,
        // even with other threads allocating.
        while (size > seen && !vq::stl_reader_test::largest.compare_exchange_weak(seen, size)) {
        }
    }
    // malloc may return null for zero bytes, which would look like a failure here, so one byte is
    // asked for instead.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace vq {
namespace stl_reader_test {

using namespace model_fixtures;

std::string binary_stl(std::uint32_t announced, const std::vector<std::array<float, 9>>& triangles,
                       std::string_view header = "binary") {
    // Layout: 80 header bytes, a 32-bit count, then 50 bytes per triangle (12 for the normal, 36
    // for the corners, 2 for the attribute).
    std::string out(header);
    out.resize(80, ' ');
    put_u32(out, announced);
    for (const auto& t : triangles) {
        put_floats(out, {0, 0, 0});
        for (const float v : t) put_f32(out, v);
        put_u16(out, 0);
    }
    return out;
}

TEST(StlReader, HugeAnnouncedCountIsTruncationWithoutAllocating) {
    std::string bytes = binary_stl(0xFFFFFFFFu, {});
    // 200 bytes leave 116 after the 84 of header and count: two whole triangles and 16 spare
    // bytes, hence the "2" in the message.
    bytes.resize(200, '\0');
    largest = 0;
    probing = true;
    const auto read = read_stl_model(bytes);
    // Probing stops before the assertions, so that their own allocations are not measured.
    probing = false;
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error(), (Error{"Fichier STL tronqué : {} triangles annoncés, {} présents. Réenregistrez-le depuis "
                                   "votre logiciel 3D.",
                                   {"4294967295", "2"}}));
    EXPECT_LE(largest.load(), std::size_t{10} << 20);
}

TEST(StlReader, BinaryTrianglesAreFlatShadedInOnePart) {
    // The stored normals are zero, so the expected (0, 0, 1) has to come from the corners. The
    // second triangle's corners lie on one line.
    const auto read = read_stl_model(binary_stl(2, {{0, 0, 0, 2, 0, 0, 0, 2, 0}, {0, 0, 0, 1, 0, 0, 2, 0, 0}}));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->positions.size(), 6u);
    EXPECT_EQ(read->normals[0], (std::array<float, 3>{0, 0, 1}));
    EXPECT_EQ(read->normals[5], (std::array<float, 3>{0, 0, 0})) << "a degenerate triangle has no direction";
    ASSERT_EQ(read->parts.size(), 1u);
    EXPECT_EQ(read->parts[0].name, "Objet");
    EXPECT_EQ(read->parts[0].color, (Rgb{0.78f, 0.78f, 0.80f}));
    EXPECT_EQ(read->parts[0].indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
}

TEST(StlReader, FormChoiceAndFailures) {
    const std::string empty_message = "Fichier STL vide ou illisible.";
    std::string partial = binary_stl(1000, std::vector<std::array<float, 9>>(999));
    partial.append(20, '\0');
    // Same shortfall as above, but the header begins with "solid": the expected error is the empty
    // file's, not the truncation with its counts.
    std::string solid_partial = binary_stl(1000, std::vector<std::array<float, 9>>(999), "solid cube");
    std::string surplus = binary_stl(1, {{0, 0, 0, 1, 0, 0, 0, 1, 0}});
    surplus += "xx";
    const std::vector<std::pair<std::string, Error>> cases{
        {binary_stl(0, {}), Error{empty_message, {}}},
        {partial, Error{"Fichier STL tronqué : {} triangles annoncés, {} présents. Réenregistrez-le depuis votre "
                        "logiciel 3D.",
                        {"1000", "999"}}},
        {solid_partial, Error{empty_message, {}}},
        {surplus, Error{empty_message, {}}},
        {"", Error{empty_message, {}}},
    };
    for (const auto& [bytes, error] : cases) {
        const auto read = read_stl_model(bytes);
        ASSERT_FALSE(read) << bytes.size();
        EXPECT_EQ(read.error(), error) << bytes.size();
    }
}

TEST(StlReader, TextCornersNeedExactlyThreeNumbers) {
    // Too few numbers, too many, or a word among them drop the line; a tab separates as well as a
    // space. The lone corner after the facet completes no triangle and leaves no position.
    const auto read = read_stl_model(
        "solid t\n facet normal 0 0 1\n  outer loop\n"
        "   vertex 1 2\n   vertex 1 2 3 4\n   vertex 0 x 0 0\r\n   vertex\t1 0 0\n   vertex 0 1 0\n"
        "  endloop\n endfacet\n vertex 5 5 5\nendsolid t");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->positions, (std::vector<std::array<float, 3>>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
}

class StlFiles : public test::TempFolderTest {};

TEST_F(StlFiles, InchUnitWordScalesTheHeight) {
    const auto path = write_file("Piece.STL",
                                 "solid part units=inch\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 2 0 0\n"
                                 "vertex 0 0 10\nendloop\nendfacet\nendsolid\n");
    const auto model = import_model_file(path);
    ASSERT_TRUE(model) << model.error().text;
    EXPECT_EQ(model->unit, ModelUnit::Inch);
    EXPECT_TRUE(model->z_up);
    const auto mesh = normalise_imported_model(*model, model->unit, model->z_up);
    ASSERT_TRUE(mesh);
    float height = 0;
    // With z up in the file, the corner at z 10 becomes the height, read on y: 10 inches give 254
    // mm.
    for (const auto& p : mesh->positions) height = std::max(height, p[1]);
    EXPECT_FLOAT_EQ(height, 10 * 25.4f);
}

}  // namespace stl_reader_test
}  // namespace vq
