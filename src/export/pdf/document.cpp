#include "export/pdf/document.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

#include "format/plain_digits.h"
#include "format/unicode.h"
#include "format/windows_1252.h"

namespace vq::pdf {

PdfDocument pdf_new_document(std::string_view author, std::string_view title, double page_width, double page_height,
                             std::string header_info, std::string header_title) {
    PdfDocument doc;
    doc.title = std::string(title);
    doc.author = std::string(author);
    doc.current.width = page_width;
    doc.current.height = page_height;
    doc.header_info = std::move(header_info);
    doc.header_title = std::move(header_title);
    doc.page_width = page_width;
    doc.page_height = page_height;
    return doc;
}

char* write_pdf_number(char* at, double value) {
    if (!std::isfinite(value)) {
        *at = '0';
        return at + 1;
    }
    // Pages hold hundreds of thousands of numbers, nearly all well below a
    // thousand million: their hundredths are counted exactly from the binary value.
    if (const std::optional<std::uint64_t> count = exact_decimal_count(value, 2)) {
        return write_counted_decimals(at, std::signbit(value), *count, 2);
    }
    // Otherwise to_chars, which rounds exactly as printf's "%.2f" does; 1e308
    // has 309 digits before the point.
    char* end = std::to_chars(at, at + pdf_number_room, value, std::chars_format::fixed, 2).ptr;
    while (end > at && end[-1] == '0') --end;
    if (end > at && end[-1] == '.') --end;
    return end;
}

void append_pdf_number(std::string& out, double value) {
    append_written(out, pdf_number_room, [&](char* at) { return write_pdf_number(at, value); });
}

std::string pdf_number(double value) {
    std::string out;
    append_pdf_number(out, value);
    return out;
}

char* write_pdf_colour(char* at, const Rgb& colour) {
    // A page uses a handful of colours many thousand times: the last few
    // written on this thread are kept with their text, found by their bits.
    struct Written {
        std::array<std::uint32_t, 3> bits{};
        std::uint8_t size = 0;
        char text[pdf_colour_room];
    };
    thread_local std::array<Written, 8> written{};
    thread_local std::size_t next = 0;
    const std::array<std::uint32_t, 3> bits{std::bit_cast<std::uint32_t>(colour.r), std::bit_cast<std::uint32_t>(colour.g),
                                            std::bit_cast<std::uint32_t>(colour.b)};
    for (const Written& w : written) {
        if (w.size != 0 && w.bits == bits) {
            std::memcpy(at, w.text, w.size);
            return at + w.size;
        }
    }
    const auto finite = [](float v) { return std::isfinite(v) ? static_cast<double>(v) : 0.0; };
    Written& w = written[next];
    next = (next + 1) % written.size();
    char* end = w.text;
    for (const float component : {colour.r, colour.g, colour.b}) {
        if (end != w.text) *end++ = ' ';
        end = std::to_chars(end, w.text + sizeof w.text, finite(component), std::chars_format::fixed, 3).ptr;
    }
    w.bits = bits;
    w.size = static_cast<std::uint8_t>(end - w.text);
    std::memcpy(at, w.text, w.size);
    return at + w.size;
}

void append_pdf_colour(std::string& out, const Rgb& colour) {
    append_written(out, pdf_colour_room, [&](char* at) { return write_pdf_colour(at, colour); });
}

namespace document {

// What a byte of a literal string becomes: itself, itself after a
// backslash, or a backslash and three octal digits.
enum class Escape : std::uint8_t { Kept, Backslashed, Octal };

constexpr std::array<Escape, 256> escapes = [] {
    std::array<Escape, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        if (b == '(' || b == ')' || b == '\\')
            table[b] = Escape::Backslashed;
        else if (b >= 0x20 && b <= 0x7E)
            table[b] = Escape::Kept;
        else
            table[b] = Escape::Octal;
    }
    return table;
}();

// At most four bytes.
inline char* write_escaped_byte(char* at, unsigned char b) {
    switch (escapes[b]) {
        case Escape::Kept:
            *at = static_cast<char>(b);
            return at + 1;
        case Escape::Backslashed:
            at[0] = '\\';
            at[1] = static_cast<char>(b);
            return at + 2;
        case Escape::Octal:
            break;
    }
    at[0] = '\\';
    at[1] = static_cast<char>('0' + (b >> 6));
    at[2] = static_cast<char>('0' + ((b >> 3) & 7));
    at[3] = static_cast<char>('0' + (b & 7));
    return at + 4;
}

// The byte a run of text shows for an ASCII character: a tab, line feed,
// vertical tab, form feed or carriage return is shown as a space, since the
// fonts have no glyph for these and the words on either side of one (a tab
// pasted into a name or an address) would run together.
inline unsigned char shown_byte(unsigned char b) { return b >= '\t' && b <= '\r' ? ' ' : b; }

// The escaped WinAnsi bytes of a UTF-8 text, decoded once: at most four
// bytes per byte of the text.
char* write_literal_body(char* at, std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        if (bytes[i] < 0x80) {
            at = write_escaped_byte(at, shown_byte(bytes[i]));
            ++i;
            continue;
        }
        const CodePoint cp = decode_utf8(text.substr(i));
        at = write_escaped_byte(at, windows_1252_byte(cp.value));
        i += cp.size;
    }
    return at;
}

