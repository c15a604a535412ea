#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "../../core/bytes_digest.h"
#include "app/mcp/handover.h"
#include "app/session/project_files.h"
#include "app/state/app.h"
#include "app/state/demo_projects.h"
#include "app/tools/dispatcher.h"
#include "app/tools/example_kitchen_fixture.h"
#include "app/tools/export_tools.h"
#include "app/tools/tool_result_print.h"
#include "costing/money.h"
#include "examples/builtin_examples.h"
#include "export/csv/python_csv.h"
#include "export/dxf/dxf_readers.h"
#include "export/dxf/dxf_text.h"
#include "export/pdf/pdf_readers.h"
#include "format/dates.h"
#include "format/language.h"
#include "platform/folders.h"
#include "platform/test_environment.h"

namespace export_tools_test {


using nlohmann::json;
using vq::mcp::ToolResult;
namespace fs = std::filesystem;
namespace readers = vq::pdf_readers;

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// qpdf's check of a copy under a plain name: the readers' command line
// quotes paths with ' and the documents' names may hold one.
readers::ReaderRun qpdf_check(const fs::path& pdf) {
    return readers::qpdf_check(readers::write_scratch("checked.pdf", read_bytes(pdf)));
}

// The files directly or anywhere below the folder.
std::size_t count_files(const fs::path& folder) {
    std::size_t count = 0;
    if (!fs::exists(folder)) return 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) count += entry.is_regular_file();
    return count;
}

class ExportTools : public vq::test::ExampleKitchenTools {
protected:
    void SetUp() override {
        ExampleKitchenTools::SetUp();
        ASSERT_FALSE(app.project.cabinets.empty());
        root = vq::documents_root();
        exports = root / "Exports";
    }

    ToolResult run(json arguments, std::string_view name = "export_documents") {
        return vq::mcp::dispatch_tool_call(app, name, std::move(arguments));
    }
    json reply(json arguments, std::string_view name = "export_documents") {
        return parsed_reply(name, std::move(arguments));
    }

    fs::path root;
    fs::path exports;
};

// The exports folder made a link to another disk: a folder named in it is
// used as the project's own folder there is; a link inside it that leads
// elsewhere is still refused.
TEST_F(ExportTools, AnExportsFolderLinkedElsewhereTakesFoldersNamedInIt) {
    const fs::path kept = scratch.path() / "outside" / "exports";
    fs::create_directories(kept);
    fs::create_directories(exports.parent_path());
    fs::create_directory_symlink(kept, exports);
    fs::create_directory_symlink(scratch.path() / "outside", kept / "lien");
    const json named = reply({{"folder", "Client"}, {"formats", {"csv"}}});
    ASSERT_EQ(named["written"].size(), 1u);
    EXPECT_TRUE(fs::exists(kept / "Client"));
    EXPECT_EQ(run({{"folder", "lien"}, {"formats", {"csv"}}}),
              ToolResult::fail("Dossier d'export refusé : " + (exports / "lien").string() + " est hors du dossier " +
                               root.string() + "."));
}

TEST_F(ExportTools, FoldersOutsideTheDocumentsRootAreRefusedBeforeAnythingIsWritten) {
    fs::create_directories(exports);
    const fs::path outside = scratch.path() / "outside";
    fs::create_directories(outside);
    fs::create_directory_symlink(outside, exports / "lien");

    const std::string refusal = "Dossier d'export refusé : {} est hors du dossier " + root.string() + ".";
    const std::pair<std::string, fs::path> refused[] = {
        {"../x", exports / "../x"},
        {"Client/../../../x", exports / "Client/../../../x"},
        {outside.string(), outside},
        {"lien", exports / "lien"},
        {"lien/sous-dossier", exports / "lien/sous-dossier"},
        // The root itself is not within itself: files go into a folder of it.
        {root.string(), root},
        {(root / ".").string(), root / "."},
    };
    const vq::Project before = app.project;
    for (const auto& [folder, shown] : refused) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(run({{"folder", folder}, {"formats", {"csv"}}}),
                  ToolResult::fail("Dossier d'export refusé : " + shown.string() + " est hors du dossier " +
                                   root.string() + "."));
    }
    EXPECT_EQ(count_files(outside), 0u);
    EXPECT_FALSE(fs::exists(scratch.path() / "documents" / "Corvalinde" / "x"));
    EXPECT_TRUE(vq::eq_project(app.project, before));

    // Blank means the project's own folder; an absolute path inside the root is used as it is.
    const json blank = reply({{"folder", "  "}, {"formats", {"csv"}}});
    ASSERT_EQ(blank["written"].size(), 1u);
    EXPECT_EQ(fs::path(blank["written"][0].get<std::string>()).parent_path(), exports / vq::safe_file_name(app.project.name));
    const json inside = reply({{"folder", (root / "Ailleurs").string()}, {"formats", {"csv"}}});
    EXPECT_EQ(fs::path(inside["written"][0].get<std::string>()).parent_path(), root / "Ailleurs");
}

