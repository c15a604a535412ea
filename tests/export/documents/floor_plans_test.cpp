// The plan pages: the room seen from above, the general views, and a page
// per cabinet with its fixing note, dimensioned views and list of marks.

#include "export/documents/floor_plans.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "examples/builtin_examples.h"
#include "export/documents/built_project.h"
#include "export/pdf/content_runs.h"
#include "export/pdf/flow.h"
#include "export/pdf/pdf_readers.h"
#include "export/pdf/pdf_writer.h"
#include "export/pdf/font_metrics.h"
#include "format/language.h"
#include "geom/poly.h"
#include "format/lengths.h"
#include "model/project.h"
#include "nesting/cut_list.h"
#include "room/project_build.h"
#include "templates/new_cabinet.h"

namespace vq {
namespace floor_plans_test {

using Plans = built_project::BuiltProject;

// The items and rows of the result can be edited before context() is called. Tests below do so to
// add a free item, drop a built one or put in rows of their own.
Plans plans_of(Project project) { return built_project::built_project(std::move(project)); }

// Places cabinets by id at 600 mm steps along x, so id 1 starts at 600 and id 2 at 1200, and
// cabinets 600 wide stand side by side without overlap. The second coordinate of the position is
// the height above the floor. Tests that need another layout overwrite the position afterwards.
Cabinet cabinet_of(std::uint32_t id, std::string name, double width, double height, double depth,
                   double elevation = 0) {
    Cabinet cabinet = new_cabinet(std::move(name), width, height, depth);
    cabinet.id = id;
    cabinet.placement.position = {600.0 * id, elevation, 0};
    return cabinet;
}

// Keeps the example's remaining settings and empties what would be drawn, so each test adds just
// the room or cabinets it is about.
Project base_project() {
    Project project = build_example_project(ExampleProject::KitchenInRoom);
    project.cabinets.clear();
    project.plinths.clear();
    project.panels.clear();
    project.appliances.clear();
    project.room.reset();
    return project;
}

// Texts of each page, the open one last.
std::vector<std::vector<std::string>> page_texts(const pdf::PdfDocument& document) {
    std::vector<std::vector<std::string>> pages;
    const auto add = [&](const pdf::PdfPage& page) {
        pages.emplace_back();
        for (const auto& run : content_runs::text_runs(page.content)) pages.back().push_back(run.text);
    };
    for (const pdf::PdfPage& page : document.pages) add(page);
    // The page being written is held in current and is not yet among pages; leaving it out would
    // lose the last page. When page_open is false, current holds no page to read.
    if (document.page_open) add(document.current);
    return pages;
}

// The pages lie on their long side: their height is a4_short_side. Since PDF y grows upwards, the
// tests turn a text's y into a distance from the top with a4_short_side - y.
pdf::PdfDocument plans_document(const DocumentContext& context, const ItemSheetPages& sheets = {}) {
    pdf::PdfDocument document =
        pdf::pdf_new_document("", "Plans", pdf::a4_short_side, pdf::a4_long_side, "info", "titre");
    floor_plan_pages(document, context, sheets);
    return document;
}

// Compares whole runs, so the mark "3" is not found in a list line that merely starts with 3.
bool contains(const std::vector<std::string>& texts, std::string_view text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(FloorPlanPages, NothingWithoutRoomOrCabinets) {
    const Plans plans = plans_of(base_project());
    int calls = 0;
    const pdf::PdfDocument document = plans_document(plans.context(), [&](auto&, auto&, auto&) { ++calls; });
    EXPECT_FALSE(document.page_open);
    EXPECT_EQ(calls, 0);
}

TEST(FloorPlanPages, RoomPageNamesWallsDrawsOpeningsAndStatesTheArea) {
    const LanguageOverride french(Language::French);
    // The rounding is a setting shared beyond this test, so it is put back at the end; otherwise
    // later tests in the same run would format their lengths with the value set here.
    const std::uint8_t saved = length_rounding();
    set_length_rounding(0);
    struct Case {
        std::vector<PlanPoint> outline;
        std::vector<std::string> labels;
    };
    const std::vector<Case> cases{
        {{}, {"Nord : 4\u00A0000", "Est : 3\u00A0000", "Sud : 4\u00A0000", "Ouest : 3\u00A0000"}},
        {{{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}},
         {"M1 : 4\u00A0000", "M2 : 3\u00A0000", "M3 : 4\u00A0000", "M4 : 3\u00A0000"}},
    };
    for (const Case& c : cases) {
        Project project = base_project();
        Room room;
        room.width = 4000;
        room.depth = 3000;
        room.outline = c.outline;
        // Wall 1 is the second wall, 3000 long, and the opening runs from 2800 to 3700, so 700 of
        // it lies beyond the corner. The page must still come out with its wall labels and area.
        Opening past_the_end;
        past_the_end.wall = 1;
        past_the_end.offset = 2800;
        past_the_end.width = 900;
        room.openings = {past_the_end};
        project.room = room;
        const Plans plans = plans_of(project);
        const pdf::PdfDocument document = plans_document(plans.context());
        const auto pages = page_texts(document);
        ASSERT_EQ(pages.size(), 1u);  // no cabinets: the room page alone
        EXPECT_TRUE(contains(pages[0], "Plan d'implantation"));
        for (const std::string& label : c.labels) EXPECT_TRUE(contains(pages[0], label)) << label;
        const auto area = content_runs::runs_of(
            document.current.content, "Surface au sol : 12 m² · cotes en mm, murs courbes cotés sur leur corde");
        ASSERT_EQ(area.size(), 1u);
        // 547.28 below the top edge is 48 above the bottom, an A4 page on its side being 595.28 pt
        // high.
        EXPECT_NEAR(pdf::a4_short_side - area[0].y, 547.28, 0.01);
    }
    set_length_rounding(saved);
}

TEST(FloorPlanPages, CurvedWallLabelGivesChordBulgeAndRadius) {
    const LanguageOverride french(Language::French);
    Project project = base_project();
    Room room;
    room.outline = {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};
    // One spec per wall, in the order of the outline's corners, so index 0 is the wall labelled
    // M1.
    room.wall_specs.resize(4);
    room.wall_specs[0].bulge = -500;  // bowing into the room
    project.room = room;
    const pdf::PdfDocument document = plans_document(plans_of(project).context());
    // R = (500² + 2000²) / 1000 = 4250.
    EXPECT_TRUE(contains(page_texts(document)[0], "M1 : corde 4\u00A0000 · flèche -500 · R 4\u00A0250"));
}

TEST(FloorPlanPages, GeneralViewsThenOnePagePerBuiltCabinetWithSheetsAfter) {
    const LanguageOverride french(Language::French);
    Project project = base_project();
    project.cabinets = {cabinet_of(1, "Bas 60", 600, 720, 560), cabinet_of(2, "Colonne", 600, 2200, 600)};
    Plans plans = plans_of(project);
    std::vector<std::string> calls;
    CabinetBuild free_item;
    free_item.name = "Étagère libre";
    // This id matches no cabinet of the project. The item therefore has no page of its own, but
    // the sheet callback must still be called for it, after those of the cabinets.
    free_item.cabinet_id = 2'000'001;
    plans.items.push_back(free_item);
    const pdf::PdfDocument document = plans_document(plans.context(), [&](pdf::PdfDocument& d, auto&, auto& item) {
        // The open page is not counted in pages, so size + 1 is the number of the page being
        // written. "Bas 60@4" means the callback ran while the cabinet's page was still the
        // current one, after the three general views; the free item reports 5 again because no
        // page was begun for it.
        calls.push_back(item.name + "@" + std::to_string(d.pages.size() + 1));
    });
    const auto pages = page_texts(document);
    // Three general views and two cabinets. Without a room there is no room page in front of them.
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_TRUE(contains(pages[0], "Plan général — Vue de face"));
    EXPECT_TRUE(contains(pages[1], "Plan général — Vue de dessus"));
    EXPECT_TRUE(contains(pages[2], "Plan général — Vue de gauche"));
    EXPECT_TRUE(contains(pages[3], "Bas 60 — 600 × 720 × 560 mm"));
    EXPECT_TRUE(contains(pages[4], "Colonne — 600 × 2\u00A0200 × 600 mm"));
    EXPECT_EQ(calls, (std::vector<std::string>{"Bas 60@4", "Colonne@5", "Étagère libre@5"}));
    // The cabinet page lists its marks and draws them in the front view.
    EXPECT_TRUE(contains(pages[3], "Repères des pièces"));
    const CutListRow& first = *std::find_if(plans.rows.begin(), plans.rows.end(),
                                            [](const CutListRow& row) { return row.cabinet == "Bas 60"; });
    EXPECT_TRUE(std::any_of(pages[3].begin(), pages[3].end(), [&](const std::string& text) {
        return text.starts_with(std::to_string(first.mark) + "  " + first.name + " — ");
    }));
    // The mark must also stand as a text of its own, apart from its line in the list. One such
    // mark is enough here.
    EXPECT_TRUE(std::any_of(plans.rows.begin(), plans.rows.end(), [&](const CutListRow& row) {
        return row.cabinet == "Bas 60" && contains(pages[3], std::to_string(row.mark));
    }));

    // A cabinet without a built item gets no page.
    plans.items.erase(plans.items.begin());
    EXPECT_EQ(page_texts(plans_document(plans.context())).size(), 4u);
}

// The anti-tip note goes to a cabinet standing on the floor whose height is more than twice its
// depth. The rail note appears only when the rail is switched on and the anti-tip note does not
// apply.
TEST(FloorPlanPages, FixingNoteAntiTipOrRail) {
    const LanguageOverride french(Language::French);
    const std::string anti_tip =
        "Fixation murale anti-basculement obligatoire : équerre en haut du meuble, 2 vis et chevilles adaptées au mur.";
    struct Case {
        double height;
        double depth;
        double elevation;
        bool rail;
        std::string note;
    };
    // The wall unit would count as tall by its proportions, 720 > 2 × 350 = 700, and is spared
    // only because it hangs at 1400. The rail height is the elevation plus the cabinet's height
    // less the set distance below the top: 100 + 720 - 30 = 790.
    const std::vector<Case> cases{
        {2200, 600, 0, false, anti_tip},
        {720, 560, 0, false, ""},                // 720 ≤ 2 × 560
        {720, 350, 1400, false, ""},             // a wall unit
        {1400, 500, 0, false, anti_tip},         // 1400 > 2 × 500
        {720, 560, 100, true, "Rail de meubles bas : dessus du rail à 790 mm du sol."},
        {1400, 500, 0, true, anti_tip},          // the anti-tip note wins
    };
    for (const Case& c : cases) {
        Project project = base_project();
        project.cabinets = {cabinet_of(1, "M", 600, c.height, c.depth, c.elevation)};
        project.pose.rail_meubles_bas = c.rail;
        project.pose.rail_sous_le_dessus = 30;
        const Plans plans = plans_of(project);
        const pdf::PdfDocument document = plans_document(plans.context());
        // With a single cabinet its page is the last one written, and it is still open, so it is
        // read from current.
        const auto runs = content_runs::text_runs(document.current.content);
        // The note is the text right after the title, 17 pt below the cursor.
        const auto note = std::find_if(runs.begin(), runs.end(), [](const content_runs::TextRun& run) {
            return std::abs(pdf::a4_short_side - run.y - (62 + 17)) < 0.01;
        });
        if (c.note.empty()) {
            EXPECT_EQ(note, runs.end()) << c.height << " " << c.elevation;
        } else {
            ASSERT_NE(note, runs.end()) << c.height << " " << c.elevation;
            EXPECT_EQ(note->text, c.note);
        }
    }
}

TEST(FloorPlanPages, MarksListHoldsEightLinesPerColumn) {
    const LanguageOverride french(Language::French);
    Project project = base_project();
    project.cabinets = {cabinet_of(1, "Bas", 600, 720, 560)};
    Plans plans = plans_of(project);
    // The real rows are replaced by 30 made-up ones, to control exactly how many lines the list
    // has to place.
    plans.rows.clear();
    for (std::uint32_t i = 1; i <= 30; ++i) {
        CutListRow row;
        row.cabinet = "Bas";
        row.name = "P";
        row.mark = i;
        row.length = 700;
        row.width = 500;
        row.quantity = i == 1 ? 2 : 1;
        // Each row borrows the id of a real part of the cabinet, because rows are assigned to a
        // cabinet through their parts; without it they would not be listed on this page.
        row.part_ids = {plans.items.front().parts.front().id};
        plans.rows.push_back(row);
    }
    const auto texts = page_texts(plans_document(plans.context())).back();
    std::vector<std::uint32_t> listed;
    for (std::uint32_t i = 1; i <= 30; ++i) {
        const std::string line = std::to_string(i) + "  P — 700 × 500" + (i == 1 ? " (×2)" : "");
        if (contains(texts, line)) listed.push_back(i);
    }
    // The 30 rows fall into three columns of ten, and each column shows its first eight. So 9 and
    // 10, 19 and 20, and 29 and 30 are left out, rather than the last six rows.
    EXPECT_EQ(listed, (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18, 21, 22, 23,
                                                  24, 25, 26, 27, 28}));
}

// Cabinets that share a name each list their own rows only: the rows are
// told apart by the parts they hold, not by the cabinet's name, so that every
// mark listed is one drawn on the page.
TEST(FloorPlanPages, CabinetsSharingANameListOnlyTheirOwnRows) {
    const LanguageOverride french(Language::French);
    Project project = base_project();
    project.cabinets = {cabinet_of(1, "Bas à tiroirs", 600, 720, 560), cabinet_of(2, "Bas à tiroirs", 800, 720, 560)};
    const Plans plans = plans_of(project);
    const auto pages = page_texts(plans_document(plans.context()));
    ASSERT_EQ(pages.size(), 5u);
    for (const std::uint32_t cabinet : {1u, 2u}) {
        SCOPED_TRACE(cabinet);
        // The three general views take indexes 0 to 2, so cabinet 1 is on pages[3] and cabinet 2
        // on pages[4].
        const std::vector<std::string>& page = pages[2 + cabinet];
        std::size_t own = 0;
        for (const CutListRow& row : plans.rows) {
            ASSERT_FALSE(row.part_ids.empty());
            const bool listed = std::any_of(page.begin(), page.end(), [&](const std::string& text) {
                return text.starts_with(std::to_string(row.mark) + "  " + row.name + " — ");
            });
            // Part ids begin with the cabinet's id and a slash, which tells the cabinets apart
            // where their names cannot. The comparison below works both ways: an own row missing
            // from the list fails, and so does a foreign row that appears in it.
            const bool ours = row.part_ids.front().starts_with(std::to_string(cabinet) + "/");
            EXPECT_EQ(listed, ours) << row.mark << " " << row.name << " " << row.part_ids.front();
            own += ours;
        }
        // Guards against a pass in which no row belongs to the cabinet and the loop has proved
        // nothing.
        EXPECT_GT(own, 0u);
    }
}

TEST(FloorPlanPages, ExampleKitchenPassesTheReaders) {
    ASSERT_TRUE(pdf_readers::reader_available("qpdf"));
    const Plans plans = plans_of(build_example_project(ExampleProject::KitchenInDrawnRoom));
    pdf::PdfDocument document = plans_document(plans.context());
    // The room plan, the three general views and one page for each cabinet.
    const std::size_t expected = 1 + 3 + plans.project.cabinets.size();
    const auto path = pdf_readers::write_scratch("floor_plans.pdf", pdf::pdf_render_document(std::move(document)));
    EXPECT_EQ(pdf_readers::qpdf_check(path).status, 0);
    EXPECT_EQ(pdf_readers::info_field(pdf_readers::pdfinfo(path).output, "Pages"), std::to_string(expected));
    std::filesystem::remove(path);
}

// A filled outline of a page in painting order, in PDF space.
struct PaintedShape {
    std::string paint;  // "rg" and "RG" operands and the line width
    std::vector<Point2> corners;
    std::size_t order = 0;  // among the shapes and text runs of the page
};

// Its order counts on the same scale as that of PaintedShape, so comparing the two tells which was
// painted later.
struct PaintedText {
    content_runs::TextRun run;
    Extent2 box;  // PDF space
    std::size_t order = 0;
};

struct PaintedPage {
    std::vector<PaintedShape> shapes;
    std::vector<PaintedText> texts;
};

// The closed filled paths and the text runs of a content stream, each text's
// box measured with the widths, ascent and descent the PDF states for its font.
PaintedPage painted_page(const std::string& content) {
    PaintedPage page;
    const std::vector<content_runs::TextRun> runs = content_runs::text_runs(content);
    std::size_t order = 0;
    std::istringstream lines(content);
    for (std::string line; std::getline(lines, line); ++order) {
        if (line.starts_with("BT /")) {
            // The next run belongs to this line as long as text_runs gives one run per "BT /" line
            // in the same order; at() throws if there are fewer runs than such lines.
            const content_runs::TextRun& run = runs.at(page.texts.size());
            const pdf::PdfFont font = run.font == "F2" ? pdf::PdfFont::Bold : pdf::PdfFont::Regular;
            // y grows upwards here: the descent is taken off the baseline for the lower side and
            // the ascent added for the upper one.
            const Extent2 box{run.x, run.y - pdf::width_from_units(pdf::font_descent_units, run.size),
                              run.x + pdf::text_width(font, run.size, run.text),
                              run.y + pdf::width_from_units(pdf::font_ascent_units, run.size)};
            page.texts.push_back({run, box, order});
            continue;
        }
        // "h B" closes a path, fills and strokes it; "h f" closes and fills it. Open or merely
        // stroked lines cover no area worth testing and are passed over.
        if (!line.ends_with(" h B") && !line.ends_with(" h f")) continue;
        PaintedShape shape;
        // Cuts before the line width operator, or before "rg" when no width is set. A line "1.000
        // 1.000 1.000 rg 0.000 0.000 0.000 RG 0.6 w 10 20 m …" gives the paint up to and including
        // 0.6.
        shape.paint = line.substr(0, line.find(" w ") == std::string::npos ? line.find(" rg ") : line.find(" w "));
        shape.order = order;
        std::istringstream words(line.substr(shape.paint.size()));
        std::vector<double> numbers;
        for (std::string word; words >> word;) {
            // Operands come before their operator, so the last two numbers read are the point. An
            // operator not named here, such as a curve's "c", reaches stod, which throws: only
            // straight-sided paths can be read.
            if (word == "m" || word == "l") {
                shape.corners.push_back({numbers.at(numbers.size() - 2), numbers.back()});
            } else if (word != "rg" && word != "w" && word != "h" && word != "B" && word != "f") {
                numbers.push_back(std::stod(word));
            }
        }
        page.shapes.push_back(std::move(shape));
    }
    return page;
}

std::vector<Point2> box_corners(const Extent2& box) {
    return {{box.min_x, box.min_y}, {box.max_x, box.min_y}, {box.max_x, box.max_y}, {box.min_x, box.max_y}};
}

// Testing the four corners is enough for a convex polygon, where a box with its corners inside
// lies wholly inside.
bool inside(const std::vector<Point2>& polygon, const Extent2& box) {
    const std::vector<Point2> corners = box_corners(box);
    return std::all_of(corners.begin(), corners.end(),
                       [&](const Point2& p) { return point_in_polygon(polygon, p.x, p.y); });
}

// Shapes that only touch share no area and do not count; the threshold of 0.01 also absorbs the
// rounding of coordinates in the content stream.
bool meets(const std::vector<Point2>& polygon, const Extent2& box) {
    return polygon_overlap_area(polygon, box_corners(box)) > 0.01;
}

// Both overlaps must exceed 0.01, so boxes side by side or one above the other may touch. The test
// does not depend on which way y grows, so it serves poppler's boxes as well.
bool boxes_overlap(const Extent2& a, const Extent2& b) {
    return std::min(a.max_x, b.max_x) - std::max(a.min_x, b.min_x) > 0.01 &&
           std::min(a.max_y, b.max_y) - std::max(a.min_y, b.min_y) > 0.01;
}

// Every name on the room plan: inside its cabinet's footprint (or its number
// there, the name beside it in the key), on no footprint painted over its
// cabinet's, on an appliance only wholly, under nothing painted after it;
// and no text of the page meets another. Gives how many stand as a number.
std::size_t expect_names_clear(const Project& project) {
    const pdf::PdfDocument document = plans_document(DocumentContext{project, {}, {}, "17/12/2026"});
    // The room plan is the first page. If no other page was begun after it, it is still the open
    // one and pages is empty.
    const PaintedPage page =
        painted_page(document.pages.empty() ? document.current.content : document.pages.front().content);
    std::vector<const PaintedShape*> cabinets;
    std::vector<const PaintedShape*> appliances;
    for (const PaintedShape& shape : page.shapes) {
        if (shape.paint == "1.000 1.000 1.000 rg 0.000 0.000 0.000 RG 0.6") cabinets.push_back(&shape);
        if (shape.paint.starts_with("0.920 0.920 0.920 rg")) appliances.push_back(&shape);
    }
    EXPECT_EQ(cabinets.size(), project.cabinets.size()) << project.name;
    EXPECT_EQ(appliances.size(), project.appliances.size()) << project.name;
    // Below, the i-th white footprint is taken to be the i-th cabinet of the project, which holds
    // only when the counts agree and cabinets are painted in project order.
    if (cabinets.size() != project.cabinets.size()) return 0;

    for (std::size_t a = 0; a < page.texts.size(); ++a) {
        for (std::size_t b = a + 1; b < page.texts.size(); ++b) {
            EXPECT_FALSE(boxes_overlap(page.texts[a].box, page.texts[b].box))
                << project.name << ": \"" << page.texts[a].run.text << "\" meets \"" << page.texts[b].run.text << '"';
        }
        // Shapes painted before the text lie under it and do no harm, so only later ones are
        // tested.
        for (const PaintedShape& shape : page.shapes) {
            EXPECT_FALSE(shape.order > page.texts[a].order && meets(shape.corners, page.texts[a].box))
                << project.name << ": \"" << page.texts[a].run.text << "\" painted over";
        }
    }
    // Key lines are the number, two spaces and the name.
    const auto keyed = [&](const std::string& number, const std::string& name) {
        return std::any_of(page.texts.begin(), page.texts.end(),
                           [&](const PaintedText& t) { return t.run.text == number + "  " + name; });
    };
    // Each text can serve one cabinet only, so two cabinets with the same name need two labels.
    std::set<std::size_t> used;
    std::size_t numbers = 0;
    for (std::size_t i = 0; i < cabinets.size(); ++i) {
        const std::string& name = project.cabinets[i].name;
        const auto found = std::find_if(page.texts.begin(), page.texts.end(), [&](const PaintedText& t) {
            // 6.5 is the size of the labels on the plan; the filter keeps other texts from being
            // taken for a name.
            if (t.run.size != 6.5 || used.contains(t.order) || !inside(cabinets[i]->corners, t.box)) return false;
            if (t.run.text != name && !keyed(t.run.text, name)) return false;
            // Footprints later in the list are painted over this one, such as a wall unit above a
            // base unit, and a label on them would seem to name the wrong cabinet. Earlier
            // footprints are not tested, since this one covers them.
            for (std::size_t later = i + 1; later < cabinets.size(); ++later) {
                if (meets(cabinets[later]->corners, t.box)) return false;
            }
            return std::all_of(appliances.begin(), appliances.end(), [&](const PaintedShape* appliance) {
                return !meets(appliance->corners, t.box) || inside(appliance->corners, t.box);
            });
        });
        EXPECT_NE(found, page.texts.end()) << project.name << ": no clear place for \"" << name << '"';
        // There is no text to look at, so the failure is recorded and the other cabinets are still
        // checked.
        if (found == page.texts.end()) continue;
        used.insert(found->order);
        if (found->run.text != name) ++numbers;
    }
    return numbers;
}

// No cabinet yet, a room of 3 000 × 2 500.
Project project_in_small_room() {
    Project project = base_project();
    Room room;
    room.width = 3000;
    room.depth = 2500;
    project.room = room;
    return project;
}

TEST(FloorPlanPages, RoomPlanNamesStayClearOfEachOtherAndOfTheFootprints) {
    const LanguageOverride french(Language::French);
    for (int e = 0; e < example_project_count; ++e) {
        const Project project = build_example_project(static_cast<ExampleProject>(e));
        if (project.room) expect_names_clear(project);
    }
    // Names much wider than their cabinets, wall units over the base units:
    // each takes a number, listed under the plan.
    Project crowded = project_in_small_room();
    for (std::uint32_t id = 1; id <= 12; ++id) {
        const bool wall_unit = id % 2 == 0;
        Cabinet cabinet = cabinet_of(id, "Colonne de rangement à portes coulissantes " + std::to_string(id), 300,
                                     720, wall_unit ? 330 : 560, wall_unit ? 1400 : 0);
        // Integer division puts the ids in pairs: 1 and 2 at x = 0, 3 and 4 at 300, up to 11 and
        // 12 at 1500. In each pair the wall unit, 330 deep, is painted over the base unit, 560
        // deep, leaving a strip of 230 for the base unit's number.
        cabinet.placement.position.x = 300.0 * ((id - 1) / 2);
        crowded.cabinets.push_back(cabinet);
    }
    EXPECT_EQ(expect_names_clear(crowded), crowded.cabinets.size());
}

// A key longer than half the plan's height goes on to the next page; every
// line is there once, above the bottom margin.
TEST(FloorPlanPages, LongKeyGoesOnToTheNextPage) {
    const LanguageOverride french(Language::French);
    Project project = project_in_small_room();
    for (std::uint32_t id = 1; id <= 200; ++id) {
        Cabinet cabinet = cabinet_of(id, "Élément haut à portes coulissantes " + std::to_string(id), 100, 720, 100);
        // A grid of 20 by 10 with 50 mm gaps. The last cabinet ends at 150 × 19 + 100 = 2950
        // across and 150 × 9 + 100 = 1450 deep, so all 200 fit into the 3000 × 2500 room and none
        // overlaps another.
        cabinet.placement.position = {150.0 * ((id - 1) % 20), 0, 150.0 * ((id - 1) / 20)};
        project.cabinets.push_back(cabinet);
    }
    const pdf::PdfDocument document = plans_document(DocumentContext{project, {}, {}, "17/12/2026"});
    ASSERT_GE(document.pages.size(), 2u);
    std::map<std::string, int> key_lines;
    for (std::size_t p = 0; p < 2; ++p) {
        for (const content_runs::TextRun& run : content_runs::text_runs(document.pages[p].content)) {
            // The two spaces before the name mark a key line, as opposed to a name written on its
            // own. The id that ends each name makes the lines distinct, so the map shows both a
            // lost line (its size) and a repeated one (its counts).
            if (run.text.find("  Élément") == std::string::npos) continue;
            ++key_lines[run.text];
            EXPECT_GE(run.y, 40) << run.text;
        }
    }
    EXPECT_EQ(key_lines.size(), project.cabinets.size());
    for (const auto& [line, count] : key_lines) EXPECT_EQ(count, 1) << line;
    EXPECT_TRUE(contains(page_texts(document)[1], "Plan d'implantation"));
}

// The L-shaped kitchen's plan as poppler reads it: no word over another, each
// cabinet's name (or its number and the key line) whole.
TEST(FloorPlanPages, LShapedKitchenPlanReadsWholeNames) {
    ASSERT_TRUE(pdf_readers::reader_available("pdftotext"));
    const LanguageOverride french(Language::French);
    const Project project = build_example_project(ExampleProject::LShapedKitchen);
    const auto path = pdf_readers::write_scratch(
        "l_kitchen_plan.pdf",
        pdf::pdf_render_document(plans_document(DocumentContext{project, {}, {}, "17/12/2026"})));
    EXPECT_EQ(pdf_readers::qpdf_check(path).status, 0);
    const pdf_readers::BboxRead read = pdf_readers::bbox_words(path, 1, 1);
    ASSERT_EQ(read.status, 0);
    std::filesystem::remove(path);
    const std::vector<pdf_readers::BboxWord>& words = read.words;
    std::map<std::size_t, std::string> lines;  // each line's words joined by spaces
    for (const pdf_readers::BboxWord& word : words) {
        std::string& line = lines[word.line];
        // The words are joined by a single space, so the two spaces of a key line become one; the
        // search for a numbered name below uses one space for that reason.
        line += (line.empty() ? "" : " ") + word.text;
    }
    // With no words read, the overlap loops would pass without testing anything.
    ASSERT_GT(words.size(), project.cabinets.size());
    for (std::size_t a = 0; a < words.size(); ++a) {
        for (std::size_t b = a + 1; b < words.size(); ++b) {
            EXPECT_FALSE(boxes_overlap({words[a].x_min, words[a].y_min, words[a].x_max, words[a].y_max},
                                       {words[b].x_min, words[b].y_min, words[b].x_max, words[b].y_max}))
                << '"' << words[a].text << "\" meets \"" << words[b].text << '"';
        }
    }
    // Accepts the text only between spaces or at the ends of a line, so that "Bas 6" is not found
    // within "Bas 60", while a label that poppler joined with its neighbours on one line still
    // counts.
    const auto read_whole = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](const auto& numbered) {
            const std::string& line = numbered.second;
            return line == text || line.starts_with(text + " ") || line.ends_with(" " + text) ||
                   line.find(" " + text + " ") != std::string::npos;
        });
    };
    for (const Cabinet& cabinet : project.cabinets) {
        bool keyed = false;
        // Which number a cabinet was given is not known here, so every number up to the count of
        // cabinets is tried.
        for (std::size_t n = 1; n <= project.cabinets.size(); ++n) {
            keyed = keyed || read_whole(std::to_string(n) + " " + cabinet.name);
        }
        EXPECT_TRUE(read_whole(cabinet.name) || keyed) << cabinet.name;
    }
}

