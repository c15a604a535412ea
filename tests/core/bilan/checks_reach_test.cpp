#include "bilan/checks_reach.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "checks_fixtures.h"

namespace vq::checks_reach_test {

using namespace checks_fixtures;

// A shelf lying flat whose upper face is at `top` in its cabinet's frame: its
// thickness runs down along U × V = (1, 0, 0) × (0, 0, 1) = (0, −1, 0).
BuiltPart shelf(double top, PartRole role = PartRole::FixedShelf) {
    BuiltPart p;
    p.role = role;
    p.origin = {18, top, 0};
    p.length_axis = {1, 0, 0};
    p.width_axis = {0, 0, 1};
    p.length = 564;
    p.width = 540;
    p.thickness = 19;
    return p;
}

struct Kitchen {
    Project project;
    std::vector<CabinetBuild> builds;
};

// "Colonne" on the floor with shelves at 1800 and 1900.01 (1900 corrected);
// "Bas" with its lowest drawer front from 149.5 (150 corrected); "Haut" hung
// at 1450 (1440 corrected) with a shelf at 460 in its frame, so at 1910; a
// 38 mm worktop from 846 (847 corrected): top 884 is 51 from 1700 × 0.55 = 935.
// Never counted: an excluded shelf at 2500, a 19 mm board and a standing one.
Kitchen reach_kitchen(bool corrected) {
    Kitchen k;
    const Cabinet column = cabinet(1, "Colonne", {0, 0, 0}, 600, 560, 2100);
    BuiltPart excluded = shelf(2500);
    excluded.excluded = true;
    k.builds.push_back(built(column, {shelf(1800), shelf(corrected ? 1900 : 1900.01, PartRole::MobileShelf), excluded}));
    const Cabinet base = cabinet(2, "Bas", {600, 0, 0});
    k.builds.push_back(
        built(base, {box_part(PartRole::DrawerFront, {0, corrected ? 150 : 149.5, 560}, {600, 300, 579}),
                     box_part(PartRole::DrawerFront, {0, 300, 560}, {600, 870, 579})}));
    const Cabinet wall = cabinet(3, "Haut", {600, corrected ? 1440.0 : 1450.0, 0}, 600, 350, 700);
    k.builds.push_back(built(wall, {shelf(460)}));
    for (const CabinetBuild& b : k.builds) {
        k.project.cabinets.push_back(cabinet(b.cabinet_id, b.name, {b.position[0], b.position[1], b.position[2]}));
    }
    SimplePanel worktop;
    worktop.name = "Plan";
    worktop.orientation = Orientation::HorizontalZ;
    worktop.thickness = 38;
    worktop.position = {0, corrected ? 847.0 : 846.0, 0};
    SimplePanel thin = worktop;
    thin.thickness = 19;
    thin.position.y = 2000;
    SimplePanel standing = worktop;
    standing.orientation = Orientation::FrontY;
    standing.thickness = 40;
    k.project.panels = {worktop, thin, standing};
    return k;
}

TEST(ChecksReach, KitchenFindingsAndCorrected) {
    const Kitchen faulty = reach_kitchen(false);
    const std::vector<BilanFinding> found = reach_findings(faulty.project, faulty.builds);
    struct Expected {
        const char* rule;
        std::uint32_t object_id;
        const char* message;
    };
    const Expected expected[] = {
        {"etagere_haute", 1,
         "« Colonne » : étagère à 1\u00a0900 mm du sol (au-delà de 1\u00a0900 mm) : hors d'atteinte sans escabeau pour une "
         "personne de 1\u00a0700 mm. Réservez-la aux objets rarement utilisés ou baissez le meuble."},
        {"tiroir_bas", 2,
         "« Bas » : tiroir à 150 mm du sol (sous 150 mm) : il faut s'accroupir pour l'ouvrir. Montez les plinthes ou "
         "réservez-le aux objets peu utilisés."},
        {"etagere_haute", 3,
         "« Haut » : étagère à 1\u00a0910 mm du sol (au-delà de 1\u00a0900 mm) : hors d'atteinte sans escabeau pour une "
         "personne de 1\u00a0700 mm. Réservez-la aux objets rarement utilisés ou baissez le meuble."},
        {"hauteur_plan", 0,
         "Plan de travail à 884 mm du sol : pour une personne de 1\u00a0700 mm, la hauteur conseillée est 935 mm (taille "
         "× 0,55). Ajustez la hauteur des plinthes de 51 mm ou la taille dans Règles métier."},
    };
    ASSERT_EQ(found.size(), std::size(expected));
    for (std::size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(expected[i].rule);
        EXPECT_EQ(found[i].rule, expected[i].rule);
        EXPECT_EQ(found[i].object_id, std::optional<std::uint32_t>(expected[i].object_id));
        EXPECT_EQ(found[i].message, expected[i].message);
        EXPECT_EQ(found[i].level, BilanLevel::Info);
        EXPECT_TRUE(found[i].ids.empty());
        EXPECT_FALSE(found[i].fix);
    }
    const Kitchen corrected = reach_kitchen(true);
    EXPECT_TRUE(reach_findings(corrected.project, corrected.builds).empty());
}

TEST(ChecksReach, UnusableRulesFallBackToEveryDefault) {
    // 2000 would allow the shelf at 1900.01, but a negative height, a value
    // that is not finite or an easy-reach zone upside down voids the record.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Ergonomie bad : {Ergonomie{.taille = -1, .etagere_haute_max = 2000},
                                Ergonomie{.tolerance_plan = nan, .etagere_haute_max = 2000},
                                Ergonomie{.prise_facile_min = 1600, .prise_facile_max = 1500, .etagere_haute_max = 2000}}) {
        Kitchen k = reach_kitchen(false);
        k.project.library.hardware.ergonomie = bad;
        const std::vector<BilanFinding> found = reach_findings(k.project, k.builds);
        ASSERT_EQ(found.size(), 4u);
        EXPECT_NE(found[0].message.find("(au-delà de 1\u00a0900 mm)"), std::string::npos);
    }
    // A usable record is followed: with 2000 the two shelves pass.
    Kitchen k = reach_kitchen(false);
    k.project.library.hardware.ergonomie.etagere_haute_max = 2000;
    EXPECT_EQ(reach_findings(k.project, k.builds).size(), 2u);
}

// Advised 1700 × 0.55 = 935, tolerance 50: 885 and 985 pass, 884 and 986 do
// not. Unusable heights and sizes are passed over without a fault.
TEST(ChecksReach, WorktopLimitsAndUnusableHeights) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const auto& [top, expected] : {std::pair{885.0, 0u}, {985.0, 0u}, {884.0, 1u}, {986.0, 1u}, {nan, 0u}}) {
        SCOPED_TRACE(top);
        Project p;
        p.panels = {free_item(1, "Plan", Orientation::HorizontalX, {0, top - 38, 0}, 2000, 600, 38)};
        EXPECT_EQ(reach_findings(p, {}).size(), expected);
    }
    for (const double bad : {nan, inf, -inf}) {
        Kitchen k = reach_kitchen(false);
        k.builds.push_back(built(cabinet(9, "Bizarre", {0, bad, 0}), {shelf(bad), shelf(100)}));
        k.builds[0].parts.push_back(shelf(bad));
        k.project.panels.push_back(free_item(2, "Plan", Orientation::HorizontalZ, {0, bad, 0}, bad, bad, 40));
        (void)reach_findings(k.project, k.builds);
    }
    EXPECT_TRUE(reach_findings(Project{}, {}).empty());
}

}  // namespace vq::checks_reach_test
