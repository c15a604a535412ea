// The 3-D view's cached scene: built again only when what it was built from
// changed.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/session/session.h"
#include "app/state/view_state.h"
#include "examples/demo_kitchens.h"

namespace vq {
namespace view_state_test {

struct Fixture {
    Session session;
    ViewState view;

    Fixture() {
        session.project = demo_kitchen();
        refresh_after_edit(session);
    }
};

TEST(RefreshScene, RebuildsOnlyWhenItsInputsChange) {
    Fixture f;
    EXPECT_TRUE(refresh_scene(f.session, f.view));
    EXPECT_FALSE(refresh_scene(f.session, f.view));
    EXPECT_EQ(f.view.scene_generation, 1u);
    EXPECT_FALSE(f.view.scene.items.empty());

    // Three decimals: a change in the fourth does not count.
    f.view.explode = 0.0004f;
    f.view.front_opacity = 0.9999f;
    EXPECT_FALSE(refresh_scene(f.session, f.view));
    f.view.explode = 0.25f;
    EXPECT_TRUE(refresh_scene(f.session, f.view));

    // Fronts off then on: two builds.
    f.view.show_fronts = false;
    EXPECT_TRUE(refresh_scene(f.session, f.view));
    f.view.show_fronts = true;
    EXPECT_TRUE(refresh_scene(f.session, f.view));
    EXPECT_EQ(f.view.scene_generation, 4u);

    // A forgotten key rebuilds; so do an edit and a new selection.
    f.session.scene_key.reset();
    EXPECT_TRUE(refresh_scene(f.session, f.view));
    ++f.session.edit_counter;
    EXPECT_TRUE(refresh_scene(f.session, f.view));
    f.session.selection = 1;
    EXPECT_TRUE(refresh_scene(f.session, f.view));
    EXPECT_FALSE(refresh_scene(f.session, f.view));
}

TEST(RefreshScene, HiddenItemsAndSelectedPartsShapeTheScene) {
    Fixture f;
    refresh_scene(f.session, f.view);
    const std::uint32_t first = f.view.scene.items.front().item_id;
    const std::string part = f.view.scene.items.front().name;
    const auto of_first = [&] {
        return std::count_if(f.view.scene.items.begin(), f.view.scene.items.end(),
                             [&](const SceneItem& item) { return item.item_id == first; });
    };
    ASSERT_GT(of_first(), 0);

    f.session.hidden_items = {first};
    EXPECT_TRUE(refresh_scene(f.session, f.view));
    EXPECT_EQ(of_first(), 0);
    // Another item hidden instead, the count unchanged: built again.
    f.session.hidden_items = {first + 1000};
    EXPECT_TRUE(refresh_scene(f.session, f.view));
    EXPECT_GT(of_first(), 0);

    f.session.selected_parts = {part};
    EXPECT_TRUE(refresh_scene(f.session, f.view));
    EXPECT_TRUE(f.view.scene.items.front().selected);
}

}  // namespace view_state_test
}  // namespace vq
