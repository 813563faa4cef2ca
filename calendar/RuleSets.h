#pragma once

// Holiday rules as data: each country is a table of rows in display order, read by one routine.

#include <holidaycal/DateOps.h>
#include <holidaycal/Holidays.h>
#include <holidaycal/StdDato.h>

#include <cstdint>
#include <span>
#include <string_view>

namespace holidaycal::rules {

enum class TDateKind : std::uint8_t { Fixed, EasterPlus, NthWeekday, FirstOnOrAfter, LastBefore };

struct TDateRule
{
    TDateKind Kind;
    std::uint8_t Month = 0;
    std::uint8_t Day = 0; // Fixed; the searches' start or end day
    std::uint8_t N = 0; // NthWeekday: 1..4, 5 = the last
    std::uint8_t IsoWeekday = 0; // Monday = 1 ... Sunday = 7
    std::int16_t EasterDays = 0;
};

inline constexpr std::uint8_t kMonday = 1;
inline constexpr std::uint8_t kTuesday = 2;
inline constexpr std::uint8_t kWednesday = 3;
inline constexpr std::uint8_t kThursday = 4;
inline constexpr std::uint8_t kSaturday = 6;

constexpr TDateRule Fixed(std::uint8_t month, std::uint8_t day)
{
    return {TDateKind::Fixed, month, day};
}
// Easter Sunday moved by whole days.
constexpr TDateRule EasterPlus(std::int16_t days)
{
    return {TDateKind::EasterPlus, 0, 0, 0, 0, days};
}
constexpr TDateRule NthWeekday(std::uint8_t n, std::uint8_t isoWeekday, std::uint8_t month)
{
    return {TDateKind::NthWeekday, month, 0, n, isoWeekday};
}
constexpr TDateRule LastWeekday(std::uint8_t isoWeekday, std::uint8_t month)
{
    return NthWeekday(5, isoWeekday, month);
}
// The first such weekday from month-day on, the day itself included.
constexpr TDateRule FirstOnOrAfter(std::uint8_t month, std::uint8_t day, std::uint8_t isoWeekday)
{
    return {TDateKind::FirstOnOrAfter, month, day, 0, isoWeekday};
}
// The last such weekday strictly before month-day.
constexpr TDateRule LastWeekdayBefore(std::uint8_t month, std::uint8_t day, std::uint8_t isoWeekday)
{
    return {TDateKind::LastBefore, month, day, 0, isoWeekday};
}

// Inclusive year bounds, optionally only the years with a given remainder modulo 4.
struct TYears
{
    std::uint16_t First = 1;
    std::uint16_t Last = 9999;
    std::int8_t Mod4 = -1;

    constexpr TYears EveryFourth(std::int8_t remainder) const { return {First, Last, remainder}; }
    constexpr bool Contains(std::uint16_t year) const
    {
        return year >= First && year <= Last && (Mod4 < 0 || year % 4 == Mod4);
    }
};

constexpr TYears Always()
{
    return {};
}
constexpr TYears From(std::uint16_t first)
{
    return {first, 9999};
}
constexpr TYears Until(std::uint16_t last)
{
    return {1, last};
}
constexpr TYears Between(std::uint16_t first, std::uint16_t last)
{
    return {first, last};
}

struct THolidayRule
{
    std::string_view Native;
    std::string_view English; // empty: the record takes the native name
    TDateRule Date;
    TYears Years = Always();
};

// The date a rule gives in `year`, whose Easter Sunday is `easter`.
TDateTime DateOf(const TDateRule& rule, std::uint16_t year, TDateTime easter);

// Appends one record per row whose years hold `year`, in row order.
void AppendHolidays(
    std::span<const THolidayRule> rules, std::uint16_t year, TDateTime easter, THolidayList& list);

// The country's rows; empty for a value outside the enumeration.
std::span<const THolidayRule> RulesOf(TCountryLocale country);

std::span<const THolidayRule> GermanyRules();
std::span<const THolidayRule> DenmarkRules();
std::span<const THolidayRule> NorwayRules();
std::span<const THolidayRule> SwedenRules();
std::span<const THolidayRule> GreenlandRules();
std::span<const THolidayRule> FranceRules();
std::span<const THolidayRule> UsaRules();

} // namespace holidaycal::rules
