/*
 * Checks how the plan's labels are shortened, placed and given tooltips, and how the view is
 * fitted around them. The placement tests pass a list of labels, the area and a text-measuring
 * function to place_plan_labels, then read back the placed boxes, whose source is an index into
 * that list. Hand-made cases use a fixed measure so that their numbers can be worked out on paper.
 * The last test takes the whole path with a real font: project, fitted view, element labels,
 * placement.
 */
#include "app/ui/plan_labels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/ui/headless_ui.h"
#include "app/ui/plan_symbols.h"
#include "app/ui/plan_view.h"
#include "examples/demo_kitchens.h"
#include "format/language.h"
#include "model/project.h"
#include "room/plan_quad.h"
#include "room/room_arc.h"

namespace plan_labels_test {

using vq::LabelBox;
using vq::PlanLabel;

// 6 points a character, 13 high.
ImVec2 fixed_measure(std::string_view text) {
    // UTF-8 continuation bytes have 10 as their top two bits and are not counted, so "é", two
    // bytes long, is one character and "Sous-évier" measures 60 points, not 66.
    std::size_t characters = 0;
    for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return {6.0f * static_cast<float>(characters), 13.0f};
}

// A piece of more than 5 characters keeps its first 4 and a full stop; one of 5 or fewer stays
// whole. Hyphens separate pieces as spaces do, which is why "four-micro-ondes" comes back
// unchanged.
TEST(Abbreviations, CutLongPiecesOnly) {
    EXPECT_EQ(vq::abbreviate_piece("Réfrigérateur"), "Réfr.");
    EXPECT_EQ(vq::abbreviate_piece("micro"), "micro");
    EXPECT_EQ(vq::abbreviate_words("four-micro-ondes"), "four-micro-ondes");
    EXPECT_EQ(vq::abbreviate_words("LAVELLO"), "LAVE.");

    // Candidates run from the fullest form to the shortest: the text itself, then its abbreviated
    // form.
    const std::vector<std::string> colonne = vq::label_candidates("Colonne four-micro-ondes");
    ASSERT_GE(colonne.size(), 2u);
    EXPECT_EQ(colonne[1], "Colo. four-micro-ondes");
    // No piece over 5 characters: no shortened form, only the truncations.
    const std::vector<std::string> sous_evier = vq::label_candidates("Sous-évier");
    EXPECT_EQ(sous_evier, (std::vector<std::string>{"Sous-évier", "Sous-évi…", "Sous-…"}));
    // Cutting "Abcdef" to 5 characters and an ellipsis would give 6 again, no shorter than the
    // text, so the list ends with the abbreviation.
    EXPECT_EQ(vq::label_candidates("Abcdef"), (std::vector<std::string>{"Abcdef", "Abcd."}));
    const std::vector<std::string> haut = vq::label_candidates("Meuble haut 60");
    // Truncations cut the full text, not the abbreviated one, and keep 11, 8 and 5 characters
    // before the ellipsis. "Sous-évier" has 10 characters, so its list above starts at 8.
    EXPECT_EQ(haut, (std::vector<std::string>{"Meuble haut 60", "Meub. haut 60", "Meuble haut…", "Meuble h…", "Meubl…"}));
}

// Both texts are 5 characters, 30 points wide. "Grand" has an element 80 wide to sit in, but
// "Petit" has one of 34, and the 2 points left on each side are not enough. At 5 characters it has
// no shorter form to try either, so it must go outside.
TEST(LabelPlacement, ALabelTooWideForItsElementGoesBesideItWithALeader) {
    const LabelBox area{{0, 0}, {400, 300}};
    // The number after each box is the label's priority, here the element's area on screen: 80 ×
    // 40 = 3200 and 34 × 40 = 1360.
    std::vector<PlanLabel> labels{
        {"Grand", {{100, 100}, {180, 140}}, 3200, false, {}},
        {"Petit", {{180, 100}, {214, 140}}, 1360, false, {}},
    };
    const std::vector<vq::PlacedLabel> placed = vq::place_plan_labels(labels, area, fixed_measure);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].source, 0u);
    EXPECT_FALSE(placed[0].outside);
    EXPECT_EQ(placed[1].source, 1u);
    EXPECT_TRUE(placed[1].outside);
    EXPECT_FALSE(vq::boxes_overlap(placed[0].box, placed[1].box));
    // The outside label's leader starts on its element.
    EXPECT_GE(placed[1].anchor.x, 180);
    EXPECT_LE(placed[1].anchor.x, 214);
}

// The first taken box covers the element's centre (140, 120), where the label would otherwise sit,
// and the second blocks the space just above. The label has to end up outside and clear of both.
TEST(LabelPlacement, LabelsKeepClearOfTheWallsDimensionTexts) {
    const LabelBox area{{0, 0}, {400, 300}};
    const std::vector<PlanLabel> labels{{"Grand", {{100, 100}, {180, 140}}, 3200, false, {}}};
    // A dimension text over the middle of the element and one above it.
    const std::vector<LabelBox> taken{{{120, 112}, {170, 126}}, {{100, 70}, {190, 96}}};
    const std::vector<vq::PlacedLabel> placed = vq::place_plan_labels(labels, area, fixed_measure, taken);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_TRUE(placed[0].outside);
    for (const LabelBox& box : taken) EXPECT_FALSE(vq::boxes_overlap(placed[0].box, box));
}

