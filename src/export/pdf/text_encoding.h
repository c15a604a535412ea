#pragma once
// Texts for the document information strings, and bytes read from a file
// turned back into text. The page texts use the Windows-1252 code page
// (WinAnsi) of format/windows_1252.h.

#include <optional>
#include <string>
#include <string_view>

namespace vq::pdf {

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
