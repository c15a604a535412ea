#include "bilan/checks_room_fit.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "bilan/design_report.h"
#include "checks_fixtures.h"

namespace vq::checks_room_fit_test {

using namespace checks_fixtures;

Obstacle obstacle(ObstacleKind kind, std::uint16_t wall, double offset, double width, double depth, double height,
                  double elevation) {
    return Obstacle{.kind = kind, .wall = wall, .offset = offset, .width = width, .depth = depth, .height = height,
                    .elevation = elevation};
}

// Room 4000 × 3000 × 2500: walls north (z = 0), east (x = 4000), south
// (z = 3000, running towards −x) and west (x = 0, running towards −z).
// - "Bas 1" from x = −100 leaves the room (from 0 once corrected);
// - "Bas 2" from x = 900 covers the pillar of the north wall, x 1000 to 1300
//   and 300 deep (from 1300 it only touches it);
// - "Colonne", turned 270° against the east wall, z 600 to 1200, masks the
//   window there (z 500 to 1500, sill 900); from z = 1500 it clears it;
// - "Îlot" 1200 × 600 at (2000, 2000) stands in the 600 mm before the south
//   door, x 2100 to 3000 (from z = 1700 it ends 100 short);
// - "Bas 5" stands 3 mm from the socket of the west wall's 5 mm zone (15 once corrected);
// - "Haut" hung at 1800, 720 tall: 2520 under the 2500 ceiling (1780 corrected);
// - "Colonne 2" 2100 tall stands wholly under the 2000 lowered ceiling of the
//   south-east corner: the same free height everywhere, so only the advice
//   (2000 tall once corrected).
Project fit_kitchen(bool corrected) {
    Project p;
    Room room = rectangle_room(4000, 3000);
    room.obstacles = {obstacle(ObstacleKind::Pillar, 0, 1000, 300, 300, 2500, 0),
                      obstacle(ObstacleKind::Socket, 3, 500, 80, 0, 80, 300)};
    room.openings = {Opening{.kind = OpeningKind::Window, .wall = 1, .offset = 500, .width = 1000, .height = 1200,
                             .sill = 900, .color = {}},
                     Opening{.kind = OpeningKind::Door, .wall = 2, .offset = 1000, .width = 900, .height = 2040,
                             .sill = 0, .color = {}}};
    room.ceiling_zones = {CeilingZone{.x0 = 3000, .z0 = 2200, .x1 = 4000, .z1 = 3000, .height = 2000}};
    p.room = room;
    p.cabinets = {
        cabinet(1, "Bas 1", {corrected ? 0.0 : -100.0, 0, 0}),
        cabinet(2, "Bas 2", {corrected ? 1300.0 : 900.0, 0, 0}),
        cabinet(3, "Colonne", {4000, 0, corrected ? 1500.0 : 600.0}, 600, 560, 2100, 270),
        cabinet(4, "Îlot", {2000, 0, corrected ? 1700.0 : 2000.0}, 1200, 600, 900),
        cabinet(5, "Bas 5", {corrected ? 20.0 : 8.0, 0, 2000}),
        cabinet(6, "Haut", {2000, corrected ? 1780.0 : 1800.0, 0}, 600, 350, 720),
        cabinet(7, "Colonne 2", {3400, 0, 2440}, 600, 560, corrected ? 2000 : 2100),
    };
    return p;
}

TEST(ChecksRoomFit, KitchenNotesAndCorrected) {
    const std::vector<RoomFitNote> notes = check_room_fit(fit_kitchen(false));
    const std::vector<RoomFitNote> expected = {
        {"« Bas 1 » déborde de la pièce.", 1, std::nullopt, NoteLevel::Warning},
        {"« Bas 2 » empiète sur : Poteau (Nord).", 2, std::nullopt, NoteLevel::Warning},
        {"« Colonne » masque la fenêtre du mur est.", 3, std::nullopt, NoteLevel::Warning},
        {"« Îlot » bloque la porte du mur sud : déplacez-le, le passage devant la porte doit rester libre sur 600 mm.",
         4, std::nullopt, NoteLevel::Error},
        {"« Haut » dépasse la hauteur sous plafond (2500 mm).", 6, std::nullopt, NoteLevel::Warning},
        {"« Colonne 2 » touche le rampant ou le faux plafond : 2\u00a0100 mm de haut à cet endroit pour 2\u00a0000 mm "
         "libres (100 mm de trop). Abaissez le meuble ou déplacez-le vers la partie haute de la pièce.",
         7, std::nullopt, NoteLevel::Warning},
        {"Prise électrique derrière « Bas 5 » : prévoir le passage dans le fond.", 5, std::nullopt, NoteLevel::Info},
    };
    ASSERT_EQ(notes.size(), expected.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].message, expected[i].message);
        EXPECT_EQ(notes[i].object_id, expected[i].object_id);
        EXPECT_EQ(notes[i].level, expected[i].level);
        EXPECT_FALSE(notes[i].fix);
    }
    for (const RoomFitNote& n : check_room_fit(fit_kitchen(true))) ADD_FAILURE() << n.message;
    EXPECT_TRUE(check_room_fit(Project{}).empty());
}

