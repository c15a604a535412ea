/*
 * Lays out workshop sheets for sample panels and checks the drawing items that come back, so text,
 * positions and sizes are verified without writing a PDF. Each test builds a part, adds drillings
 * or millings to it, calls piece_sheet_page with the room available, and searches the resulting
 * items by text or by shape. The tests go down the sheet: header table, views and their scale,
 * section details, then the legend and the places where it may be split. Positions are in points
 * with y growing downwards, while part sizes are in millimetres.
 */
#include "export/documents/part_sheet_page.h"

#include <gtest/gtest.h>

#include <cmath>

#include "export/documents/part_sheet.h"
#include "export/documents/sheet_fixtures.h"
#include "export/documents/sheet_items.h"

namespace vq::part_sheet_page_test {

using namespace sheet_fixtures;
using namespace sheet_items;

TEST(PieceSheetPage, HeaderAndTableTakeTheTopWhateverThePart) {
    PieceSheetInfo info = plain_info();
    info.variant_note = "Joue, charnières à gauche";
    info.recut_per_side = 1.5;
    info.project_text = "2025-031 — Cuisine Martin";
    info.date_text = "07/03/2025";
    const BuiltPart part = panel("p", 720, 560);
    const PieceSheetLayout layout = piece_sheet_page(info, part, 523, 760);

    const auto* mark = find_text(layout.items, "7");
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->size, 20);
    EXPECT_TRUE(find_text(layout.items, "Étagère — Joue, charnières à gauche"));
    EXPECT_TRUE(find_text(layout.items, "Meuble : Bas 60"));
    // Cells are fractions of 477 pt from x = 46; labels 3 pt in.
    const struct {
        const char* label;
        // Label position: for "Ép." the cell starts at 0.27 of the table, so x = 46 + 0.27 × 477 +
        // 3 = 177.79.
        double x;
    } cells[] = {{"Matériau", 49},   {"Ép.", 177.79},    {"Qté", 211.18},  {"Débit L × l", 363.82},
                 {"Fil", 449.68},    {"Recoupe", 249.34}, {"Projet", 316.12}, {"Date", 459.22}};
    for (const auto& c : cells) {
        const auto* t = find_text(layout.items, c.label);
        ASSERT_TRUE(t) << c.label;
        EXPECT_NEAR(t->x, c.x, 0.01) << c.label;
    }
    for (const char* value : {"720 × 560 × 19", "sans", "haut — · bas — · gauche — · droit —", "+1,5 mm par côté",
                              "2025-031 — Cuisine Martin", "07/03/2025"})
        EXPECT_TRUE(find_text(layout.items, value)) << value;
    // Without a recut the cell reads "aucune", and without a variant note the title is the bare
    // name, with no dangling dash.
    info.recut_per_side = 0;
    info.variant_note.reset();
    const PieceSheetLayout plain = piece_sheet_page(info, part, 523, 760);
    EXPECT_TRUE(find_text(plain.items, "aucune"));
    EXPECT_TRUE(find_text(plain.items, "Étagère"));
}

TEST(PieceSheetPage, AValueTooWideShrinksToFivePointsThenIsCut) {
    PieceSheetInfo info = plain_info();
    info.project_text = std::string(200, 'M');
    const PieceSheetLayout layout = piece_sheet_page(info, panel("p", 720, 560), 523, 760);
    const auto* project = find_text_starting(layout.items, "MMMM");
    ASSERT_TRUE(project);
    EXPECT_EQ(project->size, 5);
    EXPECT_TRUE(project->text.ends_with("…"));
    // The project cell spans 0.56 to 0.86 of the table, hence 0.30 × 477; the cut text, ellipsis
    // included, must stay 5 pt short of that width.
    EXPECT_LE(pdf::text_width(pdf::PdfFont::Bold, 5, project->text), 0.30 * 477 - 5);
}

