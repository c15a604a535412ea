// The placement assistant and the automatic placement in a small kitchen.
//
// Room 3600 × 3000, walls 2500 high. Along the north wall (z = 0), every unit
// facing +z, open (no fronts, so no front recess), carcass in 19 mm, back
// grooved 10–18 deep:
//   C1 (id 1) column 0–600, 2100 high: bottom 0–19, fixed shelf 1789–1808,
//             top 2081–2100 → niches 19–1789 (1770 high) and 1808–2081;
//             inner faces of the sides at x 19 and 581 (562 wide);
//   B1 (id 2) base 600–1200, B2 (id 3) base 1200–1800, a free gap 1800–2400,
//   B3 (id 4) base 2400–3000: each 870 high, carcass on 100 mm of plinth,
//             top panel 851–870, bay between its sides 19–581;
//   free floor 3000–3600 at the east end.
// One worktop from x 600 to 3000, z 0 to 600, top at 908 (870–908).
// A water supply on the north wall at offset 2650, 100 wide, 50 deep: its
// point is (2700, 25).

#include <gtest/gtest.h>

#include <cmath>

#include "placement_fixtures.h"
#include "room/placement_assistant.h"
#include "room/placement_choice.h"

namespace vq {
namespace placement_assistant_test {

using namespace placement_fixtures;

Project small_kitchen() {
    Project p;
    p.library = kitchen_library();
    p.cabinets = {column_unit(1, "C1", 0, 273), base_unit(2, "B1", 600), base_unit(3, "B2", 1200),
                  base_unit(4, "B3", 2400)};
    Room room = rectangular_room(3600, 3000);
    Obstacle water;
    water.kind = ObstacleKind::Water;
    water.wall = 0;
    water.offset = 2650;
    water.width = 100;
    water.depth = 50;
    water.height = 100;
    room.obstacles.push_back(water);
    p.room = room;
    return p;
}

std::vector<CabinetBuild> kitchen_elements(const Project& p) {
    return build_elements(p, {worktop_element(1, 600, 0, 3000, 600, 908)});
}

struct KindCase {
    const char* what;
    Appliance appliance;
    V3 position;
    std::optional<std::uint32_t> host;
    std::optional<std::string> note;
};

Appliance with_cutout(Appliance a, double w, double d) {
    a.cutout = {{w, d}};
    return a;
}

TEST(PlacementAssistantKitchen, EachKindGoesWhereTheRulesSay) {
    const KindCase cases[] = {
        // Niche 19–1789 of C1: centred across 19–581, (19 + 581 − 556) / 2 = 22; its back at
        // max(560 − 0 − 545, 18 + 0.5) = 18.5; 1770 fits 1769.5 ≤ h ≤ 1810.
        {"built-in fridge",
         appliance(10, ApplianceKind::FridgeBuiltIn, "Frigo", 556, 545, 1770, {}),
         {22, 19, 18.5},
         1,
         std::nullopt},
        // The same niche (any niche at least 585 high); x = (600 − 595) / 2 = 2.5, back at 18.5.
        {"oven", appliance(11, ApplianceKind::Oven, "Four", 595, 548, 595, {}), {2.5, 19, 18.5}, 1, std::nullopt},
        // z = 560 − 400 = 160 beats 18.5.
        {"microwave",
         appliance(12, ApplianceKind::Microwave, "Micro", 595, 400, 390, {}),
         {2.5, 19, 160},
         1,
         std::nullopt},
        // B1's bay: the left probe 10 mm off the hob (x 595) lies in the column → B2: bay centre
        // 1500, x = 1500 − 295; cut-out centred at 300 deep (min(300, 560 − 10 − 245)), z = 300 −
        // 260 = 40; y = 908 + 6 − 50.
        {"hob",
         with_cutout(appliance(13, ApplianceKind::Hob, "Plaque", 590, 520, 50, {}), 560, 490),
         {1205, 864, 40},
         3,
         "Une hotte peut être ajoutée : elle se placera au-dessus de la plaque."},
        // Nearest bay to the water point: B3 (centre 2700), whose cut-out would end 20 mm from the
        // worktop's end; then B2 (centre 1500, 1 231 mm from the water): x = 1500 − 290; z = 300 −
        // 250; y = 908 + 4 − 200.
        {"sink",
         with_cutout(appliance(14, ApplianceKind::Sink, "Évier", 580, 500, 200, {}), 560, 480),
         {1210, 712, 50},
         3,
         std::nullopt},
        // The gap beside B2 (closed by B3: probe at 1800 + 598 + 5 in B3); set back 560 − 550, raised
        // min(870 − 815, 60); the plinth of 100 mm is over 90.
        {"dishwasher",
         appliance(15, ApplianceKind::Dishwasher, "LV", 598, 550, 815, {}),
         {1800, 55, 10},
         3,
         "Plinthe de 100 mm : au-delà de 90 mm, vérifiez sur la notice que la porte s'ouvre (plinthe découpée ou "
         "porte à glissière)."},
        // Row ends in order C1 right (collides with B1), C1 left (outside), B1 right (B2), B1 left
        // (C1), B2 right: the gap, under the worktop (850 < 870).
        {"washing machine",
         appliance(16, ApplianceKind::WashingMachine, "LL", 600, 600, 850, {}),
         {1800, 0, 0},
         3,
         std::nullopt},
        {"range", appliance(17, ApplianceKind::Range, "Cuisinière", 600, 600, 850, {}), {1800, 0, 0}, 3, std::nullopt},
        // Too high for the gap under the worktop; B2 left collides with B1; B3 right is free.
        {"fridge",
         appliance(18, ApplianceKind::Fridge, "Frigo posable", 600, 650, 1850, {}),
         {3000, 0, 0},
         4,
         std::nullopt},
        {"freezer",
         appliance(19, ApplianceKind::Freezer, "Congélateur", 600, 650, 1700, {}),
         {3000, 0, 0},
         4,
         std::nullopt},
        {"dryer", appliance(20, ApplianceKind::Dryer, "SL", 600, 600, 850, {}), {1800, 0, 0}, 3, std::nullopt},
        {"other", appliance(21, ApplianceKind::Other, "Cave", 600, 600, 850, {}), {1800, 0, 0}, 3, std::nullopt},
    };
    const Project p = small_kitchen();
    const std::vector<CabinetBuild> elements = kitchen_elements(p);
    for (const KindCase& c : cases) {
        const PlacementResult placed = auto_place_appliance(p, elements, c.appliance, std::nullopt, std::nullopt);
        ASSERT_TRUE(placed.has_value()) << c.what << ": " << placed.error().message;
        EXPECT_NEAR(placed->position.x, c.position.x, 1e-9) << c.what;
        EXPECT_NEAR(placed->position.y, c.position.y, 1e-9) << c.what;
        EXPECT_NEAR(placed->position.z, c.position.z, 1e-9) << c.what;
        EXPECT_EQ(placed->rotation_y_deg, 0) << c.what;
        EXPECT_EQ(placed->host, c.host) << c.what;
        EXPECT_EQ(placed->note, c.note) << c.what;
    }
}

TEST(PlacementAssistantKitchen, HoodHangsOverTheHobWithinTheRange) {
    Project p = small_kitchen();
    Appliance hob = with_cutout(appliance(1, ApplianceKind::Hob, "Plaque", 590, 520, 50, {1205, 864, 40}), 560, 490);
    struct HoodCase {
        double top_clearance;
        double above;
    };
    // The larger of the clearance and 650, within 650–750.
    for (const HoodCase c : {HoodCase{0, 650}, HoodCase{700, 700}, HoodCase{800, 750}}) {
        hob.clearance.top = c.top_clearance;
        p.appliances = {hob};
        const PlacementResult placed = auto_place_appliance(
            p, kitchen_elements(p), appliance(2, ApplianceKind::Hood, "Hotte", 600, 500, 700, {}), std::nullopt, {});
        ASSERT_TRUE(placed.has_value());
        // Centred on the hob's 590: 5 mm to the left of it; back on the hob's back.
        EXPECT_NEAR(placed->position.x, 1200, 1e-9);
        EXPECT_NEAR(placed->position.z, 40, 1e-9);
        EXPECT_NEAR(placed->position.y, 914 + c.above, 1e-9) << c.top_clearance;
    }
    p.appliances.clear();
    const PlacementResult none = auto_place_appliance(
        p, kitchen_elements(p), appliance(2, ApplianceKind::Hood, "Hotte", 600, 500, 700, {}), std::nullopt, {});
    ASSERT_FALSE(none.has_value());
    EXPECT_EQ(none.error().message, "Aucune plaque de cuisson pour y placer la hotte.");
    EXPECT_EQ(none.error().hint, "Ajoutez d'abord la plaque : la hotte se placera au-dessus.");
}

TEST(PlacementAssistantKitchen, NothingFitsGivesTheKindsMessage) {
    const Project p = small_kitchen();
    const std::vector<CabinetBuild> elements = kitchen_elements(p);
    // No niche from 1219.5 to 1260 high.
    const PlacementResult fridge = auto_place_appliance(
        p, elements, appliance(1, ApplianceKind::FridgeBuiltIn, "Frigo", 556, 545, 1220, {}), std::nullopt, {});
    ASSERT_FALSE(fridge.has_value());
    EXPECT_EQ(fridge.error().message,
              "Aucune colonne avec une niche de 1\u00a0220 mm de haut (hauteurs courantes : 1 770, 1 220, 880 mm).");
    EXPECT_EQ(fridge.error().hint,
              "Réglez la hauteur d'une zone de colonne sur celle de l'appareil, ou ajoutez une colonne réfrigérateur.");

    // A sink whose bowl (860 − 40 = 820) needs 830: the widest bay is 562.
    const PlacementResult sink = auto_place_appliance(
        p, elements, with_cutout(appliance(1, ApplianceKind::Sink, "Évier", 900, 500, 200, {}), 860, 480), std::nullopt,
        {});
    ASSERT_FALSE(sink.has_value());
    EXPECT_EQ(sink.error().message,
              "Aucun caisson bas sans tiroir haut assez large sous un plan de travail : la cuve de 820\u00a0mm demande "
              "830\u00a0mm de largeur intérieure, le caisson le plus large en offre 562\u00a0mm.");

    // A cabinet number that no cabinet has.
    const PlacementResult missing =
        auto_place_appliance(p, elements, appliance(1, ApplianceKind::Hood, "Hotte", 600, 500, 700, {}), 12, {});
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().message, "Le meuble n° 12 n'existe pas.");
    EXPECT_EQ(missing.error().hint, "Choisissez un meuble du projet (list_cabinets).");
}

TEST(PlacementAssistantKitchen, OvenUnderTheHobOfTheCabinetAsked) {
    Project p = small_kitchen();
    Appliance hob = with_cutout(appliance(1, ApplianceKind::Hob, "Plaque", 590, 520, 50, {1205, 864, 40}), 560, 490);
    p.appliances = {hob};
    // B2 holds the hob's centre: its niche from the bottom (119) to the top (851) takes the
    // oven, centred (1200 + 2.5), its back at 18.5; the note asks for the cabinet's door.
    const PlacementResult oven = auto_place_appliance(
        p, kitchen_elements(p), appliance(2, ApplianceKind::Oven, "Four", 595, 548, 595, {}), 3, {});
    ASSERT_TRUE(oven.has_value()) << oven.error().message;
    EXPECT_NEAR(oven->position.x, 1202.5, 1e-9);
    EXPECT_NEAR(oven->position.y, 119, 1e-9);
    EXPECT_NEAR(oven->position.z, 18.5, 1e-9);
    EXPECT_EQ(oven->note, "Retirez la porte de ce caisson : la façade du four la remplace.");
    // B3 has no hob: nothing for an oven there.
    EXPECT_FALSE(auto_place_appliance(p, kitchen_elements(p),
                                      appliance(2, ApplianceKind::Oven, "Four", 595, 548, 595, {}), 4, {})
                     .has_value());
}

TEST(PlacementAssistantKitchen, CandidatesRefusedForTheirHostsAreListed) {
    Project p = small_kitchen();
    // Only B1 may take the hob, and its left probe falls in the column.
    const PlacementResult hob = auto_place_appliance(
        p, kitchen_elements(p), with_cutout(appliance(1, ApplianceKind::Hob, "Plaque", 590, 520, 50, {}), 560, 490), 2,
        {});
    ASSERT_FALSE(hob.has_value());
    EXPECT_EQ(
        hob.error().message,
        "Aucun caisson bas ne peut recevoir « Plaque » ici. Aucun emplacement libre : « B1 » : la plaque serait à "
        "moins de 300 mm d'une colonne.");
}

TEST(PlacementAssistantKitchen, SecondDishwasherTakesTheNextNicheWithoutOverlap) {
    Project p = small_kitchen();
    const std::vector<CabinetBuild> elements = kitchen_elements(p);
    std::vector<std::array<PlanPoint, 4>> placed_prints;
    // Furnishing twice: each dishwasher placed is added to the project before the next.
    for (std::uint32_t id = 1; id <= 3; ++id) {
        Appliance dw = appliance(id, ApplianceKind::Dishwasher, "LV " + std::to_string(id), 598, 550, 815, {});
        const PlacementResult placed = auto_place_appliance(p, elements, dw, std::nullopt, {});
        if (!placed) break;
        dw.position = placed->position;
        dw.rotation_y_deg = placed->rotation_y_deg;
        p.appliances.push_back(dw);
    }
    // The gap 1800–2400, then the free end 3000–3598 beside B3 (closed by the east wall);
    // nothing is left for a third.
    ASSERT_EQ(p.appliances.size(), 2u);
    EXPECT_NEAR(p.appliances[0].position.x, 1800, 1e-9);
    EXPECT_NEAR(p.appliances[1].position.x, 3000, 1e-9);
}

// A built-in fridge is not set into the column beside the oven's (22.5 mm
// apart, the check asks 50) while another column has the niche; a sink held
// to a base unit far from the water is placed there with the rule it breaks.
TEST(PlacementAssistantKitchen, ThePlaceTheKitchenCheckWouldFlagComesLast) {
    Project p;
    p.library = kitchen_library();
    // Oven niche 1481–2081 in C1; fridge niches 1081–2081 in C2 (touching C1) and C3.
    p.cabinets = {column_unit(1, "C1", 0, 600), column_unit(2, "C2", 600, 1000), column_unit(3, "C3", 2000, 1000)};
    p.appliances = {appliance(1, ApplianceKind::Oven, "Four", 595, 548, 595, {2.5, 1481, 18.5})};
    const Appliance fridge = appliance(2, ApplianceKind::FridgeBuiltIn, "Frigo", 560, 545, 990, {});
    const PlacementResult placed = auto_place_appliance(p, build_elements(p, {}), fridge, std::nullopt, std::nullopt);
    ASSERT_TRUE(placed.has_value()) << placed.error().message;
    EXPECT_EQ(placed->host, 3u);
    EXPECT_NEAR(placed->position.x, 2020, 1e-9);
    EXPECT_EQ(placed->note, std::nullopt);

    const Project kitchen = small_kitchen();
    const Appliance sink = with_cutout(appliance(14, ApplianceKind::Sink, "Évier", 580, 500, 200, {}), 560, 480);
    // In B1 its centre (900, 300) lies 1 821 mm from the water point (2700, 25).
    const PlacementResult held = auto_place_appliance(kitchen, kitchen_elements(kitchen), sink, 2u, std::nullopt);
    ASSERT_TRUE(held.has_value()) << held.error().message;
    EXPECT_NEAR(held->position.x, 610, 1e-9);
    ASSERT_TRUE(held->note.has_value());
    EXPECT_TRUE(held->note->starts_with(
        "Attention : « Évier » à 1\u00a0821 mm de l'arrivée d'eau (au-delà de 1\u00a0500 mm)"))
        << *held->note;
}

TEST(PlacementRowEnds, SlotsBesideCabinetsAndAppliances) {
    Project p;
    p.cabinets = {base_unit(1, "B", 0)};
    Appliance a = appliance(7, ApplianceKind::WashingMachine, "LL", 600, 600, 850, {5000, 0, 5000});
    a.clearance.left = 10;
    a.clearance.right = 10;
    a.clearance.back = 20;
    // u = 600 + 0 + 10 on the right, −600 − 0 − 10 on the left; v = 20 − 0.
    const PlacementProposal slots = find_row_end_slots(p, a, false, 0);
    ASSERT_EQ(slots.candidates.size(), 2u);
    EXPECT_NEAR(slots.candidates[0].appliance.position.x, 610, 1e-9);
    EXPECT_NEAR(slots.candidates[1].appliance.position.x, -610, 1e-9);
    EXPECT_NEAR(slots.candidates[0].appliance.position.z, 20, 1e-9);
    EXPECT_EQ(slots.candidates[1].score, 1);
    EXPECT_EQ(slots.candidates[0].host, 1u);
    EXPECT_EQ(slots.problem, "Aucun emplacement libre en bout de rangée.");

    // An appliance anchor far away: its slots are more than 1000 mm from the cabinet and dropped,
    // unless exactly 1000 away. Anchor at x 2210: its left slot starts at 2210 − 600 − 10 = 1600, 1000
    // beyond the cabinet's end at 600; its right slot (2820) is dropped.
    Appliance anchor = appliance(8, ApplianceKind::Dryer, "SL", 600, 600, 850, {2210, 0, 0});
    p.appliances = {anchor};
    a.clearance.back = 0;
    const PlacementProposal near = find_row_end_slots(p, a, false, 0);
    ASSERT_EQ(near.candidates.size(), 3u);
    EXPECT_NEAR(near.candidates[2].appliance.position.x, 1600, 1e-9);

    // One cabinet asked for: no appliance anchors, no filter; none for an unknown id.
    EXPECT_EQ(find_row_end_slots(p, a, true, 1).candidates.size(), 2u);
    EXPECT_TRUE(find_row_end_slots(p, a, true, 9).candidates.empty());
}

}  // namespace placement_assistant_test
}  // namespace vq

