#include "room/decor_snapping.h"

#include <gtest/gtest.h>

#include "finishing/overlap.h"
#include "room/decor_mesh.h"
#include "room/decor_objects.h"
#include "room/plan_quad.h"

namespace vq {
namespace decor_snapping_test {

// A 4 × 3 m room; a base cabinet 600 × 560 × 870 at x 1000–1600, z 0–560; a
// 170 × 300 × 170 vase model and one vase object (id 1).
Project kitchen() {
    Project project;
    project.room = Room{};
    project.room->width = 4000;
    project.room->depth = 3000;
    project.room->height = 2500;
    Cabinet base;
    base.id = 1;
    base.width = 600;
    base.height = 870;
    base.depth = 560;
    base.placement.position = {1000, 0, 0};
    project.cabinets.push_back(base);
    const std::uint32_t vase = add_decor_model(project, "Vase", "vase",
                                               box_mesh("Vase", {}, DecorSurface::Glossy, {0, 0, 0}, {170, 300, 170}));
    place_decor_model(project, vase, {3000, 0, 1500});
    return project;
}

PlanQuad vase_at(const V3& p) { return footprint_quad(p.x, p.z, 170, 170, 0); }

TEST(SnapDecorObject, UnknownObjectAndSnapOff) {
    const Project project = kitchen();
    EXPECT_FALSE(snap_decor_object(project, 2, 0, 0, true).has_value());
    // Snap off: exactly where asked, even inside the cabinet.
    EXPECT_EQ(snap_decor_object(project, 1, 1100, 100, false), (V3{1100, 0, 100}));
}

TEST(SnapDecorObject, ItemsAtItsHeightBlock) {
    struct Case {
        const char* what;
        double vase_y;
        double x, z;
        V3 expected;
    };
    const Case cases[] = {
        // 20 mm beside the cabinet's right side, at its height: flush against it.
        {"beside the cabinet", 0, 1620, 300, {1600, 0, 300}},
        // On the worktop (bottom at the cabinet's top): the cabinet is no obstacle.
        {"standing on the cabinet", 870, 1200, 200, {1200, 870, 200}},
        // Above the cabinet altogether.
        {"high above", 1500, 1200, 200, {1200, 1500, 200}},
    };
    for (const Case& c : cases) {
        Project project = kitchen();
        project.decor[0].position.y = c.vase_y;
        const auto landed = snap_decor_object(project, 1, c.x, c.z, true);
        ASSERT_TRUE(landed.has_value()) << c.what;
        EXPECT_NEAR(landed->x, c.expected.x, 1e-6) << c.what;
        EXPECT_EQ(landed->y, c.expected.y) << c.what;
        EXPECT_NEAR(landed->z, c.expected.z, 1e-6) << c.what;
    }
}

TEST(SnapDecorObject, PushedOutOfWhatBlocksIt) {
    const PlanQuad cabinet = footprint_quad(1000, 0, 600, 560, 0);
    Project project = kitchen();
    const auto out = snap_decor_object(project, 1, 1500, 300, true);
    ASSERT_TRUE(out.has_value());
    EXPECT_FALSE(footprints_overlap(vase_at(*out), cabinet, 0.5));

    // A hob or a sink sits in the worktop and never blocks; a fridge does.
    project.cabinets.clear();
    for (const auto kind : {ApplianceKind::Hob, ApplianceKind::Sink, ApplianceKind::Fridge}) {
        Appliance appliance;
        appliance.kind = kind;
        appliance.width = 600;
        appliance.depth = 560;
        appliance.height = 850;
        appliance.position = {1000, 0, 0};
        project.appliances = {appliance};
        const auto landed = snap_decor_object(project, 1, 1500, 300, true);
        ASSERT_TRUE(landed.has_value());
        EXPECT_EQ(footprints_overlap(vase_at(*landed), cabinet, 0.5), kind != ApplianceKind::Fridge)
            << static_cast<int>(kind);
    }
}

TEST(SnapDecorObject, OtherDecorAndRoomObstacles) {
    Project project = kitchen();
    project.cabinets.clear();
    // A second object whose model is missing: a 100 mm cube at x 2000–2100, z 1000–1100.
    project.decor.push_back(DecorObject{2, 99, "Sans modèle", {2000, 0, 1000}, 0, 1, false});
    const auto pushed = snap_decor_object(project, 1, 1950, 1000, true);
    ASSERT_TRUE(pushed.has_value());
    EXPECT_FALSE(footprints_overlap(vase_at(*pushed), footprint_quad(2000, 1000, 100, 100, 0), 0.5));
    project.decor[1].hidden = true;
    EXPECT_EQ(snap_decor_object(project, 1, 1950, 1000, true), (V3{1950, 0, 1000}));

    // Dragging the model-less object: it is 100 mm wide, so 20 mm short of the vase it snaps flush.
    project.decor[1].hidden = false;
    project.decor[0].position = {1000, 0, 1000};  // vase at x 1000–1170
    const auto flush = snap_decor_object(project, 2, 1190, 1000, true);
    ASSERT_TRUE(flush.has_value());
    EXPECT_NEAR(flush->x, 1170, 1e-6);

    // A pillar against the back wall blocks; a socket in the same place does not.
    for (const auto kind : {ObstacleKind::Pillar, ObstacleKind::Socket}) {
        project.room->obstacles = {Obstacle{kind, 0, 2000, 300, 300, 2500, 0}};
        const auto landed = snap_decor_object(project, 1, 2100, 100, true);
        ASSERT_TRUE(landed.has_value());
        EXPECT_EQ(footprints_overlap(vase_at(*landed), footprint_quad(2000, 0, 300, 300, 0), 0.5),
                  kind == ObstacleKind::Socket);
    }
}

}  // namespace decor_snapping_test
}  // namespace vq
