// Saving a large project: a synthetic project of about 100 MB (see
// synthetic_project.h) serialised to memory, then saved to disk.
//
//   BM_SerialiseProject   project_to_text, as the save builds it (MB/s of text); the
//                         text's length is known from the run before
//   BM_SerialiseUnsized   the same text with no length known: the first text of a session,
//                         its room estimated by a quick count
//   BM_CopyText           one copy of that text into memory like the writer's, the floor of any writer
//   BM_SaveProject        write_project: text, temporary file, fsync, rename, folder fsync
//   BM_CopyFileAndFsync   what `cp` of the saved file plus one fsync costs
//
// For the comparison with Python, the text is left at the path printed on
// standard error when VQ_BENCH_SAVE_KEEP is set:
//   /usr/bin/python3 -c 'import json,sys,time; d=json.load(open(sys.argv[1])); t=time.perf_counter();
//     s=json.dumps(d, indent=2, ensure_ascii=False); print(len(s)/1e6/(time.perf_counter()-t), "MB/s")' FILE
//
// VQ_BENCH_SAVE_MB sets the size in MB (100 by default).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "json/from.h"
#include "json/json_out.h"
#include "json/large_pages.h"
#include "project/project_reader.h"
#include "project/project_writer.h"
#include "synthetic_project.h"

namespace {

namespace fs = std::filesystem;

struct Sample {
    vq::Project project;
    std::size_t bytes = 0;
};

const Sample& sample() {
    static const Sample made = [] {
        const char* size = std::getenv("VQ_BENCH_SAVE_MB");
        const std::size_t megabytes = size != nullptr ? std::strtoul(size, nullptr, 10) : 100;
        const std::string text = vq::bench::SyntheticProject().text(megabytes * 1'000'000);
        auto project = vq::json::from_text<vq::Project>(text);
        if (!project) std::abort();
        Sample sample{std::move(*project), text.size()};
        if (std::getenv("VQ_BENCH_SAVE_KEEP") != nullptr) {
            const fs::path kept = fs::temp_directory_path() / "vq-bench-save.quorde";
            std::ofstream(kept, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
            std::fprintf(stderr, "text kept at %s\n", kept.c_str());
        }
        return sample;
    }();
    return made;
}

// Kept until the end of the process, for the clean-up registered at exit.
const fs::path& bench_folder() {
    static const fs::path* folder = [] {
        const auto* made = new fs::path(fs::temp_directory_path() / ("vq-bench-save-" + std::to_string(::getpid())));
        fs::create_directories(*made);
        std::atexit([] { fs::remove_all(bench_folder()); });
        return made;
    }();
    return *folder;
}

void BM_SerialiseProject(benchmark::State& state) {
    const Sample& s = sample();
    for (auto _ : state) {
        std::string text = vq::project_to_text(s.project);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.bytes));
}

void BM_SerialiseUnsized(benchmark::State& state) {
    const Sample& s = sample();
    for (auto _ : state) {
        vq::json::JsonOut out(vq::json::JsonOut::Layout::Indented, vq::project_text_estimate(s.project));
        vq::json::write_value(out, s.project);
        std::string text = out.take();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.bytes));
}

// Into memory of the kind the writer writes into: fresh, not filled first, in
// large pages where the system offers them.
void BM_CopyText(benchmark::State& state) {
    const std::string text = vq::project_to_text(sample().project);
    for (auto _ : state) {
        std::string copy;
        vq::json::resize_unfilled(copy, text.size());
        std::memcpy(copy.data(), text.data(), text.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_SaveProject(benchmark::State& state) {
    const Sample& s = sample();
    const fs::path target = bench_folder() / "Projet.quorde";
    for (auto _ : state) {
        if (!vq::write_project(s.project, target)) state.SkipWithError("the save failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.bytes));
}

// Like `cp saved copy` followed by one fsync of the copy.
void BM_CopyFileAndFsync(benchmark::State& state) {
    const fs::path source = bench_folder() / "Source.quorde";
    if (!vq::write_project(sample().project, source)) state.SkipWithError("the save failed");
    const fs::path copy = bench_folder() / "Copie.quorde";
    std::vector<char> buffer(128 * 1024);  // cp's own buffer size
    for (auto _ : state) {
        const int in = ::open(source.c_str(), O_RDONLY);
        const int out = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        for (ssize_t n; (n = ::read(in, buffer.data(), buffer.size())) > 0;) {
            if (::write(out, buffer.data(), static_cast<std::size_t>(n)) != n) state.SkipWithError("write");
        }
        ::fsync(out);
        ::close(out);
        ::close(in);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample().bytes));
}

}  // namespace

BENCHMARK(BM_SerialiseProject)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SerialiseUnsized)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_CopyText)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_CopyFileAndFsync)->Unit(benchmark::kMillisecond)->MinTime(2);
