/*
 * Writes the layout as a binary 3DS model: first the materials that parts use, then one or more
 * meshes per part, built from the same faces as the DXF drawing. There are no shared blocks here,
 * so each point is turned and moved to its final place before it is written. All output goes
 * through one chunk writer, whose open and close calls must pair up, innermost first, because a
 * chunk's length is known only when it closes.
 */
#include "export/dxf/model_3ds.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "export/dxf/model3d.h"
#include "format/unicode.h"
#include "i18n/placeholders.h"

namespace vq {

namespace model_3ds {

// Point counts and indices are stored in 16 bits. Triangles need no limit of their own: a face of
// four points gives two and a face of three gives one, so they are always fewer than the points.
constexpr std::size_t max_points = 65535;

// Little-endian numbers and nested chunks whose length is filled in when
// they close.
class ChunkWriter {
public:
    void u8(std::uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
    void u16(std::uint16_t value) {
        u8(static_cast<std::uint8_t>(value & 0xFF));
        u8(static_cast<std::uint8_t>(value >> 8));
    }
    void u32(std::uint32_t value) {
        u16(static_cast<std::uint16_t>(value & 0xFFFF));
        u16(static_cast<std::uint16_t>(value >> 16));
    }
    void f32(float value) { u32(std::bit_cast<std::uint32_t>(value)); }
    void name(std::string_view text) { bytes_ += ascii_c_name(text); }

    void open(std::uint16_t id) {
        // Remembers where the chunk begins; the zero length written below holds the place until
        // close.
        starts_.push_back(bytes_.size());
        u16(id);
        u32(0);
    }
    void close() {
        const std::size_t start = starts_.back();
        starts_.pop_back();
        // The length covers the six-byte header and all nested chunks. A chunk holding one u32 has
        // 2 + 4 + 4 = 10 bytes. The patch starts two bytes in, just past the id. There must be an
        // open chunk, as the stack is read without a test.
        const auto length = static_cast<std::uint32_t>(bytes_.size() - start);
        for (int i = 0; i < 4; ++i) bytes_[start + 2 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    }

    // Moves the buffer out, so it comes last, after every chunk has been closed.
    std::string take() { return std::move(bytes_); }

private:
    std::string bytes_;
    std::vector<std::size_t> starts_;
};

std::uint8_t colour_byte(double c) {
    const double value = std::round(c * 255);
    // Written as a negated test so that NaN also gives 0, before the cast could meet it. 0.8 gives
    // 204, and values above 1 stop at 255.
    if (!(value > 0)) return 0;
    return value >= 255 ? 255 : static_cast<std::uint8_t>(value);
}

void colour_chunk(ChunkWriter& out, std::uint16_t id, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    out.open(id);
    out.open(0x0011);
    out.u8(r);
    out.u8(g);
    out.u8(b);
    out.close();
    out.close();
}

void material_entry(ChunkWriter& out, const std::string& name, std::span<const PanelMaterial> materials) {
    // Light grey stays when no listed material bears this name; with duplicates, the first one
    // wins.
    double r = 0.8, g = 0.8, b = 0.8;
    for (const PanelMaterial& material : materials) {
        if (material.name == name) {
            r = material.color.r;
            g = material.color.g;
            b = material.color.b;
            break;
        }
    }
    out.open(0xAFFF);
    out.open(0xA000);
    out.name(name);
    out.close();
    colour_chunk(out, 0xA010, colour_byte(r * 0.5), colour_byte(g * 0.5), colour_byte(b * 0.5));
    colour_chunk(out, 0xA020, colour_byte(r), colour_byte(g), colour_byte(b));
    colour_chunk(out, 0xA030, 77, 77, 77);
    out.close();
}

struct Placement {
    double cos_a = 1;
    double sin_a = 0;
    std::array<double, 3> position{};

    // Turns the point about the vertical axis, moves it, then swaps to Z-up, matching what the DXF
    // insert does. At 90 degrees with no offset, (1, 0, 0) lands at (0, 1, 0), up to rounding. The
    // sums stay in double and are narrowed only at the end.
    std::array<float, 3> operator()(const DxfPoint3& p) const {
        const double x = p[0] * cos_a + p[2] * sin_a + position[0];
        const double y = -(p[2] * cos_a - p[0] * sin_a + position[2]);
        const double z = p[1] + position[1];
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
};

void named_object(ChunkWriter& out, const std::string& name, std::span<const PartFace> faces,
                  const Placement& place, const std::string& material) {
    out.open(0x4000);
    out.name(name);
    out.open(0x4100);
    // Both counts are written ahead of their data, so they are gathered first. Faces share no
    // points: a box has 24 points and 12 triangles.
    std::size_t points = 0;
    std::size_t triangles = 0;
    for (const PartFace& face : faces) {
        points += face.count;
        triangles += face.count == 4 ? 2 : 1;
    }
    out.open(0x4110);
    out.u16(static_cast<std::uint16_t>(points));
    for (const PartFace& face : faces)
        for (std::size_t k = 0; k < face.count; ++k)
            for (float c : place(face.points[k])) out.f32(c);
    out.close();
    out.open(0x4120);
    out.u16(static_cast<std::uint16_t>(triangles));
    std::uint16_t t = 0;
    for (const PartFace& face : faces) {
        // Indices follow the order in which the points were written above. A quadrilateral is
        // split from its first corner: with t = 4 it gives (4, 5, 6) and (4, 6, 7), both keeping
        // the face's winding.
        for (std::uint16_t v : {t, static_cast<std::uint16_t>(t + 1), static_cast<std::uint16_t>(t + 2), std::uint16_t{7}})
            out.u16(v);
        if (face.count == 4)
            for (std::uint16_t v : {t, static_cast<std::uint16_t>(t + 2), static_cast<std::uint16_t>(t + 3), std::uint16_t{7}})
                out.u16(v);
        t = static_cast<std::uint16_t>(t + face.count);
    }
    // Opened while the triangle chunk is still open, so it nests inside it. It assigns the
    // material to every triangle of this mesh by index, and its name passes through the same
    // conversion as in the material's own entry, so the two agree.
    out.open(0x4130);
    out.name(material);
    out.u16(static_cast<std::uint16_t>(triangles));
    for (std::size_t i = 0; i < triangles; ++i) out.u16(static_cast<std::uint16_t>(i));
    out.close();
    out.close();
    out.close();
    out.close();
}

}  // namespace model_3ds

std::string ascii_c_name(std::string_view text) {
    std::string name;
    name.reserve(text.size() + 1);
    while (!text.empty()) {
        const CodePoint c = decode_utf8(text);
        text.remove_prefix(c.size);
        // One underscore per code point, not per byte: "Chêne" becomes "Ch_ne". Control characters
        // are replaced too, so no zero byte can end the name early.
        name.push_back(c.value >= 0x20 && c.value <= 0x7E ? static_cast<char>(c.value) : '_');
    }
    name.push_back('\0');
    return name;
}

std::string export_3ds(std::span<const PanelMaterial> materials, std::span<const CabinetBuild> items) {
    namespace m = model_3ds;
    // Distinct names in order of first use. Listed materials that no part uses are left out, and
    // used ones that are not listed still get an entry.
    std::vector<std::string> names;
    for (const CabinetBuild& item : items)
        for (const BuiltPart& part : item.parts)
            if (std::find(names.begin(), names.end(), part.material) == names.end()) names.push_back(part.material);

    m::ChunkWriter out;
    out.open(0x4D4D);
    out.open(0x0002);
    out.u32(3);
    out.close();
    out.open(0x3D3D);
    out.open(0x3D3E);
    out.u32(3);
    out.close();
    out.open(0x0100);
    out.f32(1.0f);
    out.close();
    for (const std::string& name : names) m::material_entry(out, name, materials);
    // Runs on across items, so the numbers alone keep object names apart: if the first item has
    // three parts, the second item's first part starts with "M2_4_".
    std::size_t p = 0;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const CabinetBuild& item = items[k];
        const double a = item.rotation_y_deg * std::numbers::pi / 180;
        const m::Placement place{std::cos(a), std::sin(a), item.position};
        for (const BuiltPart& part : item.parts) {
            ++p;
            const std::vector<PartFace> faces = part_faces(part);
            const std::string base =
                fill_placeholders("M{}_{}_{}", {std::to_string(k + 1), std::to_string(p), std::string_view(part.label)});
            std::size_t begin = 0;
            // Splits a part into meshes that fit the point limit, never cutting a face. 16384
            // quadrilaterals give one mesh of 16383 (65532 points) and a second, suffixed ".2",
            // with the last one. A face has at most four points, so each run takes at least one
            // and the loop ends. A part without faces writes nothing.
            for (unsigned run = 1; begin < faces.size(); ++run) {
                std::size_t end = begin;
                std::size_t points = 0;
                while (end < faces.size() && points + faces[end].count <= m::max_points) points += faces[end++].count;
                const std::string name = run == 1 ? base : fill_placeholders("{}.{}", {std::string_view(base), std::to_string(run)});
                m::named_object(out, name, std::span(faces).subspan(begin, end - begin), place, part.material);
                begin = end;
            }
        }
    }
    out.close();
    out.close();
    return out.take();
}

}  // namespace vq
