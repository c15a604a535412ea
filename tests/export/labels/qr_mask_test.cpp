#include "export/labels/qr_mask.h"

#include <gtest/gtest.h>

#include <qrcodegen.hpp>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "export/labels/qr_symbol.h"

namespace vq {
namespace qr_mask_test {

using qrcodegen::QrCode;
using qrcodegen::QrSegment;

// The library's segments of the text: its own choice of modes, or for a text
// with bytes beyond ASCII the UTF-8 designator (ECI 26) and the bytes, since
// a reader takes bytes without a designator as ISO-8859-1.
std::vector<QrSegment> library_segments(const std::string& text) {
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    if (std::none_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b >= 0x80; }))
        return text.find('\0') == std::string::npos ? QrSegment::makeSegments(text.c_str())
                                                    : std::vector<QrSegment>{QrSegment::makeBytes(bytes)};
    return {QrSegment::makeEci(26), QrSegment::makeBytes(bytes)};
}

// The library's own symbol of the text at level M: with its own choice of
// mask (-1), or drawn with the mask given.
QrCode library_symbol(const std::string& text, int mask) {
    return QrCode::encodeSegments(library_segments(text), QrCode::Ecc::MEDIUM, QrCode::MIN_VERSION, QrCode::MAX_VERSION,
                                  mask, false);
}

QrMatrix matrix_of(const QrCode& code) {
    QrMatrix matrix;
    matrix.size = code.getSize();
    matrix.mask = code.getMask();
    matrix.rows.resize(static_cast<std::size_t>(matrix.size));
    for (int y = 0; y < matrix.size; ++y)
        for (int x = 0; x < matrix.size; ++x)
            if (code.getModule(x, y)) matrix.rows[static_cast<std::size_t>(y)].set(x);
    return matrix;
}

// The four rules read module by module along each line, a run at a time,
// with the last seven runs kept: the straightforward scoring of a symbol.
long line_penalty(const QrMatrix& code, bool rows, int line) {
    const int n = code.size;
    const auto module = [&](int i) { return rows ? code.at(i, line) : code.at(line, i); };
    long score = 0;
    std::vector<int> runs;  // lengths, the border counting as n light modules at each end
    bool colour = false;
    int length = n;
    const auto finder_like = [&] {
        // The runs ending with the light one just closed: before, n, n, 3n, n, n, after.
        if (runs.size() < 7) return 0;
        const int* r = &runs[runs.size() - 7];
        const int unit = r[1];
        if (unit == 0 || r[2] != unit || r[3] != 3 * unit || r[4] != unit || r[5] != unit) return 0;
        return (r[0] >= 4 * unit && r[6] >= unit ? 1 : 0) + (r[6] >= 4 * unit && r[0] >= unit ? 1 : 0);
    };
    int same = 0;
    for (int i = 0; i < n; ++i) {
        const bool dark = module(i);
        same = (i > 0 && dark == module(i - 1)) ? same + 1 : 1;
        if (same == 5) score += 3;
        if (same > 5) score += 1;
        if (dark == colour) {
            ++length;
            continue;
        }
        runs.push_back(length);
        if (!colour) score += 40 * finder_like();
        colour = dark;
        length = 1;
    }
    if (colour) {
        runs.push_back(length);
        length = 0;
    }
    runs.push_back(length + n);
    return score + 40 * finder_like();
}

long straightforward_penalty(const QrMatrix& code) {
    const int n = code.size;
    long score = 0;
    for (int i = 0; i < n; ++i) score += line_penalty(code, true, i) + line_penalty(code, false, i);
    long dark = 0;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            dark += code.at(x, y) ? 1 : 0;
            if (x + 1 < n && y + 1 < n) {
                const bool c = code.at(x, y);
                if (c == code.at(x + 1, y) && c == code.at(x, y + 1) && c == code.at(x + 1, y + 1))
                    score += 3;
            }
        }
    }
    const long total = static_cast<long>(n) * n;
    long k = 0;
    while (!(dark * 100 >= (45 - 5 * k) * total && dark * 100 <= (55 + 5 * k) * total)) ++k;
    return score + 10 * k;
}

// A random text of that kind: 0 digits, 1 the 45 upper-case characters, 2
// any byte but zero.
std::string random_text(std::mt19937& random, std::size_t length, int kind) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        const auto v = static_cast<unsigned>(random());
        if (kind == 0) text += static_cast<char>('0' + v % 10);
        else if (kind == 1) text += "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 $%*+-./:"[v % 45];
        else text += static_cast<char>(1 + v % 255);
    }
    return text;
}

// Texts of every length class: the labels' own kinds (a link to a piece's
// sheet, the piece's data), digits, upper-case text and random bytes, from a
// few characters to what version 40 holds at level M.
std::vector<std::string> payloads() {
    std::mt19937 random(81);
    std::vector<std::string> texts{"M3-12-2", "file:///home/atelier/Cuisine%20L/fiches/M12-4-1.pdf",
                                   "M3-12-2|716,5x560x19|Mélaminé blanc", "0123456789", "HELLO WORLD 42"};
    // Bytes at every version; digits and upper-case text at fewer lengths.
    for (std::size_t length = 1; length <= 2331; length += 1 + length / 24)
        texts.push_back(random_text(random, length, 2));
    for (std::size_t length = 1; length <= 2331; length += 1 + length / 6)
        for (int kind = 0; kind < 2; ++kind) texts.push_back(random_text(random, length, kind));
    return texts;
}

