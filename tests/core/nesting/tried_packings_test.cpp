#include "nesting/tried_packings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace vq {
namespace tried_packings_test {

// Pieces 0 and 2 alike; 1 and 3 of the same sizes as 0, but 1 turned the
// other way and 3 unable to turn; 4 a little wider than 0.
const std::vector<NestPiece> pieces = {
    {600, 400, 10, true, true},  {400, 600, 11, true, true},   {600, 400, 12, true, true},
    {600, 400, 13, true, false}, {600.5, 400, 14, true, true}, {300, 300, 15, true, true},
};
const std::vector<std::uint64_t> tried_order = {0, 1, 2, 3, 4, 5};
constexpr PackParams tried_rules{true, FitRule::ShortSide, SplitRule::EvenAreas};

TEST(TriedPackings, AnOrderOfTheSameKindsInTheSamePlacesFindsTheOutcomeTriedBefore) {
    TriedPackings tried(pieces);
    tried.record(tried_order, tried_rules) = {false, 0, LayoutScore{0, 3, 100, -50, 7}};

    struct Case {
        const char* what;
        std::vector<std::uint64_t> order;
        PackParams rules;
        bool found;
    };
    const Case cases[] = {
        {"the same order", tried_order, tried_rules, true},
        {"two alike pieces swapped", {2, 1, 0, 3, 4, 5}, tried_rules, true},
        {"the same order with other rules", tried_order, {false, FitRule::ShortSide, SplitRule::EvenAreas}, false},
        {"a piece swapped with its turned twin", {1, 0, 2, 3, 4, 5}, tried_rules, false},
        {"a piece swapped with one that cannot turn", {3, 1, 2, 0, 4, 5}, tried_rules, false},
        {"a piece swapped with a wider one", {4, 1, 2, 3, 0, 5}, tried_rules, false},
        {"one piece fewer", {0, 1, 2, 3, 4}, tried_rules, false},
    };
    for (const Case& c : cases) {
        const TriedPackings::Outcome* outcome = tried.find(c.order, c.rules);
        EXPECT_EQ(outcome != nullptr, c.found) << c.what;
        if (outcome != nullptr) {
            EXPECT_EQ(outcome->score.cut_count, 7u) << c.what;
        }
    }

    // Recording an order of the same kinds fills in the outcome kept.
    tried.record({2, 1, 0, 3, 4, 5}, tried_rules).score.cut_count = 9;
    EXPECT_EQ(tried.find(tried_order, tried_rules)->score.cut_count, 9u);
}

// A step is worked out once and then looked up and recorded: its probe
// finds what its order finds, and recording it keeps what the order would.
// Orders of every length up to nine, so that each way a key's chains end
// is taken.
TEST(TriedPackings, AProbeFindsAndRecordsAsItsOrderDoes) {
    std::vector<NestPiece> parts;
    for (std::uint64_t i = 0; i < 9; ++i)
        parts.push_back({100.0 + 10.0 * static_cast<double>(i % 4), 50, i, true, true});
    TriedPackings tried(parts);
    std::vector<std::uint64_t> order;
    for (std::uint64_t n = 1; n <= parts.size(); ++n) {
        order.push_back(n - 1);
        const std::vector<std::uint64_t> alike = [&] {
            std::vector<std::uint64_t> o = order;
            if (n > 4) std::swap(o[0], o[4]);  // pieces 0 and 4 are of one kind
            return o;
        }();
        EXPECT_EQ(tried.find(tried.probe(order, tried_rules)), nullptr) << n;
        TriedPackings::Outcome& kept = tried.record(tried.probe(order, tried_rules, std::vector<std::uint32_t>(20, 7)));
        kept.score.cut_count = n;
        const TriedPackings::Outcome* by_order = tried.find(alike, tried_rules);
        ASSERT_NE(by_order, nullptr) << n;
        EXPECT_EQ(by_order->score.cut_count, n);
        EXPECT_EQ(tried.find(tried.probe(alike, tried_rules)), by_order) << n;
        EXPECT_EQ(&tried.record(tried.probe(alike, tried_rules)), by_order) << n;
        EXPECT_EQ(tried.find(tried.probe(order, {false, FitRule::Area, SplitRule::Vertical})), nullptr) << n;
    }
}

// What the keeping rests on: the packer places pieces of one kind alike
// whichever of them comes first, so the two layouts score the same.
TEST(TriedPackings, PiecesOfOneKindSwappedPackToTheSameScore) {
    std::vector<NestPiece> parts;
    for (std::uint64_t i = 0; i < 40; ++i)
        parts.push_back({300.0 + 70.0 * static_cast<double>(i % 7), 200.0 + 45.0 * static_cast<double>(i % 5), i, true,
                         i % 4 != 0});
    std::vector<std::uint64_t> order;
    for (std::uint64_t i = 0; i < parts.size(); ++i) order.push_back(i);
    std::vector<std::uint64_t> swapped = order;
    std::swap(swapped[3], swapped[38]);  // pieces 3 and 38 are of one kind
    ASSERT_EQ(parts[3].width, parts[38].width);
    ASSERT_EQ(parts[3].height, parts[38].height);
    for (const PackParams rules : {PackParams{false, FitRule::Area, SplitRule::Horizontal},
                                   PackParams{true, FitRule::LongSide, SplitRule::UnevenAreas}}) {
        const PackedLayout first = pack_pieces(parts, order, 1200, 900, 4, rules);
        const PackedLayout second = pack_pieces(parts, swapped, 1200, 900, 4, rules);
        EXPECT_EQ(score_layout(first, 4), score_layout(second, 4));
    }
}

}  // namespace tried_packings_test
}  // namespace vq
