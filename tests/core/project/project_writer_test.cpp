// The project file: its text, read back to the same project, and how it
// reaches the disk (a temporary file renamed over the target).

#include "project/project_writer.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/thread_census.h"
#include "thread_starts_fail.h"
#include "format/language.h"
#include "json/from.h"
#include "json/text_reader.h"
#include "model/hardware_defaults.h"
#include "model/item_ids.h"
#include "model/zone_json.h"
#include "project/open_project.h"
#include "project/project_reader.h"
#include "project/size_limit.h"
#include "regular_file.h"
#include "temp_folder.h"

namespace vq {
namespace project_writer_test {

namespace fs = std::filesystem;

// Several tests share this panel, and LayoutOfASmallProject spells out its fields as text: 19
// becomes 19.0, the colour component 0.8f becomes 0.8 and not the longer decimals of the float
// widened to a double. Changing a value here means changing the expected text there.
PanelMaterial white_melamine() {
    PanelMaterial panel;
    panel.name = "Mélaminé blanc 19mm";
    panel.category = "Mélaminé";
    panel.thickness = 19;
    panel.price_per_m2 = 12.5;
    panel.sheet = {2800, 2070};
    panel.color = {0.8f, 0.8f, 0.8f};
    return panel;
}

TEST(ProjectText, LayoutOfASmallProject) {
    Project project;
    // The name holds a quote, a backslash, a tab and accented letters. The first three have to
    // come out escaped, while the accented letters stay as UTF-8.
    project.name = "Cuisine \"Dupont\" \\ \tété";
    project.library.panels = {white_melamine()};
    // JSON has no notation for NaN, so the text gets null in its place. Making the text does not
    // refuse the value; refusing is left to write_project, which the RefusedSave tests cover.
    project.library.pricing.vat_pct = std::numeric_limits<double>::quiet_NaN();
    // These two values are small and large enough to be written with an exponent: 1e-7 without
    // padding of the exponent, and 2e20 as 2e+20 with its sign.
    project.nesting.kerf = 1e-7;
    project.nesting.trim = 2e20;
    const std::string text = project_to_text(project);

    // Searching backwards from position 0 can match at the very start and nowhere else, so this
    // asks whether the text begins with the fragment. The first 2000 bytes are shown on failure,
    // since the whole text is long.
    EXPECT_EQ(text.rfind("{\n"
                         "  \"format_version\": 7,\n"
                         "  \"name\": \"Cuisine \\\"Dupont\\\" \\\\ \\tété\",\n"
                         "  \"cabinets\": [],\n"
                         "  \"library\": {\n"
                         "    \"panels\": [\n"
                         "      {\n"
                         "        \"name\": \"Mélaminé blanc 19mm\",\n"
                         "        \"category\": \"Mélaminé\",\n"
                         "        \"thickness\": 19.0,\n"
                         "        \"grain\": false,\n"
                         "        \"price_per_m2\": 12.5,\n"
                         "        \"sheet\": [\n"
                         "          2800.0,\n"
                         "          2070.0\n"
                         "        ],\n"
                         "        \"color\": [\n"
                         "          0.8,\n"
                         "          0.8,\n"
                         "          0.8\n"
                         "        ],\n"
                         "        \"excluded\": false,\n"
                         "        \"kind\": \"Melamine\",\n"
                         "        \"color2\": null,\n"
                         "        \"specular\": 0.15,\n"
                         "        \"opacity\": 1.0,\n"
                         "        \"density\": 650.0,\n"
                         "        \"pattern_scale\": 1.0,\n"
                         "        \"finish\": \"Satin\",\n"
                         "        \"reference\": \"\",\n"
                         "        \"supplier\": \"\",\n"
                         "        \"note\": \"\",\n"
                         "        \"favorite\": false,\n"
                         "        \"moisture_resistant\": false,\n"
                         "        \"recut\": false,\n"
                         "        \"groove_depth\": null,\n"
                         "        \"price_source\": \"Unknown\",\n"
                         "        \"texture\": null\n"
                         "      }\n"
                         "    ],\n"
                         "    \"edges\": [],\n"
                         "    \"hardware\": {\n"
                         "      \"fasteners\": [",
                         0),
              0u)
        << text.substr(0, 2000);

    // The line breaks and leading spaces are part of the fragment searched for, so a member
    // written at another depth or in another order is not found.
    EXPECT_NE(text.find("\n    \"pricing\": {\n      \"waste_pct\": 12.0,\n      \"margin_pct\": 25.0,\n"
                        "      \"vat_pct\": null,\n"),
              std::string::npos);
    EXPECT_NE(text.find("\n  },\n  \"info\": {\n    \"company\": \"\",\n"), std::string::npos);
    EXPECT_NE(text.find("\n  \"plinths\": [],\n  \"panels\": [],\n  \"room\": null,\n  \"nesting\": {\n"
                        "    \"kerf\": 1e-7,\n"
                        "    \"trim\": 2e+20,\n"
                        "    \"allow_rotation\": true,\n"
                        "    \"effort\": 3,\n"
                        "    \"min_offcut\": 300.0,\n"
                        "    \"use_stock\": true,\n"
                        "    \"scie\": \"Verticale\",\n"
                        "    \"niveaux_max\": 3\n"
                        "  },\n"
                        "  \"appliances\": [],\n"
                        "  \"plan_travail\": {\n"),
              std::string::npos);
    EXPECT_NE(text.find("\n  \"placement\": {\n    \"hauteur_pose_hauts\": 1450.0\n  },\n  \"finitions\": {\n"),
              std::string::npos);
    // The text ends on its closing brace, with no line break after it.
    const std::string end = "    \"retours_plinthe\": true\n  }\n}";
    // Without this check a text shorter than the ending would make the unsigned subtraction below
    // wrap round, and substr would throw.
    ASSERT_GE(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    // The tab in the project's name has to appear as a backslash and a t, and indentation is made
    // of spaces, so no raw tab can remain.
    EXPECT_EQ(text.find('\t'), std::string::npos);
    // These members are left out when they hold nothing, unlike `plinths` or `appliances`, which
    // are written as empty lists. A project saved without them therefore has no trace of the names
    // in its text.
    for (const char* absent : {"\"decor_models\"", "\"decor\"", "\"suivi\"", "open_notices"}) {
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    }
}

TEST(ProjectText, TrackingIsWrittenOnlyWhenAStepIsDone) {
    Project project;
    EXPECT_EQ(project_to_text(project).find("\"suivi\""), std::string::npos);
    // A default EtatPiece has none of its four steps done. Two such entries are in the map, so it
    // is the steps and not the size of the map that decide whether the section is written.
    project.suivi.pieces["M1-3-1"] = EtatPiece{};
    project.suivi.pieces["M1-3-2"] = EtatPiece{};
    EXPECT_EQ(project_to_text(project).find("\"suivi\""), std::string::npos);

    // One piece is left, with one step done. That is enough to bring the section back, at the very
    // end of the text, and its three undone steps are then written out as false.
    project.suivi.pieces.erase("M1-3-1");
    project.suivi.pieces["M1-3-2"].montee = true;
    const std::string text = project_to_text(project);
    const std::string suivi =
        "  },\n"
        "  \"suivi\": {\n"
        "    \"pieces\": {\n"
        "      \"M1-3-2\": {\n"
        "        \"debitee\": false,\n"
        "        \"chantee\": false,\n"
        "        \"usinee\": false,\n"
        "        \"montee\": true\n"
        "      }\n"
        "    }\n"
        "  }\n"
        "}";
    EXPECT_EQ(text.substr(text.size() - suivi.size()), suivi);
}

TEST(ProjectText, DecorModelsWithoutDecorObjects) {
    Project project;
    // The mesh exists but holds no points: its coordinate lists are written as empty strings and
    // not as empty arrays, while the list of parts is an array.
    project.decor_models.push_back(DecorModel{1, "Vase", "vase", std::make_shared<const DecorMesh>()});
    const std::string text = project_to_text(project);
    EXPECT_NE(text.find("\n  \"appliances\": [],\n  \"decor_models\": [\n    {\n      \"id\": 1,\n"),
              std::string::npos);
    EXPECT_NE(text.find("\"mesh\": {\n        \"positions\": \"\",\n        \"normals\": \"\",\n"
                        "        \"parts\": []\n      }\n"),
              std::string::npos);
    // The closing quote and the colon keep this search from matching `decor_models`, which is in
    // the text. The two members are left out independently of each other.
    EXPECT_EQ(text.find("\"decor\":"), std::string::npos);
}

// A project with something in every member, every record family and most variants.
Project full_project() {
    Project project;
    project.name = "Cuisine complète";

    MaterialLibrary& library = project.library;
    // Oak starts as a copy of the plain panel and changes most of its fields, so the list holds
    // one panel with optional values absent and one with them filled.
    PanelMaterial oak = white_melamine();
    oak.name = "Chêne";
    oak.kind = PanelKind::Wood;
    oak.grain = true;
    oak.color2 = Rgb{0.55f, 0.4f, 0.25f};
    oak.specular = 0.3f;
    oak.density = 700.5f;
    oak.finish = Finish::Brushed;
    oak.groove_depth = 9.5;
    oak.price_source = PriceSource::Observed;
    // The length is given because the bytes contain a zero: built from the literal alone, the
    // string would stop there with 8 bytes instead of 10, and the bytes after it would not be
    // tested.
    oak.texture = MaterialTexture{"chene.png", texture_bytes(std::string("\x89PNG\r\n\x1a\n\0\xff", 10)), 450};
    library.panels = {white_melamine(), oak};
    EdgeMaterial band{"ABS chêne 2mm", 2, 0.9, {0.55f, 0.4f, 0.25f}, EdgeKind::Abs, "R-12", "", PriceSource::Estimated};
    library.edges = {band};
    library.hardware.fasteners.push_back(FastenerDef{
        "Tourillons Ø8×30",
        PlacementRule{PlacementRule::MaxDistance{80, 80, 96}},
        "",
        0.02,
        0.3,
        {FastenerOp{FastenerOp::PriorityFace{8, 12, false, 0, false}}, FastenerOp{FastenerOp::EdgeHole{8, 20, 0}},
         FastenerOp{FastenerOp::NonPriorityFace{5, 11, 9.5, 2}}}});
    library.hardware.fasteners.push_back(FastenerDef{"Vis", std::nullopt, "Boîte de 200", 0.01, 0, {}});
    HingeDef hinge;
    hinge.name = "Charnière 110°";
    hinge.rule.value = PlacementRule::Unique{RuleOrigin::Center, 0};
    hinge.plate_holes = {{37, -16}, {37, 16}};
    library.hardware.hinges.push_back(hinge);
    RunnerDef runner;
    runner.name = "Coulisse";
    runner.side_hole_z = {37, 261};
    library.hardware.runners.push_back(runner);
    library.hardware.sliding = default_sliding_kits();
    library.hardware.drawer_systems = default_drawer_systems();
    library.hardware.shelf_spans = default_shelf_span_table();
    library.hardware.handles = default_handles();
    library.hardware.accessories.push_back(AccessoryDef{"Rail", "", 6.5, 0, true});
    library.pricing.rate_date = "2024-05-02";
    library.pricing.labor.posts[LaborPost::delivery].forced_qty = 25;
    library.edge_trim = 0.2;
    // The handle is cleared so that the round trip covers the empty state too: a reader that put a
    // default back would fail the equality.
    library.handle_settings.handle.reset();
    MarketMemo memo;
    memo.region = MarketRegion::Usa;
    memo.currency = Currency::Usd;
    memo.panels = {{"White", 30.25}};
    memo.hardware.fasteners.push_back(FastenerDef{"Screw", std::nullopt, "", 0.05, 0, {}});
    library.market_memo = memo;
    // 18446744073709551615 is the largest unsigned 64-bit value. A reader that took the number
    // through a double would round it, so its exact return shows that it stays an integer all the
    // way.
    library.market_origins.push_back(MarketOrigin{
        MarketRegion::Usa, "White", white_melamine(), std::nullopt, 3, true, {0, 18446744073709551615u}, 2});
    library.price_entry = PriceEntry{Currency::Chf, 0.95, {{"b", 1.5}, {"A", 2}}};

    project.info.client_name = "Dupont";
    project.info.quote.labor_vat_pct = 10;
    project.info.quote.presentation = QuotePresentation::detailed;

    Cabinet cabinet;
    cabinet.id = 4;
    cabinet.name = "Bas 2 portes";
    cabinet.width = 800;
    cabinet.height = 720;
    cabinet.depth = 560;
    cabinet.plinth_elevation = 100;
    cabinet.priority = CarcassPriority::Mitre;
    cabinet.back.value = BackStyle::Rebated{10, 0.5};
    cabinet.materials.drawer_box = "Bouleau";
    cabinet.edges.faces = "ABS chêne 2mm";
    cabinet.separators.shelf_load = ShelfLoad::Dishes;
    cabinet.separators.mobile_side_play = 1.5;
    cabinet.placement = {{1200, 0, 35.5}, 90};
    cabinet.fittings.system32 = System32{32, 37, 37, 9.5, 5, 12};
    cabinet.fittings.handle = "Bouton";
    cabinet.roof.value = Roof::Slope{RoofLowSide::Front, 500};
    cabinet.corner = CornerSpec{500, 600, 2, true, true};
    cabinet.reserve_front = true;
    cabinet.back_split = true;
    // The zone tree is built from the inside out: three leaves are filled first, then moved under
    // one split, then the split becomes the root. The leaves differ in their front (drawers, a
    // door, sliding panels) and the parts differ in their size (one fixed, two by weight).
    Split split;
    split.axis = SplitAxis::Stacked;
    split.divider_thickness = 19;
    split.sliding = Sliding{2, 20, "Chêne", std::nullopt};
    Leaf drawers;
    Drawer built;
    built.system.value = DrawerSystem::Built{15, 8, 120, 10};
    built.box_height = 100;
    // The first drawer keeps the default system and the second has a built one with named fields,
    // so both forms stand in the same list.
    drawers.front.value = std::vector<Drawer>{Drawer{}, built};
    Leaf door;
    door.mobile_shelves = 2;
    door.shelf_depth = 300;
    door.inner_back = true;
    door.rail = HangingRail{1700, false};
    door.front.value = Door{true, DoorMount::Inset, HingeSide::Right, std::nullopt, "Charnière 110°", "Barre"};
    Leaf slide;
    slide.front.value = Sliding{3, 15.5, std::nullopt, "Kit"};
    split.parts = {Part{PartSize{PartSize::Fixed{300}}, Zone{2, "Tiroirs", drawers}},
                   Part{PartSize{PartSize::Weight{1}}, Zone{3, "Porte", door}},
                   Part{PartSize{PartSize::Weight{2.5}}, Zone{4, "Coulissant", slide}}};
    cabinet.root = Zone{1, "Meuble", split};
    // A cabinet left at its defaults follows the full one, so that absent optional values and
    // filled ones are both written and read in a single project.
    project.cabinets = {cabinet, Cabinet{}};

    project.plinths.push_back(Plinth{1,
                                     "Plinthe",
                                     "Chêne",
                                     100,
                                     16,
                                     {PlinthSegment{0, 600, 2400, 600, true, {120, 480}}, PlinthSegment{}},
                                     18446744073709551615u});
    SimplePanel shelf;
    shelf.id = 2;
    shelf.name = "Étagère";
    shelf.material = "Chêne";
    shelf.length = 900;
    shelf.orientation = Orientation::SideY;
    shelf.edges.gauche = "ABS chêne 2mm";
    // 255 lies beyond the four corners. The file has to keep the number as given: bringing it into
    // range is done where the shape is converted, not while saving or reading.
    shelf.shape.value = PanelShape::CornerCut{255, 400, 300};
    shelf.structure.value = PanelStructure::Frame{60, 70, true, 40, Infill{"Verre", 4, 8}};
    shelf.finition = Finition{SorteFinition::Credence, 5, {{300, 150}}, true};
    SimplePanel custom;
    custom.id = 3;
    ShapeSpec spec;
    // The corners are positional, and the second is left at its default between treated ones. It
    // has to be written all the same, or those after it would move up by one.
    spec.corners = {CornerTreatment{CornerTreatment::Chamfer{10, 20}}, CornerTreatment{},
                    CornerTreatment{CornerTreatment::Radius{5}}, CornerTreatment{CornerTreatment::Inset{30, 40}}};
    spec.notches.push_back(EdgeNotch{PanelEdge::Droite, 100, 20, 10});
    spec.cutouts = {Cutout{Cutout::Rect{10, 20, 30, 40}}, Cutout{Cutout::Circle{50, 60, 35}}};
    custom.shape.value = spec;
    custom.structure.value = PanelStructure::Bars{5, 40, 0, true};
    custom.auto_signature = 77;
    SimplePanel polygon;
    polygon.id = 5;
    polygon.shape.value = PanelShape::Polygon{{{0, 0}, {100, 0}, {0, 50.5}}};
    project.panels = {shelf, custom, polygon};

    Room room;
    room.width = 3600;
    room.depth = 3000;
    room.height = 2500;
    room.wall_color = {0.9f, 0.9f, 0.85f};
    room.floor = FloorKind::Tile;
    room.show_ceiling = true;
    room.openings.push_back(Opening{OpeningKind::Window, 2, 600, 1200, 1100, 900, {1, 1, 1}, true, false});
    // The first wall has no colour of its own and the second has one. The empty entry must keep
    // its place in the list, since a wall is found by its position.
    room.wall_colors = {std::nullopt, Rgb{0.2f, 0.3f, 0.4f}};
    room.obstacles.push_back(Obstacle{ObstacleKind::Radiator, 5, 100, 800, 100, 600, 150});
    room.outline = {{0, 0}, {3600, 0}, {3600, 3000}, {0, 3000}};
    room.wall_specs = {WallSpec{2400, 2600, std::nullopt, WallMaterial::Tile, -150}, WallSpec{}};
    room.ceiling_zones.push_back(CeilingZone{0, 0, 600, 600, 2200});
    room.roof_slopes = {RoofSlope{0, 1000, 45, std::nullopt}, RoofSlope{65535, 900, 30, 2400}};
    project.room = room;

    project.nesting.stock.push_back(Offcut{9, "Chêne", 800, 400, "Rack 2", "Projet A"});
    project.nesting.scie = SawDirection::Horizontale;

    Appliance oven;
    oven.id = 1;
    oven.kind = ApplianceKind::Oven;
    oven.name = "Four";
    oven.width = 595;
    oven.position = {600, 850, 0};
    oven.cutout = std::pair{560.0, 490.0};
    oven.color = {0.1f, 0.1f, 0.1f};
    oven.supplied = true;
    oven.price = 499.99;
    oven.integration = Integration::ToutIntegrable;
    project.appliances = {oven};

    // Reading the text back creates a mesh of its own, so the projects can compare equal only if
    // the meshes are compared by content and not by pointer.
    auto mesh = std::make_shared<DecorMesh>();
    mesh->positions = {{1, 0, 0}, {0.1f, -2.5f, 1e-7f}};
    mesh->normals = {{0, 1, 0}, {0, 0, 1}};
    mesh->parts.push_back(DecorPart{"Pied", {0.5f, 0.25f, 0}, DecorSurface::Glass, {0, 1, 0}});
    project.decor_models.push_back(DecorModel{7, "Table", "table.obj", mesh});
    project.decor.push_back(DecorObject{3, 7, "Table du salon", {100, 0, 250}, 90, 1.5, true});

    project.plan_travail.jonction = JonctionPlan::AssemblageFraise;
    project.pose.pieds_partages = true;
    project.placement.hauteur_pose_hauts = 1500;
    project.finitions.actif = true;
    project.finitions.materiau_credence = "Inox";
    project.suivi.pieces["M4-1"] = EtatPiece{true, false, true, false};
    // This piece has no step done, but it stands beside one that has. The section is therefore
    // written, and the entry has to be in it, or the project read back would lack a key.
    project.suivi.pieces["M10-2"] = EtatPiece{};
    return project;
}

TEST(ProjectText, WhatIsWrittenReadsBackEqual) {
    const Project project = full_project();
    const std::string text = project_to_text(project);

    // The same text goes through two readers, one that builds a tree first and one that reads
    // records straight from the text. Each is compared with the original project, not just with
    // the other, so an error common to both is caught as well.
    auto tree = parse_json_text(text);
    ASSERT_TRUE(tree) << json_error_text(tree.error());
    // The tree is handed over by move and must not be used afterwards; the second reader starts
    // again from the text.
    const auto from_tree = project_from_value(std::move(*tree));
    ASSERT_TRUE(from_tree) << json_error_text(from_tree.error());
    EXPECT_TRUE(*from_tree == project);

    const auto from_text = json::from_text<Project>(text);
    ASSERT_TRUE(from_text) << json_error_text(from_text.error());
    EXPECT_TRUE(*from_text == project);

    // Written again, the text is the same: nothing is lost or reordered on the way.
    EXPECT_EQ(project_to_text(*from_text), text);
}

// The room a first text reserves: never short, which would cost a copy of the
// whole text, and not far beyond it. Lists long enough to be sampled hold
// elements of unequal length.
TEST(ProjectText, FirstEstimateCoversTheTextWithLittleToSpare) {
    // The counts are added to the two cabinets already in the project, so they go from a short
    // list to one of 702.
    for (const std::size_t count : {0, 5, 40, 700}) {
        Project project = full_project();
        for (std::size_t i = 0; i < count; ++i) {
            Cabinet cabinet;
            cabinet.id = static_cast<std::uint32_t>(i + 100);
            // Name lengths run from 0 to 36 and start over, so a few elements taken as samples do
            // not all have the same length.
            cabinet.name = std::string(i % 37, 'x');
            // Dividing by 7 makes the written length vary: the first width is 300.0, the next
            // needs some fifteen decimals, and the eighth is 301.0 again.
            cabinet.width = 300 + static_cast<double>(i) / 7;
            project.cabinets.push_back(cabinet);
        }
        const std::size_t length = project_to_text(project).size();
        const std::size_t estimate = project_text_estimate(project);
        EXPECT_GE(estimate, length) << count;
        // The upper bound is half as much again: for a text of 100 000 bytes the estimate has to
        // lie between 100 000 and 150 000.
        EXPECT_LE(estimate, length + length / 2) << count;
    }
}

// A fresh folder for the files of one test, with the project file's two paths in it.
class ProjectFile : public test::TempFolderTest {
protected:
    // The base class has to run first, since both paths are built from the folder it prepares.
    void SetUp() override {
        TempFolderTest::SetUp();
        target_ = folder_ / "Cuisine.quorde";
        // The writer's temporary file is the target's name with ".tmp" added, in the same folder.
        // The tests below look for it there, or put something in its way.
        temporary_ = folder_ / "Cuisine.quorde.tmp";
    }

    static std::string contents(const fs::path& path) { return test::read_file(path); }
    // The stream is a temporary object, so it is flushed and closed at the end of the statement
    // and the next line finds the whole text on disk.
    static void put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    fs::path target_;
    fs::path temporary_;
};

TEST_F(ProjectFile, WritesTheTextAndLeavesNoTemporaryFile) {
    const Project project = full_project();
    ASSERT_TRUE(write_project(project, target_));
    EXPECT_EQ(contents(target_), project_to_text(project));
    EXPECT_FALSE(fs::exists(temporary_));
}

TEST_F(ProjectFile, ReplacesAnOlderFileAndAStaleTemporaryFile) {
    put(target_, "ancien contenu");
    // This leftover is 100 000 bytes long. If it were reused without being emptied, its tail would
    // stay behind a shorter new text and show up in the comparison below.
    put(temporary_, std::string(100000, 'x'));
    Project project;
    project.name = "Nouveau";
    ASSERT_TRUE(write_project(project, target_));
    EXPECT_EQ(contents(target_), project_to_text(project));
    EXPECT_FALSE(fs::exists(temporary_));
}

TEST_F(ProjectFile, TemporaryFileThatCannotBeCreatedLeavesTheTargetAlone) {
    put(target_, "ancien contenu");
    // A folder under the temporary name cannot be opened for writing. Unlike the leftover file of
    // the test before, it is not cleared away: the save stops at its first step, with the target
    // untouched.
    fs::create_directory(temporary_);
    const auto written = write_project(Project{}, target_);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().kind, CoreError::Kind::Io);
    EXPECT_EQ(written.error().io, std::errc::is_a_directory);
    EXPECT_EQ(contents(target_), "ancien contenu");
}

TEST_F(ProjectFile, FailedWriteLeavesTheOldFileWhole) {
    put(target_, "ancien contenu");
    Project project = full_project();

    // Files of this process may not grow past 1 KiB: the write of the temporary file fails midway.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going past the size limit raises SIGXFSZ, whose default action ends the process. With the
    // signal ignored, the write returns an error instead, which is the path to be tested.
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The soft limit is lowered and the hard one kept, so that the process may raise it again
    // afterwards without special rights.
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked after the limit and the signal handler are restored. An
    // assertion failing in between would leave the function with the limit in force, and other
    // files written by the test program would hit it too.
    const auto written = write_project(project, target_);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous_handler);

    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().kind, CoreError::Kind::Io);
    EXPECT_EQ(written.error().io, std::errc::file_too_large);
    EXPECT_EQ(contents(target_), "ancien contenu");
    EXPECT_FALSE(fs::exists(temporary_));  // what was written goes with it, not to keep a full disk full
}

