// The rolling backup copies: their names, their strictly increasing times,
// the five kept, and the folder's listing.

#include "project/backups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/project.h"
#include "project/open_project.h"
#include "temp_folder.h"

namespace vq {
namespace backups_test {

namespace fs = std::filesystem;

// The name is the one field set, so a test can recognise a copy it reads back by that name alone.
Project named(std::string name) {
    Project project;
    project.name = std::move(name);
    return project;
}

class Backups : public test::TempFolderTest {
protected:
    // Lists everything in folder_, including subfolders and files that are not copies, so a stray
    // or lost entry shows up too. directory_iterator gives no guaranteed order, hence the sort
    // before comparing with literal lists.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder_)) found.push_back(entry.path().filename().string());
        std::ranges::sort(found);
        return found;
    }
};

TEST_F(Backups, CopyIsAProjectFileNamedAfterItsTimeAndReason) {
    // The test creates neither "app" nor "secours", so the write has to make the whole chain of
    // folders before it can place the file.
    const fs::path inside = folder_ / "app" / "secours";
    const auto copy = write_backup_copy(inside, named("Cuisine Dupont"), BackupReason::Remplacement, 42);
    ASSERT_TRUE(copy) << open_error_message(copy.error());
    // The time is padded with zeros to 13 digits, so 42 becomes 0000000000042 and sorting by name
    // also sorts by age.
    EXPECT_EQ(*copy,
              (BackupCopy{inside / "secours-0000000000042-remplacement.quorde", 42, BackupReason::Remplacement}));

    const auto restored = parse_project_file(copy->path);
    ASSERT_TRUE(restored) << error_message_text(restored.error());
    EXPECT_EQ(restored->name, "Cuisine Dupont");
    // The content first goes to a file with the final name plus ".tmp". After a success that file
    // must be gone.
    EXPECT_FALSE(fs::exists(inside / "secours-0000000000042-remplacement.quorde.tmp"));

    // Thirteen digits is a minimum width, not a limit: a 14-digit time is written whole, without
    // padding or truncation.
    const auto long_time = write_backup_copy(inside, named("x"), BackupReason::Auto, 12345678901234);
    ASSERT_TRUE(long_time);
    EXPECT_EQ(long_time->path.filename(), "secours-12345678901234-auto.quorde");
}

TEST_F(Backups, EachCopyIsLaterThanEveryOther) {
    const auto first = write_backup_copy(folder_, named("a"), BackupReason::Auto, 1000);
    const auto second = write_backup_copy(folder_, named("b"), BackupReason::Marche, 1000);  // same millisecond
    ASSERT_TRUE(first && second);
    // Time 1000 is already taken by the first copy, so the second gets the newest existing time
    // plus one.
    EXPECT_EQ(second->time, 1001u);

    std::ofstream(folder_ / "secours-9000000000000-auto.quorde").close();  // from a clock that was ahead
    // The file just created is empty, yet it counts, since times come from the names. The
    // requested 2000 lies below 9000000000000, so the copy is dated one past that instead of
    // sorting as older.
    const auto third = write_backup_copy(folder_, named("c"), BackupReason::Extension, 2000);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->time, 9000000000001u);
}

TEST_F(Backups, FiveNewestAreKeptWhateverTheirReason) {
    // Five copies with times 10 to 14. Auto comes both first and last, so the copy dropped later
    // shares its reason with copies that stay: age decides, not reason.
    const BackupReason reasons[] = {BackupReason::Auto, BackupReason::Marche, BackupReason::Remplacement,
                                    BackupReason::Extension, BackupReason::Auto};
    std::uint64_t time = 10;
    for (const BackupReason reason : reasons) ASSERT_TRUE(write_backup_copy(folder_, named("p"), reason, time++));
    // Two files that are not copies. They must not be counted among the five, nor be removed when
    // old copies are.
    std::ofstream(folder_ / "session_ouverte").close();
    std::ofstream(folder_ / "notes.txt").close();
    ASSERT_EQ(list_backup_copies(folder_).size(), 5u);

    // A sixth copy pushes out the oldest, time 10. The requested 20 is already above 14, so it is
    // used unchanged.
    ASSERT_TRUE(write_backup_copy(folder_, named("p"), BackupReason::Auto, 20));
    EXPECT_EQ(names(), (std::vector<std::string>{
                           "notes.txt",
                           "secours-0000000000011-marche.quorde",
                           "secours-0000000000012-remplacement.quorde",
                           "secours-0000000000013-extension.quorde",
                           "secours-0000000000014-auto.quorde",
                           "secours-0000000000020-auto.quorde",
                           "session_ouverte",
                       }));
}

TEST_F(Backups, FailedWriteLeavesTheCopiesAlone) {
    // The folder is filled up to the limit of five, so removing an old copy before the new one is
    // safely written would show as a missing name.
    for (std::uint64_t time = 1; time <= 5; ++time) {
        ASSERT_TRUE(write_backup_copy(folder_, named("p"), BackupReason::Auto, time));
    }
    // A folder where the temporary file would go: it cannot be written, even by root.
    fs::create_directory(folder_ / "secours-0000000000100-auto.quorde.tmp");
    // Taken after the blocking folder is created, so that folder appears in both listings and any
    // difference comes from the refused write.
    const auto before = names();
    const auto refused = write_backup_copy(folder_, named("p"), BackupReason::Auto, 100);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, CoreError::Kind::Io);
    // The text names the step that failed, which separates this failure from the one below, of the
    // same kind.
    EXPECT_EQ(refused.error().text, "création du fichier temporaire");
    EXPECT_EQ(names(), before);

    write_file("fichier", "x");
    // "fichier" is a regular file, so no folder can be created beneath it and the write fails one
    // step earlier, before there is a temporary file.
    const auto not_a_folder = write_backup_copy(folder_ / "fichier" / "secours", named("p"), BackupReason::Auto, 1);
    ASSERT_FALSE(not_a_folder);
    EXPECT_EQ(not_a_folder.error().kind, CoreError::Kind::Io);
    EXPECT_EQ(not_a_folder.error().text, "création du dossier des sauvegardes");
}

