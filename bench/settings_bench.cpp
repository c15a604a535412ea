// Saving the user's settings, as every change of a preference does: the
// whole file written through a temporary file, flushed and renamed, the
// previous one kept beside it. With a quote journal of 0, 500 and 5,000
// issued quotes.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "app/shell/settings.h"

namespace {

// Fills the same fixed company details and ten recent paths for both benchmarks, so only the
// number of journal entries varies with their argument.
vq::Settings settings_with_journal(int entries) {
    vq::Settings settings;
    settings.company.name = "Atelier Martin";
    settings.company.address = "12 rue des Ébénistes, 44000 Nantes";
    for (int i = 0; i < 10; ++i)
        settings.recent.push_back("/home/atelier/Projets/Cuisine " + std::to_string(i) + ".quorde");
    for (int i = 1; i <= entries; ++i) {
        vq::AccountingEntry entry;
        // Adding 10000 and dropping the leading 1 pads the number to four digits: 1 gives 0001,
        // 5000 gives 5000. Numbers stay distinct up to 9999 entries.
        entry.number = "D-2025-" + std::to_string(10000 + i).substr(1);
        entry.date = "07/03/2025";
        entry.client = "Client " + std::to_string(i);
        entry.project = "Cuisine " + std::to_string(i);
        // The amounts add up: for entry 1, 1234501 + 20000 = 1254501, and with 248000 of VAT
        // 1502501.
        entry.ht_by_rate = {{20.0, 1234500 + i}, {5.5, 20000}};
        entry.ht = 1254500 + i;
        entry.vat = 248000;
        entry.ttc = 1502500 + i;
        entry.deposit = 450750;
        settings.quote_journal.push_back(entry);
    }
    return settings;
}

void BM_SaveSettings(benchmark::State& state) {
    // The process id keeps two runs at once out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("corvalinde-settings-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // Built before the loop, so its cost stays out of the timing.
    const vq::Settings settings = settings_with_journal(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!vq::save_settings_to(folder / "settings.json", settings)) state.SkipWithError("the save failed");
    }
    // Read before the folder is removed.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(folder / "settings.json"));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveSettings)->Arg(0)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_SettingsText(benchmark::State& state) {
    const vq::Settings settings = settings_with_journal(static_cast<int>(state.range(0)));
    // DoNotOptimize keeps the compiler from discarding the unused result.
    for (auto _ : state) benchmark::DoNotOptimize(vq::settings_text(settings));
}
BENCHMARK(BM_SettingsText)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