// A staged file waits beside the old one, flushed, until put in place; one
// dropped before goes with its temporary file.
TEST_F(ProjectFile, AStagedFileTakesThePlaceOfTheOldOneOnlyWhenPutThere) {
    put(target_, "ancien contenu");
    {
        // Staging writes the whole new text under the temporary name and stops there. Until
        // put_in_place is called, both files exist and the target still has its old text.
        auto staged = stage_file("nouveau contenu", target_);
        ASSERT_TRUE(staged);
        EXPECT_EQ(contents(target_), "ancien contenu");
        EXPECT_EQ(contents(temporary_), "nouveau contenu");
        ASSERT_TRUE(staged->put_in_place());
        EXPECT_EQ(contents(target_), "nouveau contenu");
        EXPECT_FALSE(fs::exists(temporary_));
        // The temporary file is gone after the first call, so the second has nothing to move. It
        // has to report failure and leave the file already in place as it is.
        EXPECT_FALSE(staged->put_in_place());  // once only
        EXPECT_EQ(contents(target_), "nouveau contenu");
    }
    {
        // This one goes out of scope without being put in place. Its destruction removes the
        // temporary file, and the checks after the block see the text of the earlier save.
        auto staged = stage_file("abandonné", target_);
        ASSERT_TRUE(staged);
        EXPECT_TRUE(fs::exists(temporary_));
    }
    EXPECT_EQ(contents(target_), "nouveau contenu");
    EXPECT_FALSE(fs::exists(temporary_));
}

