#pragma once
// The six faces of the unit cube [0, 1]³, in the one order in which boxes
// become faces everywhere: +x, −x, +y, −y, +z, −z. Each face's corners run
// counter-clockwise seen from outside, so (c0, c1, c2) and (c0, c2, c3) face
// along its normal.

#include <array>

namespace vq {

struct UnitBoxFace {
    std::array<float, 3> normal;
    std::array<std::array<float, 3>, 4> corners;
};

inline constexpr std::array<UnitBoxFace, 6> unit_box_faces{{
    {{1, 0, 0}, {{{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}}},
    {{-1, 0, 0}, {{{0, 0, 1}, {0, 1, 1}, {0, 1, 0}, {0, 0, 0}}}},
    {{0, 1, 0}, {{{0, 1, 1}, {1, 1, 1}, {1, 1, 0}, {0, 1, 0}}}},
    {{0, -1, 0}, {{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}}},
    {{0, 0, 1}, {{{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}}},
    {{0, 0, -1}, {{{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}}}},
}};

}  // namespace vq
