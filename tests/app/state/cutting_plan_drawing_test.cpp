// The drawing of a sheet layout in the cutting-plan view: its scale, the
// labels that fit, the colours of done and current cuts, the bubbles, the
// shaded finished pieces and the hover text of a piece.

#include "app/state/cutting_plan_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "format/language.h"

namespace vq {
namespace cutting_plan_drawing_test {

using Kind = SheetShape::Kind;

constexpr std::uint32_t red = 0xD71E1E, grey = 0x787878, white = 0xFFFFFF;

// A 1000 × 500 sheet drawn at one point per millimetre: the area is then
// 1004 × 504 points with the sheet's corner at (2, 2).
NestingResult sheet() {
    NestingResult plan;
    plan.material = "Mélaminé blanc";
    plan.sheet_length = 1000;
    plan.sheet_width = 500;
    return plan;
}
constexpr Vec2f one_to_one{1020, 520};

SawCut cut_across(double x, std::vector<std::size_t> finished = {}) {
    SawCut cut;
    cut.line = {x, 0, x, 500};
    cut.part_indices = std::move(finished);
    cut.piece = {0, 0, 1000, 500};
    return cut;
}

SawCut cut_along(double y) {
    SawCut cut;
    cut.line = {0, y, 1000, y};
    cut.piece = {0, 0, 1000, 500};
    return cut;
}

std::vector<SheetShape> of_kind(const SheetDrawing& drawing, Kind kind) {
    std::vector<SheetShape> shapes;
    for (const SheetShape& shape : drawing.shapes) {
        if (shape.kind == kind) shapes.push_back(shape);
    }
    return shapes;
}

const SheetShape* text_shape(const SheetDrawing& drawing, const std::string& text) {
    for (const SheetShape& shape : drawing.shapes) {
        if (shape.kind == Kind::Text && shape.text == text) return &shape;
    }
    return nullptr;
}

TEST(PlanSheetScale, FitsTheSheetWithAMarginAndNeverVanishes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double w, h, L, W, scale;
    };
    const Case cases[] = {
        {1420, 1055, 2800, 2070, 0.5},  // min(1400 / 2800, 1035 / 2070)
        {1020, 2000, 1000, 500, 1.0},   // the width decides
        {10, 10, 2800, 2070, 0.01},     // a window smaller than the margin
        {20, 520, 0, 500, 1.0},         // 0 / 0 across: the other quotient
        {nan, nan, 1000, 500, 0.01},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(plan_sheet_scale(c.w, c.h, c.L, c.W), c.scale) << c.w << " × " << c.h;
    }
    NestingResult plan = sheet();
    plan.sheet_length = 2800;
    plan.sheet_width = 2070;
    const SheetDrawing drawing = plan_sheet_drawing(plan, {}, {}, 0, {1420, 1055}, std::nullopt);
    EXPECT_EQ(drawing.area, (Vec2f{1404, 1039}));
    ASSERT_FALSE(drawing.shapes.empty());
    EXPECT_EQ(drawing.shapes.front().a, (Vec2f{2, 2}));
    EXPECT_EQ(drawing.shapes.front().b, (Vec2f{1402, 1037}));
}

// Labels appear only where they fit: the offcut's above 90 × 16 points, the
// piece's mark above 30 × 14 (raised 5 points above 30 high) and its size
// above 70 × 30, 8 points below the centre.
TEST(PlanSheetDrawing, LabelsOnlyWhereTheyFit) {
    const LanguageOverride french{Language::French};
    SheetLayout layout;
    layout.offcuts = {{0, 0, 90, 40}, {100, 0, 90.5, 16.5}};
    layout.parts = {{"7", "Bas 60", "Côté", 300, 0, 31, 15, 0, 7, false},
                    {"8", "Bas 60", "Tablette", 400, 100, 71, 31, 1, 8, false}};
    const SheetDrawing drawing = plan_sheet_drawing(sheet(), layout, {}, 0, one_to_one, std::nullopt);
    EXPECT_EQ(text_shape(drawing, "chute 90 × 40"), nullptr);
    const SheetShape* offcut = text_shape(drawing, "chute 90,5 × 16,5");
    ASSERT_NE(offcut, nullptr);
    EXPECT_EQ(offcut->size, 11);

    const SheetShape* small = text_shape(drawing, "7");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->a, (Vec2f{2 + 315.5f, 2 + 7.5f})) << "at the centre";
    EXPECT_EQ(text_shape(drawing, "31 × 15"), nullptr);
    const SheetShape* mark = text_shape(drawing, "8");
    const SheetShape* size = text_shape(drawing, "71 × 31");
    ASSERT_NE(mark, nullptr);
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(mark->a, (Vec2f{2 + 435.5f, 2 + 115.5f - 5}));
    EXPECT_EQ(size->a, (Vec2f{2 + 435.5f, 2 + 115.5f + 8}));
    EXPECT_EQ(mark->size, 13);
    EXPECT_EQ(size->size, 10);
}

