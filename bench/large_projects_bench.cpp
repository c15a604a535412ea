// What a user or an assistant waits for on large projects of other kinds than
// a kitchen, each built through the assistant's tools as an assistant builds
// it: a wardrobe wall of 80 tall cabinets with drawers, shelves, rails and
// doors; a shop fit-out of 600 free panels; a room of 46 walls with doors and
// windows and 30 decor objects, six of them imported meshes of some 200,000
// triangles; a project of some 5,000 cut-list parts in eight materials and
// their edge bands; 200 cabinets with long names and 20 compartments each. For each:
// a frame of the whole window in every tab of the central area, the tools an
// assistant calls (the project, the cut list, the parts, the design check,
// the quote, an edit and its undo, saving and opening, every document), in
// interleaved rounds (minimum, median, load average).
//
//   LOCALAPPDATA=/tmp/x/app QD_DOCUMENTS_DIR=/tmp/x/docs build/release/bench/vq_bench_large_projects [rounds] [project] [side]
//   (default 5 rounds, every project, every side; `side`: the sides whose name holds it)
//
// `project` is one of wardrobe, panels, room, parts, names.

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/session/project_files.h"
#include "app/state/app.h"
#include "app/tools/dispatcher.h"
#include "app/shell/folders.h"
#include "app/ui/interface_frame.h"
#include "headless_frame.h"
#include "platform/folders.h"
#include "side_by_side.h"

