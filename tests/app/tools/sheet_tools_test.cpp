/*
 * These tests run the parts list and the workshop sheet on an example kitchen and compare both
 * with the cut list and the built parts they derive from. Each `panel_id` taken from the list is
 * fed back to open a sheet, so the two replies must agree on number, quantity and operations. A
 * counter on the app shows when the machining groups are computed again, which depends on the
 * language of the call and on committed edits.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "app/tools/example_kitchen_fixture.h"
#include "app/session/project_files.h"
#include "app/state/app.h"
#include "app/state/documents_views.h"
#include "app/tools/dispatcher.h"
#include "app/tools/sheet_tools.h"
#include "app/tools/tool_result_print.h"
#include "format/language.h"
#include "platform/folders.h"
#include "platform/test_environment.h"
#include "room/project_build.h"

namespace sheet_tools_test {

using nlohmann::json;
using vq::mcp::ToolResult;

class SheetTools : public vq::test::ExampleKitchenTools {
protected:
    // The base set-up has to run first, since it prepares the app. An empty cut list stops the
    // test here; otherwise the loops over its rows would pass without checking anything.
    void SetUp() override {
        ExampleKitchenTools::SetUp();
        ASSERT_FALSE(app.cut_list_rows.empty());
    }
    json reply(std::string_view name, json arguments) { return parsed_reply(name, std::move(arguments)); }
    // The pointer leads into `app.builds`, so it is good only until the builds change. Null means
    // that no built part has this id.
    const vq::BuiltPart* built_part(const std::string& id) const {
        for (const vq::CabinetBuild& build : app.builds) {
            for (const vq::BuiltPart& part : build.parts) {
                if (part.id == id) return &part;
            }
        }
        return nullptr;
    }
};

TEST_F(SheetTools, EveryManufacturedPartIsOnOneSheetAndItsIdentifierOpensIt) {
    // A limit of 0 lifts the page limit, so `full` holds every entry. The default reply is a table
    // with its columns named apart, while `full` repeats the 11 keys in each entry; the total is
    // the same for both.
    const json full = reply("list_parts", {{"detail", "full"}, {"limit", 0}});
    const json summary = reply("list_parts", json::object());
    EXPECT_EQ(summary["parts"]["columns"].size(), 11u);
    EXPECT_EQ(summary["page"]["total"], full["page"]["total"]);
    ASSERT_FALSE(full["parts"].empty());
    EXPECT_EQ(full["parts"][0].size(), 11u);

    // The groups of a row add up to the row's quantity, under the row's mark.
    std::map<std::uint32_t, std::uint32_t> quantities;
    // A row whose parts are machined differently is listed as several entries with the same
    // number. Groups of 2 and 3 under one mark add up to 5, which must be the row's quantity. A
    // mark that was never listed reads as 0 and fails the comparison below.
    for (const json& entry : full["parts"]) quantities[entry["number"]] += entry["quantity"].get<std::uint32_t>();
    for (const vq::CutListRow& row : app.cut_list_rows) {
        if (row.excluded) continue;
        EXPECT_EQ(quantities[row.mark], row.quantity) << row.name;
    }

    for (const json& entry : full["parts"]) {
        const json sheet = reply("get_workshop_sheet", {{"panel_id", entry["panel_id"]}});
        EXPECT_EQ(sheet["number"], entry["number"]);
        EXPECT_EQ(sheet["quantity"], entry["quantity"]);
        // In the list `operations` is a count, in the sheet it is an array of rows with 9 values
        // each.
        if (entry["operations"] == 0) {
            EXPECT_EQ(sheet["operations"], json::array());
        } else {
            EXPECT_FALSE(sheet["operations"].empty());
            EXPECT_EQ(sheet["operations"][0].size(), 9u);
        }
        EXPECT_TRUE(sheet["conventions"].get<std::string>().starts_with("Cotes en mm"));
        // The loop below indexes four edges, so a different count must stop the test.
        ASSERT_EQ(sheet["edges"].size(), 4u);
        const vq::BuiltPart* part = built_part(entry["panel_id"]);
        ASSERT_NE(part, nullptr);
        // The side names follow the part's proportions; the ends are as long as its width.
        const bool long_part = part->length >= part->width;
        const json names = long_part ? json{"short_right", "short_left", "long_back", "long_front"}
                                     : json{"long_back", "long_front", "short_left", "short_right"};
        for (std::size_t i = 0; i < 4; ++i) {
            const json& edge = sheet["edges"][i];
            EXPECT_EQ(edge["side"], (json{"top", "bottom", "left", "right"}[i]));
            EXPECT_EQ(edge["name"], names[i]);
            // Top and bottom, the first two edges, measure the part's width, left and right its
            // length. The tolerance leaves room for a length rounded to two decimals, which can be
            // off by 0.005.
            EXPECT_NEAR(edge["length"].get<double>(), i < 2 ? part->width : part->length, 0.006);
            if (!edge["edge"].is_null()) {
                EXPECT_TRUE(edge["edge"].contains("thickness"));
            }
        }
    }

    // Any part of a group opens the group's sheet.
    for (const vq::CutListRow& row : app.cut_list_rows) {
        // Two ids are needed for a comparison, and excluded rows have no sheet to open.
        if (row.excluded || row.part_ids.size() < 2) continue;
        const json first = reply("get_workshop_sheet", {{"panel_id", row.part_ids[0]}});
        const json second = reply("get_workshop_sheet", {{"panel_id", row.part_ids[1]}});
        // Parts of one row may belong to different machining groups. Only when quantity and
        // variant both match are the two sheets taken as the same group's and compared.
        if (first["quantity"] == second["quantity"] && first["variant"] == second["variant"]) {
            EXPECT_EQ(first["operations"], second["operations"]);
            EXPECT_EQ(first["number"], second["number"]);
        }
    }
}

// Grouping the parts by their machining reads every part of the cut list:
// the groups are made once per refresh of the derived data, for the
// assistant's list and the part sheet view together, and a call in another
// language groups its own parts, whose labels name the variants.
TEST_F(SheetTools, TheMachiningGroupsAreMadeOncePerRefresh) {
    const json all = {{"detail", "full"}, {"limit", 0}};
    // The count is compared with this starting value, so groupings made during set-up don't
    // matter.
    const std::uint64_t before = app.machining_groupings;
    const json first = reply("list_parts", all);
    EXPECT_EQ(reply("list_parts", all), first);
    EXPECT_FALSE(vq::part_sheet_entries(app).empty());
    EXPECT_EQ(app.machining_groupings, before + 1);

    // The first label of a variant is its first part's, in the call's language.
    const auto check_variants = [&](const json& parts) {
        const std::vector<vq::CabinetBuild> builds = vq::build_item_parts(app.project);
        std::size_t variants = 0;
        for (const json& entry : parts) {
            if (entry["variant"].is_null()) continue;
            ++variants;
            for (const vq::CabinetBuild& build : builds) {
                for (const vq::BuiltPart& part : build.parts) {
                    if (part.id == entry["panel_id"]) {
                        EXPECT_EQ(entry["variant"][0], part.label);
                    }
                }
            }
        }
        // Without a single variant the loop would have compared nothing.
        EXPECT_GT(variants, 0u);
    };
    check_variants(first["parts"]);
    {
        // The override ends with this block, so the next call is in the first language again.
        // English adds one grouping, and going back adds none: the count stays at `before + 2`,
        // which shows that the first language's groups were kept.
        const vq::LanguageOverride english(vq::Language::English);
        const json in_english = reply("list_parts", all);
        EXPECT_NE(in_english, first);
        check_variants(in_english["parts"]);
    }
    EXPECT_EQ(reply("list_parts", all), first);
    EXPECT_EQ(app.machining_groupings, before + 2);

    // Committing the edit refreshes the derived data, so the next list is grouped afresh and the
    // count reaches `before + 3`.
    app.project.cabinets.erase(app.project.cabinets.begin());
    ASSERT_TRUE(vq::commit_edit(app));
    const json edited = reply("list_parts", all);
    EXPECT_NE(edited, first);
    check_variants(edited["parts"]);
    EXPECT_EQ(app.machining_groupings, before + 3);
}

TEST_F(SheetTools, RefusalsNameWhatIsMissing) {
    EXPECT_EQ(vq::mcp::dispatch_tool_call(app, "get_workshop_sheet", {{"panel_id", "inconnu"}}),
              ToolResult::fail("Pièce « inconnu » introuvable ou non fabriquée."));
    // An id that is not a string gets the same refusal as a missing one. The tool is called
    // directly here, without the dispatcher.
    json number = {{"panel_id", 3}};
    EXPECT_EQ(vq::mcp::get_workshop_sheet_tool(app, number),
              ToolResult::fail("« panel_id » est obligatoire (voir list_parts)."));
    EXPECT_EQ(vq::mcp::dispatch_tool_call(app, "list_parts", {{"detail", "Full"}}),
              ToolResult::fail("[-32602] detail « Full » : valeurs possibles summary (défaut) ou full."));

    // A project without parts is no error: the reply succeeds with a total of 0, no next offset
    // and the default limit of 50.
    vq::App empty;
    json none = json::object();
    const ToolResult nothing = vq::mcp::list_parts_tool(empty, none);
    ASSERT_TRUE(nothing.ok());
    EXPECT_EQ(json::parse(nothing.contents.at(0).text)["page"],
              json::parse(R"({"limit":50,"next_offset":null,"offset":0,"total":0})"));
}

}  // namespace sheet_tools_test
