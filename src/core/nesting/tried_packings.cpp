/*
 * Numbers each piece by its kind, turns an order and its rules into a hash and a list of kinds,
 * and keeps outcomes under that hash. The hash only picks a bucket: an entry is found when its
 * rules and its whole list of kinds match, so two orders with one hash stay apart. A probe is made
 * once, passed to the finds, and then given up to the recording, which may move its kinds out.
 */
#include "nesting/tried_packings.h"

#include <bit>
#include <map>
#include <tuple>
#include <utility>

namespace vq {

TriedPackings::TriedPackings(std::span<const NestPiece> pieces) : kinds_(pieces.size()) {
    // Sizes alike bit for bit: the packer makes the same choices for both.
    std::map<std::tuple<std::uint64_t, std::uint64_t, bool, bool>, std::uint32_t> first_of_kind;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const NestPiece& piece = pieces[i];
        const auto kind =
            std::tuple(std::bit_cast<std::uint64_t>(piece.width), std::bit_cast<std::uint64_t>(piece.height),
                       piece.allow_unrotated, piece.allow_rotated);
        // An index already there stays: pieces of sizes A, B, A, with the same turns, get kinds 0,
        // 1, 0.
        kinds_[i] = first_of_kind.try_emplace(kind, static_cast<std::uint32_t>(i)).first->second;
    }
}

TriedPackings::Probe TriedPackings::probe(const std::vector<std::uint64_t>& order, PackParams params,
                                          std::vector<std::uint32_t> room) const {
    Probe probe{0, std::move(room), params};
    probe.kinds.resize(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) probe.kinds[k] = kinds_[order[k]];
    // Four chains side by side, joined at the end: one chain waits on each
    // multiply in turn, and a step's key is taken for every step.
    std::uint64_t chains[4] = {(std::uint64_t{params.best_sheet} << 16) |
                                   (std::uint64_t{static_cast<std::uint8_t>(params.fit_rule)} << 8) |
                                   static_cast<std::uint8_t>(params.split_rule),
                               1, 2, 3};
    const auto mix = [](std::uint64_t hash, std::uint64_t value) {
        return (hash ^ value) * 0x9E3779B97F4A7C15u + (hash >> 29);
    };
    std::size_t k = 0;
    // With six kinds, chains 0 to 3 take the first four and chain 0 then takes the last two.
    for (; k + 4 <= probe.kinds.size(); k += 4) {
        for (std::size_t c = 0; c < 4; ++c) chains[c] = mix(chains[c], probe.kinds[k + c]);
    }
    for (; k < probe.kinds.size(); ++k) chains[0] = mix(chains[0], probe.kinds[k]);
    probe.key = mix(mix(mix(chains[0], chains[1]), chains[2]), chains[3]);
    return probe;
}

const TriedPackings::Outcome* TriedPackings::find(const Probe& probe) const {
    const auto found = tried_.find(probe.key);
    if (found == tried_.end()) return nullptr;
    for (const Entry& entry : found->second)
        if (entry.holds(probe.kinds, probe.params)) return &entry.outcome;
    return nullptr;
}

const TriedPackings::Outcome* TriedPackings::find(const std::vector<std::uint64_t>& order, PackParams params) const {
    return find(probe(order, params));
}

TriedPackings::Outcome& TriedPackings::record(Probe&& probe) {
    // This comes before the search below, so at 2048 entries even an order already held gets a
    // blank outcome, and outcomes handed out before are gone.
    if (count_ == kept_at_most) {
        tried_.clear();
        count_ = 0;
    }
    std::vector<Entry>& same_key = tried_[probe.key];
    for (Entry& entry : same_key)
        if (entry.holds(probe.kinds, probe.params)) return entry.outcome;
    ++count_;
    // Growing this list can move its entries, which ends earlier references.
    return same_key.emplace_back(Entry{std::move(probe.kinds), probe.params, {}}).outcome;
}

TriedPackings::Outcome& TriedPackings::record(const std::vector<std::uint64_t>& order, PackParams params) {
    return record(probe(order, params));
}

}  // namespace vq
