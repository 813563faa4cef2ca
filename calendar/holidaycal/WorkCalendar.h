#pragma once

// Working days on top of the calendar: whether a date is one, how many lie between two dates,
// which date is N of them on, and where the long weekends and bridge days of a year are, for
// every date from 0001-01-01 to 9999-12-31.

#include <holidaycal/CalendarSettings.h>
#include <holidaycal/Countries.h>
#include <holidaycal/DateOps.h>
#include <holidaycal/Holidays.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace holidaycal {

// Threads: a TWorkCalendar fills its year summaries on first use, in const queries too, so one
// object belongs to one thread at a time; separate objects may run on separate threads.

// The message of a weekend of all seven days, which leaves no working day.
inline constexpr std::string_view kNoWorkingDay =
    "A weekend of all seven days leaves no working day";

// A set of ISO weekdays (Monday = 1 ... Sunday = 7): the days of a week that are no working days.
class TWeekend
{
public:
    // Saturday and Sunday.
    constexpr TWeekend() = default;
    constexpr TWeekend(std::initializer_list<int> isoWeekdays)
        : FDays(0)
    {
        for (const int day : isoWeekdays) {
            if (day >= 1 && day <= 7)
                FDays = static_cast<std::uint8_t>(FDays | 1u << day);
        }
    }
    static constexpr TWeekend None() { return TWeekend(std::initializer_list<int> {}); }
    // The same set with one more day.
    constexpr TWeekend With(int isoWeekday) const
    {
        TWeekend more = *this;
        if (isoWeekday >= 1 && isoWeekday <= 7)
            more.FDays = static_cast<std::uint8_t>(more.FDays | 1u << isoWeekday);
        return more;
    }
    constexpr bool Contains(int isoWeekday) const
    {
        return isoWeekday >= 1 && isoWeekday <= 7 && (FDays >> isoWeekday & 1u) != 0;
    }
    constexpr bool operator==(const TWeekend&) const = default;

private:
    std::uint8_t FDays = 1u << 6 | 1u << 7;
};

// One run of consecutive days off (weekend days and holidays), and one bridge day: a single
// working day between two days off, whose leave would join them into a run of Length days.
struct TDayOffRun
{
    TDateTime First, Last;
    int Length;
};
struct TBridgeDay
{
    TDateTime Day;
    int Length;
};
struct TLongWeekends
{
    std::vector<TDayOffRun> Runs; // three or more days off, in date order
    std::vector<TBridgeDay> Bridges; // in date order
};

// When an own day falls: once (one day or a range of days) or every year by a rule of the same
// vocabulary as the law tables, within its first and last years and moved by Shift days.
struct TOwnDate
{
    enum class TKind : std::uint8_t {
        Once, // the days First..Last
        Fixed, // Month-Day each year; with ToMonth-ToDay the days up to it, in the next year
               // where that comes earlier in the year ("12-24..01-01")
        EasterPlus, // EasterDays after Easter Sunday (before, when negative)
        NthWeekday // the Nth (1..4, or kLast) ISO Weekday of Month
    };
    static constexpr int kLast = -1;

    TKind Kind = TKind::Once;
    TDateTime First = 0, Last = 0; // Once: whole days, First <= Last
    int Month = 1, Day = 1; // Fixed; NthWeekday's Month
    int ToMonth = 0, ToDay = 0; // Fixed: the range's last day; 0: the one day
    int EasterDays = 0;
    int Nth = 1, Weekday = 1;
    int FirstYear = kFirstYear, LastYear = kLastYear; // of a yearly rule: the years it starts in
    int Shift = 0; // days added to each day of a yearly rule, -366..366
};

// A day off or a working day of one's own, which the law does not give: a company closure, a
// Saturday worked. An own working day overrides a weekend day, a holiday and an own day off.
struct TOwnDay
{
    bool Working = false; // an own working day; else an own day off
    std::string Name = {};
    TOwnDate When = {};
    std::string Source = {}; // where it was written: "office.toml line 9", "c.ics line 4, UID x"
};