TEST_F(ProjectFile, FailedRenameKeepsTheTargetAndRemovesTheTemporaryFile) {
    // A target that is a folder with something in it cannot be replaced by a file.
    fs::create_directory(target_);
    put(target_ / "dedans", "x");
    Project project;
    const auto written = write_project(project, target_);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().kind, CoreError::Kind::Io);
    EXPECT_TRUE(fs::is_directory(target_));
    EXPECT_EQ(contents(target_ / "dedans"), "x");
    EXPECT_FALSE(fs::exists(temporary_));
}

// A file marked read-only is left as it is, with its mark, and the save
// fails naming the step: the rename alone would have replaced it.
TEST_F(ProjectFile, AReadOnlyFileIsNotReplaced) {
    put(target_, "ancien contenu");
    // The owner's write bit is taken away as well. Replacing a file by rename needs rights on the
    // folder and not on the file, so the mark protects it only because the save looks for it.
    fs::permissions(target_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto written = write_project(Project{}, target_);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().io, std::errc::permission_denied);
    EXPECT_EQ(contents(target_), "ancien contenu");
    EXPECT_EQ(fs::status(target_).permissions(),
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_FALSE(fs::exists(temporary_));
    // Writable again, it is saved as ever.
    fs::permissions(target_, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(write_project(Project{}, target_));
}

// A FIFO where the file goes, or where a link to it leads, is no project
// to replace: the save is refused and the FIFO stays.
TEST_F(ProjectFile, AFifoInTheFilesPlaceIsNotReplaced) {
    const fs::path fifo = folder_ / "tube";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path link = folder_ / "lien.quorde";
    fs::create_symlink(fifo, link);
    // Opening a FIFO for reading waits until someone opens it for writing, so a save that simply
    // opened the path would hang here. Both paths lead to the same FIFO, which is why the
    // temporary name checked is that of the FIFO in both turns.
    for (const fs::path& path : {fifo, link}) {
        const auto written = write_project(Project{}, path);
        ASSERT_FALSE(written) << path;
        EXPECT_EQ(written.error().io, not_a_regular_file_error()) << path;
        EXPECT_TRUE(fs::is_fifo(fifo)) << path;
        EXPECT_FALSE(fs::exists(folder_ / "tube.tmp")) << path;
    }
    EXPECT_TRUE(fs::is_symlink(link));
}

// A name too long to take ".tmp" after it (252 to 255 bytes) is still saved
// in place, through a shorter temporary name that is gone afterwards.
TEST_F(ProjectFile, ANameNearTheLongestIsSavedInPlace) {
    // A file name may take 255 bytes on common Linux file systems. With ".tmp" added, 251 bytes
    // give exactly 255 and still fit, 252 give 256 and do not, and 255 is the longest name there
    // can be.
    for (const std::size_t size : {251u, 252u, 255u}) {
        SCOPED_TRACE(size);
        // The extension ".quorde" takes 7 bytes, so a size of 251 gives 244 letters before it.
        const fs::path path = folder_ / (std::string(size - 7, 'a') + ".quorde");
        put(path, "ancien contenu");
        Project project;
        project.name = "Nouveau";
        ASSERT_TRUE(write_project(project, path));
        EXPECT_EQ(contents(path), project_to_text(project));
        // The shorter temporary name is not known here, so the folder's entries are counted
        // instead: the project file has to be the one entry left.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
        // The file is removed because the next turn uses another name and counts the entries of
        // the folder again.
        fs::remove(path);
    }
}

// A save changes the file's content, not what it is: its permission bits stay
// (whatever the creation mask), and a symbolic link stays a link to the file
// that gets the new text.
TEST_F(ProjectFile, KeepsThePermissionsAndTheLinksOfTheFile) {
    Project project;
    project.name = "Nouveau";
    // With this mask a new file asked for with 0666 is created as 0644. The second set of
    // permissions, writable by all, can then survive only if the bits are copied from the old
    // file; the first shows that a private file is not opened to others.
    const mode_t mask = ::umask(022);
    for (const fs::perms perms : {fs::perms::owner_read | fs::perms::owner_write,
                                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                      fs::perms::group_write | fs::perms::others_read | fs::perms::others_write}) {
        put(target_, "ancien contenu");
        fs::permissions(target_, perms);
        ASSERT_TRUE(write_project(project, target_));
        EXPECT_EQ(fs::status(target_).permissions(), perms);
        EXPECT_EQ(contents(target_), project_to_text(project));
    }
    ::umask(mask);

    const fs::path real = folder_ / "ailleurs" / "Vraie.quorde";
    fs::create_directory(real.parent_path());
    put(real, "ancien contenu");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    const fs::path link = folder_ / "Lien.quorde";
    const fs::path second_link = folder_ / "Lien du lien.quorde";
    fs::create_symlink("ailleurs/Vraie.quorde", link);  // relative to the link's folder
    fs::create_symlink(link, second_link);
    // The save goes through two links: the second leads to the first, which leads to the real
    // file. The path of the first has to be resolved from the folder that holds the link, not from
    // the current folder.
    ASSERT_TRUE(write_project(project, second_link));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_symlink(second_link));
    EXPECT_EQ(contents(real), project_to_text(project));
    EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // A temporary file could have been made beside the link or beside the real file, so both
    // places are checked.
    EXPECT_FALSE(fs::exists(folder_ / "Lien.quorde.tmp"));
    EXPECT_FALSE(fs::exists(real.parent_path() / "Vraie.quorde.tmp"));
}

// A link left where the temporary file goes is not written through: the
// file it names, outside the folder, keeps its text, and the save gives a
// file of its own.
TEST_F(ProjectFile, ALinkInPlaceOfTheTemporaryFileIsNotWrittenThrough) {
    Project project;
    project.name = "Nouveau";
    const fs::path outside = folder_ / "ailleurs" / "précieux.txt";
    fs::create_directory(outside.parent_path());
    put(outside, "à garder");
    // Opening the temporary name in the ordinary way would follow this link and empty the file it
    // leads to. The leftover has to be dealt with as a name, before anything is written.
    fs::create_symlink(outside, temporary_);
    ASSERT_TRUE(write_project(project, target_));
    EXPECT_EQ(contents(outside), "à garder");
    // symlink_status looks at the name itself, where a plain status would follow a link and
    // describe the file behind it. Had the link been renamed over the target, this check would
    // find it.
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(target_)));
    EXPECT_EQ(contents(target_), project_to_text(project));
    EXPECT_FALSE(fs::exists(fs::symlink_status(temporary_)));
}

