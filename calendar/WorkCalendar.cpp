#include <holidaycal/WorkCalendar.h>

#include <holidaycal/StdDato.h>

#include "DayNumbers.h"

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
    for (int word = from / 64; word <= to / 64; ++word) {
        std::uint64_t mask = ~0ULL;
        if (word == from / 64)
            mask &= ~0ULL << (from % 64);
        if (word == to / 64 && to % 64 != 63)
            mask &= (1ULL << (to % 64 + 1)) - 1;
        count += std::popcount(bits[static_cast<std::size_t>(word)] & mask);
    }
    return count;
}

} // namespace

struct TWorkCalendar::TYearSummary
{
    TDayBits Off {};
    std::uint16_t WorkingDays = 0;
    bool Made = false;
};

// The calendar that fills the summaries, the summaries in blocks of a century made as needed, and
// the weekend's days of a year by the weekday of its 1 January.
class TWorkCalendar::TStore
{
public:
    TStdDato Calendar;
    std::array<std::unique_ptr<std::array<TYearSummary, 100>>, 100> Centuries;
    // A whole century's working days once summed, so that long counts add a century at a time;
    // -1 until then.
    std::array<std::int32_t, 100> CenturyWorkingDays;
    std::array<TDayBits, 7> WeekendOf {};

    TStore() { CenturyWorkingDays.fill(-1); }
};

const std::size_t TWorkCalendar::kBytesPerYear = sizeof(TYearSummary);

TWorkCalendar::TWorkCalendar(
    TCountryLocale country, std::string region, TRules rules, TWeekend weekend, TKinds offKinds)
    : FCountry(country)
    , FRegion(std::move(region))
    , FRules(rules)
    , FWeekend(weekend)
    , FOffKinds(offKinds)
    , FStore(std::make_unique<TStore>())
{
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
    TStdDato& calendar = FStore->Calendar;
    calendar.SetCountry(country);
    calendar.SetRules(rules);
    calendar.SetRegion(FRegion);
    calendar.SetMarkSunday(false);
    calendar.SetKinds(offKinds);
    calendar.MakeHoliDays(2000); // a region or kinds it cannot apply fail here, not on first use
}

TWorkCalendar::~TWorkCalendar() = default;

const TWorkCalendar::TYearSummary& TWorkCalendar::Summary(int year)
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
    calendar.MakeHoliDays(static_cast<std::uint16_t>(year));
    for (const THoliDay& h : calendar) {
        const int day = static_cast<int>(std::trunc(h.Date())) - jan1;
        if (day >= 0 && day < length)
            summary.Off[static_cast<std::size_t>(day / 64)] |= 1ULL << (day % 64);
    }
    summary.WorkingDays =
        static_cast<std::uint16_t>(length - CountBits(summary.Off, 0, length - 1));
    summary.Made = true;
    return summary;
}

bool TWorkCalendar::IsOff(std::int32_t day)
{
    const int year = YearOf(day);
    const int offset = day - days::DayNumber(year, 1, 1);
    return (Summary(year).Off[static_cast<std::size_t>(offset / 64)] >> (offset % 64) & 1u) != 0;
}

bool TWorkCalendar::IsWorkingDay(TDateTime date)
{
    return !IsOff(CheckedDay(date));
}

std::vector<std::string> TWorkCalendar::HolidayNames(TDateTime date, TLanguage language)
{
    const std::int32_t day = CheckedDay(date);
    TStdDato& calendar = FStore->Calendar;
    calendar.MakeHoliDays(static_cast<std::uint16_t>(YearOf(day)));
    std::vector<std::string> names;
    for (const THoliDay& h : calendar) {
        if (std::trunc(h.Date()) == day)
            names.push_back(language == TLanguage::hdEnglish ? h.EnglishName() : h.NativeName());
    }
    return names;
}

std::int64_t TWorkCalendar::CountWorkingDays(TDateTime first, TDateTime last)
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

std::int64_t TWorkCalendar::CenturyWorkingDays(int century)
{
    std::int32_t& whole = FStore->CenturyWorkingDays[static_cast<std::size_t>(century)];
    if (whole < 0) {
        whole = 0;
        for (int year = century * 100; year < century * 100 + 100; ++year)
            whole += Summary(year).WorkingDays;
    }
    return whole;
}

TDateTime TWorkCalendar::AddWorkingDays(TDateTime date, std::int64_t n)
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

TLongWeekends TWorkCalendar::LongWeekends(int year)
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

} // namespace holidaycal