TEST(PieceSheetViews, ChoosesTheFirstWorkshopScaleThatFits) {
    const PieceSheetInfo info = plain_info();
    const PieceSheetLayout layout = piece_sheet_page(info, panel("p", 720, 560), 523, 760);
    EXPECT_EQ(layout.scale, 5);
    // Points into layout.items, so the layout must outlive it. Only the first wood-filled polyline
    // is kept, as that one is the part's outline.
    const pdf::DrawItem::Polyline* found = nullptr;
    for (const auto& item : layout.items) {
        const auto* p = std::get_if<pdf::DrawItem::Polyline>(&item.shape);
        if (p != nullptr && p->fill == sheet_wood && found == nullptr) found = p;
    }
    ASSERT_TRUE(found);
    const auto& outline = *found;
    EXPECT_NEAR(outline.points[0].x, 110.76, 0.01);
    EXPECT_NEAR(outline.points[0].y, 95, 1e-9);
    // The width lies across the page and the length down it: 560 mm / 5 = 112 mm = 317.48 pt, and
    // 720 mm / 5 = 144 mm = 408.19 pt.
    EXPECT_NEAR(outline.points[2].x - outline.points[0].x, 317.48, 0.01);
    EXPECT_NEAR(outline.points[2].y - outline.points[0].y, 408.19, 0.01);
    EXPECT_TRUE(find_text(layout.items, "Échelle 1:5 (format A4, imprimer à 100 %)"));
    const auto* bar_end = find_text(layout.items, "100 mm");
    ASSERT_TRUE(bar_end);
    EXPECT_NEAR(bar_end->y, 553.19, 0.01);

    // 2800 mm in a height of 574 pt needs at least 1:13.83, which is raised to the listed 1:15.
    EXPECT_EQ(piece_sheet_page(info, panel("p", 2800, 600), 523, 760).scale, 15);
    // At about 1:148 the list is exhausted, so the exact ratio that fills the 574 pt is used
    // instead of a rounded one.
    const double off_list = piece_sheet_page(info, panel("p", 30000, 560), 523, 760).scale;
    EXPECT_NEAR(off_list, 30000 / 574.0 * 2.834645669291339, 1e-6);
}

TEST(PieceSheetViews, ANarrowSheetStillGetsAPositiveScale) {
    // Zero and negative widths leave no room for a view. Infinity would pass the greater-than-zero
    // check, hence the separate test for finite values.
    for (const double width : {60.0, 20.0, 0.0, -10.0}) {
        const PieceSheetLayout layout = piece_sheet_page(plain_info(), panel("p", 720, 560), width, 760);
        EXPECT_GT(layout.scale, 0) << width;
        EXPECT_TRUE(std::isfinite(layout.scale)) << width;
        for (const auto& item : layout.items) {
            const Extent e = extent(item);
            EXPECT_TRUE(std::isfinite(e.top) && std::isfinite(e.bottom)) << width;
        }
    }
}

// Returns the view titles in drawing order, so comparing the list checks which views exist, their
// order and that none is repeated.
std::vector<std::string> view_titles(const PieceSheetLayout& layout) {
    std::vector<std::string> titles;
    for (const std::string& t : texts(layout.items))
        if (t.starts_with("Vue de la face")) titles.push_back(t);
    return titles;
}

TEST(PieceSheetViews, ShowTheFacesThatCarryWork) {
    BuiltPart part = panel("p", 720, 560);
    // The last number is the side: 0, the default, is face 1, 1 is face 2 and 2 is the Bas edge,
    // called "Bout gauche" on this 720 × 560 panel.
    drill(part, 100, 100, 5, 12, 1);
    drill(part, 0, 200, 8, 30, 2, "Tourillon");
    PieceSheetLayout layout = piece_sheet_page(plain_info(), part, 523, 760);
    EXPECT_EQ(view_titles(layout), (std::vector<std::string>{"Vue de la face 2 (pièce retournée)"}));
    EXPECT_EQ(layout.markers.size(), 2u);  // the edge hole is drawn in the only view

    drill(part, 300, 300, 35, 13);
    layout = piece_sheet_page(plain_info(), part, 523, 760);
    EXPECT_EQ(view_titles(layout), (std::vector<std::string>{"Vue de la face 1", "Vue de la face 2 (pièce retournée)"}));
    // Three holes give three markers: with both views present the edge hole is marked once, in the
    // face 1 view, not in each.
    ASSERT_EQ(layout.markers.size(), 3u);
    EXPECT_NE(layout.markers[0].text.find("Bout gauche"), std::string::npos);  // face 1 view: edge work
    EXPECT_NE(layout.markers[2].text.find("Face 2"), std::string::npos);

    // A cut-out alone makes no face-2 view; a pocket on face 2 does.
    BuiltPart sink = panel("p", 720, 560);
    // A depth of 19 equals the panel's thickness, so this goes right through and does not count as
    // work on face 2 although it is entered there.
    mill(sink, 100, 100, 300, 200, 19, 3, 1);
    EXPECT_EQ(view_titles(piece_sheet_page(plain_info(), sink, 523, 760)),
              (std::vector<std::string>{"Vue de la face 1"}));
    mill(sink, 500, 100, 50, 50, 8, 2, 1);
    EXPECT_EQ(view_titles(piece_sheet_page(plain_info(), sink, 523, 760)),
              (std::vector<std::string>{"Vue de la face 2 (pièce retournée)"}));
}

