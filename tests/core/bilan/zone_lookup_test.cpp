// Finding a compartment of a cabinet's interior by its zone id.

#include <gtest/gtest.h>

#include "bilan/corrections.h"

namespace vq {
namespace zone_lookup_test {

Zone leaf(std::uint32_t id, std::string label) {
    Zone z;
    z.id = id;
    z.label = std::move(label);
    return z;
}

Zone split(std::uint32_t id, std::vector<Zone> children) {
    Zone z;
    z.id = id;
    Split s;
    for (Zone& child : children) s.parts.push_back(Part{{}, std::move(child)});
    z.content = std::move(s);
    return z;
}

TEST(FindZoneById, PreOrderFirstMatch) {
    // 1 ─┬─ 2 ─┬─ 4 "deep"
    //    │     └─ 5
    //    └─ 4 "late"   (a malformed tree: id 4 twice)
    const Zone root = split(1, {split(2, {leaf(4, "deep"), leaf(5, "")}), leaf(4, "late")});
    EXPECT_EQ(find_zone_by_id(root, 1), &root);
    ASSERT_NE(find_zone_by_id(root, 4), nullptr);
    EXPECT_EQ(find_zone_by_id(root, 4)->label, "deep");
    EXPECT_EQ(find_zone_by_id(root, 5)->id, 5u);
    EXPECT_EQ(find_zone_by_id(root, 9), nullptr);
    EXPECT_EQ(find_zone_by_id(leaf(3, ""), 9), nullptr);
    EXPECT_EQ(find_zone_by_id(split(3, {}), 9), nullptr);
    // The root's own id is answered before its parts are looked at.
    const Zone same = split(6, {leaf(6, "child")});
    EXPECT_EQ(find_zone_by_id(same, 6), &same);
}

}  // namespace zone_lookup_test
}  // namespace vq
