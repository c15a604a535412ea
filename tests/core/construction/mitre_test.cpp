#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "construction/build_cabinet.h"
#include "construction/fittings.h"
#include "model/default_catalogue.h"

#include "construction_test_support.h"

namespace vq {
namespace mitre_test {

using construction_test_support::no_mounting;

// 600 × 720 on 100, 560 deep, mitred corners, no back, no other hardware.
CabinetBuild mitred(double thickness, MitreJoint joint, double depth = 560) {
    MaterialLibrary lib;
    PanelMaterial body;
    body.name = "Corps";
    body.thickness = thickness;
    lib.panels = {body};
    lib.hardware = default_hardware_library();
    Cabinet c;
    c.id = 3;
    c.width = 600;
    c.height = 720;
    c.depth = depth;
    c.plinth_elevation = 100;
    c.priority = CarcassPriority::Mitre;
    c.back.value = BackStyle::None{};
    c.materials.body = "Corps";
    c.fittings.fastener.reset();
    c.fittings.mounting = no_mounting();
    c.fittings.mitre_joint = joint;
    c.root.content = Leaf{};
    return build_cabinet(c, lib, BuildSettings{});
}

std::vector<AngledMachining> angled(const BuiltPart& p) {
    std::vector<AngledMachining> out;
    for (const Machining& m : p.machining) {
        if (const auto* a = std::get_if<AngledMachining>(&m)) out.push_back(*a);
    }
    return out;
}

TEST(MitreJoints, BiscuitSizeFollowsThePanel) {
    // Each of the four 560 mm joints: k = ceil(440 / 150) = 3, points at 60 + i × 440 / 3: four biscuits.
    // Slot depth (t/2 − 2 cos 45°) / cos 45° − 0.5 in half millimetres, at most 12.5.
    struct Case {
        double thickness;
        std::string biscuit;
        double depth;
    };
    for (const Case& k : {Case{19, "Lamelle d'assemblage n° 10", 10.5}, Case{22, "Lamelle d'assemblage n° 20", 12.5},
                          Case{16, "Lamelle d'assemblage n° 0", 8.5}}) {
        const CabinetBuild b = mitred(k.thickness, MitreJoint::Biscuits);
        EXPECT_EQ(b.hardware, (std::vector<HardwareLine>{{k.biscuit, 16}})) << k.thickness;
        const std::vector<AngledMachining> slots = angled(b.parts[0]);  // the left side: 4 points × 2 joints
        ASSERT_EQ(slots.size(), 8u) << k.thickness;
        EXPECT_EQ(slots[0].depth, k.depth) << k.thickness;
        EXPECT_EQ(slots[0].angle, 45) << k.thickness;
        EXPECT_TRUE(slots[0].inclined);
        EXPECT_EQ(slots[0].cutter_diameter, 60);
        EXPECT_EQ(slots[0].label, k.biscuit);
        // Every slot is inclined: one warning counting the 32 slots.
        ASSERT_EQ(b.warnings.size(), 1u) << k.thickness;
        EXPECT_EQ(b.warnings[0].rule, "usinage_incline");
        EXPECT_EQ(b.warnings[0].message,
                  "32 usinage(s) d'assemblage incliné(s) à plus de 30° de l'axe des broches : à "
                  "faire à la main au gabarit (repérés sur les fiches d'atelier).");
    }
}

TEST(MitreJoints, DowelsConnectorsAndGlue) {
    // Dowels in a 19 mm mitre: (9.5 − 4 cos 45°) / cos 45° − 0.5 ≈ 8.9, so 8.5 deep.
    const CabinetBuild dowels = mitred(19, MitreJoint::Dowels);
    EXPECT_EQ(dowels.hardware, (std::vector<HardwareLine>{{"Tourillon d'onglet Ø8×30", 16}}));
    EXPECT_EQ(angled(dowels.parts[0])[0].depth, 8.5);
    // Connector pockets min(16 − 4, 12) deep; 4.5 mm panels take none, the line still counts.
    const CabinetBuild connectors = mitred(16, MitreJoint::Connector);
    const auto& holes = connectors.parts[0].machining;
    ASSERT_EQ(holes.size(), 8u);
    EXPECT_EQ(std::get<Drilling>(holes[0]).depth, 12);
    EXPECT_EQ(std::get<Drilling>(holes[0]).diameter, 20);
    const CabinetBuild thin = mitred(4.5, MitreJoint::Connector);
    EXPECT_TRUE(thin.parts[0].machining.empty());
    EXPECT_EQ(thin.hardware, (std::vector<HardwareLine>{{"Ferrure d'assemblage d'angle à encastrer", 16}}));
    EXPECT_TRUE(mitred(19, MitreJoint::Glued).hardware.empty());
}

TEST(MitreJoints, JoiningPointsAlongTheDepth) {
    // Up to 120 mm one point in the middle; beyond, 60 mm from each end and at most 150 mm apart.
    struct Case {
        double depth;
        std::vector<double> points;
    };
    for (const Case& k : {Case{100, {50}}, Case{120, {60}}, Case{200, {60, 140}}, Case{270, {60, 210}},
                          Case{271, {60, 135.5, 211}}}) {
        const CabinetBuild b = mitred(19, MitreJoint::Dowels, k.depth);
        // The left side's joint with the bottom comes first; its width runs along the depth.
        std::vector<double> points;
        for (const AngledMachining& m : angled(b.parts[0])) points.push_back(m.v);
        points.resize(std::min(points.size(), k.points.size()));
        EXPECT_EQ(points, k.points) << k.depth;
        const auto per_joint = static_cast<std::uint32_t>(k.points.size());
        EXPECT_EQ(b.hardware, (std::vector<HardwareLine>{{"Tourillon d'onglet Ø8×30", 4 * per_joint}})) << k.depth;
    }
}

TEST(MitreJoints, SquareDirectionMakesAPlainDrilling) {
    BuiltPart p;
    p.length = 500;
    p.width = 300;
    p.thickness = 19;
    p.length_axis = {1, 0, 0};
    p.width_axis = {0, 1, 0};
    // Along +u from the end at u = 0: an edge drilling at face 2, 15 deep.
    EXPECT_EQ(add_joint_machining(p, true, {0, 100, 9.5}, {1, 0, 0}, 8, {}, 15, "T"), 15);
    EXPECT_EQ(std::get<Drilling>(p.machining[0]), (Drilling{"T", 0, 100, 9.5, 8, 15, 2}));
    // The same as a slot: an angled machining at 0°, not inclined.
    EXPECT_EQ(add_joint_machining(p, false, {0, 100, 9.5}, {1, 0, 0}, 4, JointTool{true, {0, 1, 0}}, 12.5, ""), 12.5);
    const auto& slot = std::get<AngledMachining>(p.machining[1]);
    EXPECT_EQ(slot.angle, 0);
    EXPECT_FALSE(slot.inclined);
    // Where the tool does not fit nothing is added.
    EXPECT_EQ(add_joint_machining(p, true, {0, 2, 9.5}, {1, 0, 0}, 8, {}, 15, "T"), 0);
    EXPECT_EQ(p.machining.size(), 2u);
}

}  // namespace mitre_test
}  // namespace vq
