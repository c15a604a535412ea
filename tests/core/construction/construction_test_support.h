#pragma once
// Small helpers that the construction tests share.

#include <string>
#include <variant>
#include <vector>

#include "model/built_part.h"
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

// No feet, hanging, dampers or anti-tip bracket: tests of other fittings.
inline Mounting no_mounting() {
    return Mounting{FeetKind::NoFeet, HangingKind::NoHanging, DamperKind::NoDamper, false};
}

}  // namespace vq::construction_test_support
