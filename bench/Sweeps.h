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

// The countries the edition has: all for the law, those with a designed table for the fixed.
inline std::vector<TCountryLocale> CountriesOf(TRules rules)
{
    std::vector<TCountryLocale> countries;
    for (const TCountryLocale country : Countries()) {
        if (rules == TRules::Law || HasDesignedTable(country))
            countries.push_back(country);
    }
    return countries;
}

// One calendar per country given (all that the edition has), without Sunday entries.
inline std::vector<std::unique_ptr<TStdDato>> CalendarPerCountry(
    TRules rules, const std::vector<TCountryLocale>& countries)
{
    std::vector<std::unique_ptr<TStdDato>> calendars;
    for (const TCountryLocale c : countries) {
        calendars.push_back(std::make_unique<TStdDato>());
        calendars.back()->SetSettings({.Country = c, .Rules = rules, .MarkSunday = false});
    }
    return calendars;
}
inline std::vector<std::unique_ptr<TStdDato>> CalendarPerCountry(TRules rules)
{
    return CalendarPerCountry(rules, CountriesOf(rules));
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
    for (const TCountryLocale c : CountriesOf(TRules::Fixed)) {
        for (int year = kFirstYear; year <= kLastYear; ++year) {
            const TStdDato calendar({.Country = c, .MarkSunday = false}, year);
            records += calendar.Count();
        }
    }
    return records;
}

} // namespace holidaycal::bench