// A name the system would cut short at its zero byte, or that it cannot
// hold, is refused at once, before any folder is made: the export used to
// search for a free file name forever.
TEST_F(ExportTools, NamesTheSystemCannotTakeAreRefusedAtOnce) {
    const std::string long_name(300, 'a');
    const std::string too_long =
        "Dossier d'export refusé : le nom « " + std::string(24, 'a') + "… » est trop long (300 octets, 255 au plus).";
    const std::pair<std::string, std::string> refused[] = {
        {std::string("x\0y", 3), "Nom refusé : il contient le caractère de contrôle U+0000."},
        {"Client\nB", "Nom refusé : il contient le caractère de contrôle U+000A."},
        {long_name, too_long},
        {"Client/" + long_name + "/x", too_long},
    };
    for (const auto& [folder, failure] : refused) {
        EXPECT_EQ(run({{"folder", folder}, {"formats", {"csv"}}}), ToolResult::fail(failure));
    }
    EXPECT_FALSE(fs::exists(exports / "x"));
    EXPECT_FALSE(fs::exists(exports / "Client"));

    // Every other path argument of the tools refuses it the same way.
    const std::string nul("a\0b.quorde", 9);
    const std::pair<std::string_view, json> tools[] = {
        {"open_project", {{"path", nul}}},          {"save_project", {{"path", nul}}},
        {"export_library", {{"file", nul}}},        {"import_library", {{"file", nul}}},
        {"add_decor", {{"file", nul}}},             {"set_company", {{"logo_path", nul}}},
    };
    for (const auto& [tool, arguments] : tools) {
        EXPECT_EQ(run(arguments, tool), ToolResult::fail("Nom refusé : il contient le caractère de contrôle U+0000."))
            << tool;
    }
}

