/*
 * Turns built cabinets into a DXF drawing. Each part is cut into flat faces in its item's own
 * frame, the faces of one item are gathered in one block, and one insert per item then sets that
 * block in the room. Blocks and items are matched by index, so both lists must keep the same
 * order. The text from the writer is read back and checked before its bytes are handed out, and
 * saving starts from those checked bytes.
 */
#include "export/dxf/model3d.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "export/dxf/dxf_check.h"
#include "export/dxf/dxf_text.h"
#include "format/unicode.h"
#include "format/windows_1252.h"
#include "geom/poly.h"
#include "i18n/placeholders.h"
#include "project/project_writer.h"

namespace vq {

namespace model3d {

using Vec3 = DxfPoint3;

// Right-handed product: (1,0,0) with (0,1,0) gives (0,0,1). The order of the arguments decides
// which way a part's thickness grows.
Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// The part's frame: the point o + x·u + y·v + c·n.
struct PartFrame {
    Vec3 o;
    Vec3 u;
    Vec3 v;
    Vec3 n;
    Vec3 at(double x, double y, double c) const {
        return {o[0] + x * u[0] + y * v[0] + c * n[0], o[1] + x * u[1] + y * v[1] + c * n[1],
                o[2] + x * u[2] + y * v[2] + c * n[2]};
    }
};

// A room point in the Z-up drawing.
DxfPoint3 z_up(const Vec3& p) {
    // A quarter turn about X, not a mirror, so faces keep their winding: (1, 2, 3) becomes (1, −3,
    // 2).
    return {p[0], -p[2], p[1]};
}

}  // namespace model3d

std::vector<PartFace> part_faces(const BuiltPart& part) {
    namespace m3 = model3d;
    // The normal is derived from the two axes, not read from the part; thickness is measured along
    // it, starting from the plane through the origin.
    const m3::PartFrame frame{part.origin, part.length_axis, part.width_axis,
                              m3::cross(part.length_axis, part.width_axis)};
    std::vector<PartFace> faces;
    if (!part.outline) {
        const double L = part.length;
        const double W = part.width;
        const double T = part.thickness;
        // Each triple holds 0 or 1 factors for length, width and thickness. The first row is the
        // end at x = L: its edges run along +v and then +n, and v × n points along +u, out of the
        // part. Changing the order of a row's corners would turn that face inside out.
        static constexpr int corners[6][4][3] = {
            {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}, {{0, 0, 1}, {0, 1, 1}, {0, 1, 0}, {0, 0, 0}},
            {{0, 1, 1}, {1, 1, 1}, {1, 1, 0}, {0, 1, 0}}, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}},
            {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}, {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}},
        };
        faces.reserve(6);
        for (const auto& face : corners) {
            PartFace f;
            for (int k = 0; k < 4; ++k) f.points[k] = frame.at(face[k][0] * L, face[k][1] * W, face[k][2] * T);
            faces.push_back(f);
        }
        return faces;
    }
    std::vector<Point2> outline;
    outline.reserve(part.outline->size());
    for (const auto& [x, y] : *part.outline) outline.push_back({x, y});
    const double T = part.thickness;
    // The triangles hold indices into the outline, which is why they can be lifted to either cap
    // through the same lambda.
    const std::vector<Triangle> triangles = triangulate_polygon(outline);
    faces.reserve(2 * triangles.size() + outline.size());
    const auto point = [&](std::size_t i, double c) { return frame.at(outline[i].x, outline[i].y, c); };
    for (const Triangle& t : triangles) {
        // The far cap keeps the triangle's order and the near cap below swaps its last two
        // corners, so the two face opposite ways. The third point is repeated to fill the fourth
        // slot, and the count of 3 marks it as padding.
        faces.push_back({{point(t[0], T), point(t[1], T), point(t[2], T), point(t[2], T)}, 3});
        faces.push_back({{point(t[0], 0), point(t[2], 0), point(t[1], 0), point(t[1], 0)}, 3});
    }
    for (std::size_t i = 0; i < outline.size(); ++i) {
        // The modulo joins the last corner back to the first. Walls face outward when the outline
        // runs counter-clockwise in u and v.
        const std::size_t j = (i + 1) % outline.size();
        faces.push_back({{point(i, 0), point(j, 0), point(j, T), point(i, T)}, 4});
    }
    return faces;
}