// Before the first cut every line is red and thin with a white bubble of
// radius 8; at the last one the earlier cuts are grey, the current one red
// and thick with a red bubble, its pieces and those of earlier cuts shaded
// and the piece on the machine outlined.
TEST(PlanSheetDrawing, DoneAndCurrentCuts) {
    SheetLayout layout;
    layout.parts = {{"p1", "A", "a", 0, 0, 300, 500, 0, 1, false},
                    {"p2", "A", "b", 300, 0, 300, 500, 1, 2, false},
                    {"p3", "A", "c", 600, 0, 400, 500, 2, 3, false}};
    const std::vector<SawCut> cuts = {cut_across(300, {0}), cut_across(600, {1, 9}), cut_across(900, {2})};
    struct Case {
        std::size_t k;
        std::vector<std::uint32_t> line_colours;
        std::vector<float> line_widths;
        std::vector<float> radii;
        std::size_t shaded;
    };
    const Case cases[] = {
        {0, {red, red, red}, {1, 1, 1}, {8, 8, 8}, 0},
        {2, {grey, red, red}, {1, 3.5f, 1}, {8, 10, 8}, 2},  // index 9 names no piece
        {3, {grey, grey, red}, {1, 1, 3.5f}, {8, 8, 10}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        const SheetDrawing drawing = plan_sheet_drawing(sheet(), layout, cuts, c.k, one_to_one, std::nullopt);
        const std::vector<SheetShape> lines = of_kind(drawing, Kind::Line);
        const std::vector<SheetShape> bubbles = of_kind(drawing, Kind::Circle);
        ASSERT_EQ(lines.size(), 3u);
        ASSERT_EQ(bubbles.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(lines[i].stroke->rgb, c.line_colours[i]);
            EXPECT_EQ(lines[i].stroke_width, c.line_widths[i]);
            EXPECT_EQ(bubbles[i].size, c.radii[i]);
            const bool current = i + 1 == c.k;
            EXPECT_EQ(bubbles[i].fill->rgb, current ? red : white);
            const SheetShape* number = text_shape(drawing, std::to_string(i + 1));
            ASSERT_NE(number, nullptr);
            EXPECT_EQ(number->stroke->rgb, current ? white : c.line_colours[i]);
            EXPECT_EQ(number->size, current ? 12 : 10);
        }
        std::size_t shaded = 0, machine = 0;
        for (const SheetShape& shape : of_kind(drawing, Kind::Rect)) {
            if (shape.fill && shape.fill->alpha == 90) ++shaded;
            if (shape.stroke && shape.stroke->rgb == 0x2878E6) ++machine;
        }
        EXPECT_EQ(shaded, c.shaded);
        EXPECT_EQ(machine, c.k >= 1 ? 1u : 0u);
    }
}

// Bubbles stand 10, 13, 16 points past the start of their cut, then again
// 10, 13, 16: down for a vertical cut, right for any other; always inside
// the area.
TEST(PlanSheetDrawing, BubbleOffsetsRepeatEveryThreeCuts) {
    const std::vector<SawCut> cuts = {cut_along(100), cut_along(200), cut_along(300), cut_across(100),
                                      cut_across(200), cut_across(300), cut_across(1000)};
    const SheetDrawing drawing = plan_sheet_drawing(sheet(), {}, cuts, 0, one_to_one, std::nullopt);
    const std::vector<SheetShape> bubbles = of_kind(drawing, Kind::Circle);
    ASSERT_EQ(bubbles.size(), 7u);
    EXPECT_EQ(bubbles[0].a, (Vec2f{2 + 10, 102}));
    EXPECT_EQ(bubbles[1].a, (Vec2f{2 + 13, 202}));
    EXPECT_EQ(bubbles[2].a, (Vec2f{2 + 16, 302}));
    EXPECT_EQ(bubbles[3].a, (Vec2f{102, 2 + 10}));
    EXPECT_EQ(bubbles[4].a, (Vec2f{202, 2 + 13}));
    EXPECT_EQ(bubbles[5].a, (Vec2f{302, 2 + 16}));
    EXPECT_EQ(bubbles[6].a, (Vec2f{1004 - 9, 2 + 10})) << "kept inside the area by its radius and a point";
}

TEST(PlanSheetDrawing, TheLastPieceUnderThePointerIsHighlightedWithItsText) {
    const LanguageOverride french{Language::French};
    SheetLayout layout;
    layout.parts = {{"4", "Haut 80", "Porte", 100, 50, 600, 400, 3, 4, true},
                    {"5", "Haut 80", "Fond", 100, 50, 200, 200, 4, 5, false}};
    const SheetDrawing away = plan_sheet_drawing(sheet(), layout, {}, 0, one_to_one, Vec2f{900, 480});
    EXPECT_FALSE(away.hover);
    for (const SheetShape& shape : of_kind(away, Kind::Rect)) {
        if (shape.fill) {
            EXPECT_NE(shape.fill->rgb, 0xFFE178u);
        }
    }

    const SheetDrawing over_both = plan_sheet_drawing(sheet(), layout, {}, 0, one_to_one, Vec2f{150, 100});
    ASSERT_TRUE(over_both.hover);
    EXPECT_EQ(*over_both.hover, "Haut 80 — Fond\n#5 : 200 × 200 mm\nposition 100 ; 50");
    const SheetDrawing rotated = plan_sheet_drawing(sheet(), layout, {}, 0, one_to_one, Vec2f{600, 400});
    ASSERT_TRUE(rotated.hover);
    EXPECT_EQ(*rotated.hover, "Haut 80 — Porte\n#4 : 600 × 400 mm (tournée 90°)\nposition 100 ; 50");
    std::size_t highlighted = 0;
    for (const SheetShape& shape : of_kind(rotated, Kind::Rect)) highlighted += shape.fill && shape.fill->rgb == 0xFFE178;
    EXPECT_EQ(highlighted, 1u);
}

}  // namespace cutting_plan_drawing_test
}  // namespace vq
