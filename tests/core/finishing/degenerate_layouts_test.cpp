// Degenerate rooms and runs: the generators give findings or nothing, never a
// crash, an endless loop or a non-finite size.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "finishing/finition_parts.h"
#include "finishing/plinths.h"
#include "finishing/regeneration.h"
#include "finishing/worktops.h"
#include "kitchen_fixtures.h"
#include "room/row_refresh.h"

namespace vq {
namespace degenerate_layouts_test {

// Looks at panels alone; plinth segments are checked by the test itself. EXPECT rather than ASSERT
// lets one run name each bad panel, and a project without panels passes.
void expect_finite(const Project& project) {
    for (const SimplePanel& p : project.panels) {
        EXPECT_TRUE(std::isfinite(p.length) && std::isfinite(p.width) && std::isfinite(p.thickness)) << p.name;
        EXPECT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.position.z))
            << p.name;
    }
}

// Takes the project by value, so the caller's cabinets and settings stay as they were built and
// the generated parts come back in a separate project.
Project generate_everything(Project project) {
    project.finitions.actif = true;
    project.finitions.cache_lumiere = true;
    generate_worktops(project, "Plan de travail stratifié bois 38mm", 20, 0);
    regenerate_row_accessories(project);
    // No plinth is a valid outcome: an empty optional leaves project.plinths untouched.
    if (std::optional<Plinth> plinth = generate_plinths(1000, project.cabinets, "Plinthe", 19, 50))
        project.plinths = {*plinth};
    return project;
}

TEST(DegenerateLayouts, RoomsAndRunsGiveNothingOrFiniteParts) {
    using test::base_unit;
    struct Case {
        const char* what;
        std::vector<PlanPoint> outline;
        std::vector<Cabinet> cabinets;
    };
    Cabinet flat = base_unit(3, 500, 0, 0);  // no width
    Cabinet column = base_unit(4, 1200, 0);
    column.height = 2100;
    // An empty outline leaves the room described by its width and depth alone. In the overlap case
    // cabinets 2 and 5 stand at the very same x = 300.
    const std::vector<Case> cases = {
        {"zero-length walls", {{0, 0}, {0, 0}, {3000, 0}, {3000, 0}, {3000, 2000}}, {base_unit(1, 0, 0)}},
        {"coincident points", {{100, 100}, {100, 100}, {100, 100}}, {base_unit(1, 0, 0), base_unit(2, 600, 0)}},
        {"a run of one cabinet", {}, {base_unit(1, 1000, 0)}},
        {"overlapping cabinets", {}, {base_unit(1, 0, 0), base_unit(2, 300, 0), base_unit(5, 300, 0), flat, column}},
        {"no cabinet", {}, {}},
    };
    for (const Case& c : cases) {
        Project project;
        project.room = Room{};
        project.room->width = 4000;
        project.room->depth = 3000;
        project.room->height = 2500;
        project.room->outline = c.outline;
        project.cabinets = c.cabinets;
        const Project done = generate_everything(project);
        // No number of parts is asserted, since a degenerate layout may give none.
        expect_finite(done);
        for (const Plinth& plinth : done.plinths) {
            // One sum tests four coordinates: a NaN or an infinity in one of them makes the sum
            // non-finite, and opposite infinities add up to NaN.
            for (const PlinthSegment& s : plinth.segments) EXPECT_TRUE(std::isfinite(s.x0 + s.z0 + s.x1 + s.z1)) << c.what;
        }
    }
}

TEST(DegenerateLayouts, HostileNumbersEndTheWork) {
    using test::base_unit;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    Project project;
    project.room = Room{};
    project.room->width = 4000;
    project.room->depth = 3000;
    project.room->height = 2500;
    Cabinet lost = base_unit(1, nan, 0);
    Cabinet huge = base_unit(2, 0, 0, 1e12);
    Cabinet far = base_unit(3, inf, 0);
    Cabinet turned = base_unit(4, 0, 0);
    turned.placement.rotation_y_deg = nan;
    project.cabinets = {lost, huge, far, turned};
    // Set against a cabinet 1e12 wide: cut every 0.001 it would give 1e15 pieces, a loop that
    // never ends in practice.
    project.plan_travail.longueur_panneau = 0.001;
    project.plan_travail.tolerance_profondeur = nan;
    project.finitions.ecart_prises = 0.0001;
    project.finitions.epaisseur_joue = nan;
    project.library.panels.resize(1);
    // The same text generate_everything passes as the worktop material, so the 300 by 300 sheet
    // belongs to the material in use.
    project.library.panels[0].name = "Plan de travail stratifié bois 38mm";
    project.library.panels[0].thickness = 38;
    project.library.panels[0].sheet = {300, 300};
    // Finishing here means: returns at all.
    const Project done = generate_everything(project);
    // Sizes are not checked with expect_finite because the input itself holds NaN and infinity;
    // one panel is enough to show that the work was not simply dropped.
    EXPECT_GE(done.panels.size(), 1u);
}

}  // namespace degenerate_layouts_test
}  // namespace vq
