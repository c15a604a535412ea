#pragma once
// What the live 3-D view hands to the GPU each frame: the scene's plain boxes
// as instances of one unit cube, the other shapes as triangles, the decor
// models as one instance per part of their shared mesh, the floor grid and
// the part outlines as coloured segments, and the camera's matrix. The
// records' layouts are those of the scene shader's inputs: every field is
// 32-bit floats, little-endian, without padding.
//
// Everything here is built anew from the cached scene on every frame; the
// packet is never changed once made.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/decor.h"
#include "model/room.h"
#include "render/camera/orbit_camera.h"
#include "render/scene/scene_meshes.h"

namespace vq {

using Float4 = std::array<float, 4>;
using Float3 = std::array<float, 3>;

// One part: the unit cube [0, 1]³ mapped onto the part's box by m0..m3
// (columns; the lengths of m0, m1, m2 are the part's length, width and
// thickness). flags: x selected, y hovered, z room or decor surface, w the
// atlas layer + 1 (0 none). matp: pattern, gloss, seed, grain along y. c2:
// accent colour, signed pattern scale. e0..e3: the edge bands (+x, −x, −y,
// +y), w > 0.5 when banded.
struct GpuInstance {
    std::array<Float4, 4> m{};
    Float4 color{};
    Float4 flags{};
    Float4 matp{};
    Float4 c2{};
    std::array<Float4, 4> e{};

    bool operator==(const GpuInstance&) const = default;
};
static_assert(sizeof(GpuInstance) == 192);

// One corner of a triangle of a shape that is not a plain box; position and
// normal in the world and in the part's own frame.
struct MeshVertex {
    Float3 pos{};
    Float3 normal{};
    Float4 color{};
    Float4 flags{};
    Float3 local{};
    Float3 lnormal{};
    Float4 matp{};
    Float4 c2{};
    std::array<Float4, 4> e{};

    bool operator==(const MeshVertex&) const = default;
};
static_assert(sizeof(MeshVertex) == 176);

// Vertices 2k and 2k + 1 end segment k.
struct LineVertex {
    Float3 pos{};
    Float4 color{};

    bool operator==(const LineVertex&) const = default;
};
static_assert(sizeof(LineVertex) == 28);

// One decor object: an instance per part of its mesh, in part order, and the
// mesh, kept alive for as long as the packet is.
struct DecorBatch {
    std::vector<GpuInstance> instances;
    std::shared_ptr<const DecorMesh> mesh;
};

struct ViewFramePacket {
    std::vector<GpuInstance> instances;    // opaque first, then transparent from far to near
    std::vector<LineVertex> lines;         // grid and axes, then outlines
    std::vector<MeshVertex> mesh_vertices;  // three per triangle, opaque first
    std::vector<DecorBatch> decor_batches;
    Mat4 view_proj;
    std::uint64_t opaque_instances = 0;
    std::uint64_t opaque_mesh_vertices = 0;
    Vec3f eye;
    bool show_edges = false;  // the box edges of every instance, room surfaces excepted
};

// Which walls the view draws: all, those not between the eye and the room,
// or none.
enum class WallDisplayMode : std::uint8_t { All = 0, CutAway = 1, None = 2 };

struct ViewFrameInputs {
    const SceneMeshes* scene = nullptr;
    const Room* room = nullptr;  // the project's room, when it has one
    OrbitCamera camera;
    float aspect = 16.0f / 9.0f;
    std::optional<std::size_t> hovered;  // index into the scene's items
    std::optional<std::uint32_t> selected_decor;
    WallDisplayMode walls = WallDisplayMode::All;
    bool show_grid = true;
    bool show_outlines = true;
};

// Whether a room piece is drawn: floors and other pieces always; ceiling
// pieces while the eye is below the room's height; walls by the display
// mode, in cut-away mode when the eye is on the room's side of the wall's
// line (on the line counts). Items that are not room pieces, and every item
// of a project without a room, are drawn.
bool room_item_shown(const SceneItem& item, const Room* room, WallDisplayMode walls, Vec3f eye);

// The instance of a plain box with those flags.
GpuInstance box_instance(const SceneItem& item, const Float4& flags);

// The floor grid every 500 mm over the scene's bounds widened by 1 m and
// aligned outward (metre lines stronger), then the X, Y and Z axes, 600 mm
// from the origin.
std::vector<LineVertex> grid_lines(Vec3f bounds_min, Vec3f bounds_max);

// The twelve edges of the item's (slanted) box when it has no outline, then
// the outline's loop and each hole's at both faces with their vertical
// edges (not slanted); orange when the item is selected.
void append_item_outline(std::vector<LineVertex>& lines, const SceneItem& item);

// The instances of one decor object, shaded by each part's surface.
DecorBatch decor_batch(const DecorInstance& decor, bool selected);

// The whole frame: the scene walked in order, transparent boxes sorted from
// far to near (stable), the grid when asked, the outlines of the shapes drawn
// as triangles when asked, the decor batches.
ViewFramePacket build_view_frame(const ViewFrameInputs& inputs);

// The background's vertical gradient, RGBA bytes.
struct BackgroundColours {
    std::array<std::uint8_t, 4> top{};
    std::array<std::uint8_t, 4> bottom{};

    bool operator==(const BackgroundColours&) const = default;
};
BackgroundColours view_background(bool dark);

}  // namespace vq
