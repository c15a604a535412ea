#pragma once
// The front, top and left views of the central area: a tool strip, then the
// scene as a flat fitted plan on which the user pans, zooms, selects and
// moves cabinets and free panels, with dimension lines drawn over it.

#include <cstdint>

namespace vq {

struct App;
enum class CentralTab : std::uint8_t;

// One frame of the view of that tab (front, top or left; any other tab draws
// the left view), in the current window's remaining area.
void draw_view2d(App& app, CentralTab tab);

}  // namespace vq
