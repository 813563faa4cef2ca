#pragma once

// Whole-day arithmetic on plain integers for the rule tables, which know their dates to be valid:
// no range checks and no floating point. A day number is the whole part of the TDateTime of that
// day (1899-12-30 is 0). Defined for every year from 1 to 65535, so that a rule can look one year
// past 9999 (a 1 January holiday observed on 31 December 9999) without composing that date.

#include <cstdint>

namespace holidaycal::days {

constexpr bool IsLeapYear(std::int32_t year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

constexpr std::int32_t DaysInMonth(std::int32_t year, std::int32_t month)
{
    constexpr std::int32_t kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kLengths[month - 1];
}

// Days from 0001-01-01 (day 1) to 1899-12-30 (day 0).
inline constexpr std::int32_t kDayNumberOfYearOne = -693'593;

// year >= 1, month 1..12, day 1..DaysInMonth.
constexpr std::int32_t DayNumber(std::int32_t year, std::int32_t month, std::int32_t day)
{
    // Days before each month of a common year.
    constexpr std::int32_t kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const std::int32_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400 + kBefore[month - 1]
        + (month > 2 && IsLeapYear(year) ? 1 : 0) + day + kDayNumberOfYearOne - 1;
}

// Monday = 1 ... Sunday = 7; day 0, 1899-12-30, was a Saturday. dayNumber > -693'595.
constexpr std::int32_t IsoWeekday(std::int32_t dayNumber)
{
    return (dayNumber + 7 * 99'085 + 5) % 7 + 1;
}

// Days forward from one ISO weekday to the next occurrence of another, [0, 6].
constexpr std::int32_t DaysForward(std::int32_t fromIsoWeekday, std::int32_t toIsoWeekday)
{
    return (toIsoWeekday - fromIsoWeekday + 7) % 7;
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
