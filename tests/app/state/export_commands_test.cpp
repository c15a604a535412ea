// The export commands of the documents window on the example kitchen: the
// files they write read back by the programs a workshop uses (pdftotext,
// Python's csv, zbarimg), the quote numbering and journal, the text lists
// in Windows-1252, and printing without a printer command.

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/session/project_files.h"
#include "app/shell/folders.h"
#include "app/shell/settings.h"
#include "app/state/export_commands.h"
#include "app/state/workshop_actions.h"
#include "app/tools/example_kitchen_fixture.h"
#include "examples/builtin_examples.h"
#include "export/csv/python_csv.h"
#include "export/dxf/part_dxf_export.h"
#include "export/labels/scanner.h"
#include "export/pdf/pdf_readers.h"
#include "format/dates.h"
#include "format/language.h"
#include "materials/piece_list.h"
#include "platform/dialogs.h"

namespace export_commands_test {

namespace fs = std::filesystem;
namespace readers = vq::pdf_readers;

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void write_text(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The example kitchen with the file dialogs answered from a queue: each
// dialog takes the next answer (none: cancelled) and is remembered.
class ExportCommands : public vq::test::ExampleKitchenTools {
protected:
    void SetUp() override {
        ExampleKitchenTools::SetUp();
        ASSERT_FALSE(app.cut_list_rows.empty());
        out = scratch.path() / "out";
        fs::create_directories(out);
        vq::set_file_dialog_hook([this](vq::FileDialogMode mode, const vq::FileDialogOptions& options) {
            asked.push_back({mode, options});
            if (answers.empty()) return std::optional<fs::path>();
            std::optional<fs::path> answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    void TearDown() override {
        vq::set_file_dialog_hook({});
        ExampleKitchenTools::TearDown();
    }

    struct Asked {
        vq::FileDialogMode mode;
        vq::FileDialogOptions options;
    };
    std::deque<std::optional<fs::path>> answers;
    std::vector<Asked> asked;
    fs::path out;
};

// A quote whose journal entry cannot be written is not issued: no file, a
// failure said, the number given once the journal can be written.
TEST_F(ExportCommands, AQuoteWhoseJournalCannotBeWrittenIsNotIssued) {
    const std::string first = "D-" + vq::today_iso_date().substr(0, 4) + "-0001";
    // A folder standing where the settings' new file goes makes its write fail.
    fs::create_directories(vq::settings_path().string() + ".tmp");
    answers = {out / "refused.pdf"};
    vq::export_client_quote(app);
    EXPECT_FALSE(fs::exists(out / "refused.pdf"));
    EXPECT_TRUE(app.export_message.starts_with("Devis non émis : journal des devis non enregistré : ")) << app.export_message;
    EXPECT_TRUE(app.settings.quote_journal.empty());

    fs::remove(vq::settings_path().string() + ".tmp");
    answers = {out / "issued.pdf"};
    vq::export_client_quote(app);
    EXPECT_TRUE(fs::exists(out / "issued.pdf"));
    EXPECT_EQ(app.project.info.quote.number, first);
    EXPECT_EQ(vq::load_settings_from(vq::settings_path()).quote_journal.size(), 1u);
}

// The quote exported twice unchanged keeps one journal entry; after a price
// change the same number takes "-B" and a second entry; the accounting CSV,
// read by Python, carries the totals pdftotext reads in the revised PDF.
TEST_F(ExportCommands, QuoteJournalRevisionAndAccountingTotals) {
    const std::string year = vq::today_iso_date().substr(0, 4);
    const std::string first = "D-" + year + "-0001";
    answers = {out / "q1.pdf", out / "q2.pdf"};
    vq::export_client_quote(app);
    EXPECT_EQ(app.project.info.quote.number, first);
    // The proposed name carries the number given at the click.
    ASSERT_FALSE(asked.empty());
    EXPECT_NE(asked.front().options.file_name.find("Devis " + first), std::string::npos) << asked.front().options.file_name;
    EXPECT_TRUE(app.export_message.starts_with("Exporté : " + (out / "q1.pdf").string())) << app.export_message;
    vq::export_client_quote(app);
    EXPECT_EQ(app.project.info.quote.number, first);
    ASSERT_EQ(app.settings.quote_journal.size(), 1u);
    EXPECT_EQ(vq::load_settings_from(vq::settings_path()).quote_journal.size(), 1u) << "saved at once";

    app.project.library.panels.front().price_per_m2 *= 1.5;
    vq::commit_edit(app);
    answers = {out / "q3.pdf", out / "journal.csv"};
    vq::export_client_quote(app);
    EXPECT_EQ(app.project.info.quote.number, first + "-B");
    ASSERT_EQ(app.settings.quote_journal.size(), 2u);
    EXPECT_EQ(app.settings.quote_journal[0].number, first);
    EXPECT_EQ(app.settings.quote_journal[1].number, first + "-B");

    vq::export_accounting_csv(app);
    ASSERT_TRUE(fs::exists(out / "journal.csv"));
    const vq::python_csv::Records records = vq::python_csv::read_with_python(read_bytes(out / "journal.csv"), "utf-8-sig", ";");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2][0], first + "-B");

    ASSERT_TRUE(readers::reader_available("pdftotext"));
    const auto text = readers::pdftotext_layout(out / "q3.pdf");
    ASSERT_EQ(text.status, 0);
    const fs::path text_path = readers::write_scratch("revised_quote.txt", text.output);
    std::string row;
    for (const std::vector<std::string>& line : records) {
        for (const std::string& cell : line) row += cell + '\x1f';
        row += '\x1e';
    }
    const fs::path rows_path = readers::write_scratch("journal_rows.txt", row);
    const std::string script =
        "import re, sys\n"
        "from decimal import Decimal\n"
        "text = open(sys.argv[1], encoding='utf-8').read()\n"
        "rows = [r.split('\\x1f')[:-1] for r in open(sys.argv[2], encoding='utf-8').read().split('\\x1e')[:-1]]\n"
        "head, last = rows[0], rows[-1]\n"
        "def cell(title): return Decimal(last[head.index(title)].replace(',', '.'))\n"
        "def amount(s): return Decimal(s.replace('\\u00a0', '').replace('\\u202f', '').replace(' ', '').replace(',', '.'))\n"
        "num = r'(-?[0-9][0-9\\u00a0\\u202f ]*,[0-9]{2})'\n"
        "def one(label):\n"
        "    found = re.findall(r'^\\s*' + label + r'\\s{2,}' + num, text, re.M)\n"
        "    assert len(found) == 1, (label, found)\n"
        "    return amount(found[0])\n"
        "vats = [amount(v) for v in re.findall(r'^\\s*TVA [0-9,]+ % sur .*?\\s{2,}' + num, text, re.M)]\n"
        "assert vats, 'no VAT line'\n"
        "assert cell('Total HT') == one('Total HT'), (cell('Total HT'), one('Total HT'))\n"
        "assert cell('TVA') == sum(vats), (cell('TVA'), vats)\n"
        "assert cell('Total TTC') == one('Total TTC'), (cell('Total TTC'), one('Total TTC'))\n"
        "by_rate = sum(Decimal(last[i].replace(',', '.')) for i, t in enumerate(head) if t.startswith('HT '))\n"
        "assert by_rate == cell('Total HT'), by_rate\n"
        "print('ok')\n";
    const fs::path script_path = readers::write_scratch("journal_totals.py", script);
    const auto run = readers::run_reader("python3", {script_path.string(), text_path.string(), rows_path.string()});
    EXPECT_EQ(run.status, 0) << run.output << "\n" << text.output;
}

// Another window numbered quotes since this one read the settings: a new
// number continues the file's counter instead of giving one twice.
TEST_F(ExportCommands, NumberingReadsTheSettingsFileFirst) {
    const std::string year = vq::today_iso_date().substr(0, 4);
    vq::Settings other = vq::load_settings_from(vq::settings_path());
    other.numbering.year = std::stoi(year);
    other.numbering.next = 7;
    ASSERT_TRUE(vq::save_settings_to(vq::settings_path(), other));
    app.project.info.quote.number = "D-2020-0003";

    vq::assign_project_quote_number(app, false);
    EXPECT_EQ(app.project.info.quote.number, "D-2020-0003") << "a number is kept unless forced";
    vq::assign_project_quote_number(app, true);
    EXPECT_EQ(app.project.info.quote.number, "D-" + year + "-0007");
    EXPECT_EQ(app.project.info.quote.date, vq::today_iso_date());
    EXPECT_EQ(vq::load_settings_from(vq::settings_path()).numbering.next, 8u);
}

// The ERP list in Windows-1252: "é" is the byte E9 and "€" the byte 80, no
// UTF-8 sequence is left, and Python reads the same text back; the lists
// by material land in the chosen folder. Nothing is left half-written.
TEST_F(ExportCommands, TextListsAreWindows1252WrittenWhole) {
    app.project.name = "Cuisine été €";
    answers = {out / "erp.txt", out / "ascii.txt", out / "lists"};
    fs::create_directories(out / "lists");
    vq::write_text_list(app, 2);
    const std::string erp = read_bytes(out / "erp.txt");
    ASSERT_FALSE(erp.empty()) << app.export_message;
    EXPECT_NE(erp.find("P;Cuisine \xE9t\xE9 \x80;"), std::string::npos);
    EXPECT_EQ(erp.find("\xC3\xA9"), std::string::npos);
    EXPECT_EQ(erp.find("\xE2\x82\xAC"), std::string::npos);
    EXPECT_TRUE(erp.ends_with("\r\n"));
    const vq::python_csv::Records lines = vq::python_csv::read_with_python(erp, "cp1252", ";");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0][0], "P");
    EXPECT_EQ(lines[0][1], "Cuisine été €");
    EXPECT_EQ(app.last_export->path, out / "erp.txt");

    vq::write_text_list(app, 0);
    EXPECT_EQ(app.export_message, "Exporté : " + (out / "ascii.txt").string());
    vq::write_text_list(app, 1);
    std::size_t lists = 0;
    for (const auto& entry : fs::directory_iterator(out / "lists")) lists += entry.path().extension() == ".txt";
    EXPECT_GT(lists, 0u);
    EXPECT_EQ(app.last_export->path, out / "lists");
    for (const auto& entry : fs::recursive_directory_iterator(out)) EXPECT_NE(entry.path().extension(), ".tmp");

    // A cancelled dialog writes nothing and says nothing.
    app.export_message = "avant";
    vq::write_text_list(app, 0);
    EXPECT_EQ(app.export_message, "avant");
}

// The 3-D image of a kitchen in its room is the image of the kitchen: the
// room's walls, all drawn, closed the cabinets in, and the picture was a
// grey box. The kitchen taken out of its room keeps the finishing parts the
// room gave it.
TEST_F(ExportCommands, TheThreeDImageOfAKitchenInItsRoomShowsTheKitchen) {
    vq::replace_open_project(app, vq::build_example_project(vq::ExampleProject::KitchenInRoom), std::nullopt, "");
    ASSERT_TRUE(app.project.room);
    vq::Project kitchen = app.project;
    const auto image = [&] {
        vq::replace_open_project(app, kitchen, std::nullopt, "");
        app.camera = {};  // the image keeps the view's angles
        return vq::build_document(app, vq::DocumentKind::Image3dPng, 0);
    };
    const std::string in_its_room = image();
    ASSERT_FALSE(in_its_room.empty());
    kitchen.finitions.actif = false;
    kitchen.room.reset();
    kitchen.decor.clear();
    EXPECT_TRUE(image() == in_its_room);
}

// Every QR code of the labels PDF, read by zbarimg, opens on a piece code
// of the cut list, each piece exactly once. At some resolutions zbarimg's
// search of a whole page of 24 symbols passes over one of them, which it
// reads alone: the pages are rendered at one where it finds them all.
TEST_F(ExportCommands, LabelQrCodesDecodeToThePieceCodes) {
    ASSERT_TRUE(readers::reader_available("pdftoppm"));
    ASSERT_TRUE(readers::reader_available("zbarimg"));
    const fs::path pdf = out / "labels.pdf";
    write_text(pdf, vq::build_document(app, vq::DocumentKind::Labels, 2));
    std::multiset<std::string> expected;
    for (const vq::TrackedPiece& piece : vq::tracked_pieces(app)) expected.insert(piece.code);
    ASSERT_FALSE(expected.empty());
    std::multiset<std::string> decoded;
    for (const fs::path& page : vq::scanner::render_pages(pdf, 200, out)) {
        for (const vq::scanner::Decoded& symbol : vq::scanner::zbarimg(page)) {
            EXPECT_EQ(symbol.type, "QR-Code");
            decoded.insert(symbol.data.substr(0, symbol.data.find('|')));
        }
    }
    EXPECT_EQ(decoded, expected);
}

// The cut-list CSV and the cut list of the workshop file say the same: per
// material, the pieces and their area as pdftotext reads the PDF's tables.
TEST_F(ExportCommands, CutListCsvTotalsMatchTheWorkshopFile) {
    ASSERT_TRUE(readers::reader_available("pdftotext"));
    const fs::path csv = out / "debit.csv";
    const fs::path pdf = out / "dossier.pdf";
    write_text(csv, vq::build_document(app, vq::DocumentKind::CutListCsv, 0));
    write_text(pdf, vq::build_document(app, vq::DocumentKind::WorkshopFile, 0));
    const auto text = readers::pdftotext_layout(pdf);
    ASSERT_EQ(text.status, 0);
    const fs::path text_path = readers::write_scratch("workshop_file.txt", text.output);
    // The workshop file also lists the parts that are not cut from sheets
    // (metal drawer sides): the CSV leaves them out.
    std::set<std::string> cut, not_cut;
    for (const vq::CutListRow& row : app.cut_list_rows) (row.excluded ? not_cut : cut).insert(row.material);
    std::string not_cut_names;
    for (const std::string& name : not_cut) {
        if (!cut.contains(name)) not_cut_names += name + "\n";
    }
    const fs::path not_cut_path = readers::write_scratch("not_cut.txt", not_cut_names);
    const std::string script =
        "import csv, re, sys\n"
        "from collections import defaultdict\n"
        "from decimal import Decimal\n"
        "def number(s): return Decimal(re.sub(r'[\\s\\u00a0\\u202f]', '', s).replace(',', '.'))\n"
        "csv_totals = defaultdict(lambda: [0, Decimal(0)])\n"
        "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
        "    rows = list(csv.reader(f, delimiter=';'))\n"
        "head = rows[0]\n"
        "for r in rows[1:]:\n"
        "    q = int(r[head.index('Qté')])\n"
        "    t = csv_totals[r[head.index('Matériau')]]\n"
        "    t[0] += q\n"
        "    t[1] += q * number(r[head.index('Finie L')]) * number(r[head.index('Finie l')])\n"
        "pdf_totals = defaultdict(lambda: [0, Decimal(0)])\n"
        "material = None\n"
        "cell = r'([0-9][0-9\\u00a0\\u202f ]*(?:,[0-9]+)?)'\n"
        "line_re = re.compile(r'^\\s*([0-9]+)\\s+\\S.*?\\s{2,}' + cell + r'\\s{2,}' + cell + r'\\s{2,}([0-9]+)(\\s|$)')\n"
        "for line in open(sys.argv[2], encoding='utf-8').read().split('\\n'):\n"
        "    h = re.match(r'^\\s*Liste de débit \\(Dimensions finies\\) (.*), [0-9,]+\\s*$', line)\n"
        "    if h: material = h.group(1); continue\n"
        "    m = line_re.match(line)\n"
        "    if material and m:\n"
        "        q = int(m.group(4))\n"
        "        pdf_totals[material][0] += q\n"
        "        pdf_totals[material][1] += q * number(m.group(2)) * number(m.group(3))\n"
        "def key(name): return re.sub(r'\\s', '', name)\n"
        "not_cut = {key(n) for n in open(sys.argv[3], encoding='utf-8').read().split('\\n') if n}\n"
        "csv_by = {key(k): v for k, v in csv_totals.items()}\n"
        "pdf_by = {key(k): v for k, v in pdf_totals.items() if key(k) not in not_cut}\n"
        "assert csv_by, 'no CSV rows'\n"
        "assert csv_by == pdf_by, (csv_by, pdf_by)\n"
        "print('ok', len(csv_totals))\n";
    const fs::path script_path = readers::write_scratch("cut_list_totals.py", script);
    const auto run = readers::run_reader("python3", {script_path.string(), csv.string(), text_path.string(), not_cut_path.string()});
    EXPECT_EQ(run.status, 0) << run.output << "\n" << text.output;
}

// Printing writes the PDF under the project's exports folder, never over
// an older one, and hands it to `lp`; when `lp` is missing or refuses it,
// `xdg-open` opens it and a notice says why.
TEST_F(ExportCommands, PrintingThroughLpOrOpeningThePdf) {
    struct Case {
        const char* name;
        std::optional<int> lp_exit;  // none: no lp on PATH
        bool opened;
        std::string_view notice_part;
        bool lp_hangs = false;  // a spooler that cannot be reached
    };
    const Case cases[] = {{"no lp", std::nullopt, true, "(lp introuvable)"},
                          {"lp refuses", 3, true, "(code 3)"},
                          {"lp prints", 0, false, ""},
                          {"lp hangs", 0, true, "(code -1)", true}};
    const fs::path folder = vq::project_exports_dir(app.project.name);
    std::size_t printed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path bin = out / ("bin-" + std::to_string(printed));
        fs::create_directories(bin);
        const fs::path opened_mark = bin / "opened";
        const fs::path printed_mark = bin / "printed";
        write_text(bin / "xdg-open", "#!/bin/sh\necho \"$1\" > '" + opened_mark.string() + "'\n");
        fs::permissions(bin / "xdg-open", fs::perms::owner_all);
        if (c.lp_exit) {
            write_text(bin / "lp",
                       "#!/bin/sh\necho \"$2\" > '" + printed_mark.string() + "'\n" +
                           (c.lp_hangs ? "exec /bin/sleep 60\n" : "exit " + std::to_string(*c.lp_exit) + "\n"));
            fs::permissions(bin / "lp", fs::perms::owner_all);
        }
        environment.set("PATH", bin.string());
        app.notices.clear();
        app.print_window_open = true;

        const auto asked = std::chrono::steady_clock::now();
        vq::print_production_document(app, vq::ProductionDocument::WorkshopSheets);
        EXPECT_LT(std::chrono::steady_clock::now() - asked, vq::print_command_limit + std::chrono::seconds(5));
        ++printed;
        EXPECT_FALSE(app.print_window_open);
        ASSERT_TRUE(app.last_export);
        const fs::path pdf = app.last_export->path;
        EXPECT_EQ(pdf.parent_path(), folder);
        EXPECT_TRUE(read_bytes(pdf).starts_with("%PDF-"));
        if (printed > 1) {
            EXPECT_NE(pdf.filename().string().find(" (" + std::to_string(printed) + ")"), std::string::npos);
        }
        if (c.lp_exit) {
            EXPECT_EQ(read_bytes(printed_mark), pdf.string() + "\n");
        }
        if (c.opened) {
            // The stand-in runs on its own; its shell makes the mark before it
            // writes the line, which a busy machine may leave for a while.
            std::string opened;
            for (int i = 0; i < 2000 && !(opened = read_bytes(opened_mark)).ends_with('\n'); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            EXPECT_EQ(opened, pdf.string() + "\n");
            ASSERT_EQ(app.notices.size(), 1u);
            EXPECT_NE(app.notices[0].text.find(c.notice_part), std::string::npos) << app.notices[0];
            EXPECT_TRUE(app.notices[0].text.starts_with("Impression directe impossible")) << app.notices[0];
        } else {
            EXPECT_TRUE(app.notices.empty());
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            EXPECT_FALSE(fs::exists(opened_mark));
        }
    }
}

// One file per document of the user's level into the chosen folder; the
// read-only folder case reports each failure and writes nothing.
TEST_F(ExportCommands, EverythingForTheLevelIntoOneFolder) {
    struct Case {
        vq::UserLevel level;
        std::size_t files;
    };
    for (const Case c : {Case{vq::UserLevel::Amateur, 4}, Case{vq::UserLevel::Pro, 6}}) {
        app.settings.niveau = c.level;
        const fs::path folder = out / (c.level == vq::UserLevel::Pro ? "pro" : "amateur");
        fs::create_directories(folder);
        answers = {folder};
        vq::export_all_documents(app);
        std::size_t count = 0;
        for (const auto& entry : fs::directory_iterator(folder)) count += entry.is_regular_file();
        EXPECT_EQ(count, c.files);
        EXPECT_EQ(app.export_message, std::to_string(c.files) + " documents exportés dans " + folder.string());
    }
    const fs::path locked = out / "locked";
    fs::create_directories(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    answers = {locked};
    app.settings.niveau = vq::UserLevel::Amateur;
    vq::export_all_documents(app);
    fs::permissions(locked, fs::perms::owner_all);
    if (::geteuid() != 0) {
        EXPECT_TRUE(app.export_message.starts_with("0 exportés, erreurs : ")) << app.export_message;
        EXPECT_TRUE(fs::is_empty(locked));
    }
}

TEST(EdgeCountLabel, LongAndShortSidesFollowTheLongerSize) {
    struct Case {
        double length, width;
        bool haut, bas, gauche, droite;
        std::string expected;
    };
    const Case cases[] = {{600, 300, true, false, true, false, "1 L · 1 l"},
                          {600, 300, false, false, true, true, "2 L"},
                          {600, 300, true, true, false, false, "2 l"},
                          {600, 400, true, true, true, true, "2 L · 2 l"},
                          {300, 600, true, true, false, false, "2 L"},
                          {600, 300, false, false, false, false, "—"}};
    for (const Case& c : cases) {
        vq::CutListRow row;
        row.length = c.length;
        row.width = c.width;
        if (c.haut) row.edges.haut = "ABS";
        if (c.bas) row.edges.bas = "ABS";
        if (c.gauche) row.edges.gauche = "ABS";
        if (c.droite) row.edges.droite = "ABS";
        EXPECT_EQ(vq::edge_count_label(row), c.expected) << c.length << " × " << c.width;
    }
}

TEST(OfferedProductionDocuments, QuoteAtTheProfessionalLevelOnly) {
    using D = vq::ProductionDocument;
    EXPECT_EQ(vq::offered_production_documents(vq::UserLevel::Amateur),
              (std::vector<D>{D::WorkshopFile, D::ShoppingList, D::Labels, D::CuttingPlans, D::WorkshopSheets}));
    EXPECT_EQ(vq::offered_production_documents(vq::UserLevel::Pro),
              (std::vector<D>{D::WorkshopFile, D::ShoppingList, D::Labels, D::DetailedQuote, D::CuttingPlans,
                              D::WorkshopSheets}));
    EXPECT_EQ(vq::production_document_choice(D::DetailedQuote), (vq::DocumentChoice{vq::DocumentKind::Quote, 2}));
    EXPECT_EQ(vq::production_document_choice(D::CuttingPlans), (vq::DocumentChoice{vq::DocumentKind::CuttingPlans, 0}));
}

}  // namespace export_commands_test

namespace export_commands_test {

// The answers of the window "Usinages à faire à la main": the list as a
// PDF keeps the window open, "Annuler" writes nothing, "Exporter quand
// même…" writes the DXF files.
TEST_F(ExportCommands, HandOperationsAnswers) {
    const std::vector<vq::ManualOperation> operations = {{"Bas 60", "Joue gauche", "Rainure biscuit", 3, 12}};
    app.pending_hand_operations = operations;
    answers = {out / "a la main.pdf"};
    vq::answer_hand_operations(app, vq::HandOperationsAnswer::ExportList);
    EXPECT_TRUE(app.pending_hand_operations) << "the window stays for the two other answers";
    ASSERT_TRUE(fs::exists(out / "a la main.pdf")) << app.export_message;
    ASSERT_TRUE(readers::reader_available("pdftotext"));
    const auto text = readers::pdftotext_layout(out / "a la main.pdf");
    EXPECT_NE(text.output.find("Rainure biscuit"), std::string::npos) << text.output;
    EXPECT_EQ(readers::qpdf_check(readers::write_scratch("hand.pdf", read_bytes(out / "a la main.pdf"))).status, 0);

    vq::answer_hand_operations(app, vq::HandOperationsAnswer::Cancel);
    EXPECT_FALSE(app.pending_hand_operations);
    EXPECT_EQ(app.export_message, "Export annulé : aucun fichier écrit.");

    app.pending_hand_operations = operations;
    answers = {out};
    vq::answer_hand_operations(app, vq::HandOperationsAnswer::ExportAnyway);
    EXPECT_FALSE(app.pending_hand_operations);
    const fs::path dxf = vq::part_dxf_folder(out, app.project.name);
    EXPECT_NE(app.export_message.find(" fichiers DXF écrits dans " + dxf.string()), std::string::npos) << app.export_message;
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dxf)) files += entry.path().extension() == ".dxf";
    EXPECT_TRUE(fs::exists(dxf / "Rapport.txt"));
    EXPECT_GT(files, 0u);
}

