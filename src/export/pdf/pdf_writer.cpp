#include "export/pdf/pdf_writer.h"

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <utility>

#include "export/pdf/flow.h"
#include "export/pdf/page_drawing.h"
#include "export/pdf/rgb_image.h"
#include "export/pdf/text_encoding.h"
#include "format/unicode.h"
#include "json/large_pages.h"
#include "parallel.h"

namespace vq::pdf {

namespace pdf_writer {

struct FontFace {
    std::string_view name;      // the embedded font's name
    std::string_view standard;  // the standard font with the same widths
    std::string_view flags;
    std::string_view bbox;
    std::string_view stem_v;
};

constexpr std::array<FontFace, 3> faces{{
    {"LiberationSans", "Helvetica", "32", "[-665 -325 2000 1006]", "80"},
    {"LiberationSans-Bold", "Helvetica-Bold", "32", "[-665 -325 2000 1006]", "140"},
    {"Hack", "Courier", "33", "[-600 -300 1200 1000]", "80"},
}};

constexpr std::array<PdfFont, 3> fonts_in_order{PdfFont::Regular, PdfFont::Bold, PdfFont::Mono};

const Rgb header_grey{0.45f, 0.45f, 0.45f};

bool is_true_type(std::string_view bytes) {
    return bytes.size() >= 12 && (bytes.starts_with(std::string_view("\0\1\0\0", 4)) || bytes.starts_with("true"));
}

EmbeddedFontFile compress_font_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad() || !is_true_type(bytes)) return {};
    auto compressed = zlib_compress(bytes, Z_BEST_COMPRESSION);
    if (!compressed) return {};
    return {std::move(*compressed), bytes.size()};
}

void begin_object(std::string& out, std::vector<std::size_t>& offsets) {
    offsets.push_back(out.size());
    out += std::to_string(offsets.size());
    out += " 0 obj\n";
}

void end_object(std::string& out) { out += "\nendobj\n"; }

// "<< … >>\nstream\n{data}" followed by `tail` and "endstream".
void write_stream_object(std::string& out, std::vector<std::size_t>& offsets, std::string_view dictionary,
                         std::string_view data, std::string_view tail) {
    begin_object(out, offsets);
    out += dictionary;
    out += "\nstream\n";
    out += data;
    out += tail;
    out += "endstream";
    end_object(out);
}

// Marks the fonts whose resource name followed by a space ("/F2 ")
// occurs in the text, in one pass that ends once all three are found.
void note_used_fonts(std::string_view text, std::array<bool, 3>& used) {
    for (std::size_t at = text.find("/F"); at != std::string_view::npos; at = text.find("/F", at + 2)) {
        if (at + 3 < text.size() && text[at + 3] == ' ' && text[at + 2] >= '1' && text[at + 2] <= '3') {
            used[static_cast<std::size_t>(text[at + 2] - '1')] = true;
            if (used[0] && used[1] && used[2]) return;
        }
    }
}

// The /Widths entries of a font, the same for every document.
const std::string& widths_array(PdfFont font) {
    static const std::array<std::string, 3> arrays = [] {
        std::array<std::string, 3> texts;
        for (std::size_t f = 0; f < texts.size(); ++f) {
            std::vector<std::string> widths;
            widths.reserve(224);
            for (unsigned code = 32; code <= 255; ++code) push_glyph_width(widths, fonts_in_order[f], code);
            for (std::size_t i = 0; i < widths.size(); ++i) {
                if (i > 0) texts[f] += ' ';
                texts[f] += widths[i];
            }
        }
        return texts;
    }();
    return arrays[static_cast<std::size_t>(font)];
}

// The header lines of a document's pages: the shortened texts depend only
// on the page width and the width of the page numbering, the same for most
// pages, so they are kept from the page before.
struct HeaderTexts {
    double page_width = -1;
    std::uint64_t numbering_units = 0;
    std::string info;
    std::string title;
};

// The two header lines end at the right margin, the first before the page
// numbering: a longer text is shortened with "…" (the document's title keeps
// the whole name).
// They are drawn onto a page of the same size and written after its
// content, in the same stream: the bytes are those of lines appended to the
// content, without growing the page's buffer by one more copy.
std::string page_header(const PdfPage& page, const PdfDocument& doc, std::size_t number, std::size_t count,
                        HeaderTexts& texts) {
    const double right = page.width - doc.margin_left;
    const std::string numbering = std::to_string(number) + " / " + std::to_string(count);
    const std::uint64_t numbering_units = text_width_units(PdfFont::Regular, numbering);
    if (texts.page_width != page.width || texts.numbering_units != numbering_units) {
        if (texts.page_width != page.width) {
            texts.title = wrap_text(PdfFont::Bold, 10, doc.header_title, right - doc.margin_left);
        }
        const double info_width = right - doc.margin_left - text_width(PdfFont::Regular, 8.5, numbering) - 12;
        texts.info = wrap_text(PdfFont::Regular, 8.5, doc.header_info, info_width);
        texts.page_width = page.width;
        texts.numbering_units = numbering_units;
    }
    PdfPage header;
    header.width = page.width;
    header.height = page.height;
    header.content.reserve(512);
    page_text(header, doc.margin_left, 26, 8.5, PdfFont::Regular, texts.info, header_grey, TextAlign::Left);
    page_text(header, doc.margin_left, 38, 10, PdfFont::Bold, texts.title, Rgb{0, 0, 0}, TextAlign::Left);
    page_text(header, right, 26, 8.5, PdfFont::Regular, numbering, header_grey, TextAlign::Right);
    page_line(header, doc.margin_left, 46, right, 46, 0.5, header_grey);
    return std::move(header.content);
}