TEST(ChecksRoomFit, ReportCodesTheNotes) {
    const std::vector<BilanFinding> found = room_fit_findings(fit_kitchen(false));
    ASSERT_EQ(found.size(), 7u);
    EXPECT_EQ(found[3].rule, "implantation");
    EXPECT_EQ(found[3].level, BilanLevel::Error);
    EXPECT_EQ(found[6].level, BilanLevel::Info);
    EXPECT_EQ(found[6].object_id, std::optional<std::uint32_t>(5));
}

// The left side against the west wall whose roof slope rises at 45° from a
// knee: free 1200 + d at a distance d from it. 2000 tall: 800 too much at the
// back-left corner. Room left at the carcass corners less 10: 1190, 1790,
// 1790, 1190: the slope runs across (dx = 600), low side left: 1790 / 1190.
// With a 250 knee the low side would be 240: the advice instead.
TEST(ChecksRoomFit, RoofSlopeProposesASlopedTop) {
    for (const double knee : {1200.0, 250.0}) {
        Project p;
        Room room = rectangle_room(4000, 3000);
        room.roof_slopes = {RoofSlope{.wall = 3, .knee = knee, .angle_deg = 45, .ridge = std::nullopt}};
        p.room = room;
        p.cabinets = {cabinet(1, "Armoire", {0, 0, 1000}, 600, 560, 2000)};
        const std::vector<RoomFitNote> notes = check_room_fit(p);
        ASSERT_EQ(notes.size(), 1u);
        if (knee == 1200) {
            EXPECT_EQ(notes[0].message,
                      "« Armoire » touche le rampant ou le faux plafond : 2\u00a0000 mm de haut à cet endroit pour "
                      "1\u00a0200 mm libres (800 mm de trop). Sous-pente proposée : 1\u00a0790 mm côté haut, 1\u00a0190 "
                      "mm côté bas.");
            EXPECT_EQ(notes[0].fix, (BilanFix{.kind = FixAction::SlopedTop, .byte = 0, .value1 = 1190, .value2 = 1790}));
        } else {
            EXPECT_TRUE(notes[0].message.ends_with("Abaissez le meuble ou déplacez-le vers la partie haute de la pièce."));
            EXPECT_FALSE(notes[0].fix);
        }
    }
}

// A 4000 chord bowing 100 into the room (or 30 away from it); a cabinet
// 600 wide centred on it (x 1700 to 2300).
TEST(ChecksRoomFit, CurvedWalls) {
    struct Case {
        double bulge;
        double back;  // z of the cabinet's back
        const char* message;
    };
    const Case cases[] = {
        {-100, 0,
         "« Bas » heurte le mur courbe Nord : reculez-le de 100 mm vers la pièce (dos à 100 mm de la corde) ou "
         "choisissez un meuble plus étroit."},
        {-100, 99.6, nullptr},
        {30, 0,
         "« Bas » est posé dos à la corde du mur courbe Nord : jusqu'à 30 mm d'écart avec le mur. Prévoyez un fileur ou "
         "une joue de finition de 30 mm, ou des meubles plus étroits qui suivent l'arc."},
        {10, 0, nullptr},
        {30, 61, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bulge);
        SCOPED_TRACE(c.back);
        Project p;
        Room room = rectangle_room(4000, 3000);
        WallSpec curved;
        curved.bulge = c.bulge;
        room.wall_specs = {curved};
        p.room = room;
        p.cabinets = {cabinet(1, "Bas", {1700, 0, c.back})};
        std::vector<std::string> messages;
        for (const RoomFitNote& n : check_room_fit(p)) messages.push_back(n.message);
        if (c.message) {
            EXPECT_EQ(messages, std::vector<std::string>{c.message});
        } else {
            EXPECT_TRUE(messages.empty());
        }
    }
}

