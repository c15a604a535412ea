/*
 * Checks how openings on one wall are paired when they overlap, how those pairs become findings in
 * French, and how text marks are filled. Most tests lay out a room by hand, give it openings
 * through one helper and compare the result with worked numbers. The pairs are tested first,
 * straight from a room; the findings are then tested from a whole project, where wording, rounding
 * and wall names come in. Crowded walls and unusable sizes have tests of their own.
 */
#include "bilan/checks_openings.h"

#include <gtest/gtest.h>

#include <limits>

#include <vector>

#include "checks_fixtures.h"
#include "finishing/overlap.h"

namespace vq::checks_openings_test {

using namespace checks_fixtures;

// The sill comes before the height here, the reverse of the initializer below; swapping the two
// still compiles and moves the opening up or down the wall.
Opening opening(OpeningKind kind, std::uint16_t wall, double offset, double width, double sill, double height) {
    return Opening{.kind = kind, .wall = wall, .offset = offset, .width = width, .height = height, .sill = sill, .color = {}};
}

TEST(ChecksOpenings, PairsOfOneWall) {
    struct Case {
        const char* name;
        std::vector<Opening> openings;
        // Positions in `openings`, the lower one first, then the shared width in mm.
        std::vector<OpeningOverlap> pairs;
    };
    const Case cases[] = {
        {"different walls meeting at a corner",
         {opening(OpeningKind::Window, 0, 3500, 500, 900, 1000), opening(OpeningKind::Window, 1, 0, 500, 900, 1000)},
         {}},
        {"touching", {opening(OpeningKind::Window, 0, 0, 1000, 900, 1000), opening(OpeningKind::Window, 0, 1000, 500, 900, 1000)}, {}},
        {"1 mm", {opening(OpeningKind::Window, 0, 0, 1000, 900, 1000), opening(OpeningKind::Window, 0, 999, 500, 900, 1000)}, {}},
        {"1.5 mm",
         {opening(OpeningKind::Window, 0, 0, 1000, 900, 1000), opening(OpeningKind::Window, 0, 998.5, 500, 900, 1000)},
         {{0, 1, 1.5}}},
        {"window above the door's head",
         {opening(OpeningKind::Door, 2, 0, 900, 0, 2040), opening(OpeningKind::Window, 2, 0, 900, 2040, 300)},
         {}},
        // 50 wide counts as 100: from 950 it meets the door up to 1000 by 50.
        {"narrow opening counted 100 wide",
         {opening(OpeningKind::Door, 0, 200, 800, 0, 2040), opening(OpeningKind::Passage, 0, 950, 50, 0, 2040)},
         {{0, 1, 50}}},
        // Wider than the 4000 wall: 4000 from the wall's start, over the whole door.
        {"opening wider than its wall",
         {opening(OpeningKind::Door, 0, 3000, 800, 0, 2040), opening(OpeningKind::Window, 0, 100, 5000, 900, 1000)},
         {{0, 1, 800}}},
        {"three over each other",
         {opening(OpeningKind::Window, 3, 0, 1000, 900, 1000), opening(OpeningKind::Window, 3, 100, 1000, 900, 1000),
          opening(OpeningKind::Window, 3, 200, 1000, 900, 1000)},
         {{0, 1, 900}, {0, 2, 800}, {1, 2, 900}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Walls 0 and 2 are 4000 long here, so in the corner case the first window ends at 3500 +
        // 500 = 4000, just where wall 1 begins.
        Room room = rectangle_room(4000, 3000);
        room.openings = c.openings;
        // Compares whole lists, so the order counts too: by first opening, then by second, as the
        // case of three shows.
        EXPECT_EQ(overlapping_openings(room), c.pairs);
    }
}

// Windows stacked by the hundred on one wall: each is paired with a few of
// those after it at most, not with every one.
TEST(ChecksOpenings, StackedOpeningsAreEachPairedAFewTimes) {
    Room room = rectangle_room(4000, 3000);
    // All hundred span 500 to 1500, so without a limit there would be 100 · 99 / 2 = 4950 pairs.
    room.openings.assign(100, opening(OpeningKind::Window, 0, 500, 1000, 900, 1000));
    const std::vector<OpeningOverlap> pairs = overlapping_openings(room);
    EXPECT_LE(pairs.size(), room.openings.size() * most_meetings_told);
    std::vector<std::size_t> per_first(room.openings.size());
    for (const OpeningOverlap& pair : pairs) ++per_first[pair.first];
    // The first window has 99 others after it and so reaches the limit exactly.
    EXPECT_EQ(per_first.front(), most_meetings_told);
    // The window at index 98 has only the last one after it, hence a single pair: a pair is
    // counted under its earlier opening.
    EXPECT_EQ(per_first[room.openings.size() - 2], 1u);
}

TEST(ChecksOpenings, FindingsNumberFromOneAndNameTheWall) {
    Project p;
    // The project has no room yet.
    EXPECT_TRUE(check_overlapping_openings(p).empty());
    Room room = rectangle_room(4000, 3000);
    // The fifth point splits the west side in two, so the room has five walls. The message then
    // names wall 2 by its number, "Mur 3", where the plain rectangle in the next test gives "Mur
    // nord (fond)".
    room.outline = {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}, {0, 1500}};
    // The door spans 0 to 900 and the passage 600 to 1500: 300 shared.
    room.openings = {opening(OpeningKind::Door, 2, 0, 900, 0, 2040), opening(OpeningKind::Passage, 2, 600, 900, 0, 2040)};
    p.room = room;
    const std::vector<BilanFinding> found = check_overlapping_openings(p);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].message,
              "Ouvertures n° 1 (Porte) et n° 2 (Passage) : elles se chevauchent sur 300 mm, Mur 3. Décaler l'une des "
              "deux ou en supprimer une.");
    EXPECT_EQ(found[0].rule, "ouvertures_chevauchantes");
    // The ids count from zero, while the message counts from one.
    EXPECT_EQ(found[0].ids, (std::vector<std::uint32_t>{0, 1}));
    EXPECT_FALSE(found[0].object_id);
    EXPECT_EQ(found[0].level, BilanLevel::Warning);
}