namespace {

using namespace vq;
using Json = nlohmann::json;

// Passes one tool call to the dispatcher and prints the failure text when it does not succeed, so
// that a build that stops says which tool stopped it. The arguments come by value and are moved
// on: a caller may keep its own Json and send it again in the next repetition.
bool call(App& app, const char* tool, Json arguments) {
    const mcp::ToolResult result = mcp::dispatch_tool_call(app, tool, std::move(arguments));
    if (!result.ok()) std::printf("%s: %s\n", tool, result.failure.c_str());
    return result.ok();
}

// Names of the library's panels from 8 to 22 mm thick, both bounds included, in library order. The
// builders take an index modulo the size of this list, so the library has to hold at least one
// such panel.
std::vector<std::string> panel_materials(App& app) {
    std::vector<std::string> names;
    for (const auto& material : app.project.library.panels) {
        if (material.thickness >= 8 && material.thickness <= 22) names.push_back(material.name);
    }
    return names;
}

// (a) 80 tall wardrobe cabinets in four rows: hanging rails behind doors,
// drawer stacks, shelved bays.
bool build_wardrobe(App& app) {
    // The cabinets stand 20 to a row, 1000 apart in x, the rows 2000 apart in z. Cabinet i = 45
    // gets width 900 + 0 = 900, x = 5 * 1000 = 5000 and z = 2 * 2000 = 4000.
    for (int i = 0; i < 80; ++i) {
        // Four entries for the two columns by two rows asked for below. The remainder i % 3 varies
        // the work from cabinet to cabinet: a double rail for one in three, and 3, 4 or 5 drawers
        // in the second entry.
        const Json compartments = Json::array({
            {{"front", "door"}, {"rail", i % 3 == 0 ? "double" : "single"}},
            {{"front", "drawers"}, {"drawers", 3 + i % 3}},
            {{"front", "door"}, {"mobile_shelves", 4}},
            {{"front", "drawers"}, {"drawers", 4}},
        });
        if (!call(app, "create_cabinet",
                  {{"name", "Armoire " + std::to_string(i + 1)}, {"template", "empty"}, {"width", 900 + (i % 3) * 100},
                   {"height", 2400}, {"depth", 600}, {"columns", 2}, {"rows", 2}, {"row_heights", {1700}},
                   {"compartments", compartments}, {"x", (i % 20) * 1000.0}, {"z", (i / 20) * 2000.0}}))
            return false;
    }
    // Comes after the loop so that all 80 cabinets exist when the plinths are made.
    return call(app, "generate_plinths", Json::object());
}

// (b) A shop fit-out of 600 free panels in several materials and sizes.
bool build_panels(App& app) {
    const std::vector<std::string> materials = panel_materials(app);
    const char* orientations[] = {"horizontal_x", "horizontal_z", "front_y", "side_y"};
    // Factors 37 and 53 share no divisor with 2200 and 900, so the 600 panels have 600 different
    // lengths (300 to 2499) and widths (150 to 1049), and no two are the same size. The positions
    // fill a grid of 30 by 5 by 4 without repeating. Panel i = 100: length 300 + 3700 % 2200 =
    // 1800, width 150 + 5300 % 900 = 950, x = 7000, y = 0, z = 3 * 900 = 2700.
    for (int i = 0; i < 600; ++i) {
        if (!call(app, "add_simple_panel",
                  {{"name", "Panneau " + std::to_string(i + 1)},
                   {"material", materials[static_cast<std::size_t>(i) % std::min<std::size_t>(materials.size(), 8)]},
                   {"length", 300 + (i * 37) % 2200},
                   {"width", 150 + (i * 53) % 900},
                   {"orientation", orientations[i % 4]},
                   {"x", (i % 30) * 700.0},
                   {"y", (i / 150) * 600.0},
                   {"z", ((i / 30) % 5) * 900.0}}))
            return false;
    }
    return true;
}

// A closed sphere of about `triangles` triangles, as a binary STL file.
void write_sphere_stl(const std::filesystem::path& path, int triangles) {
    // A grid of n rings by n segments has two triangles a cell, hence the root of half the count.
    // For 200,000 this gives 316, and 2 * 315 * 316 = 199,080 triangles once the flat ones at the
    // poles are left out.
    const int rings = static_cast<int>(std::sqrt(triangles / 2.0));
    const int segments = rings;
    std::ofstream out(path, std::ios::binary);
    // Binary STL starts with 80 free bytes, then a 32-bit triangle count, then 50 bytes a
    // triangle. Zeros also keep the header from starting with "solid", the mark of a text STL.
    char header[80] = {};
    out.write(header, 80);
    const auto point = [&](int ring, int segment) {
        // The angle theta runs from one pole (ring 0) to the other (ring `rings`), and phi goes
        // once round the axis. The radius is 100, centred on the origin, with z as the axis.
        const double theta = M_PI * ring / rings;
        const double phi = 2 * M_PI * segment / segments;
        return std::array<float, 3>{static_cast<float>(100 * std::sin(theta) * std::cos(phi)),
                                    static_cast<float>(100 * std::sin(theta) * std::sin(phi)),
                                    static_cast<float>(100 * std::cos(theta))};
    };
    std::vector<std::array<std::array<float, 3>, 3>> faces;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const auto a = point(r, s), b = point(r + 1, s), c = point(r + 1, s + 1), d = point(r, s + 1);
            // In the last ring b and c both lie on the pole, so this triangle would have no area.
            if (r != rings - 1) faces.push_back({a, b, c});
            // In the first ring a and d are the same pole point, so here it is the other triangle
            // that would be flat.
            if (r != 0) faces.push_back({a, c, d});
        }
    }
    // The count precedes the triangles in the file and depends on those skipped at the poles,
    // which is why the faces are gathered before any is written.
    const std::uint32_t count = static_cast<std::uint32_t>(faces.size());
    out.write(reinterpret_cast<const char*>(&count), 4);
    for (const auto& face : faces) {
        // The normal is left at zero. The order of the vertices carries the direction instead:
        // they turn counter-clockwise seen from outside the sphere.
        const float normal[3] = {0, 0, 0};
        out.write(reinterpret_cast<const char*>(normal), 12);
        for (const auto& vertex : face) out.write(reinterpret_cast<const char*>(vertex.data()), 12);
        // Each triangle ends with these two bytes. The fields are written one by one, so no struct
        // padding can stretch the 50-byte record.
        const std::uint16_t attribute = 0;
        out.write(reinterpret_cast<const char*>(&attribute), 2);
    }
}

