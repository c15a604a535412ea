#pragma once
// Small helpers that the construction tests share.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "construction/part_making.h"
#include "model/built_part.h"
#include "model/cabinet_build.h"
#include "model/fittings.h"
#include "model/materials.h"

namespace vq::construction_test_support {

// A panel material of that name and thickness, on a 2800 × 2070 sheet.
inline PanelMaterial panel(std::string name, double thickness) {
    PanelMaterial p;
    p.name = std::move(name);
    p.thickness = thickness;
    p.sheet = {2800, 2070};
    return p;
}

// The part's drillings, in machining order.
inline std::vector<Drilling> drillings(const BuiltPart& part) {
    std::vector<Drilling> out;
    for (const Machining& m : part.machining) {
        if (const auto* d = std::get_if<Drilling>(&m)) out.push_back(*d);
    }
    return out;
}

// The part of that id; a test failure when there is none.
inline const BuiltPart& part(const CabinetBuild& b, std::string_view id) {
    const auto it = std::find_if(b.parts.begin(), b.parts.end(), [&](const BuiltPart& p) { return p.id == id; });
    if (it == b.parts.end()) ADD_FAILURE() << "no part " << id;
    return it == b.parts.end() ? b.parts.front() : *it;
}

// The part's box in cabinet coordinates is lo .. hi.
inline void expect_box(const BuiltPart& p, Vec3 lo, Vec3 hi) {
    const auto [plo, phi] = part_bounds(p);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(plo[i], lo[i], 1e-9) << p.id << " axis " << i;
        EXPECT_NEAR(phi[i], hi[i], 1e-9) << p.id << " axis " << i;
    }
}

// No feet, hanging, dampers or anti-tip bracket: tests of other fittings.
inline Mounting no_mounting() {
    return Mounting{FeetKind::NoFeet, HangingKind::NoHanging, DamperKind::NoDamper, false};
}

}  // namespace vq::construction_test_support
