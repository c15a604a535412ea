#include "export/labels/qr_mask.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "export/labels/qr_layout.h"

namespace vq {

namespace qr_mask_detail {

using Line = QrLine;

bool mask_inverts(int mask, int x, int y) {
    switch (mask) {
        case 0: return (x + y) % 2 == 0;
        case 1: return y % 2 == 0;
        case 2: return x % 3 == 0;
        case 3: return (x + y) % 3 == 0;
        case 4: return (x / 3 + y / 2) % 2 == 0;
        case 5: return x * y % 2 + x * y % 3 == 0;
        case 6: return (x * y % 2 + x * y % 3) % 2 == 0;
        default: return ((x + y) % 2 + x * y % 3) % 2 == 0;
    }
}

// Every mask repeats every 12 modules both ways: its rows by y mod 12, its
// columns by x mod 12, over the widest symbol's modules.
constexpr int pattern_period = 12;
struct MaskPatterns {
    std::array<std::array<Line, pattern_period>, 8> rows{};
    std::array<std::array<Line, pattern_period>, 8> columns{};
};

const MaskPatterns& mask_patterns() {
    static const MaskPatterns patterns = [] {
        MaskPatterns made;
        for (int m = 0; m < 8; ++m) {
            for (int k = 0; k < pattern_period; ++k) {
                for (int i = 0; i < 192; ++i) {
                    if (mask_inverts(m, i, k)) made.rows[static_cast<std::size_t>(m)][static_cast<std::size_t>(k)].set(i);
                    if (mask_inverts(m, k, i)) made.columns[static_cast<std::size_t>(m)][static_cast<std::size_t>(k)].set(i);
                }
            }
        }
        return made;
    }();
    return patterns;
}

// The 15 format bits of level M with that mask.
int format_bits(int mask) {
    const int data = mask;  // level M is 00
    int rem = data;
    for (int i = 0; i < 10; ++i) rem = (rem << 1) ^ ((rem >> 9) * 0x537);
    return ((data << 10) | rem) ^ 0x5412;
}

struct FormatModule {
    int x = 0;
    int y = 0;
    int bit = 0;
};

// Where each format bit lies, in both copies.
std::array<FormatModule, 30> format_modules(int size) {
    std::array<FormatModule, 30> modules{};
    std::size_t k = 0;
    for (int i = 0; i <= 5; ++i) modules[k++] = {8, i, i};
    modules[k++] = {8, 7, 6};
    modules[k++] = {8, 8, 7};
    modules[k++] = {7, 8, 8};
    for (int i = 9; i < 15; ++i) modules[k++] = {14 - i, 8, i};
    for (int i = 0; i < 8; ++i) modules[k++] = {size - 1 - i, 8, i};
    for (int i = 8; i < 15; ++i) modules[k++] = {8, size - 15 + i, i};
    return modules;
}

// A run-length score of one row or column of n modules: the runs of five or
// more, and the finder-like patterns, each window of seven runs read with the
// border counted as n more light modules at both ends.
long line_score(const Line& line, int n) {
    const Line changes = line ^ qr_shifted_up(line);  // a dark module enters at each odd change
    std::array<int, 200> runs;                     // light, dark, light, …, light
    std::size_t count = 0;
    int previous = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        for (std::uint64_t word = changes.w[k]; word != 0; word &= word - 1) {
            const int at = static_cast<int>(k * 64) + std::countr_zero(word);
            runs[count++] = at - previous;
            previous = at;
        }
    }
    runs[count++] = n - previous;
    long score = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (runs[i] >= 5) score += runs[i] - 2;
    runs[0] += n;
    runs[count - 1] += n;
    long patterns = 0;
    for (std::size_t j = 3; j + 3 < count; j += 2) {
        const int unit = runs[j - 2];
        if (runs[j] != 3 * unit || runs[j - 1] != unit || runs[j + 1] != unit || runs[j + 2] != unit) continue;
        const int before = runs[j - 3];
        const int after = runs[j + 3];
        patterns += (before >= 4 * unit && after >= unit ? 1 : 0) + (after >= 4 * unit && before >= unit ? 1 : 0);
    }
    return score + 40 * patterns;
}

// A line is held in one word when it fits (symbols of up to 64 modules),
// else in a `Line`: the modules read past its end are light either way.
std::uint64_t up(std::uint64_t a) { return a << 1; }
std::uint64_t down(std::uint64_t a) { return a >> 1; }
int count(std::uint64_t a) { return qr_ones(a); }
bool any(std::uint64_t a) { return a != 0; }
Line widened(std::uint64_t a) { return {{a, 0, 0}}; }
std::uint64_t narrowed(const Line& a, std::uint64_t /*as*/) { return a.w[0]; }

Line up(const Line& a) { return qr_shifted_up(a); }
Line down(const Line& a) { return qr_shifted_down(a); }
int count(const Line& a) { return qr_ones(a); }
bool any(const Line& a) { return (a.w[0] | a.w[1] | a.w[2]) != 0; }
const Line& widened(const Line& a) { return a; }
const Line& narrowed(const Line& a, const Line& /*as*/) { return a; }

constexpr int widest_in_a_word = 64;

// Bit p holds module p + k (k < 0: the module −k before).
template <typename Bits>
Bits shifted_by(Bits bits, int k) {
    for (; k > 0; --k) bits = down(bits);
    for (; k < 0; ++k) bits = up(bits);
    return bits;
}

// The finder-like patterns of that unit: light, then dark u, light u, dark
// 3u, light u, dark u, then light, counted once for 4u light before and u
// after, once for 4u light after and u before.
template <typename Bits>
long patterns_of_unit(const Bits& dark, int u) {
    // The modules from p + from to p + to − 1 all dark, or all light.
    const auto all_dark = [&](int from, int to) {
        Bits all = shifted_by(dark, from);
        for (int k = from + 1; k < to; ++k) all = all & shifted_by(dark, k);
        return all;
    };
    const auto all_light = [&](int from, int to) {
        Bits some = shifted_by(dark, from);
        for (int k = from + 1; k < to; ++k) some = some | shifted_by(dark, k);
        return ~some;
    };
    const Bits core = all_light(-1, 0) & all_dark(0, u) & all_light(u, 2 * u) & all_dark(2 * u, 5 * u) &
                      all_light(5 * u, 6 * u) & all_dark(6 * u, 7 * u) & all_light(7 * u, 7 * u + 1);
    return count(core & all_light(-4 * u, 0) & all_light(7 * u, 8 * u)) +
           count(core & all_light(7 * u, 11 * u) & all_light(-u, 0));
}

// The score of `line_score` read on all modules at once: the runs of five
// or more from the modules alike their four before, and the finder-like
// patterns from the modules around each dark one: those of one-module
// units in every line, of two-module units where a dark run of exactly six
// lies. A pattern of wider units needs a dark run of nine or more in the
// middle: such a line is read run by run.
template <typename Bits>
long line_score_at_once(const Bits& dark, int n, const Bits& inner) {
    const Bits same = ~(dark ^ up(dark)) & inner;  // alike the module before
    const Bits two = same & up(same);
    const Bits five = two & up(up(two));  // the fifth module of a run, or later
    const Bits six = five & up(five);
    const Bits dark_six = six & dark;
    if (any(dark_six & up(up(up(dark_six))))) return line_score(widened(dark), n);
    const long runs = 2L * count(five & ~up(five)) + count(five);

    const Bits before1 = up(dark);
    const Bits before2 = up(before1);
    const Bits before3 = up(before2);
    const Bits before4 = up(before3);
    const Bits after1 = down(dark);
    const Bits after2 = down(after1);
    const Bits after3 = down(after2);
    const Bits after4 = down(after3);
    const Bits after5 = down(after4);
    const Bits after6 = down(after5);
    const Bits after7 = down(after6);
    const Bits after8 = down(after7);
    const Bits after9 = down(after8);
    const Bits after10 = down(after9);
    const Bits core = dark & ~after1 & after2 & after3 & after4 & ~after5 & after6 & ~after7 & ~before1;
    long patterns = count(core & ~(before2 | before3 | before4)) + count(core & ~(after8 | after9 | after10));
    // The sixth dark module of a run that ends there.
    if (any(dark_six & ~up(dark_six) & ~after1)) patterns += patterns_of_unit(dark, 2);
    return runs + 40 * patterns;
}

// The 2 × 2 blocks of one colour between two rows of n modules.
template <typename Bits>
int same_blocks(const Bits& upper, const Bits& lower, const Bits& first_n_less_one) {
    const Bits alike = ~(upper ^ lower);
    const Bits level = ~(upper ^ down(upper));
    return count(alike & down(alike) & level & first_n_less_one);
}

// The symbol without its mask and format bits, ready to take any mask.
class Unmasked {
public:
    // `rows`: the symbol's rows with neither mask nor format bits.
    Unmasked(const QrLayout& layout, std::vector<Line> rows)
        : size_(layout.size), rows_(std::move(rows)), columns_(rows_.size()), data_(&layout.free) {
        for (std::size_t y = 0; y < rows_.size(); ++y) {
            for (std::size_t k = 0; k < 3; ++k) {
                for (std::uint64_t word = rows_[y].w[k]; word != 0; word &= word - 1) {
                    const auto x = k * 64 + static_cast<std::size_t>(std::countr_zero(word));
                    columns_[x].set(static_cast<int>(y));
                }
            }
        }
        const std::array<FormatModule, 30> modules = format_modules(size_);
        for (int m = 0; m < 8; ++m) {
            const int bits = format_bits(m);
            for (const FormatModule& f : modules) {
                if (((bits >> f.bit) & 1) == 0) continue;
                if (f.y == 8) format_row_[static_cast<std::size_t>(m)].set(f.x);
                if (f.x == 8) format_column_[static_cast<std::size_t>(m)].set(f.y);
            }
        }
    }

