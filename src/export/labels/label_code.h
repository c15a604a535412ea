#pragma once
// The machine-readable part of a coded part label: a Code 128 barcode of the
// piece code across the top of the label, or a QR code in its right-hand
// part, and the piece code printed as a caption.
//
// Both symbols are sized for a 203-dpi label printer: a module is a whole
// number of printer dots (two for the barcode's bars, as many as fit for the
// QR code) and the symbols stand on the dot grid of the page, so that every
// bar and module prints as whole dots; around them lies the quiet zone the
// standards ask for, 10 modules each side of the bars and 4 modules around
// the QR code. Cell coordinates: (x0, y0) is the top-left corner of the
// label's 170 × 88 pt cell, y downwards.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "export/labels/qr_symbol.h"
#include "export/pdf/page_drawing.h"

namespace vq {

struct CutListRow;

// Simple labels carry text only; the coded kinds add a symbol.
enum class LabelKind : std::uint8_t { Simple = 0, Barcode = 1, Qr = 2 };

// The kind a stored byte stands for: 0 and 1 as such, anything else `Qr`.
LabelKind label_kind_from_byte(std::uint8_t value);

// One dot of a 203-dpi printer, in points.
inline constexpr double printer_dot = 72.0 / 203.0;

// A symbol as black rectangles, and the box it takes with its quiet zone.
struct LabelSymbol {
    std::vector<pdf::PdfRect> rects;
    double module = 0;  // points
    pdf::PdfRect room;  // the symbol and its quiet zone
};

// The bars of the code's barcode: 2 dots to the module, right-aligned in the
// band from x0 + 3 to x0 + 167.5 and from y0 + 3.5 to y0 + 16 (above the
// label's name lines); a code too long for that module is narrowed to fill
// the band. None for a code with a character outside U+0020..U+007F.
std::optional<LabelSymbol> label_barcode(std::string_view code, double x0, double y0);

// The QR code of the payload: its modules and quiet zone centred in the
// square of 55 pt from (x0 + 107, y0 + 3), ending above the caption; the
// module is the largest whole number of dots that fits, or the square divided
// evenly when even one dot is too much. None when the payload does not fit a
// QR code at level M.
std::optional<LabelSymbol> label_qr(std::string_view payload, double x0, double y0);

// The same from the payload's code already encoded.
LabelSymbol label_qr(const QrMatrix& matrix, double x0, double y0);

// Draws the code in black on the page: the bytes `page_fill_rects` writes for
// the rectangles of `label_qr`, with the number of each column's edge, row's
// edge and run's width made once per code.
void draw_label_qr(pdf::PdfPage& page, const QrMatrix& matrix, double x0, double y0);

// The text that the QR code of that copy of the row holds.
std::string label_qr_text(const CutListRow& row, std::uint32_t copy, std::uint32_t cabinet_id,
                          const std::optional<std::filesystem::path>& sheets_folder);

// Draws the symbol of the label's kind (`Barcode` or `Qr`) for that copy of
// the row, and the piece code under the QR code's place, centred on x0 + 131
// at the baseline y0 + 64, whether or not a symbol could be made. Gives the
// x where the room of the symbol begins in the top band of the label, where
// the project's line must end. `qr`, when given, is the QR code of
// `label_qr_text` already encoded.
double draw_label_code(pdf::PdfPage& page, LabelKind kind, double x0, double y0, const CutListRow& row,
                       std::uint32_t copy, std::uint32_t cabinet_id,
                       const std::optional<std::filesystem::path>& sheets_folder,
                       const std::optional<QrMatrix>* qr = nullptr);

}  // namespace vq
