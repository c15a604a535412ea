/*
 * Reads exported 3DS files back with a small parser and compares what it finds with the cabinets
 * that went in. Bytes are split into nested chunks, and from the editor chunk's children the
 * readers rebuild materials and mesh objects as plain structs. Chunks are views into the file's
 * string, which must outlive them, whereas the structs own copies. A required chunk that is absent
 * makes at(0) throw, which fails the test.
 */
#include "export/dxf/model_3ds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

namespace vq {
namespace model_3ds_test {

// One chunk of the file: its identifier and its content.
struct Chunk {
    std::uint16_t id = 0;
    std::string_view content;
};

// Little-endian. Going through unsigned char keeps bytes from 0x80 up from being sign-extended and
// spoiling the high bits. The caller makes sure that two bytes are there.
std::uint16_t u16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

std::uint32_t u32(std::string_view bytes, std::size_t at) {
    // The high half is widened before the shift; as a plain int, a value from 0x8000 up would not
    // fit once shifted by 16.
    return u16(bytes, at) | (std::uint32_t{u16(bytes, at + 2)} << 16);
}

float f32(std::string_view bytes, std::size_t at) {
    const std::uint32_t bits = u32(bytes, at);
    float value = 0;
    // Copying the bits reads the stored float pattern without converting the integer's value.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The chunks laid end to end in `bytes`; lengths must fit exactly.
std::vector<Chunk> chunks(std::string_view bytes) {
    std::vector<Chunk> found;
    std::size_t at = 0;
    while (at < bytes.size()) {
        EXPECT_LE(at + 6, bytes.size());
        const std::uint32_t length = u32(bytes, at + 2);
        EXPECT_GE(length, 6u);
        EXPECT_LE(at + length, bytes.size());
        // The EXPECTs above only record a failure, so the loop has to stop here: a length of 0
        // would never advance, and one under 6 would wrap round in length - 6.
        if (length < 6 || at + length > bytes.size()) break;
        // The stored length counts the 6-byte header, 2 for the identifier and 4 for the length
        // itself.
        found.push_back({u16(bytes, at), bytes.substr(at + 6, length - 6)});
        at += length;
    }
    return found;
}

std::vector<Chunk> with_id(const std::vector<Chunk>& all, std::uint16_t id) {
    std::vector<Chunk> found;
    for (const Chunk& c : all)
        if (c.id == id) found.push_back(c);
    return found;
}

// The editor chunk's children.
std::vector<Chunk> editor(const std::string& file) {
    const std::vector<Chunk> top = chunks(file);
    EXPECT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].id, 0x4D4D);
    const std::vector<Chunk> main = chunks(top[0].content);
    EXPECT_EQ(main.size(), 2u);
    return chunks(with_id(main, 0x3D3D).at(0).content);
}

struct Material {
    std::string name;
    std::array<int, 3> ambient{};
    std::array<int, 3> diffuse{};
    std::array<int, 3> specular{};
};

std::vector<Material> materials(const std::string& file) {
    std::vector<Material> found;
    for (const Chunk& entry : with_id(editor(file), 0xAFFF)) {
        const std::vector<Chunk> parts = chunks(entry.content);
        Material m;
        const std::string_view name = with_id(parts, 0xA000).at(0).content;
        // Drops the zero that ends the stored name.
        m.name = std::string(name.substr(0, name.size() - 1));
        // A colour sits one level down: the property's chunk holds another chunk, whose first
        // three bytes are red, green and blue.
        const auto colour = [&](std::uint16_t id) {
            const std::string_view rgb = chunks(with_id(parts, id).at(0).content).at(0).content;
            return std::array<int, 3>{static_cast<unsigned char>(rgb[0]), static_cast<unsigned char>(rgb[1]),
                                      static_cast<unsigned char>(rgb[2])};
        };
        m.ambient = colour(0xA010);
        m.diffuse = colour(0xA020);
        m.specular = colour(0xA030);
        found.push_back(m);
    }
    return found;
}

struct Object {
    std::string name;
    std::vector<std::array<float, 3>> points;
    // Three point indexes, then a fourth value that is no index. The indexes being 16-bit is what
    // forces large meshes to be split.
    std::vector<std::array<std::uint16_t, 4>> faces;
    std::string material;
    std::vector<std::uint16_t> group;
};

std::vector<Object> objects(const std::string& file) {
    std::vector<Object> found;
    for (const Chunk& named : with_id(editor(file), 0x4000)) {
        Object o;
        // The object's name comes first, ended by a zero, and chunks start only after it, so the
        // content cannot go to chunks() whole.
        const std::size_t zero = named.content.find('\0');
        o.name = std::string(named.content.substr(0, zero));
        const std::vector<Chunk> mesh = chunks(chunks(named.content.substr(zero + 1)).at(0).content);
        const std::string_view points = with_id(mesh, 0x4110).at(0).content;
        for (std::size_t i = 0; i < u16(points, 0); ++i)
            o.points.push_back({f32(points, 2 + 12 * i), f32(points, 6 + 12 * i), f32(points, 10 + 12 * i)});
        const std::string_view faces = with_id(mesh, 0x4120).at(0).content;
        const std::size_t count = u16(faces, 0);
        for (std::size_t i = 0; i < count; ++i)
            o.faces.push_back({u16(faces, 2 + 8 * i), u16(faces, 4 + 8 * i), u16(faces, 6 + 8 * i), u16(faces, 8 + 8 * i)});
        // The face list is a count and 8 bytes per face, with further chunks behind it: for 12
        // faces they start at byte 98. The first one names the material and lists the faces that
        // wear it.
        const std::string_view group = chunks(faces.substr(2 + 8 * count)).at(0).content;
        const std::size_t name_end = group.find('\0');
        o.material = std::string(group.substr(0, name_end));
        const std::size_t listed = u16(group, name_end + 1);
        for (std::size_t i = 0; i < listed; ++i) o.group.push_back(u16(group, name_end + 3 + 2 * i));
        found.push_back(o);
    }
    return found;
}

BuiltPart board(std::string label, std::string material) {
    BuiltPart p;
    p.label = std::move(label);
    p.material = std::move(material);
    p.length = 600;
    p.width = 400;
    p.thickness = 19;
    return p;
}

CabinetBuild item(std::vector<BuiltPart> parts) {
    CabinetBuild build;
    build.parts = std::move(parts);
    return build;
}

TEST(Export3ds, EmptyLayoutIsFortyTwoBytes) {
    const std::string file = export_3ds({}, {});
    // 6 bytes for the outer header, 6 for the editor's, 10 for each of the editor's two children,
    // and 10 for the outer chunk's other child.
    EXPECT_EQ(file.size(), 42u);
    const std::vector<Chunk> inside = editor(file);
    ASSERT_EQ(inside.size(), 2u);
    EXPECT_EQ(inside[0].id, 0x3D3E);
    EXPECT_EQ(u32(inside[0].content, 0), 3u);
    EXPECT_EQ(inside[1].id, 0x0100);
    EXPECT_EQ(f32(inside[1].content, 0), 1.0f);
}

TEST(Export3ds, OneMaterialPerPanelMaterialUsed) {
    PanelMaterial orange;
    orange.name = "Orange";
    orange.color = {1, 0.5f, 0};
    // Materials are told apart by their full names, in order of first use: Chêne and Chène are
    // both written Ch_ne yet stay two entries, while the second Orange adds none.
    const std::vector<CabinetBuild> items = {
        item({board("a", "Orange"), board("b", "Chêne"), board("c", "Orange")}),
        item({board("d", "Chène")}),
    };
    const std::vector<Material> found = materials(export_3ds(std::vector{orange}, items));
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].name, "Orange");
    // Ambient is half the diffuse colour, rounded: 0.5 × 255 = 127.5 gives 128, and 0.25 × 255 =
    // 63.75 gives 64.
    EXPECT_EQ(found[0].ambient, (std::array<int, 3>{128, 64, 0}));
    EXPECT_EQ(found[0].diffuse, (std::array<int, 3>{255, 128, 0}));
    EXPECT_EQ(found[0].specular, (std::array<int, 3>{77, 77, 77}));
    EXPECT_EQ(found[1].name, "Ch_ne");
    // Chêne is not among the materials passed in, so it gets a default grey, again with ambient at
    // half of diffuse.
    EXPECT_EQ(found[1].ambient, (std::array<int, 3>{102, 102, 102}));
    EXPECT_EQ(found[1].diffuse, (std::array<int, 3>{204, 204, 204}));
    EXPECT_EQ(found[2].name, "Ch_ne");
}

