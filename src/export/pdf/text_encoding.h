#pragma once
// Texts for the single-byte code page of the PDF pages (WinAnsi, that is
// Windows-1252) and for the document information strings, and bytes read
// from a file turned back into text. The CSV and
// DXF writers use the same conversion for their Windows-1252 files.

#include <optional>
#include <string>
#include <string_view>

namespace vq::pdf {

// The Windows-1252 byte of a character: itself for U+0000 to U+007F and U+00A0
// to U+00FF, its code-page byte for the 27 characters of 0x80 to 0x9F, "?"
// for anything else (U+0080 to U+009F included).
unsigned char win_ansi_byte(char32_t c);

// One byte per character of the UTF-8 text. A malformed byte counts as the
// character of the same value.
std::string pdf_win_ansi_bytes(std::string_view text);

// The character that a Windows-1252 byte stands for; the five bytes the code
// page leaves undefined stand for the control characters of the same value.
char32_t win_ansi_character(unsigned char byte);

// The byte of a character in PDFDocEncoding, the single-byte encoding that
// readers apply to the strings of the document information; none for a
// character it lacks (the no-break space and the soft hyphen among them).
std::optional<unsigned char> pdf_doc_byte(char32_t c);

// A document information string as readers decode it: PDFDocEncoding when
// every character has a byte there, else UTF-16BE after its byte-order mark
// (FE FF), characters beyond the BMP as surrogate pairs.
std::string pdf_info_string_bytes(std::string_view text);

// Bytes read from a file as text: a leading UTF-8 byte-order mark dropped,
// then the bytes themselves when they are well-formed UTF-8, else every byte
// read as Windows-1252.
std::string decode_text_bytes(std::string_view bytes);

}  // namespace vq::pdf
