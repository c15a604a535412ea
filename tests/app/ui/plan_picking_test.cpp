/*
 * Checks which element of the plan lies under a screen point: cabinets, appliances, decor, walls,
 * openings and obstacles. The tests build footprints or a room by hand and pass them to the pick
 * functions with a transform that maps 1 mm to 1 point, so coordinates can be read directly as
 * millimetres. Where footprints overlap, the expected result fixes which one takes precedence.
 * Point-in-quad is tested first, on its own, including quads without area.
 */
#include "app/ui/plan_picking.h"

#include <gtest/gtest.h>

#include "model/project.h"
#include "room/room_model.h"

namespace plan_picking_test {

using vq::PlanPoint;

// 1 point per mm from the origin: screen and plan coincide.
const vq::PlanTransform identity{{0, 0}, 1.0f, {0, 0}};

// Takes plan coordinates as doubles and narrows them to the floats of a screen point; this works
// only because the transform above changes nothing.
ImVec2 at(double x, double z) { return {static_cast<float>(x), static_cast<float>(z)}; }

// The same square is given with its corners in both turning directions, since a test that expects
// one sign for "inside" would reject the other.
TEST(PointInQuad, EdgesCountAsInsideWhicheverWayTheCornersTurn) {
    const vq::Quad square{PlanPoint{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const vq::Quad reversed{PlanPoint{0, 10}, {10, 10}, {10, 0}, {0, 0}};
    for (const vq::Quad& q : {square, reversed}) {
        EXPECT_TRUE(vq::point_in_quad({5, 5}, q));
        EXPECT_TRUE(vq::point_in_quad({10, 3}, q));
        EXPECT_TRUE(vq::point_in_quad({0, 0}, q));
        EXPECT_FALSE(vq::point_in_quad({10.01, 3}, q));
    }
    // A footprint of no size, or of no depth, holds no point away from it.
    const vq::Quad point = vq::footprint_corners(0, 0, 100, 250, 0);
    EXPECT_TRUE(vq::point_in_quad({100, 250}, point));
    EXPECT_FALSE(vq::point_in_quad({990, 3}, point));
    const vq::Quad flat = vq::footprint_corners(400, 0, 100, 250, 30);
    EXPECT_TRUE(vq::point_in_quad(flat[1], flat));
    EXPECT_FALSE(vq::point_in_quad({flat[1].x + (flat[1].x - flat[0].x), flat[1].z + (flat[1].z - flat[0].z)}, flat))
        << "a point further along its line";
    // A turn of 90 degrees carries the width towards negative z: the second corner goes from (100,
    // 200) to (100, 200 - 600) = (100, -400). The tolerance covers the rounding of sine and
    // cosine.
    const vq::Quad turned = vq::footprint_corners(600, 580, 100, 200, 90);
    EXPECT_NEAR(turned[1].x, 100, 1e-9);
    EXPECT_NEAR(turned[1].z, -400, 1e-9);
}

TEST(Picking, CabinetsAppliancesAndDecorInTheirOrder) {
    // Cabinet 1 spans x from 0 to 600 and cabinet 2 from 300 to 900, so x = 400 is in both, 100 in
    // the first alone and 1000 in neither.
    const std::vector<vq::CabinetFootprint> cabinets{{1, vq::footprint_corners(600, 600, 0, 0, 0)},
                                                     {2, vq::footprint_corners(600, 600, 300, 0, 0)}};
    EXPECT_EQ(vq::pick_cabinet(identity, cabinets, at(400, 100)), 2u);  // the later one wins
    EXPECT_EQ(vq::pick_cabinet(identity, cabinets, at(100, 100)), 1u);
    EXPECT_EQ(vq::pick_cabinet(identity, cabinets, at(1000, 100)), std::nullopt);

    std::vector<vq::Appliance> appliances(2);
    appliances[0].id = 5;
    appliances[0].kind = vq::ApplianceKind::Hob;
    appliances[0].width = appliances[0].depth = 500;
    appliances[1].id = 6;
    appliances[1].kind = vq::ApplianceKind::Fridge;
    appliances[1].width = appliances[1].depth = 600;
    appliances[1].position = {2000, 0, 0};
    // The class filters before the position counts: the hob lies under this point, but it is not a
    // standing appliance, so nothing is found.
    EXPECT_EQ(vq::pick_appliance(identity, appliances, at(100, 100), vq::ApplianceClass::Standing), std::nullopt);
    EXPECT_EQ(vq::pick_appliance(identity, appliances, at(100, 100), vq::ApplianceClass::HobHoodSink), 5u);
    EXPECT_EQ(vq::pick_appliance(identity, appliances, at(2100, 100), vq::ApplianceClass::Standing), 6u);

    // The flag marks decor that cabinets cover. The rug spans -500 to 1500 on both axes and
    // reaches under both cabinets; the vase, 150 to 250, stays pickable on top of one.
    const std::vector<vq::DecorFootprint> decor{{vq::footprint_corners(2000, 2000, -500, -500, 0), 8, true},
                                                {vq::footprint_corners(100, 100, 150, 150, 0), 9, false}};
    EXPECT_EQ(vq::pick_decor_object(identity, decor, cabinets, at(200, 200)), 9u);  // a vase on a cabinet
    EXPECT_EQ(vq::pick_decor_object(identity, decor, cabinets, at(500, 500)), std::nullopt);  // the rug under it
    EXPECT_EQ(vq::pick_decor_object(identity, decor, cabinets, at(1200, 1200)), 8u);  // where it sticks out
}

TEST(Picking, WallsOpeningsAndObstacles) {
    // Wall 0 runs along z = 0 with the room on the positive side, and wall 1 along x = 3600.
    // Clearing the template's openings leaves the door added below as the sole one.
    vq::Room room = vq::room_from_template(vq::RoomTemplate::Kitchen);  // 3600 × 3000
    room.openings.clear();
    room.wall_thickness = 0;
    // A wall 0 thick is a band 10 mm behind its line, plus the tolerance.
    EXPECT_EQ(vq::pick_wall(identity, room, 8, at(1800, -17)), 0u);
    // With the tolerance of 8 the band reaches from z = -18 to z = 8, and its limit counts as
    // inside.
    EXPECT_EQ(vq::pick_wall(identity, room, 8, at(1800, -19)), std::nullopt);
    EXPECT_EQ(vq::pick_wall(identity, room, 8, at(1800, 8)), 0u);
    EXPECT_EQ(vq::pick_wall(identity, room, 8, at(1800, 9)), std::nullopt);
    // The tolerance widens the band across the wall but does not lengthen it, so 1 mm past the
    // corner is already off wall 0.
    EXPECT_EQ(vq::pick_wall(identity, room, 8, at(3601, -3)), std::nullopt);  // past the end
    EXPECT_EQ(vq::pick_wall(identity, room, 8, at(3605, 1500)), 1u);

    // The door takes x from 1000 to 1800 on wall 0 and the socket 1100 to 1180 within it, so a
    // point on the socket tests which of the two wins.
    vq::Opening door;
    door.wall = 0;
    door.offset = 1000;
    door.width = 800;
    room.openings.push_back(door);
    vq::Obstacle socket;
    socket.kind = vq::ObstacleKind::Socket;
    socket.wall = 0;
    socket.offset = 1100;
    socket.width = 80;
    socket.depth = 2;  // picked as if 5 deep
    room.obstacles.push_back(socket);
    const vq::PlanSelection obstacle{vq::PlanSelection::Obstacle, 0};
    const vq::PlanSelection opening{vq::PlanSelection::Opening, 0};
    EXPECT_EQ(vq::pick_obstacle_or_opening(identity, room, 8, at(1140, 3)), obstacle);  // over the door too
    // At z = 11 the point is beyond the 5 mm picked depth, and beyond the 8 mm tolerance from the
    // wall line too; closeness to the socket's centre is what still selects it.
    EXPECT_EQ(vq::pick_obstacle_or_opening(identity, room, 8, at(1140, 11)), obstacle);  // near its centre
    EXPECT_EQ(vq::pick_obstacle_or_opening(identity, room, 8, at(1500, -5)), opening);
    // Unlike a wall, an opening is widened along the wall as well: its end at 1800 accepts 1807
    // but not 1809. A miss is a selection of kind None, not an empty optional.
    EXPECT_EQ(vq::pick_obstacle_or_opening(identity, room, 8, at(1807, -5)), opening);  // within the tolerance
    EXPECT_EQ(vq::pick_obstacle_or_opening(identity, room, 8, at(1809, -5)).kind, vq::PlanSelection::None);
}

}  // namespace plan_picking_test
