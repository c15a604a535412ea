#include "export/dxf/part_dxf_export.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "core/project/temp_folder.h"
#include "export/dxf/dxf_check.h"
#include "export/dxf/dxf_readers.h"
#include "export/dxf/part_dxf.h"
#include "format/language.h"

namespace vq {
namespace part_dxf_export_test {

namespace fs = std::filesystem;

PartMachining record(std::string material, double thickness, std::uint32_t row, std::string piece,
                     std::uint8_t face = 1) {
    PartMachining r;
    r.material = std::move(material);
    r.thickness = thickness;
    r.row_number = row;
    r.piece = std::move(piece);
    r.cabinet = "Bas 60";
    r.face = face;
    r.length = 600;
    r.width = 400;
    if (face == 1) r.operations.push_back({MachiningOp::Hole{"Trou", 100, 50, 8, 12}});
    return r;
}

// Every file under the folder, as paths relative to it, sorted.
std::vector<std::string> files_under(const fs::path& folder) {
    std::vector<std::string> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

// Every entry under the folder, hidden ones and folders included, as paths
// relative to it, sorted.
std::vector<std::string> entries_under(const fs::path& folder) {
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        entries.push_back(fs::relative(entry.path(), folder).generic_string());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

class ExportPartDxfs : public test::TempFolderTest {};

TEST_F(ExportPartDxfs, FilesInMaterialFoldersAndTheReport) {
    const std::filesystem::path& out = folder_;
    const std::vector<PartMachining> records = {
        record("Mélaminé blanc", 19, 12, "Joue droite"),
        record("Mélaminé blanc", 19, 12, "Joue droite", 0),
        record("Chêne 19 mm", 19, 3, "Traverse haute de façade coulissante"),
        record("Chêne massif", 22, 4, "Panneau de fond coulissant gauche 3"),
        record("Chêne massif", 18.5, 5, "Tablette"),
    };
    const CoreResult<std::size_t> written = export_part_dxfs(out, "Cuisine bleue", records);
    ASSERT_TRUE(written) << error_message_text(written.error());
    EXPECT_EQ(*written, 5u);
    EXPECT_EQ(part_dxf_folder(out, "Cuisine bleue"), out / "DXF" / "Cuisine_bleue");
    const fs::path folder = out / "DXF" / "Cuisine_bleue";
    EXPECT_EQ(files_under(folder), (std::vector<std::string>{
                                       "Chene_19_mm/3_Traverse_haute_de_facade_couliss_f1.dxf",
                                       "Chene_massif_18_5mm/5_Tablette_f1.dxf",
                                       "Chene_massif_22mm/4_Panneau_de_fond_coulissant_gau_3_f1.dxf",
                                       "Melamine_blanc_19mm/12_Joue_droite_f0.dxf",
                                       "Melamine_blanc_19mm/12_Joue_droite_f1.dxf",
                                       "Rapport.txt",
                                   }));
    EXPECT_EQ(test::read_file(folder / "Rapport.txt"),
              "Melamine_blanc_19mm/12_Joue_droite_f1.dxf : Bas 60 - Joue droite\r\n"
              "Melamine_blanc_19mm/12_Joue_droite_f0.dxf : Bas 60 - Joue droite\r\n"
              "Chene_19_mm/3_Traverse_haute_de_facade_couliss_f1.dxf : Bas 60 - Traverse haute de fa\xE7"
              "ade coulissante\r\n"
              "Chene_massif_22mm/4_Panneau_de_fond_coulissant_gau_3_f1.dxf : Bas 60 - Panneau de fond coulissant "
              "gauche 3\r\n"
              "Chene_massif_18_5mm/5_Tablette_f1.dxf : Bas 60 - Tablette\r\n");
    // The single-byte code page the header declares.
    const std::string text = test::read_file(folder / "Melamine_blanc_19mm/12_Joue_droite_f1.dxf");
    EXPECT_NE(text.find("PANNEAU_Melamine blanc"), std::string::npos);
    EXPECT_TRUE(text.ends_with("  0\r\nEOF\r\n"));
    // A part without machining: panel outline and contour only.
    EXPECT_EQ(test::read_file(folder / "Melamine_blanc_19mm/12_Joue_droite_f0.dxf").find("CIRCLE"), std::string::npos);
}

// Texts built and checked by the caller give the same files, byte for byte.
TEST_F(ExportPartDxfs, CheckedTextsWriteTheSameFiles) {
    const std::vector<PartMachining> records = {record("MDF", 19, 4, "Tablette"), record("MDF", 19, 4, "tablette", 0),
                                                record("Chêne massif", 22, 7, "Joue")};
    std::vector<std::string> texts;
    for (const PartMachining& r : records) texts.push_back(part_dxf_text(r));
    ASSERT_TRUE(export_part_dxfs(folder_ / "a", "P", records));
    const CoreResult<std::size_t> written = export_checked_part_dxfs(folder_ / "b", "P", records, texts);
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, 3u);
    const std::vector<std::string> files = files_under(folder_ / "a");
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files_under(folder_ / "b"), files);
    for (const std::string& file : files)
        EXPECT_EQ(test::read_file(folder_ / "b" / file), test::read_file(folder_ / "a" / file)) << file;
    EXPECT_EQ(export_checked_part_dxfs(folder_ / "c", "P", {}, {}), std::size_t{0});
    EXPECT_FALSE(fs::exists(folder_ / "c"));
}

TEST_F(ExportPartDxfs, NamesMadeUniquePerFolderWhateverTheirCase) {
    const std::filesystem::path& out = folder_;
    const std::vector<PartMachining> records = {
        record("MDF", 19, 4, "Tablette"), record("MDF", 19, 4, "Tablette"), record("MDF", 19, 4, "TABLETTE"),
        record("MDF", 19, 4, "tablette"), record("Pin", 19, 4, "Tablette"),
    };
    ASSERT_TRUE(export_part_dxfs(out, "P", records));
    EXPECT_EQ(files_under(out / "DXF" / "P"),
              (std::vector<std::string>{"MDF_19mm/4_TABLETTE_f1_3.dxf", "MDF_19mm/4_Tablette_f1.dxf",
                                        "MDF_19mm/4_Tablette_f1_2.dxf", "MDF_19mm/4_tablette_f1_4.dxf",
                                        "Pin_19mm/4_Tablette_f1.dxf", "Rapport.txt"}));
    // A second export replaces the files of the same names and the report; others stay.
    std::ofstream(out / "DXF" / "P" / "MDF_19mm" / "old.dxf") << "x";
    const auto again = export_part_dxfs(out, "P", std::vector{record("MDF", 19, 4, "Tablette")});
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, 1u);
    EXPECT_EQ(files_under(out / "DXF" / "P").size(), 7u);
    EXPECT_EQ(test::read_file(out / "DXF" / "P" / "Rapport.txt"), "MDF_19mm/4_Tablette_f1.dxf : Bas 60 - Tablette\r\n");
}

// A project or a material named longer than a folder name may be still
// gets its folders: the project's cut to leave room for the set's writing
// folder, the material's cut before its thickness.
TEST_F(ExportPartDxfs, NamesLongerThanAFolderNameAreCut) {
    const std::string project(300, 'p');
    const std::string material(300, 'm');
    const CoreResult<std::size_t> written =
        export_part_dxfs(folder_, project, std::vector{record(material, 19, 4, "Tablette")});
    ASSERT_TRUE(written) << error_message_text(written.error());
    EXPECT_EQ(part_dxf_folder(folder_, project), folder_ / "DXF" / std::string(233, 'p'));
    EXPECT_EQ(files_under(folder_ / "DXF" / std::string(233, 'p')),
              (std::vector<std::string>{"Rapport.txt", std::string(250, 'm') + "_19mm/4_Tablette_f1.dxf"}));
}

// A cabinet or piece named over several lines still gives one report line
// per file.
TEST_F(ExportPartDxfs, TheReportHasOneLinePerFileWhateverTheNames) {
    PartMachining shelf = record("MDF", 19, 4, "Tablette\nhaute");
    shelf.cabinet = "Bas\r\n60";
    ASSERT_TRUE(export_part_dxfs(folder_, "P", std::vector{shelf}));
    EXPECT_EQ(test::read_file(folder_ / "DXF" / "P" / "Rapport.txt"),
              "MDF_19mm/4_Tablette_haute_f1.dxf : Bas  60 - Tablette haute\r\n");
}

TEST_F(ExportPartDxfs, NothingOnDiskForNoRecord) {
    const std::filesystem::path& out = folder_;
    const auto written = export_part_dxfs(out, "P", {});
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, 0u);
    EXPECT_FALSE(fs::exists(out / "DXF"));
}

