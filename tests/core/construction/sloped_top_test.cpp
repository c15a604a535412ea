#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "construction/build_cabinet.h"
#include "model/default_catalogue.h"

#include "construction_test_support.h"

namespace vq {
namespace sloped_top_test {

using construction_test_support::no_mounting;

constexpr const char* kCam = "Excentrique Ø15 + tige, perçage à 34 mm";
constexpr const char* kConnector = "Ferrure d'assemblage d'angle à encastrer";

// 600 × 820 on the floor, 560 deep, no front, no back; the roof falls to `low` on the left.
CabinetBuild sloped(SlopeJoint joint, CarcassPriority priority, double side_thickness, double low = 620) {
    MaterialLibrary lib;
    PanelMaterial body;
    body.name = "Corps";
    body.thickness = side_thickness;
    lib.panels = {body};
    lib.hardware = default_hardware_library();
    Cabinet c;
    c.id = 4;
    c.width = 600;
    c.height = 820;
    c.depth = 560;
    c.priority = priority;
    c.back.value = BackStyle::None{};
    c.materials.body = "Corps";
    c.roof.value = Roof::Slope{RoofLowSide::Left, low};
    c.fittings.slope_joint = joint;
    c.fittings.mounting = no_mounting();
    c.root.content = Leaf{};
    return build_cabinet(c, lib, BuildSettings{});
}

std::vector<Drilling> labelled(const BuiltPart& p, std::string_view label) {
    std::vector<Drilling> out;
    for (const Machining& m : p.machining) {
        if (const auto* d = std::get_if<Drilling>(&m); d && d->label == label) out.push_back(*d);
    }
    return out;
}

TEST(SlopedTopJoints, ConnectorsUnderTheRoof) {
    const CabinetBuild b = sloped(SlopeJoint::Connector, CarcassPriority::SidesOver, 19);
    for (const BilanFinding& f : b.warnings) ADD_FAILURE() << f.message;
    // Each side 560 deep: pockets at 80, 280 and 480 from its back edge, 25 mm under the top's underside at
    // the side's inner face: at x 19, 620 + 200 × 19 / 600 − 19 × √(1 + (200 / 600)²).
    const double underside = 620 + 200.0 * 19 / 600 - 19 * std::sqrt(1 + 1.0 / 9);
    const std::vector<Drilling> pockets = labelled(b.parts[0], kConnector);
    ASSERT_EQ(pockets.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(pockets[i].u, underside - 25, 1e-3);
        EXPECT_EQ(pockets[i].v, 80 + 200.0 * i);
        EXPECT_EQ(pockets[i].depth, 12);  // min(19 − 4, 12)
    }
    // Six pockets in the top (three at each side), six connectors; the bottom's joints take the cam lock.
    EXPECT_EQ(labelled(b.parts[3], kConnector).size(), 6u);
    EXPECT_EQ(b.hardware, (std::vector<HardwareLine>{{kCam, 6}, {kConnector, 6}}));
    // 15 mm sides: pockets 11 deep.
    const CabinetBuild thin = sloped(SlopeJoint::Connector, CarcassPriority::SidesOver, 15);
    EXPECT_EQ(labelled(thin.parts[0], kConnector)[0].depth, 11);
    EXPECT_EQ(labelled(sloped(SlopeJoint::Connector, CarcassPriority::SidesOver, 16).parts[0], kConnector)[0].depth,
              12);
    // 4.5 mm panels take no pocket (4.5 − 4 < 1), yet the connectors are counted.
    const CabinetBuild sheet = sloped(SlopeJoint::Connector, CarcassPriority::SidesOver, 4.5);
    EXPECT_TRUE(labelled(sheet.parts[0], kConnector).empty());
    EXPECT_TRUE(labelled(sheet.parts[3], kConnector).empty());
    const auto connectors = std::find_if(sheet.hardware.begin(), sheet.hardware.end(),
                                         [](const HardwareLine& l) { return l.name == kConnector; });
    ASSERT_NE(connectors, sheet.hardware.end());
    EXPECT_EQ(connectors->quantity, 6u);
}

TEST(SlopedTopJoints, FastenersWithEitherPriority) {
    // A gentle slope (to 800): with the sides over, the top's middle plane meets the left side's face
    // 9.5 × 18.7 / 562 ≈ 0.3 mm before the top's end, within the 1 mm that the joint allows.
    for (CarcassPriority priority : {CarcassPriority::SidesOver, CarcassPriority::TopBottomOver}) {
        const CabinetBuild b = sloped(SlopeJoint::Fastener, priority, 19, 800);
        for (const BilanFinding& f : b.warnings) ADD_FAILURE() << f.message;
        // Three cam locks per joint: two under the bottom, two under the sloped top.
        EXPECT_EQ(b.hardware, (std::vector<HardwareLine>{{kCam, 12}})) << static_cast<int>(priority);
        EXPECT_FALSE(labelled(b.parts[0], kCam).empty());
        const BuiltPart& top = b.parts[3];
        for (const Machining& m : top.machining) {
            if (const auto* d = std::get_if<Drilling>(&m)) {
                EXPECT_GE(d->u, 0);
                EXPECT_LE(d->u, top.length);
            }
        }
    }
}

}  // namespace sloped_top_test
}  // namespace vq
