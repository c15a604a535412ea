#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>

#include "platform/test_environment.h"
#include "platform/text_file.h"

namespace text_file_test {

using vq::test::ScratchFolder;

// Something else in a small file's place reads as no file: a folder, a
// device, a FIFO nobody writes into (read at once, not waited on).
TEST(TextFile, OnlyARegularFileIsRead) {
    ScratchFolder scratch{"text_file"};
    const std::filesystem::path folder = scratch.path() / "folder";
    const std::filesystem::path device = scratch.path() / "device";
    const std::filesystem::path fifo = scratch.path() / "fifo";
    const std::filesystem::path file = scratch.path() / "file";
    std::filesystem::create_directory(folder);
    std::filesystem::create_symlink("/dev/null", device);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(file) << "texte";

    EXPECT_EQ(vq::read_text_file(file), "texte");
    EXPECT_EQ(vq::read_text_file(scratch.path() / "missing"), std::nullopt);
    EXPECT_EQ(vq::read_text_file(folder), std::nullopt);
    EXPECT_EQ(vq::read_text_file(device), std::nullopt);

    auto read = std::async(std::launch::async, [&] { return vq::read_text_file(fifo); });
    const bool answered = read.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!answered) {
        // A writer that comes and goes lets a waiting reader end.
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
    }
    EXPECT_TRUE(answered) << "the reader waited for a writer";
    EXPECT_EQ(read.get(), std::nullopt);
}

// A file kept behind a link is replaced where it is kept; a link to
// anything but a regular file (a device, a FIFO) is replaced itself, and
// what it leads to is left as it is.
TEST(TextFile, AReplacementFollowsALinkToARegularFileOnly) {
    ScratchFolder scratch{"text_file_links"};
    const std::filesystem::path kept = scratch.path() / "kept";
    const std::filesystem::path to_kept = scratch.path() / "to_kept";
    const std::filesystem::path fifo = scratch.path() / "fifo";
    const std::filesystem::path to_fifo = scratch.path() / "to_fifo";
    std::ofstream(kept) << "avant";
    std::filesystem::create_symlink(kept, to_kept);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink(fifo, to_fifo);

    ASSERT_TRUE(vq::replace_text_file(to_kept, "après"));
    EXPECT_TRUE(std::filesystem::is_symlink(to_kept));
    EXPECT_EQ(vq::read_text_file(kept), "après");

    ASSERT_TRUE(vq::replace_text_file(to_fifo, "texte"));
    EXPECT_TRUE(std::filesystem::is_fifo(fifo)) << "the FIFO was replaced";
    EXPECT_FALSE(std::filesystem::is_symlink(to_fifo));
    EXPECT_EQ(vq::read_text_file(to_fifo), "texte");
}

}  // namespace text_file_test
