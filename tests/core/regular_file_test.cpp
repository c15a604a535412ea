/*
 * Checks that a file is read just when it is a regular file within the size limit, and that a
 * refusal says why. The paths are made in the test's own folder, apart from /dev/zero, and the
 * error is compared by its code, its too_large flag and its size.
 */
#include "regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "format/language.h"
#include "core/project/temp_folder.h"

namespace vq {
namespace regular_file_test {

namespace fs = std::filesystem;

class RegularFiles : public test::TempFolderTest {};

// A FIFO without a writer would hold the opening until someone writes; a
// device may be read for ever: neither is opened.
TEST_F(RegularFiles, OnlyARegularFileIsRead) {
    const LanguageOverride french(Language::French);
    const fs::path fifo = folder_ / "tube";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The link leads to the FIFO: the type that counts is that of the target.
    fs::create_symlink(fifo, folder_ / "lien");
    for (const fs::path& path : {fifo, folder_ / "lien", fs::path("/dev/zero"), folder_}) {
        const auto read = read_regular_file(path);
        ASSERT_FALSE(read.has_value()) << path;
        EXPECT_EQ(read.error().error, not_a_regular_file_error()) << path;
        EXPECT_FALSE(read.error().too_large()) << path;
    }
    EXPECT_EQ(not_a_regular_file_error().message(), "pas un fichier ordinaire (dossier, tube ou périphérique)");
    // A missing path keeps the system's own error, so a caller can tell it from a path of the
    // wrong type.
    EXPECT_EQ(read_regular_file(folder_ / "absent").error().error, std::errc::no_such_file_or_directory);
    EXPECT_EQ(read_regular_file(write_file("texte", "abc")), "abc");
}

TEST_F(RegularFiles, AFileAboveTheLimitIsRefusedBeforeItIsRead) {
    const fs::path file = write_file("quatre", "abcd");
    // The limit is inclusive: four bytes pass with a limit of 4 and fail with 3.
    EXPECT_EQ(read_regular_file(file, 4), "abcd");
    const auto over = read_regular_file(file, 3);
    ASSERT_FALSE(over.has_value());
    EXPECT_TRUE(over.error().too_large());
    EXPECT_EQ(over.error().size, 4u);
    // 3 GiB that take no room on disk: refused at once.
    const fs::path sparse = folder_ / "creux";
    // resize_file needs an existing file, so an empty one is created first.
    std::ofstream(sparse).close();
    fs::resize_file(sparse, std::uint64_t{3} << 30);
    const auto huge = read_regular_file(sparse, std::uint64_t{512} << 20);
    ASSERT_FALSE(huge.has_value());
    EXPECT_EQ(huge.error().size, std::uint64_t{3} << 30);
}

}  // namespace regular_file_test
}  // namespace vq
