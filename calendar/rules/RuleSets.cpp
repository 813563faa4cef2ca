#include "RuleSets.h"

#include "../DayNumbers.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace holidaycal::rules {
namespace {

using days::DayNumber;
using days::DaysForward;
using days::IsoWeekday;

constexpr std::string_view kObservedSuffix = " (observed)";

// One record of a law year waiting to be put in date order. Trivial and small, so that the buffer
// of them costs nothing to make.
struct TPending
{
    std::int32_t Day;
    const THolidayRule* Rule;
    bool Observed;
    bool Regional;
};

// Room for every row plus its observed days in the year before, the year and the year after,
// and for a region's rows with their observed days.
constexpr std::size_t kMostPending = kMaxLawRows * 4 + kMaxRegionRows * 2;

// Whether `code` is one of the space-separated codes of `codes`.
bool Names(std::string_view codes, std::string_view code)
{
    while (!codes.empty()) {
        const std::size_t end = codes.find(' ');
        if (codes.substr(0, end) == code)
            return true;
        codes = end == std::string_view::npos ? std::string_view {} : codes.substr(end + 1);
    }
    return false;
}

// The kind and region a row of the other kinds gives in the list asked for; empty where it is
// not in that list.
struct TKindPlace
{
    THolidayKind Kind;
    TWhere Where;
};

std::optional<TKindPlace> PlaceOf(const TKindRule& row, const TKindRows& kinds)
{
    if (row.Regions.empty()) // the whole country, but where it does not reach
        return !row.Except.empty() && !kinds.Region.empty() && Names(row.Except, kinds.Region)
            ? std::nullopt
            : std::optional(TKindPlace {row.Kind, TWhere::Country});
    if (kinds.Region.empty() || !Names(row.Regions, kinds.Region))
        return std::nullopt; // a country's own list has no regional rows
    if (row.Kind != THolidayKind::Local || kinds.Area.empty())
        return TKindPlace {row.Kind, TWhere::Region};
    // An area: its own public day, a local day of part of it, or none.
    if (Names(row.PublicIn, kinds.Area))
        return TKindPlace {THolidayKind::Public, TWhere::Area};
    if (Names(row.LocalIn, kinds.Area))
        return TKindPlace {THolidayKind::Local, TWhere::Region};
    return std::nullopt;
}

// A day that a public holiday of the list leaves nothing to add to.
bool YieldsToPublic(THolidayKind kind)
{
    return kind == THolidayKind::Defacto || kind == THolidayKind::Half
        || kind == THolidayKind::Bank;
}

// A record of a row of the other kinds, waiting to be merged among the public records.
struct TKindDay
{
    std::int32_t Day;
    const TPlacedKindRow* Placed;
};

// The order of the other kinds' records: by day, on one day by kind, each kind in row order.
bool Before(const TKindDay& a, const TKindDay& b)
{
    if (a.Day != b.Day)
        return a.Day < b.Day;
    if (a.Placed->Kind != b.Placed->Kind)
        return a.Placed->Kind < b.Placed->Kind;
    return std::less<const TKindRule*>()(a.Placed->Row, b.Placed->Row);
}

// On one day the other kinds follow the enumeration's order: an area's public days, then local,
// defacto, half, closure, bank. A day off comes before the bank closing of the same day, so a
// front end that shows one line a day shows the day off.
static_assert(THolidayKind::Public < THolidayKind::Local
    && THolidayKind::Local < THolidayKind::Defacto && THolidayKind::Defacto < THolidayKind::Half
    && THolidayKind::Half < THolidayKind::Closure && THolidayKind::Closure < THolidayKind::Bank);
static_assert(kMostPending < (1 << 16));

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
    list.Emplace(rule.Native, rule.English, static_cast<TDateTime>(day), region,
        THolidayKind::Public, &rule.Details);
}

void AddObservedRecord(THolidayList& list, const THolidayRule& rule, std::int32_t day,
    std::int32_t holidayDay, std::string_view region, std::string_view nativeSuffix)
{
    // The names are put together in buffers kept per thread, not in new strings each time.
    thread_local std::string native, english;
    native.assign(rule.Native).append(nativeSuffix);
    english.assign(EnglishOf(rule)).append(kObservedSuffix);
    const int at = list.Emplace(
        native, english, static_cast<TDateTime>(day), region, THolidayKind::Public, &rule.Details);
    list[at].SetObservedFor(static_cast<TDateTime>(holidayDay));
}

} // namespace

void AppendHolidays(std::span<const THolidayRule> rules, std::uint16_t year, THolidayList& list)
{
    const days::TYearStart start = days::YearStart(year);
    const std::int32_t easterDay = days::EasterDayNumber(year);
    for (const THolidayRule& rule : rules) {
        if (rule.Years.Contains(year))
            AddRecord(list, rule, DayOf(rule.Date, start, easterDay), {});
    }
}

