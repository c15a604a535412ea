/*
 * Places cabinets in a project and compares the whole list of extra hardware that their
 * neighbourhood calls for: joining screws, feet and clips saved by sharing, and the rail with its
 * screws. Most cases pass through items_of, which builds a new project per call. The comparisons
 * cover order as well as content: screws come first, then feet and clips or the rail.
 */
#include <gtest/gtest.h>

#include "costing/row_hardware.h"
#include "model/project.h"

namespace row_hardware_test {

using Items = std::vector<vq::ExtraHardwareItem>;

// The elevation goes into both the plinth and the position, so the two agree unless a test moves
// one of them.
vq::Cabinet cabinet_at(double x, double z, double width = 600, double height = 720, double depth = 560,
                       double elevation = 100) {
    vq::Cabinet c;
    c.width = width;
    c.height = height;
    c.depth = depth;
    c.plinth_elevation = elevation;
    c.placement.position = {x, elevation, z};
    return c;
}

Items items_of(std::vector<vq::Cabinet> cabinets, bool shared_feet = false, bool rail = false) {
    vq::Project project;
    project.cabinets = std::move(cabinets);
    project.pose.pieds_partages = shared_feet;
    project.pose.rail_meubles_bas = rail;
    return vq::row_hardware_items(project);
}

const vq::ExtraHardwareItem screws(std::int64_t n) { return {"Vis de liaison entre meubles", n}; }

TEST(RowHardwareJunctions, NeighboursSideBySide) {
    struct Case {
        const char* what;
        std::vector<vq::Cabinet> cabinets;
        Items expected;
    };
    vq::Cabinet corner = cabinet_at(600, 0);
    // This cabinet touches its neighbour like the first case; the corner spec alone rules the
    // junction out.
    corner.corner = vq::CornerSpec{};
    vq::Cabinet turned_a = cabinet_at(0, 1000);
    // Turned by 90°, a cabinet extends from its position towards −z: this one runs from 1000 down
    // to 400, where the next begins.
    turned_a.placement.rotation_y_deg = 90;
    vq::Cabinet turned_b = cabinet_at(0, 400);  // z = A.z − A.width
    turned_b.placement.rotation_y_deg = 90;
    vq::Cabinet higher = cabinet_at(600, 0);
    higher.placement.position.y = 103;
    // The lower cabinet of a pair sets the screws: 2 for a height of 600, 3 for 720, 4 for 2100.
    // Depths must overlap enough: against 0 to 580, a cabinet from 280 to 580 shares 300 and is
    // joined, one from 280 to 370 shares 90 and is not.
    const Case cases[] = {
        {"touching", {cabinet_at(0, 0), cabinet_at(600, 0)}, {screws(3)}},
        {"2 mm apart", {cabinet_at(0, 0), cabinet_at(602, 0)}, {screws(3)}},
        {"3 mm apart", {cabinet_at(0, 0), cabinet_at(603, 0)}, {}},
        {"B left of A", {cabinet_at(600, 0), cabinet_at(0, 0)}, {screws(3)}},
        {"deep overlap 300", {cabinet_at(0, 0, 600, 720, 580), cabinet_at(600, 280, 600, 720, 300)}, {screws(3)}},
        {"overlap 90", {cabinet_at(0, 0, 600, 720, 580), cabinet_at(600, 280, 600, 720, 90)}, {}},
        {"both turned", {turned_a, turned_b}, {screws(3)}},
        {"low 600 and tall", {cabinet_at(0, 0, 600, 600), cabinet_at(600, 0, 600, 2000)}, {screws(2)}},
        {"two tall", {cabinet_at(0, 0, 600, 2100), cabinet_at(600, 0, 600, 2100)}, {screws(4)}},
        {"corner", {cabinet_at(0, 0), corner}, {}},
        {"elevation 3 mm apart", {cabinet_at(0, 0), higher}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(items_of(c.cabinets), c.expected) << c.what;
}

TEST(RowHardwareFeet, SharedFeetAndClips) {
    const std::vector<vq::Cabinet> row = {cabinet_at(0, 0), cabinet_at(600, 0), cabinet_at(1200, 0)};
    // Three cabinets have two junctions, so 2 × 3 screws. Each junction saves two feet and two
    // clips, and the savings appear as negative counts.
    EXPECT_EQ(items_of(row, true),
              (Items{screws(6), {"Vérin de pied réglable 100–150 mm", -4}, {"Clip de plinthe", -4}}));
    EXPECT_EQ(items_of(row, false), (Items{screws(6)}));
    std::vector<vq::Cabinet> middle_without_feet = row;
    // The middle cabinet belongs to both junctions, so without its feet nothing is left to share,
    // while the screws stay.
    middle_without_feet[1].fittings.mounting.feet = vq::FeetKind::NoFeet;
    EXPECT_EQ(items_of(middle_without_feet, true), (Items{screws(6)}));
}

TEST(RowHardwareRail, LengthAndScrews) {
    const std::vector<vq::Cabinet> row = {cabinet_at(0, 0), cabinet_at(600, 0), cabinet_at(1200, 0)};
    Items items = items_of(row, false, true);
    ASSERT_EQ(items.size(), 3u);
    // The count of the rail is its length in millimetres, 3 × 600, not a number of pieces.
    EXPECT_EQ(items[1], (vq::ExtraHardwareItem{"Rail de meubles bas", 1800}));
    EXPECT_EQ(items[2], (vq::ExtraHardwareItem{"Vis + cheville de rail", 5}));  // ceil(1800 / 400)

    EXPECT_EQ(items_of({cabinet_at(0, 0, 500)}, false, true),
              (Items{{"Rail de meubles bas", 500}, {"Vis + cheville de rail", 2}}));
    EXPECT_EQ(items_of({cabinet_at(0, 0, 500.4, 1400)}, false, true),
              (Items{{"Rail de meubles bas", 500}, {"Vis + cheville de rail", 2}}));
    // The same cabinet 1400 high has a rail and 1500 high has none, so the height limit lies
    // between the two.
    EXPECT_EQ(items_of({cabinet_at(0, 0, 500, 1500)}, false, true), Items{});

    vq::Project project;
    project.cabinets = {cabinet_at(0, 0, 1200)};
    project.pose.rail_meubles_bas = true;
    project.library.hardware.seuils_fixation.ecart_vis_rail = 300;
    EXPECT_EQ(vq::row_hardware_items(project)[1].count, 4);  // ceil(1200 / 300)
    // The spacing of 300 is still stored, but a zero in another threshold of the same set puts it
    // out of use: ceil(1200 / 400) = 3.
    project.library.hardware.seuils_fixation.elancement = 0;
    EXPECT_EQ(vq::row_hardware_items(project)[1].count, 3);  // back to 400 mm
}

}  // namespace row_hardware_test