// The same, adding the width of every character to `units` on the way.
char* write_measured_literal_body(char* at, std::string_view text, PdfFont font, std::uint64_t& units) {
    const std::array<std::uint16_t, 256>& low = low_char_widths(font);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        if (bytes[i] < 0x80) {
            units += low[bytes[i]];
            at = write_escaped_byte(at, shown_byte(bytes[i]));
            ++i;
            continue;
        }
        const CodePoint cp = decode_utf8(text.substr(i));
        units += cp.value < 256 ? low[cp.value] : char_width_units(font, cp.value);
        at = write_escaped_byte(at, windows_1252_byte(cp.value));
        i += cp.size;
    }
    return at;
}

// Texts up to this length are read once for their width and their bytes.
constexpr std::size_t measured_text_limit = 256;

}  // namespace document

void append_pdf_literal_body(std::string& out, std::string_view text) {
    append_written(out, 4 * text.size(), [&](char* at) { return document::write_literal_body(at, text); });
}

void append_pdf_escaped_bytes(std::string& out, std::string_view bytes) {
    append_written(out, 4 * bytes.size(), [&](char* at) {
        for (const char b : bytes) at = document::write_escaped_byte(at, static_cast<unsigned char>(b));
        return at;
    });
}

char* write_text_run_start(char* at, PdfFont font, double size, const Rgb& colour) {
    at = write_pdf_text(at, "BT /");
    at = write_pdf_text(at, font_resource_name(font));
    *at++ = ' ';
    at = write_pdf_number(at, size);
    at = write_pdf_text(at, " Tf ");
    at = write_pdf_colour(at, colour);
    return write_pdf_text(at, " rg ");
}

char* write_text_run_end(char* at, std::string_view text) {
    *at++ = '(';
    at = document::write_literal_body(at, text);
    return write_pdf_text(at, ") Tj ET\n");
}

void append_text_run_start(std::string& out, PdfFont font, double size, const Rgb& colour) {
    append_written(out, text_run_start_room, [&](char* at) { return write_text_run_start(at, font, size, colour); });
}

void append_text_run_end(std::string& out, std::string_view text) {
    append_written(out, text_run_end_room(text), [&](char* at) { return write_text_run_end(at, text); });
}

void page_text(PdfPage& page, double x, double y, double size, PdfFont font, std::string_view text, const Rgb& colour,
               TextAlign align) {
    if (text.empty()) return;
    const std::size_t room = text_run_start_room + 2 * pdf_number_room + 5 + text_run_end_room(text);
    const auto write_start = [&](char* at, double start) {
        at = write_text_run_start(at, font, size, colour);
        at = write_pdf_number(at, start);
        *at++ = ' ';
        at = write_pdf_number(at, page.height - y);
        return write_pdf_text(at, " Td ");
    };
    if (align != TextAlign::Centre && align != TextAlign::Right) {
        // The run starts at x whatever its width.
        append_written(page.content, room, [&](char* at) { return write_text_run_end(write_start(at, x), text); });
        return;
    }
    // The width is needed before the text is written: the text is read once,
    // measured while its escaped bytes are put aside.
    char short_body[4 * document::measured_text_limit];
    std::string long_body;
    std::uint64_t units = 0;
    std::string_view body;
    if (text.size() <= document::measured_text_limit) {
        const char* end = document::write_measured_literal_body(short_body, text, font, units);
        body = std::string_view(short_body, static_cast<std::size_t>(end - short_body));
    } else {
        units = text_width_units(font, text);
        append_pdf_literal_body(long_body, text);
        body = long_body;
    }
    const double w = width_from_units(units, size);
    const double start = align == TextAlign::Centre ? x + w * -0.5 : x - w;
    append_written(page.content, room, [&](char* at) {
        at = write_start(at, start);
        *at++ = '(';
        at = write_pdf_text(at, body);
        return write_pdf_text(at, ") Tj ET\n");
    });
}

}  // namespace vq::pdf