// A work calendar as a description: the base (what its calendar lists, whose Kinds are the kinds
// of days counted as off, and the weekend) and the own days. A file read by the export library
// gives one; code can build it too.
struct TWorkCalendarDescription
{
    // Under the law edition by default; MarkSunday is not read.
    TCalendarSettings Settings = {.Rules = TRules::Law, .MarkSunday = false};
    TWeekend Weekend = {};
    std::vector<TOwnDay> OwnDays = {};
};

// Why a day is or is not a working day: each thing that falls on it.
struct TDayReason
{
    enum class TKind : std::uint8_t {
        Weekend, // Name: the weekday in English ("Saturday")
        Holiday, // a record of the law's list; CountsAsOff says whether its kind is counted off
        OwnDayOff,
        OwnWorkingDay
    };
    TKind Kind;
    std::string Name = {}; // a holiday's native name, an own day's name
    std::string EnglishName = {}; // a holiday's; empty otherwise
    THolidayKind HolidayKind = THolidayKind::Public;
    std::string Region = {}; // a holiday's region code; empty for a national one
    std::string Time = {}; // a holiday's time ("14:00"); empty where none
    std::string Source = {}; // an own day's
    bool CountsAsOff = true; // false for a holiday of a kind not counted off (a half day)
    // Where a local holiday holds, in the country's language and in English; empty otherwise.
    std::string WhereNative = {}, WhereEnglish = {};
};
// The word exports and bindings give a reason's kind: "weekend", "holiday", "closed", "open".
std::string_view DayReasonName(TDayReason::TKind kind);
struct TDayExplanation
{
    TDateTime Date;
    bool WorkingDay;
    // The weekend first, then the holidays in list order, then the own days off and working
    // days in the description's order. Empty for a working day that nothing falls on.
    std::vector<TDayReason> Reasons;
};

// One thing that makes a day off which the weekend leaves a working day: a holiday of a kind
// counted as off, or an own day off.
struct TDayOff
{
    TDateTime Date;
    TDayReason Reason;
};

// One day that an own day covers.
struct TOwnDayOn
{
    TDateTime Date;
    const TOwnDay* Own; // into the calendar's OwnDays
};

// A country's (and optionally a region's or an area's) working days under an edition, a weekend
// and the kinds of days that count as off (public holidays by default). Every record of those
// kinds is a day off, the USA's observed days included (federal offices close on them); a half
// day is a working day unless half days are among the kinds; a holiday on a weekend day is simply
// a day off.
//
// It keeps, per year once used, a summary of 56 bytes: the year's days off as a bit set and its
// count of working days, made from the calendar's list on first use; counting across many years
// builds each year's list once. Dates are whole days; a time of day is ignored.
class TWorkCalendar
{
public:
    // What the object keeps per year summarised: the summary, in blocks of a century.
    static const std::size_t kBytesPerYear;

    // The settings' calendar, whose Kinds are the kinds counted as off (MarkSunday is not read).
    // Throws what CheckSettings throws, and kNoWorkingDay for a weekend of all seven days.
    explicit TWorkCalendar(const TCalendarSettings& settings, TWeekend weekend = {});
    // The same, the settings given one by one.
    explicit TWorkCalendar(TCountryLocale country, std::string region = {},
        TRules rules = TRules::Law, TWeekend weekend = {}, TKinds offKinds = {});
    // The base of the description plus its own days. Also throws EConvertError for an own day
    // that names no day (a month 13, 30 February, a range that ends before it starts, first
    // year after last, a shift beyond a year), with its Source in the message.
    explicit TWorkCalendar(const TWorkCalendarDescription& description);
    ~TWorkCalendar();
    TWorkCalendar(const TWorkCalendar&) = delete;
    TWorkCalendar& operator=(const TWorkCalendar&) = delete;

    // What the calendar lists: Kinds are the kinds counted as off, MarkSunday is false.
    const TCalendarSettings& Settings() const { return FSettings; }
    TCountryLocale Country() const { return FSettings.Country; }
    const std::string& Region() const { return FSettings.Region; }
    TRules Rules() const { return FSettings.Rules; }
    TWeekend Weekend() const { return FWeekend; }
    TKinds OffKinds() const { return FSettings.Kinds; }
    const std::vector<TOwnDay>& OwnDays() const { return FOwnDays; }

