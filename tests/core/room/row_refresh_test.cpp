#include "room/row_refresh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "finishing/regeneration.h"
#include "finishing/signatures.h"
#include "room/project_build.h"
#include "core/finishing/worktop_kitchen.h"

namespace vq {
namespace row_refresh_test {

using worktop_kitchen::base;
using worktop_kitchen::kitchen;

TEST(RowRefresh, WorktopsFollowTheCabinetsWhenAsked) {
    Project project = kitchen();
    ASSERT_EQ(project.panels.size(), 1u);
    EXPECT_FALSE(regenerate_row_accessories(project).changed);  // nothing outdated

    project.cabinets[1].placement.position.x = 700;
    project.plan_travail.suivre_meubles = false;
    Project untouched = project;
    EXPECT_FALSE(regenerate_row_accessories(untouched).changed);
    EXPECT_EQ(untouched.panels, project.panels);

    project.plan_travail.suivre_meubles = true;
    EXPECT_TRUE(regenerate_row_accessories(project).changed);
    ASSERT_EQ(project.panels.size(), 1u);
    EXPECT_EQ(project.panels[0].length, 1300);
    EXPECT_EQ(project.panels[0].auto_signature, worktop_signature(project.cabinets, project.appliances));
    EXPECT_TRUE(project.panels[0].finition == std::nullopt);  // finishing parts stay off unless active

    // A worktop piece whose board left the library comes back in the default board.
    project.library.panels[0].name = "Chêne massif 40mm";
    project.cabinets[1].placement.position.x = 600;
    regenerate_row_accessories(project);
    EXPECT_EQ(project.panels[0].material, "Chêne massif 40mm");

    Project empty_library = kitchen();
    empty_library.library.panels.clear();
    empty_library.cabinets[0].placement.position.x = -10;
    EXPECT_EQ(ensure_worktops(empty_library), WorktopOutcome{});
    EXPECT_TRUE(regenerate_row_accessories(empty_library).changed);
}

TEST(RowRefresh, HandEditedWorktopIsReportedWhenReplaced) {
    Project project = kitchen();
    project.cabinets.push_back(base(3, 3000));
    generate_worktops(project, project.library.panels[0].name, 20, 0);
    ASSERT_EQ(project.panels.size(), 2u);
    project.panels[0].edges.droite = "Chant inox";  // edited by hand
    project.cabinets[2].placement.position.x = 3100;  // another run moves
    const RowRefresh refresh = regenerate_row_accessories(project);
    EXPECT_TRUE(refresh.changed);
    ASSERT_EQ(refresh.replaced_edits.size(), 1u);
    EXPECT_EQ(refresh.replaced_edits[0].object_id, kFreeItemIdBase + 1);
}

// A worktop entered by hand where the pieces made again lie is replaced by
// them, and the refresh says so, as the generation asked for does.
TEST(RowRefresh, AHandEnteredWorktopReplacedByThePiecesMadeAgainIsTold) {
    Project project = kitchen();
    ASSERT_EQ(project.panels.size(), 1u);
    SimplePanel own = project.panels[0];
    own.id = 7;
    own.name = "Plan à la main";
    own.auto_signature = 0;
    project.panels.push_back(own);
    project.plan_travail.suivre_meubles = true;
    project.cabinets[1].placement.position.x = 700;
    const RowRefresh refresh = regenerate_row_accessories(project);
    EXPECT_TRUE(refresh.changed);
    EXPECT_TRUE(std::ranges::none_of(project.panels, [](const SimplePanel& p) { return p.name == "Plan à la main"; }));
    ASSERT_EQ(refresh.replaced_edits.size(), 1u);
    EXPECT_EQ(refresh.replaced_edits[0].message,
              "Plan saisi à la main remplacé, pour ne pas le compter deux fois : Plan à la main.");
}

TEST(RowRefresh, ReturnsTheBuildOfTheProjectItLeaves) {
    // The worktop's top is at 870 + 38 = 908; a hob 30 mm too low sits in it.
    Project project = kitchen();
    Appliance hob;
    hob.id = 4;
    hob.kind = ApplianceKind::Hob;
    hob.width = 600;
    hob.depth = 500;
    hob.height = 50;
    hob.position = {300, 908 - 30 - 50, 40};
    project.appliances = {hob};

    const RowRefresh seated = regenerate_row_accessories(project);
    EXPECT_TRUE(seated.changed);
    EXPECT_EQ(project.appliances[0].position.y + 50, 914);
    EXPECT_EQ(seated.builds, build_item_parts(project));
    // Cabinets first, then the worktop piece.
    ASSERT_EQ(seated.builds.size(), 3u);
    EXPECT_EQ(seated.builds[0].cabinet_id, 1u);
    EXPECT_EQ(seated.builds[2].cabinet_id, kFreeItemIdBase + project.panels[0].id);

    const RowRefresh again = regenerate_row_accessories(project);
    EXPECT_FALSE(again.changed);
    EXPECT_EQ(again.builds, seated.builds);

    // Without a worktop under it the hob is left where it is.
    Project bare;
    bare.appliances = {hob};
    const RowRefresh nothing = regenerate_row_accessories(bare);
    EXPECT_FALSE(nothing.changed);
    EXPECT_TRUE(nothing.builds.empty());
    EXPECT_EQ(bare.appliances[0].position.y, hob.position.y);
}

}  // namespace row_refresh_test
}  // namespace vq
