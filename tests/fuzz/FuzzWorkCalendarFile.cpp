// Work calendar files (TOML) and iCalendar closures of any bytes: either an error that names the
// file and a line, or a description whose calendar agrees, day by day over three years, with the
// own days worked out again through the public date functions.
#include "FuzzCheck.h"

#include <holidaycal/StdDato.h>
#include <holidaycal/WorkCalendar.h>
#include <holidaycal/WorkCalendarFile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace {

using namespace holidaycal;

// Day numbers count from 1899-12-30 as 0, so dates before it are negative.
constexpr std::int32_t kFirst = -693'593; // 0001-01-01
constexpr std::int32_t kLast = 2'958'465; // 9999-12-31

// The days of `year` and its neighbours that an own day covers, without the calendar's own code.
void AddDays(const TOwnDay& own, int year, std::set<std::int32_t>& days)
{
    const TOwnDate& w = own.When;
    // Both ends are included, and a span whose end lies before its start adds nothing.
    const auto add = [&](double from, double to) {
        for (double d = from; d <= to; ++d)
            days.insert(static_cast<std::int32_t>(d));
    };
    // A one-time day holds absolute day numbers, so neither the year window nor a shift applies to
    // it.
    if (w.Kind == TOwnDate::TKind::Once) {
        add(w.First, w.Last);
        return;
    }
    // Check compares one year either side of `year`; the wider window catches spans that cross New
    // Year and shifted days. FirstYear and LastYear limit the year a span starts in, not the days
    // it reaches.
    for (int y = std::max({year - 3, w.FirstYear, kFirstYear});
         y <= std::min({year + 3, w.LastYear, kLastYear}); ++y) {
        const auto u = static_cast<std::uint16_t>(y);
        switch (w.Kind) {
        case TOwnDate::TKind::Fixed: {
            TDateTime from = 0;
            try {
                from = ComposeDate(
                    u, static_cast<std::uint16_t>(w.Month), static_cast<std::uint16_t>(w.Day));
            } catch (const EConvertError&) {
                // Leaves the switch and goes on to the next year, so a span that starts on 29
                // February is dropped whole in a common year.
                continue; // 29 February of a common year
            }
            TDateTime to = from;
            if (w.ToMonth != 0) {
                // An end earlier in the calendar than the start belongs to the next year: 24
                // December to 2 January has month 1 < 12, so it ends in y + 1. Equal dates make a
                // span of one day.
                const bool sameYear =
                    w.ToMonth > w.Month || (w.ToMonth == w.Month && w.ToDay >= w.Day);
                const int toYear = sameYear ? y : y + 1;
                if (toYear > kLastYear) {
                    // The extra 366 days keep the end beyond 31 December 9999 even after a
                    // moderate negative shift; the surplus days are never compared.
                    to = ComposeDate(9999, 12, 31) + 366; // past the end of time, all of it
                } else {
                    // Unlike a start, an end that does not exist slides back to one that does: 29
                    // February becomes 28 in a common year.
                    int day = w.ToDay;
                    for (;; --day) {
                        try {
                            to = ComposeDate(static_cast<std::uint16_t>(toYear),
                                static_cast<std::uint16_t>(w.ToMonth),
                                static_cast<std::uint16_t>(day));
                            break;
                        } catch (const EConvertError&) { }
                    }
                }
            }
            // Both ends move by the same shift, so the span keeps its length.
            add(from + w.Shift, to + w.Shift);
            break;
        }
        case TOwnDate::TKind::EasterPlus:
            add(EasterSunday(u) + w.EasterDays + w.Shift, EasterSunday(u) + w.EasterDays + w.Shift);
            break;
        case TOwnDate::TKind::NthWeekday: {
            // The last weekday of a month is asked for as the fifth.
            const TDateTime day =
                NthWeekdayOfMonth(static_cast<std::uint8_t>(w.Nth == TOwnDate::kLast ? 5 : w.Nth),
                    static_cast<std::uint8_t>(w.Weekday), static_cast<std::uint8_t>(w.Month), u);
            add(day + w.Shift, day + w.Shift);
            break;
        }
        case TOwnDate::TKind::Once:
            break;
        }
    }
}

