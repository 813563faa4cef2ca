// Run: build/release/bench/feeds_bench (taskset -c 0 for one core)
// The whole default feed tree: made in memory, then written to a fresh folder and written again
// unchanged, as `holidaycal feeds --out` does. Goal: under 10 s on one core.
#include <holidaycal/Feeds.h>

#include "Cli.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace holidaycal;

constexpr TFeedYears kYears = {2026, 2037}; // a default window, fixed so that runs compare

void BM_MakeFeedTree(benchmark::State& state)
{
    std::size_t bytes = 0, files = 0;
    for (auto _ : state) {
        const std::vector<TFeedFile> tree =
            MakeFeedTree({.Years = kYears, .BaseUrl = "https://example.org/holidays"});
        bytes = files = 0;
        for (const TFeedFile& file : tree)
            bytes += file.Body.size();
        files = tree.size();
        benchmark::DoNotOptimize(tree.data());
    }
    state.counters["files"] = static_cast<double>(files);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_MakeFeedTree)->Unit(benchmark::kMillisecond);

// The command from its arguments to the last file synced: `fresh` into an empty folder, else
// into one holding the same tree, which it leaves untouched.
void WriteTree(benchmark::State& state, bool fresh)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("feeds-bench-" + std::to_string(::getpid()));
    const std::vector<std::string> args = {"feeds", "--out", folder.string(), "--years",
        std::to_string(kYears.First) + "-" + std::to_string(kYears.Last)};
    std::ostringstream out, err;
    if (!fresh)
        cli::Run(args, out, err, cli::CurrentEnvironment());
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            std::filesystem::remove_all(folder);
            state.ResumeTiming();
        }
        if (cli::Run(args, out, err, cli::CurrentEnvironment()) != 0)
            state.SkipWithError(err.str().c_str());
    }
    std::filesystem::remove_all(folder);
}

void BM_WriteFeedTreeFresh(benchmark::State& state)
{
    WriteTree(state, true);
}
BENCHMARK(BM_WriteFeedTreeFresh)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteFeedTreeUnchanged(benchmark::State& state)
{
    WriteTree(state, false);
}
BENCHMARK(BM_WriteFeedTreeUnchanged)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
