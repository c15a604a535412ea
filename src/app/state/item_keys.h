#pragma once
// Keys that stay with the items of a list drawn row by row, for the widget
// identifiers of each row. A row keyed by its place would hand a field being
// typed in, or an open header, to another item once an assistant's call
// removes or adds one of the items before it.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace vq {

template <class Item>
class ItemKeys {
public:
    // One key per item, in order. An item the list held the frame before
    // keeps its key. When the count changes, the items are matched to those
    // of the frame before by the longest run of equal ones in order; between
    // two matched items, the others take the old keys in turn (they changed
    // in place) and the new ones take fresh keys. With the count unchanged,
    // every item keeps the key of its place, since nothing came or went.
    const std::vector<std::uint32_t>& follow(std::span<const Item> items) {
        if (items.size() != seen_.size()) keys_ = matched_keys(items);
        seen_.assign(items.begin(), items.end());
        return keys_;
    }

private:
    std::vector<std::uint32_t> matched_keys(std::span<const Item> items) {
        const std::size_t n = seen_.size(), m = items.size();
        // common[i * (m + 1) + j]: the longest run of equal items common to
        // seen_[i..] and items[j..].
        std::vector<std::uint32_t> common((n + 1) * (m + 1), 0);
        const auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return common[i * (m + 1) + j]; };
        for (std::size_t i = n; i-- > 0;) {
            for (std::size_t j = m; j-- > 0;) {
                at(i, j) = seen_[i] == items[j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
            }
        }
        std::vector<std::uint32_t> keys;
        keys.reserve(m);
        std::vector<std::uint32_t> left;  // old keys of unmatched items since the last match
        std::size_t i = 0, j = 0, reused = 0;
        const auto take = [&] { keys.push_back(reused < left.size() ? left[reused++] : next_++); };
        while (j < m) {
            if (i < n && seen_[i] == items[j] && at(i, j) == at(i + 1, j + 1) + 1) {
                left.clear();
                reused = 0;
                keys.push_back(keys_[i]);
                ++i;
                ++j;
            } else if (i < n && at(i + 1, j) >= at(i, j + 1)) {
                left.push_back(keys_[i]);
                ++i;
            } else {
                take();
                ++j;
            }
        }
        return keys;
    }

    std::vector<Item> seen_;
    std::vector<std::uint32_t> keys_;
    std::uint32_t next_ = 0;
};

}  // namespace vq