// The calendar of the description against the day-by-day answer over three years around `year`.
void Check(const TWorkCalendarDescription& d, int year)
{
    TWorkCalendar calendar(d);
    std::set<std::int32_t> off, on;
    // Working and free days go into separate sets, so the order of the own days cannot affect the
    // answer.
    for (const TOwnDay& own : d.OwnDays)
        AddDays(own, year, own.Working ? on : off);
    TStdDato law;
    law.SetSettings(d.Settings);
    std::set<std::int32_t> holidays;
    // At the ends of time the range shrinks: year 1 checks only years 1 and 2.
    const int from = std::max(kFirstYear, year - 1), to = std::min(kLastYear, year + 1);
    for (int y = from; y <= to; ++y) {
        law.SetYear(y);
        for (const THoliDay& h : law)
            holidays.insert(static_cast<std::int32_t>(h.Date()));
    }
    const auto first =
        static_cast<std::int32_t>(ComposeDate(static_cast<std::uint16_t>(from), 1, 1));
    const auto last =
        static_cast<std::int32_t>(ComposeDate(static_cast<std::uint16_t>(to), 12, 31));
    std::int64_t count = 0;
    for (std::int32_t day = first; day <= last; ++day) {
        // An own working day outranks everything else: a Saturday in both `on` and `off` counts as
        // working.
        const bool working = on.contains(day)
            || !(
                d.Weekend.Contains(WeekdayIso(day)) || holidays.contains(day) || off.contains(day));
        FUZZ_CHECK(calendar.IsWorkingDay(day) == working);
        const TDayExplanation why = calendar.Explain(day);
        FUZZ_CHECK(why.WorkingDay == working);
        count += working ? 1 : 0;
    }
    // The sum includes both `first` and `last`, as the count must.
    FUZZ_CHECK(calendar.CountWorkingDays(first, last) == count);
}

// A year the own days touch, so that the check looks where they are.
int YearOf(const TWorkCalendarDescription& d, std::uint8_t pick)
{
    if (d.OwnDays.empty())
        return 2026;
    const TOwnDay& own = d.OwnDays[pick % d.OwnDays.size()];
    if (own.When.Kind == TOwnDate::TKind::Once)
        return SplitDate(own.When.First).Year;
    // The year nearest 2026 in which the rule holds: for 2030 to 2035 that is 2030.
    return std::clamp(2026, own.When.FirstYear, own.When.LastYear);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // Two leading bytes steer the run: the low bit of the first chooses the format, and the second
    // picks the closures' country and the own day that YearOf looks at.
    const bool toml = (data[0] & 1) == 0;
    const std::uint8_t pick = data[1];
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    TWorkCalendarDescription description;
    try {
        if (toml) {
            description = ParseWorkCalendar(text, "f.toml", {});
        } else {
            description.Settings.Country = static_cast<TCountryLocale>(pick % kCountryCount);
            description.OwnDays = ParseClosures(text, "c.ics");
            for (const TOwnDay& own : description.OwnDays) {
                FUZZ_CHECK(
                    own.When.Kind == TOwnDate::TKind::Once && own.When.First <= own.When.Last);
                FUZZ_CHECK(own.When.First >= kFirst && own.When.Last <= kLast);
            }
        }
    } catch (const EConvertError& e) {
        const std::string_view message = e.what();
        FUZZ_CHECK(message.starts_with(toml ? "f.toml:" : "c.ics:"));
        // The prefixes are 7 and 6 characters long, so more than 8 means some text follows the
        // colon.
        FUZZ_CHECK(message.size() > 8);
        return 0;
    }
    // Outside the try, so a conversion error thrown while checking an accepted description is not
    // mistaken for a parse error.
    Check(description, YearOf(description, pick));
    return 0;
}
