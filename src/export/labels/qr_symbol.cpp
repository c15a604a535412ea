#include "export/labels/qr_symbol.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "export/labels/qr_layout.h"
#include "export/labels/qr_mask.h"

namespace vq {

namespace qr_symbol_detail {

// Level M, by version: error-correction codewords per block, and blocks.
constexpr std::array<int, 41> ecc_per_block{0,  10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22,
                                            24, 24, 28, 28, 26, 26, 26, 26, 28, 28, 28, 28, 28, 28,
                                            28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28};
constexpr std::array<int, 41> block_count{0,  1,  1,  1,  2,  2,  4,  4,  4,  5,  5,  5,  8,  9,
                                          9,  10, 10, 11, 13, 14, 16, 17, 17, 18, 20, 21, 23, 25,
                                          26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49};
constexpr int most_ecc_per_block = 30;

// The codewords a symbol of that version holds, data and error correction.
constexpr int raw_codewords(int version) {
    int modules = (16 * version + 128) * version + 64;
    if (version >= 2) {
        const int alignments = version / 7 + 2;
        modules -= (25 * alignments - 10) * alignments - 55;
        if (version >= 7) modules -= 36;
    }
    return modules / 8;
}

constexpr int data_codewords(int version) {
    return raw_codewords(version) - ecc_per_block[static_cast<std::size_t>(version)] *
                                        block_count[static_cast<std::size_t>(version)];
}

// The field of 256 elements modulo x⁸ + x⁴ + x³ + x² + 1, by its logarithms
// to the base 2; `exp` runs twice round so that a sum of two logarithms needs
// no reduction.
struct Field {
    std::array<std::uint8_t, 512> exp{};
    std::array<std::uint8_t, 256> log{};
    // The divisor of each degree (its leading 1 left out), as logarithms.
    std::array<std::array<std::uint8_t, most_ecc_per_block>, most_ecc_per_block + 1> divisor_log{};
};

constexpr Field make_field() {
    Field field;
    int value = 1;
    for (int i = 0; i < 255; ++i) {
        field.exp[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value);
        field.exp[static_cast<std::size_t>(i + 255)] = static_cast<std::uint8_t>(value);
        field.log[static_cast<std::size_t>(value)] = static_cast<std::uint8_t>(i);
        value <<= 1;
        if (value & 0x100) value ^= 0x11D;
    }
    field.exp[510] = field.exp[0];
    field.exp[511] = field.exp[1];
    const auto multiply = [&](int a, int b) -> int {
        if (a == 0 || b == 0) return 0;
        return field.exp[static_cast<std::size_t>(field.log[static_cast<std::size_t>(a)] +
                                                  field.log[static_cast<std::size_t>(b)])];
    };
    // The product of (x − 2⁰)(x − 2¹)…(x − 2^(degree − 1)), highest power first.
    for (int degree = 1; degree <= most_ecc_per_block; ++degree) {
        std::array<int, most_ecc_per_block> coefficients{};
        coefficients[static_cast<std::size_t>(degree - 1)] = 1;
        int root = 1;
        for (int i = 0; i < degree; ++i) {
            for (int j = 0; j < degree; ++j) {
                auto& c = coefficients[static_cast<std::size_t>(j)];
                c = multiply(c, root);
                if (j + 1 < degree) c ^= coefficients[static_cast<std::size_t>(j + 1)];
            }
            root = multiply(root, 2);
        }
        // Every coefficient of these divisors is non-zero, so each has a logarithm.
        for (int j = 0; j < degree; ++j)
            field.divisor_log[static_cast<std::size_t>(degree)][static_cast<std::size_t>(j)] =
                field.log[static_cast<std::size_t>(coefficients[static_cast<std::size_t>(j)])];
    }
    return field;
}

constexpr Field field = make_field();

// The error-correction codewords of one block: the remainder of its data
// divided by the divisor of that degree.
void remainder(const std::uint8_t* data, int length, int degree, std::uint8_t* out) {
    const auto& divisor = field.divisor_log[static_cast<std::size_t>(degree)];
    std::array<std::uint8_t, most_ecc_per_block + 1> rem{};
    const auto d = static_cast<std::size_t>(degree);
    for (int k = 0; k < length; ++k) {
        const std::uint8_t factor = data[k] ^ rem[0];
        std::memmove(rem.data(), rem.data() + 1, d - 1);
        rem[d - 1] = 0;
        if (factor == 0) continue;
        const int f = field.log[factor];
        for (std::size_t i = 0; i < d; ++i) rem[i] ^= field.exp[static_cast<std::size_t>(f + divisor[i])];
    }
    std::memcpy(out, rem.data(), d);
}

// The bits of the data codewords, most significant first.
class BitWriter {
public:
    explicit BitWriter(std::size_t bytes) : bytes_(bytes, 0) {}

