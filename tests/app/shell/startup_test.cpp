/*
 * Checks the startup helpers: sorting command-line arguments into files and missing paths, reading
 * a window size, carrying an older app folder over to a new one, wording the missing-files message
 * and publishing the startup values. The file tests build small trees in a scratch folder with
 * make_file, run one helper, then read the result back with text_of. Two pieces of state outlive a
 * test: the process's current folder, which the command-line tests change and put back, and the
 * published startup values, which keep the first write.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/shell/startup.h"
#include "format/language.h"
#include "platform/test_environment.h"

namespace startup_test {

using vq::test::ScratchFolder;

// Creates the parent folders first, because an output stream does not create them. The stream is a
// temporary, so the text is flushed and the file closed before the function returns. An existing
// file is replaced.
void make_file(const std::filesystem::path& path, std::string_view text = "x") {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A file that cannot be opened reads as an empty string, so a missing copy shows up as a mismatch
// with the expected non-empty text rather than as an exception.
std::string text_of(const std::filesystem::path& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(CommandLine, FilesMadeAbsoluteMissingPathsKeptOptionsSkipped) {
    ScratchFolder folder("arguments");
    make_file(folder.path() / "Cuisine.quorde");
    make_file(folder.path() / "-x.quorde");
    std::filesystem::create_directories(folder.path() / "Projets");
    const std::string absolute = (folder.path() / "Cuisine.quorde").string();
    // "-x" names no file and is dropped as an option, while "-x.quorde" exists and is kept despite
    // its dash. A folder, an empty argument and a path through the nonexistent "sub" all count as
    // missing, spelled as they were given. Cuisine.quorde is named twice and stays twice, in
    // argument order.
    const std::vector<std::string> arguments = {
        absolute,    "-x", "absent.quorde",          (folder.path() / "Projets").string(), "Cuisine.quorde",
        "-x.quorde", "",   "./sub/../Cuisine.quorde"};
    // The relative names are read from the current folder, which the test
    // makes the scratch folder.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    const vq::CommandLinePaths sorted = vq::sort_command_line(arguments, folder.path());
    // Restored before the expectations, since the current folder belongs to the whole process and
    // would otherwise carry over into later tests.
    std::filesystem::current_path(before);
    EXPECT_EQ(sorted.files,
              (std::vector<std::filesystem::path>{folder.path() / "Cuisine.quorde", folder.path() / "Cuisine.quorde",
                                                  folder.path() / "-x.quorde"}));
    EXPECT_EQ(sorted.missing, (std::vector<std::string>{"absent.quorde", (folder.path() / "Projets").string(), "",
                                                        "./sub/../Cuisine.quorde"}));
}

// ".." after a folder that is a link goes up from where the link leads:
// the file kept is the one the argument names, beside one of the same name
// that the path's text alone would give.
TEST(CommandLine, AParentAfterALinkedFolderNamesTheFileTheArgumentNames) {
    ScratchFolder folder("arguments-link");
    std::filesystem::create_directories(folder.path() / "loin" / "dedans");
    make_file(folder.path() / "loin" / "Cible.quorde", "la bonne");
    make_file(folder.path() / "Cible.quorde", "une autre");
    // "lien/.." leads to "loin", so the file read must hold "la bonne"; cancelling "lien" against
    // ".." as text would give the scratch folder's own Cible.quorde, "une autre".
    std::filesystem::create_directory_symlink(folder.path() / "loin" / "dedans", folder.path() / "lien");
    const std::vector<std::string> arguments = {"lien/../Cible.quorde"};
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    const vq::CommandLinePaths sorted = vq::sort_command_line(arguments, folder.path());
    std::filesystem::current_path(before);
    // ASSERT rather than EXPECT: the lines below index the first element, which must exist.
    ASSERT_EQ(sorted.files.size(), 1u);
    EXPECT_EQ(text_of(sorted.files[0]), "la bonne") << sorted.files[0];
    EXPECT_TRUE(sorted.files[0].is_absolute());
}

TEST(WindowSize, ReadFromTheEnvironmentText) {
    struct Case {
        const char* text;  // none: not set
        vq::WindowSize size;
    };
    // Any text not accepted in full gives 1500 by 900, never a mix: "1280x" does not keep its
    // valid width. Spaces around the numbers, an exponent, a plus sign and a fraction are
    // accepted; a capital X, "nan" and a third number are not.
    for (const Case& c :
         {Case{nullptr, {1500, 900}}, Case{"1280x720", {1280, 720}}, Case{" 1280 x 720 ", {1280, 720}},
          Case{"1280X720", {1500, 900}}, Case{"1280x", {1500, 900}}, Case{"x720", {1500, 900}},
          Case{"largexhaut", {1500, 900}}, Case{"100x100", {100, 100}}, Case{"1e3x+600.5", {1000, 600.5}},
          Case{"nanx600", {1500, 900}}, Case{"1280x720x3", {1500, 900}}}) {
        // A string_view must not be built from a null pointer, so the unset case becomes an empty
        // optional.
        const auto text = c.text != nullptr ? std::optional<std::string_view>(c.text) : std::nullopt;
        EXPECT_EQ(vq::window_size_from(text), c.size) << (c.text ? c.text : "unset");
    }
}

TEST(FormerFolder, MissingFilesAreCopiedAndTheRecoveryFileRenamed) {
    ScratchFolder base("migration");
    const std::filesystem::path former = base.path() / "Garrowind";
    const std::filesystem::path current = base.path() / "Corvalinde";
    make_file(former / "settings.json", "{\"theme\": \"dark\"}");
    make_file(former / "mcp.json", "ancien");
    make_file(former / "secours" / "secours-1-auto.quorde", "copie");
    make_file(former / "recuperation.gwproj", "recuperation");
    // Already present in the current folder, so it must survive with its own text while the files
    // around it are filled in.
    make_file(current / "mcp.json", "actuel");

    vq::migrate_former_app_folder(former, current);
    EXPECT_EQ(text_of(current / "settings.json"), "{\"theme\": \"dark\"}");
    EXPECT_EQ(text_of(current / "mcp.json"), "actuel");
    EXPECT_EQ(text_of(current / "secours" / "secours-1-auto.quorde"), "copie");
    EXPECT_EQ(text_of(current / "recuperation.quorde"), "recuperation");
    EXPECT_FALSE(std::filesystem::exists(current / "recuperation.gwproj"));
    // The former folder is left as it was.
    EXPECT_EQ(text_of(former / "recuperation.gwproj"), "recuperation");
    EXPECT_EQ(text_of(former / "mcp.json"), "ancien");
}

TEST(FormerFolder, NothingIsCopiedOnceTheSettingsExist) {
    ScratchFolder base("migrated");
    make_file(base.path() / "Garrowind" / "notes.txt");
    make_file(base.path() / "Corvalinde" / "settings.json", "{}");
    vq::migrate_former_app_folder(base.path() / "Garrowind", base.path() / "Corvalinde");
    EXPECT_FALSE(std::filesystem::exists(base.path() / "Corvalinde" / "notes.txt"));
    // Called directly, the copy ignores whether settings exist and returns how many files it
    // copied: 0 for an absent source, 1 for notes.txt, then 0 because that file is now there. The
    // order of these calls matters.
    EXPECT_EQ(vq::copy_missing_files(base.path() / "absent", base.path() / "Corvalinde"), 0u);
    EXPECT_EQ(vq::copy_missing_files(base.path() / "Garrowind", base.path() / "Corvalinde"), 1u);
    EXPECT_EQ(vq::copy_missing_files(base.path() / "Garrowind", base.path() / "Corvalinde"), 0u);
}

// A former folder that links to itself, to a folder above it or to a folder
// elsewhere is copied without following those links: the copy ends, with no
// tree nested in itself. A link to a file still brings the file's content.
TEST(FormerFolder, FolderLinksAreNotFollowed) {
    ScratchFolder base("migration_links");
    const std::filesystem::path former = base.path() / "Garrowind";
    const std::filesystem::path current = base.path() / "Corvalinde";
    const std::filesystem::path elsewhere = base.path() / "ailleurs";
    make_file(former / "secours" / "secours-1-auto.quorde", "copie");
    make_file(elsewhere / "loin.txt", "loin");
    // A relative target is resolved from the folder holding the link, so "." leads back to the
    // former folder itself, and ".." below leads from "secours" up to it.
    std::filesystem::create_directory_symlink(".", former / "soi");
    std::filesystem::create_directory_symlink("..", former / "secours" / "parent");
    std::filesystem::create_directory_symlink(elsewhere, former / "dehors");
    std::filesystem::create_symlink(elsewhere / "loin.txt", former / "lien.txt");

    // The two are the rescue copy and lien.txt; the three folder links add nothing to the count.
    EXPECT_EQ(vq::copy_missing_files(former, current), 2u);
    EXPECT_EQ(text_of(current / "secours" / "secours-1-auto.quorde"), "copie");
    EXPECT_EQ(text_of(current / "lien.txt"), "loin");
    EXPECT_FALSE(std::filesystem::is_symlink(current / "lien.txt"));
    for (const char* link : {"soi", "secours/parent", "dehors"}) {
        // symlink_status looks at the link itself, so even a link copied with a broken target
        // would be caught; a plain exists would follow it and report nothing there.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(current / link))) << link;
    }
}

TEST(MissingFilesMessage, ListsThePathsInTheCurrentLanguage) {
    // Fixes the language, since the expected text is English. Only the start of the message is
    // compared, leaving the rest free to change.
    const vq::LanguageOverride english(vq::Language::English);
    const std::vector<std::string> paths = {"/a.quorde", "b.quorde"};
    EXPECT_TRUE(vq::missing_files_message(paths).starts_with("File not found: /a.quorde, b.quorde."));
}

// The second call differs in all three values, so each expectation would fail if it overwrote the
// first. This also needs the first call here to be the first in the process.
TEST(StartupValues, AreWrittenOnce) {
    vq::publish_startup_values({true, {"/a.quorde"}, {"absent"}});
    vq::publish_startup_values({false, {}, {}});
    EXPECT_TRUE(vq::is_secondary_window());
    EXPECT_EQ(vq::startup_values().startup_files, std::vector<std::filesystem::path>{"/a.quorde"});
    EXPECT_EQ(vq::startup_values().missing_startup_paths, std::vector<std::string>{"absent"});
}

}  // namespace startup_test
