// The workshop's offcut stock file on disk: saved through a temporary file
// and a rename, read back whole, and a corrupt file refused with a message
// that leaves the project's stock as it was.

#include "app/shell/workshop_stock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/project/temp_folder.h"
#include "format/language.h"
#include "model/project.h"

namespace vq {
namespace workshop_stock_test {

class WorkshopStock : public test::TempFolderTest {
protected:
    std::filesystem::path path() const { return folder_ / "stock_chutes.json"; }
    static ino_t inode(const std::filesystem::path& p) {
        struct stat info {};
        return ::stat(p.c_str(), &info) == 0 ? info.st_ino : 0;
    }
    LanguageOverride french{Language::French};
    const std::vector<Offcut> stock{{1, "Chêne", 800, 450, "rack 2", "Cuisine"}, {2, "Mélaminé", 1200, 600, "", ""}};
};

TEST_F(WorkshopStock, RoundTripThroughATemporaryFileAndARename) {
    EXPECT_EQ(save_offcut_stock(stock, path()), "Stock de l'atelier enregistré");
    const ino_t first = inode(path());
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(test::read_file(path()).find("\"length\": 800.0") != std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "stock_chutes.json.tmp"));
    auto back = load_offcut_stock(path());
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(*back, stock);

    // A second save puts a new file in place of the old one, never writes into it.
    EXPECT_EQ(save_offcut_stock({}, path()), "Stock de l'atelier enregistré");
    EXPECT_NE(inode(path()), first);
    EXPECT_EQ(test::read_file(path()), "[]");

    // When the temporary file cannot be written the previous file stays whole.
    std::filesystem::create_directory(folder_ / "stock_chutes.json.tmp");
    const std::string failed = save_offcut_stock(stock, path());
    EXPECT_TRUE(failed.starts_with("Enregistrement impossible : ")) << failed;
    EXPECT_EQ(test::read_file(path()), "[]");
}

TEST_F(WorkshopStock, ACorruptFileIsRefusedWithAMessageAndTheStockUnchanged) {
    Project project;
    project.nesting.stock = stock;
    for (const char* corrupt : {R"([{"id": 1, "material": "Chêne", "length": 800}])", "[] [", "\xEF\xBB\xBF{"}) {
        write_file("stock_chutes.json", corrupt);
        const auto loaded = load_offcut_stock(path());
        ASSERT_FALSE(loaded) << corrupt;
        const std::optional<std::string> message = take_workshop_stock(project, path());
        ASSERT_TRUE(message);
        EXPECT_TRUE(message->starts_with("Stock de l'atelier illisible (" + path().string() + ") : ")) << *message;
        EXPECT_TRUE(message->ends_with("Le stock du projet est inchangé.")) << *message;
        EXPECT_EQ(project.nesting.stock, stock);
        EXPECT_EQ(message->find("missing field"), std::string::npos) << *message;
        // A new project cannot take anything from it either.
        Project fresh;
        start_with_workshop_stock(fresh, path());
        EXPECT_TRUE(fresh.nesting.stock.empty());
    }
    write_file("stock_chutes.json", R"([{"id": 1, "material": "Chêne", "length": 800}])");
    EXPECT_NE(take_workshop_stock(project, path())->find("champ obligatoire « width » absent"), std::string::npos);
}

// A stock file far larger than any stock (a damaged, sparse one) is told as
// too large and never read into memory.
TEST_F(WorkshopStock, AHugeFileIsRefusedUnread) {
    write_file("stock_chutes.json", "[]");
    std::filesystem::resize_file(path(), std::uintmax_t{256} << 20);
    const auto loaded = load_offcut_stock(path());
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().find(std::make_error_code(std::errc::file_too_large).message()), std::string::npos)
        << loaded.error();
}

TEST_F(WorkshopStock, NewProjectsAndTakingBackFollowTheFile) {
    // No file: an empty stock, and taking it back empties the project's.
    Project project;
    project.nesting.stock = stock;
    EXPECT_EQ(load_offcut_stock(path()).value(), std::vector<Offcut>{});
    EXPECT_FALSE(take_workshop_stock(project, path()));
    EXPECT_TRUE(project.nesting.stock.empty());

    const std::vector<Offcut> workshop{{5, "Chêne", 900, 300, "", "Dressing"}};
    ASSERT_EQ(save_offcut_stock(workshop, path()), "Stock de l'atelier enregistré");
    Project fresh;
    start_with_workshop_stock(fresh, path());
    EXPECT_EQ(fresh.nesting.stock, workshop);
    Project own;
    own.nesting.stock = stock;  // a project with offcuts of its own keeps them
    start_with_workshop_stock(own, path());
    EXPECT_EQ(own.nesting.stock, stock);
    EXPECT_FALSE(take_workshop_stock(own, path()));
    EXPECT_EQ(own.nesting.stock, workshop);
}

}  // namespace workshop_stock_test
}  // namespace vq
