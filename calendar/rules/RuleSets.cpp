#include "RuleSets.h"

#include "../DayNumbers.h"

#include <array>
#include <stdexcept>
#include <string>

namespace holidaycal::rules {
namespace {

using days::DayNumber;
using days::DaysForward;
using days::IsoWeekday;

constexpr std::string_view kObservedSuffix = " (observed)";

// One record of a law year waiting to be put in date order.
struct TPending
{
    std::int32_t Day;
    const THolidayRule* Rule;
    bool Observed;
    bool Regional;
};

// Room for every row plus its observed days in the year before, the year and the year after,
// and for a region's rows with their observed days.
using TPendingYear = std::array<TPending, kMaxLawRows * 4 + kMaxRegionRows * 2>;

// The day a holiday is observed on, or the holiday's own day when it is not moved.
std::int32_t ObservedDay(const TObserved& observed, std::int32_t holidayYear, std::int32_t day)
{
    switch (IsoWeekday(day)) {
    case kSunday:
        return observed.SundayFrom != 0 && holidayYear >= observed.SundayFrom
            ? day + observed.SundayShift
            : day;
    case kSaturday:
    case kFriday:
    case kMonday: {
        if (observed.SaturdayFrom == 0 || holidayYear < observed.SaturdayFrom)
            return day;
        const std::int32_t isoWeekday = IsoWeekday(day);
        return day
            + (isoWeekday == kSaturday      ? observed.SaturdayShift
                    : isoWeekday == kFriday ? observed.FridayShift
                                            : observed.MondayShift);
    }
    default:
        return day;
    }
}

std::string_view EnglishOf(const THolidayRule& rule)
{
    return rule.English.empty() ? rule.Native : rule.English;
}

void AddRecord(
    THolidayList& list, const THolidayRule& rule, std::int32_t day, std::string_view region)
{
    list.Emplace(rule.Native, rule.English, static_cast<TDateTime>(day), region);
}

void AddObservedRecord(THolidayList& list, const THolidayRule& rule, std::int32_t day,
    std::string_view region, std::string_view nativeSuffix)
{
    // The names are put together in buffers kept per thread, not in new strings each time.
    thread_local std::string native, english;
    native.assign(rule.Native).append(nativeSuffix);
    english.assign(EnglishOf(rule)).append(kObservedSuffix);
    list.Emplace(native, english, static_cast<TDateTime>(day), region);
}

} // namespace

namespace {

// The day of the rule's kind, before its DaysLater.
std::int32_t KindDayOf(const TDateRule& rule, std::int32_t year, std::int32_t easterDay)
{
    switch (rule.Kind) {
    case TDateKind::Fixed:
        return DayNumber(year, rule.Month, rule.Day);
    case TDateKind::EasterPlus:
        return easterDay + rule.EasterDays;
    case TDateKind::NthWeekday: {
        if (rule.N == 5) {
            const std::int32_t last =
                DayNumber(year, rule.Month, days::DaysInMonth(year, rule.Month));
            return last - DaysForward(rule.IsoWeekday, IsoWeekday(last));
        }
        const std::int32_t first = DayNumber(year, rule.Month, 1);
        return first + DaysForward(IsoWeekday(first), rule.IsoWeekday) + (rule.N - 1) * 7;
    }
    case TDateKind::FirstOnOrAfter: {
        const std::int32_t start = DayNumber(year, rule.Month, rule.Day);
        return start + DaysForward(IsoWeekday(start), rule.IsoWeekday);
    }
    case TDateKind::LastBefore: {
        const std::int32_t eve = DayNumber(year, rule.Month, rule.Day) - 1;
        return eve - DaysForward(rule.IsoWeekday, IsoWeekday(eve));
    }
    case TDateKind::SwedishAnnunciation: {
        const std::int32_t start = DayNumber(year, rule.Month, rule.Day);
        const std::int32_t sunday = start + DaysForward(IsoWeekday(start), rule.IsoWeekday);
        return sunday == easterDay - 7 || sunday == easterDay ? easterDay - 14 : sunday;
    }
    case TDateKind::FixedByWeekday: {
        const std::int32_t day = DayNumber(year, rule.Month, rule.Day);
        return day + rule.ByWeekday[static_cast<std::size_t>(IsoWeekday(day) - 1)];
    }
    }
    return 0; // not reached: every kind is handled above
}

} // namespace

std::int32_t DayOf(const TDateRule& rule, std::int32_t year, std::int32_t easterDay)
{
    return KindDayOf(rule, year, easterDay) + rule.DaysLater;
}

void AppendHolidays(std::span<const THolidayRule> rules, std::uint16_t year, THolidayList& list)
{
    const std::int32_t easterDay = days::EasterDayNumber(year);
    for (const THolidayRule& rule : rules) {
        if (rule.Years.Contains(year))
            AddRecord(list, rule, DayOf(rule.Date, year, easterDay), {});
    }
}

void AppendLawHolidays(std::span<const THolidayRule> rules, std::uint16_t year, THolidayList& list,
    const TRegionRows& region)
{
    const std::int32_t easterDay = days::EasterDayNumber(year);
    const std::int32_t firstDay = DayNumber(year, 1, 1);
    const std::int32_t lastDay = DayNumber(year, 12, 31);
    TPendingYear pending;
    std::size_t count = 0;
    const auto push = [&](std::int32_t day, const THolidayRule& rule, bool observed,
                          bool regional) {
        // Insertion keeps the order stable: a record goes after those on its day already.
        std::size_t at = count++;
        for (; at > 0 && pending[at - 1].Day > day; --at)
            pending[at] = pending[at - 1];
        pending[at] = {day, &rule, observed, regional};
    };
    // A holiday of a neighbouring year can be observed in this one (1 January on a Saturday
    // is observed on 31 December before); its year may be 10000, which has day numbers too.
    // Only the rows that move at all need their neighbours' Easter.
    std::int32_t easterBefore = 0;
    std::int32_t easterAfter = 0;
    bool neighboursKnown = false;
    const auto observeIn = [&](const THolidayRule& rule, std::int32_t holidayYear,
                               std::int32_t holidayEaster) {
        if (holidayYear < 1 || !rule.Years.Contains(static_cast<std::uint16_t>(holidayYear)))
            return;
        const std::int32_t day = DayOf(rule.Date, holidayYear, holidayEaster);
        const std::int32_t observed = ObservedDay(rule.Observed, holidayYear, day);
        if (observed != day && observed >= firstDay && observed <= lastDay)
            push(observed, rule, true, false);
    };
    for (const THolidayRule& rule : rules) {
        if (rule.Years.Contains(year))
            push(DayOf(rule.Date, year, easterDay), rule, false, false);
        if (rule.Observed.Any()) {
            if (!neighboursKnown) {
                easterBefore = year > 1 ? days::EasterDayNumber(year - 1) : 0;
                easterAfter = days::EasterDayNumber(year + 1);
                neighboursKnown = true;
            }
            observeIn(rule, year - 1, easterBefore);
            observeIn(rule, year, easterDay);
            observeIn(rule, year + 1, easterAfter);
        }
    }
    // A region record that a national record of its day already is, by English name: the same
    // name, or for an observed region record the holiday itself (Puerto Rico's Columbus Day
    // observed on the federal Columbus Day).
    const auto held = [&](std::int32_t day, const THolidayRule& rule, bool observed) {
        for (std::size_t i = 0; i < count; ++i) {
            const TPending& p = pending[i];
            if (p.Day == day && !p.Regional && (observed || !p.Observed)
                && EnglishOf(*p.Rule) == EnglishOf(rule))
                return true;
        }
        return false;
    };
    for (const TRegionalRule* row : region.Rows) {
        const THolidayRule& rule = row->Rule;
        if (!rule.Years.Contains(year))
            continue;
        const std::int32_t day = DayOf(rule.Date, year, easterDay);
        if (!held(day, rule, false))
            push(day, rule, false, true);
        if (rule.Observed.Any()) {
            const std::int32_t observed = ObservedDay(rule.Observed, year, day);
            if (observed != day && !held(observed, rule, true))
                push(observed, rule, true, true);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        const TPending& p = pending[i];
        const std::string_view code = p.Regional ? region.Code : std::string_view {};
        if (p.Observed)
            AddObservedRecord(list, *p.Rule, p.Day, code,
                p.Regional ? region.NativeObservedSuffix : kObservedSuffix);
        else
            AddRecord(list, *p.Rule, p.Day, code);
    }
}

TRegionTable::TRegionTable(std::span<const TRegion> regions, std::span<const TRegionAlias> aliases,
    std::span<const TRegionalRule> rows, std::span<const TNativeObserved> nativeObserved)
    : FRegions(regions)
    , FAliases(aliases)
    , FRowsOf(regions.size())
    , FSuffixOf(regions.size(), kObservedSuffix)
{
    const auto indexOf = [&](std::string_view code) {
        for (std::size_t i = 0; i < regions.size(); ++i) {
            const std::string_view full = regions[i].Code;
            if (full.substr(full.find('-') + 1) == code)
                return i;
        }
        throw std::logic_error("a region row names an unknown region: " + std::string(code));
    };
    for (const TRegionalRule& row : rows) {
        std::string_view codes = row.Regions;
        while (!codes.empty()) {
            const std::size_t end = codes.find(' ');
            FRowsOf[indexOf(codes.substr(0, end))].push_back(&row);
            codes = end == std::string_view::npos ? std::string_view {} : codes.substr(end + 1);
        }
    }
    for (const auto& rowsOfRegion : FRowsOf) {
        if (rowsOfRegion.size() > kMaxRegionRows)
            throw std::logic_error("a region has more rows than kMaxRegionRows");
    }
    for (const TNativeObserved& suffix : nativeObserved) {
        for (std::size_t i = 0; i < regions.size(); ++i) {
            if (regions[i].Code == suffix.Code)
                FSuffixOf[i] = suffix.Suffix;
        }
    }
}

} // namespace holidaycal::rules
