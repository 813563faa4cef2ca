/*
 * Turns rows of holiday rules into dated records for one year. RulesOf picks a country's rows,
 * DayOf works out the day number a row gives, and one of two routines appends the results to the
 * caller's list. The plain routine keeps row order; the law routine also works out observed days,
 * sorts everything by day in a fixed buffer and only then writes. No state is kept between calls,
 * and neither routine clears the list first.
 */
#include "RuleSets.h"

#include "DayNumbers.h"

#include <array>

namespace holidaycal::rules {
namespace {

using days::DayNumber;
using days::DaysForward;
using days::IsoWeekday;

// One record of a law year waiting to be put in date order.
struct TPending
{
    std::int32_t Day;
    // Borrowed from the caller's rows, which must stay in place until the records are written.
    const THolidayRule* Rule;
    bool Observed;
};

// Room for every row plus its observed days in the year before, the year and the year after.
using TPendingYear = std::array<TPending, kMaxLawRows * 4>;

// The weekday a weekend holiday is observed on, or the holiday's own day when it is not moved.
std::int32_t ObservedDay(const TObserved& observed, std::int32_t holidayYear, std::int32_t day)
{
    const std::int32_t isoWeekday = IsoWeekday(day);
    // The test against 0 is needed because every year is at or above 0, so "never" would otherwise
    // read as "from the start". 4 July 2021, a Sunday, gives Monday the 5th.
    if (isoWeekday == kSunday && observed.SundayFrom != 0 && holidayYear >= observed.SundayFrom)
        return day + 1;
    if (isoWeekday == kSaturday && observed.SaturdayFrom != 0
        && holidayYear >= observed.SaturdayFrom)
        return day - 1;
    return day;
}

void AddRecord(THolidayList& list, const THolidayRule& rule, std::int32_t day)
{
    list.Emplace(rule.Native, rule.English, static_cast<TDateTime>(day));
}

void AddObservedRecord(THolidayList& list, const THolidayRule& rule, std::int32_t day)
{
    constexpr std::string_view kSuffix = " (observed)";
    // The fallback to the native name has to happen before the suffix is added: a bare suffix is
    // not empty, so the list would no longer put the native name in its place.
    const std::string_view english = rule.English.empty() ? rule.Native : rule.English;
    list.Emplace(std::string(rule.Native).append(kSuffix), std::string(english).append(kSuffix),
        static_cast<TDateTime>(day));
}

} // namespace

std::int32_t DayOf(const TDateRule& rule, std::int32_t year, std::int32_t easterDay)
{
    switch (rule.Kind) {
    case TDateKind::Fixed:
        return DayNumber(year, rule.Month, rule.Day);
    case TDateKind::EasterPlus:
        return easterDay + rule.EasterDays;
    case TDateKind::NthWeekday: {
        // The last one is found backwards from the month's end. For the last Monday of May 2024,
        // the 31st is a Friday, 4 days past Monday, which gives the 27th.
        if (rule.N == 5) {
            const std::int32_t last =
                DayNumber(year, rule.Month, days::DaysInMonth(year, rule.Month));
            return last - DaysForward(rule.IsoWeekday, IsoWeekday(last));
        }
        const std::int32_t first = DayNumber(year, rule.Month, 1);
        // For the fourth Thursday of November 2024, the 1st is a Friday, so the first Thursday is
        // 6 days on, the 7th, and 21 more days give the 28th.
        return first + DaysForward(IsoWeekday(first), rule.IsoWeekday) + (rule.N - 1) * 7;
    }
    case TDateKind::FirstOnOrAfter: {
        const std::int32_t start = DayNumber(year, rule.Month, rule.Day);
        return start + DaysForward(IsoWeekday(start), rule.IsoWeekday);
    }
    case TDateKind::LastBefore: {
        // Starting from the eve keeps the named day itself out: when that day is already the
        // wanted weekday, the result is a full week earlier.
        const std::int32_t eve = DayNumber(year, rule.Month, rule.Day) - 1;
        return eve - DaysForward(rule.IsoWeekday, IsoWeekday(eve));
    }
    case TDateKind::SwedishAnnunciation: {
        const std::int32_t start = DayNumber(year, rule.Month, rule.Day);
        const std::int32_t sunday = start + DaysForward(IsoWeekday(start), rule.IsoWeekday);
        // In 1989 the Sunday found is 26 March, Easter Sunday itself, so the result is 12 March.
        return sunday == easterDay - 7 || sunday == easterDay ? easterDay - 14 : sunday;
    }
    }
    return 0; // not reached: every kind is handled above
}

void AppendHolidays(std::span<const THolidayRule> rules, std::uint16_t year, THolidayList& list)
{
    const std::int32_t easterDay = days::EasterDayNumber(year);
    for (const THolidayRule& rule : rules) {
        if (rule.Years.Contains(year))
            AddRecord(list, rule, DayOf(rule.Date, year, easterDay));
    }
}

void AppendLawHolidays(std::span<const THolidayRule> rules, std::uint16_t year, THolidayList& list)
{
    const std::int32_t easterDay = days::EasterDayNumber(year);
    const std::int32_t firstDay = DayNumber(year, 1, 1);
    const std::int32_t lastDay = DayNumber(year, 12, 31);
    // Left uninitialized: only the first `count` entries are ever read. A row pushes at most four
    // records, its own and three observed, and push checks no bound, so a table must keep to
    // kMaxLawRows.
    TPendingYear pending;
    std::size_t count = 0;
    const auto push = [&](std::int32_t day, const THolidayRule& rule, bool observed) {
        // Insertion keeps the order stable: a record goes after those on its day already.
        std::size_t at = count++;
        for (; at > 0 && pending[at - 1].Day > day; --at)
            pending[at] = pending[at - 1];
        pending[at] = {day, &rule, observed};
    };
    // A holiday of a neighbouring year can be observed in this one (1 January on a Saturday
    // is observed on 31 December before); its year may be 10000, which has day numbers too.
    const auto observeIn = [&](const THolidayRule& rule, std::int32_t holidayYear,
                               std::int32_t holidayEaster) {
        if (holidayYear < 1 || !rule.Years.Contains(static_cast<std::uint16_t>(holidayYear)))
            return;
        const std::int32_t day = DayOf(rule.Date, holidayYear, holidayEaster);
        const std::int32_t observed = ObservedDay(rule.Observed, holidayYear, day);
        // An unmoved holiday needs no second record. The bounds leave each observed day to the
        // year it falls in: 1 January 2022, a Saturday, is observed on 31 December 2021, so it is
        // dropped when listing 2022 and found through the year after when listing 2021.
        if (observed != day && observed >= firstDay && observed <= lastDay)
            push(observed, rule, true);
    };
    // For year 1 the 0 is never used, since observeIn turns away year 0 before it reads the Easter
    // day.
    const std::int32_t easterBefore = year > 1 ? days::EasterDayNumber(year - 1) : 0;
    const std::int32_t easterAfter = days::EasterDayNumber(year + 1);
    for (const THolidayRule& rule : rules) {
        if (rule.Years.Contains(year))
            push(DayOf(rule.Date, year, easterDay), rule, false);
        if (rule.Observed.Any()) {
            observeIn(rule, year - 1, easterBefore);
            observeIn(rule, year, easterDay);
            observeIn(rule, year + 1, easterAfter);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (pending[i].Observed)
            AddObservedRecord(list, *pending[i].Rule, pending[i].Day);
        else
            AddRecord(list, *pending[i].Rule, pending[i].Day);
    }
}

std::span<const THolidayRule> RulesOf(TCountryLocale country, TRules edition)
{
    using TTable = std::span<const THolidayRule> (*)();
    // Indexed by country.
    constexpr TTable kFixed[kCountryCount] = {GermanyRules, DenmarkRules, NorwayRules, SwedenRules,
        UsaRules, GreenlandRules, FranceRules};
    constexpr TTable kLaw[kCountryCount] = {
        GermanyLaw, DenmarkLaw, NorwayLaw, SwedenLaw, UsaLaw, GreenlandLaw, FranceLaw};
    const auto index = static_cast<std::size_t>(country);
    // A negative value becomes a huge index in the cast, so this one comparison covers both ends.
    if (index >= kCountryCount)
        return {};
    return edition == TRules::Law ? kLaw[index]() : kFixed[index]();
}

} // namespace holidaycal::rules
