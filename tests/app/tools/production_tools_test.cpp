/*
 * Checks the workshop tools on an example kitchen: offcut_stock, which keeps the list of reusable
 * offcuts, and production_status, which ticks pieces off step by step. Calls go through the
 * dispatcher, or straight to a handler when the argument check would stop them first. Replies are
 * parsed as JSON and compared with the project, and refusals must leave the project as it was. The
 * tests build on their own earlier calls, so numbers and counts further down depend on the order
 * of the steps above them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/mcp/handover.h"
#include "app/tools/example_kitchen_fixture.h"
#include "app/session/project_files.h"
#include "app/state/app.h"
#include "app/tools/dispatcher.h"
#include "app/tools/tool_result_print.h"
#include "app/tools/production_tools.h"
#include "format/language.h"
#include "materials/offcut_stock.h"
#include "platform/folders.h"
#include "platform/test_environment.h"

namespace production_tools_test {


using nlohmann::json;
using vq::mcp::ToolResult;

// Adds to the example kitchen a project name, a clock of its own and a material known to be in the
// library, with short helpers to call a tool and to check a refusal.
class ProductionTools : public vq::test::ExampleKitchenTools {
protected:
    void SetUp() override {
        // Has to come first: the lines below use the project and the library that the base fixture
        // prepares.
        ExampleKitchenTools::SetUp();
        // This name comes back as the `origin` of the offcuts added by hand.
        app.project.name = "Cuisine";
        // The clock moves on by 10 at each reading, so no two edits look close in time and an undo
        // takes back one call at a time.
        app.history.set_clock([this] { return now += 10; });  // every step its own
        vq::commit_edit(app);
        // Taken from the library rather than written out, so the tests hold whatever the example's
        // first panel is called.
        material = app.project.library.panels.front().name;
    }
    ToolResult run(std::string_view name, json arguments) {
        return vq::mcp::dispatch_tool_call(app, name, std::move(arguments));
    }
    json reply(std::string_view name, json arguments) { return parsed_reply(name, std::move(arguments)); }
    // Adds an offcut of the fixture's material without a location; the reply gives its number
    // under `added`.
    json add(double length, double width) {
        return reply("offcut_stock", {{"action", "add"}, {"material", material}, {"length", length}, {"width", width}});
    }
    // The call fails with `text` and leaves the project and its history as they were.
    void refused(std::string_view name, const json& arguments, const std::string& text) {
        // A full copy, so that a change anywhere in the project shows and not just one in the part
        // the tool deals with.
        const vq::Project before = app.project;
        const bool could_undo = app.history.can_undo();
        // Compares the whole result, so the text must match to the letter.
        EXPECT_EQ(run(name, arguments), ToolResult::fail(text)) << arguments.dump();
        EXPECT_TRUE(vq::eq_project(app.project, before)) << arguments.dump();
        EXPECT_EQ(app.history.can_undo(), could_undo);
    }

    double now = 0;
    std::string material;
};

TEST_F(ProductionTools, OffcutsAreNumberedAfterTheHighestAndEachChangeIsOneStep) {
    // Without an action the tool lists the stock.
    EXPECT_EQ(reply("offcut_stock", json::object()), (json{{"stock", json::array()}, {"use_stock", true}}));
    const json first = reply("offcut_stock", {{"action", "add"}, {"material", material}, {"length", 1200},
                                              {"width", 600}, {"location", "rack 2"}});
    EXPECT_EQ(first["added"], 1);
    EXPECT_EQ(first["stock"][0], (json{{"id", 1}, {"length", 1200.0}, {"location", "rack 2"}, {"material", material},
                                       {"origin", "Cuisine"}, {"width", 600.0}}));
    EXPECT_EQ(add(300, 300)["added"], 2);
    // Puts number 5 in by hand, leaving 3 and 4 unused. The next addition gets 6, which shows that
    // the number is the highest plus one, not the count plus one or the first free one.
    app.project.nesting.stock.push_back({5, material, 800, 400, "", ""});
    EXPECT_EQ(add(500, 400)["added"], 6);
    EXPECT_EQ(reply("offcut_stock", {{"action", "remove"}, {"id", 6}})["removed"], 6);
    // With 6 removed the highest is 5 again, so the number 6 is given a second time.
    EXPECT_EQ(add(500, 400)["added"], 6);

    // Undo takes back the last addition alone.
    ASSERT_TRUE(run("undo", json::object()).ok());
    // The stock held 1, 2, 5 and 6; the undo leaves the first three.
    EXPECT_EQ(app.project.nesting.stock.size(), 3u);

    // The sizes as the offcut stock writes them, digit groups included.
    const std::string small = vq::admit_offcut(app.project.nesting.stock, material, 1200, 299.5, "", "").error();
    ASSERT_TRUE(small.starts_with("Chute de 1")) << small;
    const json add_base = {{"action", "add"}, {"material", material}, {"length", 1200}, {"width", 600}};
    struct Case {
        json arguments;
        std::string text;
    };
    // Near misses on purpose: an action in the wrong case, a material with one space too many, a
    // length given as text. 4294967297 is 2^32 + 1 and would become 1, an offcut that exists, if
    // it were cut to 32 bits; the refusal must show it whole. An id of 1.5 is refused as no number
    // at all, not rounded.
    const Case cases[] = {
        {{{"action", "Add"}}, "Action « Add » inconnue : list, add, remove, keep_from_plan, consume ou set_use."},
        {{{"action", "add"}, {"length", 1200}, {"width", 600}}, "Donnez material (nom du matériau de la chute)."},
        {{{"action", "add"}, {"material", material + " "}, {"length", 1200}, {"width", 600}},
         "Matériau « " + material + "  » absent de la bibliothèque du projet : voir list_materials."},
        {{{"action", "add"}, {"material", material}, {"length", 1200}}, "Donnez length et width (mm)."},
        {{{"action", "add"}, {"material", material}, {"length", "1200"}, {"width", 600}}, "« length » doit être un nombre."},
        {{{"action", "add"}, {"material", material}, {"length", 1200}, {"width", 299.5}}, small},
        {{{"action", "remove"}, {"id", 9}}, "Chute n° 9 absente du stock."},
        {{{"action", "remove"}, {"id", 4294967297}}, "Chute n° 4294967297 absente du stock."},
        {{{"action", "remove"}, {"id", 1.5}}, "Donnez id (numéro de la chute, voir action list)."},
        {{{"action", "set_use"}}, "Donnez use_stock (true ou false)."},
    };
    for (const Case& c : cases) {
        // Refusals that the schema would catch first are given to the handler directly.
        const vq::Project before = app.project;
        // The handler gets a copy, so the failure messages below can print the arguments as the
        // case wrote them.
        json arguments = c.arguments;
        EXPECT_EQ(vq::mcp::offcut_stock_tool(app, arguments), ToolResult::fail(c.text)) << c.arguments.dump();
        EXPECT_TRUE(vq::eq_project(app.project, before)) << c.arguments.dump();
    }
    EXPECT_EQ(reply("offcut_stock", {{"action", "set_use"}, {"use_stock", false}})["use_stock"], false);
    EXPECT_FALSE(app.project.nesting.use_stock);
}

TEST_F(ProductionTools, KeepingThePlansOffcutsThenConsumingThem) {
    // Nothing to keep from a plan without parts, and no step for it.
    vq::App empty;
    EXPECT_EQ(reply("offcut_stock", json::object()).size(), 2u);
    json none = {{"action", "keep_from_plan"}};
    // Given directly to the handler, as this application is another one than the fixture's, which
    // the helpers use.
    EXPECT_EQ(json::parse(vq::mcp::offcut_stock_tool(empty, none).contents.at(0).text)["kept"], 0);
    EXPECT_FALSE(empty.history.can_undo());

    app.project.nesting.min_offcut = 100;  // the stock's own 300 mm still applies
    const json kept = reply("offcut_stock", {{"action", "keep_from_plan"}, {"location", "mur"}});
    ASSERT_GT(kept["kept"].get<int>(), 0);
    // Larger than the area of any offcut, so the first one passes the order check.
    double area = 1e300;
    for (const json& offcut : kept["stock"]) {
        EXPECT_EQ(offcut["location"], "mur");
        EXPECT_GE(std::min(offcut["length"].get<double>(), offcut["width"].get<double>()), 300);
        const double this_area = offcut["length"].get<double>() * offcut["width"].get<double>();
        // The small margin absorbs rounding in the products when two offcuts have nearly the same
        // area.
        EXPECT_LE(this_area, area + 1e-6) << "largest first";
        area = this_area;
    }
    EXPECT_TRUE(app.history.can_undo());

    // This listing is kept for the count at the end: the consume that follows takes nothing while
    // the stock is out of use, so it still tells the size before the real one.
    const json off = reply("offcut_stock", {{"action", "set_use"}, {"use_stock", false}});
    EXPECT_EQ(reply("offcut_stock", {{"action", "consume"}})["consumed"], 0);
    reply("offcut_stock", {{"action", "set_use"}, {"use_stock", true}});
    const json consumed = reply("offcut_stock", {{"action", "consume"}});
    EXPECT_GT(consumed["consumed"].get<int>(), 0);
    // What is left plus what was consumed must make up the earlier stock, so no offcut is lost or
    // counted twice.
    EXPECT_EQ(consumed["stock"].size() + consumed["consumed"].get<std::size_t>(), off["stock"].size());
}

TEST_F(ProductionTools, PiecesAreListedAndTickedByTheirLabelCodes) {
    const json listing = reply("production_status", json::object());
    const std::size_t total = listing["total"];
    // Two different codes are needed below, so a shorter list stops the test here.
    ASSERT_GT(total, 2u);
    EXPECT_EQ(listing["offset"], 0);
    // Without a limit a page holds at most 50 pieces, while `total` counts them all.
    EXPECT_EQ(listing["pieces"].size(), std::min<std::size_t>(total, 50));
    // Progress is a pair, the pieces done and the pieces in all.
    EXPECT_EQ(listing["progress"]["cut"], (json{0, total}));
    const std::string code = listing["pieces"][0]["code"];
    const std::string second = listing["pieces"][1]["code"];
    // An offset just past the last piece gives an empty page, not a refusal.
    EXPECT_EQ(reply("production_status", {{"offset", total}})["pieces"], json::array());
    // The handler raises a limit of 0 to one piece; it is called directly to reach that case.
    json zero = {{"limit", 0}};
    EXPECT_EQ(json::parse(vq::mcp::production_status_tool(app, zero).contents.at(0).text)["pieces"].size(), 1u);

    // The same code twice counts as two updates but ticks one piece. The step is written with
    // spaces around it, a capital and its French name, and is still taken as `machined`.
    const json ticked = reply("production_status", {{"codes", {code, code}}, {"step", "  Usinée "}});
    EXPECT_EQ(ticked["updated"], 2);
    EXPECT_EQ(ticked["progress"]["machined"], (json{1, total}));
    // A text or a number for done is refused, the pieces left as they were.
    refused("production_status", {{"codes", {code}}, {"step", "machined"}, {"done", "false"}},
            "[-32602] « done » : texte reçu, booléen (true ou false) attendu.");
    refused("production_status", {{"codes", {code}}, {"step", "assembled"}, {"done", 1}},
            "[-32602] « done » : nombre reçu, booléen (true ou false) attendu.");
    // A null `done` counts as left out, and the step is ticked.
    reply("production_status", {{"codes", {code}}, {"step", "assembled"}, {"done", nullptr}});
    EXPECT_EQ(reply("production_status", {{"limit", 1}})["pieces"][0]["done"], (json{"machined", "assembled"}));
    EXPECT_TRUE(app.history.can_undo());

    refused("production_status", {{"codes", {code}}, {"step", "drilled"}},
            "Étape « drilled » inconnue : cut, edged, machined ou assembled.");
    // The word "all" is taken in lower case only.
    refused("production_status", {{"codes", "ALL"}, {"step", "cut"}},
            "Donnez codes (liste de codes d'étiquette) ou \"all\".");
    // A known code stands before the unknown one, so this also shows that a call ticks nothing
    // until each code has been found.
    refused("production_status", {{"codes", {second, "m1-1-1"}}, {"step", "cut"}},
            "Pièce « m1-1-1 » inconnue : les codes sont donnés par production_status sans step.");

    // Unticking the last step done removes the code from the tracking.
    reply("production_status", {{"codes", {code}}, {"step", "machined"}, {"done", false}});
    // `assembled` is the last step this piece still has, `machined` being gone since the line
    // above.
    reply("production_status", {{"codes", {code}}, {"step", "assembled"}, {"done", false}});
    EXPECT_FALSE(app.project.suivi.pieces.contains(code));
    EXPECT_EQ(reply("production_status", {{"codes", "all"}, {"step", "débité"}})["updated"], total);
    EXPECT_EQ(reply("production_status", json::object())["progress"]["cut"], (json{total, total}));
}

TEST_F(ProductionTools, RefusalsReachAnAssistantInTheLanguageOfItsCall) {
    // The English texts expected for refusals whose arguments are wrong in value or incomplete,
    // not wrong in type.
    const struct {
        std::string_view tool;
        json arguments;
        std::string english;
    } cases[] = {
        {"offcut_stock", {{"action", "Add"}}, "Unknown action “Add”: list, add, remove, keep_from_plan, consume or set_use."},
        {"offcut_stock", {{"action", "add"}}, "Give material (name of the offcut's material)."},
        {"offcut_stock", {{"action", "add"}, {"material", "Nulle part"}},
         "Material “Nulle part” not in the project's library: see list_materials."},
        {"offcut_stock", {{"action", "add"}, {"material", material}}, "Give length and width (mm)."},
        {"offcut_stock", {{"action", "remove"}}, "Give id (number of the offcut, see action list)."},
        {"offcut_stock", {{"action", "remove"}, {"id", 9}}, "Offcut no. 9 not in the stock."},
        {"offcut_stock", {{"action", "set_use"}}, "Give use_stock (true or false)."},
        {"production_status", {{"step", "drilled"}, {"codes", "all"}},
         "Unknown step “drilled”: cut, edged, machined or assembled."},
        {"production_status", {{"step", "cut"}}, "Give codes (list of label codes) or \"all\"."},
        {"production_status", {{"step", "cut"}, {"codes", {"m1-1-1"}}},
         "Unknown part “m1-1-1”: the codes are given by production_status without step."},
    };
    for (const auto& c : cases) {
        // The call runs before the English override below exists; its failure is put into English
        // afterwards, by the translation the next check calls.
        const ToolResult result = run(c.tool, c.arguments);
        ASSERT_FALSE(result.ok()) << c.arguments.dump();
        EXPECT_EQ(vq::mcp::translated_failure(result.failure, vq::Language::English), c.english) << c.arguments.dump();
    }
    // A value of the wrong type is told as the argument check tells it, in
    // the language the call runs in.
    const vq::LanguageOverride english(vq::Language::English);
    // Here the override is already in force, so the text comes out of the call in English, with no
    // translation after it. The number -32602 is JSON-RPC's code for invalid parameters.
    EXPECT_EQ(run("production_status", {{"step", "cut"}, {"codes", "all"}, {"done", "false"}}),
              ToolResult::fail("[-32602] “done”: text received, boolean (true or false) expected."));
}

}  // namespace production_tools_test
