/*
 * Turns text into the element widths of a barcode symbol and adds those widths up. The text first
 * becomes a list of pattern numbers, framed by start, checksum and stop, and only then is each
 * number spelled out through the pattern table. The functions share no state beyond constant
 * tables.
 */
#include "export/labels/code128.h"

#include <array>
#include <numeric>

namespace vq {

namespace code128_detail {

// Bar, space, bar, space, bar, space widths of values 0 to 105; the stop
// pattern has a seventh element, a bar.
constexpr std::array<const char*, 107> patterns{
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};

constexpr unsigned start_b = 104;
constexpr unsigned stop = 106;

}  // namespace code128_detail

std::optional<std::vector<std::uint8_t>> code128_modules(std::string_view text) {
    std::vector<unsigned> values{code128_detail::start_b};
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // One byte out of range rejects the whole text, so a UTF-8 accented letter gives no
        // symbol; empty text passes.
        if (c < 0x20 || c > 0x7F) return std::nullopt;
        values.push_back(c - 0x20u);
    }
    // The start value counts once, then each character by its position from 1: "A" has value 33,
    // so 104 + 1 × 33 = 137, and 137 % 103 = 34.
    unsigned long long sum = code128_detail::start_b;
    for (std::size_t i = 1; i < values.size(); ++i) sum += i * values[i];
    values.push_back(static_cast<unsigned>(sum % 103));
    values.push_back(code128_detail::stop);

    std::vector<std::uint8_t> modules;
    // Six elements per value, plus the stop's seventh: "A" makes 4 values and 25 elements.
    modules.reserve(values.size() * 6 + 1);
    for (const unsigned v : values) {
        for (const char* p = code128_detail::patterns[v]; *p != '\0'; ++p) {
            modules.push_back(static_cast<std::uint8_t>(*p - '0'));
        }
    }
    return modules;
}

std::uint32_t code128_width(const std::vector<std::uint8_t>& modules) {
    // The type of 0u sets the accumulator's, so the sum does not wrap at 256 as a byte would.
    return std::accumulate(modules.begin(), modules.end(), 0u);
}

}  // namespace vq
