/*
 * Drives the room tools with JSON arguments, as an assistant would, and checks both the JSON
 * answer and the project held in `app`. Successful calls are compared field by field, refused
 * calls by their French text. Around a refusal the tests usually keep a copy of the project and
 * compare it afterwards, so a half-applied change would show. The fixture works on `app` directly,
 * so a test that edits `app.project` by hand commits it before calling a tool. The last test
 * creates thirty cabinets and measures them with small box helpers that do their own overlap
 * arithmetic instead of relying on the placement code.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/mcp/handover.h"
#include "app/state/app.h"
#include "app/tools/dispatcher.h"
#include "app/tools/room_tools.h"
#include "app/tools/tool_fixture.h"
#include "examples/demo_kitchens.h"
#include "finishing/walls.h"
#include "room/placement_meubles.h"
#include "room/plan_quad.h"
#include "room/room_arc.h"
#include "room/room_model.h"
#include "templates/cabinet_templates.h"
#include "format/language.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "platform/test_environment.h"

namespace room_tools_test {

using nlohmann::json;
using vq::mcp::ToolResult;

class RoomTools : public vq::test::ToolTest {};

// The wall is taken as raw json so that one helper can build valid and invalid references alike: a
// number, digits in a string, a name, or a value out of range. The other fields stay acceptable,
// so a refusal can only come from the wall.
json door_on(json wall) {
    return {{"kind", "Door"},  {"wall", std::move(wall)}, {"offset", 100},         {"width", 800},
            {"height", 2000}, {"sill", 0},               {"color", {1, 1, 1}}};
}

// The room record reads walls strictly: an integer, a string of digits with an optional plus sign
// or leading zeros, or a capitalised name. "South" is wall 2 but "south" is refused, unlike the
// wall argument of add_room_item, which takes "north" and "WEST".
TEST_F(RoomTools, WallReferencesOfTheRoomRecordAreReadOrRefusedWithTheRoomText) {
    ASSERT_TRUE(call("set_room", json::object()).ok());
    const std::pair<json, int> accepted[] = {{2, 2}, {"2", 2}, {"+2", 2}, {"0003", 3}, {"South", 2}};
    for (const auto& [wall, index] : accepted) {
        const json room = reply("set_room", {{"room", {{"openings", {door_on(wall)}}}}});
        EXPECT_EQ(room["openings"][0]["wall"], index) << wall.dump();
        // The stored room is checked as well as the reply, so a reference that is merely echoed
        // back correctly would not pass.
        EXPECT_EQ(app.project.room->openings.at(0).wall, index) << wall.dump();
    }
    const vq::Project before = app.project;
    // "65536" is one more than the largest unsigned 16-bit value, 65535. A reader that narrowed it
    // silently would wrap to 0 and accept it as the first wall.
    for (const char* text : {"south", "-1", "", " 2", "65536"}) {
        const json wall = text;
        EXPECT_EQ(failure("set_room", {{"room", {{"openings", {door_on(wall)}}}}}),
                  "Pièce invalide : mur inconnu : " + std::string(text))
            << text;
        // Compared after each refusal and not once at the end, so a failure points to the text
        // that caused the change.
        EXPECT_TRUE(vq::eq_project(app.project, before));
    }
    // An integer beyond the 16 bits of a wall number is no wall either.
    EXPECT_TRUE(failure("set_room", {{"room", {{"openings", {door_on(65536)}}}}}).starts_with("Pièce invalide : "));
}

TEST_F(RoomTools, ARedrawnRoomIsOneUndoStepThatPutsRoomAndCabinetsBack) {
    app.project = vq::demo_kitchen_in_room();
    ASSERT_FALSE(app.project.cabinets.empty());
    ASSERT_TRUE(app.project.room);
    // Commits the furnished kitchen first, so that the single undo further down comes back to it
    // and not to the state before the setup.
    vq::commit_edit(app);
    const vq::Project before = app.project;

    // A drawn outline whose corners start at -500: everything moves by 500.
    const json room = reply("set_room", {{"outline", {{-500, -500}, {4500, -500}, {4500, 3500}, {2000, 4500}, {-500, 3500}}}});
    EXPECT_EQ(room["drawn"], true);
    EXPECT_EQ(room["walls"].size(), 5u);
    // Indices count from 0 and the names of drawn walls from 1, so the fifth wall is at index 4
    // and is called "Mur 5".
    EXPECT_EQ(room["walls"][4]["name"], "Mur 5");
    // The smallest corner is at x = -500, so the outline is moved by +500 to start at 0. The
    // cabinets must take the same shift, or they would stand elsewhere relative to the walls.
    EXPECT_DOUBLE_EQ(app.project.cabinets.front().placement.position.x,
                     before.cabinets.front().placement.position.x + 500);
    EXPECT_FALSE(vq::eq_project(app.project, before));

    // One undo must bring back both the outline and the shifted cabinets. If they were recorded as
    // two steps, the comparison that follows would fail.
    EXPECT_TRUE(call("undo", json::object()).ok());
    EXPECT_TRUE(vq::eq_project(app.project, before));
}

// With no arguments the tool still creates a room: a 3600 by 3000 mm rectangle, 2500 mm high,
// without openings. Walls are reported in the order north, east, south, west, which is what the
// wall numbers 0 to 3 refer to in the other tests.
TEST_F(RoomTools, ANewRoomIsTheEmptyKitchenDescribedWallByWall) {
    const json room = reply("set_room", json::object());
    EXPECT_EQ(room["width"], 3600);
    EXPECT_EQ(room["depth"], 3000);
    EXPECT_EQ(room["height"], 2500);
    EXPECT_EQ(room["drawn"], false);
    EXPECT_EQ(room["openings"], json::array());
    const char* names[] = {"Mur nord (fond)", "Mur est (droite)", "Mur sud (avant)", "Mur ouest (gauche)"};
    // The rotation of a cabinet whose back is to the wall, in wall order. It drops by 90° from one
    // wall to the next, wrapping from 0 to 270 after the north wall.
    const double rotations[] = {0, 270, 180, 90};
    // Must stop the test on failure: `room` is const, and the json library's [] on a const array
    // does not check a missing index.
    ASSERT_EQ(room["walls"].size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const json& wall = room["walls"][i];
        EXPECT_EQ(wall["name"], names[i]);
        EXPECT_EQ(wall["cabinet_rotation"].get<double>(), rotations[i]);
        EXPECT_EQ(wall["material"], "Paint");
        EXPECT_EQ(wall["radius"], nullptr);
        EXPECT_EQ(wall["height_start"], 2500);
    }
    // Wall 1 runs down the right side, so it ends at the corner made of the full width and the
    // full depth.
    EXPECT_EQ(room["walls"][1]["end"], json::array({3600, 3000}));
    // Every wall has its settings entry after the call.
    EXPECT_GE(app.project.room->wall_specs.size(), 4u);

    // With the preset named, the template keeps its doors and windows, unless an outline is drawn.
    EXPECT_FALSE(reply("set_room", {{"preset", "kitchen"}})["openings"].empty());
    EXPECT_TRUE(reply("set_room", {{"preset", "kitchen"}, {"outline", {{0, 0}, {3000, 0}, {0, 3000}}}})["openings"]
                    .empty());
    // An explicit default_openings wins over the rule that a drawn outline drops the template's
    // doors and windows.
    EXPECT_FALSE(reply("set_room", {{"preset", "kitchen"},
                                    {"default_openings", true},
                                    {"outline", {{0, 0}, {3000, 0}, {0, 3000}}}})["openings"]
                     .empty());
}

TEST_F(RoomTools, CurvedWallsReportTheirArc) {
    // The first wall is a 3000 mm chord, which the expected radius and arc length below are
    // computed from.
    ASSERT_TRUE(call("set_room", {{"outline", {{0, 0}, {3000, 0}, {3000, 3000}, {0, 3000}, {-1, 1500}}}}).ok());
    json specs = json::array();
    // One entry only, so it applies to wall 0. The walls without a bulge stay straight and report
    // a null arc length.
    specs.push_back({{"bulge", 300}});
    const json room = reply("set_room", {{"room", {{"wall_specs", specs}}}});
    // From chord and bulge: (1500² + 300²) / (2 × 300) = 2340000 / 600 = 3900.
    EXPECT_EQ(room["walls"][0]["radius"], 3900);
    // Twice the radius times the half angle: 2 × 3900 × asin(1500 / 3900) is about 3079.37,
    // reported to a tenth of a millimetre.
    EXPECT_EQ(room["walls"][0]["arc_length"], 3079.4);
    EXPECT_EQ(room["walls"][0]["bulge"], 300);
    EXPECT_EQ(room["walls"][1]["arc_length"], nullptr);
}

TEST_F(RoomTools, RefusalsChangeNothing) {
    app.project = vq::demo_kitchen_in_room();
    vq::commit_edit(app);
    const vq::Project before = app.project;
    // Counted after the commit, so that every later step can be attributed to a tool call. Only
    // one call in the first half of this test succeeds, hence the steps + 1 checked below.
    const std::size_t steps = app.history.undo_steps().size();
    // Each entry pairs arguments with the full expected text, so a change of wording or of the
    // list of known fields must be carried over here. Preset names are case-sensitive, a null room
    // is refused instead of being taken as absent, and an empty outline is refused like one with
    // two points, not treated as no outline.
    const std::pair<json, std::string> cases[] = {
        {{{"outline", 5}}, "« outline » doit être une liste de points [x, z]."},
        {{{"outline", {{0, 0}, {1200}}}}, "Chaque point de « outline » est [x, z] en mm."},
        {{{"room", nullptr}}, "« room » doit être un objet."},
        {{{"preset", "Kitchen"}}, "Modèle inconnu « Kitchen » : kitchen, studio, bedroom ou garage."},
        {{{"room", {{"colour", {1, 0, 0}}}}},
         "Champ de pièce inconnu « colour » : ceiling_color, ceiling_zones, depth, floor, floor_color, height, "
         "obstacles, openings, outline, roof_slopes, show_ceiling, wall_color, wall_colors, wall_specs, "
         "wall_thickness, width."},
        {{{"room", {{"height", 1500}}}},
         "Dimensions de pièce : largeur et profondeur de 1000 à 20000 mm, hauteur de 1800 à 5000 mm."},
        {{{"outline", {{0, 0}, {3000, 0}}}}, "Contour refusé : Il faut au moins trois murs pour fermer la pièce."},
        {{{"outline", json::array()}}, "Contour refusé : Il faut au moins trois murs pour fermer la pièce."},
    };
    for (const auto& [arguments, text] : cases) {
        EXPECT_EQ(failure("set_room", arguments), text) << arguments.dump();
        EXPECT_TRUE(vq::eq_project(app.project, before)) << arguments.dump();
    }
    // A bulge that fits the current 4 m wall but not the 1 m wall of the new
    // outline: the outline that moved the cabinets is taken back too.
    json specs = json::array();
    // On the new 1000 mm wall a bulge of 900 exceeds half the chord, 500. The corner at x = -100
    // also forces a shift of 100 mm, so there is a cabinet move to take back.
    specs.push_back({{"bulge", 900}});
    ASSERT_TRUE(call("set_room", {{"room", {{"wall_specs", specs}}}}).ok());
    const vq::Project curved = app.project;
    const std::string bulge = failure("set_room", {{"outline", {{-100, 0}, {900, 0}, {900, 2000}, {-100, 2000}}}});
    EXPECT_TRUE(bulge.starts_with("Flèche de 900 mm")) << bulge;
    EXPECT_TRUE(vq::eq_project(app.project, curved));
    // The accepted bulge is the one added step. The refused table entries and the refused outline
    // must leave nothing in the history.
    EXPECT_EQ(app.history.undo_steps().size(), steps + 1);

    // An outline 264 mm deep, which the next opening would widen to the room's least depth.
    const std::string shallow = failure("set_room", {{"outline", {{290, 408}, {2915, 470}, {421, 672}}}});
    EXPECT_EQ(shallow, "Contour refusé : Profondeur : 264 mm hors de la plage acceptée (500 à " + vq::format_number(50000) +
                           " mm).");
    EXPECT_TRUE(vq::eq_project(app.project, curved));

    // A call in English reads the reason of a refused outline in English too,
    // as the window shows it.
    {
        // Limited to this block, so the checks after it run in the previous language again. It is
        // in place before the table is built, which means format_number(50000) runs under it too.
        const vq::LanguageOverride call_language(vq::Language::English);
        const std::pair<json, std::string> english[] = {
            {{{"outline", {{0, 0}, {3000, 0}}}}, "Outline rejected: At least three walls are needed to close the room."},
            {{{"outline", {{290, 408}, {2915, 470}, {421, 672}}}},
             "Outline rejected: Depth: 264 mm outside the accepted range (500 to " +
                 vq::format_number(50000) + " mm)."},
        };
        for (const auto& [arguments, text] : english) {
            // The failure is passed through translated_failure as a whole: both the prefix and the
            // reason nested after it must come out in English.
            EXPECT_EQ(vq::mcp::translated_failure(failure("set_room", arguments), vq::Language::English), text)
                << arguments.dump();
        }
    }

    // The height argument is not held to the room's own bounds.
    EXPECT_EQ(reply("set_room", {{"height", 1500}})["height"], 1500);
    // When both are given, remove wins over preset: the answer is a null room and no garage is
    // created.
    EXPECT_EQ(reply("set_room", {{"remove", true}, {"preset", "garage"}}), json({{"room", nullptr}}));
    EXPECT_FALSE(app.project.room);
}

TEST_F(RoomTools, PlacementInARowAndAgainstTheWall) {
    EXPECT_EQ(failure("place_in_room", {{"wall", 0}}), "Aucune pièce : créez-la d'abord avec set_room.");
    app.project = vq::demo_kitchen_in_room();
    // Set directly and not through set_room, so the cabinets are not shifted by the corner at x =
    // -1. The five corners give five walls, and wall 0 is only 1500 mm long, too short for three
    // cabinets of 600.
    app.project.room->outline = {{0, 0}, {1500, 0}, {1500, 3000}, {0, 3000}, {-1, 1500}};
    vq::commit_edit(app);
    ASSERT_GE(app.project.cabinets.size(), 3u);
    std::vector<std::uint32_t> ids;
    for (std::size_t i = 0; i < 3; ++i) {
        // Equal widths make the expected positions simple multiples of 600, whatever widths the
        // demo kitchen has.
        app.project.cabinets[i].width = 600;
        ids.push_back(app.project.cabinets[i].id);
    }
    vq::commit_edit(app);
    const vq::Project before = app.project;

    // One known id next to an unknown one refuses the whole call. The comparison below proves that
    // the known cabinet was not moved first.
    EXPECT_EQ(failure("place_in_room", {{"wall", 0}, {"cabinet_ids", {ids[0], 987654}}}), "Meuble 987654 introuvable.");
    EXPECT_EQ(failure("place_in_room", {{"wall", 0}, {"mode", "Snap"}}), "Mode inconnu « Snap » : row ou snap.");
    EXPECT_EQ(failure("place_in_room", {{"wall", "south"}, {"mode", "row"}, {"start", "x"}}),
              "« start » doit être un nombre.");
    EXPECT_EQ(failure("place_in_room", {{"wall", 9}}), "Mur 9 inexistant : la pièce a 5 murs (0 à 4).");
    EXPECT_TRUE(vq::eq_project(app.project, before));

    // An empty list is a valid request that places nothing, not a refusal.
    EXPECT_EQ(reply("place_in_room", {{"wall", 0}, {"cabinet_ids", json::array()}}), json({{"placed", 0}, {"wall", 0}}));
    EXPECT_EQ(reply("place_in_room", {{"wall", "wall0"}, {"cabinet_ids", ids}, {"start", 100}}),
              json({{"placed", 3}, {"wall", 0}}));
    for (std::size_t i = 0; i < 3; ++i) {
        const vq::Cabinet& cabinet = app.project.cabinets[i];
        // In a row each cabinet starts where the previous one ends: x = 100, 700 and 1300. The
        // third then reaches 1900, past the end of the 1500 mm wall, and the row mode accepts it.
        // The snap check below depends on that.
        EXPECT_NEAR(cabinet.placement.position.x, 100 + 600.0 * i, 1e-9);
        EXPECT_NEAR(cabinet.placement.position.z, 0, 1e-9);
        EXPECT_EQ(cabinet.placement.rotation_y_deg, 0);
    }
    // A cabinet named twice takes its first place, once.
    EXPECT_EQ(reply("place_in_room", {{"wall", 0}, {"cabinet_ids", {ids[1], ids[0], ids[1], ids[1]}}}),
              json({{"placed", 2}, {"wall", 0}}));
    EXPECT_NEAR(app.project.cabinets[1].placement.position.x, 0, 1e-9);
    EXPECT_NEAR(app.project.cabinets[0].placement.position.x, 600, 1e-9);
    // Snapped, the third (beyond the wall's end) comes back within the wall.
    EXPECT_EQ(reply("place_in_room", {{"wall", 0}, {"cabinet_ids", {ids[2]}}, {"mode", "snap"}, {"start", "x"}}),
              json({{"placed", 1}, {"wall", 0}}));
    // The wall's end less the cabinet's width: 1500 - 600 = 900.
    EXPECT_NEAR(app.project.cabinets[2].placement.position.x, 900, 1e-9);
}

TEST_F(RoomTools, OpeningsAndObstaclesAreAddedWithTheirDefaultsAndRemovedByPosition) {
    EXPECT_EQ(failure("add_room_item", {{"kind", "door"}, {"wall", 0}, {"offset", 500}}),
              "Pas de pièce : créez-la d'abord (set_room).");
    ASSERT_TRUE(call("set_room", json::object()).ok());
    EXPECT_EQ(reply("add_room_item", {{"kind", "door"}, {"wall", "north"}, {"offset", 500}}),
              json({{"added", {{"index", 0}, {"list", "openings"}}}, {"room_checks", json::array()}}));
    // Read before the next call, which adds to the same list and may leave this reference pointing
    // at an element that has moved.
    const vq::Opening& door = app.project.room->openings.at(0);
    EXPECT_EQ(door.width, 830);
    EXPECT_EQ(door.height, 2040);
    EXPECT_EQ(door.sill, 0);
    EXPECT_TRUE(door.swing_in);

    // A second door at the same place is kept, and reported.
    const json second = reply("add_room_item", {{"kind", "door"}, {"wall", 0}, {"offset", 500}});
    // Two doors at the same offset are a warning and not an error, so the call succeeds and
    // room_checks carries one message naming the wall. The size must be right before the first
    // entry is read.
    ASSERT_EQ(second["room_checks"].size(), 1u);
    EXPECT_NE(second["room_checks"][0].get<std::string>().find("Mur nord"), std::string::npos) << second.dump();

    // Wall names are read without regard to case here, and a null sill counts as not given, so the
    // window gets its default of 900.
    ASSERT_TRUE(call("add_room_item", {{"kind", "window"}, {"wall", "WEST"}, {"offset", 200}, {"sill", nullptr}}).ok());
    EXPECT_EQ(app.project.room->openings.at(2).sill, 900);
    EXPECT_EQ(app.project.room->openings.at(2).wall, 3);
    ASSERT_TRUE(call("add_room_item", {{"kind", "beam"}, {"wall", 1}, {"offset", 0}, {"sill", 300}}).ok());
    // A beam hangs from the ceiling: 2250 + 250 is the room height of 2500. The sill passed with
    // it has no effect on that elevation.
    EXPECT_EQ(app.project.room->obstacles.at(0).elevation, 2250);
    EXPECT_EQ(app.project.room->obstacles.at(0).height, 250);

    const json room = reply("get_room", {{"ignored", 1}});
    // Compared as a whole object, so a field added to or dropped from the opening's description
    // fails here. The kind is reported as "Window" although "window" was the argument.
    EXPECT_EQ(room["openings"][2], json({{"height", 1200}, {"index", 2}, {"kind", "Window"}, {"offset", 200},
                                         {"sill", 900}, {"wall", 3}, {"width", 1200}}));
    EXPECT_EQ(room["obstacles"][0]["kind"], "Beam");
    EXPECT_EQ(room["wall_thickness"], 100);

    const vq::Project before = app.project;
    const std::pair<json, std::string> refused[] = {
        {{{"wall", 0}, {"offset", 0}}, "« kind » est obligatoire."},
        {{{"kind", "door"}, {"wall", 4}, {"offset", 0}}, "Mur 4 inexistant : la pièce a 4 murs (0 à 3)."},
        {{{"kind", "door"}, {"wall", 0}}, "« offset » est obligatoire."},
        {{{"kind", "niche"}, {"wall", 0}, {"offset", 0}}, "Élément « niche » inconnu."},
        {{{"kind", "door"}, {"wall", 0}, {"offset", 0}, {"width", "wide"}}, "« width » doit être un nombre."},
    };
    for (const auto& [arguments, text] : refused) {
        // Calls the tool function itself, so the complete ToolResult can be compared with a plain
        // failure carrying the text.
        const ToolResult result = vq::mcp::add_room_item_tool(app, const_cast<json&>(arguments));
        EXPECT_EQ(result, ToolResult::fail(text)) << arguments.dump();
    }
    // Three openings exist at this point, at 0, 1 and 2, so 3 is the first index out of range.
    EXPECT_EQ(failure("remove_room_item", {{"list", "openings"}, {"index", 3}}), "Élément introuvable (voir get_room).");
    EXPECT_EQ(failure("remove_room_item", {{"list", "openings"}}), "« index » (entier) est obligatoire.");
    EXPECT_TRUE(vq::eq_project(app.project, before));

    EXPECT_EQ(reply("remove_room_item", {{"list", "openings"}, {"index", 0}}),
              json({{"removed", {{"index", 0}, {"list", "openings"}}}}));
    // Positions close up after a removal: with opening 0 gone, the window moves from index 2 to 1.
    // An index read earlier from get_room is therefore stale after any removal before it.
    EXPECT_EQ(reply("get_room", json::object())["openings"][1]["kind"], "Window");
    ASSERT_TRUE(call("set_room", {{"remove", true}}).ok());
    EXPECT_EQ(reply("get_room", json::object()), json({{"room", nullptr}}));
}

// The plan box of a footprint turned by a multiple of 90°.
struct Box {
    double x0, x1, z0, z1, y0, y1;
};

Box box_of(const vq::PlanQuad& quad, double bottom, double top) {
    // Starts from the first corner and widens over all four, so the order of the corners and the
    // direction of the turn do not matter.
    Box box{quad[0].x, quad[0].x, quad[0].z, quad[0].z, bottom, top};
    for (const vq::PlanPoint& p : quad) {
        box.x0 = std::min(box.x0, p.x);
        box.x1 = std::max(box.x1, p.x);
        box.z0 = std::min(box.z0, p.z);
        box.z1 = std::max(box.z1, p.z);
    }
    return box;
}

// Whether the boxes share more than `play` in all three directions.
bool overlap(const Box& a, const Box& b, double play) {
    // The shared length along an axis is the smaller end less the larger start. Cabinets at 0 to
    // 600 and 600 to 1200 share 0, so touching is allowed. A base up to 820 and a wall unit from
    // 1450 give 820 - 1450 = -630 in height, so one may hang over the other.
    return std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > play && std::min(a.z1, b.z1) - std::max(a.z0, b.z0) > play &&
           std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > play;
}

// The band `depth` deep in front of an opening, from the floor (door) or over its height (window).
Box opening_band(const vq::Room& room, const vq::Opening& opening, double depth, double bottom, double top) {
    const vq::WallFrame f = vq::wall_frame(room, opening.wall);
    // Turns a distance along the wall and a distance out from it into plan coordinates. With a
    // start at (0, 0), direction (1, 0) and normal (0, 1), a door from 500 to 1330 and a depth of
    // 600 give the box x 500 to 1330, z 0 to 600.
    const auto at = [&](double along, double out) {
        return vq::PlanPoint{f.start.x + along * f.direction.x + out * f.normal.x,
                             f.start.z + along * f.direction.z + out * f.normal.z};
    };
    const double s = opening.offset;
    const double e = opening.offset + opening.width;
    return box_of({at(s, depth), at(e, depth), at(e, 0), at(s, 0)}, bottom, top);
}

TEST_F(RoomTools, ThirtyCabinetsAutoPlacedInTheKitchenTemplateKeepClearOfEachOtherAndOfTheOpenings) {
    ASSERT_TRUE(call("set_room", {{"preset", "kitchen"}}).ok());
    // A copy, taken before the cabinets are created, so the checks use the same room whatever the
    // later calls do to the project.
    const vq::Room room = *app.project.room;
    // Without openings the last loop of the test would check nothing and still pass.
    ASSERT_EQ(room.openings.size(), 2u);

    // Bases, wall units hung at 1450 mm and two tall columns, created one after
    // the other by the assistant's tool, each in the first free place along the walls.
    struct Kind {
        const char* key;
        double width, height, depth;
        int count;
    };
    // The counts add up to the 30 asserted below. Floor units alone need 2 × 600 + 8 × 450 + 6 ×
    // 400 = 7200 mm of wall, so they have to spread over several walls and turn corners.
    const Kind kinds[] = {{"column", 600, 2100, 580, 2},
                          {"base_doors", 450, 820, 560, 8},
                          {"base_drawers", 400, 820, 560, 6},
                          {"wall", 400, 700, 330, 14}};
    for (const Kind& kind : kinds) {
        for (int i = 0; i < kind.count; ++i) {
            const vq::mcp::ToolResult created = call("create_cabinet", {{"template", kind.key},
                                                                        {"width", kind.width},
                                                                        {"height", kind.height},
                                                                        {"depth", kind.depth},
                                                                        {"wall_unit_elevation", 1450}});
            // Stops at the first cabinet that finds no place, with its kind and number, since the
            // later checks assume that all of them exist.
            ASSERT_TRUE(created.ok()) << kind.key << " " << i << ": " << created.failure;
        }
    }
    ASSERT_EQ(app.project.cabinets.size(), 30u);

    std::vector<Box> boxes;
    for (const vq::Cabinet& c : app.project.cabinets) {
        const vq::V3& p = c.placement.position;
        EXPECT_FALSE(vq::footprint_outside_room(room, c.width, c.depth, p.x, p.z, c.placement.rotation_y_deg))
            << c.name << " at " << p.x << ", " << p.z;
        // The height range starts at the cabinet's own y, which separates hung units from those on
        // the floor. A column from 0 to 2100 reaches above 1450, so wall units must keep clear of
        // it in plan.
        boxes.push_back(box_of(vq::footprint_quad(p.x, p.z, c.width, c.depth, c.placement.rotation_y_deg), p.y,
                               p.y + c.height));
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Starts at i + 1 so that each pair is tested once and no cabinet is compared with itself.
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(overlap(boxes[i], boxes[j], 0.5))
                << app.project.cabinets[i].name << " and " << app.project.cabinets[j].name;
        }
        for (const vq::Opening& opening : room.openings) {
            // A door needs 600 mm free in front over its whole height. A window only needs 60 mm,
            // and only between its sill and its top, so an 820 mm base may stand under a sill at
            // 900 while a tall column may not.
            const Box band = opening.kind == vq::OpeningKind::Door
                                 ? opening_band(room, opening, 600, 0, opening.height)
                                 : opening_band(room, opening, 60, opening.sill, opening.sill + opening.height);
            EXPECT_FALSE(overlap(boxes[i], band, 0.5)) << app.project.cabinets[i].name << " in front of an opening";
        }
    }
}

}  // namespace room_tools_test
