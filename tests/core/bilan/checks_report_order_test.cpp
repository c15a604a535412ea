// The design checks take their steps in the report: within one level the
// findings follow the order of the checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bilan/design_report.h"
#include "checks_fixtures.h"

namespace vq::checks_report_order_test {

using namespace checks_fixtures;

// Room 3000 × 800. "Bas 1" in the north-west corner: its 600 mm door opens
// to z = 1179, through the south wall; its run ends free at x = 600. "Îlot"
// 600 deep from z = 700 stands in front of it and leaves the room. "Haut"
// hangs at 1400.
TEST(ChecksReportOrder, WarningsFollowTheStepsOfTheChecks) {
    Project p;
    p.room = rectangle_room(3000, 800);
    const Cabinet base = with_door(cabinet(1, "Bas 1", {0, 0, 0}));
    p.cabinets = {base, cabinet(2, "Îlot", {0, 0, 700}, 600, 600, 900), cabinet(3, "Haut", {1500, 1400, 0}, 600, 350, 720)};
    const std::vector<CabinetBuild> builds = {built(base, {door_leaf(0, 600, 0)})};
    const std::vector<BilanFinding> report = collect_bilan_findings(p, builds);
    std::vector<std::string> warnings;
    for (const BilanFinding& f : report) {
        if (f.level == BilanLevel::Warning &&
            (warnings.empty() || warnings.back() != f.rule))
            warnings.push_back(f.rule);
    }
    const std::vector<std::string> steps = {"conception", "implantation", "porte_mur", "bout_sans_joue", "tenue_murale"};
    EXPECT_EQ(warnings, steps);
}

}  // namespace vq::checks_report_order_test
