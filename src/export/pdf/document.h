#pragma once
// A PDF document built in memory: pages whose content streams grow by whole
// operator lines, the images placed on them, and the running layout state of
// the flow (cursor, margins, page size). Positions are points measured from
// the top-left corner of the page, y growing downwards; each operation writes
// them in PDF user space (y upwards from the bottom edge).

#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The operator lines are written straight into the page's buffer: each
// writer below puts its text at `at`, which has room for the stated number of
// bytes, and gives the end of what it wrote.
inline constexpr std::size_t pdf_number_room = 352;  // 1e308 has 309 digits
inline constexpr std::size_t pdf_colour_room = 160;
char* write_pdf_number(char* at, double value);
char* write_pdf_colour(char* at, const Rgb& colour);
inline char* write_pdf_text(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

// Appends at most `room` bytes, which `write(char* at)` puts at `at` and
// whose end it returns; the buffer grows as `append` would make it grow.
template <typename Write>
void append_written(std::string& out, std::size_t room, Write&& write) {
    const std::size_t size = out.size();
    out.resize_and_overwrite(size + room, [&](char* data, std::size_t) {
        return static_cast<std::size_t>(write(data + size) - data);
    });
}

// A colour as "r g " operands: each component with exactly three decimals
// ("0.450 0.450 0.450"); a component that is not finite counts as 0.
void append_pdf_colour(std::string& out, const Rgb& colour);

// The body of a PDF literal string for a UTF-8 text in WinAnsi: "(", ")" and
// "\" escaped, printable ASCII kept, a tab, line feed, vertical tab, form feed
// or carriage return shown as a space, every other byte in three octal
// digits. The result is pure ASCII.
void append_pdf_literal_body(std::string& out, std::string_view text);
// The same escapes for bytes already encoded.
void append_pdf_escaped_bytes(std::string& out, std::string_view bytes);

// The two ends of every text run: "BT /F1 8.5 Tf 0.450 0.450 0.450 rg " and
// "(escaped text) Tj ET" with its line feed; the placement goes between.
void append_text_run_start(std::string& out, PdfFont font, double size, const Rgb& colour);
void append_text_run_end(std::string& out, std::string_view text);
inline constexpr std::size_t text_run_start_room = 16 + pdf_number_room + pdf_colour_room;
inline std::size_t text_run_end_room(std::string_view text) { return 12 + 4 * text.size(); }
char* write_text_run_start(char* at, PdfFont font, double size, const Rgb& colour);
char* write_text_run_end(char* at, std::string_view text);

// Appends one run of text whose anchor on the baseline is (x, y); nothing for
// an empty text. The run states its own font, size and colour.
void page_text(PdfPage& page, double x, double y, double size, PdfFont font, std::string_view text, const Rgb& colour,
               TextAlign align);

}  // namespace vq::pdf
