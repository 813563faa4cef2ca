#pragma once

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace holidaycal {

// The years the calendar deals in: every date from 0001-01-01 to 9999-12-31.
inline constexpr int kFirstYear = 1;
inline constexpr int kLastYear = 9999;

// Threads: every function here may run on several threads at once.

// Days since 1899-12-30 in the whole part, time of day in the fraction. For a negative value the
// day is the whole part taken toward zero and the time of day is |fraction|: -1.25 is
// 1899-12-29 06:00. The calendar deals in whole days from 0001-01-01 to 9999-12-31.
using TDateTime = double;

inline constexpr const char* kBadEncode = "Invalid argument to date encode";
inline constexpr const char* kArgumentOutOfRange = "Argument out of range";

// Base of every failure the calendar reports, so a front end can catch them in one place.
// what() is the message text, exactly.
class Exception : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A value that cannot be turned into a date, or a date that cannot be a value.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

// A position outside a list.
class EArgumentOutOfRangeException : public Exception
{
public:
    EArgumentOutOfRangeException()
        : Exception(kArgumentOutOfRange)
    { }
};

struct TSplitDate
{
    std::uint16_t Year;
    std::uint16_t Month;
    std::uint16_t Day;

    friend bool operator==(const TSplitDate&, const TSplitDate&) = default;
};

// The whole-day value of a Gregorian date (proleptic before 1582): ComposeDate(1899, 12, 30) is 0.
// Throws EConvertError(kBadEncode) unless 1 <= year <= 9999 and the month and day exist,
// February 29 of a common year included; a year is never taken modulo anything (65536 + 2026 is
// no alias of 2026).
TDateTime ComposeDate(std::int32_t year, std::int32_t month, std::int32_t day);

// The date of the day a value denotes, the time of day rounded to the millisecond (a value less
// than half a millisecond before midnight is the next day). Exact inverse of ComposeDate.
// Never throws: a value before 0001-01-01, NaN, an infinity or a day count outside 32 bits gives
// (0, 0, 0). Days past 9999-12-31 continue the Gregorian calendar while the year fits 16 bits.
TSplitDate SplitDate(TDateTime value);

// Sunday = 1 ... Saturday = 7. Days before 0001-01-01 continue the weekly cycle backwards.
// A value that denotes no day (NaN, an infinity, a day count outside 32 bits) gives 0.
std::uint16_t WeekdaySundayFirst(TDateTime value);

// ISO 8601 numbering, Monday = 1 ... Sunday = 7; 0 for a value that denotes no day, as above.
std::uint16_t WeekdayIso(TDateTime value);

// The moment moved by exactly `hours`, in whole milliseconds; a whole-day value moved by a
// multiple of 24 hours is exactly value + hours / 24. Keeps the clock time: -1.25 (1899-12-29
// 06:00) plus 6 hours is -1.5. Throws EConvertError("'D.MS' is not a valid timestamp", with the
// offending day count, 0001-01-01 being 1, and milliseconds into the day) when the argument or the
// result lies before 0001-01-01. No upper range test, but a value that denotes no day (NaN, an
// infinity, a day count outside 32 bits) throws EConvertError(kBadEncode), argument or result.
TDateTime ShiftHours(TDateTime value, std::int64_t hours);

// The same day `months` calendar months later (earlier when negative), clamped to the target
// month's length: 31 January plus one month is the last day of February. The time of day is
// kept, to the millisecond. Throws EConvertError(kBadEncode) when the target year leaves
// 1..9999 or the value denotes no valid date.
TDateTime ShiftMonths(TDateTime value, std::int32_t months);

// The current local date and time, to the millisecond.
TDateTime LocalNow();

// The n-th (1..4) or, for n = 5, the last day of that month whose ISO weekday (Monday = 1 ...
// Sunday = 7) is `isoWeekday`. Other n count weeks from the first occurrence: n = 0 is one week
// before it, n = 6 five weeks after. Throws EConvertError(kBadEncode) for a year outside 1..9999,
// a month outside 1..12 or a weekday outside 1..7, and the timestamp error of ShiftHours when
// n = 0 reaches before 0001-01-01.
TDateTime NthWeekdayOfMonth(
    std::uint8_t n, std::uint8_t isoWeekday, std::uint8_t month, std::int32_t year);

// Gregorian Easter Sunday (Oudin, 1940), 22 March..25 April. Throws EConvertError(kBadEncode)
// for a year outside 1..9999.
TDateTime EasterSunday(std::int32_t year);

// "2026-12-25": the ISO 8601 form of the value's day. Throws EConvertError(kBadEncode) for a value
// outside 0001-01-01..9999-12-31.
std::string IsoDateText(TDateTime date);

// The same day as a std::chrono date, and back. Each throws EConvertError(kBadEncode) for a day
// outside 0001-01-01..9999-12-31 (or an invalid year_month_day, such as 2023-02-29); a time of
// day is dropped on the way out.
std::chrono::sys_days ToSysDays(TDateTime date);
TDateTime FromSysDays(std::chrono::sys_days day);
std::chrono::year_month_day ToYearMonthDay(TDateTime date);
TDateTime FromYearMonthDay(const std::chrono::year_month_day& date);

} // namespace holidaycal
