#include "examples/builtin_examples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "../project/temp_folder.h"
#include "bilan/design_report.h"
#include "construction/build_cabinet.h"
#include "format/language.h"
#include "geom/plan_frame.h"
#include "json/document.h"
#include "project/open_project.h"
#include "project/project_reader.h"
#include "project/project_writer.h"
#include "room/project_build.h"

namespace vq {
namespace builtin_examples_test {

class BuiltinExamples : public test::TempFolderTest {};

const Cabinet& cabinet(const Project& p, std::uint32_t id) {
    const auto found = std::ranges::find_if(p.cabinets, [&](const Cabinet& c) { return c.id == id; });
    EXPECT_NE(found, p.cabinets.end()) << id;
    return *found;
}

// Every example builds, goes through the design report without an error of
// construction, saves, and reopens to the same saved bytes; a second build
// is equal to the first.
TEST_F(BuiltinExamples, BuildCheckSaveAndReopen) {
    for (int i = 0; i < example_project_count; ++i) {
        const auto example = static_cast<ExampleProject>(i);
        const Project project = build_example_project(example);
        EXPECT_EQ(project, build_example_project(example)) << i;
        EXPECT_FALSE(project.cabinets.empty()) << i;
        for (const Cabinet& c : project.cabinets) {
            const CabinetBuild build = build_cabinet(c, project.library);
            EXPECT_FALSE(build.parts.empty()) << i << " " << c.name;
            for (const BilanFinding& f : build.warnings) {
                EXPECT_NE(f.level, BilanLevel::Error) << i << " " << c.name << ": " << f.message;
            }
        }
        (void)collect_bilan_findings(project, build_item_parts(project));

        const std::string saved = project_to_text(project);
        const auto path = folder_ / ("example" + std::to_string(i) + ".quorde");
        ASSERT_TRUE(write_project(project, path).has_value()) << i;
        const auto reopened = parse_project_file(path);
        ASSERT_TRUE(reopened.has_value()) << i;
        EXPECT_EQ(project_to_text(*reopened), saved) << i;
    }
}

// The open reads a saved example straight from its text: the project is
// the one its document gives.
TEST_F(BuiltinExamples, SavedTextReadsStraightAsThroughItsDocument) {
    for (int i = 0; i < example_project_count; ++i) {
        const std::string saved = project_to_text(build_example_project(static_cast<ExampleProject>(i)));
        const auto document = json::parse_json_document(saved);
        ASSERT_TRUE(document) << i;
        const auto expected = project_from_document(*document);
        ASSERT_TRUE(expected) << i;
        const auto straight = project_from_text_in_range(saved);
        ASSERT_TRUE(straight) << i << ": " << json_error_text(straight.error());
        EXPECT_EQ(*straight, *expected) << i;
    }
}

TEST_F(BuiltinExamples, NamesRoomsAndStatus) {
    const LanguageOverride english(Language::English);
    const Project line = build_example_project(ExampleProject::LineKitchen);
    EXPECT_EQ(line.name, "Cuisine en ligne");  // stored in French whatever the language
    // The row's own marks: the name between guillemets without spaces, the command with them.
    EXPECT_EQ(example_loaded_status(line),
              "Example «Cuisine en ligne» loaded: use « Save as… » to make it your project.");
    {
        const LanguageOverride german(Language::German);
        EXPECT_EQ(example_loaded_status(line),
                  "Beispiel «Cuisine en ligne» geladen: « Speichern unter… », um es zu Ihrem Projekt zu machen.");
    }
    EXPECT_NE(build_example_project(ExampleProject::CabinetShapes).name, "Formes de meubles");

    const Project drawn = build_example_project(ExampleProject::KitchenInDrawnRoom);
    ASSERT_TRUE(drawn.room.has_value());
    EXPECT_EQ(drawn.room->outline.size(), 7u);
    EXPECT_EQ(drawn.room->openings[1].wall, 6);

    const Project in_room = build_example_project(ExampleProject::KitchenInRoom);
    EXPECT_EQ(in_room.room->depth, 2420);
    // The second run faces into the room from the wall at z 2420.
    const Cabinet& first_opposite = cabinet(in_room, 7);
    EXPECT_EQ(first_opposite.placement.position.z, 2420);
    EXPECT_EQ(first_opposite.placement.rotation_y_deg, 180);
}

TEST_F(BuiltinExamples, LShapedColumnsAlongTheLeftWall) {
    const Project p = build_example_project(ExampleProject::LShapedKitchen);
    // Turned 90°, a column spans z − width to z: fridge 2000–2600,
    // storage 2600–2900, oven 2900–3500.
    for (const auto& [id, from, to] : {std::tuple{9u, 2000.0, 2600.0}, std::tuple{8u, 2600.0, 2900.0},
                                       std::tuple{7u, 2900.0, 3500.0}}) {
        const Cabinet& c = cabinet(p, id);
        EXPECT_EQ(c.placement.rotation_y_deg, 90);
        EXPECT_EQ(c.placement.position.z - c.width, from);
        EXPECT_EQ(c.placement.position.z, to);
    }
    EXPECT_EQ(cabinet(p, 13).placement.position, (V3{0, 1450, 2000}));  // 1650 + 350 on the left wall
}

TEST_F(BuiltinExamples, DressingAndBookcase) {
    const LanguageOverride english(Language::English);
    const Project dressing = build_example_project(ExampleProject::OpenDressing);
    ASSERT_EQ(dressing.cabinets.size(), 5u);
    EXPECT_EQ(dressing.cabinets[3].placement.position.x, 2600);
    EXPECT_EQ(dressing.cabinets[4].placement.position, (V3{1070, 0, 1700}));
    const Zone& drawers_root = dressing.cabinets[1].root;
    EXPECT_EQ(drawers_root.label, "Meuble");  // the split root stays French
    EXPECT_NE(std::get<Split>(drawers_root.content).parts[0].zone.label, "Tiroirs");

    const Project bookcase = build_example_project(ExampleProject::WallBookcase);
    ASSERT_EQ(bookcase.cabinets.size(), 5u);
    EXPECT_EQ(bookcase.cabinets[4].name, "Module 5");
    EXPECT_EQ(bookcase.cabinets[4].placement.position.x, 2880);
    // Eight shelf objects and a rug; rows 0 and 4 stand at 818 and 2083.6.
    ASSERT_EQ(bookcase.decor.size(), 9u);
    EXPECT_EQ(bookcase.decor[0].position.y, 316.4 + 818);
    EXPECT_DOUBLE_EQ(bookcase.decor[7].position.y, 4 * 316.4 + 818);
}

// The zone labels of the standard cabinets are stored in the language the
// example is opened in.
TEST(BuiltinExampleLabels, ZonesInTheInterfaceLanguage) {
    const auto zone_label = [](const Project& p, std::string_view cabinet_name, std::size_t part) {
        const auto found = std::ranges::find_if(p.cabinets, [&](const Cabinet& c) { return c.name == cabinet_name; });
        if (found == p.cabinets.end()) return std::string("no cabinet ") + std::string(cabinet_name);
        return std::get<Split>(found->root.content).parts.at(part).zone.label;
    };
    struct Case {
        Language language;
        std::string box_shelf, lower, niches, fridge;
    };
    for (const Case& c : {Case{Language::English, "Box shelf", "Base section", "Niches", "Fridge"},
                          Case{Language::German, "Boxenboden", "Unterteil", "Nischen", "Kühlschrank"},
                          Case{Language::French, "Tablette à boîtes", "Soubassement", "Niches", "Réfrigérateur"}}) {
        const LanguageOverride language(c.language);
        const Project dressing = build_example_project(ExampleProject::OpenDressing);
        EXPECT_EQ(zone_label(dressing, "Penderie longue", 1), c.box_shelf);
        const Project bookcase = build_example_project(ExampleProject::WallBookcase);
        EXPECT_EQ(zone_label(bookcase, "Module 1", 0), c.lower);
        EXPECT_EQ(zone_label(bookcase, "Module 1", 1), c.niches);
        const Project kitchen = build_example_project(ExampleProject::LineKitchen);
        EXPECT_EQ(zone_label(kitchen, "Colonne réfrigérateur", 0), c.fridge);
    }
}

// The box a free panel takes in the room.
struct PanelBox {
    double x0, x1, y0, y1, z0, z1;
};

PanelBox panel_box(const SimplePanel& p) {
    const V3& o = p.position;
    switch (p.orientation) {
        case Orientation::HorizontalX: return {o.x, o.x + p.length, o.y, o.y + p.thickness, o.z, o.z + p.width};
        case Orientation::HorizontalZ: return {o.x, o.x + p.width, o.y, o.y + p.thickness, o.z, o.z + p.length};
        case Orientation::FrontY: return {o.x, o.x + p.width, o.y, o.y + p.length, o.z, o.z + p.thickness};
        case Orientation::SideY: return {o.x, o.x + p.thickness, o.y, o.y + p.length, o.z, o.z + p.width};
    }
    return {};
}

bool boxes_overlap(const PanelBox& a, const PanelBox& b) {
    const auto by = [](double lo, double hi, double other_lo, double other_hi) {
        return std::min(hi, other_hi) - std::max(lo, other_lo) > 1;
    };
    return by(a.x0, a.x1, b.x0, b.x1) && by(a.y0, a.y1, b.y0, b.y1) && by(a.z0, a.z1, b.z0, b.z1);
}

bool is_kind(const SimplePanel& p, SorteFinition kind) { return p.finition && p.finition->sorte == kind; }

// Whether a cornice lies on what is under it all along: at every sampled
// point the cabinets under it have a flat top at its underside, and a cabinet
// or an end panel carries it there.
std::string cornice_fault(const Project& project, const SimplePanel& cornice) {
    const PanelBox box = panel_box(cornice);
    const bool along_x = cornice.orientation == Orientation::HorizontalX;
    const double from = along_x ? box.x0 : box.z0, to = along_x ? box.x1 : box.z1;
    const double across = along_x ? (box.z0 + box.z1) / 2 : (box.x0 + box.x1) / 2;
    for (int k = 0; k < 20; ++k) {
        const double along = from + (to - from) * (k + 0.5) / 20;
        const PlanPoint point = along_x ? PlanPoint{along, across} : PlanPoint{across, along};
        bool carried = false;
        for (const Cabinet& c : project.cabinets) {
            const PlanPoint local =
                PlanFrame::of(c.placement.position.x, c.placement.position.z, c.placement.rotation_y_deg).to_local(point);
            if (local.x < 0 || local.x > c.width || local.z < 0 || local.z > c.depth) continue;
            if (std::holds_alternative<Roof::Slope>(c.roof.value)) return "over the sloping top of " + c.name;
            const double top = c.placement.position.y + c.height;
            if (std::fabs(top - box.y0) > 0.5) return "at " + std::to_string(box.y0) + " over " + c.name + " topped at " + std::to_string(top);
            carried = true;
        }
        for (const SimplePanel& p : project.panels) {
            const PanelBox under = panel_box(p);
            carried = carried || (is_kind(p, SorteFinition::Joue) && std::fabs(under.y1 - box.y0) <= 0.5 &&
                                  under.x0 <= point.x && point.x <= under.x1 && under.z0 <= point.z && point.z <= under.z1);
        }
        if (!carried) return "over nothing at " + std::to_string(along);
    }
    return {};
}

// The stretch of two plinth segments that run side by side, at most
// `apart` mm from each other, over the same length of the row.
double plinth_overlap(const PlinthSegment& a, const PlinthSegment& b, double apart) {
    const bool a_along_x = std::fabs(a.z0 - a.z1) < 0.5, b_along_x = std::fabs(b.z0 - b.z1) < 0.5;
    if (a_along_x != b_along_x) return 0;
    const double a_line = a_along_x ? a.z0 : a.x0, b_line = b_along_x ? b.z0 : b.x0;
    if (std::fabs(a_line - b_line) > apart) return 0;
    const double a0 = a_along_x ? std::min(a.x0, a.x1) : std::min(a.z0, a.z1);
    const double a1 = a_along_x ? std::max(a.x0, a.x1) : std::max(a.z0, a.z1);
    const double b0 = b_along_x ? std::min(b.x0, b.x1) : std::min(b.z0, b.z1);
    const double b1 = b_along_x ? std::max(b.x0, b.x1) : std::max(b.z0, b.z1);
    return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
}

// No stretch of a row carries two plinths: where a dishwasher stands
// between a run of tall units and a run of base units set at other depths,
// one plinth goes on in front of it, not both.
TEST(BuiltinExamplePlinths, NoStretchOfARowHasTwoPlinths) {
    for (int i = 0; i < example_project_count; ++i) {
        const Project project = build_example_project(static_cast<ExampleProject>(i));
        std::vector<PlinthSegment> segments;
        for (const Plinth& plinth : project.plinths)
            segments.insert(segments.end(), plinth.segments.begin(), plinth.segments.end());
        for (std::size_t a = 0; a < segments.size(); ++a) {
            for (std::size_t b = a + 1; b < segments.size(); ++b) {
                EXPECT_LE(plinth_overlap(segments[a], segments[b], 100), 1)
                    << project.name << ": segments " << a << ", " << b;
            }
        }
    }
}

// In every example no two free panels take one place, no two fillers
// overlap, and every cornice rests on flat tops, never over a sloping one.
TEST(BuiltinExampleFinishing, OnePartPerPlaceAndCornicesOnTheTops) {
    for (int i = 0; i < example_project_count; ++i) {
        const Project project = build_example_project(static_cast<ExampleProject>(i));
        const std::vector<SimplePanel>& panels = project.panels;
        for (std::size_t a = 0; a < panels.size(); ++a) {
            for (std::size_t b = a + 1; b < panels.size(); ++b) {
                const SimplePanel &p = panels[a], &q = panels[b];
                EXPECT_FALSE(p.orientation == q.orientation && p.position == q.position && p.length == q.length &&
                             p.width == q.width)
                    << project.name << ": " << p.name << " = " << q.name;
                if (is_kind(p, SorteFinition::Fileur) && is_kind(q, SorteFinition::Fileur)) {
                    EXPECT_FALSE(boxes_overlap(panel_box(p), panel_box(q))) << project.name << ": " << p.name << ", " << q.name;
                }
            }
            if (is_kind(panels[a], SorteFinition::Corniche)) {
                EXPECT_EQ(cornice_fault(project, panels[a]), "") << project.name << ": " << panels[a].name;
            }
        }
    }
    // The sloping units of the shapes example carry no cornice; the wardrobe does.
    const Project shapes = build_example_project(ExampleProject::CabinetShapes);
    EXPECT_EQ(std::ranges::count_if(shapes.panels, [](const SimplePanel& p) { return is_kind(p, SorteFinition::Corniche); }), 1);
}

TEST(BuiltinExampleMoves, CornerMovesAwayFromItsNearestLowNeighbour) {
    const auto cabinet_at = [](std::uint32_t id, double x, double z, double rotation, double height) {
        Cabinet c;
        c.id = id;
        c.width = 900;
        c.depth = 600;
        c.height = height;
        c.placement = Placement{V3{x, 0, z}, rotation};
        return c;
    };
    struct Case {
        std::string name;
        std::vector<Cabinet> cabinets;
        V3 moved;
    };
    // Filler width 50. A neighbour to the right pushes left; a 270° turn
    // reduces to 90° and moves along z; tall cabinets are not neighbours.
    const std::vector<Case> cases{
        {"right neighbour", {cabinet_at(1, 0, 0, 0, 860), cabinet_at(2, 2000, 0, 0, 2250), cabinet_at(3, 900, 0, 0, 860)},
         {-50, 0, 0}},
        {"left neighbour", {cabinet_at(1, 1000, 0, 0, 860), cabinet_at(2, 0, 0, 0, 860)}, {1050, 0, 0}},
        {"turned 270", {cabinet_at(1, 0, 0, 270, 860), cabinet_at(2, 0, 2000, 0, 860)}, {0, 0, -50}},
        {"no low neighbour", {cabinet_at(1, 0, 0, 0, 860), cabinet_at(2, 900, 0, 0, 2250)}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Project p;
        p.cabinets = c.cabinets;
        move_away_from_nearest_low_cabinet(p, 1);
        EXPECT_EQ(p.cabinets[0].placement.position, c.moved) << c.name;
    }
}

}  // namespace builtin_examples_test
}  // namespace vq