// The file's bytes, each page's content stream followed by its tail (none
// or one per page).
std::string document_bytes(std::string_view title, std::string_view author, std::span<const PdfPage> pages,
                           const EmbeddedFonts& fonts, std::span<const std::string> tails);

}  // namespace pdf_writer

std::array<std::filesystem::path, 3> embedded_font_paths() {
    return {"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
            "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
            "/usr/share/fonts/truetype/hack/Hack-Regular.ttf"};
}

EmbeddedFonts compress_embedded_fonts(std::span<const std::filesystem::path, 3> paths) {
    // Side by side: the first document of the process waits for the slowest
    // file (the monospaced font, twice the others) rather than for all three.
    EmbeddedFonts fonts;
    for_each_index_in_parallel(fonts.size(), 1, [&](std::size_t i) { fonts[i] = pdf_writer::compress_font_file(paths[i]); });
    return fonts;
}

const EmbeddedFonts& embedded_font_cache() {
    static const EmbeddedFonts cache = [] {
        const auto paths = embedded_font_paths();
        return compress_embedded_fonts(paths);
    }();
    return cache;
}

void write_pdf_object(std::string& out, std::vector<std::size_t>& offsets, std::string_view body) {
    pdf_writer::begin_object(out, offsets);
    out += body;
    pdf_writer::end_object(out);
}

std::string pdf_text_string(std::string_view text) {
    std::string out = "(";
    append_pdf_escaped_bytes(out, pdf_info_string_bytes(text));
    out += ')';
    return out;
}

void push_glyph_width(std::vector<std::string>& widths, PdfFont font, unsigned code) {
    const char byte = static_cast<char>(code);
    widths.push_back(pdf_number(text_width(font, 1000, decode_text_bytes(std::string_view(&byte, 1)))));
}

std::string pdf_render_document(PdfDocument document) {
    if (document.page_open) {
        document.pages.push_back(std::move(document.current));
    } else {
        PdfPage blank;
        blank.width = document.page_width;
        blank.height = document.page_height;
        document.pages.push_back(std::move(blank));
    }
    const std::size_t count = document.pages.size();
    std::vector<std::string> headers;
    headers.reserve(count);
    pdf_writer::HeaderTexts texts;
    for (std::size_t i = 0; i < count; ++i) {
        headers.push_back(pdf_writer::page_header(document.pages[i], document, i + 1, count, texts));
    }
    // Every rendered page numbers itself in the regular face, so the first
    // document fills the cache.
    return pdf_writer::document_bytes(document.title, document.author, document.pages, embedded_font_cache(),
                                      headers);
}

std::string pdf_document_bytes(std::string_view title, std::string_view author, std::span<const PdfPage> pages) {
    // Every rendered page numbers itself in the regular face, so the first
    // document fills the cache.
    return pdf_document_bytes(title, author, pages, embedded_font_cache());
}

std::string pdf_document_bytes(std::string_view title, std::string_view author, std::span<const PdfPage> pages,
                               const EmbeddedFonts& fonts) {
    return pdf_writer::document_bytes(title, author, pages, fonts, {});
}

