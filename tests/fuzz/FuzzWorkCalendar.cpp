// Working days of any country, region and weekend, over any span and count, against a
// day-by-day reference made from the calendar's own lists: the count either way, the day a count
// of working days lands on (or its refusal past either end of time), whether a day is one, and a
// year's long weekends and bridge days.
#include "FuzzCheck.h"

#include <holidaycal/StdDato.h>
#include <holidaycal/WorkCalendar.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace holidaycal;

constexpr std::int32_t kFirst = -693'593; // 0001-01-01
constexpr std::int32_t kLast = 2'958'465; // 9999-12-31

class TReference
{
public:
    TReference(TCountryLocale country, const std::string& region, TWeekend weekend)
        : FWeekend(weekend)
    {
        FCalendar.SetCountry(country);
        FCalendar.SetRules(TRules::Law);
        FCalendar.SetRegion(region);
        FCalendar.SetMarkSunday(false);
    }
    bool Off(std::int32_t day)
    {
        if (day < kFirst || day > kLast)
            return false; // outside time, so that no run goes on past it
        const int year = SplitDate(day).Year;
        auto [holidays, fresh] = FHolidays.try_emplace(year);
        if (fresh) {
            FCalendar.SetYear(year);
            for (const THoliDay& h : FCalendar)
                holidays->second.insert(static_cast<std::int32_t>(h.Date()));
        }
        return FWeekend.Contains(WeekdayIso(day)) || holidays->second.contains(day);
    }

private:
    TStdDato FCalendar;
    TWeekend FWeekend;
    std::map<int, std::set<std::int32_t>> FHolidays;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const auto country =
        static_cast<TCountryLocale>(input.ConsumeIntegralInRange(0, kCountryCount - 1));
    const auto regions = Regions(country);
    std::string region;
    if (!regions.empty() && input.ConsumeBool())
        region = std::string(
            regions[input.ConsumeIntegralInRange<std::size_t>(0, regions.size() - 1)].Code);
    TWeekend weekend = TWeekend::None();
    const int days = input.ConsumeIntegralInRange(0, 126); // never all seven
    for (int d = 0; d < 7; ++d) {
        if ((days >> d & 1) != 0)
            weekend = weekend.With(d + 1);
    }
    TWorkCalendar work(country, region, TRules::Law, weekend);
    TReference reference(country, region, weekend);
    // Mostly near the ends of years and of time, where the edges are.
    const auto anyDay = [&] {
        switch (input.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return kFirst + input.ConsumeIntegralInRange(0, 800);
        case 1:
            return kLast - input.ConsumeIntegralInRange(0, 800);
        case 2: {
            const int year = input.ConsumeIntegralInRange(1, 9999);
            return static_cast<std::int32_t>(ComposeDate(static_cast<std::uint16_t>(year), 1, 1))
                + input.ConsumeIntegralInRange(-5, 5);
        }
        default:
            return input.ConsumeIntegralInRange(kFirst, kLast);
        }
    };
    for (int step = 0; step < 4 && input.remaining_bytes() > 0; ++step) {
        const std::int32_t first = std::clamp(anyDay(), kFirst, kLast);
        const std::int32_t last =
            std::clamp(first + input.ConsumeIntegralInRange(-800, 800), kFirst, kLast);
        std::int64_t expected = 0;
        for (std::int32_t d = std::min(first, last); d <= std::max(first, last); ++d)
            expected += reference.Off(d) ? 0 : 1;
        FUZZ_CHECK(work.CountWorkingDays(first, last) == (last < first ? -expected : expected));
        FUZZ_CHECK(work.IsWorkingDay(first) == !reference.Off(first));

        // n working days on (or back), stepped day by day.
        const std::int64_t n = input.ConsumeIntegralInRange(-400, 400);
        std::int32_t day = first;
        bool inside = true;
        if (n == 0) {
            while (inside && reference.Off(day))
                inside = ++day <= kLast;
        }
        for (std::int64_t left = n < 0 ? -n : n; inside && left > 0;) {
            day += n > 0 ? 1 : -1;
            inside = day >= kFirst && day <= kLast;
            if (inside && !reference.Off(day))
                --left;
        }
        bool refused = false;
        TDateTime found = 0;
        try {
            found = work.AddWorkingDays(first, n);
        } catch (const EConvertError&) {
            refused = true;
        }
        FUZZ_CHECK(refused == !inside);
        FUZZ_CHECK(refused || found == day);
    }
    // Any count at all: refused past the calendar's reach, never undefined.
    const std::int64_t huge = input.ConsumeIntegral<std::int64_t>();
    try {
        const TDateTime landed = work.AddWorkingDays(anyDay(), huge);
        FUZZ_CHECK(landed >= kFirst && landed <= kLast);
        FUZZ_CHECK(
            huge >= -TWorkCalendar::kMostWorkingDays && huge <= TWorkCalendar::kMostWorkingDays);
    } catch (const EConvertError&) { }

    // A year's long weekends: the runs of three or more days off with a day in it, and its bridge
    // days, against the reference.
    const int year = input.ConsumeIntegralInRange(1, 9999);
    const auto jan1 =
        static_cast<std::int32_t>(ComposeDate(static_cast<std::uint16_t>(year), 1, 1));
    const auto dec31 =
        static_cast<std::int32_t>(ComposeDate(static_cast<std::uint16_t>(year), 12, 31));
    std::vector<std::tuple<std::int32_t, std::int32_t, int>> runs;
    std::vector<std::pair<std::int32_t, int>> bridges;
    const auto extent = [&](std::int32_t from, std::int32_t to) {
        while (reference.Off(from - 1))
            --from;
        while (reference.Off(to + 1))
            ++to;
        return std::pair(from, to);
    };
    for (std::int32_t d = jan1; d <= dec31; ++d) {
        if (reference.Off(d) && (d == jan1 || !reference.Off(d - 1))) {
            const auto [from, to] = extent(d, d);
            if (to - from + 1 >= 3)
                runs.emplace_back(from, to, to - from + 1);
        }
        if (!reference.Off(d) && reference.Off(d - 1) && reference.Off(d + 1)) {
            const auto [from, to] = extent(d - 1, d + 1);
            bridges.emplace_back(d, to - from + 1);
        }
    }
    const TLongWeekends weekends = work.LongWeekends(year);
    FUZZ_CHECK(weekends.Runs.size() == runs.size() && weekends.Bridges.size() == bridges.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const auto& [from, to, length] = runs[i];
        FUZZ_CHECK(weekends.Runs[i].First == from && weekends.Runs[i].Last == to
            && weekends.Runs[i].Length == length);
    }
    for (std::size_t i = 0; i < bridges.size(); ++i)
        FUZZ_CHECK(weekends.Bridges[i].Day == bridges[i].first
            && weekends.Bridges[i].Length == bridges[i].second);
    return 0;
}
