#include "export/pdf/document.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

#include "format/plain_digits.h"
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

void append_pdf_number(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out.push_back('0');
        return;
    }
    // Pages hold hundreds of thousands of numbers. Most are page coordinates:
    // their hundredths, rounded, are exact as soon as value × 100 lies clearly
    // away from a tie (fma gives its distance to the integer with one rounding
    // only), and the digits are then the integer's.
    if (std::abs(value) < 1e9) {
        const double hundredths = std::nearbyint(value * 100);
        if (std::abs(std::fma(value, 100.0, -hundredths)) < 0.25) {
            append_counted_decimals(out, std::signbit(value), static_cast<std::uint64_t>(std::abs(hundredths)), 2);
            return;
        }
    }
    // Otherwise to_chars, which rounds exactly as printf's "%.2f" does; 1e308
    // has 309 digits before the point.
    char buffer[352];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2).ptr;
    while (end > buffer && end[-1] == '0') --end;
    if (end > buffer && end[-1] == '.') --end;
    out.append(buffer, static_cast<std::size_t>(end - buffer));
}

std::string pdf_number(double value) {
    std::string out;
    append_pdf_number(out, value);
    return out;
}

void append_pdf_colour(std::string& out, const Rgb& colour) {
    // A page uses a handful of colours many thousand times: the last few
    // written on this thread are kept with their text, found by their bits.
    struct Written {
        std::array<std::uint32_t, 3> bits{};
        std::uint8_t size = 0;
        char text[160];
    };
    thread_local std::array<Written, 8> written{};
    thread_local std::size_t next = 0;
    const std::array<std::uint32_t, 3> bits{std::bit_cast<std::uint32_t>(colour.r), std::bit_cast<std::uint32_t>(colour.g),
                                            std::bit_cast<std::uint32_t>(colour.b)};
    for (const Written& w : written) {
        if (w.size != 0 && w.bits == bits) {
            out.append(w.text, w.size);
            return;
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
    out.append(w.text, w.size);
}

void append_pdf_literal_body(std::string& out, std::string_view text) {
    append_pdf_escaped_bytes(out, windows_1252_bytes(text));
}

void append_pdf_escaped_bytes(std::string& out, std::string_view bytes) {
    static constexpr char octal[] = "01234567";
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == '(' || b == ')' || b == '\\') {
            out.push_back('\\');
            out.push_back(ch);
        } else if (b >= 0x20 && b <= 0x7E) {
            out.push_back(ch);
        } else {
            out.push_back('\\');
            out.push_back(octal[b >> 6]);
            out.push_back(octal[(b >> 3) & 7]);
            out.push_back(octal[b & 7]);
        }
    }
}

void append_text_run_start(std::string& out, PdfFont font, double size, const Rgb& colour) {
    out += "BT /";
    out += font_resource_name(font);
    out += ' ';
    append_pdf_number(out, size);
    out += " Tf ";
    append_pdf_colour(out, colour);
    out += " rg ";
}

void append_text_run_end(std::string& out, std::string_view text) {
    out += '(';
    append_pdf_literal_body(out, text);
    out += ") Tj ET\n";
}

void page_text(PdfPage& page, double x, double y, double size, PdfFont font, std::string_view text, const Rgb& colour,
               TextAlign align) {
    if (text.empty()) return;
    const double w = text_width(font, size, text);
    double start = x;
    if (align == TextAlign::Centre) start = x + w * -0.5;
    if (align == TextAlign::Right) start = x - w;
    std::string& out = page.content;
    append_text_run_start(out, font, size, colour);
    append_pdf_number(out, start);
    out += ' ';
    append_pdf_number(out, page.height - y);
    out += " Td ";
    append_text_run_end(out, text);
}

}  // namespace vq::pdf
