// Writing PDF documents, each timed beside poppler's pdftotext parsing the
// very file written, in the same run: the cutting plans of 50 sheet layouts,
// cutting plans of about 100 pages, and a 100-page document of headings,
// paragraphs and tables. The font files are compressed before the first
// measure, as a running program has done once.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "room/project_build.h"
#include "examples/builtin_examples.h"
#include "export/documents/cutting_plans.h"
#include "export/pdf/flow.h"
#include "export/pdf/pdf_writer.h"
#include "export/pdf/table.h"
#include "model/project.h"
#include "nesting/cut_list.h"
#include "nesting/nest_parts.h"

namespace {

struct Kitchen {
    vq::Project project;
    std::vector<vq::NestingResult> plans;
};

const Kitchen& example_kitchen() {
    static const Kitchen kitchen = [] {
        Kitchen k;
        k.project = vq::build_example_project(vq::ExampleProject::LineKitchen);
        const auto items = vq::build_item_parts(k.project);
        std::vector<vq::CutListItem> views;
        for (const vq::CabinetBuild& item : items) views.push_back({item.name, item.parts});
        const auto rows = vq::build_cut_list(views);
        k.plans = vq::nest_parts(rows, k.project.library.panels, k.project.nesting);
        vq::pdf::embedded_font_cache();
        return k;
    }();
    return kitchen;
}

// The kitchen's layouts repeated, material by material, until there are `count`.
std::vector<vq::NestingResult> repeated_layouts(std::size_t count) {
    const Kitchen& k = example_kitchen();
    std::vector<vq::NestingResult> plans;
    std::size_t layouts = 0;
    for (std::size_t round = 0; layouts < count; ++round) {
        for (const vq::NestingResult& source : k.plans) {
            vq::NestingResult plan = source;
            plan.material += ' ';
            plan.material += std::to_string(round + 1);
            plan.offcut_uses.clear();
            plan.unplaced.clear();
            if (plan.sheets.size() > count - layouts) plan.sheets.resize(count - layouts);
            layouts += plan.sheets.size();
            plans.push_back(std::move(plan));
            if (layouts == count) break;
        }
    }
    return plans;
}

std::string cutting_plans(const std::vector<vq::NestingResult>& plans) {
    const Kitchen& k = example_kitchen();
    const vq::DocumentContext context{k.project, {}, {}, "07/03/2025"};
    return vq::cutting_plans_pdf(context, plans, k.project.nesting);
}

std::size_t page_count(const std::string& pdf) {
    const std::size_t at = pdf.find("/Type /Pages /Kids [");
    const std::size_t count = pdf.find("/Count ", at);
    return std::stoul(pdf.substr(count + 7));
}

// Layouts enough for about 100 pages.
std::vector<vq::NestingResult> hundred_page_plans() {
    std::size_t layouts = 30;
    while (page_count(cutting_plans(repeated_layouts(layouts))) < 100) ++layouts;
    return repeated_layouts(layouts);
}

std::string hundred_page_document() {
    vq::pdf::PdfDocument doc =
        vq::pdf::pdf_new_document("Atelier", "Document de 100 pages", vq::pdf::a4_short_side, vq::pdf::a4_long_side,
                                  "Atelier — Corvalinde 07/03/2025", "N° 12 — Cuisine — Client");
    const std::vector<vq::pdf::TableColumn> columns{
        {"Repère", 50, 0}, {"Meuble", 140, 0}, {"Pièce", 170, 0}, {"Longueur", 80, 1}, {"Largeur", 80, 1}};
    std::vector<vq::pdf::TableRow> rows;
    for (int i = 0; i < 40; ++i) {
        rows.push_back({std::to_string(i + 1), "Meuble bas 2 portes " + std::to_string(i), "Côté gauche avec rainure",
                        std::to_string(700 + i), "560"});
    }
    for (int section = 1; doc.pages.size() < 99; ++section) {
        vq::pdf::flow_heading(doc, "Section " + std::to_string(section));
        vq::pdf::flow_paragraph(doc,
                                "Les pièces de cette section sont débitées dans l'ordre du tableau ; chaque côté "
                                "reçoit sa rainure de fond avant le perçage des taquets et l'application des chants.",
                                9);
        vq::pdf::flow_table(doc, columns, rows, {});
    }
    return vq::pdf::pdf_render_document(std::move(doc));
}

std::filesystem::path written(const std::string& name, const std::string& pdf) {
    const auto path = std::filesystem::temp_directory_path() / ("vq_bench_" + std::to_string(::getpid()) + name);
    std::ofstream(path, std::ios::binary) << pdf;
    return path;
}

void report(benchmark::State& state, const std::string& pdf) {
    state.counters["pages"] = static_cast<double>(page_count(pdf));
    state.counters["bytes"] = static_cast<double>(pdf.size());
}

void BM_CuttingPlans50Layouts(benchmark::State& state) {
    const auto plans = repeated_layouts(50);
    std::string pdf;
    for (auto _ : state) {
        pdf = cutting_plans(plans);
        benchmark::DoNotOptimize(pdf);
    }
    report(state, pdf);
}

void BM_CuttingPlans100Pages(benchmark::State& state) {
    const auto plans = hundred_page_plans();
    std::string pdf;
    for (auto _ : state) {
        pdf = cutting_plans(plans);
        benchmark::DoNotOptimize(pdf);
    }
    report(state, pdf);
}

void BM_Document100Pages(benchmark::State& state) {
    std::string pdf;
    for (auto _ : state) {
        pdf = hundred_page_document();
        benchmark::DoNotOptimize(pdf);
    }
    report(state, pdf);
}

// pdftotext reading the same file, process start included.
void time_pdftotext(benchmark::State& state, const std::string& pdf, const std::string& name) {
    const auto path = written(name, pdf);
    const std::string command = "/usr/bin/pdftotext -layout '" + path.string() + "' /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("pdftotext failed or is missing");
            break;
        }
    }
    report(state, pdf);
    std::filesystem::remove(path);
}

void BM_Pdftotext_CuttingPlans50Layouts(benchmark::State& state) {
    time_pdftotext(state, cutting_plans(repeated_layouts(50)), "plans50.pdf");
}

void BM_Pdftotext_CuttingPlans100Pages(benchmark::State& state) {
    time_pdftotext(state, cutting_plans(hundred_page_plans()), "plans100.pdf");
}

void BM_Pdftotext_Document100Pages(benchmark::State& state) {
    time_pdftotext(state, hundred_page_document(), "document100.pdf");
}

}  // namespace

BENCHMARK(BM_CuttingPlans50Layouts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pdftotext_CuttingPlans50Layouts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CuttingPlans100Pages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pdftotext_CuttingPlans100Pages)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Document100Pages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pdftotext_Document100Pages)->Unit(benchmark::kMillisecond)->UseRealTime();
