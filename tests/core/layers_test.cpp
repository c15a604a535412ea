// Folders are layers: a file of src/ includes only files of its own layer or
// of the layers below it. The order below is the one place that says which
// layer stands on which.
//
// VQ_LAYER_GRAPH=1 prints the folder graph as it is: each layer with the
// layers its files include and how many files do so.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/project/temp_folder.h"

namespace vq {
namespace layers_test {

namespace fs = std::filesystem;

// A library of src/ and its sub-folders, lowest first. "" stands for the
// files at the library's root and for any sub-folder that is not listed; it
// is the lowest layer of the library unless the list places it. A library
// marked complete must list every one of its sub-folders.
struct Library {
    std::string_view name;
    std::vector<std::string_view> folders;
    bool complete = false;
};

// The libraries, lowest first.
const std::vector<Library>& layer_order() {
    static const std::vector<Library> order{
        {"core",
         {
             "format",        // text operations, Unicode, numbers, dates, the interface language
             "i18n",          // translation, texts built from translations
             "",              // error.h, panic.h
             "geom",          // points, polygons, plan frames
             "color",         // colours, palettes
             "json",          // JSON reader, record layer, writer
             "model",         // the records, their JSON form and built-in values
             "catalogue",     // catalogue records
             "hardware",      // hardware rules
             "materials",     // materials services
             "construction",  // cabinet construction
             "templates",     // cabinet templates and arguments
             "finishing",     // worktops, finishing parts, plinths, free panels, walls
             "room",          // room, placement, the build of a whole project
             "decor_import",  // 3-D model files read into decor meshes
             "project",       // opening, migrations, writing, backups
             "bilan",         // design report and its checks
             "nesting",       // cut list, nesting, saw cuts
             "costing",       // costing and quote
             "examples",      // built-in example projects
         },
         true},
        {"platform", {}},
        {"render", {"math", "camera", "scene", "texture", "raster", "plans", "view3d"}, true},
        {"raytrace", {"records", "bvh", "image", "shaders", "cpu", "gpu", "photo"}, true},
        {"export", {"pdf", "machining", "dxf", "labels", "csv", "documents"}},
        {"app", {"shell", "session", "mcp", "state", "tools", "plugins", "frame", "ui"}},
        {"bridge", {}},
    };
    return order;
}

// A layer's place in the order; the name is "core/model", "core" for the
// files at the root of src/core, "export/pdf", "platform"…
struct Layer {
    std::size_t library = 0;
    std::size_t folder = 0;
    std::string name;
};

// The layer of a file given by its path under src/; none with the reason
// when the path lies outside every known layer.
std::optional<Layer> layer_of(const fs::path& relative, std::string& problem) {
    std::vector<std::string> parts;
    for (const auto& part : relative) parts.push_back(part.string());
    const auto& order = layer_order();
    for (std::size_t l = 0; l < order.size(); ++l) {
        const Library& library = order[l];
        if (parts.empty() || parts[0] != library.name) continue;
        const std::string folder = parts.size() > 2 ? parts[1] : "";
        std::size_t root = 0;
        for (std::size_t f = 0; f < library.folders.size(); ++f) {
            if (library.folders[f].empty()) root = f + 1;
        }
        for (std::size_t f = 0; f < library.folders.size(); ++f) {
            if (!folder.empty() && library.folders[f] == folder) {
                return Layer{l, f + 1, std::string(library.name) + "/" + folder};
            }
        }
        if (!folder.empty() && library.complete) {
            problem = "src/" + std::string(library.name) + "/" + folder + " has no place in the layer order";
            return std::nullopt;
        }
        return Layer{l, root, std::string(library.name)};
    }
    problem = "src/" + (parts.empty() ? std::string() : parts[0]) + " is not a library of the layer order";
    return std::nullopt;
}

bool below(const Layer& a, const Layer& b) {
    return a.library < b.library || (a.library == b.library && a.folder < b.folder);
}

// The file that a quoted include names, as the compiler finds it: next to the
// including file, else from src/core, else from src/. None for a header from
// outside the project.
std::optional<fs::path> resolve(const fs::path& src, const fs::path& file, const std::string& include) {
    for (const fs::path& base : {file.parent_path(), src / "core", src}) {
        const fs::path candidate = (base / include).lexically_normal();
        if (fs::is_regular_file(candidate)) return candidate;
    }
    return std::nullopt;
}

struct Scan {
    std::vector<std::string> problems;  // "src/a/b.h: includes \"c/d.h\" (layer a above c)"
    // Layer name → included layer name → the files of the first that include the second.
    std::map<std::string, std::map<std::string, std::set<std::string>>> graph;
    std::map<std::string, Layer> layers;
};

Scan scan_sources(const fs::path& src) {
    Scan scan;
    static const std::regex include_line(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp" || extension == ".inc")) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const fs::path relative = file.lexically_relative(src);
        const std::string shown = "src/" + relative.generic_string();
        std::string problem;
        const std::optional<Layer> own = layer_of(relative, problem);
        if (!own) {
            scan.problems.push_back(shown + ": " + problem);
            continue;
        }
        scan.layers.emplace(own->name, *own);
        std::ifstream in(file);
        std::string line;
        std::smatch match;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, match, include_line)) continue;
            const std::string include = match[1];
            const std::optional<fs::path> target = resolve(src, file, include);
            if (!target) continue;
            std::string target_problem;
            const std::optional<Layer> theirs = layer_of(target->lexically_relative(src), target_problem);
            if (!theirs) {
                scan.problems.push_back(shown + ": includes \"" + include + "\": " + target_problem);
                continue;
            }
            if (theirs->name == own->name) continue;
            scan.graph[own->name][theirs->name].insert(shown);
            if (below(*own, *theirs)) {
                scan.problems.push_back(shown + ": includes \"" + include + "\" (layer " + own->name +
                                        " is below " + theirs->name + ")");
            }
        }
    }
    return scan;
}

