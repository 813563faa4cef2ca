#pragma once

// Holiday rules as data: each country is a table of rows in display order, read by one routine.

#include <holidaycal/Countries.h>
#include <holidaycal/DateOps.h>
#include <holidaycal/Holidays.h>

#include "../DayNumbers.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace holidaycal::rules {

enum class TDateKind : std::uint8_t {
    Fixed,
    EasterPlus,
    NthWeekday,
    FirstOnOrAfter,
    LastBefore,
    SwedishAnnunciation,
    FixedByWeekday
};

struct TDateRule
{
    TDateKind Kind;
    std::uint8_t Month = 0;
    std::uint8_t Day = 0; // Fixed; the searches' start or end day
    std::uint8_t N = 0; // NthWeekday: 1..4, 5 = the last
    std::uint8_t IsoWeekday = 0; // Monday = 1 ... Sunday = 7
    std::int16_t EasterDays = 0;
    std::int8_t DaysLater = 0; // added to the day the kind gives: the day after Thanksgiving
    // FixedByWeekday: days from the fixed day by its ISO weekday, Monday first.
    std::array<std::int8_t, 7> ByWeekday {};

    // The same rule, `days` later (earlier when negative): election days are the Tuesday after
    // the first Monday of November.
    constexpr TDateRule Plus(std::int8_t days) const
    {
        TDateRule later = *this;
        later.DaysLater = static_cast<std::int8_t>(DaysLater + days);
        return later;
    }
};