TEST(ChecksRoomFit, OpeningEdges) {
    struct Case {
        const char* name;
        std::vector<Opening> openings;
        double y;
        double height;
        std::size_t notes;
    };
    const Opening window{.kind = OpeningKind::Window, .wall = 0, .offset = 0, .width = 1000, .height = 1000,
                         .sill = 870.5, .color = {}};
    Opening second_window = window;
    second_window.offset = 1000;
    const Opening door{.kind = OpeningKind::Door, .wall = 0, .offset = 0, .width = 600, .height = 2040, .sill = 0,
                       .color = {}};
    Opening second_door = door;
    second_door.offset = 600;
    const Case cases[] = {
        {"top 0.5 above the sill", {window}, 0, 871, 0},
        {"top 0.6 above the sill", {window}, 0, 871.1, 1},
        {"two windows of one wall: one note", {window, second_window}, 0, 1000, 1},
        {"hung above the door's head", {door}, 2040, 400, 0},
        {"two doors: two notes", {door, second_door}, 0, 870, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p;
        Room room = rectangle_room(4000, 3000);
        room.openings = c.openings;
        p.room = room;
        p.cabinets = {cabinet(1, "Meuble", {500, c.y, 0}, 1000, 560, c.height)};
        EXPECT_EQ(check_room_fit(p).size(), c.notes);
    }
}

// A wall number at or past the wall count is that number modulo the count,
// as the room draws it: a window kept on wall 4 of a rectangular room is on
// its north wall, beside the one kept on wall 0, and a door kept on wall 4 is
// named after the north wall too.
TEST(ChecksRoomFit, OpeningWallsPastTheLastWallWrapAround) {
    const LanguageOverride french(Language::French);
    Project p;
    Room room = rectangle_room(4000, 3000);
    room.openings = {Opening{.kind = OpeningKind::Window, .wall = 4, .offset = 0, .width = 1000, .height = 1000,
                             .sill = 800, .color = {}},
                     Opening{.kind = OpeningKind::Window, .wall = 0, .offset = 1000, .width = 1000, .height = 1000,
                             .sill = 800, .color = {}},
                     Opening{.kind = OpeningKind::Door, .wall = 4, .offset = 2400, .width = 900, .height = 2040,
                             .sill = 0, .color = {}}};
    p.room = room;
    p.cabinets = {cabinet(1, "Meuble", {500, 0, 0}, 2500, 560, 1000)};
    const std::vector<RoomFitNote> notes = check_room_fit(p);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].message, "« Meuble » masque la fenêtre du mur nord.");
    EXPECT_EQ(notes[1].message,
              "« Meuble » bloque la porte du mur nord : déplacez-le, le passage devant la porte doit rester libre sur "
              "600 mm.");
}

}  // namespace vq::checks_room_fit_test

namespace vq::checks_room_fit_test {

// A ceiling at 2500.7: a top 0.5 above it passes; 0.6 above gives the note
// with the height written without its fraction.
TEST(ChecksRoomFit, CeilingHeight) {
    for (const double over : {0.5, 0.6}) {
        Project p;
        p.room = rectangle_room(4000, 3000, 2500.7);
        p.cabinets = {cabinet(1, "Colonne", {0, 0, 0}, 600, 560, 2500.7 + over)};
        const std::vector<RoomFitNote> notes = check_room_fit(p);
        if (over == 0.5) {
            EXPECT_TRUE(notes.empty());
        } else {
            ASSERT_EQ(notes.size(), 1u);
            EXPECT_EQ(notes[0].message, "« Colonne » dépasse la hauteur sous plafond (2500 mm).");
        }
    }
}

// The socket's zone reaches 5 mm from the west wall: cabinets 8 mm from the
// wall are 3 mm from it, and only the first in project order is named.
TEST(ChecksRoomFit, SocketNamesTheFirstCabinetBehindIt) {
    Project p;
    p.room = rectangle_room(4000, 3000);
    p.room->obstacles = {obstacle(ObstacleKind::Socket, 3, 500, 80, 0, 80, 300)};
    p.cabinets = {cabinet(1, "Bas A", {8, 0, 2000}), cabinet(2, "Bas B", {8, 0, 1400})};
    const std::vector<RoomFitNote> notes = check_room_fit(p);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].message, "Prise électrique derrière « Bas A » : prévoir le passage dans le fond.");
    EXPECT_EQ(notes[0].level, NoteLevel::Info);
}

// Sizes and places that are not numbers, infinite, zero or negative give
// notes or none, but the check always ends; no proposal carries them.
TEST(ChecksRoomFit, UnusableSizesDoNotStopTheCheck) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const double bad : {nan, inf, -inf, 0.0, -300.0}) {
        SCOPED_TRACE(bad);
        for (const bool bad_room : {false, true}) {
            Project p = fit_kitchen(false);
            Room& room = *p.room;
            if (bad_room) {
                room.width = bad;
                room.height = bad;
                room.outline = {{0, 0}, {bad, 0}, {bad, bad}};
            }
            WallSpec curved;
            curved.bulge = bad;
            room.wall_specs = {curved, curved};
            room.roof_slopes = {RoofSlope{.wall = 3, .knee = bad, .angle_deg = bad, .ridge = bad}};
            room.ceiling_zones.push_back(CeilingZone{.x0 = bad, .z0 = 0, .x1 = 4000, .z1 = bad, .height = bad});
            room.obstacles.push_back(obstacle(ObstacleKind::Radiator, 60000, bad, bad, bad, bad, bad));
            room.openings.push_back(Opening{.kind = OpeningKind::Door, .wall = 7, .offset = bad, .width = bad,
                                            .height = bad, .sill = bad, .color = {}});
            p.cabinets.push_back(cabinet(8, "Bizarre", {bad, bad, bad}, bad, bad, bad, bad));
            Cabinet sloped = cabinet(9, "Pente", {0, 0, 1000}, 600, bad, 2000);
            sloped.roof.value = Roof::Slope{.low = RoofLowSide::Back, .low_height = bad};
            p.cabinets.push_back(sloped);
            for (const RoomFitNote& note : check_room_fit(p)) {
                EXPECT_FALSE(note.message.empty());
                if (note.fix) {
                    EXPECT_LE(note.fix->value1, note.fix->value2);
                }
            }
        }
    }
}

}  // namespace vq::checks_room_fit_test
