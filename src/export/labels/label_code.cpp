#include "export/labels/label_code.h"

#include <array>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "export/labels/code128.h"
#include "export/labels/qr_payload.h"
#include "export/labels/qr_symbol.h"
#include "materials/piece_list.h"
#include "nesting/cut_list.h"

namespace vq {

namespace label_code_detail {

// The barcode band and the QR square, from the cell's corner.
constexpr double band_left = 3;
constexpr double band_right = 167.5;
constexpr double bars_top = 3.5;
constexpr double bars_bottom = 16;
constexpr std::uint32_t bar_quiet_modules = 10;
constexpr double bar_module_dots = 2;

constexpr double qr_left = 107;
constexpr double qr_top = 3;
constexpr double qr_side = 55;
constexpr int qr_quiet_modules = 4;

// The text column of the coded kinds ends here (8 + 98).
constexpr double text_column_end = 106;

// The bars and the QR code's runs of dark modules are drawn a little inside
// their edges, which lie on the printer's dots. A printer blackens every dot
// that a shape touches: a shape reaching past the edge, or whose edge the
// page's two decimals put a hair outside it, would print a dot more, and
// modules of two dots would print two or three. The inset is more than that
// rounding (0.01 point at an edge) and far less than a dot; the shapes of a
// symbol are filled as one path, so the hairlines between them do not show
// on screen.
constexpr double edge_inset = 0.02;

double floor_to_dot(double x) { return std::floor(x / printer_dot) * printer_dot; }
double round_to_dot(double x) { return std::round(x / printer_dot) * printer_dot; }

}  // namespace label_code_detail

LabelKind label_kind_from_byte(std::uint8_t value) {
    if (value == 0) return LabelKind::Simple;
    if (value == 1) return LabelKind::Barcode;
    return LabelKind::Qr;
}

std::optional<LabelSymbol> label_barcode(std::string_view code, double x0, double y0) {
    namespace d = label_code_detail;
    const std::optional<std::vector<std::uint8_t>> modules = code128_modules(code);
    if (!modules) return std::nullopt;
    const double total = code128_width(*modules) + 2.0 * d::bar_quiet_modules;
    const double band = d::band_right - d::band_left;

    LabelSymbol symbol;
    double left = 0;
    symbol.module = d::bar_module_dots * printer_dot;
    if (total * symbol.module <= band) {
        // The bars' edges fall on the printer's dots.
        left = d::floor_to_dot(x0 + d::band_right - total * symbol.module);
    } else {
        symbol.module = band / total;
        left = x0 + d::band_left;
    }
    const double top = y0 + d::bars_top;
    const double height = d::bars_bottom - d::bars_top;
    symbol.room = {left, top, total * symbol.module, height};

    double x = left + d::bar_quiet_modules * symbol.module;
    for (std::size_t k = 0; k < modules->size(); ++k) {
        const double w = (*modules)[k] * symbol.module;
        if (k % 2 == 0) symbol.rects.push_back({x + d::edge_inset, top, w - 2 * d::edge_inset, height});
        x += w;
    }
    return symbol;
}

std::optional<LabelSymbol> label_qr(std::string_view payload, double x0, double y0) {
    const std::optional<QrMatrix> matrix = encode_qr(payload);
    if (!matrix) return std::nullopt;
    return label_qr(*matrix, x0, y0);
}

namespace label_code_detail {

// Where a code's modules lie on the page: its room with the quiet zone, the
// module, and the top-left corner of the first module.
struct QrPlace {
    pdf::PdfRect room;
    double module = 0;
    double inner_left = 0;
    double inner_top = 0;
};

QrPlace qr_place(const QrMatrix& matrix, double x0, double y0) {
    const int span = matrix.size + 2 * qr_quiet_modules;
    const double dots = std::floor(qr_side / (span * printer_dot));
    QrPlace place;
    double left = x0 + qr_left;
    double top = y0 + qr_top;
    if (dots >= 1) {
        place.module = dots * printer_dot;
        const double margin = (qr_side - span * place.module) / 2;
        left = round_to_dot(left + margin);
        top = round_to_dot(top + margin);
    } else {
        place.module = qr_side / span;
    }
    const double m = place.module;
    place.room = {left, top, span * m, span * m};
    place.inner_left = left + qr_quiet_modules * m;
    place.inner_top = top + qr_quiet_modules * m;
    return place;
}

// Calls `run(first bit, bit after the last)` for each run of set bits of
// `line`. Its changes are read from the bits: a run starts at every other
// one and ends at the next (the bit after the line is clear).
template <typename Run>
void for_each_set_run(const QrLine& line, const Run& run) {
    const QrLine changes = line ^ qr_shifted_up(line);
    int start = -1;
    for (std::size_t k = 0; k < changes.w.size(); ++k) {
        for (std::uint64_t word = changes.w[k]; word != 0; word &= word - 1) {
            const int at = static_cast<int>(k * 64) + std::countr_zero(word);
            if (start < 0) {
                start = at;
                continue;
            }
            run(start, at);
            start = -1;
        }
    }
}

// The rectangles of the dark modules, each in module rows and columns:
// every maximal run of dark modules along a row, drawn inside its edges. Two
// runs one above the other would leave a hairline between them where both
// are dark, which a reader of a finely rendered page takes for light
// modules: a run whose columns are all dark in the row above reaches up to
// that row's run instead, and elsewhere a seam covers the hairline, its ends
// inside the columns' edges as the runs' are.
enum class DarkShape { Run, RunJoinedAbove, Seam };

// Calls `shape(kind, row, first column, column after the last)`: the runs
// from the top, then the seams, each below its row.
template <typename Shape>
void for_each_dark_shape(const QrMatrix& matrix, const Shape& shape) {
    const auto row = [&](int r) -> const QrLine& { return matrix.rows[static_cast<std::size_t>(r)]; };
    // Whether columns [c, e) of row r are the whole of one of its runs.
    const auto whole_run = [&](int r, int c, int e) {
        return (c == 0 || !row(r).test(c - 1)) && (e >= matrix.size || !row(r).test(e));
    };
    for (int r = 0; r < matrix.size; ++r) {
        for_each_set_run(row(r), [&](int c, int e) {
            bool joined = r > 0;
            for (int k = c; joined && k < e; ++k) joined = row(r - 1).test(k);
            shape(joined ? DarkShape::RunJoinedAbove : DarkShape::Run, r, c, e);
        });
    }
    for (int r = 0; r + 1 < matrix.size; ++r) {
        for_each_set_run(row(r) & row(r + 1), [&](int c, int e) {
            if (!whole_run(r + 1, c, e)) shape(DarkShape::Seam, r, c, e);
        });
    }
}

// A shape's rectangle on the page, `left` and `top` the symbol's first module.
pdf::PdfRect dark_rect(DarkShape kind, int r, int c, int e, double left, double top, double m) {
    const double x = left + c * m + edge_inset;
    const double width = (e - c) * m - 2 * edge_inset;
    switch (kind) {
        case DarkShape::RunJoinedAbove:
            return {x, top + r * m - edge_inset, width, m};
        case DarkShape::Seam:
            return {x, top + (r + 1) * m - edge_inset, width, 2 * edge_inset};
        case DarkShape::Run:
            break;
    }
    return {x, top + r * m + edge_inset, width, m - 2 * edge_inset};
}

}  // namespace label_code_detail

LabelSymbol label_qr(const QrMatrix& matrix, double x0, double y0) {
    namespace d = label_code_detail;
    const d::QrPlace place = d::qr_place(matrix, x0, y0);
    const double m = place.module;
    LabelSymbol symbol;
    symbol.module = m;
    symbol.room = place.room;
    d::for_each_dark_shape(matrix, [&](d::DarkShape kind, int r, int c, int e) {
        symbol.rects.push_back(d::dark_rect(kind, r, c, e, place.inner_left, place.inner_top, m));
    });
    return symbol;
}

void draw_label_qr(pdf::PdfPage& page, const QrMatrix& matrix, double x0, double y0) {
    namespace d = label_code_detail;
    const d::QrPlace place = d::qr_place(matrix, x0, y0);
    const double m = place.module;
    // The numbers of a column's left edge, a row's lower edges (in page
    // coordinates: a run's, a seam's), a run's width and each shape's height,
    // each written once, as the rectangles of `label_qr` would give them.
    const auto size = static_cast<std::size_t>(matrix.size);
    std::vector<std::string> lefts(size);
    std::array<std::vector<std::string>, 3> bottoms{std::vector<std::string>(size), std::vector<std::string>(size),
                                                    std::vector<std::string>(size)};
    std::vector<std::string> widths(size + 1);
    std::array<std::string, 3> heights;
    const auto text_of = [](std::string& text, double value) -> const std::string& {
        if (text.empty()) pdf::append_pdf_number(text, value);
        return text;
    };
    std::string& out = page.content;
    bool started = false;
    d::for_each_dark_shape(matrix, [&](d::DarkShape kind, int r, int c, int e) {
        if (!started) {
            pdf::append_pdf_colour(out, Rgb{0, 0, 0});
            out += " rg ";
            started = true;
        }
        const pdf::PdfRect rect = d::dark_rect(kind, r, c, e, place.inner_left, place.inner_top, m);
        const auto shape = static_cast<std::size_t>(kind);
        out += text_of(lefts[static_cast<std::size_t>(c)], rect.x);
        out += ' ';
        out += text_of(bottoms[shape][static_cast<std::size_t>(r)], page.height - (rect.y + rect.height));
        out += ' ';
        out += text_of(widths[static_cast<std::size_t>(e - c)], rect.width);
        out += ' ';
        out += text_of(heights[shape], rect.height);
        out += " re ";
    });
    if (started) out += "f\n";
}

std::string label_qr_text(const CutListRow& row, std::uint32_t copy, std::uint32_t cabinet_id,
                          const std::optional<std::filesystem::path>& sheets_folder) {
    return label_qr_payload(row, piece_code(cabinet_id, row.mark, copy), sheets_folder);
}

double draw_label_code(pdf::PdfPage& page, LabelKind kind, double x0, double y0, const CutListRow& row,
                       std::uint32_t copy, std::uint32_t cabinet_id,
                       const std::optional<std::filesystem::path>& sheets_folder, const std::optional<QrMatrix>* qr) {
    namespace d = label_code_detail;
    const std::string code = piece_code(cabinet_id, row.mark, copy);
    const Rgb black{0, 0, 0};
    double room_left = x0 + d::text_column_end;
    if (kind == LabelKind::Barcode) {
        if (const std::optional<LabelSymbol> bars = label_barcode(code, x0, y0)) {
            pdf::page_fill_rects(page, bars->rects, black);
            room_left = bars->room.x;
        }
    } else if (kind == LabelKind::Qr) {
        if (qr != nullptr) {
            if (*qr) draw_label_qr(page, **qr, x0, y0);
        } else if (const std::optional<QrMatrix> matrix = encode_qr(label_qr_payload(row, code, sheets_folder))) {
            draw_label_qr(page, *matrix, x0, y0);
        }
    }
    pdf::page_text(page, x0 + 131, y0 + 64, 6.5, pdf::PdfFont::Mono, code, black, pdf::TextAlign::Centre);
    return room_left;
}

}  // namespace vq