// (c) A room of 46 walls (a comb of recesses) with 22 doors and windows, and
// 30 decor objects, six of them imported spheres of some 200,000 triangles.
bool build_room(App& app) {
    Json outline = Json::array();
    // Each turn adds four corners, one step of the comb: 500 along z = 0, back to z = -300, 500
    // along it, and the next turn returns to z = 0. With the two far corners that makes 11 * 4 + 2
    // = 46 corners, and as many walls in the closed outline.
    for (int i = 0; i < 11; ++i) {
        outline.push_back({i * 1000, 0});
        outline.push_back({i * 1000 + 500, 0});
        outline.push_back({i * 1000 + 500, -300});
        outline.push_back({i * 1000 + 1000, -300});
    }
    outline.push_back({11000, 6000});
    outline.push_back({0, 6000});
    if (!call(app, "set_room", {{"outline", outline}, {"height", 2600}})) return false;
    // Doors are i = 0, 4, up to 20, so six of them beside sixteen windows. Multiples of four are
    // even, which puts every door on wall 44. Items 2k and 2k + 1 share an offset on different
    // walls: 6 and 7 are both at 200 + 3 * 1000 = 3200.
    for (int i = 0; i < 22; ++i) {
        const bool door = i % 4 == 0;
        if (!call(app, "add_room_item",
                  {{"kind", door ? "door" : "window"}, {"wall", i % 2 == 0 ? 44 : 45}, {"offset", 200 + (i / 2) * 1000},
                   {"width", door ? 830 : 600}, {"height", door ? 2040 : 1000}, {"sill", 900}}))
            return false;
    }
    // The tool below gets only the bare name "sphere.stl", so the file has to be in the decor
    // subfolder of the documents folder before the first import.
    const std::filesystem::path folder = documents_root() / std::string(user_subfolder_name(DialogKind::Decor));
    std::filesystem::create_directories(folder);
    write_sphere_stl(folder / "sphere.stl", 200000);
    const char* models[] = {"vase", "fruit_bowl", "books", "bottles"};
    // A grid of ten by three places. The imports are i = 0, 5, up to 25, all from the one file,
    // and stand in the columns x = 500 and x = 5500; the other 24 objects take the built-in models
    // in turn.
    for (int i = 0; i < 30; ++i) {
        Json arguments = {{"x", 500 + (i % 10) * 1000}, {"y", 0}, {"z", 1000 + (i / 10) * 1500}};
        if (i % 5 == 0) {
            arguments["file"] = "sphere.stl";
            arguments["unit"] = "mm";
            arguments["z_up"] = true;
        } else {
            arguments["model"] = models[i % 4];
        }
        if (!call(app, "add_decor", arguments)) return false;
    }
    // This build adds no free panels, so these cabinets are what the edit side in `main` has to
    // work on.
    for (int i = 0; i < 12; ++i) {
        if (!call(app, "create_cabinet", {{"template", i % 2 ? "base_drawers" : "base_doors"}, {"width", 600}}))
            return false;
    }
    return true;
}

// (d) Some 5,000 cut-list parts: 200 bookcases and base cabinets in eight
// materials with their edge bands.
bool build_parts(App& app) {
    const std::vector<std::string> materials = panel_materials(app);
    for (int i = 0; i < 200; ++i) {
        const bool bookcase = i % 2 == 0;
        // The width takes six values from 500 to 1000: i = 3 gives 21 % 6 = 3, so 800. Bookcases,
        // at even i, get 500, 700 or 900, and the drawer cabinets 600, 800 or 1000.
        Json arguments = {{"name", "Meuble " + std::to_string(i + 1)},
                          {"template", bookcase ? "bookcase" : "base_drawers"},
                          {"width", 500 + (i * 7) % 6 * 100}};
        if (bookcase) {
            arguments["rows"] = 6;
            arguments["columns"] = 2;
            arguments["mobile_shelves"] = 1;
        }
        if (!call(app, "create_cabinet", arguments)) return false;
        // Relies on create_cabinet having appended the new cabinet at the end of the list. The id
        // is what ties the material to this cabinet alone.
        const std::uint32_t id = app.project.cabinets.back().id;
        const std::string& material = materials[static_cast<std::size_t>(i) % std::min<std::size_t>(materials.size(), 8)];
        if (!call(app, "apply_material", {{"material", material}, {"role", "body"}, {"cabinet_id", id}})) return false;
    }
    return true;
}

