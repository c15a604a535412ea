#include "app/state/item_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq {
namespace {

// The keys of `after` once the list held `before` the frame before.
std::vector<std::uint32_t> keys_after(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    ItemKeys<std::string> keys;
    keys.follow(before);
    return keys.follow(after);
}

TEST(ItemKeys, EachItemKeepsItsKeyWhenOthersComeAndGo) {
    struct Case {
        const char* what;
        std::vector<std::string> after;
        std::vector<std::uint32_t> keys;  // a, b, c, d were given 0 to 3
    };
    const Case cases[] = {
        {"the second removed", {"a", "c", "d"}, {0, 2, 3}},
        {"the first removed", {"b", "c", "d"}, {1, 2, 3}},
        {"the last removed", {"a", "b", "c"}, {0, 1, 2}},
        {"two removed", {"b", "d"}, {1, 3}},
        {"one added at the end", {"a", "b", "c", "d", "e"}, {0, 1, 2, 3, 4}},
        {"one put before the others", {"e", "a", "b", "c", "d"}, {4, 0, 1, 2, 3}},
        {"one added, one changed in place", {"a", "B", "c", "d", "e"}, {0, 1, 2, 3, 4}},
        {"all replaced by fewer", {"x", "y"}, {0, 1}},
        {"emptied", {}, {}},
        // With the count unchanged nothing came or went: a change in place,
        // whatever it changed, keeps the place's key.
        {"one changed in place", {"a", "x", "c", "d"}, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(keys_after({"a", "b", "c", "d"}, c.after), c.keys);
    }
}

TEST(ItemKeys, KeysGivenOnceAreNeverGivenAgain) {
    ItemKeys<std::string> keys;
    keys.follow(std::vector<std::string>{"a", "b"});
    keys.follow(std::vector<std::string>{"b"});
    // "a" comes back as a new item, not as the one removed a frame before.
    EXPECT_EQ(keys.follow(std::vector<std::string>{"a", "b"}), (std::vector<std::uint32_t>{2, 1}));
}

}  // namespace
}  // namespace vq
