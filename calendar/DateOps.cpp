/*
 * Turns TDateTime values into calendar dates and back, and shifts, names and searches dates. A
 * value is first split into a day number and milliseconds of the day; the arithmetic then runs on
 * those integers with the helpers of DayNumbers.h, which do no range checks, so the checks are
 * made here. Splitting and weekday queries answer an unusable value with zeros, while the
 * operations that build a date, a text or a chrono day throw EConvertError. Shifting by hours may
 * pass kLastYear as long as the day count fits 32 bits; composed dates may not.
 */
#include <holidaycal/DateOps.h>

#include "DayNumbers.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

namespace holidaycal {
namespace {

using days::kMsPerDay;
constexpr std::int64_t kMsPerHour = 3'600'000;

constexpr int DaysInMonth(std::int64_t year, int month)
{
    return days::DaysInMonth(static_cast<std::int32_t>(year), month);
}

constexpr bool IsValidDate(std::int64_t year, std::int64_t month, std::int64_t day)
{
    // The month is checked before DaysInMonth uses it as a table index, and the year before it is
    // narrowed to 32 bits.
    return year >= kFirstYear && year <= kLastYear && month >= 1 && month <= 12 && day >= 1
        && day <= DaysInMonth(year, static_cast<int>(month));
}

// For b > 0 the result lies in [0, b), where % alone keeps the sign of a: FloorMod(-1, 24) is 23.
constexpr std::int64_t FloorMod(std::int64_t a, std::int64_t b)
{
    const std::int64_t r = a % b;
    return r < 0 ? r + b : r;
}

constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    // Taking the remainder off first makes the division exact, so it rounds down: -1 ms gives day
    // -1, not day 0.
    return (a - FloorMod(a, b)) / b;
}

// The values the date operations take: a timestamp's day count (0001-01-01 = 1) must fit 32 bits.
constexpr bool FitsDayCount(std::int64_t dayNumber)
{
    const std::int64_t count = dayNumber + days::kDayCountOfDayZero;
    return count >= std::numeric_limits<std::int32_t>::min()
        && count <= std::numeric_limits<std::int32_t>::max();
}

// The day number and time of day of a value; empty where SplitDateTime is, and for values whose
// day count does not fit 32 bits.
std::optional<days::TDayAndTime> ToTimeStamp(TDateTime value)
{
    const auto stamp = days::SplitDateTime(value);
    // SplitDateTime accepts magnitudes up to 2^32, more than a 32-bit day count holds, hence the
    // second test.
    if (!stamp || !FitsDayCount(stamp->Day))
        return std::nullopt;
    return stamp;
}

// Before day 0 the time of day points away from zero, as SplitDateTime reads it: day -1 at 06:00
// is -1.25.
TDateTime FromTimeStamp(std::int64_t dayNumber, std::int64_t ms)
{
    const auto day = static_cast<double>(dayNumber);
    const double fraction = static_cast<double>(ms) / static_cast<double>(kMsPerDay);
    return day >= 0 ? day + fraction : day - fraction;
}

[[noreturn]] void ThrowBadEncode()
{
    throw EConvertError(kBadEncode);
}

// Names the timestamp as its day count (0001-01-01 = 1) and milliseconds.
[[noreturn]] void ThrowBadTimeStamp(std::int64_t dayNumber, std::int64_t ms)
{
    throw EConvertError("'" + std::to_string(dayNumber + days::kDayCountOfDayZero) + "."
        + std::to_string(ms) + "' is not a valid timestamp");
}

std::optional<std::int64_t> DayNumberOf(TDateTime value)
{
    const auto stamp = ToTimeStamp(value);
    if (!stamp)
        return std::nullopt;
    return stamp->Day;
}

// The Gregorian date of a day number; (0, 0, 0) before 0001-01-01 or past year 65535.
TSplitDate SplitDay(std::int64_t dayNumber)
{
    if (dayNumber < days::kDayNumberOfYearOne)
        return {0, 0, 0};
    const days::TCivilDate date = days::CivilDate(dayNumber);
    // A 32-bit day count reaches millions of years, which would wrap in the 16-bit year field.
    if (date.Year > std::numeric_limits<std::uint16_t>::max())
        return {0, 0, 0};
    return {static_cast<std::uint16_t>(date.Year), static_cast<std::uint16_t>(date.Month),
        static_cast<std::uint16_t>(date.Day)};
}

} // namespace

