/*
 * Builds free panels as frames, bars or plain boards through build_structure and compares the
 * parts, machining and findings with worked figures. The helpers supply one standard panel and a
 * small material library, built afresh on each call, so a test states only what it varies.
 * expect_parts checks geometry in the order the build returns it, and messages flattens findings
 * into strings with their level in front. Three outcomes are told apart: a refused structure
 * leaves no parts, an ignored shape leaves the parts plus a finding, and a refused shape or
 * cut-out still leaves the plain board. Tests that compare the text of findings hold a French
 * LanguageOverride while they build.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "finishing/panel_parts.h"
#include "format/language.h"

namespace vq {
namespace panel_parts_test {

using Vec = std::array<double, 3>;
using Outline = std::vector<std::pair<double, double>>;

PanelMaterial sheet(std::string name, double thickness, bool grain = false) {
    PanelMaterial material;
    material.name = std::move(name);
    material.thickness = thickness;
    material.grain = grain;
    return material;
}

// Only the oak is grained, which is what the grain checks rely on. The 19 and 8 mm thicknesses
// match the standard panel and its infill, so a build gives no thickness finding unless a test
// changes a value.
MaterialLibrary library() {
    MaterialLibrary lib;
    lib.panels = {sheet("Chêne 19mm", 19, true), sheet("MDF 8mm", 8), sheet("MDF 19mm", 19)};
    return lib;
}

// Id 7 comes back as cabinet id 2000007 and as the prefix of the part ids. The position and the 19
// mm thickness are built into the expected origins, so changing either here means reworking those
// figures.
SimplePanel panel(PanelStructure structure, double length, double width, Orientation orientation = Orientation::FrontY) {
    SimplePanel p;
    p.id = 7;
    p.name = "Cadre";
    p.material = "Chêne 19mm";
    p.length = length;
    p.width = width;
    p.thickness = 19;
    p.orientation = orientation;
    p.position = {100, 200, 50};
    p.structure = std::move(structure);
    return p;
}

PanelStructure frame(double stile, double rail, bool mitre, double arch, std::optional<Infill> infill = std::nullopt) {
    return {PanelStructure::Frame{stile, rail, mitre, arch, std::move(infill)}};
}

struct Expected {
    std::string id;
    double length;
    double width;
    Vec origin;
    Vec length_axis;
};

// The count is asserted first because the loop indexes both lists with the same i. A failed ASSERT
// returns from this helper only, not from the test that called it.
void expect_parts(const CabinetBuild& item, const std::vector<Expected>& expected) {
    ASSERT_EQ(item.parts.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const BuiltPart& part = item.parts[i];
        EXPECT_EQ(part.id, expected[i].id);
        EXPECT_DOUBLE_EQ(part.length, expected[i].length) << part.id;
        EXPECT_DOUBLE_EQ(part.width, expected[i].width) << part.id;
        for (std::size_t k = 0; k < 3; ++k) {
            // Origins get a tolerance because some are sums with thirds of a millimetre in them;
            // the axes are whole units along X, Y or Z and must match exactly.
            EXPECT_NEAR(part.origin[k], expected[i].origin[k], 1e-9) << part.id << " origin " << k;
            EXPECT_EQ(part.length_axis[k], expected[i].length_axis[k]) << part.id << " axis " << k;
        }
        EXPECT_EQ(part.role, PartRole::FreePanelPart);
        EXPECT_EQ(part.cabinet_id, 2000007u);
    }
}

// The numeric level leads the text, so a finding that keeps its wording but changes severity fails
// the comparison too. In these tests 2 goes with refusals, 1 with an ignored shape and 0 with a
// replaced thickness.
std::vector<std::string> messages(const CabinetBuild& item) {
    std::vector<std::string> out;
    for (const BilanFinding& f : item.warnings) out.push_back(std::to_string(static_cast<int>(f.level)) + " " + f.message);
    return out;
}

// FrontY at (100, 200, 50), 19 thick: O = (100, 200, 69), U = +Y, V = +X.
TEST(FreePanelParts, ButtJointedFrame) {
    const LanguageOverride french(Language::French);
    // The stiles keep the full 700 and the rails fill 400 − 2·60 = 280. The right stile starts at
    // x = 100 + 400 − 60 = 440 and the top rail at y = 200 + 700 − 60 = 840.
    const CabinetBuild item = build_structure(panel(frame(60, 60, false, 0), 700, 400), library());
    EXPECT_EQ(item.name, "Panneaux simples");
    EXPECT_EQ(item.cabinet_id, 2000007u);
    // Rails run from b = 60 over 280, laid from b + 280 back along −X.
    expect_parts(item, {{"2000007/montant-g", 700, 60, {100, 200, 69}, {0, 1, 0}},
                        {"2000007/montant-d", 700, 60, {440, 200, 69}, {0, 1, 0}},
                        {"2000007/traverse-b", 280, 60, {440, 200, 69}, {-1, 0, 0}},
                        {"2000007/traverse-h", 280, 60, {440, 840, 69}, {-1, 0, 0}}});
    EXPECT_EQ(item.parts[0].label, "Cadre – Montant gauche");
    EXPECT_EQ(item.parts[3].label, "Cadre – Traverse haute");
    EXPECT_EQ(item.parts[0].grain, 1);
    EXPECT_TRUE(item.parts[0].mitred_edges.empty());
    EXPECT_TRUE(item.warnings.empty());
}

TEST(FreePanelParts, ArchedTopRail) {
    const LanguageOverride french(Language::French);
    // The 80 mm arch is taken off the stiles and added to the top rail: stiles 700 − 80 = 620,
    // rail 60 + 80 = 140 wide, starting at y = 200 + 700 − 140 = 760.
    const CabinetBuild item = build_structure(panel(frame(60, 60, false, 80), 700, 400), library());
    expect_parts(item, {{"2000007/montant-g", 620, 60, {100, 200, 69}, {0, 1, 0}},
                        {"2000007/montant-d", 620, 60, {440, 200, 69}, {0, 1, 0}},
                        {"2000007/traverse-b", 280, 60, {440, 200, 69}, {-1, 0, 0}},
                        {"2000007/traverse-h", 280, 140, {440, 760, 69}, {-1, 0, 0}}});
    EXPECT_EQ(item.parts[3].label, "Cadre – Traverse haute (chapeau de gendarme)");
    // Outline points are (along the length, across the width) of the rail. The shoulders at 60 lie
    // at y = 760 + 60 = 820, where the 620 mm stiles end; the peak at mid-length, 280 / 2 = 140,
    // reaches the panel's top at 900.
    EXPECT_EQ(item.parts[3].outline, (Outline{{0, 0}, {280, 0}, {280, 60}, {140, 140}, {0, 60}}));

    // An arch and mitres exclude each other: the whole frame is refused, not built with one of the
    // two dropped.
    const CabinetBuild mitred = build_structure(panel(frame(60, 60, true, 80), 700, 400), library());
    EXPECT_TRUE(mitred.parts.empty());
    EXPECT_EQ(messages(mitred),
              (std::vector<std::string>{"2 Cadre : le chapeau de gendarme se monte en assemblage droit (pas d'onglet)."}));
}

TEST(FreePanelParts, MitredFrameRailsSpanTheWidth) {
    const CabinetBuild item = build_structure(panel(frame(60, 60, true, 0), 700, 400), library());
    ASSERT_EQ(item.parts.size(), 4u);
    // With mitres the rails take the full 400 instead of 280, so they are laid back from x = 100 +
    // 400 = 500 rather than from the inner side of the right stile.
    EXPECT_EQ(item.parts[2].length, 400);
    EXPECT_EQ(item.parts[2].origin, (Vec{500, 200, 69}));
    // Stiles and rails alike list both mitred edges, where the butt-jointed frame leaves the list
    // empty.
    for (const BuiltPart& part : item.parts) EXPECT_EQ(part.mitred_edges, (std::vector<std::uint8_t>{0, 1})) << part.id;
}

TEST(FreePanelParts, InfillAndItsRebates) {
    const LanguageOverride french(Language::French);
    const CabinetBuild item = build_structure(panel(frame(60, 60, false, 0, Infill{"MDF 8mm", 8, 10}), 700, 400), library());
    ASSERT_EQ(item.parts.size(), 5u);
    EXPECT_TRUE(item.warnings.empty());
    // The infill comes after the four frame members, so indexes 0 to 3 still mean left stile,
    // right stile, bottom rail, top rail. Its 11 mm offset is 19 − 8: it takes up the last 8 mm of
    // the frame's thickness.
    const BuiltPart& infill = item.parts[4];
    EXPECT_EQ(infill.id, "2000007/remplissage");
    EXPECT_EQ(infill.material, "MDF 8mm");
    // (700 − 120 + 20) × (400 − 120 + 20) × 8, at a = b = 50, 11 along N = −Z from O.
    EXPECT_EQ(infill.length, 600);
    EXPECT_EQ(infill.width, 300);
    EXPECT_EQ(infill.thickness, 8);
    EXPECT_EQ(infill.origin, (Vec{150, 250, 58}));
    // Rows hold start u, start v, extent u, extent v in the part's own coordinates, in part order.
    // The 10 mm overlap is cut along the inner edge, at v = 60 − 10 = 50 on the left stile and
    // bottom rail, at v = 0 on their opposites. On the stiles the cut stops short of the ends,
    // running from 50 to 650 to match the 600 mm infill; on the rails it runs the full 280.
    const std::vector<std::array<double, 4>> rebates = {
        {50, 50, 600, 10}, {50, 0, 600, 10}, {0, 50, 280, 10}, {0, 0, 280, 10}};
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_EQ(item.parts[i].machining.size(), 1u) << i;
        // std::get throws when the variant holds another kind of machining, so a drilling here
        // would fail the test before a field is compared.
        const auto& rebate = std::get<AreaMachining>(item.parts[i].machining[0]);
        EXPECT_EQ(rebate.label, "Feuillure de remplissage");
        EXPECT_EQ(rebate.kind, 1);
        EXPECT_EQ(rebate.depth, 8);
        EXPECT_EQ((std::array<double, 4>{rebate.start_u, rebate.start_v, rebate.extent_u, rebate.extent_v}), rebates[i])
            << item.parts[i].id;
    }
}

// One refused panel with the findings it must give, in order; the first field only names the row
// when a check fails.
struct RefusalCase {
    const char* what;
    SimplePanel panel;
    std::vector<std::string> messages;
};

TEST(FreePanelParts, RefusedFramesAndBarsHaveNoPart) {
    const LanguageOverride french(Language::French);
    const std::string no_room =
        "2 Cadre : les montants et traverses ne tiennent pas dans le panneau (il ne reste aucune ouverture).";
    const std::string widths = "2 Cadre : les largeurs des montants et des traverses doivent être positives.";
    const std::string infill = "2 Cadre : remplissage invalide (épaisseur < épaisseur du cadre, pénétration < largeur "
                               "des éléments).";
    const std::string no_bar = "2 Barres : il faut au moins une barre de largeur positive.";
    const std::string no_fit = "2 Barres : elles ne tiennent pas dans le panneau (réduire leur nombre ou leur largeur).";
    // The panel is 1000 long and the bars run lengthwise, so their widths, the gaps and both
    // borders have to share the panel's width, 400 unless a row overrides it.
    const auto bars = [](std::uint32_t count, double bar, double border, double width = 400) {
        return panel({PanelStructure::Bars{count, bar, border, true}}, 1000, width);
    };
    // Rows sit on or just past a limit. The first two leave 400 − 2·199.5 = 1 and 700 − 2·300 − 99
    // = 1 mm of opening, which is too little. An overlap of 60 is refused because it must stay
    // below the narrower member, here the rail, though the stile has 80. The unknown infill board
    // is taken as 19 mm thick, no longer thinner than the frame, hence two findings. The hair-thin
    // bars add up to only 4 mm, yet their number alone rules them out.
    const std::vector<RefusalCase> cases = {
        {"stiles leave 1 mm", panel(frame(199.5, 60, false, 0), 700, 400), {no_room}},
        {"rails and arch fill the length", panel(frame(60, 300, false, 99), 700, 400), {no_room}},
        {"frame of zero width", panel(frame(60, 60, false, 0), 700, 0), {no_room}},
        {"negative arch", panel(frame(60, 60, false, -1), 700, 400), {widths}},
        {"overlap as wide as the rails", panel(frame(80, 60, false, 0, Infill{"MDF 8mm", 8, 60}), 700, 400), {infill}},
        {"infill missing from the library",
         panel(frame(60, 60, false, 0, Infill{"Contreplaqué 8mm", 8, 10}), 700, 400),
         {"0 Remplissage : « Contreplaqué 8mm » ne fait pas 8 mm ; il est débité en « Contreplaqué 8mm » (19 mm).",
          infill}},
        {"no bar", bars(0, 40, 0), {no_bar}},
        {"bar of no width", bars(3, 0, 0), {no_bar}},
        {"negative border", bars(3, 40, -1), {no_bar}},
        {"too many bars", bars(11, 40, 0), {no_fit}},  // 440 mm of bars across 400
        {"panel of zero width", bars(1, 40, 0, 0), {no_fit}},
        {"border filling the panel", bars(1, 10, 200), {no_fit}},
        {"four billion hair-thin bars", bars(4'000'000'000u, 1e-9, 0), {no_fit}},
    };
    for (const RefusalCase& c : cases) {
        const CabinetBuild item = build_structure(c.panel, library());
        EXPECT_TRUE(item.parts.empty()) << c.what;
        EXPECT_EQ(messages(item), c.messages) << c.what;
        // Findings must carry the same id as the built parts would, even when no part exists to
        // point at.
        for (const BilanFinding& f : item.warnings) EXPECT_EQ(f.object_id, 2000007u) << c.what;
    }
    // 2·stile = W − 1.5 leaves an opening.
    EXPECT_EQ(build_structure(panel(frame(199.25, 60, false, 0), 700, 400), library()).parts.size(), 4u);
}

TEST(FreePanelParts, BarsAreSpreadEvenly) {
    // HorizontalX at (100, 200, 50): O = (100, 219, 50), U = +X, V = +Z. Gaps (400 − 3·40) / 4 = 70.
    const CabinetBuild along = build_structure(
        panel({PanelStructure::Bars{3, 40, 0, true}}, 1000, 400, Orientation::HorizontalX), library());
    // The pitch is 40 + 70 = 110, giving z = 120, 230 and 340. The last bar ends at 380, again 70
    // short of the panel's far side at 450.
    expect_parts(along, {{"2000007/barre1", 1000, 40, {100, 219, 120}, {1, 0, 0}},
                         {"2000007/barre2", 1000, 40, {100, 219, 230}, {1, 0, 0}},
                         {"2000007/barre3", 1000, 40, {100, 219, 340}, {1, 0, 0}}});
    EXPECT_EQ(along.parts[1].label, "Cadre – Barre 2");

    // Border 50 and two bars across: span 900, gaps (900 − 80) / 3; bars laid back along −Z from b + 300.
    const double gap = 820.0 / 3;
    const CabinetBuild across = build_structure(
        panel({PanelStructure::Bars{2, 40, 50, false}}, 1000, 400, Orientation::HorizontalX), library());
    // The border comes first, then the bars. Crosspieces are 400 − 2·50 = 300 long, and the second
    // upright starts at z = 50 + 400 − 50 = 400. After the second bar, 150 + 3·gap + 80 = 1050 is
    // where the last border piece begins, which closes the sum.
    expect_parts(across, {{"2000007/cadre-g", 1000, 50, {100, 219, 50}, {1, 0, 0}},
                          {"2000007/cadre-d", 1000, 50, {100, 219, 400}, {1, 0, 0}},
                          {"2000007/cadre-b", 300, 50, {100, 219, 400}, {0, 0, -1}},
                          {"2000007/cadre-h", 300, 50, {1050, 219, 400}, {0, 0, -1}},
                          {"2000007/barre1", 300, 40, {150 + gap, 219, 400}, {0, 0, -1}},
                          {"2000007/barre2", 300, 40, {150 + 2 * gap + 40, 219, 400}, {0, 0, -1}}});
}

TEST(FreePanelParts, FramesAndBarsIgnoreTheShape) {
    const LanguageOverride french(Language::French);
    const std::string ignored =
        "1 La forme du panneau est ignorée : le cadre ou les barres sont toujours rectangulaires.";
    // The bars are the same as in the evenly spread case, so the chamfer is the only possible
    // source of the finding. It is level 1: the parts are still made.
    SimplePanel barred = panel({PanelStructure::Bars{3, 40, 0, true}}, 1000, 400);
    barred.shape = {PanelShape::Chamfer{0, 100, 50}};
    const CabinetBuild bars = build_structure(barred, library());
    EXPECT_EQ(bars.parts.size(), 3u);
    EXPECT_EQ(messages(bars), (std::vector<std::string>{ignored}));

    SimplePanel framed = panel(frame(60, 60, false, 0), 700, 400);
    framed.shape = {ShapeSpec{{}, {}, {{Cutout::Circle{300, 200, 35}}}}};
    const CabinetBuild item = build_structure(framed, library());
    ASSERT_EQ(item.parts.size(), 4u);
    // The circle must not turn up as a drilling on a stile or rail; ignoring the shape covers its
    // cut-outs as well as its contour.
    for (const BuiltPart& part : item.parts) EXPECT_TRUE(part.machining.empty()) << part.id;
    EXPECT_EQ(messages(item), (std::vector<std::string>{ignored}));
}

TEST(FreePanelParts, PlainBoardCarriesItsShapeCutoutsAndBands) {
    const LanguageOverride french(Language::French);
    // An empty structure means a plain board. In this orientation the length runs along +Z and the
    // origin is the position itself, while the other two orientations shift it by the 19 mm
    // thickness.
    SimplePanel board = panel({}, 400, 600, Orientation::HorizontalZ);
    board.name = "Tablette";
    board.edges.droite = "Chant chêne";
    board.shape = {ShapeSpec{{CornerTreatment{CornerTreatment::Radius{10}}, {}, {}, {}}, {}, {{Cutout::Circle{200, 300, 35}}}}};
    const CabinetBuild item = build_structure(board, library());
    ASSERT_EQ(item.parts.size(), 1u);
    const BuiltPart& part = item.parts[0];
    EXPECT_EQ(part.id, "2000007/panneau");
    EXPECT_EQ(part.label, "Tablette");
    EXPECT_EQ(part.origin, (Vec{100, 200, 50}));
    EXPECT_EQ(part.length_axis, (Vec{0, 0, 1}));
    EXPECT_EQ(part.grain, 2);  // grained and wider than long
    EXPECT_EQ(part.edges.droite, "Chant chêne");
    ASSERT_TRUE(part.outline);
    // Six arc segments have 7 points, and the three corners make 10. The contour checked next
    // keeps the rounded corner as a single arc instead.
    EXPECT_EQ(part.outline->size(), 10u);  // 6 segments of arc and three square corners
    ASSERT_EQ(part.contour.size(), 6u);
    EXPECT_EQ(part.contour[2], (ContourElement{ContourElement::Arc{10, 10, 10}}));
    ASSERT_EQ(part.machining.size(), 1u);
    EXPECT_EQ(std::get<Drilling>(part.machining[0]).label, "Perçage traversant");
    EXPECT_TRUE(item.warnings.empty());

    // A notch starting at 0 touches the end of its edge and is refused. The board falls back to
    // its plain rectangle, shown by the absent outline.
    board.shape = {PanelShape::Notch{0, 100, 50}};
    const CabinetBuild refused = build_structure(board, library());
    ASSERT_EQ(refused.parts.size(), 1u);
    EXPECT_FALSE(refused.parts[0].outline);
    EXPECT_EQ(messages(refused),
              (std::vector<std::string>{"2 Encoche invalide : elle doit rester à l'intérieur du bord."}));

    // A cut-out outside the board is refused, the board is still made.
    board.shape = {ShapeSpec{{}, {}, {{Cutout::Rect{390, 300, 40, 40}}}}};
    const CabinetBuild outside = build_structure(board, library());
    ASSERT_EQ(outside.parts.size(), 1u);
    EXPECT_TRUE(outside.parts[0].machining.empty());
    EXPECT_EQ(messages(outside),
              (std::vector<std::string>{"2 Découpe intérieure invalide : elle doit rester dans la pièce."}));
}

TEST(FreePanelParts, HostileSizesGiveFindingsNotParts) {
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // Position matters: entry 0 is the plain rectangle, which the checks below treat as the one
    // shape that may pass without a finding.
    const std::vector<PanelShape> shapes = {{PanelShape::Rect{}},          {PanelShape::CornerCut{0, 10, 10}},
                                            {PanelShape::Chamfer{3, 10, 10}}, {PanelShape::Trapezoid{10}},
                                            {PanelShape::Notch{50, 10, 10}},  {PanelShape::Polygon{{{0, 0}, {10, 0}, {0, 10}}}},
                                            {ShapeSpec{{CornerTreatment{CornerTreatment::Radius{5}}, {}, {}, {}},
                                                       {{PanelEdge::Bas, 5, 2, 2}},
                                                       {{Cutout::Circle{5, 5, 2}}}}}};
    // The checks below go by index: 0 is the plain board, 1 the frame with arch and infill, 2 the
    // bars. New entries belong at the end.
    const std::vector<PanelStructure> structures = {
        {}, frame(60, 60, false, 80, Infill{"MDF 8mm", 8, 10}), {PanelStructure::Bars{4'000'000'000u, 1e-9, 0, true}}};
    // Every build ends with its parts bounded; the four billion bars are refused on any panel; a panel
    // of no size refuses every shape and structure, and keeps only its plain board.
    for (const double size : {0.0, -5.0, nan, inf, 1e300}) {
        for (std::size_t k = 0; k < shapes.size(); ++k) {
            for (std::size_t s = 0; s < structures.size(); ++s) {
                // The same extreme value serves as length and width, so neither side can make up
                // for the other.
                SimplePanel hostile = panel(structures[s], size, size);
                hostile.shape = shapes[k];
                const CabinetBuild item = build_structure(hostile, library());
                const std::string what = std::to_string(size) + " shape " + std::to_string(k) + " structure " +
                                         std::to_string(s);
                // Five is the largest legitimate result: four frame members and an infill.
                EXPECT_LE(item.parts.size(), 5u) << what;
                if (s == 0) {
                    EXPECT_EQ(item.parts.size(), 1u) << what;
                }
                if (s == 2) {
                    EXPECT_TRUE(item.parts.empty()) << what;
                }
                // NaN compares false with 0, so NaN, infinity and 1e300 are held to a finding only
                // for the bars. Zero and −5 need one for every pairing except a plain board with a
                // plain rectangle.
                if (s == 2 || (size <= 0 && (s != 0 || k != 0))) {
                    EXPECT_FALSE(item.warnings.empty()) << what;
                }
            }
        }
    }
}

TEST(FreePanelParts, PlainBoardThicknessCheck) {
    const LanguageOverride french(Language::French);
    SimplePanel board = panel({}, 700, 400);
    // The library's oak is 19 mm, so 18 raises one finding. Only the part of its text that states
    // the 18 mm is compared, leaving the rest of the wording free.
    board.thickness = 18;
    const CabinetBuild item = build_structure(board, library());
    ASSERT_EQ(item.warnings.size(), 1u);
    EXPECT_EQ(item.warnings[0].object_id, 2000007u);
    EXPECT_NE(item.warnings[0].message.find("pièce de 18 mm d'épaisseur"), std::string::npos);
}

}  // namespace panel_parts_test
}  // namespace vq