// (e) 200 cabinets with long names and 20 compartments each (4 columns of 5
// rows), with the project's notes.
bool build_names(App& app) {
    for (int i = 0; i < 200; ++i) {
        Json compartments = Json::array();
        for (int k = 0; k < 20; ++k) {
            // By k % 3, a cabinet has seven drawer compartments of two drawers, seven with a door
            // and a shelf, and six open ones.
            compartments.push_back(k % 3 == 0   ? Json{{"front", "drawers"}, {"drawers", 2}}
                                   : k % 3 == 1 ? Json{{"front", "door"}, {"mobile_shelves", 1}}
                                                : Json{{"front", "open"}});
        }
        // The accented letters take more than one byte each in UTF-8, so these names exercise text
        // measuring and cutting as well as length.
        const std::string name = "Bibliothèque murale du salon, côté fenêtre, travée " + std::to_string(i + 1) +
                                 " avec tiroirs à casiers et portes vitrées (à confirmer avec le client)";
        if (!call(app, "create_cabinet",
                  {{"name", name}, {"template", "empty"}, {"width", 1600}, {"height", 2200}, {"depth", 400},
                   {"columns", 4}, {"rows", 5}, {"compartments", compartments}}))
            return false;
    }
    std::string notes;
    for (int i = 0; i < 200; ++i) notes += "Travée " + std::to_string(i + 1) + " : fixer au mur porteur, prévoir cales.\n";
    // Set directly on the project; everything else the builders put into a project goes through a
    // tool.
    app.project.info.notes = notes;
    return true;
}

// The key is matched against the command line and also names the saved project and the export
// folder. The title names the new document and heads the results. `build` stops at the first
// refused tool call and returns false.
struct LargeProject {
    const char* key;
    const char* title;
    std::function<bool(App&)> build;
};

}  // namespace