// The paper checklist of the hand operations: each operation a paragraph
// that wraps, so that a long instruction is printed to its end, and the
// project's company as the document's author.
TEST_F(ExportCommands, HandOperationsListPrintsEveryInstructionWhole) {
    app.project.info.company = "Atelier Martin";
    const std::string instruction =
        "Joue gauche_12_f1 : Tourillon incliné à 45° (plus de 30° hors axe des broches) : perçage manuel au gabarit";
    const std::vector<vq::ManualOperation> operations = {
        {"Colonne four et micro-ondes", "Joue gauche", instruction, 2, 12},
        {"Bas 60", "Joue droite", "Rainure biscuit", 1, 13}};
    app.pending_hand_operations = operations;
    answers = {out / "checklist.pdf"};
    vq::answer_hand_operations(app, vq::HandOperationsAnswer::ExportList);
    ASSERT_TRUE(fs::exists(out / "checklist.pdf")) << app.export_message;
    ASSERT_TRUE(readers::reader_available("pdftotext"));
    const auto text = readers::pdftotext_layout(out / "checklist.pdf");
    // The words of the text, one space between them, across the wrapped lines.
    std::string words;
    std::istringstream in(text.output);
    for (std::string word; in >> word;) words += (words.empty() ? "" : " ") + word;
    EXPECT_NE(words.find("N° 12 — Colonne four et micro-ondes — Joue gauche (×2) : " + instruction), std::string::npos)
        << text.output;
    EXPECT_NE(words.find("N° 13 — Bas 60 — Joue droite (×1) : Rainure biscuit"), std::string::npos) << text.output;
    EXPECT_EQ(words.find("…"), std::string::npos) << text.output;
    const auto info = readers::pdfinfo(out / "checklist.pdf");
    EXPECT_EQ(readers::info_field(info.output, "Author"), "Atelier Martin") << info.output;
    EXPECT_EQ(readers::qpdf_check(readers::write_scratch("checklist.pdf", read_bytes(out / "checklist.pdf"))).status, 0);

    // In English the save dialog proposes the English name of the list.
    const vq::LanguageOverride english(vq::Language::English);
    asked.clear();
    answers = {std::nullopt};
    vq::answer_hand_operations(app, vq::HandOperationsAnswer::ExportList);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].options.file_name.find(" - Operations by hand - "), std::string::npos) << asked[0].options.file_name;
}

// One sheet per physical piece in "fiches" and the QR labels beside them.
TEST_F(ExportCommands, QrLabelsWithOneSheetPerPiece) {
    answers = {out};
    vq::export_qr_labels_and_sheets(app);
    const std::vector<vq::TrackedPiece> pieces = vq::tracked_pieces(app);
    std::size_t sheets = 0;
    for (const auto& entry : fs::directory_iterator(out / "fiches")) sheets += entry.path().extension() == ".pdf";
    EXPECT_EQ(sheets, pieces.size());
    EXPECT_TRUE(fs::exists(out / "fiches" / (pieces.front().code + ".pdf")));
    const fs::path labels = out / "Etiquettes avec codes QR.pdf";
    ASSERT_TRUE(fs::exists(labels));
    EXPECT_EQ(app.export_message,
              "Étiquettes et " + std::to_string(sheets) + " fiches écrites : " + labels.string());
    EXPECT_EQ(app.last_export->path, out);
}

}  // namespace export_commands_test
