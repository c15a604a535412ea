#include "finishing/free_part_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq {
namespace {

PanelMaterial panel(std::string name, double thickness, PanelKind kind = PanelKind::Melamine, bool excluded = false) {
    PanelMaterial p;
    p.name = std::move(name);
    p.thickness = thickness;
    p.kind = kind;
    p.excluded = excluded;
    return p;
}

TEST(FindMaterialInThickness, SameDecorThenClosestOfTheSameKind) {
    struct Case {
        std::vector<PanelMaterial> panels;
        std::string name;
        double thickness;
        std::string expected;
    };
    const std::vector<Case> cases{
        {{panel("Mélaminé blanc 19mm", 19), panel("Mélaminé blanc 16mm", 16)},
         "Mélaminé blanc 19mm",
         16,
         "Mélaminé blanc 16mm"},
        // The sibling is excluded: the closest non-excluded panel of the kind instead.
        {{panel("Mélaminé blanc 19mm", 19), panel("Mélaminé blanc 16mm", 16, PanelKind::Melamine, true),
          panel("Mélaminé gris 18mm", 18), panel("MDF brut 16mm", 16, PanelKind::Mdf)},
         "Mélaminé blanc 19mm",
         16,
         "Mélaminé gris 18mm"},
        // None closer than the named panel: the name stays.
        {{panel("Mélaminé blanc 19mm", 19), panel("Mélaminé blanc 16mm", 16, PanelKind::Melamine, true),
          panel("MDF brut 16mm", 16, PanelKind::Mdf)},
         "Mélaminé blanc 19mm",
         16,
         "Mélaminé blanc 19mm"},
        // Equally close: the longer common start of name, then the earlier.
        {{panel("Chêne 19mm", 19), panel("Noyer 15mm", 15), panel("Chêne clair 17mm", 17), panel("Chêne X 17mm", 17)},
         "Chêne 19mm",
         16,
         "Chêne clair 17mm"},
        {{panel("Blanc 19mm", 19)}, "Blanc 19mm", 19 + 5e-7, "Blanc 19mm"},
        {{panel("Blanc 19mm", 19)}, "Absent 19mm", 16, "Absent 19mm"},
        // A thickness written another way is not replaced.
        {{panel("Blanc 19 mm", 19), panel("Blanc 16 mm", 16, PanelKind::Mdf)}, "Blanc 19 mm", 16, "Blanc 19 mm"},
        {{panel("Stratifié 0.8mm", 0.8), panel("Stratifié 1.2mm", 1.2)}, "Stratifié 0.8mm", 1.2, "Stratifié 1.2mm"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(find_material_in_thickness(c.panels, c.name, c.thickness), c.expected)
            << c.name << " " << c.thickness;
    }
}

}  // namespace
}  // namespace vq