    void put(std::uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i, ++length_)
            if ((value >> i) & 1u) bytes_[length_ >> 3] |= static_cast<std::uint8_t>(0x80u >> (length_ & 7));
    }

    std::size_t length() const { return length_; }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t length_ = 0;
};

enum class Mode : std::uint8_t { Numeric, Alphanumeric, Bytes };

constexpr std::string_view alphanumeric_set = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

// The most compact mode that holds every byte of the text.
Mode mode_of(std::string_view text) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return Mode::Numeric;
    if (std::all_of(text.begin(), text.end(), [](char c) { return alphanumeric_set.find(c) != std::string_view::npos; }))
        return Mode::Alphanumeric;
    return Mode::Bytes;
}

int count_bits(Mode mode, int version) {
    const std::size_t band = version <= 9 ? 0 : version <= 26 ? 1 : 2;
    constexpr std::array<std::array<int, 3>, 3> bits{{{10, 12, 14}, {9, 11, 13}, {8, 16, 16}}};
    return bits[static_cast<std::size_t>(mode)][band];
}

std::size_t payload_bits(Mode mode, std::size_t n) {
    switch (mode) {
        case Mode::Numeric: return n / 3 * 10 + std::array<std::size_t, 3>{0, 4, 7}[n % 3];
        case Mode::Alphanumeric: return n / 2 * 11 + n % 2 * 6;
        default: return n * 8;
    }
}

// Readers take the bytes of a symbol as ISO-8859-1 unless told otherwise, so
// a text with bytes beyond ASCII (accented material names, the no-break space
// of "19 mm") announces its UTF-8 with the ECI designator 26 first: mode
// 0111 and the designator on eight bits.
bool needs_utf8_eci(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}
constexpr std::size_t utf8_eci_bits = 12;

// The segment's header and characters, the terminator and the padding up to
// the version's data codewords.
std::vector<std::uint8_t> data_of(std::string_view text, Mode mode, int version) {
    const auto capacity = static_cast<std::size_t>(data_codewords(version));
    BitWriter bits(capacity);
    const std::size_t n = text.size();
    // An empty text is no segment at all.
    if (n > 0) {
        if (needs_utf8_eci(text)) {
            bits.put(7, 4);
            bits.put(26, 8);
        }
        bits.put(mode == Mode::Numeric ? 1 : mode == Mode::Alphanumeric ? 2 : 4, 4);
        bits.put(static_cast<std::uint32_t>(n), count_bits(mode, version));
        if (mode == Mode::Numeric) {
            for (std::size_t i = 0; i < n; i += 3) {
                const std::size_t digits = std::min<std::size_t>(3, n - i);
                std::uint32_t value = 0;
                for (std::size_t k = 0; k < digits; ++k) value = value * 10 + static_cast<std::uint32_t>(text[i + k] - '0');
                bits.put(value, static_cast<int>(digits * 3 + 1));
            }
        } else if (mode == Mode::Alphanumeric) {
            const auto code = [&](std::size_t i) { return static_cast<std::uint32_t>(alphanumeric_set.find(text[i])); };
            for (std::size_t i = 0; i + 1 < n; i += 2) bits.put(code(i) * 45 + code(i + 1), 11);
            if (n % 2 == 1) bits.put(code(n - 1), 6);
        } else {
            for (const char c : text) bits.put(static_cast<std::uint8_t>(c), 8);
        }
    }
    const std::size_t room = capacity * 8 - bits.length();
    bits.put(0, static_cast<int>(std::min<std::size_t>(4, room)));
    bits.put(0, static_cast<int>((8 - bits.length() % 8) % 8));
    std::vector<std::uint8_t>& bytes = bits.bytes();
    for (std::size_t i = bits.length() / 8, k = 0; i < capacity; ++i, ++k) bytes[i] = k % 2 == 0 ? 0xEC : 0x11;
    return std::move(bytes);
}

