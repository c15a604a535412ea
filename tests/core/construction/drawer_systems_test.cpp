/*
 * Checks the order in which find_drawer_system settles on a system: an exact name first, then the
 * first entry of the wanted kind, then the defaults when the list has none of that kind.
 */
#include "construction/drawer_systems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/hardware_defaults.h"

namespace vq {
namespace drawer_systems_test {

DrawerSystemDef system_of(std::string name, bool metal) {
    DrawerSystemDef s;
    s.name = std::move(name);
    s.metal_box = metal;
    return s;
}

TEST(FindDrawerSystem, NameThenKindThenBuiltInThenFallback) {
    const std::vector<DrawerSystemDef> systems{system_of("Bois A", false), system_of("Métal A", true),
                                               system_of("Bois B", false)};
    struct Case {
        std::optional<std::string> name;
        bool metal;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"Bois B", true, "Bois B"},  // the name wins over the kind
        {"Inconnu", true, "Métal A"},
        {std::nullopt, false, "Bois A"},
        {"bois b", false, "Bois A"},  // names are compared exactly
    };
    for (const Case& c : cases) {
        EXPECT_EQ(find_drawer_system(systems, c.name, c.metal).name, c.expected) << c.name.value_or("-");
    }

    const std::vector<DrawerSystemDef> wooden_only{system_of("Bois A", false)};
    // No metal entry exists here, so the wooden one is passed over and the third default system
    // comes back; reordering the defaults could break this index.
    EXPECT_EQ(find_drawer_system(wooden_only, std::nullopt, true), default_drawer_systems()[2]);
    EXPECT_EQ(find_drawer_system({}, "Bois A", false), default_wooden_drawer_system());
}

}  // namespace
}  // namespace vq