// The symbol made is the one the library makes choosing its own mask, for
// every version.
TEST(QrMask, SameMaskAndModulesAsTheLibrarysOwnChoice) {
    std::set<int> sizes;
    for (const std::string& text : payloads()) {
        const std::optional<QrMatrix> made = encode_qr(text);
        ASSERT_TRUE(made) << text.size();
        const QrMatrix expected = matrix_of(library_symbol(text, -1));
        ASSERT_EQ(made->size, expected.size) << text;
        EXPECT_EQ(made->mask, expected.mask) << text;
        EXPECT_EQ(made->rows, expected.rows) << text;
        sizes.insert(made->size);
    }
    for (int version = 1; version <= 40; ++version) EXPECT_TRUE(sizes.contains(17 + 4 * version)) << version;
}

// At every version and in each mode, the longest text the version holds and
// that text with one character more: the library's version, mask and
// modules, or no symbol where the library finds the text too long.
TEST(QrMask, EveryVersionsLastTextAndOneMoreAsTheLibrarys) {
    std::mt19937 random(40);
    for (int kind = 0; kind < 3; ++kind) {
        const std::string longest = random_text(random, 7100, kind);  // beyond version 40 in every mode
        const auto fits = [&](std::size_t length, int version) {
            const std::optional<QrMatrix> made = encode_qr(std::string_view(longest).substr(0, length));
            return made && made->size <= 17 + 4 * version;
        };
        std::size_t low = 1;
        for (int version = 1; version <= 40; ++version) {
            std::size_t high = longest.size();
            while (high - low > 1) {
                const std::size_t middle = (low + high) / 2;
                (fits(middle, version) ? low : high) = middle;
            }
            for (const std::size_t length : {low, high}) {
                const std::string text = longest.substr(0, length);
                const std::optional<QrMatrix> made = encode_qr(text);
                if (version == 40 && length == high) {
                    EXPECT_FALSE(made) << kind;
                    EXPECT_THROW(library_symbol(text, -1), qrcodegen::data_too_long) << kind;
                    continue;
                }
                ASSERT_TRUE(made) << kind << " " << length;
                const QrMatrix expected = matrix_of(library_symbol(text, -1));
                ASSERT_EQ(made->size, expected.size) << kind << " " << length;
                EXPECT_EQ(made->size, 17 + 4 * version + (length == high ? 4 : 0)) << kind << " " << length;
                EXPECT_EQ(made->mask, expected.mask) << kind << " " << length;
                EXPECT_EQ(made->rows, expected.rows) << kind << " " << length;
            }
        }
    }
}

// A text holding a zero byte goes whole into bytes, and an empty text is a
// symbol of no segment, as the library makes them.
TEST(QrMask, ZeroByteAndEmptyTextAsTheLibrarys) {
    const std::string zero("M3\0-12", 6);
    for (const std::string& text : {zero, std::string("0\0", 2), std::string()}) {
        const std::vector<QrSegment> segments = text.empty() ? std::vector<QrSegment>{} : library_segments(text);
        const QrMatrix expected = matrix_of(
            QrCode::encodeSegments(segments, QrCode::Ecc::MEDIUM, QrCode::MIN_VERSION, QrCode::MAX_VERSION, -1, false));
        const std::optional<QrMatrix> made = encode_qr(text);
        ASSERT_TRUE(made) << text.size();
        EXPECT_EQ(made->mask, expected.mask) << text.size();
        EXPECT_EQ(made->rows, expected.rows) << text.size();
    }
}

// The score of every mask is the straightforward one, whichever mask the
// symbol was drawn with, and the symbol redrawn is the library's drawing.
TEST(QrMask, ScoresOfEveryMaskAsReadModuleByModule) {
    const std::vector<std::string> all = payloads();
    for (std::size_t t = 0; t < all.size(); t += 7) {
        const std::string& text = all[t];
        std::array<long, 8> expected{};
        std::vector<QrMatrix> drawn;
        for (int mask = 0; mask < 8; ++mask) {
            const QrCode code = library_symbol(text, mask);
            expected[static_cast<std::size_t>(mask)] = straightforward_penalty(matrix_of(code));
            drawn.push_back(matrix_of(code));
        }
        const QrMatrix best = matrix_of(library_symbol(text, -1));
        for (const QrMatrix& symbol : drawn) {
            EXPECT_EQ(qr_mask_penalties(symbol), expected) << text << " drawn with " << symbol.mask;
            const QrMatrix chosen = qr_with_best_mask(symbol);
            EXPECT_EQ(chosen.mask, best.mask) << text;
            EXPECT_EQ(chosen.rows, best.rows) << text;
        }
    }
}

// Finder-like patterns of wider units (3 and 5 modules: 3, 3, 9, 3, 3 and
// 5, 5, 15, 5, 5, with four units of light before) written into a row's
// data modules of a symbol held in one word and of one held in three: the
// symbol's own mask scores as read module by module.
TEST(QrMask, WidePatternsScoredAsReadModuleByModule) {
    for (const auto& [version, unit] : {std::pair{10, 3}, std::pair{40, 3}, std::pair{40, 5}}) {
        const std::string text(version == 10 ? 200 : 2331, 'x');
        QrMatrix symbol = matrix_of(library_symbol(text, -1));
        ASSERT_EQ(symbol.size, 17 + 4 * version);
        QrLine& row = symbol.rows[20];  // clear of the format areas
        int x = 10;
        const auto paint = [&](int length, bool dark) {
            for (int i = 0; i < length; ++i, ++x) {
                if (dark) row.set(x);
                else row.reset(x);
            }
        };
        paint(4 * unit, false);
        paint(unit, true);
        paint(unit, false);
        paint(3 * unit, true);
        paint(unit, false);
        paint(unit, true);
        paint(unit, false);
        EXPECT_EQ(qr_mask_penalties(symbol)[static_cast<std::size_t>(symbol.mask)], straightforward_penalty(symbol))
            << version << " " << unit;
    }
}

}  // namespace qr_mask_test
}  // namespace vq