// A material whose name gives its thickness names its folder as it is
// stored, in the workshop's French; another language names it as the
// documents print it there.
TEST_F(ExportPartDxfs, AMaterialGivingItsThicknessNamesItsFolderAsStoredInFrench) {
    const std::vector<PartMachining> records = {record("Mélaminé blanc 19mm", 19, 1, "Joue")};
    {
        const LanguageOverride french(Language::French);
        ASSERT_TRUE(export_part_dxfs(folder_ / "fr", "P", records));
    }
    const LanguageOverride english(Language::English);
    ASSERT_TRUE(export_part_dxfs(folder_ / "en", "P", records));
    EXPECT_EQ(files_under(folder_ / "fr" / "DXF" / "P"),
              (std::vector<std::string>{"Melamine_blanc_19mm/1_Joue_f1.dxf", "Rapport.txt"}));
    EXPECT_EQ(files_under(folder_ / "en" / "DXF" / "P"),
              (std::vector<std::string>{"Melamine_white_19_mm/1_Joue_f1.dxf", "Rapport.txt"}));
}

TEST_F(ExportPartDxfs, AFileTheReadBackCheckRefusesStopsEverything) {
    const LanguageOverride french(Language::French);
    const std::filesystem::path& out = folder_;
    PartMachining broken = record("MDF", 19, 2, "Fond");
    broken.operations = {{MachiningOp::Hole{"Trou", 100, 50, 0, 12}}};
    const auto written = export_part_dxfs(out, "P", std::vector{record("MDF", 19, 1, "Joue"), broken});
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().text, "DXF refusé par le contrôle interne : DXF : cercle de rayon nul sur le calque "
                                    "« PERCAGE.V_D0.0_P12.0_F1 »");
    EXPECT_FALSE(fs::exists(out / "DXF"));
    // The whole refusal in another language, the problem's words included.
    const LanguageOverride english(Language::English);
    const auto refused = export_part_dxfs(out, "P", std::vector{broken});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().text,
              "DXF refused by the internal check: DXF: zero-radius circle on layer “PERCAGE.V_D0.0_P12.0_F1”");
}

