#pragma once
// The camera of a still image of the project: a named side to look from,
// framed on the parts of chosen items or on the whole scene, whatever the
// 3-D view shows at that moment.

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

#include "render/camera/orbit_camera.h"
#include "render/math/vec.h"

namespace vq {

struct App;

// Where an image is looked at from; any value from 7 up is `Current`, the
// 3-D view's own camera.
enum class ImageView : std::uint8_t { Front = 0, Back = 1, Left = 2, Right = 3, Top = 4, Bottom = 5, Iso = 6, Current = 7 };

// The camera a named view starts from before framing: target (0, 500, 0),
// 4 000 mm away, the view's yaw and pitch, a 37.85° field of view, in
// perspective. `Current` starts as `Iso`.
OrbitCamera image_view_camera(ImageView view);

// The world points an image must show, from a scene built afresh with every
// part shown (fronts, backs, room, appliances, decor), whatever the menus
// hide. With ids: the eight corners of every part of each item, in the
// order given; an item with no part fails with "Meuble {id} introuvable.".
// Without ids: every part but the ceiling pieces and the walls, then the
// box of every decor object; the scene's bounds when nothing was found.
std::expected<std::vector<Vec3f>, std::string> framing_points(const App& app, std::span<const std::uint32_t> ids);

// The corners of every part of the project but the ceiling pieces and the
// walls (room floor and other pieces included), from the same scene; empty
// when the project has no such part.
std::vector<Vec3f> part_corners(const App& app);

// The named view's camera framed on `framing_points` for an image of that
// width-to-height ratio. `Current` takes the 3-D view's camera once it has
// been shown: unchanged without ids, framed on them with ids.
std::expected<OrbitCamera, std::string> view_camera_for_image(const App& app, ImageView view,
                                                              std::span<const std::uint32_t> ids, float aspect);

}  // namespace vq
