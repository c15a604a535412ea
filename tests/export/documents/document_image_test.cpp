// The pictures of documents: the scene of the whole project or of one cabinet
// alone, framed on a page, and the "Image 3D" document read back by the
// poppler tools.

#include "export/documents/document_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <future>
#include <sstream>

#include "examples/builtin_examples.h"
#include "export/pdf/flow.h"
#include "export/pdf/pdf_readers.h"
#include "format/language.h"
#include "model/project.h"
#include "../../core/bytes_digest.h"

namespace vq {
namespace document_image_test {

// Built on the first call and then shared by the tests of the process. It is const, so a test that
// needs to change the project takes a copy first.
const Project& kitchen_in_room() {
    static const Project project = build_example_project(ExampleProject::KitchenInRoom);
    return project;
}

// Scene items are told apart by the range of their id: 2'999'999 still counts as a free item,
// 3'000'000 is the first appliance. Cabinets keep their own id, as the test of a single cabinet
// relies on.
bool is_appliance(const SceneItem& item) { return item.item_id >= 3'000'000; }
bool is_free_item(const SceneItem& item) { return item.item_id >= 1'000'000 && item.item_id < 3'000'000; }

// The predicate is a plain function pointer, which takes the two functions above or a lambda
// without captures.
std::size_t count_if_items(const SceneMeshes& scene, bool (*test)(const SceneItem&)) {
    return static_cast<std::size_t>(std::count_if(scene.items.begin(), scene.items.end(), test));
}

TEST(BuildDocumentScene, WholeProjectHasFurnitureAndAppliancesButNeverRoomOrDecor) {
    Project project = kitchen_in_room();
    // These preconditions give the checks below their meaning: if the example had no room or no
    // appliances, finding no room item or looking for appliances would prove nothing.
    ASSERT_TRUE(project.room.has_value());
    ASSERT_FALSE(project.appliances.empty());
    ASSERT_FALSE(project.cabinets.empty());
    const SceneMeshes whole = build_document_scene(project, false, 0);
    EXPECT_GT(count_if_items(whole, is_appliance), 0u);
    EXPECT_GT(count_if_items(whole, is_free_item), 0u);
    EXPECT_TRUE(whole.decor.empty());
    for (const SceneItem& item : whole.items) EXPECT_NE(item.item_id, room_item_id) << item.name;
    // Doors and backs are always drawn, whatever the 3-D view shows.
    const auto has_kind = [&](std::uint8_t kind) {
        return std::any_of(whole.items.begin(), whole.items.end(),
                           [&](const SceneItem& item) { return item.part_kind == kind; });
    };
    EXPECT_TRUE(has_kind(static_cast<std::uint8_t>(PartRole::Door)));
    EXPECT_TRUE(has_kind(static_cast<std::uint8_t>(PartRole::Back)));
}

// Compares the same cabinet drawn from two placements. The reference has the default placement,
// the other is moved far away and turned by 90 degrees; if either were applied, the bounds would
// shift, or width and depth would change places.
TEST(BuildDocumentScene, OneCabinetStandsAloneAtTheOriginUnrotated) {
    Project project = kitchen_in_room();
    // A reference into the project's own vector. The placement is changed through that vector
    // below, but the id and width read from here stay the same, and the lambda edits a separate
    // copy of the project.
    const Cabinet& first = project.cabinets.front();
    const SceneMeshes reference = [&] {
        Project at_origin = project;
        at_origin.cabinets.front().placement = Placement{};
        return build_document_scene(at_origin, true, first.id);
    }();
    project.cabinets.front().placement.position = {4000, 300, -2500};
    project.cabinets.front().placement.rotation_y_deg = 90;
    const SceneMeshes alone = build_document_scene(project, true, first.id);
    ASSERT_FALSE(alone.items.empty());
    EXPECT_EQ(alone.items.size(), reference.items.size());
    EXPECT_NEAR(alone.bounds_min.x, reference.bounds_min.x, 1e-3);
    EXPECT_NEAR(alone.bounds_max.z, reference.bounds_max.z, 1e-3);
    EXPECT_NEAR(alone.bounds_min.y, reference.bounds_min.y, 1e-3);
    EXPECT_NEAR(alone.bounds_min.x, 0, 1e-3);
    // With the minimum at 0, the maximum X is the cabinet's width. The tolerance is wider here
    // than for the other bounds.
    EXPECT_NEAR(alone.bounds_max.x, static_cast<float>(first.width), 1);
    // Only the cabinet: no appliance, plinth, worktop or free panel.
    for (const SceneItem& item : alone.items) EXPECT_EQ(item.item_id, first.id) << item.name;

    // An id that matches no cabinet gives an empty scene; it does not fall back to the whole
    // project.
    const SceneMeshes none = build_document_scene(project, true, 987654);
    EXPECT_TRUE(none.items.empty());
}

// The picture fills the page between margins of 30 pt at the sides and 20 pt at the bottom,
// starting c.top below the upper edge. For a top of 56 that is 841.89 - 60 = 781.89 wide and
// 595.28 - 56 - 20 = 519.28 high. Pixels are two per point, cut to whole numbers: 1038.56 becomes
// 1038, and with a top of 76, 998.56 becomes 998.
TEST(PageSceneImage, PictureSizeAndPlacementFollowThePage) {
    const SceneMeshes scene = build_document_scene(kitchen_in_room(), false, 0);
    struct Case {
        double top;
        std::uint32_t height;
        std::string placement;
    };
    for (const Case& c : {Case{56, 1038, "q 781.89 0 0 519.28 30 20 cm /Im1 Do Q\n"},
                          Case{76, 998, "q 781.89 0 0 499.28 30 20 cm /Im1 Do Q\n"}}) {
        // A fresh page for each case, so that the picture is the page's first, named /Im1, and the
        // content holds nothing but its placement.
        pdf::PdfPage page;
        page.width = pdf::a4_long_side;
        page.height = pdf::a4_short_side;
        page_scene_image(page, scene, 0.7f, 0.4f, c.top);
        ASSERT_EQ(page.images.size(), 1u);
        EXPECT_EQ(page.images[0].width, 1563u);  // truncated from 1563.78
        EXPECT_EQ(page.images[0].height, c.height);
        EXPECT_EQ(page.content, c.placement);
    }
}

// The "Image 3D" document of an example kitchen and of an empty project, as
// the readers see them.
struct ImageList {
    std::vector<int> pages;  // one entry per image: its page
    // Width and height in pixels, at the same index as the image's entry in pages.
    std::vector<std::pair<int, int>> sizes;
};

// Reads the table printed by pdfimages -list, whose rows begin with page, number, type, width and
// height.
ImageList pdfimages_list(const std::filesystem::path& pdf) {
    const pdf_readers::ReaderRun run = pdf_readers::run_reader("pdfimages", {"-list", pdf.string()});
    ImageList list;
    std::istringstream lines(run.output);
    std::string line;
    int at = 0;
    while (std::getline(lines, line)) {
        if (++at <= 2) continue;  // the two header lines
        std::istringstream cells(line);
        int page = 0, number = 0, width = 0, height = 0;
        std::string type;
        // The columns must be read in this order. A line that does not yield all five, such as a
        // blank one, is skipped.
        if (cells >> page >> number >> type >> width >> height) {
            list.pages.push_back(page);
            list.sizes.emplace_back(width, height);
        }
    }
    return list;
}

// Share of pixels with at least one channel below 250, so near-white counts as paper. The casts
// matter: where char is signed, a white 255 would read as -1 and count as dark. An empty raster
// gives 0 instead of a division by zero.
double share_not_white(const pdf_readers::Raster& raster) {
    std::size_t differ = 0;
    const std::size_t count = static_cast<std::size_t>(raster.width) * raster.height;
    for (std::size_t i = 0; i < count; ++i) {
        if (static_cast<unsigned char>(raster.pixels[i * 3]) < 250 ||
            static_cast<unsigned char>(raster.pixels[i * 3 + 1]) < 250 ||
            static_cast<unsigned char>(raster.pixels[i * 3 + 2]) < 250)
            ++differ;
    }
    return count == 0 ? 0 : static_cast<double>(differ) / static_cast<double>(count);
}

TEST(Image3dPdf, OnePageForTheProjectThenOnePerCabinetEachWithOnePicture) {
    // A missing reader fails the test rather than skipping it.
    ASSERT_TRUE(pdf_readers::reader_available("pdfimages"));
    ASSERT_TRUE(pdf_readers::reader_available("qpdf"));
    const Project& project = kitchen_in_room();
    const DocumentContext context{project, {}, {}, "17/12/2026"};
    const auto path = pdf_readers::write_scratch("image_3d.pdf", image_3d_pdf(context));
    EXPECT_EQ(pdf_readers::qpdf_check(path).status, 0);
    const std::size_t pages = project.cabinets.size() + 1;
    EXPECT_EQ(pdf_readers::info_field(pdf_readers::pdfinfo(path).output, "Pages"), std::to_string(pages));
    EXPECT_EQ(pdf_readers::info_field(pdf_readers::pdfinfo(path).output, "Page size"),
              "841.89 x 595.28 pts (A4)");

    const ImageList images = pdfimages_list(path);
    ASSERT_EQ(images.pages.size(), pages);
    for (std::size_t i = 0; i < pages; ++i) {
        EXPECT_EQ(images.pages[i], static_cast<int>(i + 1));
        // The cabinet pages carry a shorter picture than the project page. The heights are those
        // of tops 56 and 76 in the placement test: 20 pt less room is 40 pixels less.
        EXPECT_EQ(images.sizes[i], (std::pair<int, int>{1563, i == 0 ? 1038 : 998})) << "page " << i + 1;
    }
    for (std::size_t page = 1; page <= pages; ++page) {
        // A picture can have the right size and still be blank; asking for more than 2 % of marked
        // pixels catches that. Pages are numbered from 1 here.
        EXPECT_GT(share_not_white(pdf_readers::render_page(path, static_cast<int>(page))), 0.02) << "page " << page;
    }
    const std::string text = pdf_readers::pdftotext_layout(path).output;
    EXPECT_NE(text.find(project.cabinets.back().name), std::string::npos);
    std::filesystem::remove(path);
}

// A project without cabinets still has to give a valid file: one page, with no picture embedded in
// it.
TEST(Image3dPdf, WithoutCabinetsOneBlankPage) {
    Project project;
    project.name = "Vide";
    const DocumentContext context{project, {}, {}, "17/12/2026"};
    const auto path = pdf_readers::write_scratch("image_3d_empty.pdf", image_3d_pdf(context));
    EXPECT_EQ(pdf_readers::qpdf_check(path).status, 0);
    EXPECT_EQ(pdf_readers::info_field(pdf_readers::pdfinfo(path).output, "Pages"), "1");
    EXPECT_TRUE(pdfimages_list(path).pages.empty());
    std::filesystem::remove(path);
}

// The document is built away from the interface thread on a copy of the
// project: two workers at once, each in its own language, give the bytes the
// calling thread gives.
TEST(Image3dPdf, BuiltOnWorkerThreadsAsOnTheCallingThread) {
    Project project = kitchen_in_room();
    // One cabinet keeps the four builds short while still covering a project page and a cabinet
    // page.
    project.cabinets.resize(1);
    const DocumentContext context{project, {}, {}, "17/12/2026"};
    const auto in = [&](Language language) {
        // Created inside the lambda, so that the override is made on the thread that builds the
        // document and ends with that build.
        const LanguageOverride override_language(language);
        return image_3d_pdf(context);
    };
    // The async policy is needed: the default one may defer the work to get() on the calling
    // thread, and the two builds would then never overlap. Both lambdas use the context by
    // reference, so it has to outlive both futures.
    auto english = std::async(std::launch::async, in, Language::English);
    auto french = std::async(std::launch::async, in, Language::French);
    const std::string english_bytes = english.get();
    const std::string french_bytes = french.get();
    EXPECT_NE(english_bytes.find("3D image"), std::string::npos);
    EXPECT_NE(french_bytes.find("Image 3D"), std::string::npos);
    // Both workers have finished by now, so these two builds run alone on the calling thread and
    // serve as the reference.
    EXPECT_EQ(english_bytes, in(Language::English));
    EXPECT_EQ(french_bytes, in(Language::French));
}

// The document's bytes as first written, its pictures compressed while
// drawn, recorded as a 64-bit FNV-1a hash: a faster drawing or compression of
// the pictures must write the same file.
TEST(Image3dPdf, KeepsItsBytes) {
    Project project = kitchen_in_room();
    // The hash covers three pages, the project and two cabinets; another count here would need
    // another hash.
    project.cabinets.resize(2);
    const DocumentContext context{project, {}, {}, "17/12/2026"};
    const std::string pdf = image_3d_pdf(context);
    EXPECT_EQ(test::fnv1a(pdf), 8349100271219661392u) << pdf.size() << " bytes";
}

}  // namespace document_image_test
}  // namespace vq