TEST_F(ExportTools, EveryDocumentWrittenPassesItsOwnReader) {
    ASSERT_TRUE(readers::reader_available("qpdf"));
    ASSERT_TRUE(readers::reader_available("pdftoppm"));
    ASSERT_TRUE(readers::reader_available("zbarimg"));
    ASSERT_EQ(vq::dxf_readers::ezdxf_missing(), "");
    app.settings.niveau = vq::UserLevel::Pro;

    const json first = reply({{"folder", "Client A"},
                              {"formats", {"csv", "pdf_nesting", "pdf_labels", "dxf", "dxf3d", "pdf_plans",
                                           "pdf_workshop_file", "png"}},
                              {"label_kind", "qr"},
                              {"csv_encoding", "Windows-1252"},
                              {"csv_separator", ","},
                              {"csv_decimal", ","}});
    EXPECT_EQ(first["failed"], json::array());
    EXPECT_FALSE(first.contains("warnings") && first["warnings"].dump().find("niveau Pro") != std::string::npos);
    const fs::path folder = exports / "Client A";
    ASSERT_EQ(first["written"].size(), 8u);
    const std::regex dxf_entry(R"((.*) \((\d+) fichier\(s\)\))");
    std::vector<fs::path> files;
    for (const json& entry : first["written"]) {
        std::smatch m;
        const std::string text = entry;
        if (std::regex_match(text, m, dxf_entry)) {
            const fs::path dxf_folder = m[1].str();
            EXPECT_TRUE(fs::is_directory(dxf_folder));
            EXPECT_EQ(count_files(dxf_folder), std::stoul(m[2]) + 1) << "part files and the report";
            const auto probe = vq::dxf_readers::ezdxf_probe("parts", dxf_folder);
            ASSERT_EQ(probe.status, 0) << probe.output;
            const json parts = json::parse(probe.output);
            EXPECT_EQ(parts.size(), std::stoul(m[2]));
            for (const auto& [name, part] : parts.items()) EXPECT_EQ(part["errors"], json::array()) << name;
            continue;
        }
        const fs::path path = text;
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
        EXPECT_EQ(path.parent_path(), folder);
        files.push_back(path);
    }
    ASSERT_EQ(files.size(), 7u);
    const std::string date = vq::today_iso_date();
    const std::string project = vq::safe_file_name(app.project.name);
    EXPECT_EQ(files[0].filename(), project + " - Debit - " + date + ".csv");
    EXPECT_EQ(files[1].filename(), project + " - Plans de coupe - " + date + ".pdf");
    EXPECT_EQ(files[2].filename(), project + " - Etiquettes - " + date + ".pdf");
    EXPECT_EQ(files[3].filename(), project + " - Modele 3D - " + date + ".dxf");

    EXPECT_EQ(files[4].filename(), project + " - Liste de debit et plans - " + date + ".pdf");
    EXPECT_EQ(files[5].filename(), project + " - Dossier d'atelier - " + date + ".pdf");
    EXPECT_EQ(files[6].filename(), project + " - Image 3D - " + date + ".png");
    ASSERT_TRUE(readers::reader_available("pngcheck"));
    const fs::path png_copy = readers::write_scratch("image.png", read_bytes(files[6]));
    EXPECT_EQ(readers::run_reader("pngcheck", {png_copy.string()}).status, 0);
    for (const fs::path& pdf : {files[1], files[2], files[4], files[5]}) {
        const readers::ReaderRun check = qpdf_check(pdf);
        EXPECT_EQ(check.status, 0) << pdf << "\n" << check.output;
    }
    // One QR code per physical piece, each read back by zbarimg.
    std::size_t pieces = 0;
    for (const vq::CutListRow& row : app.cut_list_rows) pieces += row.excluded ? 0 : row.quantity;
    const fs::path pages = scratch.path() / "pages";
    fs::create_directories(pages);
    readers::run_reader("pdftoppm", {"-gray", "-r", "200", files[2].string(), (pages / "page").string()});
    std::size_t codes = 0;
    for (const auto& page : fs::directory_iterator(pages)) {
        const readers::ReaderRun scan = readers::run_reader("zbarimg", {"-q", "--nodbus", page.path().string()});
        codes += readers::count_occurrences(scan.output, "QR-Code:");
    }
    EXPECT_EQ(codes, pieces);

    const auto model = vq::dxf_readers::ezdxf_probe("model", files[3]);
    ASSERT_EQ(model.status, 0) << model.output;
    EXPECT_EQ(json::parse(model.output)["errors"], json::array());
    EXPECT_GT(json::parse(model.output)["faces"].get<int>(), 0);

    // Windows-1252 with "," between the fields: "." decimals whatever csv_decimal says.
    const vq::python_csv::Records cp1252 = vq::python_csv::read_with_python(read_bytes(files[0]), "cp1252", ",");
    ASSERT_GT(cp1252.size(), 1u);
    bool decimal_seen = false;
    for (std::size_t r = 1; r < cp1252.size(); ++r) {
        EXPECT_EQ(cp1252[r].size(), cp1252[0].size());
        for (const std::string& cell : cp1252[r]) decimal_seen |= std::regex_match(cell, std::regex(R"(\d+\.\d+)"));
    }
    EXPECT_TRUE(decimal_seen);
    EXPECT_EQ(read_bytes(files[0]).substr(0, 3).find("\xEF\xBB\xBF"), std::string::npos);

    // The default UTF-8 file with its mark, ";" and "," decimals; the same
    // day's second CSV takes " (2)" and leaves the first as it was.
    const std::string before = read_bytes(files[0]);
    const json second = reply({{"folder", "Client A"}, {"formats", {"csv"}}, {"csv_rounding", "0.01"}});
    ASSERT_EQ(second["written"].size(), 1u);
    const fs::path utf8 = second["written"][0].get<std::string>();
    EXPECT_EQ(utf8.filename(), project + " - Debit - " + date + " (2).csv");
    EXPECT_EQ(read_bytes(files[0]), before);
    EXPECT_TRUE(read_bytes(utf8).starts_with("\xEF\xBB\xBF"));
    const vq::python_csv::Records records = vq::python_csv::read_with_python(read_bytes(utf8), "utf-8-sig", ";");
    ASSERT_EQ(records.size(), cp1252.size());
    EXPECT_EQ(records[0], cp1252[0]);
    bool comma_seen = false;
    for (std::size_t r = 1; r < records.size(); ++r) {
        for (const std::string& cell : records[r]) comma_seen |= std::regex_match(cell, std::regex(R"(\d+,\d+)"));
    }
    EXPECT_TRUE(comma_seen);
    // No temporary file is left beside the documents.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) EXPECT_NE(entry.path().extension(), ".tmp");
}