// Counts details by their frame, a four-point grey outline 128 wide and 104 high. Changing the
// frame's size, colour or starting corner makes this count drop to zero.
std::size_t detail_frames(const PieceSheetLayout& layout) {
    std::size_t n = 0;
    for (const auto& item : layout.items) {
        const auto* p = std::get_if<pdf::DrawItem::Polyline>(&item.shape);
        if (p != nullptr && p->colour == sheet_grey45 && p->points.size() == 4 &&
            std::fabs(p->points[1].x - p->points[0].x - 128) < 1e-9 &&
            std::fabs(p->points[2].y - p->points[1].y - 104) < 1e-9)
            ++n;
    }
    return n;
}

TEST(PieceSheetDetails, ARowOfEdgeDrillingsAndDistinctGrooves) {
    BuiltPart part = panel("p", 720, 560);
    // The depths run from 20 to 23, so the four drillings differ, yet the full width holds only
    // three details. A width of 100, less than one frame, still gets one.
    for (int i = 0; i < 4; ++i) drill(part, 0, 100 + 100 * i, 8, 20 + i, 2, "Tourillon");
    const PieceSheetLayout four = piece_sheet_page(plain_info(), part, 523, 760);
    EXPECT_EQ(detail_frames(four), 3u);
    EXPECT_EQ(detail_frames(piece_sheet_page(plain_info(), part, 100, 760)), 1u);
    EXPECT_TRUE(find_text(four.items, "Détail A — Perçage de chant bas"));

    BuiltPart grooved = panel("p", 720, 560);
    mill(grooved, 0, 50, 720, 8, 10, 0, 0);
    // From the far edge this groove lies at 560 − 502 − 8 = 50, the same as the first, so both
    // share one detail.
    mill(grooved, 0, 502, 720, 8, 10, 0, 1);  // the same section from the other edge, on face 2
    const PieceSheetLayout grooves = piece_sheet_page(plain_info(), grooved, 523, 760);
    EXPECT_EQ(detail_frames(grooves), 1u);
    EXPECT_TRUE(find_text(grooves.items, "Détail A — rainure"));
    const auto* scale = find_text(grooves.items, "1:2");
    ASSERT_TRUE(scale);
    EXPECT_EQ(scale->align, pdf::TextAlign::Right);
    // Picks out dimension figures by their font and size, 6.5 regular. For the groove they come as
    // width, distance to the edge, depth and panel thickness.
    const auto section_dimensions = [](const PieceSheetLayout& layout) {
        std::vector<std::string> values;
        for (const auto& item : layout.items) {
            const auto* t = std::get_if<pdf::DrawItem::Text>(&item.shape);
            if (t != nullptr && t->size == 6.5 && t->font == pdf::PdfFont::Regular) values.push_back(t->text);
        }
        return values;
    };
    EXPECT_EQ(section_dimensions(grooves), (std::vector<std::string>{"8", "50", "10", "19"}));

    // A rebate at the edge has no distance to dimension.
    BuiltPart edge_groove = panel("p", 720, 560);
    mill(edge_groove, 0, 0, 720, 8, 10, 1);
    EXPECT_EQ(section_dimensions(piece_sheet_page(plain_info(), edge_groove, 523, 760)),
              (std::vector<std::string>{"8", "10", "19"}));
}

TEST(PieceSheetLegend, PlainPartHasTheBandLineAndTheTwoStandingNotes) {
    const PieceSheetLayout layout = piece_sheet_page(plain_info(), panel("p", 720, 560), 523, 760);
    // The outline ends at 95 + 408.19 = 503.19; the legend starts 54 pt below it, and the offsets
    // that follow count from there.
    const double y = 543.19 + 14;
    const auto* bands = find_text(layout.items, "Chants : aucun");
    ASSERT_TRUE(bands);
    EXPECT_NEAR(bands->y, y + 6, 0.01);
    const auto* first = find_text_starting(layout.items, "Cotes en mm");
    const auto* second = find_text_starting(layout.items, "Perçages et découpes");
    ASSERT_TRUE(first && second);
    EXPECT_NEAR(first->y, y + 17, 0.01);
    EXPECT_NEAR(second->y, y + 26.5, 0.01);
    EXPECT_NEAR(layout.height, y + 36, 0.01);
}

