/*
 * Checks what three functions make of a panel: the label of its shape, the shape turned into a
 * composite ShapeSpec, and the face area of a built part. Each test walks a table of inputs and
 * expected results, so a new case is one more row. The tests share no state; the language override
 * made in the first one lasts until the end of its scope.
 */
#include "project/panel_shape_kinds.h"

#include <gtest/gtest.h>

#include "format/language.h"
#include "model/built_part.h"

namespace vq {
namespace panel_shape_kinds_test {

TEST(ShapeKindLabel, OnePerVariantTranslated) {
    const std::pair<PanelShape, std::string_view> cases[] = {
        {{PanelShape::Rect{}}, "Rectangle"},
        {{PanelShape::CornerCut{}}, "En L (angle retiré)"},
        {{PanelShape::Chamfer{}}, "Pan coupé"},
        {{PanelShape::Trapezoid{}}, "Trapèze (pente)"},
        {{PanelShape::Notch{}}, "Encoche"},
        {{PanelShape::Polygon{}}, "Contour libre"},
        {{ShapeSpec{}}, "Forme composée (coins, encoches, découpes)"},
    };
    for (const auto& [shape, label] : cases) EXPECT_EQ(shape_kind_label(shape), label);
    // The loop above has run by now, so its French labels are not touched; from here to the end of
    // the test the same lookup answers in English.
    const LanguageOverride english(Language::English);
    EXPECT_EQ(shape_kind_label({PanelShape::Chamfer{}}), "Chamfer");
}

// The index is not checked, so it has to stay within the four corners; the other three keep their
// default treatment.
ShapeSpec with_corner(std::size_t corner, CornerTreatment treatment) {
    ShapeSpec spec;
    spec.corners[corner] = treatment;
    return spec;
}

TEST(ShapeToComposite, KeepsWhatTheQuickShapeRemoves) {
    ShapeSpec composite = with_corner(1, {CornerTreatment::Radius{30}});
    composite.notches.push_back({PanelEdge::Droite, 100, 50, 20});
    composite.cutouts.push_back({Cutout::Circle{200, 150, 35}});
    ShapeSpec notched;
    notched.notches.push_back({PanelEdge::Gauche, 300, 80, 40});
    // Corner numbers past 3 land on the last corner: 7 and 200 both give corner 3. A notch keeps
    // its three numbers and goes on the Gauche edge, while the rectangle, the trapezoid and the
    // polygon carry nothing over and give an empty spec.
    const std::pair<PanelShape, ShapeSpec> cases[] = {
        {{PanelShape::CornerCut{2, 100, 50}}, with_corner(2, {CornerTreatment::Inset{100, 50}})},
        {{PanelShape::CornerCut{7, 100, 50}}, with_corner(3, {CornerTreatment::Inset{100, 50}})},
        {{PanelShape::Chamfer{0, 40, 60}}, with_corner(0, {CornerTreatment::Chamfer{40, 60}})},
        {{PanelShape::Chamfer{200, 40, 60}}, with_corner(3, {CornerTreatment::Chamfer{40, 60}})},
        {{PanelShape::Notch{300, 80, 40}}, notched},
        {{composite}, composite},
        {{PanelShape::Rect{}}, ShapeSpec{}},
        {{PanelShape::Trapezoid{400}}, ShapeSpec{}},
        {{PanelShape::Polygon{{{0, 0}, {100, 0}, {0, 100}}}}, ShapeSpec{}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(shape_to_composite(cases[i].first), cases[i].second) << i;
}

TEST(PanelFaceArea, RectangleOrOutline) {
    using Outline = std::vector<std::pair<double, double>>;
    const Outline l_shape = {{0, 0}, {600, 0}, {600, 300}, {300, 300}, {300, 800}, {0, 800}};
    // 600 × 300 + 300 × 500 = 330 000 mm².
    const Outline reversed(l_shape.rbegin(), l_shape.rend());
    struct Case {
        std::optional<Outline> outline;
        double expected;
    };
    // Without an outline the area is length times width, 720 × 560 = 403 200. An outline that is
    // present but has no point or a single one gives 0, not the rectangle, and the direction in
    // which the points run does not change the sign.
    const Case cases[] = {
        {std::nullopt, 720 * 560}, {Outline{}, 0}, {Outline{{5, 5}}, 0}, {l_shape, 330'000}, {reversed, 330'000},
    };
    for (const Case& c : cases) {
        BuiltPart part;
        part.length = 720;
        part.width = 560;
        part.outline = c.outline;
        EXPECT_DOUBLE_EQ(panel_face_area(part), c.expected);
    }
}

}  // namespace panel_shape_kinds_test
}  // namespace vq
