#pragma once
// Rooms shared by the room tests: a plain rectangle, and random rooms for the
// property tests (rectangles, L shapes and rectangles with one bulging wall).

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "finishing/walls.h"
#include "model/room.h"
#include "room/room_arc.h"
#include "room/room_model.h"

namespace vq::room_fixtures {

inline Room plain_room(double width, double depth) {
    Room room;
    room.width = width;
    room.depth = depth;
    room.height = 2500;
    return room;
}

// Trial n makes a rectangle (n % 3 == 0), an L (1) or a rectangle with one
// wall bulging by up to half of `bulge_share` of its length (2); widths from
// 2000 to 2000 + `extra_width`, depths from 2000 to 2000 + `extra_depth`.
inline Room random_room(std::mt19937& random, int trial, double extra_width, double extra_depth, double bulge_share) {
    std::uniform_real_distribution<double> unit(0, 1);
    Room room = plain_room(2000 + extra_width * unit(random), 2000 + extra_depth * unit(random));
    if (trial % 3 == 1) {
        const double w = room.width, d = room.depth;
        const double cx = w * (0.3 + 0.4 * unit(random)), cz = d * (0.3 + 0.4 * unit(random));
        EXPECT_TRUE(set_room_outline(room, std::vector<PlanPoint>{{0, 0}, {w, 0}, {w, cz}, {cx, cz}, {cx, d}, {0, d}}));
    }
    if (trial % 3 == 2) {
        const auto wall = static_cast<std::uint16_t>(random() % 4);
        EXPECT_TRUE(set_wall_bulge(room, wall, (unit(random) - 0.5) * bulge_share * wall_length(room, wall)));
    }
    return room;
}

}  // namespace vq::room_fixtures
