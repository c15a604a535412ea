#include "nesting/tried_packings.h"

#include <bit>
#include <map>
#include <tuple>

namespace vq {

TriedPackings::TriedPackings(std::span<const NestPiece> pieces) : kinds_(pieces.size()) {
    // Sizes alike bit for bit: the packer makes the same choices for both.
    std::map<std::tuple<std::uint64_t, std::uint64_t, bool, bool>, std::uint32_t> first_of_kind;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const NestPiece& piece = pieces[i];
        const auto kind =
            std::tuple(std::bit_cast<std::uint64_t>(piece.width), std::bit_cast<std::uint64_t>(piece.height),
                       piece.allow_unrotated, piece.allow_rotated);
        kinds_[i] = first_of_kind.try_emplace(kind, static_cast<std::uint32_t>(i)).first->second;
    }
}

std::uint64_t TriedPackings::key_of(const std::vector<std::uint64_t>& order, PackParams params) const {
    kinds_of_order_.resize(order.size());
    std::uint64_t hash = (std::uint64_t{params.best_sheet} << 16) |
                         (std::uint64_t{static_cast<std::uint8_t>(params.fit_rule)} << 8) |
                         static_cast<std::uint8_t>(params.split_rule);
    for (std::size_t k = 0; k < order.size(); ++k) {
        kinds_of_order_[k] = kinds_[order[k]];
        hash = (hash ^ kinds_of_order_[k]) * 0x9E3779B97F4A7C15u + (hash >> 29);
    }
    return hash;
}

const TriedPackings::Outcome* TriedPackings::find(const std::vector<std::uint64_t>& order, PackParams params) const {
    const auto found = tried_.find(key_of(order, params));
    if (found == tried_.end()) return nullptr;
    for (const Entry& entry : found->second)
        if (entry.holds(kinds_of_order_, params)) return &entry.outcome;
    return nullptr;
}

TriedPackings::Outcome& TriedPackings::record(const std::vector<std::uint64_t>& order, PackParams params) {
    if (count_ == kept_at_most) {
        tried_.clear();
        count_ = 0;
    }
    std::vector<Entry>& same_key = tried_[key_of(order, params)];
    for (Entry& entry : same_key)
        if (entry.holds(kinds_of_order_, params)) return entry.outcome;
    ++count_;
    return same_key.emplace_back(Entry{kinds_of_order_, params, {}}).outcome;
}

}  // namespace vq
