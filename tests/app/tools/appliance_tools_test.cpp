/*
 * Drives the tools that list, add, change and delete kitchen appliances, and the layout check that
 * reports on them. Most tests use the ToolTest helpers: reply for a call that should succeed,
 * failure for the text of a refusal. A few call the argument reader or a tool function directly.
 * Calls within a test act on the same app.project, so ids, positions and findings depend on the
 * steps before. Where cabinets or plinths are put into the project by hand, commit_edit follows
 * before a tool is called.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/mcp/handover.h"
#include "app/state/app.h"
#include "app/tools/appliance_tools.h"
#include "app/tools/dispatcher.h"
#include "app/tools/tool_fixture.h"
#include "core/room/plinth_front.h"
#include "examples/builtin_examples.h"
#include "finishing/plinths.h"
#include "format/language.h"
#include "model/appliance.h"
#include "platform/test_environment.h"
#include "room/plan_quad.h"
#include "room/room_model.h"

namespace appliance_tools_test {

using nlohmann::json;
using vq::mcp::ToolResult;

class ApplianceTools : public vq::test::ToolTest {
protected:
    // An empty kitchen without doors or windows.
    void open_empty_kitchen() {
        app.project.room = vq::room_from_template(vq::RoomTemplate::Kitchen);
        app.project.room->openings.clear();
        vq::commit_edit(app);
    }
    // The rule codes of check_layout's findings, in report order.
    std::vector<std::string> layout_codes() {
        // A rule found twice is listed twice, so comparing the result with a vector checks the
        // number and order of the findings too.
        std::vector<std::string> codes;
        const json report = reply("check_layout", json::object());
        for (const json& check : report["checks"]) codes.push_back(check["rule"].get<std::string>());
        return codes;
    }
};

TEST_F(ApplianceTools, TheArgumentReaderChecksEachKeyInOrder) {
    // Several numbers lie just outside a limit, such as 49.9 for a minimum of 50. For a nested
    // value the message names the inner key, "top". In the last row both keys are wrong and width
    // is named, although a json object keeps its keys sorted and color comes first: the reader's
    // own order decides.
    const std::pair<json, std::string> refused[] = {
        {{{"width", 49.9}}, "« width » : 50 à 4000 mm."},
        {{{"height", 3000.5}}, "« height » : 5 à 3000 mm."},
        {{{"width", "600"}}, "« width » doit être un nombre."},
        {{{"clearance", {{"top", "x"}}}}, "« top » doit être un nombre."},
        {{{"cutout", {0, 490}}}, "« cutout » : [largeur, profondeur] positives."},
        {{{"cutout", {"560", 490}}}, "« cutout » : [largeur, profondeur] positives."},
        {{{"cutout", {560}}}, "« cutout » : [largeur, profondeur] ou null."},
        {{{"cutout", 560}}, "« cutout » : [largeur, profondeur] ou null."},
        {{{"integration", "Built_in"}},
         "« integration » : « Built_in » inconnu (built_in, semi_integrated ou fully_integrated)."},
        {{{"price", 100000.5}}, "« price » : 100000.5 refusé ; montant HT entre 0 et 100 000."},
        {{{"price", nullptr}}, "« price » : null refusé ; montant HT entre 0 et 100 000."},
        {{{"purchase_price", "12"}}, "« purchase_price » : \"12\" refusé ; montant HT entre 0 et 100 000."},
        {{{"color", "#abcd"}}, "« color » : format #rrggbb."},
        {{{"width", 10}, {"color", "blue"}}, "« width » : 50 à 4000 mm."},
    };
    for (const auto& [arguments, text] : refused) {
        vq::Appliance appliance;
        const auto applied = vq::mcp::apply_appliance_args(arguments, appliance);
        ASSERT_FALSE(applied) << arguments.dump();
        EXPECT_EQ(applied.error(), text) << arguments.dump();
    }

    vq::Appliance appliance;
    // Set beforehand so that the accepted arguments can show two things: naming only front leaves
    // top at 7, and a null cutout removes the one already there.
    appliance.clearance.top = 7;
    appliance.cutout = {{1, 1}};
    // Width 4000 and height 5 sit exactly on their limits and pass. "yes" is not a boolean and
    // reads as false without a refusal; " #abc " is trimmed and its digits doubled, giving
    // #AABBCC.
    const json accepted = {{"name", std::string(95, 'a') + "é"}, {"width", 4000},      {"height", 5},
                           {"depth", nullptr},                     {"x", -20},          {"rotation_y_deg", -90},
                           {"clearance", {{"front", 600}}},        {"cutout", nullptr}, {"flush", "yes"},
                           {"integration", "fully_integrated"},    {"price", 0},        {"color", " #abc "}};
    ASSERT_TRUE(vq::mcp::apply_appliance_args(accepted, appliance));
    const json value = vq::mcp::appliance_to_value(appliance);
    // The cut to 80 falls among the 95 one-byte letters, before the accented one, so characters
    // and bytes agree here.
    EXPECT_EQ(value["name"].get<std::string>().size(), 80u);
    EXPECT_EQ(value["width"], 4000);
    EXPECT_EQ(value["height"], 5);
    EXPECT_EQ(value["rotation_y_deg"], 270);
    EXPECT_EQ(value["clearance"], json({{"back", 0}, {"front", 600}, {"left", 0}, {"right", 0}, {"top", 7}}));
    EXPECT_EQ(value["cutout"], nullptr);
    EXPECT_EQ(value["flush"], false);
    EXPECT_EQ(value["integration"], "fully_integrated");
    EXPECT_EQ(value["color"], "#AABBCC");
    EXPECT_EQ(value["x"], -20);
    // Angles are brought into the range from 0 up to, but not including, 360: 450 gives 90. Adding
    // 360 to -1e-16 rounds to exactly 360 in a double, which must become 0, while -1e-13 is large
    // enough to stay just below 360.
    for (const auto& [degrees, stored] :
         {std::pair{720.0, 0.0}, {450.0, 90.0}, {360.0, 0.0}, {-1e-16, 0.0}, {-1e-13, 360 - 1e-13}, {-90.0, 270.0}}) {
        ASSERT_TRUE(vq::mcp::apply_appliance_args({{"rotation_y_deg", degrees}}, appliance));
        EXPECT_EQ(appliance.rotation_y_deg, stored) << degrees;
    }
    // Channels outside 0 to 1 are clamped, to FF and 00 here. The middle one, 0.5 × 255 = 127.5,
    // rounds up to 128, which is 80 in hexadecimal.
    appliance.color = {1.2f, 0.5f, -0.1f};
    EXPECT_EQ(vq::mcp::appliance_to_value(appliance)["color"], "#FF8000");
}

TEST(ApplianceIntegration, AnUnknownWordIsRefusedInTheLanguageOfTheCall) {
    vq::Appliance appliance;
    const auto applied = vq::mcp::apply_appliance_args({{"integration", "Built_in"}}, appliance);
    ASSERT_FALSE(applied);
    // The quotes and the joining word are translated too, while the refused word and the accepted
    // ones stay as a caller types them.
    EXPECT_EQ(vq::mcp::translated_failure(applied.error(), vq::Language::English),
              "“integration”: unknown “Built_in” (built_in, semi_integrated or fully_integrated).");
}

TEST_F(ApplianceTools, KindsAdditionsChangesAndDeletions) {
    const json types = reply("list_appliance_types", json::object())["types"];
    ASSERT_EQ(types.size(), 13u);
    // Entries are read by position, so the order of the kinds is checked as well. The oven's
    // fitting height of 850 comes back below as the y of an oven added without one.
    EXPECT_EQ(types[4]["type"], "oven");
    EXPECT_EQ(types[4]["fitting_height"], 850);
    EXPECT_EQ(types[0]["clearance"], json({{"back", 50}, {"front", 650}, {"left", 10}, {"right", 10}, {"top", 50}}));
    EXPECT_EQ(types[6]["cutout"], json::array({560, 490}));
    EXPECT_EQ(types[8]["cutout"], json::array({780, 480}));
    int in_worktop = 0;
    for (const json& type : types) in_worktop += type["in_worktop"].get<bool>() ? 1 : 0;
    EXPECT_EQ(in_worktop, 2);
    EXPECT_EQ(types[12]["type"], "other");

    EXPECT_EQ(reply("list_appliances", json::object()), json({{"appliances", json::array()}, {"checks", json::array()}}));
    EXPECT_EQ(failure("add_appliance", {{"type", "Oven"}}), "Type « Oven » inconnu.");
    EXPECT_EQ(failure("add_appliance", {{"x", 1}}), "« type » est obligatoire (voir list_appliance_types).");
    json negative_cabinet = {{"type", "oven"}, {"x", 1}, {"cabinet_id", -3}};  // behind the dispatcher's bounds
    EXPECT_EQ(vq::mcp::add_appliance_tool(app, negative_cabinet),
              ToolResult::fail("« cabinet_id » : identifiant de meuble entier attendu (list_cabinets)."));
    // The project has no room yet, so there is no wall to stand against. The oven added below with
    // an x alone needs none.
    EXPECT_EQ(failure("add_appliance", {{"type", "oven"}, {"x", 1}, {"wall", 0}}),
              "Pas de pièce : créez-la d'abord (set_room).");
    EXPECT_TRUE(app.project.appliances.empty());

    const json oven = reply("add_appliance", {{"type", "oven"}, {"x", 100}});
    EXPECT_EQ(oven["appliance"]["id"], 1);
    EXPECT_EQ(oven["appliance"]["x"], 100);
    EXPECT_EQ(oven["appliance"]["y"], 850);
    EXPECT_EQ(oven["appliance"]["name"], "Four encastrable");
    EXPECT_FALSE(oven.contains("advice"));
    // With 7 as the highest id the next is 8, where counting the appliances would give 2.
    app.project.appliances.front().id = 7;
    EXPECT_EQ(reply("add_appliance", {{"type", "fridge"}, {"y", 0}, {"x", 1200}, {"rotation_y_deg", 90}})["appliance"]["id"],
              8);

    // A change of kind keeps only the place.
    const json changed = reply("update_appliance", {{"id", 8}, {"type", "dishwasher"}})["appliance"];
    // Name, width, integration and clearance are now the dishwasher's defaults; x and the rotation
    // are still those given to the fridge.
    EXPECT_EQ(changed["name"], "Lave-vaisselle");
    EXPECT_EQ(changed["width"], 598);
    EXPECT_EQ(changed["integration"], "semi_integrated");
    EXPECT_EQ(changed["clearance"]["front"], 600);
    EXPECT_EQ(changed["x"], 1200);
    EXPECT_EQ(changed["rotation_y_deg"], 90);
    const vq::Project before = app.project;
    EXPECT_EQ(failure("update_appliance", {{"id", 8}, {"width", 45}}), "« width » : 50 à 4000 mm.");
    EXPECT_EQ(failure("update_appliance", {{"id", 99}}), "Appareil 99 introuvable.");
    EXPECT_EQ(failure("delete_appliance", {{"name", "x"}}), "« id » (entier) est obligatoire.");
    EXPECT_TRUE(vq::eq_project(app.project, before));

    EXPECT_EQ(reply("delete_appliance", {{"id", 8}}), json({{"deleted", 8}}));
    // The deletion leaves 7 as the highest id, so 8 is given out a second time: an id remembered
    // from before a deletion can name a different appliance.
    EXPECT_EQ(reply("add_appliance", {{"type", "hob"}, {"x", 0}})["appliance"]["id"], 8);
}

// The assistant's lists are the design check's: a pair of appliances that
// collide is named once, on the one of the smaller id.
TEST_F(ApplianceTools, TwoAppliancesThatCollideAreListedOnceOnTheSmallerId) {
    // F1 covers x 100 to 700 and F2 starts at 698, so they overlap by 2 mm. F1 is added first and
    // gets the smaller id.
    for (const auto& [name, x] : {std::pair{"F1", 100}, std::pair{"F2", 698}}) {
        reply("add_appliance", {{"type", "fridge"},
                                {"name", name},
                                {"x", x},
                                {"y", 0},
                                {"z", 0},
                                {"width", 600},
                                {"depth", 600},
                                {"height", 1800}});
    }
    const auto collisions = [](const json& checks) {
        std::vector<std::string> found;
        for (const json& check : checks) {
            const std::string message = check["message"].get<std::string>();
            if (message.find("entre en collision") != std::string::npos) found.push_back(message);
        }
        return found;
    };
    const std::vector<std::string> once = {"« F1 » entre en collision avec « F2 »."};
    EXPECT_EQ(collisions(reply("list_appliances", json::object())["checks"]), once);
    EXPECT_EQ(collisions(reply("check_layout", json::object())["appliances"]), once);
}

// A dishwasher added into the gap of the row, at a position given or found by
// the assistant, has the generated plinth run on in front of it.
TEST_F(ApplianceTools, TheGeneratedPlinthRunsOnInFrontOfAnAddedDishwasher) {
    const vq::Project example = vq::build_example_project(vq::ExampleProject::LShapedKitchen);
    // The example's own dishwasher gives a position known to fit; removing it below opens the gap.
    const auto gap = std::ranges::find(example.appliances, vq::ApplianceKind::Dishwasher, &vq::Appliance::kind);
    ASSERT_NE(gap, example.appliances.end());
    const json placed = {{"type", "dishwasher"}, {"x", gap->position.x}, {"y", gap->position.y}, {"z", gap->position.z}};
    // Both ways must fill the gap: the exact position, and the type alone with the tool finding
    // the place.
    for (const json& arguments : {placed, json{{"type", "dishwasher"}}}) {
        SCOPED_TRACE(arguments.dump());
        app.project = example;
        std::erase_if(app.project.appliances, [](const vq::Appliance& a) { return a.kind == vq::ApplianceKind::Dishwasher; });
        auto plinth = vq::generate_plinths(1, app.project.cabinets, "Mélaminé gris clair 19mm", 19, 50);
        ASSERT_TRUE(plinth);
        app.project.plinths = {*plinth};
        vq::commit_edit(app);

        const json added = reply("add_appliance", arguments)["appliance"];
        ASSERT_TRUE(added.is_object());
        const double from = added["x"];
        const double to = from + added["width"].get<double>();
        // The span from x to x plus width is the dishwasher's front only while it is not turned,
        // so the rotation is checked before the plinth.
        ASSERT_EQ(added["rotation_y_deg"], 0);
        ASSERT_EQ(app.project.plinths.size(), 1u);
        EXPECT_TRUE(vq::test::plinth_runs_along_x(app.project.plinths[0], from, to));
    }
}

// A built-in dishwasher of the row changed into a semi-integrated one has the
// generated plinth run on in front of it.
TEST_F(ApplianceTools, TheGeneratedPlinthRunsOnInFrontOfADishwasherMadeIntegrated) {
    app.project = vq::build_example_project(vq::ExampleProject::LShapedKitchen);
    const auto dishwasher =
        std::ranges::find(app.project.appliances, vq::ApplianceKind::Dishwasher, &vq::Appliance::kind);
    ASSERT_NE(dishwasher, app.project.appliances.end());
    dishwasher->integration = vq::Integration::Encastrable;
    // The id and the span are copied out before the edits, so nothing later reads through the
    // iterator, which a change to the list could invalidate.
    const std::uint32_t id = dishwasher->id;
    const double from = dishwasher->position.x;
    const double to = from + dishwasher->width;
    auto plinth = vq::generate_plinths(1, app.project.cabinets, "Mélaminé gris clair 19mm", 19, 50);
    ASSERT_TRUE(plinth);
    app.project.plinths = {*plinth};
    vq::commit_edit(app);
    // Shows that the plinth does not yet run in front of the dishwasher; without this, the last
    // check could pass with no help from the update.
    ASSERT_FALSE(vq::test::plinth_runs_along_x(app.project.plinths[0], from, to));

    reply("update_appliance", {{"id", id}, {"integration", "semi_integrated"}});
    ASSERT_EQ(app.project.plinths.size(), 1u);
    EXPECT_TRUE(vq::test::plinth_runs_along_x(app.project.plinths[0], from, to));
}

TEST_F(ApplianceTools, AnAppliancePlacedAgainstAWallFacesTheRoom) {
    open_empty_kitchen();
    // A wall can be given by name, as here, or by number, as in the update below.
    const json fridge = reply("add_appliance", {{"type", "fridge"}, {"wall", "east"}});
    EXPECT_EQ(fridge["appliance"]["rotation_y_deg"], 270);
    EXPECT_EQ(fridge["checks"], json::array());
    // Moved by x onto the north wall: its back at its back clearance.
    const json moved = reply("update_appliance", {{"id", 1}, {"x", 1000}, {"wall", 0}})["appliance"];
    EXPECT_EQ(moved["rotation_y_deg"], 0);
    EXPECT_EQ(moved["z"], 50);
}

// Base units fill the back wall from end to end: the tool refuses the fridge
// and changes nothing, and against a free wall it stands clear of them.
TEST_F(ApplianceTools, AFridgeIsRefusedOrPlacedClearOfTheCabinetsNeverOnOne) {
    open_empty_kitchen();
    const double width = app.project.room->width;
    // Sets cabinets side by side from x 0 for as long as a whole one fits, so less than 600 mm
    // stays free at the end. A wall of 4000 mm, for instance, would take six and leave 400.
    for (std::uint32_t id = 1; id * 600.0 <= width; ++id) {
        vq::Cabinet cabinet;
        cabinet.id = id;
        cabinet.width = 600;
        cabinet.depth = 580;
        cabinet.height = 720;
        cabinet.placement.position = {(id - 1) * 600.0, 0, 0};
        app.project.cabinets.push_back(cabinet);
    }
    vq::commit_edit(app);
    const vq::Project before = app.project;
    // A refused call must add no undo step either, counted apart from the comparison of the
    // projects.
    const std::size_t steps = app.history.undo_steps().size();
    EXPECT_FALSE(failure("add_appliance", {{"type", "fridge"}}).empty());
    EXPECT_TRUE(vq::eq_project(app.project, before));
    EXPECT_EQ(app.history.undo_steps().size(), steps);

    const json added = reply("add_appliance", {{"type", "fridge"}, {"wall", 1}})["appliance"];
    ASSERT_TRUE(added.is_object()) << added;
    const double x = added["x"];
    const double z = added["z"];
    const double rotation = added["rotation_y_deg"];
    // Once the appliance is turned, its z alone need not be its smallest, so the turned footprint
    // is built and its bounds are used.
    const vq::PlanExtent fridge = vq::quad_bounds(vq::footprint_quad(x, z, added["width"], added["depth"], rotation));
    // The cabinets reach 580 mm out from the wall; half a millimetre is allowed for rounding.
    EXPECT_GE(fridge.min_z, 580 - 0.5) << "x " << x << ", z " << z;
}

TEST_F(ApplianceTools, ARadiatorBehindAnApplianceIsReportedInTheLanguageOfTheCall) {
    open_empty_kitchen();
    // The radiator runs from 1000 to 1800 along the north wall, so a fridge at x 1100 and z 0
    // stands in its place.
    app.project.room->obstacles.push_back({vq::ObstacleKind::Radiator, 0, 1000, 800, 100, 600, 150});
    ASSERT_TRUE(call("add_appliance", {{"type", "fridge"}, {"x", 1100}, {"z", 0}}).ok());

    // The French report is the yardstick: the German one must hold as many findings, each with a
    // different text. The sizes are asserted equal first because the loop reads both lists by the
    // same index.
    const json french = reply("check_layout", json::object());
    ASSERT_FALSE(french["appliances"].empty()) << french.dump();

    const vq::LanguageOverride german(vq::Language::German);
    const json report = reply("check_layout", {{"lang", "de"}});
    ASSERT_EQ(report["appliances"].size(), french["appliances"].size());
    std::string radiator;
    for (std::size_t i = 0; i < report["appliances"].size(); ++i) {
        const json& item = report["appliances"][i];
        EXPECT_EQ(item["appliance"], 1);
        EXPECT_EQ(item["level"], "warning");
        EXPECT_NE(item["message"], french["appliances"][i]["message"]);
        if (item["message"].get<std::string>().find("Heizkörper") != std::string::npos) radiator = item["message"];
    }
    // The appliance's name was stored when it was added and stays French; the sentence, its quotes
    // and the obstacle are German.
    EXPECT_EQ(radiator, "„Réfrigérateur posable“ überschneidet sich mit: Heizkörper.") << report.dump();
    // The same finding in the report, with its code and the appliance's element number.
    const auto listed = std::ranges::find_if(report["checks"], [&](const json& check) {
        return check["message"] == radiator && check["rule"] == "electromenager" && check["object_id"] == 3000001;
    });
    EXPECT_NE(listed, report["checks"].end()) << report.dump();
    EXPECT_EQ(report["warnings"].size(), report["appliances"].size());
}

// Each fixture: the appliances of a kitchen, and the design codes it must
// give exactly on both sides of a threshold.
struct ThresholdCase {
    const char* name;
    json appliances;  // add_appliance arguments
    bool water = false;
    // Rule codes in report order; an empty list means that the layout must give no finding at all.
    std::vector<std::string> codes;
};

TEST_F(ApplianceTools, LayoutChecksAtTheirThresholds) {
    // The fridge ends at 100 + 600 = 700, so ovens at 749 and 749.5 leave 49 and 49.5 mm: the
    // first is reported, the second passes as 50 to within half a millimetre. The hob's top is at
    // 910, and 649.4 against 649.6 brackets 650 in the same way. With the sink's middle 400 mm
    // from its x, 1275 + 400 - 175 is 1500 mm from the water and passes; 1276 gives 1501 and is
    // reported.
    const ThresholdCase cases[] = {
        {"fridge 49 mm from the oven",
         {{{"type", "fridge"}, {"x", 100}, {"z", 50}}, {{"type", "oven"}, {"x", 749}, {"z", 50}, {"y", 850}}},
         false,
         {"froid_four"}},
        {"fridge 49.5 mm from the oven",
         {{{"type", "fridge"}, {"x", 100}, {"z", 50}}, {{"type", "oven"}, {"x", 749.5}, {"z", 50}, {"y", 850}}},
         false,
         {}},
        {"hood 649.4 mm above the hob",
         {{{"type", "hob"}, {"x", 1000}, {"z", 0}, {"y", 860}, {"cutout", nullptr}},
          {{"type", "hood"}, {"x", 995}, {"z", 0}, {"y", 910 + 649.4}}},
         false,
         {"hauteur_hotte"}},
        {"hood 649.6 mm above the hob",
         {{{"type", "hob"}, {"x", 1000}, {"z", 0}, {"y", 860}, {"cutout", nullptr}},
          {{"type", "hood"}, {"x", 995}, {"z", 0}, {"y", 910 + 649.6}}},
         false,
         {}},
        {"sink 1500 mm from the water", {{{"type", "sink"}, {"x", 1275}, {"z", 0}, {"cutout", nullptr}}}, true, {}},
        {"sink 1501 mm from the water",
         {{{"type", "sink"}, {"x", 1276}, {"z", 0}, {"cutout", nullptr}}},
         true,
         {"evier_eau"}},
    };
    for (const ThresholdCase& fixture : cases) {
        // A new project clears the appliances of the case before. It has no room, so the kitchen
        // must be opened after it, and the water point added after that.
        app.project = vq::Project{};
        open_empty_kitchen();
        // The water point stands 250 mm out from the north wall, 175 mm along it.
        if (fixture.water) app.project.room->obstacles.push_back({vq::ObstacleKind::Water, 0, 100, 150, 500, 150, 450});
        for (const json& appliance : fixture.appliances) {
            // A refused appliance must stop the test: with it missing, a case that expects no
            // finding could pass for the wrong reason.
            ASSERT_TRUE(call("add_appliance", appliance).ok()) << fixture.name;
        }
        EXPECT_EQ(layout_codes(), fixture.codes) << fixture.name << "\n" << reply("check_layout", json::object()).dump();
    }
}

}  // namespace appliance_tools_test
