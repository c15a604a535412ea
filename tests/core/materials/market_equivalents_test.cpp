/*
 * Follows a project's materials through a change of market: proposals are made for the new market,
 * applied to the cabinets, free panels and library, and later undone. Applying a proposal records
 * in market_origins which slots it changed, at what index the former material stood and whether
 * the replacement was added to the library. The undo relies on that record, so the tests apply
 * first and then restore. Proposals with warnings go through only when forced, and the notes on
 * cabinet dimensions that serve as warnings are checked on their own at the end.
 */
#include "materials/market_equivalents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "materials/default_library.h"
#include "materials/library_updates.h"
#include "materials/market_catalogue.h"
#include "materials/market_switch.h"
#include "model/project.h"

namespace vq {
namespace market_equivalents_test {

// Only body and back vary between cabinets. The other slots get fixed names, which need not exist
// in the library of the test: some tests below keep just one to three panels and leave these names
// without an entry.
Cabinet cabinet(std::uint32_t id, std::string name, std::string body, std::string back) {
    Cabinet c;
    c.id = id;
    c.name = std::move(name);
    c.materials.body = std::move(body);
    c.materials.back = std::move(back);
    c.materials.faces = "Mélaminé chêne naturel 19mm";
    c.materials.drawer_inner = "Mélaminé blanc 16mm";
    c.materials.plinth = "Mélaminé gris anthracite 19mm";
    c.edges.body_front = "Chant ABS blanc 1mm";
    c.edges.faces = "Chant ABS chêne naturel 2mm";
    c.edges.inner = "Chant ABS blanc 1mm";  // not a replacement slot
    return c;
}

// A French project whose cabinets and free panel use library materials.
Project french_project() {
    Project project;
    project.library = default_material_library();
    project.cabinets.push_back(cabinet(1, "Bas 60", "Mélaminé blanc 19mm", "Fond HDF blanc 3mm"));
    project.cabinets.push_back(cabinet(2, "Haut 80", "Mélaminé gris clair 19mm", "Mélaminé blanc 8mm"));
    SimplePanel shelf;
    shelf.material = "Mélaminé noir 19mm";
    shelf.edges.haut = "Chant ABS noir 1mm";
    shelf.edges.gauche = "Chant ABS noir 1mm";
    project.panels.push_back(shelf);
    return project;
}

TEST(MarketEquivalents, ToTheUnitedStatesAndBackLeavesTheProjectAsItWas) {
    Project project = french_project();
    project.cabinets[0].materials.shelves = "Mélaminé blanc 19mm";  // not a replacement slot either
    // Taken after the shelves are set, so the comparison at the end also covers a place that
    // replacement does not touch.
    const Project original = project;

    // What a new project for the United States goes through: switch, then every proposal forced.
    change_market(project, MarketRegion::Usa, std::nullopt, false);
    const std::vector<MarketEquivalent> there = propose_market_equivalents(project, MarketRegion::Usa);
    ASSERT_FALSE(there.empty());
    // Nothing has been replaced yet, so there is no record to undo and the proposals are all new
    // replacements.
    EXPECT_TRUE(std::ranges::none_of(there, [](const MarketEquivalent& p) { return p.restore; }));
    // The last argument forces proposals that carry warnings; without it, those would be refused
    // and the two counts below would fall short.
    const MarketApplyResult applied = apply_market_equivalents(project, MarketRegion::Usa, there, true);
    EXPECT_TRUE(applied.refused.empty());
    EXPECT_EQ(applied.applied, there.size());
    // One record is kept per replacement applied, even where two replacements share a target.
    EXPECT_EQ(project.library.market_origins.size(), there.size());
    // The body of the first cabinet now names an American material that the library holds.
    const std::string& body = project.cabinets[0].materials.body;
    EXPECT_NE(body, "Mélaminé blanc 19mm");
    EXPECT_TRUE(find_panel_material(project.library.panels, body)) << body;
    // This place is not among those replaced, so it goes on naming the French band after the
    // switch.
    EXPECT_EQ(project.cabinets[0].edges.inner, "Chant ABS blanc 1mm");
    // What those places name stays in the library, so that the saved project opens with them, and
    // is not offered again.
    EXPECT_TRUE(find_edge_material(project.library.edges, "Chant ABS blanc 1mm"));
    EXPECT_TRUE(find_panel_material(project.library.panels, "Mélaminé blanc 19mm"));
    EXPECT_TRUE(std::ranges::none_of(propose_market_equivalents(project, MarketRegion::Usa), [](const MarketEquivalent& p) {
        return p.from == "Chant ABS blanc 1mm" || p.from == "Mélaminé blanc 19mm";
    }));

    // Back in France the undo proposals come first; applying them undoes every
    // replacement. (A French material that is not in the French catalogue,
    // such as the 0.4 mm white band, may also be proposed a catalogue twin.)
    change_market(project, MarketRegion::France, std::nullopt, false);
    std::vector<MarketEquivalent> back = propose_market_equivalents(project, MarketRegion::France);
    // Splits the list at the first proposal that is not an undo. If there is none, this is the end
    // iterator and the erase below removes nothing.
    const auto first_new = std::ranges::find_if(back, [](const MarketEquivalent& p) { return !p.restore; });
    EXPECT_TRUE(std::all_of(first_new, back.end(), [](const MarketEquivalent& p) { return !p.restore; }));
    back.erase(first_new, back.end());
    ASSERT_FALSE(back.empty());
    // Compared with the number of replacements made, not with back.size(): one undo proposal can
    // reverse several replacements that share a target, and each of them is counted.
    EXPECT_EQ(apply_market_equivalents(project, MarketRegion::France, back, true).applied, there.size());
    // Whole-library equality takes in the order of the entries, their prices and the list of
    // origins, which must be empty again.
    EXPECT_EQ(project.library, original.library);
    EXPECT_EQ(project.cabinets, original.cabinets);
    EXPECT_EQ(project.panels, original.panels);
}

TEST(MarketEquivalents, PanelProposalLimits) {
    Project project;
    // A reference into the project, so the panels set here are the ones the proposals are made
    // from.
    MaterialLibrary& library = project.library;  // in euros, for the United States market
    library.pricing.region = MarketRegion::Usa;
    PanelMaterial white;
    white.name = "Blanc maison 18mm";
    white.thickness = 18;
    white.color = {241 / 255.0f, 240 / 255.0f, 236 / 255.0f};
    // Copies the colour too, leaving thickness as the only property besides the name that could
    // rule this panel out.
    PanelMaterial thin = white;
    thin.name = "Blanc maison 3mm";
    thin.thickness = 3;  // the nearest white boards are 1 and 6.35 mm: more than 1.6 mm away
    // Same thickness and colour as the panel that does get a proposal, so only the excluded flag
    // can keep this one out.
    PanelMaterial excluded = white;
    excluded.name = "zz-Blanc";
    excluded.excluded = true;
    library.panels = {white, thin, excluded};
    project.cabinets.push_back(cabinet(1, "Bas", "Blanc maison 18mm", "Blanc maison 18mm"));

    const std::vector<MarketEquivalent> proposals = propose_market_equivalents(project, MarketRegion::Usa);
    // The cabinet's faces, drawers, plinth and bands name materials that this library does not
    // hold, and they bring no proposal.
    ASSERT_EQ(proposals.size(), 1u);
    const MarketEquivalent& p = proposals[0];
    EXPECT_EQ(p.from, "Blanc maison 18mm");
    EXPECT_EQ(p.to, "Melamine white 3/4 in");
    EXPECT_EQ(p.to_thickness, 19.05);
    // Counts slots, not cabinets: the one cabinet uses the panel for both its body and its back.
    EXPECT_EQ(p.uses, 2u);
    EXPECT_FALSE(p.edge || p.restore);
    // The catalogue's dollar price brought into euros: ÷ 1.1, to the cent.
    const PanelMaterial us = [] {
        for (const CatalogueEntry& e : market_panel_catalogue(MarketRegion::Usa)) {
            if (e.material.name == "Melamine white 3/4 in") return e.material;
        }
        return PanelMaterial{};
    }();
    // Repeats the conversion by hand: divide by 1.1, scale to cents, round, scale back.
    EXPECT_DOUBLE_EQ(p.to_price, std::round(us.price_per_m2 / 1.1 * 100) / 100);
    // Body 18 → 19.05: sides and inner width; grooved back of play 0.5: 18.5 → 19.55.
    const std::vector<std::string> notes = {
        "« Bas » : les côtés passent de 18 à 19,05 mm, la largeur intérieure change de -2,1 mm.",
        "« Bas » : la rainure du fond passe de 18,5 à 19,55 mm.",
    };
    // Each side gains 19.05 - 18 = 1.05 mm, so the inner width loses twice that, 2.1 mm. The side
    // note comes before the groove note, and numbers are written with a decimal comma.
    EXPECT_EQ(p.warnings, notes);

    // A candidate already in the library: its library price.
    PanelMaterial own = us;
    // A price unlike the converted catalogue price, so the check below can tell which of the two
    // was used.
    own.price_per_m2 = 1.23;
    library.panels.push_back(own);
    EXPECT_EQ(propose_market_equivalents(project, MarketRegion::Usa)[0].to_price, 1.23);
}


// Two cabinets and a library of two panels, white then grey. White fills the first cabinet's body
// and both body and back of the second; grey fills the first cabinet's back. The tests rely on
// this layout for slot numbers and library order.
class ApplyEquivalents : public ::testing::Test {
protected:
    void SetUp() override {
        const MaterialLibrary defaults = default_material_library();
        // Both names must exist in the default library, because the pointers found are
        // dereferenced directly. The panels are copied, so they outlive the local defaults.
        project.library.panels = {*find_panel_material(defaults.panels, "Mélaminé blanc 19mm"),
                                  *find_panel_material(defaults.panels, "Mélaminé gris clair 19mm")};
        project.cabinets.push_back(cabinet(1, "Bas", white, "Mélaminé gris clair 19mm"));
        project.cabinets.push_back(cabinet(2, "Haut", white, white));
    }
    // Leaves the warnings empty, so a proposal built here is applied without force even though the
    // thickness goes from 19 to 19.05 mm.
    static MarketEquivalent replace(std::string from, std::string to, bool restore = false) {
        MarketEquivalent p;
        p.from = std::move(from);
        p.to = std::move(to);
        p.restore = restore;
        return p;
    }
    // Lists names in library order, so the comparisons check positions as well as presence.
    std::vector<std::string> names() const {
        std::vector<std::string> list;
        for (const PanelMaterial& p : project.library.panels) list.push_back(p.name);
        return list;
    }
    const std::string white = "Mélaminé blanc 19mm";
    const std::string grey = "Mélaminé gris clair 19mm";
    const std::string us_white = "Melamine white 3/4 in";
    Project project;
};

TEST_F(ApplyEquivalents, WarningsAreRefusedUnlessForced) {
    MarketEquivalent p = replace(white, us_white);
    // The refusal depends on the warnings carried by the proposal, which is why made-up texts are
    // enough. They come back joined by a space after the two material names.
    p.warnings = {"« Bas » : un.", "« Haut » : deux."};
    const Project before = project;
    // The braces build a view of one proposal from a pointer and a count.
    const MarketApplyResult refused = apply_market_equivalents(project, MarketRegion::Usa, {&p, 1}, false);
    EXPECT_EQ(refused.refused, std::vector<std::string>{
                                   "Mélaminé blanc 19mm → Melamine white 3/4 in refusé : « Bas » : un. « Haut » : deux."});
    EXPECT_EQ(refused.applied, 0u);
    // A refusal leaves the whole project as it was, with no panel added and no origin recorded.
    EXPECT_EQ(project, before);
    const MarketApplyResult forced = apply_market_equivalents(project, MarketRegion::Usa, {&p, 1}, true);
    EXPECT_TRUE(forced.refused.empty());
    EXPECT_EQ(forced.applied, 1u);
    // In the place of the material replaced, its dollar price brought into euros to the cent.
    EXPECT_EQ(names(), (std::vector<std::string>{us_white, grey}));
    EXPECT_EQ(project.cabinets[1].materials.back, us_white);
}

TEST_F(ApplyEquivalents, UndoPutsBackOnlyTheSlotsItChanged) {
    const MarketEquivalent there = replace(white, us_white);
    apply_market_equivalents(project, MarketRegion::Usa, {&there, 1}, false);
    ASSERT_EQ(project.library.market_origins.size(), 1u);
    // Valid only until the undo below, which empties the list this refers to.
    const MarketOrigin& origin = project.library.market_origins[0];
    EXPECT_TRUE(origin.added);
    EXPECT_EQ(origin.index, 0u);
    // Slots of cabinet 1: body 0, back 1, faces 2, drawer_inner 3, plinth 4; cabinet 2: body 5, back 6…
    EXPECT_EQ(origin.slots, (std::vector<std::uint64_t>{0, 5, 6}));
    // Two cabinets with five panel slots each. The count shows at undo time whether the recorded
    // slot numbers still fit the project, as the next test shows.
    EXPECT_EQ(origin.slot_count, 10u);

    // This is slot 2, which is not among the recorded 0, 5 and 6, so the undo must leave it alone.
    project.cabinets[0].materials.faces = us_white;  // set by hand afterwards
    const MarketEquivalent back = replace(us_white, white, true);
    EXPECT_EQ(apply_market_equivalents(project, MarketRegion::France, {&back, 1}, false).applied, 1u);
    EXPECT_EQ(project.cabinets[0].materials.body, white);
    EXPECT_EQ(project.cabinets[1].materials.back, white);
    EXPECT_EQ(project.cabinets[0].materials.faces, us_white);
    // Still named: the replacement stays, the former material is back in its place.
    EXPECT_EQ(names(), (std::vector<std::string>{white, us_white, grey}));
    EXPECT_TRUE(project.library.market_origins.empty());
}

TEST_F(ApplyEquivalents, AfterACabinetIsAddedEverySlotGoesBack) {
    const MarketEquivalent there = replace(white, us_white);
    apply_market_equivalents(project, MarketRegion::Usa, {&there, 1}, false);
    // Raises the slot count from the recorded 10 to 15. The recorded numbers no longer apply, so
    // the undo turns to the name and changes the slots that hold the replacement, including the
    // one set by hand on the next line.
    project.cabinets.push_back(cabinet(3, "Colonne", us_white, grey));
    project.cabinets[0].materials.faces = us_white;
    const MarketEquivalent back = replace(us_white, white, true);
    apply_market_equivalents(project, MarketRegion::France, {&back, 1}, false);
    EXPECT_EQ(project.cabinets[2].materials.body, white);
    EXPECT_EQ(project.cabinets[0].materials.faces, white);
    EXPECT_EQ(names(), (std::vector<std::string>{white, grey}));  // added and no longer named: removed
}

TEST_F(ApplyEquivalents, TwoMaterialsReplacedByOneComeBackTogether) {
    const MarketEquivalent there[] = {replace(white, us_white), replace(grey, us_white)};
    EXPECT_EQ(apply_market_equivalents(project, MarketRegion::Usa, there, false).applied, 2u);
    EXPECT_EQ(names(), std::vector<std::string>{us_white});
    // The first replacement had already brought the American panel in, so the second only reuses
    // it.
    EXPECT_FALSE(project.library.market_origins[1].added);
    const std::vector<MarketEquivalent> proposals = propose_market_equivalents(project, MarketRegion::France);
    ASSERT_FALSE(proposals.empty());
    EXPECT_TRUE(proposals[0].restore);
    EXPECT_EQ(proposals[0].from, us_white);
    EXPECT_EQ(proposals[0].to, grey);  // the newest replacement
    // Body and back of both cabinets, as white and grey now share one replacement.
    EXPECT_EQ(proposals[0].uses, 4u);
    EXPECT_FALSE(proposals[0].warnings.empty());  // 19.05 mm back to 19 mm
    // One proposal is passed and two replacements are undone, since both lead to the same American
    // panel. Forced, because the change of thickness comes with a warning.
    EXPECT_EQ(apply_market_equivalents(project, MarketRegion::France, {proposals.data(), 1}, true).applied, 2u);
    EXPECT_EQ(names(), (std::vector<std::string>{white, grey}));
    // Grey returns to the first cabinet's back and not to the other slots: the records keep the
    // two former materials apart.
    EXPECT_EQ(project.cabinets[0].materials.back, grey);
}

TEST_F(ApplyEquivalents, ReplacementAlreadyInTheLibraryStaysAndUnknownTargetsAreSkipped) {
    const MarketEquivalent nowhere = replace(white, "Nulle part");
    const MarketApplyResult skipped = apply_market_equivalents(project, MarketRegion::Usa, {&nowhere, 1}, false);
    // A target found neither in the library nor in the catalogue is passed over silently: it
    // counts as neither applied nor refused.
    EXPECT_EQ(skipped, MarketApplyResult{});
    EXPECT_EQ(names(), (std::vector<std::string>{white, grey}));

    const MarketEquivalent onto_grey = replace(white, grey);  // grey is in the library, not in any catalogue
    EXPECT_EQ(apply_market_equivalents(project, MarketRegion::Usa, {&onto_grey, 1}, false).applied, 1u);
    EXPECT_FALSE(project.library.market_origins[0].added);
    const MarketEquivalent back = replace(grey, white, true);
    apply_market_equivalents(project, MarketRegion::France, {&back, 1}, false);
    // Grey was there before the replacement, so the undo keeps it even though white takes its
    // slots back.
    EXPECT_EQ(names(), (std::vector<std::string>{white, grey}));
    EXPECT_EQ(project.cabinets[0].materials.body, white);
    // This slot named grey from the start and is not in the record, so the undo does not turn it
    // white.
    EXPECT_EQ(project.cabinets[0].materials.back, grey);
}

TEST(CabinetChangeNotes, BodyAndBackNotes) {
    std::vector<Cabinet> cabinets = {cabinet(1, "Bas", "M", "M"), cabinet(2, "Haut", "Autre", "M")};
    // Needs a grooved back as the default style, since std::get throws on any other. With a play
    // of 1 the groove is 3 + 1 = 4 mm, then 5 + 1 = 6 mm.
    std::get<BackStyle::Grooved>(cabinets[0].back.value).groove_play = 1;
    cabinets[1].back.value = BackStyle::Applied{};
    // A difference of a ten-millionth of a millimetre counts as no change and gives no note.
    EXPECT_TRUE(cabinet_change_notes(cabinets, "M", 19, 19.0000001).empty());
    const std::vector<std::string> expected = {
        "« Bas » : les côtés passent de 3 à 5 mm, la largeur intérieure change de -4 mm.",
        "« Bas » : la rainure du fond passe de 4 à 6 mm.",
        "« Haut » : le fond passe de 3 à 5 mm.",
    };
    // The second cabinet's body is another material, so only its applied back is noted, by its own
    // thickness and without a groove.
    EXPECT_EQ(cabinet_change_notes(cabinets, "M", 3, 5), expected);
    // A thinner body widens the inside: 2 × (19 - 18) = 2 mm, written without a plus sign.
    EXPECT_EQ(cabinet_change_notes(cabinets, "Autre", 19, 18),
              std::vector<std::string>{"« Haut » : les côtés passent de 19 à 18 mm, la largeur intérieure change de 2 mm."});
}

}  // namespace market_equivalents_test
}  // namespace vq
