// Costing and offer of a 40-cabinet kitchen at nesting effort 3, as the quote
// window computes them: every call rebuilds the cut list and the cost lines,
// and the offer costs each built item alone once more. The cutting plans come
// from the layout cache once made: BM_CostingFortyCabinetsCold makes them
// afresh at every iteration (the first costing of a design), the warm ones
// find them (a costing after an edit that left the pieces as they were),
// BM_CostingAfterOffer times a costing right after an offer, and
// BM_QuoteFortyCabinetsFirst a costing and offer with no plan in any cache.

#include <benchmark/benchmark.h>

#include "cabinet_runs.h"

#include <vector>

#include "construction/build_cabinet.h"
#include "costing/compute_quote.h"
#include "costing/cost_lines.h"
#include "costing/offer.h"
#include "materials/default_library.h"
#include "model/default_catalogue.h"
#include "model/project.h"
#include "nesting/search.h"
#include "templates/cabinet_templates.h"

namespace {

struct Kitchen {
    vq::Project project;
    std::vector<vq::CabinetBuild> items;
};

// Four runs of ten cabinets: base cabinets with doors or drawers on the
// floor, wall cabinets above them, tall columns at the ends.
Kitchen forty_cabinet_kitchen() {
    Kitchen k;
    k.project.library = vq::default_material_library();
    k.project.library.hardware = vq::default_hardware_library();
    k.project.nesting.effort = 3;
    k.project.pose.pieds_partages = true;
    bench_kitchen::add_cabinet_runs(k.project, k.items, 40);
    return k;
}

double bought_sheets(const vq::QuoteCosting& costing) {
    double sheets = 0;
    for (const vq::CostLine& line : costing.panel_lines) {
        if (line.unit != "m²") sheets += line.quantity;
    }
    return sheets;
}

void set_counters(benchmark::State& state, const Kitchen& k, double sheets) {
    std::size_t parts = 0;
    for (const vq::CabinetBuild& item : k.items) parts += item.parts.size();
    state.counters["parts"] = static_cast<double>(parts);
    state.counters["sheets"] = sheets;
}

// The cost lines with every cutting plan made afresh, on a cache of their own.
void BM_CostingFortyCabinetsCold(benchmark::State& state) {
    const Kitchen k = forty_cabinet_kitchen();
    double sheets = 0;
    for (auto _ : state) {
        vq::LayoutCache fresh;
        const vq::QuoteCosting costing = vq::build_cost_lines(k.items, k.project.library, k.project.nesting, {}, fresh);
        sheets = bought_sheets(costing);
        benchmark::DoNotOptimize(costing);
    }
    set_counters(state, k, sheets);
}
BENCHMARK(BM_CostingFortyCabinetsCold)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole costing with the plans in the cache, made before the timing.
void BM_CostingFortyCabinets(benchmark::State& state) {
    const Kitchen k = forty_cabinet_kitchen();
    double sheets = bought_sheets(vq::compute_quote(k.project, k.items, 0));
    for (auto _ : state) {
        const vq::QuoteCosting costing = vq::compute_quote(k.project, k.items, 0);
        sheets = bought_sheets(costing);
        benchmark::DoNotOptimize(costing);
    }
    set_counters(state, k, sheets);
}
BENCHMARK(BM_CostingFortyCabinets)->Unit(benchmark::kMillisecond)->Iterations(3);

// A costing right after an offer, as when the quote window is opened again:
// the offer's own searches must not have pushed the plans out of the cache.
void BM_CostingAfterOffer(benchmark::State& state) {
    const Kitchen k = forty_cabinet_kitchen();
    const vq::QuoteCosting first = vq::compute_quote(k.project, k.items, 0);
    for (auto _ : state) {
        state.PauseTiming();
        benchmark::DoNotOptimize(vq::build_offer_lines(k.project, k.items, first));
        state.ResumeTiming();
        const vq::QuoteCosting costing = vq::compute_quote(k.project, k.items, 0);
        benchmark::DoNotOptimize(costing);
    }
    set_counters(state, k, bought_sheets(first));
}
BENCHMARK(BM_CostingAfterOffer)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OfferLinesFortyCabinets(benchmark::State& state) {
    const Kitchen k = forty_cabinet_kitchen();
    const vq::QuoteCosting costing = vq::compute_quote(k.project, k.items, 0);
    for (auto _ : state) {
        const vq::Offer offer = vq::build_offer_lines(k.project, k.items, costing);
        benchmark::DoNotOptimize(offer);
    }
}
BENCHMARK(BM_OfferLinesFortyCabinets)->Unit(benchmark::kMillisecond)->Iterations(3);

// Costing then offer, as one quote window opening.
void BM_QuoteFortyCabinets(benchmark::State& state) {
    const Kitchen k = forty_cabinet_kitchen();
    std::size_t lines = 0;
    for (auto _ : state) {
        const vq::QuotedOffer quoted = vq::quote_and_offer(k.project, k.items);
        lines = quoted.offer.lines.size();
        benchmark::DoNotOptimize(quoted);
    }
    state.counters["offer_lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_QuoteFortyCabinets)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same, as a first quote of the design: every piece a tenth of a
// millimetre longer at each iteration, so that neither the whole kitchen's
// plans nor any item's are in a cache.
void BM_QuoteFortyCabinetsFirst(benchmark::State& state) {
    const Kitchen k = forty_cabinet_kitchen();
    std::size_t lines = 0;
    static double longer = 0;  // over the repetitions too
    for (auto _ : state) {
        state.PauseTiming();
        longer += 0.1;
        Kitchen first = k;
        for (vq::CabinetBuild& item : first.items) {
            for (vq::BuiltPart& part : item.parts) part.length += longer;
        }
        state.ResumeTiming();
        const vq::QuotedOffer quoted = vq::quote_and_offer(first.project, first.items);
        lines = quoted.offer.lines.size();
        benchmark::DoNotOptimize(quoted);
    }
    state.counters["offer_lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_QuoteFortyCabinetsFirst)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
