// The CNC files and 3-D models of a whole example kitchen, read back by the
// programs that receive them: ezdxf for the DXF files, assimp for the 3DS.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <regex>
#include <sstream>

#include "core/project/temp_folder.h"
#include "examples/builtin_examples.h"
#include "export/dxf/dxf_check.h"
#include "export/dxf/dxf_readers.h"
#include "export/dxf/dxf_text.h"
#include "export/dxf/model3d.h"
#include "export/dxf/model_3ds.h"
#include "export/dxf/part_dxf.h"
#include "export/dxf/part_dxf_export.h"
#include "export/machining/part_machining.h"
#include "format/display_steps.h"
#include "format/language.h"
#include "format/windows_1252.h"
#include "geom/poly.h"
#include "nesting/cut_list.h"
#include "room/project_build.h"
#include "../../core/bytes_digest.h"

namespace vq {
namespace example_kitchen_dxf_test {

namespace fs = std::filesystem;
using nlohmann::json;

// An example project with what is derived from it, each field from those before: the built items,
// the cut list rows of their parts, then the machining records made from both.
struct Kitchen {
    Project project;
    std::vector<CabinetBuild> items;
    std::vector<CutListRow> rows;
    std::vector<PartMachining> records;
};

Kitchen example(ExampleProject which) {
    // Names and labels of the build depend on the language, so it is fixed here; the layer names
    // and digests checked below would otherwise follow the setting of the machine.
    const LanguageOverride french(Language::French);
    Kitchen k;
    k.project = build_example_project(which);
    k.items = build_item_parts(k.project);
    std::vector<CutListItem> cut_items;
    // The cut list takes items as a name with its parts, so the builds are reduced to that form,
    // in the same order.
    for (const CabinetBuild& item : k.items) cut_items.push_back({item.name, item.parts});
    k.rows = build_cut_list(cut_items);
    k.records = part_machining_list(k.project.name, k.items, k.rows);
    return k;
}

std::vector<std::string> lines_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // Binary mode leaves the CR of each CR LF at the end of the line, and it would otherwise
        // become part of the last field.
        if (line.ends_with('\r')) line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

json probe(std::string_view mode, const fs::path& target) {
    const dxf_readers::ToolRun run = dxf_readers::ezdxf_probe(mode, target);
    EXPECT_EQ(run.status, 0) << run.output;
    // With exceptions turned off, unreadable output gives a discarded value instead of a throw. A
    // caller has to check the result, for instance with is_object, before looking into it.
    return json::parse(run.output, nullptr, false);
}

// Coordinates are rounded to the 0.1 mm step (halves away from zero).
constexpr double half_step = 0.05 + 1e-6;

// The layer names the CAM programs rely on.
bool layer_follows_the_convention(const std::string& layer) {
    // Layer numbers have one or two decimals: "8.0" and "3.25" fit, "8" and "3.125" do not.
    static const std::string n = R"(\d+\.\d\d?)";
    static const std::regex pattern("0|ONGLET|PANNEAU_.+|CONTOUR_E" + n + "_F1|DECOUPE_E" + n + "_F1|POCHE_P" + n +
                                    "_F1|RAINURE_L" + n + "_P" + n + "_F1|PERCAGE\\.V_D" + n + "_P" + n +
                                    "_F1|PERCAGE\\.H_D" + n + "_P" + n + "_Z-?" + n + "_F1");
    // The whole name must match, so extra text after the final F1, or anything added to "0", is
    // refused.
    return std::regex_match(layer, pattern);
}

class ExampleKitchenDxf : public test::TempFolderTest {};

TEST_F(ExampleKitchenDxf, EveryPartFileOpensInEzdxfAndMatchesItsPart) {
    if (const std::string missing = dxf_readers::ezdxf_missing(); !missing.empty()) FAIL() << missing;
    const Kitchen k = example(ExampleProject::LShapedKitchen);
    // Guards against a test that passes because there is nothing to check: too few parts here, or
    // no drilling at all below, stops it.
    ASSERT_GT(k.records.size(), 40u);
    std::size_t face_holes = 0;
    for (const PartMachining& r : k.records) {
        // The text of each record is checked in memory first, so a fault of the writer shows with
        // the part's name before any file or outside reader comes into play.
        EXPECT_EQ(check_dxf(part_dxf_text(r)), std::vector<std::string>{}) << r.name;
        for (const MachiningOp& op : r.operations) face_holes += std::holds_alternative<MachiningOp::Hole>(op.value);
    }
    ASSERT_GT(face_holes, 0u);

    const std::filesystem::path& out = folder_;
    const auto written = export_part_dxfs(out, k.project.name, k.records);
    ASSERT_TRUE(written) << error_message_text(written.error());
    ASSERT_EQ(*written, k.records.size());
    const fs::path folder = part_dxf_folder(out, k.project.name);
    const std::vector<std::string> report = lines_of(folder / "Rapport.txt");
    // The report has one line per record in the order of the records. The loop below relies on
    // this to find the file that belongs to record i.
    ASSERT_EQ(report.size(), k.records.size());

    const json files = probe("parts", folder);
    ASSERT_TRUE(files.is_object());
    // Together with the lookup by name below, equal counts mean that the folder holds no file
    // beside those of the report.
    ASSERT_EQ(files.size(), k.records.size());
    for (std::size_t i = 0; i < k.records.size(); ++i) {
        const PartMachining& r = k.records[i];
        // The report writes "folder\\file"; the reader names it "folder/file".
        std::string file = report[i].substr(0, report[i].find(" : "));
        std::ranges::replace(file, '\\', '/');
        ASSERT_TRUE(files.contains(file)) << file;
        const json& found = files[file];
        EXPECT_EQ(found["errors"], json::array()) << file << found["errors"];
        // The reader gives the drawing's unit code, where 4 stands for millimetres.
        EXPECT_EQ(found["units"], 4) << file;
        for (const json& e : found["entities"])
            EXPECT_TRUE(layer_follows_the_convention(e["layer"])) << file << ": " << e["layer"];
        // The contour spans the part's width across and its length up the drawing.
        bool contour = false;
        std::vector<std::array<double, 3>> circles;  // centre and radius as read back
        for (const json& e : found["entities"]) {
            const std::string layer = e["layer"];
            if (layer.starts_with("CONTOUR_")) {
                contour = true;
                // The part is drawn standing up: its width runs along X and its length along Y. A
                // part 600 long and 400 wide must measure 400 by 600 in the file.
                EXPECT_NEAR(e["size"][0].get<double>(), r.width, half_step) << file;
                EXPECT_NEAR(e["size"][1].get<double>(), r.length, half_step) << file;
            }
            // Only circles on the vertical drilling layers are gathered; circles on other layers,
            // such as a round contour, are no drillings.
            if (layer.starts_with("PERCAGE.V_") && e["type"] == "CIRCLE")
                circles.push_back({e["center"][0].get<double>(), e["center"][1].get<double>(), e["radius"].get<double>()});
        }
        EXPECT_TRUE(contour) << file;
        // Each face drilling of the record is one circle, drawn at (y, length − x).
        std::size_t drillings = 0;
        for (const MachiningOp& op : r.operations) {
            const auto* h = std::get_if<MachiningOp::Hole>(&op.value);
            // Holes above this diameter are passed over and no drilling circle is expected for
            // them. If one were drawn as a circle on a PERCAGE.V_ layer, it would be left over and
            // fail the last check of the loop.
            if (!h || h->diameter > 35.01) continue;
            ++drillings;
            // On a part 600 long, a hole at x = 100, y = 37 is looked for at (37, 500). Position
            // and radius may each differ by half a step, since the file holds rounded values.
            const auto match = std::find_if(circles.begin(), circles.end(), [&](const std::array<double, 3>& c) {
                return std::fabs(c[0] - h->y) <= half_step && std::fabs(c[1] - (r.length - h->x)) <= half_step &&
                       std::fabs(c[2] - h->diameter / 2) <= half_step;
            });
            if (match == circles.end()) {
                ADD_FAILURE() << file << ": no circle for the hole at " << h->x << ", " << h->y;
                // Going on is needed, as erasing the end iterator is undefined. The failure is
                // recorded and the other holes are still compared.
                continue;
            }
            // A matched circle is used up, so two holes at the same place need two circles, and
            // whatever remains at the end is a circle without a drilling.
            circles.erase(match);
        }
        EXPECT_TRUE(circles.empty()) << file << ": " << circles.size() << " circles beside the " << drillings
                                     << " drillings";
    }
}

// Every file of every example, per part and 3-D, passes the read-back check.
TEST(ExampleProjectsDxf, EveryGeneratedFilePassesTheReadBackCheck) {
    for (int e = 0; e < example_project_count; ++e) {
        // The examples are reached by number, which relies on the enumeration running from 0
        // without gaps.
        const Kitchen k = example(static_cast<ExampleProject>(e));
        EXPECT_FALSE(k.records.empty());
        EXPECT_EQ(part_dxf_problems(k.records), std::vector<std::string>{}) << k.project.name;
        EXPECT_EQ(check_dxf(export_model3d(k.project.name, k.items)), std::vector<std::string>{}) << k.project.name;
    }
}

using vq::test::fnv1a;

// The files of every example's export (names, folders and bytes), and the
// texts at the hundredth step, are the ones the program has always written:
// a change of them is a change of what the workshop's machines receive, and
// must be deliberate.
TEST_F(ExampleKitchenDxf, EveryExampleWritesTheSameFilesAsBefore) {
    // The build sets the language for itself, but the export below runs after it has returned, so
    // the language is held here for the whole test.
    const LanguageOverride french(Language::French);
    // One digest runs through all examples: each call takes the previous result as its starting
    // value, so the order of the pieces counts as much as their bytes.
    std::uint64_t hash = fnv1a("");
    std::size_t files = 0;
    for (int e = 0; e < example_project_count; ++e) {
        const Kitchen k = example(static_cast<ExampleProject>(e));
        // Each example gets a folder of its own, so files of the same name from two examples
        // cannot overwrite each other.
        const fs::path out = folder_ / std::to_string(e);
        ASSERT_TRUE(export_part_dxfs(out, k.project.name, k.records));
        std::vector<fs::path> written;
        for (const auto& entry : fs::recursive_directory_iterator(out))
            if (entry.is_regular_file()) written.push_back(entry.path());
        // A directory is walked in no fixed order. Without sorting, the digest could change from
        // one machine to the next with the same files.
        std::sort(written.begin(), written.end());
        for (const fs::path& file : written) {
            // The path is taken relative to the export folder because the scratch folder's own
            // place must not enter the digest. Forward slashes give the same text on each
            // platform, and the line feed parts the name from the bytes.
            hash = fnv1a(fs::relative(file, out).generic_string() + '\n', hash);
            hash = fnv1a(test::read_file(file), hash);
            ++files;
        }
        // The step is a global setting, so it is put back before the next example is exported,
        // whose files are hashed at the tenth. No ASSERT may stand between the two calls: its
        // early return would leave the hundredth for the tests that follow.
        set_cnc_step(CncStep::HundredthMm);
        for (const PartMachining& record : k.records) hash = fnv1a(part_dxf_text(record), hash);
        set_cnc_step(CncStep::TenthMm);
    }
    EXPECT_GT(files, 1000u);
    // The number of files is printed on failure, which helps to tell a file added or lost from
    // changed contents.
    EXPECT_EQ(hash, 8034875744261627908u) << files;
}

// The 3-D model of every example, as its file holds it, is the one the
// program has always written.
TEST(ExampleProjectsDxf, EveryExampleModelIsTheSameAsBefore) {
    const LanguageOverride french(Language::French);
    std::uint64_t hash = fnv1a("");
    for (int e = 0; e < example_project_count; ++e) {
        const Kitchen k = example(static_cast<ExampleProject>(e));
        // The result holds either the bytes or an error, so it has to be asserted before it is
        // dereferenced for the digest.
        const CoreResult<std::string> bytes = checked_model3d_dxf(k.project.name, k.items);
        ASSERT_TRUE(bytes) << error_message_text(bytes.error());
        hash = fnv1a(*bytes, hash);
    }
    EXPECT_EQ(hash, 12967114678985139186u);
}

// A part with rounded corners and a round part, through the whole chain.
TEST_F(ExampleKitchenDxf, ArcsReadBackAsBulgesAndCircles) {
    if (const std::string missing = dxf_readers::ezdxf_missing(); !missing.empty()) FAIL() << missing;
    CabinetBuild item;
    item.name = "Formes";
    BuiltPart rounded;
    rounded.id = "1/arrondi";
    rounded.label = "Arrondi";
    rounded.material = "MDF";
    rounded.length = 600;
    rounded.width = 400;
    rounded.thickness = 19;
    std::vector<std::pair<double, double>> outline;
    const double pi = std::numbers::pi;
    const std::pair<double, double> centres[] = {{20, 20}, {580, 20}, {580, 380}, {20, 380}};
    // Each corner of the 600 by 400 panel is a quarter circle of radius 20 given as seven points
    // 15 degrees apart. The first runs from 180 to 270 degrees round (20, 20), from (0, 20) to
    // (20, 0), and the next starts at (580, 0). The 28 points run counter-clockwise, and the
    // straight sides are the gaps between corners.
    for (int corner = 0; corner < 4; ++corner)
        for (int k = 0; k <= 6; ++k) {
            const double a = (180 + 90 * corner + 15 * k) * pi / 180;
            outline.emplace_back(centres[corner].first + 20 * std::cos(a), centres[corner].second + 20 * std::sin(a));
        }
    rounded.outline = outline;
    // The copy keeps the material, the thickness and the 600 by 400 size; only the identity, the
    // label and the outline are changed.
    BuiltPart round = rounded;
    round.id = "1/rond";
    round.label = "Rond";
    outline.clear();
    // A full turn in 72 points 5 degrees apart, with radius 150 round the middle of the panel. The
    // first point is not repeated at the end.
    for (int k = 0; k < 72; ++k) outline.emplace_back(300 + 150 * std::cos(k * pi / 36), 200 + 150 * std::sin(k * pi / 36));
    round.outline = outline;
    item.parts = {rounded, round};
    const std::vector<CutListItem> cut_items = {{item.name, item.parts}};
    const std::vector<CutListRow> rows = build_cut_list(cut_items);
    const std::vector<PartMachining> records = part_machining_list("Formes", std::span(&item, 1), rows);
    ASSERT_EQ(records.size(), 2u);
    for (const PartMachining& r : records) EXPECT_EQ(check_dxf(part_dxf_text(r)), std::vector<std::string>{});

    const std::filesystem::path& out = folder_;
    ASSERT_TRUE(export_part_dxfs(out, "Formes", records));
    const json files = probe("parts", part_dxf_folder(out, "Formes"));
    std::map<std::string, json> contours;
    // Contours are kept under the bare file name, as the folder in front of it plays no part in
    // telling the two apart.
    for (const auto& [file, found] : files.items()) {
        EXPECT_EQ(found["errors"], json::array());
        for (const json& e : found["entities"])
            if (e["layer"].get<std::string>().starts_with("CONTOUR_")) contours[file.substr(file.rfind('/') + 1)] = e;
    }
    ASSERT_EQ(contours.size(), 2u);
    // Which of the two names sorts first is not assumed: the label in the name decides, and with
    // two entries the other one is the only alternative.
    const json& lw = contours.begin()->first.find("Arrondi") != std::string::npos ? contours.begin()->second
                                                                                     : std::next(contours.begin())->second;
    const json& circle = contours.begin()->first.find("Rond") != std::string::npos ? contours.begin()->second
                                                                                     : std::next(contours.begin())->second;
    ASSERT_EQ(lw["type"], "LWPOLYLINE");
    int arcs = 0;
    for (const json& b : lw["bulges"]) {
        if (b.get<double>() == 0) continue;
        ++arcs;
        // A bulge is the tangent of a quarter of the arc's angle: 90 / 4 = 22.5 degrees, about
        // 0.4142. The positive sign means that the arc still runs counter-clockwise in the
        // drawing.
        EXPECT_NEAR(b.get<double>(), std::tan(22.5 * pi / 180), 1e-7);
    }
    EXPECT_EQ(arcs, 4);
    // Four arcs and four straight sides need eight vertices, so the 28 points must have been
    // joined back into arcs and not written as short segments.
    EXPECT_EQ(lw["bulges"].size(), 8u);
    EXPECT_NEAR(lw["size"][0].get<double>(), 400, 0.05);
    EXPECT_NEAR(lw["size"][1].get<double>(), 600, 0.05);
    ASSERT_EQ(circle["type"], "CIRCLE");
    EXPECT_NEAR(circle["radius"].get<double>(), 150, 0.05);
}

// The kitchen's extents in the Z-up drawing, from every part's corners.
struct Extents {
    // The limits start the wrong way round, so the first point replaces both. Without any part
    // they stay that way.
    std::array<double, 3> min{1e300, 1e300, 1e300};
    std::array<double, 3> max{-1e300, -1e300, -1e300};
};

// Places the corners by its own arithmetic, without the exported drawing, so that the two can be
// compared. Each corner is turned about the vertical axis by the item's rotation, moved to the
// item's position, and then passed from Y-up to Z-up.
Extents z_up_extents(const std::vector<CabinetBuild>& items) {
    Extents e;
    for (const CabinetBuild& item : items) {
        const double a = item.rotation_y_deg * std::numbers::pi / 180;
        for (const BuiltPart& part : item.parts)
            for (const PartFace& face : part_faces(part))
                for (int k = 0; k < face.count; ++k) {
                    const auto [x, y, z] = face.points[k];
                    const std::array<double, 3> room = {x * std::cos(a) + z * std::sin(a) + item.position[0],
                                                        y + item.position[1],
                                                        z * std::cos(a) - x * std::sin(a) + item.position[2]};
                    // Height becomes Z and depth becomes negative Y, which keeps the model from
                    // being mirrored. With a rotation of 90 degrees and no offset, the corner
                    // (100, 0, 0) goes to (0, 0, -100) in the room and is drawn at (0, 100, 0).
                    const std::array<double, 3> drawn = {room[0], -room[2], room[1]};
                    for (int c = 0; c < 3; ++c) {
                        e.min[c] = std::min(e.min[c], drawn[c]);
                        e.max[c] = std::max(e.max[c], drawn[c]);
                    }
                }
    }
    return e;
}

class ExampleKitchenModel3d : public test::TempFolderTest {};

TEST_F(ExampleKitchenModel3d, ExplodedInEzdxfItFillsTheKitchensExtents) {
    if (const std::string missing = dxf_readers::ezdxf_missing(); !missing.empty()) FAIL() << missing;
    const Kitchen k = example(ExampleProject::LShapedKitchen);
    const std::string text = export_model3d(k.project.name, k.items);
    EXPECT_EQ(check_dxf(text), std::vector<std::string>{});
    std::size_t faces = 0;
    bool shaped = false;
    for (const CabinetBuild& item : k.items)
        for (const BuiltPart& part : item.parts) {
            // A plain box has six faces. A shaped part has its outline cut into triangles on both
            // sides, plus one face along each edge: six corners cut into four triangles give 2 × 4
            // + 6 = 14.
            std::size_t expected = 6;
            if (part.outline) {
                std::vector<Point2> points;
                for (const auto& [x, y] : *part.outline) points.push_back({x, y});
                expected = 2 * triangulate_polygon(points).size() + points.size();
                shaped = true;
            }
            faces += expected;
        }
    // If the example lost its last shaped part, the count for outlines would go untested without
    // notice.
    EXPECT_TRUE(shaped) << "the kitchen has no shaped part to count";
    const std::filesystem::path& out = folder_;
    const fs::path file = out / "Modele 3D.dxf";
    const CoreResult<void> written = write_model3d_dxf(file, k.project.name, k.items);
    ASSERT_TRUE(written) << error_message_text(written.error());
    std::ifstream in(file, std::ios::binary);
    // The file must hold the same text in Windows-1252, where an accented letter takes one byte,
    // and not the UTF-8 of the string in memory.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), windows_1252_bytes(text));
    const json found = probe("model", file);
    EXPECT_EQ(found["errors"], json::array()) << found["errors"];
    // Each item is one insert, and the faces below are counted after the blocks have been
    // exploded, so a block inserted twice or not at all changes the totals.
    EXPECT_EQ(found["inserts"], k.items.size());
    EXPECT_EQ(found["faces"], faces);
    const Extents expected = z_up_extents(k.items);
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(found["min"][c].get<double>(), expected.min[c], 0.01) << c;
        EXPECT_NEAR(found["max"][c].get<double>(), expected.max[c], 0.01) << c;
    }
}

class ExampleKitchenModel3ds : public test::TempFolderTest {};

TEST_F(ExampleKitchenModel3ds, AssimpSeesOneMeshPerPartAndOneMaterialPerPanelMaterial) {
    // As with ezdxf, a missing assimp fails the test instead of skipping it.
    if (!fs::exists("/usr/bin/assimp")) FAIL() << "/usr/bin/assimp is missing (install assimp-utils)";
    const Kitchen k = example(ExampleProject::LShapedKitchen);
    std::size_t parts = 0;
    std::set<std::string> materials;
    std::size_t triangles = 0;
    std::size_t rectangular = 0;
    for (const CabinetBuild& item : k.items)
        for (const BuiltPart& part : item.parts) {
            ++parts;
            rectangular += !part.outline;
            // A set, because the file is expected to hold one material for each one used by a
            // part, not for each panel of the library passed to the export.
            materials.insert(part.material);
            // The format stores triangles only, so a face of four corners counts as two.
            for (const PartFace& face : part_faces(part)) triangles += face.count == 4 ? 2 : 1;
        }
    const std::filesystem::path& out = folder_;
    const fs::path file = out / "cuisine.3ds";
    // The temporary stream closes with this statement, so assimp reads a complete file. Binary
    // mode matters because a 3DS file is not text.
    std::ofstream(file, std::ios::binary) << export_3ds(k.project.library.panels, k.items);
    const dxf_readers::ToolRun run = dxf_readers::run_tool("/usr/bin/assimp info '" + file.string() + "' --raw 2>&1");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto number_after = [&](const std::string& label) -> long {
        const std::regex pattern(label + R"(:\s+(\d+))");
        std::smatch match;
        // A label that is not found gives -1, which no count can equal, so a changed output format
        // fails the comparison instead of passing as zero.
        if (!std::regex_search(run.output, match, pattern)) return -1;
        return std::stol(match[1]);
    };
    EXPECT_EQ(number_after("Meshes"), static_cast<long>(parts)) << run.output;
    EXPECT_EQ(number_after("Materials"), static_cast<long>(materials.size())) << run.output;
    EXPECT_EQ(number_after("Faces"), static_cast<long>(triangles)) << run.output;
    // Each mesh listed as "index (name): [vertices / bones / faces | types]"
    // (a raw import gives every triangle its own three vertices): a
    // rectangular part is 12 triangles.
    const std::regex mesh_line(R"(\n\s+\d+ \([^)]*\): \[(\d+) / \d+ / (\d+) \|)");
    std::size_t boxes = 0;
    std::size_t meshes = 0;
    for (auto m = std::sregex_iterator(run.output.begin(), run.output.end(), mesh_line); m != std::sregex_iterator(); ++m) {
        ++meshes;
        // Six faces of two triangles make 12, and three vertices for each make 36. A shaped part
        // with six corners would have 2 × 4 + 6 × 2 = 20 triangles and is not counted as a box.
        boxes += (*m)[1] == "36" && (*m)[2] == "12";
    }
    // This also shows that the pattern recognised the line of each mesh; otherwise the number of
    // boxes below would mean little.
    EXPECT_EQ(meshes, parts);
    EXPECT_EQ(boxes, rectangular);
}

}  // namespace example_kitchen_dxf_test
}  // namespace vq
