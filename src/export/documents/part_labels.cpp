#include "export/documents/part_labels.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "export/documents/document_text.h"
#include "export/documents/header_block.h"
#include "export/labels/label_code.h"
#include "export/labels/qr_layout.h"
#include "export/labels/qr_symbol.h"
#include "export/pdf/flow.h"
#include "export/pdf/page_drawing.h"
#include "export/pdf/pdf_writer.h"
#include "format/language.h"
#include "format/lengths.h"
#include "format/number.h"
#include "i18n/compound.h"
#include "i18n/placeholders.h"
#include "json/large_pages.h"
#include "materials/piece_list.h"
#include "model/project.h"
#include "nesting/cut_list.h"
#include "parallel.h"

namespace vq {

namespace part_labels_detail {

constexpr double cell_width = 170;
constexpr double cell_height = 88;
constexpr int columns = 3;
constexpr int labels_per_page = 24;
constexpr double first_x = 42.64;  // centres the three columns on the page
constexpr double first_y = 56;
constexpr double text_left = 8;
constexpr double name_step = 10.5;

const Rgb black{0, 0, 0};
const Rgb grey{0.45f, 0.45f, 0.45f};
const Rgb blue{0.1f, 0.3f, 0.7f};
const Rgb red{0.8f, 0.1f, 0.1f};

// About the bytes of a label's drawing without its QR code, and of one
// rectangle of the code: a little more than they take.
constexpr std::size_t label_bytes = 1500;
constexpr std::size_t rect_bytes = 32;
// A helper thread for every this many labels: about a quarter of a
// millisecond of work, each label making its own QR code. Shared this
// finely, the labels of a kitchen's three pages are written in about three
// quarters of the time that a helper for every 32 labels takes, and in no
// more on a busy machine: a helper's wake costs less than the labels it
// takes off the others.
constexpr std::size_t labels_per_helper = 8;
// The labels a helper draws at a time.
constexpr std::size_t labels_per_piece = 4;

// About the bytes of a page's header, a little more.
constexpr std::size_t header_bytes = 1500;

// The runs of dark modules along the rows: the code's rectangles.
std::size_t dark_runs(const QrMatrix& matrix) {
    std::size_t runs = 0;
    for (const QrLine& row : matrix.rows) runs += static_cast<std::size_t>(qr_ones(row & ~qr_shifted_up(row)));
    return runs;
}

// "H B G D": the letters of the banded sides, top, bottom, left, right, the
// same in every language, as the workshop marks the parts.
std::string banded_side_letters(const EdgeBands& edges) {
    std::string letters;
    const std::array<std::pair<const std::optional<std::string>*, const char*>, 4> sides{
        {{&edges.haut, "H"}, {&edges.bas, "B"}, {&edges.gauche, "G"}, {&edges.droite, "D"}}};
    for (const auto& [band, letter] : sides) {
        if (!band->has_value()) continue;
        if (!letters.empty()) letters += ' ';
        letters += letter;
    }
    return letters;
}

// A label: the row, which of its copies, and its cabinet's id.
struct LabelPlace {
    const CutListRow* row = nullptr;
    std::uint32_t copy = 0;
    std::uint32_t cabinet_id = 0;
};

struct LabelCell {
    double x0 = 0;
    double y0 = 0;
};

struct LabelInput {
    const CutListRow& row;
    std::uint32_t copy = 0;
    std::uint32_t cabinet_id = 0;
    const std::string& project_name;
    LabelKind kind = LabelKind::Simple;
    const std::optional<std::filesystem::path>& sheets_folder;
    const std::optional<QrMatrix>* qr = nullptr;  // the label's QR code, already encoded
};

void draw_label(pdf::PdfPage& page, LabelCell cell, const LabelInput& in) {
    const double x0 = cell.x0;
    const double y0 = cell.y0;
    const double width = in.kind == LabelKind::Simple ? 154 : 98;
    const double text_x = x0 + text_left;

    const std::array<Point2, 4> border{{{x0 + 2, y0 + 2}, {x0 + 168, y0 + 2}, {x0 + 168, y0 + 86}, {x0 + 2, y0 + 86}}};
    pdf::page_polyline(page, border, std::nullopt, pdf::PdfStroke{grey, 0.5}, true);

    // The symbol first: a barcode takes the top band of the label from its
    // quiet zone rightwards, and the project's line stops short of it.
    double project_width = width;
    if (in.kind != LabelKind::Simple) {
        const double room_left =
            draw_label_code(page, in.kind, x0, y0, in.row, in.copy, in.cabinet_id, in.sheets_folder, in.qr);
        project_width = std::min(width, room_left - 1 - text_x);
    }
    if (project_width >= text_width(pdf::PdfFont::Regular, 7, "…")) {
        pdf::page_text(page, text_x, y0 + 13, 7, pdf::PdfFont::Regular,
                       pdf::wrap_text(pdf::PdfFont::Regular, 7, in.project_name, project_width), grey,
                       pdf::TextAlign::Left);
    }

    // Three name lines fit above the edges line; a fourth would be printed
    // over it and over the sizes. A designation of two lines keeps both, and
    // a cabinet name of two then keeps its first, ended with " …".
    std::vector<std::string> cabinet_lines = wrap_two_lines(in.row.cabinet, width);
    const std::vector<std::string> name_lines = wrap_two_lines(in.row.name, width);
    if (cabinet_lines.size() + name_lines.size() > 3) {
        cabinet_lines.resize(1);
        cabinet_lines[0] = pdf::wrap_text(pdf::PdfFont::Bold, 9, cabinet_lines[0] + " …", width);
    }
    double baseline = y0 + 25;
    for (const std::string& line : cabinet_lines) {
        pdf::page_text(page, text_x, baseline, 9, pdf::PdfFont::Bold, line, black, pdf::TextAlign::Left);
        baseline += name_step;
    }
    for (const std::string& line : name_lines) {
        pdf::page_text(page, text_x, baseline, 9, pdf::PdfFont::Bold, line, blue, pdf::TextAlign::Left);
        baseline += name_step;
    }

    const std::string sizes = fill_placeholders(
        "{} × {} × {}",
        {format_rounded_length(in.row.length), format_rounded_length(in.row.width), format_number(in.row.thickness)});
    pdf::page_text(page, text_x, y0 + 64, 8.5, pdf::PdfFont::Regular, sizes, black, pdf::TextAlign::Left);

    // The material shares its baseline with the piece's number, right-aligned
    // at the label's edge: a long name stops short of it.
    const std::string number =
        fill_placeholders(document_text("N° {}  {}/{}"),
                          {std::to_string(in.row.mark), std::to_string(in.copy), std::to_string(in.row.quantity)});
    const double number_left = x0 + 162 - text_width(pdf::PdfFont::Bold, 8.5, number);
    const double material_width = std::min(width, number_left - 3 - text_x);
    const std::string material = translate_compound(in.row.material, current_language());
    pdf::page_text(page, text_x, y0 + 74, 7.5, pdf::PdfFont::Regular,
                   pdf::wrap_text(pdf::PdfFont::Regular, 7.5, material, material_width), black, pdf::TextAlign::Left);

    const std::string letters = banded_side_letters(in.row.edges);
    if (!letters.empty()) {
        pdf::page_text(page, text_x, y0 + 54, 7.5, pdf::PdfFont::Regular,
                       fill_placeholders(document_text("Chants : {}"), {letters}), red, pdf::TextAlign::Left);
    }

    pdf::page_text(page, x0 + 162, y0 + 74, 8.5, pdf::PdfFont::Bold, number, black, pdf::TextAlign::Right);
}

}  // namespace part_labels_detail

std::vector<std::string> wrap_two_lines(std::string_view text, double width) {
    constexpr pdf::PdfFont bold = pdf::PdfFont::Bold;
    std::vector<std::string> lines;
    std::string current;
    for (const std::string_view word : pdf::white_space_words(text)) {
        std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
        if (text_width(bold, 9, candidate) <= width) {
            current = std::move(candidate);
        } else {
            if (!current.empty()) lines.push_back(std::move(current));
            current = std::string(word);
        }
    }
    if (!current.empty()) lines.push_back(std::move(current));
    if (lines.size() > 2) {
        lines.resize(2);
        lines[1] = pdf::wrap_text(bold, 9, lines[1] + " …", width);
    }
    for (std::string& line : lines) line = pdf::wrap_text(bold, 9, line, width);
    return lines;
}

std::string labels_pdf(const DocumentContext& context, LabelKind kind,
                       const std::optional<std::filesystem::path>& sheets_folder) {
    namespace d = part_labels_detail;
    const Project& project = context.project;
    DocHeaderLines header = doc_header_lines(context);
    const std::string title = fill_placeholders(document_text("{} — Étiquettes"), {project.name});
    pdf::PdfDocument document = pdf::pdf_new_document(project.info.company, title, pdf::a4_short_side,
                                                      pdf::a4_long_side, std::move(header.header_info),
                                                      std::move(header.header_title));
    pdf::flow_new_page(document, document.page_width, document.page_height);

    // Two cabinets of one name: the later one's id, as the project lists them.
    const std::map<std::string, std::uint32_t, std::less<>> cabinet_ids = cabinet_numbers(project);

    const auto cabinet_id_of = [&](const CutListRow& row) -> std::uint32_t {
        const auto found = cabinet_ids.find(row.cabinet);
        return found == cabinet_ids.end() ? 0 : found->second;
    };
    // Every label in order: each row's copies from 1 to its quantity.
    std::vector<d::LabelPlace> labels;
    for (const CutListRow& row : context.cut_list) {
        if (row.excluded) continue;
        const std::uint32_t cabinet_id = cabinet_id_of(row);
        for (std::uint32_t copy = 1; copy <= row.quantity && copy != 0; ++copy) labels.push_back({&row, copy, cabinet_id});
    }

    // The labels are drawn in pieces, on the machine's threads when there
    // are many, in the calling thread's language, each label making its own
    // QR code: a whole page at a time on the calling thread, a few labels
    // at a time on helpers. The pages then take their pieces in order.
    const std::size_t page_count = (labels.size() + d::labels_per_page - 1) / d::labels_per_page;
    const std::size_t piece_size = labels.size() < d::labels_per_helper ? d::labels_per_page : d::labels_per_piece;
    const std::size_t pieces_per_page = (d::labels_per_page + piece_size - 1) / piece_size;
    std::vector<std::string> pieces(page_count * pieces_per_page);
    // Whole pieces for each helper's labels, so that a few labels alone are
    // drawn without waking one.
    const std::size_t pieces_per_helper = (d::labels_per_helper + piece_size - 1) / piece_size;
    for_each_index_in_parallel(pieces.size(), pieces_per_helper, [&](std::size_t i) {
        const std::size_t first = i / pieces_per_page * d::labels_per_page + i % pieces_per_page * piece_size;
        const std::size_t end = std::min({labels.size(), first + piece_size,
                                          (first / d::labels_per_page + 1) * d::labels_per_page});
        if (first >= end) return;
        pdf::PdfPage page;
        page.width = document.page_width;
        page.height = document.page_height;
        std::vector<std::optional<QrMatrix>> codes;
        if (kind == LabelKind::Qr) {
            // A page of QR codes is a long text of rectangles: its room, with
            // the page's header that the document adds, is taken at once
            // rather than grown and faulted in piece by piece.
            std::size_t bytes = pieces_per_page == 1 ? d::header_bytes : 0;
            for (std::size_t k = first; k < end; ++k) {
                const d::LabelPlace& label = labels[k];
                codes.push_back(encode_qr(label_qr_text(*label.row, label.copy, label.cabinet_id, sheets_folder)));
                bytes += d::label_bytes + (codes.back() ? d::dark_runs(*codes.back()) * d::rect_bytes : 0);
            }
            page.content.reserve(bytes);
            if (pieces_per_page == 1) json::take_pages_at_once(page.content.data(), page.content.capacity());
        }
        for (std::size_t k = first; k < end; ++k) {
            const int cell = static_cast<int>(k % d::labels_per_page);
            const d::LabelCell at{d::first_x + d::cell_width * (cell % d::columns),
                                  d::first_y + d::cell_height * (cell / d::columns)};
            const d::LabelPlace& label = labels[k];
            d::draw_label(page, at,
                          {*label.row, label.copy, label.cabinet_id, project.name, kind, sheets_folder,
                           codes.empty() ? nullptr : &codes[k - first]});
        }
        pieces[i] = std::move(page.content);
    });
    for (std::size_t p = 0; p < page_count; ++p) {
        if (p > 0) pdf::flow_new_page(document, document.page_width, document.page_height);
        std::string& content = document.current.content;
        const auto own = pieces.begin() + static_cast<std::ptrdiff_t>(p * pieces_per_page);
        if (pieces_per_page == 1) {
            content = std::move(*own);
            continue;
        }
        std::size_t bytes = d::header_bytes;
        for (auto piece = own; piece != own + static_cast<std::ptrdiff_t>(pieces_per_page); ++piece) bytes += piece->size();
        content.reserve(bytes);
        json::take_pages_at_once(content.data(), content.capacity());
        for (auto piece = own; piece != own + static_cast<std::ptrdiff_t>(pieces_per_page); ++piece) content += *piece;
    }
    return pdf::pdf_render_document(std::move(document));
}

}  // namespace vq
