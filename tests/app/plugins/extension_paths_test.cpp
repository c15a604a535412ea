#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/plugins/extension_paths.h"
#include "platform/test_environment.h"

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
    EXPECT_TRUE(vq::path_is_within("/ext/essai/./a//b.lua", "/ext/essai/"));
    EXPECT_FALSE(vq::path_is_within("/ext/essai2/b.lua", "/ext/essai"));
    EXPECT_FALSE(vq::path_is_within("/ext/essai/../autre/b.lua", "/ext/essai"));
    EXPECT_FALSE(vq::path_is_within("/ext/essai/a/../b.lua", "/ext/essai"));
    // The folder itself is not inside itself.
    EXPECT_FALSE(vq::path_is_within("/ext/essai", "/ext/essai"));
    EXPECT_FALSE(vq::path_is_within("/ext/essai/", "/ext/essai"));
    EXPECT_FALSE(vq::path_is_within("/ext/essai/.", "/ext/essai/"));
}

// A link placed in the folder by hand is judged by where it leads: one to a
// file outside, or a linked folder leading out, is not inside; one to a file
// of the folder is.
TEST(ExtensionPaths, ALinkIsJudgedByWhereItLeads) {
    const vq::test::ScratchFolder work{"extension_paths"};
    const std::filesystem::path folder = work.path() / "ext";
    std::filesystem::create_directories(folder / "sous");
    std::ofstream(work.path() / "dehors.lua") << "return 1";
    std::ofstream(folder / "s.lua") << "return 2";
    std::filesystem::create_symlink(work.path() / "dehors.lua", folder / "lien.lua");
    std::filesystem::create_symlink(work.path(), folder / "sortie");
    std::filesystem::create_symlink(folder / "s.lua", folder / "sous" / "retour.lua");
    EXPECT_FALSE(vq::path_is_within(folder / "lien.lua", folder));
    EXPECT_FALSE(vq::path_is_within(folder / "sortie" / "dehors.lua", folder));
    EXPECT_TRUE(vq::path_is_within(folder / "sous" / "retour.lua", folder));
    EXPECT_TRUE(vq::path_is_within(folder / "s.lua", folder));
    EXPECT_TRUE(vq::path_is_within(folder / "nouveau" / "pas_encore.lua", folder));
    // A link that leads to no file yet is judged by where a file written there would land.
    std::filesystem::create_symlink(work.path() / "absent.lua", folder / "vers_dehors.lua");
    std::filesystem::create_symlink("sous/absent.lua", folder / "vers_dedans.lua");
    EXPECT_FALSE(vq::path_is_within(folder / "vers_dehors.lua", folder));
    EXPECT_TRUE(vq::path_is_within(folder / "vers_dedans.lua", folder));
}

}  // namespace extension_paths_test
