/*
 * Sets environment variables to scratch or fixed paths and checks which folder each function
 * derives from them. app_data_dir also acts on the disk: it creates its folder and sets the mode
 * again on later calls. documents_root depends on a chosen folder kept between calls as well as on
 * the environment, so its test ends by clearing that choice.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/folders.h"
#include "platform/test_environment.h"

namespace folders_test {

using vq::test::ScopedEnvironment;
using vq::test::ScratchFolder;

TEST(AppDataDir, IsCorvalindeUnderLocalAppDataCreatedClosedToOthers) {
    ScratchFolder scratch("app-data");
    ScopedEnvironment environment;
    environment.set("LOCALAPPDATA", (scratch.path() / "base").string());
    const std::filesystem::path folder = vq::app_data_dir();
    EXPECT_EQ(folder, scratch.path() / "base" / "Corvalinde");
    struct stat status {};
    ASSERT_EQ(stat(folder.c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    // The mask keeps only the permission bits, as st_mode also holds the file type.
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    // A folder made open by other means is closed again.
    chmod(folder.c_str(), 0755);
    // Called only for its effect on the mode of a folder that already exists.
    vq::app_data_dir();
    ASSERT_EQ(stat(folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST(AppDataDir, FallsBackToTheHomeFolderWhenLocalAppDataIsUnsetOrEmpty) {
    ScratchFolder scratch("home");
    // Null means unset and "" means set but empty. The cast gives both entries one type, without
    // which the list's type could not be deduced.
    for (const char* local : {static_cast<const char*>(nullptr), ""}) {
        ScopedEnvironment environment;
        if (local == nullptr) {
            environment.unset("LOCALAPPDATA");
        } else {
            environment.set("LOCALAPPDATA", local);
        }
        environment.set("HOME", scratch.path().string());
        EXPECT_EQ(vq::app_data_dir(), scratch.path() / ".local" / "share" / "Corvalinde");
    }
}

TEST(DocumentsRoot, DefaultFollowsTheOverrideAndTheChosenFolderWins) {
    ScratchFolder scratch("documents");
    ScopedEnvironment environment;
    environment.set("QD_DOCUMENTS_DIR", scratch.path().string());
    EXPECT_EQ(vq::default_documents_root(), scratch.path() / "Corvalinde");
    EXPECT_EQ(vq::documents_root(), scratch.path() / "Corvalinde");

    // A chosen folder is used exactly as given, while the override gets "Corvalinde" added to it.
    vq::set_documents_root(std::filesystem::path("/srv/atelier"));
    EXPECT_EQ(vq::documents_root(), std::filesystem::path("/srv/atelier"));
    // An empty folder, like none, gives the default back.
    vq::set_documents_root(std::filesystem::path());
    EXPECT_EQ(vq::documents_root(), scratch.path() / "Corvalinde");
    // Chosen again so that nullopt has something to clear; otherwise the last check would pass
    // without any effect from it.
    vq::set_documents_root(std::filesystem::path("/srv/atelier"));
    vq::set_documents_root(std::nullopt);
    EXPECT_EQ(vq::documents_root(), scratch.path() / "Corvalinde");
}

TEST(DocumentsRoot, WithoutOverrideIsUnderTheDocumentsFolderOfHome) {
    ScopedEnvironment environment;
    environment.unset("QD_DOCUMENTS_DIR");
    // The answer depends on the machine's own setup, so only the last name and the parent are
    // checked.
    const std::filesystem::path root = vq::default_documents_root();
    EXPECT_EQ(root.filename(), "Corvalinde");
    // xdg-user-dir answers the home folder itself when no Documents folder is
    // configured: that answer gives $HOME/Documents, never $HOME/Corvalinde.
    EXPECT_NE(root.parent_path(), vq::home_dir());
}

TEST(XdgFolders, TakeAbsoluteVariablesOnly) {
    ScopedEnvironment environment;
    environment.set("HOME", "/home/atelier");
    // A relative value is ignored and the default under HOME is used, whereas the absolute one
    // below is taken even though it lies outside HOME.
    environment.set("XDG_DATA_HOME", "relative/data");
    environment.set("XDG_CONFIG_HOME", "/etc/atelier");
    EXPECT_EQ(vq::xdg_data_home(), std::filesystem::path("/home/atelier/.local/share"));
    EXPECT_EQ(vq::xdg_config_home(), std::filesystem::path("/etc/atelier"));
}

}  // namespace folders_test