int main(int argc, char** argv) {
    // A first argument that is not a number reads as 0 and is raised to one round.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : bench::rounds_asked(5);
    const char* only = argc > 2 ? argv[2] : nullptr;
    const char* only_side = argc > 3 ? argv[3] : nullptr;
    const std::vector<LargeProject> projects = {
        {"wardrobe", "A wardrobe wall of 80 tall cabinets", build_wardrobe},
        {"panels", "A shop fit-out of 600 free panels", build_panels},
        {"room", "A room of 46 walls and 30 decor objects", build_room},
        {"parts", "200 cabinets of some 5,000 parts in eight materials", build_parts},
        {"names", "200 cabinets with long names and 20 compartments", build_names},
    };
    bool fine = true;
    for (const LargeProject& large : projects) {
        // The key has to match in full. An unknown one skips every project, and the program ends
        // with 0 without measuring.
        if (only != nullptr && std::strcmp(only, large.key) != 0) continue;
        App app;
        replace_open_project(app, new_project_document(large.title, MarketRegion::France), std::nullopt, {});
        // The build stands before `&&` so that it runs whatever `fine` already holds.
        const double build_ms = bench::milliseconds_of([&] { fine = large.build(app) && fine; });
        if (!fine) return 1;
        std::size_t parts = 0;
        // A cut-list row can stand for several parts, so the parts are summed over the rows.
        for (const auto& row : app.cut_list_rows) parts += row.part_ids.size();
        std::printf("%s: %zu cabinets, %zu free panels, %zu decor objects, %zu built items, %zu cut-list rows, %zu "
                    "parts; built through the tools in %.0f ms\n",
                    large.title, app.project.cabinets.size(), app.project.panels.size(),
                    app.project.decor.size(), app.builds.size(), app.cut_list_rows.size(), parts, build_ms);
        // Has to exist before the first ImGui call below, and to outlive the frames that the sides
        // draw.
        bench::HeadlessContext ui;
        // Tells Dear ImGui that vertex offsets are supported, so that a draw list can pass 65,535
        // vertices with 16-bit indices, which projects of this size may need.
        ImGui::GetIO().BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
        const auto window_frame = [&] {
            ImGui::NewFrame();
            draw_interface(app, 0);
            ImGui::Render();
        };
        // Shared by the save and open sides. When the side filter keeps only the opening, a
        // project has to be there under this name from an earlier run.
        const std::string saved = std::string("Banc ") + large.key;
        std::vector<bench::Side> sides;
        const auto nothing = [] {};
        const std::pair<const char*, CentralTab> tabs[] = {
            {"frame, 3-D view tab", CentralTab::View3D}, {"frame, front tab", CentralTab::Front},
            {"frame, top tab", CentralTab::Top},         {"frame, side tab", CentralTab::Side},
            {"frame, part sheet tab", CentralTab::Piece}, {"frame, cut list tab", CentralTab::Cutlist},
            {"frame, nesting tab", CentralTab::Nesting}, {"frame, documents tab", CentralTab::Documents},
        };
        for (const auto& [name, tab] : tabs) {
            // `tab` is captured by copy because the loop variable is gone when the side runs; the
            // rest is captured by reference and lives until the rounds are over.
            sides.push_back({name, [&, tab] {
                                 app.central_tab = tab;
                                 // One frame outside the timed calls. The sides interleave, so the
                                 // tab has usually just changed, and the cost of the first frame
                                 // after a switch stays out of the figure.
                                 window_frame();
                                 return bench::median_of_calls(5, nothing, [&] { window_frame(); return true; });
                             }, {}});
        }
        const std::pair<const char*, Json> reads[] = {
            {"get_project", Json::object()}, {"get_cutlist", Json::object()}, {"list_parts", Json::object()},
            {"get_checks", Json::object()},  {"check_layout", Json::object()}, {"get_quote", Json::object()},
            {"get_room", Json::object()},    {"list_decor", Json::object()}, {"get_cutting_order", Json::object()},
        };
        for (const auto& [tool, arguments] : reads) {
            sides.push_back({tool, [&, tool, arguments] {
                                 return bench::median_of_calls(3, nothing, [&] { return call(app, tool, arguments); });
                             }, {}});
        }
        sides.push_back({"an edit and its undo", [&] {
                             // The edit and its undo are timed as one call, and the undo gives the
                             // next round the same project again. In the wardrobe project this is
                             // cabinet 40, widened from 1000 to 1010 and back.
                             return bench::median_of_calls(1, nothing, [&] {
                                 if (!app.project.cabinets.empty()) {
                                     // Looked up afresh in every call, since the opening side
                                     // replaces the whole project between rounds.
                                     const Cabinet& cabinet = app.project.cabinets[app.project.cabinets.size() / 2];
                                     return call(app, "update_cabinet", {{"id", cabinet.id}, {"width", cabinet.width + 10}}) &&
                                            call(app, "undo", Json::object());
                                 }
                                 // Reached when there are no cabinets, as in the panels project:
                                 // panel 300, whose length goes from 400 to 410 and back.
                                 const SimplePanel& panel = app.project.panels[app.project.panels.size() / 2];
                                 return call(app, "update_simple_panel", {{"id", panel.id}, {"length", panel.length + 10}}) &&
                                        call(app, "undo", Json::object());
                             });
                         }, {}});
        sides.push_back({"save_project", [&] {
                             return bench::median_of_calls(1, nothing, [&] {
                                 // Every round saves under the same name, hence the overwriting.
                                 return call(app, "save_project", {{"path", saved}, {"overwrite", true}});
                             });
                         }, {}});
        sides.push_back({"open_project", [&] {
                             return bench::median_of_calls(1, nothing, [&] {
                                 return call(app, "open_project", {{"path", saved}, {"discard_changes", true}});
                             });
                         }, {}});
        for (const char* format : {"csv", "pdf_plans", "pdf_quote", "pdf_sheets", "pdf_nesting", "pdf_shopping",
                                   "pdf_workshop_file", "pdf_labels", "dxf", "dxf3d"}) {
            // One side per format, with the format in its name so that the filter can pick it:
            // "pdf" keeps seven of these, "dxf" keeps both drawing formats.
            sides.push_back({std::string("export_documents ") + format, [&, format] {
                                 return bench::median_of_calls(1, nothing, [&] {
                                     return call(app, "export_documents", {{"formats", {format}}, {"folder", large.key}});
                                 });
                             }, {}});
        }
        if (only_side != nullptr) {
            // Keeps each side whose name holds the text anywhere: "project" leaves get_project,
            // save_project and open_project.
            std::erase_if(sides, [&](const bench::Side& side) { return side.name.find(only_side) == std::string::npos; });
        }
        // The rounds run before `fine` is consulted, and one failed project is enough for a
        // non-zero exit code.
        fine = bench::run_side_by_side(large.title, "ms", sides, rounds) && fine;
    }
    return fine ? 0 : 1;
}
