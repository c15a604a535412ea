#pragma once
// What the local-search packings of one search gave, by order and rules,
// kept through its levels: a move often gives an order and rules packed
// before (the same swap, the same rules drawn again), and a packing of the
// same pieces on the same sheet gives the same layout every time, so one
// that the current layout would not take is not packed again.
//
// The packer reads of a piece only its sizes and turns, so an order is kept
// as the kinds of its pieces: an order that differs from one tried before
// only by pieces of one kind swapped (cut lists repeat parts) finds that
// one's outcome, as its packing would place the same sizes in the same
// places and score the same.

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "nesting/packer.h"

namespace vq {

class TriedPackings {
public:
    explicit TriedPackings(std::span<const NestPiece> pieces);

    struct Outcome {
        bool over_limit = false;  // given up past `limit` sheets
        std::size_t limit = 0;
        LayoutScore score;  // of the layout, when not given up
    };

    // An order and rules as the keeping looks them up: worked out once for
    // a step, which is looked up more than once and then recorded.
    struct Probe {
        std::uint64_t key = 0;
        std::vector<std::uint32_t> kinds;  // of the order's pieces
        PackParams params;
    };
    // `room` is a list to fill, so that its storage serves again.
    Probe probe(const std::vector<std::uint64_t>& order, PackParams params, std::vector<std::uint32_t> room = {}) const;

    const Outcome* find(const Probe& probe) const;
    const Outcome* find(const std::vector<std::uint64_t>& order, PackParams params) const;
    // The outcome kept for the order and rules, to be filled in; valid until
    // the next call. Past a few thousand orders all are forgotten and the
    // keeping starts again, so that a long search of many pieces does not
    // hold every order it tried. A new order keeps the probe's kinds.
    Outcome& record(Probe&& probe);
    Outcome& record(const std::vector<std::uint64_t>& order, PackParams params);

private:
    static constexpr std::size_t kept_at_most = 2048;

    struct Entry {
        std::vector<std::uint32_t> kinds;  // of the order's pieces
        PackParams params;
        Outcome outcome;

        bool holds(const std::vector<std::uint32_t>& other, PackParams other_params) const {
            return params == other_params && kinds == other;
        }
    };
    std::vector<std::uint32_t> kinds_;  // of each piece: the first piece of the same sizes and turns
    std::unordered_map<std::uint64_t, std::vector<Entry>> tried_;
    std::size_t count_ = 0;
};

}  // namespace vq
