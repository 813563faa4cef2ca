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

constexpr std::int64_t kMsPerDay = 86'400'000;
constexpr std::int64_t kMsPerHour = 3'600'000;
// Day count of 1899-12-30 when 0001-01-01 is day 1.
constexpr std::int64_t kDateDelta = 693'594;

constexpr int DaysInMonth(std::int64_t year, int month)
{
    return days::DaysInMonth(static_cast<std::int32_t>(year), month);
}

constexpr bool IsValidDate(std::int64_t year, std::int64_t month, std::int64_t day)
{
    return year >= kFirstYear && year <= kLastYear && month >= 1 && month <= 12 && day >= 1
        && day <= DaysInMonth(year, static_cast<int>(month));
}

constexpr std::int64_t FloorMod(std::int64_t a, std::int64_t b)
{
    const std::int64_t r = a % b;
    return r < 0 ? r + b : r;
}

constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    return (a - FloorMod(a, b)) / b;
}

// A value as the day it denotes (0001-01-01 = 1) and milliseconds into that day.
struct TTimeStamp
{
    std::int64_t Day;
    std::int64_t Ms;
};

constexpr bool FitsDayCount(std::int64_t day)
{
    return day >= std::numeric_limits<std::int32_t>::min()
        && day <= std::numeric_limits<std::int32_t>::max();
}

// To the nearest integer, ties to even. Inline arithmetic: without SSE4.1 std::nearbyint is a
// library call, and this runs for every date operation. 0 <= x < 2^52.
std::int64_t RoundHalfEven(double x)
{
    auto whole = static_cast<std::int64_t>(x);
    const double fraction = x - static_cast<double>(whole);
    if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0))
        ++whole;
    return whole;
}

// The day is the whole part toward zero and the time of day |fraction|, rounded to the
// millisecond; a time that rounds to 24:00 is the next day at 00:00. Empty for NaN, infinities
// and values whose day count does not fit 32 bits.
std::optional<TTimeStamp> ToTimeStamp(TDateTime value)
{
    // Also false for NaN; keeps the conversion below defined.
    if (!(std::fabs(value) < 0x1p32))
        return std::nullopt;
    const auto whole = static_cast<std::int64_t>(value); // toward zero
    std::int64_t day = kDateDelta + whole;
    std::int64_t ms = RoundHalfEven(
        std::fabs(value - static_cast<double>(whole)) * static_cast<double>(kMsPerDay));
    if (ms == kMsPerDay) {
        ++day;
        ms = 0;
    }
    if (!FitsDayCount(day))
        return std::nullopt;
    return TTimeStamp {day, ms};
}

TDateTime FromTimeStamp(std::int64_t day, std::int64_t ms)
{
    const auto days = static_cast<double>(day - kDateDelta);
    const double fraction = static_cast<double>(ms) / static_cast<double>(kMsPerDay);
    return days >= 0 ? days + fraction : days - fraction;
}

[[noreturn]] void ThrowBadEncode()
{
    throw EConvertError(kBadEncode);
}

[[noreturn]] void ThrowBadTimeStamp(std::int64_t day, std::int64_t ms)
{
    throw EConvertError(
        "'" + std::to_string(day) + "." + std::to_string(ms) + "' is not a valid timestamp");
}

std::optional<std::int64_t> DayCount(TDateTime value)
{
    const auto stamp = ToTimeStamp(value);
    if (!stamp)
        return std::nullopt;
    return stamp->Day;
}

// The Gregorian date of a day count (0001-01-01 = 1); (0, 0, 0) below 1 or past year 65535.
TSplitDate SplitDay(std::int64_t day)
{
    if (day <= 0)
        return {0, 0, 0};
    // Days since 0000-03-01, so that the leap day ends each 4/100/400-year cycle
    // (H. Hinnant, "chrono-Compatible Low-Level Date Algorithms"). Positive here.
    const std::int64_t z = day + 305;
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
    if (year > std::numeric_limits<std::uint16_t>::max())
        return {0, 0, 0};
    return {static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
        static_cast<std::uint16_t>(dayOfMonth)};
}

// Whole-day values, which ComposeDate and the weekday searches produce, move by whole days.
TDateTime AddDays(TDateTime value, std::int64_t days)
{
    return ShiftHours(value, days * 24);
}

} // namespace

TDateTime ComposeDate(std::uint16_t year, std::uint16_t month, std::uint16_t day)
{
    if (!IsValidDate(year, month, day))
        ThrowBadEncode();
    return static_cast<TDateTime>(days::DayNumber(year, month, day));
}

