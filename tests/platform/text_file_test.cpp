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

}  // namespace text_file_test