// A link that leads back to itself names no file: the save is refused with
// the link named, and every link of the loop stays a link.
TEST_F(ProjectFile, RefusesALoopOfLinks) {
    Project project;
    const fs::path first = folder_ / "Boucle.quorde";
    const fs::path second = folder_ / "Retour.quorde";
    const fs::path alone = folder_ / "Soi-même.quorde";
    // The links hold bare file names, resolved from their own folder: the first two lead to each
    // other, and the third leads to itself, the shortest loop there is.
    fs::create_symlink(second.filename(), first);
    fs::create_symlink(first.filename(), second);
    fs::create_symlink(alone.filename(), alone);
    for (const fs::path& link : {first, second, alone}) {
        const auto written = write_project(project, link);
        ASSERT_FALSE(written) << link;
        EXPECT_EQ(written.error().kind, CoreError::Kind::Io);
        EXPECT_EQ(written.error().io, std::error_code(ELOOP, std::system_category()));
        EXPECT_NE(error_message_text(written.error()).find("« " + link.string() + " » : boucle de liens"),
                  std::string::npos)
            << error_message_text(written.error());
    }
    for (const fs::path& link : {first, second, alone}) {
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link))) << link;
        // The suffix is added to a copy of the path, so the loop's own path stays unchanged.
        // Looking without following links matters here, since following one of these would end in
        // the loop.
        EXPECT_FALSE(fs::exists(fs::symlink_status(fs::path(link) += ".tmp"))) << link;
    }
    EXPECT_EQ(fs::read_symlink(first), second.filename());
}

