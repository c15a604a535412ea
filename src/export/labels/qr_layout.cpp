#include "export/labels/qr_layout.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace vq {

namespace qr_layout_detail {

// The centres of the alignment patterns along either axis.
std::vector<int> alignment_centres(int version, int size) {
    if (version == 1) return {};
    const int count = version / 7 + 2;
    const int step = version == 32 ? 26 : (version * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
    std::vector<int> centres(static_cast<std::size_t>(count));
    centres[0] = 6;
    for (int i = count - 1, at = size - 7; i >= 1; --i, at -= step) centres[static_cast<std::size_t>(i)] = at;
    return centres;
}

QrLayout make_layout(int version) {
    QrLayout layout;
    layout.version = version;
    layout.size = 17 + 4 * version;
    const int size = layout.size;
    const auto rows = static_cast<std::size_t>(size);
    layout.function.resize(rows);
    layout.drawn.resize(rows);
    const auto place = [&](int x, int y, bool dark) {
        // A later pattern takes the module over, as where an alignment
        // pattern crosses a timing line.
        layout.function[static_cast<std::size_t>(y)].set(x);
        if (dark) layout.drawn[static_cast<std::size_t>(y)].set(x);
        else layout.drawn[static_cast<std::size_t>(y)].reset(x);
    };
    // A square pattern centred on (cx, cy): dark where `dark_ring` says so for
    // the ring at that distance from the centre, inside the symbol.
    const auto pattern = [&](int cx, int cy, int reach, auto dark_ring) {
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                const int x = cx + dx;
                const int y = cy + dy;
                if (x < 0 || x >= size || y < 0 || y >= size) continue;
                place(x, y, dark_ring(std::max(std::abs(dx), std::abs(dy))));
            }
        }
    };
    for (int i = 0; i < size; ++i) {
        place(6, i, i % 2 == 0);
        place(i, 6, i % 2 == 0);
    }
    const auto finder_ring = [](int ring) { return ring != 2 && ring != 4; };
    pattern(3, 3, 4, finder_ring);
    pattern(size - 4, 3, 4, finder_ring);
    pattern(3, size - 4, 4, finder_ring);
    const std::vector<int> centres = alignment_centres(version, size);
    const std::size_t last = centres.empty() ? 0 : centres.size() - 1;
    for (std::size_t i = 0; i < centres.size(); ++i) {
        for (std::size_t j = 0; j < centres.size(); ++j) {
            if ((i == 0 && j == 0) || (i == 0 && j == last) || (i == last && j == 0)) continue;
            pattern(centres[i], centres[j], 2, [](int ring) { return ring != 1; });
        }
    }
    // The format areas, light until a mask's format bits are drawn, and the
    // module beside the lower one that is always dark.
    for (int i = 0; i <= 8; ++i) {
        if (i != 6) {
            place(8, i, false);
            place(i, 8, false);
        }
    }
    for (int i = 0; i < 8; ++i) {
        place(size - 1 - i, 8, false);
        place(8, size - 1 - i, i == 7);
    }
    if (version >= 7) {
        int rem = version;
        for (int i = 0; i < 12; ++i) rem = (rem << 1) ^ ((rem >> 11) * 0x1F25);
        const long bits = static_cast<long>(version) << 12 | rem;
        for (int i = 0; i < 18; ++i) {
            const bool dark = ((bits >> i) & 1) != 0;
            const int a = size - 11 + i % 3;
            const int b = i / 3;
            place(a, b, dark);
            place(b, a, dark);
        }
    }
    const QrLine all = qr_first_bits(size);
    layout.free.resize(rows);
    for (std::size_t y = 0; y < rows; ++y) layout.free[y] = ~layout.function[y] & all;

    // Two columns at a time from the right, upwards then downwards in turn,
    // stepping over the vertical timing line.
    for (int right = size - 1; right >= 1; right -= 2) {
        if (right == 6) right = 5;
        const bool upward = ((right + 1) & 2) == 0;
        for (int step = 0; step < size; ++step) {
            const int y = upward ? size - 1 - step : step;
            for (int x = right; x >= right - 1; --x) {
                if (!layout.function[static_cast<std::size_t>(y)].test(x))
                    layout.data.push_back(static_cast<std::uint16_t>(y * 256 + x));
            }
        }
    }
    return layout;
}

}  // namespace qr_layout_detail

QrLine qr_first_bits(int n) {
    QrLine line;
    for (int i = 0; i < n; ++i) line.set(i);
    return line;
}

const QrLayout& qr_layout(int version) {
    static std::array<QrLayout, 41> layouts;
    static std::array<std::once_flag, 41> made;
    const auto v = static_cast<std::size_t>(version);
    std::call_once(made[v], [&] { layouts[v] = qr_layout_detail::make_layout(version); });
    return layouts[v];
}

}  // namespace vq