namespace {

// One law year; without the other kinds (`Kinds` false), as every list was before them, the
// checks for them are compiled out.
template <bool Kinds>
void AppendLawYear(std::span<const THolidayRule> rules, std::uint16_t year, THolidayList& list,
    const TRegionRows& region, const TKindSelection& kinds, [[maybe_unused]] std::size_t* lastSpan)
{
    const days::TYearStart start = days::YearStart(year);
    const std::int32_t easterDay = days::EasterDayNumber(year);
    const std::int32_t firstDay = start.FirstDay;
    const std::int32_t lastDay = start.Day(12, 31);
    // The records in the order they come; most years they come in date order already.
    // One more place: a fill with the other kinds ends the records with one past every day.
    std::array<TPending, kMostPending + 1> pending;
    // An observed record's holiday, by the record's place in `pending`; written for those alone.
    std::array<std::int32_t, kMostPending> holidayDays;
    std::size_t count = 0;
    bool inDateOrder = true;
    const auto push = [&](std::int32_t day, const THolidayRule& rule, bool observed, bool regional,
                          std::int32_t holidayDay) {
        inDateOrder = inDateOrder && (count == 0 || pending[count - 1].Day <= day);
        if (observed)
            holidayDays[count] = holidayDay;
        pending[count++] = {day, &rule, observed, regional};
    };
    const auto observe = [&](const THolidayRule& rule, std::int32_t holidayYear, std::int32_t day) {
        const std::int32_t observed = ObservedDay(rule.Observed, holidayYear, day);
        if (observed != day && observed >= firstDay && observed <= lastDay)
            push(observed, rule, true, false, day);
    };
    // A holiday of a neighbouring year can be observed in this one (1 January on a Saturday is
    // observed on 31 December before); its year may be 10000, which has day numbers too. Only a
    // row near the turn of the year can, so only those look at their neighbours.
    const auto observeFrom = [&](const THolidayRule& rule, std::int32_t holidayYear) {
        if (holidayYear < 1 || !rule.Years.Contains(static_cast<std::uint16_t>(holidayYear)))
            return;
        const std::int32_t easter = UsesEaster(rule.Date) ? days::EasterDayNumber(holidayYear) : 0;
        observe(rule, holidayYear, DayOf(rule.Date, holidayYear, easter));
    };
    for (const THolidayRule& rule : rules) {
        const bool holds = rule.Years.Contains(year);
        const std::int32_t day = holds ? DayOf(rule.Date, start, easterDay) : 0;
        if (holds)
            push(day, rule, false, false, day);
        if (!rule.Observed.Any())
            continue;
        const bool nearTurn = NearTurnOfYear(rule.Date);
        if (nearTurn)
            observeFrom(rule, year - 1);
        if (holds)
            observe(rule, year, day);
        if (nearTurn)
            observeFrom(rule, year + 1);
    }
    if (!region.Rows.empty()) {
        // The days that hold a national record, so that most region records need no search.
        std::array<std::uint64_t, 6> nationalDays {};
        for (std::size_t i = 0; i < count; ++i) {
            const auto offset = static_cast<std::size_t>(pending[i].Day - firstDay + 2);
            nationalDays[offset / 64] |= std::uint64_t {1} << (offset % 64);
        }
        // A region record that a national record of its day already is, by English name: the
        // same name, or for an observed region record the holiday itself (Puerto Rico's Columbus
        // Day observed on the federal Columbus Day).
        const auto held = [&](std::int32_t day, const THolidayRule& rule, bool observed) {
            const auto offset = static_cast<std::size_t>(day - firstDay + 2);
            if (offset >= 6 * 64 || (nationalDays[offset / 64] >> (offset % 64) & 1) == 0)
                return false;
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
            const std::int32_t day = DayOf(rule.Date, start, easterDay);
            if (!held(day, rule, false))
                push(day, rule, false, true, day);
            if (rule.Observed.Any()) {
                const std::int32_t observed = ObservedDay(rule.Observed, year, day);
                if (observed != day && !held(observed, rule, true))
                    push(observed, rule, true, true, day);
            }
        }
    }
    // The rows of the other kinds that hold in this list this year, in date order and on one day
    // in the order of kinds, each kind in row order (a stable insertion sort of a few); merged
    // among the public records below, after them on their day.
    std::array<TKindDay, Kinds ? kMaxKindRows : 1> kindDays;
    std::size_t kindCount = 0;
    if constexpr (Kinds) {
        for (const TPlacedKindRow& placed : kinds.RowsWithin(year, *lastSpan)) {
            if (placed.Periodic && !placed.Row->Rule.Years.Contains(year))
                continue;
            const TKindDay k {placed.DayIn(start, easterDay), &placed};
            std::size_t at = kindCount++;
            for (; at > 0 && Before(k, kindDays[at - 1]); --at)
                kindDays[at] = kindDays[at - 1];
            kindDays[at] = k;
        }
    }
    const auto add = [&](const TPending& p) {
        const std::string_view code = p.Regional ? region.Code : std::string_view {};
        if (p.Observed)
            AddObservedRecord(list, *p.Rule, p.Day,
                holidayDays[static_cast<std::size_t>(&p - pending.data())], code,
                p.Regional ? region.NativeObservedSuffix : kObservedSuffix);
        else
            AddRecord(list, *p.Rule, p.Day, code);
    };
    // The public records in date order (`at(i)` the i-th), the other kinds' records merged in
    // after the public ones of their day. A public holiday of the list, listed or not (an area's
    // own among them), leaves nothing to add to a day off by custom, a half day or a bank day on
    // its day: that day is off anyway, and a bank day is by definition no public holiday.
    if constexpr (Kinds)
        pending[count] = {std::numeric_limits<std::int32_t>::max(), nullptr, false, false};
    const auto merge = [&](const auto& at) {
        const bool listPublic = kinds.Kinds().Kinds.Contains(THolidayKind::Public);
        std::int32_t lastPublicDay = std::numeric_limits<std::int32_t>::min();
        std::size_t next = 0;
        for (std::size_t k = 0; k < kindCount; ++k) {
            const std::int32_t day = kindDays[k].Day;
            if (listPublic) {
                for (; at(next).Day <= day; ++next)
                    add(at(next));
            } else {
                while (at(next).Day <= day)
                    ++next;
            }
            const TPlacedKindRow& placed = *kindDays[k].Placed;
            // The public records of the day are the last ones added: only a row that yields to
            // them looks.
            if (placed.Kind == THolidayKind::Public)
                lastPublicDay = day;
            else if (placed.YieldsToPublic
                && (lastPublicDay == day || (next > 0 && at(next - 1).Day == day)))
                continue;
            if (!placed.Listed)
                continue;
            TRowRecords::Emplace(list, *placed.Row, day, placed.Code, placed.Kind);
        }
        if (listPublic) {
            for (; next < count; ++next)
                add(at(next));
        }
    };
    if (inDateOrder) {
        if constexpr (Kinds) {
            merge([&](std::size_t i) -> const TPending& { return pending[i]; });
        } else {
            for (std::size_t i = 0; i < count; ++i)
                add(pending[i]);
        }
        return;
    }
    // Else by their order by date as keys: the day within the year above, the coming order
    // below, so that one day's records keep it. Sorting the keys moves four bytes a step.
    std::array<std::uint32_t, kMostPending + 1> byDate;
    for (std::size_t i = 0; i < count; ++i) {
        // From two days before the year on: no observed day moves further.
        const auto key = static_cast<std::uint32_t>(pending[i].Day - firstDay + 2) << 16
            | static_cast<std::uint32_t>(i);
        std::size_t at = i;
        for (; at > 0 && byDate[at - 1] > key; --at)
            byDate[at] = byDate[at - 1];
        byDate[at] = key;
    }
    if constexpr (Kinds) {
        byDate[count] = static_cast<std::uint32_t>(count); // the end
        merge([&](std::size_t i) -> const TPending& { return pending[byDate[i] & 0xFFFF]; });
    } else {
        for (std::size_t i = 0; i < count; ++i)
            add(pending[byDate[i] & 0xFFFF]);
    }
}

} // namespace