// The failed step is told in the interface language, the looping link's name
// kept as it is.
TEST_F(ProjectFile, AFailedSaveIsToldInTheInterfaceLanguage) {
    const fs::path link = folder_ / "Boucle.quorde";
    fs::create_symlink(link.filename(), link);
    const auto written = write_project(Project{}, link);
    ASSERT_FALSE(written);
    // The wording of a system error comes from the platform, so it is asked for at run time and
    // only the program's own part of the message is spelled out in the table.
    const std::string loop = std::error_code(ELOOP, std::system_category()).message();
    const std::string eio = std::error_code(EIO, std::system_category()).message();
    // This error is built by hand, since a failing flush cannot be had on demand from a real disk.
    // Its step is held in French, and the text shown is translated from it.
    const CoreError unsynced{
        CoreError::Io{std::error_code(EIO, std::system_category()), "écriture sur le disque du fichier"}};
    struct Case {
        Language language;
        std::string loop, unsynced;
    } const cases[] = {
        {Language::English, "input/output error: symbolic link “" + link.string() + "”: loop of links: " + loop,
         "input/output error: writing the file to disk: " + eio},
        {Language::German, "Ein-/Ausgabefehler: symbolischer Link „" + link.string() + "“: Schleife von Links: " + loop,
         "Ein-/Ausgabefehler: Schreiben der Datei auf die Festplatte: " + eio},
    };
    for (const Case& c : cases) {
        // The same two errors are shown under each language in turn, although they were made
        // before the override. This holds because the translation is done when the message is
        // shown, not when the error is created.
        LanguageOverride shown(c.language);
        EXPECT_EQ(error_message_text(written.error()), c.loop);
        EXPECT_EQ(error_message_text(unsynced), c.unsynced);
    }
}

// The files this process holds open, by device and inode.
std::set<std::pair<dev_t, ino_t>> open_files() {
    std::set<std::pair<dev_t, ino_t>> files;
    // Linux lists here one link for each open descriptor, named by its number. The descriptor used
    // for the listing is among them, which does no harm: it stands for the folder and not for a
    // file the tests look for.
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd")) {
        struct stat held {};
        // A descriptor that cannot be examined is skipped. Device and inode together identify a
        // file even after its last name is gone, which a path could not do.
        if (::fstat(std::stoi(entry.path().filename().string()), &held) == 0) files.emplace(held.st_dev, held.st_ino);
    }
    return files;
}

// lstat does not follow links, so for a symbolic link this would be the identity of the link
// itself. The callers pass the names of ordinary files.
std::pair<dev_t, ino_t> file_id(const fs::path& path) {
    struct stat named {};
    EXPECT_EQ(::lstat(path.c_str(), &named), 0) << path;
    return {named.st_dev, named.st_ino};
}

