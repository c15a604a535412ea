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
