#pragma once

// The vocabulary of the holiday tables: a country is rows of rules, read by one interpreter
// (RuleSets.h). A country's file under countries/ needs only this and the country list.

#include <holidaycal/Countries.h>
#include <holidaycal/Kinds.h>

#include <array>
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

// The longest key: a UID made of date, region, kind and key stays far below iCalendar's limit.
inline constexpr std::size_t kMaxKeyLength = 48;

// Whether `text` can be a row's key: 1..kMaxKeyLength lower-case ASCII letters, digits and
// hyphens, a letter or digit at either end and no two hyphens together. "sunday" is the Sunday
// entries'; "name-" starts the UIDs of records made by hand, and "-observed" ends those of
// observed days, so no key takes either.
constexpr bool IsKey(std::string_view text)
{
    if (text.empty() || text.size() > kMaxKeyLength || text.front() == '-' || text.back() == '-')
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && (c != '-' || text[i + 1] == '-'))
            return false;
    }
    constexpr std::string_view kObserved = "-observed";
    return text != "sunday" && !text.starts_with("name-") && !text.ends_with(kObserved);
}

// A row's key, written beside the row as a string literal and checked as the table compiles: a
// row without one, or with one that is no key, does not build.
class TKey
{
public:
    // Implicit, so that a row writes its key as a bare literal.
    template <std::size_t N>
    consteval TKey(const char (&text)[N])
        : FText(text, N - 1)
    {
        if (!IsKey(FText))
            throw "a key is lower-case ASCII letters, digits and single inner hyphens";
    }
    constexpr std::string_view Text() const { return FText; }

private:
    std::string_view FText;
};

// A row of a law or fixed table: its key, its names, its day, its years and its observed days.
struct THolidayRule
{
    constexpr THolidayRule(TKey key, std::string_view native, std::string_view english,
        TDateRule date, TYears years = Always(), TObserved observed = {})
        : Native(native)
        , English(english)
        , Date(date)
        , Years(years)
        , Observed(observed)
        , Details {.Key = key.Text()}
    { }

    std::string_view Native;
    std::string_view English; // empty: the record takes the native name
    TDateRule Date;
    TYears Years;
    TObserved Observed;
    // What the row's public records point to: the key alone.
    THolidayDetails Details;

    constexpr std::string_view Key() const { return Details.Key; }
};

// A row of a region table: the rule and the regions that keep it, their codes without the
// country's prefix ("BY HE NW RP").
struct TRegionalRule
{
    std::string_view Regions;
    THolidayRule Rule;
};

// An alias code and the code of the region it stands for: "FR-67" is "FR-6AE"; or a name of the
// region in another of the country's languages: "Ahvenanmaan maakunta" is "FI-01".
struct TRegionAlias
{
    std::string_view Alias, Code;
};

// A region whose native names are not English: the suffix of its observed records' native name.
struct TNativeObserved
{
    std::string_view Code, Suffix;
};

// A row of a country's table of the other kinds of days (a kind other than public, or a local
// holiday): the day, where it holds, and what the record says beside its names. No row moves off a
// weekend.
struct TKindRule
{
    // The details take the rule's key: a record of the row points to them alone.
    constexpr TKindRule(THolidayKind kind, THolidayRule rule, std::string_view regions = {},
        std::string_view except = {}, THolidayDetails details = {}, std::string_view publicIn = {},
        std::string_view localIn = {})
        : Kind(kind)
        , Rule(rule)
        , Regions(regions)
        , Except(except)
        , Details(details)
        , PublicIn(publicIn)
        , LocalIn(localIn)
    {
        if (!Details.Key.empty())
            throw "a kinds row's key is its rule's";
        Details.Key = rule.Key();
    }

    THolidayKind Kind;
    THolidayRule Rule;
    // Empty: the whole country, with every region and area; else the region codes without the
    // country's prefix ("BY", "PR").
    std::string_view Regions;
    // For a whole-country row: the regions it does not reach ("NC PF WF").
    std::string_view Except;
    THolidayDetails Details;
    // A local row: the areas in which it is public, and those in which it stays local (a part of
    // the area); in the region's other areas it is left out. Codes without the country's prefix.
    std::string_view PublicIn;
    std::string_view LocalIn;
};

// Rows a law table may have, a region's rows, and the rows of the other kinds: bound a fixed
// buffer that orders one year's records.
inline constexpr std::size_t kMaxLawRows = 32;
inline constexpr std::size_t kMaxRegionRows = 32;
inline constexpr std::size_t kMaxKindRows = 64;

// How front ends and the tables name a country.
struct TCountryIdentity
{
    std::string_view EnglishName; // as CountryNames shows it
    std::string_view Code; // ISO 3166-1
    std::string_view SundayWord; // the Sunday entries' native name
    TCountryLanguage Language; // of the native names: Danish for Greenland's
};

// A country's regions as data; the interpreter indexes them once (TRegionTable).
struct TRegionRules
{
    std::span<const TRegion> Regions; // in display order
    std::span<const TRegionAlias> Aliases = {};
    std::span<const TRegionalRule> Rows = {};
    std::span<const TNativeObserved> NativeObserved = {};
    std::span<const TRegion> Areas = {}; // each with its parent region
};

// Everything the program knows of one country. Each country's file defines one, made by
// Country(), and the country list in Countries.cpp names it.
struct TCountryRules
{
    TCountryIdentity Identity;
    // The designed table, in its own order; empty for a country of the law edition only.
    std::span<const THolidayRule> Fixed = {};
    std::span<const THolidayRule> Law; // in the order of the law's list
    TRegionRules Regions = {}; // none: no region adds holidays
    std::span<const TKindRule> Kinds = {}; // the days of the other kinds, in the order of ties
};

// A country's record, checked as it is compiled: a table too long for the interpreter's buffer
// does not build.
consteval TCountryRules Country(const TCountryRules& country)
{
    if (country.Law.size() > kMaxLawRows)
        throw "a law table has more rows than kMaxLawRows";
    if (country.Kinds.size() > kMaxKindRows)
        throw "a kinds table has more rows than kMaxKindRows";
    for (const TKindRule& row : country.Kinds) {
        if (row.Rule.Observed.Any())
            throw "a row of the other kinds moves off no weekend";
    }
    return country;
}

} // namespace holidaycal::rules
