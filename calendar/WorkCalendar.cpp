#include <holidaycal/WorkCalendar.h>

#include <holidaycal/StdDato.h>

#include "DayNumbers.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace holidaycal {
namespace {

constexpr std::int32_t kFirstDay = days::DayNumber(kFirstYear, 1, 1);
constexpr std::int32_t kLastDay = days::DayNumber(kLastYear, 12, 31);

using TDayBits = std::array<std::uint64_t, 6>; // bit d: day d of a year, counted from 0

// The whole day of a date (its whole part toward zero, as TDateTime counts), checked to lie in
// 0001-01-01..9999-12-31.
std::int32_t CheckedDay(TDateTime date)
{
    const double day = std::trunc(date);
    // Written as a negated test so that NaN, which fails both comparisons, is refused too; the
    // cast below is then in range.
    if (!(day >= kFirstDay && day <= kLastDay))
        throw EConvertError(kBadEncode);
    return static_cast<std::int32_t>(day);
}

int DaysInYear(int year)
{
    return days::IsLeapYear(year) ? 366 : 365;
}

// The year a day number falls in, 1..9999 for the checked days.
int YearOf(std::int32_t day)
{
    // An estimate from the mean Gregorian year, which the two loops correct. 0004-01-01 lies 1095
    // days after the first day: 1095.5 / 365.2425 is just under 3, which gives year 3, and the
    // second loop raises it to 4.
    int year = static_cast<int>((static_cast<double>(day - kFirstDay) + 0.5) / 365.2425) + 1;
    while (year > kFirstYear && days::DayNumber(year, 1, 1) > day)
        --year;
    while (year < kLastYear && days::DayNumber(year + 1, 1, 1) <= day)
        ++year;
    return year;
}

// The bits of days from..to (inclusive, 0-based) set in `bits`.
int CountBits(const TDayBits& bits, int from, int to)
{
    int count = 0;
    // Goes through the words that hold the range and masks the first and last. For 70..130, word 1
    // loses its lowest 6 bits and word 2 keeps its lowest 3, so at most 58 + 3 = 61 days count.
    for (int word = from / 64; word <= to / 64; ++word) {
        std::uint64_t mask = ~0ULL;
        if (word == from / 64)
            mask &= ~0ULL << (from % 64);
        // When the range ends on bit 63 the word is kept whole, because the mask would need a
        // shift by 64, which is undefined.
        if (word == to / 64 && to % 64 != 63)
            mask &= (1ULL << (to % 64 + 1)) - 1;
        count += std::popcount(bits[static_cast<std::size_t>(word)] & mask);
    }
    return count;
}

// The days of a year (from, to: day numbers, both included) that a callback takes, each range of
// an own day that touches the year. A yearly rule's day of a neighbouring year can reach it: a
// range across the year's end, or a shift, by up to two years for Easter plus a shift.
template <typename Take> void ForEachOwnRange(const TOwnDay& own, int year, Take take)
{
    const std::int32_t jan1 = days::DayNumber(year, 1, 1);
    const std::int32_t dec31 = days::DayNumber(year, 12, 31);
    // Cuts a range to the year, so callers can subtract 1 January and get an offset that fits the
    // year's bits.
    const auto clipped = [&](std::int32_t from, std::int32_t to) {
        if (to >= jan1 && from <= dec31)
            take(std::max(from, jan1), std::min(to, dec31));
    };
    const TOwnDate& when = own.When;
    // The casts drop the time of day toward zero, as CheckedDay does. OwnDayFault has already
    // bounded both ends, and the year limits and the shift play no part for this kind.
    if (when.Kind == TOwnDate::TKind::Once) {
        clipped(static_cast<std::int32_t>(when.First), static_cast<std::int32_t>(when.Last));
        return;
    }
    // FirstYear and LastYear limit the year the rule is reckoned in, not the year its day lands
    // in. With 366 days from Easter and a shift of 366, the rule's day for 2000 is 2002-04-25,
    // hence two years either way.
    for (int y = std::max(year - 2, when.FirstYear); y <= std::min(year + 2, when.LastYear); ++y) {
        std::int32_t from = 0, to = 0;
        switch (when.Kind) {
        case TOwnDate::TKind::Fixed: {
            if (when.Day > days::DaysInMonth(y, when.Month))
                continue; // 29 February of a common year
            from = days::DayNumber(y, when.Month, when.Day);
            to = from;
            // A ToMonth of 0 means a single day. An end earlier in the year than the start belongs
            // to the next year: 24 December to 2 January ends in y + 1. An end on 29 February is
            // cut to the 28th in a common year, whereas a start on that day drops the range for
            // that year.
            if (when.ToMonth != 0) {
                const bool sameYear = when.ToMonth > when.Month
                    || (when.ToMonth == when.Month && when.ToDay >= when.Day);
                const int toYear = sameYear ? y : y + 1;
                to = days::DayNumber(toYear, when.ToMonth,
                    std::min(when.ToDay, days::DaysInMonth(toYear, when.ToMonth)));
            }
            break;
        }
        case TOwnDate::TKind::EasterPlus:
            from = to = days::EasterDayNumber(y) + when.EasterDays;
            break;
        case TOwnDate::TKind::NthWeekday:
            from = to = days::NthWeekday(days::YearStart(y), when.Month,
                when.Nth == TOwnDate::kLast ? 5 : when.Nth, when.Weekday);
            break;
        case TOwnDate::TKind::Once:
            break;
        }
        // The shift moves both ends, so a range keeps its length, and it comes before the clipping
        // because it can carry days into or out of the year.
        clipped(from + when.Shift, to + when.Shift);
    }
}

// Why an own day names no day; empty when it names one.
std::string OwnDayFault(const TOwnDate& when)
{
    // Checks against 2000, a leap year, so that 29 February is accepted here; ForEachOwnRange
    // leaves it out in common years.
    const auto validDay = [](int month, int day) {
        return month >= 1 && month <= 12 && day >= 1 && day <= days::DaysInMonth(2000, month);
    };
    switch (when.Kind) {
    case TOwnDate::TKind::Once: {
        const double first = std::trunc(when.First), last = std::trunc(when.Last);
        if (!(first >= kFirstDay && first <= kLastDay && last >= kFirstDay && last <= kLastDay))
            return "a date outside 0001-01-01..9999-12-31";
        if (last < first)
            return "a range that ends before it starts";
        // Returns before the year and shift checks below, since ForEachOwnRange does not read
        // those fields for this kind.
        return {};
    }
    case TOwnDate::TKind::Fixed:
        if (!validDay(when.Month, when.Day))
            return "no such day of a year";
        if (when.ToMonth != 0 && !validDay(when.ToMonth, when.ToDay))
            return "no such last day of a year";
        break;
    case TOwnDate::TKind::EasterPlus:
        // This limit and the one on Shift together keep a rule's day within the two years either
        // way that ForEachOwnRange looks at; widening either means widening that window.
        if (when.EasterDays < -366 || when.EasterDays > 366)
            return "more than a year from Easter";
        break;
    case TOwnDate::TKind::NthWeekday:
        if (when.Month < 1 || when.Month > 12 || when.Weekday < 1 || when.Weekday > 7
            || !((when.Nth >= 1 && when.Nth <= 4) || when.Nth == TOwnDate::kLast))
            return "no such weekday of a month";
        break;
    default:
        return "no such kind of date";
    }
    if (when.FirstYear < kFirstYear || when.LastYear > kLastYear || when.FirstYear > when.LastYear)
        return "years outside 1..9999, or a first year after the last";
    if (when.Shift < -366 || when.Shift > 366)
        return "a shift of more than a year";
    return {};
}

// Indexed by ISO weekday minus 1, so Monday is at 0.
constexpr std::string_view kEnglishWeekdays[] = {
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

} // namespace

namespace {

TDayReason HolidayReason(const THoliDay& h, bool countsAsOff)
{
    return {TDayReason::TKind::Holiday, h.NativeName(), h.EnglishName(), h.Kind(), h.Region(),
        std::string(h.Time()), {}, countsAsOff, std::string(h.WhereNative()),
        std::string(h.WhereEnglish())};
}

} // namespace

// What is kept for one year. Off and WorkingDays mean something only once Made is true.
struct TWorkCalendar::TYearSummary
{
    // A set bit is a day off. Bits from the year's length on stay clear.
    TDayBits Off {};
    std::uint16_t WorkingDays = 0;
    // Tells a finished year from one whose block exists but which nobody has asked for yet.
    bool Made = false;
};

// The calendar that fills the summaries, the summaries in blocks of a century made as needed, and
// the weekend's days of a year by the weekday of its 1 January.
class TWorkCalendar::TStore
{
public:
    TStdDato Calendar; // of the kinds counted as off
    TStdDato AllKinds; // of every kind the edition has, for Explain
    // Indexed by year / 100, then year % 100: 2024 is slot 24 of block 20. Blocks stay in place
    // while the store lives, so references to summaries remain valid as further years are made.
    std::array<std::unique_ptr<std::array<TYearSummary, 100>>, 100> Centuries;
    // A whole century's working days once summed, so that long counts add a century at a time;
    // -1 until then.
    std::array<std::int32_t, 100> CenturyWorkingDays;
    // Indexed by the ISO weekday of 1 January minus 1, with 366 days in each mask; Summary clears
    // the last one for a common year.
    std::array<TDayBits, 7> WeekendOf {};

