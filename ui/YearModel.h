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

// How the window shows a mark. The texts are English, translated where they are shown: the menu
// entry in the context "holidays::TMainForm", the legend's and the phrase's words in
// "holidays::YearMarks".
struct TYearMarkInfo
{
    TYearMark Mark;
    std::string_view MenuEntry; // the kinds button's entry, "Public holidays"; empty: no kind
    std::string_view Name; // the legend's text: "Public holiday"
    std::string_view Phrase; // how a day's description says it: "public holiday"
    std::uint32_t Colour; // 0xRRGGBB, of the day's square (a long weekend's bar, a bridge's frame)
    std::uint32_t NumberColour; // 0xRRGGBB, of the day's number on a square of this colour
};

// Every mark, one row each, in the enumeration's order.
std::span<const TYearMarkInfo> YearMarks();
// The rows of the kinds of holiday, in THolidayKind's order: the first kKindCount of YearMarks().
std::span<const TYearMarkInfo> KindMarks();
// The mark of a kind of holiday.
TYearMark MarkOf(holidaycal::THolidayKind kind);

struct TYearEntry
{
    std::string Native, English, Region;
    holidaycal::THolidayKind Kind;
    std::string ObservedFor; // ISO date of the holiday an observed day stands in for
};

struct TYearDay
{
    holidaycal::TDateTime Date;
    int Month, Day, IsoWeekday, IsoWeek;
    std::uint16_t Marks = 0; // a bit per TYearMark
    std::vector<TYearEntry> Entries; // the calendar's records of the day, in list order
    bool Has(TYearMark mark) const { return (Marks >> static_cast<unsigned>(mark) & 1u) != 0; }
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
    // The day `days` after (before) the given one, kept within the year.
    const TYearDay& Step(const TYearDay& from, int days) const;
};

// The year of a filled law or fixed calendar as the year view shows it; long weekends and bridge
// days by the public holidays of its country, region and edition and the weekend.
TYearModel MakeYearModel(
    const holidaycal::TStdDato& calendar, int firstWeekday, holidaycal::TWeekend weekend = {});

// The words of a phrase in the user's language, from the English ones (the marks' phrases and
// "observed for"); none: English.
using TWords = std::function<std::string(std::string_view english)>;

// A day as one phrase for a screen reader and a tooltip: "Friday 3 April 2026, Karfreitag, Good
// Friday, public holiday". The date's words come from the caller (the user's locale).
std::string DayPhrase(const TYearDay& day, std::string_view dateWords, const TWords& words = {});

} // namespace holidays
