// Run: build/release/bench/calendar_bench
// The sweep and its floor report the same work, so their ratio is the cost of computing dates
// on top of merely allocating the records.
#include <holidaycal/holidaycal.h>

#include <benchmark/benchmark.h>

#include <array>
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

void BM_MakeHoliDaysCountry(benchmark::State& state)
{
    const auto country = static_cast<TCountryLocale>(state.range(0));
    state.SetLabel(std::string(CountryNames[country]));
    TStdDato calendar;
    calendar.SetCountry(country);
    calendar.SetMarkSunday(false);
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
// edition (argument 0) or the law edition (1).
void BM_SweepAllCountriesAllYears(benchmark::State& state)
{
    const auto edition = static_cast<TRules>(state.range(0));
    state.SetLabel(edition == TRules::Law ? "law" : "fixed");
    std::array<std::unique_ptr<TStdDato>, kCountryCount> calendars;
    for (int c = 0; c < kCountryCount; ++c) {
        calendars[c] = std::make_unique<TStdDato>();
        calendars[c]->SetCountry(static_cast<TCountryLocale>(c));
        calendars[c]->SetMarkSunday(false);
        calendars[c]->SetRules(edition);
    }
    std::int64_t records = 0;
    for (auto _ : state) {
        for (auto& calendar : calendars) {
            for (int year = kFirstYear; year <= kLastYear; ++year) {
                calendar->SetYear(year);
                records += calendar->Count();
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kCountryCount * kYears);
    state.counters["records"] =
        static_cast<double>(records) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SweepAllCountriesAllYears)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floor: the same records, names and dates known beforehand, merely allocated into a list,
// which is cleared per country-year like the calendar's own. The names come from one small pool,
// as the calendar's come from its tables, so the floor pays no cache misses the sweep does not.
void BM_SweepFloorAllocationOnly(benchmark::State& state)
{
    struct TRecord
    {
        std::string_view Native, English;
        TDateTime Date;
    };
    std::set<std::string, std::less<>> names;
    const auto pooled = [&](const std::string& name) {
        return std::string_view(*names.insert(name).first);
    };
    std::vector<std::vector<TRecord>> countryYears;
    countryYears.reserve(kCountryCount * kYears);
    for (int c = 0; c < kCountryCount; ++c) {
        TStdDato calendar;
        calendar.SetCountry(static_cast<TCountryLocale>(c));
        calendar.SetMarkSunday(false);
        for (int year = kFirstYear; year <= kLastYear; ++year) {
            calendar.SetYear(year);
            std::vector<TRecord>& records = countryYears.emplace_back();
            for (const THoliDay& h : calendar)
                records.push_back({pooled(h.NativeName()), pooled(h.EnglishName()), h.Date()});
        }
    }
    std::array<std::unique_ptr<THolidayList>, kCountryCount> lists;
    for (auto& list : lists)
        list = std::make_unique<THolidayList>(true);
    std::int64_t records = 0;
    for (auto _ : state) {
        for (int c = 0; c < kCountryCount; ++c) {
            THolidayList& list = *lists[c];
            for (int y = 0; y < kYears; ++y) {
                list.Clear();
                for (const TRecord& r : countryYears[static_cast<std::size_t>(c * kYears + y)])
                    list.Add(std::string(r.Native), std::string(r.English), r.Date);
                records += list.Count();
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kCountryCount * kYears);
    state.counters["records"] =
        static_cast<double>(records) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SweepFloorAllocationOnly)->Unit(benchmark::kMillisecond);

} // namespace
