/*
 * Tests the two cutting tools, their settings and their time limit, on the kitchen loaded by the
 * fixture and on plans built by hand. Calls by name go through call() and return the parsed reply;
 * where a refusal's exact text or a passed-in budget matters, the tool or the nesting function is
 * called directly. The tools read and write the fixture's shared app, so settings stored by one
 * call are the starting point of the next. The hand-built plan checks the arithmetic of the reply
 * with known numbers, and the last tests check that a nesting whose time has run out still
 * accounts for every piece.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "app/mcp/handover.h"
#include "app/tools/example_kitchen_fixture.h"
#include "app/session/project_files.h"
#include "app/state/app.h"
#include "app/tools/cutting_tools.h"
#include "app/tools/dispatcher.h"
#include "app/tools/tool_result_print.h"
#include "format/language.h"
#include "model/nesting_result.h"
#include "model/nesting_settings.h"
#include "platform/folders.h"
#include "platform/test_environment.h"

namespace cutting_tools_test {


using nlohmann::json;
using vq::mcp::ToolResult;

class CuttingTools : public vq::test::ExampleKitchenTools {
protected:
    void SetUp() override {
        ExampleKitchenTools::SetUp();
        // Without rows there would be nothing to nest, and loops over the materials would pass
        // without checking anything.
        ASSERT_FALSE(app.cut_list_rows.empty());
    }
    // The reply of a successful call, parsed.
    json call(std::string_view name, json arguments) { return parsed_reply(name, std::move(arguments)); }
};

// The sheets of every material, the part that decides how many are bought.
json sheets_of(const json& reply) {
    // Keeps the reply's order of materials, so two replies compare equal only if the materials
    // also come in the same order.
    json sheets = json::array();
    for (const json& material : reply["materials"]) {
        sheets.push_back({material["material"], material["sheets"], material["sheet_fill_percent"],
                          material["reusable_offcuts_mm"]});
    }
    return sheets;
}

// Both calls at effort 1 have to agree on layouts as well as totals, which rules out any
// dependence on chance or on what an earlier call left behind. Effort 5 may find the same count as
// effort 1 but never a higher one.
TEST_F(CuttingTools, TheSameSettingsGiveTheSameSheetsAndMoreEffortNeverMoreSheets) {
    const json first = call("optimize_cutting", {{"effort", 1}});
    const json again = call("optimize_cutting", {{"effort", 1}});
    ASSERT_FALSE(first["materials"].empty());
    EXPECT_EQ(sheets_of(first), sheets_of(again));
    EXPECT_EQ(first["total_sheets"], again["total_sheets"]);

    const json thorough = call("optimize_cutting", {{"effort", 5}});
    EXPECT_LE(thorough["total_sheets"].get<int>(), first["total_sheets"].get<int>());
    EXPECT_EQ(thorough["settings"]["effort"], 5);
    // Here the whole material entries are compared, not just the extract made by sheets_of.
    EXPECT_EQ(call("optimize_cutting", {{"effort", 5}})["materials"], thorough["materials"]);

    // The totals are those of the materials: the cost summed before it is
    // rounded, within half a cent a material of the rounded costs' sum.
    double cost = 0;
    int sheets = 0;
    for (const json& material : thorough["materials"]) {
        cost += material["cost"].get<double>();
        sheets += material["sheets"].get<int>();
        EXPECT_LE(material["lower_bound_sheets"].get<int>(), material["sheets"].get<int>());
    }
    // Each material's cost is off by at most 0.005 once rounded to cents, so the allowance grows
    // with their number: three materials may differ by 0.015. The 1e-9 absorbs floating-point
    // error at the very edge.
    EXPECT_NEAR(thorough["total_cost"].get<double>(), cost,
                0.005 * static_cast<double>(thorough["materials"].size()) + 1e-9);
    EXPECT_EQ(thorough["total_sheets"], sheets);
}

TEST_F(CuttingTools, ArgumentsOverrideTheStoredSettingsOrRefuseTheCall) {
    struct Case {
        json arguments;
        std::string failure;  // empty: accepted
        json settings;        // the members of the reply's settings that the call decides
    };
    // The first row gives the defaults that the other rows fall back on. A level count of 12 is
    // brought down to 9, while effort 0 is kept as a real value. A null, a negative effort, or a
    // saw or rotation of the wrong type leaves the stored value in place; a number given as text
    // or as a boolean refuses the call, and so does a saw name in the wrong case.
    const Case cases[] = {
        {json::object(), "", {{"kerf", 4}, {"trim", 10}, {"max_levels", 3}, {"saw", "vertical"}, {"effort", 3}}},
        {{{"max_levels", 12}, {"effort", 0}}, "", {{"max_levels", 9}, {"effort", 0}}},
        {{{"max_levels", 2.5}, {"effort", -1}}, "", {{"max_levels", 3}, {"effort", 3}}},
        {{{"kerf", nullptr}, {"trim", 5}, {"saw", 3}, {"allow_rotation", "no"}},
         "",
         {{"kerf", 4}, {"trim", 5}, {"saw", "vertical"}, {"allow_rotation", true}}},
        {{{"saw", "horizontal"}, {"allow_rotation", false}, {"min_offcut", 400}},
         "",
         {{"saw", "horizontal"}, {"allow_rotation", false}, {"min_offcut", 400}}},
        {{{"saw", "Horizontal"}}, "« saw » : « Horizontal » inconnu (vertical ou horizontal).", {}},
        {{{"trim", 2}, {"kerf", "3"}}, "« kerf » doit être un nombre.", {}},
        {{{"min_offcut", true}}, "« min_offcut » doit être un nombre.", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.dump());
        // An accepted call stores its overrides in the project, so each row has to start from the
        // defaults again.
        app.project.nesting = vq::NestingSettings{};
        const ToolResult result = vq::mcp::optimize_cutting_tool(app, const_cast<json&>(c.arguments));
        if (!c.failure.empty()) {
            EXPECT_EQ(result, ToolResult::fail(c.failure));
            // A refusal stores nothing, not even the arguments that were valid: in the row with
            // trim 2 and kerf "3", trim must not change either.
            EXPECT_EQ(app.project.nesting, vq::NestingSettings{});
            continue;
        }
        ASSERT_TRUE(result.ok()) << result.failure;
        const json settings = json::parse(result.contents.at(0).text)["settings"];
        // Only the members listed in the row are compared; the reply may hold others.
        for (const auto& [key, value] : c.settings.items()) EXPECT_EQ(settings[key], value) << key;
        // The reply reports the values as stored, after any limiting, and not as they were asked
        // for.
        EXPECT_EQ(settings["effort"], app.project.nesting.effort);
        EXPECT_EQ(settings["max_levels"], app.project.nesting.niveaux_max);
    }
}

TEST_F(CuttingTools, AnUnknownSawIsRefusedInTheLanguageOfTheCall) {
    json arguments = {{"saw", "Horizontal"}};
    const ToolResult result = vq::mcp::optimize_cutting_tool(app, arguments);
    ASSERT_FALSE(result.ok());
    // The failure is carried in the result and put into the caller's language afterwards,
    // quotation marks included; the refused value itself stays as it was typed.
    EXPECT_EQ(vq::mcp::translated_failure(result.failure, vq::Language::English),
              "“saw”: unknown “Horizontal” (vertical or horizontal).");
}

// Changing the kerf through an optimisation is kept in the project at once but makes no undo step
// by itself. The step appears with the following call, even though that call changes no setting.
TEST_F(CuttingTools, StoredSettingsJoinTheNextRecordedStep) {
    ASSERT_FALSE(app.history.can_undo());
    call("optimize_cutting", {{"kerf", 3.2}});
    EXPECT_EQ(app.project.nesting.kerf, 3.2);
    EXPECT_FALSE(app.history.can_undo());  // not a step of its own
    call("optimize_cutting", json::object());  // the next call records it
    EXPECT_TRUE(app.history.can_undo());
    EXPECT_EQ(app.project.nesting.kerf, 3.2);
}

TEST(NestingResultToValue, StatisticsOffcutsAndUnplacedPartsOfOnePlan) {
    const vq::LanguageOverride french(vq::Language::French);
    vq::NestingResult plan;
    plan.material = "Mélaminé blanc 19";
    plan.sheet_length = 2800;
    plan.sheet_width = 2070;
    plan.usable_length = 2780;
    plan.usable_width = 2050;
    plan.thickness = 19;
    plan.price_per_m2 = 20;
    vq::SheetLayout full;
    // One part of 2 m² on a layout that is cut three times; the second layout holds 0.25 m² and is
    // cut once.
    full.parts.push_back({"1", "Bas", "Joue", 10, 10, 2000, 1000, 0, 1, false});
    full.offcuts = {{0, 0, 300, 500}, {0, 0, 1000, 200}, {0, 0, 500, 299.9}};
    vq::SheetLayout light;
    light.parts.push_back({"2", "Bas", "Fond", 10, 10, 500, 500, 1, 2, false});
    light.offcuts = {{0, 0, 500, 500}};
    plan.sheets = {{full, 3}, {light, 1}};
    // The same light layout, now cut from a stored offcut. Its part counts as placed, but it adds
    // no bought sheet, no cost and no area to the utilisation, and its own 500 × 500 offcut is not
    // listed again.
    plan.offcut_uses.push_back({"rack", light, 800, 600, 7});
    plan.unplaced.push_back({"Haut", "Plateau", "plus grande que le panneau utile (2780 × 2050 mm)", 3000, 600, 3});

    vq::NestingSettings settings;
    settings.scie = vq::SawDirection::Horizontale;
    const json value = vq::mcp::nesting_result_to_value(std::span(&plan, 1), settings).at(0);
    EXPECT_EQ(value["sheets"], 4);
    EXPECT_EQ(value["distinct_layouts"], 2);
    // Three copies of the full sheet, one light sheet and one part on the stored offcut.
    EXPECT_EQ(value["pieces_placed"], 3 + 1 + 1);
    EXPECT_EQ(value["cost"], 463.68);  // 2.8 × 2.07 m² × 4 × 20
    // 3 × 2 m² + 0.25 m² placed on sheets of 5.699 m² usable.
    EXPECT_EQ(value["lower_bound_sheets"], 2);
    // Pairs of fill and number of identical sheets. The fill is measured against the whole sheet
    // and not the usable area: 2 / 5.796 is 34.51 %, 0.25 / 5.796 is 4.31 %.
    EXPECT_EQ(value["sheet_fill_percent"], json::parse("[[34.51, 3], [4.31, 1]]"));
    EXPECT_NEAR(value["utilization_percent"].get<double>(), 100.0 * 6.25e6 / (4 * 2800 * 2070), 0.006);
    // Largest area first; the offcut under 300 mm is left out; each sheet lists its own.
    EXPECT_EQ(value["reusable_offcuts_mm"], json::parse("[[500, 500], [500, 300], [500, 300], [500, 300]]"));
    EXPECT_EQ(value["warnings"], json::array());  // never with the sliding-table saw
    EXPECT_EQ(value["unplaced"], (json::array({{{"cabinet", "Haut"},
                                                {"length", 3000.0},
                                                {"name", "Plateau"},
                                                {"reason", "plus grande que le panneau utile (2780 × 2050 mm)"},
                                                {"width", 600.0}}})));

    // Just above 300, so that the 500 × 300 offcuts now fail on their shorter side and only the
    // square one remains.
    settings.min_offcut = 300.5;
    const json stricter = vq::mcp::nesting_result_to_value(std::span(&plan, 1), settings).at(0);
    EXPECT_EQ(stricter["reusable_offcuts_mm"], json::parse("[[500, 500]]"));

    // A plan without sheets or dimensions has zero areas to divide by; the ratios must come out as
    // 0 and not as NaN.
    const vq::NestingResult empty;
    const json nothing = vq::mcp::nesting_result_to_value(std::span(&empty, 1), settings).at(0);
    EXPECT_EQ(nothing["sheets"], 0);
    EXPECT_EQ(nothing["cost"], 0.0);
    EXPECT_EQ(nothing["utilization_percent"], 0.0);
    EXPECT_EQ(nothing["lower_bound_sheets"], 0);
}

TEST_F(CuttingTools, TheCuttingOrderCodesEachCutAsItsRecordGivesIt) {
    const json summary = call("get_cutting_order", json::object());
    const json full = call("get_cutting_order", {{"detail", "full"}});
    EXPECT_EQ(summary["sheets"]["columns"], json::parse(R"(["sheet","material","identical","marks","cuts"])"));
    // Rows and records are paired by index below, so the counts have to match first.
    ASSERT_EQ(summary["sheets"]["rows"].size(), full["sheets"].size());
    ASSERT_FALSE(full["sheets"].empty());
    EXPECT_TRUE(summary.contains("legend"));
    EXPECT_FALSE(summary.contains("coordinates"));
    EXPECT_TRUE(full.contains("coordinates"));
    EXPECT_EQ(summary["saw"], "vertical");

    // A cut reads as order, level, axis with position, then length: "3:L2 x610.5/2050" would be
    // the third cut, at level 2, at x = 610.5 and 2050 long.
    const std::regex code(R"((\d+):L(\d+) ([xy])(-?[0-9.]+)/([0-9.]+))");
    for (std::size_t i = 0; i < full["sheets"].size(); ++i) {
        const json& row = summary["sheets"]["rows"][i];
        const json& record = full["sheets"][i];
        EXPECT_EQ(row[0], "P" + std::to_string(i + 1));
        EXPECT_EQ(record["sheet"], row[0]);
        // Held in a named string because the regex iterator points into it for the whole inner
        // loop.
        const std::string cuts = row[4];
        auto next = std::sregex_iterator(cuts.begin(), cuts.end(), code);
        for (const json& cut : record["cuts"]) {
            // Stops before an end iterator would be dereferenced when the row has fewer codes than
            // the record has cuts.
            ASSERT_NE(next, std::sregex_iterator()) << cuts;
            // A copy: the match belongs to the iterator, which moves on.
            const std::smatch m = *next++;
            const bool vertical = cut["direction"] == "vertical";
            EXPECT_EQ(std::stoi(m[1]), cut["order"].get<int>());
            EXPECT_EQ(std::stoi(m[2]), cut["level"].get<int>());
            EXPECT_EQ(m[3], vertical ? "x" : "y");
            // A vertical cut has one x and runs along y, so its position comes from x and its
            // length from the y difference; a horizontal cut is the reverse.
            const double position = vertical ? cut["from"][0].get<double>() : cut["from"][1].get<double>();
            const double length = vertical ? std::abs(cut["to"][1].get<double>() - cut["from"][1].get<double>())
                                           : std::abs(cut["to"][0].get<double>() - cut["from"][0].get<double>());
            // The allowance of 0.06 covers a value rounded to one decimal, which is off by 0.05 at
            // most.
            EXPECT_NEAR(std::stod(m[4]), position, 0.06);
            EXPECT_NEAR(std::stod(m[5]), length, 0.06);
            EXPECT_FALSE(cut["instruction"].get<std::string>().empty());
        }
        // No code may be left over, so the row has exactly as many as the record has cuts.
        EXPECT_EQ(next, std::sregex_iterator()) << cuts;
    }

    // Filtered by the last material, the numbering starts again at P1.
    const std::string material = summary["sheets"]["rows"].back()[1];
    // A limit of 0 still returns rows: the next line reads the first one.
    const json filtered = call("get_cutting_order", {{"material", material}, {"limit", 0}});
    EXPECT_EQ(filtered["sheets"]["rows"][0][0], "P1");
    for (const json& row : filtered["sheets"]["rows"]) EXPECT_EQ(row[1], material);
    // A material that is not text is ignored, so the total is that of the unfiltered call.
    EXPECT_EQ(call("get_cutting_order", {{"material", 3}})["page"]["total"], summary["page"]["total"]);
    const json none = call("get_cutting_order", {{"material", "Aucun"}});
    // A material that matches nothing is an empty page, not a failure. With no limit given, the
    // reply shows the default of 20.
    EXPECT_EQ(none["page"], json::parse(R"({"limit":20,"next_offset":null,"offset":0,"total":0})"));
    EXPECT_EQ(none["sheets"]["rows"], json::array());

    EXPECT_EQ(vq::mcp::dispatch_tool_call(app, "get_cutting_order", {{"detail", "FULL"}}),
              ToolResult::fail("[-32602] detail « FULL » : valeurs possibles summary (défaut) ou full."));
    json text_offset = {{"offset", "2"}};
    EXPECT_EQ(vq::mcp::get_cutting_order_tool(app, text_offset), ToolResult::fail("« offset » doit être un nombre."));
}

TEST(CallClock, TrueTimeUntilTheLimitThenAnHourFurtherAtEveryReading) {
    using std::chrono::hours;
    vq::mcp::CallClock ample(hours(1));
    const auto before = std::chrono::steady_clock::now().time_since_epoch();
    const auto reading = ample.now();
    // The reading lies between two readings of the steady clock, so within its limit the clock
    // adds nothing to real time.
    EXPECT_GE(reading, before);
    EXPECT_LE(reading, std::chrono::steady_clock::now().time_since_epoch());

    // Past its limit, a search's deadline set at one reading is behind the next.
    vq::mcp::CallClock spent(std::chrono::nanoseconds(0));
    const auto first = spent.now();
    const auto second = spent.now();
    // A search that sets its deadline 30 seconds after the first reading finds it passed at the
    // second, and so stops at its first check. The third reading shows that the jump repeats.
    EXPECT_GE(second - first, hours(1));
    EXPECT_GE(spent.now() - second, hours(1));
}

TEST_F(CuttingTools, ANestingOutOfTimeStillGivesEveryPlanMarkedAsLimited) {
    // Pieces no earlier search has seen, so that the layout cache cannot answer.
    std::vector<vq::CutListRow> rows = app.cut_list_rows;
    for (vq::CutListRow& row : rows) {
        row.cut_length += 0.37;
        row.cut_width += 0.29;
    }
    vq::NestingSettings settings = app.project.nesting;
    // The highest effort these tests use, so that a quick return comes from the spent budget and
    // not from a light search.
    settings.effort = 5;
    const auto started = std::chrono::steady_clock::now();
    const std::vector<vq::NestingResult> plans =
        vq::mcp::nest_within_call(rows, app.project.library.panels, settings, std::chrono::nanoseconds(0));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    ASSERT_FALSE(plans.empty());
    std::size_t placed = 0;
    for (const vq::NestingResult& plan : plans) {
        // A plan without sheets had nothing to cut short, so it need not carry the mark.
        EXPECT_TRUE(plan.time_limited || plan.sheets.empty()) << plan.material;
        // Identical sheets are stored once with a count: 3 sheets of 4 parts add 12. Unplaced
        // pieces and parts laid on stored offcuts are added below, so that a piece lost or placed
        // twice would show in the total.
        for (const vq::SheetPlan& sheet : plan.sheets) placed += sheet.count * sheet.layout.parts.size();
        placed += plan.unplaced.size();
        for (const vq::OffcutUse& use : plan.offcut_uses) placed += use.layout.parts.size();
    }
    std::size_t pieces = 0;
    // Excluded rows are never nested and so count for nothing.
    for (const vq::CutListRow& row : rows) pieces += row.excluded ? 0 : row.quantity;
    EXPECT_EQ(placed, pieces);
}

}  // namespace cutting_tools_test
