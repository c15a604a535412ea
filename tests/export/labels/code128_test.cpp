#include "export/labels/code128.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "export/labels/scanner.h"

namespace vq {
namespace code128_test {

// The bars drawn black on white at `pixels` per module, with 10 modules of
// quiet zone each side.
scanner::GreyPicture draw_bars(const std::vector<std::uint8_t>& modules, int pixels) {
    const int quiet = 10 * pixels;
    const int width = 2 * quiet + static_cast<int>(code128_width(modules)) * pixels;
    scanner::GreyPicture picture{width, 40, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * 40, 255)};
    int x = quiet;
    for (std::size_t k = 0; k < modules.size(); ++k) {
        const int w = modules[k] * pixels;
        if (k % 2 == 0) {
            for (int r = 0; r < picture.height; ++r) {
                std::fill_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(r) * width + x, w, 0);
            }
        }
        x += w;
    }
    return picture;
}

TEST(Code128Modules, PieceCodeOfTheWorkedExample) {
    // Values 104 (start B), 45 19 13 17 18 13 18 (M3-12-2), 73 (the checksum
    // 588 mod 103), then the stop pattern.
    const std::vector<const char*> patterns{"211214", "113123", "221132", "122132", "123221",
                                            "223211", "122132", "223211", "142112"};
    std::vector<std::uint8_t> expected;
    for (const char* p : patterns) {
        for (; *p != '\0'; ++p) expected.push_back(static_cast<std::uint8_t>(*p - '0'));
    }
    for (const int w : {2, 3, 3, 1, 1, 1, 2}) expected.push_back(static_cast<std::uint8_t>(w));
    const auto modules = code128_modules("M3-12-2");
    ASSERT_TRUE(modules);
    EXPECT_EQ(*modules, expected);
    EXPECT_EQ(code128_width(*modules), 112u);
}

TEST(Code128Modules, EveryPrintableCharacterDecodesAsItself) {
    // All 95 characters of code set B but DEL, which scanners do not pass on,
    // in texts of a few characters each; and the empty text.
    std::vector<std::string> texts{""};
    std::string chunk;
    for (char c = 0x20; c < 0x7F; ++c) {
        chunk += c;
        if (chunk.size() == 12) texts.push_back(std::exchange(chunk, {}));
    }
    texts.push_back(chunk);
    for (const std::string& text : texts) {
        const auto modules = code128_modules(text);
        ASSERT_TRUE(modules) << text;
        EXPECT_EQ(code128_width(*modules), 11 * (text.size() + 2) + 13) << text;
        if (text.empty()) continue;
        const std::vector<scanner::Decoded> found = scanner::scan(draw_bars(*modules, 2));
        ASSERT_EQ(found.size(), 1u) << text;
        EXPECT_EQ(found[0].type, "CODE-128");
        EXPECT_EQ(found[0].data, text);
    }
}

TEST(Code128Modules, CharactersOutsideCodeSetBGiveNoSymbol) {
    for (const std::string& text : std::vector<std::string>{"Mé", "M\t1", std::string("A\0B", 3), "\x80"}) {
        EXPECT_FALSE(code128_modules(text)) << text;
    }
    EXPECT_TRUE(code128_modules("\x7F"));
}

}  // namespace code128_test
}  // namespace vq
