#pragma once
// The scene every view draws: the project's parts, fittings, room pieces and
// appliances as solids placed in the room, and the decor models placed on top.
// A scene is a value built in one call and read by its consumers; it owns all
// its data except the decor meshes, which it shares with the project.
//
// Lengths are millimetres in single precision, in the project's axes (X width,
// Y height, Z depth, Y up); colours run from 0 to 1.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "model/decor.h"
#include "render/math/mat4.h"
#include "render/math/vec.h"

namespace vq {

// The procedural surfaces the renderers draw, by their numeric code.
enum class SurfacePattern : std::uint8_t {
    Laminate = 0,  // plain, or wood grain when the pattern scale is positive
    Speckled = 1,
    Mdf = 2,
    Osb = 3,
    Plywood = 4,
    SolidWood = 5,
    Glass = 6,
    Metal = 7,
    Tiles = 8,  // 300 mm squares with joints
    Parquet = 9,
    Stone = 10,
    Cork = 11,
    Textile = 12,
};

inline float pattern_code(SurfacePattern pattern) { return static_cast<float>(pattern); }

// How a caller wants the scene built.
struct SceneOptions {
    std::unordered_set<std::string> hidden;    // parts, fronts (with their handles) and rails left out
    std::unordered_set<std::string> selected;  // names marked selected
    float explode = 0;                         // exploded-view factor; 0 assembled
    float front_opacity = 1;                   // alpha of doors and drawer fronts and of handles
    bool show_fronts = true;
    bool show_backs = true;
    bool show_room = true;
    bool show_appliances = true;
    bool show_decor = true;
};

// The options of a document's 3-D image: every part and appliance, nothing
// hidden, but neither the room, whose walls all drawn would close the
// cabinets in, nor the decor.
inline SceneOptions document_image_options() {
    SceneOptions options;
    options.show_room = false;
    options.show_decor = false;
    return options;
}

inline constexpr std::uint32_t room_item_id = 0xFFFFFFFF;
inline constexpr std::uint16_t no_room_role = 0xFFFF;
inline constexpr std::uint8_t not_a_part_kind = 16;

// One drawable solid: a box, a box whose far face is shifted (slant), or an
// outline with holes extruded through the thickness.
struct SceneItem {
    Mat4 placement;  // of the group holding the item (the cabinet's placement)
    Mat4 local;      // columns: local x, y, z (thickness) axes and origin corner
    Vec3f size;      // along local x (length), y (width), z (thickness)
    Vec2f slant;     // shift of the far face in x and y per mm of thickness
    std::optional<std::vector<Vec2f>> outline;  // in the local x-y plane, within 0..size
    std::vector<std::vector<Vec2f>> holes;      // through the whole thickness
    std::array<float, 4> color{};     // RGB and alpha
    std::array<float, 4> material{};  // pattern code, gloss, seed 0..1, 1 when the grain runs along y
    std::array<float, 4> accent{};    // accent RGB, signed pattern scale (negative: plain)
    std::array<std::array<float, 4>, 4> edges{};  // +x end, −x end, −y side, +y side: band RGB, 1 when banded
    float texture_slot = 0;  // 1-based position among the textured materials; 0 none
    std::string name;        // part id, carrying front's id, rail name or room piece name
    std::uint32_t item_id = 0;  // the built item's number; appliances 3000000 + id; room pieces 0xFFFFFFFF
    std::uint8_t part_kind = not_a_part_kind;  // the part's role; 16 for anything that is not a part
    bool selected = false;
    bool fitting = false;  // handles and rails: left out of the plans
    std::uint16_t room_role = no_room_role;  // 0 floor, 1 ceiling, 2 wall, 3 other; 0xFFFF cabinet items
    std::uint16_t wall_index = 0;            // wall pieces only
};

// A plain box has no outline, no holes and a zero slant (a slant that is not
// a number counts as non-zero).
bool is_plain_box(const SceneItem& item);

// What picking needs of a decor mesh: the size of its box in its own axes
// (every side at least 1) and its whole triangles over all parts.
struct DecorMeshSummary {
    Vec3f extent{1, 1, 1};
    std::size_t triangles = 0;
};
DecorMeshSummary summarise_decor_mesh(const DecorMesh& mesh);

// One decor model placed in the scene.
struct DecorInstance {
    Mat4 transform;  // uniform scale, turn about Y, move to the object's position
    std::shared_ptr<const DecorMesh> mesh;
    std::uint32_t decor_id = 0;
    // Worked out once when the scene is built, so that hovering a model of
    // many vertices does not walk them every frame; picking works it out
    // itself when it is absent.
    std::optional<DecorMeshSummary> summary = std::nullopt;
};

struct SceneMeshes {
    std::vector<SceneItem> items;
    std::vector<DecorInstance> decor;
    Vec3f bounds_min{0, 0, 0};
    Vec3f bounds_max{1000, 1000, 1000};
};

// Colour, surface pattern and gloss of a solid.
struct Appearance {
    std::array<float, 3> rgb{};
    float pattern = 0;
    float gloss = 0;
};

// The shape from which fittings and appliance pieces are made.
struct Solid {
    Mat4 transform;  // columns: 2-D x axis, 2-D y axis, extrusion axis, origin
    std::optional<std::vector<Vec2f>> outline;  // box starting at (0, 0); none for a box
    std::vector<std::vector<Vec2f>> holes;
    Vec2f extent;     // width and height of the outline's box, or of the box
    float depth = 0;  // along the extrusion axis
    std::array<float, 3> rgb{};
    float pattern = 0;
    float gloss = 0;
};

// Extrudes the outline along `axis` (0 X with 2-D x along Y and y along Z; 1 Y
// with 2-D x along Z and y along X; 2 Z with 2-D x along X and y along Y) from
// `origin`; the outline and holes are moved so that the outline's box starts
// at (0, 0), and the origin moves with them.
Solid extrude_outline(Vec3f origin, int axis, std::vector<Vec2f> outline, std::vector<std::vector<Vec2f>> holes,
                      float depth, const Appearance& appearance);

// The box between two corners given in any order on each axis.
Solid box_solid(Vec3f p, Vec3f q, const Appearance& appearance);

// The part of a solid's item that follows from the solid: local matrix, size
// (at least 0.3 mm on each axis), outline and holes, colour with `alpha`,
// material (pattern, gloss, seed, 0) and accent; the producer sets the rest.
SceneItem solid_to_item(Solid&& solid, const Mat4& placement, float alpha, float seed,
                        const std::array<float, 4>& accent);

// The seed that varies a pattern from one named item to the next:
// h = 7, h = h · 31 + byte (wrapping 32-bit), then (h mod 997) / 997.
float name_seed(std::string_view name);

// The eight corners of the item's (slanted) box in world coordinates, bit 0 of
// the index selecting +x, bit 1 +y and bit 2 +z.
std::array<Vec3f, 8> item_box_corners(const SceneItem& item);

}  // namespace vq
