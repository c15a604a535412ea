#include "nesting/piece_order.h"

#include <algorithm>
#include <cmath>
#include <compare>

#include "panic.h"

namespace vq {
namespace {

// The longer and shorter sides follow maxNum and minNum: one NaN side gives
// way to the other.
double key_value(const NestPiece& p, std::uint8_t key, bool sum_above_four) {
    switch (key) {
        case 0:
            return p.width * p.height;
        case 1:
            return std::fmax(p.width, p.height);
        case 2:
            return std::fmin(p.width, p.height);
        case 3:
            return p.width;
        case 4:
            return p.height;
        default:
            return sum_above_four ? p.width + p.height : p.height;
    }
}

void check_indices(const std::vector<std::uint64_t>& indices, std::size_t count) {
    for (const std::uint64_t i : indices) {
        if (i >= count) panic("piece index out of range in a nesting order");
    }
}

}  // namespace

void sort_piece_order(std::vector<std::uint64_t>& indices, std::span<const NestPiece> pieces, std::uint8_t key) {
    check_indices(indices, pieces.size());
    // NaN values make the order intransitive; a merge sort still ends with a
    // permutation, whatever the comparisons say.
    std::stable_sort(indices.begin(), indices.end(), [&](std::uint64_t i, std::uint64_t j) {
        const double vi = key_value(pieces[i], key, true);
        const double vj = key_value(pieces[j], key, true);
        if (vi > vj) return true;
        if (vi < vj) return false;
        return i < j;
    });
}

void sort_sheet_piece_order(std::vector<std::uint64_t>& indices, std::span<const NestPiece> pieces, std::uint8_t key) {
    check_indices(indices, pieces.size());
    std::stable_sort(indices.begin(), indices.end(), [&](std::uint64_t i, std::uint64_t j) {
        const std::strong_ordering c =
            std::strong_order(key_value(pieces[i], key, false), key_value(pieces[j], key, false));
        if (c != 0) return c > 0;
        return i < j;
    });
}

}  // namespace vq
