// Carrying out the offer to move the files of the former folders.

#include "app/state/folder_migration.h"

#include <gtest/gtest.h>

#include <fstream>

#include "format/language.h"
#include "platform/test_environment.h"

namespace vq {
namespace folder_migration_test {

namespace fs = std::filesystem;

// Each of the three planned moves meets a different fate: the first has a free destination, the
// second finds a file already there, and the third names a source that is never written.
class FolderMigration : public ::testing::Test {
protected:
    void SetUp() override {
        write(old / "projets" / "cuisine.quorde", "cuisine");
        write(old / "exports" / "debit.csv", "debit");
        write(root / "Exports" / "debit.csv", "déjà là");  // never overwritten
        plan.moves = {{old / "projets" / "cuisine.quorde", root / "Projets" / "cuisine.quorde"},
                      {old / "exports" / "debit.csv", root / "Exports" / "debit.csv"},
                      {old / "projets" / "disparu.quorde", root / "Projets" / "disparu.quorde"}};
        plan.project_files = 2;
        // One recent path belongs to the plan and the other lies outside it, so a rewrite that
        // touches too much is noticed.
        settings.recent = {(old / "projets" / "cuisine.quorde").string(), "/ailleurs/autre.quorde"};
    }
    // The parent folders come first because an output stream does not create them. The stream is a
    // temporary, closed at the end of the statement, so the text is on disk before anything reads
    // it.
    static void write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    test::ScratchFolder scratch{"folder_migration"};
    // Members are initialised in declaration order, so scratch has to stay above the two paths
    // built from it.
    fs::path old = scratch.path() / "ancien";
    fs::path root = scratch.path() / "Corvalinde";
    FolderMigrationPlan plan;
    Settings settings;
};

TEST_F(FolderMigration, MovePlacesNewFilesAndFollowsThemInRecents) {
    const MigrationOutcome outcome = carry_out_folder_migration(settings, plan, MigrationAnswer::Move);
    EXPECT_EQ(outcome, (MigrationOutcome{1, 1, 1}));  // the vanished file fails alone
    EXPECT_EQ(read(root / "Projets" / "cuisine.quorde"), "cuisine");
    EXPECT_FALSE(fs::exists(old / "projets" / "cuisine.quorde"));
    EXPECT_EQ(read(root / "Exports" / "debit.csv"), "déjà là");
    // A source whose destination is taken stays where it was, so neither version is lost.
    EXPECT_TRUE(fs::exists(old / "exports" / "debit.csv"));
    EXPECT_EQ(settings.recent[0], (root / "Projets" / "cuisine.quorde").string());
    EXPECT_EQ(settings.recent[1], "/ailleurs/autre.quorde");
    EXPECT_TRUE(settings.folders_migrated);
    EXPECT_TRUE(settings.ancien_nom_migre);
    LanguageOverride french{Language::French};
    EXPECT_EQ(folder_migration_notice(outcome, root),
              "1 fichiers placés dans " + root.string() + " ; 1 déjà présents laissés en place ; 1 échecs.");
}

TEST_F(FolderMigration, CopyKeepsSourcesAndLeaveTouchesNothing) {
    MigrationOutcome outcome = carry_out_folder_migration(settings, plan, MigrationAnswer::Copy);
    EXPECT_EQ(outcome, (MigrationOutcome{1, 1, 1}));
    EXPECT_TRUE(fs::exists(old / "projets" / "cuisine.quorde"));
    EXPECT_EQ(read(root / "Projets" / "cuisine.quorde"), "cuisine");
    // After a copy the old path is still valid, so the recent list keeps it.
    EXPECT_EQ(settings.recent[0], (old / "projets" / "cuisine.quorde").string());

    // Clearing the destination makes any folder created by Leave visible. Fresh settings show that
    // this answer sets both flags by itself, so the offer counts as answered.
    fs::remove_all(root);
    Settings other;
    outcome = carry_out_folder_migration(other, plan, MigrationAnswer::Leave);
    EXPECT_EQ(outcome, MigrationOutcome{});
    EXPECT_FALSE(fs::exists(root));
    EXPECT_TRUE(other.folders_migrated);
    EXPECT_TRUE(other.ancien_nom_migre);
}

}  // namespace folder_migration_test
}  // namespace vq
