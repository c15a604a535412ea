#include "export/documents/part_labels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <set>

#include "core/project/temp_folder.h"
#include "export/labels/label_code.h"
#include "export/labels/qr_payload.h"
#include "export/labels/qr_symbol.h"
#include "export/labels/scanner.h"
#include "export/pdf/pdf_readers.h"
#include "export/pdf/pdf_writer.h"
#include "format/language.h"
#include "format/lengths.h"
#include "model/project.h"
#include "nesting/cut_list.h"
#include "../../core/bytes_digest.h"

namespace vq {
namespace part_labels_test {

using pdf_readers::reader_available;

// Three cabinets and the rows of a cut list whose labelled quantities sum to
// 37: a row of an excluded material, a row of quantity 0 and a row of a
// cabinet the project does not have among them.
struct LabelProject {
    Project project;
    std::vector<CutListRow> rows;
};

CutListRow make_row(std::string cabinet, std::string name, std::uint32_t mark, std::uint32_t quantity) {
    CutListRow row;
    row.cabinet = std::move(cabinet);
    row.name = std::move(name);
    row.material = "Mélaminé blanc";
    row.length = 716.4;
    row.width = 560;
    row.thickness = 19;
    row.mark = mark;
    row.quantity = quantity;
    return row;
}

const LabelProject& thirty_seven() {
    static const LabelProject p = [] {
        LabelProject p;
        p.project.name = "Cuisine Durand — rénovation";
        for (const auto& [id, name] : std::vector<std::pair<std::uint32_t, std::string>>{
                 {3, "Bas évier 60"}, {12, "Colonne four"}, {7, "Haut 80"}}) {
            Cabinet cabinet;
            cabinet.id = id;
            cabinet.name = name;
            p.project.cabinets.push_back(cabinet);
        }
        p.rows.push_back(make_row("Bas évier 60", "Joue [droite, gauche]", 1, 2));
        p.rows.back().edges.haut = "Chant blanc";
        p.rows.push_back(make_row("Bas évier 60", "Étagère", 2, 3));
        p.rows.back().edges = {"Chant blanc", "Chant blanc", "Chant blanc", "Chant blanc"};
        p.rows.push_back(make_row("Colonne four", "Porte", 14, 5));
        p.rows.push_back(make_row("Colonne four", "Fond", 0, 4));
        p.rows.back().excluded = true;
        p.rows.push_back(make_row("Haut 80", "Tablette réglable de la partie haute du meuble", 103, 8));
        p.rows.push_back(make_row("Plinthes", "Plinthe", 27, 6));
        p.rows.push_back(make_row("Haut 80", "Vide", 9, 0));
        p.rows.push_back(make_row("Haut 80", "Côté", 1042, 13));
        return p;
    }();
    return p;
}

// The piece codes in label order, with the row of each.
struct ExpectedLabel {
    std::string code;
    const CutListRow* row = nullptr;
};

// Rows 3 (excluded) and 6 (quantity 0) give no label; "Plinthes" is no
// cabinet of the project and takes the id 0.
std::vector<ExpectedLabel> expected_labels(const LabelProject& p) {
    const std::vector<std::pair<std::size_t, std::uint32_t>> labelled_rows{{0, 3}, {1, 3}, {2, 12},
                                                                           {4, 7}, {5, 0}, {7, 7}};
    std::vector<ExpectedLabel> labels;
    for (const auto& [index, cabinet_id] : labelled_rows) {
        const CutListRow& row = p.rows[index];
        for (std::uint32_t copy = 1; copy <= row.quantity; ++copy) {
            labels.push_back({"M" + std::to_string(cabinet_id) + "-" + std::to_string(row.mark) + "-" +
                                  std::to_string(copy),
                              &row});
        }
    }
    return labels;
}

// The label's cell of its page at `dpi`, a little inside the cell's edges.
scanner::GreyPicture label_cell(const scanner::GreyPicture& page, std::size_t index, int dpi) {
    const double scale = dpi / 72.0;
    const int cell = static_cast<int>(index % 24);
    const double x0 = 42.64 + 170.0 * (cell % 3);
    const double y0 = 56 + 88.0 * (cell / 3);
    return page.crop(static_cast<int>(std::floor(x0 * scale)), static_cast<int>(std::floor(y0 * scale)),
                     static_cast<int>(std::ceil(170 * scale)), static_cast<int>(std::ceil(88 * scale)));
}

std::multiset<std::string> codes_of(const std::vector<scanner::Decoded>& symbols, std::string_view type) {
    std::multiset<std::string> codes;
    for (const scanner::Decoded& s : symbols) {
        if (s.type == type) codes.insert(s.data.substr(0, s.data.find('|')));
    }
    return codes;
}

class PartLabels : public test::TempFolderTest {
protected:
    std::filesystem::path write_labels(LabelKind kind, const std::optional<std::filesystem::path>& folder) {
        const LabelProject& p = thirty_seven();
        const DocumentContext context{p.project, {}, p.rows, "07/03/2025"};
        return write_file("labels.pdf", labels_pdf(context, kind, folder));
    }
};

// Every symbol read back: zbarimg on whole pages finds the 37 codes, and each
// label cell cut out of the page gives its own symbol to libzbar, exactly; at
// a label printer's 203 dpi, at 300, and at 600, where a rendering that
// smooths edges would show any hairline left between the rows of a code.
TEST_F(PartLabels, ThirtySevenSymbolsDecodeAt300And203And600Dpi) {
    ASSERT_TRUE(reader_available("pdftoppm"));
    ASSERT_TRUE(reader_available("zbarimg"));
    const LanguageOverride french(Language::French);
    const std::vector<ExpectedLabel> expected = expected_labels(thirty_seven());
    ASSERT_EQ(expected.size(), 37u);
    std::multiset<std::string> expected_codes;
    for (const ExpectedLabel& e : expected) expected_codes.insert(e.code);

    struct Kind {
        LabelKind kind;
        std::string_view type;
    };
    for (const Kind k : {Kind{LabelKind::Qr, "QR-Code"}, Kind{LabelKind::Barcode, "CODE-128"}}) {
        const std::filesystem::path pdf = write_labels(k.kind, std::nullopt);
        EXPECT_EQ(pdf_readers::qpdf_check(pdf).status, 0);
        for (const int dpi : {300, 203, 600}) {
            SCOPED_TRACE(std::string(k.type) + " at " + std::to_string(dpi) + " dpi");
            const std::vector<std::filesystem::path> pages = scanner::render_pages(pdf, dpi, folder_);
            ASSERT_EQ(pages.size(), 2u);
            std::vector<scanner::Decoded> on_pages;
            for (const auto& page : pages) {
                const std::vector<scanner::Decoded> found = scanner::zbarimg(page);
                on_pages.insert(on_pages.end(), found.begin(), found.end());
            }
            // At 600 dpi zbarimg's search of a whole page of 24 symbols may
            // lose one of them, which it reads in a band of the page: there
            // each cell below is decoded alone.
            if (dpi != 600) {
                EXPECT_EQ(on_pages.size(), 37u);
                EXPECT_EQ(codes_of(on_pages, k.type), expected_codes);
            }

            const std::array<scanner::GreyPicture, 2> pictures{scanner::read_pgm(pages[0]),
                                                               scanner::read_pgm(pages[1])};
            for (std::size_t i = 0; i < expected.size(); ++i) {
                // At 600 dpi the cell's printed text can pass for a shop
                // barcode's supplement of two or five digits: not a symbol of ours.
                std::vector<scanner::Decoded> found = scanner::scan(label_cell(pictures[i / 24], i, dpi));
                std::erase_if(found, [&](const scanner::Decoded& d) { return d.type == "EAN-2" || d.type == "EAN-5"; });
                const std::string data = k.kind == LabelKind::Qr
                                             ? label_qr_payload(*expected[i].row, expected[i].code, std::nullopt)
                                             : expected[i].code;
                EXPECT_EQ(found, (std::vector<scanner::Decoded>{{std::string(k.type), data}})) << "label " << i;
            }
            for (const auto& page : pages) std::filesystem::remove(page);
        }
    }
}

std::string percent_decoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

TEST_F(PartLabels, EachQrCodeOpensItsOwnSheet) {
    ASSERT_TRUE(reader_available("pdftoppm"));
    ASSERT_TRUE(reader_available("pdfinfo"));
    const std::filesystem::path sheets = folder_ / "Cuisine é #12";
    const std::vector<ExpectedLabel> expected = expected_labels(thirty_seven());
    for (const ExpectedLabel& e : expected) {
        const std::filesystem::path path = piece_sheet_path(sheets, e.code);
        std::filesystem::create_directories(path.parent_path());
        pdf::PdfDocument sheet = pdf::pdf_new_document("", e.code, pdf::a4_short_side, pdf::a4_long_side, "", "");
        std::ofstream(path, std::ios::binary) << pdf::pdf_render_document(std::move(sheet));
    }
    const std::filesystem::path pdf = write_labels(LabelKind::Qr, sheets);
    const std::vector<std::filesystem::path> pages = scanner::render_pages(pdf, 300, folder_);
    ASSERT_EQ(pages.size(), 2u);
    const std::array<scanner::GreyPicture, 2> pictures{scanner::read_pgm(pages[0]), scanner::read_pgm(pages[1])};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::vector<scanner::Decoded> found = scanner::scan(label_cell(pictures[i / 24], i, 300));
        ASSERT_EQ(found.size(), 1u) << "label " << i;
        const std::string& url = found[0].data;
        ASSERT_TRUE(url.starts_with("file:///")) << url;
        const std::filesystem::path target = percent_decoded(url.substr(7));
        EXPECT_EQ(target, piece_sheet_path(sheets, expected[i].code));
        ASSERT_TRUE(std::filesystem::exists(target)) << url;
        const pdf_readers::ReaderRun info = pdf_readers::pdfinfo(target);
        EXPECT_EQ(info.status, 0) << info.output;
        EXPECT_EQ(pdf_readers::info_field(info.output, "Title"), expected[i].code);
    }
}

// Around each symbol the quiet zone stays white on the page and the caption
// stays out of it: checked on the rendered pixels.
TEST_F(PartLabels, QuietZonesAreBlankOnThePage) {
    ASSERT_TRUE(reader_available("pdftoppm"));
    const LanguageOverride french(Language::French);
    const std::vector<ExpectedLabel> expected = expected_labels(thirty_seven());
    constexpr int dpi = 300;
    const double scale = dpi / 72.0;
    for (const LabelKind kind : {LabelKind::Qr, LabelKind::Barcode}) {
        const std::vector<std::filesystem::path> pages =
            scanner::render_pages(write_labels(kind, std::nullopt), dpi, folder_);
        ASSERT_EQ(pages.size(), 2u);
        const std::array<scanner::GreyPicture, 2> pictures{scanner::read_pgm(pages[0]),
                                                           scanner::read_pgm(pages[1])};
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const int cell = static_cast<int>(i % 24);
            const double x0 = 42.64 + 170.0 * (cell % 3);
            const double y0 = 56 + 88.0 * (cell / 3);
            const std::optional<LabelSymbol> symbol =
                kind == LabelKind::Qr
                    ? label_qr(label_qr_payload(*expected[i].row, expected[i].code, std::nullopt), x0, y0)
                    : label_barcode(expected[i].code, x0, y0);
            ASSERT_TRUE(symbol);
            // The symbol's own box: the room less its quiet zone.
            const double quiet = (kind == LabelKind::Qr ? 4 : 10) * symbol->module;
            const pdf::PdfRect room = symbol->room;
            const double inner_left = room.x + quiet;
            const double inner_right = room.x + room.width - quiet;
            const double inner_top = kind == LabelKind::Qr ? room.y + quiet : room.y;
            const double inner_bottom = kind == LabelKind::Qr ? room.y + room.height - quiet : room.y + room.height;
            int dark = 0;
            // Pixels wholly inside the room and at least one pixel away from the symbol.
            for (int py = static_cast<int>(std::ceil(room.y * scale)); py + 1 <= room.y * scale + room.height * scale;
                 ++py) {
                for (int px = static_cast<int>(std::ceil(room.x * scale));
                     px + 1 <= (room.x + room.width) * scale; ++px) {
                    const bool near_symbol = px + 2 > inner_left * scale && px - 1 < inner_right * scale &&
                                             py + 2 > inner_top * scale && py - 1 < inner_bottom * scale;
                    if (!near_symbol && pictures[i / 24].at(px, py) < 200) ++dark;
                }
            }
            EXPECT_EQ(dark, 0) << "label " << i << (kind == LabelKind::Qr ? " QR" : " barcode");
        }
        for (const auto& page : pages) std::filesystem::remove(page);
    }
}