// A cabinet whose name is wider than the page: its page title, read back by
// poppler, ends at the right margin with "…" instead of running off the
// page; a title that fits is written whole.
TEST(FloorPlanPages, LongCabinetTitleEndsAtTheMargin) {
    ASSERT_TRUE(pdf_readers::reader_available("pdftotext"));
    const LanguageOverride french(Language::French);
    Project project = base_project();
    project.cabinets = {cabinet_of(1,
                                   "Colonne four et micro-ondes avec deux coulissants, range-bouteilles, porte "
                                   "relevante et niche du réfrigérateur à gauche",
                                   600, 2200, 590),
                        cabinet_of(2, "Bas 60", 600, 720, 560)};
    const Plans plans = plans_of(project);
    pdf::PdfDocument document = plans_document(plans.context());
    // The right margin is taken to be as wide as the left one. It has to be read here, before the
    // document is moved into the renderer.
    const double right_margin = document.page_width - document.margin_left;
    const auto path = pdf_readers::write_scratch("long_title.pdf", pdf::pdf_render_document(std::move(document)));
    // Pages 4 and 5 are the two cabinet pages, after the three general views.
    const pdf_readers::BboxRead read = pdf_readers::bbox_words(path, 4, 5);
    ASSERT_EQ(read.status, 0);
    std::filesystem::remove(path);
    std::map<std::size_t, std::string> lines;  // each line's words joined by spaces
    for (const pdf_readers::BboxWord& word : read.words) {
        // Holds for every word of both pages, not just for the titles; half a point is allowed for
        // the measured boxes.
        EXPECT_LE(word.x_max, right_margin + 0.5) << word.text;
        std::string& line = lines[word.line];
        line += (line.empty() ? "" : " ") + word.text;
    }
    // Gives an empty string when no line starts so, which fails the checks below instead of
    // reading a missing entry.
    const auto line_starting = [&](std::string_view start) {
        for (const auto& [number, line] : lines) {
            if (line.starts_with(start)) return line;
        }
        return std::string();
    };
    const std::string long_title = line_starting("Colonne four");
    EXPECT_TRUE(long_title.ends_with("…")) << long_title;
    EXPECT_EQ(line_starting("Bas 60"), "Bas 60 — 600 × 720 × 560 mm");
}

}  // namespace floor_plans_test
}  // namespace vq
