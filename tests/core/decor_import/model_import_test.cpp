/*
 * Tests the path of a model from a file on disk to a mesh ready for use, stage by stage. The first
 * tests write small OBJ texts to a folder and import them whole, checking the name, the guessed
 * unit and the refusals. Normalisation is then fed models built in memory, so that indices,
 * normals and colours no reader need produce can be tried. The last tests cover the helpers for
 * files named by a model and for the mean colour of a picture. Refusals are checked as failed
 * results, often down to the French message and its arguments.
 */
#include "decor_import/model_import.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/project/temp_folder.h"
#include "decor_import/model_colours.h"
#include "decor_import/model_files.h"
#include "core/decor_import/model_fixtures.h"

namespace vq {
namespace model_import_test {

using Points = std::vector<std::array<float, 3>>;

constexpr std::string_view triangle_obj = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";

class ModelImport : public test::TempFolderTest {};

TEST_F(ModelImport, NameSourceAndFormatByExtension) {
    // The upper-case extension must still select the OBJ reader. Underscores and hyphens become
    // spaces in the name, while the source keeps the file name as written.
    const auto obj = import_model_file(write_file("chaise_de-jardin.OBJ", triangle_obj));
    ASSERT_TRUE(obj) << obj.error().text;
    EXPECT_EQ(obj->name, "chaise de jardin");
    EXPECT_EQ(obj->source, "chaise_de-jardin.OBJ");
    EXPECT_EQ(obj->unit, ModelUnit::Metre);
    EXPECT_FALSE(obj->z_up);

    const std::string unsupported = "Format non pris en charge : .{} (formats acceptés : OBJ, STL, glTF, GLB, PLY)";
    // The contents are a valid OBJ each time, so only the name can cause the refusal. ".obj"
    // counts as a name without extension, and "DXF" is reported in lower case.
    for (const auto& [name, extension] : std::vector<std::pair<std::string, std::string>>{
             {".obj", ""}, {"plan.DXF", "dxf"}, {"sans_extension", ""}}) {
        const auto model = import_model_file(write_file(name, triangle_obj));
        ASSERT_FALSE(model) << name;
        EXPECT_EQ(model.error(), (Error{unsupported, {extension}})) << name;
    }
    const auto missing = import_model_file(folder_ / "absent.dxf");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().text, "Lecture impossible : {}") << "reading comes before the format check";
}

TEST_F(ModelImport, RefusalsCommonToEveryFormat) {
    const auto nan = import_model_file(write_file("nan.obj", "v 0 0 0\nv nan 0 0\nv 0 1 0\nf 1 2 3\n"));
    ASSERT_FALSE(nan);
    EXPECT_TRUE(nan.error().text.starts_with("Fichier abîmé")) << nan.error().text;
    const auto faceless = import_model_file(write_file("points.obj", "v 0 0 0\nv 1 0 0\n"));
    ASSERT_FALSE(faceless);
    EXPECT_EQ(faceless.error().text, "Le fichier ne contient aucune face affichable.");
}

TEST_F(ModelImport, UnitGuessAndHeaderWords) {
    struct Case {
        std::string text;
        ModelUnit unit;
    };
    // The first three cases differ only in their largest extent: 2.4, 180 and 2400. The last
    // repeats the 2.4 of the first, which would give metres, to show that a unit written in the
    // header wins over the guess.
    const std::vector<Case> cases{
        {"v 0 0 0\nv 2.4 0 0\nv 0 1 0\nf 1 2 3\n", ModelUnit::Metre},
        {"v 0 0 0\nv 180 0 0\nv 0 1 0\nf 1 2 3\n", ModelUnit::Centimetre},
        {"v 0 0 0\nv 2400 0 0\nv 0 1 0\nf 1 2 3\n", ModelUnit::Millimetre},
        {"# units: mm\nv 0 0 0\nv 2.4 0 0\nv 0 1 0\nf 1 2 3\n", ModelUnit::Millimetre},
    };
    for (const Case& c : cases) {
        const auto model = import_model_file(write_file("m.obj", c.text));
        ASSERT_TRUE(model);
        EXPECT_EQ(model->unit, c.unit) << c.text;
    }
    struct Hint {
        std::string text;
        std::optional<ModelUnit> unit;
        std::optional<bool> z_up;
    };
    const std::vector<Hint> hints{
        {"solid x Z-up", std::nullopt, true},
        {"# up_axis = y\n# Unités : cm", ModelUnit::Centimetre, false},
        {"# UpAxis Y, units metres", ModelUnit::Metre, false},
        {"# z_up\n# up axis z\n# unit feet", std::nullopt, std::nullopt},
        {"# units inch\n# units mm\n# z up", ModelUnit::Inch, true},
        {std::string(61, '\n') + "units mm", std::nullopt, std::nullopt},
    };
    for (const Hint& h : hints) {
        const HeaderHints found = scan_header_hints(h.text);
        EXPECT_EQ(found.unit, h.unit) << h.text;
        EXPECT_EQ(found.z_up, h.z_up) << h.text;
    }
}

// Builds a model of one part. The number of normals is independent of the number of points, so a
// test can make them disagree, and the green component is NaN to exercise the colour repair.
ImportedModel imported(Points positions, std::vector<std::uint32_t> indices, std::size_t normals = 0) {
    ImportedModel model;
    model.mesh.positions = std::move(positions);
    model.mesh.normals.assign(normals, {0, 0, 1});
    model.mesh.parts.push_back(DecorPart{"A", Rgb{0.5f, std::numeric_limits<float>::quiet_NaN(), 1}, DecorSurface::Matte,
                                         std::move(indices)});
    return model;
}

TEST(NormaliseImportedModel, AxesUnitsTrianglesAndOrigin) {
    // Z up: (0, 500, 2000) becomes (0, 2000, −500), then the box moves to the origin.
    const auto turned = normalise_imported_model(imported({{0, 500, 2000}, {10, 0, 0}, {0, 0, 10}}, {0, 1, 2}, 3),
                                                 ModelUnit::Millimetre, true);
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->positions[0], (std::array<float, 3>{0, 2000, 0}));
    // The turn leaves this point at (10, 0, 0). The lowest z is the −500 of the first point, so
    // the whole mesh moves by +500 along z.
    EXPECT_EQ(turned->positions[1], (std::array<float, 3>{10, 0, 500}));
    EXPECT_EQ(turned->normals[0], (std::array<float, 3>{0, 1, 0})) << "normals turn with the mesh";