// One line per layer, lowest first: the layers it includes and in how many of its files.
std::string graph_listing(const Scan& scan) {
    std::vector<const Layer*> layers;
    for (const auto& [name, layer] : scan.layers) layers.push_back(&layer);
    std::sort(layers.begin(), layers.end(), [](const Layer* a, const Layer* b) { return below(*a, *b); });
    std::string text;
    for (const Layer* layer : layers) {
        text += layer->name + " ->";
        const auto edges = scan.graph.find(layer->name);
        std::vector<std::pair<const Layer*, std::size_t>> targets;
        if (edges != scan.graph.end()) {
            for (const auto& [target, files] : edges->second) targets.emplace_back(&scan.layers.at(target), files.size());
        }
        std::sort(targets.begin(), targets.end(), [](const auto& a, const auto& b) { return below(*a.first, *b.first); });
        for (const auto& [target, count] : targets) text += " " + target->name + " (" + std::to_string(count) + ")";
        text += "\n";
    }
    return text;
}

TEST(Layers, EveryIncludeStandsOnItsOwnLayerOrBelow) {
    const Scan scan = scan_sources(fs::path(VQ_SOURCE_DIR) / "src");
    EXPECT_TRUE(scan.layers.contains("core/model"));
    std::string problems;
    for (const std::string& problem : scan.problems) problems += problem + "\n";
    EXPECT_TRUE(scan.problems.empty()) << problems;
    if (std::getenv("VQ_LAYER_GRAPH")) std::cout << graph_listing(scan);
}

class LayersOnAFixture : public test::TempFolderTest {
protected:
    void add(const std::string& path, const std::string& text) {
        fs::create_directories((folder_ / path).parent_path());
        std::ofstream(folder_ / path) << text;
    }
};