TEST(FittedPlanView, LeavesRoomForTheDimensionTextsBesideTheMargin) {
    const vq::PlanPoint min{0, 0}, max{4000, 3000};
    // The margined plan is 5200 × 4200 mm. With no extra room it may fill the 700 points of width;
    // with 80 kept on each side it has 540, so the scale can be at most 540 / 5200, about 0.104
    // points per mm.
    for (const ImVec2 room : {ImVec2(0, 0), ImVec2(80, 20)}) {
        const vq::FittedPlan fitted = vq::fit_plan_view(min, max, 700, room);
        // The room's box with its 600 mm of margin, on screen.
        const ImVec2 low = vq::plan_to_screen(fitted.view, {0, 0}, {min.x - 600, min.z - 600});
        const ImVec2 high = vq::plan_to_screen(fitted.view, {0, 0}, {max.x + 600, max.z + 600});
        // The 0.01 absorbs float rounding, as an edge may land exactly on its limit.
        EXPECT_GE(low.x, room.x - 0.01f);
        EXPECT_LE(high.x, fitted.width - room.x + 0.01f);
        EXPECT_GE(low.y, room.y - 0.01f);
        EXPECT_LE(high.y, fitted.height - room.y + 0.01f);
    }
}

// The same two labels are placed three times, each time after a change to the list. The placed
// labels must be computed again after each change, because the tooltip lookup compares them with
// the current list.
TEST(LabelPlacement, SmallElementsAreSkippedUnlessSelectedAndTheSelectedComesFirst) {
    const LabelBox area{{0, 0}, {400, 300}};
    std::vector<PlanLabel> labels{
        {"Gros meuble", {{50, 50}, {250, 150}}, 20000, false, {}},
        {"Mini", {{120, 160}, {130, 170}}, 100, false, {}},
    };
    std::vector<vq::PlacedLabel> placed = vq::place_plan_labels(labels, area, fixed_measure);
    ASSERT_EQ(placed.size(), 1u);
    // Selecting the 10 × 10 element brings its label back, and the huge priority puts it ahead of
    // the 20000 of the larger one although it comes later in the list.
    labels[1].selected = true;
    labels[1].priority = 1e12f;
    placed = vq::place_plan_labels(labels, area, fixed_measure);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].source, 1u);
    // Hovering an element shown in full gives no tooltip; a missing or cut one does.
    EXPECT_EQ(vq::label_tooltip_source(labels, placed, {100, 100}), std::nullopt);
    // 52 characters need 312 points against an element 200 wide, so the text shown is cut and
    // hovering the element now yields its index, 0.
    labels[0].text = "Un nom bien trop long pour la boîte du meuble, coupé";
    placed = vq::place_plan_labels(labels, area, fixed_measure);
    EXPECT_EQ(vq::label_tooltip_source(labels, placed, {60, 60}), 0u);
}

// The headless context has to exist before the font is read from ImGui, and the language override
// lasts until the end of the test.
TEST(LabelPlacement, TheDemoKitchenLabelsNeverIntersect) {
    vq::test::HeadlessUi ui;
    const vq::LanguageOverride french(vq::Language::French);
    const vq::Project project = vq::demo_kitchen_in_room();
    ASSERT_TRUE(project.room);
    const vq::PlanExtent extent = vq::plan_bounds(vq::outer_outline(*project.room));
    const struct {
        vq::PlanPoint min, max;
    } box{{extent.min_x, extent.min_z}, {extent.max_x, extent.max_z}};
    ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    // The huge maximum width and the wrap width of 0 measure the text on a single unbroken line.
    // The end pointer is needed because a string_view need not end with a null character.
    const auto measure = [font](std::string_view text) {
        return font->CalcTextSizeA(vq::plan_label_font_size, 1e9f, 0, text.data(), text.data() + text.size());
    };
    // A narrow, a medium and a wide view give different scales, so the same names meet different
    // amounts of space.
    for (const float width : {320.0f, 700.0f, 1200.0f}) {
        const vq::FittedPlan fitted = vq::fit_plan_view(box.min, box.max, width);
        // An origin away from zero shows up any label placed without the view's offset.
        const ImVec2 origin{10, 40};
        const LabelBox area{origin, {origin.x + fitted.width, origin.y + fitted.height}};
        vq::PlanSelectionState selection;
        selection.cabinets = {project.cabinets.front().id};
        const std::vector<PlanLabel> labels = vq::plan_element_labels(project, selection, fitted.view, origin);
        // Elements other than cabinets are labelled too, hence more labels than cabinets.
        ASSERT_GT(labels.size(), project.cabinets.size());
        const std::vector<vq::PlacedLabel> placed = vq::place_plan_labels(labels, area, measure);
        ASSERT_FALSE(placed.empty());
        const auto chosen = std::find_if(labels.begin(), labels.end(), [](const PlanLabel& l) { return l.selected; });
        ASSERT_NE(chosen, labels.end());
        EXPECT_EQ(placed.front().source, static_cast<std::size_t>(chosen - labels.begin()))
            << "the selected cabinet is labelled first";
        std::set<std::size_t> sources;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            // insert reports false for an index already present, so an element labelled twice
            // fails here.
            EXPECT_TRUE(sources.insert(placed[i].source).second);
            EXPECT_GE(placed[i].box.min.x, area.min.x + 2);
            EXPECT_LE(placed[i].box.max.y, area.max.y - 2);
            // Starting at i + 1 compares each pair once and spares a box from being compared with
            // itself.
            for (std::size_t j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE(vq::boxes_overlap(placed[i].box, placed[j].box))
                    << width << ": " << placed[i].text << " / " << placed[j].text;
        }
    }
}

}  // namespace plan_labels_test
