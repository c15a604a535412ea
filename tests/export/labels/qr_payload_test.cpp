/*
 * Pins down the text a label's QR code carries: a file link to the piece's sheet when a folder is
 * given, otherwise the piece's data. The link tests compare whole URLs; the data test depends on
 * the language and length rounding in force, so it sets both.
 */
#include "export/labels/qr_payload.h"

#include <gtest/gtest.h>

#include "format/language.h"
#include "format/lengths.h"
#include "nesting/cut_list.h"

namespace vq {
namespace qr_payload_test {

TEST(PieceSheetUrl, KeepsTheFolderByteForByte) {
    struct Case {
        std::string folder;
        std::string url;
    };
    // É is two bytes in UTF-8, so it becomes two escapes, %C3%89.
    const std::vector<Case> cases{
        {"/home/jo/Atelier/Cuisine 12", "file:///home/jo/Atelier/Cuisine%2012/fiches/M3-12-2.pdf"},
        {"/srv/Étiquettes", "file:///srv/%C3%89tiquettes/fiches/M3-12-2.pdf"},
        // A backslash, a percent sign and a hash are parts of a Linux name.
        {"/tmp/a\\b%c#d", "file:///tmp/a%5Cb%25c%23d/fiches/M3-12-2.pdf"},
        {"/mnt/x:y~z_w.v-u", "file:///mnt/x:y~z_w.v-u/fiches/M3-12-2.pdf"},
    };
    for (const Case& c : cases) EXPECT_EQ(piece_sheet_url(c.folder, "M3-12-2"), c.url) << c.folder;
}

TEST(PieceSheetUrl, RelativeFolderIsTakenFromTheCurrentFolder) {
    // The expected side is the same call on an absolute path, so the test holds wherever it runs.
    EXPECT_EQ(piece_sheet_url("labels", "M1-2-3"),
              piece_sheet_url(std::filesystem::current_path() / "labels", "M1-2-3"));
    EXPECT_EQ(piece_sheet_path("labels", "M1-2-3"), std::filesystem::path("labels/fiches/M1-2-3.pdf"));
}

TEST(LabelQrPayload, LinkWithAFolderDataWithout) {
    CutListRow row;
    row.length = 716.4;
    row.width = 560;
    row.thickness = 19;
    row.material = "Mélaminé blanc";
    // Put back at the end; EXPECT rather than ASSERT lets the test reach that line after a failed
    // comparison.
    const auto saved = length_rounding();
    set_length_rounding(0);
    {
        LanguageOverride french(Language::French);
        EXPECT_EQ(label_qr_payload(row, "M3-12-2", std::nullopt), "M3-12-2|716,5x560x19|Mélaminé blanc");
        EXPECT_EQ(label_qr_payload(row, "M3-12-2", std::filesystem::path("/srv/lab")),
                  "file:///srv/lab/fiches/M3-12-2.pdf");
    }
    {
        LanguageOverride english(Language::English);
        EXPECT_EQ(label_qr_payload(row, "M3-12-2", std::nullopt), "M3-12-2|716.5x560x19|Melamine white");
    }
    set_length_rounding(saved);
}

}  // namespace qr_payload_test
}  // namespace vq
