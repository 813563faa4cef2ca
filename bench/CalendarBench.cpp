// Run: build/release/bench/calendar_bench
// The sweep and its floor report the same work, so their ratio is the cost of computing dates
// and building the calendar's records on top of merely allocating plain ones.
#include <holidaycal/holidaycal.h>

#include "Sweeps.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace holidaycal;

constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;
constexpr int kYears = kLastYear - kFirstYear + 1;

void BM_EasterSundayAllYears(benchmark::State& state)
{
    for (auto _ : state) {
        for (int year = kFirstYear; year <= kLastYear; ++year)
            benchmark::DoNotOptimize(EasterSunday(static_cast<std::uint16_t>(year)));
    }
    state.SetItemsProcessed(state.iterations() * kYears);
}
BENCHMARK(BM_EasterSundayAllYears);

// Every day of one leap year, composed and split again.
void BM_ComposeSplitYear(benchmark::State& state)
{
    constexpr int kLengths[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (auto _ : state) {
        for (std::uint16_t month = 1; month <= 12; ++month) {
            for (std::uint16_t day = 1; day <= kLengths[month - 1]; ++day) {
                const TDateTime value = ComposeDate(2012, month, day);
                benchmark::DoNotOptimize(SplitDate(value));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 366);
}
BENCHMARK(BM_ComposeSplitYear);

void BM_MakeHoliDaysWithSundays(benchmark::State& state)
{
    TStdDato calendar;
    calendar.SetCountry(TCountryLocale::Denmark);
    for (auto _ : state) {
        calendar.MakeHoliDays(2012);
        benchmark::DoNotOptimize(calendar.Count());
    }
}
BENCHMARK(BM_MakeHoliDaysWithSundays);

// A new calendar for each year, as a program that makes one, reads it and drops it does: the
// records are made afresh every time, never reused.
void BM_FreshCalendarWithSundays(benchmark::State& state)
{
    for (auto _ : state) {
        const TStdDato calendar({.Country = TCountryLocale::Denmark}, 2012);
        benchmark::DoNotOptimize(calendar.Count());
    }
}
BENCHMARK(BM_FreshCalendarWithSundays);

void BM_MakeHoliDaysCountry(benchmark::State& state)
{
    const auto country = static_cast<TCountryLocale>(state.range(0));
    state.SetLabel(std::string(CountryNames[country]));
    TStdDato calendar;
    // The designed table, or the law for a country that has none.
    calendar.SetSettings({.Country = country,
        .Rules = HasDesignedTable(country) ? TRules::Fixed : TRules::Law,
        .MarkSunday = false});
    for (auto _ : state) {
        calendar.MakeHoliDays(2012);
        benchmark::DoNotOptimize(calendar.Count());
    }
}
BENCHMARK(BM_MakeHoliDaysCountry)->DenseRange(0, kCountryCount - 1);

// Long date text through the cached ICU formatter, as the List command writes each line.
void BM_DateAsStr(benchmark::State& state)
{
    FormatSettings() = TFormatSettings::ForLocale("en_US");
    const THoliDay record("Karfreitag", "Good Friday", ComposeDate(2012, 4, 6));
    for (auto _ : state)
        benchmark::DoNotOptimize(record.DateAsStr());
}
BENCHMARK(BM_DateAsStr);

// What a library user does: one calendar per country, Year written for every year; the fixed
// edition (argument 0, the countries it has) or the law edition (1, every country).
void BM_SweepAllCountriesAllYears(benchmark::State& state)
{
    const auto edition = static_cast<TRules>(state.range(0));
    state.SetLabel(edition == TRules::Law ? "law" : "fixed");
    auto calendars = holidaycal::bench::CalendarPerCountry(edition);
    std::int64_t records = 0;
    for (auto _ : state)
        records += holidaycal::bench::SweepReused(calendars);
    state.SetItemsProcessed(
        state.iterations() * static_cast<std::int64_t>(calendars.size()) * kYears);
    state.counters["records"] =
        static_cast<double>(records) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SweepAllCountriesAllYears)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The law sweep with every kind of day against public holidays only, alternating in one run:
// the other kinds' rows are read only when asked for (goal: at most 1.1 times).
void BM_LawSweepAllKindsAgainstPublic(benchmark::State& state)
{
    auto publicOnly = holidaycal::bench::CalendarPerCountry(TRules::Law);
    auto allKinds = holidaycal::bench::CalendarPerCountry(TRules::Law);
    for (auto& calendar : allKinds)
        calendar->SetKinds(TKinds::All());
    std::vector<double> publicMs, allMs;
    std::int64_t publicRecords = 0, allRecords = 0;
    for (auto _ : state) {
        auto t = bench::Clock::now();
        publicRecords = holidaycal::bench::SweepReused(publicOnly);
        publicMs.push_back(bench::MsSince(t));
        t = bench::Clock::now();
        allRecords = holidaycal::bench::SweepReused(allKinds);
        allMs.push_back(bench::MsSince(t));
    }
    const double ratio = bench::Median(allMs) / bench::Median(publicMs);
    state.counters["public_ms"] = bench::Median(publicMs);
    state.counters["all_kinds_ms"] = bench::Median(allMs);
    state.counters["all/public"] = ratio;
    state.counters["records_public"] = static_cast<double>(publicRecords);
    state.counters["records_all"] = static_cast<double>(allRecords);
    state.SetLabel(ratio <= 1.1 ? "goal at most 1.1: met" : "goal at most 1.1: missed");
}
BENCHMARK(BM_LawSweepAllKindsAgainstPublic)->Iterations(15)->Unit(benchmark::kMillisecond);

// A new law calendar per country and year (2026, no Sunday entries) with every kind of day,
// against one with public holidays only, alternating in one run: as the window, Explain and each
// work calendar make one, so that the other kinds' rows must not be placed anew for every
// calendar (goal: at most 1.5 times).
void BM_NewCalendarAllKindsAgainstPublic(benchmark::State& state)
{
    constexpr int kRounds = 200;
    const auto fresh = [](TKinds kinds) {
        std::int64_t records = 0;
        for (int round = 0; round < kRounds; ++round) {
            for (int c = 0; c < kCountryCount; ++c) {
                const TStdDato calendar({.Country = static_cast<TCountryLocale>(c),
                                            .Rules = TRules::Law,
                                            .Kinds = kinds,
                                            .MarkSunday = false},
                    2026);
                records += calendar.Count();
            }
        }
        return records;
    };
    std::vector<double> publicUs, allUs;
    std::int64_t publicRecords = 0, allRecords = 0;
    const double calendars = kRounds * kCountryCount;
    for (auto _ : state) {
        auto t = bench::Clock::now();
        publicRecords = fresh(TKinds {});
        publicUs.push_back(bench::MsSince(t) * 1000 / calendars);
        t = bench::Clock::now();
        allRecords = fresh(TKinds::All());
        allUs.push_back(bench::MsSince(t) * 1000 / calendars);
    }
    const double ratio = bench::Median(allUs) / bench::Median(publicUs);
    state.counters["public_us"] = bench::Median(publicUs);
    state.counters["all_kinds_us"] = bench::Median(allUs);
    state.counters["all/public"] = ratio;
    state.counters["records_public"] = static_cast<double>(publicRecords);
    state.counters["records_all"] = static_cast<double>(allRecords);
    state.SetLabel(ratio <= 1.5 ? "goal at most 1.5: met" : "goal at most 1.5: missed");
}
BENCHMARK(BM_NewCalendarAllKindsAgainstPublic)->Iterations(31)->Unit(benchmark::kMillisecond);

// The floor: per country-year the same records as plain structs of two strings and a date,
// made with make_unique from the tables' names (as string views into a pool filled once from the
// calendar, like the tables' literals), pushed into a vector that is cleared per year. Nothing
// goes through the calendar's own list.
class TPlainFloor
{
public:
    TPlainFloor()
    {
        FCountryYears.reserve(kCountryCount * kYears);
        for (auto& calendar : holidaycal::bench::CalendarPerCountry(TRules::Fixed)) {
            for (int year = kFirstYear; year <= kLastYear; ++year) {
                calendar->SetYear(year);
                std::vector<TName>& records = FCountryYears.emplace_back();
                for (const THoliDay& h : *calendar)
                    records.push_back({Pooled(h.NativeName()), Pooled(h.EnglishName()), h.Date()});
            }
        }
    }

    std::size_t Countries() const { return FCountryYears.size() / kYears; }

    std::int64_t Sweep()
    {
        std::int64_t records = 0;
        for (std::size_t c = 0; c < Countries(); ++c) {
            std::vector<std::unique_ptr<TPlainRecord>>& list = FLists[c];
            for (int y = 0; y < kYears; ++y) {
                list.clear();
                for (const TName& r : FCountryYears[c * kYears + static_cast<std::size_t>(y)])
                    list.push_back(std::make_unique<TPlainRecord>(
                        TPlainRecord {std::string(r.Native), std::string(r.English), r.Date}));
                records += static_cast<std::int64_t>(list.size());
                benchmark::DoNotOptimize(list.data());
            }
        }
        return records;
    }

private:
    struct TPlainRecord
    {
        std::string Native, English;
        double Date;
    };
    struct TName
    {
        std::string_view Native, English;
        TDateTime Date;
    };
    std::string_view Pooled(const std::string& name) { return *FNames.insert(name).first; }

    std::set<std::string, std::less<>> FNames;
    std::vector<std::vector<TName>> FCountryYears;
    std::array<std::vector<std::unique_ptr<TPlainRecord>>, kCountryCount> FLists;
};

void BM_SweepFloorPlainStructs(benchmark::State& state)
{
    TPlainFloor floor;
    std::int64_t records = 0;
    for (auto _ : state)
        records += floor.Sweep();
    state.SetItemsProcessed(
        state.iterations() * static_cast<std::int64_t>(floor.Countries()) * kYears);
    state.counters["records"] =
        static_cast<double>(records) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SweepFloorPlainStructs)->Unit(benchmark::kMillisecond);

// The sweep of each edition and the floor, alternating within one run so that drift and the
// other core's load hit all alike; reports each and the ratios. The headline, fresh/floor, makes
// a new calendar per country-year as the window does per command; reused/floor keeps one calendar
// per country, whose records are reused year after year.
void BM_SweepAgainstFloor(benchmark::State& state)
{
    using namespace holidaycal::bench;
    TPlainFloor floor;
    auto fixed = CalendarPerCountry(TRules::Fixed);
    // The same countries by law, so that law/fixed compares like with like.
    auto law = CalendarPerCountry(TRules::Law, CountriesOf(TRules::Fixed));
    std::vector<double> fixedMs, lawMs, floorMs, freshMs;
    for (auto _ : state) {
        auto t = Clock::now();
        benchmark::DoNotOptimize(SweepFresh());
        freshMs.push_back(MsSince(t));
        t = Clock::now();
        benchmark::DoNotOptimize(SweepReused(fixed));
        fixedMs.push_back(MsSince(t));
        t = Clock::now();
        benchmark::DoNotOptimize(floor.Sweep());
        floorMs.push_back(MsSince(t));
        t = Clock::now();
        benchmark::DoNotOptimize(SweepReused(law));
        lawMs.push_back(MsSince(t));
    }
    state.counters["fresh_ms"] = Median(freshMs);
    state.counters["reused_ms"] = Median(fixedMs);
    state.counters["floor_ms"] = Median(floorMs);
    state.counters["law_ms"] = Median(lawMs);
    state.counters["fresh/floor"] = Median(freshMs) / Median(floorMs);
    state.counters["reused/floor"] = Median(fixedMs) / Median(floorMs);
    state.counters["law/fixed"] = Median(lawMs) / Median(fixedMs);
}
BENCHMARK(BM_SweepAgainstFloor)->Iterations(31)->Unit(benchmark::kMillisecond);

// The regional sweep against the national law sweep, in one run, per country-year: every region
// code of Germany, France and the USA for every year (a calendar per code, Year written each
// time, no Sunday entries), and the national law sweep of the same countries, once with one
// calendar per region code (the same country-years without the region: what a region costs) and
// once with one per country. Alternated, so that drift hits all alike; reports each per
// country-year and the ratios.
void BM_RegionalSweepAgainstNational(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const TCountryLocale kCountries[] = {
        TCountryLocale::Germany, TCountryLocale::France, TCountryLocale::USA};
    std::vector<std::unique_ptr<TStdDato>> regional, sameYears, national;
    const auto make = [](TCountryLocale country, std::string_view region) {
        auto calendar = std::make_unique<TStdDato>();
        calendar->SetSettings({.Country = country,
            .Rules = TRules::Law,
            .Region = std::string(region),
            .MarkSunday = false});
        return calendar;
    };
    for (const TCountryLocale country : kCountries) {
        national.push_back(make(country, ""));
        for (const TRegion& region : Regions(country)) {
            regional.push_back(make(country, region.Code));
            sameYears.push_back(make(country, ""));
        }
    }
    using holidaycal::bench::SweepReused;
    std::vector<double> regionalNs, sameYearsNs, nationalNs;
    const auto perCountryYear = [](Clock::duration elapsed, std::size_t calendars) {
        return std::chrono::duration<double, std::nano>(elapsed).count()
            / static_cast<double>(calendars * kYears);
    };
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(SweepReused(regional));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(SweepReused(sameYears));
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(SweepReused(national));
        const auto t3 = Clock::now();
        regionalNs.push_back(perCountryYear(t1 - t0, regional.size()));
        sameYearsNs.push_back(perCountryYear(t2 - t1, sameYears.size()));
        nationalNs.push_back(perCountryYear(t3 - t2, national.size()));
    }
    using holidaycal::bench::Median;
    state.counters["regional_ns"] = Median(regionalNs);
    state.counters["national_same_years_ns"] = Median(sameYearsNs);
    state.counters["national_per_country_ns"] = Median(nationalNs);
    state.counters["regional/same_years"] = Median(regionalNs) / Median(sameYearsNs);
    state.counters["regional/per_country"] = Median(regionalNs) / Median(nationalNs);
}
BENCHMARK(BM_RegionalSweepAgainstNational)->Iterations(7)->Unit(benchmark::kMillisecond);

} // namespace