// The data codewords split into blocks, each followed by its error
// correction, and interleaved: the blocks' first codewords, their second
// ones… then their error-correction codewords in the same way. The first
// blocks are one data codeword shorter than the last ones.
std::vector<std::uint8_t> interleaved(const std::vector<std::uint8_t>& data, int version) {
    const int blocks = block_count[static_cast<std::size_t>(version)];
    const int ecc = ecc_per_block[static_cast<std::size_t>(version)];
    const int raw = raw_codewords(version);
    const int short_blocks = blocks - raw % blocks;
    const int short_data = raw / blocks - ecc;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(raw));
    std::array<std::uint8_t, 49 * most_ecc_per_block> corrections{};
    std::array<int, 49> starts{};
    for (int b = 0, start = 0; b < blocks; ++b) {
        const int length = short_data + (b < short_blocks ? 0 : 1);
        starts[static_cast<std::size_t>(b)] = start;
        remainder(data.data() + start, length, ecc, corrections.data() + static_cast<std::size_t>(b * ecc));
        start += length;
    }
    std::size_t k = 0;
    for (int i = 0; i <= short_data; ++i) {
        for (int b = i < short_data ? 0 : short_blocks; b < blocks; ++b)
            out[k++] = data[static_cast<std::size_t>(starts[static_cast<std::size_t>(b)] + i)];
    }
    for (int i = 0; i < ecc; ++i)
        for (int b = 0; b < blocks; ++b) out[k++] = corrections[static_cast<std::size_t>(b * ecc + i)];
    return out;
}

}  // namespace qr_symbol_detail

std::optional<QrMatrix> encode_qr(std::string_view text) {
    namespace d = qr_symbol_detail;
    const d::Mode mode = d::mode_of(text);
    const std::size_t used =
        text.empty() ? 0 : d::payload_bits(mode, text.size()) + (d::needs_utf8_eci(text) ? d::utf8_eci_bits : 0);
    int version = 1;
    for (;; ++version) {
        if (version > 40) return std::nullopt;
        if (text.empty()) break;
        const int count = d::count_bits(mode, version);
        if (text.size() >= (std::size_t{1} << count)) continue;
        if (4 + static_cast<std::size_t>(count) + used <= static_cast<std::size_t>(d::data_codewords(version)) * 8) break;
    }
    const std::vector<std::uint8_t> codewords = d::interleaved(d::data_of(text, mode, version), version);

    // The codewords' bits along the data modules, on the function modules;
    // the modules left over stay light.
    const QrLayout& layout = qr_layout(version);
    std::vector<QrLine> rows = layout.drawn;
    for (std::size_t i = 0; i < codewords.size(); ++i) {
        const unsigned byte = codewords[i];
        if (byte == 0) continue;
        for (std::size_t bit = 0; bit < 8; ++bit) {
            if (((byte << bit) & 0x80u) == 0) continue;
            const std::uint16_t at = layout.data[i * 8 + bit];
            rows[at >> 8].set(at & 0xFF);
        }
    }
    return qr_with_best_mask(layout, std::move(rows));
}

}  // namespace vq