inline constexpr std::uint8_t kMonday = 1;
inline constexpr std::uint8_t kTuesday = 2;
inline constexpr std::uint8_t kWednesday = 3;
inline constexpr std::uint8_t kThursday = 4;
inline constexpr std::uint8_t kFriday = 5;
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
// A fixed day moved by its own weekday: offsets[isoWeekday - 1] days from month-day. Georgia
// keeps Washington's Birthday next to Christmas by Christmas Day's weekday.
constexpr TDateRule FixedByWeekday(
    std::uint8_t month, std::uint8_t day, std::array<std::int8_t, 7> offsets)
{
    TDateRule rule {TDateKind::FixedByWeekday, month, day};
    rule.ByWeekday = offsets;
    return rule;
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

// Inclusive year bounds, optionally only every Period-th year, those with the given remainder.
struct TYears
{
    std::uint16_t First = 1;
    std::uint16_t Last = kNoEnd;
    std::uint8_t Period = 1;
    std::uint8_t Remainder = 0;

    constexpr TYears EveryFourth(std::uint8_t remainder) const
    {
        return {First, Last, 4, remainder};
    }
    constexpr TYears EvenYears() const { return {First, Last, 2, 0}; }
    constexpr bool Contains(std::uint16_t year) const
    {
        return year >= First && year <= Last && (Period == 1 || year % Period == Remainder);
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

// When a holiday gets a second, "observed" record on another day: a Sunday holiday SundayShift
// days on (the Monday after) from SundayFrom on, a Saturday one SaturdayShift days on (the Friday
// before) from SaturdayFrom on, each counted by the year of the holiday itself; 0: never. Some
// states also move a Friday or a Monday holiday, from SaturdayFrom on: a Friday Christmas Eve
// yields to the Friday of Christmas Day (the eve rule), North Carolina's Monday 26 December to
// the Monday of Christmas Day.
struct TObserved
{
    std::uint16_t SundayFrom = 0;
    std::uint16_t SaturdayFrom = 0;
    std::int8_t SundayShift = 1;
    std::int8_t SaturdayShift = -1;
    std::int8_t FridayShift = 0;
    std::int8_t MondayShift = 0;

    constexpr bool Any() const { return SundayFrom != 0 || SaturdayFrom != 0; }
};

// The national rule of the USA: Sunday to the Monday after from 1954, Saturday to the Friday
// before from 1960 (see the federal table).
inline constexpr TObserved kSatFriSunMon = {1954, 1960};
inline constexpr TObserved kSunMon = {1954, 0};
// 24 and 31 December: a Friday eve to the Thursday, a weekend one to the Friday before.
inline constexpr TObserved kEveRule = {1954, 1960, -2, -1, -1, 0};
// North Carolina's 26 December: a Monday one to the Tuesday, a weekend one to the Monday after.
inline constexpr TObserved kDayAfterChristmasRule = {1954, 1960, 1, 2, 0, 1};

struct THolidayRule
{
    std::string_view Native;
    std::string_view English; // empty: the record takes the native name
    TDateRule Date;
    TYears Years = Always();
    TObserved Observed = {};
};

// A row of a region table: the rule and the regions that keep it, their codes without the
// country's prefix ("BY HE NW RP").
struct TRegionalRule
{
    std::string_view Regions;
    THolidayRule Rule;
};

// An alias code and the code of the region it stands for: "FR-67" is "FR-6AE".
struct TRegionAlias
{
    std::string_view Alias, Code;
};

// A region whose native names are not English: the suffix of its observed records' native name.
struct TNativeObserved
{
    std::string_view Code, Suffix;
};

// A country's regions with their rows, and each region's rows in table order, made once.
class TRegionTable
{
public:
    TRegionTable(std::span<const TRegion> regions, std::span<const TRegionAlias> aliases,
        std::span<const TRegionalRule> rows, std::span<const TNativeObserved> nativeObserved = {});

    std::span<const TRegion> Regions() const { return FRegions; }
    std::span<const TRegionAlias> Aliases() const { return FAliases; }
    // The rows of Regions()[index], in table order.
    std::span<const TRegionalRule* const> RowsOf(std::size_t index) const { return FRowsOf[index]; }
    // " (observed)", or the region's own suffix.
    std::string_view NativeObservedSuffix(std::size_t index) const { return FSuffixOf[index]; }

private:
    std::span<const TRegion> FRegions;
    std::span<const TRegionAlias> FAliases;
    std::vector<std::vector<const TRegionalRule*>> FRowsOf;
    std::vector<std::string_view> FSuffixOf;
};

// Rows a law table may have, and a region's rows: bound a fixed buffer that orders one year's
// records.
inline constexpr std::size_t kMaxLawRows = 32;
inline constexpr std::size_t kMaxRegionRows = 32;

// The day number (see DayNumbers.h) that a rule gives in the year that starts at `year`, whose
// Easter Sunday is day `easterDay`. No checks: the tables hold valid rules only. Inline: a year's
// rules are read in one loop, which keeps the year's start and Easter at hand.
[[gnu::always_inline]] constexpr std::int32_t DayOf(
    const TDateRule& rule, days::TYearStart year, std::int32_t easterDay)
{
    using days::DaysForward;
    using days::IsoWeekday;
    std::int32_t day = 0;
    switch (rule.Kind) {
    case TDateKind::Fixed:
        day = year.Day(rule.Month, rule.Day);
        break;
    case TDateKind::EasterPlus:
        day = easterDay + rule.EasterDays;
        break;
    case TDateKind::NthWeekday:
        if (rule.N == 5) {
            const std::int32_t last = year.LastDayOf(rule.Month);
            day = last - DaysForward(rule.IsoWeekday, IsoWeekday(last));
        } else {
            const std::int32_t first = year.Day(rule.Month, 1);
            day = first + DaysForward(IsoWeekday(first), rule.IsoWeekday) + (rule.N - 1) * 7;
        }
        break;
    case TDateKind::FirstOnOrAfter: {
        const std::int32_t start = year.Day(rule.Month, rule.Day);
        day = start + DaysForward(IsoWeekday(start), rule.IsoWeekday);
        break;
    }
    case TDateKind::LastBefore: {
        const std::int32_t eve = year.Day(rule.Month, rule.Day) - 1;
        day = eve - DaysForward(rule.IsoWeekday, IsoWeekday(eve));
        break;
    }
    case TDateKind::SwedishAnnunciation: {
        const std::int32_t start = year.Day(rule.Month, rule.Day);
        const std::int32_t sunday = start + DaysForward(IsoWeekday(start), rule.IsoWeekday);
        day = sunday == easterDay - 7 || sunday == easterDay ? easterDay - 14 : sunday;
        break;
    }
    case TDateKind::FixedByWeekday: {
        const std::int32_t fixed = year.Day(rule.Month, rule.Day);
        day = fixed + rule.ByWeekday[static_cast<std::size_t>(IsoWeekday(fixed) - 1)];
        break;
    }
    }
    return day + rule.DaysLater;
}

// Whether the rule's day depends on Easter.
constexpr bool UsesEaster(const TDateRule& rule)
{
    return rule.Kind == TDateKind::EasterPlus || rule.Kind == TDateKind::SwedishAnnunciation;
}

// Whether the rule's day can come within two days of a year's end or start in some year, where a
// weekend rule can move it into the neighbouring year. Kept simple and on the safe side: a fixed
// day from 4 January to 28 December, a day tied to a month from February to November, or to
// Easter, moved by at most a week, never can.
constexpr bool NearTurnOfYear(const TDateRule& rule)
{
    if (rule.DaysLater < -7 || rule.DaysLater > 7)
        return true;
    switch (rule.Kind) {
    case TDateKind::EasterPlus: // Easter Sunday is the 81st to the 116th day of its year
        return rule.EasterDays < -50 || rule.EasterDays > 200;
    case TDateKind::SwedishAnnunciation:
        return false;
    case TDateKind::Fixed: {
        const int day = rule.Day + rule.DaysLater; // of its month, or just outside it
        return (rule.Month == 1 && day <= 3) || (rule.Month == 12 && day >= 29);
    }
    case TDateKind::FixedByWeekday:
        for (const std::int8_t offset : rule.ByWeekday) {
            if (offset < -7 || offset > 7)
                return true;
        }
        break;
    default:
        break;
    }
    return rule.Month < 2 || rule.Month > 11;
}

// The same for a year given by number.
constexpr std::int32_t DayOf(const TDateRule& rule, std::int32_t year, std::int32_t easterDay)
{
    return DayOf(rule, days::YearStart(year), easterDay);
}

// Appends one record per row whose years hold `year`, in row order.
void AppendHolidays(std::span<const THolidayRule> rules, std::uint16_t year, THolidayList& list);

// The region whose rows AppendLawHolidays adds: its code, its rows and its observed suffix.
struct TRegionRows
{
    std::string_view Code;
    std::span<const TRegionalRule* const> Rows;
    std::string_view NativeObservedSuffix = " (observed)";
};

// Appends one record per row whose years hold `year` and one "<name> (observed)" record per
// observed day falling in `year` (whichever year its holiday is in), all in date order; records
// on the same day keep row order. A region's records follow the national ones of their day, in
// its row order; a region record with the day and English name of a national record, observed
// or not, is that record and is not added again. A region's observed days stay in their year
// (no region row moves across a year's end).
void AppendLawHolidays(std::span<const THolidayRule> rules, std::uint16_t year, THolidayList& list,
    const TRegionRows& region = {});

// The country's rows of either edition; empty for a value outside the enumeration.
std::span<const THolidayRule> RulesOf(TCountryLocale country, TRules edition);
// The country's regions; null for a country without them or a value outside the enumeration.
const TRegionTable* RegionTableOf(TCountryLocale country);
// The country's word for Sunday; empty for a value outside the enumeration.
std::string_view SundayWordOf(TCountryLocale country);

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

const TRegionTable& GermanyRegions();
const TRegionTable& FranceRegions();
const TRegionTable& UsaRegions();

} // namespace holidaycal::rules
