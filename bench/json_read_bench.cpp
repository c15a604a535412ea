// Reading a large project text into the in-memory tree: what a user waits for
// when opening a big project. The text is a synthetic project of about 50 MB
// (cabinets with nested zones, texts, numbers, flags). With the environment
// variable VQ_BENCH_JSON_FILE set, the text is also written to that file, so
// that other readers can be timed on the same bytes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "json/text_reader.h"

namespace {

class Generator {
public:
    std::string project(std::size_t target_bytes) {
        out_ = "{\n  \"format_version\": 7,\n  \"name\": \"Cuisine d'essai — grand projet\",\n  \"cabinets\": [\n";
        for (std::uint32_t id = 1; out_.size() < target_bytes; ++id) {
            if (id > 1) out_ += ",\n";
            cabinet(id);
        }
        out_ +=
            "\n  ],\n  \"plinths\": [],\n  \"info\": {\"company\": \"Atelier\", \"client_name\": \"Mme Dupré\", "
            "\"client_address\": \"12 rue des Chênes\", \"notes\": \"\"}\n}\n";
        return std::move(out_);
    }

private:
    // A fixed sequence, so that every run reads the same text.
    std::uint32_t next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    void number(double scale) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.3f", (next() % 100000) * scale / 100000.0);
        out_ += buffer;
    }
    void key(const char* name) {
        out_ += '"';
        out_ += name;
        out_ += "\": ";
    }
    void text(const char* value) {
        out_ += '"';
        out_ += value;
        out_ += '"';
    }

    void zone(int depth) {
        out_ += "{";
        key("id");
        out_ += std::to_string(next() % 1000);
        out_ += ", ";
        if (depth == 0 || next() % 3 == 0) {
            key("content");
            out_ += "{\"Leaf\": {";
            key("mobile_shelves");
            out_ += std::to_string(next() % 4);
            out_ += ", ";
            key("shelf_depth");
            out_ += "null, ";
            key("front");
            out_ += next() % 2
                        ? "{\"Door\": {\"hinge\": \"Left\", \"handle\": \"Poignée barre 128 mm\", \"material\": null}}"
                        : "{\"Drawers\": [{\"height\": 180.0, \"system\": {\"Prefab\": {\"name\": \"Tiroir métal\"}}}, "
                          "{\"height\": 240.5, \"system\": \"Built\"}]}";
            out_ += ", ";
            key("inner_back");
            out_ += "false}}}";
            return;
        }
        key("content");
        out_ += "{\"Split\": {\"axis\": \"Stacked\", \"parts\": [";
        const int parts = 2 + static_cast<int>(next() % 2);
        for (int i = 0; i < parts; ++i) {
            if (i > 0) out_ += ", ";
            out_ += "{\"size\": {\"Weight\": ";
            number(3);
            out_ += "}, \"zone\": ";
            zone(depth - 1);
            out_ += "}";
        }
        out_ += "]}}}";
    }

    void cabinet(std::uint32_t id) {
        out_ += "    {";
        key("id");
        out_ += std::to_string(id);
        out_ += ", ";
        key("name");
        text("Meuble bas 2 portes — évier");
        for (const char* dimension : {"width", "height", "depth", "plinth_elevation"}) {
            out_ += ", ";
            key(dimension);
            number(2400);
        }
        out_ += ", ";
        key("placement");
        out_ += "{\"position\": {\"x\": ";
        number(6000);
        out_ += ", \"y\": 0.0, \"z\": ";
        number(600);
        out_ += "}, \"rotation_y_deg\": 90.0}, ";
        key("materials");
        out_ +=
            "{\"body\": \"Mélaminé blanc 19mm\", \"back\": \"HDF blanc 3mm\", \"faces\": \"Chêne naturel 19mm\", "
            "\"drawer_inner\": \"Mélaminé blanc 16mm\", \"plinth\": \"Mélaminé gris clair 19mm\", "
            "\"drawer_bottom\": null, \"shelves\": null}, ";
        key("edges");
        out_ +=
            "{\"body_front\": \"ABS blanc 1mm\", \"faces\": \"ABS chêne 2mm\", \"inner\": null, \"hidden\": null}, ";
        key("separators");
        out_ += "{\"count\": ";
        out_ += std::to_string(next() % 5);
        out_ += ", \"positions\": [";
        for (int i = 0; i < 6; ++i) {
            if (i > 0) out_ += ", ";
            number(800);
        }
        out_ += "], \"mobile_side_play\": 1.5}, ";
        key("root");
        zone(4);
        out_ += ", ";
        key("fittings");
        out_ +=
            "{\"fastener\": \"Excentrique 15 mm\", \"system32\": {\"first\": 37.0, \"pitch\": 32.0}, "
            "\"shelf_pin_row\": 2, \"handle\": null, \"mounting\": {\"feet\": \"Feet\", \"anti_tip\": true}}, ";
        key("back_split");
        out_ += next() % 2 ? "true" : "false";
        out_ += "}";
    }

    std::string out_;
    std::uint32_t state_ = 12345;
};

const std::string& project_text() {
    static const std::string text = [] {
        std::string generated = Generator().project(50u << 20);
        if (const char* path = std::getenv("VQ_BENCH_JSON_FILE")) std::ofstream(path, std::ios::binary) << generated;
        return generated;
    }();
    return text;
}

void BM_ReadProjectTextIntoTree(benchmark::State& state) {
    const std::string& text = project_text();
    for (auto _ : state) {
        auto tree = vq::parse_json_text(text);
        if (!tree) state.SkipWithError(vq::json_error_text(tree.error()).c_str());
        benchmark::DoNotOptimize(tree);
        // Freeing the tree's million small blocks is timed by the benchmark below.
        state.PauseTiming();
        tree = nlohmann::json();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadProjectTextIntoTree)->Unit(benchmark::kMillisecond)->MinTime(5.0);

// Reading and then freeing the tree, as when a project is opened and later closed.
void BM_ReadAndFreeTree(benchmark::State& state) {
    const std::string& text = project_text();
    for (auto _ : state) {
        auto tree = vq::parse_json_text(text);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadAndFreeTree)->Unit(benchmark::kMillisecond)->MinTime(5.0);

// The library's own reader on the same text and tree type, for comparison.
void BM_LibraryReaderIntoTree(benchmark::State& state) {
    const std::string& text = project_text();
    for (auto _ : state) {
        auto tree = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(tree);
        state.PauseTiming();
        tree = nlohmann::json();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LibraryReaderIntoTree)->Unit(benchmark::kMillisecond)->MinTime(5.0);

}  // namespace
