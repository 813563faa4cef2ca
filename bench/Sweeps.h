#pragma once

// What the calendar benchmarks share: the median of a run's samples, milliseconds since a moment,
// and the sweeps of every country and year, with one calendar per country reused or a new one
// per country-year.

#include <holidaycal/StdDato.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace holidaycal::bench {

using Clock = std::chrono::steady_clock;

inline double Median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

inline double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One calendar per country, without Sunday entries, of the edition.
inline std::vector<std::unique_ptr<TStdDato>> CalendarPerCountry(TRules rules)
{
    std::vector<std::unique_ptr<TStdDato>> calendars;
    for (int c = 0; c < kCountryCount; ++c) {
        calendars.push_back(std::make_unique<TStdDato>());
        calendars.back()->SetSettings(
            {.Country = static_cast<TCountryLocale>(c), .Rules = rules, .MarkSunday = false});
    }
    return calendars;
}

// Every year through the given calendars, their records reused year after year; the records made.
inline std::int64_t SweepReused(std::vector<std::unique_ptr<TStdDato>>& calendars)
{
    std::int64_t records = 0;
    for (auto& calendar : calendars) {
        for (int year = kFirstYear; year <= kLastYear; ++year) {
            calendar->SetYear(year);
            records += calendar->Count();
        }
    }
    return records;
}

// Every country and year of the fixed edition, a new calendar each time, as the window makes one
// per command; the records made.
inline std::int64_t SweepFresh()
{
    std::int64_t records = 0;
    for (int c = 0; c < kCountryCount; ++c) {
        for (int year = kFirstYear; year <= kLastYear; ++year) {
            const TStdDato calendar(
                {.Country = static_cast<TCountryLocale>(c), .MarkSunday = false}, year);
            records += calendar.Count();
        }
    }
    return records;
}

} // namespace holidaycal::bench