    // Each of these throws EConvertError(kBadEncode) for a date outside 0001-01-01..9999-12-31.
    bool IsWorkingDay(TDateTime date) const;
    // The names of the days off on the date (of the kinds counted as off), in list order; empty
    // on other days.
    std::vector<std::string> HolidayNames(
        TDateTime date, TLanguage language = TLanguage::hdNative) const;

    // The working days from `first` to `last`, both included. With `last` before `first` the
    // range runs backwards and the count is negative: the working days from `last` to `first`,
    // both included, negated. So CountWorkingDays(b, a) == -CountWorkingDays(a, b) for a != b,
    // and a single day counts 1 (a working day) or 0 either way.
    std::int64_t CountWorkingDays(TDateTime first, TDateTime last) const;

    // What took a working day from `first` to `last` (either order, both included): on each day
    // that the weekend leaves a working day but that is off, the holidays of the kinds counted as
    // off in list order, then the own days off in the description's order; days in date order.
    // A day an own working day wins back has none.
    std::vector<TDayOff> DaysOff(TDateTime first, TDateTime last) const;

    // The date `n` working days after `date` (before it for a negative n); for n = 0 the date
    // itself when it is a working day, else the next working day. Throws EConvertError
    // (kBadEncode) when that date lies outside 0001-01-01..9999-12-31, and so for any |n| beyond
    // kMostWorkingDays, before any arithmetic with it. Long distances go a century at a time.
    TDateTime AddWorkingDays(TDateTime date, std::int64_t n) const;
    // The days from 0001-01-01 to 9999-12-31: no count of working days between two dates is larger.
    static constexpr std::int64_t kMostWorkingDays = 3'652'059;

    // Every run of three or more days off with a day in `year`, and the bridge days of that year.
    // Ascension on Thursday 14 May 2026 makes Friday 15 May a bridge day to a run of four days.
    // Throws EConvertError(kBadEncode) outside 1..9999.
    TLongWeekends LongWeekends(std::int32_t year) const;

    // Every reason the date is or is not a working day: its weekend day, each record of the law
    // on it (of every kind the edition has, with whether it counts as off), each own day.
    TDayExplanation Explain(TDateTime date) const;
    // Each day of `year` that an own day covers, in date order, on one day in the order of
    // OwnDays. Throws EConvertError(kBadEncode) outside 1..9999.
    std::vector<TOwnDayOn> OwnDaysIn(std::int32_t year) const;

private:
    struct TYearSummary;
    // The summary of `year` (1..9999), made on first use.
    const TYearSummary& Summary(int year) const;
    // The working days of the years 100 * century .. 100 * century + 99 (century 1..99), summed
    // once.
    std::int64_t CenturyWorkingDays(int century) const;
    bool IsOff(std::int32_t day) const;
    // Checks the own days and indexes the one-off ones by year.
    void TakeOwnDays();
    // Sets (own days off) and then clears (own working days) the bits of a year's summary.
    void ApplyOwnDays(int year, TYearSummary& summary) const;
    // Whether an own day covers the day, of the year it lies in.
    bool Covers(const TOwnDay& own, int year, std::int32_t day) const;

    TCalendarSettings FSettings;
    TWeekend FWeekend;
    std::vector<TOwnDay> FOwnDays;
    // The one-off own days as the days they turn off (or on), merged into disjoint ranges and cut
    // at each year's end, in year order; the yearly ones by index.
    struct TOnceRange
    {
        std::uint16_t Year;
        bool Working;
        std::int32_t From, To; // day numbers within Year
    };
    std::vector<TOnceRange> FOnceByYear;
    std::vector<std::uint32_t> FYearly;
    // The calendars and the summaries, which const queries fill as they go.
    class TStore;
    std::unique_ptr<TStore> FStore;
};

} // namespace holidaycal