std::string pdf_writer::document_bytes(std::string_view title, std::string_view author, std::span<const PdfPage> pages,
                                       const EmbeddedFonts& fonts, std::span<const std::string> tails) {
    using pdf_writer::faces;
    using pdf_writer::fonts_in_order;

    // Object numbers: the pages from 7, each followed by its content and its
    // images, then a descriptor and a file per embedded font.
    std::vector<std::size_t> page_objects;
    std::size_t next = 7;
    for (const PdfPage& page : pages) {
        page_objects.push_back(next);
        next += 2 + page.images.size();
    }
    std::array<bool, 3> used{};
    std::array<bool, 3> embedded{};
    std::array<std::size_t, 3> descriptor{};
    for (std::size_t i = 0; i < pages.size() && !(used[0] && used[1] && used[2]); ++i) {
        pdf_writer::note_used_fonts(pages[i].content, used);
        if (i < tails.size()) pdf_writer::note_used_fonts(tails[i], used);
    }
    for (std::size_t f = 0; f < 3; ++f) {
        embedded[f] = used[f] && !fonts[f].compressed.empty();
        if (embedded[f]) {
            descriptor[f] = next;
            next += 2;
        }
    }
    const std::size_t size = next;

    std::size_t reserve = 4096;
    for (const std::string& tail : tails) reserve += tail.size();
    for (const PdfPage& page : pages) {
        reserve += page.content.size() + 400;
        for (const PdfImage& image : page.images) reserve += image.data.size() + 200;
    }
    for (std::size_t f = 0; f < 3; ++f) {
        if (embedded[f]) reserve += fonts[f].compressed.size() + 1600;
    }
    std::string out;
    out.reserve(reserve);
    // Its pages taken at once: a fault per page as the bytes are copied in
    // cost more than the copy.
    json::take_pages_at_once(out.data(), out.capacity());
    std::vector<std::size_t> offsets;
    offsets.reserve(size);

    out += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    write_pdf_object(out, offsets, "<< /Type /Catalog /Pages 2 0 R >>");

    std::string body = "<< /Type /Pages /Kids [";
    for (std::size_t i = 0; i < page_objects.size(); ++i) {
        if (i > 0) body += ' ';
        body += std::to_string(page_objects[i]) + " 0 R";
    }
    body += "] /Count " + std::to_string(pages.size()) + " >>";
    write_pdf_object(out, offsets, body);

    for (std::size_t f = 0; f < 3; ++f) {
        if (embedded[f]) {
            body = "<< /Type /Font /Subtype /TrueType /BaseFont /" + std::string(faces[f].name) +
                   " /FirstChar 32 /LastChar 255 /Widths [" + pdf_writer::widths_array(fonts_in_order[f]) +
                   "] /FontDescriptor " + std::to_string(descriptor[f]) + " 0 R /Encoding /WinAnsiEncoding >>";
        } else {
            body = "<< /Type /Font /Subtype /Type1 /BaseFont /" + std::string(faces[f].standard) +
                   " /Encoding /WinAnsiEncoding >>";
        }
        write_pdf_object(out, offsets, body);
    }

    body = "<< /Title " + pdf_text_string(title);
    const std::string_view trimmed_author = trim_white_space(author);
    if (!trimmed_author.empty()) body += " /Author " + pdf_text_string(trimmed_author);
    body += " /Creator (Corvalinde) /Producer (Corvalinde) >>";
    write_pdf_object(out, offsets, body);

    for (std::size_t i = 0; i < pages.size(); ++i) {
        const PdfPage& page = pages[i];
        const std::size_t number = page_objects[i];
        body = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + pdf_number(page.width) + " " + pdf_number(page.height) +
               "] /Resources << /Font << /F1 3 0 R /F2 4 0 R /F3 5 0 R >>";
        if (!page.images.empty()) {
            body += " /XObject << ";
            for (std::size_t k = 1; k <= page.images.size(); ++k) {
                if (k > 1) body += ' ';
                body += "/Im" + std::to_string(k) + " " + std::to_string(number + 1 + k) + " 0 R";
            }
            body += " >>";
        }
        body += " >> /Contents " + std::to_string(number + 1) + " 0 R >>";
        write_pdf_object(out, offsets, body);
        const std::string_view tail = i < tails.size() ? std::string_view(tails[i]) : std::string_view();
        pdf_writer::write_stream_object(out, offsets,
                                        "<< /Length " + std::to_string(page.content.size() + tail.size()) + " >>",
                                        page.content, tail);
        for (const PdfImage& image : page.images) {
            pdf_writer::write_stream_object(
                out, offsets,
                "<< /Type /XObject /Subtype /Image /Width " + std::to_string(image.width) + " /Height " +
                    std::to_string(image.height) +
                    " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode /Length " +
                    std::to_string(image.data.size()) + " >>",
                image.data, "\n");
        }
    }

    for (std::size_t f = 0; f < 3; ++f) {
        if (!embedded[f]) continue;
        body = "<< /Type /FontDescriptor /FontName /" + std::string(faces[f].name) + " /Flags " +
               std::string(faces[f].flags) + " /FontBBox " + std::string(faces[f].bbox) +
               " /ItalicAngle 0 /Ascent " + std::to_string(font_ascent_units) + " /Descent -" +
               std::to_string(font_descent_units) + " /CapHeight 716 /StemV " + std::string(faces[f].stem_v) +
               " /FontFile2 " + std::to_string(descriptor[f] + 1) + " 0 R >>";
        write_pdf_object(out, offsets, body);
        pdf_writer::write_stream_object(out, offsets,
                                        "<< /Length " + std::to_string(fonts[f].compressed.size()) + " /Length1 " +
                                            std::to_string(fonts[f].length) + " /Filter /FlateDecode >>",
                                        fonts[f].compressed, "\n");
    }

    const std::size_t xref = out.size();
    out += "xref\n0 " + std::to_string(size) + "\n0000000000 65535 f \n";
    char entry[32];
    for (const std::size_t offset : offsets) {
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        out += entry;
    }
    out += "trailer\n<< /Size " + std::to_string(size) + " /Root 1 0 R /Info 6 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return out;
}

}  // namespace vq::pdf
