#pragma once
// The two figures by which the open of a large project is judged, measured in
// one run on one file: the time of the whole open over the time of reading
// the same text into the document (the reader the open uses), and the memory
// the open takes at its peak over the size of the file.
//
// Each round reads the text into the document and opens the file; the medians
// of the rounds are reported. The peak is the resident memory's high
// mark during the open (reset just before it through /proc/self/clear_refs)
// less the resident memory before it: the open's own peak, without what the
// benchmark holds (the text it generated).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "json/document.h"
#include "project/open_project.h"
#include "side_by_side.h"

namespace vq::bench {

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 when missing.
inline double status_mb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, field.size() + 1, field + ":") == 0) return std::stod(line.substr(field.size() + 1)) / 1e3;
    }
    return 0;
}

// Runs `rounds` rounds on the file at `path`, whose content is `text`, and
// sets the counters: document_ms, open_ms, open/document, peak_MB, peak/file.
inline void measure_open_ratios(benchmark::State& state, const std::filesystem::path& path, const std::string& text,
                                int rounds) {
    using Clock = std::chrono::steady_clock;
    const auto ms_since = [](Clock::time_point from) {
        return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
    };
    std::vector<double> document_ms;
    std::vector<double> open_ms;
    std::vector<double> peak_mb;
    std::vector<double> process_peak_mb;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            // The reading is timed warm, in the memory that a first reading
            // freed; the open is timed cold, from memory given back to the
            // system, as the first open of a session runs. The ratio is thus
            // the open's least flattering; BM_OpenFreshProcess times both cold.
            auto document = json::parse_json_document(text);
            document = JsonResult<json::JsonDocument>();
            auto t = Clock::now();
            document = json::parse_json_document(text);
            document_ms.push_back(ms_since(t));
            if (!document) state.SkipWithError(json_error_text(document.error()).c_str());
            document = JsonResult<json::JsonDocument>();  // freed outside the timing

            malloc_trim(0);
            const double before = status_mb("VmRSS");
            std::ofstream("/proc/self/clear_refs") << "5";  // resets the high mark to the current resident size
            t = Clock::now();
            auto project = parse_project_file(path);
            open_ms.push_back(ms_since(t));
            process_peak_mb.push_back(status_mb("VmHWM"));
            peak_mb.push_back(process_peak_mb.back() - before);
            if (!project) state.SkipWithError(error_message_text(project.error()).c_str());
            benchmark::DoNotOptimize(project);
        }
    }
    const double file_mb = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    state.counters["file_MB"] = file_mb;
    state.counters["document_ms"] = median_of(document_ms);
    state.counters["open_ms"] = median_of(open_ms);
    state.counters["open/document"] = median_of(open_ms) / median_of(document_ms);
    state.counters["peak_MB"] = median_of(peak_mb);
    state.counters["peak/file"] = median_of(peak_mb) / file_mb;
    // Beside the open's own peak, the whole process's during the open, with
    // what the benchmark holds (the text it generated).
    state.counters["process_peak_MB"] = median_of(process_peak_mb);
}

}  // namespace vq::bench