// The texts come in the records' order, the check's problems too, in the
// language of the thread that asked.
TEST(CheckedPartDxfTexts, InTheRecordsOrderAndTheCallersLanguage) {
    const LanguageOverride english(Language::English);
    std::vector<PartMachining> records;
    for (std::uint32_t row = 1; row <= 40; ++row) {
        PartMachining r = record("MDF", 19, row, "Pièce " + std::to_string(row));
        r.length = 300 + row;
        if (row % 7 == 0) r.operations = {{MachiningOp::Hole{"Trou", 100, 50, 0, 12.0 + row}}};
        records.push_back(std::move(r));
    }
    std::vector<std::string> texts;
    std::vector<std::string> problems;
    for (const PartMachining& r : records) {
        texts.push_back(part_dxf_text(r));
        for (std::string& problem : check_dxf(texts.back())) problems.push_back(std::move(problem));
    }
    ASSERT_EQ(problems.size(), 5u);
    EXPECT_TRUE(problems[0].starts_with("DXF: ")) << problems[0];
    const CheckedPartDxfTexts checked = checked_part_dxf_texts(records);
    EXPECT_EQ(checked.texts, texts);
    EXPECT_EQ(checked.problems, problems);
    EXPECT_EQ(part_dxf_problems(records), problems);
}

