// Writing PDF documents, each timed beside poppler's pdftotext reading the
// very file written, in interleaved rounds: the cutting plans of 50 sheet
// layouts, cutting plans of about 100 pages, and a 100-page document of
// headings, paragraphs and tables. Our side builds the document and puts the
// file in place as the program does (flushed to the disk); pdftotext's side
// runs the program to its end, its start included. Both are given in real
// time, then in processor time: ours the process's own, pdftotext's the
// child's as the system counts it when it ends. The font files are
// compressed before the first measure, as a running program has done once.
//
//   vq_bench_pdf [rounds]   (default 9)

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
#include "project/project_writer.h"
#include "side_by_side.h"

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

// One document's rounds: pdftotext reading it beside ours writing it (the
// ratios read as pdftotext's time over ours). The file is written once
// before the rounds, so that pdftotext's first round has it to read.
bool document_beside_pdftotext(const std::string& title, const std::function<std::string()>& build, int rounds) {
    const std::string sample = build();
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vq_bench_pdf_" + std::to_string(::getpid()) + ".pdf");
    if (!vq::replace_file(sample, path)) {
        std::printf("%s: the file could not be written to %s\n", title.c_str(), path.c_str());
        return false;
    }
    std::vector<double> ours_processor;
    std::vector<double> pdftotext_processor;
    std::vector<vq::bench::Side> sides{
        {"pdftotext -layout: the same file read",
         [&] {
             const auto run = vq::bench::run_child({"/usr/bin/pdftotext", "-layout", path.string(), "/dev/null"});
             if (!run) return -1.0;
             pdftotext_processor.push_back(run->processor_ms);
             return run->real_ms;
         },
         {}},
        {"ours: built and written",
         [&] {
             const double processor = vq::bench::process_processor_ms();
             bool fine = true;
             const double ms = vq::bench::milliseconds_of([&] { fine = vq::replace_file(build(), path).has_value(); });
             ours_processor.push_back(vq::bench::process_processor_ms() - processor);
             return fine ? ms : -1;
         },
         {}}};
    const std::string heading = title + " (" + std::to_string(page_count(sample)) + " pages, " +
                                std::to_string(sample.size() / 1024) + " KiB), real time";
    const bool fine = vq::bench::run_side_by_side(heading, "ms", sides, rounds);
    std::printf("  processor time, ms (min, median):\n");
    vq::bench::print_minimum_and_median("pdftotext (the child, from wait4)", pdftotext_processor);
    vq::bench::print_minimum_and_median("ours (the process)", ours_processor);
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return fine;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const auto plans50 = repeated_layouts(50);
    const auto plans100 = hundred_page_plans();
    bool fine = document_beside_pdftotext("Cutting plans of 50 layouts", [&] { return cutting_plans(plans50); }, rounds);
    fine = document_beside_pdftotext("Cutting plans of 100 pages", [&] { return cutting_plans(plans100); }, rounds) &&
           fine;
    fine = document_beside_pdftotext("A 100-page document", hundred_page_document, rounds) && fine;
    return fine ? 0 : 1;
}
