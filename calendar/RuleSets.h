#pragma once

// Holiday rules as data: each country is a table of rows in display order, read by one routine.

#include <holidaycal/DateOps.h>
#include <holidaycal/Holidays.h>
#include <holidaycal/StdDato.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace holidaycal::rules {

enum class TDateKind : std::uint8_t {
    Fixed,
    EasterPlus,
    NthWeekday,
    FirstOnOrAfter,
    LastBefore,
    SwedishAnnunciation
};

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
inline constexpr std::uint8_t kSunday = 7;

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
// Marie bebådelsedag in Sweden 1953-1989: the Sunday in 22..28 March, or two weeks before Easter
// when that Sunday is Palm Sunday or Easter Sunday itself.
constexpr TDateRule SwedishAnnunciation()
{
    return {TDateKind::SwedishAnnunciation, 3, 22, 0, kSunday};
}

// A last year that never comes: the rule also holds in the year after 9999, which matters only
// when a holiday of that year is observed on 31 December 9999.
inline constexpr std::uint16_t kNoEnd = 0xFFFF;

// Inclusive year bounds, optionally only the years with a given remainder modulo 4.
struct TYears
{
    std::uint16_t First = 1;
    std::uint16_t Last = kNoEnd;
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
    return {first, kNoEnd};
}
constexpr TYears Until(std::uint16_t last)
{
    return {1, last};
}
constexpr TYears Between(std::uint16_t first, std::uint16_t last)
{
    return {first, last};
}
constexpr TYears Only(std::uint16_t year)
{
    return {year, year};
}

// When a holiday on a weekend gets a second, "observed" record on a weekday: a Sunday holiday
// on the Monday after from SundayFrom on, a Saturday one on the Friday before from SaturdayFrom
// on, each counted by the year of the holiday itself. 0: never.
struct TObserved
{
    std::uint16_t SundayFrom = 0;
    std::uint16_t SaturdayFrom = 0;

    constexpr bool Any() const { return SundayFrom != 0 || SaturdayFrom != 0; }
};

struct THolidayRule
{
    std::string_view Native;
    std::string_view English; // empty: the record takes the native name
    TDateRule Date;
    TYears Years = Always();
    TObserved Observed = {};
};

// Rows a law table may have: bounds a fixed buffer that orders one year's records.
inline constexpr std::size_t kMaxLawRows = 32;

// The day number (see DayNumbers.h) that a rule gives in `year`, whose Easter Sunday is day
// `easterDay`. No checks: the tables hold valid rules only.
std::int32_t DayOf(const TDateRule& rule, std::int32_t year, std::int32_t easterDay);

// Appends one record per row whose years hold `year`, in row order.
void AppendHolidays(std::span<const THolidayRule> rules, std::uint16_t year, THolidayList& list);

// Appends one record per row whose years hold `year` and one "<name> (observed)" record per
// observed day falling in `year` (whichever year its holiday is in), all in date order; records
// on the same day keep row order.
void AppendLawHolidays(std::span<const THolidayRule> rules, std::uint16_t year, THolidayList& list);

// The country's rows of either edition; empty for a value outside the enumeration.
std::span<const THolidayRule> RulesOf(TCountryLocale country, TRules edition);

std::span<const THolidayRule> GermanyRules();
std::span<const THolidayRule> DenmarkRules();
std::span<const THolidayRule> NorwayRules();
std::span<const THolidayRule> SwedenRules();
std::span<const THolidayRule> GreenlandRules();
std::span<const THolidayRule> FranceRules();
std::span<const THolidayRule> UsaRules();

std::span<const THolidayRule> GermanyLaw();
std::span<const THolidayRule> DenmarkLaw();
std::span<const THolidayRule> NorwayLaw();
std::span<const THolidayRule> SwedenLaw();
std::span<const THolidayRule> GreenlandLaw();
std::span<const THolidayRule> FranceLaw();
std::span<const THolidayRule> UsaLaw();

} // namespace holidaycal::rules
