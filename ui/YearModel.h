#pragma once

// What the year at a glance shows, free of any toolkit: each day of a year with its marks (a
// weekend day, a holiday of each kind, part of a long weekend, a bridge day) and its holidays,
// and the twelve month grids for a week that starts on a given weekday, with ISO week numbers.

#include <holidaycal/StdDato.h>
#include <holidaycal/WorkCalendar.h>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace holidays {

// The marks in the legend's order: first a mark per kind of holiday, in THolidayKind's order, so
// that more kinds add rows of data; then the marks of days off and working days.
enum class TYearMark : std::uint8_t {
    Public,
    Local,
    Defacto,
    Half,
    Closure,
    Bank,
    Weekend,
    LongWeekend, // a day of a run of three or more days off
    Bridge // a single working day between days off
};

// How the window shows a mark. The kinds have one vocabulary, the kinds menu's words: the menu
// says them in the plural, the legend as a noun, marks, tooltips and phrases in mid-sentence. The
// texts are English, translated where they are shown: the menu entry in the context
// "holidays::TMainForm", the legend's and the phrase's words in "holidays::YearMarks".
struct TYearMarkInfo
{
    TYearMark Mark;
    std::string_view MenuEntry; // the kinds button's entry, "Days off by custom"; empty: no kind
    std::string_view Name; // the legend's text: "Day off by custom"
    std::string_view Phrase; // how a day's description says it: "day off by custom"
    // A kind's cue that needs no colour, in the day's square, the month list and the legend;
    // empty for the marks told apart by shape (the weekend by the lack of one).
    std::string_view Symbol;
    std::uint32_t Colour; // 0xRRGGBB, of the day's square (a long weekend's bar, a bridge's frame)
    std::uint32_t NumberColour; // 0xRRGGBB, of the day's number on a square of this colour
};

// Every mark, one row each, in the enumeration's order.
std::span<const TYearMarkInfo> YearMarks();
// The rows of the kinds of holiday, in THolidayKind's order: the first kKindCount of YearMarks().
std::span<const TYearMarkInfo> KindMarks();
// The mark of a kind of holiday.
TYearMark MarkOf(holidaycal::THolidayKind kind);

// The words of a phrase in the user's language, from the English ones (the marks' phrases and
// "observed for"); none: English.
using TWords = std::function<std::string(std::string_view english)>;

// A record's kind as the window's lines and phrases say it, in the user's words: "half day from
// 14:00", "local holiday"; the time only for a half day that has one.
std::string KindWords(
    holidaycal::THolidayKind kind, std::string_view time = {}, const TWords& words = {});

// The own name of the region or area a code names ("Bayern" for DE-BY, "Stadt Augsburg" for
// DE-BY-A), found by the country code it begins with; the code itself when none is known.
std::string PlaceName(std::string_view code);

// The holidays of one name on one day: a record for each kind it has there.
struct TYearEntry
{
    std::string Native, English;
    std::string Place; // the own name of the region or area it holds in alone; empty: everywhere
    std::vector<holidaycal::THolidayKind> Kinds; // each once, in the legend's order
    std::string Time; // a half day's, where known: "14:00"
    std::string ObservedFor; // ISO date of the holiday an observed day stands in for
    holidaycal::TDateTime ObservedDate = 0; // that holiday's date; 0: none
};

struct TYearDay
{
    holidaycal::TDateTime Date;
    int Month, Day, IsoWeekday, IsoWeek;
    std::uint16_t Marks = 0; // a bit per TYearMark
    std::vector<TYearEntry> Entries; // by name, in the order the calendar first lists each
    bool Has(TYearMark mark) const { return (Marks >> static_cast<unsigned>(mark) & 1u) != 0; }
    // The day's kinds of holiday in the legend's order.
    std::vector<holidaycal::THolidayKind> Kinds() const;
};

// A month as rows of weeks that start on the model's first weekday.
struct TMonthGrid
{
    int Month;
    int FirstColumn; // the column of the 1st, 0..6
    int Days;
    std::vector<int> WeekNumbers; // a row each: the ISO week of the row's Monday
};

struct TYearModel
{
    int Year;
    int FirstWeekday; // ISO, 1 = Monday
    std::vector<TYearDay> Days; // 1 January to 31 December
    std::array<TMonthGrid, 12> Months;

    const TYearDay& DayOf(int month, int day) const;
    // The day of that month nearest to `day`: the month's last where it has fewer days (29
    // February in a common year gives 28 February).
    const TYearDay& NearestDayOf(int month, int day) const;
    // The day `days` after (before) the given one, kept within the year.
    const TYearDay& Step(const TYearDay& from, int days) const;
    // The day of a date; null for one outside the year.
    const TYearDay* Find(holidaycal::TDateTime date) const;
    // The marks some day of the year has, in the legend's order: what the legend lists.
    std::vector<TYearMark> MarksPresent() const;
};

// A line of a month's list: a day with its holidays' names (the native ones or the English ones),
// each name once, and every kind the day has.
struct TMonthLine
{
    int Day;
    std::string Names; // "Midsommarafton"; several names joined by ", "
    std::vector<holidaycal::THolidayKind> Kinds;
};

// A month's list as far as it fits: `Shown` fills at most `capacity` lines; where the month has
// more, the last of them gives way to a line saying how many are `Hidden` ("+3 more", which the
// caller words), or shares it where the room is one line, so a month never drops a holiday
// without a sign.
struct TMonthList
{
    std::vector<TMonthLine> Shown, Hidden;
};
std::vector<TMonthLine> MonthLines(const TYearModel& model, int month, bool english = false);
TMonthList FitMonthList(std::vector<TMonthLine> lines, int capacity);

// The year of a filled law or fixed calendar as the year view shows it; long weekends and bridge
// days by the public holidays of its country, region and edition and the weekend.
TYearModel MakeYearModel(
    const holidaycal::TStdDato& calendar, int firstWeekday, holidaycal::TWeekend weekend = {});

// A day as one phrase for a screen reader and a tooltip: "Friday 3 April 2026, Karfreitag, Good
// Friday, public holiday, long weekend"; each name once, with each of its kinds ("day off by
// custom, bank closing day"), places by name. The date's words come from the caller (the user's
// locale's long date, as the list's lines have it), and so do those of the holiday an observed
// day stands in for; without `dates` that one is in ISO form.
using TDateText = std::function<std::string(holidaycal::TDateTime date)>;
std::string DayPhrase(const TYearDay& day, std::string_view dateWords, const TWords& words = {},
    const TDateText& dates = {});

} // namespace holidays
