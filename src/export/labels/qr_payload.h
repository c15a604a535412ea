#pragma once
// What the QR code of a part label holds: a link to the piece's own sheet in
// the sheets folder, named after its piece code ("M{cabinet id}-{mark}-{copy}",
// `piece_code`), or the piece's data as text.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vq {

struct CutListRow;

// Where the sheet of that piece lies: "{folder}/fiches/{code}.pdf".
std::filesystem::path piece_sheet_path(const std::filesystem::path& folder, std::string_view code);

// "file://" and the absolute path of `piece_sheet_path`, byte by byte in
// UTF-8: ASCII letters, digits and "-_.~:/" as they are, every other byte
// (space, "%", "#", a backslash, accented letters…) as "%" and two upper-case
// hexadecimal digits. Every byte of the folder's name survives the link.
std::string piece_sheet_url(const std::filesystem::path& folder, std::string_view code);

// With a folder, the link of `piece_sheet_url`; without one, the piece's data
// in the current language: "{code}|{length}x{width}x{thickness}|{material}".
std::string label_qr_payload(const CutListRow& row, std::string_view code,
                             const std::optional<std::filesystem::path>& sheets_folder);

}  // namespace vq
