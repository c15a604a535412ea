/*
 * Checks the size of the symbol made for a text at the limits of a version, then draws symbols as
 * grey pictures and has a barcode scanner read the bytes back, which tests the modules
 * independently of the encoder.
 */
#include "export/labels/qr_symbol.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "export/labels/scanner.h"

namespace vq {
namespace qr_symbol_test {

// The matrix drawn at `pixels` per module with a quiet zone of four modules.
scanner::GreyPicture draw_matrix(const QrMatrix& matrix, int pixels) {
    // Version 1 at 4 pixels per module gives (21 + 8) * 4 = 116 pixels.
    const int side = (matrix.size + 8) * pixels;
    scanner::GreyPicture picture{side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side, 255)};
    for (int r = 0; r < matrix.size; ++r) {
        for (int c = 0; c < matrix.size; ++c) {
            if (!matrix.at(c, r)) continue;
            for (int y = 0; y < pixels; ++y) {
                const auto row = static_cast<std::size_t>((r + 4) * pixels + y) * side;
                std::fill_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(row + (c + 4) * pixels), pixels, 0);
            }
        }
    }
    return picture;
}

TEST(EncodeQr, SmallestVersionThatHoldsTheTextAtLevelM) {
    struct Case {
        std::string text;
        int size;
    };
    // Version 1 at level M holds 128 data bits. Digits cost 14 bits of header and 10 per three: 34
    // take 128, 35 take 131. Bytes cost 12 bits of header and 8 each: 14 take 124, 15 take 132.
    const std::vector<Case> cases{
        {std::string(34, '7'), 21},  // numeric: 34 digits fill version 1
        {std::string(35, '7'), 25},
        {std::string(14, 'a'), 21},  // bytes: 14 fill version 1
        {std::string(15, 'a'), 25},
        {"M3-12-2", 21},
        {std::string(2331, 'a'), 177},  // version 40
    };
    for (const Case& c : cases) {
        const auto matrix = encode_qr(c.text);
        ASSERT_TRUE(matrix) << c.text.size();
        EXPECT_EQ(matrix->size, c.size) << c.text.size();
        EXPECT_EQ(matrix->rows.size(), static_cast<std::size_t>(c.size));
    }
    // One byte past version 40 gives an empty optional, not an exception.
    EXPECT_FALSE(encode_qr(std::string(2332, 'a')));
}

TEST(EncodeQr, ScannerReadsTheBytesBack) {
    // The explicit length keeps the zero byte, where a plain literal would end at it.
    const std::vector<std::string> texts{
        "M3-12-2|716,5x560x19|Mélaminé blanc",
        "file:///srv/%C3%89tiquettes/fiches/M3-12-2.pdf",
        std::string("A\0B", 3),
        "0123456789",
    };
    for (const std::string& text : texts) {
        const auto matrix = encode_qr(text);
        ASSERT_TRUE(matrix);
        const std::vector<scanner::Decoded> found = scanner::scan(draw_matrix(*matrix, 4));
        ASSERT_EQ(found.size(), 1u) << text;
        EXPECT_EQ(found[0].type, "QR-Code");
        EXPECT_EQ(found[0].data, text);
    }
}

}  // namespace qr_symbol_test
}  // namespace vq
