#pragma once
// What every QR code of one version shares: the function modules (finders
// and their separators, timing lines, alignment patterns, format and version
// areas), which of them are dark before the format bits are drawn, and the
// order in which the data modules take the codewords' bits. The symbols are
// held as rows of bits, one `QrLine` per row.

#include <array>
#include <cstdint>
#include <vector>

namespace vq {

// A row or column of a symbol (at most 177 modules), module i at bit i.
struct QrLine {
    std::array<std::uint64_t, 3> w{};

    bool test(int i) const { return (w[static_cast<std::size_t>(i >> 6)] >> (i & 63)) & 1u; }
    void set(int i) { w[static_cast<std::size_t>(i >> 6)] |= std::uint64_t{1} << (i & 63); }
    void reset(int i) { w[static_cast<std::size_t>(i >> 6)] &= ~(std::uint64_t{1} << (i & 63)); }

    bool operator==(const QrLine&) const = default;
};

inline QrLine operator&(const QrLine& a, const QrLine& b) {
    return {{a.w[0] & b.w[0], a.w[1] & b.w[1], a.w[2] & b.w[2]}};
}
inline QrLine operator|(const QrLine& a, const QrLine& b) {
    return {{a.w[0] | b.w[0], a.w[1] | b.w[1], a.w[2] | b.w[2]}};
}
inline QrLine operator^(const QrLine& a, const QrLine& b) {
    return {{a.w[0] ^ b.w[0], a.w[1] ^ b.w[1], a.w[2] ^ b.w[2]}};
}
inline QrLine operator~(const QrLine& a) { return {{~a.w[0], ~a.w[1], ~a.w[2]}}; }

// Bits 0 to n − 1.
QrLine qr_first_bits(int n);

// Bit i takes bit i − 1 (a light module enters at 0).
inline QrLine qr_shifted_up(const QrLine& a) {
    return {{a.w[0] << 1, (a.w[1] << 1) | (a.w[0] >> 63), (a.w[2] << 1) | (a.w[1] >> 63)}};
}

// Bit i takes bit i + 1.
inline QrLine qr_shifted_down(const QrLine& a) {
    return {{(a.w[0] >> 1) | (a.w[1] << 63), (a.w[1] >> 1) | (a.w[2] << 63), a.w[2] >> 1}};
}

// The set bits. The build targets processors without a population-count
// instruction, where std::popcount is a library call: they are counted in
// the register.
inline int qr_ones(std::uint64_t v) {
    v -= (v >> 1) & 0x5555555555555555u;
    v = (v & 0x3333333333333333u) + ((v >> 2) & 0x3333333333333333u);
    v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((v * 0x0101010101010101u) >> 56);
}

inline int qr_ones(const QrLine& a) { return qr_ones(a.w[0]) + qr_ones(a.w[1]) + qr_ones(a.w[2]); }

struct QrLayout {
    int version = 0;
    int size = 0;                     // 17 + 4 × version
    std::vector<QrLine> function;     // by rows; symmetric about the diagonal, so by columns too
    std::vector<QrLine> free;         // the other modules of each row: what a mask changes
    std::vector<QrLine> drawn;        // the dark function modules, format areas left light
    std::vector<std::uint16_t> data;  // the data modules in the codewords' order: row × 256 + column
};

// The layout of version 1 to 40, made once for the process.
const QrLayout& qr_layout(int version);

}  // namespace vq
