/*
 * Checks the helpers behind the free panel editor, mostly as plain calls on values: a panel size
 * or a typed number goes in, and a shape, structure, infill or vertex list is compared with what
 * is expected. One test draws a vertex row on a headless interface and clicks its button. The last
 * test chains the same helpers into one panel and sends it through the part build, the cut list,
 * the machining records and the DXF export, then reads the written file back with ezdxf.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/ui/free_panel_editor.h"
#include "app/ui/headless_ui.h"
#include "app/ui/item_finder.h"
#include "app/ui/shape_editor.h"
#include "core/project/temp_folder.h"
#include "export/dxf/dxf_readers.h"
#include "export/dxf/part_dxf_export.h"
#include "export/machining/part_machining.h"
#include "format/language.h"
#include "nesting/cut_list.h"
#include "materials/default_library.h"
#include "room/project_build.h"

namespace free_panel_editor_test {

using namespace vq;

// Fills in what the infill choice is tested on; the other fields of the material keep their
// default values.
PanelMaterial sheet(std::string name, double thickness, PanelKind kind = PanelKind::Particle) {
    PanelMaterial material;
    material.name = std::move(name);
    material.thickness = thickness;
    material.kind = kind;
    return material;
}

// Each quick shape starts from its defaults on a 2 000 × 600 panel, whatever the shape was.
TEST(ShapeKinds, EachKindStartsFromItsDefaultsComputedFromTheSizes) {
    // The starting notch differs from the default one (100, 50, 20 against 1000, 400, 150), so the
    // Notch case proves that picking the same kind again resets its numbers too.
    const PanelShape notched{PanelShape::Notch{100, 50, 20}};
    const struct {
        PanelShapeKind kind;
        PanelShape expected;
    } cases[] = {
        {PanelShapeKind::Rect, PanelShape{PanelShape::Rect{}}},
        {PanelShapeKind::CornerCut, PanelShape{PanelShape::CornerCut{2, 1000, 300}}},
        {PanelShapeKind::Chamfer, PanelShape{PanelShape::Chamfer{1, 150, 150}}},
        {PanelShapeKind::Trapezoid, PanelShape{PanelShape::Trapezoid{300}}},
        {PanelShapeKind::Notch, PanelShape{PanelShape::Notch{1000, 400, 150}}},
        {PanelShapeKind::Polygon, PanelShape{PanelShape::Polygon{{{0, 0}, {2000, 0}, {2000, 600}, {0, 600}}}}},
    };
    // Composite is absent from the table because it carries the current shape over instead of
    // starting from defaults; the next test covers it.
    for (const auto& c : cases) {
        EXPECT_EQ(shape_of_kind(c.kind, notched, 2000, 600), c.expected) << static_cast<int>(c.kind);
        // The kind must also be readable back from the shape, so the two functions have to stay in
        // agreement when a kind is added.
        EXPECT_EQ(panel_shape_kind(c.expected), c.kind);
    }
}

TEST(ShapeKinds, TheCompositeKindKeepsWhatTheQuickShapeDescribes) {
    const PanelShape cut{PanelShape::CornerCut{3, 200, 100}};
    const PanelShape composite = shape_of_kind(PanelShapeKind::Composite, cut, 2000, 600);
    ShapeSpec expected;
    // The cut's corner number becomes the index in the corners: CornerCut{3, 200, 100} gives an
    // inset of 200 by 100 at index 3. The whole ShapeSpec is compared, so a stray notch, cutout or
    // second treated corner would fail as well.
    expected.corners[3].value = CornerTreatment::Inset{200, 100};
    EXPECT_EQ(composite, PanelShape{expected});
    // A trapezoid loses its slope.
    EXPECT_EQ(shape_of_kind(PanelShapeKind::Composite, PanelShape{PanelShape::Trapezoid{300}}, 2000, 600),
              PanelShape{ShapeSpec{}});
    // An existing composite shape is carried over whole.
    EXPECT_EQ(shape_of_kind(PanelShapeKind::Composite, composite, 100, 100), composite);
}

TEST(StructureEntries, FramesTakeTheirMembersAndArchFromTheSizes) {
    // A small panel gets a smaller frame: 50 by 90 gives members of 20 and an arch of 10. The arch
    // does not keep growing with the panel, as lengths of 1200 and 3000 both give 120.
    const struct {
        double length, width, member, arch;
    } cases[] = {{50, 90, 20, 10}, {3000, 900, 90, 120}, {1200, 300, 50, 120}};
    for (const auto& c : cases) {
        // std::get throws if the entry yields another alternative, which fails the test before any
        // number is compared.
        const auto frame = std::get<PanelStructure::Frame>(structure_of_entry(StructureEntry::Frame, c.length, c.width).value);
        EXPECT_EQ(frame, (PanelStructure::Frame{c.member, c.member, false, 0, std::nullopt})) << c.width;
        const auto arched =
            std::get<PanelStructure::Frame>(structure_of_entry(StructureEntry::ArchedFrame, c.length, c.width).value);
        EXPECT_EQ(arched.arch, c.arch) << c.length;
        // Both frame entries give the same Frame type, so the entry can be told only from the
        // frame's contents, not from the alternative held.
        EXPECT_EQ(structure_entry(PanelStructure{arched}), StructureEntry::ArchedFrame);
    }
    // A panel of 1 by 1 still gets the full bar defaults: they do not shrink with the sizes.
    EXPECT_EQ(structure_of_entry(StructureEntry::Bars, 1, 1), (PanelStructure{PanelStructure::Bars{4, 30, 0, true}}));
}

TEST(Infill, TheProposalAndItsSwitchStartFromTheDefaultsNotFromTheLastValues) {
    // An empty library still gives a usable thickness, 19, with no material name.
    EXPECT_EQ(default_infill({}), (DefaultInfill{"", 19}));
    // The MDF stands second on purpose: it has to be found by its kind and thickness, not by its
    // place in the list.
    const std::vector<PanelMaterial> with_mdf{sheet("Blanc 19mm", 19), sheet("MDF brut 6mm", 6, PanelKind::Mdf)};
    EXPECT_EQ(default_infill(with_mdf), (DefaultInfill{"MDF brut 6mm", 6}));
    // No such MDF: the first panel's decor in 6 mm, when the library has it.
    const std::vector<PanelMaterial> decors{sheet("Chêne 19mm", 19), sheet("Chêne 6mm", 6)};
    EXPECT_EQ(default_infill(decors), (DefaultInfill{"Chêne 6mm", 6}));

    PanelStructure::Frame frame{60, 60, false, 0, std::nullopt};
    set_infill(frame, true, {"MDF brut 6mm", 6});
    // Both values are moved off the defaults, so that an infill remembered across the switch would
    // show: overlap 4 must come back as 10, and "Autre" as the proposed MDF.
    frame.infill->overlap = 4;
    frame.infill->material = "Autre";
    set_infill(frame, false, {"MDF brut 6mm", 6});
    EXPECT_FALSE(frame.infill);
    set_infill(frame, true, {"MDF brut 6mm", 6});
    EXPECT_EQ(frame.infill, (Infill{"MDF brut 6mm", 6, 10}));
}

// Converting a double that does not fit the integer type is undefined in C++, so the value has to
// be held in range before the conversion: 300 stops at 255 and 1e12 at the largest 32-bit count.
TEST(SmallNumbers, TypedFractionsAreDroppedAndOutOfTypeValuesHeld) {
    EXPECT_EQ(corner_number_from(2.7), 2);
    EXPECT_EQ(corner_number_from(-1), 0);
    EXPECT_EQ(corner_number_from(300), 255);
    EXPECT_EQ(bar_count_from(12.9), 12u);
    EXPECT_EQ(bar_count_from(1e12), 4294967295u);
}

// The returned flag tells whether a vertex went: from four points one can go, from three the call
// is refused and the list stays as it was.
TEST(Vertices, AContourNeverDropsBelowThreeAndANewVertexCopiesTheLast) {
    std::vector<std::pair<double, double>> points{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(remove_vertex(points, 1));
    EXPECT_EQ(points, (std::vector<std::pair<double, double>>{{0, 0}, {10, 10}, {0, 10}}));
    EXPECT_FALSE(remove_vertex(points, 0));
    EXPECT_EQ(points.size(), 3u);
    add_vertex(points);
    EXPECT_EQ(points.back(), (std::pair{0.0, 10.0}));
    // An empty list has no last vertex to copy, so the first one added is the origin.
    std::vector<std::pair<double, double>> none;
    add_vertex(none);
    EXPECT_EQ(none, (std::vector<std::pair<double, double>>{{0, 0}}));
}

// A vertex row headless: its "✖" asks for the removal of its own vertex,
// numbered from 1 for the user.
TEST(VertexRow, ItsButtonAsksForItsVertex) {
    const LanguageOverride french(Language::French);
    test::HeadlessUi ui;
    double x = -250, y = 99999;
    std::optional<std::size_t> request;
    const auto draw = [&] { vertex_row(x, y, 4, request); };
    ui.idle(draw);
    ImGuiID button = 0;
    // The button's identifier is rebuilt the way ImGui does it: the index pushed as an integer is
    // hashed onto the window's identifier, then the label onto that result. It needs a current
    // window, hence a frame. The index is the zero-based 4, not the 5 the user reads.
    ui.frame([&] {
        const int pushed = 4;
        button = ImHashStr("✖", 0, ImHashData(&pushed, sizeof pushed, ImGui::GetCurrentWindow()->ID));
    });
    ASSERT_TRUE(test::click_item(ui, draw, button, 900));
    EXPECT_EQ(request, 4u);
    EXPECT_EQ(x, -250);  // the coordinates take negative values and show them unchanged
    EXPECT_EQ(y, 99999);
}

}  // namespace free_panel_editor_test

namespace free_panel_editor_test {

// Gives the test its own folder, folder_, where the part files are written.
class FreePanelDxf : public test::TempFolderTest {};

// A panel shaped through the editor's own operations (a rounded corner, a
// notch placed by a click on the schematic's side, a Ø35 hole, its diameter
// typed): its part file, read back by ezdxf, has a closed outline with the
// arc as a bulge and a circle of radius 17.5 on a drilling layer.
TEST_F(FreePanelDxf, AComposedPanelReachesItsPartFileWithItsArcAndHole) {
    // Without ezdxf the test fails with the reason rather than being skipped.
    if (const std::string missing = dxf_readers::ezdxf_missing(); !missing.empty()) FAIL() << missing;
    const LanguageOverride french(Language::French);
    Project project;
    project.name = "Forme";
    project.library = default_material_library();
    SimplePanel panel;
    panel.id = 1;
    panel.name = "Tablette";
    panel.material = project.library.panels.front().name;
    panel.length = 800;
    panel.width = 500;
    panel.thickness = project.library.panels.front().thickness;
    panel.orientation = Orientation::FrontY;
    // The shape must be composite before std::get below, which would throw on a plain rectangle.
    panel.shape = shape_of_kind(PanelShapeKind::Composite, panel.shape, panel.length, panel.width);
    // This reference points into the local panel, so every edit has to come before the panel is
    // copied into the project.
    ShapeSpec& shape = std::get<ShapeSpec>(panel.shape.value);
    choose_corner_entry(shape.corners[2], 2, panel.length, panel.width);  // "Arrondi"
    std::optional<std::size_t> ticked = ticked_notch(std::nullopt, shape.notches.size());
    place_notch_on_side(shape, ticked, PanelEdge::Bas, panel.length, panel.width);
    shape.cutouts.push_back(new_round_cutout(panel.length, panel.width));
    std::get<Cutout::Circle>(shape.cutouts.back().value).d = 35;
    // No message means the editor accepts the shape, so a failure further on comes from the export
    // and not from an invalid panel.
    ASSERT_EQ(shape_check_message(shape, panel.length, panel.width), std::nullopt);
    project.panels.push_back(panel);

    const std::vector<CabinetBuild> items = build_item_parts(project);
    std::vector<CutListItem> cut_items;
    for (const CabinetBuild& item : items) cut_items.push_back({item.name, item.parts});
    const std::vector<CutListRow> rows = build_cut_list(cut_items);
    const std::vector<PartMachining> records = part_machining_list(project.name, items, rows);
    ASSERT_EQ(records.size(), 1u);
    ASSERT_TRUE(export_part_dxfs(folder_, project.name, records));
    const dxf_readers::ToolRun run = dxf_readers::ezdxf_probe("parts", part_dxf_folder(folder_, project.name));
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json files = nlohmann::json::parse(run.output);
    ASSERT_EQ(files.size(), 1u);
    const nlohmann::json& file = files.begin().value();
    EXPECT_EQ(file["errors"], nlohmann::json::array());
    bool outline_with_arc = false, hole = false;
    for (const nlohmann::json& e : file["entities"]) {
        const std::string layer = e["layer"];
        if (e["type"] == "LWPOLYLINE" && layer.starts_with("CONTOUR_")) {
            // A bulge is the tangent of a quarter of the arc's angle: 0 for a straight segment,
            // about 0.414 for a quarter circle. The threshold of 0.1 separates the two, whichever
            // way the arc turns.
            for (const nlohmann::json& bulge : e["bulges"]) outline_with_arc |= std::abs(bulge.get<double>()) > 0.1;
        }
        // The diameter of 35 set above is read back as a radius of 17.5.
        if (e["type"] == "CIRCLE" && std::abs(e["radius"].get<double>() - 17.5) < 1e-6) {
            hole = true;
            // A hole on a contour layer would be taken for an outline to cut.
            EXPECT_FALSE(layer.starts_with("CONTOUR_")) << layer;
        }
    }
    EXPECT_TRUE(outline_with_arc) << file.dump();
    EXPECT_TRUE(hole) << file.dump();
}

}  // namespace free_panel_editor_test
