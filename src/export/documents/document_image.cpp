/*
 * Renders furniture to pixels and embeds the result in PDF pages. A scratch project receives
 * copies of the wanted items, is built into parts and then meshes, and is emptied again. The
 * camera is set back far enough for the scene's bounding sphere, and the rasteriser hands over
 * finished rows that go straight into the compressed stream of the page's picture. DocumentScenes
 * keeps the scratch project and its library between scenes, so one object serves a whole document,
 * one scene at a time.
 */
#include "export/documents/document_image.h"

#include <cmath>
#include <span>
#include <vector>

#include "export/documents/document_colours.h"
#include "export/documents/document_text.h"
#include "export/documents/header_block.h"
#include "export/pdf/flow.h"
#include "export/pdf/pdf_writer.h"
#include "export/pdf/page_drawing.h"
#include "i18n/placeholders.h"
#include "model/project.h"
#include "render/raster/png.h"
#include "render/raster/rasterize.h"
#include "render/scene/cabinet_meshes.h"
#include "room/project_build.h"

namespace vq {

namespace document_image_detail {

constexpr float field_of_view = 0.6981317f;  // 40°
constexpr float half_field_sine = 0.34202012f;  // sin 20°
constexpr double side_margin = 30;
constexpr double bottom_margin = 20;
constexpr double pixels_per_point = 2;

// A negative or undefined size gives 0.
std::uint64_t pixel_count(double points) {
    const double pixels = points * pixels_per_point;
    // NaN fails the comparison and so never reaches the cast, which would be undefined for it.
    // Fractions are cut off: 100.4 pt is 200.8 and gives 200 pixels.
    return pixels >= 1 ? static_cast<std::uint64_t>(pixels) : 0;
}

}  // namespace document_image_detail

namespace document_image_detail {

// Expects `scene_project` to hold the library and no items, and leaves it so on return.
// `cabinet_id` counts only with `single_cabinet`.
SceneMeshes scene_of(Project& scene_project, const Project& project, bool single_cabinet, std::uint32_t cabinet_id) {
    if (!single_cabinet) {
        scene_project.plinths = project.plinths;
        scene_project.panels = project.panels;
        scene_project.appliances = project.appliances;
    }
    for (const Cabinet& cabinet : project.cabinets) {
        if (single_cabinet && cabinet.id != cabinet_id) continue;
        scene_project.cabinets.push_back(cabinet);
        // Only the copy is put at the origin; the project's own cabinet keeps its place.
        if (single_cabinet) scene_project.cabinets.back().placement = Placement{};
    }
    SceneOptions options = document_image_options();
    options.show_appliances = !single_cabinet;
    const std::vector<CabinetBuild> built = build_item_parts(scene_project);
    SceneMeshes scene = build_cabinet_meshes(scene_project, built, options);
    // Back to the library alone, ready for the next scene.
    scene_project.plinths.clear();
    scene_project.panels.clear();
    scene_project.appliances.clear();
    scene_project.cabinets.clear();
    return scene;
}

}  // namespace document_image_detail

SceneMeshes build_document_scene(const Project& project, bool single_cabinet, std::uint32_t cabinet_id) {
    DocumentScenes scenes(project);
    return single_cabinet ? scenes.alone(cabinet_id) : scenes.whole();
}

// Keeps a reference, so the project must outlive this object. The library is copied once, here,
// while the items are read anew for each scene.
DocumentScenes::DocumentScenes(const Project& project) : project_(project), scene_project_(std::make_unique<Project>()) {
    scene_project_->library = project.library;
}

// Defined here, where Project is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
DocumentScenes::~DocumentScenes() = default;

SceneMeshes DocumentScenes::whole() { return document_image_detail::scene_of(*scene_project_, project_, false, 0); }

SceneMeshes DocumentScenes::alone(std::uint32_t cabinet_id) {
    return document_image_detail::scene_of(*scene_project_, project_, true, cabinet_id);
}

void page_scene_image(pdf::PdfPage& page, const SceneMeshes& scene, float yaw, float pitch, double top) {
    namespace d = document_image_detail;
    const Vec3f min = scene.bounds_min;
    const Vec3f max = scene.bounds_max;
    OrbitCamera camera;
    camera.target = {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f, (min.z + max.z) * 0.5f};
    const float hx = (max.x - min.x) / 2;
    const float hy = (max.y - min.y) / 2;
    const float hz = (max.z - min.z) / 2;
    const float radius = std::sqrt(hx * hx + hy * hy + hz * hz);
    // A sphere of radius R just touches the edges of a 40° field at a distance of R / sin 20°, and
    // 5 % is added as a border: R = 1000 gives about 3070. The floor of 100 keeps the camera about
    // 307 away from an empty or tiny scene.
    camera.distance = std::max(radius, 100.0f) / d::half_field_sine * 1.05f;
    camera.yaw = yaw;
    camera.pitch = pitch;
    camera.fov_y = d::field_of_view;
    camera.projection = CameraProjection::Perspective;

    const double width = page.width - 2 * d::side_margin;
    const double height = page.height - top - d::bottom_margin;
    RasterOptions options;
    options.width = d::pixel_count(width);
    options.height = d::pixel_count(height);
    options.supersampling = 2;
    options.background = {255, 255, 255};
    options.outlines = true;
    // The rows are compressed while the rows below them are drawn.
    ZlibWriter writer;
    Result<RgbImage> image =
        rasterize_scene(scene, camera, options, [&](const RgbImage& drawn, std::uint64_t first, std::uint64_t end) {
            const std::size_t row = 3 * drawn.width;
            // `first` and `end` are row numbers, `end` excluded, at 3 bytes a pixel: `first` = 10
            // and `end` = 20 in a picture 1500 wide are 45,000 bytes from offset 45,000.
            writer.add(std::span(drawn.pixels).subspan(first * row, (end - first) * row));
        });
    // Only a page too small to hold a pixel (or absurdly large) is refused:
    // the page then goes without its picture.
    if (!image) return;
    pdf::PdfImage picture;
    picture.width = static_cast<std::uint32_t>(image->width);
    picture.height = static_cast<std::uint32_t>(image->height);
    // The pixels have already gone through the writer. Swapping with an empty vector gives their
    // memory back, which clear() would not, before the compressed bytes are copied.
    std::vector<std::uint8_t>().swap(image->pixels);
    {
        const std::vector<std::uint8_t> stream = std::move(writer).finish();
        picture.data.assign(stream.begin(), stream.end());
    }
    pdf::page_image(page, d::side_margin, top, width, height, std::move(picture));
}

std::string image_3d_pdf(const DocumentContext& context) {
    const Project& project = context.project;
    const DocHeaderLines header = doc_header_lines(context);
    pdf::PdfDocument document =
        pdf::pdf_new_document(project.info.company, fill_placeholders(document_text("{} — Image 3D"), {project.name}),
                              pdf::a4_long_side, pdf::a4_short_side, header.header_info, header.header_title);
    if (project.cabinets.empty()) return pdf::pdf_render_document(std::move(document));

    pdf::flow_new_page(document, pdf::a4_long_side, pdf::a4_short_side);
    DocumentScenes scenes(project);
    {
        // Scoped so that the meshes of the whole project are released before the cabinets are
        // drawn one by one.
        const SceneMeshes whole = scenes.whole();
        page_scene_image(document.current, whole, 0.7f, 0.4f, 56);
    }
    for (const Cabinet& cabinet : project.cabinets) {
        const double top = pdf::flow_new_page(document, pdf::a4_long_side, pdf::a4_short_side);
        pdf::page_text(document.current, document.margin_left, top + 4, 12, pdf::PdfFont::Bold, cabinet.name,
                       document_colours::black, pdf::TextAlign::Left);
        const SceneMeshes alone = scenes.alone(cabinet.id);
        // Starts 20 pt lower than the picture of the whole project, to leave room for the
        // cabinet's name.
        page_scene_image(document.current, alone, 0.6f, 0.35f, 76);
    }
    return pdf::pdf_render_document(std::move(document));
}

}  // namespace vq