TKindSelection::TKindSelection(const TKindRows& kinds)
    : FKinds(kinds)
    , FUsed(!kinds.Rows.empty() && (!kinds.Kinds.PublicOnly() || !kinds.Area.empty()))
{
    if (!FUsed)
        return;
    std::vector<TPlacedKindRow> placed;
    for (const TKindRule& row : kinds.Rows) {
        const std::optional<TKindPlace> place = PlaceOf(row, kinds);
        if (!place)
            continue;
        const bool listed = kinds.Kinds.Contains(place->Kind);
        const std::string_view code = place->Where == TWhere::Area ? kinds.AreaCode
            : place->Where == TWhere::Region                       ? kinds.RegionCode
                                                                   : std::string_view {};
        if (!listed && place->Kind != THolidayKind::Public)
            continue;
        const TDateRule& date = row.Rule.Date;
        TPlacedKindRow p {&row, code, place->Kind,
            place->Kind != THolidayKind::Public && YieldsToPublic(place->Kind), listed,
            row.Rule.Years.Period != 1, TPlacedKindRow::TForm::Other, false, 0};
        if (date.Kind == TDateKind::Fixed) {
            p.Form = TPlacedKindRow::TForm::Fixed;
            p.AfterFebruary = date.Month > 2;
            p.Offset = static_cast<std::int16_t>(
                days::kDaysBeforeMonth[date.Month - 1u] + date.Day - 1 + date.DaysLater);
        } else if (date.Kind == TDateKind::EasterPlus) {
            p.Form = TPlacedKindRow::TForm::FromEaster;
            p.Offset = static_cast<std::int16_t>(date.EasterDays + date.DaysLater);
        }
        placed.push_back(p);
    }
    // A span starts at year 1 and wherever a row's years start or end.
    std::vector<std::uint32_t> starts {kFirstYear};
    for (const TPlacedKindRow& p : placed) {
        starts.push_back(p.Row->Rule.Years.First);
        starts.push_back(std::uint32_t {p.Row->Rule.Years.Last} + 1);
    }
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    for (const std::uint32_t first : starts) {
        if (first < kFirstYear || first > kLastYear)
            continue;
        const auto begin = static_cast<std::uint32_t>(FRows.size());
        for (const TPlacedKindRow& p : placed) {
            const TYears& years = p.Row->Rule.Years;
            if (years.First <= first && years.Last >= first)
                FRows.push_back(p);
        }
        // In the order of their days in the span's first year, which most years keep: a year's
        // fill then sorts them with a step each.
        const days::TYearStart start = days::YearStart(static_cast<std::uint16_t>(first));
        const std::int32_t easterDay = days::EasterDayNumber(static_cast<std::uint16_t>(first));
        std::stable_sort(FRows.begin() + begin, FRows.end(),
            [&](const TPlacedKindRow& a, const TPlacedKindRow& b) {
                return Before({DayOf(a.Row->Rule.Date, start, easterDay), &a},
                    {DayOf(b.Row->Rule.Date, start, easterDay), &b});
            });
        if (!FSpans.empty())
            FSpans.back().Next = static_cast<std::uint16_t>(first);
        FSpans.push_back({static_cast<std::uint16_t>(first), kLastYear + 1, begin,
            static_cast<std::uint32_t>(FRows.size())});
    }
}