TEST_F(Backups, ListingReadsTimeAndReasonFromTheName) {
    // Each case is a file name and what the listing should read from it. An unknown reason, as in
    // "11-Marche" with its capital or "14-" with nothing after the dash, still gives a copy, read
    // as Auto. A time that cannot be read drops the file: "15" has no dash, "1a" is not all
    // digits, and 18446744073709551616 is 2^64, one more than a 64-bit integer holds.
    const struct {
        std::string middle;  // between "secours-" and ".quorde"
        // Without a value, the file must be absent from the listing and the reason beside it is
        // not used.
        std::optional<std::uint64_t> time;
        BackupReason reason;
    } cases[] = {
        {"+12-auto", 12, BackupReason::Auto},
        {"0000000000007-marche", 7, BackupReason::Marche},
        {"8-remplacement", 8, BackupReason::Remplacement},
        {"9-extension", 9, BackupReason::Extension},
        {"10-panique", 10, BackupReason::Panique},
        {"11-devise", 11, BackupReason::Devise},
        {"11-Marche", 11, BackupReason::Auto},
        {"13-auto-x", 13, BackupReason::Auto},
        {"14-", 14, BackupReason::Auto},
        {"15", std::nullopt, BackupReason::Auto},
        {"-auto", std::nullopt, BackupReason::Auto},
        {"+-auto", std::nullopt, BackupReason::Auto},
        {"1a-auto", std::nullopt, BackupReason::Auto},
        {"18446744073709551616-auto", std::nullopt, BackupReason::Auto},
    };
    for (const auto& c : cases) std::ofstream(folder_ / ("secours-" + c.middle + ".quorde")).close();
    // Names that nearly fit: a leftover temporary file, a capital in the prefix, a capital
    // extension, and a byte that is never valid UTF-8 where the digits belong. None may be listed,
    // and the last must not make the listing fail.
    for (const char* other : {"secours-16-auto.quorde.tmp", "Secours-17-auto.quorde", "secours-18-auto.QUORDE",
                              "secours-\xFF-auto.quorde"}) {
        std::ofstream(folder_ / other).close();
    }

    std::vector<BackupCopy> expected;
    for (const auto& c : cases) {
        if (c.time) expected.push_back({folder_ / ("secours-" + c.middle + ".quorde"), *c.time, c.reason});
    }
    std::ranges::sort(expected, std::ranges::greater{}, &BackupCopy::time);
    EXPECT_EQ(list_backup_copies(folder_), expected);
    // A folder that does not exist yet gives an empty list, not an error.
    EXPECT_TRUE(list_backup_copies(folder_ / "absent").empty());
}

TEST_F(Backups, OldRecoveryFileBecomesACopyAndGoes) {
    const fs::path recovery = write_file("recuperation.quorde", test::read_file(test::open_fixture("full.quorde")));
    const fs::path secours = folder_ / "secours";
    // "secours" does not exist at this point, so adopting the file also has to create the folder.
    const auto adopted = adopt_old_recovery_file(recovery, secours, 500);
    ASSERT_TRUE(adopted);
    EXPECT_EQ(adopted->path, secours / "secours-0000000000500-auto.quorde");
    EXPECT_FALSE(fs::exists(recovery));
    // Reading the copy back shows that the project itself was carried over, not just that a file
    // of the right name exists.
    const auto restored = parse_project_file(adopted->path);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->name, "Cuisine Martin");

    // An unreadable one goes too, leaving no copy; a missing one is nothing.
    write_file("recuperation.quorde", "{\"format_version\": 7,");
    EXPECT_EQ(adopt_old_recovery_file(recovery, secours, 600), std::nullopt);
    EXPECT_FALSE(fs::exists(recovery));
    // The one copy left is the one adopted at time 500; the unreadable file added none and removed
    // none.
    EXPECT_EQ(list_backup_copies(secours).size(), 1u);
    EXPECT_EQ(adopt_old_recovery_file(recovery, secours, 700), std::nullopt);
}

TEST_F(Backups, OldRecoveryFileStaysWhenNoCopyCanHoldIt) {
    const fs::path recovery = write_file("recuperation.quorde", test::read_file(test::open_fixture("minimal.quorde")));
    // A regular file takes the name of the backup folder, so no copy can be written.
    write_file("secours", "not a folder");
    EXPECT_EQ(adopt_old_recovery_file(recovery, folder_ / "secours", 500), std::nullopt);
    // The recovery file is then the only holder of the user's work and must stay. The result is
    // empty here just as for an unreadable file, so the file's presence is what tells the two
    // cases apart.
    EXPECT_TRUE(fs::exists(recovery));
}

}  // namespace
}  // namespace vq