namespace vq {
namespace placement_assistant_test {

TEST(PlacementDishwasherNiches, AdviceNamesABaseUnitOfAboutSixHundred) {
    // A sink at 0–600; base units A (594 wide) at 700 and B at 1400. B's centre 1400 + w/2
    // lies within 1200 of the sink once both half widths are taken off.
    for (const double width : {596.0, 594.0}) {
        Project p;
        p.library = kitchen_library();
        p.cabinets = {carcass(1, "A", 700, 0, 594, 870, 560, 0, 100),
                      carcass(2, "B", 1400, 0, width, 870, 560, 0, 100)};
        p.appliances = {appliance(1, ApplianceKind::Sink, "Évier", 600, 500, 200, {0, 850, 0})};
        const Appliance dw = appliance(5, ApplianceKind::Dishwasher, "LV", 600, 500, 815, {});
        const PlacementProposal proposal = propose_appliance_placements(p, dw, build_elements(p, {}), std::nullopt);
        EXPECT_EQ(proposal.advice,
                  width == 596 ? "Remplacez « B » (600 mm), voisin de l'évier, par une niche : supprimez ce caisson "
                                 "puis ajoutez le lave-vaisselle."
                               : "Laissez une niche libre de 600 mm entre deux caissons bas, à moins de 1 200 mm de "
                                 "l'évier.")
            << width;
    }
}

TEST(PlacementDishwasherNiches, ClosedSidesSetBackAndNotes) {
    // L 0–600 and its neighbour N, both 900 high on 100 mm of plinth, no room: only a
    // neighbour closes a side. The dishwasher 600 × 500 × 815: its probe lies 605 beyond L.
    struct Case {
        double neighbour_x;
        Integration integration;
        const char* faces;
        double z_back;  // 560 − 500 − front thickness
    };
    const Case cases[] = {
        {1203, Integration::Encastrable, "Façade 22", 60},
        {1203, Integration::ToutIntegrable, "Façade 22", 38},
        {1203, Integration::SemiIntegrable, "Façade inconnue", 41},  // not in the library: 19
        {1206, Integration::Encastrable, "Façade 22", -1},           // neither side closed
    };
    for (const Case& c : cases) {
        Project p;
        p.library = kitchen_library();
        p.library.panels.push_back(sheet_material("Façade 22", 22));
        p.cabinets = {carcass(1, "L", 0, 0, 600, 900, 560, 0, 100),
                      carcass(2, "N", c.neighbour_x, 0, 600, 900, 560, 0, 100)};
        p.cabinets[0].materials.faces = c.faces;
        Appliance dw = appliance(5, ApplianceKind::Dishwasher, "LV", 600, 500, 815, {});
        dw.integration = c.integration;
        const PlacementProposal proposal = propose_appliance_placements(p, dw, build_elements(p, {}), std::nullopt);
        EXPECT_EQ(proposal.problem, "Aucune niche libre de 600 mm à moins de 1\u00a0200 mm de l'évier.");
        if (c.z_back < 0) {
            EXPECT_TRUE(proposal.candidates.empty());
            continue;
        }
        // Right of L, then left of N (its probe 605 before N lies in L).
        ASSERT_EQ(proposal.candidates.size(), 2u) << c.faces;
        const PlacementCandidate& right = proposal.candidates[0];
        EXPECT_EQ(right.appliance.position, (V3{600, 60, c.z_back})) << c.faces;  // min(900 − 815, 60)
        EXPECT_EQ(right.host, 1u);
        EXPECT_EQ(right.score, 0);  // no sink
        EXPECT_EQ(right.note,
                  "Niche de 900 mm : au-delà de 875 mm pour un appareil de 815 mm, prenez un modèle haut (865 mm) ou "
                  "baissez les meubles. Plinthe de 100 mm : au-delà de 90 mm, vérifiez sur la notice que la porte "
                  "s'ouvre (plinthe découpée ou porte à glissière).");
        EXPECT_NEAR(proposal.candidates[1].appliance.position.x, c.neighbour_x - 600, 1e-9);
        EXPECT_EQ(proposal.candidates[1].host, 2u);
    }
}

}  // namespace placement_assistant_test
}  // namespace vq