    const auto inches = normalise_imported_model(imported({{0, 0, 0}, {10, 0, 0}, {0, 1, 0}}, {0, 1, 2}), ModelUnit::Inch, false);
    ASSERT_TRUE(inches);
    // The result is in millimetres: 10 inches × 25.4 = 254.
    EXPECT_FLOAT_EQ(inches->positions[1][0], 254.0f);
    EXPECT_EQ(inches->normals.size(), 3u) << "normals rebuilt when their number differs";
    EXPECT_EQ(inches->parts[0].color, (Rgb{0.5f, 0.8f, 1})) << "a colour that is no number becomes grey";

    // Degenerate, out-of-range and trailing indices go; the valid triangles stay in order.
    const auto kept = normalise_imported_model(
        imported({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 2, 0}}, {0, 0, 1, 0, 1, 5, 0, 1, 2, 1, 3, 2, 4}),
        ModelUnit::Metre, false);
    ASSERT_TRUE(kept);
    // With five points, the triangle 0 0 1 repeats a corner, 0 1 5 goes one past the last index,
    // and the final 4 starts a triangle that never ends.
    EXPECT_EQ(kept->parts[0].indices, (std::vector<std::uint32_t>{0, 1, 2, 1, 3, 2}));
    for (int axis = 0; axis < 3; ++axis) {
        float low = std::numeric_limits<float>::infinity();
        for (const auto& p : kept->positions) low = std::min(low, p[axis]);
        EXPECT_EQ(low, 0.0f);
    }

    // Both triangles are dropped, one for a repeated corner and one for index 7, and a mesh left
    // without faces gives the same error as a file that had none.
    const auto none = normalise_imported_model(imported({{0, 0, 0}, {1, 0, 0}}, {0, 0, 1, 0, 1, 7}), ModelUnit::Metre, false);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error().text, "Le fichier ne contient aucune face affichable.");

    // Metres that scaling takes beyond any float are refused, not stored as infinities.
    const auto huge = normalise_imported_model(imported({{0, 0, 0}, {1e37f, 0, 0}, {0, 1, 0}}, {0, 1, 2}), ModelUnit::Metre, false);
    // 1e37 metres is a finite float, but 1e40 millimetres exceeds the largest one, about 3.4e38.
    ASSERT_FALSE(huge);
}