std::vector<DxfBlock> model3d_blocks(std::string_view project_name, std::span<const CabinetBuild> items) {
    std::vector<DxfBlock> blocks;
    blocks.reserve(items.size());
    std::unordered_set<std::string> used;
    for (const CabinetBuild& item : items) {
        // Block names go into a symbol table: made safe first, so that two
        // names that only the safe form would merge stay apart.
        const std::string base =
            dxf_safe_name(fill_placeholders("{}.{}", {project_name, std::string_view(item.name)}));
        // A symbol table ignores letter case: "Bas" and "bas" would name one
        // block, and one of the two cabinets would be drawn as the other.
        std::string name = base;
        // Candidates are always built from the base, so suffixes never pile up within one search:
        // after "P.Bas", the name "P.bas" becomes "P.bas (2)". Each candidate is tested too, since
        // an earlier item may already bear that very name. The base is cut so that the whole stays
        // within 255 bytes: with a four-byte suffix, 251 of them remain.
        for (unsigned k = 2; used.contains(to_lower_case(name)); ++k) {
            const std::string suffix = " (" + std::to_string(k) + ")";
            name = base.substr(0, std::min(base.size(), 255 - suffix.size())) + suffix;
        }
        // The lower-case form is only the key, and the block keeps its own letter case. This must
        // come before the name is moved into the block.
        used.insert(to_lower_case(name));
        DxfBlock block{std::move(name), {}};
        for (const BuiltPart& part : item.parts) {
            for (const PartFace& face : part_faces(part)) {
                DxfEntity::Face3d entity{part.material, {}, std::nullopt};
                // For a triangle, k = 3 falls back to point 2, so the entity's last two corners
                // coincide.
                for (int k = 0; k < 4; ++k) entity.corners[k] = model3d::z_up(face.points[k < face.count ? k : face.count - 1]);
                block.entities.push_back({std::move(entity)});
            }
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

std::string export_model3d(std::string_view project_name, std::span<const CabinetBuild> items) {
    const std::vector<DxfBlock> blocks = model3d_blocks(project_name, items);
    std::vector<DxfEntity> inserts;
    inserts.reserve(items.size());
    // An item without parts still has its block, so index i is valid for both lists. The name is
    // taken from the block because it may carry a suffix. The angle about the room's Y axis passes
    // unchanged, as that axis becomes the drawing's Z.
    for (std::size_t i = 0; i < items.size(); ++i)
        inserts.push_back({DxfEntity::Insert{"0", blocks[i].name, model3d::z_up(items[i].position), items[i].rotation_y_deg}});
    return write_dxf(inserts, blocks);
}

CoreResult<std::string> checked_model3d_dxf(std::string_view project_name, std::span<const CabinetBuild> items) {
    std::string text = export_model3d(project_name, items);
    const std::vector<std::string> problems = check_dxf(text);
    if (!problems.empty())
        return std::unexpected(
            CoreError{CoreError::Invalid{check_refusal("DXF 3D refusé par le contrôle interne : {}", problems)}});
    // The writer's text is plain ASCII, the same bytes in Windows-1252.
    if (is_plain_ascii(text)) return text;
    return windows_1252_bytes(text);
}

CoreResult<void> write_model3d_dxf(const std::filesystem::path& path, std::string_view project_name,
                                   std::span<const CabinetBuild> items) {
    const CoreResult<std::string> bytes = checked_model3d_dxf(project_name, items);
    // Returning here, before the file is touched, leaves an earlier drawing at this path as it was
    // when the check refuses the new one.
    if (!bytes) return std::unexpected(bytes.error());
    auto saved = replace_file(*bytes, path);
    if (!saved) return std::unexpected(std::move(saved.error()));
    return {};
}

}  // namespace vq