// A project named longer than a file name may be: every document of the
// call is written, twice, under names that keep their document, date,
// number and extension whole and cut the project's name between letters.
TEST_F(ExportTools, AProjectNameLongerThanAFileNameIsCutBeforeTheSuffixes) {
    app.project.name.clear();
    for (int i = 0; i < 100; ++i) app.project.name += "Cé/";
    const std::string project = vq::safe_file_name(app.project.name);
    const std::string date = vq::today_iso_date();
    const json formats = {"csv", "pdf_plans", "dxf", "dxf3d"};
    for (const std::string number : {"", " (2)"}) {
        SCOPED_TRACE(number);
        const json written = reply({{"formats", formats}});
        EXPECT_EQ(written["failed"], json::array());
        ASSERT_EQ(written["written"].size(), 4u);
        const std::string tails[] = {" - Debit - " + date + number + ".csv",
                                     " - Liste de debit et plans - " + date + number + ".pdf", "",
                                     " - Modele 3D - " + date + number + ".dxf"};
        for (std::size_t i = 0; i < 4; ++i) {
            std::string path = written["written"][i];
            if (i == 2) {
                // "<folder> (n fichier(s))": the part files' folder.
                path.resize(path.rfind(" ("));
                EXPECT_TRUE(fs::is_directory(path)) << path;
                EXPECT_LE(fs::path(path).filename().native().size(), vq::longest_file_name);
                continue;
            }
            EXPECT_TRUE(fs::is_regular_file(path)) << path;
            const std::string name = fs::path(path).filename();
            EXPECT_LE(name.size(), vq::longest_written_file_name) << name;
            ASSERT_TRUE(name.ends_with(tails[i])) << name;
            const std::string kept = name.substr(0, name.size() - tails[i].size());
            EXPECT_TRUE(kept.ends_with("C") || kept.ends_with("é") || kept.ends_with("_")) << name;
            EXPECT_TRUE(project.starts_with(kept)) << name;
        }
    }
    // Saved without a path: into the projects folder, under the same cut name.
    const json saved = reply(json::object(), "save_project");
    const std::string file = fs::path(saved["saved"].get<std::string>()).filename();
    EXPECT_EQ(file, project.substr(0, vq::longest_written_file_name - 7) + ".quorde");
    EXPECT_TRUE(fs::is_regular_file(saved["saved"].get<std::string>()));
}

TEST_F(ExportTools, CallFailuresAndWhatTheyLeaveOnDisk) {
    const fs::path own = exports / vq::safe_file_name(app.project.name);
    EXPECT_EQ(run({{"formats", {"pdf_quote", "cnc"}}}),
              ToolResult::fail("Les formats machine ont été retirés en 2.0.0 : utilisez \"dxf\" et \"csv\"."));
    EXPECT_FALSE(fs::exists(own));
    EXPECT_EQ(run({{"formats", {"csv"}}, {"label_kind", "QR"}}),
              ToolResult::fail("Étiquettes « QR » inconnues : simple, barcode ou qr."));

    EXPECT_EQ(reply({{"formats", json::array()}}), json::parse(R"({"failed":[],"written":[]})"));
    EXPECT_TRUE(fs::is_directory(own));
    fs::remove_all(own);

    // Without formats: the cut-list CSV, the cut list with plans and the detailed quote.
    const json defaults = reply(json::object());
    EXPECT_EQ(defaults["failed"], json::array());
    const std::string project = vq::safe_file_name(app.project.name);
    const std::string date = " - " + vq::today_iso_date();
    EXPECT_EQ(defaults["written"], (json{(own / (project + " - Debit" + date + ".csv")).string(),
                                         (own / (project + " - Liste de debit et plans" + date + ".pdf")).string(),
                                         (own / (project + " - Devis detaille" + date + ".pdf")).string()}));
    fs::remove_all(own);

    // An unknown key is refused before anything is written, the quote's number included.
    const vq::QuoteNumbering numbering = app.settings.numbering;
    for (const json& formats : {json{"csv", "pdf"}, json{"pdf_customer_quote", "dxf", "bogus"}}) {
        const std::string unknown = run({{"formats", formats}}).failure;
        EXPECT_TRUE(unknown.starts_with("Format « " + formats.back().get<std::string>() + " » inconnu : csv, pdf_plans"))
            << unknown;
    }
    EXPECT_FALSE(fs::exists(own));
    EXPECT_EQ(app.settings.numbering, numbering);
    EXPECT_TRUE(app.settings.quote_journal.empty());

    // Non-text entries are skipped; `kinds` is read only without `formats`.
    EXPECT_EQ(reply({{"formats", {"csv", 3, nullptr}}, {"kinds", {"pdf_quote"}}})["written"].size(), 1u);
    const json kinds = reply({{"kinds", {"pdf_quote"}}});
    ASSERT_EQ(kinds["written"].size(), 1u);
    EXPECT_TRUE(kinds["written"][0].get<std::string>().ends_with(".pdf"));

    // At the Amateur level QR labels become simple ones, with a warning only when labels are written.
    app.settings.niveau = vq::UserLevel::Amateur;
    const json amateur = reply({{"formats", {"pdf_labels"}}, {"label_kind", "qr"}});
    EXPECT_EQ(amateur["warnings"],
              json::array({"Étiquettes « qr » réservées au niveau Pro : étiquettes simples écrites."}));
    EXPECT_FALSE(reply({{"formats", {"csv"}}, {"label_kind", "qr"}}).contains("warnings"));

    app.project.cabinets.clear();
    EXPECT_EQ(run({{"formats", {"csv"}}}), ToolResult::fail("Le projet est vide : rien à exporter."));
}

