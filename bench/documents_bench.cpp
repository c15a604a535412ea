// The workshop documents, measured by hand on a Release build:
// - the part labels of 1,000 pieces, with QR codes and with barcodes
//   (goal: under 1 s each);
// - the "Image 3D" document of a 20-cabinet project (21 pictures) against the
//   sum of what it cannot avoid: rasterising the same 21 pictures and
//   compressing them with zlib at level 6 (goal: within 1.3× and under 5 s).
// Each benchmark reports medians and, for the pictures, the ratio as counters.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "export/documents/document_image.h"
#include "export/documents/part_labels.h"
#include "materials/default_library.h"
#include "model/default_catalogue.h"
#include "model/project.h"
#include "nesting/cut_list.h"
#include "render/raster/png.h"
#include "render/raster/rasterize.h"
#include "templates/cabinet_templates.h"
#include "side_by_side.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

vq::Project project_of(int cabinets) {
    vq::Project project;
    project.name = "Banc d'essai";
    project.library = vq::default_material_library();
    project.library.hardware = vq::default_hardware_library();
    for (int i = 0; i < cabinets; ++i) {
        const auto kind = static_cast<vq::CabinetTemplate>(i % vq::cabinet_template_count);
        vq::Cabinet cabinet = vq::cabinet_from_template(kind, static_cast<std::uint32_t>(i + 1),
                                                        "Meuble " + std::to_string(i + 1), 400 + (i * 37) % 600,
                                                        700 + (i * 53) % 1600, 320 + (i * 29) % 300, (i % 3) * 50.0);
        cabinet.placement.position.x = 700.0 * i;
        project.cabinets.push_back(std::move(cabinet));
    }
    return project;
}

// 1,000 pieces over 100 rows of 10 copies, in a few cabinets and materials.
std::vector<vq::CutListRow> thousand_pieces() {
    std::vector<vq::CutListRow> rows;
    for (std::uint32_t i = 0; i < 100; ++i) {
        vq::CutListRow row;
        row.cabinet = "Meuble " + std::to_string(i % 20 + 1);
        row.name = "Étagère réglable " + std::to_string(i);
        row.material = i % 2 == 0 ? "Mélaminé blanc 19mm" : "Chêne massif";
        row.length = 300 + i;
        row.width = 250 + i / 2.0;
        row.thickness = 19;
        row.mark = i + 1;
        row.quantity = 10;
        row.edges.haut = "ABS blanc";
        if (i % 3 == 0) row.edges.gauche = "ABS blanc";
        rows.push_back(row);
    }
    return rows;
}

void BM_ThousandLabels(benchmark::State& state) {
    const vq::Project project = project_of(20);
    const std::vector<vq::CutListRow> rows = thousand_pieces();
    const vq::DocumentContext context{project, {}, rows, "17/12/2026"};
    const auto kind = static_cast<vq::LabelKind>(state.range(0));
    std::vector<double> times;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const std::string pdf = vq::labels_pdf(context, kind, std::nullopt);
        times.push_back(ms_since(start));
        bytes = pdf.size();
    }
    state.counters["labels_ms"] = vq::bench::median_of(times);
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ThousandLabels)->Arg(1)->Arg(2)->ArgNames({"kind"})->Unit(benchmark::kMillisecond)->Iterations(5);

// The 21 pictures drawn and compressed as the document draws them, without
// the scenes, the page and the file.
double pictures_alone_ms(const vq::Project& project) {
    std::vector<vq::SceneMeshes> scenes{vq::build_document_scene(project, false, 0)};
    for (const vq::Cabinet& cabinet : project.cabinets) scenes.push_back(vq::build_document_scene(project, true, cabinet.id));
    const auto start = Clock::now();
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const vq::SceneMeshes& scene = scenes[i];
        const vq::Vec3f min = scene.bounds_min, max = scene.bounds_max;
        vq::OrbitCamera camera;
        camera.target = {(min.x + max.x) / 2, (min.y + max.y) / 2, (min.z + max.z) / 2};
        const vq::Vec3f half{(max.x - min.x) / 2, (max.y - min.y) / 2, (max.z - min.z) / 2};
        camera.distance = std::max(std::sqrt(half.x * half.x + half.y * half.y + half.z * half.z), 100.0f) /
                          0.34202012f * 1.05f;
        camera.yaw = i == 0 ? 0.7f : 0.6f;
        camera.pitch = i == 0 ? 0.4f : 0.35f;
        camera.fov_y = 0.6981317f;
        const vq::RasterOptions options{1563, i == 0 ? 1038u : 998u, 2, {255, 255, 255}, true};
        const auto image = vq::rasterize_scene(scene, camera, options);
        benchmark::DoNotOptimize(vq::zlib_stream(image->pixels));
    }
    return ms_since(start);
}

void BM_Image3dOf20Cabinets(benchmark::State& state) {
    const vq::Project project = project_of(20);
    const vq::DocumentContext context{project, {}, {}, "17/12/2026"};
    std::vector<double> document, pictures;
    for (auto _ : state) {
        pictures.push_back(pictures_alone_ms(project));
        const auto start = Clock::now();
        benchmark::DoNotOptimize(vq::image_3d_pdf(context));
        document.push_back(ms_since(start));
    }
    state.counters["document_ms"] = vq::bench::median_of(document);
    state.counters["raster_and_zlib_ms"] = vq::bench::median_of(pictures);
    state.counters["ratio"] = vq::bench::median_of(document) / vq::bench::median_of(pictures);
}
BENCHMARK(BM_Image3dOf20Cabinets)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