    TStore() { CenturyWorkingDays.fill(-1); }
};

// Defined here because the size is known only where TYearSummary is complete.
const std::size_t TWorkCalendar::kBytesPerYear = sizeof(TYearSummary);

TWorkCalendar::TWorkCalendar(const TCalendarSettings& settings, TWeekend weekend)
    : FSettings(settings)
    , FWeekend(weekend)
    , FStore(std::make_unique<TStore>())
{
    FSettings.MarkSunday = false;
    bool anyWorkingDay = false;
    for (int isoWeekday = 1; isoWeekday <= 7; ++isoWeekday)
        anyWorkingDay = anyWorkingDay || !weekend.Contains(isoWeekday);
    if (!anyWorkingDay)
        throw EConvertError(std::string(kNoWorkingDay));
    for (int first = 1; first <= 7; ++first) {
        TDayBits& bits = FStore->WeekendOf[static_cast<std::size_t>(first - 1)];
        for (int day = 0; day < 366; ++day) {
            if (weekend.Contains((first - 1 + day) % 7 + 1))
                bits[static_cast<std::size_t>(day / 64)] |= 1ULL << (day % 64);
        }
    }
    CheckSettings(FSettings); // a region or kinds it cannot apply fail here, not on first use
    FStore->Calendar.SetSettings(FSettings);
    TCalendarSettings allKinds = FSettings;
    allKinds.Kinds = FSettings.Rules == TRules::Law ? TKinds::All() : TKinds();
    FStore->AllKinds.SetSettings(allKinds);
}

TWorkCalendar::TWorkCalendar(
    TCountryLocale country, std::string region, TRules rules, TWeekend weekend, TKinds offKinds)
    : TWorkCalendar(TCalendarSettings {country, rules, std::move(region), offKinds, false}, weekend)
{ }

TWorkCalendar::TWorkCalendar(const TWorkCalendarDescription& description)
    : TWorkCalendar(description.Settings, description.Weekend)
{
    FOwnDays = description.OwnDays;
    TakeOwnDays();
}

// Defaulted here rather than in the class, because deleting the store needs the complete TStore.
TWorkCalendar::~TWorkCalendar() = default;

void TWorkCalendar::TakeOwnDays()
{
    std::vector<std::pair<std::int32_t, std::int32_t>> off, working;
    for (std::size_t i = 0; i < FOwnDays.size(); ++i) {
        const TOwnDay& own = FOwnDays[i];
        if (const std::string fault = OwnDayFault(own.When); !fault.empty())
            throw EConvertError(
                (own.Source.empty() ? own.Name : own.Source) + ": " + fault + " for " + own.Name);
        if (own.When.Kind != TOwnDate::TKind::Once) {
            FYearly.push_back(static_cast<std::uint32_t>(i));
            continue;
        }
        (own.Working ? working : off)
            .push_back({static_cast<std::int32_t>(std::trunc(own.When.First)),
                static_cast<std::int32_t>(std::trunc(own.When.Last))});
    }
    // The one-off days of each side as disjoint ranges, cut at the years' ends: together they
    // touch no more years than the calendar has, plus one per range, whatever the file holds.
    for (auto* ranges : {&off, &working}) {
        std::sort(ranges->begin(), ranges->end());
        std::vector<std::pair<std::int32_t, std::int32_t>> merged;
        for (const auto& range : *ranges) {
            if (!merged.empty() && range.first <= merged.back().second + 1)
                merged.back().second = std::max(merged.back().second, range.second);
            else
                merged.push_back(range);
        }
        for (auto [from, to] : merged) {
            for (int year = YearOf(from); from <= to; ++year) {
                const std::int32_t end = std::min(to, days::DayNumber(year, 12, 31));
                FOnceByYear.push_back(
                    {static_cast<std::uint16_t>(year), ranges == &working, from, end});
                from = end + 1;
            }
        }
    }
    std::stable_sort(FOnceByYear.begin(), FOnceByYear.end(),
        [](const TOnceRange& a, const TOnceRange& b) { return a.Year < b.Year; });
}

void TWorkCalendar::ApplyOwnDays(int year, TYearSummary& summary) const
{
    const std::int32_t jan1 = days::DayNumber(year, 1, 1);
    const auto once = std::equal_range(FOnceByYear.begin(), FOnceByYear.end(),
        TOnceRange {static_cast<std::uint16_t>(year), false, 0, 0},
        [](const TOnceRange& a, const TOnceRange& b) { return a.Year < b.Year; });
    // Days off first, then the working days over them.
    for (const bool working : {false, true}) {
        const auto mark = [&](std::int32_t from, std::int32_t to) {
            for (std::int32_t day = from - jan1; day <= to - jan1; ++day) {
                std::uint64_t& word = summary.Off[static_cast<std::size_t>(day / 64)];
                const std::uint64_t bit = 1ULL << (day % 64);
                word = working ? word & ~bit : word | bit;
            }
        };
        for (auto it = once.first; it != once.second; ++it) {
            if (it->Working == working)
                mark(it->From, it->To);
        }
        for (const std::uint32_t index : FYearly) {
            if (FOwnDays[index].Working == working)
                ForEachOwnRange(FOwnDays[index], year, mark);
        }
    }
}

std::vector<TOwnDayOn> TWorkCalendar::OwnDaysIn(std::int32_t year) const
{
    if (year < kFirstYear || year > kLastYear)
        throw EConvertError(kBadEncode);
    std::vector<TOwnDayOn> days;
    for (const TOwnDay& own : FOwnDays) {
        ForEachOwnRange(own, year, [&](std::int32_t from, std::int32_t to) {
            for (std::int32_t day = from; day <= to; ++day)
                days.push_back({static_cast<TDateTime>(day), &own});
        });
    }
    std::stable_sort(days.begin(), days.end(),
        [](const TOwnDayOn& a, const TOwnDayOn& b) { return a.Date < b.Date; });
    return days;
}

// The day must lie in the given year, because the ranges compared are cut to that year.
bool TWorkCalendar::Covers(const TOwnDay& own, int year, std::int32_t day) const
{
    bool covers = false;
    ForEachOwnRange(own, year,
        [&](std::int32_t from, std::int32_t to) { covers = covers || (day >= from && day <= to); });
    return covers;
}

const TWorkCalendar::TYearSummary& TWorkCalendar::Summary(int year) const
{
    static_assert(sizeof(TYearSummary) <= 64, "a year's summary stays small");
    auto& century = FStore->Centuries[static_cast<std::size_t>(year / 100)];
    if (!century)
        century = std::make_unique<std::array<TYearSummary, 100>>();
    TYearSummary& summary = (*century)[static_cast<std::size_t>(year % 100)];
    if (summary.Made)
        return summary;
    const std::int32_t jan1 = days::DayNumber(year, 1, 1);
    const int length = DaysInYear(year);
    summary.Off = FStore->WeekendOf[static_cast<std::size_t>(days::IsoWeekday(jan1) - 1)];
    if (length == 365)
        summary.Off[5] &= ~(1ULL << (365 % 64)); // day 365 exists in leap years only
    TStdDato& calendar = FStore->Calendar;
    calendar.MakeHoliDays(year);
    for (const THoliDay& h : calendar) {
        const int day = static_cast<int>(std::trunc(h.Date())) - jan1;
        if (day >= 0 && day < length)
            summary.Off[static_cast<std::size_t>(day / 64)] |= 1ULL << (day % 64);
    }
    if (!FOwnDays.empty())
        ApplyOwnDays(year, summary);
    summary.WorkingDays =
        static_cast<std::uint16_t>(length - CountBits(summary.Off, 0, length - 1));
    summary.Made = true;
    return summary;
}

bool TWorkCalendar::IsOff(std::int32_t day) const
{
    const int year = YearOf(day);
    const int offset = day - days::DayNumber(year, 1, 1);
    return (Summary(year).Off[static_cast<std::size_t>(offset / 64)] >> (offset % 64) & 1u) != 0;
}

bool TWorkCalendar::IsWorkingDay(TDateTime date) const
{
    return !IsOff(CheckedDay(date));
}

std::vector<std::string> TWorkCalendar::HolidayNames(TDateTime date, TLanguage language) const
{
    const std::int32_t day = CheckedDay(date);
    TStdDato& calendar = FStore->Calendar;
    calendar.MakeHoliDays(YearOf(day));
    std::vector<std::string> names;
    for (const THoliDay& h : calendar) {
        if (std::trunc(h.Date()) == day)
            names.push_back(language == TLanguage::hdEnglish ? h.EnglishName() : h.NativeName());
    }
    return names;
}

std::int64_t TWorkCalendar::CountWorkingDays(TDateTime first, TDateTime last) const
{
    const std::int32_t a = CheckedDay(first);
    const std::int32_t b = CheckedDay(last);
    if (b < a)
        return -CountWorkingDays(last, first);
    const auto within = [this](int year, int from, int to) -> std::int64_t {
        return (to - from + 1) - CountBits(Summary(year).Off, from, to);
    };
    const int firstYear = YearOf(a);
    const int lastYear = YearOf(b);
    const int from = a - days::DayNumber(firstYear, 1, 1);
    const int to = b - days::DayNumber(lastYear, 1, 1);
    if (firstYear == lastYear)
        return within(firstYear, from, to);
    std::int64_t count =
        within(firstYear, from, DaysInYear(firstYear) - 1) + within(lastYear, 0, to);
    for (int year = firstYear + 1; year < lastYear;) {
        if (year % 100 == 0 && year + 100 <= lastYear) {
            count += CenturyWorkingDays(year / 100);
            year += 100;
        } else {
            count += Summary(year).WorkingDays;
            ++year;
        }
    }
    return count;
}

std::int64_t TWorkCalendar::CenturyWorkingDays(int century) const
{
    std::int32_t& whole = FStore->CenturyWorkingDays[static_cast<std::size_t>(century)];
    if (whole < 0) {
        whole = 0;
        for (int year = century * 100; year < century * 100 + 100; ++year)
            whole += Summary(year).WorkingDays;
    }
    return whole;
}

TDateTime TWorkCalendar::AddWorkingDays(TDateTime date, std::int64_t n) const
{
    const std::int32_t start = CheckedDay(date);
    // No date lies further; this also keeps -n defined for the smallest 64-bit number.
    if (n > kMostWorkingDays || n < -kMostWorkingDays)
        throw EConvertError(kBadEncode);
    if (n == 0) {
        if (!IsOff(start))
            return start;
        n = 1; // the next working day
    }
    const bool forward = n > 0;
    std::int64_t remaining = forward ? n : -n;
    // The first day to look at, then whole years where they hold too few working days.
    std::int32_t day = forward ? start + 1 : start - 1;
    if (day < kFirstDay || day > kLastDay)
        throw EConvertError(kBadEncode);
    int year = YearOf(day);
    int offset = day - days::DayNumber(year, 1, 1);
    for (;;) {
        const TYearSummary& summary = Summary(year);
        const int last = DaysInYear(year) - 1;
        const std::int64_t here = forward
            ? (last - offset + 1) - CountBits(summary.Off, offset, last)
            : (offset + 1) - CountBits(summary.Off, 0, offset);
        if (remaining <= here)
            break;
        remaining -= here;
        year += forward ? 1 : -1;
        // Whole centuries at once while the count goes past them (century 0 has no year 0).
        while (forward && year % 100 == 0 && year + 99 <= kLastYear
            && remaining > CenturyWorkingDays(year / 100)) {
            remaining -= CenturyWorkingDays(year / 100);
            year += 100;
        }
        while (!forward && year % 100 == 99 && year >= 199
            && remaining > CenturyWorkingDays(year / 100)) {
            remaining -= CenturyWorkingDays(year / 100);
            year -= 100;
        }
        if (year < kFirstYear || year > kLastYear)
            throw EConvertError(kBadEncode);
        offset = forward ? 0 : DaysInYear(year) - 1;
    }
    // The remaining-th working day of this year from `offset` on (or back).
    const TYearSummary& summary = Summary(year);
    const int step = forward ? 1 : -1;
    for (int d = offset;; d += step) {
        if ((summary.Off[static_cast<std::size_t>(d / 64)] >> (d % 64) & 1u) == 0
            && --remaining == 0)
            return days::DayNumber(year, 1, 1) + d;
    }
}

TLongWeekends TWorkCalendar::LongWeekends(std::int32_t year) const
{
    if (year < kFirstYear || year > kLastYear)
        throw EConvertError(kBadEncode);
    const std::int32_t jan1 = days::DayNumber(year, 1, 1);
    const std::int32_t dec31 = days::DayNumber(year, 12, 31);
    const auto off = [this](std::int32_t day) {
        return day >= kFirstDay && day <= kLastDay && IsOff(day);
    };
    // The run of days off that ends on `day` (backwards) or starts on it (forwards), in days.
    const auto runLength = [&](std::int32_t day, int step) {
        int length = 0;
        while (off(day)) {
            ++length;
            day += step;
        }
        return length;
    };
    TLongWeekends result;
    std::int32_t day = jan1;
    // A run that began in the year before, if it goes on into this one.
    while (off(jan1) && off(day - 1))
        --day;
    while (day <= dec31) {
        if (!off(day)) {
            if (off(day - 1) && off(day + 1)) {
                result.Bridges.push_back({static_cast<TDateTime>(day),
                    runLength(day - 1, -1) + 1 + runLength(day + 1, 1)});
            }
            ++day;
            continue;
        }
        const int length = runLength(day, 1);
        if (length >= 3)
            result.Runs.push_back(
                {static_cast<TDateTime>(day), static_cast<TDateTime>(day + length - 1), length});
        day += length;
    }
    // Bridge days before 1 January belong to the year before; the loop starts at a day off or
    // at 1 January, so none is listed from outside the year.
    return result;
}

std::string_view DayReasonName(TDayReason::TKind kind)
{
    switch (kind) {
    case TDayReason::TKind::Weekend:
        return "weekend";
    case TDayReason::TKind::Holiday:
        return "holiday";
    case TDayReason::TKind::OwnDayOff:
        return "closed";
    case TDayReason::TKind::OwnWorkingDay:
        return "open";
    }
    return {};
}

TDayExplanation TWorkCalendar::Explain(TDateTime date) const
{
    const std::int32_t day = CheckedDay(date);
    const int year = YearOf(day);
    TDayExplanation explanation {static_cast<TDateTime>(day), !IsOff(day), {}};
    std::vector<TDayReason>& reasons = explanation.Reasons;
    const int weekday = days::IsoWeekday(day);
    if (FWeekend.Contains(weekday))
        reasons.push_back({TDayReason::TKind::Weekend,
            std::string(kEnglishWeekdays[static_cast<std::size_t>(weekday - 1)])});
    // Every kind the edition has, so that a half day not counted off says so.
    TStdDato& calendar = FStore->AllKinds;
    calendar.MakeHoliDays(year);
    for (const THoliDay& h : calendar) {
        if (std::trunc(h.Date()) == day)
            reasons.push_back(HolidayReason(h, FSettings.Kinds.Contains(h.Kind())));
    }
    for (const TOwnDay& own : FOwnDays) {
        if (Covers(own, year, day))
            reasons.push_back(
                {own.Working ? TDayReason::TKind::OwnWorkingDay : TDayReason::TKind::OwnDayOff,
                    own.Name, {}, THolidayKind::Public, {}, {}, own.Source});
    }
    return explanation;
}

std::vector<TDayOff> TWorkCalendar::DaysOff(TDateTime first, TDateTime last) const
{
    const std::int32_t a = CheckedDay(first);
    const std::int32_t b = CheckedDay(last);
    const std::int32_t lo = std::min(a, b);
    const std::int32_t hi = std::max(a, b);
    // A day off by the weekend, or won back by an own working day, took nothing.
    const auto took = [&](std::int32_t day) {
        return day >= lo && day <= hi && !FWeekend.Contains(days::IsoWeekday(day)) && IsOff(day);
    };
    std::vector<TDayOff> offs;
    for (int year = YearOf(lo); year <= YearOf(hi); ++year) {
        // Made before the list is filled, so that IsOff on this year's days fills nothing.
        Summary(year);
        TStdDato& calendar = FStore->Calendar;
        calendar.MakeHoliDays(year);
        const std::size_t yearStart = offs.size();
        for (const THoliDay& h : calendar) {
            const auto day = static_cast<std::int32_t>(std::trunc(h.Date()));
            if (took(day))
                offs.push_back({static_cast<TDateTime>(day), HolidayReason(h, true)});
        }
        for (const TOwnDayOn& own : OwnDaysIn(year)) {
            if (!own.Own->Working && took(static_cast<std::int32_t>(own.Date)))
                offs.push_back({own.Date,
                    {TDayReason::TKind::OwnDayOff, own.Own->Name, {}, THolidayKind::Public, {}, {},
                        own.Own->Source}});
        }
        std::stable_sort(offs.begin() + static_cast<std::ptrdiff_t>(yearStart), offs.end(),
            [](const TDayOff& x, const TDayOff& y) { return x.Date < y.Date; });
    }
    return offs;
}

} // namespace holidaycal