// Whether the process lets go of every one of `files` within a few seconds.
bool let_go_of(const std::vector<std::pair<dev_t, ino_t>>& files) {
    // At most 500 waits of 10 ms, about five seconds. The function returns as soon as none of the
    // files is held, so the full time is spent only when the test is about to fail.
    for (int wait = 0; wait < 500; ++wait) {
        const auto held = open_files();
        if (std::none_of(files.begin(), files.end(), [&](const auto& f) { return held.contains(f); })) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Freeing the blocks of the file a save replaces can take longer than the
// save: the file is held open across the rename that drops its last name, and
// let go of afterwards on a helper thread. A file that keeps another name
// frees nothing and is not held.
TEST_F(ProjectFile, AFileLosingItsLastNameIsHeldAcrossTheRenameAndLetGoOfAfter) {
    // The lambda that stands in for the rename captures nothing, so what it needs and what it
    // finds are kept in static variables.
    static std::pair<dev_t, ino_t> replaced;
    static bool held_at_rename = false;
    // All the calls are the system's own, apart from the rename replaced next. The save is a real
    // one, observed at a single point.
    FileCalls calls = system_file_calls();
    calls.rename = [](const char* from, const char* to) {
        // This looks at the open files just before the real rename, while the old file still has
        // its name. Afterwards it would be too late: the helper thread may already have let go of
        // it.
        held_at_rename = open_files().contains(replaced);
        return ::rename(from, to);
    };
    for (const bool second_name : {false, true}) {
        SCOPED_TRACE(second_name ? "a second name" : "one name");
        put(target_, std::string(200000, 'a'));
        const fs::path other_name = folder_ / "Copie.quorde";
        // Removing a name that does not exist is not an error, so the line also serves on the
        // first turn.
        fs::remove(other_name);
        if (second_name) fs::create_hard_link(target_, other_name);
        // The identity is taken before the save, because afterwards the same path names the new
        // file.
        replaced = file_id(target_);
        // If the save did not go through the injected rename, this value would stay and the check
        // below would fail, so the test cannot pass without having looked.
        held_at_rename = second_name;  // the opposite of what is expected

        ASSERT_TRUE(replace_file("nouveau", target_, calls));
        EXPECT_EQ(held_at_rename, !second_name);
        EXPECT_EQ(contents(target_), "nouveau");
        // With one name the helper thread may still be at work, hence the wait. With a second name
        // the file was not held, and the first look is enough.
        EXPECT_TRUE(let_go_of({replaced}));
    }
}

// The system has no thread left to let go of the file a save replaces: the
// save is whole all the same, and the file is let go of before it returns.
TEST_F(ProjectFile, AReplacedFileWithNoThreadToLetGoOfItIsLetGoOfByTheSave) {
    // A helper that is still alive could take the work without a new thread being started. The
    // failure prepared below would then not be met, and the test would prove nothing.
    if (!test::no_helper_kept_yet()) GTEST_SKIP() << "helpers kept by an earlier test: no thread is started";
    put(target_, std::string(200000, 'a'));
    const std::pair<dev_t, ino_t> replaced = file_id(target_);
    {
        const test::ThreadStartsFail no_threads(0);
        EXPECT_TRUE(replace_file("nouveau", target_, system_file_calls()));
        // The open files are looked at once, without waiting: with no helper the file has to be
        // let go of before replace_file returns, and a wait would hide a late release.
        EXPECT_FALSE(open_files().contains(replaced));
    }
    EXPECT_EQ(contents(target_), "nouveau");
}

// The files of a folder about to be removed: those that lose their last name
// with it are held while the names go, and let go of afterwards.
TEST_F(ProjectFile, FilesOfAFolderRemovedAreHeldWhileTheirNamesGo) {
    // The folder holds four kinds of entry: a file at its top, one in a subfolder, one with a
    // second name outside, and a symbolic link to a file outside. Only the first two lose their
    // last name when the folder goes.
    const fs::path set = folder_ / "Ancien export";
    fs::create_directories(set / "Caisson 1");
    put(set / "Côté.dxf", "0\nEOF\n");
    put(set / "Caisson 1" / "Fond.dxf", "0\nEOF\n");
    put(set / "Gardé.dxf", "0\nEOF\n");
    fs::create_hard_link(set / "Gardé.dxf", folder_ / "Gardé.dxf");
    put(folder_ / "Visé.dxf", "0\nEOF\n");
    fs::create_symlink(folder_ / "Visé.dxf", set / "Lien.dxf");
    const std::vector<std::pair<dev_t, ino_t>> freed = {file_id(set / "Côté.dxf"), file_id(set / "Caisson 1" / "Fond.dxf")};
    // The kept files are identified by their names outside the folder. A hard link shares its
    // inode with the other name, so this is also the identity of the one inside.
    const std::vector<std::pair<dev_t, ino_t>> kept = {file_id(folder_ / "Gardé.dxf"), file_id(folder_ / "Visé.dxf")};
    {
        FilesFreedLater removed;
        // The files have to be held before the removal, since they are found by the names that the
        // removal takes away.
        removed.hold_files_under(set);
        fs::remove_all(set);
        EXPECT_FALSE(fs::exists(set));
        const auto held = open_files();
        for (const auto& file : freed) EXPECT_TRUE(held.contains(file));
        for (const auto& file : kept) EXPECT_FALSE(held.contains(file));
    }
    // The block above has ended and `removed` with it, which starts the release. It may take place
    // on another thread, so the test waits for it.
    EXPECT_TRUE(let_go_of(freed));
    EXPECT_EQ(contents(folder_ / "Gardé.dxf"), "0\nEOF\n");
    EXPECT_EQ(contents(folder_ / "Visé.dxf"), "0\nEOF\n");
}

Plinth plinth_with_id(std::uint32_t id) {
    Plinth plinth;
    plinth.id = id;
    return plinth;
}

SimplePanel panel_with_id(std::uint32_t id) {
    SimplePanel panel;
    panel.id = id;
    return panel;
}

TEST(NextItemId, OneMoreThanTheLargestOfPlinthsAndFreePanels) {
    Project project;
    EXPECT_EQ(next_item_id(project), 1u);

    project.plinths.push_back(plinth_with_id(3));
    project.plinths.push_back(plinth_with_id(9));
    project.panels.push_back(panel_with_id(12));
    // Plinths and free panels share one series of identifiers: the largest is 12, among the
    // panels, so the next is 13 even though the plinths stop at 9.
    EXPECT_EQ(next_item_id(project), 13u);

    project.plinths.clear();
    // An identifier of 0 does not push the series forward: the answer is 1, as for an empty
    // project.
    project.panels = {panel_with_id(0)};
    EXPECT_EQ(next_item_id(project), 1u);
}

TEST(NextItemId, NeverWrapsRoundToAnIdentifierInUse) {
    Project project;
    project.plinths.push_back(plinth_with_id(std::numeric_limits<std::uint32_t>::max()));
    project.panels = {panel_with_id(1), panel_with_id(2), panel_with_id(4)};
    // One more than the largest 32-bit value would wrap round to 0. The search goes back to the
    // low numbers instead: 1, 2 and 4 are taken, so the answer is 3.
    EXPECT_EQ(next_item_id(project), 3u);
}


// ---- Every project file fixture, opened and saved twice, comes back byte for byte.

class SavedFixtures : public test::TempFolderTest {};

TEST_F(SavedFixtures, OpenSaveOpenSaveGivesTheSameBytes) {
    // The files are counted because a wrong folder or extension would make the loop run over
    // nothing and the test pass without checking anything.
    std::size_t seen = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VQ_FIXTURES_DIR) / "project")) {
        if (entry.path().extension() != ".quorde") continue;  // the others are parts of trees, not projects
        ++seen;
        const std::string name = entry.path().filename().string();
        const auto opened = parse_project_file(entry.path());
        ASSERT_TRUE(opened) << name << ": " << open_error_message(opened.error());
        const fs::path first = folder_ / ("first-" + name);
        // The first save puts the file in the writer's own layout, which the fixture need not
        // have. The bytes are therefore compared between the first and the second save, not with
        // the fixture.
        ASSERT_TRUE(write_project(*opened, first)) << name;
        const auto reopened = parse_project_file(first);
        ASSERT_TRUE(reopened) << name << ": " << open_error_message(reopened.error());
        // Opening may correct what it finds in a file. Once the corrected project is saved,
        // opening it again must have nothing left to correct.
        EXPECT_TRUE(reopened->open_corrections.empty()) << name << ": a saved file needs no correction";
        const fs::path second = folder_ / ("second-" + name);
        ASSERT_TRUE(write_project(*reopened, second)) << name;

        const std::string text = test::read_file(first);
        EXPECT_EQ(test::read_file(second), text) << name;
        EXPECT_EQ(text.rfind("{\n  \"format_version\": 7,\n  \"name\": ", 0), 0u) << name;
        EXPECT_EQ(text.find('\r'), std::string::npos) << name;
        EXPECT_EQ(text.back(), '}') << name;
    }
    EXPECT_GT(seen, 0u) << "no fixture found";
}

// ---- What would not reopen is not saved.

class RefusedSave : public test::TempFolderTest {};

TEST_F(RefusedSave, ValuesThatWouldNotReadBackAreNamedAndNothingIsWritten) {
    struct Case {
        const char* what;
        // A function without captures changes one value of an otherwise good project, so the
        // refusal can come only from that value.
        void (*spoil)(Project&);
        // The place of the bad value as the message gives it: member names, with positions in
        // square brackets. A colour is written as a list, so its red component is named color[0].
        const char* named;
    } const cases[] = {
        {"infinite width", [](Project& p) { p.cabinets[0].width = std::numeric_limits<double>::infinity(); },
         "cabinets[0].width"},
        {"NaN colour component", [](Project& p) { p.library.panels[0].color.r = std::nanf(""); },
         "library.panels[0].color[0]"},
        {"name cut in the middle of a character", [](Project& p) { p.cabinets[0].name = "Bas \xc3"; },
         "cabinets[0].name"},
    };
    for (const Case& c : cases) {
        // The project is built anew at each turn, so one bad value does not carry over to the next
        // case, and it has the one cabinet and the one panel that the paths above refer to.
        Project project;
        project.cabinets.emplace_back();
        PanelMaterial panel;
        panel.name = "Blanc";
        project.library.panels = {panel};
        c.spoil(project);
        const fs::path target = write_file("Cuisine.quorde", "ancien contenu");
        const auto written = write_project(project, target);
        ASSERT_FALSE(written) << c.what;
        // The kind is Invalid and not Io: the refusal comes from examining the project, before any
        // file is created, which is also why no temporary file is found.
        EXPECT_EQ(written.error().kind, CoreError::Kind::Invalid);
        EXPECT_NE(written.error().text.find(c.named), std::string::npos) << written.error().text;
        EXPECT_EQ(test::read_file(target), "ancien contenu");
        EXPECT_FALSE(fs::exists(folder_ / "Cuisine.quorde.tmp"));
    }
}

