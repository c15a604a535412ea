/*
 * Runs the per-material lists, the single exports and the cut list import on real files in a
 * temporary folder, then compares the returned French messages and what stands on the disk. The
 * list writer takes each name in three parts and gives back a message or an error. Files stay in
 * the folder between the calls of one test, so the order of the writes decides the numbers
 * expected.
 */
#include "app/shell/document_exports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/project/temp_folder.h"
#include "format/file_names.h"
#include "format/language.h"
#include "json/utf8.h"
#include "model/project.h"

namespace vq {
namespace document_exports_test {

class DocumentExports : public test::TempFolderTest {};

TEST_F(DocumentExports, PerMaterialListsNeverReplaceAFile) {
    LanguageOverride french(Language::French);
    const std::vector<TemplateFile> files{{{"P", " - Chêne_19", ".txt"}, "a"}, {{"P", " - Chêne_19", ".txt"}, "b"}};
    EXPECT_EQ(write_per_material_lists(folder_, files).value(),
              "2 listes par matériau écrites dans " + folder_.string());
    EXPECT_EQ(test::read_file(folder_ / "P - Chêne_19.txt"), "a");
    EXPECT_EQ(test::read_file(folder_ / "P - Chêne_19 (2).txt"), "b");
    // The first call took the plain name and (2), so the same pair now lands on (3) and (4).
    write_per_material_lists(folder_, files);
    EXPECT_EQ(test::read_file(folder_ / "P - Chêne_19 (3).txt"), "a");
    EXPECT_EQ(test::read_file(folder_ / "P - Chêne_19 (4).txt"), "b");
    // An empty list is a success that counts zero, not an error.
    EXPECT_EQ(write_per_material_lists(folder_, {}).value(), "0 listes par matériau écrites dans " + folder_.string());
}

std::string repeated(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Each name keeps the project's name (its start when it is too long), " - ",
// the material (its start when it is too long) and the extension, fits with
// its ".tmp" in whole letters, and the second file of a name is numbered.
TEST_F(DocumentExports, PerMaterialListsTooLongKeepTheProjectTheSeparatorAndTheMaterial) {
    LanguageOverride french(Language::French);
    // The count is of repetitions, not bytes: 300 two-byte letters make 600 bytes, 611 with the
    // rest.
    const std::string oak = "Chêne" + repeated("é", 300) + " 19mm";
    struct Case {
        std::string project;
        std::string material;
    };
    const Case cases[] = {
        {safe_file_name("Petit; \"=cmd\" ## 木"), oak},
        {repeated("é", 300), "MDF 19"},
        {repeated("é", 300), oak},
        {repeated("木工", 60), repeated("橡木", 100)},
        {"Cuisine", "Chêne_19"},
        // Fits exactly: the number must not push the project out.
        {"P", std::string(243, 'e')},
        {std::string(243, 'p'), "M"},
    };
    int index = 0;
    for (const Case& c : cases) {
        // A folder for each case keeps the names of one case from numbering those of the next.
        const auto folder = folder_ / std::to_string(index++);
        std::filesystem::create_directory(folder);
        const TemplateFile file{{c.project, " - " + c.material, ".txt"}, "x"};
        const std::vector<TemplateFile> files{file, file};
        ASSERT_TRUE(write_per_material_lists(folder, files)) << c.project.substr(0, 20);
        std::vector<std::string> names;
        // The order of a directory listing is unspecified, so the checks below count the numbered
        // name instead of expecting it at an index. A leftover temporary file would make a third
        // entry.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
        ASSERT_EQ(names.size(), 2u) << c.project.substr(0, 20);
        EXPECT_EQ(std::ranges::count_if(names, [](const std::string& n) { return n.ends_with(" (2).txt"); }), 1);
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            EXPECT_LE(name.size(), longest_written_file_name);
            EXPECT_TRUE(is_valid_utf8(name));
            ASSERT_TRUE(name.ends_with(".txt"));
            // The longer ending is tried first, since a numbered name ends with ".txt" as well.
            const std::string suffix = name.ends_with(" (2).txt") ? " (2).txt" : ".txt";
            const std::size_t separator = name.find(" - ");
            ASSERT_NE(separator, std::string::npos);
            const std::string project = name.substr(0, separator);
            // The 3 is the length of " - ". For "Cuisine - Chêne_19 (2).txt", 27 bytes: 27 - 7 - 3
            // - 8 leaves the 9 bytes of "Chêne_19".
            const std::string material = name.substr(separator + 3, name.size() - separator - 3 - suffix.size());
            EXPECT_TRUE(c.project.starts_with(project));
            EXPECT_TRUE(c.material.starts_with(material));
            // A long part gives up its end, never more than half the room.
            EXPECT_GE(project.size(), std::min<std::size_t>(c.project.size(), 100));
            // An empty string is a prefix of any text, so the prefix checks need this floor. A
            // part under 100 bytes must stay whole: "MDF 19" keeps its 6.
            EXPECT_GE(material.size(), std::min<std::size_t>(c.material.size(), 100));
        }
    }
}

TEST_F(DocumentExports, FailedWritesAreNamedAndTheOthersWritten) {
    LanguageOverride french(Language::French);
    // The second name points into a folder that does not exist, so its write fails between two
    // that can succeed.
    const std::vector<TemplateFile> files{
        {{"", "", "A.txt"}, "a"}, {{"", "", "absent/x.txt"}, "b"}, {{"", "", "C.txt"}, "c"}};
    const auto message = write_per_material_lists(folder_, files);
    // The message is dereferenced only when the assertion fails, which is when it holds a value.
    ASSERT_FALSE(message) << *message;
    EXPECT_TRUE(message.error().starts_with("Erreurs : x.txt : ")) << message.error();
    EXPECT_EQ(test::read_file(folder_ / "C.txt"), "c");

    const auto path = folder_ / "absent" / "Debit.csv";
    EXPECT_TRUE(export_write_message(path, write_file_atomic(path, "x"))
                    .starts_with(path.string() + " : écriture impossible (No such file or directory"));
    const auto good = folder_ / "Debit.csv";
    EXPECT_EQ(export_write_message(good, write_file_atomic(good, "x")), "Exporté : " + good.string());
    EXPECT_EQ(test::read_file(good), "x");
}

TEST_F(DocumentExports, ImportReadsTheFileOrSaysWhyNot) {
    LanguageOverride french(Language::French);
    Project project;
    EXPECT_EQ(import_cut_list_file(project, folder_ / "absent.csv").error(),
              "Lecture impossible : No such file or directory");
    EXPECT_TRUE(project.panels.empty());
    // The text opens with a UTF-8 byte order mark. Its last escape ends at Q only because Q is no
    // hexadecimal digit; a heading starting with A to F would be absorbed into it.
    const auto path = write_file("debit.csv", "\xEF\xBB\xBFQté;Finie L;Finie l;Épaisseur\r\n2;720;560;19\r\n");
    EXPECT_TRUE(import_cut_list_file(project, path).value().starts_with("2 pièces importées de " + path.string()));
    // One row with a quantity of 2 becomes two panels.
    EXPECT_EQ(project.panels.size(), 2u);
}

}  // namespace document_exports_test
}  // namespace vq
