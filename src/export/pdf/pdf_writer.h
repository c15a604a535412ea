#pragma once
// The PDF 1.4 file of a document: page headers drawn, the fonts its pages use
// embedded (TrueType, WinAnsi), images and content streams written, then the
// classic cross-reference table. Nothing here reads or writes files except the
// three font files, read once per process.

#include <array>
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "export/pdf/document.h"

namespace vq::pdf {

// One font file ready to embed: the whole TrueType file as a zlib stream
// compressed at the highest level, and the size of the file. Empty when the
// file could not be read: the font is then declared as the standard Type 1
// font with the same widths and nothing is embedded.
struct EmbeddedFontFile {
    std::string compressed;
    std::size_t length = 0;
};
using EmbeddedFonts = std::array<EmbeddedFontFile, 3>;

// Where the installed font files of Regular, Bold and Mono lie.
std::array<std::filesystem::path, 3> embedded_font_paths();

// Reads and compresses the three files; a missing or unreadable file, or one
// that is not a TrueType file, gives an empty entry. Never fails.
EmbeddedFonts compress_embedded_fonts(std::span<const std::filesystem::path, 3> paths);

// The files of `embedded_font_paths`, compressed by the first caller; later
// callers (on any thread) wait for it, then only read.
const EmbeddedFonts& embedded_font_cache();

// Closes the open page (or adds one blank page when none was ever opened),
// draws the page header on every page (each line shortened with "…" to the
// right margin, the first to the page numbering) and gives the file's bytes.
std::string pdf_render_document(PdfDocument document);

// The file's bytes for finished pages, with the process's font files or with
// the given ones.
std::string pdf_document_bytes(std::string_view title, std::string_view author, std::span<const PdfPage> pages);
std::string pdf_document_bytes(std::string_view title, std::string_view author, std::span<const PdfPage> pages,
                               const EmbeddedFonts& fonts);

// Appends "{n} 0 obj", the body and "endobj", n being the object's position in
// the offset list, to which its byte offset is added.
void write_pdf_object(std::string& out, std::vector<std::size_t>& offsets, std::string_view body);

// A string of the document information dictionary, delimiters included, in
// the encoding readers apply there (PDFDocEncoding, else UTF-16BE); the
// pages' texts stay in WinAnsi.
std::string pdf_text_string(std::string_view text);

// Appends the /Widths entry of one character code (32 to 255) of a font: the
// width of the code's Windows-1252 character in thousandths.
void push_glyph_width(std::vector<std::string>& widths, PdfFont font, unsigned code);

}  // namespace vq::pdf