// Printed at 203 dpi, where a dot is black when a shape covers any part of
// it, every QR module is exactly its whole number of dots: 3 for a symbol up
// to version 6, 2 for the version 7 that an 85-character material name with
// accents needs. Each code decodes from the whole page and from its cell.
TEST_F(PartLabels, QrModulesPrintWholeDotsAt203Dpi) {
    ASSERT_TRUE(reader_available("pdftoppm"));
    ASSERT_TRUE(reader_available("zbarimg"));
    const LanguageOverride french(Language::French);
    Project project;
    project.name = "Modules";
    std::vector<CutListRow> rows;
    for (const std::string& material :
         {std::string(85, 'a'), std::string("Mélaminé chêne naturel structuré ") + std::string(52, 'x'),
          std::string("Stratifié ").append(70, 'y').append("abcde")}) {
        rows.push_back(make_row("Bas 60", "Joue", static_cast<std::uint32_t>(rows.size() + 1), 1));
        rows.back().material = material;
    }
    const DocumentContext context{project, {}, rows, "07/03/2025"};
    const std::filesystem::path pdf = write_file("modules.pdf", labels_pdf(context, LabelKind::Qr, std::nullopt));
    constexpr int dpi = 203;
    const std::vector<std::filesystem::path> pages = scanner::render_pages(pdf, dpi, folder_, true);
    ASSERT_EQ(pages.size(), 1u);
    const scanner::GreyPicture picture = scanner::read_pgm(pages[0]);
    std::multiset<std::string> payloads;
    std::set<int> module_dots;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("label " + std::to_string(i));
        const std::string payload = label_qr_payload(rows[i], "M0-" + std::to_string(i + 1) + "-1", std::nullopt);
        payloads.insert(payload);
        EXPECT_EQ(scanner::scan(label_cell(picture, i, dpi)),
                  (std::vector<scanner::Decoded>{{"QR-Code", payload}}));
        const std::optional<QrMatrix> matrix = encode_qr(payload);
        ASSERT_TRUE(matrix);
        const double x0 = 42.64 + 170.0 * static_cast<double>(i % 3);
        const LabelSymbol symbol = label_qr(*matrix, x0, 56);
        const double dots = symbol.module / printer_dot;
        ASSERT_NEAR(dots, std::round(dots), 1e-9);
        const int k = static_cast<int>(std::round(dots));
        module_dots.insert(k);
        // Every dot of the symbol, its quiet zone included, takes its module's colour.
        const int left = static_cast<int>(std::round(symbol.room.x / printer_dot));
        const int top = static_cast<int>(std::round(symbol.room.y / printer_dot));
        const int span = matrix->size + 8;
        int wrong = 0;
        for (int y = 0; y < span * k; ++y) {
            for (int x = 0; x < span * k; ++x) {
                const int column = x / k - 4;
                const int row = y / k - 4;
                const bool dark = column >= 0 && row >= 0 && column < matrix->size && row < matrix->size &&
                                  matrix->at(column, row);
                if ((picture.at(left + x, top + y) < 128) != dark) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
    EXPECT_EQ(module_dots, (std::set<int>{2, 3}));
    // zbarimg gives the text as the symbols announce it, accents included.
    std::multiset<std::string> read;
    for (const scanner::Decoded& symbol : scanner::zbarimg(pages[0])) read.insert(symbol.data);
    EXPECT_EQ(read, payloads);
}

// The barcode printed the same way: each bar and space is its whole number
// of dots (2 to the module) across the band, and every code decodes.
TEST_F(PartLabels, BarsPrintWholeDotsAt203Dpi) {
    ASSERT_TRUE(reader_available("pdftoppm"));
    ASSERT_TRUE(reader_available("zbarimg"));
    const LanguageOverride french(Language::French);
    const std::vector<ExpectedLabel> expected = expected_labels(thirty_seven());
    constexpr int dpi = 203;
    const std::vector<std::filesystem::path> pages =
        scanner::render_pages(write_labels(LabelKind::Barcode, std::nullopt), dpi, folder_, true);
    ASSERT_EQ(pages.size(), 2u);
    std::multiset<std::string> codes;
    for (const auto& page : pages) {
        for (const scanner::Decoded& symbol : scanner::zbarimg(page)) codes.insert(symbol.data);
    }
    std::multiset<std::string> expected_codes;
    for (const ExpectedLabel& e : expected) expected_codes.insert(e.code);
    EXPECT_EQ(codes, expected_codes);
    const scanner::GreyPicture picture = scanner::read_pgm(pages[0]);
    for (std::size_t i = 0; i < 24; ++i) {
        const std::optional<LabelSymbol> bars =
            label_barcode(expected[i].code, 42.64 + 170.0 * static_cast<double>(i % 3), 56 + 88.0 * (i / 3));
        ASSERT_TRUE(bars);
        ASSERT_NEAR(bars->module, 2 * printer_dot, 1e-12);
        // Across the middle of the bars, a dot is black exactly when its centre lies on a bar.
        const int y = static_cast<int>((bars->room.y + bars->room.height / 2) / printer_dot);
        int wrong = 0;
        for (int x = static_cast<int>(bars->room.x / printer_dot); x * printer_dot < bars->room.x + bars->room.width;
             ++x) {
            const double centre = (x + 0.5) * printer_dot;
            const bool on_bar = std::any_of(bars->rects.begin(), bars->rects.end(), [&](const pdf::PdfRect& bar) {
                return centre > bar.x && centre < bar.x + bar.width;
            });
            if ((picture.at(x, y) < 128) != on_bar) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << "label " << i;
    }
}

TEST_F(PartLabels, TwentyFourToAPageCopiesNumberedAndSkippedRows) {
    ASSERT_TRUE(reader_available("pdftotext"));
    Project project;
    project.name = "Atelier";
    std::vector<CutListRow> rows{make_row("Bas", "Étagère", 5, 30), make_row("Bas", "Fond", 0, 3),
                                 make_row("Bas", "Vide", 6, 0)};
    rows[1].excluded = true;
    const DocumentContext context{project, {}, rows, "07/03/2025"};
    for (const LabelKind kind : {LabelKind::Simple, LabelKind::Barcode, LabelKind::Qr}) {
        const std::string bytes = labels_pdf(context, kind, std::nullopt);
        const std::filesystem::path pdf = write_file("labels.pdf", bytes);
        EXPECT_EQ(pdf_readers::qpdf_check(pdf).status, 0);
        EXPECT_EQ(pdf_readers::info_field(pdf_readers::pdfinfo(pdf).output, "Pages"), "2");
        const std::string page1 = pdf_readers::run_reader("pdftotext", {"-f", "1", "-l", "1", pdf.string(), "-"}).output;
        const std::string page2 = pdf_readers::run_reader("pdftotext", {"-f", "2", "-l", "2", pdf.string(), "-"}).output;
        EXPECT_NE(page1.find("24/30"), std::string::npos);
        EXPECT_EQ(page1.find("25/30"), std::string::npos);
        EXPECT_NE(page2.find("25/30"), std::string::npos);
        EXPECT_NE(page2.find("30/30"), std::string::npos);
        EXPECT_EQ(pdf_readers::count_occurrences(page1 + page2, "/30"), 30u);
        EXPECT_EQ(pdf_readers::count_occurrences(page1 + page2, "Fond"), 0u);
        EXPECT_EQ(pdf_readers::count_occurrences(page1 + page2, "Vide"), 0u);
        // Symbols only on the coded kinds.
        EXPECT_EQ(bytes.find("M0-5-30") != std::string::npos, kind != LabelKind::Simple);
    }
    // The copy mark is in the document's language.
    const LanguageOverride german(Language::German);
    const std::filesystem::path pdf = write_file("etiketten.pdf", labels_pdf(context, LabelKind::Simple, std::nullopt));
    const std::string page = pdf_readers::run_reader("pdftotext", {"-f", "1", "-l", "1", pdf.string(), "-"}).output;
    EXPECT_NE(page.find("Nr. 5"), std::string::npos) << page;
    EXPECT_EQ(page.find("N° "), std::string::npos) << page;
}

// The documents of the 37 labels (and of eight times as many, and of the
// first 10 and 24 alone) of each kind, with QR codes of the pieces' data and
// of links to their sheets, are the bytes they have always been (FNV-1a of
// both folders' documents), in the language asked for, however the labels
// are shared out between threads.
TEST(PartLabelsBytes, SameDocumentsAsBefore) {
    struct Case {
        Language language;
        LabelKind kind;
        std::uint32_t copies;  // each row's quantity multiplied: 296 labels take helper threads
        std::uint64_t hash;
        std::size_t rows = std::numeric_limits<std::size_t>::max();  // the list's first rows alone
    };
    const std::vector<Case> cases{
        {Language::French, LabelKind::Qr, 1, 6604155207841982896u},
        {Language::English, LabelKind::Qr, 1, 606236056444211576u},
        {Language::German, LabelKind::Barcode, 1, 12796947889038595717u},
        {Language::Spanish, LabelKind::Simple, 1, 7429478684668939609u},
        {Language::English, LabelKind::Qr, 8, 11130193575715985941u},
        {Language::Italian, LabelKind::Barcode, 8, 4425715550645800725u},
        {Language::French, LabelKind::Qr, 1, 6570206246260875878u, 4},
        {Language::English, LabelKind::Barcode, 1, 5451852691294134749u, 6},
    };
    const LabelProject& p = thirty_seven();
    for (const Case& c : cases) {
        std::vector<CutListRow> rows(p.rows.begin(),
                                     p.rows.begin() + static_cast<std::ptrdiff_t>(std::min(c.rows, p.rows.size())));
        for (CutListRow& row : rows) row.quantity *= c.copies;
        const DocumentContext context{p.project, {}, rows, "07/03/2025"};
        const LanguageOverride language(c.language);
        std::uint64_t hash = test::fnv1a_start;
        for (const std::optional<std::filesystem::path>& folder :
             {std::optional<std::filesystem::path>{}, std::optional<std::filesystem::path>{"/srv/atelier/Cuisine L"}}) {
            hash = test::fnv1a(labels_pdf(context, c.kind, folder), hash);
        }
        EXPECT_EQ(hash, c.hash) << language_code(c.language) << " " << static_cast<int>(c.kind) << " × " << c.copies
                                << ", " << rows.size() << " rows";
    }
}

// A cabinet name and a designation of two lines each would put the fourth
// line over the edges line ("Mueble de esquina en chaflán", "Costado
// [derecho, izquierdo]" of the shapes example in Spanish): the cabinet keeps
// one line, cut with "…", and every name line stays above the edges line,
// as the reader places the words, for the simple and the coded widths.
TEST_F(PartLabels, NameLinesStayAboveTheEdgesLine) {
    ASSERT_TRUE(reader_available("pdftotext"));
    Project project;
    project.name = "Formes";
    std::vector<CutListRow> rows{make_row("Colonne four micro-ondes", "Tablette réglable de la partie haute", 1, 1),
                                 make_row("Colonne four micro-ondes encastré vitrée à droite",
                                          "Tablette réglable de la partie haute du meuble colonne à droite", 2, 1)};
    for (CutListRow& row : rows) row.edges.haut = "Chant blanc";
    const LanguageOverride french(Language::French);
    const DocumentContext context{project, {}, rows, "07/03/2025"};
    for (const LabelKind kind : {LabelKind::Simple, LabelKind::Qr}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const pdf_readers::BboxRead read =
            pdf_readers::bbox_words(write_file("names.pdf", labels_pdf(context, kind, {})));
        ASSERT_EQ(read.status, 0);
        for (const double cell_x : {42.64, 42.64 + 170}) {
            std::vector<pdf_readers::BboxWord> words;
            for (const pdf_readers::BboxWord& word : read.words) {
                if (word.x_min > cell_x && word.x_min < cell_x + 106 && word.y_min > 56 + 16) words.push_back(word);
            }
            const auto edges = std::find_if(words.begin(), words.end(),
                                            [](const pdf_readers::BboxWord& word) { return word.text == "Chants"; });
            ASSERT_NE(edges, words.end());
            // The name lines are the label's only 9-point texts (10 points high as placed).
            std::string names;
            for (const pdf_readers::BboxWord& word : words) {
                if (word.y_max - word.y_min < 9.8) continue;
                EXPECT_LE(word.y_max, edges->y_min + 1) << word.text;
                names += (names.empty() ? "" : " ") + word.text;
            }
            EXPECT_NE(names.find("Colonne"), std::string::npos) << names;
            EXPECT_NE(names.find("Tablette réglable"), std::string::npos) << names;
        }
    }
}

// The banded sides are told by the letters H, B, G and D, top, bottom,
// left and right, in every language.
TEST_F(PartLabels, BandedSidesAreTheSameLettersInEveryLanguage) {
    ASSERT_TRUE(reader_available("pdftotext"));
    Project project;
    project.name = "Chants";
    std::vector<CutListRow> rows{make_row("Bas 60", "Joue", 1, 1)};
    rows[0].edges.haut = "Chant blanc";
    rows[0].edges.gauche = "Chant blanc";
    for (int l = 0; l < language_count; ++l) {
        const LanguageOverride language(static_cast<Language>(l));
        const DocumentContext context{project, {}, rows, "07/03/2025"};
        const pdf_readers::BboxRead read =
            pdf_readers::bbox_words(write_file("edges.pdf", labels_pdf(context, LabelKind::Simple, {})));
        ASSERT_EQ(read.status, 0);
        std::string words;
        for (const pdf_readers::BboxWord& word : read.words) words += word.text + " ";
        EXPECT_NE(words.find(": H G "), std::string::npos) << l << ": " << words;
    }
}

// A material name longer than the label's line stops, cut with "…", short
// of the piece's number on the same baseline, as the reader places the
// words: the number stays readable. A short name is written whole.
TEST_F(PartLabels, MaterialLineStopsShortOfTheNumber) {
    ASSERT_TRUE(reader_available("pdftotext"));
    Project project;
    project.name = "Matériaux";
    std::vector<CutListRow> rows{make_row("Bas 60", "Joue", 1, 1), make_row("Bas 60", "Joue", 22, 12)};
    rows[0].material = "Mélaminé chêne naturel structuré hydrofuge 19 mm, qualité supérieure, classé feu M1";
    const LanguageOverride french(Language::French);
    const DocumentContext context{project, {}, rows, "07/03/2025"};
    for (const LabelKind kind : {LabelKind::Simple, LabelKind::Barcode, LabelKind::Qr}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const pdf_readers::BboxRead read =
            pdf_readers::bbox_words(write_file("materials.pdf", labels_pdf(context, kind, {})));
        ASSERT_EQ(read.status, 0);
        for (const double cell_x : {42.64, 42.64 + 170}) {
            std::vector<pdf_readers::BboxWord> line;  // the material and the number, 74 points down the cell
            for (const pdf_readers::BboxWord& word : read.words) {
                if (word.x_min > cell_x && word.x_max < cell_x + 170 && word.y_max > 56 + 70 && word.y_min < 56 + 74)
                    line.push_back(word);
            }
            const auto number = std::find_if(line.begin(), line.end(),
                                             [](const pdf_readers::BboxWord& word) { return word.text == "N°"; });
            ASSERT_NE(number, line.end());
            // The material's words are the smaller ones (7.5 points against 8.5).
            std::string material;
            for (const pdf_readers::BboxWord& word : line) {
                if (word.y_max - word.y_min > number->y_max - number->y_min - 0.5) continue;
                EXPECT_LT(word.x_max, number->x_min - 1) << word.text;
                material += (material.empty() ? "" : " ") + word.text;
            }
            if (cell_x > 100) EXPECT_EQ(material, "Mélaminé blanc");
            else EXPECT_TRUE(material.starts_with("Mélaminé chêne") && material.ends_with("…")) << material;
        }
    }
}

TEST_F(PartLabels, NoLabelGivesOnePageWithItsHeader) {
    Project project;
    project.name = "Vide";
    const DocumentContext context{project, {}, {}, "07/03/2025"};
    const std::filesystem::path pdf = write_file("labels.pdf", labels_pdf(context, LabelKind::Qr, std::nullopt));
    EXPECT_EQ(pdf_readers::qpdf_check(pdf).status, 0);
    const std::string info = pdf_readers::pdfinfo(pdf).output;
    EXPECT_EQ(pdf_readers::info_field(info, "Pages"), "1");
    EXPECT_EQ(pdf_readers::info_field(info, "Title"), "Vide — Étiquettes");
}

TEST(WrapTwoLines, AtMostTwoLinesCutWithEllipsis) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{
        {"", {}},
        {" \n\t ", {}},
        {"Bas évier", {"Bas évier"}},
        {"Bas\névier", {"Bas évier"}},
        {"Colonne four micro-ondes", {"Colonne four", "micro-ondes"}},
        {"Colonne four micro-ondes encastré vitrée", {"Colonne four", "micro-ondes encastr…"}},
        {"Anticonstitutionnellement", {"Anticonstitutionnell…"}},
    };
    for (const Case& c : cases) EXPECT_EQ(wrap_two_lines(c.text, 98), c.lines) << c.text;
    for (const Case& c : cases) {
        for (const std::string& line : wrap_two_lines(c.text, 98)) {
            EXPECT_LE(text_width(pdf::PdfFont::Bold, 9, line), 98) << line;
        }
    }
}

}  // namespace part_labels_test
}  // namespace vq