TEST_F(LayersOnAFixture, NamesEachFileAndIncludeThatGoesUp) {
    add("src/core/error.h", "");
    add("src/core/format/text.h", "");
    add("src/core/i18n/words.h", "");
    add("src/core/model/record.h", "#include \"error.h\"\n#include \"i18n/words.h\"\n");
    add("src/core/model/record.cpp", "#include \"record.h\"\n#include <vector>\n#include \"construction/build.h\"\n");
    add("src/core/construction/build.h", "#include \"model/record.h\"\n");
    add("src/core/i18n/words.cpp", "#include \"error.h\"\n");
    add("src/core/format/text.cpp", "  #  include \"i18n/words.h\"\n#include \"nlohmann/json.hpp\"\n");
    add("src/core/json/reader.inc", "#include \"platform/folders.h\"\n");
    add("src/platform/folders.h", "#include \"model/record.h\"\n");
    add("src/export/pdf/writer.h", "#include \"export/csv.h\"\n");
    add("src/export/csv.h", "#include \"export/pdf/writer.h\"\n");
    add("src/export/documents/quote.h", "#include \"export/pdf/writer.h\"\n#include \"../extras/label.h\"\n");
    add("src/export/extras/label.h", "#include \"export/csv.h\"\n");
    add("src/app/ui/main.cpp", "#include \"app/session/session.h\"\n#include \"bridge/bridge.h\"\n");
    add("src/app/session/session.h", "#include \"app/state/app.h\"\n");
    add("src/app/state/app.h", "");
    add("src/bridge/bridge.h", "#include \"app/state/app.h\"\n");

    const Scan scan = scan_sources(folder_ / "src");
    const std::vector<std::string> expected{
        "src/app/session/session.h: includes \"app/state/app.h\" (layer app/session is below app/state)",
        "src/app/ui/main.cpp: includes \"bridge/bridge.h\" (layer app/ui is below bridge)",
        "src/core/format/text.cpp: includes \"i18n/words.h\" (layer core/format is below core/i18n)",
        "src/core/i18n/words.cpp: includes \"error.h\" (layer core/i18n is below core)",
        "src/core/json/reader.inc: includes \"platform/folders.h\" (layer core/json is below platform)",
        "src/core/model/record.cpp: includes \"construction/build.h\" (layer core/model is below core/construction)",
        "src/export/csv.h: includes \"export/pdf/writer.h\" (layer export is below export/pdf)",
    };
    EXPECT_EQ(scan.problems, expected);
    EXPECT_EQ(graph_listing(scan),
              "core/format -> core/i18n (1)\n"
              "core/i18n -> core (1)\n"
              "core ->\n"
              "core/json -> platform (1)\n"
              "core/model -> core/i18n (1) core (1) core/construction (1)\n"
              "core/construction -> core/model (1)\n"
              "platform -> core/model (1)\n"
              "export -> export/pdf (1)\n"
              "export/pdf -> export (1)\n"
              "export/documents -> export (1) export/pdf (1)\n"
              "app/session -> app/state (1)\n"
              "app/state ->\n"
              "app/ui -> app/session (1) bridge (1)\n"
              "bridge -> app/state (1)\n");
}

TEST_F(LayersOnAFixture, UnlistedFoldersOfCoreAndUnknownLibrariesAreRefused) {
    add("src/core/gadgets/gadget.h", "");
    add("src/core/model/record.h", "#include \"gadgets/gadget.h\"\n");
    add("src/tools/tool.h", "");

    const Scan scan = scan_sources(folder_ / "src");
    const std::vector<std::string> expected{
        "src/core/gadgets/gadget.h: src/core/gadgets has no place in the layer order",
        "src/core/model/record.h: includes \"gadgets/gadget.h\": src/core/gadgets has no place in the layer order",
        "src/tools/tool.h: src/tools is not a library of the layer order",
    };
    EXPECT_EQ(scan.problems, expected);
}

}  // namespace layers_test
}  // namespace vq