TEST(ModelFiles, PercentDecodingAndSiblingPaths) {
    EXPECT_EQ(percent_decode_uri("textures/bois%20clair.png"), "textures/bois clair.png");
    EXPECT_EQ(percent_decode_uri("50%"), "50%");
    // An invalid escape stays as written, "+" is not turned into a space, and hexadecimal digits
    // are read in either case.
    EXPECT_EQ(percent_decode_uri("%zz+%4A%4a"), "%zz+JJ");
    // The lone byte FF is not valid UTF-8, so it becomes the replacement character U+FFFD.
    EXPECT_EQ(percent_decode_uri("%FF"), "\xEF\xBF\xBD");

    // Blank names, absolute paths, drive letters and any climb above the folder are refused. In
    // "a/../../b" the first ".." only cancels "a"; the second leaves the folder. Backslashes count
    // as separators on every platform.
    for (const std::string name : {"", "  ", "../a.bin", "a/../../b", "c:a.bin", "/etc/passwd", "\\a.bin", "sub\\..\\..\\a"}) {
        EXPECT_FALSE(resolve_sibling_path("/tmp/model", name)) << name;
    }
    EXPECT_EQ(resolve_sibling_path("/tmp/model", " sub\\a.bin "), std::filesystem::path("/tmp/model/sub/a.bin"));
}

class SiblingLinks : public test::TempFolderTest {};

TEST_F(SiblingLinks, LinkLeadingOutsideIsRefused) {
    std::filesystem::create_directories(folder_ / "model");
    std::filesystem::create_directories(folder_ / "elsewhere");
    std::filesystem::create_directory_symlink(folder_ / "elsewhere", folder_ / "model" / "out");
    // The name holds no "..", so only following the link reveals that it leaves the folder. The
    // name below goes through "in", which was never created: a path need not exist to be accepted.
    EXPECT_FALSE(resolve_sibling_path((folder_ / "model").string(), "out/a.bin"));
    EXPECT_TRUE(resolve_sibling_path((folder_ / "model").string(), "in/a.bin"));
}

TEST(ModelColours, TextureMeanOverTheScaledPicture) {
    const auto grey = texture_average_colour(model_fixtures::bmp(256, 128, {128, 64, 255}));
    ASSERT_TRUE(grey);
    // The mean is in linear light: 128 / 255 raised to 2.2 is about 0.22. Three different
    // components also reveal a swapped channel order, since BMP stores blue first.
    EXPECT_NEAR((*grey)[0], std::pow(128 / 255.0f, 2.2f), 1e-5);
    EXPECT_NEAR((*grey)[1], std::pow(64 / 255.0f, 2.2f), 1e-5);
    EXPECT_NEAR((*grey)[2], 1.0f, 1e-5);
    EXPECT_TRUE(texture_average_colour(model_fixtures::bmp(1, 1, {0, 0, 0})));
    EXPECT_FALSE(texture_average_colour("not a picture"));
    EXPECT_FALSE(texture_average_colour(""));
    // A header announcing 100,000 × 100,000 pixels is refused before anything is decoded.
    std::string huge = model_fixtures::bmp(1, 1, {0, 0, 0});
    // Bytes 18 to 21 of a BMP hold the width and 22 to 25 the height, lowest byte first: a0 86 01
    // 00 is 100,000.
    huge[18] = huge[22] = static_cast<char>(0xa0);
    huge[19] = huge[23] = static_cast<char>(0x86);
    huge[20] = huge[24] = 1;
    EXPECT_FALSE(texture_average_colour(huge));
    // Within the pixel limit, but 4 000 × 4 000 pixels from a file of a few dozen bytes: refused too.
    std::string lying = model_fixtures::bmp(1, 1, {0, 0, 0});
    // Here a0 0f 00 00 gives 4,000, while the file still has 58 bytes: 54 of headers and one
    // padded row.
    lying[18] = lying[22] = static_cast<char>(0xa0);
    lying[19] = lying[23] = 0x0f;
    EXPECT_FALSE(texture_average_colour(lying));

    const std::vector<ModelColour> colours{{1, 0, 0}, {0, 0, 1}};
    EXPECT_EQ(mean_color(colours), (ModelColour{0.5f, 0, 0.5f}));
    // Values outside 0 to 1 are clamped; a negative one raised to a fractional power would
    // otherwise give NaN.
    EXPECT_EQ(gamma_encode(2.0f), 1.0f);
    EXPECT_EQ(gamma_encode(-1.0f), 0.0f);
}

}  // namespace model_import_test
}  // namespace vq