TEST(Export3ds, ARectangularPartIsTwelveTrianglesPlacedInTheRoom) {
    CabinetBuild first = item({board("Joue", "MDF"), board("Étagère fixe", "MDF")});
    first.position = {1000, 0, 300};
    first.rotation_y_deg = 90;
    const std::vector<Object> found = objects(export_3ds({}, std::vector{first, item({board("Dos", "MDF")})}));
    ASSERT_EQ(found.size(), 3u);
    // Cabinet number, part number, then the label in ASCII. The part number runs on across
    // cabinets, hence 3 for the second cabinet's only part.
    EXPECT_EQ(found[1].name, "M1_2__tag_re fixe");
    EXPECT_EQ(found[2].name, "M2_3_Dos");
    const Object& o = found[0];
    // Sides share no points: 6 sides of 4 points, each cut into triangles 0-1-2 and 0-2-3, so the
    // second side starts at point 4.
    EXPECT_EQ(o.points.size(), 24u);
    ASSERT_EQ(o.faces.size(), 12u);
    EXPECT_EQ(o.faces[0], (std::array<std::uint16_t, 4>{0, 1, 2, 7}));
    EXPECT_EQ(o.faces[1], (std::array<std::uint16_t, 4>{0, 2, 3, 7}));
    EXPECT_EQ(o.faces[2], (std::array<std::uint16_t, 4>{4, 5, 6, 7}));
    EXPECT_EQ(o.material, "MDF");
    EXPECT_EQ(o.group, (std::vector<std::uint16_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // The local point (600, 0, 0) turned a quarter turn at (1000, 0, 300).
    EXPECT_EQ(o.points[0], (std::array<float, 3>{1000, 300, 0}));
}

TEST(Export3ds, AMeshPastTheSixteenBitLimitIsSplit) {
    BuiltPart round = board("Plateau", "MDF");
    std::vector<std::pair<double, double>> outline;
    constexpr int n = 7000;
    // Stops short of n so that the first point is not repeated; the outline closes by itself.
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        outline.emplace_back(500 + 400 * std::cos(a), 500 + 400 * std::sin(a));
    }
    round.outline = outline;
    const std::vector<Object> found = objects(export_3ds({}, std::vector{item({round})}));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].name, "M1_1_Plateau");
    EXPECT_EQ(found[1].name, "M1_1_Plateau.2");
    // 2 × 6998 triangles and 5886 sides fill the first run to 65 532 points.
    EXPECT_EQ(found[0].points.size(), 65532u);
    // One more side would need 65 536 points, so the remaining 1114 sides go to the second run,
    // with 4 points and 2 triangles each.
    EXPECT_EQ(found[1].points.size(), 4u * (n - 5886));
    EXPECT_EQ(found[1].faces.size(), 2u * (n - 5886));
}

TEST(AsciiCName, PrintableAsciiOnly) {
    // The length is given because a plain literal would stop at the zero being checked. An
    // accented letter becomes a single underscore, whatever its number of bytes: 12 characters and
    // the zero.
    EXPECT_EQ(ascii_c_name("Étagère fixe"), std::string("_tag_re fixe\0", 13));
    EXPECT_EQ(ascii_c_name(""), std::string("\0", 1));
    EXPECT_EQ(ascii_c_name("a\tb~"), std::string("a_b~\0", 5));
}

}  // namespace model_3ds_test
}  // namespace vq
