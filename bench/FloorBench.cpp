// The calendar's fixed-edition sweep of every country and year against its floor: Easter and
// every date as integers, names as pointers to the tables' own texts, written into an array made
// once, no allocation. The floor is checked equal to the calendar, record by record, before
// anything is timed. Reported in one run, alternating: the floor, one calendar per country reused
// year after year, a new calendar per country-year (what the window makes per command), and the
// law edition on reused calendars against the fixed one; then the ratios against their goals.
#include <holidaycal/holidaycal.h>

#include "../calendar/DayNumbers.h"
#include "../calendar/rules/RuleSets.h"

#include "Sweeps.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace {

using namespace holidaycal;
using bench::Clock;
using bench::Median;
using bench::MsSince;

constexpr int kYears = kLastYear - kFirstYear + 1;

struct TFloorRecord
{
    const char* Native;
    const char* English;
    std::size_t NativeSize, EnglishSize;
    std::int32_t Day;
};

class TTableFloor
{
public:
    TTableFloor()
        : FRecords(64)
    { }

    // One country-year into the array; the number of records.
    std::size_t Fill(TCountryLocale country, int year)
    {
        const auto rules = rules::RulesOf(country, TRules::Fixed);
        const days::TYearStart start = days::YearStart(year);
        const std::int32_t easter = days::EasterDayNumber(year);
        std::size_t count = 0;
        for (const rules::THolidayRule& rule : rules) {
            if (!rule.Years.Contains(static_cast<std::uint16_t>(year)))
                continue;
            const std::string_view english = rule.English.empty() ? rule.Native : rule.English;
            FRecords[count++] = {rule.Native.data(), english.data(), rule.Native.size(),
                english.size(), rules::DayOf(rule.Date, start, easter)};
        }
        return count;
    }
    const TFloorRecord& operator[](std::size_t i) const { return FRecords[i]; }

    std::int64_t Sweep()
    {
        std::int64_t records = 0;
        for (const TCountryLocale c : bench::CountriesOf(TRules::Fixed)) {
            for (int year = kFirstYear; year <= kLastYear; ++year) {
                records += static_cast<std::int64_t>(Fill(c, year));
                benchmark::DoNotOptimize(FRecords.data());
            }
        }
        return records;
    }

private:
    std::vector<TFloorRecord> FRecords;
};

// Every record of the floor equals the calendar's, in order: names, date and count.
void CheckFloorEqualsCalendar()
{
    TTableFloor floor;
    std::int64_t records = 0;
    auto calendars = bench::CalendarPerCountry(TRules::Fixed);
    for (std::size_t i = 0; i < calendars.size(); ++i) {
        TStdDato& calendar = *calendars[i];
        const int c = static_cast<int>(calendar.Country());
        for (int year = kFirstYear; year <= kLastYear; ++year) {
            calendar.SetYear(year);
            const std::size_t count = floor.Fill(static_cast<TCountryLocale>(c), year);
            bool same = count == static_cast<std::size_t>(calendar.Count());
            for (std::size_t i = 0; same && i < count; ++i) {
                const THoliDay& h = calendar[static_cast<int>(i)];
                same = std::string_view(floor[i].Native, floor[i].NativeSize) == h.NativeName()
                    && std::string_view(floor[i].English, floor[i].EnglishSize) == h.EnglishName()
                    && floor[i].Day == h.Date();
            }
            if (!same) {
                std::fprintf(
                    stderr, "the floor differs from the calendar: country %d, year %d\n", c, year);
                std::exit(1);
            }
            records += static_cast<std::int64_t>(count);
        }
    }
    std::printf("floor checked equal to the fixed edition: %lld records\n",
        static_cast<long long>(records));
}

// The medians of the last run, for the summary after it.
struct TSummary
{
    double FloorMs = 0, ReusedMs = 0, FreshMs = 0, LawMs = 0;
} gSummary;

void BM_SweepAgainstTheTableFloor(benchmark::State& state)
{
    TTableFloor floor;
    auto reused = bench::CalendarPerCountry(TRules::Fixed);
    // The same countries by law, so that law/fixed compares like with like.
    auto law = bench::CalendarPerCountry(TRules::Law, bench::CountriesOf(TRules::Fixed));
    std::vector<double> floorMs, reusedMs, freshMs, lawMs;
    for (auto _ : state) {
        auto t = Clock::now();
        benchmark::DoNotOptimize(floor.Sweep());
        floorMs.push_back(MsSince(t));
        t = Clock::now();
        benchmark::DoNotOptimize(bench::SweepReused(reused));
        reusedMs.push_back(MsSince(t));
        t = Clock::now();
        benchmark::DoNotOptimize(bench::SweepFresh());
        freshMs.push_back(MsSince(t));
        t = Clock::now();
        benchmark::DoNotOptimize(bench::SweepReused(law));
        lawMs.push_back(MsSince(t));
    }
    gSummary = {Median(floorMs), Median(reusedMs), Median(freshMs), Median(lawMs)};
    state.counters["floor_ms"] = gSummary.FloorMs;
    state.counters["reused_ms"] = gSummary.ReusedMs;
    state.counters["fresh_ms"] = gSummary.FreshMs;
    state.counters["law_ms"] = gSummary.LawMs;
    state.counters["reused/floor"] = gSummary.ReusedMs / gSummary.FloorMs;
    state.counters["fresh/floor"] = gSummary.FreshMs / gSummary.FloorMs;
    state.counters["law/fixed"] = gSummary.LawMs / gSummary.ReusedMs;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(reused.size()) * kYears);
}
BENCHMARK(BM_SweepAgainstTheTableFloor)->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    CheckFloorEqualsCalendar();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gSummary.FloorMs > 0) {
        const double perCountryYear =
            1e6 / (static_cast<double>(bench::CountriesOf(TRules::Fixed).size()) * kYears);
        std::printf("every country and year, fixed edition, against the floor (%.0f ns per "
                    "country-year):\n",
            gSummary.FloorMs * perCountryYear);
        const auto judged = [](const char* what, double ratio, const char* against, double goal) {
            std::printf("  %-33s %.2f times %s (goal: at most %g, %s)\n", what, ratio, against,
                goal, ratio <= goal ? "met" : "missed");
        };
        judged("one calendar per country reused", gSummary.ReusedMs / gSummary.FloorMs, "the floor",
            3);
        judged(
            "a new calendar per country-year", gSummary.FreshMs / gSummary.FloorMs, "the floor", 5);
        judged("the law edition, reused calendars", gSummary.LawMs / gSummary.ReusedMs,
            "the fixed one", 1.1);
    }
    return 0;
}