TEST_F(ExportTools, WriteFailuresAreListedAndFailTheCallWhenNothingWasWritten) {
    // A folder standing where each document's temporary file goes makes its write fail.
    const fs::path folder = exports / "Bloque";
    const std::string stem = vq::safe_file_name(app.project.name) + " - ";
    const std::string date = " - " + vq::today_iso_date();
    fs::create_directories(folder / (stem + "Debit" + date + ".csv.tmp"));
    fs::create_directories(folder / (stem + "Devis detaille" + date + ".pdf.tmp"));

    const std::string failure = run({{"folder", "Bloque"}, {"formats", {"csv", "pdf_quote"}}}).failure;
    EXPECT_TRUE(failure.starts_with("Aucun fichier écrit : Écriture impossible (Debit.csv) : ")) << failure;
    EXPECT_NE(failure.find(" ; Écriture impossible (Devis detaille.pdf) : "), std::string::npos) << failure;
    EXPECT_EQ(count_files(folder), 0u);

    // One document written: the call succeeds and lists the other's failure.
    const json partly = reply({{"folder", "Bloque"}, {"formats", {"csv", "pdf_sheets"}}});
    ASSERT_EQ(partly["written"].size(), 1u);
    ASSERT_EQ(partly["failed"].size(), 1u);
    EXPECT_TRUE(partly["failed"][0].get<std::string>().starts_with("Écriture impossible (Debit.csv) : "));

    // A customer quote whose file is not written is given no number.
    fs::create_directories(folder / (stem + "Devis client" + date + ".pdf.tmp"));
    const vq::QuoteTerms terms = app.project.info.quote;
    const vq::QuoteNumbering numbering = app.settings.numbering;
    const json quote = reply({{"folder", "Bloque"}, {"formats", {"pdf_customer_quote", "pdf_sheets"}}});
    ASSERT_EQ(quote["failed"].size(), 1u);
    EXPECT_TRUE(quote["failed"][0].get<std::string>().starts_with("Écriture impossible (Devis client.pdf) : "));
    EXPECT_FALSE(quote.contains("quote_number")) << quote;
    EXPECT_EQ(app.project.info.quote, terms);
    EXPECT_EQ(app.settings.numbering, numbering);
    EXPECT_TRUE(app.settings.quote_journal.empty());
    EXPECT_TRUE(vq::load_settings_from(vq::settings_path()).quote_journal.empty());

    fs::remove(folder / (stem + "Devis client" + date + ".pdf.tmp"));
    const json written = reply({{"folder", "Bloque"}, {"formats", {"pdf_customer_quote"}}});
    ASSERT_TRUE(written.contains("quote_number")) << written;
    EXPECT_EQ(written["quote_number"], app.project.info.quote.number);
    ASSERT_EQ(app.settings.quote_journal.size(), 1u);
    EXPECT_EQ(vq::load_settings_from(vq::settings_path()).quote_journal, app.settings.quote_journal);

    // Nor is a quote issued whose journal entry cannot be written: its
    // number, recorded nowhere, would be given again after a restart.
    app.project.info.quote.discount_pct = 5;
    const vq::QuoteTerms revised_terms = app.project.info.quote;
    const std::vector<vq::AccountingEntry> journal = app.settings.quote_journal;
    fs::create_directories(vq::settings_path().string() + ".tmp");
    const std::size_t files_before = count_files(folder);
    const json refused = reply({{"folder", "Bloque"}, {"formats", {"pdf_customer_quote", "pdf_sheets"}}});
    ASSERT_EQ(refused["failed"].size(), 1u) << refused;
    EXPECT_TRUE(refused["failed"][0].get<std::string>().starts_with(
        "Devis non émis : journal des devis non enregistré : ")) << refused;
    EXPECT_FALSE(refused.contains("quote_number")) << refused;
    EXPECT_EQ(count_files(folder), files_before + 1) << "the sheets only";
    EXPECT_EQ(app.project.info.quote, revised_terms);
    EXPECT_EQ(app.settings.quote_journal, journal);
    fs::remove(vq::settings_path().string() + ".tmp");
}

