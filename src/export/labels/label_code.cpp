#include "export/labels/label_code.h"

#include <bit>
#include <cmath>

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
        if (k % 2 == 0) symbol.rects.push_back({x, top, w, height});
        x += w;
    }
    return symbol;
}

std::optional<LabelSymbol> label_qr(std::string_view payload, double x0, double y0) {
    const std::optional<QrMatrix> matrix = encode_qr(payload);
    if (!matrix) return std::nullopt;
    return label_qr(*matrix, x0, y0);
}

LabelSymbol label_qr(const QrMatrix& matrix, double x0, double y0) {
    namespace d = label_code_detail;
    const int span = matrix.size + 2 * d::qr_quiet_modules;
    const double dots = std::floor(d::qr_side / (span * printer_dot));

    LabelSymbol symbol;
    double left = x0 + d::qr_left;
    double top = y0 + d::qr_top;
    if (dots >= 1) {
        symbol.module = dots * printer_dot;
        const double margin = (d::qr_side - span * symbol.module) / 2;
        left = d::round_to_dot(left + margin);
        top = d::round_to_dot(top + margin);
    } else {
        symbol.module = d::qr_side / span;
    }
    const double m = symbol.module;
    symbol.room = {left, top, span * m, span * m};

    // One rectangle per run of dark modules in a row, a little larger than
    // its modules so that neighbouring runs and rows overlap.
    const double inner_left = left + d::qr_quiet_modules * m;
    const double inner_top = top + d::qr_quiet_modules * m;
    for (int r = 0; r < matrix.size; ++r) {
        // The row's changes of colour: a dark run starts at every other one
        // and ends at the next (the module after the row is light).
        const QrLine& row = matrix.rows[static_cast<std::size_t>(r)];
        const QrLine changes = row ^ qr_shifted_up(row);
        int start = -1;
        for (std::size_t k = 0; k < changes.w.size(); ++k) {
            for (std::uint64_t word = changes.w[k]; word != 0; word &= word - 1) {
                const int at = static_cast<int>(k * 64) + std::countr_zero(word);
                if (start < 0) {
                    start = at;
                    continue;
                }
                symbol.rects.push_back({inner_left + start * m, inner_top + r * m, (at - start) * m + 0.05, m + 0.05});
                start = -1;
            }
        }
    }
    return symbol;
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
            if (*qr) pdf::page_fill_rects(page, label_qr(**qr, x0, y0).rects, black);
        } else if (const std::optional<LabelSymbol> symbol = label_qr(label_qr_payload(row, code, sheets_folder), x0, y0)) {
            pdf::page_fill_rects(page, symbol->rects, black);
        }
    }
    pdf::page_text(page, x0 + 131, y0 + 64, 6.5, pdf::PdfFont::Mono, code, black, pdf::TextAlign::Centre);
    return room_left;
}

}  // namespace vq