TDateTime ComposeDate(std::int32_t year, std::int32_t month, std::int32_t day)
{
    if (!IsValidDate(year, month, day))
        ThrowBadEncode();
    return static_cast<TDateTime>(days::DayNumber(year, month, day));
}

TSplitDate SplitDate(TDateTime value)
{
    const auto day = DayNumberOf(value);
    return day ? SplitDay(*day) : TSplitDate {0, 0, 0};
}

std::uint16_t WeekdaySundayFirst(TDateTime value)
{
    const auto day = DayNumberOf(value);
    // ISO Sunday, 7, becomes 1 and Saturday, 6, becomes 7; 0 means no weekday. Days before
    // 0001-01-01 still get one, though SplitDate gives them no date.
    return day ? static_cast<std::uint16_t>(days::IsoWeekday(*day) % 7 + 1) : 0;
}

std::uint16_t WeekdayIso(TDateTime value)
{
    const auto day = DayNumberOf(value);
    return day ? static_cast<std::uint16_t>(days::IsoWeekday(*day)) : 0;
}

TDateTime ShiftHours(TDateTime value, std::int64_t hours)
{
    const auto stamp = ToTimeStamp(value);
    if (!stamp)
        ThrowBadEncode();
    if (stamp->Day < days::kDayNumberOfYearOne)
        ThrowBadTimeStamp(stamp->Day, stamp->Ms);
    // Returned as it came, not rounded to the millisecond, but only after the checks above.
    if (hours == 0)
        return value;
    // Split the shift into days and the rest so that no product can overflow.
    const std::int64_t ms = stamp->Ms + (hours % 24) * kMsPerHour;
    // From 01:00 on day 10, -26 hours leave ms at -1 hour: one day comes off for hours / 24 and
    // one for the floor, giving day 8 at 23:00.
    const std::int64_t day = stamp->Day + hours / 24 + FloorDiv(ms, kMsPerDay);
    const std::int64_t msOfDay = FloorMod(ms, kMsPerDay);
    if (day < days::kDayNumberOfYearOne)
        ThrowBadTimeStamp(day, msOfDay);
    if (!FitsDayCount(day))
        ThrowBadEncode();
    return FromTimeStamp(day, msOfDay);
}

TDateTime ShiftMonths(TDateTime value, std::int32_t months)
{
    const auto stamp = ToTimeStamp(value);
    // An unusable value becomes day 0, which fails IsValidDate below whatever the months; that
    // throw is what keeps stamp from being read while empty.
    const TSplitDate date = stamp ? SplitDay(stamp->Day) : TSplitDate {0, 0, 0};
    std::int64_t year = date.Year + months / 12;
    std::int64_t month = date.Month + months % 12;
    // The remainder lies within -11..11, so one year's correction is enough, and the sign of
    // months tells its direction.
    if (month < 1 || month > 12) {
        if (months >= 0) {
            year += 1;
            month -= 12;
        } else {
            year -= 1;
            month += 12;
        }
    }
    std::int64_t day = date.Day;
    // A day past the end of the target month becomes its last: 2024-03-31 less 4 months is
    // 2023-11-30.
    if (year >= kFirstYear && year <= kLastYear && month >= 1 && month <= 12)
        day = std::min<std::int64_t>(day, DaysInMonth(year, static_cast<int>(month)));
    if (!IsValidDate(year, month, day))
        ThrowBadEncode();
    const TDateTime result = ComposeDate(static_cast<std::int32_t>(year),
        static_cast<std::int32_t>(month), static_cast<std::int32_t>(day));
    // The time of day as rounded with the day, so that a value just before midnight, which counts
    // as the next day, does not carry almost a whole day more.
    const double timeOfDay = static_cast<double>(stamp->Ms) / static_cast<double>(kMsPerDay);
    // The sign follows the new date, not the old value: 6.25 (1900-01-05 06:00) less one month is
    // -25.25.
    return result >= 0 ? result + timeOfDay : result - timeOfDay;
}