// A text longer than the opening accepts would replace a file that opens by
// one that does not: it is refused before the disk is touched.
TEST_F(RefusedSave, AProjectTooLargeToOpenAgainIsRefusedAndTheFileKept) {
    // The message is compared word for word further down, so the language is fixed instead of left
    // to the surroundings.
    LanguageOverride french(Language::French);
    const fs::path target = folder_ / "Cuisine.quorde";
    Project project;
    ASSERT_TRUE(write_project(project, target));
    // This text serves twice. Its length, with an empty name, tells how many letters are missing:
    // for a text of 5000 bytes the name gets the limit less 4999, which makes the limit plus one.
    // Its content then shows that the refused save left the file alone.
    const std::string saved = test::read_file(target);

    // A name that makes the text one byte longer than the limit.
    project.name.assign(project_size_limit + 1 - saved.size(), 'a');
    const auto written = write_project(project, target);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().kind, CoreError::Kind::Invalid);
    EXPECT_EQ(written.error().text,
              "Enregistrement refusé : le projet ferait 200 Mo, plus que les 200 Mo qu'un fichier de projet peut "
              "contenir ; rien n'a été écrit.");
    EXPECT_EQ(test::read_file(target), saved);
    EXPECT_FALSE(fs::exists(folder_ / "Cuisine.quorde.tmp"));
    EXPECT_TRUE(parse_project_file(target));
}

// A chain of `depth` splits ending in the most deeply written compartment:
// drawers whose system carries named fields.
Project project_with_splits(std::size_t depth) {
    Leaf drawers;
    Drawer drawer;
    drawer.system.value = DrawerSystem::Built{15, 8, 120, 10};
    drawers.front.value = std::vector<Drawer>{drawer};
    Zone zone{1, "", drawers};
    // Each turn wraps the zone made so far as the single part of a new split, so the tree grows
    // from the leaf outwards. With a depth of 2 the leaf has identifier 1, the split around it 2
    // and the root 3.
    for (std::size_t level = 0; level < depth; ++level) {
        Split split;
        // The zone is moved into the split before the variable receives the new one. Copying it
        // would duplicate the whole chain at every level.
        split.parts.push_back(Part{PartSize{PartSize::Weight{1}}, std::move(zone)});
        zone = Zone{static_cast<std::uint32_t>(level + 2), "", std::move(split)};
    }
    Project project;
    project.library.panels = {white_melamine()};
    project.cabinets.emplace_back();
    project.cabinets[0].root = std::move(zone);
    // The depth is measured by the program's own function, so the tests at the limit rest on the
    // count that the limit is compared with and not on this loop's idea of it.
    EXPECT_EQ(zone_split_depth(project.cabinets[0].root), depth);
    return project;
}

TEST_F(RefusedSave, ZoneTreesReadBackUpToTheirDepthLimitAndDeeperOnesAreRefused) {
    // The limit itself is allowed: a tree of exactly that depth is written and read back equal,
    // and one level more is refused.
    const Project deepest = project_with_splits(max_zone_split_depth);
    ASSERT_TRUE(write_project(deepest, folder_ / "Profond.quorde"));
    const auto reopened = parse_project_file(folder_ / "Profond.quorde");
    ASSERT_TRUE(reopened) << open_error_message(reopened.error());
    EXPECT_TRUE(reopened->cabinets[0].root == deepest.cabinets[0].root);

    const auto written = write_project(project_with_splits(max_zone_split_depth + 1), folder_ / "Trop.quorde");
    ASSERT_FALSE(written);
    // The message follows the chain from the root, so its path begins with the first part of the
    // first split and goes on from there.
    EXPECT_NE(written.error().text.find("cabinets[0].root.content.Split.parts[0].zone"), std::string::npos)
        << written.error().text;
    EXPECT_FALSE(fs::exists(folder_ / "Trop.quorde"));
}

// ---- A save that fails at any step leaves a readable file in place.

enum class Step : std::uint8_t { None, Create, Write, Flush, Close, Rename, OpenFolder, FlushFolder };

// What the injected calls do: the step that fails, and whether writes fall
// short and are interrupted on the way.
struct Script {
    Step failing = Step::None;
    // When set, writes are cut short and some are interrupted. Neither is a failure: the code
    // under test has to carry on until the text is complete.
    bool stingy = false;
    // The counters tell calls of the same kind apart. In a full save the first open is for the
    // temporary file and the second for the folder, and flushes come in the same order.
    int opens = 0;
    int syncs = 0;
    int writes = 0;
    off_t sent_on = 0;  // bytes handed to the device without waiting
};
// The injected calls capture nothing and share this one object. A test assigns a new Script before
// each operation it watches, which sets the counters back to zero; without that, the "first" call
// of a second save would go unrecognised.
Script script;

// Fails the way a system call does, with the code in errno and -1 returned, so the save goes
// through its ordinary error handling.
int fail_with(int code) {
    errno = code;
    return -1;
}

// The functions are matched to the members of FileCalls by position: open, write, flush, close,
// rename, and handing bytes to the device. Apart from that last one, which just counts, a call
// that is not told to fail goes on to the real system, so the files in the tests are real.
const FileCalls injected{
    [](const char* path, int flags, mode_t mode) {
        ++script.opens;
        if ((script.failing == Step::Create && script.opens == 1) ||
            (script.failing == Step::OpenFolder && script.opens == 2)) {
            return fail_with(EACCES);
        }
        return ::open(path, flags, mode);
    },
    [](int file, const void* bytes, std::size_t count) -> ssize_t {
        // The failure comes before any byte is written, as on a full disk. The save must still
        // remove the temporary file it has created.
        if (script.failing == Step::Write) return fail_with(ENOSPC);
        if (script.stingy) {
            // Every third call is interrupted; the others take at most 7 bytes.
            if (++script.writes % 3 == 0) return fail_with(EINTR);
            // A short write is legal: the caller is told how many bytes were taken and has to go
            // on from there. Starting over or stopping would spoil the text.
            count = std::min<std::size_t>(count, 7);
        }
        return ::write(file, bytes, count);
    },
    [](int file) {
        ++script.syncs;
        // The first flush of a save is for the temporary file, before the rename, and the second
        // for the folder, after it. The same error code is a failure in the first place and a
        // warning in the second.
        if ((script.failing == Step::Flush && script.syncs == 1) ||
            (script.failing == Step::FlushFolder && script.syncs == 2)) {
            return fail_with(EIO);
        }
        return ::fsync(file);
    },
    [](int file) {
        ::close(file);
        // The real close has already been made, so the reported failure does not leave a
        // descriptor open in the test program.
        return script.failing == Step::Close ? fail_with(EIO) : 0;
    },
    [](const char* from, const char* to) {
        // The real rename is not called, so the old file keeps its place and the temporary file is
        // still there for the save to clean up.
        if (script.failing == Step::Rename) return fail_with(EXDEV);
        return ::rename(from, to);
    },
    [](int, off_t, off_t length) { script.sent_on += length; },
};

class InterruptedSave : public test::TempFolderTest {};

TEST_F(InterruptedSave, EveryStepThatFailsIsNamedAndTheFileStaysReadable) {
    // The steps listed are those up to and including the rename, where the old file is still in
    // place. The two steps on the folder come later and have a test of their own.
    struct Case {
        Step step;
        const char* named;  // in the error's display text
    } const cases[] = {
        {Step::Create, "création du fichier temporaire"},
        {Step::Write, "écriture du fichier temporaire"},
        {Step::Flush, "écriture sur le disque du fichier temporaire"},
        {Step::Close, "fermeture du fichier temporaire"},
        {Step::Rename, "remplacement du fichier par le fichier temporaire"},
    };
    Project old_project;
    old_project.name = "Ancien";
    Project new_project;
    new_project.name = "Nouveau";
    const std::string new_text = project_to_text(new_project);
    const fs::path target = folder_ / "Cuisine.quorde";
    for (const Case& c : cases) {
        // The old file is written afresh with the system's own calls, so each step starts from a
        // good file whatever happened in the turn before.
        ASSERT_TRUE(write_project(old_project, target));
        // Naming the step also clears the counters, so the first open and the first flush of this
        // save are recognised as such.
        script = Script{c.step};
        const auto saved = replace_file(new_text, target, injected);
        ASSERT_FALSE(saved) << c.named;
        EXPECT_EQ(saved.error().kind, CoreError::Kind::Io);
        EXPECT_NE(open_error_message(saved.error()).find(c.named), std::string::npos)
            << open_error_message(saved.error());

        // The target is opened as a project and not merely compared as text: what matters is that
        // the old project can still be used.
        const auto reopened = parse_project_file(target);
        ASSERT_TRUE(reopened) << c.named;
        EXPECT_EQ(reopened->name, "Ancien") << c.named;
        // Nothing half-written stays behind to fill the disk.
        EXPECT_FALSE(fs::exists(folder_ / "Cuisine.quorde.tmp")) << c.named;
    }
}

