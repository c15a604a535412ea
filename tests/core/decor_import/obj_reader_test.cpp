#include "decor_import/obj_reader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "core/project/temp_folder.h"
#include "core/decor_import/model_fixtures.h"

namespace vq {
namespace obj_reader_test {

using Points = std::vector<std::array<float, 3>>;
using Indices = std::vector<std::uint32_t>;

ModelRead read(std::string_view text, std::string_view folder = ".") {
    auto read = read_obj_model(text, folder);
    EXPECT_TRUE(read);
    return read ? std::move(*read) : ModelRead{};
}

TEST(ObjReader, FacesAndVertexReferences) {
    struct Case {
        const char* text;
        Points positions;
        Indices indices;
    };
    const std::vector<Case> cases{
        {"", {}, {}},
        {"v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 1, 2, 0, 2, 3}},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf -3 -2 -1", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}},
        // A "v" line of two numbers takes no number: index 1 is the next point.
        {"v 5 5\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}},
        // A reference to a vertex not read yet is skipped; the face then lacks a corner.
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 5\n", {{0, 0, 0}, {1, 0, 0}}, {}},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/7/ +2/1 0 3 x\n", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}},
        // Saved by a Windows editor: the byte-order mark takes no vertex away.
        {"\xEF\xBB\xBFv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
         {0, 1, 2, 0, 2, 3}},
    };
    for (const Case& c : cases) {
        const ModelRead model = read(c.text);
        EXPECT_EQ(model.mesh.positions, c.positions) << c.text;
        Indices all;
        for (const DecorPart& part : model.mesh.parts) all.insert(all.end(), part.indices.begin(), part.indices.end());
        EXPECT_EQ(all, c.indices) << c.text;
        EXPECT_EQ(model.mesh.normals.size(), model.mesh.positions.size()) << c.text;
        EXPECT_TRUE(model.warnings.empty());
    }
}

TEST(ObjReader, NormalsOfTheFileOrComputed) {
    const std::string shared = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 2\nvn 0 0 -1\n";
    // Two normals make two vertices of one position; the file's normals stay as written.
    const ModelRead own = read(shared + "f 1//1 2//1 3//1\nf 1//2 3//1 2//1\n");
    EXPECT_EQ(own.mesh.positions.size(), 4u);
    EXPECT_EQ(own.mesh.normals[0], (std::array<float, 3>{0, 0, 2}));
    EXPECT_EQ(own.mesh.normals[3], (std::array<float, 3>{0, 0, -1}));
    // One corner without a normal makes every normal computed.
    const ModelRead computed = read(shared + "f 1//1 2 3//1\n");
    for (const auto& n : computed.mesh.normals) EXPECT_EQ(n, (std::array<float, 3>{0, 0, 1}));
}

TEST(ObjReader, PartsFollowMaterials) {
    const ModelRead model = read(
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nusemtl Bois clair\nf 1 2 3\nusemtl Verre\nf 3 2 1\n"
        "usemtl Bois clair\nf 2 3 1\n");
    ASSERT_EQ(model.mesh.parts.size(), 3u);
    EXPECT_EQ(model.mesh.parts[0].name, "Objet");
    EXPECT_EQ(model.mesh.parts[1].name, "Bois clair");
    EXPECT_EQ(model.mesh.parts[1].indices, (Indices{0, 1, 2, 1, 2, 0}));
    EXPECT_EQ(model.mesh.parts[2].color, (Rgb{0.8f, 0.8f, 0.8f}));
    EXPECT_EQ(model.mesh.parts[2].surface, DecorSurface::Satin);
    // Every face after a "usemtl": the part "Objet" disappears.
    EXPECT_EQ(read("v 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl A\nf 1 2 3\n").mesh.parts.size(), 1u);
}

