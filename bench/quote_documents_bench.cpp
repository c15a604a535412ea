// The three priced documents of a 60-cabinet kitchen at nesting effort 3,
// each built as the documents window builds it: the shopping list at the
// "pro" level, the detailed quote and the customer quote (its costing and
// offer included, as the export computes them).

#include <benchmark/benchmark.h>

#include "cabinet_runs.h"

#include <string>
#include <vector>

#include "construction/build_cabinet.h"
#include "costing/compute_quote.h"
#include "costing/offer.h"
#include "export/documents/customer_quote.h"
#include "export/documents/quote_document.h"
#include "export/documents/shopping_list.h"
#include "materials/default_library.h"
#include "model/default_catalogue.h"
#include "model/project.h"
#include "nesting/cut_list.h"
#include "templates/cabinet_templates.h"

namespace {

struct Kitchen {
    vq::Project project;
    std::vector<vq::CabinetBuild> items;
    std::vector<vq::CutListRow> rows;
};

// Six runs of ten cabinets: base cabinets with doors or drawers, wall
// cabinets above them, tall columns.
Kitchen sixty_cabinet_kitchen() {
    Kitchen k;
    k.project.name = "Cuisine de 60 meubles";
    k.project.library = vq::default_material_library();
    k.project.library.hardware = vq::default_hardware_library();
    k.project.nesting.effort = 3;
    k.project.info.client_name = "M. Martin";
    k.project.info.quote.number = "D-2025-0001";
    k.project.info.quote.date = "2025-03-07";
    bench_kitchen::add_cabinet_runs(k.project, k.items, 60);
    std::vector<vq::CutListItem> views;
    for (const vq::CabinetBuild& item : k.items) views.push_back({item.name, item.parts});
    k.rows = vq::build_cut_list(views);
    return k;
}

const Kitchen& kitchen() {
    static const Kitchen k = sixty_cabinet_kitchen();
    return k;
}

vq::DocumentContext context() { return {kitchen().project, kitchen().items, kitchen().rows, "07/03/2025"}; }

void BM_ShoppingListSixtyCabinets(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string pdf = vq::shopping_list_pdf(context(), true);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf);
    }
    state.counters["kB"] = static_cast<double>(bytes) / 1000;
}
BENCHMARK(BM_ShoppingListSixtyCabinets)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DetailedQuoteSixtyCabinets(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string pdf = vq::quote_pdf(context(), vq::QuoteDetailLevel::Detailed);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf);
    }
    state.counters["kB"] = static_cast<double>(bytes) / 1000;
}
BENCHMARK(BM_DetailedQuoteSixtyCabinets)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CustomerQuoteSixtyCabinets(benchmark::State& state) {
    vq::CompanyProfile company;
    company.name = "Menuiserie Roux";
    std::size_t bytes = 0;
    for (auto _ : state) {
        const Kitchen& k = kitchen();
        const vq::Offer offer = vq::build_offer_lines(k.project, k.items, vq::compute_quote(k.project, k.items));
        const std::string pdf = vq::customer_quote_pdf(context(), company, std::nullopt, offer);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf);
    }
    state.counters["kB"] = static_cast<double>(bytes) / 1000;
}
BENCHMARK(BM_CustomerQuoteSixtyCabinets)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
