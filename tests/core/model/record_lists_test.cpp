// Names, choices, keyword look-ups, selections and small questions on the
// lists of a project, for the pickers and the assistant's replies.

#include "model/record_lists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/cabinet_json.h"
#include "model/material_library_json.h"
#include "model/room_json.h"

namespace vq {
namespace record_lists_test {

// Feeds small hand-made lists to the list helpers and checks order, exact matching and limits. The
// cabinet builder sets just the id, x and width, which is all that the selection and extent tests
// depend on. The selection helpers work through a cursor owned by the caller: it starts at 0, is
// advanced by the call, and must be set back to 0 before a new search. Text matching is by exact
// bytes throughout, so a change of case or a stray space is a miss.
Cabinet cabinet(std::uint32_t id, double x, double width) {
    Cabinet c;
    c.id = id;
    c.placement.position.x = x;
    c.width = width;
    return c;
}

TEST(RecordLists, NamesInTheirOrder) {
    // B is placed before A so that a helper which sorted the names would fail.
    std::vector<HingeDef> hinges(2);
    hinges[0].name = "Charnière B";
    hinges[1].name = "Charnière A";
    EXPECT_EQ(hinge_names(hinges), (std::vector<std::string>{"Charnière B", "Charnière A"}));
    EXPECT_TRUE(edge_names({}).empty());
    std::vector<RunnerDef> runners(1);
    runners[0].name = "Coulisse";
    const std::vector<std::string_view> views = runner_names(runners);
    // Stops the test here if the list is empty, because the next line indexes it.
    ASSERT_EQ(views.size(), 1u);
    // Compares addresses, not text: a view of a temporary copy could read the same yet dangle. The
    // views hold only as long as runners and its names are left alone.
    EXPECT_EQ(views[0].data(), runners[0].name.data());  // a view of the record's own text

    std::vector<BilanFinding> findings(2);
    findings[0].message = "Porte trop large";
    findings[1].message = "Tiroir trop bas";
    EXPECT_EQ(texts_then_finding_messages({"Ajouté"}, findings),
              (std::vector<std::string>{"Ajouté", "Porte trop large", "Tiroir trop bas"}));
    // The set sorts by byte value, where capitals come before small letters: A, a, b. A and a stay
    // two separate entries.
    EXPECT_EQ(set_texts_to_list({"b", "A", "a"}), (std::vector<std::string>{"A", "a", "b"}));
}

TEST(RecordLists, DrawerSystemChoicesTakeTheKnownLoadOfTheirExactName) {
    // Four cases in one list: a known name without a load takes 45, the same name with its own
    // load keeps 25, a lower-case first letter misses the known name and stays without a load, and
    // the metal box takes 30 by its name.
    std::vector<DrawerSystemDef> systems(4);
    systems[0].name = "Coulisse à billes";
    systems[1].name = "Coulisse à billes";
    systems[1].max_load = 25;
    systems[2].name = "coulisse à billes";
    systems[3].name = "Coffre métal préfabriqué";
    systems[3].metal_box = true;
    EXPECT_EQ(drawer_system_choices(systems), (std::vector<DrawerSystemChoice>{
                                                  {"Coulisse à billes", false, 45.0},
                                                  {"Coulisse à billes", false, 25.0},
                                                  {"coulisse à billes", false, std::nullopt},
                                                  {"Coffre métal préfabriqué", true, 30.0},
                                              }));
}

TEST(RecordLists, SelectionsGiveCopiesOneAtATime) {
    const std::vector<Cabinet> cabinets{cabinet(3, 0, 600), cabinet(7, 600, 600), cabinet(9, 1200, 600)};
    // The ids are in the reverse of the cabinets' order. The results below come as 3 then 9, so
    // the cabinet list sets the order and the ids merely filter it.
    const std::vector<std::uint32_t> ids{9, 3};
    std::size_t cursor = 0;
    EXPECT_EQ(next_selected_cabinet(cabinets, ids, cursor)->id, 3u);
    EXPECT_EQ(next_selected_cabinet(cabinets, ids, cursor)->id, 9u);
    EXPECT_FALSE(next_selected_cabinet(cabinets, ids, cursor));
    // Without this reset the search would begin past the last match, and finding nothing for id 4
    // would prove little.
    cursor = 0;
    EXPECT_FALSE(next_selected_cabinet(cabinets, std::vector<std::uint32_t>{4}, cursor));

    // Two edges share a name, so one wanted name yields two results: index 0 first, then index 2
    // after skipping Chant B, then nothing.
    std::vector<EdgeMaterial> edges(3);
    edges[0].name = "Chant A";
    edges[1].name = "Chant B";
    edges[2].name = "Chant A";
    cursor = 0;
    const std::vector<std::string> names{"Chant A"};
    EXPECT_EQ(next_edge_by_name(edges, names, cursor)->name, "Chant A");
    // The cursor rests one past the match, at 1 after a hit at index 0. Left on the match itself,
    // the next call would return the same edge again.
    EXPECT_EQ(cursor, 1u);
    EXPECT_TRUE(next_edge_by_name(edges, names, cursor));
    EXPECT_FALSE(next_edge_by_name(edges, names, cursor));
    cursor = 0;
    EXPECT_FALSE(next_edge_by_name(edges, {}, cursor));
    // A failed search still moves the cursor, here to 3, the end of the list.
    EXPECT_EQ(cursor, edges.size());

    // Cabinet 7 comes before 9 in the list, so it wins although 9 is the first id asked for.
    EXPECT_EQ(find_cabinet_in_ids(cabinets, std::vector<std::uint32_t>{9, 7})->id, 7u);
    EXPECT_EQ(find_cabinet_in_ids(cabinets, std::vector<std::uint32_t>{4}), nullptr);
}

TEST(RecordLists, ToolQuestions) {
    EXPECT_TRUE(contains_pdf_labels(std::vector<std::string>{"csv", "pdf_labels"}));
    EXPECT_FALSE(contains_pdf_labels(std::vector<std::string>{"PDF_LABELS", "pdf_labels "}));

    Appliance dishwasher;
    dishwasher.kind = ApplianceKind::Dishwasher;
    dishwasher.height = 820;
    dishwasher.integration = Integration::ToutIntegrable;
    // Starts from a dishwasher that passes and varies four members, so a refusal below can be
    // traced to the value that was changed.
    const auto plinth_dishwasher = [&](double y, double height, Integration integration, ApplianceKind kind) {
        Appliance a = dishwasher;
        a.position.y = y;
        a.height = height;
        a.integration = integration;
        a.kind = kind;
        return any_plinth_dishwasher(std::vector<Appliance>{a});
    };
    EXPECT_TRUE(plinth_dishwasher(0, 820, Integration::ToutIntegrable, ApplianceKind::Dishwasher));
    EXPECT_FALSE(plinth_dishwasher(0, 820, Integration::Encastrable, ApplianceKind::Dishwasher));
    EXPECT_FALSE(plinth_dishwasher(300, 820, Integration::SemiIntegrable, ApplianceKind::Dishwasher));
    // Together with its neighbours this brackets the limits: a base at 299 passes and 300 does
    // not, a height of 901 passes and 902 does not.
    EXPECT_FALSE(plinth_dishwasher(299, 902, Integration::SemiIntegrable, ApplianceKind::Dishwasher));
    EXPECT_TRUE(plinth_dishwasher(299, 901, Integration::SemiIntegrable, ApplianceKind::Dishwasher));
    EXPECT_FALSE(plinth_dishwasher(0, 820, Integration::ToutIntegrable, ApplianceKind::Oven));
    EXPECT_FALSE(any_plinth_dishwasher({}));

    // The first segment runs 600 along x and the second 300 along z, giving 900. The straight line
    // between the far ends would be about 671.
    EXPECT_EQ(
        plinth_segments_length(std::vector<PlinthSegment>{{0, 0, 600, 0, false, {}}, {600, 0, 600, 300, false, {}}}),
        900);
    EXPECT_EQ(plinth_segments_length({}), 0);
}

TEST(RecordLists, KeywordsAndTheRightmostExtent) {
    const std::vector<Integration> integrations{Integration::Encastrable, Integration::SemiIntegrable,
                                                Integration::ToutIntegrable};
    EXPECT_EQ(find_integration_by_name(integrations, "semi_integrated"), Integration::SemiIntegrable);
    // Near misses of the keyword: a capital, a hyphen for the underscore, and an empty text.
    for (const char* text : {"Semi_integrated", "semi-integrated", ""}) {
        EXPECT_FALSE(find_integration_by_name(integrations, text)) << text;
    }
    const std::vector<Finish> finishes{Finish::Matt, Finish::Satin, Finish::Gloss, Finish::Textured, Finish::Brushed};
    EXPECT_EQ(find_finish_by_name(finishes, "brushed"), Finish::Brushed);
    EXPECT_FALSE(find_finish_by_name(finishes, "Brushed"));
    EXPECT_FALSE(find_finish_by_name(finishes, " matt"));
    // Only the candidates given are looked at.
    EXPECT_FALSE(find_finish_by_name(std::vector<Finish>{Finish::Matt}, "gloss"));

    SimplePanel wide;
    wide.width = 2000;
    EXPECT_EQ(rightmost_extent({}, {}), 0.0);
    // The cabinet ends at 1200 + 600 = 1800, short of the panel's 2000, so both lists must be
    // taken into account.
    EXPECT_EQ(rightmost_extent(std::vector<Cabinet>{cabinet(1, 1200, 600)}, std::vector<SimplePanel>{wide}), 2000.0);
    // The cabinet ends at -900 + 600 = -300, yet the answer is 0: the extent never falls below the
    // origin.
    EXPECT_EQ(rightmost_extent(std::vector<Cabinet>{cabinet(1, -900, 600)}, {}), 0.0);
    // The NaN width is passed over and the second cabinet decides: 100 + 500 = 600. A careless
    // maximum could let the NaN through, depending on the order of its operands.
    EXPECT_EQ(
        rightmost_extent(
            std::vector<Cabinet>{cabinet(1, 0, std::numeric_limits<double>::quiet_NaN()), cabinet(2, 100, 500)}, {}),
        600.0);
}

TEST(RecordLists, TextsOfEnumerations) {
    EXPECT_EQ(finding_level_text(BilanLevel::Warning), "Warning");
    EXPECT_EQ(grain_text(0), "None");
    EXPECT_EQ(grain_text(2), "Width");
    EXPECT_EQ(carcass_priority_text(CarcassPriority::TopBottomOver), "TopBottomOver");
    // Whole numbers keep a decimal, 10.0 and not 10, while a style without members is written as
    // its bare name, as Applied is below.
    EXPECT_EQ(back_style_text(BackStyle{BackStyle::Rebated{10, 0.5}}), "Rebated { rebate_depth: 10.0, play: 0.5 }");
    EXPECT_EQ(back_style_text(BackStyle{BackStyle::Grooved{8, 0, 12.5, true}}),
              "Grooved { setback: 8.0, groove_play: 0.0, overlap: 12.5, from_material: true }");
    EXPECT_EQ(back_style_text(BackStyle{BackStyle::Applied{}}), "Applied");
    EXPECT_EQ(handle_orientation_text(HandleOrientation::Horizontal), "Horizontal");
    EXPECT_EQ(drawer_handle_position_text(DrawerHandlePosition::Centered), "Centered");
    EXPECT_EQ(opening_kind_text(OpeningKind::Passage), "Passage");
}

}  // namespace record_lists_test
}  // namespace vq
