#pragma once
// A PDF document built in memory: pages whose content streams grow by whole
// operator lines, the images placed on them, and the running layout state of
// the flow (cursor, margins, page size). Positions are points measured from
// the top-left corner of the page, y growing downwards; each operation writes
// them in PDF user space (y upwards from the bottom edge).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "export/pdf/font_metrics.h"
#include "model/common.h"

namespace vq::pdf {

inline constexpr double a4_short_side = 595.28;
inline constexpr double a4_long_side = 841.89;

// One raster image: a zlib stream of its rows from top to bottom, three bytes
// per pixel (red, green, blue), no predictor. Its producer compresses it.
struct PdfImage {
    std::string data;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// One page: its content stream (ASCII, whole lines each ended by a line feed)
// and its images, the n-th being the resource /Im{n}.
struct PdfPage {
    std::string content;
    std::vector<PdfImage> images;
    double width = 0;
    double height = 0;
};

enum class TextAlign : std::uint8_t { Left = 0, Centre = 1, Right = 2 };

struct PdfDocument {
    std::string title;           // the /Title of the document information
    std::string author;          // the /Author, left out when blank
    std::vector<PdfPage> pages;  // closed pages, in order
    PdfPage current;             // the open page the flow draws on
    std::string header_info;     // first page-header line, small and grey
    std::string header_title;    // second page-header line, bold
    double page_width = 0;       // size of the pages opened from now on
    double page_height = 0;
    double margin_left = 36;  // also the right margin
    double margin_top = 62;   // where the content of a new page starts
    double margin_bottom = 40;
    double cursor_y = 62;    // top of the next flow element
    bool page_open = false;  // becomes true with the first page, for good
};

// A document with no closed page and an empty open page of the given size.
PdfDocument pdf_new_document(std::string_view author, std::string_view title, double page_width, double page_height,
                             std::string header_info, std::string header_title);

// A number as content streams and dictionaries write it: rounded to two
// decimals (the nearest to the binary value, an exact tie to the even digit),
// trailing zeros and point removed: 12.5, 100, -0. A value that is not finite
// is written 0, so that no reader meets "NaN" or "inf".
std::string pdf_number(double value);
void append_pdf_number(std::string& out, double value);

// A colour as "r g " operands: each component with exactly three decimals
// ("0.450 0.450 0.450"); a component that is not finite counts as 0.
void append_pdf_colour(std::string& out, const Rgb& colour);

// The body of a PDF literal string for a UTF-8 text in WinAnsi: "(", ")" and
// "\" escaped, printable ASCII kept, every other byte in three octal digits.
// The result is pure ASCII.
void append_pdf_literal_body(std::string& out, std::string_view text);
// The same escapes for bytes already encoded.
void append_pdf_escaped_bytes(std::string& out, std::string_view bytes);

// The two ends of every text run: "BT /F1 8.5 Tf 0.450 0.450 0.450 rg " and
// "(escaped text) Tj ET" with its line feed; the placement goes between.
void append_text_run_start(std::string& out, PdfFont font, double size, const Rgb& colour);
void append_text_run_end(std::string& out, std::string_view text);

// Appends one run of text whose anchor on the baseline is (x, y); nothing for
// an empty text. The run states its own font, size and colour.
void page_text(PdfPage& page, double x, double y, double size, PdfFont font, std::string_view text, const Rgb& colour,
               TextAlign align);

}  // namespace vq::pdf