// Every kind exported onto a disk that fills up (300 KiB): the failures are
// listed, the DXF set is whole or absent, nothing is left half-written in a
// hidden folder, and the customer quote that could not be written gets no
// number. Skipped where no file system may be mounted.
TEST_F(ExportTools, CallFailuresReachAnAssistantInTheLanguageOfItsCall) {
    const auto english = [](const ToolResult& result) {
        return vq::mcp::translated_failure(result.failure, vq::Language::English);
    };
    EXPECT_EQ(english(run({{"formats", {"cnc"}}})),
              "The machine formats were removed in 2.0.0: use \"dxf\" and \"csv\".");
    EXPECT_EQ(english(run({{"formats", {"csv", "bogus"}}})),
              "Unknown format “bogus”: csv, pdf_plans, pdf_quote, pdf_customer_quote, csv_accounting, pdf_sheets, "
              "pdf_nesting, pdf_shopping, pdf_workshop_file, pdf_labels, png, dxf, dxf3d.");
    EXPECT_EQ(vq::mcp::translated_failure(run({{"formats", {"bogus"}}}).failure, vq::Language::Italian),
              "Formato «bogus» sconosciuto: csv, pdf_plans, pdf_quote, pdf_customer_quote, csv_accounting, pdf_sheets, "
              "pdf_nesting, pdf_shopping, pdf_workshop_file, pdf_labels, png, dxf, dxf3d.");
    // A write that fails: the sentence of the call is in the caller's language.
    const std::string date = " - " + vq::today_iso_date();
    fs::create_directories(exports / "Bloque" /
                           (vq::safe_file_name(app.project.name) + " - Debit" + date + ".csv.tmp"));
    std::string failure;
    {
        const vq::LanguageOverride call_language(vq::Language::English);
        failure = english(run({{"folder", "Bloque"}, {"formats", {"csv"}}}));
    }
    // Every file's own failure is in that language too, not only the sentence around them.
    EXPECT_TRUE(failure.starts_with("No file written: Cannot write (Debit.csv): ")) << failure;
    EXPECT_EQ(failure.find("Écriture"), std::string::npos) << failure;
    EXPECT_EQ(vq::mcp::translated_failure("Écriture impossible (Debit.csv) : Is a directory", vq::Language::English),
              "Cannot write (Debit.csv): Is a directory");
    // A destination that a file of that name takes: the folder cannot be made.
    std::ofstream(exports / "Pris") << "x";
    const std::string folder = run({{"folder", "Pris"}, {"formats", {"csv"}}}).failure;
    EXPECT_TRUE(folder.starts_with("Dossier d'export illisible : ")) << folder;
    for (const auto& [language, start] : {std::pair{vq::Language::English, "Unreadable export folder: "},
                                           std::pair{vq::Language::German, "Exportordner nicht lesbar: "}}) {
        const std::string translated = vq::mcp::translated_failure(folder, language);
        EXPECT_TRUE(translated.starts_with(start)) << translated;
    }
}

