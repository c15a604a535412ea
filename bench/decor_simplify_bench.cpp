// Simplifying decor meshes by vertex clustering: a closed 100,000-triangle
// mesh brought under smaller budgets, and a 1,000,000-triangle mesh under the
// display budget of 200,000.

#include <benchmark/benchmark.h>

#include <cmath>

#include "room/decor_mesh.h"
#include "room/decor_simplify.h"

namespace {

// A closed torus of `around` × `across` quads, two triangles each.
vq::DecorMesh decor_bench_torus(std::uint32_t around, std::uint32_t across) {
    vq::DecorMesh mesh;
    for (std::uint32_t i = 0; i < around; ++i) {
        // i stops short of around, so the angle never reaches a full turn and the first ring is
        // not doubled at the seam.
        const float u = 6.2831855f * static_cast<float>(i) / static_cast<float>(around);
        for (std::uint32_t j = 0; j < across; ++j) {
            const float v = 6.2831855f * static_cast<float>(j) / static_cast<float>(across);
            const float r = 400 + 150 * std::cos(v);
            // Vertices are stored ring by ring, so that (i, j) sits at i * across + j, the order
            // the index lambda below relies on.
            mesh.positions.push_back({r * std::cos(u), 150 * std::sin(v), r * std::sin(u)});
        }
    }
    vq::DecorPart part{"Tore", {0.5f, 0.5f, 0.5f}, vq::DecorSurface::Satin, {}};
    // Wraps both ways to close the surface: with 250 × 200, at(250, 0) gives 0 and at(249, 200)
    // gives 49,800, the start of the last ring.
    const auto at = [&](std::uint32_t i, std::uint32_t j) { return (i % around) * across + (j % across); };
    for (std::uint32_t i = 0; i < around; ++i) {
        for (std::uint32_t j = 0; j < across; ++j) {
            // Both triangles share the diagonal from (i, j) to (i + 1, j + 1) and cross it in
            // opposite directions, which gives them the same winding.
            part.indices.insert(part.indices.end(),
                                {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i + 1, j)});
        }
    }
    mesh.parts.push_back(std::move(part));
    vq::compute_vertex_normals(mesh);
    return mesh;
}

void simplify_torus(benchmark::State& state, std::uint32_t around, std::uint32_t across, std::size_t budget) {
    const vq::DecorMesh input = decor_bench_torus(around, across);
    std::size_t after = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The simplification changes its mesh in place, so each iteration needs a full copy;
        // otherwise the second would start from an already reduced one. The copy is made with the
        // clock stopped.
        vq::DecorMesh mesh = input;
        state.ResumeTiming();
        after = vq::simplify_decor_mesh(mesh, budget);
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["triangles_before"] = static_cast<double>(vq::decor_triangle_count(input));
    state.counters["triangles_after"] = static_cast<double>(after);
}

// 250 × 200 × 2 = 100,000 triangles.
void BM_Simplify100kTo25k(benchmark::State& state) { simplify_torus(state, 250, 200, 25'000); }
void BM_Simplify100kTo5k(benchmark::State& state) { simplify_torus(state, 250, 200, 5'000); }
// 1000 × 500 × 2 = 1,000,000 triangles.
void BM_Simplify1MToDisplayBudget(benchmark::State& state) {
    simplify_torus(state, 1000, 500, vq::decor_triangle_budget);
}

BENCHMARK(BM_Simplify100kTo25k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Simplify100kTo5k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Simplify1MToDisplayBudget)->Unit(benchmark::kMillisecond);

}  // namespace
