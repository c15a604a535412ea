// The part sheets of a project of about 500 parts, one A4 page or more per
// machining group, timed beside poppler's pdftotext reading the very file
// written, in the same run. The project is the example kitchen's built items
// repeated under new identifiers until they hold 500 parts.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "examples/builtin_examples.h"
#include "export/documents/machining_table.h"
#include "export/documents/part_sheet.h"
#include "export/pdf/flow.h"
#include "export/pdf/pdf_writer.h"
#include "model/project.h"
#include "nesting/cut_list.h"
#include "room/project_build.h"

namespace {

// Times the making of machining sheets for a large repeated project, then times pdftotext on the
// same output. The project is built once, on first use, and kept in a static that both benchmarks
// read. From it, part_sheets makes a new document at each call, one sheet after another, and
// renders it to bytes. The writing benchmark repeats that call; the reading one makes it once,
// saves the bytes and starts the tool on them again and again.
struct Workshop {
    vq::Project project;
    std::vector<vq::CabinetBuild> items;
    std::vector<vq::CutListRow> rows;
    std::size_t parts = 0;
};

const Workshop& five_hundred_parts() {
    static const Workshop workshop = [] {
        Workshop w;
        w.project = vq::build_example_project(vq::ExampleProject::LineKitchen);
        const std::vector<vq::CabinetBuild> kitchen = vq::build_item_parts(w.project);
        // Whole items are added, so the total can pass 500: at 495 parts, an item of 12 still goes
        // in and makes 507. The inner break stops the copying there, and this condition then ends
        // the rounds.
        for (int round = 1; w.parts < 500; ++round) {
            for (vq::CabinetBuild item : kitchen) {
                if (w.parts >= 500) break;
                item.name += ' ';
                item.name += std::to_string(round);
                // The round number keeps copies of one part distinct: "a" becomes "1#a" in the
                // first round and "2#a" in the second.
                for (vq::BuiltPart& part : item.parts) part.id = std::to_string(round) + "#" + part.id;
                w.parts += item.parts.size();
                w.items.push_back(std::move(item));
            }
        }
        std::vector<vq::CutListItem> views;
        for (const vq::CabinetBuild& item : w.items) views.push_back({item.name, item.parts});
        w.rows = vq::build_cut_list(views);
        vq::pdf::embedded_font_cache();
        return w;
    }();
    return workshop;
}

struct Printed {
    std::string pdf;
    std::size_t sheets = 0;
    std::size_t pages = 0;
};

Printed part_sheets() {
    const Workshop& w = five_hundred_parts();
    vq::pdf::PdfDocument document =
        vq::pdf::pdf_new_document("Atelier", "Fiches", vq::pdf::a4_short_side, vq::pdf::a4_long_side,
                                  "Atelier — Corvalinde 07/03/2025", w.project.name);
    Printed printed;
    for (vq::PieceSheet& sheet : vq::project_piece_sheets(w.project, w.items, w.rows)) {
        vq::pdf::flow_new_page(document, vq::pdf::a4_short_side, vq::pdf::a4_long_side);
        // A fixed date, so the text printed does not depend on the day of the run.
        sheet.info.date_text = "07/03/2025";
        vq::machining_table(document, sheet.info, sheet.part);
        ++printed.sheets;
    }
    // Read before the render, since the next line moves the document away.
    printed.pages = document.pages.size() + 1;
    printed.pdf = vq::pdf::pdf_render_document(std::move(document));
    return printed;
}

void report(benchmark::State& state, const Printed& printed) {
    state.counters["parts"] = static_cast<double>(five_hundred_parts().parts);
    state.counters["sheets"] = static_cast<double>(printed.sheets);
    state.counters["pages"] = static_cast<double>(printed.pages);
    state.counters["bytes"] = static_cast<double>(printed.pdf.size());
}

void BM_PartSheets500Parts(benchmark::State& state) {
    Printed printed;
    for (auto _ : state) {
        printed = part_sheets();
        benchmark::DoNotOptimize(printed.pdf);
    }
    report(state, printed);
}

// pdftotext reading the same file, process start included.
void BM_Pdftotext_PartSheets500Parts(benchmark::State& state) {
    const Printed printed = part_sheets();
    const auto path =
        std::filesystem::temp_directory_path() / ("vq_bench_" + std::to_string(::getpid()) + "sheets500.pdf");
    // The stream is a temporary, flushed and closed at the end of this statement, so the file is
    // complete before pdftotext opens it.
    std::ofstream(path, std::ios::binary) << printed.pdf;
    const std::string command = "/usr/bin/pdftotext -layout '" + path.string() + "' /dev/null";
    for (auto _ : state) {
        // The time includes the shell that system starts. A failure leaves by break, not return,
        // so the file is still removed below.
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("pdftotext failed or is missing");
            break;
        }
    }
    report(state, printed);
    std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(BM_PartSheets500Parts)->Unit(benchmark::kMillisecond);
// Real time, because the work is done in child processes, whose processor time is not counted in
// this one's.
BENCHMARK(BM_Pdftotext_PartSheets500Parts)->Unit(benchmark::kMillisecond)->UseRealTime();