TEST_F(ExportTools, TheIgnoredDxfStylesAreToldInTheLanguageOfTheCall) {
    const std::pair<vq::Language, std::string> cases[] = {
        {vq::Language::English,
         "“dxf_styles” ignored: there is only one DXF convention now, described in docs/FORMATS.md."},
        {vq::Language::German,
         "„dxf_styles“ ignoriert: Es gibt nur noch eine DXF-Konvention, beschrieben in docs/FORMATS.md."},
    };
    for (const auto& [language, warning] : cases) {
        vq::LanguageOverride call_language(language);
        const json answer = reply({{"formats", {"dxf"}}, {"dxf_styles", "ancien"}});
        ASSERT_TRUE(answer.contains("warnings")) << answer;
        EXPECT_NE(std::ranges::find(answer["warnings"], json(warning)), answer["warnings"].end()) << answer["warnings"];
    }
}

TEST_F(ExportTools, AFullDiskLeavesNoPartialSetAndRecordsNoQuote) {
    const fs::path small = root / "Petit";
    fs::create_directories(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=300k") != 0) {
        GTEST_SKIP() << "no file system may be mounted here: " << std::strerror(errno);
    }
    struct Unmount {
        fs::path folder;
        ~Unmount() { ::umount2(folder.c_str(), MNT_DETACH); }
    } unmount{small};
    app.settings.niveau = vq::UserLevel::Pro;
    const vq::QuoteTerms terms = app.project.info.quote;

    const json result = reply({{"folder", small.string()},
                               {"formats",
                                {"csv", "csv_accounting", "dxf3d", "png", "pdf_labels", "pdf_nesting", "pdf_plans",
                                 "pdf_quote", "pdf_sheets", "pdf_shopping", "pdf_workshop_file", "dxf",
                                 "pdf_customer_quote"}}});
    ASSERT_FALSE(result["failed"].empty()) << result;
    for (const json& written : result["written"]) {
        const std::string text = written.get<std::string>();
        EXPECT_TRUE(fs::exists(text.substr(0, text.find(" ("))) ) << text;
    }
    for (const auto& entry : fs::recursive_directory_iterator(small)) {
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }
    const fs::path set = small / "DXF" / vq::dxf_file_slug(app.project.name);
    if (fs::exists(set)) {
        const std::string report = read_bytes(set / "Rapport.txt");
        const auto listed = static_cast<std::size_t>(std::ranges::count(report, '\n'));
        EXPECT_EQ(count_files(set), listed + 1) << "every part file is listed in the report";
    }
    EXPECT_FALSE(result.contains("quote_number")) << result;
    EXPECT_EQ(app.project.info.quote, terms);
    EXPECT_TRUE(app.settings.quote_journal.empty());
}

// The worktop sheets, 3.05 × 0.65 m at 62 €/m² (122.915 a sheet), cost one
// amount in the tools, the cutting plans, the shopping list and the detailed
// quote: the count times the sheet's price, rounded to the cent only then.
TEST_F(ExportTools, TheSheetsOfAMaterialCostOneAmountInEveryDocumentAndTool) {
    ASSERT_TRUE(readers::reader_available("pdftotext"));
    const std::string worktop = "Plan de travail stratifié bois 38mm";
    const json cutting = reply({{"effort", 1}}, "optimize_cutting");
    json material;
    for (const json& m : cutting["materials"]) {
        if (m["material"] == worktop) material = m;
    }
    ASSERT_TRUE(material.is_object()) << cutting;
    const std::int64_t sheets = material["sheets"];
    ASSERT_GT(sheets, 0);
    const std::int64_t cents = vq::round_cents(static_cast<double>(sheets) * 3050 * 650 / 1'000'000 * 62);
    EXPECT_EQ(material["cost"], static_cast<double>(cents) / 100);

    const json quote = reply({{"panel_mode", "whole_sheets"}}, "get_quote");
    json line;
    for (const json& l : quote["panels"]) {
        if (l["label"].get<std::string>().starts_with("Plan de travail stratifié bois")) line = l;
    }
    ASSERT_TRUE(line.is_object()) << quote["panels"];
    EXPECT_EQ(line["total"], static_cast<double>(cents) / 100);

    app.settings.niveau = vq::UserLevel::Pro;
    for (const char* format : {"pdf_nesting", "pdf_shopping", "pdf_quote"}) {
        const json documents = reply({{"formats", {format}}});
        ASSERT_EQ(documents["written"].size(), 1u) << documents;
        const readers::ReaderRun text =
            readers::pdftotext_layout(readers::write_scratch("sheet.pdf", read_bytes(documents["written"][0])));
        ASSERT_EQ(text.status, 0);
        EXPECT_NE(text.output.find(vq::format_cents(cents)), std::string::npos) << format;
    }
}

