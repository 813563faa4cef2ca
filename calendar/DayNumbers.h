#pragma once

// The date core's one day scale: whole-day arithmetic on plain integers, shared by the date
// operations, the date text and the rule tables. A day number is the whole part of the TDateTime
// of that day (1899-12-30 is 0). The split and its inverse stand side by side; both hold for
// every year from 1 to 65535, so that a rule can look one year past 9999 (a 1 January holiday
// observed on 31 December 9999) without composing that date. No range checks: callers check.

#include <cmath>
#include <cstdint>
#include <optional>

namespace holidaycal::days {

constexpr bool IsLeapYear(std::int32_t year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Tables at namespace scope: an array local to a function is built anew at every call.
inline constexpr std::int32_t kMonthLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Days before each month of a common year.
inline constexpr std::int32_t kDaysBeforeMonth[] = {
    0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

constexpr std::int32_t DaysInMonth(std::int32_t year, std::int32_t month)
{
    return month == 2 && IsLeapYear(year) ? 29 : kMonthLengths[month - 1];
}

// The day number of 0001-01-01.
inline constexpr std::int32_t kDayNumberOfYearOne = -693'593;
// The same day as a count that starts with 0001-01-01 as 1 (a timestamp's date): the day number
// plus this.
inline constexpr std::int32_t kDayCountOfDayZero = 1 - kDayNumberOfYearOne;

// year >= 1, month 1..12, day 1..DaysInMonth.
constexpr std::int32_t DayNumber(std::int32_t year, std::int32_t month, std::int32_t day)
{
    const std::int32_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400 + kDaysBeforeMonth[month - 1]
        + (month > 2 && IsLeapYear(year) ? 1 : 0) + day + kDayNumberOfYearOne - 1;
}

// A year's day numbers without the divisions DayNumber makes for each: its first day and whether
// it is a leap year, worked out once for all the dates of that year.
struct TYearStart
{
    std::int32_t FirstDay;
    bool Leap;

    // month 1..12, day 1..the month's length.
    constexpr std::int32_t Day(std::int32_t month, std::int32_t day) const
    {
        return FirstDay + kDaysBeforeMonth[month - 1] + (month > 2 && Leap ? 1 : 0) + day - 1;
    }
    constexpr std::int32_t LastDayOf(std::int32_t month) const
    {
        return Day(month, month == 2 && Leap ? 29 : kMonthLengths[month - 1]);
    }
};

constexpr TYearStart YearStart(std::int32_t year)
{
    return {DayNumber(year, 1, 1), IsLeapYear(year)};
}

struct TCivilDate
{
    std::int32_t Year, Month, Day;
    constexpr bool operator==(const TCivilDate&) const = default;
};

// The Gregorian date of a day number, for day numbers from 0001-01-01 on: DayNumber's inverse
// (H. Hinnant, "chrono-Compatible Low-Level Date Algorithms", civil_from_days).
constexpr TCivilDate CivilDate(std::int64_t dayNumber)
{
    // Days since 0000-03-01, so that the leap day ends each 4/100/400-year cycle. Positive here.
    const std::int64_t z = dayNumber - kDayNumberOfYearOne + 306;
    const std::int64_t era = z / 146'097;
    const std::int64_t dayOfEra = z - era * 146'097; // [0, 146096]
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365; // [0, 399]
    const std::int64_t dayOfYear =
        dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100); // [0, 365]
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153; // [0, 11], March = 0
    const std::int64_t dayOfMonth = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const std::int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<std::int32_t>(year), static_cast<std::int32_t>(month),
        static_cast<std::int32_t>(dayOfMonth)};
}

// Monday = 1 ... Sunday = 7, for any day number; day 0, 1899-12-30, was a Saturday.
constexpr std::int32_t IsoWeekday(std::int64_t dayNumber)
{
    const auto fromMonday = static_cast<std::int32_t>((dayNumber + 5) % 7); // [-6, 6]
    return (fromMonday < 0 ? fromMonday + 7 : fromMonday) + 1;
}

// The epoch and the scale's ends, as facts the code relies on.
static_assert(DayNumber(1899, 12, 30) == 0);
static_assert(DayNumber(1, 1, 1) == kDayNumberOfYearOne && kDayCountOfDayZero == 693'594);
static_assert(CivilDate(0) == TCivilDate {1899, 12, 30});
static_assert(CivilDate(kDayNumberOfYearOne) == TCivilDate {1, 1, 1});
static_assert(CivilDate(DayNumber(9999, 12, 31)) == TCivilDate {9999, 12, 31});
static_assert(CivilDate(DayNumber(2000, 2, 29)) == TCivilDate {2000, 2, 29});
static_assert(YearStart(2000).Day(3, 1) == DayNumber(2000, 3, 1)
    && YearStart(1900).LastDayOf(2) == DayNumber(1900, 2, 28));
static_assert(IsoWeekday(0) == 6 && IsoWeekday(-1) == 5 && IsoWeekday(kDayNumberOfYearOne) == 1);

// A TDateTime's day number and milliseconds into that day: the day is the whole part toward
// zero, the time of day |fraction|, rounded to the millisecond, ties to even; a time that rounds
// to 24:00 is the next day at 00:00. Empty for NaN, infinities and |value| >= 2^32.
struct TDayAndTime
{
    std::int64_t Day;
    std::int64_t Ms;
};
inline constexpr std::int64_t kMsPerDay = 86'400'000;

inline std::optional<TDayAndTime> SplitDateTime(double value)
{
    // Also false for NaN; keeps the conversion below defined.
    if (!(std::fabs(value) < 0x1p32))
        return std::nullopt;
    const auto whole = static_cast<std::int64_t>(value); // toward zero
    // Rounded by inline arithmetic, 0 <= x < 2^52: without SSE4.1 std::nearbyint is a library
    // call, and this runs for every date operation.
    const double x = std::fabs(value - static_cast<double>(whole)) * static_cast<double>(kMsPerDay);
    auto ms = static_cast<std::int64_t>(x);
    const double fraction = x - static_cast<double>(ms);
    if (fraction > 0.5 || (fraction == 0.5 && ms % 2 != 0))
        ++ms;
    if (ms == kMsPerDay)
        return TDayAndTime {whole + 1, 0};
    return TDayAndTime {whole, ms};
}

// Days forward from one ISO weekday to the next occurrence of another, [0, 6].
constexpr std::int32_t DaysForward(std::int32_t fromIsoWeekday, std::int32_t toIsoWeekday)
{
    return (toIsoWeekday - fromIsoWeekday + 7) % 7;
}

// The n-th given ISO weekday of a month as a day number, n = 5 being the last; other n count by
// weeks from the first (n = 0 is the week before it). The one such search: the rule tables and
// NthWeekdayOfMonth both use it.
constexpr std::int32_t NthWeekday(
    TYearStart year, std::int32_t month, std::int32_t n, std::int32_t isoWeekday)
{
    if (n == 5) {
        const std::int32_t last = year.LastDayOf(month);
        return last - DaysForward(isoWeekday, IsoWeekday(last));
    }
    const std::int32_t first = year.Day(month, 1);
    return first + DaysForward(IsoWeekday(first), isoWeekday) + (n - 1) * 7;
}

struct TMonthDay
{
    std::int32_t Month;
    std::int32_t Day;
};

// Gregorian Easter Sunday (Oudin, 1940), 22 March..25 April, for any year >= 1.
constexpr TMonthDay EasterMonthDay(std::int32_t year)
{
    const std::int32_t g = year % 19; // golden number - 1
    const std::int32_t c = year / 100; // century
    const std::int32_t h = (c - c / 4 - (8 * c + 13) / 25 + 19 * g + 15) % 30; // [0, 29]
    const std::int32_t i = h - (h / 28) * (1 - (29 / (h + 1)) * ((21 - g) / 11)); // [0, 28]
    const std::int32_t j = (year + year / 4 + i + 2 - c + c / 4) % 7; // weekday of the full moon
    const std::int32_t l = i - j; // [-6, 28]: Easter is l days after 28 March
    const std::int32_t m = 3 + (l + 40) / 44;
    return {m, l + 28 - 31 * (m / 4)};
}

constexpr std::int32_t EasterDayNumber(std::int32_t year)
{
    const TMonthDay easter = EasterMonthDay(year);
    return DayNumber(year, easter.Month, easter.Day);
}

} // namespace holidaycal::days