// A few megabytes of one-face parts, each of its own material: each part is
// found by its name, not by comparing it with every part before it.
TEST(ObjReader, ManyMaterialNamesReadQuickly) {
    std::string text = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    constexpr int parts = 100'000;
    for (int i = 0; i < parts; ++i) text += "usemtl m" + std::to_string(i) + "\nf 1 2 3\n";
    text += "usemtl m7\nf 3 2 1\nusemtl Objet\nf 2 3 1\n";
    const auto start = std::chrono::steady_clock::now();
    const ModelRead model = read(text);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    ASSERT_EQ(model.mesh.parts.size(), parts + 1u);
    EXPECT_EQ(model.mesh.parts[0].name, "Objet");
    EXPECT_EQ(model.mesh.parts[0].indices, (Indices{1, 2, 0}));
    EXPECT_EQ(model.mesh.parts[8].name, "m7");
    EXPECT_EQ(model.mesh.parts[8].indices, (Indices{0, 1, 2, 2, 1, 0}));
}

class ObjFiles : public test::TempFolderTest {};

TEST_F(ObjFiles, DiffuseColourTimesTextureMeanGammaEncoded) {
    std::filesystem::create_directories(folder_ / "tex");
    write_file("tex/grey.bmp", model_fixtures::bmp(8, 4, {200, 100, 50}));
    write_file("bois.mtl",
               "newmtl teinte\nKd 0.5 1 0.25\nmap_Kd -s 1 1 1 tex/grey.bmp\n"
               "newmtl seule\nmap_Kd tex/grey.bmp\n"
               "newmtl rouge\nKd 1 0 0\nmap_Kd absent.png\n");
    const std::string faces = "v 0 0 0\nv 1 0 0\nv 0 1 0\nmtllib bois.mtl\nusemtl teinte\nf 1 2 3\n"
                              "usemtl seule\nf 1 3 2\nusemtl rouge\nf 2 1 3\n";
    const ModelRead model = read(faces, folder_.string());
    ASSERT_EQ(model.mesh.parts.size(), 3u);
    const std::array<float, 3> mean{std::pow(200 / 255.0f, 2.2f), std::pow(100 / 255.0f, 2.2f), std::pow(50 / 255.0f, 2.2f)};
    auto expect_colour = [](Rgb got, std::array<float, 3> want, const char* what) {
        EXPECT_NEAR(got.r, std::pow(std::min(want[0], 1.0f), 1 / 2.2f), 1.0f / 255) << what;
        EXPECT_NEAR(got.g, std::pow(std::min(want[1], 1.0f), 1 / 2.2f), 1.0f / 255) << what;
        EXPECT_NEAR(got.b, std::pow(std::min(want[2], 1.0f), 1 / 2.2f), 1.0f / 255) << what;
    };
    expect_colour(model.mesh.parts[0].color, {mean[0] * 0.5f, mean[1], mean[2] * 0.25f}, "Kd × texture");
    expect_colour(model.mesh.parts[1].color, mean, "default grey counts as white");
    EXPECT_EQ(model.mesh.parts[2].color, (Rgb{1, 0, 0})) << "a missing texture leaves Kd";
    EXPECT_TRUE(model.warnings.empty());
}

// A library naming one picture for each of its materials, loaded twenty
// times: the picture is read once, not once a material and a loading (a
// few kilobytes of files kept an import busy for hours).
TEST_F(ObjFiles, APictureNamedByManyMaterialsIsReadOnce) {
    write_file("grand.bmp", model_fixtures::bmp(512, 512, {200, 100, 50}));
    std::string library;
    for (int i = 0; i < 100; ++i) library += "newmtl m" + std::to_string(i) + "\nmap_Kd grand.bmp\n";
    write_file("bois.mtl", library);
    std::string faces = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    for (int i = 0; i < 20; ++i) faces += "mtllib bois.mtl\n";
    faces += "usemtl m42\nf 1 2 3\n";
    const auto start = std::chrono::steady_clock::now();
    const ModelRead model = read(faces, folder_.string());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ASSERT_EQ(model.mesh.parts.size(), 1u);
    EXPECT_EQ(model.mesh.parts[0].name, "m42");
    EXPECT_NEAR(model.mesh.parts[0].color.r, 200 / 255.0f, 1.0f / 255);
    EXPECT_NEAR(model.mesh.parts[0].color.b, 50 / 255.0f, 1.0f / 255);
}

