#include <gtest/gtest.h>

#include "app/plugins/extension_paths.h"

namespace extension_paths_test {

TEST(ExtensionPaths, TheRelativePathRule) {
    const std::filesystem::path folder = "/ext/essai";
    for (const char* refused : {"/a", "\\a", "C:x", "a:b", "a/../b", "a\\..\\b", "..", "", "   ", "\u00a0",
                                "a\nb.lua", "s\x1B.lua"}) {
        EXPECT_FALSE(vq::resolve_relative_path(folder, refused)) << refused;
    }
    // A zero byte would cut the name short on its way to the system.
    EXPECT_FALSE(vq::resolve_relative_path(folder, std::string_view("s.lua\0.txt", 10)));
    const struct {
        const char* name;
        const char* joined;
    } accepted[] = {{"./a", "/ext/essai/./a"}, {"a//b", "/ext/essai/a//b"}, {"..a", "/ext/essai/..a"},
                    {"a..", "/ext/essai/a.."}, {"sous\\s.lua", "/ext/essai/sous/s.lua"}};
    for (const auto& c : accepted) {
        const auto path = vq::resolve_relative_path(folder, c.name);
        ASSERT_TRUE(path) << c.name;
        EXPECT_EQ(path->string(), c.joined);
    }
}

TEST(ExtensionPaths, WithinComparesWholeComponents) {
    EXPECT_TRUE(vq::path_is_within("/ext/essai/a/b.lua", "/ext/essai"));
    EXPECT_TRUE(vq::path_is_within("/ext/essai/./a/../b.lua", "/ext/essai/"));
    EXPECT_FALSE(vq::path_is_within("/ext/essai2/b.lua", "/ext/essai"));
    EXPECT_FALSE(vq::path_is_within("/ext/essai/../autre/b.lua", "/ext/essai"));
}

}  // namespace extension_paths_test
