#include "app/shell/document_exports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/project/temp_folder.h"
#include "format/language.h"
#include "model/project.h"

namespace vq {
namespace document_exports_test {

class DocumentExports : public test::TempFolderTest {};

TEST_F(DocumentExports, PerMaterialListsNeverReplaceAFile) {
    LanguageOverride french(Language::French);
    const std::vector<TemplateFile> files{{{"P", " - Chêne_19", ".txt"}, "a"}, {{"P", " - Chêne_19", ".txt"}, "b"}};
    EXPECT_EQ(write_per_material_lists(folder_, files).value(), "2 listes par matériau écrites dans " + folder_.string());
    EXPECT_EQ(test::read_file(folder_ / "P - Chêne_19.txt"), "a");
    EXPECT_EQ(test::read_file(folder_ / "P - Chêne_19 (2).txt"), "b");
    write_per_material_lists(folder_, files);
    EXPECT_EQ(test::read_file(folder_ / "P - Chêne_19 (3).txt"), "a");
    EXPECT_EQ(test::read_file(folder_ / "P - Chêne_19 (4).txt"), "b");
    EXPECT_EQ(write_per_material_lists(folder_, {}).value(), "0 listes par matériau écrites dans " + folder_.string());
}

TEST_F(DocumentExports, FailedWritesAreNamedAndTheOthersWritten) {
    LanguageOverride french(Language::French);
    const std::vector<TemplateFile> files{
        {{"", "", "A.txt"}, "a"}, {{"", "", "absent/x.txt"}, "b"}, {{"", "", "C.txt"}, "c"}};
    const auto message = write_per_material_lists(folder_, files);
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
    EXPECT_EQ(import_cut_list_file(project, folder_ / "absent.csv").error(), "Lecture impossible : No such file or directory");
    EXPECT_TRUE(project.panels.empty());
    const auto path = write_file("debit.csv", "\xEF\xBB\xBFQté;Finie L;Finie l;Épaisseur\r\n2;720;560;19\r\n");
    EXPECT_TRUE(import_cut_list_file(project, path).value().starts_with("2 pièces importées de " + path.string()));
    EXPECT_EQ(project.panels.size(), 2u);
}

}  // namespace document_exports_test
}  // namespace vq
