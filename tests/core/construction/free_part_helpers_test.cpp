#include "construction/free_part_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/record_builders.h"

namespace vq {
namespace free_part_helpers_test {

using test::sheet;

TEST(FindMaterialInThickness, SameDecorThenClosestOfTheSameKind) {
    struct Case {
        std::vector<PanelMaterial> panels;
        std::string name;
        double thickness;
        std::string expected;
    };
    const std::vector<Case> cases{
        {{sheet("Mélaminé blanc 19mm", 19), sheet("Mélaminé blanc 16mm", 16)},
         "Mélaminé blanc 19mm",
         16,
         "Mélaminé blanc 16mm"},
        // The sibling is excluded: the closest non-excluded panel of the kind instead.
        {{sheet("Mélaminé blanc 19mm", 19), sheet("Mélaminé blanc 16mm", 16, PanelKind::Melamine, true),
          sheet("Mélaminé gris 18mm", 18), sheet("MDF brut 16mm", 16, PanelKind::Mdf)},
         "Mélaminé blanc 19mm",
         16,
         "Mélaminé gris 18mm"},
        // None closer than the named panel: the name stays.
        {{sheet("Mélaminé blanc 19mm", 19), sheet("Mélaminé blanc 16mm", 16, PanelKind::Melamine, true),
          sheet("MDF brut 16mm", 16, PanelKind::Mdf)},
         "Mélaminé blanc 19mm",
         16,
         "Mélaminé blanc 19mm"},
        // Equally close: the longer common start of name, then the earlier.
        {{sheet("Chêne 19mm", 19), sheet("Noyer 15mm", 15), sheet("Chêne clair 17mm", 17), sheet("Chêne X 17mm", 17)},
         "Chêne 19mm",
         16,
         "Chêne clair 17mm"},
        {{sheet("Blanc 19mm", 19)}, "Blanc 19mm", 19 + 5e-7, "Blanc 19mm"},
        {{sheet("Blanc 19mm", 19)}, "Absent 19mm", 16, "Absent 19mm"},
        // A thickness written another way is not replaced.
        {{sheet("Blanc 19 mm", 19), sheet("Blanc 16 mm", 16, PanelKind::Mdf)}, "Blanc 19 mm", 16, "Blanc 19 mm"},
        {{sheet("Stratifié 0.8mm", 0.8), sheet("Stratifié 1.2mm", 1.2)}, "Stratifié 0.8mm", 1.2, "Stratifié 1.2mm"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(find_material_in_thickness(c.panels, c.name, c.thickness), c.expected)
            << c.name << " " << c.thickness;
    }
}

}  // namespace
}  // namespace vq