TEST(PieceSheetLegend, LinesForBandsGroupsAndAreas) {
    PieceSheetInfo info = plain_info();
    // Bands are indexed haut, bas, gauche, droit. Sides with the same band are merged into one
    // entry of the legend line.
    info.edge_bands[0] = {"ABS blanc", 1};
    info.edge_bands[1] = {"ABS blanc", 1};
    info.edge_bands[2] = {"Chêne 2mm", 2};
    info.edge_bands[3] = {"Chêne 2mm", 2};
    info.is_mobile_shelf = true;
    info.shelf_play = 1.5;
    // An excess of 0.02 on one dimension is enough for the oversize line, though the figure prints
    // as 720; the 0.01 tried at the end is ignored.
    info.cut_length = 720.02;
    info.cut_width = 560;
    BuiltPart part = panel("p", 720, 560);
    for (int i = 0; i < 4; ++i) drill(part, 100 + i * 32, 37, 8, 12);
    drill(part, 600, 300, 5, 19, 0, "Passage");
    // Only 0.02 short of the thickness, yet it must not be marked "débouchant". The edge hole
    // after it is 19 deep and is not marked either, since thickness says nothing about a hole
    // drilled from an end.
    drill(part, 650, 300, 5, 18.98, 0, "Borgne");
    drill(part, 0, 300, 8, 19, 2, "Tourillon");
    mill(part, 0, 100, 720, 8, 10, 0, 0, "Rainure de fond");
    const PieceSheetLayout layout = piece_sheet_page(info, part, 523, 760);
    for (const char* line : {
             "Chants — haut, bas : ABS blanc (1\u00A0mm) ; gauche, droit : Chêne 2\u00A0mm",
             "A — 4 × Ø8 prof. 12 — Face 1 — Taquet",
             "B — 1 × Ø5 prof. 19 (débouchant) — Face 1 — Passage",
             "C — 1 × Ø5 prof. 18,98 — Face 1 — Borgne",
             "D — 1 × Ø8 prof. 19 — Bout gauche — Tourillon",
             "E — Rainure de fond : largeur 8 mm, profondeur 10 mm — Face 1 — 8 × 720",
             "Étagère mobile : jeu 1,5 mm par côté (cote finie = intérieur − 3 mm).",
             "Débit avec surcote : 720 × 560 mm, à recouper aux cotes finies.",
         })
        EXPECT_TRUE(find_text(layout.items, line)) << line;
    info.cut_length = part.length + 0.01;
    EXPECT_FALSE(find_text_starting(piece_sheet_page(info, part, 523, 760).items, "Débit avec surcote"));
}

// A break holds an item index and a height: items before the index must end above that height and
// the rest start below it. Splitting the item list there therefore cuts through no text or shape.
TEST(PieceSheetLegend, EveryBreakSeparatesWhatIsAboveFromWhatIsBelow) {
    BuiltPart part = panel("p", 720, 560);
    // Each diameter differs by 0.1, so no two holes share a row: 60 drilling rows and one groove
    // row make the 61 expected below.
    for (int i = 0; i < 60; ++i) drill(part, 20 + 11 * i, 37, 5 + 0.1 * i, 12);
    mill(part, 0, 100, 720, 8, 10);
    const PieceSheetLayout layout = piece_sheet_page(plain_info(), part, 523, 760);
    ASSERT_EQ(layout.breaks.size(), 1 + 61 + 2u);  // before the band line, each row and each note
    for (const SheetBreak& cut : layout.breaks) {
        for (std::size_t i = 0; i < layout.items.size(); ++i) {
            const Extent e = extent(layout.items[i]);
            if (i < cut.item)
                EXPECT_LE(e.bottom, cut.y + 1e-9) << "item " << i << " above the break at " << cut.y;
            else
                EXPECT_GE(e.top, cut.y - 1e-9) << "item " << i << " below the break at " << cut.y;
        }
    }
    // The layout reports its full height even past the 760 offered; it neither shrinks nor drops
    // rows to fit.
    EXPECT_GT(layout.height, 760);
}

}  // namespace vq::part_sheet_page_test