// Once the new file has replaced the old one, a folder that cannot be flushed
// does not make the save a failure: the file is saved, with a warning.
TEST_F(InterruptedSave, AFolderThatCannotBeFlushedIsAWarningOfASavedFile) {
    Project new_project;
    new_project.name = "Nouveau";
    const std::string new_text = project_to_text(new_project);
    const fs::path target = folder_ / "Cuisine.quorde";
    for (const Step step : {Step::OpenFolder, Step::FlushFolder}) {
        script = Script{step};
        const auto saved = replace_file(new_text, target, injected);
        // The result is a success carrying a warning. By then the rename has been made, and
        // reporting a failure would suggest that the old text is still in the file.
        ASSERT_TRUE(saved) << open_error_message(saved.error());
        ASSERT_TRUE(saved->warning);
        EXPECT_EQ(saved->warning->kind, CoreError::Kind::Io);
        EXPECT_NE(open_error_message(*saved->warning).find("écriture sur le disque du dossier"), std::string::npos);
        EXPECT_EQ(test::read_file(target), new_text);
        EXPECT_FALSE(fs::exists(folder_ / "Cuisine.quorde.tmp"));
    }
    // Without a failing step the same save has no warning, so the warnings above come from the
    // folder and are not attached to each save.
    script = Script{};
    const auto clean = replace_file(new_text, target, injected);
    ASSERT_TRUE(clean);
    EXPECT_FALSE(clean->warning);
}

TEST_F(InterruptedSave, ShortAndInterruptedWritesStillWriteEverything) {
    Project project;
    project.name = "Écrit par petits morceaux";
    const std::string text = project_to_text(project);
    script = Script{Step::None, true};
    const fs::path target = folder_ / "Cuisine.quorde";
    ASSERT_TRUE(replace_file(text, target, injected));
    EXPECT_EQ(test::read_file(target), text);
    // Of 100 calls, 33 are interrupted and the other 67 carry at most 7 bytes each, 469 in all.
    // More calls than that show that the text really went out in small pieces.
    EXPECT_GT(script.writes, 100);
    EXPECT_EQ(script.syncs, 2);  // the file, then its folder
}

// Many files in a row wait for the device once, together.
TEST_F(InterruptedSave, UnflushedFilesReachTheDiskTogether) {
    script = Script{};
    const fs::path target = folder_ / "1_Joue_f1.dxf";
    ASSERT_TRUE(replace_file_unflushed("texte", target, injected));
    // The file is complete and under its final name, but nothing has waited for the device. Until
    // one of the flushing functions is called, a power cut could still lose it.
    EXPECT_EQ(script.syncs, 0);
    // Sent on as written, so that the flush for the set has less to wait for.
    EXPECT_EQ(script.sent_on, 5);
    EXPECT_EQ(test::read_file(target), "texte");
    EXPECT_FALSE(fs::exists(folder_ / "1_Joue_f1.dxf.tmp"));
    // Leaving out the flush does not change the replacement: when the rename fails, the earlier
    // text stays in place.
    script = Script{Step::Rename};
    EXPECT_FALSE(replace_file_unflushed("autre", target, injected));
    EXPECT_EQ(test::read_file(target), "texte");
    script = Script{};
    ASSERT_TRUE(write_new_file_unflushed("nouveau", folder_ / "Rapport.txt", injected));
    EXPECT_EQ(script.syncs, 0);
    // A set's small files are left to the one flush for the set.
    EXPECT_EQ(script.sent_on, 0);
    EXPECT_EQ(test::read_file(folder_ / "Rapport.txt"), "nouveau");
    script = Script{};
    EXPECT_TRUE(flush_file_system(folder_, injected));
    // The real open is called for the absent folder, so the system's own error comes through
    // unchanged.
    const auto missing = flush_file_system(folder_ / "absent", injected);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().io, std::error_code(ENOENT, std::system_category()));
}

// Files flushed each alone, side by side: every file and every folder waits
// for the device once, and a file that cannot be flushed names its step.
TEST_F(InterruptedSave, FilesFlushedEachAloneWaitOnceEachThenTheirFolder) {
    std::vector<fs::path> files;
    script = Script{};
    for (const char* name : {"1_Joue_f1.dxf", "2_Fond_f1.dxf", "Rapport.txt"}) {
        files.push_back(folder_ / name);
        // Each file gets its own name as its text, so that the three are not empty.
        ASSERT_TRUE(replace_file_unflushed(name, files.back(), injected));
    }
    const fs::path folders[] = {folder_};
    // The counters are cleared once the files are written, so that the count below covers the
    // flushing alone.
    script = Script{};
    ASSERT_TRUE(flush_each_file(files, folders, injected));
    // Three files and one folder make four flushes. The folder is flushed once, however many of
    // the files are in it.
    EXPECT_EQ(script.syncs, 4);

    // The first flush asked for fails, and that single failure is enough to make the whole call
    // fail.
    script = Script{Step::Flush};
    const auto failed = flush_each_file(files, folders, injected);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().io, std::error_code(EIO, std::system_category()));
    EXPECT_NE(open_error_message(failed.error()).find("écriture sur le disque du fichier"), std::string::npos);

    script = Script{};
    const fs::path absent[] = {folder_ / "absent.dxf"};
    const auto missing = flush_each_file(absent, folders, injected);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().io, std::error_code(ENOENT, std::system_category()));
    EXPECT_TRUE(flush_written_files(files, folders, 40));
}

// One wait for the whole file system only while the system has little else
// to write than the caller's own files.
TEST(LittleElseToWrite, CountsTheDataNotYetOnTheDevice) {
    // A report in the form of /proc/meminfo, the size of the caller's own files, and the answer
    // expected. The same 9000 kB is too much when the caller wrote nothing and little when it
    // wrote 2 MiB, so the allowance grows with the caller's share. Splitting the 9000 kB between
    // Dirty and Writeback changes nothing, "NotDirty" is not taken for "Dirty", and a report
    // without a Dirty figure counts as too much.
    struct Case {
        const char* report;
        std::size_t bytes;
        bool little;
    } const cases[] = {
        {"MemTotal:        100 kB\nDirty:             120 kB\nWriteback:           0 kB\n", 0, true},
        {"Dirty:            9000 kB\nWriteback:           0 kB\n", 0, false},
        {"Dirty:            9000 kB\nWriteback:           0 kB\n", std::size_t{2} << 20, true},
        {"Dirty:            4000 kB\nWriteback:        5000 kB\n", 0, false},
        {"NotDirty:        99999 kB\nDirty:               4 kB\n", 0, true},
        {"MemTotal:        100 kB\n", 0, false},
        {"", 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(little_else_to_write(c.report, c.bytes), c.little) << c.report;
    // The system's own report has both figures: with room for all of them,
    // it is little.
    const std::string report = test::read_file("/proc/meminfo");
    // Searching with the line break before it finds the figure at the start of a line. If the
    // system did not give it, the check below would fail for a reason unrelated to the counting.
    ASSERT_NE(report.find("\nDirty:"), std::string::npos);
    // Half of the largest size is more than a machine can have waiting, and leaves room to add to
    // it without wrapping round.
    EXPECT_TRUE(little_else_to_write(report, std::numeric_limits<std::size_t>::max() / 2));
}

}  // namespace project_writer_test
}  // namespace vq
