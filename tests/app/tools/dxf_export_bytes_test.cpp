// The DXF files of the demonstration kitchen as the assistant's export
// writes them: every part file (its folder, name and bytes), the report and
// the 3-D model are the bytes the workshop's machines have always received.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/state/demo_projects.h"
#include "app/tools/example_kitchen_fixture.h"
#include "export/dxf/dxf_text.h"
#include "format/display_steps.h"
#include "platform/folders.h"
#include "../../core/bytes_digest.h"

namespace dxf_export_bytes_test {

namespace fs = std::filesystem;
using nlohmann::json;

using vq::test::fnv1a;

// A file that cannot be opened reads as an empty string, with no error raised.
std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every file under the folder, by its name there, in name order.
std::uint64_t folder_digest(const fs::path& folder, std::size_t& files) {
    // Directory iteration has no specified order, so the paths are collected and sorted before
    // hashing; otherwise equal folders could give different digests.
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    // The hash of the empty text is the starting value, and each later call continues from the
    // previous result.
    std::uint64_t hash = fnv1a("");
    for (const fs::path& file : found) {
        // Hashing the path relative to the folder keeps the scratch location out of the digest,
        // yet a renamed or moved file still changes it. The line feed separates the name from the
        // bytes that follow.
        hash = fnv1a(fs::relative(file, folder).generic_string() + '\n', hash);
        hash = fnv1a(read_bytes(file), hash);
    }
    files = found.size();
    return hash;
}

class DemoKitchenDxf : public vq::test::ExampleKitchenTools {};

TEST_F(DemoKitchenDxf, PartFilesAndModelAreTheSameBytesAsBefore) {
    // Replaces the example that the fixture's set-up opened; value() throws if the demo project
    // could not be built.
    vq::Project project = vq::build_demo_project("L", vq::MarketRegion::France).value();
    project.nesting.effort = 1;
    vq::replace_open_project(app, std::move(project), std::nullopt, "");
    app.settings.niveau = vq::UserLevel::Pro;

    struct Case {
        vq::CncStep step;
        std::uint64_t parts;
        std::uint64_t model;
    };
    // The part digests differ between the two steps while the model digest is the same, so the
    // step must affect the part files only.
    const Case cases[] = {
        {vq::CncStep::TenthMm, 7382861874728258501u, 11141514845542129468u},
        {vq::CncStep::HundredthMm, 8179926801370610919u, 11141514845542129468u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        vq::set_cnc_step(c.step);
        // Each step exports into its own folder, so the second pass never meets the files of the
        // first.
        const fs::path folder = vq::documents_root() / ("export-" + std::to_string(static_cast<int>(c.step)));
        const json result = parsed_reply("export_documents", {{"folder", folder.string()}, {"formats", {"dxf", "dxf3d"}}});
        // The step is set outside the app object, so it is put back before the first assertion
        // that could leave the test early.
        vq::set_cnc_step(vq::CncStep::TenthMm);
        ASSERT_EQ(result["failed"], json::array()) << result;
        ASSERT_EQ(result["written"].size(), 2u) << result;
        std::size_t files = 0;
        const std::uint64_t parts = folder_digest(folder / "DXF" / vq::dxf_file_slug(app.project.name), files);
        // The count takes in every regular file under the part folder, the report included.
        EXPECT_GT(files, 80u);
        EXPECT_EQ(parts, c.parts) << files;
        fs::path model;
        // This iterator does not descend, so the part files under DXF are passed over and only a
        // .dxf lying directly in the export folder can be the model.
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".dxf") model = entry.path();
        ASSERT_FALSE(model.empty());
        EXPECT_EQ(fnv1a(read_bytes(model)), c.model);
    }
}

}  // namespace dxf_export_bytes_test
