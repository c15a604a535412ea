/*
 * Builds the text that a part label's QR code carries, either a file link or one line of data. The
 * link is made from the sheet's location, turned into an absolute path and then percent-encoded;
 * nothing here checks that the sheet exists.
 */
#include "export/labels/qr_payload.h"

#include <system_error>

#include "format/language.h"
#include "format/lengths.h"
#include "format/number.h"
#include "i18n/compound.h"
#include "i18n/placeholders.h"
#include "nesting/cut_list.h"

namespace vq {

namespace qr_payload_detail {

// '%' is not among the kept characters, so one in a folder's name becomes %25 and cannot be read
// as the start of an escape.
bool kept_in_link(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~' || c == ':' || c == '/';
}

}  // namespace qr_payload_detail

std::filesystem::path piece_sheet_path(const std::filesystem::path& folder, std::string_view code) {
    return folder / "fiches" / (std::string(code) + ".pdf");
}

std::string piece_sheet_url(const std::filesystem::path& folder, std::string_view code) {
    // A link is read from anywhere: a relative folder is taken from the
    // current folder, as the file would be written.
    std::error_code error;
    std::filesystem::path path = piece_sheet_path(folder, code);
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // On an error the path stays as it was given, so a link still comes out.
    if (!error) path = std::move(absolute);
    const std::string text = path.string();

    static constexpr char hex[] = "0123456789ABCDEF";
    std::string url = text.starts_with('/') ? "file://" : "file:///";
    for (const char ch : text) {
        // Unsigned, since a negative char would index before the start of `hex`; the byte 0xC3
        // becomes %C3.
        const auto c = static_cast<unsigned char>(ch);
        if (qr_payload_detail::kept_in_link(c)) {
            url += ch;
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 0x0F];
        }
    }
    return url;
}

std::string label_qr_payload(const CutListRow& row, std::string_view code,
                             const std::optional<std::filesystem::path>& sheets_folder) {
    if (sheets_folder) return piece_sheet_url(*sheets_folder, code);
    const std::string length = format_rounded_length(row.length);
    const std::string width = format_rounded_length(row.width);
    const std::string thickness = format_number(row.thickness);
    const std::string material = translate_compound(row.material, current_language());
    return fill_placeholders("{}|{}x{}x{}|{}", {code, length, width, thickness, material});
}

}  // namespace vq