TDateTime LocalNow()
{
    using namespace std::chrono;
    const auto now = system_clock::now().time_since_epoch();
    const auto seconds = duration_cast<std::chrono::seconds>(now);
    // Taken from the same clock reading as the seconds, so the two cannot disagree around a full
    // second.
    const auto ms = duration_cast<milliseconds>(now - seconds).count();
    const std::time_t t = static_cast<std::time_t>(seconds.count());
    std::tm local {};
    localtime_r(&t, &local);
    const TDateTime date = ComposeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    // A leap second (tm_sec 60) stays inside the day.
    const std::int64_t msOfDay = std::min<std::int64_t>(
        kMsPerDay - 1, (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 1000LL + ms);
    return date + static_cast<double>(msOfDay) / static_cast<double>(kMsPerDay);
}

TDateTime NthWeekdayOfMonth(
    std::uint8_t n, std::uint8_t isoWeekday, std::uint8_t month, std::int32_t year)
{
    // Day 1 stands in to check year and month alone. n is not checked: 6 lands in the following
    // month.
    if (!IsValidDate(year, month, 1) || isoWeekday < 1 || isoWeekday > 7)
        ThrowBadEncode();
    // The last is counted back from the month's own last day, so December 9999 works too.
    const std::int32_t day = days::NthWeekday(days::YearStart(year), month, n, isoWeekday);
    // n = 0 in January of year 1 comes before the calendar's first day.
    if (day < days::kDayNumberOfYearOne)
        ThrowBadTimeStamp(day, 0);
    // For the fourth Thursday of November 2026, the 1st is a Sunday, so 4 days forward and 3 weeks
    // give the 26th.
    return static_cast<TDateTime>(day);
}

TDateTime EasterSunday(std::int32_t year)
{
    if (year < kFirstYear || year > kLastYear)
        ThrowBadEncode();
    const days::TMonthDay easter = days::EasterMonthDay(year);
    return ComposeDate(year, easter.Month, easter.Day);
}

std::string IsoDateText(TDateTime date)
{
    const auto day = DayNumberOf(date);
    const TSplitDate split = day ? SplitDay(*day) : TSplitDate {0, 0, 0};
    // Year 0 from SplitDay fails here too, so one test covers unreadable values and dates outside
    // the range.
    if (split.Year < kFirstYear || split.Year > kLastYear)
        ThrowBadEncode();
    // Digits written by hand: this is on the path of every CSV and JSON record.
    std::string text(10, '-');
    // Fills from the right and pads with zeros, so year 33 reads 0033; the dashes at positions 4
    // and 7 stay untouched.
    const auto digits = [&text](std::size_t at, unsigned value, int count) {
        for (int i = count - 1; i >= 0; --i, value /= 10)
            text[at + static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
    };
    digits(0, split.Year, 4);
    digits(5, split.Month, 2);
    digits(8, split.Day, 2);
    return text;
}

namespace {

// The day number of 1970-01-01, std::chrono's epoch.
constexpr std::int32_t kUnixEpochDay = days::DayNumber(1970, 1, 1);

// Stricter than DayNumberOf: the day must lie between 0001-01-01 and the end of kLastYear, so the
// narrowing loses nothing.
std::int32_t CheckedDayNumber(TDateTime date)
{
    const auto day = DayNumberOf(date);
    if (!day || *day < days::kDayNumberOfYearOne || *day > days::DayNumber(kLastYear, 12, 31))
        ThrowBadEncode();
    return static_cast<std::int32_t>(*day);
}

} // namespace

// The time of day is dropped once rounded: 25570.75 is 1970-01-02, one day after the epoch.
std::chrono::sys_days ToSysDays(TDateTime date)
{
    return std::chrono::sys_days(std::chrono::days(CheckedDayNumber(date) - kUnixEpochDay));
}

TDateTime FromSysDays(std::chrono::sys_days day)
{
    // Widened before the addition, so that a count near the end of its type cannot overflow ahead
    // of the range check.
    const std::int64_t number = std::int64_t {day.time_since_epoch().count()} + kUnixEpochDay;
    if (number < days::kDayNumberOfYearOne || number > days::DayNumber(kLastYear, 12, 31))
        ThrowBadEncode();
    return static_cast<TDateTime>(number);
}

std::chrono::year_month_day ToYearMonthDay(TDateTime date)
{
    return std::chrono::year_month_day(ToSysDays(date));
}

// A year_month_day can hold a date that does not exist, such as 31 February; ComposeDate throws
// for it.
TDateTime FromYearMonthDay(const std::chrono::year_month_day& date)
{
    return ComposeDate(static_cast<int>(date.year()),
        static_cast<std::int32_t>(unsigned(date.month())),
        static_cast<std::int32_t>(unsigned(date.day())));
}

} // namespace holidaycal