TEST_F(ObjFiles, MissingOrRefusedLibraryIsAWarning) {
    write_file("ok.mtl", "newmtl a\nKd 0 0 1\n");
    for (const std::string name : {"absent.mtl", "../ok.mtl", "sub/../../ok.mtl", "c:ok.mtl", "/etc/ok.mtl"}) {
        const ModelRead model =
            read("mtllib " + name + "\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl a\nf 1 2 3\n", folder_.string());
        ASSERT_EQ(model.warnings.size(), 1u) << name;
        EXPECT_EQ(model.warnings[0],
                  error_message(Error{"Bibliothèque de matériaux introuvable : {} (couleurs par défaut)", {name}}));
        EXPECT_EQ(model.mesh.parts.at(0).color, (Rgb{0.8f, 0.8f, 0.8f})) << name;
    }
}

// A model and its library edited in Notepad, both beginning with the UTF-8
// byte-order mark: the first statement of each is read like the others.
TEST_F(ObjFiles, AByteOrderMarkHidesNoStatement) {
    write_file("rouge.mtl", "\xEF\xBB\xBFnewmtl rouge\nKd 1 0 0\n");
    const ModelRead model =
        read("\xEF\xBB\xBFmtllib rouge.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl rouge\nf 1 2 3\n", folder_.string());
    ASSERT_EQ(model.mesh.parts.size(), 1u);
    EXPECT_EQ(model.mesh.parts[0].color, (Rgb{1, 0, 0}));
    EXPECT_TRUE(model.warnings.empty());
}

// Exporters quote a file name that holds spaces; the quotes are not part of
// it. Lines end in CR LF, as Windows tools write them.
TEST_F(ObjFiles, QuotedLibraryAndTextureNamesAreFound) {
    write_file("bois rouge.bmp", model_fixtures::bmp(4, 4, {255, 0, 0}));
    write_file("mes matériaux.mtl", "newmtl rouge\r\nmap_Kd -s 1 1 1 \"bois rouge.bmp\"\r\n"
                                    "newmtl bleu\r\nKd 0 0 1\r\n");
    const ModelRead model = read("mtllib \"mes matériaux.mtl\"\r\nv 0 0 0\r\nv 1 0 0\r\nv 0 1 0\r\n"
                                 "usemtl rouge\r\nf 1 2 3\r\nusemtl bleu\r\nf 1 3 2\r\n",
                                 folder_.string());
    EXPECT_TRUE(model.warnings.empty()) << (model.warnings.empty() ? "" : model.warnings[0]);
    ASSERT_EQ(model.mesh.parts.size(), 2u);
    EXPECT_EQ(model.mesh.parts[0].color, (Rgb{1, 0, 0})) << "the default grey takes the red texture";
    EXPECT_EQ(model.mesh.parts[1].color, (Rgb{0, 0, 1}));
    // A missing quoted library is named as the file writes it.
    const ModelRead missing = read("mtllib \"absent.mtl\"\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", folder_.string());
    ASSERT_EQ(missing.warnings.size(), 1u);
    EXPECT_EQ(missing.warnings[0], error_message(Error{"Bibliothèque de matériaux introuvable : {} (couleurs par défaut)",
                                                       {"\"absent.mtl\""}}));
}

TEST_F(ObjFiles, SurfaceFromTheMaterial) {
    write_file("looks.mtl",
               "newmtl verre\nTr 0.3\n"
               "newmtl brillant\nd 0.95\nNs 1000\n"
               "newmtl metal\nillum 3\nNs 300\n"
               "newmtl mat\nillum 3\nNs 150\n"
               "newmtl lampe\nKe 0.1 0.5 0\nTr 0.9\n"
               "newmtl satin\nNs 250\n"
               "newmtl refait\nNs 1000\nnewmtl refait\n");
    std::string text = "mtllib looks.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\n";
    for (const char* name : {"verre", "brillant", "metal", "mat", "lampe", "satin", "refait"}) {
        text += "usemtl " + std::string(name) + "\nf 1 2 3\n";
    }
    const ModelRead model = read(text, folder_.string());
    const std::vector<DecorSurface> expected{DecorSurface::Glass, DecorSurface::Glossy, DecorSurface::Metal,
                                             DecorSurface::Matte, DecorSurface::Light, DecorSurface::Satin,
                                             DecorSurface::Matte};
    ASSERT_EQ(model.mesh.parts.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(model.mesh.parts[i].surface, expected[i]) << model.mesh.parts[i].name;
    }
}

}  // namespace obj_reader_test
}  // namespace vq