    int size() const { return size_; }

    // Row y with mask m and its format bits (all of which lie in row 8 and column 8).
    Line row(int m, int y) const { return line(rows_, mask_patterns().rows, format_row_, format_column_, m, y); }

    Line column(int m, int x) const {
        return line(columns_, mask_patterns().columns, format_column_, format_row_, m, x);
    }

private:
    using Patterns = std::array<std::array<Line, pattern_period>, 8>;

    // Line i of one direction: `along` holds the format bits of its line 8,
    // `across` those of line 8 the other way, which cross line i at bit 8.
    Line line(const std::vector<Line>& lines, const Patterns& patterns, const std::array<Line, 8>& along,
              const std::array<Line, 8>& across, int m, int i) const {
        const auto k = static_cast<std::size_t>(i);
        const auto mask = static_cast<std::size_t>(m);
        Line masked = lines[k] ^ (patterns[mask][k % pattern_period] & (*data_)[k]);
        if (i == 8) return masked | along[mask];
        if (across[mask].test(i)) masked.set(8);
        return masked;
    }

    int size_ = 0;
    std::vector<Line> rows_;
    std::vector<Line> columns_;
    const std::vector<Line>* data_;  // modules a mask changes, by rows and by columns alike
    std::array<Line, 8> format_row_{};
    std::array<Line, 8> format_column_{};
};

// A symbol drawn with a mask and its format bits, taken back to neither.
Unmasked unmasked_of(const QrMatrix& symbol) {
    const QrLayout& layout = qr_layout((symbol.size - 17) / 4);
    const MaskPatterns& patterns = mask_patterns();
    std::vector<Line> rows = symbol.rows;
    const auto drawn = static_cast<std::size_t>(symbol.mask);
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = rows[i] ^ (patterns.rows[drawn][i % pattern_period] & layout.free[i]);
    for (const FormatModule& f : format_modules(symbol.size)) rows[static_cast<std::size_t>(f.y)].reset(f.x);
    return Unmasked(layout, std::move(rows));
}

template <typename Bits>
std::array<long, 8> penalties_as(const Unmasked& symbol, const Bits& as) {
    const int n = symbol.size();
    const Bits block_starts = narrowed(qr_first_bits(n - 1), as);
    const Bits inner = narrowed(qr_first_bits(n) & ~qr_first_bits(1), as);
    std::array<long, 8> score{};
    std::array<long, 8> dark{};
    std::array<Bits, 8> above{};
    for (int y = 0; y < n; ++y) {
        for (std::size_t m = 0; m < 8; ++m) {
            const Bits row = narrowed(symbol.row(static_cast<int>(m), y), as);
            score[m] += line_score_at_once(row, n, inner);
            dark[m] += count(row);
            if (y > 0) score[m] += 3 * same_blocks(above[m], row, block_starts);
            above[m] = row;
        }
    }
    for (int x = 0; x < n; ++x) {
        for (std::size_t m = 0; m < 8; ++m)
            score[m] += line_score_at_once(narrowed(symbol.column(static_cast<int>(m), x), as), n, inner);
    }
    const long total = static_cast<long>(n) * n;
    for (std::size_t m = 0; m < 8; ++m) {
        // The smallest k with (45 − 5k) % ≤ dark share ≤ (55 + 5k) %.
        const long k = (std::labs(dark[m] * 20 - total * 10) + total - 1) / total - 1;
        score[m] += 10 * k;
    }
    return score;
}

std::array<long, 8> penalties(const Unmasked& symbol) {
    if (symbol.size() <= widest_in_a_word) return penalties_as(symbol, std::uint64_t{0});
    return penalties_as(symbol, Line{});
}

}  // namespace qr_mask_detail