// Opening a part file fails from the third on.
int opened = 0;
int failing_open(const char* path, int flags, mode_t mode) {
    if (std::string_view(path).ends_with(".dxf") && ++opened >= 3) {
        errno = ENOSPC;
        return -1;
    }
    return ::open(path, flags, mode);
}

// A failure on the way (a full disk) leaves no part of the new set: no
// folder where there was none, the earlier set as it was where there was
// one, and no folder the set was written in.
TEST_F(ExportPartDxfs, AFailedExportLeavesNoPartialSet) {
    const std::filesystem::path& out = folder_;
    FileCalls calls = system_file_calls();
    calls.open = failing_open;
    std::vector<PartMachining> records;
    for (std::uint32_t row = 1; row <= 5; ++row) records.push_back(record("MDF", 19, row, "Pièce"));

    opened = 0;
    const auto written = export_part_dxfs(out, "P", records, calls);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().kind, CoreError::Kind::Io);
    EXPECT_EQ(written.error().io, std::error_code(ENOSPC, std::system_category()));
    EXPECT_EQ(entries_under(out), (std::vector<std::string>{"DXF"}));

    ASSERT_TRUE(export_part_dxfs(out, "P", std::vector{record("MDF", 19, 9, "Joue")}));
    const std::vector<std::string> earlier = entries_under(out);
    const std::string report = test::read_file(out / "DXF" / "P" / "Rapport.txt");
    opened = 0;
    ASSERT_FALSE(export_part_dxfs(out, "P", records, calls));
    EXPECT_EQ(entries_under(out), earlier);
    EXPECT_EQ(test::read_file(out / "DXF" / "P" / "Rapport.txt"), report);

    // Once written whole, the new set takes the earlier one's place; its
    // other files stay beside the new ones.
    ASSERT_TRUE(export_part_dxfs(out, "P", records));
    EXPECT_EQ(files_under(out / "DXF" / "P"),
              (std::vector<std::string>{"MDF_19mm/1_Piece_f1.dxf", "MDF_19mm/2_Piece_f1.dxf", "MDF_19mm/3_Piece_f1.dxf",
                                        "MDF_19mm/4_Piece_f1.dxf", "MDF_19mm/5_Piece_f1.dxf", "MDF_19mm/9_Joue_f1.dxf",
                                        "Rapport.txt"}));
    EXPECT_EQ(entries_under(out).size(), 10u);  // DXF, P, MDF_19mm and the seven files
}

TEST(EdgeDrillingNotice, CountsEveryEdgeDrilling) {
    const LanguageOverride french(Language::French);
    std::vector<PartMachining> records(2);
    for (int i = 0; i < 14; ++i)
        records[i % 2].operations.push_back({MachiningOp::EdgeHole{"Tourillon", 0, 10.0 * i, 9.5, 8, 30}});
    records[0].operations.push_back({MachiningOp::Hole{"Trou", 1, 1, 5, 5}});
    EXPECT_EQ(edge_drilling_notice(records), "14 perçages de chant : à faire avec un groupe de perçage horizontal ou à la "
                                             "main, une défonceuse 3 axes ne peut pas les faire");
    records[0].operations.clear();
    records[1].operations.clear();
    EXPECT_EQ(edge_drilling_notice(records), std::nullopt);
}

}  // namespace part_dxf_export_test
}  // namespace vq