std::span<const TPlacedKindRow> TKindSelection::RowsWithinOther(
    std::uint16_t year, std::size_t& lastSpan) const
{
    // Past the span of the fill before, most fills ask for the next one.
    if (FSpans.empty() || year < FSpans.front().First)
        return {};
    if (lastSpan + 1 < FSpans.size() && FSpans[lastSpan + 1].First <= year
        && year < FSpans[lastSpan + 1].Next) {
        ++lastSpan;
    } else {
        const auto after = std::upper_bound(FSpans.begin(), FSpans.end(), year,
            [](std::uint16_t y, const TSpan& span) { return y < span.First; });
        lastSpan = static_cast<std::size_t>(after - FSpans.begin()) - 1;
    }
    const TSpan& span = FSpans[lastSpan];
    return std::span(FRows).subspan(span.Begin, span.End - span.Begin);
}

void AppendLawHolidays(std::span<const THolidayRule> rules, std::uint16_t year, THolidayList& list,
    const TRegionRows& region, const TKindSelection& kinds, std::size_t* lastSpan)
{
    if (kinds.Used()) {
        std::size_t firstSpan = 0;
        AppendLawYear<true>(
            rules, year, list, region, kinds, lastSpan != nullptr ? lastSpan : &firstSpan);
    } else {
        AppendLawYear<false>(rules, year, list, region, kinds, nullptr);
    }
}

TRegionTable::TRegionTable(const TRegionRules& rules)
    : FRules(rules)
    , FRowsOf(rules.Regions.size())
    , FSuffixOf(rules.Regions.size(), kObservedSuffix)
{
    const auto indexOf = [&](std::string_view code) {
        for (std::size_t i = 0; i < rules.Regions.size(); ++i) {
            const std::string_view full = rules.Regions[i].Code;
            if (full.substr(full.find('-') + 1) == code)
                return i;
        }
        throw std::logic_error("a region row names an unknown region: " + std::string(code));
    };
    for (const TRegionalRule& row : rules.Rows) {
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
    for (const TNativeObserved& suffix : rules.NativeObserved)
        FSuffixOf[indexOf(suffix.Code.substr(suffix.Code.find('-') + 1))] = suffix.Suffix;
}

TRegionRows TRegionTable::RowsFor(const TRegion& region) const
{
    const std::span<const TRegion> regions = Regions();
    // Ordered by std::less, which is defined for pointers into different arrays too.
    const std::less<const TRegion*> before;
    if (before(&region, regions.data()) || !before(&region, regions.data() + regions.size()))
        return {};
    const auto index = static_cast<std::size_t>(&region - regions.data());
    return {region.Code, FRowsOf[index], FSuffixOf[index]};
}

} // namespace holidaycal::rules
