#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/shell/folders.h"
#include "format/dates.h"
#include "format/unicode.h"
#include "platform/folders.h"
#include "platform/test_environment.h"

namespace shell_folders_test {

using vq::test::ScopedEnvironment;
using vq::test::ScratchFolder;

TEST(SafeFileName, KeepsLettersDigitsAndAFewSigns) {
    struct Case {
        const char* text;
        const char* name;
    };
    for (const Case& c : {Case{"Cuisine Dupont", "Cuisine Dupont"}, Case{"Dressing d'été (2)", "Dressing d'été (2)"},
                          Case{"a/b\\c:d*e?f", "a_b_c_d_e_f"}, Case{"  ..Кухня..  ", "Кухня"}, Case{"", "projet"},
                          Case{" . ", "projet"}, Case{"...", "projet"}, Case{"tab\there", "tab_here"},
                          Case{"\xff", "_"}, Case{"a.b", "a_b"}}) {
        EXPECT_EQ(vq::safe_file_name(c.text), c.name) << c.text;
    }
}

TEST(UniqueFilePath, NumbersTheNameUntilItIsFree) {
    ScratchFolder folder("unique");
    EXPECT_EQ(vq::unique_file_path(folder.path(), "Devis.pdf"), folder.path() / "Devis.pdf");
    std::ofstream(folder.path() / "Devis.pdf") << "";
    std::ofstream(folder.path() / "Devis (2).pdf") << "";
    EXPECT_EQ(vq::unique_file_path(folder.path(), "Devis.pdf"), folder.path() / "Devis (3).pdf");
    std::filesystem::create_directories(folder.path() / "Plans");
    EXPECT_EQ(vq::unique_file_path(folder.path(), "Plans"), folder.path() / "Plans (2)");
}

// The search for a free name ends: at once for a name the system would cut
// short at a control character, at the last number for a folder where
// every name is taken.
TEST(UniqueFilePath, EndsWithAnErrorWhenNoNameCanBeFree) {
    ScratchFolder folder("unique-end");
    const auto cut = vq::unique_file_path(folder.path(), std::string("x\0y.csv", 7));
    ASSERT_FALSE(cut);
    EXPECT_EQ(cut.error(), "Nom refusé : il contient le caractère de contrôle U+0000.");
    EXPECT_FALSE(vq::unique_file_path(folder.path() / std::string("a\x01", 2), "Debit.csv"));

    std::ofstream(folder.path() / "D") << "";
    for (std::uint64_t n = 2; n <= vq::free_file_number_limit; ++n) {
        std::ofstream(folder.path() / ("D (" + std::to_string(n) + ")")) << "";
    }
    const auto full = vq::unique_file_path(folder.path(), "D");
    ASSERT_FALSE(full);
    EXPECT_EQ(full.error(), "Aucun nom libre pour « D » dans " + folder.path().string() +
                                " : les noms jusqu'à « D (9999) » sont tous pris.");
    std::filesystem::remove(folder.path() / "D (5000)");
    EXPECT_EQ(vq::unique_file_path(folder.path(), "D"), folder.path() / "D (5000)");
}

// A name chosen in a file dialog that holds a control character is refused.
TEST(PickPath, RefusesANameHoldingAControlCharacter) {
    std::filesystem::path answer;
    vq::set_file_dialog_hook([&](vq::FileDialogMode, const vq::FileDialogOptions&) { return answer; });
    answer = "/tmp/Cuisine\x01.quorde";
    EXPECT_EQ(vq::pick_path(vq::FileDialogMode::SaveFile, {}), std::nullopt);
    EXPECT_EQ(vq::pick_folder({}), std::nullopt);
    answer = "/tmp/Cuisine Łódź.quorde";
    EXPECT_EQ(vq::pick_save_path({}), answer);
    vq::set_file_dialog_hook({});
}

// A name typed without the extension of the dialog's kind takes it; when a
// file of the name so made stands there, the dialog is shown on it again,
// for it asks before replacing the name it is given, not the one made after.
TEST(PickPath, ANameTypedWithoutItsExtensionTakesItAndAsksBeforeReplacingThatFile) {
    ScratchFolder folder("pick_save");
    std::vector<std::optional<std::filesystem::path>> answers;
    std::vector<vq::FileDialogOptions> asked;
    vq::set_file_dialog_hook([&](vq::FileDialogMode, const vq::FileDialogOptions& options) {
        asked.push_back(options);
        std::optional<std::filesystem::path> answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    vq::FileDialogOptions options;
    options.filters = {{"PDF", {"pdf"}}, {"Texte", {"txt"}}};
    const std::filesystem::path typed = folder.path() / "plan";
    const std::filesystem::path made = folder.path() / "plan.pdf";

    answers = {typed};
    EXPECT_EQ(vq::pick_save_path(options), made);
    for (const char* kept : {"plan.PDF", "plan.txt"}) {
        answers = {folder.path() / kept};
        EXPECT_EQ(vq::pick_save_path(options), folder.path() / kept);
    }
    EXPECT_EQ(asked.size(), 3u);

    std::ofstream(made) << "%PDF";
    asked.clear();
    answers = {typed, std::nullopt};  // shown the file's name again, the user cancels
    EXPECT_EQ(vq::pick_save_path(options), std::nullopt);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].start_folder, folder.path());
    EXPECT_EQ(asked[1].file_name, "plan.pdf");
    answers = {typed, made};  // the user confirmed the replacement
    EXPECT_EQ(vq::pick_save_path(options), made);

    answers = {typed};  // no filter: the name as given
    EXPECT_EQ(vq::pick_save_path({}), typed);
    vq::set_file_dialog_hook({});
}

// The date in a proposed name is the day in UTC, as the documents print it,
// in a time zone a day ahead of UTC and in one behind it alike.
TEST(ExportPaths, TheDateIsTheDayInUtcWhateverTheTimeZone) {
    ScratchFolder documents("exports_utc");
    ScopedEnvironment environment;
    environment.set("QD_DOCUMENTS_DIR", documents.path().string());
    vq::set_documents_root(std::nullopt);
    for (const char* zone : {"UTC-14", "UTC+11"}) {
        environment.set("TZ", zone);
        tzset();
        const std::time_t now = std::time(nullptr);
        std::tm utc{};
        gmtime_r(&now, &utc);
        char expected[32];
        std::snprintf(expected, sizeof expected, "%04d-%02d-%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
        EXPECT_EQ(vq::default_export_path("Cuisine", "Devis", "pdf").file_name,
                  std::string("Cuisine - Devis - ") + expected + ".pdf")
            << zone;
    }
    environment.unset("TZ");
    tzset();
}

TEST(ExportPaths, NamedAfterTheProjectTheDocumentAndTheDate) {
    EXPECT_EQ(vq::export_file_name("Cuisine/Dupont", "Devis client", "2025-03-07", "pdf"),
              "Cuisine_Dupont - Devis client - 2025-03-07.pdf");
    EXPECT_EQ(vq::export_file_name("Cuisine", "", "2025-03-07", "dxf"), "Cuisine - 2025-03-07.dxf");

    ScratchFolder documents("exports");
    ScopedEnvironment environment;
    environment.set("QD_DOCUMENTS_DIR", documents.path().string());
    vq::set_documents_root(std::nullopt);
    const std::filesystem::path folder = documents.path() / "Corvalinde" / "Exports" / "Cuisine_Dupont";
    const vq::FileDialogOptions first = vq::default_export_path("Cuisine/Dupont", "Devis", "pdf");
    EXPECT_EQ(first.start_folder, folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(first.file_name, "Cuisine_Dupont - Devis - " + vq::today_iso_date() + ".pdf");
    std::ofstream(folder / first.file_name) << "%PDF";
    EXPECT_EQ(vq::default_export_path("Cuisine/Dupont", "Devis", "pdf").file_name,
              "Cuisine_Dupont - Devis - " + vq::today_iso_date() + " (2).pdf");
    EXPECT_EQ(vq::exports_dir("Cuisine/Dupont").start_folder, folder);
}

// Whether the text is whole UTF-8: no character is cut in its middle.
bool whole_utf8(std::string_view text) {
    while (!text.empty()) {
        const vq::CodePoint point = vq::decode_utf8(text);
        if (point.size == 1 && point.value >= 0x80) return false;
        text.remove_prefix(point.size);
    }
    return true;
}

TEST(FittedFileName, TheTypedNameGivesUpItsEndAndTheSuffixesStayWhole) {
    const std::string e(200, 'e');
    std::string accents;
    for (int i = 0; i < 150; ++i) accents += "é";
    struct Case {
        vq::FileNameParts parts;
        std::size_t limit;
        std::string name;
    };
    const Case cases[] = {
        {{"Cuisine", " - Devis", " - 2025-03-07.pdf"}, 251, "Cuisine - Devis - 2025-03-07.pdf"},
        {{e, " - Devis", " - 2025-03-07.pdf"}, 251, e + " - Devis - 2025-03-07.pdf"},
        {{e + "e", " - Devis", " - 2025-03-07.pdf"}, 225, e + " - Devis - 2025-03-07.pdf"},
        // 300 bytes of two-byte letters: never half a letter.
        {{accents, "", ".quorde"}, 251, accents.substr(0, 244) + ".quorde"},
        {{accents, "", ".quorde"}, 250, accents.substr(0, 242) + ".quorde"},
        // The cut leaves no space or dot before the next part.
        {{"Cuisine . bleue", "", ".pdf"}, 12, "Cuisine.pdf"},
        // A document name too long for any project name is cut in turn.
        {{"P", " - " + e, ".pdf"}, 20, " - eeeeeeeeeeeee.pdf"},
        // A tail longer than any name is kept whole, and the system refuses it.
        {{"P", "", std::string(300, 't')}, 251, std::string(300, 't')},
    };
    for (const Case& c : cases) {
        const std::string name = vq::fitted_file_name(c.parts, c.limit);
        EXPECT_EQ(name, c.name) << c.parts.head.substr(0, 20) << " / " << c.limit;
        EXPECT_TRUE(whole_utf8(name));
    }
}

// Every name made from a project name of 300 bytes fits with its temporary
// ".tmp", numbered or not, and keeps its document, date and extension.
TEST(ExportPaths, AProjectNameTooLongForAFileNameIsCutBeforeTheSuffixes) {
    std::string project;
    for (int i = 0; i < 100; ++i) project += "Cé/";
    const std::string tail = " - Liste de debit et plans - 2025-03-07.pdf";
    const std::string name = vq::export_file_name(project, "Liste de debit et plans", "2025-03-07", "pdf");
    EXPECT_EQ(name.size(), vq::longest_written_file_name);
    EXPECT_TRUE(name.ends_with(tail)) << name;
    EXPECT_TRUE(vq::safe_file_name(project).starts_with(name.substr(0, name.size() - tail.size())));
    EXPECT_TRUE(whole_utf8(name));

    ScratchFolder documents("long-exports");
    ScopedEnvironment environment;
    environment.set("QD_DOCUMENTS_DIR", documents.path().string());
    vq::set_documents_root(std::nullopt);
    const vq::FileDialogOptions first = vq::default_export_path(project, "Liste de debit et plans", "pdf");
    EXPECT_TRUE(std::filesystem::is_directory(first.start_folder));
    EXPECT_LE(first.start_folder.filename().native().size(), vq::longest_file_name);
    ASSERT_TRUE(std::ofstream(first.start_folder / first.file_name) << "%PDF");
    const auto second =
        vq::unique_file_path(first.start_folder, vq::export_file_parts(project, "Devis", "2025-03-07", "pdf"));
    ASSERT_TRUE(second);
    ASSERT_TRUE(std::ofstream(*second) << "%PDF");
    const auto third =
        vq::unique_file_path(first.start_folder, vq::export_file_parts(project, "Devis", "2025-03-07", "pdf"));
    ASSERT_TRUE(third);
    const std::string numbered = third->filename().string();
    EXPECT_LE(numbered.size(), vq::longest_written_file_name);
    EXPECT_TRUE(numbered.ends_with(" - Devis - 2025-03-07 (2).pdf")) << numbered;
    EXPECT_TRUE(whole_utf8(numbered));
    EXPECT_TRUE(std::ofstream(*third) << "%PDF");
}

TEST(DialogFolders, TheRememberedFolderWhileItExistsElseTheKindsSubfolder) {
    ScratchFolder scratch("dialogs");
    ScopedEnvironment environment;
    environment.set("LOCALAPPDATA", (scratch.path() / "app").string());
    environment.set("QD_DOCUMENTS_DIR", (scratch.path() / "documents").string());
    vq::set_documents_root(std::nullopt);

    vq::FileDialogOptions options;
    vq::set_dialog_start_folder(options, vq::DialogKind::Renders);
    const std::filesystem::path renders = scratch.path() / "documents" / "Corvalinde" / "Rendus";
    EXPECT_EQ(options.start_folder, renders);
    EXPECT_TRUE(std::filesystem::is_directory(renders));

    const std::filesystem::path chosen = scratch.path() / "clients" / "Dupont";
    std::filesystem::create_directories(chosen);
    // A file remembers its folder; a folder itself.
    vq::remember_folder(vq::DialogKind::Renders, chosen / "vue.png");
    vq::remember_folder(vq::DialogKind::Exports, chosen);
    EXPECT_EQ(vq::remembered_folder(vq::DialogKind::Renders), chosen);
    EXPECT_EQ(vq::remembered_folder(vq::DialogKind::Exports), chosen);
    EXPECT_EQ(vq::remembered_folder(vq::DialogKind::Projects), std::nullopt);
    vq::set_dialog_start_folder(options, vq::DialogKind::Renders);
    EXPECT_EQ(options.start_folder, chosen);

    std::filesystem::remove_all(scratch.path() / "clients");
    vq::set_dialog_start_folder(options, vq::DialogKind::Decor);
    EXPECT_EQ(options.start_folder, scratch.path() / "documents" / "Corvalinde" / "Décor");
    vq::set_dialog_start_folder(options, vq::DialogKind::Renders);
    EXPECT_EQ(options.start_folder, renders);
}

// The file names each kind's folder; one of another type is left out, the
// others kept; a folder kept under the kind's number, as earlier versions
// wrote it, is read and written back under its name.
TEST(DialogFolders, TheFileNamesEachKindsFolder) {
    ScratchFolder scratch("dialogs-named");
    ScopedEnvironment environment;
    environment.set("LOCALAPPDATA", scratch.path().string());
    std::ofstream(vq::remembered_folders_path())
        << R"({"projects": "/clients/projets", "exports": 5, "renders": "/clients/rendus", "4": "/clients/decor"})";
    EXPECT_EQ(vq::remembered_folder(vq::DialogKind::Projects), std::filesystem::path("/clients/projets"));
    EXPECT_EQ(vq::remembered_folder(vq::DialogKind::Exports), std::nullopt);
    EXPECT_EQ(vq::remembered_folder(vq::DialogKind::Renders), std::filesystem::path("/clients/rendus"));
    EXPECT_EQ(vq::remembered_folder(vq::DialogKind::Decor), std::filesystem::path("/clients/decor"));
    vq::remember_folder(vq::DialogKind::Libraries, scratch.path());
    std::ifstream file(vq::remembered_folders_path());
    const auto written = nlohmann::json::parse(file);
    EXPECT_EQ(written, (nlohmann::json{{"projects", "/clients/projets"},
                                       {"renders", "/clients/rendus"},
                                       {"decor", "/clients/decor"},
                                       {"libraries", scratch.path().string()}}));
}

TEST(DialogFolders, AnUnreadableFileIsStartedAfresh) {
    ScratchFolder scratch("dialogs-broken");
    ScopedEnvironment environment;
    environment.set("LOCALAPPDATA", scratch.path().string());
    std::ofstream(vq::remembered_folders_path()) << "[not an object";
    EXPECT_EQ(vq::remembered_folder(vq::DialogKind::Exports), std::nullopt);
    vq::remember_folder(vq::DialogKind::Exports, scratch.path());
    EXPECT_EQ(vq::remembered_folder(vq::DialogKind::Exports), scratch.path());
}

TEST(BackupAndJournalDirs, BackupsInTheAppFolderJournalUnderTheDocuments) {
    ScopedEnvironment environment;
    environment.set("LOCALAPPDATA", "/tmp/corvalinde-dirs-test");
    vq::set_documents_root(std::filesystem::path("/srv/atelier"));
    const vq::BackupAndJournalDirs dirs = vq::backup_and_journal_dirs();
    vq::set_documents_root(std::nullopt);
    std::filesystem::remove_all("/tmp/corvalinde-dirs-test");
    EXPECT_EQ(dirs.backup, std::filesystem::path("/tmp/corvalinde-dirs-test/Corvalinde/secours"));
    EXPECT_EQ(dirs.journal, std::filesystem::path("/srv/atelier/journal"));
}

}  // namespace shell_folders_test