namespace vq {
namespace placement_assistant_test {

// A cut-out the worktop's check would find under 40 mm from the edge of its
// piece: a place clear of it is taken first; with none, the place is taken
// and its note names the rule.
TEST(PlacementAssistantKitchen, ACutOutNearTheWorktopsEdgeComesLast) {
    Project p = small_kitchen();
    p.room.reset();  // no water point to weigh the places
    const Appliance sink = with_cutout(appliance(14, ApplianceKind::Sink, "Évier", 580, 500, 200, {}), 560, 480);
    struct Case {
        std::vector<CabinetBuild> worktops;
        std::uint32_t host;
        std::optional<std::string> note;
    };
    // The piece over B1 (610–1190) leaves 10 mm beside its cut-out, the one
    // from 1190 leaves 30 mm over B2 and 120 mm over B3.
    const Case cases[] = {
        {{worktop_element(1, 610, 0, 1190, 600, 908), worktop_element(2, 1190, 0, 3100, 600, 908)}, 4, std::nullopt},
        {{worktop_element(1, 610, 0, 1190, 600, 908)},
         2,
         "Attention : Découpe de « Évier » à 10 mm seulement du bord du plan de travail (40 mm au moins)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worktops.size());
        const std::vector<CabinetBuild> elements = build_elements(p, c.worktops);
        const PlacementResult placed = auto_place_appliance(p, elements, sink, std::nullopt, std::nullopt);
        ASSERT_TRUE(placed.has_value()) << placed.error().message;
        EXPECT_EQ(placed->host, c.host);
        EXPECT_EQ(placed->note, c.note);
    }
}

Appliance kitchen_hob(bool flush = false) {
    Appliance hob = with_cutout(appliance(1, ApplianceKind::Hob, "Plaque", 590, 520, 50, {}), 560, 490);
    hob.flush = flush;
    return hob;
}

TEST(PlacementCutIn, WorktopRimAndFlushTop) {
    const Project p = small_kitchen();
    // No worktop at all.
    const PlacementProposal bare = propose_appliance_placements(p, kitchen_hob(), build_elements(p, {}), 3);
    EXPECT_TRUE(bare.candidates.empty());
    EXPECT_EQ(bare.problem,
              "Aucun plan de travail sur les caissons bas assez larges (découpe de 560 mm) : l'appareil se pose dans "
              "le plan.");
    // A joint at 1450 over B2: its bay centre (1500) lies on the second piece, the rim's left end
    // (1500 − 294.5) on the first.
    const std::vector<CabinetBuild> jointed =
        build_elements(p, {worktop_element(1, 600, 0, 1450, 600, 908), worktop_element(2, 1450, 0, 3000, 600, 908)});
    const PlacementProposal rim = propose_appliance_placements(p, kitchen_hob(), jointed, 3);
    EXPECT_TRUE(rim.candidates.empty());
    EXPECT_EQ(rim.problem,
              "Le rebord de « Plaque » (590\u00a0mm) dépasserait du plan de travail au-dessus du caisson.");
    // A flush hob stands with its top level with the worktop: 908 − 50.
    const PlacementProposal flush = propose_appliance_placements(p, kitchen_hob(true), kitchen_elements(p), 3);
    ASSERT_EQ(flush.candidates.size(), 1u);
    EXPECT_NEAR(flush.candidates[0].appliance.position.y, 858, 1e-9);
    EXPECT_EQ(flush.problem, "Aucun caisson bas ne peut recevoir « Plaque » ici.");
}

TEST(PlacementColumnNiches, NicheOnlyWithoutTheMobileShelf) {
    Project p = small_kitchen();
    // A mobile shelf in C1's lower zone: with it no niche is 1770 high; without it the whole
    // zone 19–1789 is, 100 000 worse and with the note.
    Split& split = std::get<Split>(p.cabinets[0].root.content);
    std::get<Leaf>(split.parts[0].zone.content).mobile_shelves = 1;
    const PlacementProposal proposal = propose_appliance_placements(
        p, appliance(1, ApplianceKind::FridgeBuiltIn, "Frigo", 556, 545, 1770, {}), kitchen_elements(p), std::nullopt);
    ASSERT_EQ(proposal.candidates.size(), 1u);
    EXPECT_EQ(proposal.candidates[0].appliance.position, (V3{22, 19, 18.5}));
    EXPECT_EQ(proposal.candidates[0].score, 100'019);
    EXPECT_EQ(proposal.candidates[0].note, "Retirez l'étagère mobile de cette niche pour loger l'appareil.");
}

}  // namespace placement_assistant_test
}  // namespace vq

namespace vq {
namespace placement_assistant_test {

// A column 600 × 2100 × 560 whose only niche, between its bottom at 0–19 and its top, is
// `height` high and 562 wide (19–581), its parts written out by hand.
CabinetBuild column_with_niche(double height) {
    const auto slab = [](PartRole role, double x0, double x1, double y0, double y1) {
        BuiltPart part;
        part.role = role;
        part.origin = {x0, y0, 0};
        part.length_axis = {1, 0, 0};
        part.width_axis = {0, 1, 0};
        part.length = x1 - x0;
        part.width = y1 - y0;
        part.thickness = 19;
        return part;
    };
    CabinetBuild element;
    element.name = "C";
    element.cabinet_id = 1;
    element.parts = {slab(PartRole::LeftSide, 0, 19, 0, 2100), slab(PartRole::RightSide, 581, 600, 0, 2100),
                     slab(PartRole::Bottom, 19, 581, 0, 19), slab(PartRole::Top, 19, 581, 19 + height, 38 + height)};
    return element;
}

TEST(PlacementColumnNiches, HeightEachKindNeeds) {
    struct Case {
        Appliance appliance;
        double niche;
        bool fits;
    };
    // Half a millimetre of play: an oven 595 high needs min(595, 585) = 585, a compact
    // one 455 needs min(455, 450) = 450, a microwave 390 needs 380; a built-in fridge
    // takes a niche from its height less 0.5 up to 40 mm above it.
    const Case cases[] = {
        {appliance(1, ApplianceKind::Oven, "Four", 595, 548, 595, {}), 584.5, true},
        {appliance(1, ApplianceKind::Oven, "Four", 595, 548, 595, {}), 584.4, false},
        {appliance(1, ApplianceKind::Oven, "Four", 595, 548, 455, {}), 449.5, true},
        {appliance(1, ApplianceKind::Oven, "Four", 595, 548, 455, {}), 449.4, false},
        {appliance(1, ApplianceKind::Microwave, "Micro", 595, 400, 390, {}), 379.5, true},
        {appliance(1, ApplianceKind::Microwave, "Micro", 595, 400, 390, {}), 379.4, false},
        {appliance(1, ApplianceKind::FridgeBuiltIn, "Frigo", 556, 545, 1770, {}), 1769.5, true},
        {appliance(1, ApplianceKind::FridgeBuiltIn, "Frigo", 556, 545, 1770, {}), 1810, true},
        {appliance(1, ApplianceKind::FridgeBuiltIn, "Frigo", 556, 545, 1770, {}), 1811, false},
    };
    for (const Case& c : cases) {
        Project p;
        p.cabinets = {carcass(1, "C", 0, 0, 600, 2100, 560)};
        const std::vector<CabinetBuild> elements = {column_with_niche(c.niche)};
        const PlacementProposal proposal = propose_appliance_placements(p, c.appliance, elements, std::nullopt);
        EXPECT_EQ(proposal.candidates.size(), c.fits ? 1u : 0u) << c.appliance.height << " in " << c.niche;
    }
}

TEST(PlacementCutIn, CutOutDepthInTheWorktop) {
    // B1 (560 deep, no fronts: no recess) under a worktop from its back; the hob's cut-out is
    // 490 deep. 620 deep: cz = min(310, 560 − 10 − 245) = 305, within 285–335, so z = 305 − 260.
    // 500 deep: min(250, 305) = 250, raised to 40 + 245 = 285, then lowered to 500 − 40 − 245 =
    // 215, the front edge's rule winning: z = 215 − 260.
    for (const auto& [worktop_depth, z] : {std::pair{620.0, 45.0}, std::pair{500.0, -45.0}}) {
        Project p;
        p.library = kitchen_library();
        p.cabinets = {base_unit(1, "B1", 0)};
        const std::vector<CabinetBuild> elements =
            build_elements(p, {worktop_element(1, 0, 0, 600, worktop_depth, 908)});
        const PlacementProposal proposal = propose_appliance_placements(p, kitchen_hob(), elements, std::nullopt);
        ASSERT_EQ(proposal.candidates.size(), 1u) << worktop_depth;
        // Centred on the bay 19–581: x = 300 − 295; its rim 6 mm on the worktop: y = 908 + 6 − 50.
        EXPECT_EQ(proposal.candidates[0].appliance.position, (V3{5, 864, z})) << worktop_depth;
    }
}

TEST(PlacementCutIn, SinkBowlNeedsItsWidthInside) {
    // A cut-out 860 wide holds a bowl of max(860 − 40, 430) = 820, which needs 830 inside the
    // cabinet, half a millimetre of play: a base unit 867.5 wide (829.5 between its sides) takes it.
    // The worktop reaches past both sides so that the 880 mm rim always rests on it.
    for (const double width : {867.5, 867.4}) {
        Project p;
        p.library = kitchen_library();
        p.cabinets = {carcass(1, "B1", 0, 0, width, 870, 560, 0, 100)};
        const std::vector<CabinetBuild> elements = build_elements(p, {worktop_element(1, -100, 0, 1000, 600, 908)});
        const PlacementProposal proposal = propose_appliance_placements(
            p, with_cutout(appliance(1, ApplianceKind::Sink, "Évier", 880, 500, 200, {}), 860, 480), elements,
            std::nullopt);
        if (width == 867.5) {
            EXPECT_EQ(proposal.candidates.size(), 1u);
            continue;
        }
        EXPECT_TRUE(proposal.candidates.empty());
        EXPECT_EQ(proposal.problem,
                  "Aucun caisson bas sans tiroir haut assez large sous un plan de travail : la cuve de 820\u00a0mm "
                  "demande 830\u00a0mm de largeur intérieure, le caisson le plus large en offre 829,4\u00a0mm.");
    }
}

TEST(PlacementChoiceHobSides, ShortWorktopRefusedOrWarned) {
    const Project p = small_kitchen();
    // The worktop from 955: a hob in B2's bay (1205–1795) keeps 250 mm on its left; in B3's
    // (2405–2995) 5 mm on its right. B1's bay has no worktop over its centre.
    const std::vector<CabinetBuild> elements = build_elements(p, {worktop_element(1, 955, 0, 3000, 600, 908)});
    const PlacementResult refused = auto_place_appliance(p, elements, kitchen_hob(), std::nullopt, {});
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().message,
              "Aucun caisson bas ne peut recevoir « Plaque » ici. Aucun emplacement libre : « B2 » : il ne resterait "
              "que 250 mm de plan de travail d'un côté de la plaque (au moins 300 mm de chaque côté). ; « B3 » : il ne "
              "resterait que 5 mm de plan de travail d'un côté de la plaque (au moins 300 mm de chaque côté).");
    // Asked into B2 by its number: accepted, the warning first in its note.
    const PlacementResult warned = auto_place_appliance(p, elements, kitchen_hob(), 3, {});
    ASSERT_TRUE(warned.has_value());
    EXPECT_EQ(warned->note,
              "Attention : il ne resterait que 250 mm de plan de travail d'un côté de la plaque (au moins 300 mm de "
              "chaque côté). Une hotte peut être ajoutée : elle se placera au-dessus de la plaque.");
    // 299.6 mm is enough.
    const std::vector<CabinetBuild> longer = build_elements(p, {worktop_element(1, 905.4, 0, 3000, 600, 908)});
    const PlacementResult fits = auto_place_appliance(p, longer, kitchen_hob(), std::nullopt, {});
    ASSERT_TRUE(fits.has_value());
    EXPECT_EQ(fits->host, 3u);
}

}  // namespace placement_assistant_test
}  // namespace vq