TSplitDate SplitDate(TDateTime value)
{
    const auto day = DayCount(value);
    return day ? SplitDay(*day) : TSplitDate {0, 0, 0};
}

std::uint16_t WeekdaySundayFirst(TDateTime value)
{
    const auto day = DayCount(value);
    return day ? static_cast<std::uint16_t>(FloorMod(*day, 7) + 1) : 0;
}

std::uint16_t WeekdayIso(TDateTime value)
{
    const auto day = DayCount(value);
    return day ? static_cast<std::uint16_t>(FloorMod(*day - 1, 7) + 1) : 0;
}

TDateTime ShiftHours(TDateTime value, std::int64_t hours)
{
    const auto stamp = ToTimeStamp(value);
    if (!stamp)
        ThrowBadEncode();
    if (stamp->Day < 1)
        ThrowBadTimeStamp(stamp->Day, stamp->Ms);
    if (hours == 0)
        return value;
    // Split the shift into days and the rest so that no product can overflow.
    const std::int64_t ms = stamp->Ms + (hours % 24) * kMsPerHour;
    const std::int64_t day = stamp->Day + hours / 24 + FloorDiv(ms, kMsPerDay);
    const std::int64_t msOfDay = FloorMod(ms, kMsPerDay);
    if (day < 1)
        ThrowBadTimeStamp(day, msOfDay);
    if (!FitsDayCount(day))
        ThrowBadEncode();
    return FromTimeStamp(day, msOfDay);
}

TDateTime ShiftMonths(TDateTime value, std::int32_t months)
{
    const auto stamp = ToTimeStamp(value);
    const TSplitDate date = stamp ? SplitDay(stamp->Day) : TSplitDate {0, 0, 0};
    std::int64_t year = date.Year + months / 12;
    std::int64_t month = date.Month + months % 12;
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
    if (year >= kFirstYear && year <= kLastYear && month >= 1 && month <= 12)
        day = std::min<std::int64_t>(day, DaysInMonth(year, static_cast<int>(month)));
    if (!IsValidDate(year, month, day))
        ThrowBadEncode();
    const TDateTime result = ComposeDate(static_cast<std::uint16_t>(year),
        static_cast<std::uint16_t>(month), static_cast<std::uint16_t>(day));
    // The time of day as rounded with the day, so that a value just before midnight, which counts
    // as the next day, does not carry almost a whole day more.
    const double timeOfDay = static_cast<double>(stamp->Ms) / static_cast<double>(kMsPerDay);
    return result >= 0 ? result + timeOfDay : result - timeOfDay;
}

TDateTime LocalNow()
{
    using namespace std::chrono;
    const auto now = system_clock::now().time_since_epoch();
    const auto seconds = duration_cast<std::chrono::seconds>(now);
    const auto ms = duration_cast<milliseconds>(now - seconds).count();
    const std::time_t t = static_cast<std::time_t>(seconds.count());
    std::tm local {};
    localtime_r(&t, &local);
    const TDateTime date = ComposeDate(static_cast<std::uint16_t>(local.tm_year + 1900),
        static_cast<std::uint16_t>(local.tm_mon + 1), static_cast<std::uint16_t>(local.tm_mday));
    // A leap second (tm_sec 60) stays inside the day.
    const std::int64_t msOfDay = std::min<std::int64_t>(
        kMsPerDay - 1, (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 1000LL + ms);
    return date + static_cast<double>(msOfDay) / static_cast<double>(kMsPerDay);
}

TDateTime NthWeekdayOfMonth(
    std::uint8_t n, std::uint8_t isoWeekday, std::uint8_t month, std::uint16_t year)
{
    if (!IsValidDate(year, month, 1) || isoWeekday < 1 || isoWeekday > 7)
        ThrowBadEncode();
    if (n == 5) {
        // Counted back from the month's own last day, so December 9999 works too.
        const TDateTime last =
            ComposeDate(year, month, static_cast<std::uint16_t>(DaysInMonth(year, month)));
        return AddDays(last, -FloorMod(WeekdayIso(last) - isoWeekday, 7));
    }
    const TDateTime first = ComposeDate(year, month, 1);
    const TDateTime occurrence = AddDays(first, FloorMod(isoWeekday - WeekdayIso(first), 7));
    return ShiftHours(occurrence, (static_cast<std::int64_t>(n) - 1) * 168);
}

TDateTime EasterSunday(std::uint16_t year)
{
    const days::TMonthDay easter = days::EasterMonthDay(year);
    // Fails here, not before, for year 0 and years above 9999.
    return ComposeDate(
        year, static_cast<std::uint16_t>(easter.Month), static_cast<std::uint16_t>(easter.Day));
}

} // namespace holidaycal
