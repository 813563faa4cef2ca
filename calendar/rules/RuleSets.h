#pragma once

// The one interpreter of the holiday tables (Rules.h): a country's rows of a year become the
// records of a holiday list.

#include <holidaycal/Countries.h>
#include <holidaycal/Holidays.h>

#include "../DayNumbers.h"
#include "../HolidayStorage.h"
#include "Rules.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace holidaycal::rules {

// Makes the record of a row of the other kinds in a list: the row's names with its details, so
// that the list can keep the names of a record made from the same row before.
struct TRowRecords
{
    static void Emplace(THolidayList& list, const TKindRule& row, std::int32_t day,
        std::string_view region, THolidayKind kind)
    {
        list.EmplaceOfRow(row.Rule.Native, row.Rule.English, static_cast<TDateTime>(day), region,
            kind, row.Details);
    }
};

// The region whose rows AppendLawHolidays adds: its code, its rows and its observed suffix.
struct TRegionRows
{
    std::string_view Code;
    std::span<const TRegionalRule* const> Rows;
    std::string_view NativeObservedSuffix = " (observed)";
};

// A country's regions with each region's rows in table order, indexed once from its data.
class TRegionTable
{
public:
    explicit TRegionTable(const TRegionRules& rules);

    std::span<const TRegion> Regions() const { return FRules.Regions; }
    std::span<const TRegionAlias> Aliases() const { return FRules.Aliases; }
    // The rows of Regions()[index], in table order.
    std::span<const TRegionalRule* const> RowsOf(std::size_t index) const { return FRowsOf[index]; }
    // " (observed)", or the region's own suffix.
    std::string_view NativeObservedSuffix(std::size_t index) const { return FSuffixOf[index]; }
    // What AppendLawHolidays needs of one of Regions(); nothing for a region of another table.
    TRegionRows RowsFor(const TRegion& region) const;

private:
    TRegionRules FRules;
    std::vector<std::vector<const TRegionalRule*>> FRowsOf;
    std::vector<std::string_view> FSuffixOf;
};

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
        day = days::NthWeekday(year, rule.Month, rule.N, rule.IsoWeekday);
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

// The days of the other kinds a law list adds, and which kinds it shows: a country's list (no
// region), a region's, or an area's (the region its parent).
struct TKindRows
{
    TKinds Kinds = {}; // public only by default
    std::span<const TKindRule> Rows = {};
    std::string_view Region = {}; // without the country's prefix ("BY"); empty: the country's list
    std::string_view RegionCode = {}; // "DE-BY"
    std::string_view Area = {}; // "BY-A"; empty for a region's or the country's list
    std::string_view AreaCode = {}; // "DE-BY-A"
};

// Which code a record of the other kinds carries as its region.
enum class TWhere : std::uint8_t { Country, Region, Area };

// A row of the other kinds as one list places it: the kind and region code its records take
// there, whether a public holiday of the list on its day leaves it out, and whether they are
// listed or only keep the lesser kinds off a public day (an area's public day in a list without
// public holidays).
struct TPlacedKindRow
{
    // How the row's day is found: most rows are a fixed day or a day from Easter, which take an
    // addition; the others ask DayOf.
    enum class TForm : std::uint8_t { Fixed, FromEaster, Other };

    const TKindRule* Row;
    std::string_view Code;
    THolidayKind Kind;
    bool YieldsToPublic;
    bool Listed;
    bool Periodic; // not every year within its bounds
    TForm Form;
    bool AfterFebruary; // Fixed: a leap year moves it a day
    std::int16_t Offset; // Fixed: from 1 January in a common year; FromEaster: from Easter Sunday

    std::int32_t DayIn(days::TYearStart year, std::int32_t easterDay) const
    {
        switch (Form) {
        case TForm::Fixed:
            return year.FirstDay + Offset + (AfterFebruary && year.Leap ? 1 : 0);
        case TForm::FromEaster:
            return easterDay + Offset;
        case TForm::Other:
            break;
        }
        return DayOf(Row->Rule.Date, year, easterDay);
    }
};

// The rows of the other kinds that one list (its kinds, region and area) can hold, placed once
// for it, and grouped by the spans of years in which the same rows are within their bounds: a
// year's fill reads only the few rows that can hold then, not a whole table of one-off days.
class TKindSelection
{
public:
    TKindSelection() = default; // no rows: public holidays only
    explicit TKindSelection(const TKindRows& kinds);

    const TKindRows& Kinds() const { return FKinds; }
    // Whether a fill reads the rows at all: some kind besides public is asked for, or an area
    // has public days of its own.
    bool Used() const { return FUsed; }
    // The placed rows whose first and last years hold `year`, in the order of their days in the
    // first year of its span; a row with a period still has to be checked. `lastSpan` is where
    // the caller's last fill found its year, kept by the caller: a selection is shared between
    // calendars and threads, and never written after it is made.
    std::span<const TPlacedKindRow> RowsWithin(std::uint16_t year, std::size_t& lastSpan) const
    {
        // Inline for the common case, the span of the fill before: a sweep asks once a year.
        if (lastSpan < FSpans.size()) {
            const TSpan& span = FSpans[lastSpan];
            if (span.First <= year && year < span.Next)
                return {FRows.data() + span.Begin, FRows.data() + span.End};
        }
        return RowsWithinOther(year, lastSpan);
    }

private:
    struct TSpan
    {
        std::uint16_t First; // of the years
        std::uint16_t Next; // the next span's First, or one past the last year
        std::uint32_t Begin, End; // into FRows
    };
    std::span<const TPlacedKindRow> RowsWithinOther(
        std::uint16_t year, std::size_t& lastSpan) const;
    TKindRows FKinds;
    bool FUsed = false;
    std::vector<TPlacedKindRow> FRows; // each span's rows together
    std::vector<TSpan> FSpans; // by First
};

// Appends one record per row whose years hold `year` and one "<name> (observed)" record per
// observed day falling in `year` (whichever year its holiday is in), all in date order; records
// on the same day keep row order. A region's records follow the national ones of their day, in
// its row order; a region record with the day and English name of a national record, observed
// or not, is that record and is not added again. A region's observed days stay in their year
// (no region row moves across a year's end). The rows of the other kinds follow on their day, in
// the order public (an area's own days among them), local, defacto, half, closure, bank, each in
// row order; a defacto, half or bank day that is a public holiday of the list is left out. Only
// the records of the kinds asked for are added. `lastSpan` is the caller's hint for
// TKindSelection::RowsWithin; none starts from the first span.
void AppendLawHolidays(std::span<const THolidayRule> rules, std::uint16_t year, THolidayList& list,
    const TRegionRows& region = {}, const TKindSelection& kinds = {},
    std::size_t* lastSpan = nullptr);

// The country's record; null for a value outside the enumeration.
const TCountryRules* CountryRulesOf(TCountryLocale country);
// The country's rows of either edition; empty for a value outside the enumeration.
std::span<const THolidayRule> RulesOf(TCountryLocale country, TRules edition);
// The country's regions; null for a country without them or a value outside the enumeration.
const TRegionTable* RegionTableOf(TCountryLocale country);

} // namespace holidaycal::rules