TEST_F(ExportTools, WorkshopSheetsOfTheProjectOrOfOnePart) {
    ASSERT_TRUE(readers::reader_available("qpdf"));
    app.project.name = "Cuisine/Martin";
    const fs::path folder = exports / "Cuisine_Martin";
    const std::string date = vq::today_iso_date();
    EXPECT_EQ(run({{"panel_id", "inconnu"}}, "export_workshop_sheets"),
              ToolResult::fail("Pièce « inconnu » introuvable ou non fabriquée."));
    EXPECT_FALSE(fs::exists(folder));

    const json all = reply(json::object(), "export_workshop_sheets");
    EXPECT_EQ(fs::path(all["written"].get<std::string>()), folder / ("Cuisine_Martin - Fiches d'atelier - " + date + ".pdf"));
    EXPECT_EQ(qpdf_check(all["written"].get<std::string>()).status, 0);
    const json again = reply(json::object(), "export_workshop_sheets");
    EXPECT_EQ(fs::path(again["written"].get<std::string>()).filename(),
              "Cuisine_Martin - Fiches d'atelier - " + date + " (2).pdf");

    const std::string part = app.cut_list_rows.front().part_ids.front();
    const json one = reply({{"panel_id", part}}, "export_workshop_sheets");
    EXPECT_EQ(fs::path(one["written"].get<std::string>()).filename(),
              "Cuisine_Martin - Fiche " + vq::safe_file_name(part) + " - " + date + ".pdf");
    EXPECT_EQ(qpdf_check(one["written"].get<std::string>()).status, 0);
}

// The documents that show the items' sheets share their drawn pages within a
// call, the last one taking them: written together, twice over, each has
// the bytes it has when written alone.
TEST_F(ExportTools, DocumentsSharingTheSheetsKeepTheBytesTheyHaveAlone) {
    const json kinds = {"pdf_sheets", "pdf_plans", "pdf_workshop_file", "pdf_sheets"};
    std::map<std::string, std::string> alone;
    for (const std::string kind : {"pdf_sheets", "pdf_plans", "pdf_workshop_file"}) {
        const json written = reply({{"folder", "Seul " + kind}, {"formats", {kind}}})["written"];
        ASSERT_EQ(written.size(), 1u) << kind;
        alone[kind] = read_bytes(written[0].get<std::string>());
    }
    const json together = reply({{"folder", "Ensemble"}, {"formats", kinds}});
    EXPECT_EQ(together["failed"], json::array());
    ASSERT_EQ(together["written"].size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const std::string kind = kinds[i];
        EXPECT_TRUE(read_bytes(together["written"][i].get<std::string>()) == alone[kind]) << i << " " << kind;
    }
}

// The exported 3-D picture of a kitchen in its room is the picture of the
// kitchen, not of the walls around it. The kitchen taken out of its room
// keeps the finishing parts the room gave it.
TEST_F(ExportTools, ThePictureOfAKitchenInItsRoomShowsTheKitchen) {
    vq::replace_open_project(app, vq::build_example_project(vq::ExampleProject::KitchenInRoom), std::nullopt, "");
    ASSERT_TRUE(app.project.room);
    vq::Project kitchen = app.project;
    const auto picture = [&](const std::string& folder) {
        vq::replace_open_project(app, kitchen, std::nullopt, "");
        const json written = reply({{"folder", folder}, {"formats", {"png"}}});
        return written["written"].size() == 1 ? read_bytes(written["written"][0].get<std::string>()) : "";
    };
    const std::string in_its_room = picture("Dans la pièce");
    ASSERT_FALSE(in_its_room.empty());
    kitchen.finitions.actif = false;
    kitchen.room.reset();
    kitchen.decor.clear();
    EXPECT_TRUE(picture("Sans la pièce") == in_its_room);
}

// The demonstration kitchen's 3-D picture as the export first wrote it,
// recorded as a 64-bit FNV-1a hash of the file: a faster drawing or
// compression must write the same bytes.
TEST_F(ExportTools, TheDemoKitchenPictureKeepsItsBytes) {
    vq::replace_open_project(app, *vq::build_demo_project("L", vq::MarketRegion::France), std::nullopt, "");
    const json written = reply({{"formats", {"png"}}});
    ASSERT_EQ(written["written"].size(), 1u);
    const std::string png = read_bytes(written["written"][0].get<std::string>());
    EXPECT_EQ(vq::test::fnv1a(png), 1034014013109675134u) << png.size() << " bytes";
}

}  // namespace export_tools_test
