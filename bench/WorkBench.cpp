// Working days: counting every working day of 0001-01-01..9999-12-31 on a new object against
// building those 9999 years' lists once, the same count again on the same object, and Germany's
// business days of 1901-2199 against QuantLib's businessDaysBetween (Debian libquantlib0-dev),
// all in one run; the same count with the Bavarian office's own days from its file, new and warm,
// against the file's base alone; and the memory a year's summary keeps.
#include <holidaycal/WorkCalendarFile.h>
#include <holidaycal/holidaycal.h>

#include "Sweeps.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <malloc.h>

#if HOLIDAYCAL_HAVE_QUANTLIB
#include <ql/time/calendars/germany.hpp>
#endif

namespace {

using namespace holidaycal;
using bench::Clock;
using bench::Median;
using bench::MsSince;

void BM_CountAllYearsAgainstTheLists(benchmark::State& state)
{
    const TDateTime first = ComposeDate(1, 1, 1);
    const TDateTime last = ComposeDate(9999, 12, 31);
    std::vector<double> listsMs, newMs, againMs;
    for (auto _ : state) {
        // The lists alone: one calendar, every year filled once.
        auto t = Clock::now();
        TStdDato calendar;
        calendar.SetSettings({.Country = TCountryLocale::Germany,
            .Rules = TRules::Law,
            .Region = "DE-BY",
            .MarkSunday = false});
        std::int64_t records = 0;
        for (int year = 1; year <= 9999; ++year) {
            calendar.SetYear(year);
            records += calendar.Count();
        }
        benchmark::DoNotOptimize(records);
        listsMs.push_back(MsSince(t));
        t = Clock::now();
        TWorkCalendar work(TCountryLocale::Germany, "DE-BY");
        benchmark::DoNotOptimize(work.CountWorkingDays(first, last));
        newMs.push_back(MsSince(t));
        t = Clock::now();
        benchmark::DoNotOptimize(work.CountWorkingDays(first, last));
        againMs.push_back(MsSince(t));
    }
    state.counters["lists_ms"] = Median(listsMs);
    state.counters["new_object_ms"] = Median(newMs);
    state.counters["again_ms"] = Median(againMs);
    state.counters["new/lists"] = Median(newMs) / Median(listsMs);
    state.counters["again/new"] = Median(againMs) / Median(newMs);
}
BENCHMARK(BM_CountAllYearsAgainstTheLists)->Iterations(9)->Unit(benchmark::kMillisecond);

// Adding about two million working days (some 7,700 years) on one object whose years are all
// summed already, forward and back, against counting the same span: both go a century at a time.
// The goals: a new count within 1.5 times the base's, a warm one as fast as the base's.
void BM_CountAllYearsWithAFile(benchmark::State& state)
{
    const TDateTime first = ComposeDate(1, 1, 1);
    const TDateTime last = ComposeDate(9999, 12, 31);
    const TWorkCalendarDescription file =
        ReadWorkCalendarFile(HOLIDAYCAL_EXAMPLES_DIR "/office-bavaria.toml");
    TWorkCalendarDescription base = file;
    base.OwnDays.clear();
    std::vector<double> baseMs, fileMs, baseWarmMs, fileWarmMs;
    for (auto _ : state) {
        auto t = Clock::now();
        TWorkCalendar plain(base);
        benchmark::DoNotOptimize(plain.CountWorkingDays(first, last));
        baseMs.push_back(MsSince(t));
        t = Clock::now();
        TWorkCalendar own(file);
        benchmark::DoNotOptimize(own.CountWorkingDays(first, last));
        fileMs.push_back(MsSince(t));
        // Warm: counts within the years, not whole centuries, so that each year is read.
        const auto warm = [&](TWorkCalendar& calendar) {
            std::int64_t sum = 0;
            for (int year = 1; year <= 9999; ++year)
                sum +=
                    calendar.CountWorkingDays(ComposeDate(static_cast<std::uint16_t>(year), 1, 2),
                        ComposeDate(static_cast<std::uint16_t>(year), 12, 30));
            return sum;
        };
        t = Clock::now();
        benchmark::DoNotOptimize(warm(plain));
        baseWarmMs.push_back(MsSince(t));
        t = Clock::now();
        benchmark::DoNotOptimize(warm(own));
        fileWarmMs.push_back(MsSince(t));
    }
    const double cold = Median(fileMs) / Median(baseMs);
    const double warm = Median(fileWarmMs) / Median(baseWarmMs);
    state.counters["base_ms"] = Median(baseMs);
    state.counters["file_ms"] = Median(fileMs);
    state.counters["file/base"] = cold;
    state.counters["warm_base_ms"] = Median(baseWarmMs);
    state.counters["warm_file_ms"] = Median(fileWarmMs);
    state.counters["warm file/base"] = warm;
    state.SetLabel(std::string(cold <= 1.5 ? "new at most 1.5: met" : "new at most 1.5: missed")
        + (warm <= 1.05 ? ", warm as fast: met" : ", warm as fast: missed"));
}
BENCHMARK(BM_CountAllYearsWithAFile)->Iterations(9)->Unit(benchmark::kMillisecond);

void BM_AddFarAgainstCounting(benchmark::State& state)
{
    TWorkCalendar work(TCountryLocale::Germany, "DE-BY");
    const TDateTime from = ComposeDate(1200, 3, 2);
    const TDateTime to = ComposeDate(9000, 10, 10);
    const std::int64_t n = work.CountWorkingDays(from, to); // every year summed once
    for (auto _ : state) {
        benchmark::DoNotOptimize(work.AddWorkingDays(from, n));
        benchmark::DoNotOptimize(work.AddWorkingDays(to, -n));
    }
    state.counters["working_days"] = static_cast<double>(n);
}
BENCHMARK(BM_AddFarAgainstCounting)->Unit(benchmark::kMicrosecond);

void BM_CountFar(benchmark::State& state)
{
    TWorkCalendar work(TCountryLocale::Germany, "DE-BY");
    const TDateTime from = ComposeDate(1200, 3, 2);
    const TDateTime to = ComposeDate(9000, 10, 10);
    benchmark::DoNotOptimize(work.CountWorkingDays(from, to));
    for (auto _ : state) {
        benchmark::DoNotOptimize(work.CountWorkingDays(from, to));
        benchmark::DoNotOptimize(work.CountWorkingDays(to, from));
    }
}
BENCHMARK(BM_CountFar)->Unit(benchmark::kMicrosecond);

#if HOLIDAYCAL_HAVE_QUANTLIB
// QuantLib's whole range, 1901-2199, for its German settlement calendar; ours for Germany by
// law on a new object each time. Both count the same span (QuantLib's excludes the last day).
void BM_GermanyAgainstQuantLib(benchmark::State& state)
{
    const QuantLib::Calendar germany = QuantLib::Germany(QuantLib::Germany::Settlement);
    const QuantLib::Date from(1, QuantLib::January, 1901);
    const QuantLib::Date to(31, QuantLib::December, 2199);
    std::vector<double> quantLibMs, oursMs;
    for (auto _ : state) {
        auto t = Clock::now();
        benchmark::DoNotOptimize(germany.businessDaysBetween(from, to, true, true));
        quantLibMs.push_back(MsSince(t));
        t = Clock::now();
        TWorkCalendar work(TCountryLocale::Germany);
        benchmark::DoNotOptimize(
            work.CountWorkingDays(ComposeDate(1901, 1, 1), ComposeDate(2199, 12, 31)));
        oursMs.push_back(MsSince(t));
    }
    state.counters["quantlib_ms"] = Median(quantLibMs);
    state.counters["ours_new_object_ms"] = Median(oursMs);
    state.counters["quantlib/ours"] = Median(quantLibMs) / Median(oursMs);
}
BENCHMARK(BM_GermanyAgainstQuantLib)->Iterations(15)->Unit(benchmark::kMillisecond);
#endif

// The heap an object keeps once every year is summarised, less what it holds after one year,
// over the other 9998 years: the allocator's own count (glibc's mallinfo2).
void BM_MemoryPerYear(benchmark::State& state)
{
    double perYear = 0;
    for (auto _ : state) {
        TWorkCalendar work(TCountryLocale::USA, "US-PR");
        work.CountWorkingDays(ComposeDate(2026, 1, 1), ComposeDate(2026, 12, 31));
        const std::size_t oneYear = mallinfo2().uordblks;
        benchmark::DoNotOptimize(
            work.CountWorkingDays(ComposeDate(1, 1, 1), ComposeDate(9999, 12, 31)));
        perYear = static_cast<double>(mallinfo2().uordblks - oneYear) / 9998.0;
    }
    state.counters["bytes_per_year"] = perYear;
    state.counters["summary_bytes"] = static_cast<double>(TWorkCalendar::kBytesPerYear);
}
BENCHMARK(BM_MemoryPerYear)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
