#pragma once
// The whole layout as a three-dimensional DXF drawing: one block of flat faces
// (3DFACE) per built item, one layer per panel material, and one INSERT per
// item placing its block at the item's position and rotation. The drawing is
// Z-up: a room point (x, y, z) is written (x, −z, y).

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "export/dxf/dxf_writer.h"
#include "model/cabinet_build.h"
#include "project/core_error.h"

namespace vq {

// A flat face of three or four points, in the item's own frame.
struct PartFace {
    std::array<DxfPoint3, 4> points{};
    std::uint8_t count = 4;

    bool operator==(const PartFace&) const = default;
};

// The faces of a part, each counter-clockwise seen from outside: a
// rectangular part's six sides (the ends at +u and −u, the sides at +v and
// −v, the faces at +n and −n); for a shaped part, two triangles per triangle
// of its outline (the far cap, then the near cap) and one quadrilateral per
// outline edge.
std::vector<PartFace> part_faces(const BuiltPart& part);

// The blocks of every item, in item order: safe names "<project>.<item>",
// made unique by " (2)", " (3)"… in the order of the items.
std::vector<DxfBlock> model3d_blocks(std::string_view project_name, std::span<const CabinetBuild> items);

// The document text. Never fails.
std::string export_model3d(std::string_view project_name, std::span<const CabinetBuild> items);

// The bytes of the drawing, in the code page its header declares, once the
// read-back check has found nothing in it; otherwise refused with the check's
// messages.
CoreResult<std::string> checked_model3d_dxf(std::string_view project_name, std::span<const CabinetBuild> items);

// The drawing written at `path` through a temporary file, in the code page
// its header declares, once the read-back check has found nothing in it;
// otherwise refused with the check's messages, and nothing written.
CoreResult<void> write_model3d_dxf(const std::filesystem::path& path, std::string_view project_name,
                                   std::span<const CabinetBuild> items);

}  // namespace vq
