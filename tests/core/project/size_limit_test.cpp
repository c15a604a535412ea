/*
 * Checks the 200 MiB limit on project files at three points: the bare size check when opening, the
 * check before saving, and the reading of real files. Reading is tried with ordinary, empty,
 * oversized, special and missing files. Refusals for size carry a worded message that depends on
 * the current language, while system failures carry an error code. Oversized files are sparse, so
 * they cost neither disk space nor time.
 */
#include "project/size_limit.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "format/language.h"
#include "regular_file.h"
#include "temp_folder.h"

namespace vq {
namespace size_limit_test {

namespace fs = std::filesystem;

std::string size_message(std::string_view mebibytes) {
    return "Fichier de " + std::string(mebibytes) +
           " Mo : un projet Corvalinde ne dépasse pas 200 Mo. Ce fichier n'est pas un projet ou il est endommagé.";
}

CoreError invalid(std::string message) { return CoreError{CoreError::Invalid{std::move(message)}}; }

class SizeLimitFiles : public test::TempFolderTest {
protected:
    // A file of `size` bytes that takes no room on disk.
    fs::path sparse_file(const std::string& name, std::uint64_t size) {
        const fs::path path = folder_ / name;
        // The file must exist first, because resize_file fails on a missing path.
        std::ofstream(path).close();
        fs::resize_file(path, size);
        return path;
    }
};

TEST(CheckProjectSize, AcceptsUpTo200MiBAndGivesTheSizeInWholeMiB) {
    LanguageOverride french(Language::French);
    EXPECT_TRUE(check_project_size(0).has_value());
    EXPECT_TRUE(check_project_size(209'715'200).has_value());

    // The limit is 200 × 1,048,576 = 209,715,200 bytes, itself accepted. Sizes are rounded down:
    // one byte over still reads 200, and 201 appears at 210,763,776. The largest 64-bit value
    // shows that the division does not overflow.
    const struct {
        std::uint64_t bytes;
        std::string mebibytes;
    } refused[] = {
        {209'715'201, "200"},      {210'763'775, "200"},           {210'763'776, "201"},
        {10'737'418'240, "10240"}, {UINT64_MAX, "17592186044415"},
    };
    for (const auto& c : refused) {
        const auto result = check_project_size(c.bytes);
        ASSERT_FALSE(result.has_value()) << c.bytes;
        EXPECT_EQ(result.error(), invalid(size_message(c.mebibytes))) << c.bytes;
    }
}

TEST(CheckProjectSize, MessageIsInTheCurrentLanguage) {
    LanguageOverride english(Language::English);
    const auto result = check_project_size(209'715'201);
    ASSERT_FALSE(result.has_value());
    // The English text is not fixed here: it has to differ from the French one and still contain
    // the size.
    EXPECT_NE(result.error(), invalid(size_message("200")));
    EXPECT_NE(result.error().text.find("200"), std::string::npos) << result.error().text;
}

// A text to be saved is held to the same limit, with a message that blames
// the size alone: the project itself is sound.
TEST(CheckSavedProjectSize, RefusesATextTheOpeningWouldRefuse) {
    LanguageOverride french(Language::French);
    EXPECT_TRUE(check_saved_project_size(0).has_value());
    EXPECT_TRUE(check_saved_project_size(project_size_limit).has_value());
    const struct {
        std::uint64_t bytes;
        // 231,186,022 bytes are about 220.5 MiB, given as 220.
        std::string mebibytes;
    } refused[] = {{project_size_limit + 1, "200"}, {231'186'022, "220"}};
    for (const auto& c : refused) {
        const auto result = check_saved_project_size(c.bytes);
        ASSERT_FALSE(result.has_value()) << c.bytes;
        EXPECT_EQ(result.error(), invalid("Enregistrement refusé : le projet ferait " + c.mebibytes +
                                          " Mo, plus que les 200 Mo qu'un fichier de projet peut contenir ; rien "
                                          "n'a été écrit."))
            << c.bytes;
    }

    // The French override is still in scope; the newer one takes effect over it.
    LanguageOverride english(Language::English);
    EXPECT_EQ(check_saved_project_size(231'186'022).error(),
              invalid("Save refused: the project would be 220 MB, more than the 200 MB a project file may hold; "
                      "nothing was written."));
}

TEST_F(SizeLimitFiles, ReadsAFileWhole) {
    // A byte order mark and both kinds of line ending must come back unchanged, since reading
    // neither decodes nor converts the text.
    const std::string content = "\xEF\xBB\xBF{\"format_version\": 7,\n\"name\": \"Cuisine\"}\r\n";
    const fs::path path = folder_ / "Cuisine.quorde";
    std::ofstream(path, std::ios::binary) << content;
    EXPECT_EQ(read_project_bytes(path), content);

    // An empty file is a successful read of no bytes, not an error.
    const fs::path empty = sparse_file("vide.quorde", 0);
    EXPECT_EQ(read_project_bytes(empty), "");
}

TEST_F(SizeLimitFiles, RefusesAnOversizedFileFromItsSize) {
    LanguageOverride french(Language::French);
    const auto just_over = read_project_bytes(sparse_file("trop.quorde", project_size_limit + 1));
    ASSERT_FALSE(just_over.has_value());
    EXPECT_EQ(just_over.error(), invalid(size_message("200")));

    // Reading 10 GiB would take long and fill the memory: the size alone refuses it.
    const auto huge = read_project_bytes(sparse_file("enorme.quorde", 10'737'418'240));
    ASSERT_FALSE(huge.has_value());
    EXPECT_EQ(huge.error(), invalid(size_message("10240")));
}

// A FIFO without a writer would hold the opening until someone writes into
// it, a device without end would be read for ever: neither is waited on.
TEST_F(SizeLimitFiles, OnlyARegularFileIsOpened) {
    LanguageOverride french(Language::French);
    const fs::path fifo = folder_ / "x.quorde";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The size check alone would not stop /dev/zero, since a device reports no length of its own.
    // The kind of file has to be tested as well, and the folder falls under the same rule.
    for (const fs::path& path : {fifo, fs::path("/dev/zero"), folder_}) {
        const auto read = read_project_bytes(path);
        ASSERT_FALSE(read.has_value()) << path;
        EXPECT_EQ(read.error().kind, CoreError::Kind::Io) << path;
        // The exact code is compared, so a refusal for some other input or output error would not
        // pass.
        EXPECT_EQ(read.error().io, not_a_regular_file_error()) << path;
        EXPECT_EQ(open_error_message(read.error()),
                  "erreur d'entrée/sortie : pas un fichier ordinaire (dossier, tube ou périphérique)");
    }
}

// A missing file keeps the system's own code, ENOENT, and is not reported as a file of the wrong
// kind.
TEST_F(SizeLimitFiles, SystemErrorsAreIo) {
    const auto missing = read_project_bytes(folder_ / "absent.quorde");
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().kind, CoreError::Kind::Io);
    EXPECT_EQ(missing.error().io, std::error_code(ENOENT, std::system_category()));
}

}  // namespace
}  // namespace vq
