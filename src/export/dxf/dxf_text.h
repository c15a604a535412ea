#pragma once
// The small texts that every DXF file of the program shares: numbers of
// machining and 3-D coordinates, names reduced to plain ASCII, file-name stems
// and numbers inside layer names. The files are in the Windows-1252 code page
// of format/windows_1252.h.

#include <string>
#include <string_view>

namespace vq {

// A machining coordinate rounded to the CNC step of the settings
// (`cnc_step`, read afresh for each coordinate; halves away from zero), with
// trailing zeros and point removed: 12.35 → "12.4", -0.04 → "0", 100 → "100".
// A value that is not finite, or not finite once scaled, is written "0".
std::string dxf_coord(double value);

// The same text appended to `out`, the usual coordinates without a
// floating-point conversion.
void append_dxf_coord(std::string& out, double value);

// A 3-D coordinate with at most four decimals: 1234.56789 → "1234.5679",
// -0.00004 → "0". A value that is not finite is written "0".
std::string dxf_coord_3d(double value);

// The same text appended to `out`.
void append_dxf_coord_3d(std::string& out, double value);

// A bulge with exactly eight decimals: 0.5 → "0.50000000".
std::string dxf_bulge_text(double bulge);

// A name as a DXF symbol table accepts it: accented Latin letters
// transliterated, characters that tables refuse and every other character
// made "_", at most 255 characters, "0" when empty. Always plain ASCII.
std::string dxf_safe_name(std::string_view text);

// The same safe name without a copy: the text itself when it is safe
// already, else its safe form as made on this thread for one of the last
// few names asked, valid until the next call on this thread. The entities of
// a drawing come in runs on a few layers, whose names are made safe once.
std::string_view safe_name_view(std::string_view text);

// A file-name stem: the safe name with every run of characters other than
// letters, digits and "-" made one "_", none at the start or the end;
// "piece" when nothing is left. "Côté gauche (2)" → "Cote_gauche_2".
std::string dxf_file_slug(std::string_view text);

// Whether every byte of the text is plain ASCII, which the Windows-1252 code
// page of the files keeps as it is.
bool is_plain_ascii(std::string_view text);

// A number inside a layer name: two decimals, then one trailing "0" removed:
// 8 → "8.0", 12.5 → "12.5", 3.25 → "3.25". Not finite: "0.0".
std::string layer_number_text(double value);


}  // namespace vq
