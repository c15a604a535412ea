/*
 * Checks how cabinets become DXF geometry in three stages: the faces of one part, the block of
 * faces made for each cabinet, and the whole DXF text that places the blocks with INSERTs. The
 * builders give small parts with round sizes, so expected corners can be worked out by hand. Part
 * faces stay in the cabinet's axes. The swap to DXF axes shows in the blocks, while the cabinet's
 * position and turn show in the INSERT.
 */
#include "export/dxf/model3d.h"

#include <gtest/gtest.h>

#include "export/dxf/dxf_check.h"

namespace vq {
namespace model3d_test {

// The part's axes keep their defaults, which the tests expect to run along x, y and z: it spans 10
// to 610, 20 to 420 and 30 to 49.
BuiltPart board(std::string material = "Chêne") {
    BuiltPart p;
    p.id = "1/p";
    p.label = "Panneau";
    p.material = std::move(material);
    p.origin = {10, 20, 30};
    p.length = 600;
    p.width = 400;
    p.thickness = 19;
    return p;
}

CabinetBuild item(std::string name, std::vector<BuiltPart> parts = {}) {
    CabinetBuild build;
    build.name = std::move(name);
    build.parts = std::move(parts);
    return build;
}

std::vector<std::string> block_names(std::string_view project, const std::vector<std::string>& names) {
    std::vector<CabinetBuild> items;
    for (const std::string& name : names) items.push_back(item(name));
    std::vector<std::string> blocks;
    for (const DxfBlock& block : model3d_blocks(project, items)) blocks.push_back(block.name);
    return blocks;
}

TEST(Model3dBlocks, NamesMadeUniqueAndSafe) {
    EXPECT_EQ(block_names("Cuisine", {"Bas 60", "Bas 60", "Haut"}),
              (std::vector<std::string>{"Cuisine.Bas 60", "Cuisine.Bas 60 (2)", "Cuisine.Haut"}));
    // The second A takes the name P.A (2), so the cabinet really called A (2) needs a suffix of
    // its own.
    EXPECT_EQ(block_names("P", {"A", "A", "A (2)"}), (std::vector<std::string>{"P.A", "P.A (2)", "P.A (2) (2)"}));
    // Names that only differ where the symbol table cannot hold them stay apart.
    EXPECT_EQ(block_names("P", {"Côté", "Cote", "A/B:<C>"}),
              (std::vector<std::string>{"P.Cote", "P.Cote (2)", "P.A_B__C_"}));
    // A reader takes block names whatever their letter case.
    EXPECT_EQ(block_names("P", {"Bas", "bas", "BAS", "Bas (2)"}),
              (std::vector<std::string>{"P.Bas", "P.bas (2)", "P.BAS (3)", "P.Bas (2) (2)"}));
    // The cut to 255 characters drops the ".A", so both names clash. The suffix's 4 characters
    // come out of the 255, leaving 251.
    const std::vector<std::string> long_names = block_names(std::string(300, 'p'), {"A", "A"});
    EXPECT_EQ(long_names[0].size(), 255u);
    EXPECT_EQ(long_names[1], std::string(251, 'p') + " (2)");
}

TEST(PartFaces, SixSidesOfARectangularPart) {
    const std::vector<PartFace> faces = part_faces(board());
    ASSERT_EQ(faces.size(), 6u);
    // The end at +u, then the face at +n (thickness along u × v = +z).
    EXPECT_EQ(faces[0].points, (std::array<DxfPoint3, 4>{{{610, 20, 30}, {610, 420, 30}, {610, 420, 49}, {610, 20, 49}}}));
    // Corners run counter-clockwise seen from outside the part: here along +x, then +y, for a
    // normal along +z.
    EXPECT_EQ(faces[4].points, (std::array<DxfPoint3, 4>{{{10, 20, 49}, {610, 20, 49}, {610, 420, 49}, {10, 420, 49}}}));
    for (const PartFace& face : faces) EXPECT_EQ(face.count, 4);
}

TEST(PartFaces, CapsAndSidesOfAShapedPart) {
    BuiltPart p = board();
    p.outline = std::vector<std::pair<double, double>>{{0, 0}, {600, 0}, {600, 300}, {300, 400}, {0, 300}};
    const std::vector<PartFace> faces = part_faces(p);
    ASSERT_EQ(faces.size(), 11u);  // 3 triangles, each a far and a near cap, then 5 sides
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(faces[i].count, 3);
        EXPECT_EQ(faces[i].points[0][2], i % 2 == 0 ? 49 : 30);
    }
    for (std::size_t i = 6; i < 11; ++i) EXPECT_EQ(faces[i].count, 4);
    // The last side closes the outline, from (0, 300) back to (0, 0), with the origin added.
    EXPECT_EQ(faces[10].points, (std::array<DxfPoint3, 4>{{{10, 320, 30}, {10, 20, 30}, {10, 20, 49}, {10, 320, 49}}}));
}

TEST(ExportModel3d, BlocksOfFacesPlacedByInserts) {
    CabinetBuild turned = item("Bas", {board(), board("Mélaminé"), board()});
    turned.position = {1000, 0, 300};
    turned.rotation_y_deg = 90;
    const std::vector<CabinetBuild> items = {turned, item("Vide")};
    const std::vector<DxfBlock> blocks = model3d_blocks("Cuisine", items);
    ASSERT_EQ(blocks.size(), 2u);
    // 3 parts of 6 faces, in part order, so entity 6 below is the first face of the second part.
    EXPECT_EQ(blocks[0].entities.size(), 18u);
    EXPECT_TRUE(blocks[1].entities.empty());
    const auto& face = std::get<DxfEntity::Face3d>(blocks[0].entities[0].value);
    EXPECT_EQ(face.layer, "Chêne");
    EXPECT_EQ(face.corners[0], (DxfPoint3{610, -30, 20}));  // (x, −z, y)
    EXPECT_EQ(std::get<DxfEntity::Face3d>(blocks[0].entities[6].value).layer, "Mélaminé");

    const std::string text = export_model3d("Cuisine", items);
    EXPECT_EQ(check_dxf(text), std::vector<std::string>{});
    // The handle that follows group code 5 is not compared; the rest is looked for after it.
    const std::string insert = "INSERT\r\n  5\r\n";
    const std::size_t at = text.find(insert);
    ASSERT_NE(at, std::string::npos);
    // Position (1000, 0, 300) goes through the same axis swap as the corners and becomes (1000,
    // −300, 0).
    const std::string expected_tail =
        "100\r\nAcDbEntity\r\n  8\r\n0\r\n100\r\nAcDbBlockReference\r\n  2\r\nCuisine.Bas\r\n 10\r\n1000\r\n 20\r\n-300\r\n"
        " 30\r\n0\r\n 50\r\n90\r\n";
    EXPECT_NE(text.find(expected_tail, at), std::string::npos);
    // Shaped parts triangulated: every face a triangle repeats its third corner.
    BuiltPart shaped = board();
    shaped.outline = std::vector<std::pair<double, double>>{{0, 0}, {600, 0}, {300, 400}};
    const std::vector<DxfBlock> triangles = model3d_blocks("P", std::vector{item("A", {shaped})});
    const auto& cap = std::get<DxfEntity::Face3d>(triangles[0].entities[0].value);
    EXPECT_EQ(cap.corners[2], cap.corners[3]);
}

}  // namespace model3d_test
}  // namespace vq