std::array<long, 8> qr_mask_penalties(const QrMatrix& symbol) {
    return qr_mask_detail::penalties(qr_mask_detail::unmasked_of(symbol));
}

namespace qr_mask_detail {

QrMatrix best_masked(const Unmasked& unmasked) {
    const std::array<long, 8> score = penalties(unmasked);
    int best = 0;
    for (int m = 1; m < 8; ++m)
        if (score[static_cast<std::size_t>(m)] < score[static_cast<std::size_t>(best)]) best = m;
    QrMatrix chosen;
    chosen.size = unmasked.size();
    chosen.mask = best;
    chosen.rows.resize(static_cast<std::size_t>(chosen.size));
    for (int y = 0; y < chosen.size; ++y) chosen.rows[static_cast<std::size_t>(y)] = unmasked.row(best, y);
    return chosen;
}

}  // namespace qr_mask_detail

QrMatrix qr_with_best_mask(const QrMatrix& symbol) {
    return qr_mask_detail::best_masked(qr_mask_detail::unmasked_of(symbol));
}

QrMatrix qr_with_best_mask(const QrLayout& layout, std::vector<QrLine> rows) {
    return qr_mask_detail::best_masked(qr_mask_detail::Unmasked(layout, std::move(rows)));
}

}  // namespace vq