// 1.5 mm of overlap is shown rounded to 2 mm (halves away from zero); a room
// without openings and unusable sizes give nothing and never fail.
TEST(ChecksOpenings, RoundedOverlapAndUnusableSizes) {
    Project p;
    p.room = rectangle_room(4000, 3000);
    EXPECT_TRUE(check_overlapping_openings(p).empty());
    p.room->openings = {opening(OpeningKind::Window, 0, 0, 1000, 900, 1000),
                        opening(OpeningKind::Window, 0, 998.5, 500, 900, 1000)};
    const std::vector<BilanFinding> found = check_overlapping_openings(p);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].message,
              "Ouvertures n° 1 (Fenêtre) et n° 2 (Fenêtre) : elles se chevauchent sur 2 mm, Mur nord (fond). Décaler "
              "l'une des deux ou en supprimer une.");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const double bad : {nan, inf, -inf, 0.0, -500.0}) {
        Room room = rectangle_room(bad, bad, bad);
        room.openings = {opening(OpeningKind::Door, 0, bad, bad, bad, bad), opening(OpeningKind::Window, 0, 0, 900, 900, 1000),
                         opening(OpeningKind::Window, 60000, 0, 900, 900, 1000)};
        p.room = room;
        // Any number of findings passes, even none; what matters is that the call returns for each
        // bad size and for a wall index as high as 60000.
        for (const BilanFinding& f : check_overlapping_openings(p)) EXPECT_EQ(f.rule, "ouvertures_chevauchantes");
    }
}

TEST(ChecksOpenings, FillFirstPlaceholder) {
    EXPECT_EQ(fill_first_placeholder("{} : {}°", "Angle"), "Angle : {}°");
    // Each call fills one mark, so values must be given in the order of the marks.
    EXPECT_EQ(fill_first_placeholder(fill_first_placeholder("{} : {}°", "Angle"), "45"), "Angle : 45°");
    EXPECT_EQ(fill_first_placeholder("sans marque", "x"), "sans marque");
}

}  // namespace vq::checks_openings_test
